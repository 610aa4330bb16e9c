// The page around the game: reads the address, downloads the game with a progress bar, waits for
// portrait, starts it, and offers window.kivaro (the script commands, messages, frame times).
(function () {
  'use strict';

  const TEXTS = {
    zh: {
      turn: '请将手机竖过来玩',
      loading: '正在加载',
      starting: '正在启动',
      refused: '无法用这个地址打开游戏：',
      failed: '无法下载游戏，请检查网络后刷新页面。',
      crashed: '游戏出错了，请刷新页面。',
      hookLoading: 'the game is still loading',
    },
    en: {
      turn: 'Please turn your phone upright to play',
      loading: 'Loading',
      starting: 'Starting',
      refused: 'This address cannot open the game:',
      failed: 'The game could not be downloaded. Check the connection and reload the page.',
      crashed: 'The game stopped with an error. Reload the page.',
      hookLoading: 'the game is still loading',
    },
  };

  const address = KivaroOptions.readAddress(location.search, location.href);
  if (address.lang) document.documentElement.lang = address.lang;
  const lang = /^en\b/i.test(document.documentElement.lang) ? 'en' : 'zh';
  const text = TEXTS[lang];
  const $ = (id) => document.getElementById(id);
  $('turn-text').textContent = text.turn;

  // The long press menu, pinch zoom and double-tap zoom never open over the game.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  document.addEventListener('dblclick', (e) => e.preventDefault(), { passive: false });

  const meta = document.querySelector('meta[name="kivaro-build"]');
  const kivaro = {
    build: meta ? meta.content : '',
    lang,
    debug: address.debug,
    dataDir: address.dataDir,
    args: address.args.slice(),
    state: 'loading', // loading, starting, running, ended, refused, failed
    stdout: [],
    notices: [],
    // Runs script commands in the game; returns their output lines. A plain visit (the
    // player's own save) takes only the commands that read.
    command(lines) {
      const refused = KivaroOptions.refusedCommand(lines, address.debug);
      if (refused) throw new Error(`${refused}: only a debugging visit (?debug) runs commands that change the game`);
      if (!runtimeReady) throw new Error(text.hookLoading);
      const out = Module.ccall('kivaro_command', 'string', ['string'], [String(lines)]);
      if (out.startsWith('error: ')) throw new Error(out.slice(7));
      return out;
    },
    // A short message over the game; with `key`, shown once per visit.
    notice(message, key) {
      if (key !== undefined) {
        if (shownKeys.has(key)) return;
        shownKeys.add(key);
      }
      kivaro.notices.push(message);
      const n = $('notice');
      n.textContent = message;
      n.classList.add('shown');
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(() => n.classList.remove('shown'), 4000);
    },
    // Frame times of the game's loop: interval between frames and the loop's own work, in ms.
    frames: [],
    measureFrames(on) {
      measuring = !!on;
      if (on) kivaro.frames = [];
      return kivaro.frames;
    },
  };
  // Moments of the start in ms since the navigation began (performance.now()), for
  // tools/web/loadtime.mjs: the code compiled, the data downloaded, kivaro.js run, the instance
  // made, the runtime ready (main starts), main returned, the first frame drawn.
  const timings = {};
  const mark = (name) => {
    if (!(name in timings)) timings[name] = performance.now();
  };
  kivaro.timings = timings;
  const shownKeys = new Set();
  let noticeTimer = 0;
  let measuring = false;
  let runtimeReady = false;
  let firstFrame = false;
  let loopRequested = false;
  const startErrors = []; // what main printed before the first frame (a refusal)
  let readyResolve;
  kivaro.ready = new Promise((resolve) => (readyResolve = resolve));
  window.kivaro = kivaro;

  function fail(headline, detail, state) {
    kivaro.state = state;
    $('loading').style.display = 'none';
    $('message-text').textContent = headline;
    $('message-detail').textContent = detail || '';
    $('message').classList.add('shown');
    readyResolve(state);
  }
  if (address.error) {
    fail(text.refused, address.error, 'refused');
    return;
  }

  // Portrait at the device's pixel ratio. The game reads the screen's size once, at start.
  const canvas = $('canvas');
  function sizeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  }
  const sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse)');
  function portrait() {
    if (!sideways.matches) return Promise.resolve();
    return new Promise((resolve) => {
      const check = () => {
        if (sideways.matches) return;
        sideways.removeEventListener('change', check);
        resolve();
      };
      sideways.addEventListener('change', check);
    });
  }

  // The game's loop runs in animation frames: the first one ends the loading display, and each
  // one is timed while measuring.
  const nativeFrame = window.requestAnimationFrame.bind(window);
  let lastFrameStart = 0;
  window.requestAnimationFrame = function (callback) {
    if (runtimeReady) loopRequested = true;
    return nativeFrame((time) => {
      const begin = performance.now();
      try {
        callback(time);
      } finally {
        const end = performance.now();
        if (measuring) kivaro.frames.push({ interval: lastFrameStart ? begin - lastFrameStart : 0, work: end - begin });
        lastFrameStart = begin;
        if (!firstFrame && runtimeReady) shown();
      }
    });
  };
  function shown() {
    firstFrame = true;
    mark('frame');
    if (kivaro.state === 'starting') kivaro.state = 'running';
    $('loading').style.display = 'none';
    readyResolve(kivaro.state);
  }

  // Downloads with progress, so the bar moves with the bytes.
  const progress = new Map();
  function showProgress() {
    // A file whose size is not known yet counts as a share of the whole not yet begun.
    let share = 0;
    for (const p of progress.values()) share += p.total ? Math.min(1, p.got / p.total) : 0;
    const pct = progress.size ? Math.floor((share * 100) / progress.size) : 0;
    $('fill').style.width = pct + '%';
    $('percent').textContent = `${text.loading} ${pct}%`;
  }
  async function fetchCounted(url) {
    const entry = { got: 0, total: 0 };
    progress.set(url, entry);
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    entry.total = Number(response.headers.get('content-length')) || 0;
    return { response, entry };
  }
  // Reads a body to its end, counting its bytes; the bytes themselves are kept when `keep`.
  async function readCounted(body, entry, keep) {
    const reader = body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (keep) parts.push(value);
      entry.got += value.length;
      showProgress();
    }
    entry.total = entry.got;
    showProgress();
    if (!keep) return null;
    const whole = new Uint8Array(entry.got);
    let at = 0;
    for (const p of parts) {
      whole.set(p, at);
      at += p.length;
    }
    return whole;
  }
  async function download(url) {
    const { response, entry } = await fetchCounted(url);
    if (!response.body) {
      const whole = new Uint8Array(await response.arrayBuffer());
      entry.got = entry.total = whole.length;
      showProgress();
      return whole;
    }
    return readCounted(response.body, entry, true);
  }
  // The game's code is compiled while its bytes arrive (and while the data downloads); the
  // counted copy of the stream only moves the bar.
  async function downloadCompiled(url) {
    const { response, entry } = await fetchCounted(url);
    if (response.body && typeof WebAssembly.compileStreaming === 'function') {
      const [toCompile, toCount] = response.body.tee();
      const compiled = WebAssembly.compileStreaming(
        new Response(toCompile, { headers: { 'Content-Type': 'application/wasm' } }),
      );
      compiled.catch(() => {}); // a failure is the caller's, once the count is done
      await readCounted(toCount, entry, false);
      return compiled;
    }
    const bytes = response.body ? await readCounted(response.body, entry, true) : new Uint8Array(await response.arrayBuffer());
    entry.got = entry.total = bytes.length;
    showProgress();
    return WebAssembly.compile(bytes);
  }
  showProgress();

  async function start() {
    let wasm, data, extra;
    try {
      [wasm, data, ...extra] = await Promise.all([
        downloadCompiled('kivaro.wasm').then((m) => (mark('compiled'), m)),
        download('kivaro.data').then((d) => (mark('data'), d)),
        ...address.fetches.map((f) => download(f.url)),
      ]);
    } catch (e) {
      fail(text.failed, String(e && e.message ? e.message : e), 'failed');
      return;
    }
    await portrait();
    kivaro.state = 'starting';
    $('percent').textContent = text.starting;
    sizeCanvas();
    window.Module = {
      canvas,
      arguments: address.args,
      // The module compiled above, made an instance with the runtime's imports.
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then(
          (instance) => {
            mark('instantiated');
            receive(instance, wasm);
          },
          (e) => fail(text.crashed, String(e && e.message ? e.message : e), 'failed'),
        );
        return {};
      },
      getPreloadedPackage: () => data.buffer,
      print(line) {
        kivaro.stdout.push(line);
        console.log(line);
      },
      printErr(line) {
        if (!firstFrame && line.startsWith('kivaro: ')) startErrors.push(line.slice(8));
        console.warn(line);
      },
      preRun: [
        () => {
          // The game's first start follows the browser's language (or the address's ?lang=),
          // read as a desktop reads LANG.
          const env = Module.ENV || window.ENV;
          if (env) env.LANG = address.lang || navigator.language || '';
          const fs = Module.FS || window.FS;
          address.fetches.forEach((f, i) => {
            fs.mkdirTree(f.path.slice(0, f.path.lastIndexOf('/')) || '/');
            fs.writeFile(f.path, extra[i]);
          });
        },
      ],
      onRuntimeInitialized() {
        mark('runtime');
        // The game's own parser judges the address; a refusal is shown instead of the game
        // (main refuses the same options and returns at once).
        const why =
          typeof Module._kivaro_check_options === 'function' &&
          Module.ccall('kivaro_check_options', 'string', ['string'], [JSON.stringify(address.args)]);
        if (why) {
          fail(text.refused, why, 'refused');
          return;
        }
        runtimeReady = true;
      },
      postRun: [
        () => {
          mark('main');
          // main returned without starting its loop: a script ran to its end, or main refused
          // (the message it printed is shown).
          if (kivaro.state !== 'starting' || loopRequested) return;
          if (startErrors.length && !firstFrame) {
            fail(text.refused, startErrors.join('\n'), 'refused');
            return;
          }
          kivaro.state = 'ended';
          shown();
        },
      ],
      onAbort(what) {
        fail(text.crashed, String(what), 'failed');
      },
    };
    const script = document.createElement('script');
    script.src = 'kivaro.js';
    script.onload = () => mark('script');
    script.onerror = () => fail(text.failed, 'kivaro.js', 'failed');
    document.body.appendChild(script);
  }
  start();

  // Installable and playable offline after the first visit (a secure origin is needed). The
  // worker copies the whole build: registered once the game shows, so the copy does not compete
  // with the game's own downloads and start.
  if ('serviceWorker' in navigator && window.isSecureContext)
    kivaro.ready.then(() =>
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('service worker: ' + e)),
    );
})();

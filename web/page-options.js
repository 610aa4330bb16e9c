// The page's reading of its own address, shared by the page (a classic script) and node's tests.
// ?seed=5&ads=demo   -> --seed 5 --ads demo (the game's own parser judges them)
// ?verbose           -> --verbose (a key without a value is a flag)
// ?lang=en           -> the page's language (not the game's option)
// ?debug             -> the hook takes every command; the game plays on the debug folder
// ?script=URL, ?replay=URL -> the file is fetched (same origin only) and given by its path
(function (root) {
  'use strict';

  // Where saves live: the player's own folder, and the one every debugging visit uses instead.
  const PLAYER_DIR = '/kivaro/player';
  const DEBUG_DIR = '/kivaro/debug';

  // Options that leave the game as a player has it; any other one (script, autoplay, replay,
  // record, gallery, frames, debug ...) could change the save, so it moves the visit to the
  // debug folder whatever link carried it.
  const PLAIN = new Set(['seed', 'ads', 'verbose', 'help', 'window']);
  // Options the page answers itself and never passes on.
  const PAGE_KEYS = new Set(['lang', 'debug']);
  // Options a browser cannot honour: the page chooses the folder, and there is always a screen.
  const REFUSED = {
    'data-dir': 'the page keeps saves in its own folders',
    headless: 'the browser always draws',
    clock: 'the browser always draws',
  };
  // Options naming a file: the page fetches it and passes the path it wrote it to.
  const FILES = { script: '/tmp/kivaro-script', replay: '/tmp/kivaro-replay' };

  // Script commands that only read the game. Every other one needs a debug visit.
  const READ_ONLY = new Set(['dump-run', 'dump-save', 'dump-ui', 'autoplay-result']);

  // Reads `search` (location.search) against `base` (location.href).
  // Returns {args, debug, lang, dataDir, fetches: [{url, path}], error}; error is a text for the
  // page, args the game's command line.
  function readAddress(search, base) {
    const out = { args: [], debug: false, lang: null, dataDir: PLAYER_DIR, fetches: [], error: null };
    const params = new URLSearchParams(search || '');
    let plain = true;
    for (const [key, value] of params) {
      if (key === 'lang') {
        out.lang = value;
        continue;
      }
      if (key === 'debug') {
        out.debug = value !== '0' && value !== 'false';
        if (out.debug) plain = false;
        continue;
      }
      if (Object.prototype.hasOwnProperty.call(REFUSED, key)) {
        out.error = `--${key}: ${REFUSED[key]}`;
        return out;
      }
      if (!/^[a-z][a-z0-9-]*$/.test(key)) {
        out.error = `unknown option '${key}'`;
        return out;
      }
      if (!PLAIN.has(key)) plain = false;
      if (Object.prototype.hasOwnProperty.call(FILES, key)) {
        let url;
        try {
          url = new URL(value, base);
        } catch (e) {
          out.error = `--${key}: '${value}' is no address`;
          return out;
        }
        // A link must not make the page fetch from elsewhere.
        if (url.origin !== new URL(base).origin) {
          out.error = `--${key}: only files of this site can be read`;
          return out;
        }
        out.fetches.push({ url: url.href, path: FILES[key] });
        out.args.push(`--${key}`, FILES[key]);
        continue;
      }
      out.args.push(`--${key}`);
      if (value !== '') out.args.push(value);
    }
    out.dataDir = plain ? PLAYER_DIR : DEBUG_DIR;
    out.args.push('--data-dir', out.dataDir);
    return out;
  }

  // The command of each line of a hook call that a plain visit refuses, or null.
  function refusedCommand(lines, debug) {
    if (debug) return null;
    for (const line of String(lines).split('\n')) {
      const word = line.replace(/(^|\s)#.*$/, '').trim().split(/\s+/)[0];
      if (word && !READ_ONLY.has(word)) return word;
    }
    return null;
  }

  const api = { readAddress, refusedCommand, PLAYER_DIR, DEBUG_DIR, READ_ONLY };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.KivaroOptions = api;
})(this);

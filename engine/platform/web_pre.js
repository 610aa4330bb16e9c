// Runs before the game's main: the data folder's root is the browser's storage (IDBFS), read
// back before anything reads the save. A browser that refuses its storage still starts the
// game, on a folder that lives as long as the page; the game tells the player.
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(function () {
  var root = '/kivaro';
  try {
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
  } catch (e) {
    Module['kivaroStorageError'] = String(e);
    return;
  }
  addRunDependency('kivaro-storage');
  try {
    FS.syncfs(true, function (err) {
      if (err) Module['kivaroStorageError'] = String(err);
      removeRunDependency('kivaro-storage');
    });
  } catch (e) {
    Module['kivaroStorageError'] = String(e);
    removeRunDependency('kivaro-storage');
  }
});

// Before the game starts: the data folder (/data, the game's $XDG_DATA_HOME) is the page's
// IndexedDB storage, loaded into memory first so the game reads its saved values at once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = "/data";
  ENV.XDG_DATA_HOME = dir;
  FS.mkdir(dir);
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    Module.printErr("error: engine: no browser storage; saved values last until the page closes: " + e);
    return;
  }
  Module.plimboStorage = { busy: false, again: false, writes: 0, loaded: false };
  addRunDependency("plimbo-storage");
  FS.syncfs(true, function (err) {
    if (err) Module.printErr("error: engine: could not read the browser's storage: " + err);
    Module.plimboStorage.loaded = !err;
    removeRunDependency("plimbo-storage");
  });
});

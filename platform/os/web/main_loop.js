// Before the game starts: how many threads it may run beside the page's own. A thread of the
// browser build lives on a Web Worker, and a worker the runtime must make while the game
// runs only comes up after the page's thread has gone back to the browser, which it does
// not while it waits for that thread (it would wait for ever). So every worker is made and
// ready before the game starts (the runtime's pool, of Module.plimboThreads.threads), and
// the engine never keeps more threads than that (platform/os/web/main_loop.cpp):
//   helpers  threads that share a burst of picture making: one a core but the page's, at
//            most kMostHelpers (a phone's big cores; more only wait for each other)
//   threads  all the engine keeps: two bursts of pictures, each a thread that leads it and
//            its helpers (at a change of scene the new scene's art and what its start
//            shows), the scene preparer's thread and one for a photo being encoded. (The
//            preparer's own helpers take what is free; where none is, it works alone.)
// Each worker holds the start up by some milliseconds (it loads the game's code first), so
// there are no more than these, and only those the first frame can use are made before the
// game starts (`pool`): its two bursts of pictures. The preparer's and the photo's (`later`)
// are made once the first frame is drawn (`addLater`, from the first frame's end), and the
// engine starts a thread on each once it is ready; until then work the page's thread asks
// for waits in line for one of the others, as it does whenever none is free.
// A page that is not cross-origin isolated has no shared memory, hence no threads: the
// page (web/index.html) does not start the game there and says why.
Module.plimboThreads = (function () {
  var kMostHelpers = 3;
  var cores = Math.max(1, Math.floor(navigator.hardwareConcurrency || 1));
  var helpers = Math.max(0, Math.min(kMostHelpers, cores - 1));
  var threads = helpers > 0 ? 2 * (helpers + 1) + 2 : 0;
  // The runtime waits for its pool to load before the game starts, and waits for ever for a
  // pool of none: one worker, unused, where the game runs without threads.
  var pool = helpers > 0 ? 2 * (helpers + 1) : 1;
  var later = Math.max(0, threads - pool);
  var added = false;
  function addLater() {
    if (added) return;
    added = true;
    for (var i = 0; i < later; i++) {
      PThread.allocateUnusedWorker();
      PThread.loadWasmModuleToWorker(PThread.unusedWorkers[PThread.unusedWorkers.length - 1]);
    }
  }
  return { cores: cores, helpers: helpers, threads: threads, pool: pool, later: later, addLater: addLater };
})();

// The browser form: after a save, the data folder is written back to the page's storage.
// One write-back runs at a time; saves made meanwhile are gathered into one more.
#include "platform/os/storage.h"

#include <emscripten.h>

EM_JS(void, plimbo_storage_write_back, (), {
    var st = Module.plimboStorage;
    if (!st) return;  // not mounted: nothing is kept beyond the page
    if (st.busy) {
        st.again = true;
        return;
    }
    st.busy = true;
    var go = function() {
        FS.syncfs(false, function(err) {
            if (err) Module.printErr("error: engine: could not keep the saved data in the browser's storage: " + err);
            else st.writes++;
            if (st.again) {
                st.again = false;
                go();
            } else {
                st.busy = false;
            }
        });
    };
    go();
});

void Storage::saved() { plimbo_storage_write_back(); }

std::string Storage::cacheFolder() { return ""; }  // a cache in memory would only take memory

// One copy of the game a page's storage.
Storage::FilesLock::FilesLock(const std::string&, int) : held_(true) {}
Storage::FilesLock::~FilesLock() = default;

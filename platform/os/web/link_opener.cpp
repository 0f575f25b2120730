// The browser form: the checked link opens in a new tab, with no way back to this page.
#include "platform/os/link_opener.h"

#include <emscripten.h>

#include "platform/core/log.h"

// Browsers let a page open a tab for a few seconds after a touch or a click, long enough
// for the game's one-second feedback before a link. With noopener the call returns no
// window even when the tab opened, so only a thrown error counts as a failure.
EM_JS(int, plimbo_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

bool LinkOpener::open(const std::string& url) {
    if (plimbo_open_tab(url.c_str())) return true;
    Log::error("engine: the browser did not open " + forLog(url));
    return false;
}

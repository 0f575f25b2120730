#include "platform/os/storage.h"

#include <cstdlib>

// The desktop's files are kept as soon as they are flushed and renamed: nothing more to do.
void Storage::saved() {}

std::string Storage::cacheFolder() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/plimbo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/plimbo";
    return "";
}

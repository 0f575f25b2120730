// Hands a link that Links has already checked to the system: on the desktop xdg-open,
// started with an argument list (no shell sees the link) and reaped when it ends (an
// unsuccessful end is logged, from the reaping thread); in the
// browser (platform/os/web/link_opener.cpp) a new tab that cannot reach back to the game.
#pragma once
#include <string>

class LinkOpener {
public:
    static bool open(const std::string& url);  // false: it could not be handed over (logged)
    // What a log line shows of a link: at most its first 300 characters.
    static std::string forLog(const std::string& url) { return url.size() > 300 ? url.substr(0, 300) + "..." : url; }
};

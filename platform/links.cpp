/*
 * Checks a link's scheme, asks the parental gate when it is on, and starts xdg-open. open turns
 * away what allowed rejects; the rest reaches launch, either directly or through the callback
 * given to the gate. A link handed to the gate is therefore recorded only once that callback runs.
 */
#include "links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "log.h"
#include "parental_gate.h"
#include "settings.h"

extern char** environ;

namespace {
bool g_headless = false;
std::vector<std::string> g_opened;

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string s = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(s[0]))) return "";
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

bool Links::allowed(const std::string& url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;  // no control characters
    std::string s = schemeOf(url);
    if (s == "http" || s == "https") return url.rfind("//") == s.size() + 1 && url.size() > s.size() + 3;
    // "mailto:" alone is 7 characters, so something has to follow it.
    if (s == "mailto") return url.size() > 7;
    std::string store = Settings::get("store_scheme");
    // Without the empty checks, a link with no scheme would match a setting that is not filled in.
    // The link's scheme is in lower case by now, so the setting matches only when written that
    // way.
    return !s.empty() && !store.empty() && s == store;
}

namespace {
bool launch(const std::string& url) {
    // Recorded before the start is tried, so the list also holds links for which xdg-open could
    // not be started.
    g_opened.push_back(url);
    if (g_headless) {
        Log::engine("link recorded (headless): " + url);
        return true;
    }
    Log::engine("opening link: " + url);
    // xdg-open with the link as one argument; no shell sees it.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::error("engine: could not start xdg-open for " + url);
        return false;
    }
    // Reap it without blocking the game.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
}  // namespace

bool Links::open(const std::string& url) {
    if (!allowed(url)) {
        Log::error("engine: refused to open a link that is not http, https, mailto or the store's: \"" + url + "\"");
        return false;
    }
    // With the parental gate on, a grown-up answers its question first.
    if (ParentalGate::enabled()) return ParentalGate::ask(url, [url] { launch(url); });
    return launch(url);
}


void Links::setHeadless(bool h) { g_headless = h; }
const std::vector<std::string>& Links::opened() { return g_opened; }
void Links::clearOpened() { g_opened.clear(); }

#include "links.h"

#include <algorithm>
#include <cctype>

#include "link_opener.h"
#include "log.h"
#include "settings.h"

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
    if (s == "mailto") return url.size() > 7;
    std::string store = Settings::get("store_scheme");
    return !s.empty() && !store.empty() && s == store;
}

bool Links::open(const std::string& url) {
    if (!allowed(url)) {
        Log::error("engine: refused to open a link that is not http, https, mailto or the store's: \"" + url + "\"");
        return false;
    }
    g_opened.push_back(url);
    if (g_headless) {
        Log::engine("link recorded (headless): " + url);
        return true;
    }
    Log::engine("opening link: " + url);
    return LinkOpener::open(url);
}

void Links::setHeadless(bool h) { g_headless = h; }
const std::vector<std::string>& Links::opened() { return g_opened; }
void Links::clearOpened() { g_opened.clear(); }

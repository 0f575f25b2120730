#include "platform/outside/links.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/os/link_opener.h"
#include "platform/outside/parental_gate.h"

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

// The link as it can be shown in the log: bytes outside printable ASCII as \xNN, cut short.
std::string printable(const std::string& url) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : url) {
        if (out.size() >= 300) return out + "...";
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Every code point of the link, decoded from UTF-8; false on a byte sequence that is not
// UTF-8 (cut short, too long a form, a surrogate, past U+10FFFF).
bool decodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (len == 0 || i + std::size_t(len) > s.size()) return false;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        out.push_back(cp);
        i += std::size_t(len);
    }
    return true;
}

// Characters that have no place in a link: controls (C0, DEL, C1), line and paragraph
// separators, and the marks that turn the direction of text (overrides, embeddings,
// isolates), which can make a link read as something else.
bool unsafeCodePoint(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// http(s): "//" straight after the scheme, then a host. No user part before the host
// ("https://plimbo.org@elsewhere.example/" goes to elsewhere.example, while it reads as ours).
bool webLink(const std::string& url, const std::string& scheme) {
    std::size_t at = scheme.size() + 1;
    if (url.compare(at, 2, "//") != 0) return false;
    std::size_t host = at + 2, end = url.find_first_of("/?#", host);
    if (end == std::string::npos) end = url.size();
    if (url.find('@', host) < end) return false;
    return end > host;
}

std::string lowerPercentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// mailto: an address, then at most a subject and a body; no other header (cc, bcc, attach
// and the like could add readers or files to the letter), not even one hidden in the address
// as an encoded "?", "&" or "#" (a mail program may decode the address before it reads the
// headers), nor a "%" left after decoding.
bool mailLink(const std::string& url) {
    std::size_t q = url.find('?');
    std::string to = url.substr(7, q == std::string::npos ? std::string::npos : q - 7);
    if (to.empty()) return false;
    if (lowerPercentDecoded(to).find_first_of("?&#%") != std::string::npos) return false;
    if (q == std::string::npos) return true;
    std::string query = url.substr(q + 1);
    std::size_t from = 0;
    while (from <= query.size()) {
        std::size_t amp = query.find('&', from);
        std::string part = query.substr(from, amp == std::string::npos ? std::string::npos : amp - from);
        std::string name = lowerPercentDecoded(part.substr(0, part.find('=')));
        if (!part.empty() && name != "subject" && name != "body") return false;
        if (amp == std::string::npos) break;
        from = amp + 1;
    }
    return true;
}
}  // namespace

bool Links::allowed(const std::string& url) {
    if (url.size() > kMaxLength) return false;
    std::vector<char32_t> points;
    if (!decodeUtf8(url, points)) return false;
    for (char32_t c : points)
        if (unsafeCodePoint(c)) return false;
    std::string s = schemeOf(url);
    if (s == "http" || s == "https") return webLink(url, s);
    if (s == "mailto") return mailLink(url);
    std::string store = Settings::get("store_scheme");
    auto& known = Settings::storeSchemes();
    return !s.empty() && s == store && std::find(known.begin(), known.end(), store) != known.end();
}

namespace {
bool launch(const std::string& url) {
    g_opened.push_back(url);
    if (g_headless) {
        Log::engine("link recorded (headless): " + printable(url));
        return true;
    }
    Log::engine("opening link: " + printable(url));
    return LinkOpener::open(url);
}
}  // namespace

bool Links::open(const std::string& url) {
    if (!allowed(url)) {
        if (url.size() > kMaxLength)
            Log::error("engine: refused to open a link of " + std::to_string(url.size()) + " characters (at most " +
                       std::to_string(kMaxLength) + "): \"" + printable(url) + "\"");
        else
            Log::error("engine: refused to open a link that is not http, https, mailto or the store's: \"" + printable(url) + "\"");
        return false;
    }
    // With the parental gate on, a grown-up answers its question first.
    if (ParentalGate::enabled()) return ParentalGate::ask(printable(url), [url] { launch(url); });
    return launch(url);
}


void Links::setHeadless(bool h) { g_headless = h; }
const std::vector<std::string>& Links::opened() { return g_opened; }
void Links::clearOpened() { g_opened.clear(); }

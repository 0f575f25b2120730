#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>

namespace {
std::mutex g_mutex;  // guards everything below
std::deque<LogLine> g_lines;
std::size_t g_bytes = 0;      // what g_lines holds, as counted by held()
std::uint64_t g_written = 0;  // lines written since the start; g_lines holds the newest of them
bool g_echo = true;
std::string g_path;           // the log file, "" when none
int g_fd = -1;
std::size_t g_fileBytes = 0;  // the log file's size
std::size_t g_fileLimit = Log::kFileLimit;

// The memory one kept line takes: its text and the line's own record.
std::size_t held(const LogLine& l) { return l.text.capacity() + sizeof(LogLine) + 16; }

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Error: return "error";
        case LogLevel::Engine: return "engine";
    }
    return "info";
}

// The file may not grow past the process's file-size limit either (ulimit -f): a write
// beyond it would fail (or, where the signal is not ignored, end the program).
std::size_t fileLimit() {
    std::size_t limit = Log::kFileLimit;
    struct rlimit r {};
    if (::getrlimit(RLIMIT_FSIZE, &r) == 0 && r.rlim_cur != RLIM_INFINITY && r.rlim_cur < limit) limit = std::size_t(r.rlim_cur);
    return limit;
}

void closeFile() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
}

// Opens the log file for appending; past its limit the old one moves aside first.
void openFile() {
    std::error_code ec;
    auto size = std::filesystem::file_size(g_path, ec);
    if (!ec && size + 256 > g_fileLimit) {
        std::filesystem::rename(g_path, g_path + ".1", ec);
        size = 0;
    }
    g_fd = ::open(g_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    g_fileBytes = g_fd >= 0 && !ec ? std::size_t(size) : 0;
}

bool writeAll(int fd, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

void keep(LogLevel level, const std::string& text) {
    g_lines.push_back({level, text});
    g_bytes += held(g_lines.back());
    ++g_written;
    while (g_bytes > Log::kKeepBytes && g_lines.size() > 1) {
        g_bytes -= held(g_lines.front());
        g_lines.pop_front();
    }
}

void toFile(const std::string& line) {
    if (g_fd < 0) return;
    if (g_fileBytes + line.size() > g_fileLimit) {  // the file moves aside and a new one starts
        closeFile();
        openFile();
        if (g_fd < 0) return;
    }
    if (line.size() > g_fileLimit) return;  // could never fit
    if (writeAll(g_fd, line)) {
        g_fileBytes += line.size();
        return;
    }
    // A full disk or a file-size limit: the file stops here; the lines go on in memory and to
    // standard error.
    int e = errno;
    closeFile();
    std::string why = "engine: the log file " + g_path + " cannot grow (" + std::strerror(e) + "); it stops here";
    keep(LogLevel::Error, why);
    if (g_echo) std::fprintf(stderr, "error: %s\n", Log::printable(why).c_str());
}

void write(LogLevel level, const std::string& text) {
    std::lock_guard lock(g_mutex);
    keep(level, text);
    if (!g_echo && g_fd < 0) return;
    std::string line = std::string(levelName(level)) + ": " + Log::printable(text) + "\n";
    if (g_echo) std::fputs(line.c_str(), stderr);
    toFile(line);
}

template <class F>
std::vector<std::string> textsWhere(F keep) {
    std::lock_guard lock(g_mutex);
    std::vector<std::string> out;
    for (auto& l : g_lines)
        if (keep(l)) out.push_back(l.text);
    return out;
}
}  // namespace

void Log::info(const std::string& text) { write(LogLevel::Info, text); }
void Log::error(const std::string& text) { write(LogLevel::Error, text); }
void Log::engine(const std::string& text) { write(LogLevel::Engine, text); }

std::vector<LogLine> Log::lines() {
    std::lock_guard lock(g_mutex);
    return {g_lines.begin(), g_lines.end()};
}

std::size_t Log::keptBytes() {
    std::lock_guard lock(g_mutex);
    return g_bytes;
}

std::vector<std::string> Log::game() {
    return textsWhere([](const LogLine& l) { return l.level != LogLevel::Engine; });
}

std::vector<std::string> Log::engineLines() {
    return textsWhere([](const LogLine& l) { return l.level == LogLevel::Engine; });
}

int Log::count(const std::string& text) { return count(text, 0); }

std::uint64_t Log::mark() {
    std::lock_guard lock(g_mutex);
    return g_written;
}

int Log::count(const std::string& text, std::uint64_t since) {
    std::lock_guard lock(g_mutex);
    std::uint64_t first = g_written - g_lines.size();  // the number of g_lines[0]
    std::size_t from = since > first ? std::size_t(since - first) : 0;
    int n = 0;
    for (std::size_t i = from; i < g_lines.size(); ++i)
        if (g_lines[i].level != LogLevel::Engine && g_lines[i].text == text) ++n;
    return n;
}

void Log::clear() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
    g_bytes = 0;
}

void Log::setEcho(bool e) {
    std::lock_guard lock(g_mutex);
    g_echo = e;
}

void Log::setFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    closeFile();
    g_path = path;
    if (path.empty()) return;
    g_fileLimit = fileLimit();
    openFile();
}

std::string Log::printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    auto hex = [&](unsigned char c) {
        static const char digits[] = "0123456789abcdef";
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            if (c == '\t') out += "\\t";
            else if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else if (c < 0x20 || c == 0x7f) hex(c);
            else if (c == '\\' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'u')) out += "\\\\";  // never read as an escape
            else out += char(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence (no overlong form, no surrogate, at most U+10FFFF) stays,
        // except the C1 controls and the marks that turn the direction of text; any other byte
        // is shown by its number.
        std::size_t len = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        if (c > 0xf4) len = 0;
        std::uint32_t cp = len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            ok = (s[i + k] & 0xc0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        if (ok) ok = !(len == 3 && cp < 0x800) && !(len == 4 && (cp < 0x10000 || cp > 0x10ffff)) && !(cp >= 0xd800 && cp <= 0xdfff);
        if (!ok) {
            hex(c);
            ++i;
            continue;
        }
        bool control = cp < 0xa0 || (cp >= 0x200e && cp <= 0x200f) || (cp >= 0x202a && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069);
        if (control) {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(cp));
            out += buf;
        } else {
            out.append(text, i, len);
        }
        i += len;
    }
    return out;
}

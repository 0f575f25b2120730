#include "platform/core/log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {
std::mutex g_mutex;  // guards everything below
std::vector<LogLine> g_lines;
std::uint64_t g_written = 0;  // lines written since the start; g_lines holds the newest of them
bool g_echo = true;
std::ofstream g_file;

constexpr std::size_t kKeep = 200000;  // past this the oldest half goes

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Error: return "error";
        case LogLevel::Engine: return "engine";
    }
    return "info";
}

void write(LogLevel level, const std::string& text) {
    std::lock_guard lock(g_mutex);
    g_lines.push_back({level, text});
    ++g_written;
    if (g_lines.size() > kKeep) g_lines.erase(g_lines.begin(), g_lines.begin() + kKeep / 2);
    if (g_echo) std::fprintf(stderr, "%s: %s\n", levelName(level), text.c_str());
    if (g_file.is_open()) {
        g_file << levelName(level) << ": " << text << '\n';
        g_file.flush();
    }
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
    return g_lines;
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
}

void Log::setEcho(bool e) {
    std::lock_guard lock(g_mutex);
    g_echo = e;
}

void Log::setFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file.is_open()) g_file.close();
    if (path.empty()) return;
    // Keep the log from growing without end: past 1 MiB the old one moves aside.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > (1u << 20))
        std::filesystem::rename(path, path + ".1", ec);
    g_file.open(path, std::ios::app);
}

/*
 * Keeps log lines in memory and copies each to standard error, unless the echo is off, and to a
 * file when one is set. info, error and engine all go through write, and the reading functions
 * filter the one list it fills.
 */
#include "log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {
std::vector<LogLine> g_lines;
bool g_echo = true;
std::ofstream g_file;

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Error: return "error";
        case LogLevel::Engine: return "engine";
    }
    return "info";
}

void write(LogLevel level, const std::string& text) {
    g_lines.push_back({level, text});
    if (g_lines.size() > 200000) g_lines.erase(g_lines.begin(), g_lines.begin() + 100000);
    if (g_echo) std::fprintf(stderr, "%s: %s\n", levelName(level), text.c_str());
    if (g_file.is_open()) {
        g_file << levelName(level) << ": " << text << '\n';
        // Flushed at each line, so what was logged before a crash is already out of the program's
        // buffer.
        g_file.flush();
    }
}
}  // namespace

void Log::info(const std::string& text) { write(LogLevel::Info, text); }
void Log::error(const std::string& text) { write(LogLevel::Error, text); }
void Log::engine(const std::string& text) { write(LogLevel::Engine, text); }
const std::vector<LogLine>& Log::lines() { return g_lines; }

std::vector<std::string> Log::game() {
    std::vector<std::string> out;
    for (auto& l : g_lines)
        if (l.level != LogLevel::Engine) out.push_back(l.text);
    return out;
}

std::vector<std::string> Log::engineLines() {
    std::vector<std::string> out;
    for (auto& l : g_lines)
        if (l.level == LogLevel::Engine) out.push_back(l.text);
    return out;
}

int Log::count(const std::string& text) {
    int n = 0;
    for (auto& l : g_lines)
        if (l.level != LogLevel::Engine && l.text == text) ++n;
    return n;
}

// Empties only the list in memory; the log file keeps its lines.
void Log::clear() { g_lines.clear(); }
void Log::setEcho(bool e) { g_echo = e; }

void Log::setFile(const std::string& path) {
    if (g_file.is_open()) g_file.close();
    if (path.empty()) return;
    // Keep the log from growing without end: past 1 MiB the old one moves aside.
    std::error_code ec;
    // With ec given, a file system error does not throw: if the move fails, new lines are appended
    // to the old file. An earlier ".1" file is replaced.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > (1u << 20))
        std::filesystem::rename(path, path + ".1", ec);
    g_file.open(path, std::ios::app);
}

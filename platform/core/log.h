// The game's log: plain lines with a level, echoed to standard error and kept for tests.
// Engine lines (scene loads and the like) are kept apart from the game's own lines.
// Safe to call from any thread (the start-up raster threads log while the main thread may);
// the readers return copies taken under the same lock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class LogLevel { Info, Error, Engine };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(const std::string& text);
    static void error(const std::string& text);
    static void engine(const std::string& text);  // the engine's own reports, not the game's

    static std::vector<LogLine> lines();           // every line since the last clear (the newest 200,000 at most)
    static std::vector<std::string> game();       // the game's lines (info and error), text only
    static std::vector<std::string> engineLines();
    static int count(const std::string& text);     // how often the game logged exactly this text
    // A mark for "from now on": every line ever written has a number, counted from the start of
    // the process (a clear does not reset it). count(text, mark) looks only at later lines.
    static std::uint64_t mark();
    static int count(const std::string& text, std::uint64_t since);
    static void clear();

    static void setEcho(bool toStderr);            // on by default
    static void setFile(const std::string& path);  // also append to this file ("" to stop)
};

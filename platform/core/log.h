// The game's log: plain lines with a level, echoed to standard error and kept for tests.
// Engine lines (scene loads and the like) are kept apart from the game's own lines.
// What is kept in memory is bounded by its size (the oldest lines go first), and so is the
// log file (past its limit it moves aside to NAME.1 and a new one starts; a file that cannot
// grow, full disk or file-size limit, stops and says so). What goes to the terminal and the
// file has its control bytes, direction marks and broken UTF-8 shown as escapes.
// Safe to call from any thread (the start-up raster threads log while the main thread may);
// the readers return copies taken under the same lock.
#pragma once
#include <cstddef>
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

    static constexpr std::size_t kKeepBytes = 2u << 20;  // the lines kept in memory, at most
    static constexpr std::size_t kFileLimit = 1u << 20;  // one log file, at most

    static std::vector<LogLine> lines();           // every line since the last clear (the newest kKeepBytes)
    static std::size_t keptBytes();                // the memory the kept lines take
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

    // text as it may stand on a terminal: control bytes as \xNN (tab, line ends as \t \n \r),
    // C1 controls and direction marks as \uNNNN, bytes that are not UTF-8 as \xNN.
    static std::string printable(const std::string& text);
};

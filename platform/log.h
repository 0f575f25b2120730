// The game's log: plain lines with a level, echoed to standard error and kept for tests.
// Engine lines (scene loads and the like) are kept apart from the game's own lines.
#pragma once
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

    static const std::vector<LogLine>& lines();    // every line since the last clear
    static std::vector<std::string> game();       // the game's lines (info and error), text only
    static std::vector<std::string> engineLines();
    static int count(const std::string& text);     // how often the game logged exactly this text
    static void clear();

    static void setEcho(bool toStderr);            // on by default
    static void setFile(const std::string& path);  // also append to this file ("" to stop)
};

// Persisted 32-bit integers by key; a key never written reads 0.
// Writes are crash-safe: the new values go to a temporary file that is flushed to disk and
// then renamed over the old one, and a second copy is kept the same way. A damaged file is
// logged and kept aside for inspection (each under its own name). A value of the wrong kind
// sets only that value aside: every good value of the file is kept, and the copy fills in
// what the main file lost. A damaged copy beside a good main file is written again.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class Prefs {
public:
    static void open(const std::string& dir);  // "" keeps values in memory only
    static void close();
    static int32_t getInt(const std::string& key);
    static void setInt(const std::string& key, int32_t value);
    static bool has(const std::string& key);
    static const std::map<std::string, int32_t>& all();
    static std::string file();  // the main file's path

    // For tests: make the next write stop after its temporary file, as a crash would.
    static void crashAfterTempWriteForTest(bool on);
};

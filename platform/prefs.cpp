/*
 * Keeps named integers in memory and mirrors them to a JSON file and a backup copy of it. Opening
 * a folder fills the map from the main file or, failing that, from the backup; lookups are then
 * answered from memory, and a set rewrites both files in full. The folder, the map and the test
 * switch are process-wide globals with no lock around them, so calls must not overlap between
 * threads. With an empty folder the values live in memory alone and nothing is read or written.
 */
#include "prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "log.h"
#include "storage.h"

namespace fs = std::filesystem;

namespace {
// Empty while closed or memory-only; saveAll() and Prefs::file() test it before they build a path.
std::string g_dir;
std::map<std::string, int32_t> g_values;
bool g_crashAfterTemp = false;

std::string mainFile() { return g_dir + "/prefs.json"; }
std::string backupFile() { return g_dir + "/prefs.backup.json"; }

// Reads one file; false when it is missing or damaged (why says which).
bool readFile(const std::string& path, std::map<std::string, int32_t>& out, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = "missing";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        auto j = nlohmann::json::parse(ss.str());
        if (!j.is_object()) throw std::runtime_error("not an object");
        // Values collect here first, so a bad entry halfway through leaves `out` as it was.
        std::map<std::string, int32_t> vals;
        for (auto& [k, v] : j.items()) {
            if (!v.is_number_integer()) throw std::runtime_error("value of \"" + k + "\" is not an integer");
            // Fetched wider than 32 bits so that 2147483648 is seen to exceed INT32_MAX instead of
            // wrapping to a negative number.
            auto n = v.get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error("value of \"" + k + "\" is out of range");
            vals[k] = int32_t(n);
        }
        out = std::move(vals);
        return true;
    } catch (const std::exception& e) {
        why = std::string("damaged: ") + e.what();
        return false;
    }
}

bool fsyncPath(const std::string& path, bool dir) {
    int fd = ::open(path.c_str(), dir ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Write to a temporary file, flush it to disk, rename it over the target, flush the folder.
bool atomicWrite(const std::string& target, const std::string& text) {
    std::string tmp = target + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file.
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) return false;
    if (g_crashAfterTemp) return false;  // as if the power went here
    if (std::rename(tmp.c_str(), target.c_str()) != 0) return false;
    // The rename is a change to the folder, so that is flushed too. The result is ignored because
    // the target already holds the new text.
    fsyncPath(g_dir, true);
    return true;
}

void saveAll();

void keepAside(const std::string& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec)
        Log::error("engine: could not keep the damaged preference file aside: " + ec.message());
    else
        Log::error("engine: the damaged preference file was kept as " + aside);
}
}  // namespace

void Prefs::open(const std::string& dir) {
    g_dir = dir;
    g_values.clear();
    if (dir.empty()) return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string why;
    if (readFile(mainFile(), g_values, why)) return;
    // A missing main file is no error: on a first start neither file exists and open() ends
    // without a message.
    bool damaged = why != "missing";
    if (damaged) {
        Log::error("engine: preference file " + mainFile() + " is " + why + "; using the last good values");
        // Moved away before saveAll() runs below, which would otherwise replace the damaged file.
        keepAside(mainFile());
    }
    std::string whyBackup;
    if (readFile(backupFile(), g_values, whyBackup)) {
        // A leftover .tmp points to an interrupted write. It decides only whether a message is
        // logged; the values are restored either way.
        if (damaged || fs::exists(mainFile() + ".tmp")) Log::engine("preferences restored from " + backupFile());
        saveAll();  // put the good values back in place for the next start
        return;
    }
    if (damaged) Log::error("engine: no good copy of the preferences was found; starting without saved values");
}

// Saves nothing, since setInt() has already tried to write its change.
void Prefs::close() {
    g_dir.clear();
    g_values.clear();
}

// An unknown key gives 0, the same as a stored 0; has() tells the two apart.
int32_t Prefs::getInt(const std::string& key) {
    auto it = g_values.find(key);
    return it == g_values.end() ? 0 : it->second;
}

bool Prefs::has(const std::string& key) { return g_values.count(key) > 0; }
const std::map<std::string, int32_t>& Prefs::all() { return g_values; }
std::string Prefs::file() { return g_dir.empty() ? "" : mainFile(); }
void Prefs::crashAfterTempWriteForTest(bool on) { g_crashAfterTemp = on; }

void Prefs::setInt(const std::string& key, int32_t value) {
    g_values[key] = value;
    saveAll();
}

namespace {
void saveAll() {
    if (g_dir.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : g_values) j[k] = v;
    std::string text = j.dump(2) + "\n";
    // The main file first, then the copy: one of the two always holds a whole set of values.
    if (!atomicWrite(mainFile(), text)) {
        if (!g_crashAfterTemp) Log::error("engine: could not save preferences to " + mainFile());
        return;
    }
    if (!atomicWrite(backupFile(), text)) Log::error("engine: could not save the preference copy " + backupFile());
    // Reached once the main file is written, even when the copy failed.
    Storage::saved();
}
}  // namespace

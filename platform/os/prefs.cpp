#include "platform/os/prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/text_file.h"
#include "platform/os/storage.h"

namespace fs = std::filesystem;

namespace {
std::string g_dir;
std::map<std::string, int32_t> g_values;
// The keys this copy set since its last save: what it writes over the files. Every other key
// is taken as the files hold it, so that another copy of the game on the same data folder
// keeps what it saved meanwhile (an unlock there stays unlocked here).
std::set<std::string> g_pending;
bool g_crashAfterTemp = false;

std::string mainFile() { return g_dir + "/prefs.json"; }
std::string backupFile() { return g_dir + "/prefs.backup.json"; }
std::string lockFile() { return g_dir + "/prefs.json.lock"; }
// Each copy of the game writes through temporary files of its own.
std::string tempFile(const std::string& target) { return target + "." + std::to_string(::getpid()) + ".tmp"; }

// Held while the files are read again and saved. Another copy holds it only while it saves
// (a few milliseconds); after five seconds this copy goes on without it rather than stop the
// game. Values kept in memory only need none.
class FilesLock {
public:
    FilesLock() {
        if (g_dir.empty()) return;
        lock_.emplace(lockFile(), 5000);
        if (lock_->busy()) Log::error("engine: the preference files are locked by another copy of the game; saving without the lock");
    }

private:
    std::optional<Storage::FilesLock> lock_;
};

// Temporary files left by a copy that ended in the middle of a save (their process is gone).
void removeDeadTemps() {
    std::error_code ec;
    for (auto it = fs::directory_iterator(g_dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (const char* stem : {"prefs.json.", "prefs.backup.json."}) {
            std::string s = stem;
            if (name.size() <= s.size() + 4 || name.compare(0, s.size(), s) != 0 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
            std::string pid = name.substr(s.size(), name.size() - s.size() - 4);
            bool digits = !pid.empty() && pid.size() < 10 && pid.find_first_not_of("0123456789") == std::string::npos;
            if (!digits) continue;
            long p = std::stol(pid);
            if (p == ::getpid() || (::kill(pid_t(p), 0) != 0 && errno == ESRCH)) fs::remove(it->path(), ec);
        }
    }
}

// What one file held: the good values, and a line for each value that was set aside.
struct FileRead {
    enum Status { Missing, Damaged, Read } status = Missing;
    std::map<std::string, int32_t> values;
    std::vector<std::string> setAside;  // "value of "key" is ..."
    std::string why;                    // Damaged: what is wrong with the whole file
    bool whole() const { return status == Read && setAside.empty(); }
};

// A key or value as it can stand in a log line: quoted, escaped, cut short.
std::string shown(const nlohmann::json& j) {
    std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return s.size() > 80 ? s.substr(0, 80) + "..." : s;
}

FileRead readFile(const std::string& path) {
    FileRead r;
    std::error_code ec;
    if (!fs::exists(path, ec)) return r;
    r.status = FileRead::Damaged;
    std::string text;
    if (std::string why = TextFile::read(path, text); !why.empty()) {
        r.why = why;
        return r;
    }
    // Every error of the JSON reader (syntax, numbers out of its range, bytes that are not
    // UTF-8) makes the whole file damaged; a value of the wrong kind only sets that value aside.
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        r.why = std::string("is damaged: ") + e.what();
        return r;
    }
    if (!j.is_object()) {
        r.why = "is damaged: not an object of values";
        return r;
    }
    r.status = FileRead::Read;
    for (auto& [k, v] : j.items()) {
        bool ok = false;
        if (v.is_number_unsigned()) ok = v.get<std::uint64_t>() <= std::uint64_t(INT32_MAX);
        else if (v.is_number_integer()) ok = v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
        if (ok)
            r.values[k] = int32_t(v.get<std::int64_t>());
        else
            r.setAside.push_back("value of " + shown(nlohmann::json(k)) + " is not a 32-bit whole number: " + shown(v));
    }
    return r;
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
    std::string tmp = tempFile(target);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;  // a full disk, or a file-size limit (EFBIG)
        if (ok) {
            p += n;
            left -= std::size_t(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && g_crashAfterTemp) return false;  // as if the power went here
    if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    fsyncPath(g_dir, true);
    return true;
}

void saveAll();

// Moves a damaged file aside under a name no earlier one has (several damaged starts in one
// second each keep their own).
void keepAside(const std::string& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string base = path + ".damaged-" + std::to_string(stamp), aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec)
        Log::error("engine: could not keep the damaged preference file " + path + " aside: " + ec.message());
    else
        Log::error("engine: the damaged preference file was kept as " + aside);
}

// Logs what is wrong with a file (whole or by value) and keeps it aside; false when it was fine.
bool reportDamage(const FileRead& r, const std::string& path, const std::string& what) {
    if (r.status == FileRead::Damaged)
        Log::error("engine: " + what + " " + path + " " + r.why);
    for (auto& bad : r.setAside) Log::error("engine: " + what + " " + path + ": " + bad + "; that value is set aside");
    if (r.status == FileRead::Missing || r.whole()) return false;
    keepAside(path);
    return true;
}

std::string valuesCount(std::size_t n, const char* kind) {
    return std::to_string(n) + " " + kind + (n == 1 ? "value" : "values");
}
}  // namespace

void Prefs::open(const std::string& dir) {
    close();
    g_dir = dir;
    if (dir.empty()) return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    FilesLock lock;  // another copy saving now finishes first
    removeDeadTemps();
    FileRead main = readFile(mainFile()), copy = readFile(backupFile());
    if (main.whole()) {
        g_values = main.values;
        if (reportDamage(copy, backupFile(), "preference copy")) {
            if (saveAll(); fs::exists(backupFile(), ec)) Log::engine("preference copy " + backupFile() + " repaired from " + mainFile());
        } else if (!copy.whole() || copy.values != main.values) {
            saveAll();  // missing or behind after an interrupted save
        }
        return;
    }
    if (main.status == FileRead::Missing && copy.status == FileRead::Missing) return;  // a first start
    bool mainDamaged = reportDamage(main, mainFile(), "preference file");
    bool copyDamaged = reportDamage(copy, backupFile(), "preference copy");
    // The main file is written first, so what it still holds is the newest; the copy fills in
    // what it lost. No key is ever removed, so the copy holds nothing the main file dropped on purpose.
    g_values = copy.values;
    for (auto& [k, v] : main.values) g_values[k] = v;
    int fromCopy = 0;
    for (auto& [k, v] : copy.values) fromCopy += main.values.count(k) ? 0 : 1;
    if (g_values.empty()) {
        if (mainDamaged || copyDamaged) Log::error("engine: no good copy of the preferences was found; starting without saved values");
        return;
    }
    if (main.status == FileRead::Read)
        Log::engine("preferences: kept " + valuesCount(main.values.size(), "good ") + " of " + mainFile() +
                    (fromCopy ? " and took " + valuesCount(std::size_t(fromCopy), "") + " from " + backupFile() : std::string()));
    else
        Log::engine("preferences restored from " + backupFile());
    // Put the good values back in place for the next start: the damaged file is gone, so
    // they are written as this copy's own.
    for (auto& [k, v] : g_values) g_pending.insert(k);
    saveAll();
}

void Prefs::close() {
    g_dir.clear();
    g_values.clear();
    g_pending.clear();
}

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
    g_pending.insert(key);
    FilesLock lock;
    saveAll();
}

namespace {
std::string valuesText() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : g_values) j[k] = v;
    return j.dump(2) + "\n";
}

void overlayPending(std::map<std::string, int32_t>& stored);

// What the files hold now (another copy may have saved since this one read them), with this
// copy's own changes over it. A damaged file found here is dealt with as at the start.
void mergeWithFiles() {
    FileRead main = readFile(mainFile());
    std::map<std::string, int32_t> stored;
    if (main.whole()) {
        stored = main.values;
        return overlayPending(stored);
    }
    FileRead copy = readFile(backupFile());
    if (main.status == FileRead::Missing && copy.status == FileRead::Missing) return overlayPending(stored);  // both gone: a fresh start
    if (main.status == FileRead::Missing && copy.whole()) {
        stored = copy.values;  // only the copy: an earlier save stopped between the two
        return overlayPending(stored);
    }
    reportDamage(main, mainFile(), "preference file");
    reportDamage(copy, backupFile(), "preference copy");
    stored = copy.values;
    for (auto& [k, v] : main.values) stored[k] = v;
    // What this copy holds and the damaged files lost stays too.
    for (auto& [k, v] : g_values)
        if (!stored.count(k)) g_pending.insert(k);
    overlayPending(stored);
}

// This copy's own changes over what the files hold, and that is what this copy holds now.
void overlayPending(std::map<std::string, int32_t>& stored) {
    for (auto& k : g_pending) stored[k] = g_values[k];
    g_values = std::move(stored);
}

// Called with the files' lock held.
void saveAll() {
    if (g_dir.empty()) return;
    mergeWithFiles();
    std::string text = valuesText();
    // The main file first, then the copy: one of the two always holds a whole set of values.
    if (!atomicWrite(mainFile(), text)) {
        // Kept as this copy's own changes: the next save tries them again.
        if (!g_crashAfterTemp) Log::error("engine: could not save preferences to " + mainFile());
        return;
    }
    g_pending.clear();
    if (!atomicWrite(backupFile(), text)) Log::error("engine: could not save the preference copy " + backupFile());
    Storage::saved();
}
}  // namespace

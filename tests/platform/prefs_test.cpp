// Preferences: persisted integers that survive crashes and damaged files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "platform/core/log.h"
#include "platform/os/prefs.h"

namespace fs = std::filesystem;

namespace {
// Runs the preference store on real files in a folder of its own and checks what survives a
// restart, a broken-off write or damage. Tests set values, overwrite prefs.json or
// prefs.backup.json, call reopen(), then compare the values read, the log lines and the files kept
// aside. Prefs and Log are reached through static calls, so their state outlasts a fixture:
// SetUp() clears the log and opens the folder, and TearDown() closes the store before the folder
// is removed.
struct PrefsFiles : ::testing::Test {
    // The process id and the test's name keep test runs going on at the same time out of each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("plimbo-prefs-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        Log::setEcho(false);
        Log::clear();
        Prefs::open(dir.string());
    }
    void TearDown() override {
        // The switch is not part of the fixture, so left on it would carry over into the next
        // test.
        Prefs::crashAfterTempWriteForTest(false);
        Prefs::close();
        fs::remove_all(dir);
    }
    // Stands for a restart: the same folder is opened again, and the tests expect the values its
    // files hold.
    void reopen() { Prefs::open(dir.string()); }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before a following reopen() reads it.
    void overwrite(const fs::path& f, const std::string& text) { std::ofstream(f, std::ios::trunc) << text; }
    bool loggedError() { return !errors().empty(); }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& l : Log::lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    // Looks for the part in lines of every level, whereas errors() takes only those logged as
    // errors.
    bool logged(const std::string& part) {
        for (auto& l : Log::lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Matches names that start with the file's name and ".damaged-". They come back without the
    // folder and in no fixed order, so callers put dir in front and don't rely on which comes
    // first.
    std::vector<std::string> keptAside(const std::string& file) {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(file + ".damaged-", 0) == 0) out.push_back(e.path().filename().string());
        return out;
    }
    std::string text(const fs::path& f) {
        std::ifstream in(f);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
}  // namespace

TEST_F(PrefsFiles, KeysNeverWrittenReadZeroAndWrittenOnesSurviveARestart) {
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 0);
    Prefs::setInt("agreedprivacy", 1);
    Prefs::setInt("StarParent", 1);
    // The lowest 32-bit value, written as a subtraction because 2147483648 doesn't fit an int
    // before the minus sign is applied.
    Prefs::setInt("big", -2147483647 - 1);
    reopen();
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
    EXPECT_EQ(Prefs::getInt("StarParent"), 1);
    EXPECT_EQ(Prefs::getInt("big"), -2147483647 - 1);
    EXPECT_EQ(Prefs::getInt("other"), 0);
}

TEST_F(PrefsFiles, ACrashBetweenTheTemporaryWriteAndTheRenameKeepsTheOldValues) {
    Prefs::setInt("agreedprivacy", 1);
    Prefs::crashAfterTempWriteForTest(true);
    Prefs::setInt("agreedprivacy", 0);
    Prefs::setInt("new", 5);
    Prefs::crashAfterTempWriteForTest(false);
    fs::path half = dir / ("prefs.json." + std::to_string(::getpid()) + ".tmp");
    EXPECT_TRUE(fs::exists(half));  // the half-done write is there
    reopen();
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
    EXPECT_EQ(Prefs::getInt("new"), 0);
    EXPECT_FALSE(fs::exists(half));  // and goes at the next start
}

// Another copy of the game saved since this one started: a save here keeps what the other
// one saved (its unlocks, its answer), and writes over it only the keys set here.
TEST_F(PrefsFiles, ASaveKeepsWhatAnotherCopySavedMeanwhile) {
    Prefs::setInt("agreedprivacy", 1);
    Prefs::setInt("SlushParent", 1);
    // The other copy: it unlocked a sticker and the player declined there.
    std::string other = R"({"agreedprivacy": 0, "SlushParent": 1, "StarStickers": 1})";
    overwrite(dir / "prefs.json", other);
    overwrite(dir / "prefs.backup.json", other);
    Prefs::setInt("BowToppings", 1);
    EXPECT_EQ(Prefs::getInt("StarStickers"), 1);  // seen here once the files were read again
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 0);  // the later answer stands
    auto both = nlohmann::json::parse(R"({"BowToppings": 1, "SlushParent": 1, "StarStickers": 1, "agreedprivacy": 0})");
    for (const char* f : {"prefs.json", "prefs.backup.json"}) EXPECT_EQ(nlohmann::json::parse(text(dir / f)), both) << f;
    EXPECT_FALSE(loggedError()) << testing::PrintToString(errors());
    // Both files damaged meanwhile: the save keeps them aside and keeps what this copy holds.
    overwrite(dir / "prefs.json", "garbage");
    overwrite(dir / "prefs.backup.json", "{\"StarStickers\": \"x\"}");
    Prefs::setInt("HeartStickers", 1);
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(keptAside("prefs.json").size(), 1u);
    EXPECT_EQ(keptAside("prefs.backup.json").size(), 1u);
    both["HeartStickers"] = 1;
    for (const char* f : {"prefs.json", "prefs.backup.json"}) EXPECT_EQ(nlohmann::json::parse(text(dir / f)), both) << f;
}

// Two real copies of the program on one data folder, each unlocking its own items far faster
// than a child taps: every unlock of both is saved, and neither copy ever fails to save.
TEST_F(PrefsFiles, TwoCopiesOnOneFolderKeepBothCopiesUnlocks) {
    Prefs::close();
    constexpr int kEach = 200;
    std::vector<pid_t> copies;
    int go[2];  // both start together: when this end closes
    ASSERT_EQ(::pipe(go), 0);
    for (const char* who : {"A", "B"}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0) << "cannot start a second process: " << std::strerror(errno);
        if (pid == 0) {
            ::close(go[1]);
            char c;
            while (::read(go[0], &c, 1) > 0) {
            }
            Log::clear();
            Prefs::open(dir.string());
            for (int i = 0; i < kEach; ++i) {
                Prefs::setInt(std::string(who) + std::to_string(i), 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            int failed = 0;
            for (auto& l : Log::lines()) failed += l.level == LogLevel::Error;
            std::_Exit(failed > 100 ? 100 : failed);
        }
        copies.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "a copy ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "errors logged by a copy";
    }
    reopen();
    for (const char* who : {"A", "B"})
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(Prefs::getInt(std::string(who) + std::to_string(i)), 1) << who << i;
    EXPECT_EQ(text(dir / "prefs.backup.json"), text(dir / "prefs.json"));
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_TRUE(e.path().extension() == ".json" || e.path().filename() == "prefs.json.lock") << e.path() << " left behind";
}

TEST_F(PrefsFiles, ADamagedFileIsLoggedKeptAsideAndTheLastGoodValuesAreUsed) {
    Prefs::setInt("agreedprivacy", 1);
    Prefs::setInt("IconGrid", 1);
    // In turn: text cut off in the middle, an empty file, valid JSON that is not an object, and an
    // object whose value has the wrong kind. In the last, IconGrid is missing from the main file
    // and has to come from the copy.
    for (std::string damage : {"{\"agreedprivacy\": 1, \"Ico", "", "[1, 2]", "{\"agreedprivacy\": \"yes\"}"}) {
        SCOPED_TRACE(damage);
        // Without this, an error logged in an earlier round would satisfy the check below.
        Log::clear();
        overwrite(dir / "prefs.json", damage);
        reopen();
        EXPECT_TRUE(loggedError());
        EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
        EXPECT_EQ(Prefs::getInt("IconGrid"), 1);
        bool aside = false;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) aside = true;
        EXPECT_TRUE(aside);
        // The good values are back in the main file.
        reopen();
        EXPECT_EQ(Prefs::getInt("IconGrid"), 1);
    }
}

TEST_F(PrefsFiles, BothCopiesDamagedIsLoggedAndDoesNotCrash) {
    Prefs::setInt("agreedprivacy", 1);
    overwrite(dir / "prefs.json", "garbage");
    overwrite(dir / "prefs.backup.json", "garbage");
    reopen();
    EXPECT_TRUE(loggedError());
    // With neither file readable, the key reads 0 like one never written.
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 0);
    // Nothing is overwritten: both damaged files are kept aside as they were.
    for (const char* f : {"prefs.json", "prefs.backup.json"}) {
        auto aside = keptAside(f);
        ASSERT_EQ(aside.size(), 1u) << f;
        EXPECT_EQ(text(dir / aside[0]), "garbage");
    }
}

// A value of the wrong kind sets only that value aside; the file's good values stay, and what
// the main file lost comes from the copy when the copy has it.
TEST_F(PrefsFiles, AWrongValueSetsOnlyThatValueAside) {
    struct Case {
        const char* damage;   // the main file's text
        const char* badKey;   // named in the message
        // The copy holds agreedprivacy as 1, so that key falls back to 1; "odd" is in neither
        // file's good values and reads 0.
        int32_t badReads;     // what the bad key reads afterwards (the copy's value)
    } cases[] = {
        {R"({"agreedprivacy": "yes", "IconGrid": 7, "fresh": 3})", "agreedprivacy", 1},
        {R"({"agreedprivacy": 1, "IconGrid": 7, "fresh": 3, "odd": 1.5})", "odd", 0},
        {R"({"agreedprivacy": 1, "IconGrid": 7, "fresh": 3, "odd": 99999999999})", "odd", 0},
        {R"({"agreedprivacy": 1, "IconGrid": 7, "fresh": 3, "odd": -2147483649})", "odd", 0},
        {R"({"agreedprivacy": 1, "IconGrid": 7, "fresh": 3, "odd": 18446744073709551615})", "odd", 0},
        {R"({"agreedprivacy": 1, "IconGrid": 7, "fresh": 3, "odd": null})", "odd", 0},
        {R"({"agreedprivacy": 1, "IconGrid": 7, "fresh": 3, "odd": [1]})", "odd", 0},
        {R"({"agreedprivacy": 1, "IconGrid": 7, "fresh": 3, "odd": {"a": 1}})", "odd", 0},
        {R"({"agreedprivacy": 1, "IconGrid": 7, "fresh": 3, "odd": true})", "odd", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.damage);
        // Every case starts from an empty folder, so the count of one kept file below belongs to
        // this case alone.
        Prefs::close();
        fs::remove_all(dir);
        reopen();
        Prefs::setInt("agreedprivacy", 1);
        Prefs::setInt("IconGrid", 1);
        Prefs::setInt("StarParent", 2);  // only the copy still has it after the damage
        // Only the main file is replaced. The copy still has agreedprivacy 1, IconGrid 1 and
        // StarParent 2, so IconGrid reading 7 afterwards can only come from the main file.
        overwrite(dir / "prefs.json", c.damage);
        Log::clear();
        reopen();
        EXPECT_EQ(Prefs::getInt("IconGrid"), 7);  // the main file's own good values win
        EXPECT_EQ(Prefs::getInt("fresh"), 3);
        EXPECT_EQ(Prefs::getInt("StarParent"), 2);
        EXPECT_EQ(Prefs::getInt(c.badKey), c.badReads);
        EXPECT_TRUE(logged(std::string("\"") + c.badKey + "\" is not a 32-bit whole number")) << testing::PrintToString(errors());
        // The copy was good in every case, so a message that there was none would be wrong.
        EXPECT_FALSE(logged("no good copy"));
        EXPECT_EQ(keptAside("prefs.json").size(), 1u);
        // What was kept is in both files again.
        Prefs::close();
        // With the copy gone, the values read next must come from prefs.json, and the check on the
        // copy's text shows that opening the store writes it anew.
        fs::remove(dir / "prefs.backup.json");
        reopen();
        EXPECT_EQ(Prefs::getInt("fresh"), 3);
        EXPECT_EQ(Prefs::getInt("StarParent"), 2);
        EXPECT_NE(text(dir / "prefs.backup.json").find("\"fresh\": 3"), std::string::npos);
    }
}

TEST_F(PrefsFiles, EveryDamagedStartKeepsItsOwnFileAside) {
    Prefs::setInt("agreedprivacy", 1);
    for (int i = 0; i < 3; ++i) {
        overwrite(dir / "prefs.json", "damage " + std::to_string(i));
        reopen();
        EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
    }
    auto aside = keptAside("prefs.json");
    ASSERT_EQ(aside.size(), 3u);  // three starts within a second or two keep three files
    std::set<std::string> texts;
    for (auto& f : aside) texts.insert(text(dir / f));
    // Compared as a set of contents, because the folder gives the files in no fixed order. A file
    // that replaced an earlier one would leave a text missing.
    EXPECT_EQ(texts, (std::set<std::string>{"damage 0", "damage 1", "damage 2"}));
}

TEST_F(PrefsFiles, ADamagedCopyBesideAGoodMainFileIsRepaired) {
    Prefs::setInt("agreedprivacy", 1);
    Prefs::setInt("IconGrid", 4);
    // The last one is well-formed JSON, but 1e400 is larger than a double can hold.
    for (std::string damage : {"garbage", "{\"agreedprivacy\": \"x\"}", "[]", "{\"n\": 1e400}"}) {
        SCOPED_TRACE(damage);
        Prefs::close();
        overwrite(dir / "prefs.backup.json", damage);
        Log::clear();
        reopen();
        EXPECT_EQ(Prefs::getInt("IconGrid"), 4);
        EXPECT_TRUE(logged("preference copy")) << testing::PrintToString(errors());
        EXPECT_TRUE(logged("repaired from"));
        // The two files must have the same text, not merely the same values.
        EXPECT_EQ(text(dir / "prefs.backup.json"), text(dir / "prefs.json"));
    }
    // One for each of the four damages: a later repair doesn't replace what an earlier one set
    // aside.
    EXPECT_EQ(keptAside("prefs.backup.json").size(), 4u);
    // The main file alone damaged now: the repaired copy holds everything.
    overwrite(dir / "prefs.json", "garbage");
    reopen();
    EXPECT_EQ(Prefs::getInt("IconGrid"), 4);
}

TEST_F(PrefsFiles, TheMessagesSayWhatWasFound) {
    struct Case {
        const char* main;  // nullptr: no such file
        const char* copy;
        // Parts that must be in the log after the start, and parts that must not be.
        std::vector<std::string> says, never;
    } cases[] = {
        {"garbage", R"({"a": 1})", {"prefs.json is damaged", "restored from"}, {"no good copy"}},
        {"garbage", "garbage", {"prefs.json is damaged", "prefs.backup.json is damaged", "no good copy"}, {"restored from", "last good"}},
        {"garbage", nullptr, {"prefs.json is damaged", "no good copy"}, {"restored from", "last good"}},
        {nullptr, R"({"a": 1})", {"restored from"}, {"damaged", "no good copy"}},
        {"{\"n\": 1e400}", nullptr, {"prefs.json is damaged", "out_of_range", "no good copy"}, {"restored from"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.main ? c.main : "(none)") + " / " + (c.copy ? c.copy : "(none)"));
        Prefs::close();
        fs::remove_all(dir);
        // The files are written before the store is opened, so the folder has to be made here.
        fs::create_directories(dir);
        if (c.main) overwrite(dir / "prefs.json", c.main);
        if (c.copy) overwrite(dir / "prefs.backup.json", c.copy);
        Log::clear();
        reopen();
        for (auto& s : c.says) EXPECT_TRUE(logged(s)) << s;
        for (auto& s : c.never) EXPECT_FALSE(logged(s)) << s;
        // No main file in the table has a usable "a", so it reads 1 only where the copy is good,
        // in the first and fourth cases. The null check comes first because a std::string can't be
        // built from a null pointer.
        EXPECT_EQ(Prefs::getInt("a"), c.copy && std::string(c.copy) != "garbage" ? 1 : 0);
    }
}

TEST_F(PrefsFiles, AFirstStartAndAGoodStartSayNothing) {
    Prefs::close();
    // The fixture has already opened the store, so the folder is removed to get a true first
    // start, with neither file there.
    fs::remove_all(dir);
    Log::clear();
    reopen();
    Prefs::setInt("agreedprivacy", 1);
    reopen();
    // The first line is read only when the check fails, which means that the list has one.
    EXPECT_TRUE(Log::lines().empty()) << Log::lines()[0].text;
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
}

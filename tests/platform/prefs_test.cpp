// Preferences: persisted integers that survive crashes and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;

namespace {
struct PrefsFiles : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("plimbo-prefs-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        Log::setEcho(false);
        Log::clear();
        Prefs::open(dir.string());
    }
    void TearDown() override {
        Prefs::crashAfterTempWriteForTest(false);
        Prefs::close();
        fs::remove_all(dir);
    }
    void reopen() { Prefs::open(dir.string()); }
    void overwrite(const fs::path& f, const std::string& text) { std::ofstream(f, std::ios::trunc) << text; }
    bool loggedError() {
        for (auto& l : Log::lines())
            if (l.level == LogLevel::Error) return true;
        return false;
    }
};
}  // namespace

TEST_F(PrefsFiles, KeysNeverWrittenReadZeroAndWrittenOnesSurviveARestart) {
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 0);
    Prefs::setInt("agreedprivacy", 1);
    Prefs::setInt("StarParent", 1);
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
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp"));  // the half-done write is there
    reopen();
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
    EXPECT_EQ(Prefs::getInt("new"), 0);
}

TEST_F(PrefsFiles, ADamagedFileIsLoggedKeptAsideAndTheLastGoodValuesAreUsed) {
    Prefs::setInt("agreedprivacy", 1);
    Prefs::setInt("IconGrid", 1);
    for (std::string damage : {"{\"agreedprivacy\": 1, \"Ico", "", "[1, 2]", "{\"agreedprivacy\": \"yes\"}"}) {
        SCOPED_TRACE(damage);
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
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 0);
    EXPECT_TRUE(fs::exists(dir / "prefs.backup.json"));  // nothing overwritten before a new value is set
}

// The build's settings file: every way it can be broken stops with a message naming the file
// and, where there is one, the key or the line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/settings.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

// Writes one broken settings text after another to the same path in a scratch folder and expects
// each load to throw a std::runtime_error whose message starts with that path. A valid file then
// has to load and answer lookups, before a folder, a pipe and nothing at all take the file's
// place. Settings are loaded and read through static calls, so what is loaded here outlasts the
// test; the last step therefore loads the shipped assets again.
TEST(SettingsFile, ABrokenFileIsAnErrorNamingTheFileAndTheKeyOrLine) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("plimbo-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string file = (dir / "settings.json").string();
    struct Case {
        std::string text;
        std::string says;  // besides the file's path
    } cases[] = {
        {"{\"store_link\": \"market://x\",\n \"n\": }", "line 2"},
        {"{\"n\": 1e400}", "number overflow"},
        {"{\"n\": 1}", "field \"n\": expected a string"},
        {"{\"n\": [\"a\"]}", "field \"n\": expected a string"},
        {"[\"a\"]", "expected an object of settings"},
        {"", "not valid JSON"},
        {"{\"n\": \"\xff\"}", "not valid JSON"},
        {"{\"store_scheme\": \"file\"}", "field \"store_scheme\": \"file\" is not a store scheme"},
        {"{\"store_scheme\": \"javascript\"}", "is not a store scheme"},
        {"{\"store_scheme\": \"data\"}", "is not a store scheme"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load() reads it.
        std::ofstream(file, std::ios::trunc) << c.text;
        try {
            Settings::load(dir.string());
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // rfind from position 0 can match only at the very start, so 0 means the message
            // begins with the path.
            EXPECT_EQ(what.rfind(file + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    std::ofstream(file, std::ios::trunc) << R"({"store_scheme": "appstream", "store_link": "appstream://x"})";
    Settings::load(dir.string());
    EXPECT_EQ(Settings::get("store_scheme"), "appstream");
    // A key that is absent reads as an empty string, not an error.
    EXPECT_EQ(Settings::get("missing"), "");
    // Something else in the file's place: a folder, a pipe (never opened: it would wait), nothing.
    struct Other {
        std::function<void()> make;
        const char* says;
    } others[] = {
        {[&] { fs::create_directories(file); }, "the settings file is a folder, not a file"},
        {[&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << std::strerror(errno); }, "the settings file is not a plain file"},
        {[] {}, "the settings file cannot be opened: No such file"},
    };
    for (auto& o : others) {
        SCOPED_TRACE(o.says);
        // Clears whatever the previous round left, be it file, folder or pipe; the last case
        // relies on this alone to have nothing there.
        fs::remove_all(file);
        o.make();
        try {
            Settings::load(dir.string());
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(file + ": " + o.says, 0), 0u) << e.what();
        }
    }
    fs::remove_all(dir);
    Settings::load(shippedAssets());
}

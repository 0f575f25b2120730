// Links open only with safe schemes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

#include "platform/os/link_opener.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/links.h"

namespace {
// Runs lists of addresses through Links and checks that the verdict agrees with the record of
// opened links, then checks what the desktop opener logs when its helper program ends badly. The
// lists share one fixture, which resets the log and the store scheme before each test, because
// both outlive a single test. The opener tests stand apart from it: they put a small shell script
// named xdg-open first on PATH, hand it a link, and wait for the file it writes and for the error
// line.
struct LinkCase {
    std::string url;
    bool ok;
};

// The record is emptied before each address, so its size must be exactly 1 after an accepted one
// and 0 after a refused one; a link recorded in spite of a false verdict would fail here.
void expectOpened(const std::vector<LinkCase>& cases) {
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        Links::clearOpened();
        EXPECT_EQ(Links::open(c.url), c.ok);
        EXPECT_EQ(Links::opened().size(), c.ok ? 1u : 0u);
    }
}

struct LinksTest : ::testing::Test {
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        Settings::set("store_scheme", "market");
        Settings::set("parental_gate", "off");  // what is refused, not who may open it
        Links::setHeadless(true);
    }
    void TearDown() override { Settings::set("store_scheme", "market"); }
};
}  // namespace

TEST_F(LinksTest, OnlyWebMailAndTheStoreSchemeAreOpened) {
    expectOpened({
        {"https://plimbo.org/privacy", true},
        {"http://plimbo.org", true},
        {"HTTPS://plimbo.org", true},
        {"https://x.org/a//b", true},
        {"https://x.org/?r=https://y", true},
        {"https://x.org#//", true},
        {"mailto:feedback@plimbo.org?subject=Hi%20there", true},
        {"market://details?id=org.plimbo.icecream", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"--help https://x.org", false},
        {"https:", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https:x.org//a", false},
        {"https://x.org/\nrm -rf ~", false},
        {"", false},
        {"sms:123", false},
        {"marketing://x", false},
    });
}

TEST_F(LinksTest, ControlCharactersDirectionMarksAndBrokenUtf8AreRefused) {
    // Well-formed bytes are not enough, as the decoded code point counts too: c2 85 is valid UTF-8
    // and still refused. The malformed rows would decode to something if read loosely: c0 8a to
    // 0x0A, ed a0 80 to 0xD800, f4 90 80 80 to 0x110000. When adding rows, remember that a \x
    // escape in C++ swallows every hex digit after it; "\xaegpj" works only because g is not one.
    expectOpened({
        {"https://plimbo.org/caf\xc3\xa9", true},              // é
        {"https://plimbo.org/\xe2\x98\x83", true},             // a snowman
        {"https://plimbo.org/\xf0\x9f\x8d\xa6", true},         // an ice cream
        {"https://plimbo.org/a\tb", false},                    // C0
        {"https://plimbo.org/a\x7f", false},                   // DEL
        {"https://plimbo.org/a\xc2\x85", false},               // U+0085, next line (C1)
        {"https://plimbo.org/a\xc2\x9b", false},               // U+009B (C1)
        {"https://plimbo.org/\xe2\x80\xaegpj.exe", false},     // U+202E right-to-left override
        {"https://plimbo.org/\xe2\x80\xaa", false},            // U+202A embedding
        {"https://plimbo.org/\xe2\x81\xa6x\xe2\x81\xa9", false},  // U+2066 and U+2069 isolates
        {"https://plimbo.org/\xe2\x80\x8f", false},            // U+200F right-to-left mark
        {"https://plimbo.org/\xd8\x9c", false},                // U+061C Arabic letter mark
        {"https://plimbo.org/\xe2\x80\xa8", false},            // U+2028 line separator
        {"https://plimbo.org/\xc3", false},                    // cut short
        {"https://plimbo.org/\xc3(", false},                   // no continuation
        {"https://plimbo.org/\xc0\x8a", false},                // a newline in too long a form
        {"https://plimbo.org/\xed\xa0\x80", false},            // a surrogate
        {"https://plimbo.org/\xf4\x90\x80\x80", false},        // past U+10FFFF
        {"https://plimbo.org/\xff", false},
    });
    // The refusal is logged without the raw bytes.
    Log::clear();
    // Clearing the log first makes the single line found below this refusal's own. The four odd
    // bytes must appear in it as printable escapes, the newline as \x0a, so that one refusal stays
    // one line.
    Links::open("https://plimbo.org/\xe2\x80\xae\n");
    auto lines = Log::game();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    EXPECT_NE(lines[0].find("\\xe2\\x80\\xae\\x0a"), std::string::npos) << lines[0];
}

TEST_F(LinksTest, MailLinksCarryOnlyASubjectAndABody) {
    // Field names are matched in any case, and each field is checked, not just the first: a good
    // subject does not carry an attachment through. "%61ttach" spells "attach" with its first
    // letter encoded and is refused as well. An encoded newline, %0A, is fine in a body.
    expectOpened({
        {"mailto:feedback@plimbo.org", true},
        {"mailto:feedback@plimbo.org?subject=Hi", true},
        {"mailto:feedback@plimbo.org?subject=Hi&body=Hello%0Athere", true},
        {"MAILTO:feedback@plimbo.org?Body=x&SUBJECT=y", true},
        {"mailto:", false},
        {"mailto:?subject=Hi", false},
        {"mailto:feedback@plimbo.org?attach=/etc/passwd", false},
        {"mailto:feedback@plimbo.org?subject=Hi&attachment=/etc/passwd", false},
        {"mailto:feedback@plimbo.org?cc=a@b.org", false},
        {"mailto:feedback@plimbo.org?bcc=a@b.org", false},
        {"mailto:feedback@plimbo.org?to=a@b.org", false},
        {"mailto:feedback@plimbo.org?%61ttach=/etc/passwd", false},
        {"mailto:feedback@plimbo.org?subject=Hi&body=x&in-reply-to=y", false},
    });
}

// A link longer than 2,000 characters, a web address with a user part before its host (which
// reads as ours and goes elsewhere) and a mail address hiding a header behind an encoded
// separator are refused; what the log shows of any link is cut short.
TEST_F(LinksTest, LongLinksUserPartsAndHeadersHiddenInTheAddressAreRefused) {
    const std::string page = "https://plimbo.org/";
    auto sized = [&](std::size_t n) { return page + std::string(n - page.size(), 'a'); };
    expectOpened({
        {sized(Links::kMaxLength), true},
        {sized(Links::kMaxLength + 1), false},
        {sized(100000), false},
        {"https://plimbo.org@evil.example/", false},
        {"https://plimbo.org:pass@evil.example/games", false},
        {"https://@plimbo.org/", false},
        {"http://evil.example@plimbo.org", false},
        {"https://plimbo.org/games/@fruit?by=a@b.org#@", true},  // after the host: a path, not a user
        {"mailto:feedback@plimbo.org%3Fattach=/etc/passwd", false},
        {"mailto:feedback@plimbo.org%3fattach=/etc/passwd", false},
        {"mailto:feedback@plimbo.org%26attach=/etc/passwd", false},
        {"mailto:feedback@plimbo.org%23x", false},
        {"mailto:feedback@plimbo.org%253Fattach=/etc/passwd", false},  // encoded twice
        {"mailto:feed%62ack@plimbo.org?subject=Hi", true},               // a letter encoded is no header
    });
    for (std::size_t n : {std::size_t(2000), std::size_t(200000)}) {
        SCOPED_TRACE(n);
        Log::clear();
        Links::open(sized(n));
        auto lines = Log::lines();
        ASSERT_FALSE(lines.empty());
        for (auto& l : lines) EXPECT_LT(l.text.size(), 500u) << l.text.substr(0, 200);
        EXPECT_NE(lines.back().text.find(page + "aaa"), std::string::npos) << lines.back().text.substr(0, 200);
    }
}

// The setting picks one scheme out of a fixed group of store schemes; it cannot add a new one.
// With "file" set, a file address is still refused, and with "market" set, appstream is refused
// although it is accepted when named itself.
TEST_F(LinksTest, TheStoreSchemeSettingNamesOnlyAStoreScheme) {
    struct Case {
        std::string scheme, url;
        bool ok;
    };
    std::vector<Case> cases{
        {"market", "market://details?id=x", true},
        {"appstream", "appstream://org.plimbo.icecream", true},
        {"itms-apps", "itms-apps://apps.example/app/id1", true},
        {"itms-appss", "itms-appss://apps.example/app/id1", true},
        {"market", "appstream://org.plimbo.icecream", false},  // only the one the build names
        {"", "market://details?id=x", false},
        {"file", "file:///etc/passwd", false},
        {"javascript", "javascript:alert(1)", false},
        {"data", "data:text/html,<script>alert(1)</script>", false},
        {"sms", "sms:123", false},
        {"x", "x:1", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scheme + " / " + c.url);
        Settings::set("store_scheme", c.scheme);
        EXPECT_EQ(Links::allowed(c.url), c.ok);
    }
}

// The desktop hands a link to xdg-open; one that it could not open (no program for the
// scheme, no browser) is logged as an engine error and nothing else happens.
namespace {
struct OpenerCase {
    int exitStatus;
    // The text expected in brackets at the end of the error line.
    const char* logged;  // nullptr: no error line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OpenerCase. Without it a failing case would be printed as raw bytes, pointer included.
void PrintTo(const OpenerCase& c, std::ostream* os) { *os << "exit " << c.exitStatus; }

class LinkOpenerEnd : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(LinkOpenerEnd, AnUnsuccessfulEndIsLogged) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("plimbo-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path done = dir / "done";
    {
        // The inner block closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(dir / "xdg-open");
        // The script writes its argument to a temporary name and then renames it. The wait below
        // looks only for the file's existence, so "done" must not appear before its content is
        // complete.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << done.string() << ".tmp'\nmv '" << done.string() << ".tmp' '"
               << done.string() << "'\nexit " << GetParam().exitStatus << "\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* old = std::getenv("PATH");
    // Copied, because the setenv call that follows may invalidate the pointer from getenv.
    std::string oldPath = old ? old : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    Log::setEcho(false);
    Log::clear();
    const std::string url = "https://plimbo.org/games";
    bool handed = LinkOpener::open(url);
    ::setenv("PATH", oldPath.c_str(), 1);
    // PATH is already restored here, so a failed assertion cannot leave the script's folder on it
    // for later tests.
    ASSERT_TRUE(handed);
    // The script has run; its end is reaped beside the game: wait for that, or for the line.
    auto errorLines = [] {
        std::vector<std::string> out;
        for (auto& l : Log::lines())
            if (l.text.find("xdg-open") != std::string::npos) out.push_back(l.text);
        return out;
    };
    // Waits at most 500 x 10 ms = 5 s. A case with no expected line waits for the file alone; the
    // others also wait for the log, since the line can come after the script has written its file.
    for (int i = 0; i < 500 && (!fs::exists(done) || (GetParam().logged && errorLines().empty())); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // time for a wrong line to show
    std::ifstream got(done);
    std::string passed((std::istreambuf_iterator<char>(got)), std::istreambuf_iterator<char>());
    EXPECT_EQ(passed, url);
    auto lines = errorLines();
    if (GetParam().logged) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("engine: xdg-open could not open ") + url + " (" + GetParam().logged + ")");
    } else {
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
    fs::remove_all(dir);
}

// Test names come from the exit status (status0, status4, status3) and must be unique, so two
// cases with the same status would need another naming rule.
INSTANTIATE_TEST_SUITE_P(ExitStatus, LinkOpenerEnd,
                         ::testing::Values(OpenerCase{0, nullptr}, OpenerCase{4, "exit status 4"},
                                           OpenerCase{3, "exit status 3"}),
                         [](const auto& info) { return "status" + std::to_string(info.param.exitStatus); });
}  // namespace

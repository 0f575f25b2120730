// The question for grown-ups in front of every link that leaves the game: on unless the
// settings say exactly "off"; a number in words typed on a pad, where only the right number
// opens the link, a wrong one brings a new number, three wrong in a row make it wait, and the
// close button or a new scene open nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/button.h"
#include "platform/gui/text.h"
#include "platform/outside/links.h"
#include "platform/outside/ads.h"
#include "platform/outside/parental_gate.h"
#include "platform/scene/clock.h"
#include "support/test_world.h"

namespace {
struct Gate : ::testing::Test {
    TestWorld w{fixtureAssets()};
    const std::string url = "https://example.org/page";
    void SetUp() override { w.load("One"); }
    void ask() {
        ASSERT_TRUE(Links::open(url));
        w.step();
        ASSERT_TRUE(ParentalGate::showing());
        EXPECT_TRUE(Links::opened().empty());
    }
    void type(const std::string& keys) {
        for (char c : keys) w.tap(std::string("ParentalGate/Panel/Key") + c);
    }
    std::string words() {
        Text* t = w.comp<Text>("ParentalGate/Panel/Words");
        return t ? t->text : "(no question)";
    }
};

// A number from its English words as the gate writes them ("forty-seven"); -1 otherwise.
int fromWords(const std::string& s) {
    static const std::map<std::string, int> units{{"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5},
                                                  {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
    static const std::map<std::string, int> tens{{"twenty", 20}, {"thirty", 30}, {"forty", 40}, {"fifty", 50},
                                                 {"sixty", 60}, {"seventy", 70}, {"eighty", 80}, {"ninety", 90}};
    auto dash = s.find('-');
    auto t = tens.find(s.substr(0, dash));
    if (t == tens.end()) return -1;
    if (dash == std::string::npos) return t->second;
    auto u = units.find(s.substr(dash + 1));
    return u == units.end() ? -1 : t->second + u->second;
}
}  // namespace

// Only the exact values "on" and "off" count for a switch; the shipped game and a file without
// the key have the gate on, and any other value is an error in the log naming the key and the
// values allowed, with the switch at its safe value: the gate on, the adverts off.
TEST(GateSetting, OnUnlessExactlyOffAndAnyOtherValueIsLogged) {
    TestWorld shipped;
    EXPECT_EQ(Settings::get("parental_gate"), "on");
    EXPECT_TRUE(ParentalGate::enabled());

    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("plimbo-gate-setting-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Switch {
        const char* key;
        bool (*on)();
        bool safe;  // what a value that is neither "on" nor "off" leaves it at
    };
    const Switch switches[] = {{"parental_gate", [] { return ParentalGate::enabled(); }, true},
                               {"adverts", [] { return advertsOn(); }, false}};
    struct Case {
        const char* line;  // the setting as the file has it ("" : no such key)
        int on;            // 1 on, 0 off, -1 the switch's safe value (and logged)
    };
    const Case cases[] = {{"", 1},          {"\"on\"", 1},    {"\"off\"", 0},   {"\"ON\"", -1},
                          {"\"Off\"", -1},  {"\"true\"", -1}, {"\"yes\"", -1},  {"\"1\"", -1},
                          {"\" on\"", -1},  {"\"off \"", -1}, {"\"\"", -1},     {"\"no\"", -1}};
    for (const Switch& sw : switches)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sw.key) + ": " + c.line);
            {
                std::ofstream f(dir / "settings.json");
                f << "{\"store_scheme\": \"market\""
                  << (*c.line ? std::string(", \"") + sw.key + "\": " + c.line : "") << "}";
            }
            Log::clear();
            Settings::load(dir.string());
            bool on = c.on < 0 ? sw.safe : c.on == 1;
            EXPECT_EQ(sw.on(), on);
            if (*c.line) {
                EXPECT_EQ(Settings::get(sw.key), on ? "on" : "off");  // what every reader sees
            }
            auto lines = Log::game();
            if (c.on < 0) {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_NE(lines[0].find(std::string("\"") + sw.key + "\""), std::string::npos) << lines[0];
                EXPECT_NE(lines[0].find("\"on\", \"off\""), std::string::npos) << lines[0];
            } else {
                EXPECT_TRUE(lines.empty()) << lines.front();
            }
        }
    fs::remove_all(dir);
}

TEST(GateWords, NumbersAreWrittenAsAGrownUpReadsThem) {
    const std::pair<int, const char*> cases[] = {{20, "twenty"},      {21, "twenty-one"}, {47, "forty-seven"},
                                                 {70, "seventy"},     {99, "ninety-nine"}, {13, "thirteen"},
                                                 {0, "zero"},         {58, "fifty-eight"}, {80, "eighty"}};
    for (auto [n, text] : cases) EXPECT_EQ(ParentalGate::inWords(n), text) << n;
}

// What the screen shows decides: the words of the number, read back, are the number asked;
// the numbers are two digits and vary.
TEST_F(Gate, TheQuestionIsATwoDigitNumberInWords) {
    std::set<int> seen;
    for (int round = 0; round < 30; ++round) {
        ask();
        int n = fromWords(words());
        ASSERT_GE(n, 20) << words();
        ASSERT_LE(n, 99) << words();
        EXPECT_EQ(ParentalGate::answer(), n);
        seen.insert(n);
        EXPECT_EQ(w.comp<Text>("ParentalGate/Panel/Entry/Digit1")->text, "");
        w.tap("ParentalGate/Panel/Close");
    }
    EXPECT_GT(seen.size(), 10u);
    EXPECT_TRUE(Links::opened().empty());
}

TEST_F(Gate, TheRightNumberAndOkOpenTheLinkOnce) {
    ask();
    const std::string n = std::to_string(fromWords(words()));
    type(n.substr(0, 1));
    EXPECT_EQ(w.comp<Text>("ParentalGate/Panel/Entry/Digit1")->text, n.substr(0, 1));
    EXPECT_TRUE(Links::opened().empty());
    type(n.substr(1));
    EXPECT_EQ(w.comp<Text>("ParentalGate/Panel/Entry/Digit2")->text, n.substr(1));
    EXPECT_TRUE(Links::opened().empty()) << "opened before OK";
    type("9");  // a third digit has no place
    EXPECT_EQ(ParentalGate::typed(), n);
    w.tap("ParentalGate/Panel/KeyOK");
    ASSERT_EQ(Links::opened().size(), 1u);
    EXPECT_EQ(Links::opened()[0], url);
    w.step();
    EXPECT_FALSE(ParentalGate::showing());
    EXPECT_EQ(w.find("ParentalGate"), nullptr);
}

TEST_F(Gate, DeleteTakesBackADigit) {
    ask();
    const std::string n = std::to_string(ParentalGate::answer());
    type(n.substr(0, 1) + (n[1] == '0' ? "1" : "0"));
    w.tap("ParentalGate/Panel/KeyDelete");
    EXPECT_EQ(ParentalGate::typed(), n.substr(0, 1));
    EXPECT_EQ(w.comp<Text>("ParentalGate/Panel/Entry/Digit2")->text, "");
    type(n.substr(1));
    w.tap("ParentalGate/Panel/KeyOK");
    EXPECT_EQ(Links::opened(), std::vector<std::string>{url});
}

// A wrong number, or OK with a digit missing, opens nothing and asks a new number with the
// pad empty; the gate stays until the right one.
TEST_F(Gate, AWrongAnswerOpensNothingAndAsksANewNumber) {
    ask();
    std::set<int> asked{ParentalGate::answer()};
    for (const char* how : {"next to it", "one digit"}) {
        SCOPED_TRACE(how);
        int before = ParentalGate::answer();
        if (std::string(how) == "one digit") {
            type(std::to_string(before).substr(0, 1));
            w.tap("ParentalGate/Panel/KeyOK");
        } else {
            w.answerGate(false);
        }
        w.step();
        EXPECT_TRUE(ParentalGate::showing());
        EXPECT_TRUE(Links::opened().empty());
        EXPECT_EQ(ParentalGate::typed(), "");
        EXPECT_EQ(fromWords(words()), ParentalGate::answer());
        EXPECT_NE(ParentalGate::answer(), before) << "the same number asked again";
        asked.insert(ParentalGate::answer());
    }
    EXPECT_EQ(asked.size(), 3u);
    w.answerGate(true);
    EXPECT_EQ(Links::opened(), std::vector<std::string>{url});
}

// From the third wrong answer in a row the pad waits ten seconds with a countdown and takes
// no digit, not even the right ones; closing and asking again does not end the wait; after
// it the right number opens the link, and one more wrong answer makes it wait again.
TEST_F(Gate, ThreeWrongInARowMakeItWaitTenSeconds) {
    ask();
    w.answerGate(false);
    w.answerGate(false);
    EXPECT_EQ(ParentalGate::waitLeft(), 0);
    w.answerGate(false);
    w.step();
    EXPECT_GT(ParentalGate::waitLeft(), 9.5);
    EXPECT_EQ(words(), "Try again in 10");
    w.answerGate(true);  // pressed during the wait: nothing taken
    EXPECT_EQ(ParentalGate::typed(), "");
    EXPECT_TRUE(Links::opened().empty());
    w.advance(5);
    EXPECT_EQ(words(), "Try again in 5");
    w.tap("ParentalGate/Panel/Close");
    EXPECT_FALSE(ParentalGate::showing());
    ask();
    EXPECT_EQ(words(), "Try again in 5");
    w.advance(5.2);
    EXPECT_EQ(ParentalGate::waitLeft(), 0);
    EXPECT_EQ(fromWords(words()), ParentalGate::answer());
    w.answerGate(false);
    w.step();
    EXPECT_GT(ParentalGate::waitLeft(), 9.5) << "the fourth wrong answer in a row";
    w.advance(10.2);
    w.answerGate(true);
    EXPECT_EQ(Links::opened(), std::vector<std::string>{url});
    // A right answer ends the run of wrong ones.
    Links::clearOpened();
    ask();
    w.answerGate(false);
    w.step();
    EXPECT_EQ(ParentalGate::waitLeft(), 0);
}

TEST_F(Gate, TheCloseButtonAlwaysWorksAndLeavesNothingOpen) {
    for (int wrong : {0, 1, 3}) {
        SCOPED_TRACE(wrong);
        ask();
        for (int i = 0; i < wrong; ++i) w.answerGate(false);
        type("4");
        w.tap("ParentalGate/Panel/Close");
        w.step();
        EXPECT_FALSE(ParentalGate::showing());
        EXPECT_EQ(w.find("ParentalGate"), nullptr);
        EXPECT_TRUE(Links::opened().empty());
        w.advance(11);
    }
    // Nothing was left waiting: a new question and its right answer open the link only once.
    ask();
    w.answerGate(true);
    EXPECT_EQ(Links::opened().size(), 1u);
}

// A child's presses: a thousand, seeded, on the gate's keys, its close button and anywhere on
// the screen, with the gate asked again whenever it closes. Nothing opens; the presses did
// reach the gate (wrong answers and waits).
TEST_F(Gate, AThousandRandomPressesOpenNothing) {
    const std::vector<std::string> keys{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Delete", "OK"};
    std::mt19937 pick(20270101);
    ask();
    int closed = 0, waiting = 0;
    for (int i = 0; i < 1000; ++i) {
        int what = std::uniform_int_distribution<int>(0, 19)(pick);
        if (what < 12) w.tap("ParentalGate/Panel/Key" + keys[std::size_t(what)]);
        else if (what == 12) w.tap("ParentalGate/Panel/Close");
        else w.tapAt({float(std::uniform_int_distribution<int>(0, 1079)(pick)), float(std::uniform_int_distribution<int>(0, 1919)(pick))});
        w.advance(std::uniform_int_distribution<int>(0, 30)(pick) / 60.0);
        if (!ParentalGate::showing()) {
            ++closed;
            ask();
        }
        waiting += ParentalGate::waitLeft() > 0;
        ASSERT_TRUE(Links::opened().empty()) << "opened at press " << i;
    }
    int wrong = 0;
    for (auto& l : Log::lines()) wrong += l.text.find("parental gate: wrong answer") != std::string::npos;
    EXPECT_GT(closed, 10);
    EXPECT_GT(wrong, 10);
    EXPECT_GT(waiting, 100);
}

TEST_F(Gate, WhileItAsksTheSceneBelowTakesNoPressAndASecondLinkIsRefused) {
    int clicks = 0;
    w.comp<Button>("Canvas/Panel/Go")->clicked.subscribe([&] { ++clicks; });
    w.tap("Canvas/Panel/Go");
    EXPECT_EQ(clicks, 1);
    ask();
    w.tap("Canvas/Panel/Go");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Links::open("https://example.org/other"));
    w.answerGate(true);
    EXPECT_EQ(Links::opened(), std::vector<std::string>{url});
}

TEST_F(Gate, ANewSceneDropsTheQuestionAndItsLink) {
    ask();
    w.load("Two");
    EXPECT_FALSE(ParentalGate::showing());
    w.step(5);
    EXPECT_TRUE(Links::opened().empty());
}

TEST_F(Gate, ALinkThatIsRefusedAnywayAsksNothing) {
    EXPECT_FALSE(Links::open("file:///etc/passwd"));
    w.step();
    EXPECT_FALSE(ParentalGate::showing());
}

TEST(GateOff, WithTheGateOffALinkOpensAtOnce) {
    TestWorld w{fixtureAssets()};
    w.load("One");
    Settings::set("parental_gate", "off");
    EXPECT_TRUE(Links::open("https://example.org/x"));
    EXPECT_EQ(Links::opened().size(), 1u);
    EXPECT_FALSE(ParentalGate::showing());
}

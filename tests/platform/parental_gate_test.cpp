// The question for grown-ups in front of every link that leaves the game: off by default; when
// on, only the right answer opens the link, and a wrong answer, the close button or a new
// scene open nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/button.h"
#include "platform/gui/text.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "platform/scene/clock.h"
#include "support/test_world.h"

namespace {
struct Gate : ::testing::Test {
    TestWorld w{fixtureAssets()};
    const std::string url = "https://example.org/page";
    void SetUp() override {
        w.load("One");
        Settings::set("parental_gate", "on");
    }
    void ask() {
        ASSERT_TRUE(Links::open(url));
        w.step();
        ASSERT_TRUE(ParentalGate::showing());
        EXPECT_TRUE(Links::opened().empty());
    }
    std::string answerButton(bool right) {
        for (int i = 1; i <= 3; ++i)
            if ((ParentalGate::choice(i) == ParentalGate::answer()) == right) return "ParentalGate/Panel/Answer" + std::to_string(i);
        ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " answer on the gate";
        return "";
    }
};

int numberWord(const std::string& w) {
    static const std::map<std::string, int> words{{"two", 2}, {"three", 3}, {"four", 4}, {"five", 5},
                                                  {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
    auto it = words.find(w);
    return it == words.end() ? -1 : it->second;
}

// The two numbers of the question on the screen, read from its words ("What is seven plus
// five?"); -1 for any that cannot be read.
std::pair<int, int> writtenSum(TestWorld& w) {
    std::string q = w.comp<Text>("ParentalGate/Panel/Question")->text;
    if (q.rfind("What is ", 0) != 0 || q.size() < 9 || q.back() != '?') return {-1, -1};
    std::string sum = q.substr(8, q.size() - 9);
    auto plus = sum.find(" plus ");
    if (plus == std::string::npos) return {-1, -1};
    return {numberWord(sum.substr(0, plus)), numberWord(sum.substr(plus + 6))};
}

// The number shown on answer button i.
int shownAnswer(TestWorld& w, int i) { return std::stoi(w.comp<Text>("ParentalGate/Panel/Answer" + std::to_string(i) + "/Number")->text); }
}  // namespace

TEST(GateSetting, TheShippedGameOpensLinksAtOnce) {
    TestWorld w;
    EXPECT_EQ(Settings::get("parental_gate"), "off");
    EXPECT_FALSE(ParentalGate::enabled());
    EXPECT_TRUE(Links::open("https://example.org/x"));
    EXPECT_EQ(Links::opened().size(), 1u);
    EXPECT_FALSE(ParentalGate::showing());
}

TEST_F(Gate, TheQuestionIsAWrittenSumWithItsAnswerAmongThreeDifferentNumbers) {
    for (int round = 0; round < 20; ++round) {
        ask();
        std::string q = w.comp<Text>("ParentalGate/Panel/Question")->text;
        auto [a, b] = writtenSum(w);
        ASSERT_GT(a, 0) << q;
        ASSERT_GT(b, 0) << q;
        EXPECT_EQ(ParentalGate::answer(), a + b);
        std::set<int> choices;
        int right = 0;
        for (int i = 1; i <= 3; ++i) {
            int c = ParentalGate::choice(i);
            choices.insert(c);
            right += c == a + b;
            EXPECT_EQ(w.comp<Text>("ParentalGate/Panel/Answer" + std::to_string(i) + "/Number")->text, std::to_string(c));
        }
        EXPECT_EQ(choices.size(), 3u) << q;
        EXPECT_EQ(right, 1) << q;
        w.tap("ParentalGate/Panel/Close");
    }
    EXPECT_TRUE(Links::opened().empty());
}

// Only the exact sum passes: each question of many (a new seed each) is asked three times
// over, the same each time, and each of its three answers tapped once, the ones next to the
// sum among them. What the screen shows decides: the written sum and the numbers on the
// buttons.
TEST_F(Gate, OnlyTheExactSumOpensTheLinkEveryOtherAnswerShownOpensNothing) {
    int right = 0, nextToTheSum = 0, further = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::string question;
        for (int i = 1; i <= 3; ++i) {
            Random::seed(seed);
            Links::clearOpened();
            ask();
            std::string q = w.comp<Text>("ParentalGate/Panel/Question")->text;
            if (i == 1) question = q;
            ASSERT_EQ(q, question) << "seed " << seed << ": another question";
            auto [a, b] = writtenSum(w);
            ASSERT_GT(a, 0) << q;
            ASSERT_GT(b, 0) << q;
            const int shown = shownAnswer(w, i), off = shown - (a + b);
            SCOPED_TRACE(q + " answered " + std::to_string(shown));
            w.tap("ParentalGate/Panel/Answer" + std::to_string(i));
            w.step();
            EXPECT_FALSE(ParentalGate::showing());
            EXPECT_EQ(Links::opened().size(), off == 0 ? 1u : 0u);
            (off == 0 ? right : std::abs(off) == 1 ? nextToTheSum : further) += 1;
        }
    }
    // Every question had its right answer among the three, and the answers one off the sum
    // were tapped often.
    EXPECT_EQ(right, 40);
    EXPECT_GT(nextToTheSum, 10);
    EXPECT_GT(further, 10);
}

TEST_F(Gate, TheRightAnswerOpensTheLinkOnce) {
    ask();
    w.tap(answerButton(true));
    ASSERT_EQ(Links::opened().size(), 1u);
    EXPECT_EQ(Links::opened()[0], url);
    w.step();
    EXPECT_FALSE(ParentalGate::showing());
    EXPECT_EQ(w.find("ParentalGate"), nullptr);
}

TEST_F(Gate, AWrongAnswerOrTheCloseButtonOpensNothing) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "wrong answer");
        ask();
        w.tap(close ? std::string("ParentalGate/Panel/Close") : answerButton(false));
        w.step();
        EXPECT_FALSE(ParentalGate::showing());
        EXPECT_TRUE(Links::opened().empty());
    }
    // Nothing was left waiting: a new question and its right answer open the link only once.
    ask();
    w.tap(answerButton(true));
    EXPECT_EQ(Links::opened().size(), 1u);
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
    w.tap(answerButton(true));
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

// The rating panel's component on a fixture: the stars show the chosen count, Rate opens the
// store page and closes the panel, the feedback e-mail is escaped as the mail app expects.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/image.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "services/RateScript.h"
#include "shell/shell_support.h"
#include "support/test_world.h"

namespace {
// Builds a scene with a canvas, a hidden panel and five star buttons. The offset (i - 3) * 132
// centres the row: star 1 sits at -264, star 3 at 0 and star 5 at 264, which leaves 12 between
// stars 120 wide. A non-empty oddStar renames only the fifth star, and the same name goes into its
// click argument, so the path still leads to that star.
std::string panelJson(const std::string& oddStar = "") {
    std::string stars;
    for (int i = 1; i <= 5; ++i) {
        std::string n = (i == 5 && !oddStar.empty()) ? oddStar : std::to_string(i);
        stars += std::string(i > 1 ? ", " : "") + R"({ "name": ")" + n + R"(", "rect": { "anchor": [0.5, 0.5], "size": [120, 120] }, "position": [)" +
                 std::to_string((i - 3) * 132) + R"(, 0], "components": [ { "type": "Image", "sprite": "star_empty" },
            { "type": "Button", "onClick": [{ "target": "Canvas/Panel", "component": "RateScript", "method": "btnStarClicked", "arg": "Canvas/Panel/Stars/)" +
                 n + R"(" }] } ] })";
    }
    // The panel starts inactive, so show() is what first brings its component to life. The
    // rateUsURL written here is a dummy that the start has to replace with the store_link setting.
    return R"({ "objects": [ { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [
      { "name": "Panel", "active": false, "rect": { "anchor": [0.5, 0.5], "size": [800, 800] }, "components": [
          { "type": "Image", "color": "#ffffff" },
          { "type": "RateScript", "emptyStar": "star_empty", "fullStar": "star_full", "starsRoot": "Canvas/Panel/Stars", "rateUsURL": "https://example.org/set-in-the-editor" } ],
        "children": [ { "name": "Stars", "rect": { "anchor": [0.5, 0.5], "size": [700, 130] }, "children": [ )" + stars + R"( ] } ] } ] } ] })";
}

// The assets must stay declared before the world: members are built in order, and the world's
// initializer reads assets.dir().
struct Rating : ::testing::Test {
    StandInAssets assets{{"Kitchen"}};
    TestWorld w{assets.dir()};
    void open(const std::string& oddStar = "") {
        w.load("Kitchen");
        w.fixture(panelJson(oddStar));
        show();
    }
    void show() {
        w.obj("Canvas/Panel")->setActive(true);
        w.step();
    }
    RateScript* rate() { return w.comp<RateScript>("Canvas/Panel"); }
    // Draws the row as text, '*' for a full star and '.' for any other sprite, so a count of three
    // reads "***..". Stars are taken by child index, not by name, which keeps this working when
    // the fifth has an odd name.
    std::string starsShown() {
        std::string s;
        for (int i = 0; i < 5; ++i) s += w.obj("Canvas/Panel/Stars")->child(i)->get<Image>()->sprite->name == "star_full" ? '*' : '.';
        return s;
    }
};
}  // namespace

// The count and the pictures disagree until the first tap: currentStars is already 5 while all
// five sprites are still empty.
TEST_F(Rating, TheStartTakesTheStoreLinkAndTheStarsAndCountsFive) {
    open();
    EXPECT_EQ(rate()->rateUsURL, Settings::get("store_link"));
    ASSERT_EQ(rate()->stars.size(), 5u);
    EXPECT_EQ(rate()->stars[2]->name, "3");
    EXPECT_EQ(rate()->currentStars, 5);
    EXPECT_EQ(starsShown(), ".....");  // nothing chosen yet
}

TEST_F(Rating, AStarShowsAndStoresItsCountAndASecondOpeningKeepsIt) {
    open();
    w.tap("Canvas/Panel/Stars/3");
    EXPECT_EQ(rate()->currentStars, 3);
    EXPECT_EQ(starsShown(), "***..");
    w.tap("Canvas/Panel/Stars/1");
    EXPECT_EQ(rate()->currentStars, 1);
    EXPECT_EQ(starsShown(), "*....");
    w.tap("Canvas/Panel/Stars/4");
    // Called directly because the fixture has no Rate button. The panel closes at once, though the
    // gate has not been answered; show() then wakes the same component, whose count must still be
    // 4 and not the starting 5.
    rate()->btnRate();
    EXPECT_FALSE(w.shown("Canvas/Panel"));
    show();
    EXPECT_EQ(rate()->currentStars, 4);
    EXPECT_EQ(starsShown(), "****.");
}

TEST_F(Rating, RateOpensTheStorePageWithOrWithoutAStarAndClosesThePanel) {
    for (int star : {0, 1}) {
        SCOPED_TRACE(star ? "after the first star" : "no star touched");
        // Both passes share one world, so the link opened in the first must be forgotten or the
        // second would not find exactly one.
        Links::clearOpened();
        open();
        if (star) w.tap("Canvas/Panel/Stars/1");
        rate()->btnRate();
        EXPECT_TRUE(Links::opened().empty()) << "before the grown-ups' gate";
        w.answerGate(true);
        ASSERT_EQ(Links::opened().size(), 1u);
        EXPECT_EQ(Links::opened()[0], Settings::get("store_link"));
        EXPECT_FALSE(w.shown("Canvas/Panel"));
    }
}

TEST_F(Rating, AStarNotNamedByANumberChangesNothingAndIsLogged) {
    open("five");
    // Moves the count off its starting 5 first. Otherwise a fifth star wrongly taken as 5 would
    // look the same as one that changed nothing.
    w.tap("Canvas/Panel/Stars/2");
    w.tap("Canvas/Panel/Stars/five");
    EXPECT_EQ(rate()->currentStars, 2);
    EXPECT_EQ(starsShown(), "**...");
    EXPECT_EQ(errorsMentioning("\"five\""), 1);
}

TEST_F(Rating, TheFeedbackMailCarriesTheEscapedSubjectAndBodyAndThePanelStays) {
    open();
    rate()->SendEmail();
    EXPECT_TRUE(Links::opened().empty()) << "before the grown-ups' gate";
    w.answerGate(true);
    ASSERT_EQ(Links::opened().size(), 1u);
    // The address goes in exactly as the setting holds it; only subject and body are escaped. The
    // body ends in a blank and a line feed, hence %20%0a.
    EXPECT_EQ(Links::opened()[0], "mailto:" + Settings::get("feedback_address") +
                                      "?subject=Deficiencies%20in%20Plimbo"
                                      "&body=Hello%21%20Following%20is%20what%20I%20think%20can%20improve%20the%20game%20%0a");
    EXPECT_TRUE(w.shown("Canvas/Panel"));
}

TEST_F(Rating, NotNowSetsTheGivenObjectsScaleToOne) {
    open();
    GameObject* o = w.obj("Canvas/Panel/Stars");
    // Three different values, none of them 1, so the check fails if any axis is left untouched.
    o->localScale = {0.5f, 2, 3};
    rate()->btnNotNow(o);
    EXPECT_EQ(o->localScale, (Vec3{1, 1, 1}));
    EXPECT_TRUE(w.shown("Canvas/Panel"));
}

// Letters, digits and -_.~*() pass through, and other bytes become % with two lowercase hex
// digits. When adding a case, mind that a \x escape in a literal swallows every hex digit after
// it: "\xa8me" works only because m is not one.
TEST(EscapeUrl, SpacesComeOutAsPercentTwentyAndTheMarkedBytesAsLowercaseHex) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Deficiencies in Plimbo", "Deficiencies%20in%20Plimbo"},
        {"a+b c", "a%2bb%20c"},  // a plus sign is escaped before the blanks become %20
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"AZaz09-_.~*()", "AZaz09-_.~*()"},  // copied as they are
        {"tab\there\n\x7f", "tab%09here%0a%7f"},
        {"cr\xc3\xa8me", "cr%c3%a8me"},  // each byte of UTF-8
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RateScript::MyEscapeURL(c.in), c.out) << c.in;
}

TEST(RatingOnTheMenu, TheShippedPanelShowsTheChosenStarsAndNotNowClosesIt) {
    TestWorld w;
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    w.tap("Canvas/Rate");
    ASSERT_TRUE(w.shown("Canvas/rateus"));
    w.tap("Canvas/rateus/Panel/Stars/3");
    std::string shown;
    // In the shipped scene the stars are found by their names 1 to 5, and the component sits on
    // Canvas/rateus itself, not on its Panel child as in the fixture.
    for (int i = 1; i <= 5; ++i) shown += w.comp<Image>("Canvas/rateus/Panel/Stars/" + std::to_string(i))->sprite->name == "star_full" ? '*' : '.';
    EXPECT_EQ(shown, "***..");
    w.tap("Canvas/rateus/Panel/NotNow");
    EXPECT_FALSE(w.shown("Canvas/rateus"));
    EXPECT_TRUE(Links::opened().empty());
    w.tap("Canvas/Rate");  // opened again: the count stays
    EXPECT_EQ(w.comp<RateScript>("Canvas/rateus")->currentStars, 3);
}

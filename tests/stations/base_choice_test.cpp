// The base choice on its shipped scene: the panel of the product, the base buttons, Next to
// the product's machine scene a second later, Home; and the pictures of every array lined
// up with the numbers the buttons pass.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/button.h"
#include "platform/scene/registry.h"
#include "support/station.h"

using station::kFrame;

namespace {
const char* kPanels[] = {"Canvas/Cones", "Canvas/Cups", "Canvas/Waffles"};
// Cards are numbered from 1 while panels count from 0: card(2, 3) is "Canvas/Waffles/Cards/Base3".
std::string card(int panel, int k) { return std::string(kPanels[panel]) + "/Cards/Base" + std::to_string(k); }
}  // namespace

TEST(BaseChoice, ShowsThePanelOfTheProductAndStartsWithNothingChosen) {
    struct Case {
        int product, panel;  // -1: none
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, -1}, {0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("product " + std::to_string(c.product));
        Station run("Cone_Selection", c.product, 3);  // a base left from an earlier product
        EXPECT_EQ(Cone_Seelction::coneCube_value, 0);
        // For a panel of -1 no p matches, so all three panels must be hidden.
        for (int p = 0; p < 3; ++p) EXPECT_EQ(run.w.shown(kPanels[p]), p == c.panel) << kPanels[p];
        EXPECT_FALSE(run.w.shown("Canvas/Next"));
        EXPECT_TRUE(Log::game().empty());
    }
}

TEST(BaseChoice, EachPanelHoldsItsVariantsInTheOrderOfTheMachineScenes) {
    // The pictures on card k are the variant the machine scenes show for base k.
    Station run("Cone_Selection", 1);
    struct Panel {
        int panel, cards;
        const char* picture;  // path below the card and sprite prefix
        const char* prefix;
    } panels[] = {{0, 4, "Back", "cone_back_"}, {0, 4, "Top", "cone_top_"}, {1, 4, "Cup", "cup_"},
                  {2, 3, "Back", "waffle_back_"}, {2, 3, "Top", "waffle_top_"}};
    // Ties three things together for each card: its place k, the picture with suffix k, and the
    // number k its click passes. For panel 2, card 3 that is waffle_back_3, waffle_top_3 and an
    // argument of 3. A reordered picture or a wrong argument would give the player another variant
    // than the one picked.
    for (const Panel& p : panels)
        for (int k = 1; k <= p.cards; ++k) {
            EXPECT_EQ(run.image(card(p.panel, k) + "/" + p.picture), p.prefix + std::to_string(k));
            auto& click = run.w.comp<Button>(card(p.panel, k))->onClick;
            ASSERT_EQ(click.size(), 1u);
            EXPECT_EQ(click[0].methodName, "ConeCube_Fun");
            EXPECT_EQ(click[0].arg->i, k);
        }
    // The first number past the row must not exist: four cones here, three waffles below.
    EXPECT_EQ(run.w.find(card(0, 5)), nullptr);
    EXPECT_EQ(run.w.find(card(2, 4)), nullptr);
}

TEST(BaseChoice, APickStoresTheBaseShowsNextAndBurstsAtThatCard) {
    struct Case {
        int product, panel;
    } cases[] = {{1, 0}, {4, 1}, {5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("product " + std::to_string(c.product));
        Station run("Cone_Selection", c.product);
        run.w.tap(card(c.panel, 2));
        EXPECT_EQ(Cone_Seelction::coneCube_value, 2);
        EXPECT_TRUE(run.w.shown("Canvas/Next"));
        // Picking again replaces the base and bursts anew, so the play count reaches 2 and the
        // last position is card 3, not card 2.
        run.w.tap(card(c.panel, 3));
        EXPECT_EQ(Cone_Seelction::coneCube_value, 3);
        EXPECT_EQ(run.burst()->playCount(), 2);
        EXPECT_EQ(run.burst()->lastPlayPosition(), run.w.obj(card(c.panel, 3))->position());
        EXPECT_EQ(run.buttonSounds(), 2);
        EXPECT_TRUE(run.w.shown("Canvas/Next"));
    }
}

// The chosen card keeps a tick until another card is chosen, through the wait after Next.
TEST(BaseChoice, TheChosenCardStaysMarked) {
    struct Case {
        int product, panel, cards;
    } cases[] = {{2, 0, 4}, {3, 1, 4}, {5, 2, 3}};
    auto ticked = [](Station& run, int panel, int cards) {
        std::vector<int> on;
        // Collects all ticked cards rather than checking one, so a tick left behind on the former
        // card shows up too.
        for (int k = 1; k <= cards; ++k)
            if (run.w.shown(card(panel, k) + "/Tick")) on.push_back(k);
        return on;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("product " + std::to_string(c.product));
        Station run("Cone_Selection", c.product);
        EXPECT_EQ(ticked(run, c.panel, c.cards), std::vector<int>{});
        run.w.tap(card(c.panel, 1));
        EXPECT_EQ(ticked(run, c.panel, c.cards), std::vector<int>{1});
        // The last card differs per panel: 4 for cones and cups, 3 for waffles.
        run.w.tap(card(c.panel, c.cards));
        EXPECT_EQ(ticked(run, c.panel, c.cards), std::vector<int>{c.cards});
        run.w.tap("Canvas/Next");
        // Still inside the one-second wait, so the cards are there to be examined.
        run.w.advance(0.8);
        EXPECT_EQ(ticked(run, c.panel, c.cards), std::vector<int>{c.cards});
    }
}

TEST(BaseChoice, NextLoadsTheMachineSceneOfTheProductOneSecondLater) {
    const char* machines[] = {"ConeMachine_Play", "ConeCupe_Play", "CupMachine_Play", "CupCube_Play", "OtherCone_play"};
    for (int product = 1; product <= 5; ++product) {
        SCOPED_TRACE("product " + std::to_string(product));
        Station run("Cone_Selection", product);
        // Products 1 and 2 share panel 0, 3 and 4 share panel 1, and 5 has panel 2.
        int panel = product <= 2 ? 0 : product <= 4 ? 1 : 2;
        run.w.tap(card(panel, 2));
        run.w.tap("Canvas/Next");
        EXPECT_EQ(run.burst()->lastPlayPosition(), run.w.obj("Canvas/Next")->position());
        EXPECT_EQ(run.buttonSounds(), 2);
        // Brackets the moment from both sides: two frames short of the second nothing is asked
        // for, and three frames on, one frame past it, the request is there.
        run.w.advance(1.0 - 2 * kFrame);
        EXPECT_EQ(run.w.scene(), "Cone_Selection");
        EXPECT_FALSE(run.asked(machines[product - 1]));
        run.w.advance(3 * kFrame);
        EXPECT_TRUE(run.asked(machines[product - 1]));
        EXPECT_EQ(Cone_Seelction::coneCube_value, 2);
    }
}

TEST(BaseChoice, TheWaitAfterNextStillTakesPicksAndTheMachineIsChosenByTheProductThen) {
    Station run("Cone_Selection", 1);
    run.w.tap(card(0, 1));
    run.w.tap("Canvas/Next");
    run.w.advance(0.5);
    // Half a second into the wait a pick still overwrites base 1 with 4.
    run.w.tap(card(0, 4));
    _Selection::scene_value = 3;  // read when the second is over
    // This makes 1.1 s after Next in total; product 1 would have led to ConeMachine_Play, so
    // arriving at the cup machine proves the late read.
    run.w.advance(0.6);
    EXPECT_EQ(run.w.scene(), "CupMachine_Play");
    EXPECT_EQ(Cone_Seelction::coneCube_value, 4);
    EXPECT_TRUE(run.w.shown("Cup/Cup4"));
}

TEST(BaseChoice, WithoutAProductNextLoadsNothing) {
    Station run("Cone_Selection", 0);
    // Called directly, because with product 0 no panel is shown to pick from and the Next button
    // stays hidden.
    run.w.comp<Cone_Seelction>("Choice")->next();
    run.w.advance(1.5);
    EXPECT_EQ(run.w.scene(), "Cone_Selection");
    EXPECT_TRUE(Log::game().empty());
}

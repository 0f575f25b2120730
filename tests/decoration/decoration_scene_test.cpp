// The shipped decoration scene: the treat the child made, rebuilt from the slots, decorated
// through the real buttons, photographed and eaten; and its Home, Restart and Selection.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "decoration/CaptureGalleryScreenshot.h"
#include "decoration/CaptureScreenShot.h"
#include "decoration/Eat_Mode.h"
#include "decoration/FinalScene.h"
#include "decoration/Friend_Taster.h"
#include "decoration/Main_Decorate.h"
#include "decoration/Replace.h"
#include "decoration/RewardFinal.h"
#include "decoration/RewardFinalRemover.h"
#include "decoration/RotateFlareHolder.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/outside/gallery.h"
#include "platform/render/draw_list.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/cut_out.h"
#include "platform/scene/object.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "stations/Cup_Fill.h"
#include "stations/Idle_Hint.h"
#include "stations/Layer_active.h"
#include "stations/MOuse_Down.h"
#include "stations/Scope_Adjustcup.h"
#include "support/frames.h"
#include "support/station.h"
#include "support/test_world.h"

using namespace station;

namespace {
// Nothing went wrong on the way (the friend at the table says what it watches, so the log is
// not silent).
void expectNoErrorLogged() {
    for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}
}  // namespace

namespace {
const std::string kDeck = "Canvas/Buttons/Deck/";
const char* kGroups[] = {"Sauce", "Sprinkles", "Fruit", "Candy", "Wafers"};
const char* kToppings[] = {"Sauce", "Sprinkles", "Fruit", "Candy", "Wafer"};
const char* kLooks[] = {"sauce", "sprinkles", "fruit", "candy", "wafer"};

// The decoration scene entered with the slots a finished station leaves, and the menu's
// button-sound player alive.
struct Decoration {
    TestWorld w;
    explicit Decoration(int product, const std::function<void()>& slots = [] {}, int width = 1080, int height = 1920)
        : w(shippedAssets(), width, height) {
        _Selection::scene_value = product;
        slots();
        w.load("Decoration");
        addButtonSoundPlayer(w);
        Log::clear();
        Audio::clearPlayed();
    }
    std::string treat() const { return "Treats/Treat" + std::to_string(_Selection::scene_value); }
    std::string shownTreats() const {
        std::string s;
        for (int k = 1; k <= 6; ++k)
            if (w.shown("Treats/Treat" + std::to_string(k))) s += std::to_string(k);
        return s;
    }
    void look(int group, int n) {
        w.tap(kDeck + "Categories/" + kGroups[group]);
        w.tap(kDeck + "Grids/" + kGroups[group] + "/Look" + std::to_string(n));
        w.tap(kDeck + "OK");
    }
    void allToppings() {
        for (int g = 0; g < 5; ++g) look(g, g + 1);
    }
    int fireworks() const { return w.comp<ParticleEffect>("fireworks")->playCount(); }
    // Taps the screen over a world point.
    void tapWorld(Vec3 p) { w.tapAt(Camera::mainCamera()->worldToScreen(p)); }
    // Placed stickers: shown copies of a template at the top of the scene.
    std::vector<GameObject*> stickers() {
        std::vector<GameObject*> out;
        for (GameObject* o : w.world().roots())
            if (o->name.rfind("Sticker", 0) == 0 && o->activeInHierarchy()) out.push_back(o);
        return out;
    }
    int bites() const { return Log::count("In To The Rect Start"); }
    int loads(const std::string& scene) const {
        int n = 0;
        for (const std::string& l : Log::engineLines()) n += l.rfind("scene \"" + scene + "\" loaded", 0) == 0;
        return n;
    }
};

struct Product {
    int product;
    std::function<void()> slots;                             // what the station left
    std::vector<std::pair<std::string, std::string>> shows;  // picture in the treat -> sprite
    std::vector<std::string> shown;                          // objects of the treat that show
    std::string edible;  // an object in the middle of the ice cream
};
void PrintTo(const Product& p, std::ostream* os) { *os << "product " << p.product; }

class TreatOfProduct : public ::testing::TestWithParam<Product> {};

TEST_P(TreatOfProduct, TheDecorationSceneShowsTheTreatOfTheProduct) {
    const Product& p = GetParam();
    Decoration d(p.product, p.slots);
    EXPECT_EQ(d.shownTreats(), std::to_string(p.product));
    for (const auto& [path, sprite] : p.shows) EXPECT_EQ(spriteOf(d.w, d.treat() + "/" + path), sprite) << path;
    for (const std::string& path : p.shown) EXPECT_TRUE(d.w.shown(d.treat() + "/" + path)) << path;

    // every group's look lands on this treat, through the scene's own buttons
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(spriteOf(d.w, d.treat() + "/" + kToppings[g]), "") << kToppings[g];
        d.look(g, 6 - g);
        EXPECT_EQ(spriteOf(d.w, d.treat() + "/" + kToppings[g]), std::string(kLooks[g]) + "_" + std::to_string(6 - g));
    }
    EXPECT_TRUE(d.w.shown("Canvas/Buttons/Restart"));
    EXPECT_TRUE(d.w.shown("Canvas/Buttons/Selection"));
    EXPECT_EQ(d.fireworks(), 1);

    // a sticker lands where the treat is touched, at a third of its size
    Vec3 at = d.w.obj(d.treat() + "/" + p.edible)->position();
    d.w.tap(kDeck + "Categories/Stickers");
    d.w.tap(kDeck + "Grids/Stickers/Sticker5");
    EXPECT_EQ(Main_Decorate::sub_value, 5);
    d.tapWorld(at);
    ASSERT_EQ(d.stickers().size(), 1u);
    EXPECT_NEAR(d.stickers()[0]->position().x, at.x, 0.02f);
    EXPECT_NEAR(d.stickers()[0]->position().y, at.y, 0.02f);
    EXPECT_FLOAT_EQ(d.stickers()[0]->localScale.x, 0.3f);
    EXPECT_EQ(spriteOf(d.w, d.stickers()[0]->name), "sticker_5");

    // the eating view keeps the decorated treat, and its ice cream lies in the bite area
    d.w.tap("Canvas/Buttons/Eat");
    EXPECT_FALSE(d.w.shown("Canvas/Buttons/Deck"));
    EXPECT_TRUE(d.w.shown("EatView/DepthMask"));
    EXPECT_FALSE(d.w.shown("EatView/Flare"));  // it turns once the treat is all gone
    EXPECT_EQ(spriteOf(d.w, d.treat() + "/Fruit"), "fruit_4");
    EXPECT_EQ(d.stickers().size(), 1u);
    d.tapWorld(d.w.obj(d.treat() + "/" + p.edible)->position());  // laid out for eating: it moved
    EXPECT_EQ(d.bites(), 1);
    EXPECT_EQ(Audio::playCount("munch"), 1);
    EXPECT_EQ(d.stickers().size(), 1u);  // a touch in the eating view bites, it stamps nothing
}

// What each station leaves for the decoration scene, one row per product.
const std::vector<Product>& products() {
    static const std::vector<Product> rows{
        Product{1, [] { Cone_Seelction::coneCube_value = 4; Layer_active::layer_value = 6; },
                {{"Back", "cone_back_4"}, {"Front", "cone_top_4"}, {"Swirl", "swirl_6"}}, {"Swirl", "Stand"}, "Swirl"},
        Product{2, [] { Cone_Seelction::coneCube_value = 3; MOuse_Down::scope_value1 = 4; },
                {{"Back", "cone_back_3"}, {"Front", "cone_top_3"}, {"Scoop", "scoop_4"}}, {"Scoop", "Stand"}, "Scoop"},
        Product{3, [] {
                    Cone_Seelction::coneCube_value = 2;
                    MOuse_Down::isScope = false;
                    Cup_Fill::machine1 = 7, Cup_Fill::machine2 = 3, Cup_Fill::machine3 = 8;
                    Scope_Adjustcup::cupcube1 = 1;  // left from an earlier scoop cup: not this one
                },
                {{"Layer1", "cup_layer_7"}, {"Layer2", "cup_layer_3"}, {"Layer3", "cup_layer_8"}}, {"Cup2", "Stand"},
                "Layer3"},
        Product{4, [] {
                    Cone_Seelction::coneCube_value = 3;
                    MOuse_Down::isScope = true;
                    Scope_Adjustcup::cupcube1 = 8, Scope_Adjustcup::cupcube2 = 1, Scope_Adjustcup::cupcube3 = 6;
                },
                {{"Spot1", "scoop_8"}, {"Spot2", "scoop_1"}, {"Spot3", "scoop_6"}}, {"Cup3", "Stand"}, "Spot1"},
        Product{5, [] { Cone_Seelction::coneCube_value = 2; MOuse_Down::scope_value1 = 7; },
                {{"Back", "waffle_back_2"}, {"Front", "waffle_top_2"}, {"Scoop", "scoop_7"}}, {"Scoop", "Stand"},
                "Scoop"},
        Product{6, [] { Layer_active::layer_value = 5; }, {{"Slush", "slush_5"}}, {"Glass", "Straw", "Stand"},
                "Slush"}};
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, TreatOfProduct, ::testing::ValuesIn(products()));

TEST(DecorationScene, OnlyTheCupOfTheChosenVariantShows) {
    for (int product : {3, 4}) {
        for (int variant = 1; variant <= 4; ++variant) {
            SCOPED_TRACE("product " + std::to_string(product) + ", cup " + std::to_string(variant));
            Decoration d(product, [variant] { Cone_Seelction::coneCube_value = variant; });
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.w.shown(d.treat() + "/Cup" + std::to_string(k)), k == variant);
        }
    }
}

TEST(DecorationScene, WithoutAProductNoTreatShowsAndNothingIsLogged) {
    for (int product : {0, 7}) {
        SCOPED_TRACE(product);
        Decoration d(product);
        EXPECT_EQ(d.shownTreats(), "");
        EXPECT_TRUE(Log::game().empty());
        d.look(0, 1);  // the panel still works, nothing carries the look
        EXPECT_TRUE(Replace::isone);
    }
}

// (Home, as in every scene, is in the table of the station scenes.)
TEST(DecorationScene, SelectionLeavesASecondAfterThePressRestartAtOnce) {
    struct Case {
        const char* button;
        const char* scene;
        double delay;
    } cases[] = {{"Selection", "Selction", 1.0}, {"Restart", "Decoration", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Decoration d(2);
        d.allToppings();
        Log::clear();
        Audio::clearPlayed();
        d.w.tap(std::string("Canvas/Buttons/") + c.button);
        EXPECT_EQ(buttonSounds(), 1);
        if (c.delay > 0) {
            d.w.advance(c.delay - 0.1);
            EXPECT_EQ(d.w.scene(), "Decoration");
            EXPECT_EQ(d.loads(c.scene), 0);
            d.w.advance(0.15);
        } else {
            d.w.step();  // a load asked for takes effect at the start of the next frame
        }
        EXPECT_EQ(d.w.scene(), c.scene);
        EXPECT_EQ(d.loads(c.scene), 1);
    }
}

TEST(DecorationScene, RestartRebuildsTheSceneButKeepsTheSlots) {
    Decoration d(4, [] {
        Cone_Seelction::coneCube_value = 2;
        MOuse_Down::isScope = true;
        Scope_Adjustcup::cupcube1 = 3, Scope_Adjustcup::cupcube2 = 4, Scope_Adjustcup::cupcube3 = 5;
    });
    d.allToppings();
    d.w.tap(kDeck + "Categories/Stickers");
    d.w.tap(kDeck + "Grids/Stickers/Sticker4");
    d.tapWorld(d.w.obj("Treats/Treat4/Spot2")->position());
    ASSERT_EQ(d.stickers().size(), 1u);
    d.w.tap("Canvas/Buttons/Restart");
    d.w.step();
    ASSERT_EQ(d.loads("Decoration"), 1);

    EXPECT_EQ(Main_Decorate::grid_value, 5);
    EXPECT_EQ(Main_Decorate::sub_value, 4);
    EXPECT_EQ(_Selection::scene_value, 4);
    EXPECT_EQ(d.shownTreats(), "4");
    EXPECT_EQ(spriteOf(d.w, "Treats/Treat4/Spot3"), "scoop_5");
    EXPECT_TRUE(d.w.shown("Treats/Treat4/Cup2"));
    // the scene itself is new: panel closed, toppings, stickers and reward gone
    EXPECT_TRUE(d.w.shown(kDeck + "Categories"));
    EXPECT_FALSE(d.w.shown(kDeck + "Grids/Stickers"));
    EXPECT_EQ(spriteOf(d.w, "Treats/Treat4/Sauce"), "");
    EXPECT_TRUE(d.stickers().empty());
    EXPECT_FALSE(d.w.shown("Canvas/Buttons/Restart"));
    EXPECT_FALSE(Replace::isone || Replace::istwo || Replace::isthree || Replace::isfoure || Replace::isfive);

    // the first category after the reload hides the stored grid (already hidden) and opens its own
    d.w.tap(kDeck + "Categories/Fruit");
    EXPECT_TRUE(d.w.shown(kDeck + "Grids/Fruit"));
    EXPECT_EQ(Main_Decorate::grid_value, 2);
    // the sticker of the last visit is still the chosen one
    d.w.tap(kDeck + "OK");
    d.tapWorld(d.w.obj("Treats/Treat4/Spot1")->position());
    ASSERT_EQ(d.stickers().size(), 1u);
    EXPECT_EQ(spriteOf(d.w, d.stickers()[0]->name), "sticker_4");
}

TEST(DecorationScene, EveryVisitNeedsAllFiveGroupsAgain) {
    Decoration d(1, [] { Cone_Seelction::coneCube_value = 1; Layer_active::layer_value = 1; });
    d.allToppings();
    ASSERT_TRUE(d.w.shown("Canvas/Buttons/Selection"));
    // restarted, and left for the menu and come back
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "after Restart" : "after a new visit");
        if (visit == 0) {
            d.w.tap("Canvas/Buttons/Restart");
            d.w.step();
        } else {
            d.w.load("Main_Page");
            d.w.load("Decoration");
        }
        int before = d.fireworks(), bangs = Audio::playCount("fireworks");
        for (int g = 0; g < 4; ++g) d.look(g, 3);
        d.look(0, 2);
        EXPECT_FALSE(d.w.shown("Canvas/Buttons/Restart"));
        EXPECT_FALSE(d.w.shown("Canvas/Buttons/Selection"));
        EXPECT_EQ(d.fireworks(), before);
        EXPECT_EQ(Audio::playCount("fireworks"), bangs);
        d.look(4, 2);
        EXPECT_TRUE(d.w.shown("Canvas/Buttons/Restart"));
        EXPECT_TRUE(d.w.shown("Canvas/Buttons/Selection"));
        EXPECT_EQ(d.fireworks(), before + 1);
        EXPECT_EQ(Audio::playCount("fireworks"), bangs + 1);  // the fireworks are heard, once
        d.look(1, 4);  // and again on every later look
        EXPECT_EQ(Audio::playCount("fireworks"), bangs + 2);
    }
}

TEST(DecorationScene, NoStickerIsPlacedBeforeOneIsChosen) {
    Decoration d(2, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 1; });
    d.tapWorld(d.w.obj("Treats/Treat2/Scoop")->position());
    EXPECT_TRUE(d.stickers().empty());
    EXPECT_TRUE(Log::game().empty());
}

// Stickers by finger: one dragged out of its cell lands where it is let go on the treat and
// is the chosen one, marked in its grid; let go beside the treat it is not placed.
TEST(DecorationStickers, ADragFromItsCellPlacesItWhereItIsLetGoAndMarksItChosen) {
    Decoration d(2, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 1; });
    const std::string grid = kDeck + "Grids/Stickers/";
    auto* mark = d.w.comp<Image>(kDeck + "Grids/ChosenSticker");
    d.w.tap(kDeck + "Categories/Stickers");
    d.w.step();
    EXPECT_FALSE(mark->enabled());  // nothing chosen yet
    Vec3 at = d.w.obj("Treats/Treat2/Scoop")->position() + Vec3{0.3f, -0.2f, 0};
    d.w.drag(grid + "Sticker3", Camera::mainCamera()->worldToScreen(at), 20);
    d.w.step();
    ASSERT_EQ(d.stickers().size(), 1u);
    EXPECT_EQ(spriteOf(d.w, d.stickers()[0]->name), "sticker_3");
    EXPECT_NEAR(d.stickers()[0]->position().x, at.x, 0.02f);
    EXPECT_NEAR(d.stickers()[0]->position().y, at.y, 0.02f);
    EXPECT_FLOAT_EQ(d.stickers()[0]->localScale.x, 0.3f);
    EXPECT_EQ(Main_Decorate::sub_value, 3);
    EXPECT_TRUE(mark->enabled());
    auto markAt = [&] { return d.w.screenOf(kDeck + "Grids/ChosenSticker"); };
    EXPECT_NEAR(markAt().x, d.w.screenOf(grid + "Sticker3").x, 1.0f);
    EXPECT_NEAR(markAt().y, d.w.screenOf(grid + "Sticker3").y, 1.0f);

    // out of its cell and back into the grid: chosen, nothing placed
    d.w.drag(grid + "Sticker8", d.w.screenOf(grid + "Sticker9"), 10);
    d.w.step();
    EXPECT_EQ(d.stickers().size(), 1u);
    EXPECT_EQ(Main_Decorate::sub_value, 8);
    EXPECT_NEAR(markAt().x, d.w.screenOf(grid + "Sticker8").x, 1.0f);
    EXPECT_NEAR(markAt().y, d.w.screenOf(grid + "Sticker8").y, 1.0f);

    // tap, then tap the treat, as before: the mark follows the tap too
    d.w.tap(grid + "Sticker5");
    d.w.step();
    EXPECT_NEAR(markAt().x, d.w.screenOf(grid + "Sticker5").x, 1.0f);
    d.tapWorld(d.w.obj("Treats/Treat2/Scoop")->position() + Vec3{-0.5f, 0.3f, 0});
    EXPECT_EQ(d.stickers().size(), 2u);

    // the mark closes with its grid and comes back with it
    d.w.tap(kDeck + "OK");
    d.w.step();
    EXPECT_FALSE(mark->enabled());
    d.w.tap(kDeck + "Categories/Stickers");
    d.w.step();
    EXPECT_TRUE(mark->enabled());
    EXPECT_NEAR(markAt().x, d.w.screenOf(grid + "Sticker5").x, 1.0f);
    expectNoErrorLogged();
}

// A placed sticker is the finger's: pressing it stamps nothing more, dragging it moves it,
// and dragged off the treat it is taken away.
TEST(DecorationStickers, APlacedStickerMovesAndComesOffTheTreat) {
    Decoration d(2, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 1; });
    const std::string grid = kDeck + "Grids/Stickers/";
    d.w.tap(kDeck + "Categories/Stickers");
    d.w.tap(grid + "Sticker2");
    Vec3 at = d.w.obj("Treats/Treat2/Scoop")->position();
    d.tapWorld(at);
    ASSERT_EQ(d.stickers().size(), 1u);
    GameObject* sticker = d.stickers()[0];
    d.tapWorld(at + Vec3{0.1f, 0.1f, 0});  // on the sticker: no second one on top
    d.w.step();
    ASSERT_EQ(d.stickers().size(), 1u);
    EXPECT_EQ(d.stickers()[0], sticker);

    auto screen = [](Vec3 p) { return Camera::mainCamera()->worldToScreen(p); };
    Vec3 to = at + Vec3{0.6f, -0.9f, 0};
    d.w.pressAt(screen(at + Vec3{0.2f, 0.1f, 0}));  // off its centre
    for (int i = 1; i <= 10; ++i) d.w.moveTo(screen(at + Vec3{0.2f, 0.1f, 0} + (to - at) * (i / 10.0f)));
    d.w.release();
    d.w.step();
    ASSERT_EQ(d.stickers().size(), 1u);
    EXPECT_NEAR(sticker->position().x, to.x, 0.02f);  // moved, and the grab point kept
    EXPECT_NEAR(sticker->position().y, to.y, 0.02f);

    Vec3 away{-4.0f, 6.5f, 0};  // beside the treat, on the backdrop
    d.w.pressAt(screen(to));
    for (int i = 1; i <= 10; ++i) d.w.moveTo(screen(to + (away - to) * (i / 10.0f)));
    d.w.release();
    d.w.step(2);
    EXPECT_TRUE(d.stickers().empty());
    EXPECT_EQ(Main_Decorate::sub_value, 2);  // still chosen for the next one
    d.tapWorld(at);
    EXPECT_EQ(d.stickers().size(), 1u);
}

// Left alone, the decoration scene shows where to start: the hand goes from a category to
// the treat; with a grid open, from its first item to the treat; while eating, no hint.
TEST(DecorationScene, LeftAloneTheHandGoesFromACategoryAndThenFromAnItemToTheTreat) {
    Decoration d(4, [] { Cone_Seelction::coneCube_value = 2; });
    auto* hint = d.w.comp<Idle_Hint>("Canvas/Hint");
    auto* picture = d.w.comp<Image>("Canvas/Hint");
    const std::string treat = d.treat() + "/Stamp";
    auto expectFinger = [&](const std::string& on) {
        Vec2 a = fingertipOf(d.w), p = canvasPointOf(d.w, on);
        EXPECT_NEAR(a.x, p.x, 25) << on;
        EXPECT_NEAR(a.y, p.y, 25) << on;
    };
    d.w.advance(hint->delay - 0.2);
    EXPECT_FALSE(picture->enabled());
    d.w.advance(0.25);
    ASSERT_TRUE(picture->enabled());
    expectFinger(kDeck + "Categories/Sauce");
    d.w.advance(hint->sweep);
    expectFinger(treat);

    for (const char* g : {"Fruit", "Stickers"}) {
        d.w.tap(kDeck + "Categories/" + g);
        EXPECT_FALSE(picture->enabled());
        d.w.advance(hint->delay + 0.05);
        ASSERT_TRUE(picture->enabled()) << g;
        expectFinger(kDeck + "Grids/" + g + (std::string(g) == "Stickers" ? "/Sticker1" : "/Look1"));
        d.w.advance(hint->sweep);
        expectFinger(treat);
        d.w.tap(kDeck + "OK");
    }
    d.w.tap("Canvas/Buttons/Eat");
    d.w.advance(hint->delay * 2);
    EXPECT_FALSE(picture->enabled());
}

// Toppings that read on every treat: each sprinkles look laid on the darkest sauce (the
// chocolate) stands out from it, and the sauce on the swirl covers its whole top, not only
// its tip.
namespace {
// The share of pixels inside a screen box that are light (as the pale halo of a sprinkle).
double lightShare(TestWorld& w, ScreenRect box) {
    int width = 0, height = 0;
    std::vector<unsigned char> px = w.pixels(width, height);
    int light = 0, all = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(height, int(box.y + box.h)); ++y)
        for (int x = std::max(0, int(box.x)); x < std::min(width, int(box.x + box.w)); ++x) {
            const unsigned char* p = &px[(std::size_t(y) * width + x) * 4];
            light += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2] > 200;
            ++all;
        }
    return all ? double(light) / all : 0;
}
}  // namespace

TEST(DecorationToppings, EverySprinkleLookStandsOutOnChocolateSauce) {
    Decoration d(2, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 3; });  // a chocolate scoop
    auto* replace = d.w.comp<Replace>("Decorate");
    d.w.drawFrames();
    replace->Sptite1_fun(1);  // chocolate sauce
    d.w.step(2);
    // the middle of the sauce's cap, where the sprinkles lie on it
    ScreenRect cap = d.w.screenBox("Treats/Treat2/Sauce");
    ScreenRect middle{cap.x + cap.w * 0.3f, cap.y + cap.h * 0.15f, cap.w * 0.4f, cap.h * 0.3f};
    double bare = lightShare(d.w, middle);
    for (int look = 1; look <= 6; ++look) {
        replace->Sptite2_fun(look);
        d.w.step(2);
        EXPECT_GT(lightShare(d.w, middle), bare + 0.12) << "sprinkles " << look;
    }
}

TEST(DecorationToppings, TheSauceCoversTheTopOfTheSwirl) {
    Decoration d(1, [] { Cone_Seelction::coneCube_value = 1; Layer_active::layer_value = 1; });
    d.w.comp<Replace>("Decorate")->Sptite1_fun(2);
    d.w.step();
    ScreenRect sauce = d.w.screenBox("Treats/Treat1/Sauce"), swirl = d.w.screenBox("Treats/Treat1/Swirl");
    // the swirl's top tier and tip take its upper half; the sauce's cap (its upper half) lies
    // over at least most of that, and is nearly as wide as the tier below the tip
    EXPECT_LE(sauce.y, swirl.y + swirl.h * 0.05f);
    EXPECT_GE(sauce.y + sauce.h * 0.5f, swirl.y + swirl.h * 0.42f);  // the tip's foot
    EXPECT_GE(sauce.w, swirl.w * 0.6f);
}

// The photo leaves out every button: they all sit under the objects the camera button
// hides, and coming back they keep their own state (a grid stays open, Restart stays away).
TEST(DecorationScene, ThePhotoHidesEveryButtonAndBringsEachBackAsItWas) {
    Decoration d(2, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 1; });
    auto& photo = *d.w.comp<CaptureScreenShot>("Photo");
    auto hidden = [&](GameObject* o) {
        for (const auto& b : photo.buttons)
            for (GameObject* p = o; p; p = p->parent())
                if (p == b.get()) return true;
        return false;
    };
    int buttons = 0;
    for (GameObject* o : d.w.world().allObjects())
        if (o->get<Button>()) {
            ++buttons;
            EXPECT_TRUE(hidden(o)) << o->name;
        }
    EXPECT_GT(buttons, 40);

    d.w.tap(kDeck + "Categories/Candy");
    d.w.tap("Canvas/Buttons/Camera");
    d.w.advance(0.2);
    for (const auto& b : photo.buttons) EXPECT_FALSE(b->activeInHierarchy());
    d.w.advance(0.2);
    EXPECT_TRUE(d.w.shown("Canvas/Buttons/Home"));
    EXPECT_TRUE(d.w.shown(kDeck + "Grids/Candy"));
    EXPECT_TRUE(d.w.shown(kDeck + "OK"));
    EXPECT_FALSE(d.w.shown(kDeck + "Categories"));
    EXPECT_FALSE(d.w.shown("Canvas/Buttons/Restart"));
    EXPECT_FALSE(d.w.shown("Canvas/Buttons/Selection"));
    EXPECT_EQ(Audio::playCount("camera"), 1);
}

TEST(DecorationScene, TheEatingViewKeepsHomeAndSelectionAndLeavesForTheSelection) {
    Decoration d(5, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 2; });
    ASSERT_FALSE(d.w.shown("Canvas/Buttons/Selection"));
    ASSERT_FALSE(d.w.shown("EatView"));
    d.w.tap("Canvas/Buttons/Eat");
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(burst(d.w)->playCount(), 1);
    EXPECT_FALSE(d.w.shown("Canvas/Buttons/Eat"));
    EXPECT_FALSE(d.w.shown("Treats/Treat5/Stamp"));
    EXPECT_TRUE(d.w.shown("Treats/Treat5/Bite"));
    EXPECT_TRUE(d.w.shown("Canvas/Buttons/Home"));
    EXPECT_TRUE(d.w.shown("Canvas/Buttons/Camera"));
    EXPECT_TRUE(d.w.shown("EatView/DepthMask"));
    EXPECT_TRUE(d.w.shown("EatView/eatingsound"));
    // a touch on the pad below the bite area (on the holder) makes no bite
    d.tapWorld({0, -1.97f, 0});
    EXPECT_EQ(d.bites(), 0);
    EXPECT_EQ(Log::count("Rect Start"), 1);
    // a photo of the eaten treat brings the buttons back, not the panel
    d.w.tap("Canvas/Buttons/Camera");
    d.w.advance(0.5);
    EXPECT_TRUE(d.w.shown("Canvas/Buttons/Home"));
    EXPECT_FALSE(d.w.shown("Canvas/Buttons/Deck"));
    EXPECT_FALSE(d.w.shown("Canvas/Buttons/Eat"));
    ASSERT_TRUE(d.w.shown("Canvas/Buttons/Selection"));
    d.w.tap("Canvas/Buttons/Selection");
    d.w.advance(1.05);
    EXPECT_EQ(d.w.scene(), "Selction");
}

// ---- every window shape

bool inside(const ScreenRect& outer, const ScreenRect& r) {
    const float slack = 1;  // rounding of the picture's edges
    return r.x >= outer.x - slack && r.y >= outer.y - slack && r.x + r.w <= outer.x + outer.w + slack &&
           r.y + r.h <= outer.y + outer.h + slack;
}
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Points well inside each picture of the shown treat (its stand and toppings included), in
// screen pixels: the middle and a point a fifth in from each edge.
std::vector<std::pair<std::string, Vec2>> artPoints(TestWorld& w, const std::string& treat) {
    std::vector<std::pair<std::string, Vec2>> out;
    for (auto* sr : w.obj(treat)->getInChildren<SpriteRenderer>()) {
        if (!sr->sprite || !sr->gameObject()->activeInHierarchy()) continue;
        std::string path = sr->gameObject()->path();
        ScreenRect b = w.screenBox(path);
        for (Vec2 f : {Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.2f}, Vec2{0.5f, 0.8f}, Vec2{0.2f, 0.5f}, Vec2{0.8f, 0.5f}})
            out.push_back({path, {b.x + f.x * b.w, b.y + f.y * b.h}});
    }
    return out;
}

// What the decoration scene draws of its controls: every shown picture under the buttons.
std::vector<GameObject*> controlPictures(TestWorld& w) {
    std::vector<GameObject*> out;
    for (auto* img : w.obj("Canvas/Buttons")->getInChildren<Image>())
        if (img->gameObject()->activeInHierarchy() && img->enabled() && img->color.a > 0) out.push_back(img->gameObject());
    return out;
}

struct WindowShape {
    int width, height;
    friend void PrintTo(const WindowShape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};
class DecorationOnEveryShape : public ::testing::TestWithParam<WindowShape> {};

// On every shape of window and screen, with all five groups changed (Restart and Selection
// shown) and with the category panel or the tallest grid open: the treat lies in the picture
// with no control over it, every control lies whole in the picture, the controls along the
// edges overlap neither each other nor the open tray, and a bite still lands on the treat.
TEST_P(DecorationOnEveryShape, TheTreatStandsClearOfEveryControlAndNothingIsCut) {
    const WindowShape& s = GetParam();
    for (const Product& p : products()) {
        SCOPED_TRACE("product " + std::to_string(p.product));
        Decoration d(p.product, p.slots, s.width, s.height);
        d.w.step(2);  // the fit
        d.allToppings();
        ScreenRect view = d.w.world().view();
        for (std::string open : {"Categories", "Grids/Sauce", "Grids/Sprinkles", "Grids/Fruit", "Grids/Candy",
                                 "Grids/Wafers", "Grids/Stickers"}) {
            SCOPED_TRACE(open);
            if (open != "Categories") {
                if (d.w.shown(kDeck + "OK")) d.w.tap(kDeck + "OK");
                d.w.tap(kDeck + "Categories/" + open.substr(6));
            }
            d.w.step();
            std::vector<GameObject*> controls = controlPictures(d.w);
            // everything on the open tray stays on it (the lock icons too)
            ScreenRect tray = d.w.screenBox(kDeck + open);
            for (auto* img : d.w.obj(kDeck + open)->getInChildren<Image>())
                if (img->gameObject()->activeInHierarchy() && img->enabled() && img->color.a > 0) {
                    std::string path = img->gameObject()->path();
                    EXPECT_TRUE(inside(tray, d.w.screenBox(path))) << path << " leaves its tray";
                }
            for (const auto& [path, at] : artPoints(d.w, d.treat())) {
                EXPECT_TRUE(view.contains(at)) << path << " is off the picture";
                for (GameObject* c : controls) EXPECT_FALSE(d.w.screenBox(c->path()).contains(at)) << path << " is under " << c->path();
            }
            for (GameObject* c : controls) EXPECT_TRUE(inside(view, d.w.screenBox(c->path()))) << c->path() << " is cut";
            std::vector<std::string> edge{"Home", "Restart", "Selection", "Sound", "Camera", "Eat", "Deck/OK",
                                          "Deck/" + open};
            for (std::size_t i = 0; i < edge.size(); ++i) {
                GameObject* a = d.w.obj("Canvas/Buttons/" + edge[i]);
                if (!a->activeInHierarchy()) continue;
                for (std::size_t j = i + 1; j < edge.size(); ++j) {
                    GameObject* b = d.w.obj("Canvas/Buttons/" + edge[j]);
                    if (!b->activeInHierarchy()) continue;
                    EXPECT_FALSE(overlap(d.w.screenBox(a->path()), d.w.screenBox(b->path()))) << edge[i] << " and " << edge[j];
                }
            }
        }
        if (d.w.shown(kDeck + "OK")) d.w.tap(kDeck + "OK");
        d.w.tap("Canvas/Buttons/Eat");
        d.tapWorld(d.w.obj(d.treat() + "/" + p.edible)->position());
        EXPECT_EQ(d.bites(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndScreens, DecorationOnEveryShape,
    ::testing::Values(WindowShape{960, 540}, WindowShape{800, 800}, WindowShape{1200, 300}, WindowShape{360, 1000},
                      WindowShape{1080, 1920}, WindowShape{1080, 2400}, WindowShape{1536, 2048}),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// A sticker taken out of its cell is in sight the whole way to the treat, over the other
// cells, the tray and the panel's buttons, on every shape; let go on the treat it lies among
// the treat again, under the interface.
class StickerDragOnEveryShape : public ::testing::TestWithParam<WindowShape> {};

// The share of pixels in the middle half of a box that differ between two frames.
double changedShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int width, int height,
                    ScreenRect box) {
    int changed = 0, all = 0;
    for (int y = std::max(0, int(box.y + box.h / 4)); y < std::min(height, int(box.y + box.h * 3 / 4)); ++y)
        for (int x = std::max(0, int(box.x + box.w / 4)); x < std::min(width, int(box.x + box.w * 3 / 4)); ++x) {
            std::size_t i = (std::size_t(y) * width + x) * 4;
            changed += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
            ++all;
        }
    return all ? double(changed) / all : 0;
}

TEST_P(StickerDragOnEveryShape, ADraggedStickerIsDrawnOverThePanelUntilItLands) {
    const WindowShape& s = GetParam();
    Decoration d(2, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 1; }, s.width, s.height);
    const std::string grid = kDeck + "Grids/Stickers/";
    d.w.drawFrames();
    d.w.step(2);  // the fit
    d.w.tap(kDeck + "Categories/Stickers");
    d.w.advance(2.0);  // the category's burst is over
    int width = 0, height = 0;
    const std::vector<unsigned char> open = d.w.pixels(width, height);

    Vec2 finger = d.w.screenOf(grid + "Sticker1");
    d.w.pressAt(finger);
    auto moveTo = [&](Vec2 to) {
        for (int i = 1; i <= 6; ++i) d.w.moveTo(finger + (to - finger) * (i / 6.0f));
        finger = to;
        d.w.step();
    };
    // another cell, the tray between the cells of its lower row, the OK button
    Vec2 between = (d.w.screenOf(grid + "Sticker9") + d.w.screenOf(grid + "Sticker10")) * 0.5f;
    for (auto [over, at] : {std::pair{"a cell", d.w.screenOf(grid + "Sticker4")}, std::pair{"the tray", between},
                            std::pair{"a button", d.w.screenOf(kDeck + "OK")}}) {
        SCOPED_TRACE(over);
        moveTo(at);
        ASSERT_EQ(d.stickers().size(), 1u);
        GameObject* held = d.stickers()[0];
        EXPECT_TRUE(held->get<SpriteRenderer>()->overlay);
        std::vector<unsigned char> now = d.w.pixels(width, height);
        EXPECT_GT(changedShare(open, now, width, height, d.w.screenBox(held->name)), 0.3) << "the sticker is hidden";
    }
    Vec3 on = d.w.obj("Treats/Treat2/Scoop")->position();
    moveTo(Camera::mainCamera()->worldToScreen(on));
    d.w.release();
    d.w.step();
    ASSERT_EQ(d.stickers().size(), 1u);
    GameObject* placed = d.stickers()[0];
    EXPECT_NEAR(placed->position().x, on.x, 0.02f);
    EXPECT_NEAR(placed->position().y, on.y, 0.02f);
    EXPECT_FALSE(placed->get<SpriteRenderer>()->overlay);  // among the treat again
    expectNoErrorLogged();
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndScreens, StickerDragOnEveryShape,
    ::testing::Values(WindowShape{1080, 1920}, WindowShape{1536, 2048}, WindowShape{960, 540}),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// ---- the photo and the flash

std::vector<std::string> albumFiles(const TestWorld& w) {
    std::vector<std::string> out;
    std::filesystem::path album = std::filesystem::path(w.dataDir()) / "Pictures" / "Tovari";
    if (std::filesystem::exists(album))
        for (auto& e : std::filesystem::directory_iterator(album)) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}
Frame loadPhoto(const std::string& path) {
    Frame f;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return f;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return f;
    f.w = s->w;
    f.h = s->h;
    f.px.resize(std::size_t(f.w) * std::size_t(f.h) * 4);
    for (int y = 0; y < f.h; ++y)
        std::memcpy(&f.px[std::size_t(y) * std::size_t(f.w) * 4], static_cast<unsigned char*>(s->pixels) + y * s->pitch,
                    std::size_t(f.w) * 4);
    SDL_FreeSurface(s);
    return f;
}
// The part `r` of a frame.
Frame part(const Frame& f, const ScreenRect& r) {
    Frame out;
    out.w = int(r.w);
    out.h = int(r.h);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            SDL_Color c = f.at(int(r.x) + x, int(r.y) + y);
            out.px.insert(out.px.end(), {c.r, c.g, c.b, c.a});
        }
    return out;
}
int brightness(SDL_Color c) { return c.r + c.g + c.b; }
// Steps until the end of the frame in which a photo reads the frame (at most a second).
void stepToCapture(TestWorld& w) {
    bool captured = false;
    int id = Gallery::frameCaptured().subscribe([&] { captured = true; });
    for (int i = 0; i < 60 && !captured; ++i) w.step();
    Gallery::frameCaptured().unsubscribe(id);
    EXPECT_TRUE(captured);
}

struct PhotoShape {
    int width, height;
    ScreenRect picture;
    friend void PrintTo(const PhotoShape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};
class PhotoOnEveryShape : public ::testing::TestWithParam<PhotoShape> {};

// The photo is the portrait picture alone, whatever the window's shape: the size of the picture
// area and its pixels, as drawn in the frame of the capture, never the bands beside it.
TEST_P(PhotoOnEveryShape, ThePhotoIsThePictureAreaOfTheCapturedFrame) {
    const PhotoShape& s = GetParam();
    Decoration d(3, products()[2].slots, s.width, s.height);
    d.w.drawFrames();
    d.w.step(2);
    ASSERT_EQ(d.w.world().view(), s.picture);
    d.w.tap("Canvas/Buttons/Camera");
    stepToCapture(d.w);
    Frame captured = readFrame(*d.w.world().renderer());
    d.w.advance(0.2);
    Gallery::waitIdle();
    d.w.step(2);
    auto files = albumFiles(d.w);
    ASSERT_EQ(files.size(), 1u);
    Frame photo = loadPhoto(files[0]);
    ASSERT_EQ(photo.w, int(s.picture.w));
    ASSERT_EQ(photo.h, int(s.picture.h));
    FrameDifference diff = compareFrames(photo, part(captured, s.picture));
    EXPECT_EQ(diff.pixels, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PhotoOnEveryShape,
    ::testing::Values(PhotoShape{960, 540, {278, 0, 405, 540}},   // bands left and right
                      PhotoShape{360, 1000, {0, 80, 360, 840}},   // bands above and below
                      PhotoShape{540, 960, {0, 0, 540, 960}}),    // a phone: the whole screen
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// The flash comes on in the frame after the capture, fades within a quarter of a second, and a
// photo asked for while it still shows puts it out first: no photo has the flash in it.
TEST(DecorationScene, TheCameraFlashesAfterTheCaptureAndNeverShowsInAPhoto) {
    Decoration d(2, products()[1].slots, 540, 960);
    d.w.drawFrames();
    d.w.step(2);
    Vec2 table = Camera::mainCamera()->worldToScreen({-4.0f, -6.0f, 0});  // beside the treat
    int before = brightness(readFrame(*d.w.world().renderer()).at(int(table.x), int(table.y)));
    d.w.tap("Canvas/Buttons/Camera");
    stepToCapture(d.w);
    EXPECT_EQ(brightness(readFrame(*d.w.world().renderer()).at(int(table.x), int(table.y))), before);
    ASSERT_TRUE(d.w.shown("FlashCanvas/Flash"));  // on once the frame is read
    d.w.step();
    EXPECT_GT(brightness(readFrame(*d.w.world().renderer()).at(int(table.x), int(table.y))), before + 40);
    // a second photo while the flash shows
    CaptureGalleryScreenshot::insatance->TakeScreenshot();
    EXPECT_FALSE(d.w.shown("FlashCanvas/Flash"));
    stepToCapture(d.w);
    EXPECT_TRUE(d.w.shown("FlashCanvas/Flash"));  // and on again for that one
    d.w.advance(0.26);
    EXPECT_FALSE(d.w.shown("FlashCanvas/Flash"));
    EXPECT_EQ(brightness(readFrame(*d.w.world().renderer()).at(int(table.x), int(table.y))), before);
    Gallery::waitIdle();
    d.w.step(2);
    auto files = albumFiles(d.w);
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& f : files) {
        Frame photo = loadPhoto(f);
        ASSERT_EQ(photo.w, 540) << f;
        EXPECT_EQ(brightness(photo.at(int(table.x), int(table.y))), before) << f;
    }
    EXPECT_EQ(Audio::playCount("camera"), 2);
}
}  // namespace

// Every look and sticker button stands alone under its grid, so a lock can be laid over any
// of them later: its own picture and button, no children, and a name that with its grid's
// name tells it from every other item.
TEST(DecorationScene, EveryItemIsItsOwnObjectWithAKeyOfItsOwn) {
    Decoration d(1);
    std::vector<std::string> keys;
    auto* panel = d.w.comp<Main_Decorate>("Decorate");
    for (const auto& g : panel->grids) {
        ASSERT_TRUE(g);
        ASSERT_FALSE(g->children().empty()) << g->name;
        for (GameObject* item : g->children()) {
            EXPECT_TRUE(item->get<Button>()) << item->name;
            EXPECT_TRUE(item->get<Image>()) << item->name;
            // an item brings from the scene only the children its lock lays itself around
            // (its grid is closed, so no lock has been built yet)
            std::size_t own = item->get<RewardFinal>() ? 2 : item->get<RewardFinalRemover>() ? 1 : 0;
            EXPECT_EQ(item->children().size(), own) << item->name;
            keys.push_back(item->name + g->name);
        }
    }
    EXPECT_EQ(keys.size(), 5u * 6u + 12u);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    // the sticker buttons the panel numbers are the sticker grid's items, in order
    ASSERT_EQ(panel->sub_btn.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(panel->sub_btn[i]->name, "Sticker" + std::to_string(i + 1));
}

// ---- the eating view, laid out from the treat the child made

namespace {

// The eating view of a decorated treat: all five groups changed and two stickers stamped on
// its ice cream, then the eat button. The flare stands still and the friend holds its pose
// while frames are compared.
struct Eating : Decoration {
    Eat_Mode* view = nullptr;
    Eating(const Product& p, int width, int height) : Decoration(p.product, p.slots, width, height) {
        w.drawFrames();
        w.step(2);
        allToppings();
        Vec3 at = w.obj(treat() + "/" + p.edible)->position();
        w.tap(kDeck + "Categories/Stickers");
        for (auto [n, dx] : {std::pair{2, -0.3f}, std::pair{9, 0.35f}}) {
            w.tap(kDeck + "Grids/Stickers/Sticker" + std::to_string(n));
            tapWorld(at + Vec3{dx, 0.2f, 0});
        }
        w.tap(kDeck + "OK");
        w.tap("Canvas/Buttons/Eat");
        w.advance(1.5);  // the bursts of the last topping and of the eat button are over
        view = w.comp<Eat_Mode>("Decorate");
        hold(true);
    }
    void hold(bool on) {
        w.comp<RotateFlareHolder>("EatView/Flare")->setEnabled(!on);
        w.comp<Friend_Taster>("Friend")->setEnabled(!on);
    }
    Frame frame() {
        w.step();
        return readFrame(*w.world().renderer());
    }
};

// Screen pixels where the edible part of the treat is drawn: those that change when its
// pieces (treat parts and stickers) are hidden. `without` is the frame without them.
std::vector<bool> treatPixels(Eating& e, Frame& without) {
    Frame with = e.frame();
    std::vector<GameObject*> pieces = e.view->edibleObjects();
    for (GameObject* o : pieces) o->setActive(false);
    without = e.frame();
    for (GameObject* o : pieces) o->setActive(true);
    std::vector<bool> out(std::size_t(with.w) * std::size_t(with.h), false);
    if (with.w != without.w || with.h != without.h) return out;
    for (int y = 0; y < with.h; ++y)
        for (int x = 0; x < with.w; ++x) {
            SDL_Color a = with.at(x, y), b = without.at(x, y);
            out[std::size_t(y) * std::size_t(with.w) + std::size_t(x)] =
                std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
        }
    return out;
}

// Points on a lattice of `step` pixels that lie well inside the drawn treat.
std::vector<Vec2> latticeIn(const std::vector<bool>& px, int w, int h, int step, int inset) {
    std::vector<Vec2> out;
    for (int y = inset; y < h - inset; y += step)
        for (int x = inset; x < w - inset; x += step) {
            bool in = true;
            for (int dy = -inset; dy <= inset && in; dy += inset)
                for (int dx = -inset; dx <= inset && in; dx += inset)
                    in = px[std::size_t(y + dy) * std::size_t(w) + std::size_t(x + dx)];
            if (in) out.push_back({float(x), float(y)});
        }
    return out;
}

class EatingOfProduct : public ::testing::TestWithParam<Product> {};

// Every pixel of the treat a child can see lies in the bite area, and a tap anywhere on it
// bites; a tap on the stand does not. Biting it all over makes it all gone, with nothing of
// the treat, its toppings or its stickers left on the screen.
TEST_P(EatingOfProduct, EveryVisiblePartBitesAndBitingItAllLeavesNothing) {
    const Product& p = GetParam();
    Eating e(p, 1080, 1920);
    ASSERT_TRUE(e.view->eating());
    ASSERT_EQ(e.stickers().size(), 2u);
    Frame without;
    std::vector<bool> px = treatPixels(e, without);
    ASSERT_FALSE(without.px.empty()) << "no frame drawn";
    Camera* cam = Camera::mainCamera();
    int drawn = 0, outside = 0;
    for (int y = 0; y < without.h; ++y)
        for (int x = 0; x < without.w; ++x)
            if (px[std::size_t(y) * std::size_t(without.w) + std::size_t(x)]) {
                ++drawn;
                Vec3 at = cam->screenToWorld({float(x) + 0.5f, float(y) + 0.5f, 0});
                outside += !FinalScene::inBiteArea(at.x, at.y);
            }
    // the treat fills a good part of the screen, and none of it lies outside the bite area
    EXPECT_GT(drawn, without.w * without.h / 12);
    EXPECT_EQ(outside, 0);
    for (GameObject* s : e.stickers()) EXPECT_TRUE(FinalScene::inBiteArea(s->position().x, s->position().y));

    // the stand lies below the bite area; a tap on it bites nothing
    Vec3 stand = e.w.obj(e.treat() + "/Stand")->position();
    EXPECT_LT(stand.y, -1.91f);
    Log::clear();
    e.tapWorld(stand);
    EXPECT_EQ(e.bites(), 0);
    EXPECT_EQ(e.w.comp<Friend_Taster>("Friend")->munches(), 0);

    // taps spread over the whole of what is drawn all bite
    std::vector<Vec2> spread = latticeIn(px, without.w, without.h, 110, 6);
    ASSERT_GE(spread.size(), 6u);
    // six of them, from all over it, are far from all of it (a slush takes ten sips)
    std::vector<Vec2> six;
    for (std::size_t i = 0; i < 6; ++i) six.push_back(spread[i * (spread.size() - 1) / 5]);
    spread = six;
    for (Vec2 at : spread) {
        int before = e.bites();
        e.w.tapAt(at);
        EXPECT_EQ(e.bites(), before + 1) << "a tap at " << at.x << ", " << at.y << " made no bite";
    }
    EXPECT_FALSE(e.view->allGone());
    EXPECT_GT(e.view->eatenShare(), 0.0f);

    // bite everywhere: all gone, and not a pixel of the treat is left
    for (Vec2 at : latticeIn(px, without.w, without.h, 40, 1)) {
        if (e.view->allGone()) break;
        e.w.tapAt(at);
    }
    EXPECT_TRUE(e.view->allGone());
    EXPECT_EQ(Log::count("all gone"), 1);
    e.w.advance(2.0);  // the last crumbs have fallen
    // the flare came to turn behind where the treat stood: compared without it
    ASSERT_TRUE(e.w.shown("EatView/Flare"));
    e.w.obj("EatView/Flare")->setActive(false);
    Frame after = e.frame();
    int left = 0;
    for (int y = 0; y < after.h; ++y)
        for (int x = 0; x < after.w; ++x)
            if (px[std::size_t(y) * std::size_t(after.w) + std::size_t(x)]) {
                SDL_Color a = after.at(x, y), b = without.at(x, y);
                left += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            }
    EXPECT_EQ(left, 0) << "pixels of the treat left after all gone";
    // the cheer, the friend's dance, and Restart and Selection pulsing for the next treat
    EXPECT_EQ(Audio::playCount("all_gone"), 1);
    e.hold(false);
    e.w.step();
    auto* f = e.w.comp<Friend_Taster>("Friend");
    EXPECT_EQ(f->mood(), Friend_Taster::Mood::Dance);
    EXPECT_EQ(spriteOf(e.w, "Friend/EyeL"), "friend_eye_happy");
    EXPECT_TRUE(e.w.shown("Friend/CheekL"));
    for (const char* b : {"Canvas/Buttons/Restart", "Canvas/Buttons/Selection"}) {
        EXPECT_TRUE(e.w.shown(b)) << b;
        float lo = 10, hi = 0;
        for (int i = 0; i < 30; ++i) {
            e.w.step();
            lo = std::min(lo, e.w.obj(b)->localScale.x), hi = std::max(hi, e.w.obj(b)->localScale.x);
        }
        EXPECT_GT(hi - lo, 0.05f) << b << " does not pulse";
    }
    // eating never ends by itself: the scene stays, later taps follow the rule
    EXPECT_EQ(e.w.scene(), "Decoration");
    Log::clear();
    e.tapWorld({0, -1, 0});
    EXPECT_EQ(Log::game(), (std::vector<std::string>{"Rect Start", "In To The Rect Start", "Rect End"}));
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, EatingOfProduct, ::testing::ValuesIn(products()));


}  // namespace

// ---- the friend at the table

namespace {

Friend_Taster* friendOf(Decoration& d) { return d.w.comp<Friend_Taster>("Friend"); }

// Which way a pupil has moved from where it rests.
Vec3 gaze(Decoration& d, const std::string& eye, Vec3 rest) { return d.w.obj("Friend/" + eye + "/Pupil")->localPosition - rest; }

}  // namespace

// While the child decorates, the friend's eyes follow each topping as it lands and each
// sticker stamped; the fireworks make it say "ooh"; the eating view makes it lean in.
TEST(Friend, WatchesWhatLandsOnTheTreatAndLeansInToEat) {
    Decoration d(2, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 3; });
    Friend_Taster* f = friendOf(d);
    ASSERT_TRUE(f);
    d.w.step();
    Vec3 rest = d.w.obj("Friend/EyeL/Pupil")->localPosition;
    EXPECT_EQ(f->mood(), Friend_Taster::Mood::Idle);
    struct Landing {
        int group;
        const char* object;
    } landings[] = {{2, "Fruit"}, {4, "Wafer"}, {3, "Candy"}};
    for (const Landing& l : landings) {
        SCOPED_TRACE(l.object);
        d.look(l.group, 2);
        EXPECT_EQ(f->mood(), Friend_Taster::Mood::Look);
        Vec3 to = d.w.obj(d.treat() + "/" + l.object)->position() - d.w.obj("Friend/EyeL")->position();
        Vec3 g = gaze(d, "EyeL", rest);
        EXPECT_GT(g.x * to.x + g.y * to.y, 0.0f) << "the eyes look away from it";
        EXPECT_EQ(spriteOf(d.w, "Friend/EyeL"), "friend_eye");
    }
    // a sticker stamped at the left of the treat: its eyes go there
    d.w.tap(kDeck + "Categories/Stickers");
    d.w.tap(kDeck + "Grids/Stickers/Sticker1");
    d.tapWorld(d.w.obj(d.treat() + "/Scoop")->position() + Vec3{-1.0f, 0, 0});
    ASSERT_EQ(d.stickers().size(), 1u);
    EXPECT_EQ(f->mood(), Friend_Taster::Mood::Look);
    EXPECT_LT(gaze(d, "EyeL", rest).x, 0.0f);
    d.w.tap(kDeck + "OK");
    d.w.advance(1.5);
    EXPECT_EQ(f->mood(), Friend_Taster::Mood::Idle);
    // the fifth group brings the fireworks: "ooh"
    EXPECT_EQ(Audio::playCount("friend_ooh"), 0);
    d.look(0, 3);
    d.look(1, 3);
    ASSERT_EQ(d.fireworks(), 1);
    EXPECT_EQ(f->mood(), Friend_Taster::Mood::Ooh);
    EXPECT_EQ(spriteOf(d.w, "Friend/EyeL"), "friend_eye_wide");
    EXPECT_EQ(spriteOf(d.w, "Friend/Mouth"), "friend_mouth_ooh");
    EXPECT_EQ(Audio::playCount("friend_ooh"), 1);
    EXPECT_EQ(Log::count("friend ooh"), 1);
    // eating: it is seated below the treat and leans in, up towards it
    d.w.advance(1.5);
    d.w.tap("Canvas/Buttons/Eat");
    EXPECT_EQ(f->mood(), Friend_Taster::Mood::LeanIn);
    EXPECT_EQ(Log::count("friend leans in"), 1);
    float seated = d.w.obj("Friend")->position().y;
    d.w.advance(0.8);
    EXPECT_GT(d.w.obj("Friend")->position().y, seated + 0.05f);
    float x0, y0, x1, y1;
    d.w.comp<Eat_Mode>("Decorate")->edibleBounds(x0, y0, x1, y1);
    EXPECT_LT(d.w.obj("Friend")->position().y, y0);
}

// Each bite is munched with the voice of what was eaten: cold ice cream, a crunchy cone,
// a slurp through the straw for the slush; a tap beside the treat is not munched.
TEST(Friend, MunchesEachBiteWithTheVoiceOfWhatItAte) {
    struct Case {
        int product;
        std::function<void()> slots;
        const char* piece;
        const char* voice;
    } cases[] = {
        {1, [] { Cone_Seelction::coneCube_value = 2; Layer_active::layer_value = 3; }, "Swirl", "friend_cold"},
        {2, [] { Cone_Seelction::coneCube_value = 2; MOuse_Down::scope_value1 = 3; }, "Back", "friend_crunch"},
        {5, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 3; }, "Back", "friend_crunch"},
        {3, [] { Cone_Seelction::coneCube_value = 1; Cup_Fill::machine1 = 2, Cup_Fill::machine2 = 3, Cup_Fill::machine3 = 4; },
         "Layer2", "friend_cold"},
        {6, [] { Layer_active::layer_value = 3; }, "Slush", "friend_slurp"},
    };
    const char* voices[] = {"friend_cold", "friend_crunch", "friend_slurp"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("product ") + std::to_string(c.product) + ", " + c.piece);
        Decoration d(c.product, c.slots);
        Friend_Taster* f = friendOf(d);
        d.w.tap("Canvas/Buttons/Eat");
        d.w.advance(1.0);
        Audio::clearPlayed();
        Log::clear();
        // beside the treat, a bite's width right of it: the rule's bite, nothing eaten
        float x0, y0, x1, y1;
        d.w.comp<Eat_Mode>("Decorate")->edibleBounds(x0, y0, x1, y1);
        GameObject* mark = d.w.obj("EatView/DepthMask");
        float half = mark->get<CutOut>()->sprite->width / 200.0f * mark->lossyScale().x;
        d.tapWorld({x1 + half + 0.01f, (y0 + y1) / 2, 0});
        EXPECT_EQ(d.bites(), 1);
        EXPECT_EQ(f->munches(), 0);
        for (const char* v : voices) EXPECT_EQ(Audio::playCount(v), 0) << v;
        Vec3 at = d.w.obj(d.treat() + "/" + c.piece)->position();
        if (std::string(c.piece) == "Back") at = {(x0 + x1) / 2, y0 + 0.2f, 0};  // the cone below the ice cream
        d.tapWorld(at);
        EXPECT_EQ(f->munches(), 1);
        EXPECT_EQ(f->mood(), Friend_Taster::Mood::Munch);
        EXPECT_EQ(spriteOf(d.w, "Friend/Mouth"), "friend_mouth_open");
        EXPECT_TRUE(d.w.shown("Friend/CheekL"));
        for (const char* v : voices) EXPECT_EQ(Audio::playCount(v), std::string(v) == c.voice ? 1 : 0) << v;
        // it chews, then smiles again
        std::set<std::string> mouths;
        for (int i = 0; i < 40; ++i) {
            d.w.step();
            mouths.insert(spriteOf(d.w, "Friend/Mouth"));
        }
        EXPECT_TRUE(mouths.count("friend_mouth_chew"));
        EXPECT_EQ(spriteOf(d.w, "Friend/Mouth"), "friend_mouth_smile");
        EXPECT_FALSE(d.w.shown("Friend/CheekL"));
    }
}

// What it thinks of a treat comes from what was made: hearts for a look it loves, a funny
// surprised face for an odd mix, a happy "mmm" for the rest; never anything else.
TEST(Friend, WhatItThinksOfTheTreatComesFromWhatWasMade) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> looks;  // (group, look)
        Friend_Taster::Mood shows;
        const char* eye;
        const char* voice;
    } cases[] = {
        {"a strawberry sauce it loves", {{0, 2}}, Friend_Taster::Mood::Love, "friend_eye_heart", "friend_love"},
        {"mint sauce and a jelly bear", {{0, 6}, {3, 2}}, Friend_Taster::Mood::Surprise, "friend_eye_wide",
         "friend_surprise"},
        {"caramel sauce and a cherry", {{0, 3}, {2, 1}}, Friend_Taster::Mood::Yum, "friend_eye_happy", "friend_yum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoration d(2, [] { Cone_Seelction::coneCube_value = 1; MOuse_Down::scope_value1 = 3; });
        for (auto [g, n] : c.looks) d.look(g, n);
        d.w.tap("Canvas/Buttons/Eat");
        d.w.advance(1.0);
        Audio::clearPlayed();
        Friend_Taster* f = friendOf(d);
        std::set<Friend_Taster::Mood> seen;
        bool eyeSeen = false;
        Vec3 scoop = d.w.obj(d.treat() + "/Scoop")->position();
        for (float dy : {0.25f, 0.0f, -0.25f})
            for (float dx : {-0.3f, 0.0f, 0.3f}) {
                d.tapWorld(scoop + Vec3{dx, dy, 0});
                seen.insert(f->mood());
                eyeSeen = eyeSeen || spriteOf(d.w, "Friend/EyeL") == c.eye;
                d.w.advance(1.2);
            }
        EXPECT_GE(f->munches(), 6);
        EXPECT_TRUE(seen.count(c.shows));
        EXPECT_TRUE(eyeSeen);
        EXPECT_GE(Audio::playCount(c.voice), 1);
        for (auto other : {Friend_Taster::Mood::Love, Friend_Taster::Mood::Surprise, Friend_Taster::Mood::Yum})
            if (other != c.shows) {
                EXPECT_FALSE(seen.count(other)) << Friend_Taster::moodName(other);
            }
        if (c.shows == Friend_Taster::Mood::Love) {
            EXPECT_GE(d.w.comp<ParticleEffect>("Friend/Hearts")->playCount(), 1);
        }
    }
}

// The eating view moves and scales the treat and places the camera anew, all at once: its
// pictures are found and made together at their new sizes (beside the frame, on every core),
// not each made on the spot at the size of something growing and made again once it rests.
TEST(DecorationEating, TheEatingViewsPicturesAreMadeTogetherAtTheirNewSizes) {
    Decoration d(4, [] { Cone_Seelction::coneCube_value = 3; });
    Renderer& r = d.w.drawFrames();
    d.w.press("Canvas/Buttons/Eat");  // the button grows under the finger
    d.w.step(3);
    const long long made = r.picturesMadeOnTheSpot();
    ASSERT_FALSE(d.w.shown("EatView/DepthMask"));
    d.w.release();
    ASSERT_TRUE(d.w.shown("EatView/DepthMask"));
    d.w.step(3);
    EXPECT_EQ(r.picturesMadeOnTheSpot(), made);
    expectNoErrorLogged();
}

// Entering the eating view, the backdrop stays as large on the screen as the decoration view
// drew it wherever that still covers the view: its picture and its band's, made already, are
// drawn again as they are instead of both being made anew in the frame of the tap. Elsewhere
// it is scaled to cover the view. On every shape it spans the picture's width.
namespace {
struct BackdropShape {
    int width, height;
    bool keepsItsSize;
    friend void PrintTo(const BackdropShape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};
class EatingBackdropOnEveryShape : public ::testing::TestWithParam<BackdropShape> {};

// The largest picture the last frame copied (the backdrop, or a band's copy of its size).
SDL_FRect largestCopy(Renderer& r) {
    SDL_FRect best{0, 0, 0, 0};
    for (const DrawList::Op& op : r.lastFrameCalls().ops())
        if (op.kind == DrawList::Op::Copy && op.dst.w * op.dst.h > best.w * best.h) best = op.dst;
    return best;
}
}  // namespace

TEST_P(EatingBackdropOnEveryShape, KeepsItsPictureWhereThatCoversTheView) {
    const BackdropShape& s = GetParam();
    Decoration d(4, [] { Cone_Seelction::coneCube_value = 3; }, s.width, s.height);
    Renderer& r = d.w.drawFrames();
    d.w.step(3);
    SDL_FRect before = largestCopy(r);
    d.w.tap("Canvas/Buttons/Eat");
    ASSERT_TRUE(d.w.shown("EatView/DepthMask"));
    d.w.step(3);
    SDL_FRect after = largestCopy(r);
    ScreenRect v = d.w.world().view();
    EXPECT_LE(after.x, v.x + 0.5f);
    EXPECT_GE(after.x + after.w, v.x + v.w - 0.5f);
    if (s.keepsItsSize) {
        EXPECT_EQ(after.w, before.w);
        EXPECT_EQ(after.h, before.h);
    } else {
        EXPECT_NE(after.w, before.w);
    }
    expectNoErrorLogged();
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndScreens, EatingBackdropOnEveryShape,
    ::testing::Values(BackdropShape{1080, 1920, true}, BackdropShape{540, 960, true}, BackdropShape{1200, 1600, true},
                      BackdropShape{1920, 1080, true}, BackdropShape{1080, 2400, false}, BackdropShape{360, 1000, false}),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// The drawing caches change what is drawn by no more than rounding: every scene of the build
// list drawn with them and without them, and with its pictures read back from the cache folder.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "platform/core/assets.h"
#include "platform/gui/text.h"
#include "platform/render/draw_list.h"
#include "platform/render/kept_frame.h"
#include "platform/render/offscreen.h"
#include "platform/render/picture_raster.h"
#include "platform/render/renderer.h"
#include "platform/render/text_cache.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "support/cache_folder.h"
#include "support/frames.h"
#include "support/test_world.h"

namespace {
// A scene, and the buttons tapped in it before it is drawn (a state a child reaches).
struct SceneState {
    std::string scene, name;
    std::vector<std::string> taps;
};

std::vector<SceneState> sceneStates() {
    std::vector<SceneState> out;
    for (const auto& scene : shippedBuildList()) {
        out.push_back({scene, scene, {}});
        if (scene != "Decoration") continue;
        // Its grids open, and its eating view with the turning flare.
        for (const char* grid : {"Sauce", "Sprinkles", "Fruit", "Candy", "Wafers", "Stickers"})
            out.push_back({scene, scene + "_grid_" + grid, {std::string("Canvas/Buttons/Deck/Categories/") + grid}});
        out.push_back({scene, scene + "_eating", {"Canvas/Buttons/Eat"}});
    }
    return out;
}

void PrintTo(const SceneState& s, std::ostream* os) { *os << s.name; }

class EverySceneDrawn : public ::testing::TestWithParam<SceneState> {};

// A label composed once with its outline lands where its nine copies land. Blending the nine
// one by one on the screen rounds to whole colour values at each step (by up to half a unit
// each), the composed picture rounds once: at the edges of the letters the two differ by up
// to this much in a channel (5 is seen), nowhere else.
constexpr int kTextRounding = 6;

TEST_P(EverySceneDrawn, LooksTheSameWithTheCachesAndWithout) {
    const int w = 540, h = 960;
    CacheFolder folder("scene-pictures");
    {
        TestWorld tw{shippedAssets(), w, h};
        Offscreen withCanvas(w, h), plainCanvas(w, h), laterCanvas(w, h);
        Renderer with(withCanvas.renderer(), tw.world()), plain(plainCanvas.renderer(), tw.world());
        Renderer later(laterCanvas.renderer(), tw.world());  // a later start: its pictures from the cache folder
        plain.useCaches(false);
        tw.world().setRenderer(&with);
        _Selection::scene_value = 1;  // as the product selection and the base choice leave them
        Cone_Seelction::coneCube_value = 1;
        tw.load(GetParam().scene);
        tw.step(3);
        for (const auto& path : GetParam().taps) {
            tw.tap(path);
            tw.advance(0.5);
        }
        tw.world().setRenderer(nullptr);
        // All draw the same moment of the scene.
        with.draw();
        plain.draw();
        later.draw();
        Frame a = readFrame(with), b = readFrame(plain);
        ASSERT_EQ(a.w, w);
        FrameDifference d = compareFrames(a, b);
        EXPECT_LE(d.largest, kTextRounding) << d.pixels << " pixels differ";
        // Only text edges may round differently: a small part of the screen.
        EXPECT_LT(d.pixels, w * h / 50);
        EXPECT_FALSE(folder.files().empty());
        FrameDifference fromFolder = compareFrames(a, readFrame(later));
        EXPECT_EQ(fromFolder.pixels, 0);
        // As the scene goes on, the frames drawn on the screen as it is (only where they
        // changed, or under what moves) are the frames drawn from the layer of what holds
        // still, and those drawn where they changed from a frame kept beside (as a window
        // with a graphics device draws them).
        Offscreen keptCanvas(w, h), layeredCanvas(w, h);
        Renderer kept(keptCanvas.renderer(), tw.world()), layered(layeredCanvas.renderer(), tw.world());
        kept.keepScreen(false);
        kept.keepFrames(true);
        layered.keepScreen(false);
        kept.draw();
        layered.draw();
        for (int i = 0; i < 12; ++i) {
            tw.step();
            with.draw();
            kept.draw();
            layered.draw();
            EXPECT_EQ(compareFrames(readFrame(with), readFrame(kept)).pixels, 0) << "frame " << i;
            EXPECT_EQ(compareFrames(readFrame(with), readFrame(layered)).pixels, 0) << "frame " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BuildList, EverySceneDrawn, ::testing::ValuesIn(sceneStates()),
                         [](const ::testing::TestParamInfo<SceneState>& p) { return p.param.name; });
}  // namespace

// A label that keeps changing (a counter) leaves a bounded number of pictures behind; the
// ones drawn lately stay.
TEST(TextCache, KeepsABoundedNumberOfLabels) {
    Offscreen canvas(64, 64);
    TTF_Font* f = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
    ASSERT_NE(f, nullptr);
    {
        TextCache cache(canvas.renderer());
        for (int i = 0; i < 3 * int(TextCache::kKept); ++i) {
            const auto* l = cache.get(f, std::to_string(i), 12, false, 0xffffffffu, 0x000000ffu, 2);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->pad, 2);
            cache.get(f, "score", 12, false, 0xffffffffu, 0, 0);  // drawn every frame
            cache.endFrame();
            EXPECT_LE(cache.size(), TextCache::kKept + 3);
        }
        const auto* kept = cache.get(f, "score", 12, false, 0xffffffffu, 0, 0);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->pad, 0);
    }
    TTF_CloseFont(f);
}

// A label's picture: the text over its eight outline copies, each laid over what lies below
// as the renderer blends (the text in its own format, as the font renders it).
TEST(TextCache, ComposesTheTextOverItsOutlineCopiesAsTheyBlend) {
    auto plain = [](Uint32 format, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, format);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
        return s;
    };
    SDL_Surface* fill = plain(SDL_PIXELFORMAT_ARGB8888, 255, 0, 0, 128);  // half see-through red
    SDL_Surface* outline = plain(SDL_PIXELFORMAT_ARGB8888, 0, 0, 255, 255);
    SDL_Surface* faint = plain(SDL_PIXELFORMAT_ARGB8888, 0, 0, 255, 51);
    struct Case {
        const char* name;
        SDL_Surface* outline;
        int x, y;
        Uint8 want[4];
    } cases[] = {
        {"text over the outline", outline, 2, 2, {128, 0, 127, 255}},
        {"outline alone, one copy", outline, 0, 0, {0, 0, 255, 255}},
        {"faint outline alone, one copy", faint, 4, 0, {0, 0, 255, 51}},
        {"faint outline, two copies", faint, 4, 1, {0, 0, 255, 92}},  // 0.2 + 0.2 * 0.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* out = TextCache::compose(fill, c.outline, 1);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->w, 5);
        ASSERT_EQ(out->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
        const Uint8* p = static_cast<const Uint8*>(out->pixels) + c.y * out->pitch + c.x * 4;
        EXPECT_EQ(std::vector<int>(p, p + 4), std::vector<int>(c.want, c.want + 4));
        SDL_FreeSurface(out);
    }
    for (SDL_Surface* s : {fill, outline, faint}) SDL_FreeSurface(s);
}

// Each call keeps the blend mode its texture had when it was made: a picture copied (an opaque
// one drawn pixel for pixel) and the same picture blended in one frame, each as it was asked,
// and the texture blends again afterwards for whoever draws it next.
TEST(DrawCalls, EachKeepsTheBlendModeItsTextureHadWhenItWasMade) {
    Offscreen canvas(8, 4);
    SDL_Renderer* r = canvas.renderer();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    ASSERT_NE(t, nullptr);
    const Uint8 red[4] = {255, 0, 0, 128};  // half see-through
    SDL_UpdateTexture(t, nullptr, red, 4);
    SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
    DrawList list;
    list.clearScreen(r);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    list.copy(r, t, nullptr, SDL_FRect{1, 1, 1, 1});
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    list.copy(r, t, nullptr, SDL_FRect{5, 1, 1, 1});
    DrawList same = list;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    same.clear();
    same.clearScreen(r);
    same.copy(r, t, nullptr, SDL_FRect{1, 1, 1, 1});
    same.copy(r, t, nullptr, SDL_FRect{5, 1, 1, 1});
    EXPECT_FALSE(same == list);  // another blend is another call
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    list.play(r);
    SDL_RenderFlush(r);
    std::vector<Uint8> px(8 * 4 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 8 * 4), 0);
    auto at = [&](int x, int y) { return std::vector<int>(px.begin() + (y * 8 + x) * 4, px.begin() + (y * 8 + x) * 4 + 3); };
    EXPECT_EQ(at(1, 1), (std::vector<int>{255, 0, 0}));  // copied as it is
    std::vector<int> blended = at(5, 1);
    EXPECT_NEAR(blended[0], 128, 1);
    EXPECT_NEAR(blended[2], 127, 1);
    SDL_BlendMode after = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(t, &after);
    EXPECT_EQ(after, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(t);
}

// A scene's first frame drawn from pictures read back from the cache folder copies the opaque
// ones (the backdrop) as every later frame does, although that is only known once they are
// read, after the frame's calls were made: a still scene's next frame is the same frame, not
// drawn again.
TEST(DrawCalls, TheFirstFrameOfAStillSceneCopiesItsOpaquePicturesAsTheFramesAfterIt) {
    const int w = 540, h = 960;
    CacheFolder folder("first-frame");
    {
        TestWorld tw{shippedAssets(), w, h};
        tw.load("Cone_Selection");  // nothing moves there
        tw.step(3);
        {
            Offscreen first(w, h);
            Renderer making(first.renderer(), tw.world());  // a first start: made, and kept in the folder
            making.draw();
        }
        Offscreen canvas(w, h);
        Renderer r(canvas.renderer(), tw.world());
        r.restWhenStill(true);
        r.draw();
        const auto& ops = r.lastFrameCalls().ops();
        EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [](const DrawList::Op& op) { return op.blend == SDL_BLENDMODE_NONE; }))
            << "no picture copied in the first frame";
        const long long drawn = r.framesDrawn();
        tw.step();
        r.draw();
        EXPECT_FALSE(r.drewLastFrame());
        EXPECT_EQ(r.framesDrawn(), drawn);
    }
}

// A picture made on the spot while drawing (one a frame asks for that no first frame found) is
// kept in the cache folder, to be read back from it the next time, as a first frame's are;
// with the caches off the folder is left alone.
TEST(DrawCalls, APictureMadeOnTheSpotIsKeptInTheCacheFolder) {
    CacheFolder folder("on-the-spot");
    TestWorld tw{shippedAssets(), 270, 480};
    Sprite sprite = Assets::sprite("btn_play");
    ASSERT_NE(sprite, nullptr);
    Offscreen plainCanvas(270, 480), keptCanvas(270, 480);
    Renderer plain(plainCanvas.renderer(), tw.world()), kept(keptCanvas.renderer(), tw.world());
    plain.useCaches(false);
    ASSERT_NE(plain.texture(*sprite, 97, 97), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.dir) && !folder.files().empty());
    ASSERT_NE(kept.texture(*sprite, 97, 97), nullptr);
    EXPECT_EQ(folder.files().size(), 1u);
}

// A window at rest draws nothing: once the burst of the fixture is over, no frame is drawn
// again, yet the frame can still be read; a moving object is drawn every frame; a window
// event asks for one frame.
TEST(Resting, AStillSceneIsNotDrawnAgainAMovingOneIsDrawnEveryFrame) {
    const int w = 270, h = 480;
    TestWorld tw{fixtureAssets(), w, h};
    Offscreen canvas(w, h), plainCanvas(w, h);
    Renderer r(canvas.renderer(), tw.world()), plain(plainCanvas.renderer(), tw.world());
    r.restWhenStill(true);
    tw.world().setRenderer(&r);
    tw.load("One");
    tw.advance(2.0);  // the burst is over
    long long drawn = r.framesDrawn();
    tw.step(30);
    EXPECT_EQ(r.framesDrawn(), drawn);
    EXPECT_FALSE(r.drewLastFrame());
    plain.draw();
    FrameDifference still = compareFrames(readFrame(r), readFrame(plain));
    EXPECT_EQ(still.pixels, 0);

    r.redrawNext();
    tw.step();
    EXPECT_EQ(r.framesDrawn(), drawn + 1);
    EXPECT_TRUE(r.drewLastFrame());

    tw.fixture(R"({ "objects": [{ "name": "Spinner", "position": [0, -3, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "red" },
        { "type": "Tween", "kind": "rotate", "to": [0, 0, 360], "time": 2, "loops": -1, "loopType": "loop",
          "ease": "linear", "autoPlay": true } ] }] })");
    // A window keeping its frames draws the spinner's part of each again, and what it shows
    // is the whole frame (a window's screen keeps nothing: not the offscreen canvas's way).
    Offscreen keptCanvas(w, h);
    Renderer kept(keptCanvas.renderer(), tw.world());
    kept.restWhenStill(true);
    kept.keepScreen(false);
    kept.keepFrames(true);
    plain.draw();  // their pictures at the sizes the first renderer knows them
    kept.draw();
    drawn = r.framesDrawn();
    for (int i = 0; i < 30; ++i) {
        tw.step();
        EXPECT_TRUE(r.drewLastFrame()) << "frame " << i;
        plain.draw();  // sees the same frames
        kept.draw();
        EXPECT_TRUE(kept.drewLastFrame()) << "frame " << i;
        EXPECT_EQ(compareFrames(readFrame(kept), readFrame(plain)).pixels, 0) << "frame " << i;
    }
    EXPECT_EQ(r.framesDrawn(), drawn + 30);
    // All but the first few: a picture to keep is begun after a few small changes in a row.
    EXPECT_GE(kept.framesDrawnInPart(), 30 - KeptFrame::kBegin - 1);
    FrameDifference moving = compareFrames(readFrame(r), readFrame(plain));
    EXPECT_EQ(moving.pixels, 0);
    tw.world().setRenderer(nullptr);
}

// What the caches hold goes as soon as a picture under it changes: a sprite swapped, tinted
// or hidden, a label's text changed, a cut-out stamped into a sprite's picture (the first one
// gives the sprite a picture of its own, a later one and a hole closing change that picture's
// pixels under the same calls). Each way of drawing that keeps something from one frame to
// the next shows every such frame as the plain drawing does: the layer of what holds still
// (under a mover drawn above everything), the kept frame of a window (drawn again only from
// the change to the mover) and the screen that keeps its pixels.
TEST(DrawCaches, ShowAChangeUnderWhatTheyHold) {
    const int w = 270, h = 480;
    TestWorld tw{fixtureAssets(), w, h};
    tw.load("One");
    tw.advance(2.0);  // the burst is over
    tw.obj("Canvas")->setActive(false);  // its panel spans the screen: a change there is not a small one
    // A label beside the sprites, and a mover above every canvas, so that everything before it
    // holds still; all of it within a small part of the screen.
    tw.fixture(R"({ "objects": [
        { "name": "Labels", "components": [{ "type": "Canvas", "sortOrder": 10 }], "children": [
          { "name": "Tag", "rect": { "anchor": [0.5, 0.5], "size": [200, 100] }, "position": [-300, -50], "components": [
              { "type": "Image", "sprite": "blue" },
              { "type": "Text", "text": "Go!", "fontSize": 60, "color": "#ffffff" } ] } ] },
        { "name": "Top", "components": [{ "type": "Canvas", "sortOrder": 50 }], "children": [
          { "name": "Mover", "rect": { "anchor": [0.5, 0.5], "size": [60, 60] }, "position": [-200, -100], "components": [
              { "type": "Image", "sprite": "red" },
              { "type": "Tween", "kind": "move", "to": [200, -100, 0], "time": 1.5, "loops": -1, "loopType": "pingpong",
                "ease": "linear", "autoPlay": true } ] } ] } ] })");
    struct Way {
        const char* name;
        bool keepScreen, keepFrames;
    };
    const Way ways[] = {{"the layer of what holds still", false, false}, {"the kept frame", false, true}, {"the screen as it is", true, false}};
    Offscreen plainCanvas(w, h);
    Renderer plain(plainCanvas.renderer(), tw.world());
    plain.useCaches(false);
    struct Drawing {
        Way way;
        Offscreen canvas;
        Renderer r;
        Drawing(const Way& way, int w, int h, World& world) : way(way), canvas(w, h), r(canvas.renderer(), world) {
            r.keepScreen(way.keepScreen);
            r.keepFrames(way.keepFrames);
        }
    };
    std::vector<std::unique_ptr<Drawing>> cached;
    for (const Way& way : ways) cached.push_back(std::make_unique<Drawing>(way, w, h, tw.world()));
    Renderer& keptFrame = cached[1]->r;
    auto stepAndCompare = [&](const std::string& when) {
        tw.step();
        plain.draw();
        Frame want = readFrame(plain);
        ASSERT_EQ(want.w, w);
        for (auto& d : cached) {
            d->r.draw();
            FrameDifference diff = compareFrames(readFrame(d->r), want);
            EXPECT_LE(diff.largest, kTextRounding) << d->way.name << ", " << when << ": " << diff.pixels << " pixels differ";
            EXPECT_LT(diff.pixels, w * h / 200) << d->way.name << ", " << when;
        }
    };
    auto cutOut = [&](const std::string& name, Vec2 at) {
        tw.world().scenes().instantiateJson(
            nlohmann::json::parse(R"({ "objects": [{ "name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
                                  std::to_string(at.y) +
                                  R"(, 0], "components": [{ "type": "CutOut", "sprite": "bite", "backSortingOrder": 1, "frontSortingOrder": 1 }] }] })"),
            "fixture", tw.world().scenes().activeHandle());
    };
    auto root = [&](const std::string& name) {
        for (GameObject* o : tw.world().roots())
            if (o->name == name) return o;
        ADD_FAILURE() << "no " << name;
        return static_cast<GameObject*>(nullptr);
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        bool small = true;  // a change of a small part of the screen
    };
    const Change changes[] = {
        {"a sprite swapped", [&] { tw.comp<SpriteRenderer>("Red")->sprite = Assets::sprite("stripes"); }},
        {"a label's text changed", [&] { tw.comp<Text>("Labels/Tag")->text = "Hop"; }},
        {"a label's text changed back", [&] { tw.comp<Text>("Labels/Tag")->text = "Go!"; }},
        {"a first cut-out on a sprite", [&] { cutOut("Bite1", {-2, 3}); }},
        {"a second cut-out on it", [&] { cutOut("Bite2", {-2.6f, 3.6f}); }},
        {"the first hole closing", [&] {
             if (GameObject* bite = root("Bite1")) bite->setActive(false);
         }},
        {"the hole opening again", [&] {
             if (GameObject* bite = root("Bite1")) bite->setActive(true);
         }},
        {"a sprite tinted", [&] { tw.comp<SpriteRenderer>("Blue")->color = Color{0.2f, 1, 0.3f, 1}; }},
        {"a sprite hidden", [&] { tw.obj("Blue")->setActive(false); }},
        {"the backdrop's colour changed", [&] { tw.comp<Camera>("Main Camera")->background = Color{0.8f, 0.9f, 1, 1}; }, false},
        {"nothing more: the frames after a change of the whole screen", [] {}},
    };
    for (int i = 0; i < 8; ++i) stepAndCompare("before any change, frame " + std::to_string(i));  // the caches fill
    for (const Change& c : changes) {
        long long inPart = keptFrame.framesDrawnInPart();
        c.make();
        for (int i = 0; i < 4; ++i) stepAndCompare(std::string(c.what) + ", frame " + std::to_string(i));
        // The kept frame's own way was taken: drawn again only from the change on (a cut-out's
        // frame is drawn whole, into the picture it keeps from then on). A change of the whole
        // screen is drawn straight onto it, and the picture begun anew after a few small ones.
        if (c.small) {
            EXPECT_GE(keptFrame.framesDrawnInPart(), inPart + 3) << c.what;
        }
    }
}

// Turned pictures drawn by the offscreen canvas itself land pixel for pixel where SDL's
// software renderer puts them: turned grids of triangles, tinted and see-through ones, with
// colours changing over the triangle, partly off the canvas, clipped, and an upright pair of
// triangles (which SDL copies as a rectangle, and so is left to it).
TEST(TurnedPictures, AreDrawnAsSdlDrawsThem) {
    const int w = 200, h = 160;
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 37, 29, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(art, nullptr);
    auto* px = static_cast<Uint32*>(art->pixels);
    for (int y = 0; y < art->h; ++y)
        for (int x = 0; x < art->w; ++x)
            px[y * (art->pitch / 4) + x] = SDL_MapRGBA(art->format, Uint8(x * 7), Uint8(y * 9), Uint8((x * y) & 255),
                                                        Uint8((x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 255 : (x * 31 + y * 17) & 255));
    struct Case {
        const char* name;
        float angle, scale, cx, cy;
        SDL_Color a, b;  // corner colours (b at one corner only)
        bool clipped, upright;
    };
    const Case cases[] = {
        {"turned", 0.6f, 2.5f, 100, 80, {255, 255, 255, 255}, {255, 255, 255, 255}, false, false},
        {"tinted", 2.2f, 3.1f, 90, 70, {200, 120, 255, 255}, {200, 120, 255, 255}, false, false},
        {"see-through", -1.1f, 1.7f, 110, 90, {255, 255, 255, 140}, {255, 255, 255, 140}, false, false},
        {"shaded", 0.3f, 2.0f, 100, 80, {255, 255, 255, 255}, {40, 200, 90, 60}, false, false},
        {"off the edge", 0.9f, 4.0f, 10, 150, {255, 255, 255, 255}, {255, 255, 255, 255}, false, false},
        {"clipped", 1.4f, 3.0f, 100, 80, {255, 255, 255, 255}, {255, 255, 255, 255}, true, false},
        {"upright", 0.0f, 2.0f, 100, 80, {255, 255, 255, 255}, {255, 255, 255, 255}, false, true},
    };
    for (const Case& c : cases) {
        Offscreen own(w, h), sdl(w, h);
        SDL_Texture* ta = SDL_CreateTextureFromSurface(own.renderer(), art);
        SDL_Texture* tb = SDL_CreateTextureFromSurface(sdl.renderer(), art);
        ASSERT_TRUE(ta && tb);
        SDL_SetTextureBlendMode(ta, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(tb, SDL_BLENDMODE_BLEND);
        Uint32 format = 0;
        SDL_QueryTexture(ta, &format, nullptr, nullptr, nullptr);
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(art, format, 0);
        // A grid of 3 x 3 cells over the turned picture.
        const int n = 3;
        float ca = std::cos(c.angle), sa = std::sin(c.angle);
        float uw = art->w * c.scale, vh = art->h * c.scale;
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                float s = float(i) / n - 0.5f, t = float(j) / n - 0.5f;
                float x = c.upright ? c.cx + s * uw : c.cx + ca * s * uw - sa * t * vh;
                float y = c.upright ? c.cy + t * vh : c.cy + sa * s * uw + ca * t * vh;
                v.push_back(SDL_Vertex{{x, y}, (i == n && j == 0) ? c.b : c.a, {float(i) / n, float(j) / n}});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                int a = j * (n + 1) + i, b = a + 1, d = a + n + 1, e = d + 1;
                idx.insert(idx.end(), {a, b, e, a, e, d});
            }
        for (auto [canvas, tex, with] : {std::tuple{&own, ta, pixels}, std::tuple{&sdl, tb, static_cast<SDL_Surface*>(nullptr)}}) {
            SDL_Renderer* r = canvas->renderer();
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, 90, 160, 220, 255);
            DrawList list;
            list.clearScreen(r);
            SDL_Rect clip{30, 20, 120, 90};
            if (c.clipped) SDL_RenderSetClipRect(r, &clip);
            list.geometry(r, tex, v.data(), int(v.size()), idx.data(), int(idx.size()), with);
            SDL_RenderSetClipRect(r, nullptr);
            list.play(r);
            SDL_RenderFlush(r);
        }
        std::vector<Uint32> a(std::size_t(w * h)), b(std::size_t(w * h));
        ASSERT_EQ(SDL_RenderReadPixels(own.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, a.data(), w * 4), 0);
        ASSERT_EQ(SDL_RenderReadPixels(sdl.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, b.data(), w * 4), 0);
        int differ = 0, drawn = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            differ += a[i] != b[i];
            drawn += b[i] != b[0];
        }
        EXPECT_EQ(differ, 0) << c.name;
        EXPECT_GT(drawn, 100) << c.name << ": the picture is on the canvas";
        SDL_FreeSurface(pixels);
        SDL_DestroyTexture(ta);
        SDL_DestroyTexture(tb);
    }
    SDL_FreeSurface(art);
}

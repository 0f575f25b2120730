// Large pictures rasterised in strips on several threads come out as the whole picture does.
// Rows stay where they are and each strip is drawn at the whole picture's scale, so what can
// differ is the rounding of shapes moved by the strip's place: here and there a pixel on an
// anti-aliased edge. The tolerance: at most one pixel in 250 differs at all, and none by more
// than 12 levels (of 255) in alpha or in a colour weighted by its alpha (what shows once it is
// drawn over something). Pictures that cannot be moved exactly are drawn whole.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/render/picture_raster.h"
#include "platform/render/svg_strips.h"
#include "support/frames.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

SDL_Surface* drawnWhole(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

SDL_Surface* drawnInStrips(const SvgStrips::Plan& plan) {
    std::vector<SDL_Surface*> parts(plan.strips.size(), nullptr);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < 4; ++t)
        pool.emplace_back([&, t] {
            for (std::size_t k = t; k < parts.size(); k += 4) parts[k] = SvgStrips::rasterise(plan, k);
        });
    for (auto& t : pool) t.join();
    SDL_Surface* out = SvgStrips::join(plan, parts);
    for (SDL_Surface* s : parts) SDL_FreeSurface(s);
    return out;
}

void expectAlike(SDL_Surface* whole, SDL_Surface* strips) {
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(strips, nullptr);
    ASSERT_EQ(strips->w, whole->w);
    ASSERT_EQ(strips->h, whole->h);
    FrameDifference d = compareFrames(frameOf(whole, true), frameOf(strips, true));
    EXPECT_LE(d.pixels, whole->w * whole->h / 250) << "of " << whole->w * whole->h << " pixels";
    EXPECT_LE(d.largest, 12);
}

// Drawn in strips (there must be some) and whole, the two within the tolerance.
void expectStripsLikeWhole(const std::string& svg, int w, int h) {
    SvgStrips::Plan plan;
    ASSERT_TRUE(SvgStrips::plan(svg, w, h, plan));
    EXPECT_GE(plan.strips.size(), 2u);
    SDL_Surface* whole = drawnWhole(svg, w, h);
    SDL_Surface* strips = drawnInStrips(plan);
    expectAlike(whole, strips);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(strips);
}

struct Drawn {
    std::string file;  // under the assets
    int w, h;
};
void PrintTo(const Drawn& d, std::ostream* os) { *os << d.file << " at " << d.w << "x" << d.h; }

// Every shipped picture that is drawn in strips at its own size, and the full-screen backdrops
// at the usual window sizes (halved, at a scale that is no power of two, limited by the width
// and by the height), and at those of a phone's browser (412 x 915 at 2.625 pixels a point,
// whole and as a scene's start shows it), where for strips 64 pixels wide no width in the
// picture's units gives the loader's scale exactly.
std::vector<Drawn> largeShippedPictures() {
    std::vector<Drawn> out;
    static const std::regex size("<svg[^>]*\\swidth=\"([0-9]+)\"[^>]*\\sheight=\"([0-9]+)\"");
    for (const char* folder : {"sprites", "ads"}) {
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(shippedAssets() + "/" + folder))
            if (e.path().extension() == ".svg") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::string head = readText(f.string()).substr(0, 400);
            std::smatch m;
            if (!std::regex_search(head, m, size)) continue;
            int w = std::stoi(m[1]), h = std::stoi(m[2]);
            std::string name = std::string(folder) + "/" + f.filename().string();
            if ((long long)w * h >= SvgStrips::kLeastPixels) out.push_back({name, w, h});
            if (w == 1080 && h == 1920)
                for (auto [sw, sh] : {std::pair{540, 960}, {720, 1280}, {600, 1600}, {1029, 1830}, {824, 1465}}) out.push_back({name, sw, sh});
        }
    }
    return out;
}

class EveryLargePicture : public ::testing::TestWithParam<Drawn> {};
}  // namespace

TEST_P(EveryLargePicture, InStripsLooksAsDrawnWhole) {
    const Drawn& d = GetParam();
    expectStripsLikeWhole(readText(shippedAssets() + "/" + d.file), d.w, d.h);
}
// Made a strip a step on one thread (where there are no threads, a frame each), a large
// picture takes a step a strip and comes out the very pixels of rasterise().
TEST_P(EveryLargePicture, MadeInStepsIsTheRasterisedPictureAStripAStep) {
    const Drawn& d = GetParam();
    std::string path = shippedAssets() + "/" + d.file;
    SvgStrips::Plan plan;
    ASSERT_TRUE(SvgStrips::plan(readText(path), d.w, d.h, plan));
    PictureRaster::Steps steps(path, d.w, d.h);
    std::size_t taken = 1;
    while (steps.step()) ++taken;
    EXPECT_EQ(taken, plan.strips.size());
    SDL_Surface* stepped = steps.take();
    SDL_Surface* at = PictureRaster::rasterise(path, d.w, d.h);
    ASSERT_NE(stepped, nullptr);
    ASSERT_NE(at, nullptr);
    ASSERT_EQ(stepped->w, at->w);
    ASSERT_EQ(stepped->h, at->h);
    EXPECT_EQ(compareFrames(frameOf(at, true), frameOf(stepped, true)).pixels, 0);
    SDL_FreeSurface(stepped);
    SDL_FreeSurface(at);
}
INSTANTIATE_TEST_SUITE_P(Shipped, EveryLargePicture, ::testing::ValuesIn(largeShippedPictures()));

// A small picture, and a file that cannot be read, in one step each.
TEST(SvgStrips, MadeInStepsASmallPictureOrAMissingOneTakesOneStep) {
    std::string small = shippedAssets() + "/sprites/tick.svg";
    PictureRaster::Steps steps(small, 64, 64);
    EXPECT_FALSE(steps.step());
    SDL_Surface* stepped = steps.take();
    SDL_Surface* at = PictureRaster::rasterise(small, 64, 64);
    ASSERT_NE(stepped, nullptr);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(compareFrames(frameOf(at, true), frameOf(stepped, true)).pixels, 0);
    SDL_FreeSurface(stepped);
    SDL_FreeSurface(at);
    PictureRaster::Steps missing(shippedAssets() + "/sprites/no_such_picture.svg", 500, 500);
    EXPECT_FALSE(missing.step());
    EXPECT_EQ(missing.take(), nullptr);
}

// What the shipped art does not show: transparency, nested and turned groups, every kind of
// path step, strokes with mitred corners, long slanted edges, gradients, a shape whose extent
// is not read (kept in every strip), a comment; each reaching across the strips' joins.
TEST(SvgStrips, EveryKindOfShapeLooksAsDrawnWhole) {
    const std::string svg = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="900" height="700" viewBox="0 0 900 700">
<defs><linearGradient id="a" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>
<radialGradient id="b" cx="450" cy="350" r="300" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ff0"/><stop offset="1" stop-color="#0f0" stop-opacity="0.2"/></radialGradient></defs>
<!-- a comment -->
<polygon points="10,690 890,20 880,40 30,690" fill="#345"/>
<rect x="128" y="40" width="200" height="100" fill="url(#a)"/>
<circle cx="450" cy="350" r="300" fill="url(#b)" opacity="0.7"/>
<g transform="rotate(30 400 300)"><g transform="scale(1.5 0.75)"><ellipse cx="200" cy="300" rx="90" ry="40" fill="#c0a" stroke="#222" stroke-width="9"/></g></g>
<g transform="matrix(1 0.2 -0.3 1 40 10) skewX(10)"><rect x="500" y="400" width="120" height="90" rx="20" fill="#0aa"/></g>
<polyline points="60 600 120 450 180 610 250 440" fill="none" stroke="#900" stroke-width="14" stroke-linejoin="miter" stroke-miterlimit="10"/>
<line x1="700" y1="80" x2="890" y2="680" stroke="#090" stroke-width="6" stroke-linecap="square"/>
<path d="M600 100 l40 -30 40 30 h30 v60 c10 20 30 20 40 0 s30 -20 40 0 q20 40 40 0 t40 0 a15 10 20 0 1 30 30 A5 5 0 1 0 700 250 z" fill="#e80" stroke="#fff" stroke-width="4"/>
<path d="M300 500 A1 1 0 0 1 420 640" fill="none" stroke="#06c" stroke-width="20"/>
<circle cx="250" cy="200" r="60" style="fill:#0c6;stroke:#063;stroke-width:30"/>
</svg>)svg";
    for (auto [w, h] : {std::pair{900, 700}, {640, 500}, {1301, 1000}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        expectStripsLikeWhole(svg, w, h);
    }
}

// A small picture drawn many times its size: the strips' places are fractions of its units.
TEST(SvgStrips, ASmallPictureDrawnManyTimesItsSizeLooksAsDrawnWhole) {
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
<circle cx="50" cy="50" r="44" fill="#f36" stroke="#fff" stroke-width="3"/><path d="M20 70 Q50 10 80 70" fill="none" stroke="#135" stroke-width="5"/></svg>)svg";
    for (int size : {500, 900, 1237}) {
        SCOPED_TRACE(size);
        expectStripsLikeWhole(svg, size, size);
    }
}

// Square shapes on whole pixels leave no rounding to differ: the strips join into exactly the
// whole picture, down to the colour the transparent pixels beside each join take from their
// neighbours across it.
TEST(SvgStrips, PlainRectanglesJoinExactlyTransparentPixelsByTheJoinsIncluded) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="400">)";
    for (int k = 0; k < 9; ++k) {
        int x = 64 * (k + 1) - (k % 3);  // ending, starting and lying across a join
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(20 + 40 * k) + "\" width=\"" + std::to_string(1 + 30 * (k % 2)) +
               "\" height=\"30\" fill=\"#" + (k % 2 ? "3a6" : "c51") + "\"/>";
    }
    svg += "</svg>";
    SvgStrips::Plan plan;
    ASSERT_TRUE(SvgStrips::plan(svg, 640, 400, plan));
    ASSERT_EQ(plan.strips.size(), 10u);
    SDL_Surface* whole = drawnWhole(svg, 640, 400);
    SDL_Surface* strips = drawnInStrips(plan);
    FrameDifference d = compareFrames(frameOf(whole), frameOf(strips));
    EXPECT_EQ(d.pixels, 0);
    // The joins did take colour across: a transparent pixel left of a rectangle starting on one
    // (k = 3, from x 256 on, where the fifth strip begins).
    Frame f = frameOf(strips);
    SDL_Color left = f.at(255, 150);
    EXPECT_EQ(left.a, 0);
    EXPECT_EQ(left.g, 0xaa);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(strips);
}

// Drawn whole: what is small, files whose outer element cannot be moved exactly, and what
// the image loader would read otherwise than the planner (or than a strip of it); the
// picture comes out as it always did, at the size told for it.
TEST(SvgStrips, PicturesThatCannotBeMovedExactlyAreDrawnWhole) {
    const std::string body = R"(<circle cx="300" cy="300" r="250" fill="#48c"/></svg>)";
    struct Case {
        const char* why;
        std::string svg;
        int w, h;
    } cases[] = {
        {"small", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">)" + body, 300, 300},
        {"other units", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16cm" height="16cm">)" + body, 600, 600},
        {"its own viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 300 300">)" + body, 600, 600},
        {"inherited paint", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" fill="#f00">)" + body, 600, 600},
        {"a way of fitting", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" preserveAspectRatio="none">)" + body, 600, 600},
        {"no outer element", body, 600, 600},
        // what the image loader reads otherwise than the planner would
        {"a NUL byte", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">)") + '\0' +
                           R"(<rect width="600" height="600" fill="#f00"/>)" + body, 600, 600},
        {"an inner svg element", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600"><svg width="300" height="900">)" + body + "</svg>",
         600, 600},
        {"an inner svg element with spaces", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">< svg width="300" height="900"/>)" + body,
         600, 600},
        {"a coordinate near 2e9", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600"><polygon points="10,10 2e9,300 10,590" fill="#0a0"/>)" + body,
         600, 600},
        {"a transform far out", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600"><g transform="scale(3000)"><rect width="90" height="90" fill="#0a0"/></g>)~" + body,
         600, 600},
        {"a '>' in quotes", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" id="a>b">)" + body, 600, 600},
        {"an attribute twice", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600"><rect width="90" height="90" transform="rotate(30)" transform="translate(500 0)"/>)~" + body,
         600, 600},
        {"a length in percent", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600"><circle cx="300" cy="300" r="20%" fill="#0a0"/>)" + body,
         600, 600},
        {"a gradient across the view", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600"><defs><linearGradient id="g" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient></defs><rect width="600" height="600" fill="url(#g)"/>)~" + body,
         600, 600},
        {"an outline not read here", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600"><path d="M290 64 L275 392 Q273 414 250 414 ifZ" fill="#0a0"/>)" + body,
         600, 600},
        {"shapes after the end", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">)" + body + R"(<rect width="90" height="90"/>)", 600, 600},
    };
    fs::path file = fs::temp_directory_path() / ("plimbo-strips-" + std::to_string(::getpid()) + ".svg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SvgStrips::Plan plan;
        EXPECT_FALSE(SvgStrips::plan(c.svg, c.w, c.h, plan));
        std::ofstream(file, std::ios::trunc) << c.svg;
        SDL_Surface* whole = drawnWhole(c.svg, c.w, c.h);
        SDL_Surface* made = PictureRaster::rasteriseAll({{file.string(), c.w, c.h}}, 4, false)[0];
        ASSERT_EQ(made == nullptr, whole == nullptr);
        if (whole) {
            EXPECT_EQ(compareFrames(frameOf(whole), frameOf(made)).pixels, 0);
            // A size told ahead is the size it comes out.
            if (plan.width > 0) {
                EXPECT_EQ(plan.width, whole->w);
                EXPECT_EQ(plan.height, whole->h);
            }
        }
        SDL_FreeSurface(whole);
        SDL_FreeSurface(made);
    }
    fs::remove(file);
}

// Pictures kept in the cache folder between starts: read back as they were made, never from a
// file that is damaged or made from other content.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/render/picture_folder.h"
#include "platform/render/picture_raster.h"
#include "support/cache_folder.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4))
            return false;
    return true;
}

}  // namespace

TEST(PictureCache, APictureIsKeptAndReadBackAsItWasMade) {
    CacheFolder cache;
    std::string svg = shippedAssets() + "/sprites/mascot.svg";
    SDL_Surface* made = PictureRaster::rasterise(svg, 230, 310);
    ASSERT_NE(made, nullptr);
    auto first = PictureRaster::rasteriseAll({{svg, 230, 310}, {svg, 115, 155}}, 2);
    ASSERT_EQ(cache.files().size(), 2u);  // one a size
    EXPECT_TRUE(samePixels(first[0], made));
    auto again = PictureRaster::rasteriseAll({{svg, 230, 310}}, 2);
    EXPECT_TRUE(samePixels(again[0], made));
    // Not kept: nothing is read or written.
    fs::remove_all(cache.dir);
    auto plain = PictureRaster::rasteriseAll({{svg, 230, 310}}, 2, false);
    EXPECT_TRUE(samePixels(plain[0], made));
    EXPECT_FALSE(fs::exists(cache.dir));
    for (auto* s : {made, first[0], first[1], again[0], plain[0]}) SDL_FreeSurface(s);
}

TEST(PictureCache, ADamagedFileOrOtherContentIsNotReadBack) {
    CacheFolder cache;
    fs::path copy = cache.dir.string() + "-art.svg";
    fs::copy_file(shippedAssets() + "/sprites/mascot.svg", copy, fs::copy_options::overwrite_existing);
    SDL_Surface* made = PictureRaster::rasterise(copy.string(), 92, 124);
    SDL_FreeSurface(PictureRaster::rasteriseAll({{copy.string(), 92, 124}}, 1)[0]);
    ASSERT_EQ(cache.files().size(), 1u);
    fs::path kept = cache.files()[0];
    for (auto damage : {std::string("cut short"), std::string("not one"), std::string("too long")}) {
        SCOPED_TRACE(damage);
        std::string bytes;
        {
            std::ifstream in(kept, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::string bad = damage == "cut short" ? bytes.substr(0, bytes.size() / 2) : damage == "not one" ? "PNG?" + bytes.substr(4) : bytes + "x";
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << bad;
        SDL_Surface* s = PictureRaster::rasteriseAll({{copy.string(), 92, 124}}, 1)[0];
        EXPECT_TRUE(samePixels(s, made));
        SDL_FreeSurface(s);
        std::ifstream in(kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);  // made again
    }
    // The same file name with other content is another picture.
    std::ofstream(copy, std::ios::trunc) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="460" height="620"><rect width="460" height="620" fill="#f00"/></svg>)";
    SDL_Surface* red = PictureRaster::rasteriseAll({{copy.string(), 92, 124}}, 1)[0];
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(samePixels(red, made));
    EXPECT_EQ(static_cast<unsigned char*>(red->pixels)[0], 255);
    EXPECT_EQ(cache.files().size(), 2u);
    SDL_FreeSurface(red);
    SDL_FreeSurface(made);
    fs::remove(copy);
}

// The folder keeps to its bound: the pictures read or made least lately go first.
TEST(PictureCache, TheFolderKeepsToItsBoundLettingTheLeastLatelyUsedGo) {
    CacheFolder cache;
    std::string svg = shippedAssets() + "/sprites/mascot.svg";
    for (int w : {40, 60, 80}) SDL_FreeSurface(PictureRaster::rasteriseAll({{svg, w, w * 2}}, 1)[0]);
    ASSERT_EQ(cache.files().size(), 3u);
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (auto& f : cache.files()) fs::last_write_time(f, old);
    SDL_FreeSurface(PictureRaster::rasteriseAll({{svg, 40, 80}}, 1)[0]);  // read again: used lately
    std::uintmax_t total = 0, first = 0;
    for (auto& f : cache.files()) {
        total += fs::file_size(f);
        if (f.string().find("-40x80.") != std::string::npos) first = fs::file_size(f);
    }
    PictureFolder::trim(cache.dir.string(), first + 1);
    auto left = cache.files();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0].string().find("-40x80."), std::string::npos);
    PictureFolder::trim(cache.dir.string(), total);  // within the bound: nothing goes
    EXPECT_EQ(cache.files().size(), 1u);
}

// A full-screen backdrop goes the strip way: one picture or many, on one thread or several,
// it comes out the same, and a later start takes it from the cache folder as it was kept
// there (a kept file changed in its pixels shows the change: nothing was rasterised again).
TEST(PictureCache, ALargePictureIsTheSameOnAnyThreadsAndIsReadBackFromTheFolder) {
    CacheFolder cache;
    std::string svg = shippedAssets() + "/sprites/bg_menu.svg";
    SDL_Surface* alone = PictureRaster::rasterise(svg, 540, 960);
    ASSERT_NE(alone, nullptr);
    auto plain = PictureRaster::rasteriseAll({{svg, 540, 960}}, 1, false);
    EXPECT_TRUE(samePixels(plain[0], alone));
    auto kept = PictureRaster::rasteriseAll({{shippedAssets() + "/sprites/mascot.svg", 100, 130}, {svg, 540, 960}}, 6);
    EXPECT_TRUE(samePixels(kept[1], alone));
    fs::path file;
    for (auto& f : cache.files())
        if (f.string().find("-540x960.") != std::string::npos) file = f;
    ASSERT_FALSE(file.empty());
    {
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(12);  // after the header, the first pixel
        io.write("\x01\x02\x03\x04", 4);
    }
    auto later = PictureRaster::rasteriseAll({{svg, 540, 960}}, 6);
    ASSERT_NE(later[0], nullptr);
    const auto* px = static_cast<const unsigned char*>(later[0]->pixels);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(px), 4), "\x01\x02\x03\x04");
    EXPECT_EQ(std::memcmp(px + 4, static_cast<const unsigned char*>(alone->pixels) + 4, std::size_t(alone->pitch) * alone->h - 4), 0);
    for (auto* s : {alone, plain[0], kept[0], kept[1], later[0]}) SDL_FreeSurface(s);
}

// The renderer builds a frame with textures of the size a picture is told to come out, before
// its pixels are there: every shipped picture comes out just that size, asked at its own shape
// and at shapes it does not fit (it keeps its own), made and read back from the folder.
TEST(PictureCache, TheSizeToldAheadIsTheSizeEveryPictureComesOut) {
    CacheFolder cache;
    std::vector<PictureRaster::Request> asked;
    for (auto& e : fs::directory_iterator(shippedAssets() + "/sprites")) {
        std::string p = e.path().string();
        if (p.size() < 4 || p.compare(p.size() - 4, 4, ".svg") != 0) continue;
        for (auto [w, h] : {std::pair{120, 120}, {860, 1100}, {1080, 300}, {77, 401}}) asked.push_back({p, w, h});
    }
    ASSERT_GT(asked.size(), 40u);
    for (const char* pass : {"made", "read back"}) {
        SCOPED_TRACE(pass);
        std::vector<std::pair<int, int>> told;
        int calls = 0;
        auto out = PictureRaster::rasteriseAll(asked, 6, true, [&](const std::vector<std::pair<int, int>>& s) {
            told = s;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(told.size(), asked.size());
        int known = 0;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            ASSERT_NE(out[i], nullptr) << asked[i].path;
            if (told[i].first == 0) continue;  // only known once drawn
            ++known;
            EXPECT_EQ(told[i], std::pair(out[i]->w, out[i]->h)) << asked[i].path << " at " << asked[i].w << "x" << asked[i].h;
        }
        EXPECT_GT(known, int(asked.size()) / 2);  // the plain outer elements of the shipped art
        for (auto* s : out) SDL_FreeSurface(s);
    }
}

// A picture read back from the folder, or drawn in strips, goes straight into the place given
// for it (a texture's own pixels, rows wider than the picture here), in pieces side by side,
// and comes out over it with the pixels it has in a surface of its own; one given no place
// comes out in a surface of its own.
TEST(PictureCache, APictureReadBackOrDrawnInStripsGoesStraightIntoThePlaceGivenForIt) {
    CacheFolder cache;
    const std::vector<PictureRaster::Request> asked{{shippedAssets() + "/sprites/mascot.svg", 100, 130},
                                                    {shippedAssets() + "/sprites/bg_menu.svg", 540, 960}};
    constexpr int kPitch = 540 * 4 + 64;
    struct Pass {
        std::mutex m;
        std::vector<std::size_t> askedFor;
        std::vector<unsigned char> rows = std::vector<unsigned char>(std::size_t(kPitch) * 960, 0xab);
        PictureRaster::Into into() {
            return [this](std::size_t i) {
                std::lock_guard lock(m);
                askedFor.push_back(i);
                return i == 1 ? PictureRaster::Place{rows.data(), kPitch} : PictureRaster::Place{};
            };
        }
    } drawing, reading;
    SDL_Surface* plain = PictureRaster::rasteriseAll({asked[1]}, 6, false)[0];  // nothing kept, no place
    ASSERT_NE(plain, nullptr);
    auto made = PictureRaster::rasteriseAll(asked, 6, true, {}, drawing.into());
    EXPECT_EQ(std::count(drawing.askedFor.begin(), drawing.askedFor.end(), 1u), 1);  // the backdrop is drawn in strips
    ASSERT_NE(made[1], nullptr);
    EXPECT_EQ(made[1]->pixels, drawing.rows.data());
    EXPECT_TRUE(samePixels(made[1], plain));
    auto read = PictureRaster::rasteriseAll(asked, 6, true, {}, reading.into());
    std::sort(reading.askedFor.begin(), reading.askedFor.end());
    EXPECT_EQ(reading.askedFor, (std::vector<std::size_t>{0, 1}));
    ASSERT_NE(read[1], nullptr);
    EXPECT_EQ(read[1]->pixels, reading.rows.data());
    EXPECT_TRUE(samePixels(read[1], plain));
    for (auto* rows : {&drawing.rows, &reading.rows}) EXPECT_EQ((*rows)[540 * 4], 0xab);  // beyond the row: untouched
    EXPECT_NE(read[0]->pixels, reading.rows.data());
    EXPECT_TRUE(samePixels(read[0], made[0]));
    for (auto* s : {plain, made[0], made[1], read[0], read[1]}) SDL_FreeSurface(s);  // the rows stay theirs
}

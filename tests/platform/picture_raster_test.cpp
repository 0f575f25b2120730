// Pictures kept in the cache folder between starts: read back as they were made, never from a
// file that is damaged, made from other content or not a file of the game's.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

std::string bytesOf(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeBytes(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes; }
fs::file_type typeOf(const fs::path& f) {
    std::error_code ec;
    return fs::symlink_status(f, ec).type();
}
std::uint32_t u32At(const std::string& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void setU32(std::string& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A kept file's head: "PLR2", the size it came out (at 4 and 8), the size asked for, a spare
// word, the content's length and hash (at 24 and 32), the rows' checksum (40), the head's
// own (48); its rows from 56 on.
constexpr std::size_t kRows = 56;

// Whatever a kept file comes to (damaged, cut short, of an older make, another's under its
// name) it is never drawn: the picture is drawn as it is made and its file made again. What
// is not a regular file under a picture's name (a pipe, a socket, a folder, links) is never
// opened, waited on, followed or changed, and the picture is drawn all the same.
TEST(PictureCache, ADamagedOrForeignFileIsNeverDrawnAndIsMadeAgain) {
    CacheFolder cache;
    fs::path copy = cache.dir.string() + "-art.svg", other = cache.dir.string() + "-other.svg", outside = cache.dir.string() + "-outside.rgba";
    fs::copy_file(shippedAssets() + "/sprites/mascot.svg", copy, fs::copy_options::overwrite_existing);
    std::ofstream(other, std::ios::trunc) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="460" height="620"><rect width="460" height="620" fill="#f00"/></svg>)";
    const std::vector<PictureRaster::Request> asked{{copy.string(), 92, 124}, {copy.string(), 46, 62}};
    std::vector<SDL_Surface*> made;
    for (const auto& r : asked) made.push_back(PictureRaster::rasterise(r.path, r.w, r.h));
    auto kept = PictureRaster::rasteriseAll(asked, 2);
    SDL_FreeSurface(PictureRaster::rasteriseAll({{other.string(), 92, 124}}, 1)[0]);
    for (auto* s : kept) SDL_FreeSurface(s);
    fs::path big, half, foreign;
    for (auto& f : cache.files()) {
        std::string n = f.filename().string();
        std::string of = bytesOf(f);
        if (n.find("-92x124.") != std::string::npos && of.compare(kRows, 4, "\xff\x00\x00\xff", 4) == 0) foreign = f;
        else if (n.find("-92x124.") != std::string::npos) big = f;
        else if (n.find("-46x62.") != std::string::npos) half = f;
    }
    ASSERT_FALSE(big.empty() || half.empty() || foreign.empty());
    const std::string good = bytesOf(big), goodHalf = bytesOf(half), foreignBytes = bytesOf(foreign);
    ASSERT_EQ(good.compare(0, 4, "PLR2"), 0);
    ASSERT_EQ(u32At(good, 4), 92u);
    ASSERT_EQ(u32At(good, 8), 124u);
    ASSERT_EQ(good.size(), kRows + 4u * 92 * 124);
    const std::size_t row = 4 * 92, mid = kRows + 60 * row;
    ASSERT_NE(good.compare(mid, row, good, mid + row, row), 0);  // rows 60 and 61 differ
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(5);
    // Outside the folder, a file of this picture as the folder keeps one, but with its middle
    // pixel changed: drawn through a link, it would show.
    std::string outsideBytes;
    {
        std::ifstream in(copy, std::ios::binary);
        std::string content(std::istreambuf_iterator<char>(in), {});
        SDL_Surface* changed = SDL_ConvertSurfaceFormat(made[0], SDL_PIXELFORMAT_RGBA32, 0);
        static_cast<unsigned char*>(changed->pixels)[60 * changed->pitch + 40 * 4] ^= 0x55;
        fs::path there = cache.dir.string() + "-there";
        fs::create_directories(there);
        PictureFolder::Entry e = PictureFolder::entryFor(there.string(), content, 92, 124);
        {
            PictureFolder::Write write(e, changed);
            for (int k = 0; k < write.pieces(); ++k) write.piece(k);
        }
        SDL_FreeSurface(changed);
        outsideBytes = bytesOf(e.file);
        fs::remove_all(there);
    }
    ASSERT_EQ(outsideBytes.size(), good.size());
    ASSERT_NE(outsideBytes, good);

    struct Case {
        const char* what;
        std::function<void()> damage;
        bool regular;  // a file of the game's, made again; else left as it is
    } cases[] = {
        {"width and height swapped", [&] { std::string b = good; setU32(b, 4, 124), setU32(b, 8, 92); writeBytes(big, b); }, true},
        {"half the width, twice the rows", [&] { std::string b = good; setU32(b, 4, 46), setU32(b, 8, 248); writeBytes(big, b); }, true},
        {"the files of two sizes swapped", [&] { writeBytes(big, goodHalf), writeBytes(half, good); }, true},
        {"another picture's file under its name", [&] { writeBytes(big, foreignBytes); }, true},
        {"a byte of a pixel flipped", [&] { std::string b = good; b[mid + 41] ^= 0x10; writeBytes(big, b); }, true},
        {"two rows swapped", [&] { std::string b = good; std::swap_ranges(b.begin() + long(mid), b.begin() + long(mid + row), b.begin() + long(mid + row)); writeBytes(big, b); }, true},
        {"a byte of the content's hash flipped", [&] { std::string b = good; b[33] ^= 1; writeBytes(big, b); }, true},
        {"its checksum changed", [&] { std::string b = good; b[40] ^= 1; writeBytes(big, b); }, true},
        {"a huge size claimed", [&] { std::string b = good; setU32(b, 4, 16384), setU32(b, 8, 16384); writeBytes(big, b); }, true},
        {"cut short", [&] { writeBytes(big, good.substr(0, good.size() / 2)); }, true},
        {"empty", [&] { writeBytes(big, ""); }, true},
        {"a byte too many", [&] { writeBytes(big, good + "x"); }, true},
        {"not one of ours", [&] { writeBytes(big, "PNG?" + good.substr(4)); }, true},
        {"of the older make (no key, no checksum)", [&] { writeBytes(big, "PLR1" + good.substr(4, 8) + good.substr(kRows)); }, true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(big.c_str(), 0600), 0); }, false},
        {"a socket", [&] {
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             ASSERT_LT(big.string().size(), sizeof addr.sun_path);
             std::strcpy(addr.sun_path, big.c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             ::close(fd);
         }, false},
        {"a folder", [&] { fs::create_directory(big); }, false},
        {"a link to a file outside the folder", [&] { fs::create_symlink(outside, big); }, false},
        {"a link to itself", [&] { fs::create_symlink(big, big); }, false},
        {"a link to nothing", [&] { fs::create_symlink(cache.dir / "nowhere", big); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(big, ec);
        writeBytes(big, good);
        writeBytes(half, goodHalf);
        writeBytes(outside, outsideBytes);
        fs::last_write_time(outside, old);
        fs::remove(big);
        c.damage();
        if (c.regular) fs::last_write_time(big, old);
        const fs::file_type type = typeOf(big);
        auto out = PictureRaster::rasteriseAll(asked, 2);
        for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_TRUE(samePixels(out[i], made[i])) << "picture " << i;
        for (auto* s : out) SDL_FreeSurface(s);
        if (c.regular) {
            EXPECT_EQ(bytesOf(big), good);  // made again
            EXPECT_GT(fs::last_write_time(big), old);
        } else {
            EXPECT_EQ(typeOf(big), type);  // left as it was
        }
        EXPECT_EQ(bytesOf(half), goodHalf);
        EXPECT_EQ(bytesOf(outside), outsideBytes);
        EXPECT_EQ(fs::last_write_time(outside), old);
        for (auto& f : cache.files()) EXPECT_EQ(f.string().find(".part"), std::string::npos) << f;
    }
    for (auto* s : made) SDL_FreeSurface(s);
    for (auto& f : {copy, other, outside}) fs::remove(f);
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
    // Only regular files are counted and let go: a pipe, a folder and links stay as they are,
    // and what a link leads to outside the folder is not touched.
    fs::path outside = cache.dir.string() + "-outside";
    std::ofstream(outside) << "not the game's";
    fs::last_write_time(outside, old);
    ASSERT_EQ(::mkfifo((cache.dir / "pipe.rgba").c_str(), 0600), 0);
    fs::create_directory(cache.dir / "folder.rgba");
    fs::create_symlink(outside, cache.dir / "link.rgba");
    fs::create_symlink(cache.dir / "loop.rgba", cache.dir / "loop.rgba");
    PictureFolder::trim(cache.dir.string(), 0);
    std::vector<std::string> names;
    for (auto& f : cache.files()) names.push_back(f.filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder.rgba", "link.rgba", "loop.rgba", "pipe.rgba"}));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(fs::last_write_time(outside), old);
    fs::remove(outside);
}

// A full-screen backdrop goes the strip way: one picture or many, on one thread or several,
// it comes out the same, and a later start takes it from the cache folder as it was kept
// there (a file kept with its first pixel changed shows the change: nothing was rasterised
// again).
TEST(PictureCache, ALargePictureIsTheSameOnAnyThreadsAndIsReadBackFromTheFolder) {
    CacheFolder cache;
    std::string svg = shippedAssets() + "/sprites/bg_menu.svg";
    SDL_Surface* alone = PictureRaster::rasterise(svg, 540, 960);
    ASSERT_NE(alone, nullptr);
    auto plain = PictureRaster::rasteriseAll({{svg, 540, 960}}, 1, false);
    EXPECT_TRUE(samePixels(plain[0], alone));
    auto kept = PictureRaster::rasteriseAll({{shippedAssets() + "/sprites/mascot.svg", 100, 130}, {svg, 540, 960}}, 6);
    EXPECT_TRUE(samePixels(kept[1], alone));
    bool keptThere = false;
    for (auto& f : cache.files()) keptThere = keptThere || f.string().find("-540x960.") != std::string::npos;
    ASSERT_TRUE(keptThere);
    {
        // The file kept anew, as the folder keeps it, with its first pixel changed.
        std::ifstream in(svg, std::ios::binary);
        std::string content(std::istreambuf_iterator<char>(in), {});
        SDL_Surface* changed = SDL_ConvertSurfaceFormat(alone, SDL_PIXELFORMAT_RGBA32, 0);
        std::memcpy(changed->pixels, "\x01\x02\x03\x04", 4);
        {
            PictureFolder::Write write(PictureFolder::entryFor(cache.dir.string(), content, 540, 960), changed);
            for (int k = 0; k < write.pieces(); ++k) write.piece(k);
        }  // in place
        SDL_FreeSurface(changed);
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

// A batch started on the page's thread reads its files there first (in the browser a thread's
// file access waits for that thread): what was read is what is drawn, whole or in strips,
// kept or not, even once the file is gone.
TEST(PictureCache, PicturesReadAheadAreMadeFromWhatWasRead) {
    CacheFolder cache;
    fs::path dir = cache.dir.string() + "-read-ahead";
    fs::create_directories(dir);
    struct Row {
        const char* sprite;
        int w, h;
    } rows[] = {{"mascot", 230, 310}, {"bg_menu", 824, 1465}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sprite);
        std::string shipped = shippedAssets() + "/sprites/" + row.sprite + ".svg";
        SDL_Surface* made = PictureRaster::rasterise(shipped, row.w, row.h);
        ASSERT_NE(made, nullptr);
        fs::path copy = dir / (std::string(row.sprite) + ".svg");
        fs::copy_file(shipped, copy, fs::copy_options::overwrite_existing);
        for (bool kept : {false, true}) {
            std::vector<PictureRaster::Request> list{{copy.string(), row.w, row.h}};
            PictureRaster::readAhead(list);
            ASSERT_FALSE(list[0].text.empty());
            fs::remove(copy);
            auto out = PictureRaster::rasteriseAll(list, 3, kept);
            EXPECT_TRUE(samePixels(out[0], made)) << (kept ? "kept" : "not kept");
            if (out[0]) SDL_FreeSurface(out[0]);
            fs::copy_file(shipped, copy, fs::copy_options::overwrite_existing);
        }
        SDL_FreeSurface(made);
    }
    fs::remove_all(dir);
}

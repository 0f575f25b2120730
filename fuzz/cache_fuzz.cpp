// The cache folder's reader on any file under a picture's name. Whatever the file holds, the
// picture drawn is the one the picture's file makes, of the size told before it was drawn,
// and the folder keeps it rightly afterwards. An input whose first byte is even is the whole
// kept file; an odd one edits the file the folder keeps for the picture: the next two bytes
// change its length (cut short or grown), then each three bytes flip bits of one byte
// (a 16-bit offset, the bits), so that the fuzzer works near a file that is nearly right.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "platform/render/picture_folder.h"
#include "platform/render/picture_raster.h"

namespace {
const char kPicture[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="24">)"
                        R"(<rect x="2" y="3" width="20" height="12" fill="#c36" opacity="0.8"/><circle cx="20" cy="14" r="8" fill="#3a9"/></svg>)";
constexpr int kW = 30, kH = 24;

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "cache: %s\n", what);
    std::abort();
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + std::size_t(y) * std::size_t(a->pitch),
                        static_cast<const char*>(b->pixels) + std::size_t(y) * std::size_t(b->pitch), std::size_t(a->w) * 4) != 0)
            return false;
    return true;
}

struct Setting {
    std::string svg, dir;
    PictureFolder::Entry entry;
    SDL_Surface* made = nullptr;  // the picture as its file makes it
    std::string kept;             // its file in the folder, as the folder writes it
};

const Setting& setting() {
    static const Setting s = [] {
        Setting s;
        s.svg = fuzz::scratch() + "/kept.svg";
        fuzz::write(s.svg, reinterpret_cast<const uint8_t*>(kPicture), sizeof kPicture - 1);
        s.dir = fuzz::freshDir("pictures");
        s.entry = PictureFolder::entryFor(s.dir, std::string(kPicture, sizeof kPicture - 1), kW, kH);
        s.made = PictureRaster::rasterise(s.svg, kW, kH);
        PictureFolder::setDir(s.dir);
        SDL_FreeSurface(PictureRaster::rasteriseAll({{s.svg, kW, kH}}, 1)[0]);
        std::ifstream in(s.entry.file, std::ios::binary);
        s.kept.assign(std::istreambuf_iterator<char>(in), {});
        if (!s.made || s.kept.empty()) finding("the picture cannot be made and kept");
        return s;
    }();
    return s;
}

// The picture read through the folder, with the file holding `bytes`.
void readWith(const std::string& bytes) {
    const Setting& s = setting();
    fuzz::write(s.entry.file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::vector<std::pair<int, int>> told;
    SDL_Surface* out = PictureRaster::rasteriseAll({{s.svg, kW, kH}}, 1, true, [&](const std::vector<std::pair<int, int>>& t) { told = t; })[0];
    if (!samePixels(out, s.made)) finding("drawn otherwise than its file makes it");
    if (told.size() != 1 || (told[0].first > 0 && told[0] != std::pair(out->w, out->h))) finding("came out another size than told");
    SDL_FreeSurface(out);
    if (PictureFolder::headOf(s.entry).w != s.made->w) finding("not kept rightly afterwards");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Setting& s = setting();
    std::string bytes;
    if (data[0] % 2 == 0) {
        bytes = fuzz::text(data + 1, size - 1);
    } else {
        bytes = s.kept;
        if (size >= 3) {
            int change = int(int8_t(data[1])) * 256 + data[2];  // -32768 to 32767 bytes
            long length = std::max(0L, long(bytes.size()) + change / 8);
            bytes.resize(std::size_t(length), '\0');
        }
        for (size_t i = 3; i + 3 <= size; i += 3) {
            std::size_t at = (std::size_t(data[i]) << 8 | data[i + 1]);
            if (!bytes.empty()) bytes[at % bytes.size()] = char(bytes[at % bytes.size()] ^ data[i + 2]);
        }
    }
    readWith(bytes);
    Log::clear();
    return 0;
}

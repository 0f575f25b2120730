#include "picture_raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {
std::mutex g_dirMutex;
std::string g_cacheDir;

bool isSvg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = std::move(s).str();
    return true;
}

SDL_Surface* fromSvgText(const std::string& text, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

SDL_Surface* whole(const std::string& path, const std::string* text, int w, int h) {
    if (isSvg(path)) {
        if (text) return fromSvgText(*text, w, h);
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        return s;
    }
    return IMG_Load(path.c_str());
}

// ---- the cache folder: one file a picture, "PLR1", width, height, then RGBA rows
constexpr char kMagic[4] = {'P', 'L', 'R', '1'};

std::string cacheFile(const std::string& dir, const std::string& content, int w, int h) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : content) hash = (hash ^ c) * 1099511628211ull;
    char name[96];
    std::snprintf(name, sizeof name, "/%016llx-%zu-%dx%d.rgba", static_cast<unsigned long long>(hash), content.size(), w, h);
    return dir + name;
}

SDL_Surface* readCached(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    char magic[4];
    std::uint32_t wh[2];
    if (!in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !in.read(reinterpret_cast<char*>(wh), sizeof wh)) return nullptr;
    if (wh[0] == 0 || wh[1] == 0 || wh[0] > 16384 || wh[1] > 16384) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(wh[0]), int(wh[1]), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    bool ok = true;
    if (s->pitch == s->w * 4)
        ok = bool(in.read(static_cast<char*>(s->pixels), std::streamsize(s->pitch) * s->h));
    else
        for (int y = 0; ok && y < s->h; ++y)
            ok = bool(in.read(static_cast<char*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch), std::streamsize(s->w) * 4));
    if (!ok || in.peek() != std::char_traits<char>::eof()) {  // cut short or too long: not ours
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // lately used: kept longest
    return s;
}

}  // namespace

void PictureRaster::trimFolder(const std::string& dir, unsigned long long keep) {
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::uintmax_t size = it->file_size(ec);
        if (ec) continue;
        total += size;
        files.push_back({it->last_write_time(ec), it->path()});
    }
    std::sort(files.begin(), files.end());
    for (auto& [t, f] : files) {
        if (total <= keep) break;
        std::uintmax_t size = fs::file_size(f, ec);
        if (fs::remove(f, ec)) total -= std::min(total, size);
    }
}

namespace {

// Written beside and renamed into place, so that a reader never sees half a file.
void writeCached(const std::string& file, SDL_Surface* s) {
    SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return;
    std::string tmp = file + ".part" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        std::uint32_t wh[2] = {std::uint32_t(c->w), std::uint32_t(c->h)};
        out.write(kMagic, 4);
        out.write(reinterpret_cast<const char*>(wh), sizeof wh);
        if (c->pitch == c->w * 4)
            out.write(static_cast<const char*>(c->pixels), std::streamsize(c->pitch) * c->h);  // in one piece
        else
            for (int y = 0; y < c->h; ++y) out.write(static_cast<const char*>(c->pixels) + std::size_t(y) * std::size_t(c->pitch), std::streamsize(c->w) * 4);
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            if (c != s) SDL_FreeSurface(c);
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) fs::remove(tmp, ec);
    if (c != s) SDL_FreeSurface(c);
}

}  // namespace

void PictureRaster::setCacheDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    g_cacheDir = dir;
}
std::string PictureRaster::cacheDir() {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    return g_cacheDir;
}

bool PictureRaster::keepInFolder(const Request& r) {
    std::string dir = cacheDir(), text;
    if (dir.empty() || !readFile(r.path, text)) return false;
    std::string file = cacheFile(dir, text, r.w, r.h);
    std::error_code ec;
    if (fs::exists(file, ec)) return true;
    fs::create_directories(dir, ec);
    SDL_Surface* s = whole(r.path, isSvg(r.path) ? &text : nullptr, r.w, r.h);
    if (!s) return false;
    writeCached(file, s);
    SDL_FreeSurface(s);
    return fs::exists(file, ec);
}

SDL_Surface* PictureRaster::rasterise(const std::string& path, int w, int h) { return whole(path, nullptr, w, h); }

std::vector<SDL_Surface*> PictureRaster::rasteriseAll(const std::vector<Request>& list, unsigned threads, bool kept) {
    std::string dir;
    if (kept) {
        std::lock_guard<std::mutex> lock(g_dirMutex);
        dir = g_cacheDir;
    }
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir)) dir.clear();
    }
    if (!dir.empty()) {
        static std::once_flag trimmed;  // once a run, before anything is added
        std::call_once(trimmed, [&] { trimFolder(dir, kFolderBytes); });
    }
    std::vector<SDL_Surface*> out(list.size(), nullptr);
    // The largest first: the small ones fill in beside them.
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return std::int64_t(list[a].w) * list[a].h > std::int64_t(list[b].w) * list[b].h; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k; (k = next++) < order.size();) {
            std::size_t i = order[k];
            const Request& r = list[i];
            std::string text, cached;
            if (!dir.empty() && readFile(r.path, text)) {
                cached = cacheFile(dir, text, r.w, r.h);
                if ((out[i] = readCached(cached))) continue;
            }
            out[i] = whole(r.path, text.empty() || !isSvg(r.path) ? nullptr : &text, r.w, r.h);
            if (out[i] && !cached.empty()) writeCached(cached, out[i]);
        }
    };
    unsigned n = std::min<unsigned>(std::max(1u, threads), unsigned(std::max<std::size_t>(1, list.size())));
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < n; ++k)
        pool.emplace_back([&] {
            work();
            SDL_TLSCleanup();  // the image loaders may have left an error message for this thread
        });
    work();
    for (auto& t : pool) t.join();
    return out;
}

/*
 * Turns picture files into SDL surfaces, on several threads, and can keep the pixels in a cache
 * folder for later runs. rasteriseAll() carries the work: it reads back kept pictures, splits the
 * remaining SVGs into strips where a plan allows, draws strips and whole pictures as one pool of
 * jobs, then joins and stores the results. rasterise() and keepInFolder() are one-picture calls
 * into it. The folder's path is shared state behind a mutex; the worker threads otherwise write
 * only to the slots of their own index.
 */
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

#include "svg_strips.h"

namespace fs = std::filesystem;

namespace {
std::mutex g_dirMutex;
std::string g_cacheDir;

// Case matters, and a bare ".svg" doesn't count.
bool isSvg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = std::move(s).str();
    return true;
}

// The RWops reads straight from text without copying it, so text must live until the load returns.
// The loader doesn't close the RWops.
SDL_Surface* fromSvgText(const std::string& text, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// Only an SVG is drawn at w by h; other formats come back at their own size. A null text makes an
// SVG load from its path.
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

// Named after the content, its length and the asked size, not the path: an edited picture gets a
// new name instead of stale pixels, and equal files share one entry.
std::string cacheFile(const std::string& dir, const std::string& content, int w, int h) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : content) hash = (hash ^ c) * 1099511628211ull;
    char name[96];
    std::snprintf(name, sizeof name, "/%016llx-%zu-%dx%d.rgba", static_cast<unsigned long long>(hash), content.size(), w, h);
    return dir + name;
}

// Null means "draw it anew", whether the file is absent, damaged or of another format.
SDL_Surface* readCached(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    char magic[4];
    std::uint32_t wh[2];
    if (!in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !in.read(reinterpret_cast<char*>(wh), sizeof wh)) return nullptr;
    // Checked before the surface is made, so a damaged header can't ask for a huge one.
    if (wh[0] == 0 || wh[1] == 0 || wh[0] > 16384 || wh[1] > 16384) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(wh[0]), int(wh[1]), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    bool ok = true;
    // SDL may pad its rows while the file holds none, so a padded surface is filled row by row.
    if (s->pitch == s->w * 4)
        ok = bool(in.read(static_cast<char*>(s->pixels), std::streamsize(s->pitch) * s->h));
    else
        for (int y = 0; ok && y < s->h; ++y)
            ok = bool(in.read(static_cast<char*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch), std::streamsize(s->w) * 4));
    if (!ok || in.peek() != std::char_traits<char>::eof()) {  // cut short or too long: not ours
        SDL_FreeSurface(s);
        return nullptr;
    }
    // A failure here is ignored: the pixels are good, and only the file's place in the trimming
    // order suffers.
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // lately used: kept longest
    return s;
}

}  // namespace

// Removes the files longest unused until at most `keep` bytes remain. With sizes 40, 30 and 50
// from oldest to newest and keep 90, the total of 120 drops to 80 after the first and the rest
// stay.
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
        // The total is unsigned; min keeps it from wrapping below zero if a size has changed or
        // couldn't be read.
        if (fs::remove(f, ec)) total -= std::min(total, size);
    }
}

namespace {

// Written beside and renamed into place, so that a reader never sees half a file.
void writeCached(const std::string& file, SDL_Surface* s) {
    // c is either s itself or a converted copy. Only the copy is freed here, as s still belongs to
    // the caller.
    SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return;
    // Process and thread are part of the name so that writers of the same picture don't share a
    // temporary file.
    std::string tmp = file + ".part" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        // The inner block closes the stream before the rename.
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

namespace {
// fn(0) .. fn(count - 1) on at most `threads` threads, this one among them.
template <class F>
void inParallel(std::size_t count, unsigned threads, F fn) {
    // Threads draw the next index from one counter, so each index runs once and a thread with
    // short jobs simply takes more of them.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) fn(i);
    };
    // No more threads than jobs: 3 jobs with 8 allowed use 3. With no jobs this thread alone finds
    // nothing to do.
    unsigned n = unsigned(std::min<std::size_t>(std::max(1u, threads), std::max<std::size_t>(1, count)));
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < n; ++k)
        pool.emplace_back([&] {
            work();
            SDL_TLSCleanup();  // the image loaders may have left an error message for this thread
        });
    work();
    // The workers refer to locals of this call, so it can't return before they end.
    for (auto& t : pool) t.join();
}
}  // namespace

SDL_Surface* PictureRaster::rasterise(const std::string& path, int w, int h) {
    // Skips the cache folder both ways. The surface may be null, and the caller frees it.
    return rasteriseAll({{path, w, h}}, std::max(1u, std::thread::hardware_concurrency()), false)[0];
}

// True means the file is in the folder. As writeCached() reports no failure, the result is read
// from the folder itself.
bool PictureRaster::keepInFolder(const Request& r) {
    std::string dir = cacheDir(), text;
    if (dir.empty() || !readFile(r.path, text)) return false;
    std::string file = cacheFile(dir, text, r.w, r.h);
    std::error_code ec;
    if (fs::exists(file, ec)) return true;
    // The same way a start would make it (large pictures in strips), so that a picture
    // prepared here is the very one an unprepared switch would draw; on this thread only.
    SDL_Surface* s = rasteriseAll({r}, 1, true)[0];
    if (!s) return false;
    SDL_FreeSurface(s);
    return fs::exists(file, ec);
}

// The result keeps the list's order, with null where a picture couldn't be made; the caller frees
// the surfaces.
std::vector<SDL_Surface*> PictureRaster::rasteriseAll(const std::vector<Request>& list, unsigned threads, bool kept) {
    // An empty dir means no caching for this whole call. It is copied once, so a setCacheDir()
    // meanwhile doesn't split the work between two folders.
    std::string dir;
    if (kept) {
        std::lock_guard<std::mutex> lock(g_dirMutex);
        dir = g_cacheDir;
    }
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        // A folder that can't be made only costs the caching; the pictures are still drawn.
        if (!fs::is_directory(dir)) dir.clear();
    }
    if (!dir.empty()) {
        static std::once_flag trimmed;  // once a run, before anything is added
        std::call_once(trimmed, [&] { trimFolder(dir, kFolderBytes); });
    }
    // One for each request, at the same index as in list and out.
    struct Picture {
        std::string text, cached;
        SvgStrips::Plan plan;  // no strips: drawn whole
        std::vector<SDL_Surface*> parts;
        bool made = false;  // not read back
    };
    std::vector<Picture> pics(list.size());
    std::vector<SDL_Surface*> out(list.size(), nullptr);
    // Read back what was kept; find which of the rest are drawn in strips.
    inParallel(list.size(), threads, [&](std::size_t i) {
        const Request& r = list[i];
        Picture& p = pics[i];
        bool svg = isSvg(r.path);
        // An SVG's text is needed for drawing anyway; other formats are read here only when a
        // folder is in use, for the content in the file name.
        if ((svg || !dir.empty()) && readFile(r.path, p.text) && !dir.empty()) {
            p.cached = cacheFile(dir, p.text, r.w, r.h);
            if ((out[i] = readCached(p.cached))) return;
        }
        // A planned picture gets one empty slot for each strip; parts left empty sends it down the
        // whole-picture way below.
        if (svg && !p.text.empty() && SvgStrips::plan(p.text, r.w, r.h, p.plan)) p.parts.assign(p.plan.strips.size(), nullptr);
    });
    // Every strip and every picture drawn whole, the largest first: the small ones fill in
    // beside them.
    struct Job {
        std::size_t pic;
        int strip;  // -1: the whole picture
        long long pixels;
    };
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (out[i]) continue;
        Picture& p = pics[i];
        p.made = true;
        if (p.parts.empty())
            jobs.push_back({i, -1, (long long)list[i].w * list[i].h});
        else
            for (std::size_t k = 0; k < p.plan.strips.size(); ++k) jobs.push_back({i, int(k), (long long)p.plan.strips[k].w * p.plan.height});
    }
    // A strip of 500 by 2000 (1,000,000 pixels) goes before a picture of 900 by 900 (810,000).
    // Starting a large job last would leave the other threads idle while it finishes.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.pixels > b.pixels; });
    inParallel(jobs.size(), threads, [&](std::size_t j) {
        const Job& job = jobs[j];
        Picture& p = pics[job.pic];
        const Request& r = list[job.pic];
        // Without text read earlier, whole() gets null and opens the path itself.
        if (job.strip < 0)
            out[job.pic] = whole(r.path, p.text.empty() || !isSvg(r.path) ? nullptr : &p.text, r.w, r.h);
        else
            p.parts[std::size_t(job.strip)] = SvgStrips::rasterise(p.plan, std::size_t(job.strip));
    });
    // The strips joined, and what was made kept for later starts.
    inParallel(list.size(), threads, [&](std::size_t i) {
        Picture& p = pics[i];
        if (!p.made) return;
        if (!p.parts.empty()) {
            out[i] = SvgStrips::join(p.plan, p.parts);
            // SDL_FreeSurface accepts null, so strips that failed need no check.
            for (SDL_Surface* s : p.parts) SDL_FreeSurface(s);
            if (!out[i]) out[i] = whole(list[i].path, &p.text, list[i].w, list[i].h);  // a strip failed: the plain way
        }
        // p.cached is empty without a folder or when the file couldn't be read, and then nothing
        // is stored.
        if (out[i] && p.made && !p.cached.empty()) writeCached(p.cached, out[i]);
    });
    return out;
}

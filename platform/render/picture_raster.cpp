#include "platform/render/picture_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <semaphore>
#include <sstream>

#include "platform/os/main_loop.h"
#include "platform/render/picture_folder.h"
#include "platform/render/svg_strips.h"

namespace fs = std::filesystem;

namespace {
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

}  // namespace

namespace {
// Pieces of work running at once in the whole program, however many batches run beside each
// other: one a core but the main thread's, which builds a frame meanwhile.
std::counting_semaphore<>& runningAtOnce() {
    static std::counting_semaphore<> slots(std::ptrdiff_t(std::max(1u, MainLoop::helperThreads())));
    return slots;
}
struct Slot {
    Slot() { runningAtOnce().acquire(); }
    ~Slot() { runningAtOnce().release(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
};

// fn(0) .. fn(count - 1) on at most `threads` threads, this one among them.
template <class F>
void inParallel(std::size_t count, unsigned threads, F fn) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) {
            Slot slot;
            fn(i);
        }
    };
    unsigned n = unsigned(std::min<std::size_t>(std::max(1u, threads), std::max<std::size_t>(1, count)));
    // Beside: in the browser its threads are the page's few, made before the game started.
    std::vector<std::unique_ptr<Beside>> pool;
    for (unsigned k = 1; k < n; ++k) pool.push_back(std::make_unique<Beside>(work));
    work();
    pool.clear();  // each waits for its thread's end
}
}  // namespace

SDL_Surface* PictureRaster::rasterise(const std::string& path, int w, int h) {
    return rasteriseAll({{path, w, h}}, MainLoop::helperThreads() + 1, false)[0];
}

struct PictureRaster::Steps::State {
    Request r;
    std::string text;
    SvgStrips::Plan plan;
    bool strips = false, failed = false, done = false;
    std::size_t next = 0;
    SDL_Surface* out = nullptr;
};

PictureRaster::Steps::Steps(const std::string& path, int w, int h) : s_(std::make_unique<State>()) {
    s_->r = {path, w, h};
    // Planned as rasteriseAll plans it, so the strips are the ones it would draw.
    if (isSvg(path) && readFile(path, s_->text) && SvgStrips::plan(s_->text, w, h, s_->plan) && !s_->plan.strips.empty())
        s_->strips = true;
}

PictureRaster::Steps::~Steps() {
    if (s_->out) SDL_FreeSurface(s_->out);
}

bool PictureRaster::Steps::step() {
    State& s = *s_;
    if (s.done) return false;
    if (!s.strips) {
        s.out = whole(s.r.path, s.text.empty() ? nullptr : &s.text, s.r.w, s.r.h);
        s.done = true;
        return false;
    }
    if (!s.out) s.out = SDL_CreateRGBSurfaceWithFormat(0, s.plan.width, s.plan.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s.out) {
        s.failed = true;
    } else {
        SDL_Surface* part = SvgStrips::rasterise(s.plan, s.next);
        if (!SvgStrips::place(s.plan, s.next, part, s.out)) s.failed = true;
        if (part) SDL_FreeSurface(part);
    }
    if (!s.failed && ++s.next < s.plan.strips.size()) return true;
    if (!s.failed) {
        SvgStrips::fillSeams(s.plan, s.out);
    } else {  // a strip failed: the plain way, as rasteriseAll does
        if (s.out) SDL_FreeSurface(s.out);
        s.out = whole(s.r.path, &s.text, s.r.w, s.r.h);
    }
    s.done = true;
    return false;
}

SDL_Surface* PictureRaster::Steps::take() {
    SDL_Surface* out = s_->out;
    s_->out = nullptr;
    return out;
}

bool PictureRaster::keepInFolder(const Request& r) {
    std::string dir = PictureFolder::dir(), text;
    if (dir.empty() || !readFile(r.path, text)) return false;
    PictureFolder::Entry entry = PictureFolder::entryFor(dir, text, r.w, r.h);
    if (PictureFolder::headOf(entry).w > 0) return true;  // its pixels are checked when it is read
    // The same way a start would make it (large pictures in strips), so that a picture
    // prepared here is the very one an unprepared switch would draw; on this thread only.
    SDL_Surface* s = rasteriseAll({r}, 1, true)[0];
    if (!s) return false;
    SDL_FreeSurface(s);
    return PictureFolder::headOf(entry).w > 0;
}

void PictureRaster::readAhead(std::vector<Request>& list) {
    for (Request& r : list)
        if (r.text.empty() && isSvg(r.path) && !readFile(r.path, r.text)) r.text.clear();
}

std::vector<SDL_Surface*> PictureRaster::rasteriseAll(const std::vector<Request>& list, unsigned threads, bool kept, const Sized& sized,
                                                      const Into& into) {
    std::string dir = kept ? PictureFolder::dir() : std::string();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir)) dir.clear();
    }
    if (!dir.empty()) {
        static std::once_flag trimmed;  // once a run, before anything is added
        std::call_once(trimmed, [&] { PictureFolder::trim(dir, PictureFolder::kBytes); });
    }
    struct Picture {
        std::string text;
        PictureFolder::Entry cached;  // no file: not kept
        SvgStrips::Plan plan;  // no strips: drawn whole
        bool strips = false;
        // Each strip goes into the whole picture as soon as it is made, on its thread; the
        // first one to finish makes the picture.
        std::once_flag begun;
        SDL_Surface* whole = nullptr;
        std::atomic<bool> failed{false};
        bool made = false;  // not read back
        PictureFolder::Kept kept;         // what its file in the folder says, from its head
        std::atomic<std::uint64_t> sum{0};  // of the rows read back
        std::once_flag placed;            // where it is read back to, decided
        SDL_Surface* read = nullptr;
        std::atomic<bool> seeThrough{false};  // a pixel read back is not opaque
    };
    std::vector<Picture> pics(list.size());
    std::vector<SDL_Surface*> out(list.size(), nullptr);
    auto plan = [&](std::size_t i) {
        const Request& r = list[i];
        Picture& p = pics[i];
        if (isSvg(r.path) && !p.text.empty() && SvgStrips::plan(p.text, r.w, r.h, p.plan)) p.strips = true;
    };
    // Which were kept (their heads only: the sizes are told before any pixels are read);
    // which of the rest are drawn in strips.
    inParallel(list.size(), threads, [&](std::size_t i) {
        const Request& r = list[i];
        Picture& p = pics[i];
        auto read = [&] { return r.text.empty() ? readFile(r.path, p.text) : (p.text = r.text, true); };
        if ((isSvg(r.path) || !dir.empty()) && read() && !dir.empty()) {
            p.cached = PictureFolder::entryFor(dir, p.text, r.w, r.h);
            if ((p.kept = PictureFolder::headOf(p.cached)).w > 0) return;
        }
        plan(i);
    });
    if (sized) {
        std::vector<std::pair<int, int>> sizes(list.size(), {0, 0});
        for (std::size_t i = 0; i < list.size(); ++i)
            if (pics[i].kept.w > 0) sizes[i] = {pics[i].kept.w, pics[i].kept.h};
            else if (isSvg(list[i].path) && pics[i].plan.width > 0) sizes[i] = {pics[i].plan.width, pics[i].plan.height};
        sized(sizes);
    }
    // Read back what was kept, the largest first, in pieces side by side; one that cannot be
    // read after all is made as if it were not.
    struct Piece {
        std::size_t pic;
        int y0, y1;
    };
    std::vector<Piece> reads;
    {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (pics[i].kept.w > 0) order.push_back(i);
        auto area = [&](std::size_t i) { return (long long)pics[i].kept.w * pics[i].kept.h; };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
        for (std::size_t i : order) {
            auto [w, h, sum] = pics[i].kept;
            for (int y = 0, n = PictureFolder::rowsAPiece(w); y < h; y += n) reads.push_back({i, y, std::min(h, y + n)});
        }
    }
    inParallel(reads.size(), threads, [&](std::size_t j) {
        const Piece& r = reads[j];
        Picture& p = pics[r.pic];
        std::call_once(p.placed, [&] {
            auto [w, h, sum] = p.kept;
            Place at = into ? into(r.pic) : Place{};
            p.read = at.pixels ? SDL_CreateRGBSurfaceWithFormatFrom(at.pixels, w, h, 32, at.pitch, SDL_PIXELFORMAT_RGBA32)
                               : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        });
        std::uint64_t sum = 0;
        if (!p.read || !PictureFolder::readRows(p.cached.file, p.read, r.y0, r.y1, sum)) {
            p.failed = true;
            return;
        }
        p.sum += sum;
        for (int y = r.y0; y < r.y1 && !p.seeThrough; ++y) {
            const auto* row = static_cast<const unsigned char*>(p.read->pixels) + std::size_t(y) * std::size_t(p.read->pitch);
            for (int x = 0; x < p.read->w; ++x)
                if (row[x * 4 + 3] != 255) {
                    p.seeThrough = true;
                    break;
                }
        }
    });
    for (std::size_t i = 0; i < list.size(); ++i) {
        Picture& p = pics[i];
        if (p.kept.w <= 0) continue;
        // Its rows must add up to what its head says: else it is made again, and kept anew.
        if (p.read && !p.failed && PictureFolder::whole(p.cached, p.kept, p.sum)) {
            out[i] = p.read;
            if (!p.seeThrough) SDL_SetSurfaceBlendMode(p.read, SDL_BLENDMODE_NONE);  // every pixel opaque
            PictureFolder::used(p.cached.file);  // lately used: kept longest
            continue;
        }
        if (p.read) SDL_FreeSurface(p.read);
        p.failed = false;
        plan(i);
    }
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
        if (!p.strips)
            jobs.push_back({i, -1, (long long)list[i].w * list[i].h});
        else
            for (std::size_t k = 0; k < p.plan.strips.size(); ++k) jobs.push_back({i, int(k), (long long)p.plan.strips[k].w * p.plan.height});
    }
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.pixels > b.pixels; });
    inParallel(jobs.size(), threads, [&](std::size_t j) {
        const Job& job = jobs[j];
        Picture& p = pics[job.pic];
        const Request& r = list[job.pic];
        if (job.strip < 0)
            out[job.pic] = whole(r.path, p.text.empty() || !isSvg(r.path) ? nullptr : &p.text, r.w, r.h);
        else {
            SDL_Surface* part = SvgStrips::rasterise(p.plan, std::size_t(job.strip));
            std::call_once(p.begun, [&] {
                // Straight into the place given for it, where there is one (every column of it
                // is drawn by one strip or another): it is not held twice meanwhile.
                // A place given for a picture read back of another size is not its place.
                bool fits = p.kept.w <= 0 || (p.kept.w == p.plan.width && p.kept.h == p.plan.height);
                Place at = into && fits ? into(job.pic) : Place{};
                p.whole = at.pixels ? SDL_CreateRGBSurfaceWithFormatFrom(at.pixels, p.plan.width, p.plan.height, 32, at.pitch, SDL_PIXELFORMAT_RGBA32)
                                    : SDL_CreateRGBSurfaceWithFormat(0, p.plan.width, p.plan.height, 32, SDL_PIXELFORMAT_RGBA32);
            });
            if (!SvgStrips::place(p.plan, std::size_t(job.strip), part, p.whole)) p.failed = true;
            if (part) SDL_FreeSurface(part);
        }
    });
    // The seams of the strips filled in.
    std::vector<std::unique_ptr<PictureFolder::Write>> writes(list.size());
    inParallel(list.size(), threads, [&](std::size_t i) {
        Picture& p = pics[i];
        if (!p.made) return;
        if (p.strips) {
            if (p.whole && !p.failed) {
                SvgStrips::fillSeams(p.plan, p.whole);
                out[i] = p.whole;
            } else {
                if (p.whole) SDL_FreeSurface(p.whole);
                out[i] = whole(list[i].path, &p.text, list[i].w, list[i].h);  // a strip failed: the plain way
            }
        }
        if (out[i] && !p.cached.file.empty()) writes[i] = std::make_unique<PictureFolder::Write>(p.cached, out[i]);
    });
    // What was made kept for later starts, every picture's rows in pieces side by side.
    std::vector<std::pair<std::size_t, int>> pieces;
    for (std::size_t i = 0; i < writes.size(); ++i)
        for (int k = 0; writes[i] && k < writes[i]->pieces(); ++k) pieces.push_back({i, k});
    inParallel(pieces.size(), threads, [&](std::size_t j) { writes[pieces[j].first]->piece(pieces[j].second); });
    writes.clear();  // each renamed into place once whole
    return out;
}

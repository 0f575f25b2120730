#include "platform/outside/gallery.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/log.h"
#include "platform/os/main_loop.h"
#include "platform/os/photo_files.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/scene/world_part.h"

namespace {

struct Job {
    World* world = nullptr;
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    std::string folder, name;
    bool callback = false;
    std::shared_ptr<std::atomic<bool>> done;
};

// One worker at a time takes the saves in order; it ends when there is nothing left to do.
struct Queue {
    std::mutex m;
    std::condition_variable idle;
    std::deque<Job> jobs;
    int inFlight = 0;
    bool running = false;
    std::unique_ptr<Beside> worker;  // where there are no threads, it has done its work already
    ~Queue() {
        Gallery::waitIdle();
    }
};
// A world waits for the photos in flight before it goes (they post back to it); a photo's copy
// of the frame takes the room of the renderer's layer of what holds still while it is held.
struct PhotosInFlight : WorldPart {
    explicit PhotosInFlight(World& w) : world(w) {}
    void closing() override {
        if (!world.options().lookOnly) Gallery::waitIdle();
    }
    World& world;
};
WORLD_PART(Aside, PhotosInFlight);
const bool roomTaken = (Renderer::setRoomTakenBy(&Gallery::saving), true);

Queue& queue() {
    static Queue q;
    return q;
}
std::atomic<int> g_asked{0};  // saves waiting for the end of the frame to read it

// SDL_image writes through an SDL_RWops; this one appends to a byte vector.
std::size_t appendBytes(SDL_RWops* rw, const void* p, std::size_t size, std::size_t n) {
    auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* b = static_cast<const unsigned char*>(p);
    out->insert(out->end(), b, b + size * n);
    return n;
}
Sint64 noSeek(SDL_RWops*, Sint64, int) { return -1; }
int closeNothing(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool encodePng(const Job& j, std::vector<unsigned char>& png, std::string& error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(j.rgba.data()), j.w, j.h, 32, j.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->write = appendBytes;
    rw->seek = noSeek;
    rw->close = closeNothing;
    bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok && !png.empty();
}

void run(Job& j) {
    std::vector<unsigned char> png;
    std::string error;
    PhotoFiles::Written w;
    if (encodePng(j, png, error)) {
        j.rgba = {};
        w = PhotoFiles::writeNew(j.folder, j.name, "png", png);
    } else {
        w.path = j.folder + "/" + j.name;
        w.error = "cannot encode the picture: " + error;
    }
    World* world = j.world;
    bool callback = j.callback;
    world->post([w, callback] {
        if (!w.ok) {
            Log::error("gallery: could not save the photo " + w.path + ": " + w.error);
            return;
        }
        Log::engine("gallery: saved " + w.path);
        if (callback) Gallery::screenshotSaved().raise();
    });
    j.done->store(true);
}

void work() {
    Queue& q = queue();
    std::unique_lock<std::mutex> lock(q.m);
    for (;;) {
        if (q.jobs.empty()) {
            q.running = false;
            q.idle.notify_all();
            return;
        }
        Job j = std::move(q.jobs.front());
        q.jobs.pop_front();
        lock.unlock();
        run(j);
        lock.lock();
        --q.inFlight;
    }
}

void enqueue(Job j) {
    Queue& q = queue();
    std::unique_ptr<Beside> old;
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(q.m);
        q.jobs.push_back(std::move(j));
        ++q.inFlight;
        if (!q.running) {
            old = std::move(q.worker);  // finished: it cleared running on its way out
            q.running = true;
            start = true;
        }
    }
    old.reset();  // waits for the finished worker's end
    // Started outside the lock: in the browser the worker runs here and now, and takes it.
    // Saves come from the main thread only, so no other save starts a worker meanwhile.
    if (start) {
        auto worker = std::make_unique<Beside>(work);
        std::lock_guard<std::mutex> lock(q.m);
        q.worker = std::move(worker);
    }
}

// File and folder names come from the game; keep them to one level inside the pictures folder.
std::string safeName(std::string s) {
    for (char& c : s)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) c = '_';
    if (s.empty() || s == "." || s == "..") s = "_" + s;
    if (s[0] == '.') s[0] = '_';
    return s;
}

void capture(World& world, const std::string& folder, const std::string& name, bool callback,
             const std::shared_ptr<std::atomic<bool>>& done) {
    Renderer* r = world.renderer();
    Job j;
    ScreenRect v = world.view();  // the picture, without the bands beside it
    SDL_Rect area{int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(v.w)), int(std::lround(v.h))};
    if (!r || !r->readPixels(j.rgba, j.w, j.h, area) || j.w <= 0 || j.h <= 0) {
        Log::error("gallery: no drawn frame to save as a photo in " + folder);
        done->store(true);
        return;
    }
    Gallery::frameCaptured().raise();
    IMG_Init(IMG_INIT_PNG);  // before the worker encodes: the first call is not thread-safe
    j.world = &world;
    j.folder = folder;
    j.name = name;
    j.callback = callback;
    j.done = done;
    enqueue(std::move(j));
}

}  // namespace

Signal& Gallery::screenshotSaved() {
    static Signal s;
    return s;
}
Signal& Gallery::imageSaved() {
    static Signal s;
    return s;
}
Signal& Gallery::frameRequested() {
    static Signal s;
    return s;
}
Signal& Gallery::frameCaptured() {
    static Signal s;
    return s;
}

std::string Gallery::picturesFolder() {
    if (World::exists() && !World::current().options().picturesDir.empty()) return World::current().options().picturesDir;
    return PhotoFiles::picturesFolder();
}

std::string Gallery::albumFolder(const std::string& album) { return picturesFolder() + "/" + safeName(album); }

Routine Gallery::saveScreenshot(std::string fileName, std::string album, bool callback) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    World& world = World::current();
    std::string folder = albumFolder(album);
    std::string name = safeName(fileName);
    ++g_asked;  // until the frame is read (or the world goes without reading it)
    std::shared_ptr<void> asked(nullptr, [](void*) { --g_asked; });
    world.atEndOfFrame([&world, folder, name, callback, done, asked] { capture(world, folder, name, callback, done); });
    frameRequested().raise();
    while (!done->load()) co_await Wait(0);
}

int Gallery::pending() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.m);
    return q.inFlight;
}

bool Gallery::saving() { return g_asked.load() > 0 || pending() > 0; }

void Gallery::waitIdle() {
    Queue& q = queue();
    std::unique_ptr<Beside> finished;
    {
        std::unique_lock<std::mutex> lock(q.m);
        q.idle.wait(lock, [&] { return q.inFlight == 0 && !q.running; });
        finished = std::move(q.worker);
    }
    finished.reset();
}

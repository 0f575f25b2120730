/*
 * Rasterises a list of pictures on a worker while the caller goes on, the two meeting through one
 * mutex and condition variable. Sizes pass from the worker to sizeOf; places pass from place to
 * the worker, which blocks in placeOf until it has one or placeRest is called. The worker assigns
 * out, so out is read only after join.
 */
#include "platform/render/picture_batch.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "platform/core/log.h"

PictureBatch::~PictureBatch() {
    // The worker must have ended before the surfaces it hands over are freed.
    join();
    for (SDL_Surface* s : out)
        if (s) SDL_FreeSurface(s);
}

void PictureBatch::start(bool kept) {
    out.assign(keys.size(), nullptr);
    PictureRaster::readAhead(asked);
    PictureRaster::Into into;
    if (placing) into = [this](std::size_t i) { return placeOf(i); };
    work_.emplace([this, kept, into] {
        auto t0 = std::chrono::steady_clock::now();
        out = PictureRaster::rasteriseAll(
            asked, MainLoop::helperThreads() + 1, kept, [this](const std::vector<std::pair<int, int>>& s) { setSizes(s); }, into);
        setSizes({});  // (where they were not told) no texture waits in vain
        char buf[96];
        std::snprintf(buf, sizeof buf, "%zu pictures rasterised in %.1f ms", asked.size(),
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        Log::engine(buf);
    });
}

void PictureBatch::join() {
    // Must come before the join: a worker blocked in placeOf would never end.
    if (placing) placeRest();  // none is waited for any longer
    if (work_) work_->join();
}

std::pair<int, int> PictureBatch::sizeOf(std::size_t i) {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return sized_; });
    return i < sizes_.size() ? sizes_[i] : std::pair{0, 0};
}

void PictureBatch::setSizes(std::vector<std::pair<int, int>> s) {
    {
        std::lock_guard lock(m_);
        // The first telling stands, so the empty list sent after rasterising cannot wipe real
        // sizes.
        if (sized_) return;
        sizes_ = std::move(s);
        sized_ = true;
    }
    cv_.notify_all();
}

void PictureBatch::place(std::size_t i, PictureRaster::Place at) {
    {
        std::lock_guard lock(m_);
        if (places_.size() < keys.size()) places_.resize(keys.size()), placed_.resize(keys.size());
        if (i < places_.size() && !placed_[i]) places_[i] = at, placed_[i] = true;
    }
    cv_.notify_all();
}

void PictureBatch::placeRest() {
    {
        std::lock_guard lock(m_);
        allPlaced_ = true;
    }
    cv_.notify_all();
}

PictureRaster::Place PictureBatch::placeOf(std::size_t i) {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return allPlaced_ || (i < placed_.size() && placed_[i]); });
    // A place given earlier holds even after placeRest; an empty one makes rasteriseAll allocate a
    // surface.
    return i < placed_.size() && placed_[i] ? places_[i] : PictureRaster::Place{};
}

// Pictures being rasterised together on other threads while the main thread goes on (a new
// scene's art, found by the pass that draws nothing). The size each comes out is told before
// its pixels, so that the frame is built meanwhile with textures of those sizes; in the
// software renderer each picture read back goes straight into the pixels of its texture, the
// place given by the main thread while the batch waits for it.
#pragma once
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/os/main_loop.h"
#include "platform/render/picture_key.h"
#include "platform/render/picture_raster.h"

struct SDL_Surface;

class PictureBatch {
public:
    std::vector<PictureKey> keys;
    std::vector<PictureRaster::Request> asked;
    std::vector<SDL_Surface*> out;  // once joined; taken ones are null
    bool placing = false;           // asks where its pictures go

    ~PictureBatch();
    // Starts the work beside (kept: through the cache folder).
    void start(bool kept);
    void join();
    // The size picture i comes out ({0, 0}: only once drawn); waits until the sizes are told.
    std::pair<int, int> sizeOf(std::size_t i);
    // Where picture i read back goes; those not given a place read into surfaces of their own.
    void place(std::size_t i, PictureRaster::Place at);
    void placeRest();

private:
    void setSizes(std::vector<std::pair<int, int>> s);
    PictureRaster::Place placeOf(std::size_t i);
    std::optional<Beside> work_;
    std::mutex m_;
    std::condition_variable cv_;
    bool sized_ = false;
    std::vector<std::pair<int, int>> sizes_;
    std::vector<PictureRaster::Place> places_;
    std::vector<bool> placed_;
    bool allPlaced_ = false;
};

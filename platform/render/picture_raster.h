// Turns picture files into pixels for the renderer, several at once on as many threads.
// Every picture made is kept in the user's cache folder (picture_folder.h), so that a later
// start reads it back instead of rasterising it again.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

class PictureRaster {
public:
    struct Request {
        Request() = default;
        Request(std::string p, int width, int height) : path(std::move(p)), w(width), h(height) {}
        std::string path;
        int w = 0, h = 0;
        // The file's bytes where the caller has read them already (readAhead), else empty: read
        // on the threads that make it.
        std::string text;
    };
    // Reads each SVG file of `list` on this thread. In the browser a thread's file access
    // waits for the page's thread, which may be busy starting a frame: a batch started from
    // the page's thread reads its files first.
    static void readAhead(std::vector<Request>& list);
    // Every request, on at most `threads` threads (this one among them); a null surface where
    // the file cannot be read or drawn. Not `kept`: the cache folder is neither read nor written.
    // `sized`, where given, is called once (on one of the threads) as soon as the size every
    // picture comes out is known, before their pixels are: 0 x 0 for one whose size is only
    // known once it is drawn.
    using Sized = std::function<void(const std::vector<std::pair<int, int>>&)>;
    // Where a picture read back from the cache folder goes: rows of its size told ahead, four
    // bytes a pixel, `pitch` bytes apart (null pixels: into a surface of its own).
    struct Place {
        void* pixels = nullptr;
        int pitch = 0;
    };
    // `into`, where given, is asked for each picture that is read back or drawn in strips (after
    // `sized`: those whose size was told), on one of the threads, and may wait for the answer:
    // a picture given a place is read or drawn straight into it, several pieces at once, and
    // comes out as a surface over those pixels (freeing it leaves them). One that cannot be read
    // after all is drawn as if it had not been kept, asking again; one drawn some other way
    // comes out in a surface of its own.
    // A picture read back every pixel of which is opaque comes out with the blend mode none.
    using Into = std::function<Place(std::size_t)>;
    static std::vector<SDL_Surface*> rasteriseAll(const std::vector<Request>& list, unsigned threads, bool kept = true,
                                                  const Sized& sized = {}, const Into& into = {});
    // One picture on this thread (the cache folder unused).
    static SDL_Surface* rasterise(const std::string& path, int w, int h);

    // One picture made a piece at a time on this thread, the very pixels rasterise() gives (a
    // large SVG a strip a step, any other picture whole in one), for a loop without threads
    // that must not wait for a whole large picture within one frame. The cache folder unused.
    class Steps {
    public:
        Steps(const std::string& path, int w, int h);
        ~Steps();
        Steps(const Steps&) = delete;
        Steps& operator=(const Steps&) = delete;
        bool step();          // one piece; false once the picture is made (or could not be)
        SDL_Surface* take();  // the picture, the caller's to free (null where it could not be made)

    private:
        struct State;
        std::unique_ptr<State> s_;
    };

    // Makes sure the picture is in the cache folder, rasterising it there when it is not
    // (nothing is held: a later rasteriseAll reads it back). False when there is no folder
    // or the picture cannot be made.
    static bool keepInFolder(const Request& r);
};

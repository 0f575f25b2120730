// Draws the world through SDL, one frame at a time, from its parts: the scene passes say what a
// frame draws (scene_passes.h), each call goes into the frame's list (draw_calls.h), the
// pictures come from the picture store (picture_store.h) and the text cache (text_cache.h),
// and frame_reuse.h decides how the frame uses what held still since the last one. Here: the
// order of a frame, and a change of scene (the art it needs found once, made beside while its
// first frame is built, and the scenes ahead prepared while it plays: scene_preparer.h).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "platform/core/math.h"
#include "platform/render/draw_mode.h"
#include "platform/render/picture_store.h"
#include "platform/render/scene_preparer.h"

struct SDL_Renderer;
struct SDL_Texture;
class World;
struct SpriteAsset;
class TextCache;
class DrawList;
class DrawCalls;
class ScenePasses;
class FrameReuse;
class KeptScreen;
class CutSurfaces;

class Renderer {
public:
    // Art of the current scene found before the window opens and rasterised beside while the
    // window opens and the first frame is built.
    struct Prepared {
        int sceneHandle = -1;
        int width = 0, height = 0;  // the screen they were made for
        PictureStore::Handed pictures;
    };
    static Prepared prepareAhead(World& w);  // finds the art on this thread, then returns
    void adopt(Prepared p);
    // The art of the scenes the running one leads to, made ready while it plays (see
    // scene_preparer.h); off unless turned on. The preparer, for tests (null while off).
    void prepareNextScenes(bool on);
    ScenePreparer* preparer() const { return ahead_.get(); }
    // Bytes of the pictures held as textures for the running scene (PictureStore::kTextureBytes).
    unsigned long long textureBytes() const;
    // What a world would draw on its next frame: each picture at the size it would be drawn;
    // with everyBand, also the band pictures that no band beside its picture shows now.
    static std::vector<ScenePreparer::Picture> picturesOf(World& w, bool everyBand = false);

    Renderer(SDL_Renderer* r, World& w);  // r may be null for a renderer that only prepares
    ~Renderer();
    // What else may take the room of the layer of what holds still while it lasts (a photo's
    // copy of the frame, held until it is saved): asked every frame; set by the gallery.
    static void setRoomTakenBy(bool (*taken)()) { roomTaken_ = taken; }
    void draw();                                  // frame step 9
    bool savePng(const std::string& path) const;  // the last drawn frame
    bool readPixels(std::vector<unsigned char>& rgba, int& w, int& h) const;
    // Only the part `area` of the frame (screen pixels, cut to the screen).
    bool readPixels(std::vector<unsigned char>& rgba, int& w, int& h, SDL_Rect area) const;
    void clearCache();
    // The drawing caches (labels composed with their outlines into one picture, what holds
    // still drawn once into one picture, pictures kept in the cache folder): on unless turned
    // off, which draws the same frame the plain way.
    void useCaches(bool on) { mode_.caches = on; }
    SDL_Renderer* sdl() const { return r_; }

    // Resting (a window): a frame that would draw exactly what the last one drew is not drawn
    // at all, and drewLastFrame() says there is nothing new to show. redrawNext() asks for
    // the next frame to be drawn whatever it holds (the window was uncovered or resized).
    void restWhenStill(bool on);
    void redrawNext();
    // The scene was laid out anew at once (its objects moved and scaled together, the camera
    // placed again): the next frame finds its pictures first and makes them at their new
    // sizes on every core, as a scene's first frame does, rather than each one on the spot
    // from a size bucket as if it were growing, and made again once it holds still.
    void laidOutAnew();
    // Keeping the frame last shown (a window): a frame that differs from it in a small part is
    // drawn again only there. Off by default.
    void keepFrames(bool on);
    long long framesDrawnInPart() const;
    // Drawing straight onto a screen that keeps its pixels (the software renderer's), keeping
    // aside only what lies under the moving calls (see kept_screen.h): on unless turned off,
    // which draws as elsewhere (the layer of what holds still, the kept frame). For tests.
    void keepScreen(bool on);
    const KeptScreen& keptScreen() const;
    bool drewLastFrame() const;
    long long framesDrawn() const;
    // The calls of the last frame, for benchmarks that make the same calls by themselves.
    const DrawList& lastFrameCalls() const;

    // Frame statistics, for benchmarks.
    int spritesDrawn() const;
    long long cutOutsStamped() const;  // cut-outs stamped into pictures so far
    // Pictures made on the spot while drawing (not found ahead by a scene's first frame, so
    // not made beside it): so far.
    long long picturesMadeOnTheSpot() const { return store_->madeOnTheSpot(); }

    // For the overlay's drawing: a picture rasterised at this pixel size, and a line of text
    // (colour as 0xRRGGBBAA) with its size; both kept for later frames.
    SDL_Texture* texture(const SpriteAsset& s, int pw, int ph);
    SDL_Texture* textTexture(const std::string& text, int px, bool bold, unsigned rgba, int& w, int& h);

private:
    static inline bool (*roomTaken_)() = nullptr;
    // The art of a scene just shown, found with the pass that draws nothing.
    void sceneShown(bool newScene);

    SDL_Renderer* r_;
    World& world_;
    DrawMode mode_;
    std::unique_ptr<PictureStore> store_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<CutSurfaces> cuts_;
    std::unique_ptr<DrawCalls> calls_;
    std::unique_ptr<FrameReuse> reuse_;
    std::unique_ptr<ScenePasses> passes_;
    int shownScene_ = -1;       // the handle of the scene whose art was found last
    long long stampsSeen_ = 0;  // changes of cut pictures by the last frame drawn
    long long droppedSeen_ = 0;  // pictures the store let go by the last frame drawn
    long long trimAt_ = -1;     // the frame after which the heap's free pages go back
    bool prepareNext_ = false;
    bool laidOut_ = false;  // laidOutAnew() since the last frame drawn
    ScreenRect shownView_;  // the picture area of the last frame drawn
    int viewHeld_ = 0;      // frames drawn since it changed
    static constexpr int kViewHeld = 2;
    std::unique_ptr<ScenePreparer> ahead_;
};

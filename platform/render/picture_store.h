// Every picture the renderer draws with, by PictureKey: its texture, when it was last drawn,
// the pixels it owns (the software renderer's streaming textures, which pictures are read
// straight into), whether it is all opaque, its pixels on the processor for a canvas that
// draws turned pictures itself, the pictures made and not yet in a texture (made ahead, or in
// a batch being rasterised beside), and the textures of the scene left that the next one's
// first frame takes. One memory budget, kBudget, bounds the pictures in memory (its shares
// below); the cache folder (picture_raster.h) holds what is let go, so that drawing it again
// reads it back.
//
// A scene change goes through here too: the pass that finds the new scene's art asks for its
// pictures while `DrawMode::finding` is on (nothing is made then), and sceneFound() lets go
// of what the new scene does not draw, takes what was made ahead, and starts a batch for the
// rest.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/draw_mode.h"
#include "platform/render/picture_batch.h"
#include "platform/render/picture_key.h"
#include "platform/render/picture_raster.h"
#include "platform/scene/handle.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SpriteAsset;
class Component;
class DrawList;
class ScenePreparer;

class PictureStore {
public:
    // The memory the pictures of the running scene take, with what the screen keeps aside
    // under moving ones (kept_screen.h): the screen keeps aside what the pictures leave of it.
    static constexpr unsigned long long kBudget = 24ull << 20;
    // Its share for the pictures: pictures of the running scene not drawn for kStaleDraws
    // frames go while all of them together take more than this (looked at every frame).
    static constexpr unsigned long long kTextureBytes = kBudget / 2;
    // Pictures made ahead for the scenes the running one leads to, held in memory where there is
    // no cache folder to put them in (scene_preparer.h), beside the running scene's.
    static constexpr unsigned long long kAheadBytes = kBudget + kBudget / 3;
    static constexpr long long kStaleDraws = 3;
    // No picture is rasterised larger than this on a side; a larger one is drawn scaled up.
    static constexpr int kMaxRaster = 4096;
    // The size a picture drawn px wide (or high) is rasterised at while it grows or shrinks:
    // one of a few steps, so that a tween does not rasterise it every frame.
    static int bucketed(float px);

    PictureStore(SDL_Renderer* r, const DrawMode& mode);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // ---- what a frame's passes ask for
    // The picture at exactly this size (null when it cannot be made, or while finding).
    SDL_Texture* texture(const SpriteAsset& s, int pw, int ph);
    // The picture for `who` (a sprite or an image) drawn onto dst: one that holds still at
    // exactly the size it is drawn, on whole pixels (dst is rounded), one that grows or shrinks
    // from a size bucket near (bucketW, bucketH), scaled. pw, ph: the size of the picture.
    SDL_Texture* sized(const Component* who, const SpriteAsset& s, SDL_FRect& dst, float bucketW, float bucketH, int* pw = nullptr,
                       int* ph = nullptr);
    // `who` was not drawn this frame though it would have been w x h (art beyond the picture).
    void sizedAt(const Component* who, float w, float h) { lastSizeOf(who) = {Handle(who), w, h}; }
    // A user-interface picture drawn for the first time (a panel a tap has just opened) is
    // taken to hold still at that size: its first frame draws the picture made ahead for it,
    // not a size bucket made on the spot.
    void firstDrawHoldsStill(const Component* who, float w, float h);
    // The pixels of a picture's texture, for an offscreen canvas to draw turned pictures from
    // (null elsewhere); kept while the texture is.
    const SDL_Surface* pixelsOf(const SpriteAsset& s, int pw, int ph, SDL_Texture* t);
    bool opaque(const SDL_Texture* t) const { return opaque_.count(t) > 0; }
    // The picture's pixels on the processor, made as the pictures drawn with are (read back from
    // the cache folder where it is kept there, else made and kept), for a part that changes
    // them (the cut-outs): the caller frees it. Null when it cannot be made.
    SDL_Surface* copyOf(const SpriteAsset& s, int pw, int ph) const;
    SDL_Texture* dot();  // a soft round dot, for bursts without a sprite
    // The overlay's drawing: its pictures stay while it shows (it may not draw them again).
    void overlayDraws(bool on);
    void overlayGone();

    // ---- the frame
    // The calls of the frame being built, told of pictures that turn out to be opaque after
    // they were drawn with.
    void buildInto(DrawList* list) { list_ = list; }
    // Waits for the batches the frame was built with; their pictures go into the textures made
    // for them.
    void finishBatches();
    bool building() const { return !batches_.empty(); }
    // After the frame's first pass: the textures of the scene left that it did not take go.
    void dropSpare();
    // After the frame is drawn: counts it, and lets go of stale pictures beyond the budget.
    void endFrame();
    long long frame() const { return frame_; }
    // Times a picture went that an earlier frame may have drawn with (a call kept since
    // cannot be played again).
    long long dropped() const { return dropped_; }
    unsigned long long textureBytes() const;
    // What of kBudget the pictures leave, for the screen to keep aside.
    unsigned long long spareBytes() const;
    long long madeOnTheSpot() const { return madeOnTheSpot_; }
    void clear();

    // ---- what the scene preparer makes ahead for the scenes the running one leads to, where
    // there is no cache folder to put it in: held here, at most kAheadBytes together, until
    // the scene that draws it is shown (sceneFound takes it) or no scene ahead draws it.
    // False: not taken (held already, or over the bound); the caller frees it.
    bool holdAhead(const PictureKey& key, SDL_Surface* s);
    bool heldAhead(const PictureKey& key) const { return ahead_.count(key) > 0; }
    // Lets go of those held ahead for which `keep` says false.
    void letGoAhead(const std::function<bool(const PictureKey&)>& keep);
    unsigned long long aheadBytes() const { return aheadBytes_; }
    std::vector<PictureKey> aheadKeys() const;

    // ---- a scene change
    void beginFinding();  // the finding pass starts (DrawMode::finding on)
    // After it: the pictures it asked for that are not made, by key, with their files.
    std::vector<std::pair<PictureKey, std::string>> found() const;
    // The new scene is shown: let go of what it does not draw (textures of sizes it asks for
    // are kept for it), tell `ahead` (where there is one) what its first frame draws under
    // `scene`, take what was made ahead for it, and start a batch for the rest.
    void sceneFound(ScenePreparer* ahead, const std::string& scene);
    // The size a sprite or an image was drawn at last.
    struct Drawn {
        Handle who;
        float w = 0, h = 0;
    };
    // The batches of a store that only prepared (before the window opened), handed over
    // with the sizes its pictures were found at; adopt() takes them.
    struct Handed {
        std::vector<std::shared_ptr<PictureBatch>> batches;
        std::map<const void*, Drawn> sizes;
    };
    Handed hand();
    void adopt(Handed h);

private:
    std::pair<PictureBatch*, std::size_t> inFlight(const PictureKey& key) const;
    void placeBatch(PictureBatch& b);
    // A texture for a picture of that size (streaming in the software renderer, its pixels
    // then in own_), and its end.
    SDL_Texture* pictureTexture(int w, int h);
    void destroy(SDL_Texture* t);
    void forgetPixels(SDL_Texture* t);
    void drop(const PictureKey& key);  // a picture of the running scene, now
    void bound();

    SDL_Renderer* r_;
    const DrawMode& mode_;
    DrawList* list_ = nullptr;
    std::map<PictureKey, SDL_Texture*> textures_;
    std::map<PictureKey, long long> used_;  // the frame each was last drawn in
    std::map<const SDL_Texture*, PictureRaster::Place> own_;
    std::set<const SDL_Texture*> opaque_;  // pictures every pixel of which is opaque
    std::map<const SDL_Texture*, SDL_Surface*> pixels_;
    std::map<PictureKey, SDL_Surface*> ready_;  // made, not yet in a texture
    std::vector<std::shared_ptr<PictureBatch>> batches_;
    // Textures drawn with while their pictures are still being rasterised: filled before the
    // frame is drawn.
    std::map<PictureKey, std::pair<SDL_Texture*, std::string>> awaiting_;
    // Textures of the scene left, of sizes the new one asks for, taken by its first frame
    // instead of new ones (whose memory would be cleared and touched anew); what is not taken
    // goes once that frame is built.
    std::multimap<std::pair<int, int>, SDL_Texture*> spare_;
    // The finding pass: what it asked for that is not made, and what is made and asked for.
    std::map<PictureKey, std::string> wanted_;
    std::set<PictureKey> stillWanted_;
    // The pictures the overlay drew the last time it was drawn (it draws while the frame is
    // played, after the pass that finds a scene's art): kept when the scene changes.
    std::set<PictureKey> overlayDrew_;
    bool overlayDrawing_ = false;
    // The size each sprite or image was drawn at last, and the size bucket it was drawn from,
    // by where it is (so that what went leaves no entry behind once its place is taken) and
    // for whom (so that what is made in that place starts afresh).
    std::map<const void*, Drawn> lastSize_;
    std::map<const void*, std::pair<Handle, PictureKey>> bucketOf_;
    Drawn& lastSizeOf(const Component* who);
    std::map<PictureKey, SDL_Surface*> ahead_;
    unsigned long long aheadBytes_ = 0;
    SDL_Texture* dot_ = nullptr;
    long long frame_ = 0;
    long long dropped_ = 0;
    long long madeOnTheSpot_ = 0;
};

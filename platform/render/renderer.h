// Draws the world through SDL: the main camera's background, world sprites by sorting order,
// user-interface canvases, then overlay particles. Art is rasterised at the window's scale
// and cached; text is rendered once per string and size.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_rect.h>

#include "platform/render/picture_raster.h"
#include "platform/render/scene_preparer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;
class World;
struct SpriteAsset;
class TextCache;
class DrawList;
class StillLayer;
class KeptFrame;
class KeptScreen;
class CutSurfaces;
struct ScreenQuad;

// A sprite's picture at a size in pixels (SVG drawn at that size; other images as they are).
struct SDL_Surface* rasteriseSprite(const std::string& path, int pw, int ph);

class Renderer {
public:
    // Pictures being rasterised on other threads while the main thread goes on (defined in
    // renderer.cpp).
    struct Batch;
    // Art of the current scene found before the window opens and rasterised beside while the
    // window opens and the first frame is built.
    struct Prepared {
        int sceneHandle = -1;
        int width = 0, height = 0;  // the screen they were made for
        std::vector<std::shared_ptr<Batch>> pictures;
        std::map<const void*, std::pair<float, float>> sizes;
    };
    static Prepared prepareAhead(World& w);  // finds the art on this thread, then returns
    void adopt(Prepared p);
    // The art of the scenes the running one leads to, made ready while it plays (see
    // scene_preparer.h); off unless turned on. The preparer, for tests (null while off).
    void prepareNextScenes(bool on);
    // Pictures of the running scene not drawn for kStaleDraws frames go while all of them
    // together take more than kTextureBytes (looked at every frame).
    static constexpr unsigned long long kTextureBytes = 12ull << 20;
    static constexpr long long kStaleDraws = 3;
    // What the screen keeps aside under moving pictures (a screen that keeps its pixels) takes
    // no more than what the pictures leave of this.
    static constexpr unsigned long long kPictureBytes = 24ull << 20;
    ScenePreparer* preparer() const { return ahead_.get(); }
    // Bytes of the pictures held as textures for the running scene (see kTextureBytes).
    unsigned long long textureBytes() const;
    // What a world would draw on its next frame: each picture at the size it would be drawn.
    static std::vector<ScenePreparer::Picture> picturesOf(World& w);

    // What else may take the room of the layer of what holds still while it lasts (a photo's
    // copy of the frame, held until it is saved): asked every frame; set by the gallery.
    static void setRoomTakenBy(bool (*taken)()) { roomTaken_ = taken; }

    Renderer(SDL_Renderer* r, World& w);  // r may be null for a renderer that only prepares
    ~Renderer();
    void draw();                                  // frame step 9
    bool savePng(const std::string& path) const;  // the last drawn frame
    bool readPixels(std::vector<unsigned char>& rgba, int& w, int& h) const;
    // Only the part `area` of the frame (screen pixels, cut to the screen).
    bool readPixels(std::vector<unsigned char>& rgba, int& w, int& h, SDL_Rect area) const;
    void clearCache();
    // The drawing caches (labels composed with their outlines into one picture, what holds
    // still drawn once into one picture, pictures kept in the cache folder): on unless turned
    // off, which draws the same frame the plain way.
    void useCaches(bool on) { caches_ = on; }
    SDL_Renderer* sdl() const { return r_; }

    // Resting (a window): a frame that would draw exactly what the last one drew is not drawn
    // at all, and drewLastFrame() says there is nothing new to show. redrawNext() asks for
    // the next frame to be drawn whatever it holds (the window was uncovered or resized).
    void restWhenStill(bool on) { rest_ = on; }
    void redrawNext() { force_ = true; }
    // Keeping the frame last shown (a window): a frame that differs from it in a small part is
    // drawn again only there. Off by default.
    void keepFrames(bool on);
    long long framesDrawnInPart() const;
    // Drawing straight onto a screen that keeps its pixels (the software renderer's), keeping
    // aside only what lies under the moving calls (see kept_screen.h): on unless turned off,
    // which draws as elsewhere (the layer of what holds still, the kept frame). For tests.
    void keepScreen(bool on) { keepScreen_ = on; }
    const KeptScreen& keptScreen() const { return *screen_; }
    bool drewLastFrame() const { return drew_; }
    long long framesDrawn() const { return framesDrawn_; }
    // The calls of the last frame, for benchmarks that make the same calls by themselves.
    const DrawList& lastFrameCalls() const { return *last_; }

    // Frame statistics, for benchmarks.
    int spritesDrawn() const { return spritesDrawn_; }
    long long cutOutsStamped() const;  // cut-outs stamped into pictures so far
    // Pictures made on the spot while drawing (not found ahead by a scene's first frame, so
    // not made beside it): so far.
    long long picturesMadeOnTheSpot() const { return madeOnTheSpot_; }

    // For the overlay's drawing: a picture rasterised at this pixel size, and a line of text
    // (colour as 0xRRGGBBAA) with its size; both kept for later frames.
    SDL_Texture* texture(const SpriteAsset& s, int pw, int ph);
    SDL_Texture* textTexture(const std::string& text, int px, bool bold, unsigned rgba, int& w, int& h);

private:
    static inline bool (*roomTaken_)() = nullptr;
    SDL_Texture* dotTexture();
    _TTF_Font* font(int px, bool bold);
    void prepare();
    void copy(SDL_Texture* t, const struct SDL_Rect* src, const struct SDL_FRect* dst);
    void copyEx(SDL_Texture* t, const struct SDL_Rect* src, const struct SDL_FRect* dst, double angle, const struct SDL_FPoint* c, int flip);
    void fill(const struct SDL_FRect* r);
    void clipTo(const struct SDL_Rect* r);
    void drawColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    SDL_Texture* picture(const void* who, const SpriteAsset& s, struct SDL_FRect& dst, float bucketW, float bucketH,
                         int* pw = nullptr, int* ph = nullptr);
    void geometry(SDL_Texture* t, const ScreenQuad& q, unsigned rgba, const struct SDL_Surface* pixels = nullptr);
    // The pixels of a picture's texture, for an offscreen canvas to draw turned pictures from
    // (null elsewhere); kept while the texture is.
    const struct SDL_Surface* pixelsOf(const SpriteAsset& s, int pw, int ph, SDL_Texture* t);
    void forgetPixels(SDL_Texture* t);
    void drawPasses();
    void drawWorld();
    void drawBands();
    void drawUi(bool aboveOverlay = false);
    void drawParticles(bool overlay);
    // The batch and place of a picture still being rasterised (null when none).
    std::pair<Batch*, std::size_t> inFlight(const std::tuple<std::string, int, int>& key) const;
    void finishBatches();  // waits for them; their pictures go into the textures made for them

    SDL_Renderer* r_;
    World& world_;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures_;
    std::map<std::tuple<std::string, int, bool, unsigned>, std::tuple<SDL_Texture*, int, int>> texts_;
    std::map<bool, std::pair<_TTF_Font*, int>> fonts_;  // by weight: the font and its size now
    std::map<const SDL_Texture*, struct SDL_Surface*> pixels_;
    SDL_Texture* dot_ = nullptr;
    bool collecting_ = false;
    int preparedFor_ = -1;
    std::map<std::tuple<std::string, int, int>, std::string> wanted_;
    std::set<std::tuple<std::string, int, int>> stillWanted_;  // already made, drawn by the new scene
    std::map<std::tuple<std::string, int, int>, struct SDL_Surface*> rasterised_;
    std::vector<std::shared_ptr<Batch>> batches_;
    // Textures drawn with while their pictures are still being rasterised: filled before the
    // frame is drawn.
    std::map<std::tuple<std::string, int, int>, std::pair<SDL_Texture*, std::string>> awaiting_;
    // Textures of the scene left, of sizes the new one asks for, taken by its first frame
    // instead of new ones (whose memory would be cleared and touched anew); what is not taken
    // goes once that frame is built.
    std::multimap<std::pair<int, int>, SDL_Texture*> spare_;
    void dropSpare();
    // A texture for a picture of that size (streaming in the software renderer, its pixels
    // then in own_), and its end.
    SDL_Texture* pictureTexture(int w, int h);
    void destroy(SDL_Texture* t);
    void placeBatch(Batch& b);  // the textures a batch's pictures are read into
    bool soft_ = false;         // SDL's software renderer
    std::map<const SDL_Texture*, PictureRaster::Place> own_;
    std::set<const SDL_Texture*> opaque_;  // pictures every pixel of which is opaque
    std::map<const void*, std::pair<float, float>> lastSize_;
    std::map<const void*, std::tuple<std::string, int, int>> bucketOf_;  // drawn from a size bucket last
    int spritesDrawn_ = 0;
    SDL_Rect viewClip_{0, 0, 0, 0};  // the picture area, World::view
    std::unique_ptr<TextCache> textCache_;
    bool caches_ = true;
    std::unique_ptr<DrawList> list_, last_;  // this frame's calls, the last frame's
    std::unique_ptr<StillLayer> still_;
    std::unique_ptr<KeptFrame> kept_;
    std::unique_ptr<KeptScreen> screen_;
    bool keep_ = false, keepScreen_ = true;
    bool rest_ = false, force_ = true, drew_ = false;
    long long framesDrawn_ = 0;
    long long stampsSeen_ = 0;  // changes of cut pictures by the last frame drawn
    std::unique_ptr<CutSurfaces> cuts_;
    void boundTextures();
    void dropTexture(const std::tuple<std::string, int, int>& key);  // a picture of the running scene, now
    std::map<std::tuple<std::string, int, int>, long long> textureUsed_;  // the frame it was last drawn in
    // The pictures the overlay drew the last time it was drawn (it draws while the frame is
    // played, after the pass that finds a scene's art): kept when the scene changes.
    std::set<std::tuple<std::string, int, int>> overlayDrew_;
    bool overlayDrawing_ = false;
    long long madeOnTheSpot_ = 0;
    long long draws_ = 0;
    long long trimAt_ = -1;  // the frame after which the heap's free pages go back
    bool prepareNext_ = false;
    std::unique_ptr<ScenePreparer> ahead_;
};


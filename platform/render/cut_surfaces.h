// The renderer's pictures of world sprites with the cut-outs on them stamped out (see
// cut_out.h). Stamping is done here, on the picture's pixels, so a window and a headless run
// show the same holes. A sprite gets a picture of its own once a cut-out first lies on it;
// each cut-out is stamped into it once, when it first appears;
// a sprite whose picture changes (another sprite, another size) is stamped afresh.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/picture_key.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SpriteAsset;
class Camera;
class CutOut;
class GameObject;
class PictureStore;
class SpriteRenderer;

// Where a picture lands on the screen: its point (s, t), both from 0 to 1 (t downwards),
// goes to c + (s - 0.5) u + (t - 0.5) v, in screen pixels with y down.
struct ScreenQuad {
    Vec2 c, u, v;
    Vec2 at(float s, float t) const { return c + u * (s - 0.5f) + v * (t - 0.5f); }
};

// The quad of a sprite on an object: its world position, scale and rotation (all three
// axes; a turn about x or y foreshortens it), seen through the orthographic camera.
// w and h are the picture's size in pixels before the turn.
ScreenQuad spriteQuad(const GameObject& o, const SpriteAsset& s, bool flipX, const Camera& cam, float& w, float& h);

class CutSurfaces {
public:
    // The pictures to cut are those of `store`, as it makes them.
    CutSurfaces(SDL_Renderer* r, const PictureStore& store) : r_(r), store_(store) {}
    ~CutSurfaces() { clear(); }
    CutSurfaces(const CutSurfaces&) = delete;
    CutSurfaces& operator=(const CutSurfaces&) = delete;

    // Start of the world pass: this frame's cut-outs, in hierarchy order.
    void begin(const std::vector<CutOut*>& masks, const Camera& cam);
    bool any() const { return !masks_.empty(); }
    // The picture to draw for sr (pw x ph pixels, landing on q) with its cut-outs stamped
    // out, or null when no cut-out takes sprites of its sorting order.
    SDL_Texture* picture(SpriteRenderer* sr, const SpriteAsset& s, int pw, int ph, const ScreenQuad& q);
    void clear();
    long long stamps() const { return stamps_; }  // cut-outs stamped so far
    // Times a picture's pixels changed (a cut-out stamped, or stamped out afresh): the calls
    // that draw it stay the same.
    long long changes() const { return changes_; }

private:
    struct Target {
        Ref<SpriteRenderer> who;
        std::string sprite;
        int pw = 0, ph = 0;
        SDL_Surface* pristine = nullptr;
        SDL_Surface* cut = nullptr;
        SDL_Texture* texture = nullptr;
        std::size_t applied = 0;  // masks_[0, applied) are in the picture
    };
    SDL_Surface* maskPicture(const SpriteAsset& s, int w, int h);
    void reset(Target& t);
    void free(Target& t);

    SDL_Renderer* r_;
    const PictureStore& store_;
    const Camera* cam_ = nullptr;
    std::vector<CutOut*> masks_;
    std::vector<unsigned long long> serials_;
    std::vector<std::pair<int, int>> ranges_;  // the distinct sorting-order ranges of masks_
    std::unordered_map<const SpriteRenderer*, Target> targets_;
    std::map<PictureKey, SDL_Surface*> maskPictures_;
    long long stamps_ = 0;
    long long changes_ = 0;
};

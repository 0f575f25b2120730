// The eat button of the decoration scene: switches from decorating to eating in place, so
// the toppings and stickers stay on the treat. The decorating controls and the sticker
// stamp's pads go away, the eating view's objects (the flare behind the treat, the bite
// template, the munch sound) and the bite pads come in.
//
// The eating view is laid out from what shows: the treat, its toppings and the stickers on
// it are moved and scaled together until every piece a bite can take lies in the bite area
// (FinalScene), the bite template is scaled with them, and the camera is placed so that the
// treat is as big as the visible area allows with its stand, the table and the friend below
// it. The camera is placed again whenever the visible area changes shape.
//
// It also keeps count of what is left: the pieces a bite cuts (those whose sorting order
// the bite template cuts, on the treat and the stickers stamped on it) are sampled once
// into a coarse grid, and each bite marks the cells under its shape. When `finishedAt` of
// the grid is eaten the treat is all gone: the last crumbs fall, `cheer` plays, the friend
// dances, the `celebrate` objects show (the flare turns behind where the treat was) and the
// `invite` buttons show and pulse. A slush is sipped instead: each sip drops
// its level by one step (a copy of `sip`, which takes everything above its lower edge).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class CameraScreenResolution;
class Friend_Taster;
class ScreenAnchor;
struct EatLeftovers;

class Eat_Mode : public Behaviour {
public:
    Eat_Mode();
    Eat_Mode(const Eat_Mode& o);
    ~Eat_Mode() override;

    Ref<GameObject> eatbtn;
    Ref<ParticleEffect> hit;
    std::vector<Ref<GameObject>> hide;  // hidden on the way in
    std::vector<Ref<GameObject>> show;  // shown on the way in

    std::vector<Ref<GameObject>> treats;  // one per product; the one shown is eaten
    std::vector<Ref<GameObject>> slushes; // those sipped rather than bitten
    Ref<Camera> cam;
    Ref<CameraScreenResolution> fit;  // the decorating view's camera fit, off while eating
    Ref<ScreenAnchor> anchor;         // the same
    Ref<GameObject> backdrop;         // its table is moved under the stand
    float backdropTableY = -5.1f;     // the table's top in the backdrop, world units at scale 1
    float backdropWidth = 10.8f;
    Ref<GameObject> mark;  // the bite template
    Ref<GameObject> sip;   // the sip template: takes all above its lower edge
    int sips = 8;          // sips to empty a slush
    Ref<Friend_Taster> taster;
    Ref<ParticleEffect> crumbs;  // the last crumbs, at all gone
    Ref<AudioSource> cheer;      // at all gone
    std::vector<Ref<GameObject>> invite;  // shown and pulsing at all gone
    std::vector<Ref<GameObject>> celebrate;  // shown at all gone (the flare)
    float finishedAt = 0.9f;              // the share of the treat eaten that is all of it

    void Eat_Fun();
    // A press on the treat at world (x, y), after the bite placer had it.
    void bitten(float x, float y);

    bool eating() const { return eating_; }
    bool allGone() const { return allGone_; }
    float eatenShare() const;
    GameObject* eatenTreat() const { return treat_.get(); }
    // The pieces a bite takes, as laid out (treat parts and stickers).
    std::vector<GameObject*> edibleObjects() const;
    // Where the treat's edible part lies, world units (x0, y0, x1, y1).
    void edibleBounds(float& x0, float& y0, float& x1, float& y1) const;

    void update() override;
    static void describe(Describe<Eat_Mode>& d);

private:
    void layOut();
    void placeCamera();
    void finish();

    bool eating_ = false;
    bool allGone_ = false;
    bool slush_ = false;
    int sipped_ = 0;
    float placedAspect_ = 0;
    float pulse_ = 0;
    float standBottom_ = -1.91f;
    // The backdrop's width on the screen, in pixels, as the decoration view drew it (0: none
    // to keep, on a screen of another shape since).
    float backdropPx_ = 0;
    std::vector<Vec3> inviteScale_;
    Ref<GameObject> treat_;
    std::unique_ptr<EatLeftovers> left_;
};

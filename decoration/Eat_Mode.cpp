#include "decoration/Eat_Mode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "decoration/EatScript.h"
#include "decoration/FinalScene.h"
#include "decoration/Friend_Taster.h"
#include "platform/core/log.h"
#include "platform/os/main_loop.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/render/picture_raster.h"
#include "platform/render/renderer.h"
#include "platform/scene/cut_out.h"
#include "platform/scene/clock.h"
#include "platform/scene/registry.h"
#include "platform/scene/screen_anchor.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"
#include "shell/CameraScreenResolution.h"
#include "shell/Feedback.h"

namespace {

constexpr float kMargin = 0.05f;   // kept free inside the bite area's edges
constexpr int kGridCells = 72;     // along the longer side of the treat
constexpr std::uint8_t kSolid = 40;
constexpr std::uint8_t kCovers = 200;  // a holder, cup or glass hides what is behind it here

// An axis-aligned box in world units.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    bool empty() const { return x1 < x0; }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

// A picture's alpha at a small size, for telling where it is solid.
struct AlphaMask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> a;
    std::uint8_t at(float u, float v) const {  // u, v from 0 to 1, v downwards
        int x = int(u * float(w)), y = int(v * float(h));
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return a[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    }
};

AlphaMask alphaFrom(const SpriteAsset& s, SDL_Surface* raw) {
    AlphaMask m;
    SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!rgba) {
        Log::error("eating: cannot read the picture \"" + s.name + "\" to see what is left");
        return m;
    }
    m.w = rgba->w, m.h = rgba->h;
    m.a.resize(std::size_t(m.w) * std::size_t(m.h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < m.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        for (int x = 0; x < m.w; ++x) m.a[std::size_t(y) * std::size_t(m.w) + std::size_t(x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return m;
}

AlphaMask alphaOf(const SpriteAsset& s, int w, int h) { return alphaFrom(s, PictureRaster::rasterise(s.path, w, h)); }

// Several at once, on every core: the eating view is laid out within one frame.
std::vector<AlphaMask> alphaOfAll(const std::vector<std::pair<const SpriteAsset*, PictureRaster::Request>>& list) {
    std::vector<PictureRaster::Request> asked;
    for (const auto& [s, r] : list) asked.push_back(r);
    std::vector<SDL_Surface*> made = PictureRaster::rasteriseAll(asked, MainLoop::helperThreads() + 1, false);
    std::vector<AlphaMask> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(alphaFrom(*list[i].first, i < made.size() ? made[i] : nullptr));
    return out;
}

Quat inverse(Quat q) { return {q.w, -q.x, -q.y, -q.z}; }

// Whether any cut-out of the bite template (its own or a child's) takes this sorting order.
bool markCuts(GameObject* mark, int order) {
    if (!mark) return false;
    if (CutOut* c = mark->get<CutOut>(); c && c->cuts(order)) return true;
    for (GameObject* ch : mark->children())
        if (markCuts(ch, order)) return true;
    return false;
}

void cutNothing(GameObject* mark) {
    if (!mark) return;
    if (CutOut* c = mark->get<CutOut>()) c->backSortingOrder = 1, c->frontSortingOrder = 0;
    for (GameObject* ch : mark->children()) cutNothing(ch);
}

void spriteBox(GameObject* o, const SpriteAsset& s, Box& b) {
    Vec3 sc = o->lossyScale();
    float hw = s.width / 200.0f * std::fabs(sc.x), hh = s.height / 200.0f * std::fabs(sc.y);
    Quat r = o->rotation();
    Vec3 p = o->position();
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            Vec3 c = r.rotate({sx * hw, sy * hh, 0});
            b.add(p.x + c.x, p.y + c.y);
        }
}

}  // namespace

// One piece a bite takes: a sprite of the treat or a sticker on it.
struct EatPiece {
    Ref<GameObject> obj;
    SpriteRenderer* sr = nullptr;
    bool edible = true;  // else it only hides the edible pieces behind it (a cup, a holder)
    AlphaMask mask;
    // Where it is drawn now (placed()), so that sampling many points does not walk its
    // parents at each.
    bool shown = false, flipX = false;
    Vec3 position;
    Quat unturn;
    float w = 0, h = 0;
    void placed() {
        GameObject* o = obj.get();
        shown = o && sr->sprite;
        if (!shown) return;
        Vec3 sc = o->lossyScale();
        position = o->position();
        unturn = inverse(o->rotation());
        w = sr->sprite->width / 100.0f * sc.x, h = sr->sprite->height / 100.0f * sc.y;
        flipX = sr->flipX;
        shown = w != 0 && h != 0;
    }
    // The piece's alpha at a world point, as it was drawn when placed.
    std::uint8_t at(Vec3 p) const {
        if (!shown) return 0;
        Vec3 l = unturn.rotate(p - position);
        float u = l.x / w + 0.5f, v = 0.5f - l.y / h;
        if (flipX) u = 1.0f - u;
        return mask.at(u, v);
    }
};

// What is left of the treat: a grid over its edible part, each cell empty, edible or eaten.
struct EatLeftovers {
    std::vector<EatPiece> pieces;  // topmost first, with the covers among them
    Box box;
    float cell = 1;
    int nx = 0, ny = 0;
    std::vector<std::uint8_t> state;  // 0 nothing there, 1 edible, 2 eaten
    std::vector<std::int16_t> top;    // the topmost piece of each cell
    int edible = 0, eaten = 0;
    AlphaMask bite;
    float biteW = 0, biteH = 0;

    int index(float x, float y) const {
        int i = int(std::floor((x - box.x0) / cell)), j = int(std::floor((y - box.y0) / cell));
        if (i < 0 || j < 0 || i >= nx || j >= ny) return -1;
        return j * nx + i;
    }
    Vec3 centre(int i, int j) const { return {box.x0 + (float(i) + 0.5f) * cell, box.y0 + (float(j) + 0.5f) * cell, 0}; }

    // Samples every piece into the grid (after the layout).
    void sample(const Box& b) {
        box = b;
        cell = std::max(b.w(), b.h()) / float(kGridCells);
        nx = std::max(1, int(std::ceil(b.w() / cell)));
        ny = std::max(1, int(std::ceil(b.h() / cell)));
        state.assign(std::size_t(nx) * std::size_t(ny), 0);
        top.assign(state.size(), -1);
        edible = eaten = 0;
        for (EatPiece& p : pieces) p.placed();
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                Vec3 c = centre(i, j);
                for (std::size_t k = 0; k < pieces.size(); ++k) {
                    std::uint8_t a = pieces[k].at(c);
                    if (!pieces[k].edible) {
                        if (a > kCovers) break;
                        continue;
                    }
                    if (a > kSolid) {
                        state[std::size_t(j * nx + i)] = 1;
                        top[std::size_t(j * nx + i)] = std::int16_t(k);
                        ++edible;
                        break;
                    }
                }
            }
    }

    // Marks the cells under a bite centred at (x, y); returns how many were still there and
    // the piece most of them belonged to (-1 for none).
    int take(float x, float y, int& piece) {
        int taken = 0;
        piece = -1;
        std::vector<int> per(pieces.size(), 0);
        int cw = std::max(1, int(std::ceil(biteW / cell))), ch = std::max(1, int(std::ceil(biteH / cell)));
        for (int b = 0; b < ch; ++b)
            for (int a = 0; a < cw; ++a) {
                float u = (float(a) + 0.5f) / float(cw), v = (float(b) + 0.5f) / float(ch);
                if (bite.at(u, v) <= kSolid) continue;
                int k = index(x + (u - 0.5f) * biteW, y + (0.5f - v) * biteH);
                if (k < 0 || state[std::size_t(k)] != 1) continue;
                state[std::size_t(k)] = 2;
                ++taken;
                if (top[std::size_t(k)] >= 0) ++per[std::size_t(top[std::size_t(k)])];
            }
        eaten += taken;
        for (std::size_t k = 0; k < per.size(); ++k)
            if (per[k] > 0 && (piece < 0 || per[k] > per[std::size_t(piece)])) piece = int(k);
        return taken;
    }

    // Everything at or above height y is gone (a sip).
    int takeAbove(float y, int& piece) {
        int taken = 0;
        piece = -1;
        for (int j = 0; j < ny; ++j) {
            if (centre(0, j).y < y) continue;
            for (int i = 0; i < nx; ++i) {
                std::size_t k = std::size_t(j * nx + i);
                if (state[k] != 1) continue;
                state[k] = 2;
                ++taken;
                if (piece < 0) piece = top[k];
            }
        }
        eaten += taken;
        return taken;
    }
};

Eat_Mode::Eat_Mode() = default;
Eat_Mode::~Eat_Mode() = default;
// A copy starts afresh: nothing laid out, nothing eaten.
Eat_Mode::Eat_Mode(const Eat_Mode& o)
    : Behaviour(o), eatbtn(o.eatbtn), hit(o.hit), hide(o.hide), show(o.show), treats(o.treats), slushes(o.slushes),
      cam(o.cam), fit(o.fit), anchor(o.anchor), backdrop(o.backdrop), backdropTableY(o.backdropTableY),
      backdropWidth(o.backdropWidth), mark(o.mark), sip(o.sip), sips(o.sips), taster(o.taster), crumbs(o.crumbs),
      cheer(o.cheer), invite(o.invite), celebrate(o.celebrate), finishedAt(o.finishedAt) {}

void Eat_Mode::Eat_Fun() {
    clickFeedback(hit.get(), eatbtn.get());
    for (const Ref<GameObject>& o : hide)
        if (o) o->setActive(false);
    for (const Ref<GameObject>& o : show)
        if (o) o->setActive(true);
    if (eating_) return;
    eating_ = true;
    layOut();
}

std::vector<GameObject*> Eat_Mode::edibleObjects() const {
    std::vector<GameObject*> out;
    if (left_)
        for (const EatPiece& p : left_->pieces)
            if (p.obj && p.edible) out.push_back(p.obj.get());
    return out;
}

void Eat_Mode::edibleBounds(float& x0, float& y0, float& x1, float& y1) const {
    Box b = left_ ? left_->box : Box{0, 0, 0, 0};
    x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
}

float Eat_Mode::eatenShare() const {
    if (!left_ || left_->edible == 0) return 0;
    return float(left_->eaten) / float(left_->edible);
}

void Eat_Mode::layOut() {
    treat_ = {};
    for (const Ref<GameObject>& t : treats)
        if (t && t->activeInHierarchy()) {
            treat_ = t;
            break;
        }
    GameObject* treat = treat_.get();
    if (!treat) {
        // The scene opened without a product (started by name): there is nothing to eat.
        Log::info("eating: no treat shown to eat");
        return;
    }
    slush_ = std::any_of(slushes.begin(), slushes.end(), [&](const Ref<GameObject>& s) { return s.get() == treat; });
    GameObject* m = mark.get();
    if (!m) Log::error("eating: no bite template to lay the treat out by");

    // The pieces a bite takes: on the treat, and the stickers stamped on it (at the top).
    left_ = std::make_unique<EatLeftovers>();
    std::vector<std::pair<int, EatPiece>> found;
    std::vector<std::pair<const SpriteAsset*, PictureRaster::Request>> masks;  // one for each found
    Box stand;
    auto consider = [&](GameObject* o) {
        SpriteRenderer* sr = o->get<SpriteRenderer>();
        if (!sr || !sr->sprite || !o->activeInHierarchy()) return;
        EatPiece p;
        p.obj = Ref<GameObject>(o);
        p.sr = sr;
        if (!markCuts(m, sr->sortingOrder)) {
            if (o->parent() != treat) return;
            spriteBox(o, *sr->sprite, stand);  // the holder, the cup, the glass
            p.edible = false;
        }
        int w = std::clamp(int(sr->sprite->width / 3.0f), 8, 160), h = std::clamp(int(sr->sprite->height / 3.0f), 8, 160);
        masks.push_back({&*sr->sprite, {sr->sprite->path, w, h}});  // made together below
        found.push_back({sr->sortingOrder, std::move(p)});
    };
    std::vector<GameObject*> walk{treat};
    while (!walk.empty()) {
        GameObject* o = walk.back();
        walk.pop_back();
        if (o != treat) consider(o);
        for (GameObject* c : o->children()) walk.push_back(c);
    }
    std::vector<GameObject*> stickers;
    for (GameObject* o : World::current().roots())
        if (o->activeInHierarchy() && !o->destroyRequested() && o->get<SpriteRenderer>() &&
            markCuts(m, o->get<SpriteRenderer>()->sortingOrder)) {
            stickers.push_back(o);
            consider(o);
        }
    std::vector<AlphaMask> made = alphaOfAll(masks);
    for (std::size_t i = 0; i < found.size() && i < made.size(); ++i) found[i].second.mask = std::move(made[i]);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& f : found) left_->pieces.push_back(std::move(f.second));

    // Where the edible part shows now: sampled over the pieces' boxes, the covers taken
    // into account, then cut down to the cells that show something to eat.
    Box b;
    {
        Box all;
        for (const EatPiece& p : left_->pieces)
            if (p.edible) spriteBox(p.obj.get(), *p.sr->sprite, all);
        if (!all.empty()) {
            left_->sample(all);
            for (int j = 0; j < left_->ny; ++j)
                for (int i = 0; i < left_->nx; ++i)
                    if (left_->state[std::size_t(j * left_->nx + i)] == 1) {
                        Vec3 c = left_->centre(i, j);
                        b.add(c.x - left_->cell / 2, c.y - left_->cell / 2);
                        b.add(c.x + left_->cell / 2, c.y + left_->cell / 2);
                    }
        }
    }
    if (b.empty()) {
        Log::error("eating: the treat shows nothing a bite can take");
        return;
    }

    // Into the bite area, as big as it holds, standing on the area's lower edge.
    const float ax0 = -2.4f + kMargin, ax1 = 2.4f - kMargin, ay0 = -1.91f + kMargin, ay1 = 0.0f - kMargin;
    float k = std::min((ax1 - ax0) / b.w(), (ay1 - ay0) / b.h());
    Vec3 from{(b.x0 + b.x1) / 2, b.y0, 0}, to{(ax0 + ax1) / 2, ay0, 0};
    auto moveWith = [&](GameObject* o) {
        Vec3 p = o->position();
        o->setPosition({to.x + (p.x - from.x) * k, to.y + (p.y - from.y) * k, p.z});
        o->localScale = {o->localScale.x * k, o->localScale.y * k, o->localScale.z};
    };
    moveWith(treat);
    for (GameObject* s : stickers) moveWith(s);
    for (GameObject* t : {mark.get(), sip.get()})
        if (t) t->localScale = {t->localScale.x * k, t->localScale.y * k, t->localScale.z};
    Box nb{to.x + (b.x0 - from.x) * k, to.y, to.x + (b.x1 - from.x) * k, to.y + b.h() * k};
    standBottom_ = stand.empty() ? nb.y0 : to.y + (stand.y0 - from.y) * k;

    // The bite pad covers all of it, and a bite's half beyond its edges (such a bite still
    // takes the edge).
    float reach = 0.2f;
    if (CutOut* c = m ? m->get<CutOut>() : nullptr; c && c->sprite)
        reach = std::max(reach, c->sprite->width / 200.0f * m->lossyScale().x + 0.05f);
    for (GameObject* c : treat->children())
        if (auto* box = c->get<BoxCollider2D>(); box && c->activeSelf() && c->get<EatScript>()) {
            Vec3 tp = treat->position(), ts = treat->lossyScale();
            if (ts.x == 0 || ts.y == 0) continue;
            c->localPosition = {((nb.x0 + nb.x1) / 2 - tp.x) / ts.x, ((nb.y0 + nb.y1) / 2 - tp.y) / ts.y, c->localPosition.z};
            Vec3 cs = c->localScale;
            box->size = {(nb.w() + 2 * reach) / (ts.x * cs.x), (nb.h() + 2 * reach) / (ts.y * cs.y)};
        }

    left_->sample(nb);
    if (m) {
        if (CutOut* c = m->get<CutOut>(); c && c->sprite) {
            Vec3 s = m->lossyScale();
            left_->biteW = c->sprite->width / 100.0f * s.x;
            left_->biteH = c->sprite->height / 100.0f * s.y;
            int cw = std::max(4, int(std::ceil(left_->biteW / left_->cell))), ch = std::max(4, int(std::ceil(left_->biteH / left_->cell)));
            left_->bite = alphaOf(*c->sprite, cw, ch);
        }
        if (slush_) cutNothing(m);  // a slush is sipped, not bitten
    }

    backdropPx_ = 0;
    if (GameObject* bd = backdrop.get(); bd && cam)
        if (SpriteRenderer* sr = bd->get<SpriteRenderer>(); sr && sr->sprite)
            backdropPx_ = sr->sprite->width / 100.0f * std::fabs(bd->lossyScale().x) * cam->pixelsPerUnit();
    if (fit) fit->setEnabled(false);
    if (anchor) anchor->setEnabled(false);
    placeCamera();
    if (Friend_Taster* f = taster.get()) f->leanIn(treat->position() + Vec3{0, nb.h() * 0.5f, 0});
    // Everything shown changed size at once: its pictures are made together at the new sizes.
    if (Renderer* r = World::current().renderer()) r->laidOutAnew();
    Log::info("eating view laid out: the treat at " + std::to_string(k) + " of its size");
}

void Eat_Mode::placeCamera() {
    Camera* c = cam.get();
    if (!c || !treat_) return;
    float aspect = c->aspect();
    if (aspect <= 0) return;
    placedAspect_ = aspect;
    const float areaH = 1.91f;
    Friend_Taster* f = taster.get();
    float friendH = f ? 0.62f * areaH : 0;
    float friendW = f ? friendH * f->widthPerHeight() : 0;
    float contentTop = 0.06f, bottom = standBottom_ - friendH * 0.82f;
    float treatW = left_ ? left_->box.w() : 2.0f;
    float needH = (contentTop - bottom) / 0.88f;  // the top eighth is left to the buttons
    // the buttons stand in the corners, a fifth of the width each side: the treat keeps to
    // the middle
    float needW = std::max(treatW / 0.58f, friendW + 0.2f);
    float s = std::max(needH / 2, needW / 2 / aspect);
    float cy = (contentTop + bottom) / 2 + 0.12f * s;
    c->size = s;
    GameObject* co = c->owner();
    co->localPosition = {0, cy, co->localPosition.z};
    if (GameObject* bd = backdrop.get()) {
        // Over the whole view, with a little to spare; or as large on the screen as the
        // decoration view drew it, where that covers the view too: its pictures (the backdrop
        // and its band), made already, are drawn again as they are, not made anew at once.
        float covers = std::max(2 * s * aspect / backdropWidth, 2 * s / 19.2f);
        float k = covers * 1.04f;
        if (SpriteRenderer* sr = bd->get<SpriteRenderer>(); sr && sr->sprite && backdropPx_ > 0) {
            float same = backdropPx_ / (sr->sprite->width / 100.0f * c->pixelsPerUnit());
            if (same >= covers * (1 - 1e-4f) && same <= k) k = same;
        }
        bd->localScale = {k, k, 1};
        bd->localPosition = {0, standBottom_ - backdropTableY * k, bd->localPosition.z};
    }
    if (f) f->seat({0, standBottom_ - friendH * 0.45f, 0}, friendH);
}

void Eat_Mode::bitten(float x, float y) {
    if (!eating_ || allGone_ || !left_ || !FinalScene::inBiteArea(x, y)) return;
    int piece = -1, taken = 0;
    if (slush_) {
        int k = left_->index(x, y);
        if (k < 0 || left_->state[std::size_t(k)] != 1) return;  // beside the slush or above it
        ++sipped_;
        float level = left_->box.y1 - left_->box.h() * float(sipped_) / float(std::max(1, sips));
        taken = left_->takeAbove(level, piece);
        if (GameObject* t = sip.get(); t && t->get<CutOut>() && t->get<CutOut>()->sprite) {
            // wide and tall enough to take everything above the level
            const SpriteAsset& a = *t->get<CutOut>()->sprite;
            float w = left_->box.w() * 1.3f + 0.2f, h = left_->box.h() * 1.3f + 0.2f;
            if (GameObject* copy = Objects::instantiate(t, {(left_->box.x0 + left_->box.x1) / 2, level + h / 2, 0})) {
                copy->localScale = {w / (a.width / 100.0f), h / (a.height / 100.0f), 1};
                copy->setActive(true);
            }
        }
    } else {
        taken = left_->take(x, y, piece);
    }
    if (taken == 0) return;  // on the stand, beside the treat or in a hole: nothing to eat
    std::string what = piece >= 0 && left_->pieces[std::size_t(piece)].sr && left_->pieces[std::size_t(piece)].sr->sprite
                           ? left_->pieces[std::size_t(piece)].sr->sprite->name
                           : "";
    if (Friend_Taster* f = taster.get()) f->munch({x, y, 0}, what, slush_);
    if (eatenShare() >= finishedAt) finish();
}

void Eat_Mode::finish() {
    allGone_ = true;
    // The last crumbs fall: what little is left goes with them.
    for (GameObject* o : edibleObjects()) o->setActive(false);
    if (ParticleEffect* c = crumbs.get()) {
        Box b = left_->box;
        c->owner()->setPosition({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, 0});
        c->play();
    }
    if (AudioSource* s = cheer.get()) s->play();
    for (const Ref<GameObject>& o : celebrate)
        if (o) o->setActive(true);
    if (Friend_Taster* f = taster.get()) f->dance();
    inviteScale_.clear();
    for (const Ref<GameObject>& o : invite) {
        inviteScale_.push_back(o ? o->localScale : Vec3{1, 1, 1});
        if (o) o->setActive(true);
    }
    Log::info("all gone");
}

void Eat_Mode::update() {
    if (!eating_) return;
    if (Camera* c = cam.get(); c && c->aspect() != placedAspect_) {
        backdropPx_ = 0;  // a screen of another shape: its pictures are made anew anyway
        placeCamera();
    }
    if (!allGone_) return;
    pulse_ += Time::deltaTime();
    float k = 1.0f + 0.09f * std::sin(pulse_ * 7.0f);
    for (std::size_t i = 0; i < invite.size() && i < inviteScale_.size(); ++i)
        if (GameObject* o = invite[i].get()) o->localScale = {inviteScale_[i].x * k, inviteScale_[i].y * k, inviteScale_[i].z};
}

void Eat_Mode::describe(Describe<Eat_Mode>& d) {
    d.field("eatbtn", &Eat_Mode::eatbtn);
    d.field("hit", &Eat_Mode::hit);
    d.field("hide", &Eat_Mode::hide);
    d.field("show", &Eat_Mode::show);
    d.field("treats", &Eat_Mode::treats);
    d.field("slushes", &Eat_Mode::slushes);
    d.field("cam", &Eat_Mode::cam);
    d.field("fit", &Eat_Mode::fit);
    d.field("anchor", &Eat_Mode::anchor);
    d.field("backdrop", &Eat_Mode::backdrop);
    d.field("backdropTableY", &Eat_Mode::backdropTableY);
    d.field("backdropWidth", &Eat_Mode::backdropWidth, Range{0.01, 1000});
    d.field("mark", &Eat_Mode::mark);
    d.field("sip", &Eat_Mode::sip);
    d.field("sips", &Eat_Mode::sips, Range{1, 100});
    d.field("taster", &Eat_Mode::taster);
    d.field("crumbs", &Eat_Mode::crumbs);
    d.field("cheer", &Eat_Mode::cheer);
    d.field("invite", &Eat_Mode::invite);
    d.field("celebrate", &Eat_Mode::celebrate);
    d.field("finishedAt", &Eat_Mode::finishedAt, Ranges::Fraction);
    d.method("Eat_Fun", &Eat_Mode::Eat_Fun);
}
REGISTER_COMPONENT(Eat_Mode);

/*
 * Drives the friend's moods and draws its face from them. Events, whether noticed by update() or
 * passed in through leanIn(), munch() and dance(), go through setMood(), which restarts the mood's
 * clock; face() then works out pose and sprites from the mood and that clock. leanIn() comes
 * before the bites, since it fixes the taste number and clears the bite count that munch() uses to
 * time its opinions. Once dancing, the friend ignores bites and everything update() watches for.
 */
#include "decoration/Friend_Taster.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/clock.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

namespace {
// The values are indexes into `eyeLooks`, so the order here and the order of that list must change
// together. The same holds for Mouth and `mouths`.
enum Eye { EyeOpen, EyeHappy, EyeHearts, EyeWide };
enum Mouth { MouthSmile, MouthOpen, MouthChew, MouthOoh, MouthSurprised };

// Every shown sprite renderer of the shown treat, parts and toppings.
template <class F>
void eachSpriteOf(const std::vector<Ref<GameObject>>& treats, F f) {
    for (const Ref<GameObject>& t : treats) {
        if (!t || !t->activeInHierarchy()) continue;
        // Walks the tree with its own stack. Children are pushed even when their parent has no
        // renderer, so a plain grouping object does not hide the sprites below it.
        std::vector<GameObject*> walk{t.get()};
        while (!walk.empty()) {
            GameObject* o = walk.back();
            walk.pop_back();
            for (GameObject* c : o->children()) walk.push_back(c);
            if (auto* sr = o->get<SpriteRenderer>(); sr && o->activeInHierarchy()) f(o, sr);
        }
    }
}

bool startsWithAny(const std::string& s, const std::vector<std::string>& prefixes) {
    // rfind with position 0 can match at the start only. An empty prefix would match every name,
    // so it is skipped.
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return !p.empty() && s.rfind(p, 0) == 0; });
}
}  // namespace

const char* Friend_Taster::moodName(Mood m) {
    switch (m) {
        case Mood::Idle: return "idle";
        case Mood::Look: return "looks";
        case Mood::Ooh: return "ooh";
        case Mood::LeanIn: return "leans in";
        case Mood::Munch: return "munches";
        case Mood::Love: return "loves it";
        case Mood::Surprise: return "is surprised";
        case Mood::Yum: return "says mmm";
        case Mood::Dance: return "dances";
    }
    return "";
}

// Takes the rest pose that face() builds on, and the starting counts, so that fireworks already
// played and objects already in the scene get no reaction. A null pupil still gets an entry, which
// keeps `pupilRest_` in step with `pupils`.
void Friend_Taster::start() {
    rest_ = owner()->localPosition;
    restScale_ = owner()->localScale;
    pupilRest_.clear();
    for (const Ref<GameObject>& p : pupils) pupilRest_.push_back(p ? p->localPosition : Vec3{});
    fireworksSeen_ = fireworks ? fireworks->playCount() : 0;
    rootsSeen_ = World::current().roots().size();
    face();
}

std::vector<std::string> Friend_Taster::looksOfTreat() const {
    std::vector<std::string> out;
    eachSpriteOf(treats, [&](GameObject*, SpriteRenderer* sr) {
        if (sr->sprite) out.push_back(sr->sprite->name);
    });
    // and the stickers stamped on it
    for (GameObject* o : World::current().roots())
        if (auto* sr = o->get<SpriteRenderer>(); sr && sr->sprite && o->activeInHierarchy() && o->name.rfind("Sticker", 0) == 0)
            out.push_back(sr->sprite->name);
    return out;
}

unsigned Friend_Taster::tasteOfTreat() const {
    unsigned h = 2166136261u;
    // An FNV-1a hash over the names: the same looks in the same order give the same number, so a
    // treat keeps its rhythm of reactions. Unsigned overflow wraps, as the hash needs.
    for (const std::string& s : looksOfTreat())
        for (char c : s) h = (h ^ unsigned(static_cast<unsigned char>(c))) * 16777619u;
    return h;
}

bool Friend_Taster::carriesAny(const std::vector<std::string>& names, int atLeast) const {
    int n = 0;
    std::vector<std::string> looks = looksOfTreat();
    // Counts the listed names found, not the sprites: a treat with the same odd look twice counts
    // one, and does not reach `atLeast` 2.
    for (const std::string& name : names)
        if (std::find(looks.begin(), looks.end(), name) != looks.end()) ++n;
    return n >= atLeast;
}

void Friend_Taster::setMood(Mood m, float seconds) {
    if (m != mood_) Log::info(std::string("friend ") + moodName(m));
    mood_ = m;
    moodLeft_ = seconds;
    // The clock restarts even when the mood stays the same, so a second quick bite opens the mouth
    // again.
    time_ = 0;
}

void Friend_Taster::say(const AudioClip& c) {
    if (!voice) return;
    if (!c) {
        Log::error("friend: a voice clip is missing");
        return;
    }
    voice->playOneShot(c);
}

// Scales the friend so that its body sprite, at 100 pixels to the unit, gets the wanted height: a
// sprite 400 high is 4 units, so a height of 2 gives scale 0.5. Without a sprite the height itself
// is the scale.
void Friend_Taster::seat(Vec3 at, float height) {
    auto* body = owner()->get<SpriteRenderer>();
    float h = body && body->sprite ? body->sprite->height / 100.0f : 1.0f;
    rest_ = at;
    float k = h > 0 ? height / h : 1.0f;
    // Its bursts are sized in world units: they grow and shrink with it.
    float r = restScale_.x != 0 ? k / restScale_.x : 1.0f;
    for (ParticleEffect* e : {crumbs.get(), hearts.get()})
        if (e) e->startSize *= r, e->endSize *= r, e->speed *= r, e->gravity *= r;
    restScale_ = {k, k, 1};
    seated_ = true;
    face();
}

float Friend_Taster::widthPerHeight() const {
    auto* body = owner()->get<SpriteRenderer>();
    if (!body || !body->sprite || body->sprite->height <= 0) return 1.0f;
    return body->sprite->width / body->sprite->height;
}

void Friend_Taster::leanIn(Vec3 treatAt) {
    look_ = treatAt;
    looking_ = true;
    // Besides moving the friend, a target of 1 stops update() from watching for toppings and
    // stickers, so new objects such as bite marks do not draw its eyes.
    leanTarget_ = 1;
    // Taken once for the whole meal, so the rhythm of opinions cannot shift between bites.
    taste_ = tasteOfTreat();
    munches_ = 0;
    setMood(Mood::LeanIn, 0.8f);
    say(ooh);
}

void Friend_Taster::munch(Vec3 at, const std::string& piece, bool sip) {
    if (mood_ == Mood::Dance) return;
    ++munches_;
    look_ = at;
    looking_ = true;
    if (crumbs && !sip) crumbs->play();
    // Now and then (how often depends on the treat) it says what it thinks of this one.
    unsigned every = 3 + taste_ % 3;
    // With taste_ 16, `every` is 4 and the shift is 2, so opinions come at bites 2, 6 and 10. The
    // first bite never gets one, and depending on the taste they come every 3 to 5 bites.
    if (munches_ >= 2 && unsigned(munches_ + int(taste_ % 7)) % every == 0) {
        if (carriesAny(loves, 1)) {
            setMood(Mood::Love, 1.1f);
            if (hearts) hearts->play();
            say(love);
        } else if (carriesAny(odd, 2)) {
            setMood(Mood::Surprise, 1.0f);
            say(surprise);
        } else {
            setMood(Mood::Yum, 0.9f);
            say(yum);
        }
        // An opinion replaces the plain munch, so each bite sets one mood and asks for one voice
        // clip.
        return;
    }
    setMood(Mood::Munch, 0.55f);
    say(sip ? slurp : startsWithAny(piece, crunchy) ? crunch : cold);
}

void Friend_Taster::dance() {
    leanTarget_ = 0;
    // The time is only nominal, as update() does not count down a dance; only leanIn() can replace
    // it.
    setMood(Mood::Dance, 1e9f);
    if (hearts) hearts->play();
    say(yay);
}

void Friend_Taster::update() {
    float dt = Time::deltaTime();
    time_ += dt;
    if (mood_ != Mood::Dance) {
        moodLeft_ -= dt;
        if (moodLeft_ <= 0 && mood_ != Mood::Idle) setMood(Mood::Idle, 0);
        // What lands on the treat while it is decorated: toppings swapped, stickers stamped.
        if (leanTarget_ == 0) {
            eachSpriteOf(treats, [&](GameObject* o, SpriteRenderer* sr) {
                std::string now = sr->sprite ? sr->sprite->name : "";
                auto it = seen_.find(sr);
                // A renderer seen for the first time is only recorded. The eyes turn when the
                // sprite of a known one changes.
                if (it == seen_.end()) {
                    seen_[sr] = now;
                } else if (it->second != now) {
                    it->second = now;
                    look_ = o->position();
                    looking_ = true;
                    setMood(Mood::Look, 1.2f);
                }
            });
            const auto& roots = World::current().roots();
            // Only growth counts, and only the last root is looked at, even if several came in one
            // frame.
            if (roots.size() > rootsSeen_) {
                GameObject* newest = roots.back();
                if (newest->get<SpriteRenderer>() && newest->activeInHierarchy()) {
                    look_ = newest->position();
                    looking_ = true;
                    setMood(Mood::Look, 1.2f);
                }
            }
            // Stored after a drop as well: if 12 roots fall to 10, the next one added makes 11 and
            // is still noticed.
            rootsSeen_ = roots.size();
        }
        // Checked after the treat, so in a frame with both, the fireworks win the gaze and the
        // mood.
        if (fireworks && fireworks->playCount() != fireworksSeen_) {
            fireworksSeen_ = fireworks->playCount();
            look_ = fireworks->owner()->position();
            looking_ = true;
            setMood(Mood::Ooh, 1.0f);
            say(ooh);
        }
    }
    // Covers a share of the remaining gap each frame, a tenth at 60 frames a second. The cap at 1
    // keeps a long frame from overshooting, and the snap below ends an approach that would
    // otherwise trail on.
    lean_ += (leanTarget_ - lean_) * std::min(1.0f, dt * 6.0f);
    if (std::fabs(leanTarget_ - lean_) < 0.01f) lean_ = leanTarget_;
    face();
}

// Starts from the rest pose every time, so offsets never add up over frames. Movements are
// multiplied by the scale, to stay in proportion when the friend is seated at another size.
void Friend_Taster::face() {
    GameObject* me = owner();
    float h = restScale_.y;
    Vec3 pos = rest_;
    Vec3 scale = restScale_;
    float tilt = 0;
    if (mood_ == Mood::Dance) {
        // The absolute value turns the sine into hops that never dip below the rest position.
        pos.y += std::fabs(std::sin(time_ * 7.0f)) * 0.35f * h;
        tilt = 9.0f * std::sin(time_ * 3.5f);
    } else {
        // Leaning in and munching move it; they never resize it (a picture of a new size
        // would have to be made again each frame).
        pos.y += lean_ * 0.3f * h;
        if (mood_ == Mood::Munch) pos.y += 0.06f * h * std::fabs(std::sin(time_ * 24.0f));
    }
    me->localPosition = pos;
    me->localScale = scale;
    me->localRotation = tilt == 0 ? Quat{} : Quat::axisAngle({0, 0, 1}, tilt);

    int eye = EyeOpen, mouthLook = MouthSmile;
    bool cheeksOn = false;
    bool chewing = int(time_ / 0.1f) % 2 == 0;
    switch (mood_) {
        case Mood::Idle:
        case Mood::Look: break;
        case Mood::LeanIn: mouthLook = MouthOoh; break;
        case Mood::Ooh: eye = EyeWide, mouthLook = MouthOoh; break;
        // Open for the first 0.12 s, then smile until 0.2 s, then chew and smile in turn every 0.1
        // s until the mood runs out.
        case Mood::Munch: mouthLook = time_ < 0.12f ? MouthOpen : chewing ? MouthChew : MouthSmile, cheeksOn = true; break;
        case Mood::Love: eye = EyeHearts, mouthLook = chewing ? MouthChew : MouthSmile, cheeksOn = true; break;
        case Mood::Surprise: eye = EyeWide, mouthLook = MouthSurprised; break;
        case Mood::Yum: eye = EyeHappy, mouthLook = chewing ? MouthChew : MouthSmile, cheeksOn = true; break;
        case Mood::Dance: eye = EyeHappy, mouthLook = int(time_ / 0.25f) % 2 ? MouthOpen : MouthSmile, cheeksOn = true; break;
    }
    // A look missing from the list leaves the sprite as it was.
    for (const Ref<SpriteRenderer>& e : eyes)
        if (e && std::size_t(eye) < eyeLooks.size()) e->sprite = eyeLooks[std::size_t(eye)];
    if (mouth && std::size_t(mouthLook) < mouths.size()) mouth->sprite = mouths[std::size_t(mouthLook)];
    for (const Ref<GameObject>& c : cheeks)
        if (c && c->activeSelf() != cheeksOn) c->setActive(cheeksOn);
    bool pupilsOn = eye == EyeOpen || eye == EyeWide;
    for (std::size_t i = 0; i < pupils.size(); ++i) {
        GameObject* p = pupils[i].get();
        if (!p) continue;
        if (p->activeSelf() != pupilsOn) p->setActive(pupilsOn);
        Vec3 rest = i < pupilRest_.size() ? pupilRest_[i] : Vec3{};
        Vec3 off;
        // Nothing clears `looking_`, so after the first event the pupils stay on the last point,
        // even when idle.
        if (looking_ && p->parent()) {
            Vec3 d = look_ - p->parent()->position();
            float n = std::sqrt(d.x * d.x + d.y * d.y);
            // The shift has a fixed length of 0.13 however far the target is: 3 right and 4 up
            // gives (0.078, 0.104). A target on the eye's own position has no direction, and the
            // pupil rests.
            if (n > 1e-4f) off = {d.x / n * 0.13f, d.y / n * 0.13f, 0};
        }
        p->localPosition = rest + off;
    }
}

// Lists the public fields only; mood, counters and rest pose are run-time state, set by start()
// and the calls after it.
void Friend_Taster::describe(Describe<Friend_Taster>& d) {
    d.field("treats", &Friend_Taster::treats);
    d.field("fireworks", &Friend_Taster::fireworks);
    d.field("pupils", &Friend_Taster::pupils);
    d.field("eyes", &Friend_Taster::eyes);
    d.field("eyeLooks", &Friend_Taster::eyeLooks);
    d.field("mouth", &Friend_Taster::mouth);
    d.field("mouths", &Friend_Taster::mouths);
    d.field("cheeks", &Friend_Taster::cheeks);
    d.field("crumbs", &Friend_Taster::crumbs);
    d.field("hearts", &Friend_Taster::hearts);
    d.field("voice", &Friend_Taster::voice);
    d.field("cold", &Friend_Taster::cold);
    d.field("crunch", &Friend_Taster::crunch);
    d.field("slurp", &Friend_Taster::slurp);
    d.field("ooh", &Friend_Taster::ooh);
    d.field("love", &Friend_Taster::love);
    d.field("surprise", &Friend_Taster::surprise);
    d.field("yum", &Friend_Taster::yum);
    d.field("yay", &Friend_Taster::yay);
    d.field("loves", &Friend_Taster::loves);
    d.field("odd", &Friend_Taster::odd);
    d.field("crunchy", &Friend_Taster::crunchy);
}
REGISTER_COMPONENT(Friend_Taster);

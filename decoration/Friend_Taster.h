// The friend at the decoration table who tastes the treat. While the child decorates, its
// eyes follow each topping as it lands and each sticker as it is stamped, and it says a
// small "ooh" when the fireworks go off. When the eating view opens it leans in; at every
// bite it munches (mouth, cheeks, crumbs and a short voice: cold ice cream, crunchy cone or
// wafer, a slurp for the slush); now and then it shows what it thinks of this treat: hearts
// when the treat carries one of the looks it loves, a funny surprised face for an odd mix,
// a happy "mmm" otherwise. At all gone it dances.
//
// What it shows is chosen from what was made (the looks of the treat and its stickers), so
// that two treats do not get the same reactions. `mood()` names what the face shows now.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/sprite_renderer.h"

class Friend_Taster : public Behaviour {
public:
    std::vector<Ref<GameObject>> treats;  // one per product; the one shown is watched
    Ref<ParticleEffect> fireworks;
    std::vector<Ref<GameObject>> pupils;      // move to look at things
    std::vector<Ref<SpriteRenderer>> eyes;    // their looks: `eyeLooks`
    std::vector<Sprite> eyeLooks;             // open, happy (closed), hearts, wide
    Ref<SpriteRenderer> mouth;                // its looks: `mouths`
    std::vector<Sprite> mouths;               // smile, open, chew, ooh, surprised
    std::vector<Ref<GameObject>> cheeks;      // shown while munching and when pleased
    Ref<ParticleEffect> crumbs;               // at each bite, from the mouth
    Ref<ParticleEffect> hearts;               // for a look it loves
    Ref<AudioSource> voice;
    AudioClip cold, crunch, slurp, ooh, love, surprise, yum, yay;
    std::vector<std::string> loves;    // looks (sprite names) it loves
    std::vector<std::string> odd;      // looks that make an odd mix, two of them together
    std::vector<std::string> crunchy;  // sprite names starting so are crunchy

    enum class Mood { Idle, Look, Ooh, LeanIn, Munch, Love, Surprise, Yum, Dance };

    void start() override;
    void update() override;

    // Placed by the eating view: the friend's centre and its height in world units.
    void seat(Vec3 at, float height);
    float widthPerHeight() const;
    void leanIn(Vec3 treatAt);
    // A bite (or a sip) at a world point of the piece with that sprite.
    void munch(Vec3 at, const std::string& piece, bool sip);
    void dance();

    Mood mood() const { return mood_; }
    static const char* moodName(Mood m);
    int munches() const { return munches_; }
    Vec3 lookingAt() const { return look_; }

    static void describe(Describe<Friend_Taster>& d);

private:
    void setMood(Mood m, float seconds);
    void say(const AudioClip& c);
    void face();
    unsigned tasteOfTreat() const;  // a number from what the treat carries
    bool carriesAny(const std::vector<std::string>& names, int atLeast) const;
    std::vector<std::string> looksOfTreat() const;

    Mood mood_ = Mood::Idle;
    float moodLeft_ = 0;
    float time_ = 0;
    float lean_ = 0, leanTarget_ = 0;
    bool seated_ = false;
    Vec3 rest_;
    Vec3 restScale_{1, 1, 1};
    Vec3 look_;
    bool looking_ = false;
    std::vector<Vec3> pupilRest_;
    std::unordered_map<const SpriteRenderer*, std::string> seen_;
    std::size_t rootsSeen_ = 0;
    int fireworksSeen_ = 0;
    int munches_ = 0;
    unsigned taste_ = 0;
};

// A minimal animation controller: one clip of scale or position keys. Rebinding puts the
// clip back to its start; while enabled it plays.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Animator : public Component {
public:
    struct Key {
        float t = 0;
        Vec3 v;
    };
    Animator() { kind_ = AnimatorKind; }
    std::string property = "scale";  // scale or position
    std::vector<Key> keys;
    bool loop = false;

    void rebind();  // back to the start of the clip
    float clipTime() const { return t_; }
    void advance(float dt);
    void animate(float dt) override {
        if (enabled()) advance(dt);
    }
    static void describe(Describe<Animator>& d);

private:
    Vec3 sample(float t) const;
    float t_ = 0;
};

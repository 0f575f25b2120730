/*
 * Plays one clip of timed vector keys into its object's local position or scale. Keys are read and
 * checked by readKeys when the fields are loaded; rebind and advance then set the clip time, take
 * a value from sample and write it to the owner.
 */
#include "platform/scene/animator.h"

#include "platform/scene/registry.h"

void Animator::rebind() {
    t_ = 0;
    if (!keys.empty() && owner()) {
        Vec3 v = sample(0);
        if (property == "position") owner()->localPosition = v;
        else owner()->localScale = v;
    }
}

Vec3 Animator::sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().t) return keys.front().v;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t closes the span, which relies on the time order readKeys
        // enforces. With keys at 1 and 3, t = 1.5 gives k = 0.5 / 2 = 0.25.
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float k = span > 0 ? (t - keys[i - 1].t) / span : 1.0f;
            return Vec3::lerp(keys[i - 1].v, keys[i].v, k);
        }
    }
    return keys.back().v;
}

void Animator::advance(float dt) {
    if (keys.empty()) return;
    t_ += dt;
    float end = keys.back().t;
    // Subtracting keeps the overshoot: with end 2, a time of 2.25 becomes 0.25. An end of 0 is
    // excluded because taking 0 away would never finish.
    if (loop && end > 0)
        while (t_ > end) t_ -= end;
    Vec3 v = sample(t_);
    if (property == "position") owner()->localPosition = v;
    else owner()->localScale = v;
}

namespace {
void readKeys(Animator& a, const json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of {\"t\": seconds, \"v\": [x, y, z]}");
    if (j.size() > kMaxListLength)
        throw FieldError("a list of " + std::to_string(j.size()) + " keys; at most " + std::to_string(kMaxListLength));
    a.keys.clear();
    for (auto& k : j) {
        if (!k.is_object() || !k.contains("t") || !k.contains("v")) throw FieldError("every key needs t and v");
        Animator::Key key;
        key.t = readNumber(k["t"], Ranges::Seconds);
        FieldCodec<Vec3>::read(k["v"], key.v, ctx);
        // Equal times pass, and make the value jump from one key to the next.
        if (!a.keys.empty() && key.t < a.keys.back().t) throw FieldError("keys must be in time order");
        a.keys.push_back(key);
    }
}
}  // namespace

void Animator::describe(Describe<Animator>& d) {
    d.field("property", &Animator::property);
    d.field("keys", "list of {t: seconds from 0 to 3600, v: vector}", readKeys);
    d.field("loop", &Animator::loop);
}
REGISTER_COMPONENT(Animator);

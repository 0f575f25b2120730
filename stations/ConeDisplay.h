// What the two cone displays (ConeMachine_Active, Cone_CubeActive) have in common: the
// pictures of a finished cone, each an object with a sprite renderer (its top part, its back
// part and the filling on it), and their sprites: top and back per base variant, the filling
// per flavour. Each display decides from its own slots which ones it shows.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class ConeDisplay : public Behaviour {
public:
    Ref<GameObject> topbg;      // the cone's top part
    Ref<GameObject> backbg;     // the cone's back part
    Ref<GameObject> scopebg;    // the filling or scoop on it
    std::vector<Sprite> top;    // per base variant
    std::vector<Sprite> back;   // per base variant
    std::vector<Sprite> scope;  // per flavour

protected:
    void showBase(int variant);     // top and back in that (one-based) variant
    void showFilling(int flavour);  // the filling in that (one-based) flavour
    // The six fields, under these names and in this order, for each display's describe().
    template <class T>
    static void describeCone(Describe<T>& d) {
        d.field("topbg", &T::topbg);
        d.field("backbg", &T::backbg);
        d.field("scopebg", &T::scopebg);
        d.field("top", &T::top);
        d.field("back", &T::back);
        d.field("scope", &T::scope);
    }
};

// The base choice: shows the panel of base variants that fits the product, stores the
// variant the child picks and, on Next, loads the machine scene of the product.
//
// Also home of the two small readers every station uses for one-based choices: element
// value - 1 of an editor-set array, or nothing when the value is 0 or beyond the array, in
// which case the picture it would feed is simply left as it is (no message, no log line).
#pragma once
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/particle_effect.h"
#include "platform/ref.h"
#include "platform/routine.h"

template <class V>
const V* choiceAt(const std::vector<V>& list, int value) {
    if (value < 1 || std::size_t(value) > list.size()) return nullptr;
    return &list[std::size_t(value) - 1];
}
// Gives the sprite renderer of `target` the sprite of the choice; does nothing for an
// invalid choice or a missing object.
void showChoice(GameObject* target, const std::vector<Sprite>& sprites, int value);
// Shows the variant object of the choice; does nothing for an invalid choice.
void activateChoice(const std::vector<Ref<GameObject>>& objects, int value);

class Cone_Seelction : public Behaviour {
public:
    Ref<ParticleEffect> hit;
    std::vector<Ref<GameObject>> btn;
    std::vector<Ref<GameObject>> btn1;
    std::vector<Ref<GameObject>> btn2;
    Ref<GameObject> nextbtn;
    std::vector<Ref<GameObject>> select;

    // The base variant picked, one-based; 0 while none is picked.
    static int coneCube_value;

    void start() override;
    void ConeCube_Fun(int a);
    void part_fun();
    void next();
    Routine Load_Scene(float WaitTime);

    static void describe(Describe<Cone_Seelction>& d);
};

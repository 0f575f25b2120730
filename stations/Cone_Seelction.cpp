/*
 * Opens the panel that fits the product stored by _Selection, records the pressed card as a
 * one-based variant and moves on to that product's machine scene. ConeCube_Fun must store the
 * variant before it calls markChoice and part_fun, since both read it from the static slot. The
 * slot outlives the scene, which is how the machine scenes and the finished-treat displays learn
 * the base.
 */
#include "stations/Cone_Seelction.h"

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "shell/Feedback.h"
#include "shell/_Selection.h"
#include "stations/SlotPick.h"

int Cone_Seelction::coneCube_value = 0;

void Cone_Seelction::start() {
    coneCube_value = 0;
    // Products 1 and 2 share the cone panel, 3 and 4 the cup panel, 5 has the third one.
    int panel = -1;
    switch (_Selection::scene_value) {
        case 1:
        case 2: panel = 0; break;
        case 3:
        case 4: panel = 1; break;
        case 5: panel = 2; break;
        default: break;
    }
    // Product 4 gives panel 1, the second entry of select; product 0 or 6 leaves panel at -1 and
    // opens none.
    if (panel >= 0 && std::size_t(panel) < select.size() && select[std::size_t(panel)])
        select[std::size_t(panel)]->setActive(true);
}

void Cone_Seelction::ConeCube_Fun(int a) {
    buttonSound();
    coneCube_value = a;
    if (nextbtn) nextbtn->setActive(true);
    markChoice();
    part_fun();
}

// Compares every card's place with the stored variant, so one pass sets the new tick and clears
// the old one.
void Cone_Seelction::markChoice() {
    // The chosen card keeps its tick (a child named "Tick") until another is picked.
    for (const auto* list : {&btn, &btn1, &btn2})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (GameObject* card = (*list)[i].get())
                if (GameObject* tick = card->findChild("Tick")) tick->setActive(int(i) + 1 == coneCube_value);
}

// Takes the first active panel in select and bursts at the card in the list of the same index:
// with panel 1 open and variant 3, that is btn1[2].
void Cone_Seelction::part_fun() {
    const std::vector<Ref<GameObject>>* buttons[] = {&btn, &btn1, &btn2};
    for (std::size_t i = 0; i < select.size() && i < 3; ++i) {
        if (!select[i] || !select[i]->activeInHierarchy()) continue;
        if (const Ref<GameObject>* b = oneBased(*buttons[i], coneCube_value)) burstAt(hit.get(), b->get());
        return;
    }
}

void Cone_Seelction::next() {
    clickFeedback(hit.get(), nextbtn.get());
    startRoutine(Load_Scene(1.0f));
}

Routine Cone_Seelction::Load_Scene(float WaitTime) {
    co_await Wait(WaitTime);
    static const char* const machines[] = {"ConeMachine_Play", "ConeCupe_Play", "CupMachine_Play", "CupCube_Play",
                                           "OtherCone_play"};
    int product = _Selection::scene_value;
    // Product 3 takes entry 2, CupMachine_Play; 0 and 6 lie outside the array and load nothing.
    if (product >= 1 && product <= 5) Scenes::load(machines[product - 1]);
}

void Cone_Seelction::describe(Describe<Cone_Seelction>& d) {
    d.loads({"ConeMachine_Play", "ConeCupe_Play", "CupMachine_Play", "CupCube_Play", "OtherCone_play"});
    d.field("hit", &Cone_Seelction::hit);
    d.field("btn", &Cone_Seelction::btn);
    d.field("btn1", &Cone_Seelction::btn1);
    d.field("btn2", &Cone_Seelction::btn2);
    d.field("nextbtn", &Cone_Seelction::nextbtn);
    d.field("select", &Cone_Seelction::select);
    d.slot("coneCube_value", &Cone_Seelction::coneCube_value);
    d.method("ConeCube_Fun", &Cone_Seelction::ConeCube_Fun);
    d.method("part_fun", &Cone_Seelction::part_fun);
    d.method("next", &Cone_Seelction::next);
    d.method("Load_Scene", &Cone_Seelction::Load_Scene);
}
REGISTER_COMPONENT(Cone_Seelction);

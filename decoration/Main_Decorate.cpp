/*
 * Switches the panel between the category view and one open grid by toggling active flags:
 * Grid_Fun opens a grid, Ok_Fun closes it. Button numbers arrive one-based and become list indices
 * through objectAt, whose null result setShown ignores. The picked sticker is left in the static
 * sub_value, which Sticker_Pick compares with its own number to place its mark.
 */
#include "decoration/Main_Decorate.h"

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "shell/Feedback.h"
#include "shell/SceneButtons.h"
#include "shell/_Selection.h"
#include "stations/SlotPick.h"

int Main_Decorate::sub_value = 0;
int Main_Decorate::grid_value = 0;

namespace {
// The sign is tested before the cast, because -1 as a size_t would be a huge number. An empty Ref
// in the list also gives null, so callers must expect it.
GameObject* objectAt(const std::vector<Ref<GameObject>>& list, int index) {
    if (index < 0 || std::size_t(index) >= list.size()) return nullptr;
    return list[std::size_t(index)].get();
}

void setShown(GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

void Main_Decorate::start() {
    // A product number outside the list (the scene opened without a product) shows no treat.
    showObject(active_Object, _Selection::scene_value);
}

void Main_Decorate::Grid_Fun(int a) {
    buttonSound();
    setShown(main_grid.get(), false);
    setShown(okbtn.get(), true);
    burstAt(hit.get(), objectAt(gridbtn, a - 1));
    // Hide first, then show: with a = 3 and grid_value already 2, both lines address grids[2], and
    // the opposite order would leave the reopened grid hidden.
    setShown(objectAt(grids, grid_value), false);  // the grid opened last, index as stored
    setShown(objectAt(grids, a - 1), true);
    grid_value = a - 1;
}

void Main_Decorate::Sub_Fun(int a) {
    buttonSound();
    burstAt(hit.get(), objectAt(sub_btn, a - 1));
    sub_value = a;
}

void Main_Decorate::Ok_Fun() {
    buttonSound();
    setShown(okbtn.get(), false);
    setShown(main_grid.get(), true);
    // Goes over the whole list and leaves grid_value alone, so the next Grid_Fun hides an already
    // hidden grid, which does no harm.
    for (const Ref<GameObject>& g : grids) setShown(g.get(), false);
}

void Main_Decorate::Wait_Home() { SceneButtons::pressThen(*this, "Home", SceneButtons::Then::Invoke); }

void Main_Decorate::Home() { SceneButtons::loadHome(); }

void Main_Decorate::Restart() {
    buttonSound();
    Scenes::load(Scenes::activeIndex());
}

void Main_Decorate::wait_selection() { SceneButtons::pressThen(*this, "Selectio", SceneButtons::Then::Invoke); }

void Main_Decorate::Selectio() { Scenes::load("Selction"); }

void Main_Decorate::describe(Describe<Main_Decorate>& d) {
    d.loads({"Main_Page", "Selction"});  // and Restart: the scene itself again
    d.field("grids", &Main_Decorate::grids);
    d.field("gridbtn", &Main_Decorate::gridbtn);
    d.field("hit", &Main_Decorate::hit);
    d.field("sub_btn", &Main_Decorate::sub_btn);
    d.field("active_Object", &Main_Decorate::active_Object);
    d.field("okbtn", &Main_Decorate::okbtn);
    d.field("main_grid", &Main_Decorate::main_grid);
    d.slot("sub_value", &Main_Decorate::sub_value);
    d.slot("grid_value", &Main_Decorate::grid_value);
    d.method("Grid_Fun", &Main_Decorate::Grid_Fun);
    d.method("Sub_Fun", &Main_Decorate::Sub_Fun);
    d.method("Ok_Fun", &Main_Decorate::Ok_Fun);
    d.method("Wait_Home", &Main_Decorate::Wait_Home);
    d.method("Home", &Main_Decorate::Home);
    d.method("Restart", &Main_Decorate::Restart);
    d.method("wait_selection", &Main_Decorate::wait_selection);
    d.method("Selectio", &Main_Decorate::Selectio);
}
REGISTER_COMPONENT(Main_Decorate);

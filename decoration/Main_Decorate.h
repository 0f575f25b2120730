// The decoration panel: shows the treat of the product picked, opens one category grid at a
// time (the category panel hides while a grid is open, OK brings it back), records the
// sticker picked for the sticker stamp, and serves Home, Restart and Selection.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Main_Decorate : public Behaviour {
public:
    std::vector<Ref<GameObject>> grids;    // the category grids, all hidden as saved
    std::vector<Ref<GameObject>> gridbtn;  // the category buttons, one per grid
    Ref<ParticleEffect> hit;
    std::vector<Ref<GameObject>> sub_btn;        // the sticker buttons, by sticker number
    std::vector<Ref<GameObject>> active_Object;  // one treat per product, all hidden as saved
    Ref<GameObject> okbtn;                       // hidden as saved
    Ref<GameObject> main_grid;                   // the category panel

    // The sticker picked last (one-based, 0 = none yet) and the grid opened last
    // (zero-based). Both outlive the scene and are never reset during a run.
    static int sub_value;
    static int grid_value;

    void start() override;
    void Grid_Fun(int a);
    void Sub_Fun(int a);
    void Ok_Fun();
    void Wait_Home();
    void Home();
    void Restart();
    void wait_selection();
    void Selectio();

    static void describe(Describe<Main_Decorate>& d);
};

// Topping replacement on the decorated treat: five topping groups, each with a row of look
// buttons. A look goes onto the first shown treat's topping of its group; once a look of
// every group was pressed in this visit, Restart and Selection show and the fireworks play
// (again on every later look).
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Replace : public Behaviour {
public:
    std::vector<Ref<GameObject>> oldsprite1;  // topping 1 on each product's treat
    std::vector<Sprite> sprite1;              // the looks of topping 1
    std::vector<Ref<GameObject>> oldsprite2;
    std::vector<Sprite> sprite2;
    std::vector<Ref<GameObject>> oldsprite3;
    std::vector<Sprite> sprite3;
    std::vector<Ref<GameObject>> oldsprite4;
    std::vector<Sprite> sprite4;
    std::vector<Ref<GameObject>> oldsprite5;
    std::vector<Sprite> sprite5;
    Ref<GameObject> restartbtn;    // hidden as saved
    Ref<GameObject> selectionbtn;  // hidden as saved

    // Topping group 1..5 was changed in this visit; cleared each time the scene starts.
    static bool isone;
    static bool istwo;
    static bool isthree;
    static bool isfoure;
    static bool isfive;

    void start() override;
    void Sptite1_fun(int a);
    void Sptite2_fun(int a);
    void Sptite3_fun(int a);
    void Sptite4_fun(int a);
    void Sptite5_fun(int a);
    void Active_Btn();

    static void describe(Describe<Replace>& d);

private:
    void topping(bool& flag, const std::vector<Ref<GameObject>>& targets, const std::vector<Sprite>& looks, int a);
};

// Marks its object as a cut-out on the world sprites beneath it: wherever its sprite lies,
// the sprites whose sorting order is within [backSortingOrder, frontSortingOrder] are not
// drawn, so what is behind them shows through (a bite out of a treat). Only the sprite's
// alpha counts; the cut-out itself is never drawn.
//
// A cut-out is stamped once into each sprite it lies on, in that sprite's own picture, when
// it first appears: the hole then belongs to the sprite (it moves with it), and a frame costs
// the same however many cut-outs there are. Hiding or destroying a cut-out closes its hole.
#pragma once
#include "platform/core/assets.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class CutOut : public Component {
public:
    CutOut();
    CutOut(const CutOut& o) = default;  // the copy has a serial of its own (Component's)
    Sprite sprite;
    int backSortingOrder = -1000000;
    int frontSortingOrder = 1000000;

    bool cuts(int sortingOrder) const { return backSortingOrder <= sortingOrder && sortingOrder <= frontSortingOrder; }
    static void describe(Describe<CutOut>& d);
};

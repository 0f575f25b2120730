// Drag, clear and put back: when let go, every object tagged "Player" is removed (this one
// too, if it carries the tag), then the object returns to where it was picked up.
#pragma once
#include "stations/DragBase.h"

class Drag : public DragBase {
public:
    static void describe(Describe<Drag>& d);

protected:
    void releaseStep() override;
};

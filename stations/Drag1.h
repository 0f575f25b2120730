// Drag and put back: the object follows the finger and returns to where it was picked up
// when let go. The scoops use it, so a scoop can be taken again and again.
#pragma once
#include "stations/DragBase.h"

class Drag1 : public DragBase {
public:
    static void describe(Describe<Drag1>& d);

protected:
    void releaseStep() override;
};

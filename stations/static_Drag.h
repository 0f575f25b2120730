// Drag and leave: the object stays where it is let go. Each release writes "mouse" to the log.
#pragma once
#include "stations/DragBase.h"

class static_Drag : public DragBase {
public:
    static void describe(Describe<static_Drag>& d);

protected:
    void releaseStep() override;
};

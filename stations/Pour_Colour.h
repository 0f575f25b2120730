// Gives a pour the colour of the flavour being poured: while its object is shown, its image
// or sprite is tinted with colours[flavour - 1], the flavour read from the machine's slot
// (the cup machine's when `cup` is set). A flavour beyond the list leaves the tint as it is.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Pour_Colour : public Behaviour {
public:
    std::vector<Color> colours;
    bool cup = false;

    void update() override;
    static void describe(Describe<Pour_Colour>& d);
};

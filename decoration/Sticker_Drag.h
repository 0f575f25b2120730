// A placed sticker: the finger moves it about the treat, and one let go off the treat is
// taken away. It takes presses only while stickers are being placed (the sticker stamp is
// shown); while the treat is eaten a press goes through it to the treat.
#pragma once
#include "stations/DragBase.h"

class Sticker_Drag : public DragBase {
public:
    void update() override;
    static void describe(Describe<Sticker_Drag>& d);

protected:
    void releaseStep() override;
};

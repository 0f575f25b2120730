// A placed sticker: the finger moves it about the treat, and one let go off the treat is
// taken away. It takes presses only while stickers are being placed (the sticker stamp is
// shown); while the treat is eaten a press goes through it to the treat. While the finger
// holds it, it is drawn over the whole panel (grid, tray, buttons), so a sticker taken out
// of its cell is in sight all the way to the treat; let go, it lies among the treat again.
#pragma once
#include "stations/DragBase.h"

class Sticker_Drag : public DragBase {
public:
    void onPointerDown(const PointerEvent& e) override;
    void update() override;
    void onDisable() override;
    static void describe(Describe<Sticker_Drag>& d);

protected:
    void releaseStep() override;

private:
    void drawOverPanel(bool on);
};

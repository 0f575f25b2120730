// The decoration panel. For now it holds only its two process-wide slots, which the sticker
// stamp reads: the sticker picked in the open grid (one-based, 0 = none yet) and the grid
// opened last (zero-based).
#pragma once

class Main_Decorate {
public:
    static int sub_value;
    static int grid_value;
};

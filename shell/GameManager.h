// The one process-wide record that is not a choice: created on first use, never destroyed.
// Its fields are registered as slots, so a new run starts them from zero with the choices.
#pragma once
#include "platform/core/math.h"

class GameManager {
public:
    Vec3 is_old_position;      // where the object being dragged was when it was pressed
    bool BannerLoaded = false;  // a banner advert has loaded in this run

    static GameManager* instance;
    static GameManager& Instance();
};

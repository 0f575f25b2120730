// What the benchmarks share: a world on a shipped or fixture assets folder, its settings read.
#pragma once
#include <string>

#include "platform/core/settings.h"
#include "platform/scene/world.h"

inline WorldOptions benchWorldOptions(const std::string& assets, int width, int height) {
    Settings::load(assets);
    WorldOptions o;
    o.assetsDir = assets;
    o.seed = 1;
    o.width = width;
    o.height = height;
    return o;
}

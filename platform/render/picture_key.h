// What names one picture the game makes: a sprite at a size in pixels. Every store of pictures
// (the renderer's, the scene preparer's, the cut-outs') keys them by this.
#pragma once
#include <compare>
#include <string>

struct PictureKey {
    std::string sprite;  // the sprite's name (its file under assets/sprites, without ".svg")
    int w = 0, h = 0;
    auto operator<=>(const PictureKey&) const = default;
    unsigned long long bytes() const { return 4ull * unsigned(w > 0 ? w : 0) * unsigned(h > 0 ? h : 0); }
};

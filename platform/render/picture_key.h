// What names one picture the game makes: a sprite at a size in pixels. Every store of pictures
// (the renderer's, the scene preparer's, the cut-outs') keys them by this.
#pragma once
#include <string>

struct PictureKey {
    std::string sprite;  // the sprite's name (its file under assets/sprites, without ".svg")
    int w = 0, h = 0;
    // Spelled out: the browser build's library has no three-way comparison of strings.
    bool operator==(const PictureKey& o) const { return w == o.w && h == o.h && sprite == o.sprite; }
    bool operator<(const PictureKey& o) const {
        if (sprite != o.sprite) return sprite < o.sprite;
        return w != o.w ? w < o.w : h < o.h;
    }
    unsigned long long bytes() const { return 4ull * unsigned(w > 0 ? w : 0) * unsigned(h > 0 ? h : 0); }
};

#include "support/frames.h"

#include <algorithm>
#include <cstdlib>

#include "platform/renderer.h"

Frame readFrame(const Renderer& r) {
    Frame f;
    if (!r.readPixels(f.px, f.w, f.h)) f = {};
    return f;
}

FrameDifference compareFrames(const Frame& a, const Frame& b) {
    FrameDifference d;
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size()) return {a.w * a.h + b.w * b.h, 255};
    for (std::size_t i = 0; i < a.px.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(a.px[i + c]) - int(b.px[i + c])));
        if (most) ++d.pixels;
        d.largest = std::max(d.largest, most);
    }
    return d;
}

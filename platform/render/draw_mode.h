// How the renderer's parts draw this frame, owned by the renderer and read by each of them.
#pragma once

struct DrawMode {
    bool finding = false;  // the pass that only finds the art a frame needs: nothing is drawn
    bool caches = true;    // Renderer::useCaches: off draws the same frame the plain way
    bool soft = false;     // SDL's software renderer draws (a texture's pixels are its own)
};

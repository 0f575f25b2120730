// How the renderer's parts draw this frame, owned by the renderer and read by each of them.
#pragma once

struct DrawMode {
    bool finding = false;  // the pass that only finds the art a frame needs: nothing is drawn
    // While finding, also the band pictures of the backdrop that no band beside the picture
    // shows now, at the size they would be drawn (a banner's strip may bring a band).
    bool everyBand = false;
    bool caches = true;    // Renderer::useCaches: off draws the same frame the plain way
    bool soft = false;     // SDL's software renderer draws (a texture's pixels are its own)
};

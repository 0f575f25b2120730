// The program's icon, made from an SVG picture (the mascot): centred on a square with a
// little room around it, as desktops and stores show icons. Used for the window's icon and
// by tools/icons for the installed icon files.
#pragma once
#include <string>

struct SDL_Surface;

class Icon {
public:
    // The picture's SVG text made square; "" when the text has no usable svg element.
    static std::string squareSvg(const std::string& svg);
    // The square icon rasterised at size x size (RGBA); nullptr when the file is unreadable.
    static SDL_Surface* render(const std::string& svgPath, int size);
};

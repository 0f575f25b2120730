/*
 * Turns an SVG file into a square RGBA surface. render reads the file, squareSvg puts a new svg
 * tag with a square view box in front of the picture, and SDL_image rasterises the result. The
 * caller owns the surface and frees it.
 */
#include "platform/os/icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

std::string Icon::squareSvg(const std::string& svg) {
    auto at = svg.find("<svg");
    if (at == std::string::npos) return "";
    auto end = svg.find('>', at);
    if (end == std::string::npos) return "";
    // Only the opening tag is searched, so the width of a shape inside the picture is not taken
    // for the picture's own.
    std::string tag = svg.substr(at, end - at);
    std::smatch m;
    float x = 0, y = 0, w = 0, h = 0;
    static const std::regex box("\\sviewBox=\"\\s*([-0-9.]+)[\\s,]+([-0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)\\s*\"");
    // The leading space keeps "stroke-width" from matching as "width".
    static const std::regex wre("\\swidth=\"([0-9.]+)(px)?\""), hre("\\sheight=\"([0-9.]+)(px)?\"");
    if (std::regex_search(tag, m, box)) {
        x = std::strtof(m[1].str().c_str(), nullptr);
        y = std::strtof(m[2].str().c_str(), nullptr);
        w = std::strtof(m[3].str().c_str(), nullptr);
        h = std::strtof(m[4].str().c_str(), nullptr);
    } else if (std::regex_search(tag, m, wre)) {
        w = std::strtof(m[1].str().c_str(), nullptr);
        if (std::regex_search(tag, m, hre)) h = std::strtof(m[1].str().c_str(), nullptr);
    }
    // Written as a negation so that NaN is turned away too, along with sizes that were not found
    // and stayed 0.
    if (!(w > 0) || !(h > 0)) return "";
    float side = std::max(w, h) * 1.08f;  // a little room around the picture
    char head[256];
    // For a view box of 0 0 100 50 the side is 108 and the new box starts at -4, -29, which leaves
    // 4 units free left and right and 29 above and below.
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" viewBox=\"%g %g %g %g\">", side, side,
                  x - (side - w) / 2, y - (side - h) / 2, side, side);
    return head + svg.substr(end + 1);
}

SDL_Surface* Icon::render(const std::string& svgPath, int size) {
    std::ifstream in(svgPath, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string square = squareSvg(ss.str());
    if (square.empty()) return nullptr;
    // SDL reads straight from square's memory without copying it, so square has to outlive rw.
    SDL_RWops* rw = SDL_RWFromConstMem(square.data(), int(square.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

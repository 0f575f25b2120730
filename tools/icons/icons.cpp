// Writes the installed icon files from one SVG picture (the mascot):
//   icons PICTURE.svg OUT NAME
// gives OUT/scalable/apps/NAME.svg and OUT/SIZExSIZE/apps/NAME.png for the usual sizes,
// all the same square icon the window shows.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/os/icon.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icons PICTURE.svg OUT NAME\n");
        return 2;
    }
    std::string picture = argv[1], out = argv[2], name = argv[3];
    std::ifstream in(picture, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string square = Icon::squareSvg(ss.str());
    if (!in || square.empty()) {
        std::fprintf(stderr, "icons: %s is not an SVG picture with a size\n", picture.c_str());
        return 1;
    }
    namespace fs = std::filesystem;
    fs::create_directories(out + "/scalable/apps");
    std::ofstream(out + "/scalable/apps/" + name + ".svg", std::ios::binary) << square;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string dir = out + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        fs::create_directories(dir);
        SDL_Surface* s = Icon::render(picture, size);
        if (!s || IMG_SavePNG(s, (dir + "/" + name + ".png").c_str()) != 0) {
            std::fprintf(stderr, "icons: could not write the %d px icon: %s\n", size, SDL_GetError());
            if (s) SDL_FreeSurface(s);
            return 1;
        }
        SDL_FreeSurface(s);
    }
    return 0;
}

// The browser form: a page has no window icon (its tab shows the page's own, and the
// installed app the manifest's), so nothing is rasterised for one at the start.
// (Icon::squareSvg, for the installed icon files, is the desktop tools' alone.)
#include "platform/os/icon.h"

SDL_Surface* Icon::render(const std::string&, int) { return nullptr; }

/*
 * Remembers whether the pointer is shown and calls SDL only on a change, while video is running.
 */
#include <SDL.h>

#include "platform/os/cursor.h"

namespace {
bool g_visible = true;
}

void Cursor::setVisible(bool on) {
    if (on == g_visible) return;
    g_visible = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

bool Cursor::visible() { return g_visible; }

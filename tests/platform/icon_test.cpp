// The window's and the installed icons: the mascot centred on a square, clear around it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/os/icon.h"

// Checks that an SVG is placed in the middle of a slightly larger square, first as text through
// Icon::squareSvg and then as pixels through Icon::render. The text cases fix the arithmetic: the
// side is 1.08 times the longer edge, so 460x620 gives 669.6, with the origin at (460 - 669.6) / 2
// = -104.8 and (620 - 669.6) / 2 = -24.8. Failure shows as an empty string from one and a null
// surface from the other.
TEST(Icon, APictureIsCentredOnASquare) {
    struct Case {
        const char* svg;
        const char* head;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="460" height="620" viewBox="0 0 460 620"><path d="M0 0"/></svg>)",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="669.6" height="669.6" viewBox="-104.8 -24.8 669.6 669.6">)"},
        {R"(<?xml version="1.0"?><svg width="100px" height="50px"><rect/></svg>)",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="108" height="108" viewBox="-4 -29 108 108">)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.svg);
        std::string square = Icon::squareSvg(c.svg);
        EXPECT_EQ(square.rfind(c.head, 0), 0u) << square;
        EXPECT_NE(square.find("</svg>"), std::string::npos);
    }
    EXPECT_EQ(Icon::squareSvg("<svg><path/></svg>"), "");  // no size
    EXPECT_EQ(Icon::squareSvg("not a picture"), "");
}

TEST(Icon, TheMascotIconIsSquareWithClearCornersAndTheMascotInTheMiddle) {
    SDL_Surface* s = Icon::render(PLIMBO_SOURCE_DIR "/assets/sprites/mascot.svg", 64);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 64);
    EXPECT_EQ(s->h, 64);
    auto alpha = [&](int x, int y) {
        Uint8 r, g, b, a;
        // The pitch counts bytes per row, padding included, so dividing by 4 gives the row length
        // in 32-bit pixels.
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
        return a;
    };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(63, 0), 0);
    EXPECT_EQ(alpha(0, 63), 0);
    EXPECT_EQ(alpha(63, 63), 0);
    EXPECT_EQ(alpha(32, 32), 255);
    SDL_FreeSurface(s);
    EXPECT_EQ(Icon::render(PLIMBO_SOURCE_DIR "/assets/sprites/no-such-picture.svg", 64), nullptr);
}

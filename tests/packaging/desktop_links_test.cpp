// The shipped settings give the desktop links it can open: the game's page in the software
// centre (the AppStream scheme and the id of the installed metainfo) and a web page for
// more games, both let through by the allowed-schemes check.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/links.h"

TEST(DesktopLinks, StoreAndMoreGamesLinksOpenOnADesktop) {
    Log::setEcho(false);
    Settings::load(PLIMBO_SOURCE_DIR "/assets");
    std::ifstream in(PLIMBO_SOURCE_DIR "/packaging/org.plimbo.icecream.metainfo.xml");
    std::stringstream meta;
    meta << in.rdbuf();
    ASSERT_NE(meta.str().find("<id>org.plimbo.icecream</id>"), std::string::npos);

    EXPECT_EQ(Settings::get("store_scheme"), "appstream");
    EXPECT_EQ(Settings::get("store_link"), "appstream://org.plimbo.icecream");
    EXPECT_EQ(Settings::get("more_games_link").rfind("https://", 0), 0u) << Settings::get("more_games_link");
    Links::setHeadless(true);
    Settings::set("parental_gate", "off");  // the links themselves, not who may open them
    for (const char* key : {"store_link", "more_games_link"}) {
        SCOPED_TRACE(key);
        Links::clearOpened();
        EXPECT_TRUE(Links::open(Settings::get(key)));
        ASSERT_EQ(Links::opened().size(), 1u);
        EXPECT_EQ(Links::opened()[0], Settings::get(key));
    }
    Links::clearOpened();
}

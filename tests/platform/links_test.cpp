// Links open only with safe schemes.
#include <gtest/gtest.h>

#include "platform/links.h"
#include "platform/log.h"
#include "platform/settings.h"

TEST(Links, OnlyWebMailAndTheStoreSchemeAreOpened) {
    Log::setEcho(false);
    Settings::set("store_scheme", "market");
    Links::setHeadless(true);
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://plimbo.org/privacy", true},
        {"http://plimbo.org", true},
        {"HTTPS://plimbo.org", true},
        {"mailto:feedback@plimbo.org?subject=Hi%20there", true},
        {"market://details?id=org.plimbo.icecream", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"--help https://x.org", false},
        {"https:", false},
        {"https://x.org/\nrm -rf ~", false},
        {"", false},
        {"sms:123", false},
        {"marketing://x", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        Links::clearOpened();
        EXPECT_EQ(Links::open(c.url), c.ok);
        EXPECT_EQ(Links::opened().size(), c.ok ? 1u : 0u);
    }
}

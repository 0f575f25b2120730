/*
 * Turns the program's arguments into an AppOptions and settles whether the run goes on at all.
 * readOptions is the way in for runApp: it has parseOptions read the arguments, and a
 * std::invalid_argument thrown there becomes a message, the usage and exit code 2. Arguments that
 * parse may still end the run with code 0, when they ask only for printed text. Nothing is kept
 * between calls; the result lives in the caller's AppOptions.
 */
#include "platform/app/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/scene/registry.h"

// Printed both for --help and after a bad argument. The text is written by hand, so a new branch
// in parseOptions or a changed default in AppOptions (540x960, say) needs its line here changed
// too.
std::string usageText() {
    return "usage: plimbo [options]\n"
           "  --scene NAME        start on this scene (default: the first of the build list)\n"
           "  --size WxH          window or canvas size in pixels (default 540x960)\n"
           "  --headless          no window and no sound device (sounds that start are recorded,\n"
           "                      not played), a fixed time step of 1/60 s (the same run on every\n"
           "                      machine)\n"
           "  --real-time         headless frames kept to 60 a second of the clock on the wall\n"
           "                      (the same fixed step), so that work beside them has the time\n"
           "                      it has in a window\n"
           "  --no-preparing      make no art of the next scenes ahead (to compare with)\n"
           "  --frames N          quit after N frames\n"
           "  --seconds S         quit after S seconds of game time\n"
           "  --screenshot FILE   write the last frame as PNG when quitting\n"
           "  --data-dir DIR      where preferences, photos and the log go\n"
           "                      (default: $XDG_DATA_HOME/plimbo, photos in the pictures folder)\n"
           "  --replay FILE       drive the game from a script, one step a line:\n"
           "                        wait SECONDS | tap TARGET | press TARGET | move TARGET | release\n"
           "                        drag TARGET to TARGET over SECONDS | shot FILE | quit\n"
           "                        expect scene NAME | expect shown TARGET | expect hidden TARGET\n"
           "                        expect log TEXT (logged since the last step that is not a wait\n"
           "                        or an expect)\n"
           "                      TARGET is an object path as in the scene files (e.g. Canvas/Play),\n"
           "                      which must be on the screen to be tapped, or x,y in canvas pixels;\n"
           "                      SECONDS from 0 to 3600\n"
           "  --assets DIR        the game's assets folder (default: ./assets, else next to the program)\n"
           "  --describe          list every component with its fields, methods and slots\n"
           "  --help              this text\n";
}

// Reads from left to right, so an option given twice keeps its last value. --help does not stop
// the reading: a bad argument after it still throws.
AppOptions parseOptions(int argc, char** argv) {
    AppOptions o;
    // Moves the loop's own index, taken by reference, onto the value, so that the value is not
    // read as an option next. An empty value counts as missing.
    auto need = [&](int& i) -> std::string {
        if (i + 1 >= argc || !*argv[i + 1]) throw std::invalid_argument(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    auto integer = [](const std::string& s, const char* what) {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // refuse a good number.
        errno = 0;
        long long v = std::strtoll(s.c_str(), &end, 10);
        // The number must reach the end of the text: "12a" stops at the "a" and is refused.
        if (s.empty() || !end || *end || v <= 0 || errno == ERANGE) throw std::invalid_argument(std::string(what) + " must be a whole number above 0, not \"" + s + "\"");
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--describe") o.describe = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--real-time") o.realTime = true;
        else if (a == "--no-preparing") o.prepareAhead = false;
        else if (a == "--scene") o.scene = need(i);
        else if (a == "--size") {
            std::string v = need(i);
            // Splits at the first x: "640x480" gives 640 and 480, while "1x2x3" leaves "2x3" for
            // the height, which integer refuses.
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size must look like 540x960, not \"" + v + "\"");
            long long w = integer(v.substr(0, x), "--size width"), h = integer(v.substr(x + 1), "--size height");
            // Checked while still long long, so the casts to int below cannot cut the value.
            if (w > 8192 || h > 8192) throw std::invalid_argument("--size is at most 8192x8192");
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--frames") o.frames = integer(need(i), "--frames");
        else if (a == "--seconds") {
            std::string v = need(i);
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // The comparisons are negated so that "nan", for which both are false, is refused as
            // well; "inf" fails the upper bound.
            if (v.empty() || !end || *end || !(s > 0) || !(s <= 1e7))
                throw std::invalid_argument("--seconds must be a number above 0 and at most 10000000, not \"" + v + "\"");
            o.seconds = s;
        } else if (a == "--screenshot") o.screenshot = need(i);
        else if (a == "--data-dir") o.dataDir = need(i);
        else if (a == "--replay") o.replay = need(i);
        else if (a == "--assets") o.assetsDir = need(i);
        else throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    return o;
}

void tellStarter(const std::string& text) { std::fprintf(stderr, "plimbo: %s\n", Log::printable(text).c_str()); }

std::optional<int> readOptions(int argc, char** argv, AppOptions& opt) {
    try {
        // Assigned only when the parsing succeeds; after a throw opt is as the caller left it.
        opt = parseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        tellStarter(e.what());
        std::fprintf(stderr, "\n%s", usageText().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (opt.describe) {
        std::fputs(Registry::describeAll().c_str(), stdout);
        return 0;
    }
    // Empty means go on. The caller must test whether there is a value, not the value itself,
    // since 0 also ends the run.
    return std::nullopt;
}

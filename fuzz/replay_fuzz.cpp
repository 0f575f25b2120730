// The replay reader on any bytes; a script it accepts is then played for two seconds of
// game time on the first scene of the game (frames stepped by hand, screenshots not saved).
#include <stdexcept>

#include "fuzz_support.h"
#include "platform/app/replay.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Replay replay = Replay::fromText(fuzz::text(data, size), "fuzz.replay");
        WorldOptions o;
        o.assetsDir = fuzz::assets();
        o.seed = 1;
        World world(o);
        world.scenes().readBuildList();
        world.scenes().loadNow(world.scenes().buildList().at(0));
        for (int frame = 0; frame < 120 && !replay.finished() && !replay.quitRequested(); ++frame) {
            replay.beforeFrame(world);
            world.step(1.0 / 60.0);
            replay.afterFrame(world, [](const std::string&) { return false; });
        }
    } catch (const std::runtime_error&) {
        // a bad script or a failed step: named by its line
    }
    Log::clear();
    return 0;
}

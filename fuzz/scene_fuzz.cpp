// The scene loader on any bytes: read, parse and build the objects into a fresh world, then
// run two frames so that what was built also wakes, starts and updates.
#include <stdexcept>

#include "fuzz_support.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::scratch() + "/scene.json";
    fuzz::write(path, data, size);
    WorldOptions o;
    o.assetsDir = fuzz::assets();
    o.seed = 1;
    World world(o);
    try {
        world.scenes().instantiateFile(path, world.scenes().activeHandle());
        world.step(1.0 / 60.0);
        world.step(1.0 / 60.0);
    } catch (const std::runtime_error&) {
        // a broken scene: the loader names the file, the object and the field
    }
    Log::clear();
    return 0;
}

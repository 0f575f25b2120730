// The settings reader on any bytes as assets/settings.json.
#include <stdexcept>

#include "fuzz_support.h"
#include "platform/core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string dir = fuzz::freshDir("settings");
    fuzz::write(dir + "/settings.json", data, size);
    try {
        Settings::load(dir);
        (void)Settings::get("store_scheme");
    } catch (const std::runtime_error&) {
        // a broken settings file: named in the message
    }
    Log::clear();
    return 0;
}

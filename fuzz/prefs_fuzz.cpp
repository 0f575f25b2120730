// The preferences reader on any bytes as the main file (and, when the first byte is odd, as
// the backup too), followed by a write, as the game does on its first saved value.
#include "fuzz_support.h"
#include "platform/os/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string dir = fuzz::freshDir("prefs");
    fuzz::write(dir + "/prefs.json", data, size);
    if (size > 0 && (data[0] & 1)) fuzz::write(dir + "/prefs.backup.json", data, size);
    Prefs::open(dir);
    for (auto& [key, value] : Prefs::all()) (void)Prefs::getInt(key);
    Prefs::setInt("fuzz", int32_t(size));
    Prefs::close();
    Log::clear();
    return 0;
}

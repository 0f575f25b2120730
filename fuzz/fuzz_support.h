// What the fuzz targets share: a private scratch folder and a quiet log. Each target reads
// one kind of file the game reads; the reader's own error (a runtime_error naming the file)
// is the expected answer to a bad input, anything else (a crash, another exception, a
// sanitizer report, a hang) is a finding.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"

namespace fuzz {

inline const std::string& scratch() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("plimbo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

// A fresh empty folder inside the scratch folder.
inline std::string freshDir(const std::string& name) {
    auto d = std::filesystem::path(scratch()) / name;
    std::error_code ec;
    std::filesystem::remove_all(d, ec);
    std::filesystem::create_directories(d);
    return d.string();
}

inline void write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline std::string assets() { return PLIMBO_SOURCE_DIR "/assets"; }

}  // namespace fuzz

// Once, before the first input: the log is kept but not echoed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setEcho(false);
    return 0;
}

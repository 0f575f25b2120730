// A cache folder of pictures of the test's own, empty at first, used while it lives (and
// removed with it).
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/picture_folder.h"
#include "platform/render/picture_raster.h"

struct CacheFolder {
    std::filesystem::path dir;
    explicit CacheFolder(const std::string& name = "pictures")
        : dir(std::filesystem::temp_directory_path() / ("plimbo-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        PictureFolder::setDir(dir.string());
    }
    ~CacheFolder() {
        PictureFolder::setDir("");
        std::filesystem::remove_all(dir);
    }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path());
        return out;
    }
};

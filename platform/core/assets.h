// Art and sound assets by name. Sprites are SVG (or PNG) files under assets/sprites, measured
// in reference pixels (100 reference pixels make one world unit). Rasterising happens in the
// renderer, at the window's scale, once per size bucket.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

struct SpriteAsset {
    std::string name;
    std::string path;
    float width = 0, height = 0;  // native size, reference pixels
};
using Sprite = std::shared_ptr<SpriteAsset>;

struct AudioClipAsset {
    std::string name;
    std::string path;
    void* chunk = nullptr;  // the mixer's sample data, loaded on first play
    ~AudioClipAsset();
};
using AudioClip = std::shared_ptr<AudioClipAsset>;

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Assets {
public:
    static void setRoot(const std::string& assetsDir);
    static const std::string& root();
    // Throw AssetError naming the file when the asset is missing or unreadable.
    static Sprite sprite(const std::string& name);
    // The same for a picture in another folder of the assets (e.g. "ads").
    static Sprite spriteIn(const std::string& folder, const std::string& name);
    static AudioClip clip(const std::string& name);
    static std::string path(const std::string& relative);  // root + "/" + relative
    static void clearCache();
};

/*
 * Finds pictures and sounds by name under the root folder and hands out shared records of them,
 * cached by name. A picture's size is read from the start of its file without decoding the image.
 * A lookup that fails throws before anything is cached, so the next call tries the disk again.
 */
#include "platform/core/assets.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string g_root = "assets";
std::map<std::string, Sprite> g_sprites;
std::map<std::string, AudioClip> g_clips;

// Looks only at the first 8192 bytes, so the svg tag must start there. Sizes must be in double
// quotes, plain or in px: "64" and "64px" both give 64, while "50%" makes it return false.
bool svgSize(const std::string& path, float& w, float& h) {
    std::ifstream in(path);
    std::string head(8192, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    auto at = head.find("<svg");
    if (at == std::string::npos) return false;
    auto end = head.find('>', at);
    // Cut down to the opening tag, so the width of a shape inside the drawing is never taken for
    // the picture's.
    std::string tag = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::smatch m;
    static const std::regex wre("\\swidth=\"([0-9.]+)(px)?\""), hre("\\sheight=\"([0-9.]+)(px)?\"");
    if (!std::regex_search(tag, m, wre)) return false;
    w = std::strtof(m[1].str().c_str(), nullptr);
    if (!std::regex_search(tag, m, hre)) return false;
    h = std::strtof(m[1].str().c_str(), nullptr);
    return w > 0 && h > 0;
}

// A PNG starts with an 8-byte signature, then the length and type of its header chunk, which puts
// the width at byte 16 and the height at byte 20, highest byte first: 0, 0, 1, 0 is 256.
bool pngSize(const std::string& path, float& w, float& h) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
    if (std::memcmp(b + 1, "PNG", 3) != 0) return false;
    w = float((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]);
    h = float((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]);
    return w > 0 && h > 0;
}
// Asset names are plain file names inside their folder, never paths out of it.
void checkName(const std::string& name, const char* kind) {
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        throw AssetError(std::string("bad ") + kind + " name \"" + name + "\"");
}
}  // namespace

void Assets::setRoot(const std::string& dir) {
    // The cache keys do not contain the root, so records from the old folder would otherwise
    // answer for the new one.
    if (dir != g_root) clearCache();
    g_root = dir;
}
const std::string& Assets::root() { return g_root; }
std::string Assets::path(const std::string& rel) { return g_root + "/" + rel; }

Sprite Assets::sprite(const std::string& name) { return spriteIn("sprites", name); }

Sprite Assets::spriteIn(const std::string& folder, const std::string& name) {
    // Sprites keep their plain names; pictures of other folders are known as folder/name.
    std::string key = folder == "sprites" ? name : folder + "/" + name;
    auto it = g_sprites.find(key);
    if (it != g_sprites.end()) return it->second;
    checkName(name, "sprite");
    auto s = std::make_shared<SpriteAsset>();
    s->name = key;
    std::string svg = path(folder + "/" + name + ".svg"), png = path(folder + "/" + name + ".png");
    // The SVG wins when both files exist; the PNG is then not even measured.
    if (fs::exists(svg)) {
        s->path = svg;
        if (!svgSize(svg, s->width, s->height)) throw AssetError(svg + ": the svg element needs width and height in pixels");
    } else if (fs::exists(png)) {
        s->path = png;
        if (!pngSize(png, s->width, s->height)) throw AssetError(png + ": not a PNG image");
    } else {
        throw AssetError("missing sprite \"" + name + "\" (no " + svg + ")");
    }
    g_sprites[key] = s;
    return s;
}

AudioClip Assets::clip(const std::string& name) {
    auto it = g_clips.find(name);
    if (it != g_clips.end()) return it->second;
    checkName(name, "sound");
    auto c = std::make_shared<AudioClipAsset>();
    c->name = name;
    // Tried in this order, so a .wav hides an .ogg of the same name.
    for (const char* ext : {".wav", ".ogg"}) {
        std::string p = path("audio/" + name + ext);
        if (fs::exists(p)) {
            c->path = p;
            break;
        }
    }
    if (c->path.empty()) throw AssetError("missing sound \"" + name + "\" (no " + path("audio/" + name + ".wav") + ")");
    g_clips[name] = c;
    return c;
}

// Records still held elsewhere stay alive through their shared pointers, but the next lookup of
// the same name makes a new one, so the two pointers differ.
void Assets::clearCache() {
    g_sprites.clear();
    g_clips.clear();
}


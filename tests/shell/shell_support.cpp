/*
 * Builds a temporary assets folder, mostly symlinks into the shipped one, with a build list of two
 * shipped scenes plus generated ones, and deletes it with its owner. The counters scan the world,
 * the play records and the log as they stand at the call, so clearing the records or the log
 * beforehand sets where a count starts.
 */
#include "shell/shell_support.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

StandInAssets::StandInAssets(const std::vector<std::string>& standIns) {
    static int n = 0;
    // The process id separates test processes running side by side; the counter separates folders
    // made within one process.
    fs::path base = fs::temp_directory_path() / ("plimbo-shell-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::remove_all(base);
    fs::create_directories(base / "scenes");
    fs::path shipped = shippedAssets();
    for (const char* d : {"sprites", "audio"}) fs::create_directory_symlink(shipped / d, base / d);
    fs::create_symlink(shipped / "settings.json", base / "settings.json");
    std::string list = "\"Main_Page\", \"Selction\"";
    for (const char* s : {"Main_Page", "Selction"}) fs::create_symlink(shipped / "scenes" / (std::string(s) + ".json"), base / "scenes" / (std::string(s) + ".json"));
    for (auto& s : standIns) {
        std::ofstream(base / "scenes" / (s + ".json"))
            << R"({ "objects": [ { "name": "Main Camera", "position": [0, 0, -10], "components": [{ "type": "Camera" }] }, { "name": "StandIn" } ] })";
        list += ", \"" + s + "\"";
    }
    std::ofstream(base / "scenes" / "build.json") << "{\"scenes\": [" << list << "]}";
    dir_ = base.string();
}

StandInAssets::~StandInAssets() {
    std::error_code ec;
    // Removes the links themselves without following them, so the shipped files stay; the error
    // code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

int liveObjectsNamed(World& w, const std::string& name) {
    int n = 0;
    for (auto* o : w.allObjects())
        if (o->name == name && !o->destroyRequested()) ++n;
    return n;
}

int buttonSoundsPlayed() {
    int n = 0;
    for (auto& r : Audio::played())
        if (r.source == "BtnSoundManager" && r.oneShot) ++n;
    return n;
}

int timesLoaded(const std::string& scene) {
    int n = 0;
    // Position 0 limits the match to the start of the line.
    for (auto& l : Log::engineLines())
        if (l.rfind("scene \"" + scene + "\" loaded", 0) == 0) ++n;
    return n;
}

int errorsMentioning(const std::string& text) {
    int n = 0;
    for (auto& l : Log::lines())
        if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) ++n;
    return n;
}

// Scenes are JSON files under assets/scenes; build.json lists them and fixes build indices.
// A load request takes effect at the start of the next frame and replaces every object
// except those kept across loads.
#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/scene_file.h"

class World;
class GameObject;

class SceneManager {
public:
    explicit SceneManager(World& w);
    ~SceneManager();

    void readBuildList();                            // assets/scenes/build.json
    const std::vector<std::string>& buildList() const { return build_; }
    int buildIndex(const std::string& name) const;  // -1 when not listed

    bool requestLoad(const std::string& name);  // false (and an error line) when not listed
    bool requestLoad(int buildIndex);
    bool hasPending() const { return !pending_.empty(); }
    // Frame step 1. A scene that cannot be read or built is logged and the running scene
    // stays as it is (when there is none yet, the error goes to the caller).
    void applyPending();
    // Replace everything now (start-up, tests): the new scene is built first, and only then
    // does the old one go. Throws SceneError, leaving the old scene as it was.
    void loadNow(const std::string& name);

    // Instantiate the objects of a scene file (or any JSON file of that shape) into the world.
    // Throws SceneError. Used for scenes and for test fixtures.
    std::vector<GameObject*> instantiateFile(const std::string& path, int sceneHandle);
    std::vector<GameObject*> instantiateJson(const nlohmann::json& doc, const std::string& file, int sceneHandle);

    // The scenes a scene can lead to: those its components may load (the classes declare
    // them, see Describe::loads), each once as the file is walked, only those of the build
    // list, the scene itself left out. Empty for a scene that cannot be read.
    std::vector<std::string> leadsTo(const std::string& name);
    // The objects of a scene of the build list, made without running any of their life steps,
    // to be looked at (what it draws); the caller destroys them. Throws SceneError.
    std::vector<GameObject*> buildToLookAt(const std::string& name, int sceneHandle);

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return buildIndex(activeName_); }
    int activeHandle() const { return activeHandle_; }
    void clearCache();

private:
    const nlohmann::json& parsed(const std::string& path);  // read once, kept (clearCache)
    void activate(const std::vector<GameObject*>& roots);
    World& world_;
    std::vector<std::string> build_;
    std::string pending_;
    std::string activeName_;
    int activeHandle_ = 0;
    std::map<std::string, std::shared_ptr<nlohmann::json>> cache_;
};

class Scenes {
public:
    static void load(const std::string& name);
    static void load(int buildIndex);
    static std::string activeName();
    static int activeIndex();
};

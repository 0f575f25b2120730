// A scene file (assets/scenes/NAME.json, or any JSON file of that shape): read, with every
// error of the JSON itself named by the object and the field it lies in, and its objects made
// in a world, their components and fields read and checked, without running any life step.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

class World;
class GameObject;

// A broken scene file: names the file, the object and the field.
struct SceneError : std::runtime_error {
    std::string file, object, field;
    SceneError(std::string file_, std::string object_, std::string field_, const std::string& what);
};

class SceneFile {
public:
    // Objects nested deeper than this are refused (and JSON deeper than 256 levels).
    static constexpr int kMaxObjectDepth = 64;
    // Throws SceneError.
    static nlohmann::json parse(const std::string& path);
    // Makes the objects of a scene document (`file` names it in errors) as objects of the scene
    // `sceneHandle`; `replacing`: the document replaces the running scene. Throws SceneError and
    // leaves nothing behind.
    static std::vector<GameObject*> build(World& world, const nlohmann::json& doc, const std::string& file, int sceneHandle,
                                          bool replacing);
};

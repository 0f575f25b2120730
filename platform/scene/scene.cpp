/*
 * Switches the running world from one scene to another, accepting requests only for scenes in the
 * build list. A request just stores a name in pending_; applyPending later hands it to loadNow,
 * which builds the new objects, removes the old ones, records the new name and handle, and then
 * activates the new roots. Loading a scene, building one to look at and searching where one leads
 * all share the same cache of parsed documents. readBuildList has to run before any request, since
 * until then the list is empty and every name or index is refused.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/text_file.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

using nlohmann::json;

SceneManager::SceneManager(World& w) : world_(w) {}
SceneManager::~SceneManager() = default;

void SceneManager::readBuildList() {
    std::string path = Assets::path("scenes/build.json");
    std::string text;
    if (std::string why = TextFile::read(path, text); !why.empty()) throw SceneError(path, "", "", "the build list " + why);
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        throw SceneError(path, "", "", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw SceneError(path, "", "scenes", "expected {\"scenes\": [names]}");
    build_.clear();
    for (auto& n : j["scenes"]) {
        if (!n.is_string()) throw SceneError(path, "", "scenes", "every entry must be a scene name");
        build_.push_back(n.get<std::string>());
    }
}

// The index is the position in the file's list, so reordering build.json renumbers the scenes.
// With ["menu", "game"], "game" gives 1; a name listed twice gives its first position.
int SceneManager::buildIndex(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return int(i);
    return -1;
}

bool SceneManager::requestLoad(const std::string& name) {
    if (buildIndex(name) < 0) {
        Log::error("engine: scene \"" + name + "\" is not in the build list; staying on \"" + activeName_ + "\"");
        return false;
    }
    // This is one slot, not a queue: a second request before the next applyPending replaces the
    // first.
    pending_ = name;
    return true;
}

bool SceneManager::requestLoad(int index) {
    if (index < 0 || index >= int(build_.size())) {
        Log::error("engine: no scene with build index " + std::to_string(index));
        return false;
    }
    pending_ = build_[index];
    return true;
}

void SceneManager::applyPending() {
    // The request is taken out before loading, so a scene that fails is not tried again on the
    // next call, and a load asked for by the new scene's own creation steps stays pending instead
    // of being wiped.
    std::string name = std::move(pending_);
    pending_.clear();
    if (activeName_.empty()) {
        loadNow(name);  // nothing to stay on: the error goes to the caller
        return;
    }
    try {
        loadNow(name);
    } catch (const SceneError& e) {
        Log::error("engine: scene \"" + name + "\" cannot be loaded: " + e.what() + "; staying on \"" + activeName_ + "\"");
    }
}

void SceneManager::loadNow(const std::string& name) {
    // The new scene is read and built before anything of the old one goes, so that a broken
    // file leaves the running scene as it is.
    int handle = world_.nextSceneHandle();
    std::vector<GameObject*> roots = SceneFile::build(world_, parsed(Assets::path("scenes/" + name + ".json")), Assets::path("scenes/" + name + ".json"), handle, true);
    world_.destroyAllButKept(handle);
    world_.sceneCleared();
    // Name and handle are set before activate, so that creation steps asking for the active scene
    // get the new one.
    activeName_ = name;
    activeHandle_ = handle;
    activate(roots);
    Log::engine("scene \"" + name + "\" loaded (build index " + std::to_string(buildIndex(name)) + ")");
}

// Walks the document with its own stack instead of recursion and looks at the "type" string of
// every JSON object in it, wherever it sits. The seen set means that a type used by fifty objects
// is looked up once.
std::vector<std::string> SceneManager::leadsTo(const std::string& name) {
    std::vector<std::string> out;
    const json* doc = nullptr;
    try {
        doc = &parsed(Assets::path("scenes/" + name + ".json"));
    } catch (const SceneError& e) {
        Log::engine(std::string("scene \"") + name + "\" cannot be read to see where it leads: " + e.what());
        return out;
    }
    std::vector<const json*> todo{doc};
    std::set<std::string> seen;
    while (!todo.empty()) {
        const json* v = todo.back();
        todo.pop_back();
        if (v->is_object()) {
            if (auto t = v->find("type"); t != v->end() && t->is_string() && seen.insert(t->get<std::string>()).second)
                if (const ClassInfo* ci = Registry::find(t->get<std::string>()))
                    for (const auto& s : ci->loads)
                        if (s != name && buildIndex(s) >= 0 && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
            // Walked in file order: the last item goes on the stack first.
            std::vector<const json*> items;
            for (auto& [k, x] : v->items())
                if (x.is_structured()) items.push_back(&x);
            for (auto it = items.rbegin(); it != items.rend(); ++it) todo.push_back(*it);
        } else if (v->is_array()) {
            for (auto it = v->rbegin(); it != v->rend(); ++it)
                if (it->is_structured()) todo.push_back(&*it);
        }
    }
    return out;
}

std::vector<GameObject*> SceneManager::buildToLookAt(const std::string& name, int handle) {
    std::string path = Assets::path("scenes/" + name + ".json");
    return SceneFile::build(world_, parsed(path), path, handle, false);
}

// The reference points into the cache and holds until clearCache. A parse that throws stores
// nothing, so the next call reads the file again; a file changed on disk after a good read goes
// unnoticed until clearCache.
const json& SceneManager::parsed(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return *it->second;
    auto j = std::make_shared<json>(SceneFile::parse(path));
    cache_[path] = j;
    return *j;
}

void SceneManager::clearCache() { cache_.clear(); }

std::vector<GameObject*> SceneManager::instantiateFile(const std::string& path, int handle) {
    return instantiateJson(parsed(path), path, handle);
}

// Replacing is passed as false because these objects join what is already in the world.
std::vector<GameObject*> SceneManager::instantiateJson(const json& doc, const std::string& file, int handle) {
    std::vector<GameObject*> roots = SceneFile::build(world_, doc, file, handle, false);
    activate(roots);
    return roots;
}

void SceneManager::activate(const std::vector<GameObject*>& roots) {
    // Creation steps, in scene order, once everything exists.
    for (auto* r : roots)
        if (r->activeSelf()) r->hierarchyActivated();
}

// The result of requestLoad is dropped here, so a refused name shows up only in the log.
void Scenes::load(const std::string& name) { World::current().scenes().requestLoad(name); }
void Scenes::load(int index) { World::current().scenes().requestLoad(index); }
std::string Scenes::activeName() { return World::current().scenes().activeName(); }
int Scenes::activeIndex() { return World::current().scenes().activeIndex(); }

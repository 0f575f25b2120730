/*
 * Keeps the build list and turns scene files into objects in the world. requestLoad() only notes a
 * name; applyPending() later carries it out through loadNow(), which clears the world and builds
 * the new scene. Files are parsed once and kept in cache_, and instantiateJson() builds from the
 * parsed document in two passes, objects and components first and their fields second, before it
 * starts the creation steps. Anything wrong in a file is thrown as a SceneError that names the
 * file, object and field, and what was built from it is destroyed again.
 */
#include "scene.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "log.h"
#include "physics.h"
#include "rect_transform.h"
#include "registry.h"
#include "world.h"

using nlohmann::json;

namespace {
// Parts that are empty are left out: with an object and a field it reads like menu.json: object
// "Panel/Play": field "tag": expected a string.
std::string describeError(const std::string& file, const std::string& object, const std::string& field, const std::string& what) {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s + ": " + what;
}

// An object of pass 1 waiting for its fields. The pointers lead into the parsed document, which
// must therefore stay alive and unchanged until pass 2 is over.
struct Pending {
    GameObject* obj;
    const json* node;
    std::vector<std::pair<Component*, const json*>> comps;
};
}  // namespace

// The base class is initialised before the members, so the message is put together while the three
// strings are still whole; only then are they moved.
SceneError::SceneError(std::string f, std::string o, std::string fl, const std::string& what)
    : std::runtime_error(describeError(f, o, fl, what)), file(std::move(f)), object(std::move(o)), field(std::move(fl)) {}

SceneManager::SceneManager(World& w) : world_(w) {}
SceneManager::~SceneManager() = default;

// A scene's place in the list is its build index. The old list is given up only once the new file
// has parsed and has an array of scenes.
void SceneManager::readBuildList() {
    std::string path = Assets::path("scenes/build.json");
    std::ifstream in(path);
    if (!in) throw SceneError(path, "", "", "cannot open the build list");
    json j;
    try {
        in >> j;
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

// Gives the first match if a name is listed twice, and -1 if it is not there.
int SceneManager::buildIndex(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return int(i);
    return -1;
}

// Nothing is loaded yet, so the caller's objects live on after the call. A later request replaces
// an earlier one that has not been applied; a refused one leaves it as it was.
bool SceneManager::requestLoad(const std::string& name) {
    if (buildIndex(name) < 0) {
        Log::error("engine: scene \"" + name + "\" is not in the build list; staying on \"" + activeName_ + "\"");
        return false;
    }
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

// Does not check that there is a request; the caller has to.
void SceneManager::applyPending() {
    std::string name = std::move(pending_);
    // Emptied before the load, not after it, so that a request made by the new scene's creation
    // steps is kept for the next time. The clear is needed because a moved-from string may still
    // hold anything.
    pending_.clear();
    loadNow(name);
}

void SceneManager::unloadAll() {
    world_.destroyAllButKept();
    world_.physics().clear();
}

// The old scene goes before the new file is read, so if that file fails, the error leaves here
// with the old objects gone and the name and handle already changed. Both are set first so that
// creation steps see the new scene as the active one.
void SceneManager::loadNow(const std::string& name) {
    unloadAll();
    activeName_ = name;
    activeHandle_ = world_.nextSceneHandle();
    instantiateFile(Assets::path("scenes/" + name + ".json"), activeHandle_);
    Log::engine("scene \"" + name + "\" loaded (build index " + std::to_string(buildIndex(name)) + ")");
}

// The reference stays good until clearCache(), also when other files are added. A file that fails
// is not kept, so it is read again at the next try; one that parsed is not looked at again, even
// if it changes on disk.
const json& SceneManager::parsed(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return *it->second;
    std::ifstream in(path);
    if (!in) throw SceneError(path, "", "", "cannot open the scene file");
    auto j = std::make_shared<json>();
    try {
        in >> *j;
    } catch (const json::parse_error& e) {
        throw SceneError(path, "", "", std::string("not valid JSON: ") + e.what());
    }
    cache_[path] = j;
    return *j;
}

// Not to be called while instantiateJson() works on a document from here, since its pending
// entries point into it.
void SceneManager::clearCache() { cache_.clear(); }

std::vector<GameObject*> SceneManager::instantiateFile(const std::string& path, int handle) {
    return instantiateJson(parsed(path), path, handle);
}

// A single number fills all three axes, 2 giving (2, 2, 2), and a pair has z 0, [1, 2] giving (1,
// 2, 0). A FieldError knows only what is wrong, so it is rethrown with the file, object and field.
static Vec3 vec3Of(const json& j, const std::string& file, const std::string& obj, const char* field) {
    try {
        if (j.is_number()) {
            float v = j.get<float>();
            return {v, v, v};
        }
        if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected [x, y] or [x, y, z], got " + j.dump());
        return {readNumber(j[0]), readNumber(j[1]), j.size() == 3 ? readNumber(j[2]) : 0.0f};
    } catch (const FieldError& e) {
        throw SceneError(file, obj, field, e.what());
    }
}

// Gives back the top-level objects in file order, inactive ones included.
std::vector<GameObject*> SceneManager::instantiateJson(const json& doc, const std::string& file, int handle) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw SceneError(file, "", "objects", "a scene is {\"objects\": [...]}");
    // Kept so that it can be put back on both ways out, after success and after an error.
    int savedHandle = world_.currentSceneHandle();
    world_.setLoadingSceneHandle(handle);
    world_.setLoading(true);
    std::vector<Pending> pending;
    std::vector<GameObject*> roots;

    // Pass 1: objects and their components, so that every path can be resolved in pass 2.
    std::function<void(const json&, GameObject*)> build = [&](const json& node, GameObject* parent) {
        // The object's own name is not known yet, so errors up to that point give its parent's
        // path and a question mark.
        std::string where = parent ? parent->path() + "/?" : "?";
        if (!node.is_object()) throw SceneError(file, where, "", "an object must be a JSON object");
        if (!node.contains("name") || !node["name"].is_string()) throw SceneError(file, where, "name", "every object needs a name");
        GameObject* o = world_.createObject(node["name"].get<std::string>(), parent);
        // Noted at once, so that the catch below can destroy it even if the very next check
        // throws.
        if (!parent) roots.push_back(o);
        Pending p{o, &node, {}};
        // An unknown key is an error, so a misspelt one does not pass unnoticed.
        static const std::set<std::string> keys{"name", "tag", "active", "position", "scale", "rotation", "rect", "components", "children"};
        for (auto& [k, v] : node.items())
            if (!keys.count(k)) throw SceneError(file, o->path(), k, "unknown object field");
        if (node.contains("tag")) {
            if (!node["tag"].is_string()) throw SceneError(file, o->path(), "tag", "expected a string");
            o->tag = node["tag"].get<std::string>();
        }
        if (node.contains("active")) {
            if (!node["active"].is_boolean()) throw SceneError(file, o->path(), "active", "expected true or false");
            // The activation itself waits for the loop at the end, when all objects have their
            // fields.
            o->setActiveSilently(node["active"].get<bool>());
        }
        if (node.contains("position")) o->localPosition = vec3Of(node["position"], file, o->path(), "position");
        if (node.contains("scale")) o->localScale = vec3Of(node["scale"], file, o->path(), "scale");
        if (node.contains("rotation")) {
            // A number turns in the plane (about z); [x, y, z] are the three angles.
            const json& r = node["rotation"];
            // A plain number cannot go through vec3Of(), which would spread it over all axes: 90
            // has to become (0, 0, 90), not (90, 90, 90).
            Vec3 deg = r.is_number() ? Vec3{0, 0, r.get<float>()} : vec3Of(r, file, o->path(), "rotation");
            o->localRotation = Quat::euler(deg);
        }
        // Comes before the components, so that a RectTransform listed there finds this one, and so
        // that pass 2 can count on it wherever there is a "rect".
        if (node.contains("rect")) o->add<RectTransform>();
        if (node.contains("components")) {
            const json& comps = node["components"];
            if (!comps.is_array()) throw SceneError(file, o->path(), "components", "expected a list");
            for (auto& cj : comps) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    throw SceneError(file, o->path(), "components", "every component needs a \"type\"");
                std::string type = cj["type"].get<std::string>();
                const ClassInfo* ci = Registry::find(type);
                if (!ci) throw SceneError(file, o->path(), "type", "unknown component \"" + type + "\"");
                // An object gets no second RectTransform: an entry for one that is already there
                // sets the fields of the existing one.
                Component* c = (type == "RectTransform" && o->get<RectTransform>()) ? o->get<RectTransform>() : o->attach(ci->make());
                if (cj.contains("enabled")) {
                    if (!cj["enabled"].is_boolean()) throw SceneError(file, o->path(), type + ".enabled", "expected true or false");
                    c->setEnabledSilently(cj["enabled"].get<bool>());
                }
                p.comps.push_back({c, &cj});
            }
        }
        // Added before the children, so pass 2 goes through the objects parent first, in the order
        // of the file.
        pending.push_back(p);
        if (node.contains("children")) {
            if (!node["children"].is_array()) throw SceneError(file, o->path(), "children", "expected a list");
            for (auto& ch : node["children"]) build(ch, o);
        }
    };

    try {
        for (auto& n : doc["objects"]) build(n, nullptr);
        // Pass 2: fields.
        LoadContext ctx{world_, file, handle};
        for (auto& p : pending) {
            if (p.node->contains("rect")) {
                const json& r = (*p.node)["rect"];
                auto* rt = p.obj->get<RectTransform>();
                if (!r.is_object()) throw SceneError(file, p.obj->path(), "rect", "expected an object");
                for (auto& [k, v] : r.items()) {
                    try {
                        // The JSON library walks an object's keys in sorted order, so "anchor"
                        // comes before "anchorMax" and "anchorMin" wherever it stands in the file.
                        // It sets both corners, and either can then be overridden: anchor [0.5,
                        // 0.5] with anchorMax [1, 0.5] stretches from 0.5 to 1 across.
                        if (k == "anchor") {
                            FieldCodec<Vec2>::read(v, rt->anchorMin, ctx);
                            rt->anchorMax = rt->anchorMin;
                        } else if (k == "anchorMin") {
                            FieldCodec<Vec2>::read(v, rt->anchorMin, ctx);
                        } else if (k == "anchorMax") {
                            FieldCodec<Vec2>::read(v, rt->anchorMax, ctx);
                        } else if (k == "pivot") {
                            FieldCodec<Vec2>::read(v, rt->pivot, ctx);
                        } else if (k == "size") {
                            FieldCodec<Vec2>::read(v, rt->sizeDelta, ctx);
                        } else {
                            throw FieldError("unknown rectangle field (anchor, anchorMin, anchorMax, pivot, size)");
                        }
                    } catch (const FieldError& e) {
                        throw SceneError(file, p.obj->path(), "rect." + k, e.what());
                    }
                }
            }
            for (auto& [c, cj] : p.comps) {
                const ClassInfo* ci = c->classInfo();
                // Fields too are read in the sorted order of their names, not as written, so no
                // field's reading may rely on the file's order.
                for (auto& [k, v] : cj->items()) {
                    // Both were dealt with in pass 1 and are not fields of the class.
                    if (k == "type" || k == "enabled") continue;
                    const FieldInfo* f = ci->field(k);
                    if (!f) throw SceneError(file, p.obj->path(), ci->name + "." + k, "unknown field of " + ci->name);
                    try {
                        f->read(c, v, ctx);
                    } catch (const FieldError& e) {
                        // Adds the place to the reader's message, with the component's type before
                        // the field, as an object can hold several components.
                        throw SceneError(file, p.obj->path(), ci->name + "." + k, e.what());
                    }
                }
            }
        }
    } catch (...) {
        // Leave nothing half-built behind.
        for (auto* r : roots) world_.destroyNow(r);
        world_.setLoading(false);
        world_.setLoadingSceneHandle(savedHandle);
        // The error goes on unchanged to the caller, after the world's loading state is restored.
        throw;
    }
    // Loading ends before the creation steps below, so they run with the flag off and the former
    // handle back in place. A root that is not active is passed over there.
    world_.setLoading(false);
    world_.setLoadingSceneHandle(savedHandle);
    // Creation steps, in scene order, once everything exists.
    for (auto* r : roots)
        if (r->activeSelf()) r->hierarchyActivated();
    return roots;
}

// These calls act on the current world. The result of requestLoad() is dropped, so a scene that is
// not in the list shows only in the log, and the active scene is still the old one when the call
// returns.
void Scenes::load(const std::string& name) { World::current().scenes().requestLoad(name); }
void Scenes::load(int index) { World::current().scenes().requestLoad(index); }
std::string Scenes::activeName() { return World::current().scenes().activeName(); }
int Scenes::activeIndex() { return World::current().scenes().activeIndex(); }

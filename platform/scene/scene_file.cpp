/*
 * Turns a scene file into live objects in two stages: parse reads the text into a JSON value, and
 * build makes objects and components from such a value. Both report trouble as a SceneError that
 * carries the file, the object's path and the field, so each keeps track of where it is while it
 * works. build goes over the document twice, first creating everything and then filling in fields,
 * with the pending list carrying objects, components and their JSON nodes from one pass to the
 * other. Either all roots are returned or the ones made so far are destroyed and the error goes on
 * to the caller.
 */
#include "platform/scene/scene_file.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/text_file.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

using nlohmann::json;

namespace {
// Empty parts are left out. File "a.json", object "Canvas/Button", field "Image.color" and
// "expected a string" give: a.json: object "Canvas/Button": field "Image.color": expected a
// string.
std::string describeError(const std::string& file, const std::string& object, const std::string& field, const std::string& what) {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s + ": " + what;
}
}  // namespace

// The base class is initialised before the members, so the message is put together from f, o and
// fl before they are moved from.
SceneError::SceneError(std::string f, std::string o, std::string fl, const std::string& what)
    : std::runtime_error(describeError(f, o, fl, what)), file(std::move(f)), object(std::move(o)), field(std::move(fl)) {}

namespace {
// Deeper JSON is refused while reading, so that nothing that walks a value later runs deep.
constexpr std::size_t kMaxJsonDepth = 256;

// Reads a scene file into a JSON value, keeping track of where it is (the object path and
// the field), so that an error of the JSON itself (a number out of range, a missing comma)
// names the object and the field like every other error of a scene.
class SceneReader : public nlohmann::json_sax<json> {
public:
    explicit SceneReader(std::string file) : file_(std::move(file)) {}
    json root;

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    // Names and types are noted as they are read, because an error can come before their object is
    // complete. An error ahead of the "name" key shows that object as "?".
    bool string(string_t& v) override {
        if (!frames_.empty()) {
            Frame& f = frames_.back();
            if (f.kind == Kind::Object && f.key == "name") f.name = v;
            if (f.kind == Kind::Component && f.key == "type") f.type = v;
        }
        return put(v);
    }
    bool binary(binary_t& v) override { return put(json::binary(v)); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    // A key is only reported inside an object, so there is a frame to hold it.
    bool key(string_t& k) override {
        frames_.back().key = k;
        return true;
    }
    // Needs no return value, since fail always throws.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        fail(std::string("not valid JSON: ") + e.what());
    }
    // Builds the place from the open frames, outermost first, each object or component overwriting
    // the field of the one around it. For a bad "color" in an Image component of Button, a child
    // of Canvas, the path grows to "Canvas/Button" while the field goes from "children" to
    // "components" to "Image.color". Frames of kind Other add nothing, so an error deep inside a
    // value is still reported under its component field.
    [[noreturn]] void fail(const std::string& what) const {
        std::string path, field;
        for (const Frame& f : frames_) {
            if (f.kind == Kind::Object) {
                path += (path.empty() ? "" : "/") + (f.name.empty() ? std::string("?") : f.name);
                field = f.key;
            } else if (f.kind == Kind::Component) {
                field = f.type.empty() ? "components" : f.type + "." + f.key;
            }
        }
        throw SceneError(file_, path, field, what);
    }

private:
    enum class Kind { Other, Object, Component };
    struct Frame {
        // Points into the tree under root. This stays valid although arrays move their elements
        // when they grow: an array gets a new element only once the previous one is closed, and by
        // then the frames pointing into that one have been popped.
        json* value;
        Kind kind;
        std::string key, name, type;
    };
    json* place(json&& v) {
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *frames_.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        // A key that appears twice in one object keeps its last value.
        json& slot = parent[frames_.back().key];
        slot = std::move(v);
        return &slot;
    }
    bool put(json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(json&& v) {
        // The check comes before the push, so 256 containers may be open at once and opening one
        // more is refused.
        if (frames_.size() >= kMaxJsonDepth) fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        bool isObject = v.is_object();
        // A scene object is an element of the top "objects" list or of a "children" list;
        // a component, an element of its "components" list.
        Kind kind = Kind::Other;
        if (isObject && frames_.size() >= 2 && frames_.back().value->is_array()) {
            // The last frame is the list itself, so the one before it is the object holding the
            // list, and its key is the list's name. The size of 2 means document and list only, so
            // an "objects" list inside some component's data does not count as scene objects.
            const Frame& holder = frames_[frames_.size() - 2];
            if ((holder.key == "objects" && frames_.size() == 2) || (holder.key == "children" && holder.kind == Kind::Object))
                kind = Kind::Object;
            else if (holder.key == "components" && holder.kind == Kind::Object)
                kind = Kind::Component;
        }
        json* at = place(std::move(v));
        frames_.push_back({at, kind, "", "", ""});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }
    std::string file_;
    std::vector<Frame> frames_;
};
}  // namespace

json SceneFile::parse(const std::string& path) {
    std::string text;
    if (std::string why = TextFile::read(path, text); !why.empty()) throw SceneError(path, "", "", "the scene file " + why);
    SceneReader reader(path);
    // The returned flag can be ignored: the handlers return true or throw, so getting past this
    // call means the whole text was read.
    json::sax_parse(text, &reader);
    // The explicit move is needed because root is a member of a local, which a plain return would
    // copy.
    return std::move(reader.root);
}

namespace {
// What pass 1 leaves for pass 2. The node pointers lead into the caller's document, which has to
// stay unchanged until build returns.
struct Pending {
    GameObject* obj;
    const json* node;
    std::string path;
    std::vector<std::pair<Component*, const json*>> comps;
};


// A single number fills all three axes: 2 becomes (2, 2, 2).
Vec3 vec3Of(const json& j, const Range& r) {
    if (j.is_number()) {
        float v = readNumber(j, r);
        return {v, v, v};
    }
    return readVec3(j, r);
}

// The callback is told the field before each read, so that an error names, say, "rect.pivot". The
// JSON library keeps object keys sorted, so "anchor" is handled before "anchorMax" and "anchorMin"
// whatever their order in the file: with anchor [0, 0] and anchorMax [1, 1], the minimum stays (0,
// 0) and the maximum ends as (1, 1).
void readRect(RectTransform& rt, const json& r, LoadContext& ctx, const std::function<void(const std::string&)>& at) {
    static constexpr Range kAnchors{-100, 100};
    if (!r.is_object()) throw FieldError("expected an object, got " + shown(r));
    for (auto& [k, v] : r.items()) {
        at("rect." + k);
        if (k == "anchor") {
            FieldCodec<Vec2>::read(v, rt.anchorMin, ctx, kAnchors);
            rt.anchorMax = rt.anchorMin;
        } else if (k == "anchorMin") {
            FieldCodec<Vec2>::read(v, rt.anchorMin, ctx, kAnchors);
        } else if (k == "anchorMax") {
            FieldCodec<Vec2>::read(v, rt.anchorMax, ctx, kAnchors);
        } else if (k == "pivot") {
            FieldCodec<Vec2>::read(v, rt.pivot, ctx, kAnchors);
        } else if (k == "size") {
            FieldCodec<Vec2>::read(v, rt.sizeDelta, ctx, Range{-16384, 16384});
        } else {
            throw FieldError("unknown rectangle field (anchor, anchorMin, anchorMax, pivot, size)");
        }
    }
}
}  // namespace

// Creates the objects of doc and returns the top ones, without activating them; that is left to
// the caller. The shape of the document is checked before the world's loading state is touched, so
// that first throw has nothing to undo. From then on every way out, normal or by exception, has to
// clear the loading flag and put the previous scene handle back.
std::vector<GameObject*> SceneFile::build(World& world, const json& doc, const std::string& file, int handle, bool replacing) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw SceneError(file, "", "objects", "a scene is {\"objects\": [...]}");
    int savedHandle = world.currentSceneHandle();
    world.setLoadingSceneHandle(handle);
    world.setLoading(true);
    std::vector<Pending> pending;
    std::vector<GameObject*> roots;
    // Where the reading is, for the message of an error: the object's path and the field.
    std::string where, field;
    // Returns the error instead of throwing it, so callers write "throw fail(...)". It captures by
    // reference and therefore reports where and field as they stand at that moment.
    auto fail = [&](const std::string& what) { return SceneError(file, where, field, what); };

    // Pass 1: objects and their components, so that every path can be resolved in pass 2.
    // Built from a stack rather than by recursion; each object's path is its parent's and
    // its own name.
    struct Todo {
        const json* node;
        GameObject* parent;
        std::size_t parentPending;  // index into pending, or npos for a top object
        int depth;
    };
    auto buildOne = [&](const Todo& t, std::vector<Todo>& stack) {
        const json& node = *t.node;
        const std::string* parentPath = t.parent ? &pending[t.parentPending].path : nullptr;
        where = parentPath ? *parentPath + "/?" : "?";
        field.clear();
        if (!node.is_object()) throw fail("an object must be a JSON object");
        field = "name";
        if (!node.contains("name") || !node["name"].is_string()) throw fail("every object needs a name");
        std::string name = node["name"].get<std::string>();
        if (name.empty()) throw fail("an object's name may not be empty");
        where = parentPath ? *parentPath + "/" + name : name;
        field.clear();
        if (t.depth > SceneFile::kMaxObjectDepth)
            throw fail("objects nested deeper than " + std::to_string(SceneFile::kMaxObjectDepth) + " levels");
        GameObject* o = world.createObject(name, t.parent);
        // Recorded straight after creation, so that the cleanup at the end finds this object even
        // if one of the next checks throws.
        if (!t.parent) roots.push_back(o);
        Pending p{o, &node, where, {}};
        static const std::set<std::string> keys{"name", "tag", "active", "position", "scale", "rotation", "rect", "components", "children"};
        // Unknown keys are errors rather than ignored, so a misspelt "postion" is reported instead
        // of leaving the object at its default place.
        for (auto& [k, v] : node.items())
            if (!keys.count(k)) {
                field = k;
                throw fail("unknown object field");
            }
        try {
            if (node.contains("tag")) {
                field = "tag";
                if (!node["tag"].is_string()) throw FieldError("expected a string, got " + shown(node["tag"]));
                o->tag = node["tag"].get<std::string>();
            }
            if (node.contains("active")) {
                field = "active";
                if (!node["active"].is_boolean()) throw FieldError("expected true or false, got " + shown(node["active"]));
                o->setActiveSilently(node["active"].get<bool>());
            }
            if (node.contains("position")) {
                field = "position";
                o->localPosition = vec3Of(node["position"], Ranges::Numbers);
            }
            if (node.contains("scale")) {
                field = "scale";
                o->localScale = vec3Of(node["scale"], Range{-10000, 10000});
            }
            if (node.contains("rotation")) {
                field = "rotation";
                // A number turns in the plane (about z); [x, y, z] are the three angles.
                const json& r = node["rotation"];
                Vec3 deg = r.is_number() ? Vec3{0, 0, readNumber(r, Ranges::Degrees)} : readVec3(r, Ranges::Degrees);
                o->localRotation = Quat::euler(deg);
            }
        } catch (const FieldError& e) {
            // A FieldError says only what is wrong; the object path and field are added here.
            throw fail(e.what());
        }
        field.clear();
        // Added ahead of the listed components, because pass 2 dereferences it for every node with
        // a "rect", and because a "RectTransform" entry in the list then reuses this one instead
        // of attaching a second.
        if (node.contains("rect")) o->add<RectTransform>();
        if (node.contains("components")) {
            field = "components";
            const json& comps = node["components"];
            if (!comps.is_array()) throw fail("expected a list");
            for (auto& cj : comps) {
                field = "components";
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) throw fail("every component needs a \"type\"");
                std::string type = cj["type"].get<std::string>();
                field = "type";
                const ClassInfo* ci = Registry::find(type);
                if (!ci) throw fail("unknown component \"" + type + "\"");
                Component* c = (type == "RectTransform" && o->get<RectTransform>()) ? o->get<RectTransform>() : o->attach(ci->make());
                if (cj.contains("enabled")) {
                    field = type + ".enabled";
                    if (!cj["enabled"].is_boolean()) throw fail("expected true or false");
                    c->setEnabledSilently(cj["enabled"].get<bool>());
                }
                // Only the component and its node are kept for now; its fields wait for pass 2.
                p.comps.push_back({c, &cj});
            }
        }
        field.clear();
        // Children refer to their parent by index, not by pointer, because pending moves its
        // elements as it grows. The index is taken before the push, when the size equals the
        // position this object is about to get.
        std::size_t index = pending.size();
        pending.push_back(std::move(p));
        if (node.contains("children")) {
            field = "children";
            const json& kids = node["children"];
            if (!kids.is_array()) throw fail("expected a list");
            // Last child first on the stack, so that children are made in their order.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&*it, o, index, t.depth + 1});
        }
    };

    try {
        try {
            const json& tops = doc["objects"];
            for (std::size_t i = 0; i < tops.size(); ++i) {
                std::vector<Todo> stack{{&tops[i], nullptr, std::string::npos, 1}};
                while (!stack.empty()) {
                    // Copied out before the pop, since buildOne pushes children onto the same
                    // stack and a reference into it would not survive.
                    Todo t = stack.back();
                    stack.pop_back();
                    buildOne(t, stack);
                }
            }
            // Pass 2: fields.
            LoadContext ctx{world, file, handle, replacing};
            for (auto& p : pending) {
                where = p.path;
                field.clear();
                try {
                    if (p.node->contains("rect"))
                        readRect(*p.obj->get<RectTransform>(), (*p.node)["rect"], ctx, [&](const std::string& f) { field = f; });
                    for (auto& [c, cj] : p.comps) {
                        const ClassInfo* ci = c->classInfo();
                        for (auto& [k, v] : cj->items()) {
                            // Both keys were already used in pass 1 and are not looked up among
                            // the class's fields.
                            if (k == "type" || k == "enabled") continue;
                            field = ci->name + "." + k;
                            const FieldInfo* f = ci->field(k);
                            if (!f) throw FieldError("unknown field of " + ci->name);
                            f->read(c, v, ctx);
                        }
                    }
                } catch (const FieldError& e) {
                    throw fail(e.what());
                }
            }
        } catch (const SceneError&) {
            // Passed on unchanged, since it already names its place. SceneError is itself a
            // std::exception, so without this earlier handler the next one would wrap it and
            // repeat the file and object in the message.
            throw;
        } catch (const std::exception& e) {
            // Anything else a reader let through (the JSON library's own errors among them)
            // is a broken field too.
            throw fail(e.what());
        }
    } catch (...) {
        // Leave nothing half-built behind.
        for (auto* r : roots) world.destroyNow(r);
        world.setLoading(false);
        world.setLoadingSceneHandle(savedHandle);
        throw;
    }
    world.setLoading(false);
    world.setLoadingSceneHandle(savedHandle);
    return roots;
}

// Per-class description of components: the fields the scene loader fills, the methods that
// buttons, delayed calls and routines find by name, and the process-wide slots that a new
// run starts from zero. Each class registers once with REGISTER_COMPONENT(Class) in its .cpp.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "assets.h"
#include "component.h"
#include "describe.h"
#include "math.h"
#include "object.h"
#include "ref.h"
#include "routine.h"

using json = nlohmann::json;

// Thrown when a scene value does not fit its field or a path leads nowhere. The list codec catches
// it to add the element number and throws it again.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One argument for a method found by name. The wrappers made in Describe read just the member that
// their method takes and do not look at `kind`.
struct CallArg {
    enum class Kind { None, Int, Float, String, Object };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<GameObject> obj;
};

// `arg` tells the caller which CallArg member to fill before using `call`. Nothing is converted:
// an Int method handed an argument with only `s` set runs with i = 0.
struct MethodInfo {
    std::string name;
    CallArg::Kind arg = CallArg::Kind::None;
    // Set when the method returns a Routine; `call` then passes that to startRoutine() of the
    // component.
    bool routine = false;
    // The component must be of the class that registered the method, because the wrapper uses an
    // unchecked static_cast.
    std::function<void(Component*, const CallArg&)> call;
};

class World;
// What the codecs need besides the JSON: reference fields turn paths into objects through it. It
// holds the world by reference, so it must not outlive it.
struct LoadContext {
    World& world;
    std::string file;
    // Roots with this handle are searched first, so an equal path in another loaded scene does not
    // win over the one being loaded.
    int sceneHandle;
    // An object of the scene being loaded by its path ("Canvas/Play"); throws FieldError.
    GameObject* resolve(const std::string& path) const;
};

using ObjectPairs = std::vector<std::pair<GameObject*, GameObject*>>;

// One field as the loader sees it. `type` is a label for people, while `read` and `remap` carry
// the member pointer inside them, so callers need not know the C++ type.
struct FieldInfo {
    std::string name;
    std::string type;
    std::function<void(Component*, const json&, LoadContext&)> read;
    // Points references into a copied tree at the copy (null for plain values).
    std::function<void(Component*, const ObjectPairs&)> remap;
};

struct SlotInfo {
    std::string name;
    std::function<void()> reset;
};

// Default-constructed by the registry's map, then filled by Registry::add() and the class's own
// describe().
struct ClassInfo {
    std::string name;
    // std::type_index has no default constructor, so a placeholder stands here until insert() sets
    // the real type.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    // Empty for a class that cannot be copy-constructed, so test it before calling.
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<SlotInfo> slots;
    // A linear search, null when there is no match. The result points into the vector, so adding
    // another field can invalidate it.
    const FieldInfo* field(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* method(const std::string& n) const {
        for (auto& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
};

class Registry {
public:
    static const ClassInfo* find(const std::string& name);
    static const ClassInfo* find(std::type_index type);
    static std::vector<const ClassInfo*> all();
    // Every registered process-wide slot back to its start value, as at a new run.
    static void resetSlots();
    // A process-wide value that no component class owns (a plain record of the game, say):
    // `reset` puts it back to its start value with the slots at a new run.
    static bool addSlot(const std::string& owner, const std::string& name, std::function<void()> reset);
    // Those values by owner, for listings.
    static const std::map<std::string, std::vector<SlotInfo>>& otherSlots();
    template <class T>
    static bool add(const char* name);

private:
    static ClassInfo& insert(const std::string& name, std::type_index type);
};

// ---- field codecs ---------------------------------------------------------------------
template <class V, class = void>
struct FieldCodec;

// The general template is declared without a body, so describing a field whose type has no codec
// fails to compile.
template <>
struct FieldCodec<int> {
    static const char* name() { return "integer"; }
    static void read(const json& j, int& v, LoadContext&) {
        // A JSON 2.0 counts as floating point and is refused here; the float codec takes both 2
        // and 2.0.
        if (!j.is_number_integer()) throw FieldError("expected an integer, got " + j.dump());
        v = j.get<int>();
    }
};
template <>
struct FieldCodec<float> {
    static const char* name() { return "number"; }
    static void read(const json& j, float& v, LoadContext&) {
        if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
        v = j.get<float>();
    }
};
template <>
struct FieldCodec<bool> {
    static const char* name() { return "flag"; }
    static void read(const json& j, bool& v, LoadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
        v = j.get<bool>();
    }
};
template <>
struct FieldCodec<std::string> {
    static const char* name() { return "text"; }
    static void read(const json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a string, got " + j.dump());
        v = j.get<std::string>();
    }
};
float readNumber(const json& j);
template <>
struct FieldCodec<Vec3> {
    static const char* name() { return "vector"; }
    static void read(const json& j, Vec3& v, LoadContext&) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected [x, y] or [x, y, z], got " + j.dump());
        // Two numbers leave z at 0: [3, 4] becomes (3, 4, 0).
        v = {readNumber(j[0]), readNumber(j[1]), j.size() == 3 ? readNumber(j[2]) : 0.0f};
    }
};
template <>
struct FieldCodec<Vec2> {
    static const char* name() { return "vector"; }
    static void read(const json& j, Vec2& v, LoadContext&) {
        if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y], got " + j.dump());
        v = {readNumber(j[0]), readNumber(j[1])};
    }
};
Color parseColor(const json& j);  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] from 0 to 1
template <>
struct FieldCodec<Color> {
    static const char* name() { return "colour"; }
    static void read(const json& j, Color& v, LoadContext&) { v = parseColor(j); }
};
template <>
struct FieldCodec<Sprite> {
    static const char* name() { return "sprite"; }
    static void read(const json& j, Sprite& v, LoadContext&) {
        // null is a legal value that clears the field without looking anything up.
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected a sprite name, got " + j.dump());
        // An asset failure is rethrown as FieldError, so it can pass through the list codec and
        // gain its element number like other bad values.
        try {
            v = Assets::sprite(j.get<std::string>());
        } catch (const AssetError& e) {
            throw FieldError(e.what());
        }
    }
};
template <>
struct FieldCodec<AudioClip> {
    static const char* name() { return "audio clip"; }
    static void read(const json& j, AudioClip& v, LoadContext&) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected a clip name, got " + j.dump());
        try {
            v = Assets::clip(j.get<std::string>());
        } catch (const AssetError& e) {
            throw FieldError(e.what());
        }
    }
};
template <>
struct FieldCodec<Ref<GameObject>> {
    static const char* name() { return "object"; }
    static void read(const json& j, Ref<GameObject>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path, got " + j.dump());
        // resolve() throws when nothing matches, so a mistyped path does not turn into an empty
        // reference.
        v = ctx.resolve(j.get<std::string>());
    }
};
std::string demangledName(std::type_index t);
// Chosen when T derives from Component. The test needs the full definition of T, so a forward
// declaration is not enough where such a field is described.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* name() { return "component"; }
    static void read(const json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path, got " + j.dump());
        // The path names the object, not the component: "Canvas/Play" in a Ref<T> field gives the
        // T found on Play.
        GameObject* o = ctx.resolve(j.get<std::string>());
        T* c = o->get<T>();
        if (!c) throw FieldError("object \"" + o->path() + "\" has no " + demangledName(typeid(T)));
        v = c;
    }
};
template <class V>
struct FieldCodec<std::vector<V>> {
    static const char* name() { return "list"; }
    static void read(const json& j, std::vector<V>& v, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, got " + j.dump());
        // Cleared before resizing so that the elements start from their defaults and not from
        // values of an earlier read.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<V>::read(j[i], v[i], ctx);
            } catch (const FieldError& e) {
                // Prefixes stack for nested lists: [[1, 2], [3, "x"]] read as integers reports
                // "element 1: element 1: expected an integer" and so on.
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
};

// ---- reference remapping for copies --------------------------------------------------
GameObject* remapObject(GameObject* o, const ObjectPairs& pairs);
// Plain values hold no references, so `needed` is false and Describe::field() stores no remap
// function for them.
template <class V, class = void>
struct Remap {
    static constexpr bool needed = false;
    static void apply(V&, const ObjectPairs&) {}
};
template <>
struct Remap<Ref<GameObject>> {
    static constexpr bool needed = true;
    static void apply(Ref<GameObject>& r, const ObjectPairs& pairs) { r = remapObject(r.get(), pairs); }
};
template <class T>
struct Remap<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool needed = true;
    static void apply(Ref<T>& r, const ObjectPairs& pairs) {
        T* c = r.get();
        if (!c) return;
        // Goes by way of the owner: if the pairs map A to its copy A2, a reference to A's
        // component becomes the T on A2. When the owner was not copied, the reference stays as it
        // is.
        GameObject* o = remapObject(c->gameObject(), pairs);
        if (o != c->gameObject()) r = o->template get<T>();
    }
};
template <class V>
struct Remap<std::vector<V>> {
    // Follows the element type: a list of integers needs no remapping, a list of object references
    // does.
    static constexpr bool needed = Remap<V>::needed;
    static void apply(std::vector<V>& v, const ObjectPairs& pairs) {
        for (auto& e : v) Remap<V>::apply(e, pairs);
    }
};

// ---- describe ---------------------------------------------------------------------------
template <class T>
class Describe {
public:
    explicit Describe(ClassInfo& ci) : ci_(ci) {}

    // V and B are deduced from the member pointer. For an inherited member B is the base class,
    // which is why it is checked against T instead of having to equal it.
    template <class V, class B>
    Describe& field(const char* name, V B::*member) {
        static_assert(std::is_base_of_v<B, T>, "a field of this class or a base of it");
        FieldInfo f{name, FieldCodec<V>::name(),
                    [member](Component* c, const json& j, LoadContext& ctx) { FieldCodec<V>::read(j, static_cast<T*>(c)->*member, ctx); },
                    nullptr};
        // Otherwise `remap` stays null, so code that copies objects must test it before the call.
        if constexpr (Remap<V>::needed)
            f.remap = [member](Component* c, const ObjectPairs& pairs) { Remap<V>::apply(static_cast<T*>(c)->*member, pairs); };
        ci_.fields.push_back(std::move(f));
        return *this;
    }
    // Custom reader for fields that are not plain values.
    Describe& field(const char* name, const char* type, std::function<void(T&, const json&, LoadContext&)> read) {
        // A custom field gets no remap function, so references that must follow a copy belong in
        // the member-pointer form above.
        ci_.fields.push_back({name, type, [read](Component* c, const json& j, LoadContext& ctx) { read(*static_cast<T*>(c), j, ctx); }, nullptr});
        return *this;
    }
    template <class V>
    Describe& slot(const char* name, V* staticVar) {
        // Resets to V{}, not to the variable's own initialiser: an int declared with 5 goes to 0.
        // The pointer is kept, so the variable must live as long as the registry.
        ci_.slots.push_back({name, [staticVar] { *staticVar = V{}; }});
        return *this;
    }
    // The overloads choose the argument kind from the signature, so a class passes just the name
    // and the method pointer. A pointer to a base class method converts to the T form by itself.
    Describe& method(const char* name, void (T::*fn)()) {
        return add(name, CallArg::Kind::None, false, [fn](Component* c, const CallArg&) { (static_cast<T*>(c)->*fn)(); });
    }
    Describe& method(const char* name, void (T::*fn)(int)) {
        return add(name, CallArg::Kind::Int, false, [fn](Component* c, const CallArg& a) { (static_cast<T*>(c)->*fn)(a.i); });
    }
    Describe& method(const char* name, void (T::*fn)(float)) {
        return add(name, CallArg::Kind::Float, false, [fn](Component* c, const CallArg& a) { (static_cast<T*>(c)->*fn)(a.f); });
    }
    Describe& method(const char* name, void (T::*fn)(std::string)) {
        return add(name, CallArg::Kind::String, false, [fn](Component* c, const CallArg& a) { (static_cast<T*>(c)->*fn)(a.s); });
    }
    Describe& method(const char* name, void (T::*fn)(GameObject*)) {
        // The Ref is read when the call happens, not when the argument was made, so the method
        // gets what get() returns at that moment.
        return add(name, CallArg::Kind::Object, false, [fn](Component* c, const CallArg& a) { (static_cast<T*>(c)->*fn)(a.obj.get()); });
    }
    Describe& method(const char* name, Routine (T::*fn)()) {
        // The wrapper returns nothing, so a caller that goes by name gets no handle to the started
        // routine.
        return add(name, CallArg::Kind::None, true, [fn](Component* c, const CallArg&) { c->startRoutine((static_cast<T*>(c)->*fn)()); });
    }
    Describe& method(const char* name, Routine (T::*fn)(float)) {
        return add(name, CallArg::Kind::Float, true, [fn](Component* c, const CallArg& a) { c->startRoutine((static_cast<T*>(c)->*fn)(a.f)); });
    }

private:
    Describe& add(const char* name, CallArg::Kind k, bool routine, std::function<void(Component*, const CallArg&)> f) {
        ci_.methods.push_back({name, k, routine, std::move(f)});
        return *this;
    }
    // Refers to the entry inside the registry's map, so what is added here is what find() shows.
    ClassInfo& ci_;
};

// The entry must exist before describe() runs, since Describe writes straight into it. The
// constant true lets the macro below use the call as a static initialiser.
template <class T>
bool Registry::add(const char* name) {
    ClassInfo& ci = insert(name, typeid(T));
    ci.make = [] { return std::make_unique<T>(); };
    // Without this test a class that cannot be copied would fail to compile here; with it, `clone`
    // is left empty.
    if constexpr (std::is_copy_constructible_v<T>)
        ci.clone = [](const Component& c) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(c)); };
    Describe<T> d(ci);
    T::describe(d);
    return true;
}

// The identifier becomes both the registered name and part of a variable name, so it must be
// written without a namespace: Door works, game::Door does not. The class can be found only after
// this static has been initialised.
#define REGISTER_COMPONENT(Class) \
    static const bool registered_##Class = Registry::add<Class>(#Class)

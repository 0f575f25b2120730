// Per-class description of components: the fields the scene loader fills, the methods that
// buttons, delayed calls and routines find by name, and the process-wide slots that a new
// run starts from zero. Each class registers once with REGISTER_COMPONENT(Class) in its .cpp.
#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"
#include "platform/scene/registry_fwd.h"
#include "platform/scene/routine.h"

using json = nlohmann::json;

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A class, method, field or slot registered twice: refused, so that nothing is silently
// replaced.
struct RegistryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The values a number field takes (both ends included); a value outside stops the load.
// For text, the range is that of its length.
struct Range {
    double lo = 0, hi = 0;
    bool bounded = false;
    const char* unit = nullptr;  // "characters" for text
    constexpr Range() = default;
    constexpr Range(double l, double h, const char* u = nullptr) : lo(l), hi(h), bounded(true), unit(u) {}
    std::string text() const;  // "from 0 to 10000"; empty when unbounded
};
// Ranges by what a number means, for the fields that describe them.
namespace Ranges {
inline constexpr Range Numbers{-1e6, 1e6};  // positions, speeds, plain numbers
inline constexpr Range Integers{-1e6, 1e6};
inline constexpr Range Seconds{0, 3600};  // delays and durations
inline constexpr Range Volume{0, 1};
inline constexpr Range Fraction{0, 1};
inline constexpr Range Degrees{-3600, 3600};
inline constexpr Range Order{-32768, 32767};  // drawing orders
inline constexpr Range Size{0, 16384};        // sizes of drawn things, in their own units
inline constexpr Range Loops{-1, 100000};     // extra runs; -1 for ever
inline constexpr Range Text{0, 10000, "characters"};
constexpr Range count(int most) { return {0, double(most)}; }
}  // namespace Ranges
// The longest list a scene may give any field.
inline constexpr std::size_t kMaxListLength = 10000;

// A JSON value for an error message, cut short when long.
std::string shown(const json& j);

struct CallArg {
    enum class Kind { None, Int, Float, String, Object };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<GameObject> obj;
};

struct MethodInfo {
    std::string name;
    CallArg::Kind arg = CallArg::Kind::None;
    bool routine = false;
    std::function<void(Component*, const CallArg&)> call;
    std::string signature() const;  // "void(int)", "Routine(float)"
};

class World;
struct LoadContext {
    World& world;
    std::string file;
    int sceneHandle;
    // While a scene replaces the loaded ones, paths reach only its own objects and the kept
    // ones, never those about to go.
    bool replacing = false;
    // An object of the scene being loaded by its path ("Canvas/Play"); throws FieldError.
    GameObject* resolve(const std::string& path) const;
};

using ObjectPairs = std::vector<std::pair<GameObject*, GameObject*>>;

struct FieldInfo {
    std::string name;
    std::string type;
    std::string range;  // what values it takes, when that is narrower than its kind
    std::function<void(Component*, const json&, LoadContext&)> read;
    // Points references into a copied tree at the copy (null for plain values).
    std::function<void(Component*, const ObjectPairs&)> remap;
};

struct SlotInfo {
    std::string name;
    const void* address = nullptr;
    std::function<void()> reset;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    // A copy of a component of this class (fields as they are; null when it cannot be copied).
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<SlotInfo> slots;
    // The scenes a component of this class may load (by name), so that their art can be made
    // ready while the scene that holds it plays.
    std::vector<std::string> loads;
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
    // Registers a class; throws RegistryError when its name, its type, one of its fields,
    // methods or slots is already taken (the registry is then unchanged).
    template <class T>
    static bool add(const char* name);
    // As add, for REGISTER_COMPONENT: a refused registration ends the program with its
    // message before the game starts.
    template <class T>
    static bool addAtStartUp(const char* name);
    // Every class with its fields (kind and range), methods (signature) and slots.
    static std::string describeAll();

private:
    static void insert(ClassInfo ci);
    [[noreturn]] static void refuse(const RegistryError& e);
};

// ---- field codecs ---------------------------------------------------------------------
// Each kind of field reads itself from JSON (in a range, for numbers) and says what it is.
template <class V, class = void>
struct FieldCodec;

long long readInteger(const json& j, const Range& r);
double readDouble(const json& j, const Range& r);
inline float readNumber(const json& j, const Range& r = Ranges::Numbers) { return float(readDouble(j, r)); }

template <>
struct FieldCodec<int> {
    static std::string name() { return "integer"; }
    static constexpr Range range() { return Ranges::Integers; }
    static void read(const json& j, int& v, LoadContext&, const Range& r = range()) { v = int(readInteger(j, r)); }
};
template <>
struct FieldCodec<float> {
    static std::string name() { return "number"; }
    static constexpr Range range() { return Ranges::Numbers; }
    static void read(const json& j, float& v, LoadContext&, const Range& r = range()) { v = readNumber(j, r); }
};
template <>
struct FieldCodec<bool> {
    static std::string name() { return "flag"; }
    static constexpr Range range() { return {}; }
    static void read(const json& j, bool& v, LoadContext&, const Range& = {}) {
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + shown(j));
        v = j.get<bool>();
    }
};
template <>
struct FieldCodec<std::string> {
    static std::string name() { return "text"; }
    static constexpr Range range() { return Ranges::Text; }
    static void read(const json& j, std::string& v, LoadContext&, const Range& r = range()) {
        if (!j.is_string()) throw FieldError("expected a string, got " + shown(j));
        const std::string& s = j.get_ref<const std::string&>();
        if (r.bounded && (double(s.size()) < r.lo || double(s.size()) > r.hi))
            throw FieldError("a text of " + std::to_string(s.size()) + " characters; it takes " + r.text());
        v = s;
    }
};
inline Vec3 readVec3(const json& j, const Range& r) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected [x, y] or [x, y, z], got " + shown(j));
    return {readNumber(j[0], r), readNumber(j[1], r), j.size() == 3 ? readNumber(j[2], r) : 0.0f};
}
template <>
struct FieldCodec<Vec3> {
    static std::string name() { return "vector"; }
    static constexpr Range range() { return Ranges::Numbers; }
    static void read(const json& j, Vec3& v, LoadContext&, const Range& r = range()) { v = readVec3(j, r); }
};
template <>
struct FieldCodec<Vec2> {
    static std::string name() { return "vector"; }
    static constexpr Range range() { return Ranges::Numbers; }
    static void read(const json& j, Vec2& v, LoadContext&, const Range& r = range()) {
        if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y], got " + shown(j));
        v = {readNumber(j[0], r), readNumber(j[1], r)};
    }
};
Color parseColor(const json& j);  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] from 0 to 1
template <>
struct FieldCodec<Color> {
    static std::string name() { return "colour"; }
    static constexpr Range range() { return {}; }
    static void read(const json& j, Color& v, LoadContext&, const Range& = {}) { v = parseColor(j); }
};
template <>
struct FieldCodec<Sprite> {
    static std::string name() { return "sprite"; }
    static constexpr Range range() { return {}; }
    static void read(const json& j, Sprite& v, LoadContext&, const Range& = {}) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected a sprite name, got " + shown(j));
        try {
            v = Assets::sprite(j.get<std::string>());
        } catch (const AssetError& e) {
            throw FieldError(e.what());
        }
    }
};
template <>
struct FieldCodec<AudioClip> {
    static std::string name() { return "audio clip"; }
    static constexpr Range range() { return {}; }
    static void read(const json& j, AudioClip& v, LoadContext&, const Range& = {}) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected a clip name, got " + shown(j));
        try {
            v = Assets::clip(j.get<std::string>());
        } catch (const AssetError& e) {
            throw FieldError(e.what());
        }
    }
};
template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string name() { return "object"; }
    static constexpr Range range() { return {}; }
    static void read(const json& j, Ref<GameObject>& v, LoadContext& ctx, const Range& = {}) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path, got " + shown(j));
        v = ctx.resolve(j.get<std::string>());
    }
};
std::string demangledName(std::type_index t);
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string name() { return "component " + demangledName(typeid(T)); }
    static constexpr Range range() { return {}; }
    static void read(const json& j, Ref<T>& v, LoadContext& ctx, const Range& = {}) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path, got " + shown(j));
        GameObject* o = ctx.resolve(j.get<std::string>());
        T* c = o->get<T>();
        if (!c) throw FieldError("object \"" + o->path() + "\" has no " + demangledName(typeid(T)));
        v = c;
    }
};
// A list of calls {target, component, method, arg}, as a Button's onClick.
void readCallBindings(std::vector<CallBinding>& out, const json& j, LoadContext& ctx);
template <>
struct FieldCodec<std::vector<CallBinding>> {
    static std::string name() { return "calls"; }
    static constexpr Range range() { return {}; }
    static void read(const json& j, std::vector<CallBinding>& v, LoadContext& ctx, const Range& = {}) { readCallBindings(v, j, ctx); }
};
template <class V>
struct FieldCodec<std::vector<V>> {
    static std::string name() { return "list of " + FieldCodec<V>::name(); }
    static constexpr Range range() { return FieldCodec<V>::range(); }
    // The range is that of each element.
    static void read(const json& j, std::vector<V>& v, LoadContext& ctx, const Range& r = range()) {
        if (!j.is_array()) throw FieldError("expected a list, got " + shown(j));
        if (j.size() > kMaxListLength)
            throw FieldError("a list of " + std::to_string(j.size()) + " elements; at most " + std::to_string(kMaxListLength));
        std::vector<V> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<V>::read(j[i], out[i], ctx, r);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
};

// ---- reference remapping for copies --------------------------------------------------
GameObject* remapObject(GameObject* o, const ObjectPairs& pairs);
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
        GameObject* o = remapObject(c->gameObject(), pairs);
        if (o != c->gameObject()) r = o->template get<T>();
    }
};
// A call into the copied tree calls the same component of the copy.
void remapCallBinding(CallBinding& b, const ObjectPairs& pairs);
template <>
struct Remap<CallBinding> {
    static constexpr bool needed = true;
    static void apply(CallBinding& b, const ObjectPairs& pairs) { remapCallBinding(b, pairs); }
};
template <class V>
struct Remap<std::vector<V>> {
    static constexpr bool needed = Remap<V>::needed;
    static void apply(std::vector<V>& v, const ObjectPairs& pairs) {
        for (auto& e : v) Remap<V>::apply(e, pairs);
    }
};

// ---- describe ----------------------------------------------------------------------------
template <class T>
class Describe {
public:
    explicit Describe(ClassInfo& ci) : ci_(ci) {}

    // A field filled from the scene file; numbers in the range given (by default that of
    // their kind). A copy of the component takes it as it is, with references into the
    // copied tree pointed at the copy.
    template <class V, class B>
    Describe& field(const char* name, V B::*member, Range range = FieldCodec<V>::range()) {
        static_assert(std::is_base_of_v<B, T>, "a field of this class or a base of it");
        return add<V>(name, range, [member](Component* c) -> V& { return static_cast<T*>(c)->*member; });
    }
    // A field of a member record: d.field("time", &Tween::state, &TweenState::time, Ranges::Seconds).
    template <class V, class S, class B>
    Describe& field(const char* name, S B::*outer, V S::*inner, Range range = FieldCodec<V>::range()) {
        static_assert(std::is_base_of_v<B, T>, "a field of this class or a base of it");
        return add<V>(name, range, [outer, inner](Component* c) -> V& { return (static_cast<T*>(c)->*outer).*inner; });
    }
    // Custom reader for fields that are not plain values. What it fills must hold no
    // reference to an object, or the class remaps it itself (remapReferences).
    Describe& field(const char* name, const char* type, std::function<void(T&, const json&, LoadContext&)> read) {
        ci_.fields.push_back({name, type, "", [read](Component* c, const json& j, LoadContext& ctx) { read(*static_cast<T*>(c), j, ctx); }, nullptr});
        return *this;
    }
    template <class V>
    Describe& slot(const char* name, V* staticVar) {
        ci_.slots.push_back({name, staticVar, [staticVar] { *staticVar = V{}; }});
        return *this;
    }
    Describe& method(const char* name, void (T::*fn)()) {
        return addMethod(name, CallArg::Kind::None, false, [fn](Component* c, const CallArg&) { (static_cast<T*>(c)->*fn)(); });
    }
    Describe& method(const char* name, void (T::*fn)(int)) {
        return addMethod(name, CallArg::Kind::Int, false, [fn](Component* c, const CallArg& a) { (static_cast<T*>(c)->*fn)(a.i); });
    }
    Describe& method(const char* name, void (T::*fn)(float)) {
        return addMethod(name, CallArg::Kind::Float, false, [fn](Component* c, const CallArg& a) { (static_cast<T*>(c)->*fn)(a.f); });
    }
    Describe& method(const char* name, void (T::*fn)(std::string)) {
        return addMethod(name, CallArg::Kind::String, false, [fn](Component* c, const CallArg& a) { (static_cast<T*>(c)->*fn)(a.s); });
    }
    Describe& method(const char* name, void (T::*fn)(GameObject*)) {
        return addMethod(name, CallArg::Kind::Object, false, [fn](Component* c, const CallArg& a) { (static_cast<T*>(c)->*fn)(a.obj.get()); });
    }
    Describe& method(const char* name, Routine (T::*fn)()) {
        return addMethod(name, CallArg::Kind::None, true, [fn](Component* c, const CallArg&) { c->startRoutine((static_cast<T*>(c)->*fn)()); });
    }
    Describe& method(const char* name, Routine (T::*fn)(float)) {
        return addMethod(name, CallArg::Kind::Float, true, [fn](Component* c, const CallArg& a) { c->startRoutine((static_cast<T*>(c)->*fn)(a.f)); });
    }
    // Scenes that this class may load (Scenes::load): the scenes a scene holding it leads to.
    Describe& loads(std::initializer_list<const char*> scenes) {
        for (const char* s : scenes) ci_.loads.emplace_back(s);
        return *this;
    }
    // For a class that cannot be copy-constructed: how a copy is made. Without it, objects
    // holding such a component cannot be copied.
    Describe& copy(std::function<std::unique_ptr<T>(const T&)> make) {
        ci_.clone = [make](const Component& c) -> std::unique_ptr<Component> { return make(static_cast<const T&>(c)); };
        return *this;
    }

private:
    template <class V>
    Describe& add(const char* name, Range range, std::function<V&(Component*)> at) {
        FieldInfo f{name, FieldCodec<V>::name(), range.text(),
                    [at, range](Component* c, const json& j, LoadContext& ctx) { FieldCodec<V>::read(j, at(c), ctx, range); }, nullptr};
        if constexpr (Remap<V>::needed)
            f.remap = [at](Component* c, const ObjectPairs& pairs) { Remap<V>::apply(at(c), pairs); };
        ci_.fields.push_back(std::move(f));
        return *this;
    }
    Describe& addMethod(const char* name, CallArg::Kind k, bool routine, std::function<void(Component*, const CallArg&)> f) {
        ci_.methods.push_back({name, k, routine, std::move(f)});
        return *this;
    }
    ClassInfo& ci_;
};

template <class T>
bool Registry::add(const char* name) {
    ClassInfo ci;
    ci.name = name;
    ci.type = typeid(T);
    ci.make = [] { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        ci.clone = [](const Component& c) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(c)); };
    Describe<T> d(ci);
    T::describe(d);
    insert(std::move(ci));
    return true;
}

template <class T>
bool Registry::addAtStartUp(const char* name) {
    try {
        return add<T>(name);
    } catch (const RegistryError& e) {
        refuse(e);
    }
}

#define REGISTER_COMPONENT(Class) \
    static const bool registered_##Class = Registry::addAtStartUp<Class>(#Class)

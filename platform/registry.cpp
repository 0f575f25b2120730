/*
 * Holds the process-wide tables of component classes and of slots without a class, together with
 * the helpers that turn scene JSON into numbers, colours and objects. Registration fills the
 * tables; lookups by name or by C++ type then hand out pointers into them. A class lookup that
 * finds nothing returns null, while a scene value that does not fit throws FieldError.
 */
#include "registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "world.h"

namespace {
struct Tables {
    std::map<std::string, ClassInfo> byName;
    std::map<std::type_index, ClassInfo*> byType;
    std::map<std::string, std::vector<SlotInfo>> otherSlots;  // by owner
};
// Built on the first call, so registrations that run during static initialisation of other source
// files find it ready whatever their order.
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

ClassInfo& Registry::insert(const std::string& name, std::type_index type) {
    auto& t = tables();
    // Map nodes do not move when more classes are added, so the pointer kept in byType and those
    // given out by find() stay valid.
    ClassInfo& ci = t.byName[name];
    ci.name = name;
    ci.type = type;
    t.byType[type] = &ci;
    return ci;
}

const ClassInfo* Registry::find(const std::string& name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const ClassInfo* Registry::find(std::type_index type) {
    auto& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() {
    std::vector<const ClassInfo*> out;
    for (auto& [n, ci] : tables().byName) out.push_back(&ci);
    return out;
}

void Registry::resetSlots() {
    for (auto& [n, ci] : tables().byName)
        for (auto& s : ci.slots) s.reset();
    for (auto& [owner, slots] : tables().otherSlots)
        for (auto& s : slots) s.reset();
}

bool Registry::addSlot(const std::string& owner, const std::string& name, std::function<void()> reset) {
    tables().otherSlots[owner].push_back({name, std::move(reset)});
    return true;
}

const std::map<std::string, std::vector<SlotInfo>>& Registry::otherSlots() { return tables().otherSlots; }

std::string demangledName(std::type_index t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    // The demangler allocates with malloc, hence free(). On failure d is null, which free()
    // accepts, and the raw name is returned.
    std::free(d);
    return out;
}

float readNumber(const json& j) {
    if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
    return j.get<float>();
}

Color parseColor(const json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Reads the two digits at i: in "#ffcc00", hex(3) takes "cc", and 204 / 255 gives 0.8.
            // A character that is no hex digit stops strtol early, *end is then not zero, and the
            // colour is refused.
            auto hex = [&](std::size_t i) {
                char* end = nullptr;
                std::string part = s.substr(i, 2);
                long v = std::strtol(part.c_str(), &end, 16);
                if (!end || *end) throw FieldError("bad colour " + s);
                return float(v) / 255.0f;
            };
            return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        }
        throw FieldError("expected a colour like \"#ffcc00\", got " + j.dump());
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
        return {readNumber(j[0]), readNumber(j[1]), readNumber(j[2]), j.size() == 4 ? readNumber(j[3]) : 1.0f};
    throw FieldError("expected a colour, got " + j.dump());
}

GameObject* remapObject(GameObject* o, const ObjectPairs& pairs) {
    // An object outside the copied tree is in no pair and comes back unchanged.
    for (auto& [a, b] : pairs)
        if (a == o) return b;
    return o;
}

GameObject* LoadContext::resolve(const std::string& path) const {
    // First the objects of the scene being loaded, then anything loaded.
    std::size_t slash = path.find('/');
    // For "Canvas/Play" the head is "Canvas" and the rest "Play"; without a slash the whole path
    // is the head.
    std::string head = path.substr(0, slash);
    for (auto* r : world.roots()) {
        if (r->name != head || r->sceneHandle() != sceneHandle) continue;
        GameObject* f = slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
        // Roots can share a name, so a miss below one moves on to the next.
        if (f) return f;
    }
    if (auto* f = world.findPath(path)) return f;
    throw FieldError("no object \"" + path + "\"");
}

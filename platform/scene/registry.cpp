/*
 * Keeps the process-wide tables of component classes and slots, and turns scene JSON into checked
 * values. A class is checked whole before it is stored, and lookups then hand out pointers into
 * the table. The JSON readers throw FieldError with the offending value quoted. Object paths are
 * resolved against the world's roots, and the remap functions turn references into a copied tree
 * towards the copy.
 */
#include "platform/scene/registry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "platform/scene/world.h"

namespace {
// byType points at the records that byName owns. A std::map does not move its elements on
// insertion, so these pointers, and those given out by find and all, stay valid as more classes
// register.
struct Tables {
    std::map<std::string, ClassInfo> byName;
    std::map<std::type_index, ClassInfo*> byType;
    std::map<std::string, std::vector<SlotInfo>> otherSlots;  // by owner
};
// Built on first use, so registrations made during static initialisation find the tables ready
// whatever order the .cpp files start in.
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

// All checks come before the first write, so a throw leaves both maps as they were.
void Registry::insert(ClassInfo ci) {
    auto& t = tables();
    if (t.byName.count(ci.name)) throw RegistryError("component class \"" + ci.name + "\" is registered twice");
    if (auto it = t.byType.find(ci.type); it != t.byType.end())
        throw RegistryError("component class \"" + ci.name + "\" is already registered as \"" + it->second->name + "\"");
    auto twice = [&](const char* what, const std::string& n) {
        return RegistryError(ci.name + ": " + what + " \"" + n + "\" is registered twice");
    };
    std::set<std::string> seen;
    for (auto& f : ci.fields)
        if (!seen.insert(f.name).second) throw twice("field", f.name);
    seen.clear();
    for (auto& m : ci.methods)
        if (!seen.insert(m.name).second) throw twice("method", m.name);
    seen.clear();
    // Slots are also compared by address with those of other classes, so one variable cannot be
    // registered under two of them. A null address matches nothing.
    for (auto& s : ci.slots) {
        if (!seen.insert(s.name).second) throw twice("slot", s.name);
        for (auto& [n, other] : t.byName)
            for (auto& o : other.slots)
                if (s.address && o.address == s.address)
                    throw RegistryError(ci.name + ": slot \"" + s.name + "\" is already registered as " + n + "." + o.name);
    }
    // The key is copied out first because ci is moved from in the call that stores it.
    std::string name = ci.name;
    ClassInfo& stored = t.byName.emplace(name, std::move(ci)).first->second;
    t.byType[stored.type] = &stored;
}

// _Exit runs no destructors or exit handlers and may leave streams unflushed, hence the flush
// before it.
void Registry::refuse(const RegistryError& e) {
    std::fprintf(stderr, "plimbo: %s\n", e.what());
    std::fflush(stderr);
    std::_Exit(70);
}

namespace {
const char* argName(CallArg::Kind k) {
    switch (k) {
        case CallArg::Kind::None: return "";
        case CallArg::Kind::Int: return "int";
        case CallArg::Kind::Float: return "float";
        case CallArg::Kind::String: return "string";
        case CallArg::Kind::Object: return "GameObject*";
    }
    return "";
}
}  // namespace

std::string MethodInfo::signature() const { return std::string(routine ? "Routine" : "void") + "(" + argName(arg) + ")"; }

std::string Registry::describeAll() {
    std::string out;
    for (auto& [n, ci] : tables().byName) {
        out += n + (ci.clone ? "\n" : " (objects holding it cannot be copied)\n");
        for (auto& f : ci.fields) {
            out += "  field  " + f.name + ": " + f.type;
            if (!f.range.empty()) out += ", " + f.range;
            out += "\n";
        }
        for (auto& m : ci.methods) out += "  method " + m.name + " " + m.signature() + "\n";
        for (auto& s : ci.slots) out += "  slot   " + n + "." + s.name + "\n";
        for (auto& s : ci.loads) out += "  loads  " + s + "\n";
    }
    for (auto& [owner, slots] : tables().otherSlots) {
        out += owner + " (not a component)\n";
        for (auto& s : slots) out += "  slot   " + owner + "." + s.name + "\n";
    }
    return out;
}

const ClassInfo* Registry::find(const std::string& name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

// Matches the exact type only: asking for a base class does not find a class derived from it.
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

// Each reset is called without a check, so a slot must be registered with a callable one.
void Registry::resetSlots() {
    for (auto& [n, ci] : tables().byName)
        for (auto& s : ci.slots) s.reset();
    for (auto& [owner, slots] : tables().otherSlots)
        for (auto& s : slots) s.reset();
}

// Names need to be unique only within one owner. The address stays null here.
bool Registry::addSlot(const std::string& owner, const std::string& name, std::function<void()> reset) {
    // Made at start-up: a value registered twice ends the program with its message.
    for (auto& o : tables().otherSlots[owner])
        if (o.name == name) refuse(RegistryError(owner + ": slot \"" + name + "\" is registered twice"));
    tables().otherSlots[owner].push_back({name, nullptr, std::move(reset)});
    return true;
}

const std::map<std::string, std::vector<SlotInfo>>& Registry::otherSlots() { return tables().otherSlots; }

std::string demangledName(std::type_index t) {
    int status = 0;
    // The demangled text is allocated with malloc and must be freed here. On failure the raw type
    // name is used, and freeing null does nothing.
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    std::free(d);
    return out;
}

namespace {
std::string number(double v) {
    char buf[32];
    // Whole numbers are written in full, since %g would show 1000000 as 1e+06. Others, and those
    // from 1e15 up, take the short form.
    if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

std::string Range::text() const {
    if (!bounded) return "";
    return "from " + number(lo) + " to " + number(hi) + (unit ? std::string(" ") + unit : "");
}

std::string shown(const json& j) {
    // Nesting is bounded when a file is read, so dumping cannot run deep.
    std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
    // Counted in bytes: a text of 61 becomes 57 plus three dots, so the result never exceeds 60.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

long long readInteger(const json& j, const Range& r) {
    // A value written as 3.0 is a floating-point number to the JSON library and is refused here.
    if (!j.is_number_integer()) throw FieldError("expected an integer, got " + shown(j));
    // Unsigned values above what a signed 64-bit number holds are out of any range we take.
    bool huge = j.is_number_unsigned() && j.get<unsigned long long>() > (unsigned long long)std::numeric_limits<long long>::max();
    // Converting a huge unsigned value directly could wrap into range: 18446744073709551615 would
    // turn into -1.
    long long v = huge ? std::numeric_limits<long long>::max() : j.get<long long>();
    // Without a range the limits are those of int, so the cast in FieldCodec<int> loses nothing.
    double lo = r.bounded ? r.lo : double(std::numeric_limits<int>::min());
    double hi = r.bounded ? r.hi : double(std::numeric_limits<int>::max());
    if (huge || double(v) < lo || double(v) > hi)
        throw FieldError("expected an integer from " + number(lo) + " to " + number(hi) + ", got " + shown(j));
    return v;
}

double readDouble(const json& j, const Range& r) {
    if (!j.is_number()) throw FieldError("expected a number, got " + shown(j));
    double v = j.get<double>();
    // Must come before the range test, which NaN would pass because every comparison with it is
    // false.
    if (!std::isfinite(v)) throw FieldError("expected a finite number, got " + shown(j));
    // The default limits are those of float, as readNumber narrows the result to one.
    double lo = r.bounded ? r.lo : -double(std::numeric_limits<float>::max());
    double hi = r.bounded ? r.hi : double(std::numeric_limits<float>::max());
    if (v < lo || v > hi) throw FieldError("expected a number from " + number(lo) + " to " + number(hi) + ", got " + shown(j));
    return v;
}

Color parseColor(const json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Reads the two characters at i as one channel and refuses the text if strtol leaves
            // part of them unread. "#ff8000" gives 1, 128/255 (about 0.5) and 0, with alpha 1 as
            // there is no fourth pair.
            auto hex = [&](std::size_t i) {
                char* end = nullptr;
                std::string part = s.substr(i, 2);
                long v = std::strtol(part.c_str(), &end, 16);
                if (!end || *end) throw FieldError("bad colour " + shown(j));
                return float(v) / 255.0f;
            };
            return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        }
        throw FieldError("expected a colour like \"#ffcc00\", got " + shown(j));
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
        return {readNumber(j[0], Ranges::Fraction), readNumber(j[1], Ranges::Fraction), readNumber(j[2], Ranges::Fraction),
                j.size() == 4 ? readNumber(j[3], Ranges::Fraction) : 1.0f};
    throw FieldError("expected a colour, got " + shown(j));
}

// An object that is not in the pairs comes back unchanged, so references leading out of the copied
// tree keep their target.
GameObject* remapObject(GameObject* o, const ObjectPairs& pairs) {
    for (auto& [a, b] : pairs)
        if (a == o) return b;
    return o;
}

GameObject* LoadContext::resolve(const std::string& path) const {
    // First the objects of the scene being loaded, then anything loaded.
    std::size_t slash = path.find('/');
    // For "Canvas/Play" the head is "Canvas" and "Play" is looked up below it. Without a slash,
    // substr takes the whole path and the root itself is the answer.
    std::string head = path.substr(0, slash);
    for (int pass = 0; pass < 2; ++pass) {
        for (auto* r : world.roots()) {
            if (r->name != head || r->destroyRequested()) continue;
            bool own = r->sceneHandle() == sceneHandle;
            // The first pass takes only roots of the scene being loaded, the second only the
            // others, and of those just the kept ones while replacing.
            if (pass == 0 ? !own : (own || (replacing && !r->kept()))) continue;
            GameObject* f = slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
            // A root without the wanted child does not end the search: another root of the same
            // name may have it.
            if (f) return f;
        }
    }
    throw FieldError("no object \"" + path + "\"");
}

void remapCallBinding(CallBinding& b, const ObjectPairs& pairs) {
    if (Component* t = b.target.get()) {
        GameObject* o = remapObject(t->gameObject(), pairs);
        // The pairs list objects, not components, so the copy's component is found by its class
        // name.
        if (o != t->gameObject()) b.target = o->getByClassName(t->className());
    }
    // Only an argument naming an object inside the copied tree gets a CallArg of its own;
    // otherwise the binding keeps the pointer it has.
    if (b.arg && b.arg->obj) {
        GameObject* o = remapObject(b.arg->obj.get(), pairs);
        if (o != b.arg->obj.get()) {
            auto a = std::make_shared<CallArg>(*b.arg);  // the original's argument stays its own
            a->obj = o;
            b.arg = a;
        }
    }
}

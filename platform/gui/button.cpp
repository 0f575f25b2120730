/*
 * Turns the calls listed in scene data into checked bindings and makes them when a button is
 * clicked. readCallBindings resolves the object, component and method of each entry and fits the
 * argument to the kind the method takes, so a bad entry fails while loading and not on a click.
 * callBindings later walks the list, and click raises the run-time listeners after it.
 */
#include "platform/gui/button.h"

#include "platform/core/log.h"
#include "platform/scene/registry.h"

bool callBindings(const std::vector<Button::Binding>& calls, Component* caller) {
    // Reads empty once a bound method has destroyed the caller, which the raw pointer could not
    // tell.
    Ref<Component> self(caller);
    for (auto b : std::vector<Button::Binding>(calls)) {  // a copy: a handler may change the list
        Component* t = b.target.get();
        // An entry without a live target or a method is skipped; the rest still run.
        if (!t || !b.method) continue;
        b.method->call(t, b.arg ? *b.arg : CallArg{});
        if (!self) return false;
    }
    return true;
}

void Button::click() {
    if (!isActiveAndEnabled()) return;
    // clicked is a member of this button, so it may be touched only when callBindings reports that
    // the button outlived its bindings.
    if (callBindings(onClick, this)) clicked.raise();
}

namespace {
// A text key of a call entry; the message names the entry and the key.
std::string textKey(const json& e, const char* key, const std::string& where, const char* what) {
    // Indexing a const json object needs the key to exist; readCallBindings checks that before it
    // calls here.
    const json& v = e[key];
    if (!v.is_string()) throw FieldError(where + "\"" + key + "\" must be " + what + ", got " + shown(v));
    return v.get<std::string>();
}
}  // namespace

void readCallBindings(std::vector<CallBinding>& out, const json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of {target, component, method, arg}, got " + shown(j));
    if (j.size() > kMaxListLength)
        throw FieldError("a list of " + std::to_string(j.size()) + " calls; at most " + std::to_string(kMaxListLength));
    // Filled aside and moved into out at the end, so an entry that throws leaves the old list as
    // it was.
    std::vector<CallBinding> calls;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        std::string where = "call " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("target") || !e.contains("component") || !e.contains("method"))
            throw FieldError(where + "needs target, component and method");
        for (auto& [k, v] : e.items())
            if (k != "target" && k != "component" && k != "method" && k != "arg") throw FieldError(where + "unknown key \"" + k + "\"");
        GameObject* target = ctx.resolve(textKey(e, "target", where, "an object path"));
        std::string cname = textKey(e, "component", where, "a component name");
        Component* comp = target->getByClassName(cname);
        if (!comp) throw FieldError(where + "object \"" + target->path() + "\" has no " + cname);
        std::string mname = textKey(e, "method", where, "a method name");
        const MethodInfo* m = comp->classInfo()->method(mname);
        if (!m) throw FieldError(where + cname + " has no method \"" + mname + "\"");
        auto arg = std::make_shared<CallArg>();
        // The method, not the JSON, decides the kind: a Float method accepts 3, but an Int method
        // refuses 3.0.
        arg->kind = m->arg;
        bool has = e.contains("arg");
        const json none;
        // A missing "arg" must not be looked up in a const object, so a null value takes its
        // place.
        const json& a = has ? e["arg"] : none;
        try {
            switch (m->arg) {
                case CallArg::Kind::None:
                    if (has) throw FieldError(mname + " takes no argument");
                    break;
                case CallArg::Kind::Int:
                    if (!has || !a.is_number_integer()) throw FieldError(mname + " needs an integer \"arg\"");
                    arg->i = int(readInteger(a, Ranges::Integers));
                    break;
                case CallArg::Kind::Float:
                    if (!has || !a.is_number()) throw FieldError(mname + " needs a number \"arg\"");
                    arg->f = readNumber(a);
                    break;
                case CallArg::Kind::String:
                    if (!has || !a.is_string()) throw FieldError(mname + " needs a string \"arg\"");
                    arg->s = a.get<std::string>();
                    break;
                case CallArg::Kind::Object:
                    if (!has || !a.is_string()) throw FieldError(mname + " needs an object path \"arg\"");
                    arg->obj = ctx.resolve(a.get<std::string>());
                    break;
            }
        } catch (const FieldError& err) {
            // Puts the entry's place in front, as in: call 2: NAME needs an integer "arg".
            throw FieldError(where + err.what());
        }
        calls.push_back({comp, m, mname, arg});
    }
    out = std::move(calls);
}

void Button::describe(Describe<Button>& d) {
    d.field("onClick", &Button::onClick);
    d.field("pressScale", &Button::pressScale, Range{0, 10});
}
REGISTER_COMPONENT(Button);

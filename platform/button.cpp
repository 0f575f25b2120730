/*
 * Turns the calls listed in a scene file into bindings, and runs them on a click. Loading resolves
 * each entry's object, component and method by name and checks the argument against the kind the
 * method declares, so a click needs no further lookup by name. A click runs the bindings first and
 * then the listeners of clicked, unless a binding destroys the button. When objects are mapped to
 * others, remapReferences moves the bindings and their object arguments along.
 */
#include "button.h"

#include "log.h"
#include "registry.h"

bool callBindings(const std::vector<Button::Binding>& calls, Component* caller) {
    // Watches the caller through a Ref, because a bound method may destroy it and the raw pointer
    // would not show that.
    Ref<Component> self(caller);
    for (auto b : std::vector<Button::Binding>(calls)) {  // a copy: a handler may change the list
        // Fetched just before its own call: a target that an earlier binding destroyed is skipped,
        // and the rest still run.
        Component* t = b.target.get();
        if (!t || !b.method) continue;
        b.method->call(t, b.arg ? *b.arg : CallArg{});
        if (!self) return false;
    }
    return true;
}

void Button::click() {
    if (!isActiveAndEnabled()) return;
    // On false this button is gone, so no member, clicked included, may be touched afterwards.
    if (callBindings(onClick, this)) clicked.raise();
}

void readCallBindings(std::vector<Button::Binding>& out, const json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of {target, component, method, arg}");
    // Input that is not a list leaves out as it was; a bad entry 2 throws with entries 0 and 1
    // already added.
    out.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        std::string where = "call " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("target") || !e.contains("component") || !e.contains("method"))
            throw FieldError(where + "needs target, component and method");
        // An unknown key is an error, so a misspelt "args" is reported instead of dropped.
        for (auto& [k, v] : e.items())
            if (k != "target" && k != "component" && k != "method" && k != "arg") throw FieldError(where + "unknown key \"" + k + "\"");
        GameObject* target = ctx.resolve(e["target"].get<std::string>());
        std::string cname = e["component"].get<std::string>();
        Component* comp = target->getByClassName(cname);
        if (!comp) throw FieldError(where + "object \"" + target->path() + "\" has no " + cname);
        std::string mname = e["method"].get<std::string>();
        const MethodInfo* m = comp->classInfo()->method(mname);
        if (!m) throw FieldError(where + cname + " has no method \"" + mname + "\"");
        auto arg = std::make_shared<CallArg>();
        // The method decides the kind, not the JSON: 3 is accepted for a Float method, but 3.0 is
        // refused for an Int one.
        arg->kind = m->arg;
        bool has = e.contains("arg");
        switch (m->arg) {
            case CallArg::Kind::None:
                if (has) throw FieldError(where + mname + " takes no argument");
                break;
            case CallArg::Kind::Int:
                if (!has || !e["arg"].is_number_integer()) throw FieldError(where + mname + " needs an integer \"arg\"");
                arg->i = e["arg"].get<int>();
                break;
            case CallArg::Kind::Float:
                if (!has || !e["arg"].is_number()) throw FieldError(where + mname + " needs a number \"arg\"");
                arg->f = e["arg"].get<float>();
                break;
            case CallArg::Kind::String:
                if (!has || !e["arg"].is_string()) throw FieldError(where + mname + " needs a string \"arg\"");
                arg->s = e["arg"].get<std::string>();
                break;
            case CallArg::Kind::Object:
                if (!has || !e["arg"].is_string()) throw FieldError(where + mname + " needs an object path \"arg\"");
                arg->obj = ctx.resolve(e["arg"].get<std::string>());
                break;
        }
        out.push_back({comp, m, mname, arg});
    }
}

void Button::remapReferences(const std::vector<std::pair<GameObject*, GameObject*>>& pairs) {
    Component::remapReferences(pairs);
    for (auto& b : onClick) {
        Component* t = b.target.get();
        if (!t) continue;
        GameObject* o = remapObject(t->gameObject(), pairs);
        if (o != t->gameObject()) b.target = o->getByClassName(t->className());
        if (b.arg && b.arg->obj) {
            // The argument is held by shared pointer, so other copies of this binding may use it;
            // changing a fresh copy leaves theirs pointing at the old object.
            auto a = std::make_shared<CallArg>(*b.arg);
            a->obj = remapObject(a->obj.get(), pairs);
            b.arg = a;
        }
    }
}

void Button::describe(Describe<Button>& d) {
    d.field("onClick", "calls", [](Button& b, const json& j, LoadContext& ctx) { readCallBindings(b.onClick, j, ctx); });
    d.field("pressScale", &Button::pressScale);
}
REGISTER_COMPONENT(Button);

// A user-interface button: a click (press and release over it) calls its bound methods and
// listeners. A disabled button passes presses on to its parents.
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "component.h"
#include "describe.h"
#include "ref.h"
#include "registry_fwd.h"
#include "signal.h"

class Button : public Component {
public:
    struct Binding {
        Ref<Component> target;
        const MethodInfo* method = nullptr;
        std::string methodName;
        CallArgPtr arg;
    };
    std::vector<Binding> onClick;  // from the scene file
    Signal clicked;                // listeners added at run time
    float pressScale = 0.92f;      // a little squash while held

    void click();  // as if tapped: bindings, then listeners
    bool handlesPointer() const override { return true; }
    bool held() const { return held_; }
    void setHeld(bool h) { held_ = h; }
    void remapReferences(const std::vector<std::pair<GameObject*, GameObject*>>& pairs) override;

    static void describe(Describe<Button>& d);

private:
    bool held_ = false;
};

struct LoadContext;
// Reads a scene file's list of {target, component, method, arg} calls, as onClick is read;
// for other components that call bound methods when pressed.
void readCallBindings(std::vector<Button::Binding>& out, const nlohmann::json& j, LoadContext& ctx);
// Calls the bindings in turn; stops, returning false, when one of them destroys `caller`.
bool callBindings(const std::vector<Button::Binding>& calls, Component* caller);

// A user-interface button: a click (press and release over it) calls its bound methods and
// listeners. A disabled button passes presses on to its parents.
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/signal.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/registry_fwd.h"

class Button : public Component {
public:
    using Binding = CallBinding;
    std::vector<Binding> onClick;  // from the scene file
    Signal clicked;                // listeners added at run time
    float pressScale = 0.92f;      // a little squash while held

    void click();  // as if tapped: bindings, then listeners
    bool handlesPointer() const override { return true; }
    bool held() const { return held_; }
    void setHeld(bool h) { held_ = h; }

    static void describe(Describe<Button>& d);

private:
    bool held_ = false;
};

// Other components that call bound methods when pressed describe their list of calls as
// Button does (d.field("onClick", &Class::onClick)): read, checked and copied the same way.
// Calls the bindings in turn; stops, returning false, when one of them destroys `caller`.
bool callBindings(const std::vector<Button::Binding>& calls, Component* caller);

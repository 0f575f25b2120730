/*
 * Hides the assigned panel when Close_Fun() is called; without a panel the call does nothing.
 */
#include "shell/Close_Panel.h"

#include "platform/scene/registry.h"

void Close_Panel::Close_Fun() {
    if (panel) panel->setActive(false);
}

void Close_Panel::describe(Describe<Close_Panel>& d) {
    d.field("panel", &Close_Panel::panel);
    d.method("Close_Fun", &Close_Panel::Close_Fun);
}
REGISTER_COMPONENT(Close_Panel);

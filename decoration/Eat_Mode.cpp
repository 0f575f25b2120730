#include "decoration/Eat_Mode.h"

#include "platform/scene/registry.h"
#include "shell/Feedback.h"

void Eat_Mode::Eat_Fun() {
    clickFeedback(hit.get(), eatbtn.get());
    for (const Ref<GameObject>& o : hide)
        if (o) o->setActive(false);
    for (const Ref<GameObject>& o : show)
        if (o) o->setActive(true);
}

void Eat_Mode::describe(Describe<Eat_Mode>& d) {
    d.field("eatbtn", &Eat_Mode::eatbtn);
    d.field("hit", &Eat_Mode::hit);
    d.field("hide", &Eat_Mode::hide);
    d.field("show", &Eat_Mode::show);
    d.method("Eat_Fun", &Eat_Mode::Eat_Fun);
}
REGISTER_COMPONENT(Eat_Mode);

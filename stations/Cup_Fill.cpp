/*
 * Fills a cup in three stages, steered by two static numbers of Layer_activecup: scope_plus gives
 * the stage and layer_value the flavour. Cup_Method starts the delayed fill and wraps the stage
 * count, and Load_Wait then grows the layer and records its flavour in machine1 to machine3. Those
 * slots are static, so they can still be read after the scene has gone.
 */
#include "stations/Cup_Fill.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "platform/scene/tween.h"
#include "stations/Layer_activecup.h"
#include "stations/SlotPick.h"

Ref<Cup_Fill> Cup_Fill::instance;
int Cup_Fill::machine1 = 0;
int Cup_Fill::machine2 = 0;
int Cup_Fill::machine3 = 0;

void Cup_Fill::start() {
    machine1 = 0;
    machine2 = 0;
    machine3 = 0;
    instance = this;
}

void Cup_Fill::Cup_Method() {
    // The routine starts before the wrap below but reads scope_plus only after its wait, so a
    // count of 4 has become 1 by then and the pour fills the bottom layer.
    startRoutine(Load_Wait(0.2f));
    if (Layer_activecup::scope_plus == 4) {
        for (GameObject* layer : {oldlayerscope.get(), oldlayerscope1.get(), oldlayerscope2.get()})
            if (layer) layer->localScale = {0, 0, 0};
        Layer_activecup::scope_plus = 1;
    }
}

Routine Cup_Fill::Load_Wait(float WaitTime) {
    co_await Wait(WaitTime);
    int flavour = Layer_activecup::layer_value;
    if (flavour <= 0) co_return;
    struct Stage {
        GameObject* layer;
        int* slot;
    };
    Stage stages[] = {{oldlayerscope.get(), &machine1}, {oldlayerscope1.get(), &machine2}, {oldlayerscope2.get(), &machine3}};
    int stage = Layer_activecup::scope_plus;
    if (stage < 1 || stage > 3) co_return;
    std::size_t k = std::size_t(stage - 1);
    GameObject* layer = stages[k].layer;
    showSprite(layer, layer_scope, flavour);
    // A layer without both an x and a y entry gets its sprite but does not grow; its flavour is
    // recorded all the same.
    if (layer && k < x.size() && k < y.size())
        Tweens::scaleTo(layer, {{"x", x[k]}, {"y", y[k]}, {"islocal", true}, {"easetype", EaseType::linear}, {"time", 2.0f}});
    *stages[k].slot = flavour;
    Log::info(std::to_string(*stages[k].slot));
    if (stage == 3 && next) next->setActive(true);
}

void Cup_Fill::describe(Describe<Cup_Fill>& d) {
    d.slot("instance", &Cup_Fill::instance);
    d.field("oldlayerscope", &Cup_Fill::oldlayerscope);
    d.field("oldlayerscope1", &Cup_Fill::oldlayerscope1);
    d.field("oldlayerscope2", &Cup_Fill::oldlayerscope2);
    d.field("layer_scope", &Cup_Fill::layer_scope);
    d.slot("machine1", &Cup_Fill::machine1);
    d.slot("machine2", &Cup_Fill::machine2);
    d.slot("machine3", &Cup_Fill::machine3);
    d.field("x", &Cup_Fill::x);
    d.field("y", &Cup_Fill::y);
    d.field("next", &Cup_Fill::next);
    d.method("Cup_Method", &Cup_Fill::Cup_Method);
    d.method("Load_Wait", &Cup_Fill::Load_Wait);
}
REGISTER_COMPONENT(Cup_Fill);

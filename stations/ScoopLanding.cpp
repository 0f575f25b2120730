#include "stations/ScoopLanding.h"

#include "platform/audio/audio_source.h"
#include "platform/gui/image.h"
#include "platform/scene/world.h"
#include "shell/Feedback.h"
#include "stations/MOuse_Down.h"
#include "stations/SlotPick.h"

void showHand(bool on) {
    if (GameObject* hand = Objects::find("hand"))
        if (auto* img = hand->get<Image>()) img->setEnabled(on);
}

bool scoopCanLand(GameObject* other, const std::vector<Sprite>& newscope) {
    // Only a flavour picked in this visit lands: the slot keeps the last visit's flavour, but
    // an empty dispenser must not hand it over again.
    return other && other->tag == "Player" && MOuse_Down::isScope && oneBased(newscope, MOuse_Down::scope_value1) != nullptr;
}

void landingBurst(Component* target, ParticleEffect* hit, GameObject* spot) {
    burstAt(hit, spot);
    if (auto* src = target ? target->get<AudioSource>() : nullptr)
        if (src->clip) src->playOneShot(src->clip);
}

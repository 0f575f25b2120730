/*
 * Joins the button sound and the particle burst into one reaction. Each half checks for what it
 * needs and drops out alone, so a missing sound player does not stop the burst.
 */
#include "shell/Feedback.h"

#include "platform/core/log.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/world.h"
#include "shell/BtnSoundManager.h"

void buttonSound() {
    GameObject* o = Objects::find("BtnSoundManager");
    BtnSoundManager* player = o ? o->get<BtnSoundManager>() : nullptr;
    if (!player) {
        // The sound is skipped; the handler carries on with its action.
        Log::info("button sound skipped: no BtnSoundManager");
        return;
    }
    player->PlayBtnSound();
}

void burstAt(ParticleEffect* hit, GameObject* at) {
    if (!hit || !at) return;
    // Moved first, so that the burst starts at the pressed object.
    hit->gameObject()->setPosition(at->position());
    hit->play();
}

void clickFeedback(ParticleEffect* hit, GameObject* at) {
    buttonSound();
    burstAt(hit, at);
}

/*
 * Answers a touch in the bite area with a sound and a bite mark. Both objects are looked up by
 * name at each touch, and a missing one is logged without holding back the other.
 */
#include "decoration/FinalScene.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

void FinalScene::AddMask(float x, float y) {
    Log::info("Rect Start");
    if (inBiteArea(x, y)) {
        GameObject* sound = Objects::find("eatingsound");
        if (AudioSource* s = sound ? sound->get<AudioSource>() : nullptr)
            s->play();
        else
            Log::error("eating: no \"eatingsound\" object with an audio source");
        // The copy goes to z 0, whatever depth the template lies at.
        if (GameObject* mark = Objects::find("DepthMask"))
            Objects::instantiate(mark, {x, y, 0});
        else
            Log::error("eating: no \"DepthMask\" object to copy");
        Log::info("In To The Rect Start");
    }
    Log::info("Rect End");
}

void FinalScene::describe(Describe<FinalScene>&) {}
REGISTER_COMPONENT(FinalScene);

// What the scoop scenes share: the hand picture shown while a scoop is carried, and a scoop
// landing on a drop target (the burst at the spot, the landing plop, the flavour's sprite).
#pragma once
#include <vector>

#include "platform/core/assets.h"

class Component;
class GameObject;
class ParticleEffect;

// Switches the UI image of the object named "hand" on or off (the object itself stays shown,
// so that it can be found by name).
void showHand(bool on);

// True when `other` is a carried scoop that can land: its object is tagged "Player" and a
// flavour source has been pressed since the scene started, whose flavour `newscope` has a
// sprite for. An entry before any source was pressed in this visit is ignored like any other.
bool scoopCanLand(GameObject* other, const std::vector<Sprite>& newscope);

// The burst `hit` at `spot`, and the landing plop from the audio source on the drop
// target's own object, when it has one.
void landingBurst(Component* target, ParticleEffect* hit, GameObject* spot);

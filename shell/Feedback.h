// The common reaction to a button press, used by nearly every handler of the game:
//   buttonSound()          the button sound alone
//   clickFeedback(hit, x)  the button sound, then the burst `hit` moved to x and played
#pragma once

class GameObject;
class ParticleEffect;

void buttonSound();
void clickFeedback(ParticleEffect* hit, GameObject* at);
// Moves the burst to the world position of `at` and plays it (no sound).
void burstAt(ParticleEffect* hit, GameObject* at);

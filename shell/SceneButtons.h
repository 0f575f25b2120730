// The Next and Home buttons of the making scenes and of the product selection, written once.
// Each class keeps its own method names (buttons and delayed calls find them by name): a
// press method gives the button's feedback and leads on to a load method, which loads the
// scene. Next leads to the decoration scene, Home to the main menu.
//
//   void Cone_machineMain::next_fun()   { pressThen(*this, "next_scene", Then::Invoke, hit.get(), nxtbtn.get()); }
//   void Cone_machineMain::next_scene() { loadDecoration(); }
#pragma once

class Component;
class GameObject;
class ParticleEffect;

namespace SceneButtons {
// Seconds from the press to the load, where a delayed call leads on.
inline constexpr float kDelay = 1.0f;

// How a press leads on to its load method:
//   Invoke   a delayed call of the method, kDelay seconds after the press;
//   Routine  the routine method started at once (it loads in the frame of the press).
enum class Then { Invoke, Routine };

// The feedback of the press (the button sound; and the burst `hit` at `button` when a burst
// is given), then the load method as `then` says.
void pressThen(Component& self, const char* method, Then then, ParticleEffect* hit = nullptr, GameObject* button = nullptr);

void loadDecoration();  // "Decoration"
void loadHome();        // "Main_Page"
}  // namespace SceneButtons

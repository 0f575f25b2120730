// A question for grown-ups in front of every link that leaves the game, when the setting
// "parental_gate" is "on" (off by default). It asks a written sum ("What is seven plus
// five?") whose answer is tapped among three numbers: a child who cannot read yet cannot get
// through on purpose. The right answer runs the waiting action; a wrong answer or the close
// button drops it. The question is an overlay above every canvas and belongs to the current
// scene: a scene load drops it too.
#pragma once
#include <functional>
#include <string>

class GameObject;

class ParentalGate {
public:
    static bool enabled();
    // Shows the question for `what` (logged); `onPass` runs after the right answer. False
    // when nothing can be asked (no world, or a question is already up): nothing will run.
    static bool ask(const std::string& what, std::function<void()> onPass);
    static bool showing();
    static GameObject* overlay();  // "ParentalGate": Panel/Question, Panel/Answer1..3, Panel/Close
    static int answer();           // the right number of the question on screen, 0 when none
    static int choice(int i);      // the number on answer button i (1 to 3)
};

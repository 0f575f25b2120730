// A question for grown-ups in front of every way out of the game (each link that Links opens:
// the store, mail, web pages, a tapped advert) and in front of agreeing to personalised
// adverts. It is on unless the setting "parental_gate" is exactly "off".
//
// It shows a number from 20 to 99 written in words ("forty-seven") to be typed on a number
// pad and confirmed with OK: a child who cannot read yet cannot get through on purpose, and a
// random try passes one time in a hundred at most. A wrong answer brings a new number; from
// the third wrong answer in a row on (until a right one), each makes the pad wait ten seconds,
// with a countdown. The right answer runs the waiting action; the close button drops it. The
// question is an overlay above every canvas and advert and belongs to the current scene: a
// scene load drops it too.
#pragma once
#include <functional>
#include <string>

class GameObject;

class ParentalGate {
public:
    static bool enabled();
    // Shows the question for `what` (logged), with `note` saying what a pass does ("" for the
    // usual: a page outside the game); `onPass` runs after the right answer. False when
    // nothing can be asked (no world, or a question is already up): nothing will run.
    static bool ask(const std::string& what, std::function<void()> onPass, const std::string& note = "");
    static bool showing();
    // "ParentalGate": Panel/Words (the number in words), Panel/Entry/Digit1..2, Panel/Key0..9,
    // Panel/KeyDelete, Panel/KeyOK, Panel/Close.
    static GameObject* overlay();
    static int answer();            // the number asked on screen, 0 when none
    static std::string typed();     // the digits typed so far
    static double waitLeft();       // seconds until the pad takes presses again, 0 when it does
    static std::string inWords(int n);  // 0 to 99: "forty-seven"
    static constexpr double kWaitSeconds = 10;
    static constexpr int kWrongBeforeWait = 3;
};

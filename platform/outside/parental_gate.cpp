#include "platform/outside/parental_gate.h"

#include <array>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/gui/text.h"
#include "platform/scene/canvas.h"
#include "platform/scene/clock.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/world.h"

namespace {
struct Question {
    Ref<GameObject> root;
    std::function<void()> onPass;
    std::string what;
    int answer = 0;
    std::array<int, 3> choices{};
};
Question g_q;

const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

GameObject* uiObject(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at) {
    GameObject* o = World::current().createObject(name, parent);
    auto* rt = o->add<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    o->localPosition = {at.x, at.y, 0};
    return o;
}

Image* fill(GameObject* o, Color c, float radius = 0) {
    auto* img = o->add<Image>();
    img->color = c;
    img->cornerRadius = radius;
    return img;
}

Text* label(GameObject* o, const std::string& s, float size, Color c) {
    auto* t = o->add<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    return t;
}

void finish(bool pass, const std::string& why) {
    std::function<void()> run = pass ? std::move(g_q.onPass) : nullptr;
    if (GameObject* root = g_q.root.get()) World::current().destroy(root);
    g_q = Question{};
    Log::engine("parental gate: " + why);
    if (run) run();
}

void build(int a, int b) {
    const Color ink{0.42f, 0.23f, 0.35f, 1};
    World& w = World::current();
    GameObject* root = w.createObject("ParentalGate");
    auto* cv = root->add<Canvas>();
    cv->sortOrder = 100000;  // above every canvas
    cv->aboveOverlay = true;  // and above an advert on screen
    g_q.root = root;

    GameObject* shade = uiObject("Shade", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill(shade, {0.23f, 0.12f, 0.2f, 0.8f});  // catches every press below the question

    fill(uiObject("Frame", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {924, 844}, {0, 0}), ink, 60);
    GameObject* panel = uiObject("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 820}, {0, 0});
    fill(panel, {1, 0.97f, 0.92f, 1}, 50);
    label(uiObject("Title", panel, {0.5f, 1}, {0.5f, 1}, {760, 110}, {0, -110}), "For grown-ups", 64, ink);
    label(uiObject("Note", panel, {0.5f, 1}, {0.5f, 1}, {800, 90}, {0, -200}), "This opens a page outside the game.", 38, ink);
    label(uiObject("Question", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {820, 120}, {0, 40}),
          std::string("What is ") + kWords[a] + " plus " + kWords[b] + "?", 58, ink);

    const Color faces[] = {{0.55f, 0.8f, 1, 1}, {1, 0.72f, 0.82f, 1}, {0.6f, 0.9f, 0.72f, 1}};
    for (int i = 0; i < 3; ++i) {
        fill(uiObject("Edge", panel, {0.5f, 0}, {0.5f, 0}, {236, 196}, {float(i - 1) * 260, 166}), ink, 44)->raycastTarget = false;
        GameObject* b = uiObject("Answer" + std::to_string(i + 1), panel, {0.5f, 0}, {0.5f, 0}, {220, 180},
                                 {float(i - 1) * 260, 170});
        fill(b, faces[i], 38);
        label(uiObject("Number", b, {0, 0}, {1, 1}, {0, 0}, {0, 0}), std::to_string(g_q.choices[i]), 84, ink);
        int picked = g_q.choices[i];
        b->add<Button>()->clicked.subscribe([picked] {
            if (picked == g_q.answer) finish(true, "right answer; opening " + g_q.what);
            else finish(false, "wrong answer; nothing opened");
        });
    }
    fill(uiObject("CloseEdge", panel, {1, 1}, {1, 1}, {124, 124}, {-85, -85}), ink, 62)->raycastTarget = false;
    GameObject* close = uiObject("Close", panel, {1, 1}, {1, 1}, {110, 110}, {-85, -85});
    fill(close, {0.96f, 0.55f, 0.6f, 1}, 55);
    label(uiObject("X", close, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "X", 64, {1, 1, 1, 1});
    close->add<Button>()->clicked.subscribe([] { finish(false, "closed; nothing opened"); });
}
}  // namespace

bool ParentalGate::enabled() { return Settings::get("parental_gate") == "on"; }

bool ParentalGate::ask(const std::string& what, std::function<void()> onPass) {
    if (!World::exists()) {
        Log::error("engine: parental gate: no game world to ask in; nothing opened for " + what);
        return false;
    }
    if (showing()) {
        Log::engine("parental gate: already asking; nothing opened for " + what);
        return false;
    }
    int a = Random::range(2, 10), b = Random::range(2, 10);
    int sum = a + b;
    // Two other numbers near the sum, all three different, the right one at a random place.
    std::array<int, 3> choices{sum, 0, 0};
    int offsets[] = {-3, -2, -1, 1, 2, 3};
    int first = Random::range(0, 6);
    choices[1] = sum + offsets[first];
    int second;
    do second = Random::range(0, 6);
    while (second == first);
    choices[2] = sum + offsets[second];
    std::swap(choices[0], choices[Random::range(0, 3)]);

    g_q = Question{};
    g_q.onPass = std::move(onPass);
    g_q.what = what;
    g_q.answer = sum;
    g_q.choices = choices;
    build(a, b);
    Log::engine("parental gate: asking before " + what);
    return true;
}

bool ParentalGate::showing() { return g_q.root.get() != nullptr; }
GameObject* ParentalGate::overlay() { return g_q.root.get(); }
int ParentalGate::answer() { return showing() ? g_q.answer : 0; }
int ParentalGate::choice(int i) { return showing() && i >= 1 && i <= 3 ? g_q.choices[i - 1] : 0; }

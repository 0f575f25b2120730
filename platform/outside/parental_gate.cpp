/*
 * One question at a time lives in g_q: ask() fills it, build() makes its canvas and keys, and each
 * key hands its label to press(). press() edits the typed digits or judges them on OK, and both a
 * right answer and the close button end in finish(), which empties g_q. GateView calls refresh()
 * on each of its steps, so the countdown, the paled keys and the panel's scale follow the clock
 * and the screen without a press. The wrong-answer count and the end of the wait are kept outside
 * g_q and so survive finish().
 */
#include "platform/outside/parental_gate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/gui/text.h"
#include "platform/scene/canvas.h"
#include "platform/scene/clock.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"
#include "platform/scene/world_part.h"
#include "platform/scene/world.h"

namespace {
// Sets both the number of boxes and the most digits press() takes, so it has to match the length
// of what newNumber() gives.
constexpr int kDigits = 2;           // the numbers asked: 20 to 99
// In canvas units. The frame is 24 larger each way, which shows as a border of 12 around the
// panel.
constexpr float kPanelW = 960, kPanelH = 1360;
const Color kInk{0.42f, 0.23f, 0.35f, 1};
const Color kFaces[] = {{0.55f, 0.8f, 1, 1}, {1, 0.72f, 0.82f, 1}, {0.6f, 0.9f, 0.72f, 1}};
const Color kPaper{1, 0.97f, 0.92f, 1};

// A live root is what marks a question as up. The objects are held by Ref because a scene load can
// destroy them while this struct stays behind.
struct Question {
    Ref<GameObject> root;
    std::function<void()> onPass;
    std::string what;
    int answer = 0;
    std::string typed;
    Ref<GameObject> frame, panel;
    Ref<Text> prompt, words, digits[kDigits];
    // Runs parallel to faces: keys[i] has its full colour in faces[i].
    std::vector<Ref<Button>> keys;
    std::vector<Color> faces;  // of the keys, as they take presses
    bool paused = false;  // the keys as last shown: taking no presses
};
Question g_q;

// Wrong answers since the last right one, and until when (the world's clock, which runs on
// under a full-screen advert too) the pad waits: they
// outlive a question closed and asked again, so closing is no way round the wait.
int g_wrongInARow = 0;
// A time on the world's clock, not a duration; waitLeft() turns it into seconds left.
double g_waitUntil = 0;
const bool g_registered = Registry::addSlot("ParentalGate", "wrongInARow", [] {
    g_wrongInARow = 0;
    g_waitUntil = 0;
});

// Anchors sit in the parent's middle, so `at` is the offset from the parent's centre to this
// object's centre.
GameObject* uiObject(const std::string& name, GameObject* parent, Vec2 size, Vec2 at) {
    GameObject* o = World::current().createObject(name, parent);
    auto* rt = o->add<RectTransform>();
    rt->anchorMin = {0.5f, 0.5f};
    rt->anchorMax = {0.5f, 0.5f};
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

// The order matters: the action is moved out before g_q is reset, which would destroy it, and it
// runs last, when showing() is already false, so it may itself ask a new question. Without a pass
// it is dropped unrun.
void finish(bool pass, const std::string& why) {
    std::function<void()> run = pass ? std::move(g_q.onPass) : nullptr;
    if (GameObject* root = g_q.root.get()) World::current().destroy(root);
    g_q = Question{};
    Log::engine("parental gate: " + why);
    if (run) run();
}

int newNumber() { return Random::range("parental gate", 20, 100); }

// With only "4" typed, the first box shows 4 and the second is blanked, which also clears digits
// removed by Delete or a wrong answer.
void showTyped() {
    for (int i = 0; i < kDigits; ++i)
        if (Text* t = g_q.digits[i].get()) t->text = i < int(g_q.typed.size()) ? std::string(1, g_q.typed[std::size_t(i)]) : "";
}

// The panel as the moment has it: the number asked, or the countdown of the wait with the
// keys dimmed and taking no presses; the panel made smaller where the screen is short.
void refresh() {
    // Also the way out after a scene load has destroyed the canvas.
    if (!g_q.root) return;
    double left = ParentalGate::waitLeft();
    bool paused = left > 0;
    auto show = [](Text* t, const std::string& s) {
        if (t && t->text != s) t->text = s;
    };
    show(g_q.prompt.get(), paused ? "Let's take a little break." : "Type this number:");
    // Rounds up, so 9.2 seconds left reads 10 and the count doesn't reach 0 early. Taking off
    // 0.001 first keeps a tiny excess from adding a second: 10.0004 reads 10, not 11.
    show(g_q.words.get(), paused ? "Try again in " + std::to_string(int(std::ceil(left - 0.001))) : ParentalGate::inWords(g_q.answer));
    // Keys are touched only when the wait starts or ends. Their colour is worked out from faces,
    // not from the colour on screen, so repeated waits don't fade them further.
    if (paused != g_q.paused) {
        g_q.paused = paused;
        for (std::size_t i = 0; i < g_q.keys.size(); ++i)
            if (Button* b = g_q.keys[i].get()) {
                b->setEnabled(!paused);
                // Paled towards the paper while they wait.
                Color c = g_q.faces[i];
                // Moves 70% of the way to the paper: a red of 0.55 becomes 0.55 + 0.45 * 0.7 =
                // 0.865.
                if (paused) c = {c.r + (kPaper.r - c.r) * 0.7f, c.g + (kPaper.g - c.g) * 0.7f, c.b + (kPaper.b - c.b) * 0.7f, 1};
                if (auto* img = b->gameObject()->get<Image>()) img->color = c;
            }
    }
    if (auto* cv = g_q.root->get<Canvas>()) {
        Rect r = cv->rect();
        // Fits the frame with 40 units to spare and never enlarges it. On a canvas of 1080 by 1200
        // the width allows 1040 / 984 = 1.06 and the height 1160 / 1384 = 0.84, so 0.84 is used.
        float k = std::min({1.0f, (r.w - 40) / (kPanelW + 24), (r.h - 40) / (kPanelH + 24)});
        // A canvas under 40 units wide or high would otherwise give a negative scale.
        k = std::max(k, 0.1f);
        // Frame and panel are siblings, so each needs the scale; the keys and texts get it as
        // children of the panel.
        for (auto* o : {g_q.frame.get(), g_q.panel.get()})
            if (o) o->localScale = {k, k, 1};
    }
}

// Brings the question up to date every frame before it is drawn, also while a full-screen
// advert below holds the game's time.
class GateView : public WorldPart {
public:
    explicit GateView(World&) {}
    void step(bool) override { refresh(); }
};
WORLD_PART(Draw, GateView);

// Takes the key's label. The wait is checked here as well as by disabling the buttons, so a press
// that still arrives changes nothing.
void press(const std::string& key) {
    if (!g_q.root || ParentalGate::waitLeft() > 0) return;
    if (key == "Delete") {
        if (!g_q.typed.empty()) g_q.typed.pop_back();
    } else if (key != "OK") {
        // Further digits are ignored once the boxes are full; Delete has to make room first.
        if (int(g_q.typed.size()) < kDigits) g_q.typed += key;
    } else if (g_q.typed == std::to_string(g_q.answer)) {
        g_wrongInARow = 0;
        // Returns at once, because g_q is now empty or, if the action asked again, holds another
        // question.
        finish(true, "right answer; opening " + g_q.what);
        return;
    } else {
        // Reached for an incomplete or empty entry too: OK with nothing typed counts as a wrong
        // answer.
        ++g_wrongInARow;
        // Draws until the number differs, so the words on screen visibly change after a wrong
        // answer.
        for (int was = g_q.answer; g_q.answer == was;) g_q.answer = newNumber();
        g_q.typed.clear();
        // The count isn't reset by waiting: answers one and two cost nothing, while three, four
        // and later ones each set a new wait from now.
        if (g_wrongInARow >= ParentalGate::kWrongBeforeWait) {
            g_waitUntil = World::current().clock() + ParentalGate::kWaitSeconds;
            Log::engine("parental gate: wrong answer " + std::to_string(g_wrongInARow) + " in a row; waiting " +
                        std::to_string(int(ParentalGate::kWaitSeconds)) + " s; nothing opened");
        } else {
            Log::engine("parental gate: wrong answer; a new number; nothing opened");
        }
    }
    showTyped();
    refresh();
}

void build(const std::string& note) {
    World& w = World::current();
    GameObject* root = w.createObject("ParentalGate");
    auto* cv = root->add<Canvas>();
    cv->sortOrder = 100000;  // above every canvas
    cv->aboveOverlay = true;  // and above an advert on screen
    g_q.root = root;

    GameObject* shade = w.createObject("Shade", root);
    auto* rt = shade->add<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    fill(shade, {0.23f, 0.12f, 0.2f, 0.8f});  // catches every press below the question

    GameObject* frame = uiObject("Frame", root, {kPanelW + 24, kPanelH + 24}, {0, 0});
    // Edges are decoration and take no presses themselves.
    fill(frame, kInk, 60)->raycastTarget = false;
    GameObject* panel = uiObject("Panel", root, {kPanelW, kPanelH}, {0, 0});
    fill(panel, kPaper, 50);  // a press between the keys stays here
    g_q.frame = frame;
    g_q.panel = panel;

    label(uiObject("Title", panel, {760, 100}, {0, 600}), "For grown-ups", 64, kInk);
    label(uiObject("Note", panel, {880, 70}, {0, 522}), note.empty() ? "This opens a page outside the game." : note, 36, kInk);
    g_q.prompt = label(uiObject("Prompt", panel, {880, 70}, {0, 452}), "", 40, kInk);
    g_q.words = label(uiObject("Words", panel, {900, 120}, {0, 362}), "", 80, kInk);

    GameObject* entry = uiObject("Entry", panel, {360, 150}, {0, 215});
    for (int i = 0; i < kDigits; ++i) {
        // Centres the two boxes on the entry: x is -95 for the first and 95 for the second.
        float x = (float(i) - 0.5f) * 190;
        fill(uiObject("Edge", entry, {174, 154}, {x, 0}), kInk, 30)->raycastTarget = false;
        GameObject* box = uiObject("Box", entry, {166, 146}, {x, 0});
        fill(box, {1, 1, 1, 1}, 26)->raycastTarget = false;
        g_q.digits[i] = label(uiObject("Digit" + std::to_string(i + 1), entry, {166, 146}, {x, 0}), "", 100, kInk);
    }

    // 1 2 3 / 4 5 6 / 7 8 9 / Delete 0 OK
    const char* const keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Delete", "0", "OK"};
    for (int i = 0; i < 12; ++i) {
        const std::string k = keys[i];
        // Column from i % 3, row from i / 3, with the first row at the panel's middle: "5" (i = 4)
        // lands at (0, -180) and "Delete" (i = 9) at (-240, -540).
        Vec2 at{float(i % 3 - 1) * 240, -float(i / 3) * 180};
        fill(uiObject("KeyEdge", panel, {232, 168}, at), kInk, 40)->raycastTarget = false;
        GameObject* key = uiObject("Key" + k, panel, {220, 156}, at);
        Color face = k == "OK" ? Color{0.6f, 0.9f, 0.72f, 1} : k == "Delete" ? Color{1, 0.85f, 0.6f, 1} : kFaces[i % 3];
        fill(key, face, 36);
        g_q.faces.push_back(face);
        label(uiObject("Label", key, {220, 156}, {0, 0}), k, k.size() > 1 ? 52 : 88, kInk);
        auto* b = key->add<Button>();
        // The label is captured by value because k ends with this pass of the loop.
        b->clicked.subscribe([k] { press(k); });
        g_q.keys.emplace_back(b);
    }

    fill(uiObject("CloseEdge", panel, {124, 124}, {kPanelW / 2 - 85, kPanelH / 2 - 85}), kInk, 62)->raycastTarget = false;
    GameObject* close = uiObject("Close", panel, {110, 110}, {kPanelW / 2 - 85, kPanelH / 2 - 85});
    fill(close, {0.96f, 0.55f, 0.6f, 1}, 55);
    label(uiObject("X", close, {110, 110}, {0, 0}), "X", 64, {1, 1, 1, 1});
    close->add<Button>()->clicked.subscribe([] { finish(false, "closed; nothing opened"); });

    showTyped();
    refresh();
}
}  // namespace

bool ParentalGate::enabled() { return Settings::get("parental_gate") != "off"; }

// A refusal leaves a question already on screen untouched and drops the new action. A question
// asked during a wait opens with the countdown running.
bool ParentalGate::ask(const std::string& what, std::function<void()> onPass, const std::string& note) {
    if (!World::exists()) {
        Log::error("engine: parental gate: no game world to ask in; nothing opened for " + what);
        return false;
    }
    if (showing()) {
        Log::engine("parental gate: already asking; nothing opened for " + what);
        return false;
    }
    // Clears what a question dropped by a scene load left behind, such as typed digits and entries
    // in keys, which build() only appends to.
    g_q = Question{};
    g_q.onPass = std::move(onPass);
    g_q.what = what;
    g_q.answer = newNumber();
    build(note);
    Log::engine("parental gate: asking before " + what);
    return true;
}

bool ParentalGate::showing() { return g_q.root.get() != nullptr; }
GameObject* ParentalGate::overlay() { return g_q.root.get(); }
int ParentalGate::answer() { return showing() ? g_q.answer : 0; }
std::string ParentalGate::typed() { return showing() ? g_q.typed : ""; }
// Clamped at 0 once the time has passed, and 0 without a world, as there is no clock to compare
// with.
double ParentalGate::waitLeft() { return World::exists() ? std::max(0.0, g_waitUntil - World::current().clock()) : 0.0; }

// 47 gives tens[4] + "-" + ones[7], "forty-seven"; 40 has no remainder and stays "forty". Numbers
// outside 0 to 99 come back as figures.
std::string ParentalGate::inWords(int n) {
    static const char* const ones[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                                       "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                                       "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    // The first two entries only keep the index equal to the tens digit; numbers under 20 have
    // returned by then.
    static const char* const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return ones[n];
    return std::string(tens[n / 10]) + (n % 10 ? std::string("-") + ones[n % 10] : "");
}

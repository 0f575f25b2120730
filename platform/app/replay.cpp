/*
 * Turns a text script into checked steps, then plays them against the World frame by frame.
 * Parsing settles the shape of a line and its numbers; whether an object exists or is on screen is
 * only known when its step runs, so that is tested then. beforeFrame advances a small state
 * machine held in phase_ and pc_, sending pointer input before the game updates. Screenshots are
 * only queued there and written by afterFrame, so the two calls must alternate around a frame.
 * Failures leave as ReplayError carrying the script's name and line.
 */
#include "platform/app/replay.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/gui/scroll_view.h"
#include "platform/outside/gallery.h"
#include "platform/scene/camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace {
// The words of a line; `closed` is false when a quote is left open.
std::vector<std::string> tokens(const std::string& line, bool& closed) {
    std::vector<std::string> out;
    std::string cur;
    // `any` remembers that a word has begun even if it holds no characters, so "" gives an empty
    // word instead of vanishing.
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // A backslash takes the next character literally, inside or outside quotes. One at the
        // very end of the line has nothing to escape and is kept as itself.
        if (c == '\\' && i + 1 < line.size()) {  // \" is a quote inside a word
            cur += line[++i];
            any = true;
        } else if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any || !cur.empty()) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    if (any || !cur.empty()) out.push_back(cur);
    closed = !quoted;
    return out;
}

// Longest wait or drag a replay may ask for, in seconds.
constexpr double kLongestStep = 3600;
// Farthest a point may be from the canvas, in pixels (taps far off it are fine, not endless).
constexpr double kFarthest = 1e6;

// A time in seconds: finite, from 0 to kLongestStep.
bool seconds(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // The empty test is needed because strtod on an empty string also stops at the terminator.
    // isfinite is needed because strtod accepts "inf" and "nan". For example "1.5" passes, while
    // "1.5s" leaves `end` on the s and fails.
    return end && *end == 0 && !s.empty() && std::isfinite(v) && v >= 0 && v <= kLongestStep;
}

// Three results rather than a bool, so that a path goes on to the object lookup while numbers out
// of range are reported as such.
enum class Coordinates { None, Good, Bad };
// "x,y" in canvas pixels; None when the target is not two numbers (an object path).
Coordinates coordinates(const std::string& target, Vec2& p) {
    auto comma = target.find(',');
    if (comma == std::string::npos) return Coordinates::None;
    char* e1 = nullptr;
    char* e2 = nullptr;
    std::string xs = target.substr(0, comma), ys = target.substr(comma + 1);
    double x = std::strtod(xs.c_str(), &e1), y = std::strtod(ys.c_str(), &e2);
    // Both halves must be numbers to their last character. "12,abc" is therefore None and is
    // looked up as a path, while "2000000,5" gets past here and is Bad. `p` is written only for
    // Good.
    if (!(e1 && !*e1 && e2 && !*e2 && !xs.empty() && !ys.empty())) return Coordinates::None;
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kFarthest || std::abs(y) > kFarthest) return Coordinates::Bad;
    p = {float(x), float(y)};
    return Coordinates::Good;
}

// A piece of a script line as it can stand in a message: cut short.
std::string excerpt(const std::string& s) { return s.size() > 120 ? s.substr(0, 120) + "... (" + std::to_string(s.size()) + " characters)" : s; }
}  // namespace

Replay Replay::fromFile(const std::string& path) {
    std::error_code ec;
    // On systems such as Linux a folder can be opened as a stream and fails only on reading, so it
    // is told apart first. With `ec` a missing path does not throw here and falls through to the
    // open check.
    if (std::filesystem::is_directory(path, ec)) throw ReplayError(path + ": is a folder, not a replay");
    std::ifstream in(path);
    if (!in) throw ReplayError(path + ": cannot open the replay");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw ReplayError(path + ": cannot read the replay");
    return fromText(ss.str(), path);
}

Replay Replay::fromText(const std::string& text, const std::string& name) {
    Replay r;
    r.name_ = name;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // A file with Windows line ends leaves a carriage return that tokens() would take as part
        // of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto bad = [&](const std::string& why, bool showLine = true) {
            throw ReplayError(name + ":" + std::to_string(n) + ": " + why + (showLine ? ": " + excerpt(line) : std::string()));
        };
        bool closed = true;
        auto w = tokens(line, closed);
        if (!closed) bad("a quote is not closed");
        Step s{n, w};
        // The line has a character that is neither blank nor a comment mark, and its quotes are
        // closed, so there is at least one word. `c` refers to `w`, not to the step's copy, so
        // moving the step later leaves it intact.
        const std::string& c = w[0];
        double v;
        Vec2 p;
        // Rejects only coordinates out of range. Object paths pass unchecked, since the scene that
        // holds them may not be loaded until the replay gets there.
        auto target = [&](const std::string& t) {
            if (coordinates(t, p) == Coordinates::Bad) bad("x,y must be numbers within " + std::to_string(int(kFarthest)) + " pixels of the canvas");
        };
        const std::string longest = std::to_string(int(kLongestStep));
        if (c == "wait") {
            if (w.size() != 2 || !seconds(w[1], v)) bad("expected: wait SECONDS (from 0 to " + longest + ")");
        } else if (c == "tap" || c == "press" || c == "move") {
            if (w.size() != 2) bad("expected: " + c + " TARGET");
            target(w[1]);
        } else if (c == "release" || c == "quit") {
            if (w.size() != 1) bad("expected: " + c);
        } else if (c == "drag") {
            // A path with spaces needs quotes to stay one word: drag "A b" to C over 2 gives six
            // words, with "to" at 2, "over" at 4 and the time at 5.
            if (w.size() != 6 || w[2] != "to" || w[4] != "over" || !seconds(w[5], v))
                bad("expected: drag TARGET to TARGET over SECONDS (from 0 to " + longest + ")");
            target(w[1]);
            target(w[3]);
        } else if (c == "shot") {
            if (w.size() != 2) bad("expected: shot FILE");
        } else if (c == "expect") {
            if (w.size() < 3 || (w[1] != "scene" && w[1] != "shown" && w[1] != "hidden" && w[1] != "log"))
                bad("expected: expect scene NAME | shown TARGET | hidden TARGET | log TEXT");
        } else {
            bad("unknown step \"" + excerpt(c) + "\"", w.size() > 1);
        }
        r.steps_.push_back(std::move(s));
    }
    return r;
}

std::string Replay::where(const Step& s) const { return name_ + ":" + std::to_string(s.line); }

Vec2 Replay::screenPoint(World& w, const std::string& target, const std::string& at) {
    Vec2 p;
    switch (coordinates(target, p)) {
        case Coordinates::Good: return p;
        // Script targets were range-checked in fromText, but plimbo_where passes the page's text
        // straight here.
        case Coordinates::Bad: throw ReplayError(at + ": \"" + excerpt(target) + "\" is too far off the canvas");
        case Coordinates::None: break;
    }
    if (target.rfind("overlay:", 0) == 0) {  // a part of what is drawn over the scene
        if (!w.overlay() || !w.overlay()->point(target.substr(8), p)) throw ReplayError(at + ": \"" + target + "\" is not on screen");
        return p;
    }
    GameObject* o = w.findPath(target);
    if (!o) throw ReplayError(at + ": no object \"" + excerpt(target) + "\" in the loaded scenes");
    if (!o->activeInHierarchy()) throw ReplayError(at + ": object \"" + excerpt(target) + "\" is not shown");
    // A canvas object is aimed at by the middle of its rectangle: x 10, y 20, width 100, height 40
    // gives (60, 40), then mapped to the screen. Without a canvas it falls through to the camera,
    // like any object in the world.
    if (auto* rt = o->get<RectTransform>()) {
        Rect r = rt->canvasRect();
        if (Canvas* cv = rt->canvas()) return cv->canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    }
    Camera* cam = Camera::mainCamera();
    if (!cam) throw ReplayError(at + ": no camera to find \"" + excerpt(target) + "\" on screen");
    return cam->worldToScreen(o->position());
}

void Replay::checkOnScreen(World& w, const std::string& target, Vec2 p, const std::string& at) {
    Vec2 ignored;
    if (coordinates(target, ignored) != Coordinates::None) return;  // a point, wherever it is
    // The advert is drawn over the whole window, bands included.
    ScreenRect whole{0, 0, float(w.screenWidth()), float(w.screenHeight())};
    if (!(target.rfind("overlay:", 0) == 0 ? whole : w.view()).contains(p))
        throw ReplayError(at + ": object \"" + excerpt(target) + "\" is off the screen");
    GameObject* o = w.findPath(target);
    auto* rt = o ? o->get<RectTransform>() : nullptr;
    Canvas* cv = rt ? rt->canvas() : nullptr;
    if (!cv) return;
    // The views' rectangles are in canvas units, so the screen point is mapped back before
    // comparing.
    Vec2 c = cv->screenToCanvas(p);
    // The walk starts at the parent, so a scroll view is not tested against itself. Nested views
    // must all contain the point, and those that do not clip are passed over.
    for (GameObject* up = o->parent(); up; up = up->parent()) {
        auto* sv = up->get<ScrollView>();
        auto* vrt = up->get<RectTransform>();
        if (sv && sv->clip && vrt && !vrt->canvasRect().contains(c))
            throw ReplayError(at + ": object \"" + excerpt(target) + "\" is scrolled out of its view \"" + up->path() + "\"");
    }
}

void Replay::beforeFrame(World& w) {
    double now = w.clock();  // waits go on while an advert holds the game's time
    if (phase_ == 1) {
        // The small margin absorbs rounding in the clock: 1.9999999995 counts as having reached 2.
        // Once the wait is over, the following steps start in this same frame.
        if (now + 1e-9 < until_) return;
        phase_ = 0;
    }
    if (phase_ == 2) {
        // Lets go at the point stored on the press, even if the object has moved since.
        w.pointerUp(at_);
        phase_ = 0;
        return;  // one event a frame
    }
    if (phase_ == 3) {
        // The share of the drag done by now: two seconds begun at 10 give 0.25 at 10.5, so from
        // (0, 0) to (200, 100) the pointer is at (50, 25). A drag of zero seconds ends on the
        // frame after its press.
        double k = dragLen_ > 0 ? (now - dragStart_) / dragLen_ : 1.0;
        if (k >= 1.0) {
            // Moves to the exact end first, since a frame rarely falls on the moment the drag is
            // due to finish.
            w.pointerMove(to_);
            w.pointerUp(to_);
            phase_ = 0;
        } else {
            w.pointerMove(from_ + (to_ - from_) * float(k));
        }
        return;
    }
    // Only a passed `expect` goes round again, so several can be checked in one frame; the other
    // steps return and use the frame up.
    while (pc_ < steps_.size() && phase_ == 0 && !quit_) {
        const Step& s = steps_[pc_++];
        const auto& c = s.words[0];
        std::string at = where(s);
        // Marked before the step acts, so lines logged while its input is handled are counted.
        if (c != "wait" && c != "expect") logMark_ = Log::mark();  // expect log looks from here on
        if (c == "wait") {
            phase_ = 1;
            until_ = now + std::strtod(s.words[1].c_str(), nullptr);
            return;
        }
        if (c == "tap" || c == "press") {  // a tap lets go on the next frame; a press holds on
            at_ = screenPoint(w, s.words[1], at);
            checkOnScreen(w, s.words[1], at_, at);
            w.pointerMove(at_);
            w.pointerDown(at_);
            if (c == "tap") phase_ = 2;
            return;
        }
        if (c == "move") {
            at_ = screenPoint(w, s.words[1], at);
            w.pointerMove(at_);
            return;
        }
        if (c == "release") {
            // Uses the pointer's present place, so press, move and release on separate lines make
            // a drag by hand.
            w.pointerUp(w.pointer());
            return;
        }
        if (c == "drag") {
            from_ = screenPoint(w, s.words[1], at);
            checkOnScreen(w, s.words[1], from_, at);
            // Both ends are fixed when the drag starts; the path does not follow objects that move
            // meanwhile. The end is not checked for being on screen.
            to_ = screenPoint(w, s.words[3], at);
            dragStart_ = now;
            dragLen_ = std::strtod(s.words[5].c_str(), nullptr);
            w.pointerMove(from_);
            w.pointerDown(from_);
            phase_ = 3;
            return;
        }
        if (c == "shot") {
            shots_.push_back({s.words[1], at});
            return;  // taken after this frame is drawn
        }
        if (c == "quit") {
            quit_ = true;
            return;
        }
        if (c == "expect") {
            const std::string& what = s.words[1];
            if (what == "scene") {
                if (w.scenes().activeName() != s.words[2])
                    throw ReplayError(at + ": expected scene \"" + excerpt(s.words[2]) + "\", the game is on \"" + w.scenes().activeName() + "\"");
            } else if (what == "shown" || what == "hidden") {
                GameObject* o = w.findPath(s.words[2]);
                bool shown = false;
                Vec2 p;
                if (s.words[2].rfind("overlay:", 0) == 0) {
                    // An overlay part that is absent simply counts as hidden, whereas a missing
                    // scene object is an error, so a misspelt path cannot pass as hidden.
                    shown = w.overlay() && w.overlay()->point(s.words[2].substr(8), p);
                } else {
                    if (!o) throw ReplayError(at + ": no object \"" + excerpt(s.words[2]) + "\" in the loaded scenes");
                    // This asks whether the object is active, not whether it is within the view.
                    shown = o->activeInHierarchy();
                }
                if (shown != (what == "shown"))
                    throw ReplayError(at + ": expected \"" + excerpt(s.words[2]) + "\" to be " + what);
            } else if (what == "log") {
                std::string text;
                // Unquoted words are joined by single spaces, so text with wider gaps must be
                // quoted to match.
                for (std::size_t i = 2; i < s.words.size(); ++i) text += (i > 2 ? " " : "") + s.words[i];
                if (Log::count(text, logMark_) == 0 && Gallery::pending() > 0 && held_ != pc_) {
                    // A photo is still being written on its worker: the replay runs faster than
                    // the clock, so a loaded machine can leave it behind. Let it finish, and look
                    // again once its news has reached this thread on the next frame.
                    Gallery::waitIdle();
                    // `pc_` is already one past this step. For step 4 it is 5: held_ becomes 5 and
                    // pc_ goes back to 4, so the step runs again next frame. There pc_ is 5 once
                    // more and equals held_, so a second miss fails instead of waiting forever.
                    held_ = pc_--;
                    return;
                }
                if (Log::count(text, logMark_) == 0)
                    throw ReplayError(at + ": the game did not log \"" + excerpt(text) + "\" since the step before");
            }
        }
    }
}

void Replay::afterFrame(World&, const std::function<bool(const std::string&)>& save) {
    // The queue is emptied before saving, so a shot that throws is not tried again on a later
    // frame.
    auto shots = std::move(shots_);
    shots_.clear();
    for (auto& [file, at] : shots) {
        if (!save(file)) throw ReplayError(at + ": could not write screenshot " + excerpt(file));
        Log::engine("screenshot written: " + file);
    }
}

/*
 * Plays a script of pointer steps, waits, screenshots and checks against the running game.
 * fromText() splits each line into words and checks its form, so that beforeFrame() can index a
 * step's words without looking again. beforeFrame() is called once a frame and takes steps from
 * pc_ until one of them needs the frame; phase_ carries what is unfinished into the next call (0
 * nothing, 1 a wait, 2 the release of a tap, 3 a drag). Screenshots asked for there are saved by
 * afterFrame(), once the frame is drawn. Mistakes in the script and failed checks are thrown as
 * ReplayError with the script's name and line.
 */
#include "replay.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "camera.h"
#include "canvas.h"
#include "log.h"
#include "rect_transform.h"
#include "scene.h"
#include "world.h"

namespace {
// Quotes may open and close inside a word, so a"b c"d is the one word ab cd. `any` remembers that
// a quote or escape was seen, which keeps "" as an empty word. An unclosed quote runs to the end
// of the line.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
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
    return out;
}

bool number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // The whole word has to be a number, so "1.5s" fails; negative values fail, and so does NaN,
    // which is not >= 0. An empty word needs its own test because strtod stops at once on its
    // terminator.
    return end && *end == 0 && !s.empty() && v >= 0;
}
}  // namespace

Replay Replay::fromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ReplayError(path + ": cannot open the replay");
    std::stringstream ss;
    ss << in.rdbuf();
    return fromText(ss.str(), path);
}

Replay Replay::fromText(const std::string& text, const std::string& name) {
    Replay r;
    r.name_ = name;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so that messages give the line as
        // an editor shows it.
        ++n;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // Files with CRLF ends leave a carriage return that would otherwise become part of the
        // last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = tokens(line);
        Step s{n, w};
        const std::string& c = w[0];
        double v;
        // Throws, so a line that fails its check never reaches steps_.
        auto bad = [&](const std::string& why) { throw ReplayError(name + ":" + std::to_string(n) + ": " + why + ": " + line); };
        if (c == "wait") {
            if (w.size() != 2 || !number(w[1], v)) bad("expected: wait SECONDS");
        } else if (c == "tap" || c == "press" || c == "move") {
            if (w.size() != 2) bad("expected: " + c + " TARGET");
        } else if (c == "release" || c == "quit") {
            if (w.size() != 1) bad("expected: " + c);
        } else if (c == "drag") {
            if (w.size() != 6 || w[2] != "to" || w[4] != "over" || !number(w[5], v)) bad("expected: drag TARGET to TARGET over SECONDS");
        } else if (c == "shot") {
            if (w.size() != 2) bad("expected: shot FILE");
        } else if (c == "expect") {
            // For scene, shown and hidden only the third word is used, so a name with spaces needs
            // quotes; log joins all the words that follow.
            if (w.size() < 3 || (w[1] != "scene" && w[1] != "shown" && w[1] != "hidden" && w[1] != "log"))
                bad("expected: expect scene NAME | shown TARGET | hidden TARGET | log TEXT");
        } else {
            bad("unknown step \"" + c + "\"");
        }
        r.steps_.push_back(std::move(s));
    }
    return r;
}

std::string Replay::where(const Step& s) const { return name_ + ":" + std::to_string(s.line); }

// Tries the forms in order: "320,200" as a screen point, then "overlay:NAME", then the path of an
// object. `at` is the script position put into the errors.
Vec2 Replay::screenPoint(World& w, const std::string& target, const std::string& at) {
    auto comma = target.find(',');
    if (comma != std::string::npos) {
        char* e1 = nullptr;
        char* e2 = nullptr;
        std::string xs = target.substr(0, comma), ys = target.substr(comma + 1);
        double x = std::strtod(xs.c_str(), &e1), y = std::strtod(ys.c_str(), &e2);
        // Both halves must be numbers to the end; an object whose name merely holds a comma goes
        // on to the lookups below.
        if (e1 && !*e1 && e2 && !*e2 && !xs.empty() && !ys.empty()) return {float(x), float(y)};
    }
    if (target.rfind("overlay:", 0) == 0) {  // a part of what is drawn over the scene
        Vec2 p;
        if (!w.overlay() || !w.overlay()->point(target.substr(8), p)) throw ReplayError(at + ": \"" + target + "\" is not on screen");
        return p;
    }
    GameObject* o = w.findPath(target);
    if (!o) throw ReplayError(at + ": no object \"" + target + "\" in the loaded scenes");
    if (!o->activeInHierarchy()) throw ReplayError(at + ": object \"" + target + "\" is not shown");
    if (auto* rt = o->get<RectTransform>()) {
        Rect r = rt->canvasRect();
        // The middle of the rectangle is the target. One without a canvas is looked for through
        // the camera, like any other object.
        if (Canvas* cv = rt->canvas()) return cv->canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    }
    Camera* cam = Camera::mainCamera();
    if (!cam) throw ReplayError(at + ": no camera to find \"" + target + "\" on screen");
    return cam->worldToScreen(o->position());
}

void Replay::beforeFrame(World& w) {
    double now = w.clock();  // waits go on while an advert holds the game's time
    if (phase_ == 1) {
        // The small slack lets a wait end on the frame it is due despite rounding in the sum. Once
        // it is over, the next steps run in this same frame.
        if (now + 1e-9 < until_) return;
        phase_ = 0;
    }
    if (phase_ == 2) {
        w.pointerUp(at_);
        phase_ = 0;
        return;  // one event a frame
    }
    if (phase_ == 3) {
        // Goes by time, not by frames: 0.5 s into a drag of 2 s from x 100 to x 300, k is 0.25 and
        // the pointer is at 150. A length of 0 counts as finished, so the release comes one frame
        // after the press.
        double k = dragLen_ > 0 ? (now - dragStart_) / dragLen_ : 1.0;
        if (k >= 1.0) {
            // The last move lands exactly on the target, however far past the end the frame's time
            // is.
            w.pointerMove(to_);
            w.pointerUp(to_);
            phase_ = 0;
        } else {
            w.pointerMove(from_ + (to_ - from_) * float(k));
        }
        return;
    }
    // Only a passed `expect` goes round again, so several checks in a row are made in one frame
    // together with the step after them. pc_ moves on before the step runs, so a step that throws
    // is not repeated.
    while (pc_ < steps_.size() && phase_ == 0 && !quit_) {
        const Step& s = steps_[pc_++];
        const auto& c = s.words[0];
        std::string at = where(s);
        if (c == "wait") {
            phase_ = 1;
            until_ = now + std::strtod(s.words[1].c_str(), nullptr);
            return;
        }
        if (c == "tap") {
            at_ = screenPoint(w, s.words[1], at);
            w.pointerMove(at_);
            w.pointerDown(at_);
            // The release waits for the next frame, so the press and the release are never in the
            // same one.
            phase_ = 2;
            return;
        }
        if (c == "press") {
            at_ = screenPoint(w, s.words[1], at);
            w.pointerMove(at_);
            w.pointerDown(at_);
            return;
        }
        if (c == "move") {
            at_ = screenPoint(w, s.words[1], at);
            w.pointerMove(at_);
            return;
        }
        if (c == "release") {
            w.pointerUp(w.pointer());
            return;
        }
        if (c == "drag") {
            // Both ends are found once, at the start; a target that moves during the drag is not
            // followed.
            from_ = screenPoint(w, s.words[1], at);
            to_ = screenPoint(w, s.words[3], at);
            dragStart_ = now;
            dragLen_ = std::strtod(s.words[5].c_str(), nullptr);
            w.pointerMove(from_);
            w.pointerDown(from_);
            phase_ = 3;
            return;
        }
        if (c == "shot") {
            shots_.push_back(s.words[1]);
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
                    throw ReplayError(at + ": expected scene \"" + s.words[2] + "\", the game is on \"" + w.scenes().activeName() + "\"");
            } else if (what == "shown" || what == "hidden") {
                GameObject* o = w.findPath(s.words[2]);
                // An object that does not exist counts as hidden here, whereas screenPoint()
                // throws for it.
                bool shown = o && o->activeInHierarchy();
                Vec2 p;
                if (s.words[2].rfind("overlay:", 0) == 0) shown = w.overlay() && w.overlay()->point(s.words[2].substr(8), p);
                if (shown != (what == "shown"))
                    throw ReplayError(at + ": expected \"" + s.words[2] + "\" to be " + what);
            } else if (what == "log") {
                std::string text;
                // Joined with single spaces, so a text with wider gaps has to be quoted.
                for (std::size_t i = 2; i < s.words.size(); ++i) text += (i > 2 ? " " : "") + s.words[i];
                if (Log::count(text) == 0) throw ReplayError(at + ": the game never logged \"" + text + "\"");
            }
        }
    }
}

// A picture that cannot be saved is logged and the replay goes on. The list is emptied either way,
// so each request is tried once.
void Replay::afterFrame(World&, const std::function<bool(const std::string&)>& save) {
    for (auto& f : shots_) {
        if (save(f))
            Log::engine("screenshot written: " + f);
        else
            Log::error("engine: could not write screenshot " + f);
    }
    shots_.clear();
}

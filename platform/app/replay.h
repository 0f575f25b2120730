// Drives the game from a text script, one step a line:
//   wait SECONDS | tap TARGET | press TARGET | move TARGET | release
//   drag TARGET to TARGET over SECONDS | shot FILE | quit
//   expect scene NAME | expect shown TARGET | expect hidden TARGET | expect log TEXT...
// A TARGET is an object path as in the scene files (its centre on screen) or x,y in canvas
// pixels, or overlay:PART for a part of what is drawn over the scene (overlay:close, the
// close button of an advert). Lines starting with # are comments. Times are seconds from 0 to
// an hour. An object that is tapped, pressed or dragged must be on the screen (and inside its
// scroll view); `expect shown/hidden` needs the object to exist; `expect log` looks at the
// lines logged since the last step that was neither a wait nor an expect (since the start
// before one).
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math.h"

class World;

struct ReplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Replay {
public:
    static Replay fromFile(const std::string& path);  // throws ReplayError
    static Replay fromText(const std::string& text, const std::string& name = "replay");

    // Called once before each frame. Throws ReplayError naming the line on a failed step.
    void beforeFrame(World& w);
    // Called after each frame with a way to save the frame.
    void afterFrame(World& w, const std::function<bool(const std::string&)>& saveShot);
    bool finished() const { return pc_ >= steps_.size() && !busy(); }
    bool quitRequested() const { return quit_; }

    // Where a target is on screen; throws ReplayError when it is missing or not shown.
    static Vec2 screenPoint(World& w, const std::string& target, const std::string& where);
    // Throws ReplayError when an object target's point is off the screen or outside a scroll
    // view above it (points given as x,y may be anywhere).
    static void checkOnScreen(World& w, const std::string& target, Vec2 screen, const std::string& where);

private:
    struct Step {
        int line;
        std::vector<std::string> words;
    };
    bool busy() const { return phase_ != 0; }
    std::string where(const Step& s) const;
    std::string name_;
    std::vector<Step> steps_;
    std::size_t pc_ = 0;
    int phase_ = 0;  // 0 idle, 1 waiting, 2 tap release pending, 3 dragging
    double until_ = 0;
    Vec2 from_, to_, at_;
    double dragStart_ = 0, dragLen_ = 0;
    std::vector<std::pair<std::string, std::string>> shots_;  // file, line
    std::uint64_t logMark_ = 0;
    std::size_t held_ = std::size_t(-1);  // the step that last waited for a photo in flight
    bool quit_ = false;
};

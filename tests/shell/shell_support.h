// Helpers for the shell's tests: an assets folder that links to the shipped files but has its
// own build list with stand-in scenes, so that the scene requests of the menu and the product
// selection can be followed whether or not the later scenes exist; and small counters.
#pragma once
#include <string>
#include <vector>

class World;

class StandInAssets {
public:
    // The build list is "Main_Page", "Selction", then `standIns`, each a scene holding only a
    // camera and an object named "StandIn".
    explicit StandInAssets(const std::vector<std::string>& standIns);
    ~StandInAssets();
    StandInAssets(const StandInAssets&) = delete;
    StandInAssets& operator=(const StandInAssets&) = delete;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// Objects of that name that are alive and not marked for removal.
int liveObjectsNamed(World& w, const std::string& name);
// One-shots played by the button-sound player since the last clear of the play records.
int buttonSoundsPlayed();
// How often the engine reported loading this scene since the last clear of the log.
int timesLoaded(const std::string& scene);
// Error lines that mention this text.
int errorsMentioning(const std::string& text);

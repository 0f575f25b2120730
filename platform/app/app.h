// The program around the engine: command line, window or headless canvas, the frame loop.
#pragma once
#include <optional>
#include <string>

struct AppOptions {
    std::string scene;
    int width = 540, height = 960;
    bool headless = false;
    bool realTime = false;
    bool prepareAhead = true;  // the art of the scenes a scene leads to, made while it plays  // headless, yet at 60 frames a second of the clock on the wall
    long long frames = -1;
    double seconds = -1;
    std::string screenshot;
    std::string dataDir;
    std::string replay;
    std::string assetsDir;
    bool help = false;
    bool describe = false;  // print the registry and quit
};

// Parses the command line; throws std::invalid_argument with a message for bad values.
AppOptions parseOptions(int argc, char** argv);
std::string usageText();
// Runs the game; returns the process exit code.
int runApp(int argc, char** argv);

// The command line: what a run of the program is asked to do.
#pragma once
#include <optional>
#include <string>

struct AppOptions {
    std::string scene;
    int width = 540, height = 960;
    bool headless = false;
    bool realTime = false;     // headless, yet at 60 frames a second of the clock on the wall
    bool prepareAhead = true;  // the art of the scenes a scene leads to, made while it plays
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

// A problem for whoever started the program: "plimbo: TEXT" on standard error, with the
// text's control bytes and broken UTF-8 escaped (it may hold bytes of a file or an argument).
void tellStarter(const std::string& text);

// Reads the command line into opt. A run that ends here (bad options: the message and the
// usage on standard error; --help; --describe) gives its exit code.
std::optional<int> readOptions(int argc, char** argv, AppOptions& opt);

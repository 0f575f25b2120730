// Where a run's files are: the game's assets, and the data folder that preferences, photos
// and this copy's log go to.
#pragma once
#include <optional>
#include <string>

#include "platform/app/options.h"

class Folders {
public:
    Folders() = default;
    ~Folders();  // lets go of the log's lock
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    // Finds the assets and the data folder (--assets and --data-dir, else the usual places)
    // and starts the log file in the data folder. A data folder named on the command line
    // that cannot be used ends the run (the message on standard error and the exit code);
    // when the usual one cannot, the game plays on, saves nothing, and logs why.
    std::optional<int> open(const AppOptions& opt, const char* argv0);

    const std::string& assets() const { return assets_; }
    const std::string& data() const { return data_; }  // "" when nothing is saved in this run

private:
    std::string assets_;
    std::string data_;
    int logLock_ = -1;
};

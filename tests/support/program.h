// The game's own program (plimbo, built beside the tests) run as a process of its own, for
// what only a whole process shows: signals, limits the system sets, two copies at once.
#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Program {
public:
    // The program beside this test binary; "" (and why, in err) when it is not there.
    static std::string path(std::string& err);

    // Starts it with these arguments (its standard error kept: err()); fileLimit > 0 sets the
    // process's file-size limit (as ulimit -f does) in bytes. False, with why, when it
    // could not be started.
    // env: variables set for it (over this process's own).
    bool start(const std::vector<std::string>& args, long fileLimit = 0,
               const std::vector<std::pair<std::string, std::string>>& env = {});
    // Waits until it has ended or seconds have passed (then it is killed); true when it ended
    // by itself.
    bool waitEnd(double seconds);
    void signal(int sig);
    bool exited() const;   // ended by its own exit (not by a signal)
    int code() const;      // its exit code
    int killedBy() const;  // the signal that ended it, 0 when none
    const std::string& why() const { return why_; }
    std::string err() const;  // what it wrote to standard error so far
    pid_t pid() const { return pid_; }
    ~Program();

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    std::string why_;
    struct Captured;
    std::shared_ptr<Captured> err_;
};

// Reads a whole file ("" when it cannot).
std::string fileText(const std::string& path);

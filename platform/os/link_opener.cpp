#include "platform/os/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

bool LinkOpener::open(const std::string& url) {
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::error("engine: could not start xdg-open for " + forLog(url));
        return false;
    }
    // Reap it without blocking the game; a link it could not open (no program for the
    // scheme, no browser) is only logged: the child sees nothing of it.
    std::thread([pid, shown = forLog(url)] {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                            : "signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        Log::error("engine: xdg-open could not open " + shown + " (" + how + ")");
    }).detach();
    return true;
}

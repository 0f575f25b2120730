/*
 * Hands a link to xdg-open as a separate process and returns without waiting for it. True means
 * only that the process was started, not that the link was opened.
 */
#include "link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "log.h"

extern char** environ;

bool LinkOpener::open(const std::string& url) {
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::error("engine: could not start xdg-open for " + url);
        return false;
    }
    // Reap it without blocking the game.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

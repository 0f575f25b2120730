// Where the data folder's files are kept beyond the program. On the desktop a file is kept
// once it is written, flushed and renamed into place. In the browser
// (platform/os/web/storage.cpp and storage.js) the data folder is an in-memory copy of the
// page's storage (IndexedDB): it is loaded before the game starts and written back after
// every save, all changed files in one transaction, so a tab closed during a save keeps
// either the old files or the new ones.
#pragma once
#include <string>

class Storage {
public:
    // A save into the data folder is complete (its temporary file renamed into place).
    static void saved();
    // The user's cache folder for the game (what can be made again, kept to save time at later
    // starts): $XDG_CACHE_HOME/plimbo, else ~/.cache/plimbo; "" where none is kept (the
    // browser, whose files are all in memory).
    static std::string cacheFolder();

    // A lock that every copy of the game on this machine takes before it reads a file of the
    // data folder again and saves it: held by one copy at a time, for as long as the object
    // lives. path: the lock file beside the files it guards (made when missing). held() is
    // false when the lock file cannot be made (a read-only folder: nothing can be saved
    // there anyway), and after waitMs while another copy holds it. In the browser there is
    // one copy only and the lock is held at once.
    class FilesLock {
    public:
        FilesLock(const std::string& path, int waitMs);
        ~FilesLock();
        FilesLock(const FilesLock&) = delete;
        FilesLock& operator=(const FilesLock&) = delete;
        bool held() const { return held_; }
        bool busy() const { return busy_; }  // not held because another copy holds it

    private:
        [[maybe_unused]] int fd_ = -1;  // the desktop's lock file
        bool held_ = false, busy_ = false;
    };
};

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
};

// Where the data folder's files are kept beyond the program. On the desktop a file is kept
// once it is written, flushed and renamed into place. In the browser
// (platform/web/storage.cpp and storage.js) the data folder is an in-memory copy of the
// page's storage (IndexedDB): it is loaded before the game starts and written back after
// every save, all changed files in one transaction, so a tab closed during a save keeps
// either the old files or the new ones.
#pragma once

class Storage {
public:
    // A save into the data folder is complete (its temporary file renamed into place).
    static void saved();
};

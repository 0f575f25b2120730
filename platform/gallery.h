// The photo gallery: saves the frame as it is drawn at the end of the current frame as a PNG
// file in an album folder under the pictures folder. The frame is read at the end-of-frame
// step of the loop; encoding and writing run on a worker thread; the completion events come
// back through the main-thread queue, once per save. A save that fails logs an error naming
// the path, leaves no partial file and changes nothing else.
#pragma once
#include <string>

#include "routine.h"
#include "signal.h"

class Gallery {
public:
    // Process-wide completion events; their subscribers run on the main thread.
    static Signal& screenshotSaved();  // a screen save that asked for it has been written
    static Signal& imageSaved();       // an existing picture was saved (nothing asks yet)

    // The save operation, as a timed routine for a component to start: the frame drawn at the
    // end of this frame goes to ALBUM/NAME_N.png (N: a running number that keeps two photos
    // of the same name apart). The routine ends once the file is written or the save failed;
    // with callback set, screenshotSaved() is raised when the file is there.
    static Routine saveScreenshot(std::string fileName, std::string album, bool callback);

    // Where albums go: the world's picturesDir when set (a --data-dir, the tests), else the
    // user's pictures folder.
    static std::string picturesFolder();
    static std::string albumFolder(const std::string& album);

    // Saves in flight (captured, not yet written or failed).
    static int pending();
    // Waits until every save in flight is written or has failed. The world waits for its
    // saves before it goes.
    static void waitIdle();
};

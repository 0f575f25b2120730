// The photo gallery: saves the frame as it is drawn at the end of the current frame as a PNG
// file in an album folder under the pictures folder. The photo is the picture area
// (World::view) alone: never the bands beside it in a window of another shape, nor the
// banner's strip. The frame is read at the end-of-frame
// step of the loop; encoding and writing run beside the main thread (in the browser, at once,
// as the page offers the photo for download); the completion events come
// back through the main-thread queue, once per save. A save that fails logs an error naming
// the path, leaves no partial file and changes nothing else.
#pragma once
#include <string>

#include "platform/core/signal.h"
#include "platform/scene/routine.h"

class Gallery {
public:
    // Process-wide completion events; their subscribers run on the main thread.
    static Signal& screenshotSaved();  // a screen save that asked for it has been written
    static Signal& imageSaved();       // an existing picture was saved (nothing asks yet)
    // Raised when a save asks for the frame at the end of this one, before it is drawn: what
    // must not be in the photo can still go.
    static Signal& frameRequested();
    // Raised on the main thread as soon as a save has read its frame, before the next frame is
    // drawn: what comes on from then on (a camera flash) is not in the photo.
    static Signal& frameCaptured();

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
    // True from the moment a save asks for a frame until its file is written or the save
    // failed: its copy of the frame is held meanwhile.
    static bool saving();
    // Waits until every save in flight is written or has failed. The world waits for its
    // saves before it goes.
    static void waitIdle();
};

// Where photos go on this machine and how a photo file is written there. The gallery keeps
// everything else (capture, encoding, events); a build for another platform replaces this
// file pair only.
#pragma once
#include <string>
#include <vector>

namespace PhotoFiles {

// The user's pictures folder: XDG_PICTURES_DIR from the user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else ~/Pictures.
std::string picturesFolder();

struct Written {
    bool ok = false;
    std::string path;   // the file written, or the path that failed
    std::string error;  // what went wrong, for the log
};

// Writes bytes as a new file NAME_N.EXT in folder (made when missing), N the first running
// number from 1 that no file there has yet. The file appears whole or not at all: the bytes
// go to a hidden temporary file that is flushed to the disk and then linked into place (in a
// folder that cannot hold links, renamed by a rename that refuses to replace), so an
// existing file is never replaced. On failure nothing is left behind.
// Safe to call from any thread; calls are serialised.
Written writeNew(const std::string& folder, const std::string& name, const std::string& ext,
                 const std::vector<unsigned char>& bytes);

// Removes the hidden temporary files that writeNew left in the albums of picturesFolder (its
// folders, one level down) when its run ended in the middle of a photo: those whose process is
// gone. Each one removed is logged; a file of another name is never touched.
void removeLeftovers(const std::string& picturesFolder);

}  // namespace PhotoFiles

// Reading a whole file the game was given (settings, scene files, the build list, replays,
// preferences, lists of adverts) with one way of saying what is wrong with it.
#pragma once
#include <string>

namespace TextFile {

// Reads path into text; "" when it was read, else why not, as it follows the path in a
// message: "is a folder, not a file", "is not a plain file" (a pipe or a device is never
// opened: it could keep the game waiting), "cannot be opened: REASON", "cannot be read: REASON".
std::string read(const std::string& path, std::string& text);

}  // namespace TextFile

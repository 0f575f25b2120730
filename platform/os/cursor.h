// The system's mouse pointer over the window: hidden while a finger-sized picture (a scoop,
// a spoon) follows it.
#pragma once

class Cursor {
public:
    static void setVisible(bool on);
    static bool visible();
};

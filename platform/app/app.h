// The program around the engine: its start in steps (the command line, the folders and
// settings, the devices and the window or headless canvas, the first scene and the renderer),
// the frames, and the closing.
#pragma once

// Runs the game; returns the process exit code.
int runApp(int argc, char** argv);

#pragma once
// Start-up of the `game` executable: reads the command line, builds the engine with the desktop
// backends (window or headless), runs the frame loop and returns the exit status.

namespace flingblade {

int RunGame(int argc, char** argv);

}  // namespace flingblade

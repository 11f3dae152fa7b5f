#pragma once
// The whole command line of the game: play in a window, run headless, edit saved progress.
int TidecatchMain(int argc, char** argv);

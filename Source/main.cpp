/*
 * Starts the game through WinMain, whose result becomes the exit code.
 */
#include "GameApp.h"

// Without arguments the command line is null, not empty; arguments after the first are dropped.
int main(int argc, char** argv) { return WinMain(nullptr, nullptr, argc > 1 ? argv[1] : nullptr, 1); }

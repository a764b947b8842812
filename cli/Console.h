#pragma once

// std
#include <string>
#include <vector>

// What the command line needs of its console, one file per platform (ConsolePosix.cpp,
// ConsoleWin32.cpp).

// Sets the console up for the program's UTF-8 texts and returns the arguments in UTF-8 (on
// Windows from the wide command line, so a file name in any script comes through).
[[nodiscard]] std::vector<std::string> StartConsole(int argc, char** argv);

// True when stdout and stderr are both a terminal (a console on Windows): someone is watching
// a progress bar. On a pipe the output is the result alone.
[[nodiscard]] bool OutputIsTerminal();

// From now on Ctrl+C (and SIGTERM, or Ctrl+Break on Windows) only sets StopRequested(); the
// caller finishes what is under way, so no radio is left half written.
void CatchStopRequests();
[[nodiscard]] bool StopRequested();

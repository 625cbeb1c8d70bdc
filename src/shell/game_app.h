#pragma once

namespace curavel {

// The command line of build/curavel: options, backend, scripted taps, screenshot, dump.
int runFromCommandLine(int argc, char** argv);

}  // namespace curavel

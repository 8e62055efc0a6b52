#pragma once
// Runs a program with an argument vector (no shell), waiting for it to finish.

#include <string>
#include <vector>

namespace resgen {

// Returns the exit status, or -1 when the program could not be started or was killed.
// Its standard output and error are discarded.
int runProgram(const std::vector<std::string>& argv);

}  // namespace resgen

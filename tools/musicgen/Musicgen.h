#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace musicgen {

// The command line: `musicgen SCORE OUT.ogg` renders the score into the file; 0 on success,
// 1 with the fault on `err` (the score's file and line, or the file that could not be
// read or written), 2 for a wrong command line.
int runMusicgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace musicgen

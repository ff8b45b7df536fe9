#pragma once

#include <string>

namespace inkvale::bench {

// A quest file of one quest with `steps` steps of Russian story text, three answers each
// (some with conditions and item changes), a handful of item descriptions and endings:
// the shape of a long real chapter, scaled up.
std::string generateQuestFile(int steps);

}  // namespace inkvale::bench

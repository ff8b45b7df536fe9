#pragma once

#include <vector>

#include "Score.h"

namespace musicgen {

// Renders a score to mono samples in -1..1 at the score's rate, peak-normalised. A looping
// score is exactly its length long, with the release tails and echoes wrapped round to the
// start so the clip loops without a seam; a one-shot score runs on until its tails end.
// The noise is seeded, so a score renders to the same samples every time.
std::vector<float> render(const Score& score);

}  // namespace musicgen

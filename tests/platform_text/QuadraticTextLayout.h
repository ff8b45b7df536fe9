#pragma once

#include "platform/text/FontMetrics.h"
#include "platform/text/TextLayoutTypes.h"

namespace inkvale::test {

// The layout TextLayout computed before an over-long word was broken in linear time (same
// wrapping, tabs, alignment, best fit and pages), for comparing the two. Its result has no
// broken-word list: that came later.
class QuadraticTextLayout {
public:
    static TextLayoutResult layout(FontMetrics& metrics, const TextLayoutRequest& request);
};

}  // namespace inkvale::test

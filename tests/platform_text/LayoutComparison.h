#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/FontMetrics.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextLayoutTypes.h"
#include "platform_text/QuadraticTextLayout.h"

namespace inkvale::test {

inline std::string exactFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// A result as text, everything but its broken words, every figure exact, so two layouts
// that differ show where.
inline std::string describeLayout(const TextLayoutResult& result) {
    std::string out = "size " + std::to_string(result.fontSize) + ", line height " +
                      exactFloat(result.lineHeight) + (result.fits ? ", fits" : ", does not fit") +
                      "\n";
    for (const LaidOutLine& line : result.lines) {
        out += "line x " + exactFloat(line.x) + " y " + exactFloat(line.y) + " baseline " +
               exactFloat(line.baseline) + " width " + exactFloat(line.width) + ":";
        for (const LaidOutRun& run : line.runs) {
            out += " [" + run.text + "|" + (run.bold ? "b" : "") + (run.color ? "c" : "") + "|" +
                   exactFloat(run.x) + "+" + exactFloat(run.width) + "]";
        }
        out += "\n";
    }
    for (const TextPage& page : result.pages) {
        out +=
            "page " + std::to_string(page.firstLine) + "+" + std::to_string(page.lineCount) + "\n";
    }
    return out;
}

// The game's layout of the request equals the one from before long words were broken in
// linear time: same lines, same break positions, same widths, same pages.
inline void expectLayoutAsBefore(FontMetrics& metrics, const TextLayoutRequest& request) {
    TextLayout layout(metrics);
    TextLayoutResult now = layout.layout(request);
    const TextLayoutResult before = QuadraticTextLayout::layout(metrics, request);
    now.brokenWords.clear();
    EXPECT_EQ(describeLayout(now), describeLayout(before));
    EXPECT_TRUE(now == before) << "equal as text, different in a figure not shown";
}

}  // namespace inkvale::test

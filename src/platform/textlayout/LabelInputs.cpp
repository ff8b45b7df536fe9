/*
 * Copies the settings of a Text that its layout depends on, plus the given rect size, into one
 * comparable value; a setting not copied here could change without a new layout.
 */
#include "platform/textlayout/LabelInputs.h"

namespace inkvale {

LabelInputs LabelInputs::of(const Text& text, float width, float height) {
    LabelInputs inputs;
    inputs.text = text.text;
    inputs.richText = text.richText;
    inputs.width = width;
    inputs.height = height;
    inputs.font = text.font;
    inputs.fontSize = text.fontSize;
    inputs.bold = text.bold;
    inputs.bestFit = text.bestFit;
    inputs.bestFitMaxSize = text.bestFitMaxSize;
    inputs.alignment = text.alignment;
    inputs.pageMode = text.pageMode;
    inputs.markByte = text.markByte;
    return inputs;
}

}  // namespace inkvale

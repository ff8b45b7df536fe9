#pragma once

namespace inkvale {

class Element;

// The layout pass: computes the rect of every element of a tree in reference pixels.
//
// It runs as engines run theirs. First, bottom up, each element's min, preferred and
// flexible sizes: from its layout group (its children's sizes plus padding and spacing),
// overridden by its LayoutElement's set values, else 0. Then, top down, each element's
// rect from its anchors, offsets, pivot and scale in its parent's rect; a
// ContentSizeFitter first resizes its own element to the size it asks for, then the
// element's layout group drives the anchors, offsets (and, as its flags say, sizes) of its
// active children, and a ScrollRect places its content by the scroll position.
//
// Inactive elements get rects too (a game may read a size before showing something), but
// groups skip inactive, destroyed and ignoreLayout children.
class Layout {
public:
    // Lays out the tree under root when anything in it changed since the last pass, and
    // returns whether it did. An unchanged tree costs one flag test.
    //
    // A root without a parent is placed in the reference canvas (1080 x 1920 at the
    // origin); a root with a Canvas covers the canvas' reference resolution whatever its
    // transform. A root that has a parent (a subtree) is placed in its parent's rect from
    // the parent's last pass.
    static bool run(Element& root);

private:
    class Pass;
};

}  // namespace inkvale

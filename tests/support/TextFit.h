#pragma once

#include <string>
#include <vector>

#include "platform/engine/2d/Label.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/scene/Node.h"

namespace torvi_test {

// What a player would find cut or overlapping among the texts on screen, from `root` (the
// running scene when null), one line per fault naming the text; empty when all is well. Only
// what is shown counts (a node and all its parents visible). It finds:
// - a label whose text needs more room than its box: lines that wrap past its height, or a
//   word wider than it (the text spills out over what lies around);
// - an edit box whose text or placeholder is wider than the box (the end is cut off);
// - a label whose text runs over a picture named in `pictures` (such as the back icon).
std::vector<std::string> textsCutOrOverlapping(const std::vector<std::string>& pictures = {"ico_volver.png"},
                                               engine::Node* root = nullptr);

// The node's content box on screen (design space).
engine::Rect boxOnScreen(const engine::Node* node);
// Where the label's letters lie on screen: its text block, as wide as the text.
engine::Rect textOnScreen(const engine::Label* label);

}  // namespace torvi_test

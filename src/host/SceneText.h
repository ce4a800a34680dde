#pragma once

#include <string>

namespace engine {
class Node;
}

namespace host {

// The scene as text for tools that drive the program's window: one line per node in drawing
// order, indented two spaces a level, each the node's own description followed by its box on
// the screen, " screen=(x,y wxh)" in design points (origin bottom-left), and " hidden-branch"
// when the node or a parent is hidden. A null root gives "".
std::string describeTree(const engine::Node* root);

// Writes the text to the file whole: into a file beside it, then renamed over it, so that a
// reader never sees half of it. False when it cannot be written.
bool writeWhole(const std::string& path, const std::string& text);

}  // namespace host

/*
 * Prints a node tree as indented text and replaces a file's contents in one step. describeTree
 * starts the recursive describe, which appends a node's line before those of its children to one
 * shared string. writeWhole knows nothing of scenes and takes any text.
 */
#include "host/SceneText.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/engine/scene/Node.h"

namespace host {

namespace {

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void describe(const engine::Node* node, int depth, bool hidden, std::string& out) {
    // Passed down to the children, so a visible node under a hidden parent is marked too; hidden
    // branches are still printed in full.
    hidden = hidden || !node->isVisible();
    const engine::Size& size = node->getContentSize();
    // All four corners are needed because a rotated or flipped node's lower-left corner need not
    // be its lowest or leftmost on the screen.
    engine::Vec2 corners[4] = {node->convertToWorldSpace(engine::Vec2(0, 0)),
                               node->convertToWorldSpace(engine::Vec2(size.width, 0)),
                               node->convertToWorldSpace(engine::Vec2(0, size.height)),
                               node->convertToWorldSpace(engine::Vec2(size.width, size.height))};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const engine::Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node->describe();
    out += " screen=(" + number(left) + "," + number(bottom) + " " + number(right - left) + "x" + number(top - bottom) +
           ")";
    if (hidden) out += " hidden-branch";
    out += '\n';
    for (const engine::Node* child : node->getChildren()) describe(child, depth + 1, hidden, out);
}

}  // namespace

std::string describeTree(const engine::Node* root) {
    std::string out;
    if (root) describe(root, 0, false, out);
    return out;
}

bool writeWhole(const std::string& path, const std::string& text) {
    std::string beside = path + ".part";
    {
        std::ofstream file(beside, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file << text;
        // Flushing brings out write errors, such as a full disk, before the old file is replaced.
        if (!file.flush()) return false;
    }
    // Done after the block has closed the stream. If the rename fails, the target is left alone
    // and the ".part" file remains.
    return std::rename(beside.c_str(), path.c_str()) == 0;
}

}  // namespace host

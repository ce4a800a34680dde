#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// The frames of the sprite sheets loaded so far, by frame name. A sheet is a property list
// with a "frames" dictionary (frame name -> its place in the picture) and a "metadata"
// dictionary naming the picture ("textureFileName") and the format (1, 2 or 3).
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads the sheet's frames, with the picture named by its metadata (looked up beside the
    // sheet first, then through the search order) or, when none is named, the picture of the
    // sheet's own name ending in ".png". A frame name already known keeps its first frame.
    // False, after a log line, when the sheet or its picture cannot be read; frames that do
    // not fit their picture are left out with a log line.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // The frame of that name, or null when no loaded sheet has it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    Texture2D* sheetTexture(const std::string& plist, const ValueMap& metadata) const;
    SpriteFrame* readFrame(const std::string& name, const ValueMap& entry, int format, Texture2D* texture) const;

    std::map<std::string, SpriteFrame*> frames_;
    std::set<std::string> loadedSheets_;
};

}  // namespace engine

/*
 * Reads a sprite sheet's property list, turns its usable entries into frames and answers lookups
 * by frame name from one map. addSpriteFramesWithFile checks the list and its format, gets the
 * texture, then parses and bounds-checks each entry before storing it. A bad sheet stops the load
 * before any frame is stored, while a bad entry costs only itself. The map holds one reference per
 * frame, given back on removal, replacement or destruction; loadedSheets_ separately remembers
 * which files were loaded.
 */
#include "platform/engine/2d/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "platform/engine/2d/SpriteFrame.h"
#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"

namespace engine {

namespace {

// The numbers of a sheet's geometry text ("{{1,2},{3,4}}", "{-2,0.5}"), in order.
std::vector<float> numbersIn(const std::string& text) {
    // Characters that cannot start a number are skipped as separators, so "{{1,2},{3,4}}" gives 1,
    // 2, 3, 4. The nesting is not checked; callers test only how many numbers came out.
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone sign or point converts to nothing and leaves end at p; without this step the
            // loop would never advance.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

bool readRect(const ValueMap& entry, const char* key, Rect& rect) {
    auto found = entry.find(key);
    if (found == entry.end()) return false;
    auto n = numbersIn(found->second.asString());
    if (n.size() != 4) return false;
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Leaves a and b as they were unless exactly two numbers are found, so readFrame's zeros stand in
// for a missing or malformed pair.
bool readPair(const ValueMap& entry, const char* key, float& a, float& b) {
    auto found = entry.find(key);
    if (found == entry.end()) return false;
    auto n = numbersIn(found->second.asString());
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

bool readBool(const ValueMap& entry, const char* key) {
    auto found = entry.find(key);
    return found != entry.end() && found->second.asBool();
}

// The result refers into the given map, or to a shared empty one when the key is missing, so the
// map must outlive it.
const ValueMap& mapAt(const ValueMap& map, const char* key) {
    static const ValueMap empty;
    auto found = map.find(key);
    return found == map.end() ? empty : found->second.asValueMap();
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A dot counts only after the last slash: "img/stars.plist" becomes "img/stars", while
// "img.v2/stars" stays whole.
std::string withoutExtension(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    for (auto& [name, frame] : frames_) frame->release();
}

Texture2D* SpriteFrameCache::sheetTexture(const std::string& plist, const ValueMap& metadata) const {
    std::string picture;
    if (auto found = metadata.find("textureFileName"); found != metadata.end()) picture = found->second.asString();
    if (picture.empty()) picture = withoutExtension(plist) + ".png";

    TextureCache& textures = TextureCache::getInstance();
    // Beside the sheet first: a sheet found under "img/" names its picture without the folder.
    std::string sheetPath = FileUtils::getInstance().fullPathForFilename(plist);
    std::string besideSheet = folderOf(sheetPath) + picture;
    // A picture name with a folder in it skips this step and goes to the search below. That
    // includes the fallback name: "img/stars.plist" yields "img/stars.png".
    if (!sheetPath.empty() && picture.find('/') == std::string::npos &&
        FileUtils::getInstance().isFileExist(besideSheet)) {
        if (Texture2D* texture = textures.addImage(besideSheet)) return texture;
    }
    return textures.addImage(picture);
}

SpriteFrame* SpriteFrameCache::readFrame(const std::string& name, const ValueMap& entry, int format,
                                         Texture2D* texture) const {
    Rect rect;
    float offsetX = 0, offsetY = 0, sourceW = 0, sourceH = 0;
    bool rotated = false;
    bool ok = false;
    if (format == 3) {
        ok = readRect(entry, "textureRect", rect);
        readPair(entry, "spriteOffset", offsetX, offsetY);
        readPair(entry, "spriteSourceSize", sourceW, sourceH);
        rotated = readBool(entry, "textureRotated");
    } else {
        ok = readRect(entry, "frame", rect);
        readPair(entry, "offset", offsetX, offsetY);
        readPair(entry, "sourceSize", sourceW, sourceH);
        // Format 1 entries are taken as upright, whatever flag they carry.
        if (format == 2) rotated = readBool(entry, "rotated");
    }
    if (!ok || rect.size.width <= 0 || rect.size.height <= 0) {
        log("sprite sheet: frame %s has no valid rectangle", name.c_str());
        return nullptr;
    }
    // Stored turned, the frame takes its height across the texture and its width down it.
    float across = rotated ? rect.size.height : rect.size.width;
    // For {{10,20},{30,50}} stored turned, across is 50 and down is 30, so the texture must be at
    // least 60 wide and 50 high; upright it would need 40 by 70.
    float down = rotated ? rect.size.width : rect.size.height;
    if (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + across > texture->getPixelsWide() ||
        rect.origin.y + down > texture->getPixelsHigh()) {
        log("sprite sheet: frame %s lies outside its picture", name.c_str());
        return nullptr;
    }
    // Without a positive source width and height, the rectangle's own size serves as the original
    // size.
    Size original = (sourceW > 0 && sourceH > 0) ? Size(sourceW, sourceH) : rect.size;
    return SpriteFrame::create(texture, rect, rotated, Vec2(offsetX, offsetY), original);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (!FileUtils::getInstance().isFileExist(plist)) {
        log("sprite sheet %s not found", plist.c_str());
        return false;
    }
    const ValueMap sheet = FileUtils::getInstance().getValueMapFromFile(plist);
    const ValueMap& frames = mapAt(sheet, "frames");
    const ValueMap& metadata = mapAt(sheet, "metadata");
    if (frames.empty()) {
        log("sprite sheet %s has no frames", plist.c_str());
        return false;
    }
    int format = 0;
    // A missing format stays 0 and is refused below like an unknown one.
    if (auto found = metadata.find("format"); found != metadata.end()) format = found->second.asInt();
    if (format < 1 || format > 3) {
        log("sprite sheet %s: format %d is not supported", plist.c_str(), format);
        return false;
    }
    Texture2D* texture = sheetTexture(plist, metadata);
    if (!texture) {
        log("sprite sheet %s: its picture cannot be read", plist.c_str());
        return false;
    }
    for (const auto& [name, entry] : frames) {
        // addSpriteFrame would replace a frame of the same name, so known names are passed over
        // here. The earlier frame also keeps its earlier sheet file, and removing this sheet
        // leaves it in place.
        if (frames_.count(name)) continue;
        SpriteFrame* frame = readFrame(name, entry.asValueMap(), format, texture);
        if (!frame) continue;
        // Set before storing, because removeSpriteFramesFromFile finds a sheet's frames by
        // comparing this exact plist string.
        frame->setOrigin(name, plist);
        addSpriteFrame(frame, name);
    }
    loadedSheets_.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedSheets_.count(plist) != 0;
}

// The cache keeps its reference; a caller that holds the frame beyond its removal or replacement
// must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    if (frame->getName().empty()) frame->setOrigin(name, frame->getSheetFile());
    // Retained before the old frame is released: when the same frame is stored again under its
    // name, releasing first could destroy it.
    frame->retain();
    auto found = frames_.find(name);
    if (found != frames_.end()) {
        found->second->release();
        found->second = frame;
    } else {
        frames_[name] = frame;
    }
}

// The sheet stays marked as loaded. Loading it again is not blocked by that mark and puts the
// frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    found->second->release();
    frames_.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->getSheetFile() == plist) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    loadedSheets_.erase(plist);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace engine

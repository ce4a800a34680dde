/*
 * Loads pictures into shared textures and hands out pointers that the cache still owns, so callers
 * that keep one must retain it. File names pass through keyFor, which turns different spellings of
 * one file into the same full path before the map is searched. A texture starts with the single
 * reference that belongs to the cache, and the removal methods give that one back.
 */
#include "platform/engine/2d/TextureCache.h"

#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/Image.h"

namespace engine {

namespace {

bool hasExtension(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

// The process is ending: the textures still kept go with the cache.
TextureCache::~TextureCache() {
    for (auto& [key, texture] : textures_) texture->release();
}

// A name that leads to no file comes back unchanged, which lets keys of in-memory pictures work in
// the lookups too. With "stars" the search tries "stars" and then "stars.png"; "stars.jpg" gets no
// second try.
std::string TextureCache::keyFor(const std::string& fileNameOrKey) const {
    if (fileNameOrKey.empty()) return "";
    const FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fileNameOrKey);
    if (path.empty() && !hasExtension(fileNameOrKey)) path = files.fullPathForFilename(fileNameOrKey + ".png");
    return path.empty() ? fileNameOrKey : path;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    std::string key = keyFor(fileName);
    if (key.empty()) return nullptr;
    if (auto found = textures_.find(key); found != textures_.end()) return found->second;
    // The key equals the name when the search found nothing, but also when the name was already a
    // full path; the file check tells the two apart.
    if (key == fileName && !FileUtils::getInstance().isFileExist(key)) {
        log("picture %s not found", fileName.c_str());
        return nullptr;
    }
    Image image;
    if (!image.initWithImageFile(key)) {
        log("picture %s cannot be decoded", fileName.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D;
    texture->initWithImage(&image);
    texture->setSource(fileName, key);
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (key.empty()) return nullptr;
    if (auto found = textures_.find(key); found != textures_.end()) return found->second;
    auto* texture = new Texture2D;
    if (!texture->initWithImage(image)) {
        // Gives back the only reference, since the texture never reached the map.
        texture->release();
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileNameOrKey) const {
    auto found = textures_.find(keyFor(fileNameOrKey));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            // Erased before the release, which may destroy the texture. A texture that is not in
            // the map is left alone, as the cache has no reference to give back.
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& fileNameOrKey) {
    auto found = textures_.find(keyFor(fileNameOrKey));
    if (found == textures_.end()) return;
    Texture2D* texture = found->second;
    textures_.erase(found);
    texture->release();
}

void TextureCache::removeUnusedTextures() {
    ++removeUnusedCount_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. Sprite frames hold their textures as well, so
        // a sheet's picture goes only after its frames have gone.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    ++removeAllCount_;
    auto textures = std::move(textures_);
    // A moved-from map is only guaranteed to be valid, not empty, so it is cleared explicitly.
    textures_.clear();
    for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::resetForTests() {
    // Runs before the zeroing because it raises removeAllCount_ itself.
    removeAllTextures();
    removeAllCount_ = 0;
    removeUnusedCount_ = 0;
}

}  // namespace engine

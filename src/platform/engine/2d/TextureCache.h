#pragma once

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

// The textures made from picture files, each kept once under its full path, so that every
// sprite of "stars.png" shares one texture. The cache holds one reference to each texture.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of the picture file found through the asset search order, decoded on first
    // use. A name without an extension that finds nothing is tried again with ".png". Null,
    // after a log line, when there is no such picture or it cannot be decoded.
    Texture2D* addImage(const std::string& fileName);
    // A texture made from a picture in memory, kept under the key (a second call with the same
    // key gives the texture already kept).
    Texture2D* addImage(const Image* image, const std::string& key);
    // The texture kept for a file name or key, or null; never loads anything.
    Texture2D* getTextureForKey(const std::string& fileNameOrKey) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& fileNameOrKey);
    // Drops every texture that no one else holds (no sprite shows it).
    void removeUnusedTextures();
    // Drops every texture; sprites keep showing the textures they hold.
    void removeAllTextures();

    std::size_t getTextureCount() const { return textures_.size(); }
    // How many times each emptying was asked for (tests check that screens empty the cache).
    int getRemoveAllCount() const { return removeAllCount_; }
    int getRemoveUnusedCount() const { return removeUnusedCount_; }

    // Drops everything and zeroes the counters, for tests.
    void resetForTests();

private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& fileNameOrKey) const;

    std::map<std::string, Texture2D*> textures_;
    int removeAllCount_ = 0;
    int removeUnusedCount_ = 0;
};

}  // namespace engine

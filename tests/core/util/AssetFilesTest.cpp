/*
 * Compares the shipped pictures, sprite sheets, sounds and fonts with assets/pictures.csv and with
 * lists written into the tests. Files are read directly by path for their headers and pixels, and
 * through FileUtils to see that a bare name resolves; the fixture sets the root and search order
 * for that before each test. Manifest rows whose folder starts with "sheet:" are skipped by the
 * per-file picture tests, and the SpriteSheets cases check frames inside their textures instead.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/io/FileUtils.h"

using engine::FileUtils;
using engine::ValueMap;

namespace {

// Two steps up from the test data folder, so "root/tests/data" gives "root". A trailing slash in
// the macro would use up one of the steps.
const std::filesystem::path kSourceRoot = std::filesystem::path(TORVI_TEST_DATA_DIR).parent_path().parent_path();
const std::filesystem::path kAssets = TORVI_ASSET_DIR;

// One manifest row. The folder is relative to kAssets unless it starts with "sheet:", and "circle"
// is the one shape the tests look for.
struct Picture {
    std::string file;
    std::string folder;
    int width = 0;
    int height = 0;
    std::string shape;
};

// The rows of assets/pictures.csv with "%c" names expanded (the manifest is plain: no quoted
// commas in the first four columns).
std::vector<Picture> manifest() {
    // A manifest that cannot be opened gives an empty list, not an error, so callers need a
    // minimum count to notice it.
    std::ifstream in(kSourceRoot / "assets" / "pictures.csv");
    std::vector<Picture> out;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        // Skipped before the header is looked for, so blank and '#' lines may stand above the
        // header row.
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::stringstream fields(line);
        Picture p;
        std::string w, h;
        std::getline(fields, p.file, ',');
        std::getline(fields, p.folder, ',');
        std::getline(fields, w, ',');
        std::getline(fields, h, ',');
        std::getline(fields, p.shape, ',');
        // std::stoi throws when the field does not start with a number, so a malformed row fails
        // the calling test instead of passing as size 0.
        p.width = std::stoi(w);
        p.height = std::stoi(h);
        size_t at = p.file.find("%c");
        if (at == std::string::npos) {
            out.push_back(p);
            continue;
        }
        for (char c = 'a'; c <= 'z'; ++c) {
            Picture one = p;
            // Replaces the two characters of "%c" with one letter, so "avatar_%c.png" becomes 26
            // rows from "avatar_a.png" to "avatar_z.png", all with the same size and shape.
            one.file.replace(at, 2, 1, c);
            out.push_back(one);
        }
    }
    return out;
}

bool imageSize(const std::filesystem::path& path, int& w, int& h) {
    int channels = 0;
    // stbi_info reads the header without decoding the pixels, which keeps a pass over hundreds of
    // pictures cheap. The sizes mean nothing when this returns false.
    return stbi_info(path.c_str(), &w, &h, &channels) == 1;
}

std::string head(const std::filesystem::path& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    // Cut to what was really read, so a missing or short file gives a shorter string that cannot
    // match a signature by its padding.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

class AssetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = FileUtils::getInstance();
        files.setAssetRoot(kAssets.string());
        files.setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
    }
};

}  // namespace

TEST_F(AssetFiles, EveryPictureOfTheManifestIsDrawnAtItsSize) {
    std::vector<Picture> pictures = manifest();
    // Without a minimum count, an empty manifest would skip the loop and pass.
    ASSERT_GT(pictures.size(), 250u);
    int plain = 0;
    for (const auto& p : pictures) {
        if (p.folder.rfind("sheet:", 0) == 0) continue;
        ++plain;
        const auto path = kAssets / p.folder / p.file;
        int w = 0, h = 0;
        ASSERT_TRUE(imageSize(path, w, h)) << path;
        EXPECT_EQ(w, p.width) << p.file;
        EXPECT_EQ(h, p.height) << p.file;
        // The format follows the name: the engine decides how to read a file by its extension.
        const std::string magic = head(path, 4);
        if (p.file.size() > 4 && p.file.compare(p.file.size() - 4, 4, ".jpg") == 0) {
            // The first three bytes are the same in JPEG files; the fourth depends on which
            // segment follows, so it is left out.
            EXPECT_EQ(magic.substr(0, 3), "\xff\xd8\xff") << p.file;
        } else {
            EXPECT_EQ(magic, "\x89PNG") << p.file;
        }
        // The bare name must resolve to this very file. A picture of the same name in a folder
        // earlier in the search order would hide it and fail here.
        EXPECT_EQ(FileUtils::getInstance().fullPathForFilename(p.file), path.string()) << p.file;
    }
    EXPECT_GT(plain, 200);
}

TEST_F(AssetFiles, RoundPicturesAreWholeUpToTheirEdges) {
    // A circle's rim that reaches past the picture is cut flat where it meets the edges.
    int round = 0;
    for (const auto& p : manifest()) {
        if (p.shape != "circle" || p.folder.rfind("sheet:", 0) == 0) continue;
        ++round;
        int w = 0, h = 0, channels = 0;
        unsigned char* rgba = stbi_load((kAssets / p.folder / p.file).c_str(), &w, &h, &channels, 4);
        ASSERT_NE(rgba, nullptr) << p.file;
        // stbi_load was asked for four channels, so the rows hold RGBA whatever the file stores,
        // and alpha is the fourth byte. In a picture 10 wide, the pixel (0, 5) has its alpha at (5
        // * 10 + 0) * 4 + 3 = 203.
        auto alpha = [&](int x, int y) { return static_cast<int>(rgba[(y * w + x) * 4 + 3]); };
        EXPECT_EQ(alpha(0, h / 2), 0) << p.file << ": cut at its left edge";
        EXPECT_EQ(alpha(w - 1, h / 2), 0) << p.file << ": cut at its right edge";
        EXPECT_EQ(alpha(w / 2, 0), 0) << p.file << ": cut at its top edge";
        EXPECT_EQ(alpha(w / 2, h - 1), 0) << p.file << ": cut at its bottom edge";
        // The checks since the load are EXPECTs, which carry on after a failure, so the buffer is
        // freed even for a picture that fails.
        stbi_image_free(rgba);
    }
    EXPECT_GT(round, 10);
}

TEST_F(AssetFiles, NamedPicturesAreFoundThroughTheSearchOrder) {
    auto& files = FileUtils::getInstance();
    for (const char* name :
         {"splash.jpg", "stars.png", "campo_input.jpg", "avatar_a.png", "avatar_z.png", "avatar_dorv.png",
          "letra_bien_q.png", "letra_posicion_a.png", "letra_mal_z.png", "user.jpg", "fondo_avatar_fb_listado.png",
          "fondo_avatar_fb_partida.png", "letras_teclado.plist", "botones_tablero.plist", "RobotoCondensed-Regular.ttf",
          "RobotoCondensed-Bold.ttf", "idiomas/string_es.plist", "sonido/yeah.mp3"}) {
        EXPECT_TRUE(files.isFileExist(name)) << name;
    }
    // Callers name these placeholders without an extension; the picture is shipped as a PNG of
    // that name, which the engine's lookup tries next.
    for (const char* name : {"fondo_avatar_fb_listado", "fondo_avatar_fb_partida", "avatar_a"}) {
        EXPECT_TRUE(files.isFileExist(std::string(name) + ".png")) << name;
    }
}

struct SheetCase {
    const char* sheet;
    std::vector<std::string> frames;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SheetCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SheetCase& c, std::ostream* out) {
    *out << c.sheet;
}

class SpriteSheets : public AssetFiles, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SpriteSheets, FramesLieInsideTheirTexture) {
    const SheetCase& c = GetParam();
    ValueMap sheet = FileUtils::getInstance().getValueMapFromFile(c.sheet);
    ASSERT_TRUE(sheet.count("frames") && sheet.count("metadata")) << c.sheet;
    const ValueMap& meta = sheet.at("metadata").asValueMap();
    EXPECT_EQ(meta.at("format").asInt(), 2);
    const std::string texture = meta.at("textureFileName").asString();
    int texW = 0, texH = 0;
    ASSERT_TRUE(imageSize(FileUtils::getInstance().fullPathForFilename(texture), texW, texH)) << texture;
    // An exact text comparison: a 512 x 256 texture must read "{512,256}", without spaces.
    EXPECT_EQ(meta.at("size").asString(), "{" + std::to_string(texW) + "," + std::to_string(texH) + "}");

    const ValueMap& frames = sheet.at("frames").asValueMap();
    // Together with the lookup of each name below, equal counts mean the sheet has no frame that
    // the case does not list.
    EXPECT_EQ(frames.size(), c.frames.size());
    std::vector<std::array<int, 4>> placed;
    for (const auto& name : c.frames) {
        ASSERT_TRUE(frames.count(name)) << name;
        const ValueMap& f = frames.at(name).asValueMap();
        int x = -1, y = -1, w = -1, h = -1;
        // "{{2,4},{60,50}}" reads as x 2, y 4, width 60, height 50. Fewer than four numbers ends
        // the test before the bounds are used.
        ASSERT_EQ(std::sscanf(f.at("frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << name;
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= texW && y + h <= texH) << name;
        EXPECT_EQ(f.at("offset").asString(), "{0,0}");
        EXPECT_FALSE(f.at("rotated").asBool());
        // The frames are stored untrimmed and unrotated: for a 60 x 50 frame the colour rectangle
        // starts at 0,0 and, like the source size, measures 60 x 50.
        EXPECT_EQ(f.at("sourceColorRect").asString(), "{{0,0},{" + std::to_string(w) + "," + std::to_string(h) + "}}");
        EXPECT_EQ(f.at("sourceSize").asString(), "{" + std::to_string(w) + "," + std::to_string(h) + "}");
        for (const auto& o : placed) {
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Frames that only touch pass: x 0 with width 10 beside x 10 gives 10 <= 10.
            // Each frame is held against those placed before it, which covers each pair once.
            bool apart = x + w <= o[0] || o[0] + o[2] <= x || y + h <= o[1] || o[1] + o[3] <= y;
            EXPECT_TRUE(apart) << name << " overlaps another frame";
        }
        placed.push_back({x, y, w, h});
    }
}

std::vector<std::string> keyboardFrames() {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string("letra_teclado_") + c + ".png");
    return names;
}

INSTANTIATE_TEST_SUITE_P(BothSheets, SpriteSheets,
                         ::testing::Values(SheetCase{"letras_teclado.plist", keyboardFrames()},
                                           SheetCase{"botones_tablero.plist",
                                                     {"bt_juego_chat_on.png", "bt_juego_chat_off.png", "ico_fb_tab.png",
                                                      "ico_amigo.png", "ico_refresh_tab.png"}}),
                         [](const auto& info) {
                             std::string name = info.param.sheet;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the extension is cut off: "letras_teclado.plist" becomes
                             // "letras_teclado".
                             return name.substr(0, name.find('.'));
                         });

TEST_F(AssetFiles, SoundsAreShortMp3Files) {
    for (const char* name :
         {"item_lista_tocado", "panel_perdido", "panel_ganado", "comodin_conseguido", "yeah", "puntos"}) {
        const auto path = kAssets / "sonido" / (std::string(name) + ".mp3");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        auto size = std::filesystem::file_size(path);
        EXPECT_GT(size, 300u) << name;
        EXPECT_LT(size, 100000u) << name;
        const std::string magic = head(path, 3);
        bool id3 = magic == "ID3";
        // An MPEG audio frame starts with eleven set bits: 0xff and the top three bits of the next
        // byte, so 0xfb passes. The length test comes first to keep the indexing in range, and the
        // casts are needed because a signed 0xff would compare as -1.
        bool frameSync = magic.size() == 3 && static_cast<unsigned char>(magic[0]) == 0xff &&
                         (static_cast<unsigned char>(magic[1]) & 0xe0) == 0xe0;
        EXPECT_TRUE(id3 || frameSync) << name << " is not an MP3 stream";
    }
}

TEST_F(AssetFiles, FontsAreTrueTypeFiles) {
    for (const char* name : {"RobotoCondensed-Regular.ttf", "RobotoCondensed-Bold.ttf"}) {
        const auto path = kAssets / "fonts" / name;
        // The explicit length is needed because the signature starts with a zero byte; without it
        // the string would be empty.
        EXPECT_EQ(head(path, 4), std::string("\x00\x01\x00\x00", 4)) << name;
        EXPECT_GT(std::filesystem::file_size(path), 50000u) << name;
    }
}

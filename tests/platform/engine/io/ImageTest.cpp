#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/Image.h"

namespace {
engine::Image checker() {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 6; ++x) {
            bool red = (x + y) % 2 == 0;
            rgba.insert(rgba.end(),
                        {static_cast<unsigned char>(red ? 255 : 0), 0, static_cast<unsigned char>(red ? 0 : 255), 255});
        }
    }
    engine::Image image;
    image.initWithRawData(rgba, 6, 8);
    return image;
}

std::string segment(unsigned char marker, const std::string& body) {
    std::size_t length = body.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)} +
           body;
}

// An 8x8 grey baseline JPEG of one block: DC code "0" (no change) and AC code 0 (end of block),
// with DC table 0 and AC table 0 of acCounts[i] codes of i + 1 bits; its scan uses the tables
// scanTables names (DC table << 4 | AC table). The entropy data is all zero bits, so the
// picture decodes with any AC table whose code 0 is as long as the data.
std::string greyJpeg(const std::vector<int>& acCounts, int dataBytes, char scanTables = 0x00) {
    std::string dqt = segment(0xDB, std::string(1, '\0') + std::string(64, '\1'));
    std::string sof = segment(0xC0, std::string("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));
    std::string dc = std::string(1, '\x00') + std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
    std::string ac(1, '\x10');
    int codes = 0;
    for (int count : acCounts) {
        ac += static_cast<char>(count);
        codes += count;
    }
    ac += std::string(codes, '\0');
    std::string sos = segment(0xDA, std::string("\x01\x01") + scanTables + std::string("\x00\x3F\x00", 3));
    return "\xFF\xD8" + dqt + sof + segment(0xC4, dc) + segment(0xC4, ac) + sos + std::string(dataBytes, '\0') +
           "\xFF\xD9";
}

bool decodes(const std::string& bytes) {
    engine::Image image;
    return image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
}  // namespace

TEST(Image, PngRoundTripsExactlyAndJpegKeepsTheSize) {
    engine::Image image = checker();
    const std::string dir = engine::FileUtils::getInstance().getWritablePath();
    ASSERT_TRUE(image.saveToFile(dir + "a.png"));
    ASSERT_TRUE(image.saveToFile(dir + "a.jpg"));
    EXPECT_FALSE(image.saveToFile(dir + "a.gif"));

    engine::Image png, jpg;
    ASSERT_TRUE(png.initWithImageFile(dir + "a.png"));
    EXPECT_EQ(png.getData(), image.getData());
    ASSERT_TRUE(jpg.initWithImageFile(dir + "a.jpg"));
    EXPECT_EQ(jpg.getWidth(), 6);
    EXPECT_EQ(jpg.getHeight(), 8);
}

TEST(Image, RejectsWhatIsNotAPicture) {
    engine::Image image;
    for (std::string bytes :
         {std::string(""), std::string("<html>404</html>"), std::string("\x89PNG\r\n\x1a\n garbage")}) {
        EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(image.isEmpty());
    }
    EXPECT_FALSE(image.initWithImageFile("missing.png"));
    EXPECT_FALSE(image.initWithRawData({1, 2, 3}, 1, 1));
}

// A JPEG defines at most 256 codes per Huffman table; the decoder writes past its table for
// more, so such a picture is refused before it reaches the decoder.
TEST(Image, RefusesAJpegWhoseHuffmanTableHoldsMoreThan256Codes) {
    std::vector<int> legal(16, 0), tooMany(16, 0);
    legal[15] = 200;
    tooMany[14] = 45;
    tooMany[15] = 255;
    EXPECT_TRUE(decodes(greyJpeg(legal, 3)));
    EXPECT_FALSE(decodes(greyJpeg(tooMany, 2)));
}

// The decoder decodes a scan with a Huffman table that no segment defined from whatever its
// memory held: such a picture is refused.
TEST(Image, RefusesAJpegScanThatUsesAHuffmanTableNoSegmentDefined) {
    std::vector<int> table(16, 0);
    table[15] = 200;
    EXPECT_TRUE(decodes(greyJpeg(table, 3, 0x00)));
    EXPECT_FALSE(decodes(greyJpeg(table, 3, 0x01))) << "AC table 1";
    EXPECT_FALSE(decodes(greyJpeg(table, 3, 0x10))) << "DC table 1";
}

// A picture header can claim any size: pictures of more than 4096 pixels a side are refused
// before the decoder allocates for them.
TEST(Image, RefusesPicturesOfMoreThan4096PixelsASide) {
    const std::string dir = engine::FileUtils::getInstance().getWritablePath();
    struct Case {
        int width, height;
        bool decodes;
    };
    for (const Case& c : {Case{4096, 1, true}, Case{1, 4096, true}, Case{4097, 1, false}, Case{1, 4097, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Image line;
        ASSERT_TRUE(line.initWithRawData(std::vector<unsigned char>(c.width * c.height * 4, 200), c.width, c.height));
        ASSERT_TRUE(line.saveToFile(dir + "line.png"));
        engine::Image read;
        EXPECT_EQ(read.initWithImageFile(dir + "line.png"), c.decodes);
        EXPECT_EQ(read.isEmpty(), !c.decodes);
    }
}

// The decoder grows its buffer to what a PNG data chunk claims before reading it: a chunk that
// claims more bytes than the picture holds is refused before that.
TEST(Image, RefusesAPngChunkLongerThanThePicture) {
    const std::string dir = engine::FileUtils::getInstance().getWritablePath();
    ASSERT_TRUE(checker().saveToFile(dir + "c.png"));
    const std::string png = engine::FileUtils::getInstance().getDataFromFile(dir + "c.png");
    ASSERT_TRUE(decodes(png));
    ASSERT_NE(png.find("IDAT"), std::string::npos);
    const std::size_t data = png.find("IDAT") - 4;
    for (std::uint32_t claimed : {0x7FFFFFFFu, static_cast<std::uint32_t>(png.size())}) {
        std::string cut = png;
        for (int k = 0; k < 4; ++k) cut[data + k] = static_cast<char>(claimed >> (24 - 8 * k));
        EXPECT_FALSE(decodes(cut)) << claimed;
    }
}

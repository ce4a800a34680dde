#include <gtest/gtest.h>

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

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/base/Base64.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"
#include "support/TestEnvironment.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;

TEST(Plist, RoundTripsMarkupCharactersAndUtf8) {
    ValueMap map{{"a&b<c>", Value("x \" ' & < > \xc3\xb1\xc3\xa1\xc3\xbc \xe2\x82\xac")},
                 {"clave \xc3\xa9", Value("")},
                 {"datos", Value("{\"idPartida\":\"12\"}")},
                 {"n", Value(7)},
                 {"neg", Value(-2)},
                 {"flag", Value(true)},
                 {"list", Value(engine::ValueVector{Value("a"), Value(2)})}};
    std::string path = FileUtils::getInstance().getWritablePath() + "x.plist";
    ASSERT_TRUE(FileUtils::getInstance().writeValueMapToFile(map, path));
    std::string text = FileUtils::getInstance().getDataFromFile(path);
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);

    ValueMap back = FileUtils::getInstance().getValueMapFromFile(path);
    EXPECT_EQ(back.at("a&b<c>"), map.at("a&b<c>"));
    EXPECT_EQ(back.at("clave \xc3\xa9").asString(), "");
    EXPECT_EQ(back.at("datos"), map.at("datos"));
    EXPECT_EQ(back.at("n").asInt(), 7);
    EXPECT_EQ(back.at("neg").asInt(), -2);
    EXPECT_TRUE(back.at("flag").asBool());
    EXPECT_EQ(back.at("list").asValueVector().size(), 2u);
}

TEST(Plist, MissingOrBrokenFilesReadAsEmpty) {
    auto& files = FileUtils::getInstance();
    std::string dir = files.getWritablePath();
    EXPECT_TRUE(files.getValueMapFromFile(dir + "none.plist").empty());
    for (const char* body : {"", "not a plist", "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
                             "<plist version=\"1.0\"><array><string>x</string></array></plist>"}) {
        files.writeDataToFile(body, dir + "bad.plist");
        EXPECT_TRUE(files.getValueMapFromFile(dir + "bad.plist").empty()) << body;
    }
}

TEST(FileUtils, FindsAssetsThroughTheSearchOrderThenTheRoot) {
    auto& files = FileUtils::getInstance();
    std::string root = files.getWritablePath() + "assets/";
    files.writeDataToFile("", root + "ignored");  // the folder does not exist yet: fails quietly
    std::filesystem::create_directories(root + "img/letras");
    std::filesystem::create_directories(root + "idiomas");
    files.writeDataToFile("letras", root + "img/letras/a.png");
    files.writeDataToFile("img", root + "img/a.png");
    files.writeDataToFile("db", root + "dicc.db");
    files.writeDataToFile("tabla", root + "idiomas/string_es.plist");
    files.setAssetRoot(root);
    files.setSearchResolutionsOrder({"img", "img/letras"});

    EXPECT_EQ(files.getDataFromFile("a.png"), "img");
    files.setSearchResolutionsOrder({"img/letras", "img"});
    EXPECT_EQ(files.getDataFromFile("a.png"), "letras");
    EXPECT_EQ(files.getDataFromFile("dicc.db"), "db");
    EXPECT_EQ(files.getDataFromFile("idiomas/string_es.plist"), "tabla");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files.isFileExist("missing.png"));
    EXPECT_TRUE(files.isFileExist(root + "dicc.db"));
    EXPECT_EQ(files.getWritablePath().back(), '/');
    EXPECT_TRUE(files.removeFile(root + "dicc.db"));
    EXPECT_FALSE(files.isFileExist("dicc.db"));
}

TEST(UserDefault, KeepsAnyKeyAcrossReloadsUntilClearAll) {
    auto& store = engine::UserDefault::getInstance();
    const std::string key = "a+b/c==\"<&>\"";
    store.setStringForKey(key, "v+/=");
    store.setStringForKey("empty", "");
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.getStringForKey(key, "d"), "v+/=");
    EXPECT_EQ(store.getStringForKey("empty", "d"), "");
    EXPECT_EQ(store.getStringForKey("missing", "d"), "d");
    store.clearAll();
    EXPECT_FALSE(std::filesystem::exists(store.getFilePath()));
    store.reload();
    EXPECT_EQ(store.getStringForKey(key, "gone"), "gone");
}

TEST(UserDefault, UnflushedChangesAreNotOnDisk) {
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey("k", "v");
    store.reload();
    EXPECT_EQ(store.getStringForKey("k", "none"), "none");
}

TEST(Base64, EncodesAndRejectsInvalidText) {
    struct Case {
        std::string bytes, text;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::base64Encode(c.bytes), c.text);
        std::string out;
        EXPECT_TRUE(engine::base64Decode(c.text, out));
        EXPECT_EQ(out, c.bytes);
    }
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm-v", "=Zm9"}) {
        std::string out = "x";
        EXPECT_FALSE(engine::base64Decode(bad, out)) << bad;
        EXPECT_TRUE(out.empty());
    }
}

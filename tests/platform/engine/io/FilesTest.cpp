/*
 * Checks what the file layer writes to disk and reads back: XML property lists, raw files, asset
 * lookup, the key-value store and Base64 text. The tests work in the writable folder, going
 * through the FileUtils singleton or the UserDefault store, and use std::filesystem to prepare or
 * inspect what lies there. Many cases feed damaged input, because the readers report trouble by an
 * empty result or false. Asset root and search order are state of the singleton, so a test that
 * depends on them sets them first.
 */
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

namespace {

// The bytes of a literal, NUL bytes inside it included.
template <std::size_t N>
std::string bytesOf(const char (&text)[N]) {
    // N counts the NUL that ends the literal, hence N - 1: for "a\0b" N is 4 and the string gets 3
    // bytes. Without an explicit length the constructor would stop at the first NUL.
    return std::string(text, N - 1);
}

}  // namespace

TEST(Plist, RoundTripsMarkupCharactersAndUtf8) {
    // Keys as well as values carry markup characters and multi-byte UTF-8, since both are written
    // into the XML and an unescaped & or < would break it.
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
    // Looks at the raw text too: a round trip alone would also pass for any private format on
    // which writer and reader agree.
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);

    ValueMap back = FileUtils::getInstance().getValueMapFromFile(path);
    EXPECT_EQ(back.at("a&b<c>"), map.at("a&b<c>"));
    EXPECT_EQ(back.at("clave \xc3\xa9").asString(), "");
    EXPECT_EQ(back.at("datos"), map.at("datos"));
    // Compared through asInt, so this checks the number and not the type in which the reader
    // stores it.
    EXPECT_EQ(back.at("n").asInt(), 7);
    EXPECT_EQ(back.at("neg").asInt(), -2);
    EXPECT_TRUE(back.at("flag").asBool());
    EXPECT_EQ(back.at("list").asValueVector().size(), 2u);
}

TEST(Plist, MissingOrBrokenFilesReadAsEmpty) {
    auto& files = FileUtils::getInstance();
    std::string dir = files.getWritablePath();
    EXPECT_TRUE(files.getValueMapFromFile(dir + "none.plist").empty());
    // In turn: an empty file, plain text, XML cut off before its closing tags, and a well-formed
    // list whose root is an array where a dictionary is needed. The caller cannot tell these from
    // a missing file or an empty map.
    for (const char* body : {"", "not a plist", "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
                             "<plist version=\"1.0\"><array><string>x</string></array></plist>"}) {
        files.writeDataToFile(body, dir + "bad.plist");
        EXPECT_TRUE(files.getValueMapFromFile(dir + "bad.plist").empty()) << body;
    }
}

// A NUL byte inside a text (a block zeroed by a crash) is kept by its length; the library's
// copying reader would abort the process on it.
TEST(Plist, NulBytesInsideTextsAreReadByTheirLength) {
    auto& files = FileUtils::getInstance();
    const std::string path = files.getWritablePath() + "nul.plist";
    const std::string exact = bytesOf("<dict><key></key><string>\0</string></dict>");
    // 25 bytes stand before the NUL and 16 after it. The check makes sure that the literal was not
    // cut short at the NUL, which would turn this into a test of truncated XML.
    ASSERT_EQ(exact.size(), 42u);
    struct Case {
        std::string bytes;
        ValueMap expected;
    } cases[] = {
        {exact, {{"", Value(std::string(1, '\0'))}}},
        // A key ends at its NUL.
        {bytesOf("<dict><key>a\0b</key><string>x</string></dict>"), {{"a", Value("x")}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(files.writeDataToFile(c.bytes, path));
        // The bare dict without an XML header or plist element is accepted. On failure the size,
        // 42 or 45, tells which case it was, as the bytes themselves hold a NUL.
        EXPECT_EQ(files.getValueMapFromFile(path), c.expected) << c.bytes.size();
    }
}

// The app writes and ships XML property lists only. A binary one reads as empty, like any
// other file that is no XML property list; the library's binary reader makes keys that its key
// reader aborts on when they hold a NUL (here a UTF-16 key "\xc3\xa9\0").
TEST(Plist, BinaryPropertyListsReadAsEmpty) {
    auto& files = FileUtils::getInstance();
    const std::string path = files.getWritablePath() + "binary.plist";
    const std::string trailer =
        bytesOf("\x08\x0b\x10\0\0\0\0\0\0\x01\x01\0\0\0\0\0\0\0\x03\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x12");
    for (const std::string& key : {bytesOf("\x62\x00\xe9\x00\x00"), bytesOf("\x62\x00\xe9\x00\x61")}) {
        // The key and the trailer hold NUL bytes and so come from bytesOf; the two plain literals
        // hold none and can be joined as C strings.
        const std::string bytes = "bplist00\xd1\x01\x02" + key + "\x51\x78" + trailer;
        // 8 + 3 + 5 + 2 + 35 bytes. A piece cut at a NUL would make the list malformed, and it
        // would then read as empty for the wrong reason.
        ASSERT_EQ(bytes.size(), 53u);
        ASSERT_TRUE(files.writeDataToFile(bytes, path));
        EXPECT_TRUE(files.getValueMapFromFile(path).empty());
    }
}

// A property list is written beside its file and renamed over it: whoever holds the old file
// (a reader, or the file itself when the process stops mid-write) sees it whole.
TEST(Plist, WritingReplacesTheFileWholeOrNotAtAll) {
    auto& files = FileUtils::getInstance();
    const std::string dir = files.getWritablePath();
    const std::string path = dir + "g.plist";
    ASSERT_TRUE(files.writeValueMapToFile({{"datos", Value("viejo")}}, path));
    // A second name for the same file on disk. Rewriting in place would change what both names
    // show; a rename only points path at a new file and leaves the old content under held.plist.
    std::filesystem::create_hard_link(path, dir + "held.plist");

    ASSERT_TRUE(files.writeValueMapToFile({{"datos", Value("nuevo")}}, path));
    EXPECT_EQ(files.getValueMapFromFile(path).at("datos").asString(), "nuevo");
    EXPECT_EQ(files.getValueMapFromFile(dir + "held.plist").at("datos").asString(), "viejo");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // When the new content cannot be written, the old file stays as it was.
    std::filesystem::create_directory(path + ".tmp");
    // A directory under the temporary name keeps the file from being opened for writing, and the
    // entry inside it keeps a plain remove from clearing it out of the way.
    std::filesystem::create_directory(path + ".tmp/x");
    EXPECT_FALSE(files.writeValueMapToFile({{"datos", Value("otro")}}, path));
    EXPECT_EQ(files.getValueMapFromFile(path).at("datos").asString(), "nuevo");
}

TEST(FileUtils, ReadsAndCopiesFilesWhole) {
    auto& files = FileUtils::getInstance();
    const std::string dir = files.getWritablePath();
    std::string bytes;
    // 7 and 256 share no factor, so the pattern runs through all 256 byte values, NUL and line
    // breaks among them.
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7 % 256);
    ASSERT_TRUE(files.writeDataToFile(bytes, dir + "big.bin"));
    EXPECT_EQ(files.getDataFromFile(dir + "big.bin"), bytes);

    // The destination starts out 100000 bytes longer than the source, so a copy that did not
    // truncate it would leave a tail of x.
    ASSERT_TRUE(files.writeDataToFile(std::string(400000, 'x'), dir + "copy.bin"));
    EXPECT_TRUE(files.copyFile(dir + "big.bin", dir + "copy.bin"));
    EXPECT_EQ(files.getDataFromFile(dir + "copy.bin"), bytes);
    // A missing source gives an empty copy; a destination in a missing folder fails.
    EXPECT_TRUE(files.copyFile(dir + "missing.bin", dir + "copy.bin"));
    // The 300000 bytes copied before are gone. A true result therefore does not prove that the
    // source existed.
    EXPECT_EQ(std::filesystem::file_size(dir + "copy.bin"), 0u);
    EXPECT_TRUE(files.copyFile("", dir + "copy2.bin"));
    EXPECT_TRUE(std::filesystem::exists(dir + "copy2.bin"));
    EXPECT_FALSE(files.copyFile(dir + "big.bin", dir + "no/such/folder.bin"));
}

TEST(FileUtils, FindsAssetsThroughTheSearchOrderThenTheRoot) {
    auto& files = FileUtils::getInstance();
    std::string root = files.getWritablePath() + "assets/";
    files.writeDataToFile("", root + "ignored");  // the folder does not exist yet: fails quietly
    std::filesystem::create_directories(root + "img/letras");
    std::filesystem::create_directories(root + "idiomas");
    // Two files share the name a.png but differ in content, so the data read tells which folder
    // was chosen.
    files.writeDataToFile("letras", root + "img/letras/a.png");
    files.writeDataToFile("img", root + "img/a.png");
    files.writeDataToFile("db", root + "dicc.db");
    files.writeDataToFile("tabla", root + "idiomas/string_es.plist");
    files.setAssetRoot(root);
    files.setSearchResolutionsOrder({"img", "img/letras"});

    EXPECT_EQ(files.getDataFromFile("a.png"), "img");
    // The same name was looked up just before under the other order, so a path remembered from
    // then would give the wrong file.
    files.setSearchResolutionsOrder({"img/letras", "img"});
    EXPECT_EQ(files.getDataFromFile("a.png"), "letras");
    // Neither search folder holds this file, so the lookup falls back to the asset root.
    EXPECT_EQ(files.getDataFromFile("dicc.db"), "db");
    EXPECT_EQ(files.getDataFromFile("idiomas/string_es.plist"), "tabla");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files.isFileExist("missing.png"));
    // An absolute path is accepted as it is, without the search folders.
    EXPECT_TRUE(files.isFileExist(root + "dicc.db"));
    // The tests here append file names straight to this path and rely on the trailing slash.
    EXPECT_EQ(files.getWritablePath().back(), '/');
    EXPECT_TRUE(files.removeFile(root + "dicc.db"));
    // The file was found by this name earlier, so the answer has to come from the disk as it is
    // now.
    EXPECT_FALSE(files.isFileExist("dicc.db"));
}

TEST(UserDefault, KeepsAnyKeyAcrossReloadsUntilClearAll) {
    auto& store = engine::UserDefault::getInstance();
    // Holds characters that have a meaning in XML, so the key survives only if it is escaped or
    // encoded on its way to the file.
    const std::string key = "a+b/c==\"<&>\"";
    store.setStringForKey(key, "v+/=");
    store.setStringForKey("empty", "");
    ASSERT_TRUE(store.flush());
    // Drops what is in memory and reads the file again; without it the checks below would see only
    // the values just set.
    store.reload();
    EXPECT_EQ(store.getStringForKey(key, "d"), "v+/=");
    // A stored empty string counts as present, so the default is not used; the next check shows
    // the missing key, where it is.
    EXPECT_EQ(store.getStringForKey("empty", "d"), "");
    EXPECT_EQ(store.getStringForKey("missing", "d"), "d");
    store.clearAll();
    EXPECT_FALSE(std::filesystem::exists(store.getFilePath()));
    // After the file is gone a reload must not bring the old values back.
    store.reload();
    EXPECT_EQ(store.getStringForKey(key, "gone"), "gone");
}

TEST(UserDefault, UnflushedChangesAreNotOnDisk) {
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey("k", "v");
    // Replaces the values in memory with those of the file, so whatever was set since the last
    // flush is lost.
    store.reload();
    EXPECT_EQ(store.getStringForKey("k", "none"), "none");
}

TEST(Base64, EncodesAndRejectsInvalidText) {
    // Lengths from 0 to 4 bytes cover the three paddings: a remainder of one byte ends in ==, of
    // two in =, of none without padding. The last case reaches the end of the alphabet: ff fe 00
    // splits into 63, 63, 56, 0, which gives //4A, and its explicit length keeps the NUL.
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
    // In turn: a length that is no multiple of four, too much padding, data after padding, a line
    // break, a character of the URL variant, and padding at the front. The decoder is strict and
    // skips none of them.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm-v", "=Zm9"}) {
        // Starts non-empty to show that a failed decode clears the output instead of leaving old
        // content in it.
        std::string out = "x";
        EXPECT_FALSE(engine::base64Decode(bad, out)) << bad;
        EXPECT_TRUE(out.empty());
    }
}

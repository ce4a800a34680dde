/*
 * Checks a cipher on 32-bit words at two levels: Xxtea called with explicit keys, and the string
 * functions of Utilidades, which turn a text into base64 and back. The string functions take their
 * key from the "store.key" setting, so that shared setting must be in place before either is
 * called. The StoreKeyTest fixture sets it before a test body runs, while the known-answer test
 * sets it again for each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/StoreKeyFixture.h"
#include "core/store/Xxtea.h"
#include "core/util/Utilidades.h"
#include "platform/engine/base/Base64.h"
#include "platform/engine/base/Settings.h"

using torvi_test::StoreKeyTest;

TEST(Xxtea, PublishedVectorWithTheZeroKey) {
    std::vector<std::uint32_t> words{0, 0};
    Xxtea::encipher(words, Xxtea::Key{0, 0, 0, 0});
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0x053704abu, 0x575d8c80u}));
    Xxtea::decipher(words, Xxtea::Key{0, 0, 0, 0});
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0, 0}));
}

TEST(Xxtea, KeyWordsUseTheFirstSixteenBytesLittleEndian) {
    // Each word packs four key bytes, the first in the lowest position: "ABCD" is 41 42 43 44 and
    // becomes 0x44434241. The fourth word ends with 'P' (0x50), so the other sixteen characters of
    // this key play no part.
    EXPECT_EQ(Xxtea::keyWords("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"),
              (Xxtea::Key{0x44434241u, 0x48474645u, 0x4c4b4a49u, 0x504f4e4du}));
    // A key shorter than sixteen bytes is filled up with zeros: "AB" fills the low half of the
    // first word and nothing else.
    EXPECT_EQ(Xxtea::keyWords("AB"), (Xxtea::Key{0x4241u, 0, 0, 0}));
}

// Values computed once with an independent implementation of the published algorithm.
struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* stored;
};

TEST(StoreCipher, KnownAnswers) {
    const KnownAnswer cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "a", "4g1lpCySL2A="},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "true", "OIFPJeuwJ2A="},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "false", "rVeh4yedrfIDCsg+"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "-1", "WJwVe9Rs2kg="},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "50", "59Dr9cDnzHY="},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "BD_LOCAL_SONIDO", "Qf/5zbTxEKm37LsETTYJQXccGQ0="},
        {torvi_test::kTestStoreKey, "a", "vXVxmwMLNac="},
        {torvi_test::kTestStoreKey, "abcd", "LXQxHsSdZJA="},
        {torvi_test::kTestStoreKey, "abcdefgh", "azlBIL8/Gz1aiV57"},
        {torvi_test::kTestStoreKey, "PUNTUAR_APP", "Cy3XgYXuSdBxS8om/Z7bNA=="},
        {torvi_test::kTestStoreKey,
         "\xc3\xb1"
         "and\xc3\xba \xe2\x82\xac",
         "dEhckO7pTKqTD7iswBD/+w=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        engine::Settings::set("store.key", c.key);
        EXPECT_EQ(Utilidades::encriptar(c.plain), c.stored);
        EXPECT_EQ(Utilidades::desencriptar(c.stored), c.plain);
    }
}

TEST_F(StoreKeyTest, OutputLengthFollowsThePlainLength) {
    // 12 characters for 1-4 bytes, 16 for 5-8, 24 for 9-12, 28 for 13-16.
    const std::pair<std::size_t, std::size_t> lengths[] = {{1, 12}, {4, 12},  {5, 16},  {8, 16},
                                                           {9, 24}, {12, 24}, {13, 28}, {16, 28}};
    // The bytes are rounded up to whole words, one length word is added, and base64 turns each
    // started group of three bytes into four characters. Five bytes take 2 + 1 words, so 12 bytes
    // and 16 characters; nine take 3 + 1 words, so 16 bytes and 24 characters.
    for (auto [plain, stored] : lengths) {
        EXPECT_EQ(Utilidades::encriptar(std::string(plain, 'x')).size(), stored) << plain;
    }
}

TEST_F(StoreKeyTest, RoundTripsEveryLengthAndByte) {
    for (std::size_t length = 1; length <= 33; ++length) {
        std::string text;
        // The formula also yields zero bytes: at length 23, index 7 gives 259 + 253 = 512, which
        // is 0 modulo 256. A text cut at its first zero would fail here.
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>((i * 37 + length * 11) % 256);
        const std::string stored = Utilidades::encriptar(text);
        EXPECT_EQ(stored, Utilidades::encriptar(text)) << "deterministic";
        EXPECT_EQ(Utilidades::desencriptar(stored), text) << length;
    }
    // Where char is signed, these bytes are negative, and packing them into words without a cast
    // to unsigned would spill sign bits into the neighbouring bytes.
    std::string high;
    for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
    EXPECT_EQ(Utilidades::desencriptar(Utilidades::encriptar(high)), high);
}

TEST_F(StoreKeyTest, UndecipherableTextsGiveEmpty) {
    EXPECT_EQ(Utilidades::encriptar(""), "");
    EXPECT_EQ(Utilidades::desencriptar(""), "");
    // Four bytes: a single word cannot hold data and length.
    EXPECT_EQ(Utilidades::desencriptar(engine::base64Encode("abcd")), "");
    // Eight bytes whose length word deciphers to 100.
    EXPECT_EQ(Utilidades::desencriptar("LmxmfSYzyug="), "");
    // Not base64 at all.
    EXPECT_EQ(Utilidades::desencriptar("%%%not base64"), "");
    // Enciphered under another key.
    engine::Settings::set("store.key", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    const std::string other = Utilidades::encriptar("secreto");
    engine::Settings::set("store.key", torvi_test::kTestStoreKey);
    // A wrong key deciphers to an arbitrary length word, which may by chance lie in range, so the
    // test demands only that the original text does not come back.
    EXPECT_NE(Utilidades::desencriptar(other), "secreto");
}

TEST(Xxtea, DecryptChecksTheLengthWordBounds) {
    const std::string key = "k";
    // Two words: the length may be 1 to 4.
    for (std::uint32_t length : {0u, 1u, 4u, 5u}) {
        // The first word is "abcd" with its low byte first, the second is the claimed length.
        // Enciphering the words directly allows lengths that do not match the data, such as 0 and
        // 5.
        std::vector<std::uint32_t> words{0x64636261u, length};
        Xxtea::encipher(words, Xxtea::keyWords(key));
        std::string bytes;
        for (auto w : words)
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>((w >> (8 * i)) & 0xFF);
        auto plain = Xxtea::decrypt(bytes, key);
        if (length >= 1 && length <= 4) {
            ASSERT_TRUE(plain.has_value()) << length;
            EXPECT_EQ(*plain, std::string("abcd").substr(0, length));
        } else {
            EXPECT_FALSE(plain.has_value()) << length;
        }
    }
}

/*
 * Checks the text helpers: lookups in the language tables, the wording of a game's age, number
 * formatting, trimming, splitting and mail address checks. Lookups depend on two pieces of
 * process-wide state, the device language and a table kept after its first load, so tests that
 * change either one must reset the table. The fixture does this around each test with small
 * fixture tables, while the last test uses the shipped ones and restores the state itself. The
 * formatting tests need no set-up and run through tables of inputs and results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Utilidades.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/scene/Application.h"

namespace {

// Text lookups over the fixture tables, with the device language of each test.
class TextosTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setAssetRoot(TORVI_TEST_DATA_DIR "/core");
        useLanguage("es");
    }
    // The table and the language outlive the fixture, so both are put back for whichever test runs
    // next.
    void TearDown() override {
        Utilidades::resetTextTableForTests();
        engine::Application::getInstance().setCurrentLanguage("es");
    }
    // Setting the language alone has no effect once a table is loaded; the reset makes the next
    // lookup load the table for the new code.
    static void useLanguage(const std::string& code) {
        engine::Application::getInstance().setCurrentLanguage(code);
        Utilidades::resetTextTableForTests();
    }
};

TEST_F(TextosTest, TheDeviceLanguagePicksTheTableOnce) {
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("tabla"), "es");
    // Changed without a reset on purpose, to show that the loaded table stays in use.
    engine::Application::getInstance().setCurrentLanguage("en");
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("tabla"), "es") << "loaded once per process";

    // Languages without a table of their own, and even an empty code, fall back to English.
    for (const char* other : {"en", "fr", "nl", ""}) {
        useLanguage(other);
        EXPECT_EQ(Utilidades::obtenerCadenaIdioma("tabla"), "en") << other;
    }
}

TEST_F(TextosTest, MissingAndEmptyTextsGiveTheKey) {
    // The literal is split after \xad because the next letter, a, is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("dias"),
              "d\xc3\xad"
              "as");
    // A key that is not in the table comes back unchanged, so free text such as a player's name
    // can go through the same lookup.
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("Ana P\xc3\xa9rez"), "Ana P\xc3\xa9rez");
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("vacio"), "vacio");
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("numero"), "42");
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("real"), "2.5");
    // With an argument: a missing or empty text gives the key, never formatted.
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("%s %n %x", "Ana"), "%s %n %x");
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("vacio", "Ana"), "vacio");
}

TEST_F(TextosTest, TheArgumentTakesThePlaceOfTheFirstPercentS) {
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("saludo", "Ana"), "Hola Ana");
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("saludo", "%s%n"), "Hola %s%n") << "the argument is not a format";
    // Other conversions are left as they stand; "%%" is a percent sign.
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("formatos", "Ana"), "%d% de Ana, no %s ni %n");
}

TEST_F(TextosTest, AMissingTableGivesKeysAndIsTriedAgain) {
    engine::FileUtils::getInstance().setAssetRoot(TORVI_TEST_DATA_DIR "/core/nada");
    Utilidades::resetTextTableForTests();
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("dias"), "dias");
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("saludo", "Ana"), "saludo");
    engine::FileUtils::getInstance().setAssetRoot(TORVI_TEST_DATA_DIR "/core");
    // No reset comes before this lookup, so it succeeds only if the failed load was not
    // remembered.
    EXPECT_EQ(Utilidades::obtenerCadenaIdioma("saludo", "Ana"), "Hola Ana");
}

TEST_F(TextosTest, AgeOfAGame) {
    struct Case {
        int dias, horas, minutos;
        const char* es;
        const char* en;
    };
    // Days win over smaller units: with 2 days, the hours are added only when above zero and the
    // minutes are dropped. With 0 days, hours come first and minutes follow if above zero. Minutes
    // alone keep a trailing space, as in "5 minutos ". Negative days give the shortest text
    // whatever the rest, so {-1, 3, 3} is under a minute.
    const Case cases[] = {
        {0, 0, 5, "5 minutos ", "5 minutes "},
        {-1, 3, 3, "menos de un minuto", "less than a minute"},
        {2, 0, 7,
         "2 d\xc3\xad"
         "as",
         "2 days"},
        {2, -1, 7,
         "2 d\xc3\xad"
         "as",
         "2 days"},
        {2, 3, 7,
         "2 d\xc3\xad"
         "as y 3 horas",
         "2 days and 3 hours"},
        {0, 3, 0, "3 horas", "3 hours"},
        {0, 3, 20, "3 horas y 20 minutos", "3 hours and 20 minutes"},
        {0, 0, 0, "menos de un minuto", "less than a minute"},
        {0, -2, -2, "menos de un minuto", "less than a minute"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilidades::ponerFecha(c.dias, c.horas, c.minutos), c.es)
            << c.dias << " " << c.horas << " " << c.minutos;
    }
    useLanguage("en");
    for (const auto& c : cases) {
        EXPECT_EQ(Utilidades::ponerFecha(c.dias, c.horas, c.minutos), c.en)
            << c.dias << " " << c.horas << " " << c.minutos;
    }
}

TEST(Formatos, NumbersWithDots) {
    // Dots part groups of three digits counted from the right, and the sign is no digit, so -100
    // gets none. The smallest int is written as a subtraction because 2147483648 does not fit in
    // an int, and its digits must come out although it cannot be negated.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.000"},
        {1234, "1.234"},
        {999999, "999.999"},
        {1234567, "1.234.567"},
        {2147483647, "2.147.483.647"},
        {-100, "-100"},
        {-1000, "-1.000"},
        {-2147483647 - 1, "-2.147.483.648"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(Utilidades::formatearNumero(n), text) << n;
}

TEST(Formatos, TrimRemovesOnlySpaces) {
    const std::pair<const char*, const char*> cases[] = {
        {"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"\ta\n", "\ta\n"}, {" \tx ", "\tx"}, {"abc", "abc"},
    };
    for (auto [in, out] : cases) {
        // trim changes its argument as well as returning the result, so each case needs a string
        // of its own.
        std::string text = in;
        EXPECT_EQ(Utilidades::trim(text), out);
        EXPECT_EQ(text, out) << "in place";
    }
}

TEST(Formatos, Split) {
    using V = std::vector<std::string>;
    // The last argument says whether empty pieces are kept. With true, "a//b/" gives four pieces,
    // including one between the two slashes and one after the last.
    EXPECT_EQ(Utilidades::split("a//b/", "/", true), (V{"a", "", "b", ""}));
    EXPECT_EQ(Utilidades::split("a//b/", "/", false), (V{"a", "b"}));
    // Empty input still holds one empty piece when those are kept, and no piece when they are
    // dropped.
    EXPECT_EQ(Utilidades::split("", "/", true), (V{""}));
    EXPECT_EQ(Utilidades::split("", "/", false), V{});
    // An empty separator never matches, so the whole text comes back as one piece.
    EXPECT_EQ(Utilidades::split("a/b", "", false), (V{"a/b"}));
    EXPECT_EQ(Utilidades::split("x::y::", "::", true), (V{"x", "y", ""}));
    EXPECT_EQ(Utilidades::split("https://h/123/picture?type=square", "/", true),
              (V{"https:", "", "h", "123", "picture?type=square"}));
}

TEST(Formatos, MailAddresses) {
    // The check is loose: an ASCII letter first, then an @, and a later dot with something after
    // it. So "a.b@c" fails because its dot comes before the @, and "a@b." because nothing follows
    // the dot, while "a@.b" and "a@@b.c" pass.
    const std::pair<const char*, bool> cases[] = {
        {"a@b.c", true},     {"1a@b.c", false}, {"a@b.", false},         {"a.b@c", false}, {"", false},
        {"a@.b", true},      {"a@@b.c", true},  {"ab", false},           {"a@b", false},   {"a.b", false},
        {"Z.x@y.org", true}, {"_a@b.c", false}, {"\xc3\xa9@b.c", false},
    };
    for (auto [text, valid] : cases) EXPECT_EQ(Utilidades::isValidEmailAddress(text), valid) << text;
    EXPECT_FALSE(Utilidades::isValidEmailAddress(nullptr));
}

}  // namespace

namespace {

TEST(ShippedTextTables, BothLanguagesLoadThroughTheAssetSearch) {
    engine::FileUtils::getInstance().setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
    std::vector<std::string> texts;
    for (const char* language : {"es", "en"}) {
        engine::Application::getInstance().setCurrentLanguage(language);
        Utilidades::resetTextTableForTests();
        for (const char* key : {"dias", "menos_de_un_minuto", "old_token"}) {
            // A lookup that fails returns the key itself, so getting anything else proves that the
            // table was loaded and holds the key.
            EXPECT_NE(Utilidades::obtenerCadenaIdioma(key), key) << language << " " << key;
        }
        texts.push_back(Utilidades::obtenerCadenaIdioma("menos_de_un_minuto"));
    }
    // The first text is Spanish and the second English; equal ones would mean the same table
    // answered twice.
    EXPECT_NE(texts[0], texts[1]) << "two different tables";
    // No fixture cleans up here, so the table and language are restored by hand for later tests.
    Utilidades::resetTextTableForTests();
    engine::Application::getInstance().setCurrentLanguage("es");
}

}  // namespace

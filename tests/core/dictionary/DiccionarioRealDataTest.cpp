// The dictionary over the word data the build makes for the app (the build's assets).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/dictionary/Diccionario.h"

namespace {

// The folder comes in as a macro from the build.
const std::string kAssets = TORVI_ASSET_DIR;

// The single number a query on the built database gives.
long long count(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    // Stays -1 when the query cannot be prepared or gives no row. No real count is negative, so a
    // broken query fails the checks instead of passing as zero.
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_int64(stmt, 0);
    }
    // Also reached when preparing failed; finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    return value;
}

TEST(DiccionarioRealData, TheDatabaseHoldsFiveLetterKeyboardWordsOfEachLanguage) {
    sqlite3* db = nullptr;
    // Opened read-only, so a missing file is an error here and not a new empty database.
    ASSERT_EQ(sqlite3_open_v2((kAssets + "/dicc.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (std::string idioma : {"es", "en", "nl"}) {
        std::string of = " WHERE idioma = '" + idioma + "'";
        // Lower bounds only: the word lists may grow without touching the test.
        EXPECT_GE(count(db, "SELECT COUNT(*) FROM palabras" + of), 3000) << idioma;
        EXPECT_GE(count(db, "SELECT COUNT(*) FROM palabras_buenas" + of), 1000) << idioma;
    }
    for (std::string table : {"palabras", "palabras_buenas"}) {
        // Counts the offenders. GLOB is case-sensitive and has to match the whole word, so
        // capitals, accented letters and any length other than five are caught.
        EXPECT_EQ(
            count(db, "SELECT COUNT(*) FROM " + table +
                          " WHERE NOT palabra GLOB '[a-z][a-z][a-z][a-z][a-z]' OR idioma NOT IN ('es','en','nl')"),
            0)
            << table;
    }
    // The bot's words are accepted words.
    EXPECT_EQ(count(db,
                    "SELECT COUNT(*) FROM palabras_buenas b WHERE NOT EXISTS (SELECT 1 FROM palabras p "
                    "WHERE p.palabra = b.palabra AND p.idioma = b.idioma)"),
              0);
    sqlite3_close(db);
}

TEST(DiccionarioRealData, CommonWordsAreAcceptedAndGibberishIsNot) {
    // Drops an instance left by an earlier test, so that this one is built afresh.
    Diccionario::resetForTests();
    Diccionario* dic = Diccionario::getInstance();
    struct Case {
        const char* idioma;
        std::vector<const char*> palabras;
    } common[] = {
        // "arbol" is "árbol" typed on the keyboard; "casas" and "comes" are known to the checker.
        {"es", {"perro", "mundo", "libro", "arbol", "queso", "casas", "comes", "hacer"}},
        {"en", {"house", "water", "world", "plant", "apple", "green", "plays"}},
        {"nl", {"fiets", "tafel", "appel", "groot", "water", "huizen"}},
    };
    for (const auto& c : common) {
        for (const char* palabra : c.palabras) EXPECT_TRUE(dic->existePalabra(palabra, c.idioma)) << palabra;
        for (const char* gibberish : {"qzxvw", "aeiou", "bcdfg", "xxxxx"}) {
            EXPECT_FALSE(dic->existePalabra(gibberish, c.idioma)) << gibberish << " / " << c.idioma;
        }
        // With no prefix, pattern, flag or exclusion, any word of the language may come back. The
        // length alone would also fit a placeholder, so the word is then put to existePalabra.
        std::string palabra = dic->buscarPalabra("", "", false, false, false, false, {}, c.idioma);
        EXPECT_EQ(palabra.size(), 5u);
        EXPECT_TRUE(dic->existePalabra(palabra, c.idioma)) << palabra;
    }
    // Each language has its own words.
    EXPECT_FALSE(dic->existePalabra("queso", "en"));
    // These words were accepted above for their own language, so a refusal here comes from the
    // language given.
    EXPECT_FALSE(dic->existePalabra("tafel", "es"));
    EXPECT_FALSE(dic->existePalabra("fiets", "es"));
    // Leaves no instance behind for the tests that follow.
    Diccionario::resetForTests();
}

}  // namespace

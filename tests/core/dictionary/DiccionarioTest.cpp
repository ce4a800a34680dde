// The dictionary over small hand-made word data (tests/data/dictionary): a few-word .aff/.dic
// per language, so that the checkers' suggestions are known, and a database built from a short
// SQL script.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/Diccionario.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/io/FileUtils.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::Value;
using engine::ValueVector;

namespace {

// Source of the test data; the tests work on copies and leave these files alone.
const std::string kFixtures = std::string(TORVI_TEST_DATA_DIR) + "/dictionary/";
// Bare names, because the same file lies under idiomas/ in the assets but directly in the writable
// folder once copied.
const char* const kCheckerFiles[] = {"es.aff", "es.dic", "en.aff", "en.dic", "nl.aff", "nl.dic"};

// A failed assertion in here leaves only this function; the caller carries on.
void buildDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before it is freed, and is null when the script succeeded. The handle
    // is closed before the result is checked, so a failing script does not leave it open.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message;
}

// Builds a complete asset tree inside the writable folder and points the file lookup at it. No
// dictionary exists until a test first asks for one, so a test can still remove or damage files
// beforehand.
class DiccionarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Diccionario::resetForTests();
        auto& files = FileUtils::getInstance();
        writable = files.getWritablePath();
        assets = writable + "assets/";
        fs::create_directories(assets + "idiomas");
        // copy_file throws when the target exists, so each test has to start with a writable
        // folder that holds no assets of an earlier one.
        for (const char* name : kCheckerFiles) fs::copy_file(kFixtures + name, assets + "idiomas/" + name);
        buildDatabase(assets + "dicc.db", files.getDataFromFile(kFixtures + "dicc.sql"));
        files.setAssetRoot(assets);
    }
    void TearDown() override { Diccionario::resetForTests(); }

    // The first call in a test copies the files and logs their paths. Tests that check later log
    // lines therefore call it once before they start capturing.
    static Diccionario& dic() { return *Diccionario::getInstance(); }

    static std::string buscar(const std::string& prefijo, const std::string& patron, bool v1, bool v2, bool v3, bool v4,
                              const ValueVector& excluidas, const std::string& idioma) {
        return dic().buscarPalabra(prefijo, patron, v1, v2, v3, v4, excluidas, idioma);
    }

    std::string writable;
    std::string assets;
};

TEST_F(DiccionarioTest, FirstUseCopiesTheWordDataOverStaleCopiesAndLogsEveryPath) {
    auto& files = FileUtils::getInstance();
    std::vector<std::string> copies{"dicc.db"};
    for (const char* name : kCheckerFiles) copies.push_back(name);
    // Old content under every target name shows that the first use overwrites copies and does not
    // keep those it finds.
    for (const auto& name : copies) files.writeDataToFile("stale copy of an earlier run", writable + name);

    torvi_test::LogCapture log;
    Diccionario* first = Diccionario::getInstance();
    // The exact order is part of the check. The database logs only its source path, while each
    // checker file logs its source and then its copy.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "ruta " + assets + "dicc.db",
                               "dbPathAff " + assets + "idiomas/es.aff",
                               "dbPathAff2 " + writable + "es.aff",
                               "dbPathDic " + assets + "idiomas/es.dic",
                               "dbPathDic2 " + writable + "es.dic",
                               "dbPathAffEN " + assets + "idiomas/en.aff",
                               "dbPathAffEN2 " + writable + "en.aff",
                               "dbPathDicEN " + assets + "idiomas/en.dic",
                               "dbPathDicEN2 " + writable + "en.dic",
                               "dbPathAffNL " + assets + "idiomas/nl.aff",
                               "dbPathAffNL2 " + writable + "nl.aff",
                               "dbPathDicNL " + assets + "idiomas/nl.dic",
                               "dbPathDicNL2 " + writable + "nl.dic",
                           }));
    EXPECT_EQ(files.getDataFromFile(writable + "dicc.db"), files.getDataFromFile(assets + "dicc.db"));
    for (const char* name : kCheckerFiles) {
        EXPECT_EQ(files.getDataFromFile(writable + name), files.getDataFromFile(assets + "idiomas/" + name)) << name;
    }

    // Later calls give the same instance and copy nothing again.
    files.writeDataToFile("left alone", writable + "es.dic");
    log.clear();
    EXPECT_EQ(Diccionario::getInstance(), first);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(files.getDataFromFile(writable + "es.dic"), "left alone");
    // The checkers were built from the copies, so they still know their words.
    EXPECT_TRUE(first->existePalabra("libro", "es"));
}

TEST_F(DiccionarioTest, AcceptsWhatTheDatabaseTheCheckerOrAnExtendingSuggestionKnows) {
    // A word is looked up in the database first, then in the checker of its language, and last
    // among the checker's suggestions. The groups below follow that order, and the refusals show
    // where each stage stops.
    struct Case {
        const char* palabra;
        const char* idioma;
        bool aceptada;
    } cases[] = {
        // Known to the database only.
        {"queso", "es", true},
        {"tafel", "nl", true},
        // The database holds "house" for English only: the Spanish checker decides and refuses.
        {"house", "en", true},
        {"house", "es", false},
        // Known to the checker only.
        {"libro", "es", true},
        {"hello", "en", true},
        {"fiets", "nl", true},
        {"fiets", "es", false},
        // The suggestion "plants" begins with the guess; "plans" differs from it in the fifth byte.
        {"plant", "en", true},
        {"plans", "en", false},
        // The only suggestions, "césped" and "árbol", hold an accented (two-byte) letter early on.
        {"cesped", "es", false},
        {"arbol", "es", false},
        // Any language but exactly "en" or "nl" uses the Spanish checker; the database compares
        // the language exactly.
        {"hello", "EN", false},
        {"fiets", "NL", false},
        {"tafel", "NL", false},
        {"libro", "EN", true},
        {"libro", "NL", true},
        {"libro", "", true},
        // Words are compared byte for byte, and every value is bound, never part of the query.
        {"QUESO", "es", false},
        {"queso' OR '1'='1", "es", false},
        {"house", "en' OR '1'='1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dic().existePalabra(c.palabra, c.idioma), c.aceptada) << c.palabra << " / " << c.idioma;
    }
}

TEST_F(DiccionarioTest, ExistePalabraLogsEachStepItTakes) {
    dic();
    // The lines show how far a lookup goes. A database hit ends it at once, as for "queso".
    // "libro" has no row but is accepted by the checker, result 1. For "plant" and "fieds" the
    // checker says 0, so a suggestion is compared with the guess: "plants" begins with "plant",
    // while "fiets" does not begin with "fieds".
    struct Case {
        const char* palabra;
        const char* idioma;
        std::vector<std::string> lines;
    } cases[] = {
        {"queso", "es", {"existePalabra queso idioma es", "row is 1,column is 3"}},
        {"libro", "es", {"existePalabra libro idioma es", "row is 0,column is 0", "palabra libro Resul 1"}},
        {"plant",
         "en",
         {"existePalabra plant idioma en", "row is 0,column is 0", "SPELL en ingles plant", "palabra plant Resul 0",
          "palabra sin acentos \"plants\" \"plant\" "}},
        {"fieds",
         "nl",
         {"existePalabra fieds idioma nl", "row is 0,column is 0", "SPELL en holandes fieds", "palabra fieds Resul 0",
          "palabra sin acentos \"fiets\" \"fieds\" "}},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the lines of one lookup apart from those of the next.
        torvi_test::LogCapture log;
        dic().existePalabra(c.palabra, c.idioma);
        EXPECT_EQ(log.lines(), c.lines) << c.palabra;
    }
}

TEST_F(DiccionarioTest, EachGreenFlagAddsItsPositionCondition) {
    // The flags v1 to v4 stand for the second to the fifth letter; the first letter has no flag.
    // With "xuelz" and only v1 set the word must have u in second place, which leaves "mundo".
    struct Case {
        std::string patron;
        bool v1, v2, v3, v4;
        std::string palabra;
    } cases[] = {
        {"xuelz", true, false, false, false, "mundo"},  // second letter u
        {"xuelz", false, true, false, false, "abeja"},  // third letter e
        {"xuelz", false, false, true, false, "sable"},  // fourth letter l
        {"xuelz", false, false, false, true, "nariz"},  // fifth letter z
        {"mundo", true, true, true, true, "mundo"},
        {"xuelz", true, true, false, false, "aaaaa"},  // no word has both
        {"xu", true, true, true, true, "mundo"},       // positions the pattern lacks add nothing
    };
    for (const auto& c : cases) {
        // The pick is random among the matching rows. The same word for every seed shows that the
        // conditions leave just one row, or none.
        for (unsigned seed = 1; seed <= 5; ++seed) {
            engine::Random::seed(seed);
            EXPECT_EQ(buscar("", c.patron, c.v1, c.v2, c.v3, c.v4, {}, "es"), c.palabra)
                << c.patron << c.v1 << c.v2 << c.v3 << c.v4;
        }
    }
}

TEST_F(DiccionarioTest, TheQueryHasOneConditionPerFlagAndPerExcludedWord) {
    // Creates the dictionary now, so that its copy messages do not land in front of the query
    // lines read below.
    dic();
    // The logged query holds placeholders and no values, so its text depends only on how many
    // conditions there are. "mundo" with v1 and v3 gives the base plus two LIKE conditions, and
    // two excluded words add two NOT LIKE conditions.
    const std::string base = "sqlstr SELECT * FROM palabras_buenas WHERE idioma = ? AND palabra LIKE ?";
    const std::string like = " AND palabra LIKE ?";
    const std::string notLike = " AND palabra NOT LIKE ?";
    struct Case {
        std::string patron;
        bool v1, v2, v3, v4;
        ValueVector excluidas;
        std::string flags, query;
    } cases[] = {
        {"", false, false, false, false, {}, "NO NO NO NO", base},
        {"", true, true, true, true, {}, "SI SI SI SI", base},  // an empty pattern ignores the flags
        {"mundo", true, false, true, false, {}, "SI NO SI NO", base + like + like},
        {"mundo",
         true,
         true,
         true,
         true,
         {Value("perro"), Value("sable")},
         "SI SI SI SI",
         base + like + like + like + like + notLike + notLike},
        {"", false, true, false, false, {Value("perro")}, "NO SI NO NO", base + notLike},
    };
    for (const auto& c : cases) {
        torvi_test::LogCapture log;
        buscar("", c.patron, c.v1, c.v2, c.v3, c.v4, c.excluidas, "es");
        // Stops here if too little was logged, since the next lines index the first two entries.
        ASSERT_GE(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "puntosverdessss: " + c.flags);
        EXPECT_EQ(log.lines()[1], c.query);
    }
}

TEST_F(DiccionarioTest, TheWordBeginsWithThePrefixInAnyAsciiCase) {
    // SQLite's LIKE ignores case for ASCII letters, so "P" finds "perro". When nothing matches,
    // the answer is the fixed text "aaaaa", not an empty string.
    EXPECT_EQ(buscar("P", "", false, false, false, false, {}, "es"), "perro");
    EXPECT_EQ(buscar("ab", "", false, false, false, false, {}, "es"), "abeja");
    EXPECT_EQ(buscar("q", "", false, false, false, false, {}, "es"), "aaaaa");
    EXPECT_EQ(buscar("fi", "", false, false, false, false, {}, "nl"), "fiets");
    // The language is compared exactly.
    EXPECT_EQ(buscar("fi", "", false, false, false, false, {}, "NL"), "aaaaa");
}

TEST_F(DiccionarioTest, PicksTheRowOfTheNextRandomNumberAndNeverAnExcludedWord) {
    const std::vector<std::string> english{"house", "plant", "water"};  // in row order
    for (unsigned seed = 1; seed <= 10; ++seed) {
        // Seeding twice with the same number lets the test draw the value that the search will
        // draw next. The row is that value modulo the number of matches: a 7 over three rows gives
        // row 1, "plant". An extra draw inside the search before the pick would break this.
        engine::Random::seed(seed);
        std::string expected = english[static_cast<std::size_t>(engine::Random::next()) % english.size()];
        engine::Random::seed(seed);
        EXPECT_EQ(buscar("", "", false, false, false, false, {}, "en"), expected) << seed;
    }

    // Forty fixed seeds make the result repeatable. Both remaining words have to turn up, so the
    // excluded row leaves the choice altogether and is not just replaced by a neighbour.
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        engine::Random::seed(seed);
        seen.insert(buscar("", "", false, false, false, false, {Value("house")}, "en"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"plant", "water"}));

    // Exclusion ignores ASCII case as well, so "WATER" removes "water" and only "plant" is left.
    EXPECT_EQ(buscar("", "", false, false, false, false, {Value("house"), Value("WATER")}, "en"), "plant");
    // Excluded words are LIKE patterns.
    EXPECT_EQ(buscar("", "", false, false, false, false, {Value("%")}, "en"), "aaaaa");
    // Each underscore stands for one character, so five of them exclude every five-letter word,
    // just as the percent sign excludes everything.
    EXPECT_EQ(buscar("", "", false, false, false, false, {Value("_____")}, "en"), "aaaaa");
}

TEST_F(DiccionarioTest, APickHoldingADashGivesNoWordEvenWhenCleanRowsExist) {
    // The prefix "zz" matches "zz-ab" (first) and "zzabc".
    std::set<std::string> outcomes;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        engine::Random::seed(seed);
        // Two rows match, so an even number picks row 0, the one with the dash. The search then
        // gives up with "aaaaa" and does not try the other row.
        bool dash = engine::Random::next() % 2 == 0;
        engine::Random::seed(seed);
        std::string palabra = buscar("zz", "", false, false, false, false, {}, "es");
        EXPECT_EQ(palabra, dash ? "aaaaa" : "zzabc") << seed;
        outcomes.insert(palabra);
    }
    // Makes sure that the twenty seeds reached both rows; otherwise one of the two outcomes would
    // have gone untested.
    EXPECT_EQ(outcomes, (std::set<std::string>{"aaaaa", "zzabc"}));
}

TEST_F(DiccionarioTest, EveryValueIsBoundSoQuotesMatchNothing) {
    // Pasted into the query, the quoted values would make the condition true for every row. Bound,
    // they are merely names of languages that have no words, like "de" and the empty string.
    for (const char* idioma : {"es' OR '1'='1", "es\" OR \"1\"=\"1", "de", ""}) {
        EXPECT_EQ(buscar("", "", false, false, false, false, {}, idioma), "aaaaa") << idioma;
    }
    EXPECT_EQ(buscar("' OR ''='", "", false, false, false, false, {}, "es"), "aaaaa");
    // The quotes sit in the second and fifth places of the pattern, so they reach the query
    // through the flag conditions and not through the prefix.
    EXPECT_EQ(buscar("", "x'OR'", true, true, true, true, {}, "es"), "aaaaa");
    EXPECT_EQ(buscar("", "", false, false, false, false, {Value("x' OR palabra LIKE 'house")}, "en").size(), 5u);
}

// The dictionary keeps its queries prepared: every answer, whatever ran before it (other query
// texts, other bound values, a query that failed, more query texts than are kept), is the one
// a dictionary made afresh gives.
TEST_F(DiccionarioTest, KeptQueriesAnswerAsQueriesPreparedAfresh) {
    // The arguments of one buscarPalabra call, stored so that exactly the same call can be made
    // twice.
    struct Llamada {
        std::string prefijo, patron;
        bool verde[4];
        ValueVector excluidas;
        std::string idioma;
    };
    std::vector<Llamada> llamadas;
    // Alternates between two query texts while the excluded word changes, and comes back to
    // "house". A value left bound from an earlier run would show up as a wrong answer.
    for (const char* excluida : {"house", "plant", "water", "house"}) {
        llamadas.push_back({"", "", {}, {Value(excluida)}, "en"});
        llamadas.push_back({"", "", {}, {}, "en"});
    }
    // The four calls share one query text, the base plus a single LIKE, and differ only in the
    // bound pattern.
    for (int flag = 0; flag < 4; ++flag) {
        Llamada l{"", "xuelz", {}, {}, "es"};
        l.verde[flag] = true;
        llamadas.push_back(l);
    }
    llamadas.push_back({"", "", {}, {Value(std::string(60000, 'a'))}, "en"});  // fails while stepping
    // Runs the statement that has just failed, which must have been reset to work again.
    llamadas.push_back({"", "", {}, {Value("plant")}, "en"});                  // the same query text
    // Each n gives a query with n exclusions and so a different text. The seventy of them push
    // earlier statements out of the store, and the call after the loop has to prepare its own
    // again.
    for (int n = 0; n < 70; ++n) llamadas.push_back({"", "", {}, ValueVector(n, Value("zzzzz")), "es"});
    llamadas.push_back({"", "", {}, {Value("house")}, "en"});

    // Seeds before each search, so the answer depends on the call and its seed and not on what ran
    // earlier. The sign at the end adds the result of an existePalabra lookup, so the query behind
    // it is mixed in among the others.
    auto responder = [](const Llamada& l, unsigned semilla) {
        engine::Random::seed(semilla);
        return dic().buscarPalabra(l.prefijo, l.patron, l.verde[0], l.verde[1], l.verde[2], l.verde[3], l.excluidas,
                                   l.idioma) +
               (dic().existePalabra(l.idioma == "en" ? "queso" : "perro", l.idioma) ? "+" : "-");
    };
    ::testing::internal::CaptureStdout();
    std::vector<std::string> guardadas;
    // First pass: all calls run in a row on one dictionary, so kept statements are reused.
    for (std::size_t i = 0; i < llamadas.size(); ++i) guardadas.push_back(responder(llamadas[i], 7 + i));
    for (std::size_t i = 0; i < llamadas.size(); ++i) {
        // Second pass: a reset before each call gives it a new dictionary with nothing kept. The
        // seed is again 7 + i, so equal answers are expected.
        Diccionario::resetForTests();
        EXPECT_EQ(responder(llamadas[i], 7 + i), guardadas[i]) << i;
    }
    // The oversized pattern is in the list once and each pass runs it once, hence two messages. A
    // third would mean that the failure had spread to another call.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "error: LIKE or GLOB pattern too complex!\nerror: LIKE or GLOB pattern too complex!\n");
}

TEST_F(DiccionarioTest, AFailingQueryWritesTheErrorToStandardOutputAndGivesNoWord) {
    // A LIKE pattern longer than SQLite allows fails while stepping.
    ValueVector excluidas{Value(std::string(60000, 'a'))};
    // Keeps the path messages of the first use out of the log captured below.
    dic();
    torvi_test::LogCapture log;
    ::testing::internal::CaptureStdout();
    std::string palabra = buscar("", "", false, false, false, false, excluidas, "en");
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(palabra, "aaaaa");
    // The SQLite message goes to standard output between "error: " and an exclamation mark, and
    // the log stays free of it. The caller only sees the same "aaaaa" that an empty result gives.
    EXPECT_EQ(out, "error: LIKE or GLOB pattern too complex!\n");
    EXPECT_FALSE(log.contains("error:"));
}

TEST_F(DiccionarioTest, AMissingDatabaseLeavesTheCheckersToDecide) {
    // Has to happen before the first use of the dictionary, which is when the asset is copied.
    fs::remove(assets + "dicc.db");
    EXPECT_TRUE(dic().existePalabra("libro", "es"));
    // "queso" is known to the database alone, so without its data nobody accepts it, while "libro"
    // still passes through the checker.
    EXPECT_FALSE(dic().existePalabra("queso", "es"));
    EXPECT_EQ(fs::file_size(writable + "dicc.db"), 0u);  // an unreadable asset gives an empty copy

    ::testing::internal::CaptureStdout();
    // SQLite opens an empty file as a database without tables, so the search fails when its query
    // is prepared and not when the file is opened.
    EXPECT_EQ(buscar("", "", false, false, false, false, {}, "es"), "aaaaa");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "error: no such table: palabras_buenas!\n");
}

TEST_F(DiccionarioTest, AMissingCheckerFileGivesAnEmptyCopyAndOnlyThatLanguageSuffers) {
    fs::remove(assets + "idiomas/nl.dic");
    // "fiets" is known only to the Dutch checker, whose word list is now empty.
    EXPECT_FALSE(dic().existePalabra("fiets", "nl"));
    EXPECT_EQ(fs::file_size(writable + "nl.dic"), 0u);
    // "tafel" still passes because the database is asked before the checker, so the damaged
    // language loses only the words its checker alone knew.
    EXPECT_TRUE(dic().existePalabra("tafel", "nl"));
    EXPECT_TRUE(dic().existePalabra("hello", "en"));
    EXPECT_TRUE(dic().existePalabra("libro", "es"));
}

TEST_F(DiccionarioTest, ACopyThatCannotBeWrittenIsSkippedAndTheDatabaseCountsAsEmpty) {
    fs::create_directories(writable + "dicc.db");  // a folder where the copy should go
    torvi_test::LogCapture log;
    // The failed open does not stop the lookup: it counts as no row found, and the checker
    // decides.
    EXPECT_TRUE(dic().existePalabra("libro", "es"));
    EXPECT_FALSE(dic().existePalabra("queso", "es"));
    EXPECT_TRUE(log.contains("open database failed,  number14"));  // SQLITE_CANTOPEN
    ::testing::internal::CaptureStdout();
    // Only the fallback word matters here. The output is captured to keep it out of the test
    // report, and its text is deliberately not compared.
    EXPECT_EQ(buscar("", "", false, false, false, false, {}, "es"), "aaaaa");
    ::testing::internal::GetCapturedStdout();
}

}  // namespace

// The word dictionary over the app's word data (the build's assets), beside the same work done
// directly with SQLite and Hunspell: the floor its own code can reach.
#include <hunspell.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/dictionary/Diccionario.h"
#include "harness/Harness.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/io/FileUtils.h"

namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(TORVI_ASSET_DIR) + "/";
const char* const kWordFiles[] = {"dicc.db",        "idiomas/es.aff", "idiomas/es.dic", "idiomas/en.aff",
                                  "idiomas/en.dic", "idiomas/nl.aff", "idiomas/nl.dic"};

// The writable folder of the run, removed when the program ends. The floor keeps its own
// copies in a folder inside it, so that neither side writes over a file the other has open.
struct Folder {
    std::string path;
    ~Folder() {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
};

const Folder& folder() {
    static Folder f = [] {
        std::string pattern = (fs::temp_directory_path() / "torvi-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::create_directory(pattern + "/floor");
        return Folder{pattern};
    }();
    return f;
}

std::string floorFolder() {
    return folder().path + "/floor/";
}

void setUp() {
    auto& files = engine::FileUtils::getInstance();
    if (files.getWritablePath() == folder().path + "/") return;
    files.setWritablePath(folder().path);
    files.setAssetRoot(kAssets);
    engine::Random::seed(1);
}

// The floor: its own copies, connection and checkers, and the two queries prepared once.
struct Direct {
    sqlite3* db = nullptr;
    Hunhandle* es = nullptr;
    Hunhandle* en = nullptr;
    Hunhandle* nl = nullptr;
    sqlite3_stmt* word = nullptr;

    void copy() {
        for (const char* name : kWordFiles) {
            std::string bare = fs::path(name).filename().string();
            fs::copy_file(kAssets + name, floorFolder() + bare, fs::copy_options::overwrite_existing);
        }
    }
    void open() {
        std::string w = floorFolder();
        sqlite3_open((w + "dicc.db").c_str(), &db);
        es = Hunspell_create((w + "es.aff").c_str(), (w + "es.dic").c_str());
        en = Hunspell_create((w + "en.aff").c_str(), (w + "en.dic").c_str());
        nl = Hunspell_create((w + "nl.aff").c_str(), (w + "nl.dic").c_str());
    }
    void close() {
        if (word) sqlite3_finalize(word);
        if (db) sqlite3_close(db);
        for (Hunhandle* h : {es, en, nl}) {
            if (h) Hunspell_destroy(h);
        }
        *this = Direct();
    }
};

Direct& direct() {
    static Direct d;
    if (!d.db) {
        setUp();
        d.copy();
        d.open();
    }
    return d;
}

// The guess check done directly: the database lookup with a statement prepared once and
// reset, then spell, then suggest.
bool directCheck(const char* palabra, const char* idioma) {
    Direct& d = direct();
    if (!d.word)
        sqlite3_prepare_v2(d.db, "SELECT * FROM palabras WHERE palabra = ? AND idioma = ?", -1, &d.word, nullptr);
    sqlite3_reset(d.word);
    sqlite3_bind_text(d.word, 1, palabra, -1, SQLITE_STATIC);
    sqlite3_bind_text(d.word, 2, idioma, -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(d.word) == SQLITE_ROW) ++rows;
    if (rows > 0) return true;
    if (Hunspell_spell(d.es, palabra)) return true;
    char** list = nullptr;
    int n = Hunspell_suggest(d.es, &list, palabra);
    bool found = false;
    for (int i = 0; i < n && !found; ++i) found = std::string(list[i]).compare(0, 5, palabra, 5) == 0;
    Hunspell_free_list(d.es, &list, n);
    return found;
}

// The bot's pick done directly: one statement per query text, prepared once and reset.
std::string directPick(sqlite3_stmt*& statement, const std::string& sql, const std::vector<std::string>& values) {
    if (!statement) sqlite3_prepare_v2(direct().db, sql.c_str(), -1, &statement, nullptr);
    sqlite3_reset(statement);
    for (std::size_t i = 0; i < values.size(); ++i) {
        sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_STATIC);
    }
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    }
    return rows.empty() ? "aaaaa" : rows[static_cast<std::size_t>(std::rand()) % rows.size()];
}

Diccionario& dic() {
    setUp();
    return *Diccionario::getInstance();
}

struct Guess {
    const char* label;
    const char* palabra;
    double goal;
};
// In the database; known to the Spanish checker only; extended by the suggestion "parque";
// refused.
const Guess kGuesses[] = {{"a word in the database", "perro", 1.2},
                          {"a word only the checker knows", "casas", 0},
                          {"a word a suggestion extends", "parqu", 0},
                          {"a refused word", "qzxvw", 0}};

const bench::Registrar registrar([] {
    bench::Case creation;
    creation.name = "dictionary: creation (7 copies, open, 3 checkers)";
    creation.setUp = setUp;
    creation.ours = [] {
        Diccionario::resetForTests();
        bench::keep(dic());
    };
    creation.floor = [] {
        Direct& d = direct();
        d.close();
        d.copy();
        d.open();
    };
    creation.goal = 1.05;
    creation.rounds = 11;
    bench::add(creation);

    for (const Guess& g : kGuesses) {
        bench::Case c;
        c.name = std::string("dictionary: existePalabra, ") + g.label;
        c.setUp = [g] {
            bool expected = std::string(g.palabra) != "qzxvw";
            if (dic().existePalabra(g.palabra, "es") != expected || directCheck(g.palabra, "es") != expected) {
                std::abort();  // the word data is not what the cases expect
            }
        };
        c.ours = [g] { bench::keep(dic().existePalabra(g.palabra, "es")); };
        c.floor = [g] { bench::keep(directCheck(g.palabra, "es")); };
        c.goal = g.goal;
        c.rounds = g.goal > 0 ? 0 : 11;
        bench::add(c);
    }

    for (bool flags : {false, true}) {
        bench::Case c;
        c.name = flags ? "dictionary: buscarPalabra, four green letters" : "dictionary: buscarPalabra, a fresh word";
        std::string sql = "SELECT * FROM palabras_buenas WHERE idioma = ? AND palabra LIKE ?";
        std::vector<std::string> values{"es", flags ? "p%" : "%"};
        if (flags) {
            sql += " AND palabra LIKE ? AND palabra LIKE ? AND palabra LIKE ? AND palabra LIKE ?";
            values.insert(values.end(), {"_e%", "__r__", "%r_", "%o"});
        }
        auto statement = std::make_shared<sqlite3_stmt*>(nullptr);
        c.setUp = [] { dic(); };
        c.ours = [flags] {
            engine::ValueVector excluidas;
            bench::keep(flags ? dic().buscarPalabra("p", "perro", true, true, true, true, excluidas, "es")
                              : dic().buscarPalabra("", "", false, false, false, false, excluidas, "es"));
        };
        c.floor = [statement, sql, values] { bench::keep(directPick(*statement, sql, values)); };
        bench::add(c);
    }
});

}  // namespace

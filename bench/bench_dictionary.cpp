// The word dictionary over the app's word data (the build's assets), and beside each case the
// same work done directly with Hunspell and SQLite: the floor the dictionary's own code can
// reach. Log lines are formatted but discarded, as a silent log would cost.
#include <benchmark/benchmark.h>
#include <hunspell.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/dictionary/Diccionario.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/io/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Times three jobs of the word dictionary: creating it, checking a guess and picking a word. The
// Ours functions go through Diccionario, while the Floor functions call Hunspell and SQLite
// themselves through a Direct. setUp has to run before either side: it points FileUtils at a
// temporary folder and at the assets, then creates the dictionary, whose copies in that folder are
// what direct() opens. Both sides of a job take the same range argument, so equal arguments mean
// equal work.
const std::string kAssets = std::string(TORVI_ASSET_DIR) + "/";
const char* const kCheckerFiles[] = {"es.aff", "es.dic", "en.aff", "en.dic", "nl.aff", "nl.dic"};

// Callers append bare file names to this, so the path has to end with a separator.
std::string writable() {
    return engine::FileUtils::getInstance().getWritablePath();
}

// The floor's own connection and checkers, over the dictionary's copies.
struct Direct {
    sqlite3* db = nullptr;
    Hunhandle* es = nullptr;
    Hunhandle* en = nullptr;
    Hunhandle* nl = nullptr;

    // The files must already be in the writable folder: sqlite3_open creates an empty database
    // when the file is absent, and the queries would then find no tables.
    void open() {
        std::string w = writable();
        sqlite3_open((w + "dicc.db").c_str(), &db);
        es = Hunspell_create((w + "es.aff").c_str(), (w + "es.dic").c_str());
        en = Hunspell_create((w + "en.aff").c_str(), (w + "en.dic").c_str());
        nl = Hunspell_create((w + "nl.aff").c_str(), (w + "nl.dic").c_str());
    }
    // The closing reset to a new Direct leaves null handles, so no pointer to a closed connection
    // or freed checker stays behind.
    void close() {
        sqlite3_close(db);
        for (Hunhandle* h : {es, en, nl}) Hunspell_destroy(h);
        *this = Direct();
    }
};

// The null test on db doubles as the "already open" flag, so the guess and word floors share one
// connection and one set of checkers. Call setUp first.
Direct& direct() {
    static Direct d;
    if (!d.db) d.open();
    return d;
}

// The writable folder of the run, removed when the program ends.
struct TemporaryFolder {
    std::string path;
    ~TemporaryFolder() {
        // With an error code, a folder that can't be removed is ignored instead of throwing out of
        // a destructor, which would end the program.
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
};

void setUp() {
    static TemporaryFolder folder;
    // The path is filled in only once the folder exists, so it also marks the set-up as done and
    // later calls return here.
    if (!folder.path.empty()) return;
    // mkdtemp needs the six X's at the end and overwrites them in place, hence a modifiable
    // string.
    std::string pattern = (fs::temp_directory_path() / "torvi-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder.path = pattern;
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(folder.path);
    files.setAssetRoot(kAssets);
    engine::setLogSink([](const std::string&) {});
    engine::Random::seed(1);
    // Both paths must be set by now, as creation copies from the asset root to the writable
    // folder. Creating it here also puts the files in place for direct().
    Diccionario::getInstance();
}

Diccionario& dic() {
    setUp();
    return *Diccionario::getInstance();
}

// --- creation: the seven copies, the connection and the three checkers ---

void BM_Creation_Ours(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        // Dropping the previous dictionary stays outside the time, so only building the next one
        // counts.
        state.PauseTiming();
        Diccionario::resetForTests();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Diccionario::getInstance());
    }
}
BENCHMARK(BM_Creation_Ours)->Unit(benchmark::kMillisecond);

void BM_Creation_Floor(benchmark::State& state) {
    setUp();
    std::string w = writable();
    for (auto _ : state) {
        state.PauseTiming();
        // A new Direct per iteration, not the shared direct(), so that each one pays for opening
        // the connection and loading the checkers.
        Direct d;
        state.ResumeTiming();
        // setUp has already put copies here, and without overwrite_existing copy_file would throw
        // on the first iteration.
        fs::copy_file(kAssets + "dicc.db", w + "dicc.db", fs::copy_options::overwrite_existing);
        for (const char* name : kCheckerFiles) {
            fs::copy_file(kAssets + "idiomas/" + name, w + name, fs::copy_options::overwrite_existing);
        }
        d.open();
        state.PauseTiming();
        d.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Creation_Floor)->Unit(benchmark::kMillisecond);

// --- existePalabra: database hit, checker only, through a suggestion, refused ---

// The guess check done directly: the same query, then spell, then suggest.
bool directCheck(const char* palabra, const char* idioma, Hunhandle* h) {
    // The connection is the shared one, but the checker comes from the caller and has to be of the
    // same language as idioma.
    sqlite3* db = direct().db;
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT * FROM palabras WHERE palabra = ? AND idioma = ?", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so both strings
        // must stay alive until the statement is finalized.
        sqlite3_bind_text(stmt, 1, palabra, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, idioma, -1, SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) found = true;
    }
    // After a failed prepare stmt is null, which sqlite3_finalize accepts; the check then goes on
    // to Hunspell.
    sqlite3_finalize(stmt);
    if (found) return true;
    if (Hunspell_spell(h, palabra)) return true;
    char** list = nullptr;
    int n = Hunspell_suggest(h, &list, palabra);
    // A suggestion counts when its first five bytes equal the guess: "parque" starts with "parqu",
    // so that guess is accepted. Five bytes of palabra are read, so a guess must not be shorter.
    for (int i = 0; i < n && !found; ++i) found = std::string(list[i]).compare(0, 5, palabra, 5) == 0;
    Hunspell_free_list(h, &list, n);
    return found;
}

struct Guess {
    const char* palabra;
    bool accepted;
};
// In the database; known to the Spanish checker only; extended by the suggestion "parque";
// refused.
const Guess kGuesses[] = {{"perro", true}, {"casas", true}, {"parqu", true}, {"qzxvw", false}};
// Indexed together with kGuesses; a new guess needs a name at the same place and a wider
// DenseRange in both benchmarks.
const char* const kGuessNames[] = {"database", "checker", "suggestion", "refused"};

void BM_ExistePalabra_Ours(benchmark::State& state) {
    const Guess& g = kGuesses[state.range(0)];
    state.SetLabel(kGuessNames[state.range(0)]);
    Diccionario& d = dic();
    // One untimed call proves that the word takes the expected answer. After SkipWithError the
    // timing loop doesn't run, so a wrong answer yields an error and no figure.
    if (d.existePalabra(g.palabra, "es") != g.accepted) state.SkipWithError("unexpected answer");
    for (auto _ : state) benchmark::DoNotOptimize(d.existePalabra(g.palabra, "es"));
}
BENCHMARK(BM_ExistePalabra_Ours)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ExistePalabra_Floor(benchmark::State& state) {
    const Guess& g = kGuesses[state.range(0)];
    state.SetLabel(kGuessNames[state.range(0)]);
    setUp();
    // Fetched before the loop so that opening the files isn't timed; inside directCheck, direct()
    // then costs only its null test.
    Hunhandle* es = direct().es;
    if (directCheck(g.palabra, "es", es) != g.accepted) state.SkipWithError("unexpected answer");
    for (auto _ : state) benchmark::DoNotOptimize(directCheck(g.palabra, "es", es));
}
BENCHMARK(BM_ExistePalabra_Floor)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// --- buscarPalabra: a fresh word (empty pattern), and all four green flags ---

void BM_BuscarPalabra_Ours(benchmark::State& state) {
    bool flags = state.range(0) == 1;
    state.SetLabel(flags ? "four flags" : "empty pattern");
    Diccionario& d = dic();
    engine::ValueVector excluidas;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flags ? d.buscarPalabra("p", "perro", true, true, true, true, excluidas, "es")
                                       : d.buscarPalabra("", "", false, false, false, false, excluidas, "es"));
    }
}
BENCHMARK(BM_BuscarPalabra_Ours)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Reads every matching row before picking one at random, so the time grows with the number of
// matches.
std::string directPick(const std::string& sql, const std::vector<std::string>& values) {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_prepare_v2(direct().db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            // SQLite numbers placeholders from 1, so values[0] goes to the first question mark.
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_STATIC);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    // The fixed word for an empty result also keeps the remainder from dividing by zero.
    return rows.empty() ? "aaaaa" : rows[static_cast<std::size_t>(std::rand()) % rows.size()];
}

void BM_BuscarPalabra_Floor(benchmark::State& state) {
    bool flags = state.range(0) == 1;
    state.SetLabel(flags ? "four flags" : "empty pattern");
    setUp();
    std::string sql = "SELECT * FROM palabras_buenas WHERE idioma = ? AND palabra LIKE ?";
    std::vector<std::string> values{"es", flags ? "p%" : "%"};
    if (flags) {
        sql += " AND palabra LIKE ? AND palabra LIKE ? AND palabra LIKE ? AND palabra LIKE ?";
        // In the order of the placeholders just added. With "p%" they spell "perro" letter by
        // letter: "__r__" fixes the length at five, which makes "%r_" the fourth letter and "%o"
        // the fifth.
        values.insert(values.end(), {"_e%", "__r__", "%r_", "%o"});
    }
    for (auto _ : state) benchmark::DoNotOptimize(directPick(sql, values));
}
BENCHMARK(BM_BuscarPalabra_Floor)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#include "core/dictionary/Diccionario.h"

#include <hunspell.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/io/FileUtils.h"

namespace {

// What buscarPalabra answers when it has no usable word.
const char* const kSinPalabra = "aaaaa";

// The six spell-checker files, in the order they are copied, with the log line written before
// the copy (the asset's path) and after it (the copy's path).
struct ArchivoCorrector {
    const char* asset;
    const char* logAntes;
    const char* logDespues;
};
const ArchivoCorrector kArchivosCorrectores[] = {
    {"idiomas/es.aff", "dbPathAff %s", "dbPathAff2 %s"},     {"idiomas/es.dic", "dbPathDic %s", "dbPathDic2 %s"},
    {"idiomas/en.aff", "dbPathAffEN %s", "dbPathAffEN2 %s"}, {"idiomas/en.dic", "dbPathDicEN %s", "dbPathDicEN2 %s"},
    {"idiomas/nl.aff", "dbPathAffNL %s", "dbPathAffNL2 %s"}, {"idiomas/nl.dic", "dbPathDicNL %s", "dbPathDicNL2 %s"},
};

// The path of the copy of an asset in the writable folder: its bare file name there.
std::string rutaCopia(const std::string& asset) {
    auto barra = asset.find_last_of('/');
    return engine::FileUtils::getInstance().getWritablePath() +
           (barra == std::string::npos ? asset : asset.substr(barra + 1));
}

// Copies all bytes of the asset over its copy in the writable folder. An unreadable asset gives
// an empty copy; a copy that cannot be opened for writing is left as it stands.
void copiar(const std::string& rutaAsset, const std::string& copia) {
    engine::FileUtils::getInstance().copyFile(rutaAsset, copia);
}

void bindTexto(sqlite3_stmt* stmt, int indice, const std::string& texto) {
    sqlite3_bind_text(stmt, indice, texto.data(), static_cast<int>(texto.size()), SQLITE_STATIC);
}

const char* siNo(bool valor) {
    return valor ? "SI" : "NO";
}

}  // namespace

Diccionario* Diccionario::instancia = nullptr;

Diccionario* Diccionario::getInstance() {
    if (!instancia) instancia = new Diccionario();
    return instancia;
}

void Diccionario::resetForTests() {
    if (!instancia) return;
    for (auto& [sql, stmt] : instancia->preparadas) sqlite3_finalize(stmt);
    sqlite3_close(instancia->db);
    for (Hunhandle* h : {instancia->correctorEs, instancia->correctorEn, instancia->correctorNl}) {
        if (h) Hunspell_destroy(h);
    }
    delete instancia;
    instancia = nullptr;
}

Diccionario::Diccionario() {
    auto& files = engine::FileUtils::getInstance();

    std::string rutaDb = files.fullPathForFilename("dicc.db");
    engine::log("ruta %s", rutaDb.c_str());
    std::string copiaDb = rutaCopia("dicc.db");
    copiar(rutaDb, copiaDb);
    int resultado = sqlite3_open(copiaDb.c_str(), &db);
    if (resultado != SQLITE_OK) engine::log("open database failed,  number%d", resultado);

    std::vector<std::string> copias;
    for (const auto& archivo : kArchivosCorrectores) {
        std::string rutaAsset = files.fullPathForFilename(archivo.asset);
        engine::log(archivo.logAntes, rutaAsset.c_str());
        std::string copia = rutaCopia(archivo.asset);
        copiar(rutaAsset, copia);
        engine::log(archivo.logDespues, copia.c_str());
        copias.push_back(copia);
    }

    correctorEs = Hunspell_create(copias[0].c_str(), copias[1].c_str());
    correctorEn = Hunspell_create(copias[2].c_str(), copias[3].c_str());
    correctorNl = Hunspell_create(copias[4].c_str(), copias[5].c_str());
}

Diccionario::~Diccionario() {}

sqlite3_stmt* Diccionario::preparada(const std::string& sql, int& resultado) {
    auto encontrada = preparadas.find(sql);
    if (encontrada != preparadas.end()) {
        resultado = SQLITE_OK;
        return encontrada->second;
    }
    sqlite3_stmt* stmt = nullptr;
    resultado = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    if (resultado != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (preparadas.size() >= kMaxPreparadas) {
        for (auto& [texto, vieja] : preparadas) sqlite3_finalize(vieja);
        preparadas.clear();
    }
    preparadas.emplace(sql, stmt);
    return stmt;
}

// One run of a kept statement: reset and its bindings cleared when the run ends, so that it
// keeps no pointer into the texts bound for this run.
class Diccionario::Consulta {
public:
    Consulta(Diccionario& diccionario, const std::string& sql) : stmt(diccionario.preparada(sql, resultado)) {}
    ~Consulta() {
        if (!stmt) return;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    sqlite3_stmt* const stmt;
    int resultado = SQLITE_OK;
};

Hunhandle* Diccionario::corrector(const std::string& idioma) const {
    if (idioma == "en") return correctorEn;
    if (idioma == "nl") return correctorNl;
    return correctorEs;
}

bool Diccionario::existePalabra(const std::string& palabra, const std::string& idioma) {
    engine::log("existePalabra %s idioma %s", palabra.c_str(), idioma.c_str());

    int filas = 0;
    int columnas = 0;
    {
        static const std::string kSql = "SELECT * FROM palabras WHERE palabra = ? AND idioma = ?";
        Consulta consulta(*this, kSql);
        if (sqlite3_stmt* stmt = consulta.stmt) {
            bindTexto(stmt, 1, palabra);
            bindTexto(stmt, 2, idioma);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++filas;
                columnas = sqlite3_column_count(stmt);
            }
        }
    }
    engine::log("row is %d,column is %d", filas, columnas);
    if (filas > 0) return true;

    Hunhandle* h = corrector(idioma);
    if (idioma == "en")
        engine::log("SPELL en ingles %s", palabra.c_str());
    else if (idioma == "nl")
        engine::log("SPELL en holandes %s", palabra.c_str());
    int aceptada = Hunspell_spell(h, palabra.c_str());
    engine::log("palabra %s Resul %d", palabra.c_str(), aceptada);
    if (aceptada != 0) return true;

    // A guess that a suggestion extends (or one that differs from it only after the fifth byte)
    // is accepted; an accented letter among the first five characters is a different byte.
    char** sugerencias = nullptr;
    int cuantas = Hunspell_suggest(h, &sugerencias, palabra.c_str());
    bool encontrada = false;
    for (int i = 0; i < cuantas && !encontrada; ++i) {
        engine::log("palabra sin acentos \"%s\" \"%s\" ", sugerencias[i], palabra.c_str());
        encontrada = std::strncmp(sugerencias[i], palabra.c_str(), 5) == 0;
    }
    Hunspell_free_list(h, &sugerencias, cuantas);
    return encontrada;
}

std::string Diccionario::buscarPalabra(const std::string& prefijo, const std::string& patron, bool verde1, bool verde2,
                                       bool verde3, bool verde4, const engine::ValueVector& excluidas,
                                       const std::string& idioma) {
    engine::log("puntosverdessss: %s %s %s %s", siNo(verde1), siNo(verde2), siNo(verde3), siNo(verde4));

    std::string sql = "SELECT * FROM palabras_buenas WHERE idioma = ? AND palabra LIKE ?";
    std::vector<std::string> valores{idioma, prefijo + "%"};
    if (!patron.empty()) {
        // The LIKE pattern that puts the letter of `patron` at positions 1 to 4 of the word. A
        // pattern too short to hold that position adds no condition for it.
        struct Verde {
            bool activo;
            std::size_t posicion;
            const char* antes;
            const char* despues;
        };
        const Verde verdes[] = {
            {verde1, 1, "_", "%"}, {verde2, 2, "__", "__"}, {verde3, 3, "%", "_"}, {verde4, 4, "%", ""}};
        for (const auto& verde : verdes) {
            if (!verde.activo || verde.posicion >= patron.size()) continue;
            sql += " AND palabra LIKE ?";
            valores.push_back(verde.antes + std::string(1, patron[verde.posicion]) + verde.despues);
        }
    }
    for (const auto& excluida : excluidas) {
        sql += " AND palabra NOT LIKE ?";
        valores.push_back(excluida.asString());
    }
    engine::log("sqlstr %s", sql.c_str());

    std::vector<std::string> palabras;
    {
        Consulta consulta(*this, sql);
        int resultado = consulta.resultado;
        if (sqlite3_stmt* stmt = consulta.stmt) {
            for (std::size_t i = 0; i < valores.size(); ++i) bindTexto(stmt, static_cast<int>(i + 1), valores[i]);
            while ((resultado = sqlite3_step(stmt)) == SQLITE_ROW) {
                const unsigned char* texto = sqlite3_column_text(stmt, 1);
                palabras.emplace_back(texto ? reinterpret_cast<const char*>(texto) : "");
            }
        }
        if (resultado != SQLITE_DONE) {
            std::printf("error: %s!\n", sqlite3_errmsg(db));
            std::fflush(stdout);
        }
    }

    if (palabras.empty()) return kSinPalabra;
    const std::string& palabra = palabras[static_cast<std::size_t>(engine::Random::next()) % palabras.size()];
    if (palabra.find('-') != std::string::npos) return kSinPalabra;
    engine::log("devolvemos la palabra %s", palabra.c_str());
    return palabra;
}

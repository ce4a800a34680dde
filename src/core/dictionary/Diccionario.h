#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/engine/base/Value.h"

struct sqlite3;
struct sqlite3_stmt;
struct Hunhandle;

// The word dictionary of the three game languages ("es", "en", "nl"): a SQLite word database
// (table `palabras`: the accepted words; table `palabras_buenas`: the words the bot may play)
// and one Hunspell spell checker per language. Created on first use on the main thread and kept
// for the rest of the process.
class Diccionario {
public:
    // The instance, created on the first call: the word data is copied from the assets into the
    // writable folder, the database copy is opened and the three checkers are built from the
    // copies.
    static Diccionario* getInstance();

    // Releases the instance so that the next getInstance() builds a fresh one from the current
    // assets and writable folder. Only tests call it.
    static void resetForTests();

    virtual ~Diccionario();

    // Whether the guess is an accepted word of the language: the database knows it, or the
    // language's checker accepts it, or one of the checker's suggestions begins with the same
    // five bytes.
    bool existePalabra(const std::string& palabra, const std::string& idioma);

    // A word of `palabras_buenas` for the bot: of the language, beginning with `prefijo` and,
    // when `patron` is not empty, holding the letter of `patron` at each position 1 to 4 whose
    // flag is set; never one of `excluidas` (read as LIKE patterns). "aaaaa" when no usable word
    // was found.
    std::string buscarPalabra(const std::string& prefijo, const std::string& patron, bool verde1, bool verde2,
                              bool verde3, bool verde4, const engine::ValueVector& excluidas,
                              const std::string& idioma);

private:
    Diccionario();
    Diccionario(const Diccionario&) = delete;
    Diccionario& operator=(const Diccionario&) = delete;

    // The checker of the language: exactly "en" English, exactly "nl" Dutch, anything else
    // Spanish.
    Hunhandle* corrector(const std::string& idioma) const;

    // The statement of a query text, prepared on its first use and kept (preparing costs more
    // than running the query); null, with the result code, when it cannot be prepared. The
    // caller resets it after use (Consulta does).
    sqlite3_stmt* preparada(const std::string& sql, int& resultado);
    class Consulta;

    static Diccionario* instancia;

    sqlite3* db = nullptr;
    Hunhandle* correctorEs = nullptr;
    Hunhandle* correctorEn = nullptr;
    Hunhandle* correctorNl = nullptr;
    // By query text; finalized with the connection. The bot's queries differ only by their
    // number of conditions, so few texts occur; past kMaxPreparadas the kept ones are dropped.
    std::map<std::string, sqlite3_stmt*> preparadas;
    static constexpr std::size_t kMaxPreparadas = 64;
};

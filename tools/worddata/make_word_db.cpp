// Builds the word database of the game from plain word lists (one word a line, UTF-8).
//
//   make_word_db OUT.db LANG WORDLIST AFF DIC [LANG WORDLIST AFF DIC ...]
//
// For every language, table `palabras` gets each word of the list that is five letters a to z
// (Spanish words are first folded to a to z: accents removed and u-diaeresis to u, since the
// game's keyboard has only the 26 letters; a word with any other letter, such as n-tilde, is
// left out, because folding it would make another word). Table `palabras_buenas`, the bot's
// words, gets those of them that the language's spell checker accepts as the list writes them.
// Words with capitals (proper nouns) never qualify. The database is written to a temporary
// file and moved over OUT.db only when complete.
#include <hunspell.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct Folding {
    const char* utf8;
    char letter;
};
// The Spanish letters that fold to a to z.
const Folding kSpanishFolding[] = {{"\xc3\xa1", 'a'}, {"\xc3\xa9", 'e'}, {"\xc3\xad", 'i'},
                                   {"\xc3\xb3", 'o'}, {"\xc3\xba", 'u'}, {"\xc3\xbc", 'u'}};

// The word written with a to z only, or "" when it holds any other character.
std::string foldToKeyboard(const std::string& word, bool spanish) {
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        char c = word[i];
        if (c >= 'a' && c <= 'z') {
            out += c;
            ++i;
            continue;
        }
        bool folded = false;
        if (spanish) {
            for (const auto& f : kSpanishFolding) {
                if (word.compare(i, 2, f.utf8) == 0) {
                    out += f.letter;
                    i += 2;
                    folded = true;
                    break;
                }
            }
        }
        if (!folded) return "";
    }
    return out;
}

struct Entry {
    std::string word;
    bool good;
};

bool exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << "make_word_db: " << (error ? error : "?") << " in: " << sql << "\n";
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool insertAll(sqlite3* db, const char* table, const std::string& language, const std::vector<Entry>& entries,
               bool goodOnly) {
    std::string sql = std::string("INSERT INTO ") + table + " (palabra, idioma) VALUES (?, ?)";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (const auto& entry : entries) {
        if (goodOnly && !entry.good) continue;
        sqlite3_bind_text(stmt, 1, entry.word.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, language.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE) ok = false;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return ok;
}

// The five-letter words of one language's list, sorted, each once; a folded word is good when
// any of the list's spellings that give it is accepted by the checker.
bool readLanguage(const std::string& language, const std::string& listPath, const std::string& aff,
                  const std::string& dic, std::vector<Entry>& entries) {
    std::ifstream list(listPath);
    if (!list) {
        std::cerr << "make_word_db: cannot read " << listPath << "\n";
        return false;
    }
    if (!std::filesystem::is_regular_file(aff) || !std::filesystem::is_regular_file(dic)) {
        std::cerr << "make_word_db: cannot read " << aff << " or " << dic << "\n";
        return false;
    }
    Hunhandle* checker = Hunspell_create(aff.c_str(), dic.c_str());
    std::set<std::string> all;
    std::set<std::string> good;
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string word = foldToKeyboard(line, language == "es");
        if (word.size() != 5) continue;
        all.insert(word);
        if (line.find('-') == std::string::npos && Hunspell_spell(checker, line.c_str()) != 0) good.insert(word);
    }
    Hunspell_destroy(checker);
    for (const auto& word : all) entries.push_back({word, good.count(word) > 0});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::cerr << "usage: make_word_db OUT.db LANG WORDLIST AFF DIC [LANG WORDLIST AFF DIC ...]\n";
        return 2;
    }
    std::string out = argv[1];
    std::string temporary = out + ".tmp";
    std::filesystem::remove(temporary);

    sqlite3* db = nullptr;
    if (sqlite3_open(temporary.c_str(), &db) != SQLITE_OK) {
        std::cerr << "make_word_db: cannot create " << temporary << "\n";
        sqlite3_close(db);
        return 1;
    }
    bool ok = exec(db,
                   "CREATE TABLE palabras (id INTEGER PRIMARY KEY, palabra TEXT, idioma TEXT);"
                   "CREATE TABLE palabras_buenas (id INTEGER PRIMARY KEY, palabra TEXT, idioma TEXT);"
                   "BEGIN;");
    for (int i = 2; ok && i + 3 < argc; i += 4) {
        std::string language = argv[i];
        std::vector<Entry> entries;
        ok = readLanguage(language, argv[i + 1], argv[i + 2], argv[i + 3], entries) &&
             insertAll(db, "palabras", language, entries, false) &&
             insertAll(db, "palabras_buenas", language, entries, true);
        if (ok) {
            std::size_t goodCount = 0;
            for (const auto& entry : entries) goodCount += entry.good ? 1 : 0;
            std::cout << "make_word_db: " << language << ": " << entries.size() << " words, " << goodCount
                      << " for the bot\n";
        }
    }
    // The guess check looks words up by word and language; the bot's table keeps its row order.
    ok = ok && exec(db, "COMMIT; CREATE INDEX palabras_palabra_idioma ON palabras (palabra, idioma); VACUUM;");
    sqlite3_close(db);
    if (!ok) {
        std::filesystem::remove(temporary);
        return 1;
    }
    std::filesystem::rename(temporary, out);
    return 0;
}

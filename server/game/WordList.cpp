/*
 * Loads the playable words into one list per language and draws from them at random. The
 * constructor refuses a file that leaves a language without words, which is what lets pick() index
 * its list without checking for an empty one. Lookups pass through language(), so an unknown code
 * ends at the "es" list.
 */
#include "server/game/WordList.h"

#include <algorithm>
#include <stdexcept>

#include "server/game/Database.h"

namespace gameserver {

namespace {

constexpr const char* kLanguages[] = {"es", "en", "nl"};

bool playable(const std::string& word) {
    return word.size() == 5 && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

WordList::WordList(const std::string& path) {
    Database db(path, true);
    Query q(db, "SELECT palabra, idioma FROM palabras_buenas ORDER BY id");
    while (q.next()) {
        std::string word = q.text(0);
        if (playable(word)) words_[q.text(1)].push_back(std::move(word));
    }
    // Indexing with [] creates an empty list for a language the query never returned, so a missing
    // language and one with no playable word fail alike.
    for (const char* lang : kLanguages) {
        if (words_[lang].empty()) throw std::runtime_error(path + " holds no word of the language " + lang);
    }
}

std::string WordList::language(const std::string& requested) {
    for (const char* lang : kLanguages) {
        if (requested == lang) return requested;
    }
    return "es";
}

const std::vector<std::string>& WordList::words(const std::string& lang) const {
    return words_.at(language(lang));
}

const std::string& WordList::pick(const std::string& lang, const std::vector<std::string>& used,
                                  std::mt19937_64& random) const {
    const std::vector<std::string>& all = words(lang);
    std::uniform_int_distribution<std::size_t> draw(0, all.size() - 1);
    // A few draws find a fresh word unless nearly all are used; then walk on from a draw.
    std::size_t start = draw(random);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string& w = all[attempt == 0 ? start : draw(random)];
        if (std::find(used.begin(), used.end(), w) == used.end()) return w;
    }
    // Visits each index once, wrapping at the end: with 5 words and start 3 the order is 3, 4, 0,
    // 1, 2. A free word is therefore found if one exists.
    for (std::size_t k = 0; k < all.size(); ++k) {
        const std::string& w = all[(start + k) % all.size()];
        if (std::find(used.begin(), used.end(), w) == used.end()) return w;
    }
    return all[start];
}

}  // namespace gameserver

#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

namespace gameserver {

// The words games are played with: the table palabras_buenas(id, palabra, idioma) of the word
// database the app ships, read once. Only words of five letters a-z are kept.
class WordList {
public:
    // Throws std::runtime_error when the file cannot be read or holds no word of a language.
    explicit WordList(const std::string& path);

    // "es", "en" and "nl"; anything else is played as "es".
    static std::string language(const std::string& requested);

    // A random word of the language that is not among `used` (when every word is used, any).
    const std::string& pick(const std::string& language, const std::vector<std::string>& used,
                            std::mt19937_64& random) const;

    const std::vector<std::string>& words(const std::string& language) const;

private:
    std::map<std::string, std::vector<std::string>> words_;
};

}  // namespace gameserver

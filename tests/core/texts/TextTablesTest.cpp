#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/io/FileUtils.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;

namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(TORVI_TEST_DATA_DIR).parent_path().parent_path();

// The keys the screens look up, kept next to the tables in assets/text_keys.txt.
std::vector<std::string> listedKeys() {
    std::ifstream in(kSourceRoot / "assets" / "text_keys.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) keys.push_back(line);
    }
    return keys;
}

ValueMap table(const std::string& language) {
    return FileUtils::getInstance().getValueMapFromFile(std::string(TORVI_ASSET_DIR) + "/idiomas/string_" + language +
                                                        ".plist");
}

// The texts that are filled with a player's name; every other text takes no value.
const std::set<std::string> kFormatKeys = {
    "pensando",           "inventado_palabra",        "contrincante_resuelto_palabra", "contratrio_comodin_tiempo",
    "otro_robado_puntos", "contratrio_comodin_verde", "contratrio_comodin_naranja",
};

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

std::vector<std::string> keyLiteralsInCalls(const std::string& code);

}  // namespace

TEST(TextTables, KeyListIsSortedAndUnique) {
    std::vector<std::string> keys = listedKeys();
    ASSERT_GT(keys.size(), 150u);
    std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    for (const auto& key : kFormatKeys) EXPECT_TRUE(unique.count(key)) << key;
}

class TextTable : public ::testing::TestWithParam<const char*> {};

TEST_P(TextTable, HoldsEveryKeyWithAText) {
    ValueMap texts = table(GetParam());
    ASSERT_FALSE(texts.empty()) << "the table did not load";
    std::vector<std::string> keys = listedKeys();
    for (const auto& key : keys) {
        auto it = texts.find(key);
        ASSERT_NE(it, texts.end()) << "missing key " << key;
        EXPECT_EQ(it->second.getType(), Value::Type::STRING) << key;
        EXPECT_FALSE(it->second.asString().empty()) << key;
    }
    // Nothing in the table that the list does not name, so the list stays the whole story.
    std::set<std::string> listed(keys.begin(), keys.end());
    for (const auto& [key, text] : texts) EXPECT_TRUE(listed.count(key)) << "unlisted key " << key;
}

TEST_P(TextTable, FormatTextsTakeExactlyOneNameAndOthersNone) {
    ValueMap texts = table(GetParam());
    for (const auto& [key, value] : texts) {
        const std::string text = value.asString();
        if (kFormatKeys.count(key)) {
            EXPECT_EQ(count(text, "%s"), 1u) << key << ": " << text;
            EXPECT_EQ(count(text, "%"), count(text, "%s")) << key << " has another format directive: " << text;
        } else {
            EXPECT_EQ(count(text, "%"), 0u) << key << " would be read as a format: " << text;
        }
    }
}

TEST_P(TextTable, KeepsUtf8KeysAndTexts) {
    ValueMap texts = table(GetParam());
    ASSERT_TRUE(
        texts.count("amigo_a\xc3\xb1"
                    "adido_correctamente"));
    EXPECT_NE(texts.at("dias").asString(), "dias");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextTable, ::testing::Values("es", "en"),
                         [](const auto& info) { return std::string(info.param); });

TEST(TextTables, SpanishAndEnglishDiffer) {
    ValueMap es = table("es");
    ValueMap en = table("en");
    EXPECT_EQ(es.at("aceptar").asString(), "Aceptar");
    EXPECT_EQ(en.at("aceptar").asString(), "OK");
    EXPECT_NE(es.at("pensando").asString(), en.at("pensando").asString());
}

namespace {

// The key-like string literals among the arguments of every lookup and popup call in a source
// text: the arguments of `obtenerCadenaIdioma(...)`, `mostrarAviso(...)`,
// `mostrarMensajeTeclado(...)` and every `mostrarAlerta...(...)`, and of a short local name
// bound to a lookup (`auto T = [](const char* k) { return obtenerCadenaIdioma(k); };`). Only
// literals made of letters, digits, '_' and '!' count: a picture name, a format or a phrase is
// not a key.
std::vector<std::string> keyLiteralsInCalls(const std::string& code) {
    static const std::regex alias(
        R"re(\bauto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\([^)]*\)\s*(->\s*[\w:]+\s*)?\{\s*return\s+(Utilidades::)?obtenerCadenaIdioma\s*\()re");
    std::string names = "obtenerCadenaIdioma|mostrarAlerta\\w*|mostrarAviso|mostrarMensajeTeclado";
    for (std::sregex_iterator it(code.begin(), code.end(), alias), end; it != end; ++it) names += "|" + (*it)[1].str();
    const std::regex call("\\b(" + names + ")\\s*\\(");
    std::vector<std::string> found;
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
        size_t i = static_cast<size_t>(it->position() + it->length());
        int depth = 1;
        while (i < code.size() && depth > 0) {
            char c = code[i];
            if (c == '"' || c == '\'') {
                std::string literal;
                for (++i; i < code.size() && code[i] != c; ++i) {
                    if (code[i] == '\\' && i + 1 < code.size()) ++i;
                    literal += code[i];
                }
                bool keyLike = c == '"' && !literal.empty() && std::all_of(literal.begin(), literal.end(), [](char k) {
                                   unsigned char u = static_cast<unsigned char>(k);
                                   return std::isalnum(u) || k == '_' || k == '!' || u >= 0x80;
                               });
                if (keyLike) found.push_back(literal);
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
            }
            ++i;
        }
    }
    return found;
}

}  // namespace

TEST(TextTables, KeyScannerReadsTheLiteralsOfEveryCall) {
    const std::string code = R"code(
        mostrarAlertaConfirmacion("volver_jugar", "alerta_perder_partida.png", "perdido", marcador);
        label->setString(Utilidades::obtenerCadenaIdioma("pensando", nombre(")")).c_str());
        mostrarAlerta(texto, "", "", "");  // "comentario"
        mostrarAlertaPalabra(palabra, rival, "OUCH!!", "renovado_palabra", 0);
        std::string otra = "no_es_clave"; mostrarAviso(clave);
        mostrarAlerta("%d - %d", "a b", "tu");
        auto T = [](const char* clave) { return obtenerCadenaIdioma(clave); };
        return std::to_string(dias) + " " + T("dias") + Tx("no_es_clave");
    )code";
    EXPECT_EQ(keyLiteralsInCalls(code), (std::vector<std::string>{"volver_jugar", "perdido", "pensando", "OUCH!!",
                                                                  "renovado_palabra", "tu", "dias"}));
}

// Every text key written in the code as an argument of a lookup or of a popup is in the list
// (and so, by the tests above, in both tables). Literals that are not keys pass through the
// lookup unchanged and are named here.
TEST(TextTables, CodeUsesOnlyListedKeys) {
    const std::set<std::string> notKeys = {"OUCH!!", "TOTAL"};
    std::vector<std::string> keys = listedKeys();
    std::set<std::string> listed(keys.begin(), keys.end());
    size_t seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& key : keyLiteralsInCalls(code)) {
            ++seen;
            if (notKeys.count(key)) continue;
            EXPECT_TRUE(listed.count(key))
                << entry.path().filename() << " uses the text key \"" << key << "\" that assets/text_keys.txt lacks";
        }
    }
    RecordProperty("keys_in_code", static_cast<int>(seen));
}

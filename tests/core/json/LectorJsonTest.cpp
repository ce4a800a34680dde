#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/LectorJson.h"
#include "platform/engine/base/Json.h"

namespace {

// Nested arrays and objects, `depth` levels deep, around one number.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += "1";
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
    return text;
}

int parsearConLongitud(rapidjson::Document& d, std::string texto) {
    return LectorJson::parsear(d, texto.data(), texto.size());
}

int parsearEnSitio(rapidjson::Document& d, std::string texto) {
    // The document's texts point into the kept text, so it must not move (as a short text
    // inside a growing vector would).
    static std::deque<std::string> guardados;
    guardados.push_back(std::move(texto));
    return LectorJson::parsearEnSitio(d, guardados.back().data());
}

TEST(LectorJson, BothParsesTakeOneValueAndRefuseNestingBeyondTheLimit) {
    for (auto parsear : {parsearConLongitud, parsearEnSitio}) {
        rapidjson::Document d;
        ASSERT_EQ(parsear(d, R"({"antes":"si"})"), 0);
        EXPECT_EQ(parsear(d, nested(engine::kMaxJsonDepth)), 0);
        EXPECT_TRUE(d.IsArray());

        ASSERT_EQ(parsear(d, R"({"antes":"si"})"), 0);
        for (const std::string& malo : {nested(engine::kMaxJsonDepth + 1), std::string(100000, '['),
                                        std::string("{\"a\":1,}"), std::string("{} []"), std::string("")}) {
            EXPECT_NE(parsear(d, malo), 0) << malo.substr(0, 20);
            // A failed parse leaves the document as it was.
            EXPECT_STREQ(LectorJson::textoPuntero(d, "antes"), "si");
        }
    }
    rapidjson::Document d;
    EXPECT_NE(LectorJson::parsear(d, nullptr, 0), 0);
    EXPECT_NE(LectorJson::parsearEnSitio(d, nullptr), 0);
}

TEST(LectorJson, TheParseInPlaceDecodesEscapesAndKeepsNulsInsideTexts) {
    std::string texto = R"({"a":"x\"y\u00f1\u0000z","b\n":[1,"\t"]})";
    rapidjson::Document d;
    ASSERT_EQ(LectorJson::parsearEnSitio(d, texto.data()), 0);
    EXPECT_EQ(LectorJson::texto(d, "a"), std::string("x\"y\xc3\xb1\0z", 7));
    EXPECT_EQ(LectorJson::contar(d, "b\n"), 2);
    EXPECT_EQ(LectorJson::comoTexto(*LectorJson::elemento(d, "b\n", 1), ""), "\t");
}

// Miembros must find what a search from the first member finds, whatever order the members of
// each object come in: the objects below change order, repeat names and add unknown ones, so
// that the order kept from one object is wrong for the next.
TEST(LectorJson, MembersFoundInOneWalkAreTheFirstOfEachName) {
    static constexpr std::array<std::string_view, 4> kNombres{"ab", "ba", "c", "larga"};
    const LectorJson::Claves claves(kNombres);
    const char* objetos[] = {
        R"({"ab":1,"ba":2,"c":3,"larga":4})",
        R"({"larga":4,"c":3,"ba":2,"ab":1})",
        R"({"ba":1,"ab":2,"otra":0,"c":null})",
        R"({"ab":1,"ab":2,"ba":3,"ba":4})",
        R"({"x":1,"y":2,"ab":5})",
        R"({"ab":1,"ba":2,"c":3,"larga":4})",
        R"({})",
        R"([1,2])",
        R"("ab")",
    };
    for (const char* texto : objetos) {
        rapidjson::Document d;
        ASSERT_EQ(parsearConLongitud(d, texto), 0) << texto;
        LectorJson::Miembros m(claves, d);
        for (std::size_t i = 0; i < kNombres.size(); ++i) {
            const std::string nombre(kNombres[i]);
            EXPECT_EQ(m[i], LectorJson::buscar(d, nombre.c_str())) << texto << " " << nombre;
        }
    }
}

TEST(LectorJson, ReadersOfAFoundMemberGiveTheDefaultsOfAnAbsentOne) {
    rapidjson::Document d;
    ASSERT_EQ(parsearConLongitud(d, R"({"n":"12ab","t":7,"l":["a",2],"x":null})"), 0);
    const rapidjson::Value* ausente = nullptr;
    EXPECT_EQ(LectorJson::numero(ausente, -1), -1);
    EXPECT_EQ(LectorJson::numero(LectorJson::buscar(d, "n"), -1), 12);
    EXPECT_EQ(LectorJson::numero(LectorJson::buscar(d, "x"), -1), 0);
    EXPECT_EQ(LectorJson::texto(ausente, "def"), "def");
    EXPECT_EQ(LectorJson::texto(LectorJson::buscar(d, "t"), "def"), "def");
    EXPECT_EQ(LectorJson::numero64(ausente, 9), 9);
    EXPECT_EQ(LectorJson::cuatroTextos(LectorJson::buscar(d, "l"), "0"),
              (engine::ValueVector{engine::Value("a"), engine::Value("2"), engine::Value("0"), engine::Value("0")}));
    EXPECT_EQ(LectorJson::todosTextos(ausente), engine::ValueVector{});
    EXPECT_FALSE(LectorJson::noNulo(LectorJson::buscar(d, "x")));
    EXPECT_TRUE(LectorJson::noNulo(LectorJson::buscar(d, "t")));
}

// A value parsed in place refers to its text; its copy must not, so that it outlives both the
// text and the record it came from (the library's own copy keeps the references).
TEST(LectorJson, ACopyOwnsItsTextsAndOutlivesTheParsedText) {
    rapidjson::Document destino;
    destino.SetObject();
    {
        std::string texto =
            R"({"lista":[{"idPartida":"m1","nombre":"ana","n":3,"b":true,"z":null,"sub":["x","\u00e1"]}]})";
        rapidjson::Document origen;
        ASSERT_EQ(LectorJson::parsearEnSitio(origen, texto.data()), 0);
        rapidjson::Value copia = LectorJson::copiar(origen["lista"][0], destino.GetAllocator());
        destino.AddMember("copia", copia, destino.GetAllocator());
        // The text and its document go; overwrite the text's memory first to be sure.
        std::fill(texto.begin(), texto.end(), '#');
    }
    const rapidjson::Value& copia = destino["copia"];
    EXPECT_EQ(LectorJson::texto(copia, "idPartida"), "m1");
    EXPECT_EQ(LectorJson::texto(copia, "nombre"), "ana");
    EXPECT_EQ(LectorJson::numero(copia, "n"), 3);
    EXPECT_TRUE(copia["b"].GetBool());
    EXPECT_TRUE(copia["z"].IsNull());
    EXPECT_EQ(LectorJson::todosTextos(copia, "sub"),
              (engine::ValueVector{engine::Value("x"), engine::Value("\xc3\xa1")}));
    std::vector<std::string> nombres;
    for (const auto& m : copia.GetObject()) nombres.emplace_back(m.name.GetString());
    EXPECT_EQ(nombres, (std::vector<std::string>{"idPartida", "nombre", "n", "b", "z", "sub"}));
}

}  // namespace

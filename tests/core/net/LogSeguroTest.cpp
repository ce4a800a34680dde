#include <gtest/gtest.h>

#include "core/net/LogSeguro.h"

namespace {

TEST(LogSeguro, SecretValuesGoAndEverythingElseStays) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {R"({"accion":"login","nombre":"ana","pass":"secret","token":"tk"})",
         R"({"accion":"login","nombre":"ana","pass":"***","token":"***"})"},
        {R"({"correcto":"true","newToken":"n"})", R"({"correcto":"true","newToken":"***"})"},
        {R"({"pass":"a","passNuevo":"b","repetirPass":"c","clave":"d","contrasena":"e"})",
         R"({"pass":"***","passNuevo":"***","repetirPass":"***","clave":"***","contrasena":"***"})"},
        // Any depth, any kind of value, blanks around the colon.
        {R"({"lista":[{"token" : "x\"y"}],"pass":12345,"otro":{"token":{"a":"b]}"}},"fin":1})",
         R"({"lista":[{"token" : "***"}],"pass":"***","otro":{"token":"***"},"fin":1})"},
        // Escaped member names are recognised.
        {R"({"to\u006ben":"abc","p\u0061ss":"zz"})", R"({"to\u006ben":"***","p\u0061ss":"***"})"},
        // A text cut short, and texts that are no JSON at all.
        {R"({"correcto":"true","newToken":"abcdef)", R"({"correcto":"true","newToken":"***")"},
        {R"({"token":)", R"({"token":)"},
        {"<html>token secret</html>", "<html>token secret</html>"},
        // A value that only mentions a secret name is no secret member.
        {R"({"mensaje":"token","accion":"accion_token"})", R"({"mensaje":"token","accion":"accion_token"})"},
        // An empty token reveals nothing and is kept.
        {R"({"token":"","deviceID":"d"})", R"({"token":"","deviceID":"d"})"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LogSeguro::ocultarSecretos(c.in), c.out) << c.in;
}

TEST(LogSeguro, NonAsciiNamesAndJsonTextsHeldAsStrings) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        // The Spanish spelling, in either case and escaped.
        {R"({"contraseña":"s1","CONTRASEÑA":"s2","contrase\u00f1aNueva":"s3","Contraseña2":4})",
         R"({"contraseña":"***","CONTRASEÑA":"***","contrase\u00f1aNueva":"***","Contraseña2":"***"})"},
        // A stored request inside a reply, and one more level inside it.
        {R"({"datos":"{\"idPartida\":\"g1\",\"token\":\"tk\",\"n\":1}","x":2})",
         R"({"datos":"{\"idPartida\":\"g1\",\"token\":\"***\",\"n\":1}","x":2})"},
        {R"(["{\"d\":\"{\\\"pass\\\":\\\"p\\\"}\"}"])", R"(["{\"d\":\"{\\\"pass\\\":\\\"***\\\"}\"}"])"},
        // Cut inside the held text.
        {R"({"datos":"{\"token\":\"abc)", R"({"datos":"{\"token\":\"***\")"},
        // A held text without secrets is kept byte for byte, escapes and all.
        {R"({"datos":"{\"a\":\"\u00e9\\/\"}","m":"dijo \"hola\""})",
         R"({"datos":"{\"a\":\"\u00e9\\/\"}","m":"dijo \"hola\""})"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogSeguro::ocultarSecretos(c.in), c.out) << c.in;
}

TEST(LogSeguro, LogTextsAreCutToTheirBoundAndSaySo) {
    struct Case {
        std::string in;
        std::size_t maximo;
        std::string out;
    } cases[] = {
        {R"({"a":1,"token":"t"})", 100, R"({"a":1,"token":"***"})"},
        {R"({"a":1,"token":"t"})", 20, R"({"a":1,"token":"***"})"},
        // The cut falls inside a secret, which is blanked all the same.
        {R"({"a":1,"token":"secreto-largo","b":2})", 20, R"({"a":1,"token":"***" [... recortado: 37 bytes en total])"},
        {R"({"a":1,"contraseña":"s"})", 22, R"({"a":1,"contraseña":"***" [... recortado: 25 bytes en total])"},
        // Never half a character: "ñ" is two bytes.
        {"{\"n\":\"añb\"}", 9, "{\"n\":\"añ [... recortado: 12 bytes en total]"},
        {"{\"n\":\"añb\"}", 8, "{\"n\":\"a [... recortado: 12 bytes en total]"},
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LogSeguro::recortado(c.in, c.maximo), c.out) << c.in << " " << c.maximo;
}

TEST(LogSeguro, SecretMemberNames) {
    for (const char* nombre : {"token", "newToken", "pass", "passNuevo", "PASS", "clave", "contrasenaNueva"}) {
        EXPECT_TRUE(LogSeguro::esMiembroSecreto(nombre)) << nombre;
    }
    for (const char* nombre : {"nombre", "mail", "deviceID", "idUsuario", "accion"}) {
        EXPECT_FALSE(LogSeguro::esMiembroSecreto(nombre)) << nombre;
    }
}

}  // namespace

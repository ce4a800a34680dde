/*
 * Checks how a chat reply is split into one record for each line, through countListaComentarios
 * and getListaComentarios. Two lists can supply the lines, and each has its own rules for which
 * members are carried over. The written order of a line's members is fixed by the reader and not
 * by the reply, so the tests compare the whole text of each line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/records/ComentarioChat.h"
#include "core/store/BDLocal.h"

namespace {

// getListaComentarios hands over a counted reference, so the pointer has to give it back with
// release instead of deleting the object.
struct Liberar {
    void operator()(engine::Ref* r) const { r->release(); }
};
using LineaPtr = std::unique_ptr<ComentarioChat, Liberar>;

std::string texto(ComentarioChat& linea) {
    return linea.serializeSin({"version", "deviceID", "token"});
}

TEST(ComentarioChat, PlainListLinesTakeIdsByTheNumberRuleAndAlwaysAText) {
    ComentarioChat reply;
    reply.deserialize(R"({"listaComentarios":[)"
                      R"({"fecha":"ayer","texto":"hola","idAmigo":"8","idUsuario":"3","idChat":"c1","jugador":"x"},)"
                      R"({"idChat":5,"texto":null}, {}],)"
                      R"("listaComentariosMulti":[{"texto":"no"}]})");
    // An assertion, because the lines read below exist only if the count is right.
    ASSERT_EQ(reply.countListaComentarios(), 3);
    LineaPtr first(reply.getListaComentarios(0));
    // The text ids "3" and "8" become numbers, and jugador is dropped because lines of the plain
    // list do not carry it.
    EXPECT_EQ(texto(*first), R"({"idChat":"c1","idUsuario":3,"idAmigo":8,"texto":"hola","fecha":"ayer"})");
    EXPECT_STREQ(first->getIdChat(), "c1");
    EXPECT_STREQ(first->getTexto(), "hola");
    // An idChat that is no text is left out, while a null texto still gives an empty one.
    LineaPtr second(reply.getListaComentarios(1));
    EXPECT_EQ(texto(*second), R"({"texto":""})");
    EXPECT_STREQ(second->getIdChat(), "");
    LineaPtr third(reply.getListaComentarios(2));
    EXPECT_EQ(texto(*third), R"({"texto":""})");
    EXPECT_EQ(reply.getListaComentarios(3), nullptr);
}

// esMio is the reverse of esMensajeOtro: only the JSON value true gives 0, any other value shown
// gives 1, and without the member none is written.
TEST(ComentarioChat, NullPlainListFallsBackToTheMultiList) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 21);
    ComentarioChat reply;
    reply.deserialize(R"({"listaComentarios":null,"listaComentariosMulti":[)"
                      R"({"esMensajeOtro":true,"fecha":"f","texto":"a","jugador":"ana","idChat":"m1","idUsuario":4},)"
                      R"({"esMensajeOtro":false,"texto":7},{"esMensajeOtro":"true"},{}]})");
    ASSERT_EQ(reply.countListaComentarios(), 4);
    LineaPtr first(reply.getListaComentarios(0));
    EXPECT_EQ(texto(*first), R"({"idChat":"m1","jugador":"ana","texto":"a","fecha":"f","esMio":0})");
    // A multi line carries no user id: it reads as the player's own.
    EXPECT_EQ(first->getIdUsuario(), 21);
    LineaPtr second(reply.getListaComentarios(1));
    EXPECT_EQ(texto(*second), R"({"esMio":1})");
    LineaPtr third(reply.getListaComentarios(2));
    EXPECT_EQ(texto(*third), R"({"esMio":1})");
    LineaPtr fourth(reply.getListaComentarios(3));
    EXPECT_EQ(texto(*fourth), R"({})");
}

// An empty object under the first name is still chosen over the second list and counts as 0; only
// null or absence moves on.
TEST(ComentarioChat, CountUsesTheFirstPresentListEvenWhenItIsNoArray) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {
        {R"({})", 0},
        {R"({"listaComentarios":{},"listaComentariosMulti":[1]})", 0},
        {R"({"listaComentariosMulti":[1,2]})", 2},
        {R"({"listaComentarios":null,"listaComentariosMulti":null})", 0},
    };
    for (const auto& c : cases) {
        ComentarioChat reply;
        reply.deserialize(c.text);
        EXPECT_EQ(reply.countListaComentarios(), c.count) << c.text;
    }
}

}  // namespace

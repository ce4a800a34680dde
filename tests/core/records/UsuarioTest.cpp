/*
 * Checks the user record in both directions: a request built by setters that append, and a reply
 * whose friend, enemy and user lists are read by index into Amigo objects. The caller owns each
 * object it gets and must release it. An index outside the list gives null, whereas an unusable
 * entry inside it gives an Amigo with default values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/records/Amigo.h"
#include "core/records/Usuario.h"

namespace {

// Lets AmigoPtr drop its reference through release(), as reference-counted objects need, instead
// of deleting the object.
struct Liberar {
    void operator()(engine::Ref* r) const { r->release(); }
};
using AmigoPtr = std::unique_ptr<Amigo, Liberar>;

TEST(Usuario, AddingSettersKeepEveryCopyInCallOrder) {
    Usuario request;
    request.setIdUsuario(5);
    request.setAccion("login");
    request.setNombre("ana");
    request.setPass("x");
    // This adds a second "nombre" and leaves the first in place; the expected text below has both.
    request.setNombre("eva");
    request.setMail("a@b.c");
    request.setOs("android");
    request.setIdioma("es");
    request.setIdJugador2(9);
    // A null pointer is accepted and written as an empty text, again as an added member.
    request.setPass(nullptr);
    EXPECT_EQ(request.serializeSin({"version", "deviceID", "token"}),
              R"({"idUsuario":5,"accion":"login","nombre":"ana","pass":"x","nombre":"eva","mail":"a@b.c",)"
              R"("os":"android","idioma":"es","idJugador2":9,"pass":""})");
}

TEST(Usuario, FriendListsGiveEntriesByTheNumberRule) {
    Usuario reply;
    // Three friends: one complete with a quoted id, one whose name is a number, and one that is no
    // object.
    reply.deserialize(R"({"listaAmigosEncontrados":[{"idUsuario":"15","nombre":"ana","idFB":"f1"},)"
                      R"({"idUsuario":15,"nombre":3}, 7],)"
                      R"("listaEnemigosEncontrados":[{"idUsuario":4,"nombre":"leo","idFB":"f2"}],)"
                      R"("listaUsuariosEncontrados":[{"nombre":"sin id","idFB":"f3"},{}]})");
    ASSERT_EQ(reply.countListaAmigosEncontrados(), 3);
    AmigoPtr first(reply.getListaAmigosEncontrados(0));
    EXPECT_EQ(first->idUsuario, 15);
    EXPECT_EQ(first->nombre, "ana");
    EXPECT_EQ(first->idFB, "f1");
    EXPECT_FALSE(first->invitable);
    // The caller holds the sole reference, so its release frees the object.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    AmigoPtr second(reply.getListaAmigosEncontrados(1));
    EXPECT_EQ(second->idUsuario, 15);
    EXPECT_EQ(second->nombre, "");
    AmigoPtr notAnObject(reply.getListaAmigosEncontrados(2));
    // The bad entry still counts toward the three and yields an object, so an id of 0 has to be
    // expected.
    EXPECT_EQ(notAnObject->idUsuario, 0);
    EXPECT_EQ(reply.getListaAmigosEncontrados(3), nullptr);
    EXPECT_EQ(reply.getListaAmigosEncontrados(-1), nullptr);

    ASSERT_EQ(reply.countListaEnemigosEncontrados(), 1);
    AmigoPtr enemy(reply.getListaEnemigosEncontrados(0));
    EXPECT_EQ(enemy->idUsuario, 4);
    // The reply has "f2" here, but the social id is taken over for the friends list and not for
    // enemies or found users.
    EXPECT_EQ(enemy->idFB, "");

    ASSERT_EQ(reply.countListaUsuariosEncontrados(), 2);
    AmigoPtr found(reply.getListaUsuariosEncontrados(0));
    EXPECT_EQ(found->idUsuario, 0);
    EXPECT_EQ(found->nombre, "sin id");
    EXPECT_EQ(found->idFB, "");
}

TEST(Usuario, ListCountsAreZeroForAnythingButAnArray) {
    // The last two cases have no object at the root: an array and a text that does not parse. The
    // record must stay readable after both.
    for (const char* text : {R"({})", R"({"listaAmigosEncontrados":null})", R"({"listaAmigosEncontrados":{}})",
                             R"({"listaAmigosEncontrados":"[1]"})", R"([[1]])", "not json"}) {
        Usuario reply;
        reply.deserialize(text);
        EXPECT_EQ(reply.countListaAmigosEncontrados(), 0) << text;
        EXPECT_EQ(reply.getListaAmigosEncontrados(0), nullptr) << text;
    }
}

TEST(Amigo, ConstructorTakesTheNameBeforeTheSocialId) {
    // Both texts have the same type, so swapping them would compile without complaint.
    Amigo amigo(3, "nombre", "fb");
    EXPECT_EQ(amigo.idUsuario, 3);
    EXPECT_EQ(amigo.nombre, "nombre");
    EXPECT_EQ(amigo.idFB, "fb");
    EXPECT_FALSE(amigo.invitable);
}

}  // namespace

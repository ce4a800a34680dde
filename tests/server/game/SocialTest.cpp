// Friends and enemies, the user search and the chat.
#include <gtest/gtest.h>

#include "Harness.h"

namespace gameserver::testing {
namespace {

// Three signed-up players act on each other's lists and chats, and each test reads the result back
// through the replies, often from the other player's side as well. The helper names keeps the
// reply's order, so one comparison checks both who is listed and in which order.
class Social : public ::testing::Test {
protected:
    TestServer server{[](Options& o) { o.botDelaySeconds = -1; }};
    Client& client = server.client();
    Account alice = client.signUp("Alicia", "x", "a");
    Account bob = client.signUp("Roberto", "x", "b");
    Account carol = client.signUp("Carolina", "x", "c");

    std::vector<std::string> names(const Reply& r, const char* list) {
        std::vector<std::string> out;
        const rapidjson::Value& v = r[list];
        // A member that is not an array gives an empty result, so a test that must tell an empty
        // list from a missing one checks IsArray itself.
        if (v.IsArray()) {
            for (const rapidjson::Value& e : v.GetArray()) out.push_back(text(e, "nombre"));
        }
        return out;
    }
    // Bare digits, so a caller can send the id as a number or put quotes around it to send it as a
    // text.
    std::string id(const Account& a) { return std::to_string(a.id); }
};

// Adding and removing can both be repeated without a refusal, and the lists read afterwards show
// that the repeat changed nothing.
TEST_F(Social, FriendsAreOneWayAddedOnceAndRemovedAgain) {
    ASSERT_TRUE(client.act(alice, "nuevo_amigo", R"("idNuevoAmigo":)" + id(bob)).ok());
    ASSERT_TRUE(client.act(alice, "nuevo_amigo", R"("idNuevoAmigo":")" + id(bob) + "\"").ok());  // again, as text
    ASSERT_TRUE(client.act(alice, "nuevo_amigo", R"("idNuevoAmigo":)" + id(carol)).ok());
    // Carol gets her social id after Alice added her, and the list below still shows it: it is
    // looked up when the list is read. The name sent here does not replace "Carolina".
    client.act(carol, "guardar_id_fb", R"("idFB":"fb-carol","nombre":"c","mail":"")");
    Reply list = client.act(alice, "listar_amigos");
    ASSERT_TRUE(list.ok());
    // The list is sorted by name: Roberto was added first but comes second, and only once although
    // he was added twice.
    EXPECT_EQ(names(list, "listaAmigosEncontrados"), (std::vector<std::string>{"Carolina", "Roberto"}));
    EXPECT_EQ(text(list["listaAmigosEncontrados"][0], "idFB"), "fb-carol");
    EXPECT_EQ(integer(list["listaAmigosEncontrados"][1], "idUsuario"), bob.id);
    EXPECT_TRUE(names(client.act(bob, "listar_amigos"), "listaAmigosEncontrados").empty());  // one-way

    ASSERT_TRUE(client.act(alice, "eliminar_amigo", R"("idJugador2":)" + id(bob)).ok());
    ASSERT_TRUE(client.act(alice, "eliminar_amigo", R"("idJugador2":)" + id(bob)).ok());
    EXPECT_EQ(names(client.act(alice, "listar_amigos"), "listaAmigosEncontrados"),
              (std::vector<std::string>{"Carolina"}));

    // The player's own id and an unknown id are valid numbers that name no possible friend. Zero
    // is outside the range of ids, so it is refused like a missing field.
    EXPECT_EQ(client.act(alice, "nuevo_amigo", R"("idNuevoAmigo":)" + id(alice)).message(), "error_buscar_usuario");
    EXPECT_EQ(client.act(alice, "nuevo_amigo", R"("idNuevoAmigo":999999)").message(), "error_buscar_usuario");
    EXPECT_EQ(client.act(alice, "nuevo_amigo", R"("idNuevoAmigo":0)").message(), "error_campos");
    EXPECT_EQ(client.act(alice, "nuevo_amigo").message(), "error_campos");
}

// A player is on at most one of the two lists: naming Bob an enemy takes him off the friends, and
// naming him a friend again takes him off the enemies.
TEST_F(Social, AnEnemyIsNoFriendAndAnEmptyListIsNoRefusal) {
    Reply empty = client.act(alice, "listar_enemigos");
    ASSERT_TRUE(empty.ok());
    // Checked on the raw reply because names() would also return nothing for a missing list.
    EXPECT_TRUE(empty["listaEnemigosEncontrados"].IsArray());
    client.act(alice, "nuevo_amigo", R"("idNuevoAmigo":)" + id(bob));
    ASSERT_TRUE(client.act(alice, "nuevo_enemigo", R"("idNuevoEnemigo":)" + id(bob)).ok());
    EXPECT_EQ(names(client.act(alice, "listar_enemigos"), "listaEnemigosEncontrados"),
              (std::vector<std::string>{"Roberto"}));
    EXPECT_TRUE(names(client.act(alice, "listar_amigos"), "listaAmigosEncontrados").empty());
    ASSERT_TRUE(client.act(alice, "nuevo_amigo", R"("idNuevoAmigo":)" + id(bob)).ok());
    EXPECT_TRUE(names(client.act(alice, "listar_enemigos"), "listaEnemigosEncontrados").empty());
    // The trivia product has no server here: no friends there.
    Reply trivia = client.act(alice, "listar_amigos_brelquist");
    ASSERT_TRUE(trivia.ok());
    EXPECT_EQ(trivia["listaAmigosEncontrados"].Size(), 0u);
}

TEST_F(Social, TheSearchFindsNamesHoldingTheTextExceptOnesOwn) {
    client.signUp("Rob_1", "x");
    client.signUp("Robot%", "x");
    // The lower-case "rob" finds "Rob_1" and "Roberto", so the search ignores case.
    Reply r = client.act(alice, "buscar_posibles_amigos", R"("nombre":"rob")");
    ASSERT_TRUE(r.ok()) << r.raw();
    // The built-in accounts are players to be found too ("Rober").
    EXPECT_EQ(names(r, "listaUsuariosEncontrados"), (std::vector<std::string>{"Rob_1", "Rober", "Roberto", "Robot%"}));
    EXPECT_TRUE(r["listaUsuariosEncontrados"][0]["idUsuario"].IsString());  // the id as a text
    // The text is matched as it is, wildcards included.
    EXPECT_EQ(names(client.act(alice, "buscar_posibles_amigos", R"("nombre":"b_")"), "listaUsuariosEncontrados"),
              (std::vector<std::string>{"Rob_1"}));
    // If "%" were a wildcard, "t%" would also find Roberto, who has a t. In the same way "b_"
    // above would also have found Rober and Roberto.
    EXPECT_EQ(names(client.act(alice, "buscar_posibles_amigos", R"("nombre":"t%")"), "listaUsuariosEncontrados"),
              (std::vector<std::string>{"Robot%"}));
    // The only name that fits is the searcher's own, so this counts as finding nobody. An empty
    // text is refused in the same way and does not list every player.
    EXPECT_EQ(client.act(alice, "buscar_posibles_amigos", R"("nombre":"Alicia")").message(), "error_buscar_usuario");
    EXPECT_EQ(client.act(alice, "buscar_posibles_amigos", R"("nombre":"zzzz")").message(), "error_buscar_usuario");
    EXPECT_EQ(client.act(alice, "buscar_posibles_amigos", R"("nombre":"")").message(), "error_buscar_usuario");
}

// Follows one conversation: two lines from Alice, Bob's poll that marks them read, and his answer
// sent three times. The number of lines goes 2, 3, 3, 4.
TEST_F(Social, AChatCarriesTheLatestLinesNewestFirstAndMarksWhatIsUnread) {
    // The game is needed because the unread mark and the time of the last chat are read from its
    // view.
    std::string game = client.invite(alice, bob);
    // The text goes into the JSON unescaped, so it must hold no quotes or backslashes. Every
    // sender marks the line as their own with esMio 1.
    auto say = [&](const Account& from, const Account& to, const std::string& text) {
        return client.act(from, "guardar_chat_nuevo",
                          R"("texto":")" + text + R"(","esMio":1,"idAmigo":)" + std::to_string(to.id));
    };
    auto unread = [&](const Account& who) { return client.game(who, game).integer("chat"); };
    ASSERT_TRUE(say(alice, bob, "hola").ok());
    // One second apart, the two lines have different times, so newest first has just one right
    // answer.
    server.advance(1);
    Reply sent = say(alice, bob, "  ¿juegas?  ");
    ASSERT_TRUE(sent.ok());
    // lines refers into sent, which must stay alive while it is used.
    const rapidjson::Value& lines = sent["listaComentarios"];
    ASSERT_EQ(lines.Size(), 2u);
    EXPECT_EQ(text(lines[0], "texto"), "¿juegas?");  // trimmed, and the newest first
    EXPECT_EQ(text(lines[1], "texto"), "hola");
    EXPECT_EQ(integer(lines[0], "idUsuario"), alice.id);
    EXPECT_TRUE(lines[0]["idChat"].IsString());
    EXPECT_EQ(unread(bob), 1);
    // Alice wrote the lines herself, so nothing is unread for her.
    EXPECT_EQ(unread(alice), 0);
    EXPECT_GT(client.game(bob, game).integer("fechaUltimoChat"), 0);

    Reply polled = client.act(bob, "mostrar_chat_nuevo", R"("idAmigo":)" + std::to_string(alice.id));
    ASSERT_TRUE(polled.ok());
    EXPECT_EQ(polled["listaComentarios"].Size(), 2u);
    // Index 1 is "hola", which Alice sent with esMio 1. Bob gets 0, so the mark is worked out for
    // the player who reads.
    EXPECT_EQ(integer(polled["listaComentarios"][1], "esMio"), 0);
    EXPECT_EQ(unread(bob), 0);

    // A line sent again because its reply went missing is kept once.
    ASSERT_TRUE(say(bob, alice, "vale").ok());
    EXPECT_EQ(say(bob, alice, "vale")["listaComentarios"].Size(), 3u);
    // After two minutes the same text is no longer taken for a repeated send.
    server.advance(120);
    EXPECT_EQ(say(bob, alice, "vale")["listaComentarios"].Size(), 4u);  // later, it is a new line

    // The text is trimmed before it is checked, so blanks alone count as no text. 401 characters
    // are over the length limit.
    EXPECT_EQ(say(alice, bob, "   ").message(), "error_campos");
    EXPECT_EQ(say(alice, alice, "yo").message(), "error_buscar_usuario");
    EXPECT_EQ(say(alice, bob, std::string(401, 'a')).message(), "error_campos");
    // Another pair's lines stay theirs.
    ASSERT_TRUE(say(carol, bob, "otra").ok());
    // Alice and Bob still have their 4 lines; Carol's line to Bob would make 5 if chats were kept
    // by one player instead of by pair.
    EXPECT_EQ(
        client.act(alice, "mostrar_chat_nuevo", R"("idAmigo":)" + std::to_string(bob.id))["listaComentarios"].Size(),
        4u);
}

// Both actions name another player. A report against an unknown account is refused.
TEST_F(Social, ABothersomePlayerCanBeReported) {
    EXPECT_TRUE(client.act(alice, "me_molesta", R"("idJugador2":)" + id(bob)).ok());
    EXPECT_EQ(client.act(alice, "me_molesta", R"("idJugador2":999999)").message(), "error_buscar_usuario");
    EXPECT_TRUE(client
                    .act(alice, "aviso_partida_tiempo_real",
                         R"("nombre":"Alicia","idJugador2":)" + id(bob) + R"(,"idioma":"es")")
                    .ok());
}

}  // namespace
}  // namespace gameserver::testing

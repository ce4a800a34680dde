// "dame_palabra": the words of real-time and bot games.
#include <gtest/gtest.h>

#include "Harness.h"
#include "server/game/WordList.h"

namespace gameserver::testing {
namespace {

// Sends word requests as one guest and checks the replies against a word list the fixture opens
// itself from TORVI_WORDS. The tests follow a game's course: a first request that names the
// opponent, later rounds that send the words already played, a renewal without a round, and then
// the requests that must be refused.
class LiveWords : public ::testing::Test {
protected:
    // Members are initialized in the order they are declared, so the server must come first:
    // client refers into it, and alice is created through client.
    TestServer server{[](Options& o) { o.botDelaySeconds = -1; }};
    Client& client = server.client();
    Account alice = client.guest("a");
    WordList words{TORVI_WORDS};

    Reply word(const std::string& members) { return client.act(alice, "dame_palabra", members); }
    // An exact comparison against one language's list, so a word that exists only in another
    // language fails.
    bool isWord(const std::string& w, const std::string& language) {
        const auto& all = words.words(language);
        return std::find(all.begin(), all.end(), w) != all.end();
    }
};

TEST_F(LiveWords, ANewGameGetsAWordAndTheOpponentItNamed) {
    // The bot fallback: the drawn built-in account.
    Reply bot = word(R"("idioma":"en","accion":"dame_palabra","idJugador2":7,"nombre":"Hugo")");
    ASSERT_TRUE(bot.ok()) << bot.raw();
    EXPECT_TRUE(isWord(bot.text("palabra"), "en"));
    EXPECT_EQ(bot.text("idioma"), "en");
    EXPECT_EQ(bot.integer("idUsuario"), 7);
    EXPECT_EQ(bot.text("nombre"), "Hugo");
    EXPECT_EQ(bot.text("idFB"), "");
    // The word is drawn at random, so the test checks a range, both ends included, and not one
    // value.
    EXPECT_GE(bot.integer("posComodin"), 2);
    EXPECT_LE(bot.integer("posComodin"), 4);
    // The real-time master: the joined player, with his social id.
    Account bob = client.guest("b");
    Reply master = word(R"("idJugador2":)" + std::to_string(bob.id) + R"(,"nombre":"Bob","idFB":"fb-9","idioma":"nl")");
    ASSERT_TRUE(master.ok());
    EXPECT_EQ(master.integer("idUsuario"), bob.id);
    EXPECT_EQ(master.text("idFB"), "fb-9");
    EXPECT_TRUE(isWord(master.text("palabra"), "nl"));
}

// Each round sends back the words received so far: round 1 sends an empty list, round 3 sends two
// words.
TEST_F(LiveWords, TheNextWordIsNewInTheGameAndARenewalIsAnotherWord) {
    std::vector<std::string> played;
    std::string members;
    for (int round = 1; round <= 3; ++round) {
        std::string list;
        // The comma goes before every word but the first, so an empty list stays [] and two words
        // become ["x","y"].
        for (std::size_t i = 0; i < played.size(); ++i) list += (i ? ",\"" : "\"") + played[i] + "\"";
        Reply next = word(R"("idJugador2":3,"idioma":"es","ronda":)" + std::to_string(round) +
                          R"(,"puntosPartida1":[100],"puntosPartida2":[0],"palabras":[)" + list + "]");
        ASSERT_TRUE(next.ok()) << next.raw();
        std::string w = next.text("palabra");
        EXPECT_TRUE(isWord(w, "es"));
        // The word must differ from those sent in this request, which are the only ones in played
        // at this point.
        EXPECT_EQ(std::find(played.begin(), played.end(), w), played.end());
        played.push_back(w);
    }
    // Without a round, points or name, the request is a renewal: the reply has a word but no
    // idUsuario.
    Reply renewal = word(R"("idJugador2":3,"idioma":"es")");
    ASSERT_TRUE(renewal.ok());
    EXPECT_TRUE(isWord(renewal.text("palabra"), "es"));
    EXPECT_FALSE(renewal.has("idUsuario"));
    // An unknown language is played in Spanish.
    EXPECT_EQ(word(R"("idJugador2":3,"idioma":"fr")").text("idioma"), "es");
}

TEST_F(LiveWords, TheOpponentMustBeAnotherExistingAccount) {
    // An id that no account has and the player's own id get the same refusal. A missing id, or a
    // palabras that is a text instead of an array, is refused earlier as a bad field.
    EXPECT_EQ(word(R"("idJugador2":999999,"idioma":"es","nombre":"x")").message(), "error_buscar_usuario");
    EXPECT_EQ(word(R"("idJugador2":)" + std::to_string(alice.id) + R"(,"idioma":"es")").message(),
              "error_buscar_usuario");
    EXPECT_EQ(word(R"("idioma":"es")").message(), "error_campos");
    EXPECT_EQ(word(R"("idJugador2":3,"ronda":1,"palabras":"casas","puntosPartida1":[],"puntosPartida2":[])").message(),
              "error_campos");
}

}  // namespace
}  // namespace gameserver::testing

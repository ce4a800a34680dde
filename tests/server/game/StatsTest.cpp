// A player's totals and the top lists, from turn-based games and the reports of real-time and
// bot games.
#include <gtest/gtest.h>

#include "Harness.h"

namespace gameserver::testing {
namespace {

// Produces results in two ways and reads them back as totals and top lists: playGame plays a whole
// turn-based game through the server, while the last test reports finished games through word
// requests. Expected values are small sums of the points given, so a game counted twice or not at
// all shows at once.
class Stats : public ::testing::Test {
protected:
    TestServer server{[](Options& o) { o.botDelaySeconds = -1; }};
    Client& client = server.client();

    // A game between the two, each solving the rounds on their turn, with these points.
    void playGame(const Account& a, const Account& b, std::int64_t pointsA, std::int64_t pointsB) {
        std::string id = client.invite(a, b);
        client.act(b, "aceptar_partida", R"("idPartida":")" + id + "\"");
        // Each pass solves one round, so four passes end the game, and each player moves twice
        // when the turns alternate.
        for (int round = 0; round < 4; ++round) {
            Reply view = client.game(a, id);
            // tuturno is read from a's view, so 1 means that it is a's turn. The mover's own view
            // is then fetched, because the move is built from it.
            const Account& mover = view.integer("tuturno") == 1 ? a : b;
            Reply mine = client.game(mover, id);
            Turn t;
            t.solve = true;
            // Compares addresses, which works because mover is a reference to a or b; a copy would
            // match neither and always score pointsB.
            t.points = &mover == &a ? pointsA : pointsB;
            // A fatal assertion needs a void function and leaves only this one, so the calling
            // test goes on after a failure here.
            ASSERT_TRUE(client.act(mover, "toma_jugada", moveMembers(mine.root(), t)).ok());
        }
    }
    Reply totals(const Account& asker, const Account& shown) {
        // Joins the id of the player shown with the session of the player who asks.
        return client.act(Account{shown.id, "", asker.token, asker.device}, "obtener_estadis_totales");
    }
    Reply top(const Account& who, const char* kind) {
        return client.act(who, std::string("obtener_estadis_top_") + kind);
    }
};

TEST_F(Stats, TotalsCountWonLostWordsAndPointsButNoDraw) {
    Account ana = client.signUp("Ana", "x"), ben = client.signUp("Ben", "x");
    playGame(ana, ben, 500, 100);  // each solves two words: 1000 to 200
    playGame(ana, ben, 100, 100);  // a draw
    Reply a = totals(ana, ana);
    ASSERT_TRUE(a.ok()) << a.raw();
    EXPECT_EQ(a.integer("partidasGanadas"), 1);
    EXPECT_EQ(a.integer("partidasPerdidas"), 0);
    // Two words from each game, the draw included. The points add up likewise: 2 x 500 + 2 x 100 =
    // 1200.
    EXPECT_EQ(a.integer("palabras"), 4);
    EXPECT_EQ(a.integer("puntos"), 1200);
    // Anyone's totals, asked with one's own session.
    Reply b = totals(ana, ben);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.integer("partidasGanadas"), 0);
    EXPECT_EQ(b.integer("partidasPerdidas"), 1);
    EXPECT_EQ(totals(ana, Account{999999, "", "", ""}).message(), "error_buscar_usuario");
    // A copy with a wrong token: the session is refused even though the player asked about exists.
    Account stale = ana;
    stale.token = "nada";
    EXPECT_EQ(totals(stale, ben).message(), "old_token");
}

TEST_F(Stats, TopListsRankPeopleBestFirstWithThePlayersPlace) {
    Account ana = client.signUp("Ana", "x"), ben = client.signUp("Ben", "x"), cid = client.signUp("Cid", "x");
    // Dora plays no game, so she must appear in no list and not count in totalUsu.
    Account idle = client.signUp("Dora", "x");
    playGame(ana, ben, 500, 100);
    playGame(cid, ben, 500, 100);
    playGame(ana, cid, 500, 100);
    // Ana 2-0 (2000 points), Cid 1-1 (1200), Ben 0-2 (400).
    Reply won = top(ben, "ganadas");
    ASSERT_TRUE(won.ok()) << won.raw();
    EXPECT_EQ(texts(won.root(), "listaNombres"), (std::vector<std::string>{"Ana", "Cid", "Ben"}));
    EXPECT_EQ(texts(won.root(), "listaNumPartidasGanadas"), (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(won.integer("posicionUsuario"), 3);
    EXPECT_EQ(won.integer("totalUsu"), 3);
    // The reply keeps this member name in every top list; here it holds points, below it solved
    // words and percentages.
    EXPECT_EQ(texts(top(ana, "puntos").root(), "listaNumPartidasGanadas"),
              (std::vector<std::string>{"2000", "1200", "400"}));
    EXPECT_EQ(texts(top(ana, "paneles").root(), "listaNumPartidasGanadas"), (std::vector<std::string>{"4", "4", "4"}));
    // All three solved four words, and Cid signed up last, so he is third.
    EXPECT_EQ(top(cid, "paneles").integer("posicionUsuario"), 3);  // ties go to the older account
    // Games won out of games decided: 2 of 2, 1 of 2 and 0 of 2.
    EXPECT_EQ(texts(top(ana, "porcentaje").root(), "listaNumPartidasGanadas"),
              (std::vector<std::string>{"100", "50", "0"}));
    // Nobody unranked is listed, and an unranked player's place is 0.
    Reply unranked = top(idle, "ganadas");
    EXPECT_EQ(unranked.integer("posicionUsuario"), 0);
    EXPECT_EQ(unranked.integer("totalUsu"), 3);
}

TEST_F(Stats, ARealTimeOrBotGameCountsOnceWhoeverReportsIt) {
    Account ana = client.signUp("Ana", "x"), ben = client.signUp("Ben", "x");
    // Points are given from the sender's side, so Ben's report of the same game has the two lists
    // swapped.
    auto report = [&](const Account& from, const Account& to, const std::string& mine, const std::string& theirs,
                      const std::string& extra = "") {
        return client.act(from, "dame_palabra",
                          R"("idJugador2":)" + std::to_string(to.id) + R"(,"idioma":"es","ronda":4)" + extra +
                              R"(,"puntosPartida1":[)" + mine + R"(],"puntosPartida2":[)" + theirs +
                              R"(],"palabras":["casas","perro","gatos","mesas"])");
    };
    // The last round's word request carries the final points; both players may send it.
    ASSERT_TRUE(report(ana, ben, "300,200,100,0", "100,100,100,100").ok());
    ASSERT_TRUE(report(ben, ana, "100,100,100,100", "300,200,100,0").ok());
    EXPECT_EQ(totals(ana, ana).integer("partidasGanadas"), 1);
    // 300 + 200 + 100 + 0 = 600. Counting both reports would give 1200 points and two wins.
    EXPECT_EQ(totals(ana, ana).integer("puntos"), 600);
    EXPECT_EQ(totals(ana, ben).integer("partidasPerdidas"), 1);
    EXPECT_EQ(totals(ana, ben).integer("puntos"), 400);

    // Leaving a bot game loses it; the other player leaving a real-time game wins it.
    Account bot{4, "Elena", "", ""};
    // The sender leads 500 to 0 in each of these reports, so a loss can come only from the flag
    // and not from the points.
    auto leave = [&](const Account& from, const Account& to, const char* flag, const std::string& words) {
        return client.act(from, "dame_palabra",
                          R"("idJugador2":)" + std::to_string(to.id) + R"(,"idioma":"es","accion":"dame_palabra",)" +
                              R"("ronda":2,)" + flag + R"(:1,"puntosPartida1":[500,0],"puntosPartida2":[0,0],)" +
                              R"("palabras":[)" + words + "]");
    };
    // Ana loses in spite of her lead. Each report has its own words and opponent, so it stands for
    // a separate game.
    ASSERT_TRUE(leave(ana, bot, "\"abandonoAuto\"", R"("arcos","barco")").ok());
    EXPECT_EQ(totals(ana, ana).integer("partidasPerdidas"), 1);
    ASSERT_TRUE(leave(ben, ana, "\"abandono\"", R"("nubes","dados")").ok());
    EXPECT_EQ(totals(ana, ben).integer("partidasGanadas"), 1);
    // One loss from the bot game and one from Ben's report, though Ana sent nothing about the
    // second game herself.
    EXPECT_EQ(totals(ana, ana).integer("partidasPerdidas"), 2);
    EXPECT_EQ(totals(ana, bot).integer("partidasGanadas"), 0);  // built-in accounts keep no totals
}

}  // namespace
}  // namespace gameserver::testing

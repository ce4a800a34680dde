// The built-in opponent: it joins a random game nobody else joins, accepts invitations, and
// plays its turns after a delay, so that one person can play a whole game alone.
#include <gtest/gtest.h>

#include "Harness.h"
#include "server/game/Opponent.h"
#include "server/game/Store.h"
#include "server/game/WordList.h"

namespace gameserver::testing {
namespace {

constexpr int kDelay = 5;

class Opponent : public ::testing::Test {
protected:
    TestServer server{[](Options& o) { o.botDelaySeconds = kDelay; }};
    Client& client = server.client();
    Account alice = client.guest("a");

    Reply lists() { return client.act(alice, "datos_principal"); }
    Reply game(const std::string& id) { return client.game(alice, id); }
};

bool builtIn(std::int64_t id, const std::string& name) {
    for (const BuiltInAccount& b : kBuiltInAccounts) {
        if (b.id == id) return name == b.name;
    }
    return false;
}

TEST_F(Opponent, JoinsARandomGameNobodyJoinedAndPlaysFirst) {
    ASSERT_TRUE(client.act(alice, "partida_aleatoria", R"("nombre":"a","idioma":"nl")").ok());
    server.advance(kDelay - 1);
    ASSERT_EQ(lists().count("listaJugadasPendientes"), 1u);
    server.advance(1);
    Reply r = lists();
    EXPECT_EQ(r.count("listaJugadasPendientes"), 0u);
    ASSERT_EQ(r.count("listaJugadasMias"), 1u);
    const rapidjson::Value& g = r["listaJugadasMias"][0];
    EXPECT_TRUE(builtIn(integer(g, "idContrincante"), text(g, "nombreContrincante")))
        << integer(g, "idContrincante") << " " << text(g, "nombreContrincante");
    EXPECT_EQ(text(g, "idioma"), "nl");
    // It has played its first turn: the word has a second turn, or the next round began.
    EXPECT_TRUE(integer(g, "intentos") == 2 || integer(g, "ronda") == 2) << r.raw();
    EXPECT_EQ(text(g, "palabra").size(), 5u);
}

TEST_F(Opponent, AcceptsAnInvitationAndPlaysAWholeGame) {
    const BuiltInAccount& bot = kBuiltInAccounts[2];
    Account botAccount{bot.id, bot.name, "", ""};
    std::string id = client.invite(alice, botAccount);
    EXPECT_EQ(lists().count("listaJugadasPendientes"), 0u);  // accepted at once

    Turn first;
    first.points = 200;
    ASSERT_TRUE(client.act(alice, "toma_jugada", moveMembers(game(id).root(), first)).ok());
    server.advance(kDelay - 1);
    EXPECT_EQ(game(id).integer("tuturno"), 0);
    server.advance(1);
    EXPECT_EQ(game(id).integer("tuturno"), 1);

    // Alice solves every word on her turn; the opponent plays between.
    for (int turn = 0; turn < 40; ++turn) {
        Reply g = game(id);
        if (g.integer("ganador") != -1) break;
        if (g.integer("tuturno") == 1) {
            Turn t;
            t.solve = true;
            t.points = 900;
            ASSERT_TRUE(client.act(alice, "toma_jugada", moveMembers(g.root(), t)).ok());
        }
        server.advance(kDelay);
    }
    Reply end = game(id);
    ASSERT_NE(end.integer("ganador"), -1) << "the game did not end: " << end.raw();
    EXPECT_EQ(end.integer("ronda"), 5);

    // The result counts for Alice; the built-in accounts stay out of the rankings.
    Reply totals = client.act(alice, "obtener_estadis_totales");
    ASSERT_TRUE(totals.ok());
    EXPECT_EQ(totals.integer("partidasGanadas") + totals.integer("partidasPerdidas"),
              end.integer("ganador") == 0 ? 0 : 1);
    EXPECT_GE(totals.integer("palabras"), 2);
    Reply botTotals = client.act(Account{bot.id, "", alice.token, ""}, "obtener_estadis_totales");
    EXPECT_EQ(botTotals.integer("partidasGanadas") + botTotals.integer("partidasPerdidas"), 0);
    Reply top = client.act(alice, "obtener_estadis_top_puntos");
    for (const auto& name : texts(top.root(), "listaNombres")) EXPECT_NE(name, bot.name);
}

TEST(OpponentMove, GuessesFitTheHintsAndScoreAsTheBoardDoes) {
    WordList words(TORVI_WORDS);
    std::mt19937_64 random(3);
    int solvedFirst = 0;
    for (int tries = 1; tries <= 4; ++tries) {
        for (int i = 0; i < 40; ++i) {
            Game g;
            g.language = "es";
            g.state = kRunning;
            g.inviter = 100;
            g.invitee = 1;
            g.accepted = true;
            g.turn = 1;
            g.tries = tries;
            g.word = words.pick("es", {}, random);
            g.players = {Player{}, Player{}};
            g.players[0].id = 100;
            g.players[1].id = 1;
            g.players[1].bot = true;
            Move m = opponentMove(g, 1, words, random);
            ASSERT_FALSE(m.guesses.empty());
            // A wrong guess starts with the letters the hints show, when the language has such a word.
            std::string shown = g.word.substr(0, static_cast<std::size_t>(std::min(tries, 4)));
            bool fitting = false;
            for (const std::string& w : words.words("es")) fitting = fitting || (w != g.word && w.rfind(shown, 0) == 0);
            for (std::size_t k = 0; k < m.guesses.size(); ++k) {
                const std::string& w = m.guesses[k];
                ASSERT_EQ(w.size(), 5u);
                bool last = k + 1 == m.guesses.size();
                if (m.solved && last) {
                    EXPECT_EQ(w, g.word);
                } else {
                    EXPECT_NE(w, g.word);
                    if (fitting) {
                        EXPECT_EQ(w.rfind(shown, 0), 0u) << w << " for " << g.word;
                    }
                }
            }
            EXPECT_EQ(m.guesses.size(), m.solved ? m.guesses.size() : 2u);
            EXPECT_EQ(m.tries, tries);
            if (m.solved && m.guesses.size() == 1 && tries == 1) {
                // 150 for the word and the bonus 600 - 100 - 50, plus four greens.
                EXPECT_EQ(m.points[0], 150 + 450 + 4 * 150);
                ++solvedFirst;
            }
            RuleContext rules{words, random, 0, 20};
            EXPECT_NE(applyMove(g, 1, m, rules), MoveOutcome::kRepeated);  // a move the rules take
        }
    }
    EXPECT_GT(solvedFirst, 0);
}

}  // namespace
}  // namespace gameserver::testing

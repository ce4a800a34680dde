// Two players play a random turn-based game through the boards, to its end.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "e2e/EndToEndTest.h"

namespace torvi_e2e {

namespace {

class TurnGameTest : public EndToEndTest {
protected:
    // Two new guests in one random game: the first waits, the second joins and moves first.
    void meet(Device& first, Device& second) {
        firstName = enterAsGuest(first);
        secondName = enterAsGuest(second);
        startRandomGame(first, true);
        first.settle();
        startRandomGame(second, true);
        second.settle();
    }

    // A turn, with what it showed and found kept for the checks.
    void playTurn(Device& device, const std::string& opponent, bool solve) {
        const Turn turn = EndToEndTest::playTurn(device, opponent, solve);
        hints.push_back(turn.hints);
        if (solve) solved.push_back(turn.word);
    }

    // The game screen's two totals, the player's and the opponent's.
    std::pair<int, int> totals(Device& device) {
        // The score table's texts: the four rounds' points, then the two totals before the title.
        const std::vector<std::string> texts = device.texts();
        auto title = std::find(texts.begin(), texts.end(), device.text("jugando"));
        for (const char* key : {"ganada", "perdida", "empatada"})
            if (title == texts.end()) title = std::find(texts.begin(), texts.end(), device.text(key));
        if (title == texts.end() || title - texts.begin() < 2) {
            ADD_FAILURE() << "no totals on the game screen:\n" << device.run("texts");
            return {-1, -1};
        }
        return {std::atoi((title - 2)->c_str()), std::atoi((title - 1)->c_str())};
    }

    std::string firstName;
    std::string secondName;
    // The hint letters of each board opened, and the words solved, in order.
    std::vector<std::string> hints;
    std::vector<std::string> solved;
};

TEST_F(TurnGameTest, TwoPlayersPlayAFourRoundGameToItsEndAndItCountsForBoth) {
    Device& ana = device("ana");
    Device& bea = device("bea");
    meet(ana, bea);

    // Bea moves first and finds nothing; then the rounds go to whoever is on turn.
    playTurn(bea, firstName, false);
    EXPECT_TRUE(bea.shows(bea.text("le_toca_jugar")));
    backToMain(bea);
    playTurn(ana, secondName, true);  // round 1
    backToMain(ana);
    // One letter more for every turn spent on the word; a new word starts with one.
    EXPECT_EQ(hints[0].size(), 1u);
    EXPECT_EQ(hints[1].size(), 2u);
    playTurn(bea, firstName, true);  // round 2
    backToMain(bea);
    playTurn(ana, secondName, true);  // round 3
    backToMain(ana);
    playTurn(bea, firstName, true);  // round 4: the game is over for the mover
    bea.advance(1);
    bea.shot("result");
    const auto [beaTotal, anaTotal] = totals(bea);
    ASSERT_NE(beaTotal, anaTotal) << "the scripted game has a winner";
    const bool beaWon = beaTotal > anaTotal;
    EXPECT_TRUE(bea.shows(bea.text(beaWon ? "ganada" : "perdida")));
    EXPECT_TRUE(bea.shows(std::to_string(beaTotal) + " - " + std::to_string(anaTotal)));
    EXPECT_EQ(hints[4].size(), 1u);
    ASSERT_EQ(solved.size(), 4u);
    for (const std::string& word : solved) EXPECT_TRUE(bea.shows(word)) << "the round of " << word;
    // No new game.
    bea.tapKey("cancelar");
    bea.advance(0.5);
    EXPECT_EQ(bea.screen(), "PantallaPartida");
    backToMain(bea);

    // The other player learns the last word, then the result, and closes the game.
    ana.tapPicture("ico_refresh.png");
    ana.settle();
    ana.tapRow(secondName);
    ana.waitScreen("PantallaPartida", 2);
    ana.settle();
    EXPECT_TRUE(ana.shows("OUCH!!"));
    EXPECT_TRUE(ana.shows(ana.text("contrincante_resuelto_palabra", secondName))) << ana.run("texts");
    ana.shot("last-word");
    ana.tapKey("aceptar");
    ana.advance(1);
    EXPECT_TRUE(ana.shows(ana.text(beaWon ? "perdido" : "ganado")));
    EXPECT_TRUE(ana.shows(std::to_string(anaTotal) + " - " + std::to_string(beaTotal)));
    ana.shot("result");
    ana.tapKey("cancelar");
    ana.waitScreen("PantallaPrincipal", 2);
    ana.settle();
    EXPECT_NE(ana.rowWith({secondName, "R: 4", std::to_string(anaTotal) + " - " + std::to_string(beaTotal)}), "")
        << ana.run("rows");
    EXPECT_TRUE(ana.shows(ana.text("terminadas")));

    // Both totals count the game, its solved words and its points.
    struct Player {
        Device& device;
        bool won;
        int points;
    };
    for (const Player& p : {Player{bea, beaWon, beaTotal}, Player{ana, !beaWon, anaTotal}}) {
        SCOPED_TRACE(p.device.name());
        std::map<std::string, std::string> shown = openTotals(p.device);
        EXPECT_EQ(shown["partidas_jugadas"], "1");
        EXPECT_EQ(shown["partidas_ganadas"], p.won ? "1" : "0");
        EXPECT_EQ(shown["partidas_perdidas"], p.won ? "0" : "1");
        EXPECT_EQ(shown["paneles_resueltos"], "2");
        EXPECT_EQ(shown["puntos"], std::to_string(p.points));
        p.device.shot("totals");
        p.device.back();
        p.device.waitScreen("PantallaMenu", 2);
        backToMain(p.device);
    }

    // The winner leads the games won.
    const std::vector<std::string> top = openRanking(ana, "top_ganadas");
    ASSERT_FALSE(top.empty());
    EXPECT_NE(top[0].find(beaWon ? secondName : firstName), std::string::npos) << top[0];
    ana.shot("ranking");
}

// A turn cut short by the end of the app stays on the device as the game's pending move; when
// the player opens the board again after the restart, the board sends it as the turn (the
// cheat report) and the game goes on with the other player. The app is killed after a word
// that is not one, and after the solving word before the turn was sent.
TEST_F(TurnGameTest, APendingMoveOfAKilledAppIsSentWhenItsBoardOpensAfterTheRestart) {
    for (const bool solvedBeforeTheKill : {false, true}) {
        SCOPED_TRACE(solvedBeforeTheKill ? "killed after solving" : "killed after a word that is none");
        const std::string suffix = solvedBeforeTheKill ? "-solved" : "-wrong";
        Device& ana = device("ana" + suffix);
        Device& bea = device("bea" + suffix);
        meet(ana, bea);
        bea.tapPicture("ico_refresh.png");
        bea.settle();
        openBoard(bea, firstName);
        std::string word = bea.run("answer");
        if (solvedBeforeTheKill) {
            bea.word(word);
            bea.waitText(bea.text("tu_resuelto_palabra"), 2);
        } else {
            std::string noWord = bea.line();
            noWord.resize(5, 'z');
            bea.word(noWord);
            bea.waitText(bea.text("palabra_no_existe"), 2);
        }
        bea.kill();
        EXPECT_TRUE(serverLog("toma_jugada").empty()) << "nothing was sent before the kill";

        bea.start(serverUrl());
        bea.waitScreen("PantallaPrincipal", 3);
        bea.settle();
        bea.tapRow(firstName);
        bea.waitScreen("PantallaPartida", 2);
        bea.settle();
        bea.tapKey("jugar");
        bea.waitScreen("PantallaTablero", 2);
        bea.waitText(bea.text("trampas"), 2);
        bea.advance(0.5);
        bea.shot("sent");
        const auto moves = serverLog("toma_jugada");
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_NE(moves[0].find(": correcto"), std::string::npos) << moves[0];
        EXPECT_EQ(bea.store("HAY_PETICION"), "");

        bea.tapKey("aceptar");
        bea.waitScreen("PantallaPartida", 2);
        bea.settle();
        EXPECT_TRUE(bea.shows(bea.text("le_toca_jugar")));
        EXPECT_EQ(bea.shows(word), solvedBeforeTheKill) << "the first round's word shows once it is solved";
        EXPECT_EQ(totals(bea).first > 0, solvedBeforeTheKill);

        // The other player's turn.
        ana.tapPicture("ico_refresh.png");
        ana.settle();
        EXPECT_NE(ana.rowWith({secondName}), "") << ana.run("rows");
        EXPECT_TRUE(ana.shows(ana.text("te_toca_jugar")));
        serverLogClear();
    }
}

}  // namespace

}  // namespace torvi_e2e

// Two new devices enter as guests and meet in a random turn-based game.
#include "e2e/EndToEndTest.h"
#include "server/game/Store.h"

namespace torvi_e2e {

namespace {

class RandomGameTest : public EndToEndTest {
protected:
    void startRandomTurnGame(Device& device) {
        startRandomGame(device, true);
        device.settle();
    }
};

TEST_F(RandomGameTest, TwoNewGuestsMeetInOneGameThatBothListsShow) {
    Device& ana = device("ana");
    Device& bea = device("bea");
    const std::string anaName = enterAsGuest(ana);
    const std::string beaName = enterAsGuest(bea);
    ASSERT_FALSE(anaName.empty());
    ASSERT_NE(anaName, beaName);
    EXPECT_NE(account(ana).id, account(bea).id);

    startRandomTurnGame(ana);
    EXPECT_NE(ana.rowWith({ana.text("esperando_contrincante")}), "") << ana.run("rows");
    ana.shot("waiting");

    // The second random game of the language joins the first, and its player moves first.
    startRandomTurnGame(bea);
    EXPECT_NE(bea.rowWith({anaName, "R: 1", "0 - 0"}), "") << bea.run("rows");
    EXPECT_EQ(bea.rowWith({beaName}), "");
    EXPECT_TRUE(bea.shows(bea.text("te_toca_jugar")));
    EXPECT_FALSE(bea.shows(bea.text("le_toca_jugar")));
    bea.shot("my-turn");

    // The first player sees it once the list is asked for again, on the other's turn.
    ana.tapPicture("ico_refresh.png");
    ana.settle();
    EXPECT_NE(ana.rowWith({beaName, "R: 1", "0 - 0"}), "") << ana.run("rows");
    EXPECT_EQ(ana.rowWith({ana.text("esperando_contrincante")}), "");
    EXPECT_TRUE(ana.shows(ana.text("le_toca_jugar")));
    EXPECT_FALSE(ana.shows(ana.text("te_toca_jugar")));
    ana.shot("their-turn");
}

// One player alone: the random game nobody joins gets a built-in opponent, which the server
// plays in its turns, so the player's turns come back.
TEST_F(RandomGameTest, ARandomGameNobodyJoinsIsPlayedByABuiltInOpponent) {
    stopServer();
    startServer([](gameserver::Options& options) { options.botDelaySeconds = 0; });
    Device& ana = device("ana");
    enterAsGuest(ana);
    startRandomTurnGame(ana);
    // The next request finds the game due: the opponent joins and, moving first, plays.
    ana.tapPicture("ico_refresh.png");
    ana.settle();
    const std::vector<std::string> rows = ana.rows();
    std::string opponent;
    for (const auto& account : gameserver::kBuiltInAccounts)
        for (const std::string& row : rows)
            if (row.rfind(std::string(account.name) + " | ", 0) == 0) opponent = account.name;
    ASSERT_NE(opponent, "") << ana.run("rows");
    EXPECT_TRUE(ana.shows(ana.text("te_toca_jugar"))) << ana.run("rows");

    playTurn(ana, opponent, true);
    EXPECT_TRUE(ana.shows(ana.text("le_toca_jugar")));
    backToMain(ana);
    // The list's request lets the opponent play its turn: the player's turn is back.
    EXPECT_TRUE(ana.shows(ana.text("te_toca_jugar"))) << ana.run("rows");
    EXPECT_NE(ana.rowWith({opponent}), "") << ana.run("rows");
    ana.shot("my-turn-again");
}

}  // namespace

}  // namespace torvi_e2e

// A random real-time search that finds nobody becomes a game against the bot, whose words the
// game server gives.
#include <algorithm>
#include <cstdio>
#include <map>

#include "e2e/EndToEndTest.h"

namespace torvi_e2e {

namespace {

class BotGameTest : public EndToEndTest {
protected:
    // A random real-time search that finds nobody within 20 to 29 seconds: the bot game opens.
    void startBotGame(Device& device) {
        startRandomGame(device, false);
        device.waitScreen("PantallaPartidaAuto", 35);
    }
};

TEST_F(BotGameTest, TheBotGamesFirstWordComesFromTheServerForABuiltInAccount) {
    Device& ana = device("ana");
    enterAsGuest(ana);
    startBotGame(ana);
    const auto words = serverLog("dame_palabra");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_NE(words[0].find(": correcto"), std::string::npos) << words[0];
    ana.shot("first-round");
}

// The player solves the word on every turn of theirs; the bot plays its own turns. After the
// fourth round the result shows, and the game counts in the player's totals and rankings.
TEST_F(BotGameTest, ABotGameGoesToItsEndAndCountsInThePlayersTotalsAndRankings) {
    Device& ana = device("ana");
    const std::string name = enterAsGuest(ana);
    startBotGame(ana);
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ana.waitScreen("PantallaPartidaAuto", 10);
        ana.tapKey("jugar");
        ana.waitScreen("PantallaTableroAuto", 2);
        // The bot may open the round and solve it first.
        if (ana.run("waitKeyboard", {"60"}) == "keyboard") ana.word(ana.run("answer"));
        // The solved word's popup counts down to the screen between the rounds.
        ana.waitScreen("PantallaPartidaAuto", 10);
    }
    EXPECT_EQ(serverLog("dame_palabra").size(), 5u) << "the start and the words after the four rounds";
    // The result: the alert with both totals, and the rematch button.
    ana.advance(1);
    ana.shot("result");
    int mine = -1, theirs = -1;
    for (const std::string& text : ana.texts()) std::sscanf(text.c_str(), "%d - %d", &mine, &theirs);
    ASSERT_GE(mine, 0) << ana.run("texts");
    EXPECT_TRUE(ana.shows(ana.text("revancha")));
    EXPECT_TRUE(ana.shows(ana.text(mine > theirs ? "ganado" : mine < theirs ? "perdido" : "empatado_jugar_con")));

    ana.tapKey("aceptar");
    ana.advance(0.5);
    ana.back();
    ana.waitScreen("PantallaPrincipal", 2);
    ana.settle();
    std::map<std::string, std::string> totals = openTotals(ana);
    EXPECT_EQ(totals["partidas_jugadas"], mine == theirs ? "0" : "1");
    EXPECT_EQ(totals["partidas_ganadas"], mine > theirs ? "1" : "0");
    EXPECT_EQ(totals["partidas_perdidas"], mine < theirs ? "1" : "0");
    EXPECT_EQ(totals["puntos"], std::to_string(mine));
    ana.shot("totals");

    ana.back();
    ana.waitScreen("PantallaMenu", 2);
    ana.back();
    ana.waitScreen("PantallaPrincipal", 2);
    ana.settle();
    // The only player who scored leads the points, and the bot's account is no player of them.
    const std::vector<std::string> top = openRanking(ana, "top_puntos");
    ASSERT_FALSE(top.empty());
    EXPECT_NE(top[0].find(name), std::string::npos) << top[0];
    std::string digits = top[0];
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());  // "5.100"
    EXPECT_NE(digits.find(std::to_string(mine)), std::string::npos) << top[0];
    for (const std::string& row : top) EXPECT_EQ(row.find("Alex_7"), std::string::npos) << row;
    ana.shot("ranking");
}

}  // namespace

}  // namespace torvi_e2e

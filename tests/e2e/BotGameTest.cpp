// A random real-time search that finds nobody becomes a game against the bot, whose words the
// game server gives.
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

}  // namespace

}  // namespace torvi_e2e

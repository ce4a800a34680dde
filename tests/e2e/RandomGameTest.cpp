// Two new devices enter as guests and meet in a random turn-based game.
#include "e2e/EndToEndTest.h"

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

}  // namespace

}  // namespace torvi_e2e

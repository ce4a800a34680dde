// Two devices meet in a random real-time game through torvi-cloud, the development real-time
// service, and play its first word to its solve.
#include "e2e/EndToEndTest.h"

namespace torvi_e2e {

namespace {

class RealTimeGameTest : public EndToEndTest {
protected:
    // Frames on both devices in turns until both show the screen, at most `limit` seconds of
    // frame time each. Each device hears the other only while it runs frames.
    void bothReach(Device& a, Device& b, const std::string& screen, double limit = 10) {
        for (double t = 0; t < limit && (a.screen() != screen || b.screen() != screen); t += 0.1) {
            a.advance(0.1);
            b.advance(0.1);
        }
        EXPECT_EQ(a.screen(), screen) << a.name();
        EXPECT_EQ(b.screen(), screen) << b.name();
    }
};

TEST_F(RealTimeGameTest, TwoDevicesMeetThroughTheServiceAndPlayAWordToItsSolve) {
    const std::string cloud = startCloud();
    ASSERT_FALSE(cloud.empty());
    Device& ana = device("ana", cloud);
    Device& leo = device("leo", cloud);
    const std::string anaName = enterAsGuest(ana);
    const std::string leoName = enterAsGuest(leo);

    // Ana's search finds nobody and makes a room; leo's finds ana's room. Both are well within
    // the wait after which a search becomes a bot game.
    startRandomGame(ana, false);
    ana.advance(0.5);
    startRandomGame(leo, false);
    bothReach(ana, leo, "PantallaPartidaLive");
    EXPECT_TRUE(ana.shows(leoName)) << ana.run("texts");
    EXPECT_TRUE(leo.shows(anaName)) << leo.run("texts");
    EXPECT_EQ(serverLog("dame_palabra").size(), 1u) << "the master asked for the word, once";
    ana.shot("before-round-1");

    // Both press play; the board opens on both.
    ana.tapKey("jugar");
    ana.advance(0.2);
    leo.tapKey("jugar");
    bothReach(ana, leo, "PantallaTableroLive");

    // The room's creator plays first and solves the word; the other board learns it.
    ASSERT_EQ(ana.run("waitKeyboard", {"5"}), "keyboard");
    const std::string word = ana.run("answer");
    EXPECT_EQ(leo.run("answer"), word) << "both boards play the same word";
    ana.word(word);
    ana.advance(0.5);
    ana.shot("solved");
    bothReach(ana, leo, "PantallaPartidaLive", 15);
    EXPECT_TRUE(ana.shows(word)) << ana.run("texts");
    EXPECT_TRUE(leo.shows(word)) << leo.run("texts");
    leo.shot("after-round-1");
    // The solver asked for the next word: one request more.
    EXPECT_EQ(serverLog("dame_palabra").size(), 2u);
}

}  // namespace

}  // namespace torvi_e2e

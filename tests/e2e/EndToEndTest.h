#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "e2e/Device.h"
#include "server/game/Harness.h"
#include "server/game/HttpServer.h"

namespace torvi_e2e {

// The fixture of the end-to-end tests: the development game server in this process on a free
// loopback port, over its own database and the build's word data, and the devices the test
// starts against it. Each device is the app in a process of its own, so that two players never
// share the app's process-wide parts. When a test fails, the end of the server's log and of
// every device's log is shown.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server (again, after stopServer, on the same database); `tweak` changes its
    // settings first. By default the built-in opponent never plays, so that only the devices'
    // players make moves.
    void startServer(const std::function<void(gameserver::Options&)>& tweak = {});
    void stopServer();
    std::string serverUrl() const;

    // A new device with an empty folder, started against the server; with `realtime` (the
    // address startCloud gave), its real-time games go through that torvi-cloud.
    Device& device(const std::string& name, const std::string& realtime = "");
    // Starts a torvi-cloud for the test (stopped when it ends) and gives its HOST:PORT.
    std::string startCloud();

    // The server's protocol, as the app speaks it, for what no screen shows (a player's word).
    gameserver::testing::Client& protocol() { return *protocol_; }
    // The server's log lines so far that contain `part` (one line per action: its name, the
    // account and how it ended).
    std::vector<std::string> serverLog(const std::string& part);
    void serverLogClear();
    // The account a device stores (its id, name, session token and device id).
    gameserver::testing::Account account(Device& device);

    // The guest's road in: the entry screen's guest row, then the main screen and the
    // how-to-play popup it shows the first time, closed. Returns the guest's name.
    std::string enterAsGuest(Device& device);
    // From the main screen: the new-game menu, its mode (turn-based or real time; the menu
    // stores it), and a random opponent. The main screen shows next: with the new game in its
    // list, or searching for a real-time opponent.
    void startRandomGame(Device& device, bool turnBased);
    // From the main screen: the game's row, its screen with what it announces read and
    // closed, and the board of the player's turn (after the how-to-play picture the first
    // time). Returns the hint letters the board's line holds.
    std::string openBoard(Device& device, const std::string& opponent);
    // From the main screen: the list asked for again, then one turn on the board, sent: the
    // word solved at the first attempt, or both attempts spent on letters that make no word.
    // The game's screen shows the reply's game.
    struct Turn {
        std::string hints;  // the letters the board showed at its opening
        std::string word;   // the word of the round
    };
    Turn playTurn(Device& device, const std::string& opponent, bool solve);
    // The back key from a game screen: the main screen, settled.
    void backToMain(Device& device);

    // From the main screen: the menu, then the player's totals, as "key" -> the number shown
    // beside its text (partidas_jugadas, partidas_ganadas, partidas_perdidas,
    // paneles_resueltos, puntos).
    std::map<std::string, std::string> openTotals(Device& device);
    // From the main screen: the menu, the ranking menu, then the top list of that key
    // (top_ganadas, top_puntos, top_paneles, top_porcentaje); its rows.
    std::vector<std::string> openRanking(Device& device, const std::string& key);

private:
    gameserver::testing::TempDir dir_;
    std::unique_ptr<gameserver::LocalServer> server_;
    std::unique_ptr<gameserver::testing::Client> protocol_;
    std::deque<std::unique_ptr<Device>> devices_;
    // The test's torvi-cloud, when it started one.
    pid_t cloud_ = -1;
    std::shared_ptr<std::mutex> logMutex_ = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<std::string>> serverLog_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace torvi_e2e

/*
 * Sets up a game server in the test's process, starts devices against it and packs the app's
 * common walks into helpers. SetUp starts the server, device adds and starts an app, and the
 * helpers tap and wait through Device, each expecting the screen where the previous one ended. The
 * server's log lines go into a vector shared with its callback under a mutex, which serverLog
 * searches. TearDown stops the devices before the server they talk to, and prints the logs while
 * the devices still exist.
 */
#include "e2e/EndToEndTest.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

// Lets startCloud pass the test's environment to the service.
extern char** environ;

namespace torvi_e2e {

// The setting holds for the whole process, and Device::run depends on it to report a dead app as a
// failed write.
void EndToEndTest::SetUp() {
    // A device that died leaves a pipe without a reader: its writes must fail, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    startServer();
}

void EndToEndTest::TearDown() {
    // Quitting comes before the HasFailure check, so that an unclean exit also gets the logs
    // printed. A device the test has already stopped is skipped by quit.
    for (auto& device : devices_) device->quit();
    if (HasFailure()) {
        std::string lines;
        {
            std::lock_guard<std::mutex> lock(*logMutex_);
            // The comparison avoids unsigned wraparound: 100 lines start at 60, while 25 lines
            // start at 0.
            std::size_t from = serverLog_->size() > 40 ? serverLog_->size() - 40 : 0;
            for (std::size_t i = from; i < serverLog_->size(); ++i) lines += "  " + (*serverLog_)[i] + "\n";
        }
        std::printf("The server's log ends:\n%s", lines.c_str());
        // TORVI_E2E_LOG_LINES replaces the default of 30 lines per device; a value that is not a
        // number becomes 0 and shows none.
        for (auto& device : devices_)
            std::printf(
                "The log of %s ends:\n%s", device->name().c_str(),
                device->logTail(std::getenv("TORVI_E2E_LOG_LINES") ? std::atoi(std::getenv("TORVI_E2E_LOG_LINES")) : 30)
                    .c_str());
    }
    devices_.clear();
    if (cloud_ > 0) {
        ::kill(cloud_, SIGTERM);
        ::waitpid(cloud_, nullptr, 0);
        cloud_ = -1;
    }
    stopServer();
}

// The database path is the same on each call, so a restart finds the earlier accounts and games.
// Call stopServer before a restart: the assignment to server_ builds the new server before it
// destroys the old one.
void EndToEndTest::startServer(const std::function<void(gameserver::Options&)>& tweak) {
    gameserver::Options options = gameserver::testing::TestServer::options(dir_.file("juego.db"));
    options.botDelaySeconds = -1;
    // The callback captures the shared pointers rather than the fixture, so the mutex and the
    // lines live as long as any copy of the options does.
    auto mutex = logMutex_;
    auto log = serverLog_;
    options.log = [mutex, log](const std::string& line) {
        std::lock_guard<std::mutex> lock(*mutex);
        log->push_back(line);
    };
    // The tweak runs after the defaults so that a test can override them, as RandomGameTest does
    // with botDelaySeconds.
    if (tweak) tweak(options);
    server_ = std::make_unique<gameserver::LocalServer>(options);
    protocol_ = std::make_unique<gameserver::testing::Client>(gameserver::testing::httpTransport(server_->url()));
}

void EndToEndTest::stopServer() {
    // The client goes first, since it speaks to the server's address.
    protocol_.reset();
    server_.reset();
}

std::string EndToEndTest::serverUrl() const {
    return server_ ? server_->url() : "";
}

Device& EndToEndTest::device(const std::string& name, const std::string& realtime) {
    // The name is also the folder's name, so devices of one test need different names to keep
    // separate data. Holding them by pointer keeps returned references valid as more are added.
    devices_.push_back(std::make_unique<Device>(name, dir_.file(name)));
    Device& device = *devices_.back();
    // The seed is the device's position, 1 for the first and 2 for the second, so devices of one
    // test differ while repeated runs get the same seeds.
    device.start(serverUrl(), static_cast<unsigned>(devices_.size()), realtime);
    return device;
}

std::string EndToEndTest::startCloud() {
    int out[2];
    if (::pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Port 0 asks the system for a free port, which is why the address has to be read back from
    // the output.
    std::vector<std::string> args = {TORVI_CLOUD_PROGRAM, "--port", "0", "--quiet"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int error = ::posix_spawn(&cloud_, TORVI_CLOUD_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string address;
    char c;
    // Its first line is its address.
    while (error == 0) {
        // Reads one byte at a time up to the newline, waiting at most 20 seconds for each. End of
        // file also stops the loop, so a service that dies early leaves the address empty or cut
        // short.
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0 || ::read(out[0], &c, 1) != 1 || c == '\n') break;
        address += c;
    }
    ::close(out[0]);
    // A failed spawn leaves the pid unspecified, and TearDown must not signal it.
    if (error != 0) cloud_ = -1;
    EXPECT_FALSE(address.empty()) << "torvi-cloud did not start";
    return address;
}

// Returns copies taken under the lock, so the caller can go through them while the server keeps
// logging.
std::vector<std::string> EndToEndTest::serverLog(const std::string& part) {
    std::lock_guard<std::mutex> lock(*logMutex_);
    std::vector<std::string> lines;
    for (const std::string& line : *serverLog_)
        if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
}

void EndToEndTest::serverLogClear() {
    std::lock_guard<std::mutex> lock(*logMutex_);
    serverLog_->clear();
}

gameserver::testing::Account EndToEndTest::account(Device& device) {
    gameserver::testing::Account account;
    // An id that is not stored reads as an empty string and becomes 0.
    account.id = std::strtoll(device.store("BD_LOCAL_ID_USUARIO").c_str(), nullptr, 10);
    account.name = device.store("BD_LOCAL_NOMBRE_USUARIO");
    account.token = device.store("BD_LOCAL_TOKEN");
    account.device = device.store("BD_LOCAL_UID");
    return account;
}

std::string EndToEndTest::enterAsGuest(Device& device) {
    device.waitScreen("PantallaEntrada", 3);
    device.tapKey("texto_invitado");
    device.waitScreen("PantallaPrincipal", 3);
    device.waitText(device.text("modo_juego"), 2);
    // Its button takes no touch while the loading indicator of the first list and of the
    // real-time invitation lookup is up; a player sees the indicator go first.
    device.settle();
    device.tapKey("aceptar");
    // Gives the popup half a second to close before the check that it has gone.
    device.advance(0.5);
    EXPECT_FALSE(device.shows(device.text("modo_juego"))) << "the how-to-play popup stayed";
    return device.store("BD_LOCAL_NOMBRE_USUARIO");
}

// The box is tapped only when the stored mode differs from the wanted one. With "true" stored and
// turnBased false, the unticked box is real time and gets the tap; with "true" and true nothing is
// tapped. Any stored value other than "true" counts as real time.
void EndToEndTest::startRandomGame(Device& device, bool turnBased) {
    device.tapPicture("bt_empezar_partida.png");
    device.waitScreen("PantallaNuevaPartida", 2);
    // The menu offers both modes, each with its box; the box not ticked is the other mode.
    if ((device.store("BD_LOCAL_JUEGO_TURNOS") == "true") != turnBased) device.tapPicture("bt_check_off.png");
    device.tapKey("aleatorio");
    device.waitScreen("PantallaPrincipal", 3);
}

std::map<std::string, std::string> EndToEndTest::openTotals(Device& device) {
    device.tapPicture("bt_opciones.png");
    device.waitScreen("PantallaMenu", 2);
    device.tapKey("estadisticas");
    device.waitScreen("PantallaAjustesEstadisticas", 2);
    device.settle();
    const std::vector<std::string> texts = device.texts();
    std::map<std::string, std::string> totals;
    for (const char* key :
         {"partidas_jugadas", "partidas_ganadas", "partidas_perdidas", "paneles_resueltos", "puntos"}) {
        // Each number stands right after its text.
        auto it = std::find(texts.begin(), texts.end(), device.text(key));
        // A missing text, or one at the very end with nothing after it, gives a marker that no
        // expected number equals, so the comparison fails readably.
        totals[key] = it != texts.end() && it + 1 != texts.end() ? *(it + 1) : "(not shown)";
    }
    return totals;
}

std::vector<std::string> EndToEndTest::openRanking(Device& device, const std::string& key) {
    device.tapPicture("bt_opciones.png");
    device.waitScreen("PantallaMenu", 2);
    device.tapKey("ranking");
    device.waitScreen("PantallaMenuRanking", 2);
    device.tapKey(key);
    device.waitScreen("PantallaRanking", 2);
    device.settle();
    // The rows keep the order of the list, so the first entry is the leader.
    return device.rows();
}

std::string EndToEndTest::openBoard(Device& device, const std::string& opponent) {
    device.tapRow(opponent);
    device.waitScreen("PantallaPartida", 2);
    device.settle();
    // The popup appears only when the game has something to announce, so its absence is no
    // failure.
    if (device.popup()) {
        device.tapKey("aceptar");
        device.advance(0.5);
    }
    device.tapKey("jugar");
    device.advance(0.1);
    // Still being on the game's screen after the tap means the how-to-play picture is in the way;
    // tapping it leads on to the board.
    if (device.screen() == "PantallaPartida") device.tapPicture("tuto_es.jpg");
    device.waitScreen("PantallaTablero", 2);
    device.run("waitKeyboard", {"2"});
    return device.line();
}

EndToEndTest::Turn EndToEndTest::playTurn(Device& device, const std::string& opponent, bool solve) {
    // The list may predate the opponent's last move, so it is refreshed before the row is tapped.
    device.tapPicture("ico_refresh.png");
    device.settle();
    Turn turn;
    turn.hints = openBoard(device, opponent);
    turn.word = device.run("answer");
    if (solve) {
        device.word(turn.word);
        device.waitText(device.text("tu_resuelto_palabra"), 2);
        device.tapKey("aceptar");
    } else {
        std::string noWord = turn.hints;
        // Pads the hints with z to five letters, so hints "ab" become "abzzz". The hints must stay
        // in front because Device::word types only the letters after those the line already holds.
        noWord.resize(5, 'z');
        for (int attempt = 0; attempt < 2; ++attempt) {
            device.word(noWord);
            device.waitText(device.text("palabra_no_existe"), 2);
            device.tapKey("aceptar");
            // The popup needs time to close before the second attempt can be typed.
            device.advance(0.5);
        }
    }
    // Both branches end at the same send button, solved or not.
    device.waitText(device.text("enviar"), 2);
    device.tapKey("enviar");
    device.waitScreen("PantallaPartida", 2);
    device.settle();
    return turn;
}

void EndToEndTest::backToMain(Device& device) {
    device.back();
    device.waitScreen("PantallaPrincipal", 2);
    // Waits until the main screen's requests are done, so the caller reads the updated list.
    device.settle();
}

}  // namespace torvi_e2e

#include "soak/device/SoakApp.h"

#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "frame/Alertas.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/bridge/Channel.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/Wire.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/ObjPhoton.h"
#include "soak/device/Verdict.h"
#include "support/FakeHttp.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace soak {

namespace {

// The step is fixed, so 60 frames are one second for the app however long they take to compute.
constexpr float kFrame = 1.0f / 60.0f;
// A driver that says nothing for this long is gone.
constexpr int kSilenceMs = 120000;

const Identity& self(int role) {
    // The role must be 0 or 1: it indexes the two players, and 1 - role is the opponent.
    return kPlayers[role];
}
const Identity& other(int role) {
    return kPlayers[1 - role];
}

}  // namespace

// One seed feeds three generators with different values, so the server and the agent do not draw
// the same sequence: seed 1 gives 1 to the engine, 38 to the server and 20 to the agent.
SoakApp::SoakApp(const Options& options, Channel& channel)
    : options_(options),
      channel_(channel),
      relay_(std::make_shared<RelayTransport>(channel)),
      server_(options.seed * 31 + 7),
      agent_(options.seed * 17 + 3, options.leaveAt) {
    engine::Random::seed(options.seed);
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(TORVI_ASSET_DIR);
    files.setWritablePath(options.writable);
    engine::UserDefault::getInstance().reload();
    files.setSearchResolutionsOrder(Aplicacion::ordenBusqueda());
    engine::Application::getInstance().setCurrentLanguage("es");
    engine::Application::getInstance().setDelegate(&aplicacion_);
    bridge::Channel::getInstance().setHost(std::make_shared<bridge::DesktopHost>("es_ES"));
    torvi_test::FakeHttp::install();
    // Set before the connect() below, so that the connection goes through the relay.
    realtime::Transport::setDefault(relay_);

    // A phone that has run the app before, with the player's account in its store.
    BDLocal::escribirValoresIniciales(false);
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, self(options.role).id);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, self(options.role).name);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, std::string("soak-") + self(options.role).name);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "soak-token");
    BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "es");

    // Players who start in a room connect first; the driver seats them together.
    if (options.start == Start::Rounds || options.start == Start::Board)
        ObjPhoton::crearSiNoExiste()->getListener()->connect(self(options.role).name);
}

SoakApp::~SoakApp() {
    // The delegate is a member of this object, and the application singleton would otherwise keep
    // a pointer to it after it is gone.
    engine::Application::getInstance().setDelegate(nullptr);
}

// Builds the game as JSON naming the opponent and lets the record parse it. The caller owns the
// result and must release it. Rounds before the given one get words and points: round 5 for role 0
// gives 100,200,300,400 against 110,210,310,410, and role 1 gets the two lists swapped, so the
// devices agree. Round 1 leaves the lists empty.
PartidaLive* SoakApp::record(int round) const {
    std::string words;
    std::string points1;
    std::string points2;
    for (int r = 1; r < round && r <= 4; ++r) {
        const std::string sep = r > 1 ? "," : "";
        // The word depends on the game id and the round, not on the role, so devices given the
        // same id list the same words.
        words += sep + "\"" + GameServerStandIn::wordFor(static_cast<unsigned>(options_.gameId + r)) + "\"";
        points1 += sep + std::to_string(100 * r + 10 * options_.role);
        points2 += sep + std::to_string(100 * r + 10 * (1 - options_.role));
    }
    const std::string text = "{\"idUsuario\":" + std::to_string(other(options_.role).id) + ",\"nombre\":\"" +
                             other(options_.role).name + "\",\"idFB\":\"\",\"palabra\":\"" + options_.word +
                             "\",\"idioma\":\"es\",\"posComodin\":" + std::to_string(options_.posComodin) +
                             ",\"puntosPartida1\":[" + points1 + "],\"puntosPartida2\":[" + points2 +
                             "],\"palabras\":[" + words + "]}";
    auto* partida = new PartidaLive();
    partida->deserializeDeOtroJugador(text.c_str());
    partida->setRonda(round);
    // The room's creator (the first player) is the master and plays first.
    partida->setMiTurno(options_.role == 0 ? 1 : 0);
    partida->reemplazarEntero("idPartida", options_.gameId);
    return partida;
}

// Called before each frame until it has opened the first screen. A start that is not due yet
// returns with begun_ still false and is tried again on the next frame.
void SoakApp::beginWhenReady() {
    if (begun_) return;
    const double now = engine::Director::getInstance().getTotalTime();
    switch (options_.start) {
        case Start::Random:
        case Start::Invitation: {
            if (now < options_.openAt) return;
            begun_ = true;
            Usuario registro;
            registro.setIdioma("es");
            int tipo = 1;
            if (options_.start == Start::Invitation) {
                // In an invitation the first player opens with 2 and the opponent's name, while
                // the second opens with 0 and no record at all.
                tipo = options_.role == 0 ? 2 : 0;
                registro.setNombre(other(options_.role).name);
                registro.setIdFb("");
            }
            torvi_test::boot(PantallaPrincipal::createScene(tipo, tipo == 0 ? nullptr : &registro));
            return;
        }
        case Start::Rematch: {
            begun_ = true;
            PartidaLive* partida = record(5);
            torvi_test::boot(PantallaPartidaLive::createScene(partida));
            // Gives up the reference record() returned; partida must not be used here afterwards.
            partida->release();
            return;
        }
        case Start::Rounds:
        case Start::Board: {
            // No screen pumps the client yet: until the room is full, this does.
            LoadBalancingListener* listener = ObjPhoton::crearSiNoExiste()->getListener();
            listener->service();
            realtime::Client* client = listener->getClient();
            // The room is asked for its players only once the client is in one; both must be
            // seated before the screen opens.
            if (!client->getIsInGameRoom() || client->getCurrentlyJoinedRoom().getPlayerCount() < 2) return;
            begun_ = true;
            PartidaLive* partida = record(1);
            torvi_test::boot(options_.start == Start::Rounds ? PantallaPartidaLive::createScene(partida)
                                                             : PantallaTableroLive::createScene(partida));
            partida->release();
            return;
        }
    }
}

void SoakApp::frame(bool mayAct) {
    beginWhenReady();
    // The agent stays idle until a first screen was opened, even when the driver lets it act.
    if (mayAct && begun_) agent_.act(engine::Director::getInstance().getTotalTime());
    engine::Director::getInstance().mainLoop(kFrame);
    // Comes after the engine step, so a request sent during this frame can start its countdown, or
    // even be answered, at once.
    server_.answer();
}

// This is the driver's press and not the player's, so the agent's left() does not change.
void SoakApp::wayOn() {
    // The waiting popup goes with its cancel; anything else with the back key.
    Alertas* screen = showingScreen();
    if (screen && screen->hayPopupLobby && !screen->hayAlertaEnPantalla()) {
        engine::Node* waiting = screen->getChildByTag(Alertas::TAG_ALERTA_ESPERA);
        if (engine::Node* cancel = waiting ? torvi_test::findByPicture("bt_verde.png", waiting) : nullptr) {
            torvi_test::tap(cancel);
            return;
        }
    }
    torvi_test::backKey();
}

// Returns 0 after Quit, and 3 when the channel gives nothing: closed, broken or silent for too
// long.
int SoakApp::serve() {
    for (;;) {
        auto command = channel_.receive(kSilenceMs);
        if (!command) return 3;
        // A view into the command's own body, valid for this pass of the loop; takeInt() moves it
        // forward, so what remains after the integer is the payload.
        std::string_view body = command->body;
        switch (command->kind) {
            case Kind::Message: {
                const int peer = takeInt(body);
                auto decoded = realtime::wire::decodeMessage(body);
                // A message that does not decode is dropped, and the loop goes on.
                if (decoded.value) relay_->deliver(peer, std::move(*decoded.value));
                break;
            }
            case Kind::Run: {
                const int frames = takeInt(body);
                // A missing flag byte counts as no permission to act.
                const bool mayAct = !body.empty() && body[0] != 0;
                for (int i = 0; i < frames; ++i) frame(mayAct);
                // Sent after the last frame, so the driver can wait for it. takeAction() gives
                // only the latest action of the run, as in "PantallaPartidaLive, presses play".
                channel_.send(Kind::Ran, screenClass(showingScreen()) + agent_.takeAction());
                break;
            }
            // Background, Foreground and Back get no reply of their own, unlike Run, Report and
            // Quit.
            case Kind::Background:
                engine::Application::getInstance().enterBackground();
                break;
            case Kind::Foreground:
                engine::Application::getInstance().enterForeground();
                break;
            case Kind::Back:
                wayOn();
                break;
            case Kind::Report:
                channel_.send(Kind::Verdict, verdict(agent_.left()));
                break;
            case Kind::Quit:
                channel_.send(Kind::Bye);
                return 0;
            // Kinds that go from device to driver are ignored here.
            default:
                break;
        }
    }
}

}  // namespace soak

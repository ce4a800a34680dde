#include "play/boards/EntornoLive.h"

#include "core/records/PartidaLive.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/ui/ListView.h"
#include "platform/realtime/RoomOptions.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

namespace torvi_test {

namespace {

std::string base(const std::string& fichero) {
    auto corte = fichero.find_last_of('/');
    return corte == std::string::npos ? fichero : fichero.substr(corte + 1);
}

bool esFilaActual(engine::Node* fila) {
    for (engine::Node* hijo : fila->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(hijo);
            sprite && base(sprite->getFileName()) == "pos_lista_naranja.jpg")
            return true;
    return false;
}

// "p:V" for the tile of a letter ("letra_bien_p.png"), "*" for the star, "" for anything else.
std::string casilla(engine::Node* nodo) {
    auto* sprite = dynamic_cast<engine::Sprite*>(nodo);
    if (!sprite) return "";
    const std::string nombre = base(sprite->getFileName());
    if (nombre == "estrella_comodin.png") return "*";
    for (auto [prefijo, color] : {std::pair{"letra_bien_", 'V'}, {"letra_posicion_", 'N'}, {"letra_mal_", 'G'}}) {
        const std::string p = prefijo;
        if (nombre.rfind(p, 0) == 0 && nombre.size() > p.size()) return std::string(1, nombre[p.size()]) + ":" + color;
    }
    return "";
}

}  // namespace

LoadBalancingListener* EntornoLive::app() {
    return ObjPhoton::crearSiNoExiste()->getListener();
}

realtime::PeerId EntornoLive::idApp() {
    return app()->getClient()->getPeerId();
}

void EntornoLive::sentar(bool empiezoYo, const std::string& palabra, int posComodin) {
    sala = "sala-leo-" + std::to_string(++salas);
    leo = &peer("leo");
    leo->conectar();
    app()->connect("ana");
    app()->service();
    realtime::RoomOptions opciones;
    opciones.maxPlayers = 2;
    opciones.playerTtl = LoadBalancingListener::PLAYER_TTL;
    EXPECT_TRUE(cloud->seat(sala, opciones, {leo->id(), idApp()}, {"leo", "ana"}));
    app()->service();
    advance(0.1);
    leo->tomar();
    rival = std::make_unique<RivalLive>(*leo, palabra, posComodin, !empiezoYo);
}

PantallaTableroLive* EntornoLive::abrirLive(const Apertura& apertura) {
    sentar(apertura.empiezoYo, apertura.palabra, apertura.posComodin);

    PartidaLive* partida = nuevaPartida(apertura.palabra, apertura.posComodin, apertura.ronda);
    partida->setMiTurno(apertura.empiezoYo ? 1 : 0);
    partida->numComodinTiempo = partida->numComodinVerde = partida->numComodinNaranja = partida->numComodinRobo =
        apertura.comodines;
    auto* tablero = open<PantallaTableroLive>(PantallaTableroLive::createScene(partida));
    partida->release();
    return tablero;
}

void EntornoLive::entrega() {
    advance(0.1);
}

void EntornoLive::teclear(PantallaTableroLive* tablero, const std::string& letras) {
    for (char letra : letras) tap(tablero->teclas[static_cast<std::size_t>(letra - 'a')]);
}

void EntornoLive::enviar(PantallaTableroLive* tablero, const std::string& palabra) {
    while (tablero->quitarUltimaLetra()) {
    }
    teclear(tablero, palabra);
    tap(tablero->botonEnviar);
    entrega();
}

std::vector<std::string> EntornoLive::filas(PantallaTableroLive* tablero) {
    std::vector<std::string> salida;
    for (engine::ui::Widget* fila : tablero->listaPalabras->getItems()) {
        if (esFilaActual(fila)) continue;
        std::string palabra;
        std::string colores;
        for (engine::Node* hijo : fila->getChildren()) {
            const std::string c = casilla(hijo);
            if (c.size() != 3) continue;
            palabra += c[0];
            colores += c[2];
        }
        salida.push_back(palabra + ":" + colores);
    }
    return salida;
}

std::vector<std::string> EntornoLive::filaActual(PantallaTableroLive* tablero) {
    std::vector<std::string> salida;
    for (engine::ui::Widget* fila : tablero->listaPalabras->getItems()) {
        if (!esFilaActual(fila)) continue;
        for (engine::Node* hijo : fila->getChildren())
            if (std::string c = casilla(hijo); !c.empty()) salida.push_back(c);
    }
    return salida;
}

std::vector<std::string> EntornoLive::letrasTecleadas(PantallaTableroLive* tablero) {
    std::vector<std::string> letras;
    for (engine::Label* label : tablero->letrasPuestas) letras.push_back(label->getString());
    return letras;
}

void EntornoLive::acuerdan(PantallaTableroLive* tablero) {
    EXPECT_EQ(filas(tablero), rival->filas);
    EXPECT_EQ(tablero->ronda, rival->ronda) << "the turns of the word";
    EXPECT_EQ(tablero->esMiTurno(), !rival->miTurno);
    EXPECT_EQ(tablero->puntosActuales1, rival->susPuntos);
    EXPECT_EQ(tablero->puntosActuales2, rival->misPuntos);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(tablero->verdePuesto(p), rival->saber.verdePuesto(p)) << "position " << p;
}

}  // namespace torvi_test

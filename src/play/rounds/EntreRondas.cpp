/*
 * Draws and drives the screen between two rounds for the real-time and the bot game with one set
 * of templates, working directly on the members of the screen it is given. The record's round
 * number decides nearly everything in poner: which rows are filled, which buttons show and whether
 * the game is over. The touches are wired last, to the sprites that exist by then. The back button
 * and the back key meet in atras, which depends on the partidaTerminada that poner has set.
 */
#include "play/rounds/EntreRondas.h"

#include <string>
#include <vector>

#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadCompleta.h"
#include "core/util/Utilidades.h"
#include "frame/EtiquetasPopup.h"
#include "frame/ToquesPantalla.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "play/rounds/PantallaPartidaAuto.h"
#include "play/rounds/PantallaPartidaLive.h"

using engine::Size;
using engine::Vec2;

namespace {

// Values left in accion together with a popup: the first with the question about leaving, the
// second with the final result.
const char* const kAbandonar = "ABANDONAR";
const char* const kPartidaNueva = "PARTIDA_NUEVA";
// The round after the fourth: the game is over.
constexpr int kRondaFin = 5;
// The full-screen ad comes this long after the end of the game is shown.
constexpr float kEsperaPublicidad = 0.2f;

// A language other than es and nl, an empty one included, gets the English flag.
const char* bandera(const std::string& idioma) {
    if (idioma == "es") return "bandera_es.jpg";
    if (idioma == "nl") return "bandera_nl.jpg";
    return "bandera_en.jpg";
}

// Reads a list that may be shorter than the round number: an index of -1 or past the end gives
// porDefecto. The range is checked before the cast, which would turn -1 into a huge index.
template <class T>
T elemento(const std::vector<T>& lista, int indice, T porDefecto) {
    return indice >= 0 && indice < static_cast<int>(lista.size()) ? lista[static_cast<std::size_t>(indice)]
                                                                  : porDefecto;
}

// A missing button is ignored here and counts as not visible in the function below.
void mostrar(engine::Sprite* boton, bool visible) {
    if (boton) boton->setVisible(visible);
}

bool visible(engine::Sprite* boton) {
    return boton && boton->isVisible();
}

}  // namespace

// Totals of 120 against 95 give "ganado", 95 against 120 "perdido", and equal totals, 0 against 0
// too, the draw.
EntreRondas::Resultado EntreRondas::resultado(int propio, int rival) {
    if (propio > rival) return {"alerta_ganar_partida.png", "ganado"};
    if (propio < rival) return {"alerta_perder_partida.png", "perdido"};
    return {"alerta_nueva_partida.png", "empatado_jugar_con"};
}

// The screen must already have its record, which is dereferenced at once. The callbacks keep the
// screen by reference, so they must not outlive it.
template <class Pantalla>
void EntreRondas::poner(Pantalla& p, bool conFoto, const std::function<void()>& antesDelRival) {
    PartidaLive& partida = *p.partida;
    p.idioma = partida.getIdioma();
    EtiquetasPopup::imagen(&p, bandera(p.idioma), Vec2(240, 590));
    // An empty function is allowed and skipped.
    if (antesDelRival) antesDelRival();

    const std::string nombre = partida.getNombre();
    p.ponerEtiqueta(nombre, 26, Vec2(380, 590));
    p.ponerAvatarRival(conFoto ? partida.getIdFb() : "", nombre);

    // The rows of the rounds: the points of each round up to the one about to be played; the
    // rounds played also show who won them and their word.
    const std::vector<int> mios = partida.getPuntosPartida1();
    const std::vector<int> suyos = partida.getPuntosPartida2();
    const std::vector<std::string> palabras = partida.getPalabras();
    const int ronda = partida.getRonda();
    int total1 = 0;
    int total2 = 0;
    // Rounds count from 1 and lists from 0, hence the r - 1. With ronda 3, rows 1 and 2 show
    // points, colour and word, row 3 only its points, and row 4 keeps its dash. With ronda 5 all
    // four rows are complete.
    for (int r = 1; r <= 4; ++r) {
        const float y = Pantalla::Y_FILAS[static_cast<std::size_t>(r - 1)];
        engine::Label* izquierda = p.ponerEtiqueta("-", 40, Vec2(100, y), Size(240, 50));
        engine::Label* derecha = p.ponerEtiqueta("-", 40, Vec2(380, y), Size(240, 50));
        if (r > ronda) continue;
        const int mio = elemento(mios, r - 1, 0);
        const int suyo = elemento(suyos, r - 1, 0);
        izquierda->setString(std::to_string(mio));
        derecha->setString(std::to_string(suyo));
        // Entries missing from the lists count as 0, so the totals stay right when the round to
        // come has no points yet.
        total1 += mio;
        total2 += suyo;
        if (r < ronda) {
            engine::log("rMio %d rSuyo %d", mio, suyo);
            Pantalla::marcarMayor(izquierda, derecha, mio, suyo);
            p.ponerPalabraRonda(r - 1, mio, suyo, elemento(palabras, r - 1, std::string()));
        }
    }
    engine::Label* totalPropio = p.ponerEtiqueta(std::to_string(total1), 50, Vec2(100, 265), Size(240, 55));
    engine::Label* totalRival = p.ponerEtiqueta(std::to_string(total2), 50, Vec2(380, 265), Size(240, 55));
    Pantalla::marcarMayor(totalPropio, totalRival, total1, total2);

    engine::Sprite* jugar = EtiquetasPopup::imagen(&p, "bt_verde.png", Vec2(240, 172));
    const Size tamano = jugar->getContentSize();
    // The label belongs to the button, so its position is in the button's own coordinates: the
    // centre, raised by 10. It is kept in textoJugar because the end of the game changes its text.
    p.textoJugar = EtiquetasPopup::poner(jugar, Pantalla::etiqueta(EtiquetasPopup::traducir("jugar"), 36),
                                         Vec2(tamano.width / 2, tamano.height / 2 + 10));
    p.btJugar = jugar;
    engine::log("miTurno %d ronda %d", partida.getMiTurno(), ronda);

    if (ronda < kRondaFin) {
        mostrar(p.btChat.get(), false);
        mostrar(p.btNuevoAmigo.get(), false);
        mostrar(p.btCompartir.get(), false);
        // Round 4 is the last one played, so the ad asked for now has that round's time to load.
        if (ronda == 4) PublicidadCompleta::cargar(partida.getOrdenPublicidad());
    } else {
        mostrar(p.btChat.get(), true);
        mostrar(p.btNuevoAmigo.get(), true);
        mostrar(p.btCompartir.get(), true);
        // From here on atras goes to the main screen without asking.
        p.partidaTerminada = true;
        // No room to rejoin: the game is over.
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_ROOM, "");
        p.textoJugar->setString(EtiquetasPopup::traducir("revancha"));
        engine::log("total1 %d total2 %d", total1, total2);
        const std::string marcador = std::to_string(total1) + " - " + std::to_string(total2);
        const Resultado fin = resultado(total1, total2);
        p.mostrarAlerta(marcador.c_str(), fin.imagen, fin.titulo, "");
        p.accion = kPartidaNueva;
        p.programarPublicidadCompleta(kEsperaPublicidad);
    }
    p.ponerEtiqueta(EtiquetasPopup::traducir("jugando"), 36, Vec2(240, 763));

    // One prototype listener cloned onto every button and round word; nothing is taken while a
    // popup, the loading indicator or the full-screen ad holds the screen.
    ToquesPantalla toques([&p] { return p.hayPopup || p.hayCargando || !p.dejarPulsar; });
    toques.anadir(jugar, [&p] {
        // The button is looked up again at the touch instead of being captured, and a hidden or
        // missing one does nothing.
        if (!visible(p.btJugar.get())) return;
        Utilidades::animacionBoton(p.btJugar.get());
        p.pulsarJugar();
    });
    toques.anadir(p.btVolver.get(), [&p] {
        Utilidades::animacionBoton(p.btVolver.get());
        atras(p);
    });
    toques.anadir(p.btSonido.get(), [&p] {
        Utilidades::animacionBoton(p.btSonido.get());
        p.cambiarSonido();
    });
    toques.anadir(p.btChat.get(), [&p] {
        // Until the game is over the three bottom buttons are hidden, not removed, and their
        // touches stay wired. That is why the callbacks of all three test the visibility
        // themselves.
        if (!visible(p.btChat.get()) || !p.partida) return;
        p.mostrarChat(p.partida->getIdUsuario());
    });
    toques.anadir(p.btNuevoAmigo.get(), [&p] {
        if (!visible(p.btNuevoAmigo.get()) || !p.partida) return;
        Utilidades::animacionBoton(p.btNuevoAmigo.get());
        p.mandarNuevoAmigo(p.partida->getIdUsuario());
    });
    toques.anadir(p.btCompartir.get(), [&p] {
        if (!visible(p.btCompartir.get())) return;
        Utilidades::animacionBoton(p.btCompartir.get());
        // Sharing the picture needs a stored social id; without one the touch opens the login
        // instead.
        if (!BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).empty()) {
            p.capturarPantalla(true, Vec2(240, 95));
        } else {
            p.loginFB();
        }
    });
    // Has to come after the table, where ponerPalabraRonda is called for the rounds played; rounds
    // without a sprite are skipped.
    for (std::size_t r = 0; r < p.palabrasRonda.size(); ++r) {
        engine::Sprite* sprite = p.palabrasRonda[r].get();
        if (!sprite) continue;
        // The definition is the Spanish dictionary's: the other languages' words do nothing.
        toques.anadir(sprite, [&p, palabra = elemento(palabras, static_cast<int>(r), std::string())] {
            // The callback holds its own copy of the word, since the list is gone once poner
            // returns.
            if (p.idioma == "es") p.mostrarAlertaPalabraSignificado(palabra);
        });
    }
}

template <class Pantalla>
void EntreRondas::atras(Pantalla& p) {
    if (p.partidaTerminada) {
        p.irPantallaPrincipal();
        return;
    }
    // Set before the question is shown, so that a yes is taken as leaving the game.
    p.accion = kAbandonar;
    p.mostrarAlertaConfirmacion("salir_partida", "alerta_borrar_partida.png", "", "");
}

template <class Pantalla>
void EntreRondas::instalarTeclaAtras(Pantalla& p) {
    auto* teclas = engine::EventListenerKeyboard::create();
    teclas->onKeyReleased = [&p](engine::EventKeyboard::KeyCode tecla, engine::Event*) {
        if (tecla != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        // The waiting popup of a search sets only hayPopupLobby, so with it up this acts too.
        if (!p.hayPopup && !p.hayCargando && p.dejarPulsar) {
            atras(p);
            engine::log("ATRAS");
            return;
        }
        // Logged even when the next line then does nothing, because the indicator or a pending ad
        // still holds the screen.
        engine::log("CANCEL");
        if (!p.hayCargando && p.dejarPulsar) p.atrasEnPopup();
    };
    // Tied to the screen's node, so the listener goes when the screen goes and its reference stays
    // valid.
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(teclas, &p);
}

// The template bodies are in this source, so callers elsewhere link against these instantiations
// only. Another screen type needs its own three lines here.
template void EntreRondas::poner<PantallaPartidaLive>(PantallaPartidaLive&, bool, const std::function<void()>&);
template void EntreRondas::poner<PantallaPartidaAuto>(PantallaPartidaAuto&, bool, const std::function<void()>&);
template void EntreRondas::atras<PantallaPartidaLive>(PantallaPartidaLive&);
template void EntreRondas::atras<PantallaPartidaAuto>(PantallaPartidaAuto&);
template void EntreRondas::instalarTeclaAtras<PantallaPartidaLive>(PantallaPartidaLive&);
template void EntreRondas::instalarTeclaAtras<PantallaPartidaAuto>(PantallaPartidaAuto&);

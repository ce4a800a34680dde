/*
 * Supplies the main-screen tests with made-up game lists and with ways to open the screen, feed it
 * a reply and work on its rows. A test builds Juego records, turns them into a reply with
 * respuestaLista(), and hands that to the screen through the fake HTTP layer. Rows are then found
 * by the DatosPartida attached to each list item, not by their position or text. The screen has to
 * be open before a reply is given, because the reply answers a request already sent.
 */
#include "EntornoPrincipal.h"

#include "core/records/DatosPartida.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/io/FileUtils.h"

namespace torvi_test {

namespace {

// Writes a JSON array: {100, 0} gives "[100,0]" and an empty vector "[]". The comma goes before
// each value but the first, so none trails.
std::string numeros(const std::vector<int>& valores) {
    std::string salida = "[";
    for (std::size_t i = 0; i < valores.size(); ++i) salida += (i ? "," : "") + std::to_string(valores[i]);
    return salida + "]";
}

std::string lista(const std::vector<Juego>& juegos) {
    std::string salida = "[";
    for (std::size_t i = 0; i < juegos.size(); ++i) salida += (i ? "," : "") + juegos[i].json();
    return salida + "]";
}

}  // namespace

// The texts are inserted without escaping, so a quote or backslash in a name would break the JSON.
// The rival's id is written twice, as jugador2 and as idContrincante.
std::string Juego::json() const {
    return "{\"idPartida\":\"" + id + "\",\"jugador2\":" + std::to_string(idContrincante) +
           ",\"nombreContrincante\":\"" + nombre + "\",\"tipoPendiente\":" + std::to_string(tipoPendiente) +
           ",\"ronda\":" + std::to_string(ronda) + ",\"idContrincante\":" + std::to_string(idContrincante) +
           ",\"ganador\":" + std::to_string(ganador) + ",\"chat\":" + std::to_string(chat) +
           ",\"tipo\":" + std::to_string(tipo) + ",\"dias\":" + std::to_string(dias) +
           ",\"horas\":" + std::to_string(horas) + ",\"minutos\":" + std::to_string(minutos) + ",\"idioma\":\"" +
           idioma + "\",\"fbContrincante\":\"" + fb + "\",\"puntosPartida1\":" + numeros(mios) +
           ",\"puntosPartida2\":" + numeros(suyos) + "}";
}

// All four lists are written even when empty. The extra members get their comma here, so
// otrosMiembros must not begin with one.
std::string respuestaLista(const std::vector<Juego>& mias, const std::vector<Juego>& pendientes,
                           const std::vector<Juego>& otro, const std::vector<Juego>& terminadas,
                           const std::string& otrosMiembros) {
    return "{\"correcto\":\"true\",\"listaJugadasMias\":" + lista(mias) +
           ",\"listaJugadasPendientes\":" + lista(pendientes) + ",\"listaJugadasOtro\":" + lista(otro) +
           ",\"listaJugadasTerminadas\":" + lista(terminadas) + (otrosMiembros.empty() ? "" : "," + otrosMiembros) +
           "}";
}

std::vector<Juego> juegos(const std::string& prefijo, int n, int desde) {
    std::vector<Juego> salida;
    // With prefix "p", n = 2 and desde = 3 the ids are "p3" and "p4", the names "rival3" and
    // "rival4", and the rivals 103 and 104. Lists that appear in one reply need different prefixes
    // or ranges to keep their game ids apart.
    for (int i = desde; i < desde + n; ++i) {
        Juego juego;
        juego.id = prefijo + std::to_string(i);
        juego.nombre = "rival" + std::to_string(i);
        juego.idContrincante = 100 + i;
        salida.push_back(juego);
    }
    return salida;
}

void EntornoPrincipal::SetUp() {
    ScreenTest::SetUp();
    // The app's start-up: the resource search order and the first-run values of the store.
    engine::FileUtils::getInstance().setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
    BDLocal::escribirValoresIniciales(true);
    // The player, the language and the help flag are stored after the first-run values, so that
    // those cannot overwrite them.
    signIn(kIdPropio, "ana");
    BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "es");
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_AYUDA_MOSTRADA);
}

PantallaPrincipal* EntornoPrincipal::abrir(int tipo, Usuario* usuario) {
    // A new screen starts with nothing pending: what an earlier screen asked is dropped.
    FakeHttp::install();
    pantalla = open<PantallaPrincipal>(PantallaPrincipal::createScene(tipo, usuario));
    // The caller's reference is given up here, once the screen has been created with the record; a
    // test that uses the record afterwards needs a reference of its own.
    if (usuario) usuario->release();
    return pantalla;
}

void EntornoPrincipal::responderLista(const std::string& cuerpo) {
    http().respondToAction("datos_principal", cuerpo);
    // Time has to pass for the reply to be delivered; the rows are not to be read before this.
    advance(0.05);
}

PantallaPrincipal* EntornoPrincipal::abrirConLista(const std::string& cuerpo) {
    abrir();
    responderLista(cuerpo);
    return pantalla;
}

std::vector<std::string> EntornoPrincipal::filas() const {
    std::vector<std::string> ids;
    engine::ui::ListView* lista = pantalla ? pantalla->listaPartidas.get() : nullptr;
    if (!lista) return ids;
    // Items without a DatosPartida are skipped, so the result can be shorter than the list and its
    // indexes need not match those of the list.
    for (engine::ui::Widget* elemento : lista->getItems())
        if (auto* partida = dynamic_cast<DatosPartida*>(elemento->getUserObject())) ids.push_back(partida->idPartida);
    return ids;
}

engine::ui::Widget* EntornoPrincipal::fila(const std::string& idPartida) const {
    engine::ui::ListView* lista = pantalla ? pantalla->listaPartidas.get() : nullptr;
    if (!lista) return nullptr;
    for (engine::ui::Widget* elemento : lista->getItems()) {
        auto* partida = dynamic_cast<DatosPartida*>(elemento->getUserObject());
        // The cast gives null for an item with no record or another kind of object, which is why
        // it is tested before the id is read.
        if (partida && partida->idPartida == idPartida) return elemento;
    }
    return nullptr;
}

engine::Node* EntornoPrincipal::enFila(const std::string& idPartida, const std::string& imagen) const {
    engine::ui::Widget* laFila = fila(idPartida);
    // The search is limited to this row, since the same picture can appear in others.
    return laFila ? findByPicture(imagen, laFila) : nullptr;
}

bool EntornoPrincipal::tocarEnFila(const std::string& idPartida, const std::string& imagen) {
    engine::ui::ListView* lista = pantalla ? pantalla->listaPartidas.get() : nullptr;
    engine::ui::Widget* laFila = fila(idPartida);
    engine::Node* boton = enFila(idPartida, imagen);
    // A missing row or button is recorded as a test failure, which tells it apart from a tap that
    // nobody claimed, although both return false.
    if (!lista || !laFila || !boton) {
        ADD_FAILURE() << "no " << imagen << " in the row of " << idPartida;
        return false;
    }
    // The row may be scrolled out of view, where a tap on its button would miss, so the list jumps
    // to it first.
    lista->jumpToItem(lista->getIndex(laFila));
    return tap(boton);
}

void EntornoPrincipal::tocarFila(const std::string& idPartida) {
    engine::ui::ListView* lista = pantalla->listaPartidas.get();
    // ASSERT macros leave only this function, and only a void one may use them, so the calling
    // test goes on after a failure here. The screen itself is not checked and must already be
    // open.
    ASSERT_NE(lista, nullptr);
    engine::ui::Widget* laFila = fila(idPartida);
    ASSERT_NE(laFila, nullptr) << "no row of " << idPartida;
    // The middle of the row's left part, away from its buttons.
    ASSERT_TRUE(selectListItem(lista, lista->getIndex(laFila)));
}

std::string EntornoPrincipal::texto(const std::string& clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

std::vector<std::string> EntornoPrincipal::mensajesJava() const {
    std::vector<std::string> nombres;
    // Repeated messages stay in the list, so tests can check both order and number.
    for (const auto& mensaje : TestJavaHost::current().messages()) nombres.push_back(mensaje.name);
    return nombres;
}

int EntornoPrincipal::cuantosJava(const std::string& nombre) const {
    return static_cast<int>(TestJavaHost::current().messagesNamed(nombre).size());
}

}  // namespace torvi_test

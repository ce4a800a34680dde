/*
 * Gives the account-screen tests their shared steps: a store filled before each test, look-ups by
 * text or picture, touches and typing, and scripted replies to requests. alerta and alertaMuestra
 * search only the alert layer of the screen showing, so the same text or picture elsewhere is not
 * picked up. The two reply loops run a frame between answers so that the screen can react.
 */
#include "accounts/EntornoCuentas.h"

#include <fstream>
#include <iterator>

#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"
#include "platform/engine/ui/EditBox.h"

namespace torvi_test {

void EntornoCuentas::SetUp() {
    ScreenTest::SetUp();
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, kDispositivo);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, kFicha);
}

std::string EntornoCuentas::T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

engine::ui::EditBox* EntornoCuentas::campo(const std::string& placeholder) {
    // The key is turned into the shown text before the search; the first box that matches wins.
    const std::string buscado = Utilidades::obtenerCadenaIdioma(placeholder);
    for (auto* caja : findAllOfType<engine::ui::EditBox>()) {
        if (caja->getPlaceHolder() == buscado) return caja;
    }
    ADD_FAILURE() << "no edit box shows the placeholder \"" << buscado << "\"; the scene:\n" << sceneTree();
    return nullptr;
}

void EntornoCuentas::escribir(engine::ui::EditBox* campo, const std::string& texto) {
    ASSERT_NE(campo, nullptr);
    tap(campo);
    typeText(texto);
    pressReturnKey();
}

std::string EntornoCuentas::alerta() {
    Alertas* pantalla = pantallaActual();
    if (!pantalla || !pantalla->hayAlertaEnPantalla() || !pantalla->capaAlerta.get()) return "";
    // The alert's text is the label in the window's wide box (the button's caption has none).
    std::string texto;
    for (auto* etiqueta : findAllOfType<engine::Label>(pantalla->capaAlerta.get())) {
        // Labels without a box, or with one narrower than 400, are passed over; if several
        // qualify, the last one found is returned.
        if (etiqueta->hasBox() && etiqueta->getDimensions().width >= 400) texto = etiqueta->getString();
    }
    return texto;
}

bool EntornoCuentas::alertaMuestra(const std::string& dibujo) {
    Alertas* pantalla = pantallaActual();
    return pantalla && pantalla->capaAlerta.get() && findByPicture(dibujo, pantalla->capaAlerta.get());
}

void EntornoCuentas::cerrarAlerta() {
    Alertas* pantalla = pantallaActual();
    ASSERT_TRUE(pantalla && pantalla->btPrincipal.get());
    advance(0.4);  // the alert has slid in
    tap(pantalla->btPrincipal.get());
    advance(0.3);
}

int EntornoCuentas::responderSiempre(const std::string& accion, const std::string& cuerpo) {
    int respondidas = 0;
    // Far more than any screen re-sends: a screen that never stops fails the test.
    while (http().pendingWithAction(accion) >= 0 && respondidas < 100) {
        http().respondToAction(accion, cuerpo);
        // The frame lets the screen take the reply and post again, which the loop's condition then
        // sees; one reply with no re-send returns 1.
        frames(1);
        ++respondidas;
    }
    return respondidas;
}

int EntornoCuentas::fallarSiempre(const std::string& accion) {
    int fallidas = 0;
    // The cap of 100 ends this loop too when the screen re-sends without end.
    while (http().pendingWithAction(accion) >= 0 && fallidas < 100) {
        http().failAction(accion);
        frames(1);
        ++fallidas;
    }
    return fallidas;
}

int EntornoCuentas::envios(const std::string& accion) {
    return static_cast<int>(http().requestsWithAction(accion).size());
}

std::string EntornoCuentas::almacen() {
    std::ifstream fichero(engine::UserDefault::getInstance().getFilePath());
    return std::string(std::istreambuf_iterator<char>(fichero), std::istreambuf_iterator<char>());
}

std::string EntornoCuentas::comunes() {
    // A fragment with neither braces nor a leading comma, read from the store at the call, so a
    // token changed during a test shows up here.
    return std::string(R"("version":"1","deviceID":")") + BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID) +
           R"(","token":")" + BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN) + "\"";
}

}  // namespace torvi_test

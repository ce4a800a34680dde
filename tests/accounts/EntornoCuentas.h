#pragma once

#include <string>

#include "frame/Alertas.h"
#include "support/app/ScreenTest.h"

namespace engine::ui {
class EditBox;
}

namespace torvi_test {

// The account screens under test, on the whole-screen driver: the pictures found through the
// start-up's search order, and a device id and a session token in the store, which every
// request carries.
class EntornoCuentas : public ScreenTest {
protected:
    static constexpr const char* kDispositivo = "disp-77";
    static constexpr const char* kFicha = "ficha-secreta-1";

    void SetUp() override;

    // The screen of the running scene, whatever its class.
    static Alertas* pantallaActual() { return showing<Alertas>(); }
    // The text of a key in the table the screens read.
    static std::string T(const char* clave);

    // The edit box whose placeholder is the text of the key (or that text itself).
    static engine::ui::EditBox* campo(const std::string& placeholder);
    // Taps the box (it takes the focus), types on the phone's keyboard and presses return.
    static void escribir(engine::ui::EditBox* campo, const std::string& texto);
    // Taps the caption showing the text of the key (a button's caption sits on its button);
    // whether the touch was claimed.
    static bool pulsar(const char* clave) { return tapText(T(clave)); }

    // The text of the frame's alert that is up, "" when none; whether it shows the picture.
    static std::string alerta();
    static bool alertaMuestra(const std::string& dibujo);
    // Presses the alert's button and lets its close sequence run.
    static void cerrarAlerta();

    // Answers the oldest pending request of the action with the reply, again and again while
    // the screen sends it anew; gives the number of posts answered.
    int responderSiempre(const std::string& accion, const std::string& cuerpo);
    // The same with transfers that do not complete.
    int fallarSiempre(const std::string& accion);
    // Posts of the action so far.
    int envios(const std::string& accion);

    // What the local store holds, as its file reads (every write is flushed).
    static std::string almacen();
    // The members every request ends with, as the store holds them now.
    static std::string comunes();
};

}  // namespace torvi_test

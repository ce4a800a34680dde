/*
 * Opens the account screens in Spanish and English and looks for texts that do not fit, then
 * checks the wording of the empty enemy list. Language and stored account are set before a scene
 * is made, because its labels are built from them. Problems are added as failures without
 * stopping, so one run reports them for all screens and both languages.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "accounts/EntornoCuentas.h"
#include "accounts/PantallaAjustes.h"
#include "accounts/PantallaAjustesJuego.h"
#include "accounts/PantallaAjustesUsuario.h"
#include "accounts/PantallaEntrada.h"
#include "accounts/PantallaLogin.h"
#include "accounts/PantallaMenu.h"
#include "accounts/PantallaMenuAmigosEnemigos.h"
#include "accounts/PantallaNuevaPartida.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "accounts/PantallaNuevaPartidaBuscarUsu.h"
#include "accounts/PantallaNuevoUsuario.h"
#include "accounts/PantallaRecuperarClave.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/scene/Application.h"
#include "support/TextFit.h"

namespace torvi_test {
namespace {

// Every account screen as a player first sees it, in both languages of the interface: no text
// is cut or spills out of its box, and none runs over the back icon.
class TextosQueCabenTest : public EntornoCuentas {
protected:
    // The text table has to be dropped after the change of language, or texts already loaded in
    // the former one could still be served.
    static void idioma(const std::string& codigo) {
        engine::Application::getInstance().setCurrentLanguage(codigo);
        Utilidades::resetTextTableForTests();
    }
};

// Holds a function instead of a scene, so that each scene is made only when its turn comes, after
// language and account are set.
struct Pantalla {
    const char* nombre;
    std::function<engine::Scene*()> escena;
    bool invitado = false;
};

TEST_F(TextosQueCabenTest, NoTextIsCutOrRunsOverTheBackIconInEitherLanguage) {
    // The user settings appear twice because a guest sees a different form there.
    const std::vector<Pantalla> pantallas = {
        {"entry", [] { return PantallaEntrada::createScene(); }},
        {"login", [] { return PantallaLogin::createScene(); }},
        {"sign-up", [] { return PantallaNuevoUsuario::createScene(); }},
        {"password recovery", [] { return PantallaRecuperarClave::createScene(); }},
        {"menu", [] { return PantallaMenu::createScene(); }},
        {"settings menu", [] { return PantallaAjustes::createScene(); }},
        {"user settings", [] { return PantallaAjustesUsuario::createScene(); }},
        {"guest's user settings", [] { return PantallaAjustesUsuario::createScene(); }, true},
        {"game settings", [] { return PantallaAjustesJuego::createScene(); }},
        {"friends and enemies menu", [] { return PantallaMenuAmigosEnemigos::createScene(); }},
        {"new-game menu", [] { return PantallaNuevaPartida::createScene(); }},
        {"user search", [] { return PantallaNuevaPartidaBuscarUsu::createScene(true, false, 0); }},
    };
    for (const char* codigo : {"es", "en"}) {
        idioma(codigo);
        for (const Pantalla& pantalla : pantallas) {
            signIn(7, "ana");
            BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, "ana@example.com");
            if (pantalla.invitado) {
                BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
            } else {
                // Needed as well as the true case: the guest's row leaves the flag set, and the
                // game settings after it would otherwise open as a guest's.
                BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
            }
            boot(pantalla.escena());
            advance(0.5);
            for (const std::string& falta : textsCutOrOverlapping())
                ADD_FAILURE() << codigo << ", " << pantalla.nombre << ": " << falta;
        }
    }
}

TEST_F(TextosQueCabenTest, TheEmptyEnemyListDoesNotCallItsPlayersFriends) {
    // Works byte by byte. The unsigned char matters, since tolower is undefined for the negative
    // values that accented UTF-8 bytes can have as plain char.
    auto minusculas = [](std::string texto) {
        std::transform(texto.begin(), texto.end(), texto.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return texto;
    };
    for (const char* codigo : {"es", "en"}) {
        idioma(codigo);
        signIn(7, "ana");
        // With false as its first argument the screen asks for listar_enemigos, the request
        // answered below.
        boot(PantallaNuevaPartidaAmigos::createScene(false, 1));
        advance(0.1);
        http().respondToAction("listar_enemigos", R"({"correcto":"true","listaEnemigosEncontrados":[]})");
        advance(0.5);
        const std::string amigos = minusculas(T("amigos"));
        // Guards against an empty pass: if the list never showed its row, no label could carry the
        // wrong word and the loop would find nothing to report.
        bool vacia = false;
        for (engine::Label* etiqueta : findAllOfType<engine::Label>()) {
            const std::string texto = minusculas(etiqueta->getString());
            if (texto == minusculas(T("error_buscar_amigos"))) vacia = true;
            // The search is for a part of the text, so the word for friends is found inside a
            // longer sentence too. Only a label that is exactly the enemies text is exempt.
            if (texto != minusculas(T("enemigos")) && texto.find(amigos) != std::string::npos)
                ADD_FAILURE() << codigo << ": the enemy list reads \"" << etiqueta->getString() << "\"";
        }
        EXPECT_TRUE(vacia) << codigo << ": the empty list shows its row; the scene:\n" << sceneTree();
        saveShot(codigo);
    }
}

}  // namespace
}  // namespace torvi_test

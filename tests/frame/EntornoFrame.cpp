/*
 * Builds a small asset folder for each test, with plain pictures and a Spanish text table, and
 * points the engine's file lookup at it before a test screen is started. SetUp prepares the files
 * and signs the user in, after which a test calls arrancar() to get its screen. One table feeds
 * both the file that the app reads and the texts that the tests expect, so the two cannot drift
 * apart.
 */
#include "frame/EntornoFrame.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/scene/LayerColor.h"
#include "support/Pictures.h"
#include "support/SceneDriver.h"
#include "support/TestEnvironment.h"

namespace torvi_test {

namespace {

struct Entrada {
    const char* clave;
    const char* texto;
};

// Built on first use and then shared. A key missing here reaches the app untranslated, while
// texto() gives an empty string for it.
const std::vector<Entrada>& tabla() {
    static const std::vector<Entrada> entradas = {
        {"aceptar", "Aceptar"},
        {"cancelar", "Cancelar"},
        {"cargando", "Cargando..."},
        {"atencion", "Atención"},
        {"clave_prueba", "Texto de prueba"},
        {"titulo_uno", "Título uno"},
        {"titulo_dos", "Título dos"},
        {"resuelto", "%s resolvió la palabra"},
        {"definicion", "Definición"},
        {"Chat", "Charla"},
        {"me_molesta", "¿Te molesta este jugador?"},
        {"yo_perdido_conexion", "Has perdido la conexión"},
        {"puntuar", "Puntúanos"},
        {"no_quiero", "No quiero"},
        {"mas_tarde", "Más tarde"},
        {"modo_juego", "Modos de juego"},
    };
    return entradas;
}

// Replaces the two characters that would break the text of an XML element. It works byte by byte,
// which leaves accented letters whole because no byte of a multi-byte UTF-8 character equals
// either of them.
std::string escapar(const std::string& texto) {
    std::string salida;
    for (char c : texto) {
        if (c == '&')
            salida += "&amp;";
        else if (c == '<')
            salida += "&lt;";
        else
            salida += c;
    }
    return salida;
}

}  // namespace

void EntornoFrame::SetUp() {
    // Comes first because the asset folder is created inside the writable folder that the base
    // fixture provides.
    ScreenTest::SetUp();
    namespace fs = std::filesystem;
    raiz_ = (fs::path(writableFolder()) / "assets").string();
    fs::create_directories(fs::path(raiz_) / "img");
    fs::create_directories(fs::path(raiz_) / "idiomas");
    auto& ficheros = engine::FileUtils::getInstance();
    ficheros.setAssetRoot(raiz_);
    ficheros.setSearchResolutionsOrder({"img"});
    // Textures are cached between tests, and one loaded from an earlier folder could otherwise
    // stand in for a picture written below.
    engine::TextureCache::getInstance().resetForTests();

    for (const char* boton : {"bt_verde.png", "bt_rojo.png", "bt_azul.png"}) imagen(boton, 200, 70);
    imagen("pop_ventana.png", 440, 500);
    imagen("popup_web.png", 460, 600);
    imagen("pop_bt_cerrar.png", 50, 50);
    imagen("cargando.png", 80, 80);
    imagen("ico_volver.png", 60, 60);
    imagen("chat_molestar.png", 60, 60);
    for (int i = 1; i <= 5; ++i) {
        // The first three bubbles are 60 high, the fourth 140 and the fifth 180, the same for both
        // sides of the chat.
        int alto = i <= 3 ? 60 : (i == 4 ? 140 : 180);
        imagen("chat_mio_" + std::to_string(i) + ".png", 460, alto);
        imagen("chat_otro_" + std::to_string(i) + ".png", 460, alto);
    }

    std::ofstream plist(fs::path(raiz_) / "idiomas" / "string_es.plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>\n";
    for (const Entrada& entrada : tabla())
        plist << "<key>" << escapar(entrada.clave) << "</key><string>" << escapar(entrada.texto) << "</string>\n";
    plist << "</dict></plist>\n";
    // Closing writes out what is still buffered. Without it the file could be incomplete until the
    // function ends, after signIn() has already run.
    plist.close();

    signIn(kIdUsuario, "ana");
}

void EntornoFrame::TearDown() {
    ScreenTest::TearDown();
    // The screen goes first, and then the cache is emptied so that the next test does not inherit
    // these pictures.
    engine::TextureCache::getInstance().resetForTests();
}

// Returns the screen found showing after the boot and keeps it in `pantalla`, which the tests and
// overlays() use. The pointer does not follow later scene changes, so a test that leaves the
// screen has to look it up again.
PantallaPrueba* EntornoFrame::arrancar(bool conTag) {
    boot(PantallaPrueba::createScene(conTag));
    pantalla = PantallaPrueba::enPantalla();
    return pantalla;
}

// Counts the direct children that are both a colour layer and at the alert height. A popup with
// the indicator over it gives 2, and the panel inside a popup is not counted, being a child of its
// backdrop.
int EntornoFrame::overlays() const {
    int cuenta = 0;
    if (!pantalla) return 0;
    for (engine::Node* hijo : pantalla->getChildren()) {
        if (dynamic_cast<engine::LayerColor*>(hijo) && hijo->getLocalZOrder() == Alertas::Z_ALERTA) ++cuenta;
    }
    return cuenta;
}

std::string EntornoFrame::texto(const std::string& clave) {
    for (const Entrada& entrada : tabla())
        if (clave == entrada.clave) return entrada.texto;
    return "";
}

// Needs `raiz_` and its img folder, so it can be called only after SetUp has created them.
void EntornoFrame::imagen(const std::string& nombre, int ancho, int alto) {
    writeGreyPicture((std::filesystem::path(raiz_) / "img" / nombre).string(), ancho, alto, 180);
}

}  // namespace torvi_test

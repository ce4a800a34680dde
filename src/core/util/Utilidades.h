#pragma once

#include <functional>
#include <string>
#include <vector>

class BaseBean;

namespace engine {
class Node;
class Sprite;
struct Size;
struct Vec2;
namespace network {
class HttpResponse;
}
namespace ui {
class EditBox;
}
}  // namespace engine

// Static helpers shared by every screen: the reply check of the game server, the store cipher,
// the interface texts and the small formatting, sprite and input helpers. The reply check, the
// cipher and the texts live in the folders below (RespuestaServidor, Cifrado, TablaTextos);
// their members here forward to them, so that the screens keep one name for each.
class Utilidades {
public:
    Utilidades() = delete;

    // ---- Reply check of every game-server callback (RespuestaServidor) ----

    // Parses the response body into the record. True when the reply says "correcto":"true".
    // A missing response, a failed transfer, an empty or unusable body throw "ERROR_CONEXION";
    // a refused reply throws its "mensaje" (or the text of "old_token") when lanzar is true,
    // and gives false otherwise.
    static bool recibirDatos(engine::network::HttpResponse* response, BaseBean* record, bool lanzar);

    // ---- Store cipher (Cifrado) ----

    // The stored form of a text: XXTEA under the store key, then base64. "" gives "".
    static std::string encriptar(const std::string& texto);
    // The plain text of a stored form; "" when it cannot be deciphered.
    static std::string desencriptar(const std::string& texto);

    // ---- Interface texts (TablaTextos) ----

    // The text of a key in the device language; a key the table lacks, or whose text is
    // empty, comes out as the key itself.
    static std::string obtenerCadenaIdioma(const std::string& clave);
    // The text of the key with the argument in place of its first "%s"; a missing or empty
    // text gives the key itself, unformatted.
    static std::string obtenerCadenaIdioma(const std::string& clave, const std::string& argumento);

    // ---- Formatting ----

    // The age of a game in localized words ("2 días y 3 horas").
    static std::string ponerFecha(int dias, int horas, int minutos);
    // Decimal text with a dot between groups of three digits ("1.234.567").
    static std::string formatearNumero(int numero);
    // Removes leading and trailing spaces (only ' ') in place, and gives the result.
    static std::string trim(std::string& texto);
    static std::vector<std::string> split(const std::string& texto, const std::string& separador, bool mantenerVacios);
    static bool isValidEmailAddress(const char* texto);

    // ---- Sprites, input boxes and button feedback ----

    // The letter avatar of a name: "avatar_<letter>.png", or "avatar_dorv.png". Autoreleased.
    static engine::Sprite* obtenerImagenLetra(const std::string& nombre);
    // The sprite of a frame of the loaded sprite sheets, or of the picture file of that name.
    static engine::Sprite* createImgDePlist(const std::string& nombre);
    // Loads a sprite sheet into the frame cache.
    static void crearFicheroPlist(const std::string& fichero);
    // A one-line input box of the given size at the position, on "campo_input.jpg": black
    // text and grey placeholder in "RobotoCondensed-Regular.ttf" 26, the return key "done",
    // sentences capitalised. Kind 1 hides the characters (passwords), kind 2 takes mail
    // addresses, any other kind is a plain box. Autoreleased.
    static engine::ui::EditBox* campoInput(const std::string& placeholder, const engine::Vec2& posicion,
                                           const engine::Size& tamano, int maxLength, int tipo);
    // The press feedback of buttons: scale up by 0.2 and back, 0.05 s each.
    static void animacionBoton(engine::Node* nodo);

    // ---- Analytics (with the sound, picture and ad helpers) ----

    // Sends "trackGoogleAnalytics" with {"myId": nombre} to the Java side.
    static void trackGoogleAnalytics(const std::string& nombre);

    // ---- Notification routing ----

    // Opens the screen of the notified game, or the main screen when the id is empty. The
    // screens are above core, so the routing is the one installed at start-up; before any is
    // installed the call is logged and nothing opens.
    static void irPantallaNotificacion(const std::string& idPartida);
    using RutaNotificacion = std::function<void(const std::string& idPartida)>;
    // Sets the routing that irPantallaNotificacion runs (an empty one removes it).
    static void instalarRutaNotificacion(RutaNotificacion ruta);

    // Forgets the loaded text table, so that the next lookup loads it again. Tests only.
    static void resetTextTableForTests();
};

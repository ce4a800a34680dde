#pragma once

#include <string>
#include <utility>
#include <vector>

// The system's persistent settings: typed access over the engine's key/value store, where every
// key text and every value text is kept enciphered (Cifrado). Nothing is cached:
// every read goes to the store and every write is flushed before it returns.
class BDLocal {
public:
    BDLocal() = delete;

    // Key constants: each key text is the constant's own name. Other keys are plain texts
    // written at their use ("PUNTUAR_APP", "HAY_PETICION", ...).
    static constexpr const char* BD_LOCAL_ID_USUARIO = "BD_LOCAL_ID_USUARIO";
    static constexpr const char* BD_LOCAL_NOMBRE_USUARIO = "BD_LOCAL_NOMBRE_USUARIO";
    static constexpr const char* BD_LOCAL_MAIL_USUARIO = "BD_LOCAL_MAIL_USUARIO";
    static constexpr const char* BD_LOCAL_ID_FB = "BD_LOCAL_ID_FB";
    static constexpr const char* BD_LOCAL_SOY_INVITADO = "BD_LOCAL_SOY_INVITADO";
    static constexpr const char* BD_LOCAL_PAIS = "BD_LOCAL_PAIS";
    static constexpr const char* BD_LOCAL_UID = "BD_LOCAL_UID";
    static constexpr const char* BD_LOCAL_TOKEN = "BD_LOCAL_TOKEN";
    static constexpr const char* BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST = "BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST";
    static constexpr const char* BD_LOCAL_MOSTRAR_PUNTUAR = "BD_LOCAL_MOSTRAR_PUNTUAR";
    static constexpr const char* BD_LOCAL_MOSTRAR_PUBLICIDAD = "BD_LOCAL_MOSTRAR_PUBLICIDAD";
    static constexpr const char* BD_LOCAL_MOSTRAR_ALERTA_METER_PREG = "BD_LOCAL_MOSTRAR_ALERTA_METER_PREG";
    static constexpr const char* BD_LOCAL_JUEGO_TURNOS = "BD_LOCAL_JUEGO_TURNOS";
    static constexpr const char* IDIOMA_PANEL = "IDIOMA_PANEL";
    static constexpr const char* BD_LOCAL_VALORES_INICIALES = "BD_LOCAL_VALORES_INICIALES";
    static constexpr const char* BD_LOCAL_SONIDO = "BD_LOCAL_SONIDO";
    static constexpr const char* BD_LOCAL_OCULTAR_CHAT = "BD_LOCAL_OCULTAR_CHAT";
    static constexpr const char* BD_LOCAL_RECIBIR_NOTIS = "BD_LOCAL_RECIBIR_NOTIS";
    static constexpr const char* BD_LOCAL_NOTIS_SONIDO = "BD_LOCAL_NOTIS_SONIDO";
    static constexpr const char* BD_LOCAL_NOTIS_VIBRACION = "BD_LOCAL_NOTIS_VIBRACION";
    static constexpr const char* BD_LOCAL_NOTIS_LUMINOSO = "BD_LOCAL_NOTIS_LUMINOSO";
    static constexpr const char* BD_LOCAL_NOTIS_AGRUPAR = "BD_LOCAL_NOTIS_AGRUPAR";
    static constexpr const char* BD_LOCAL_NOTIS_CAMPANA = "BD_LOCAL_NOTIS_CAMPANA";
    static constexpr const char* BD_LOCAL_ID_ROOM = "BD_LOCAL_ID_ROOM";
    static constexpr const char* BD_LOCAL_AYUDA_MOSTRADA = "BD_LOCAL_AYUDA_MOSTRADA";

    // A stored bool is false only for the texts "0" and "false"; a missing key reads false.
    static bool getBoolForKey(const std::string& clave);
    static void setTrueForKey(const std::string& clave);
    static void setFalseForKey(const std::string& clave);
    // The leading decimal integer of the stored text (0 when it has none); missing reads -1.
    static int getIntForKey(const std::string& clave);
    static void setIntForKey(const std::string& clave, int valor);
    // The stored text; missing reads "".
    static std::string getStringForKey(const std::string& clave);
    static void setStringForKey(const std::string& clave, const std::string& valor);

    // The full-screen-ad counter (BD_LOCAL_MOSTRAR_PUBLICIDAD): +1, back to 1, and its value
    // (-1 while never stored).
    static void actualizarPubliCompleta();
    static void resetearPubliCompleta();
    static int obtenerPubliCompleta();

    // The day of the year on which the player was last asked to invite friends
    // ("BD_LOCAL_PEDIDO_INVITAR"): store today, and whether that was less than two days ago.
    static void guardarPedirInvitacion();
    static bool isPedidoInvitacion();

    // The first-run values, in the order they are written: (key, stored text). The start-up
    // writes them all; the entry screen writes them again after a log-out, without the
    // game-mode key BD_LOCAL_JUEGO_TURNOS.
    static std::vector<std::pair<std::string, std::string>> valoresIniciales(bool conJuegoTurnos);
    static void escribirValoresIniciales(bool conJuegoTurnos);
};

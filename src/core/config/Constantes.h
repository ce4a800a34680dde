#pragma once

#include "core/config/Setting.h"
#include "platform/engine/base/Geometry.h"

// The system's compiled-in configuration: the server endpoints, the protocol version, the
// action texts of every game-server request, the game states, the colour of the board texts,
// two process-wide flags and the links the screens open. Static members only.
class Constantes {
public:
    Constantes() = delete;

    // The game-server endpoint ("/peticion.php" at the host's root).
    static const Setting SERVER;
    // The notice endpoint of the trivia product ("/aviso_vizez.php" at the host's root). It is
    // https like the game server: no request of ours travels in the clear.
    static const Setting SERVER_BRELQUIST;

    // Protocol version, sent as the text member "version" of every request.
    static constexpr const char* VERSION_JUEGO = "1";

    // The value of a game record's "estado".
    static constexpr int ESTADO_PARTIDA_ESPERANDO = 0;
    static constexpr int ESTADO_PARTIDA_INICIADA = 1;
    static constexpr int ESTADO_PARTIDA_TERMINADA = 2;
    static constexpr int ESTADO_PARTIDA_RENDIDA = 3;
    static constexpr int ESTADO_PARTIDA_CADUCADA = 4;

    // The colour of the typed letters, the row numbers and the joker counts on the boards.
    static constexpr engine::Color3B GRIS{50, 50, 50};

    // The most points a player holds in one round: a word earns a few thousand at most. Points
    // from outside (a reply, the other player's moves) beyond 0 to this count as none, so that
    // no total of them can overflow.
    static constexpr int PUNTOS_MAXIMOS = 1000000;
    // The most jokers of one kind a player holds; a count from a reply beyond 0 to this counts
    // as none (a won joker adds one to it).
    static constexpr int COMODINES_MAXIMOS = 1000;

    // A social-network login through the Java side is in progress (the foreground handling
    // then does nothing). Not stored; false at every start.
    static bool LOGANDO_FB;
    // The server allows real-time games (from the last games list). Not stored; false at start.
    static bool tiempoReal;

    // Links opened outside the app.
    static const Setting URL_MARKET_ANDROID;
    static const Setting URL_FACEBOOK;
    static const Setting URL_TWITTER;

    // The "accion" member of every game-server request.
    static constexpr const char* ACCION_LOGIN = "login";
    static constexpr const char* ACCION_LOGINFB = "login_fb";
    static constexpr const char* ACCION_GUARDAR_ID_FB = "guardar_id_fb";
    static constexpr const char* ACCION_ALTA_USUARIO_SIN_CORREO = "crear_usuario_sin_correo";
    static constexpr const char* ACCION_ALTA_INVITADO = "crear_invitado";
    static constexpr const char* ACCION_DATOS_PRINCIPAL = "datos_principal";
    static constexpr const char* ACCION_TERMINAR_PARTIDA = "terminar_partida";
    static constexpr const char* ACCION_ELIMINAR_PARTIDA = "eliminar_partida";
    static constexpr const char* ACCION_ELIMINAR_PARTIDA_ALEATORIA = "eliminar_partida_aleatoria";
    static constexpr const char* ACCION_RECHAZAR_PARTIDA = "rechazar_partida";
    static constexpr const char* ACCION_OBTENER_ESTADIS = "obtener_estadis_totales";
    static constexpr const char* ACCION_ACEPTAR_PARTIDA = "aceptar_partida";
    static constexpr const char* ACCION_BUSCAR_POSIBLES_AMIGOS = "buscar_posibles_amigos";
    static constexpr const char* ACCION_PARTIDA_ALEATORIA = "partida_aleatoria";
    static constexpr const char* ACCION_PARTIDA_USUARIO_FB = "partida_con_usuario_fb";
    static constexpr const char* ACCION_PARTIDA_USUARIO = "partida_usuario";
    static constexpr const char* ACCION_PARTIDA_REVANCHA = "partida_revancha";
    static constexpr const char* ACCION_PARTIDA_FIN = "partida_fin";
    static constexpr const char* ACCION_LISTAR_AMIGOS = "listar_amigos";
    static constexpr const char* ACCION_LISTAR_AMIGOS_OSTRELMIA = "listar_amigos_brelquist";
    static constexpr const char* ACCION_LISTAR_ENEMIGOS = "listar_enemigos";
    static constexpr const char* ACCION_NUEVO_AMIGO = "nuevo_amigo";
    static constexpr const char* ACCION_NUEVO_ENEMIGO = "nuevo_enemigo";
    static constexpr const char* ACCION_TOMA_RESPUESTA = "toma_jugada";
    static constexpr const char* ACCION_LISTAR_PARTIDAS_TERMINADAS = "listado_partidas_terminadas_unico";
    static constexpr const char* ACCION_DAME_PALABRA = "dame_palabra";
    static constexpr const char* ACCION_NOTIFICACION_TR = "aviso_partida_tiempo_real";
    static constexpr const char* ACCION_PARTIDA_NOMBREFB = "partida_nombrefb";
    static constexpr const char* ACCION_ELIMINAR_PARTIDAS_TERMINADAS = "eliminar_partidas_terminadas";
    static constexpr const char* ACCION_ELIMINAR_AMIGO = "eliminar_amigo";
    static constexpr const char* ACCION_ELIMINAR_ENEMIGO = "eliminar_enemigo";
    static constexpr const char* ACCION_RECUPERAR_CONTRASENA_CORREO = "recuperar_contrasena_con_correo";
    static constexpr const char* ACCION_MODIFICAR_CLAVE = "modificar_clave_con_clave";
    static constexpr const char* ACCION_INFO_PARTIDA = "info_partida";
    static constexpr const char* ACCION_MOSTRAR_CHAT_NUEVO = "mostrar_chat_nuevo";
    static constexpr const char* ACCION_GUARDAR_CHAT_NUEVO = "guardar_chat_nuevo";
    static constexpr const char* ACCION_MODIFICAR_MAIL = "modificar_mail";
    static constexpr const char* ACCION_MODIFICAR_NOMBREUSUARIO = "modificar_nombreusuario_con_clave";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_GANADAS = "obtener_estadis_top_ganadas";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_PUNTOS = "obtener_estadis_top_puntos";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_PANELES = "obtener_estadis_top_paneles";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_PORCENTAJE = "obtener_estadis_top_porcentaje";
    static constexpr const char* ACCION_TOKEN = "accion_token";
    static constexpr const char* ACCION_DING = "ding";
    static constexpr const char* ACCION_ME_MOLESTA = "me_molesta";
    static constexpr const char* ACCION_AVISO_BRELQUIST = "avisar_brelquist_torvi";
};

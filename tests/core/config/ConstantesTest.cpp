/*
 * Pins the constants of Constantes to literal values, so that a change to one of them fails here.
 * The action texts and the state numbers are compared directly. The endpoints are settings
 * instead: they are first read as they stand, then overridden through engine::Settings under their
 * own names and read again. That order matters, because the checks on scheme and path are meant
 * for the values before the override.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/config/Constantes.h"
#include "platform/engine/base/Settings.h"

TEST(Constantes, ActionTexts) {
    // Each row pairs a member with the exact text it must hold, written out again here so that
    // editing the constant alone is noticed.
    const std::pair<const char*, const char*> actions[] = {
        {Constantes::ACCION_LOGIN, "login"},
        {Constantes::ACCION_LOGINFB, "login_fb"},
        {Constantes::ACCION_GUARDAR_ID_FB, "guardar_id_fb"},
        {Constantes::ACCION_ALTA_USUARIO_SIN_CORREO, "crear_usuario_sin_correo"},
        {Constantes::ACCION_ALTA_INVITADO, "crear_invitado"},
        {Constantes::ACCION_DATOS_PRINCIPAL, "datos_principal"},
        {Constantes::ACCION_TERMINAR_PARTIDA, "terminar_partida"},
        {Constantes::ACCION_ELIMINAR_PARTIDA, "eliminar_partida"},
        {Constantes::ACCION_ELIMINAR_PARTIDA_ALEATORIA, "eliminar_partida_aleatoria"},
        {Constantes::ACCION_RECHAZAR_PARTIDA, "rechazar_partida"},
        {Constantes::ACCION_OBTENER_ESTADIS, "obtener_estadis_totales"},
        {Constantes::ACCION_ACEPTAR_PARTIDA, "aceptar_partida"},
        {Constantes::ACCION_BUSCAR_POSIBLES_AMIGOS, "buscar_posibles_amigos"},
        {Constantes::ACCION_PARTIDA_ALEATORIA, "partida_aleatoria"},
        {Constantes::ACCION_PARTIDA_USUARIO_FB, "partida_con_usuario_fb"},
        {Constantes::ACCION_PARTIDA_USUARIO, "partida_usuario"},
        {Constantes::ACCION_PARTIDA_REVANCHA, "partida_revancha"},
        {Constantes::ACCION_PARTIDA_FIN, "partida_fin"},
        {Constantes::ACCION_LISTAR_AMIGOS, "listar_amigos"},
        {Constantes::ACCION_LISTAR_AMIGOS_OSTRELMIA, "listar_amigos_brelquist"},
        {Constantes::ACCION_LISTAR_ENEMIGOS, "listar_enemigos"},
        {Constantes::ACCION_NUEVO_AMIGO, "nuevo_amigo"},
        {Constantes::ACCION_NUEVO_ENEMIGO, "nuevo_enemigo"},
        {Constantes::ACCION_TOMA_RESPUESTA, "toma_jugada"},
        {Constantes::ACCION_LISTAR_PARTIDAS_TERMINADAS, "listado_partidas_terminadas_unico"},
        {Constantes::ACCION_DAME_PALABRA, "dame_palabra"},
        {Constantes::ACCION_NOTIFICACION_TR, "aviso_partida_tiempo_real"},
        {Constantes::ACCION_PARTIDA_NOMBREFB, "partida_nombrefb"},
        {Constantes::ACCION_ELIMINAR_PARTIDAS_TERMINADAS, "eliminar_partidas_terminadas"},
        {Constantes::ACCION_ELIMINAR_AMIGO, "eliminar_amigo"},
        {Constantes::ACCION_ELIMINAR_ENEMIGO, "eliminar_enemigo"},
        {Constantes::ACCION_RECUPERAR_CONTRASENA_CORREO, "recuperar_contrasena_con_correo"},
        {Constantes::ACCION_MODIFICAR_CLAVE, "modificar_clave_con_clave"},
        {Constantes::ACCION_INFO_PARTIDA, "info_partida"},
        {Constantes::ACCION_MOSTRAR_CHAT_NUEVO, "mostrar_chat_nuevo"},
        {Constantes::ACCION_GUARDAR_CHAT_NUEVO, "guardar_chat_nuevo"},
        {Constantes::ACCION_MODIFICAR_MAIL, "modificar_mail"},
        {Constantes::ACCION_MODIFICAR_NOMBREUSUARIO, "modificar_nombreusuario_con_clave"},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_GANADAS, "obtener_estadis_top_ganadas"},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_PUNTOS, "obtener_estadis_top_puntos"},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_PANELES, "obtener_estadis_top_paneles"},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_PORCENTAJE, "obtener_estadis_top_porcentaje"},
        {Constantes::ACCION_TOKEN, "accion_token"},
        {Constantes::ACCION_DING, "ding"},
        {Constantes::ACCION_ME_MOLESTA, "me_molesta"},
        {Constantes::ACCION_AVISO_BRELQUIST, "avisar_brelquist_torvi"}};
    // Guards against a row being lost from the table. A constant newly added to the header is not
    // noticed by itself: it needs its own row, and both counts have to go up.
    ASSERT_EQ(std::size(actions), 46u);
    std::set<std::string> distinct;
    for (const auto& [member, text] : actions) {
        // Compares the characters, since two equal literals need not share an address.
        EXPECT_STREQ(member, text);
        distinct.insert(text);
    }
    // Two members with the same text would each pass the comparison above; the set would then hold
    // fewer than 46 texts.
    EXPECT_EQ(distinct.size(), 46u);
}

TEST(Constantes, StatesVersionAndFlags) {
    // The states run from 0 to 4 without a gap, and each number is fixed on its own, so reordering
    // them fails.
    EXPECT_EQ(Constantes::ESTADO_PARTIDA_ESPERANDO, 0);
    EXPECT_EQ(Constantes::ESTADO_PARTIDA_INICIADA, 1);
    EXPECT_EQ(Constantes::ESTADO_PARTIDA_TERMINADA, 2);
    EXPECT_EQ(Constantes::ESTADO_PARTIDA_RENDIDA, 3);
    EXPECT_EQ(Constantes::ESTADO_PARTIDA_CADUCADA, 4);
    // The version is text rather than a number, hence the string comparison.
    EXPECT_STREQ(Constantes::VERSION_JUEGO, "1");
    EXPECT_EQ(Constantes::GRIS, engine::Color3B(50, 50, 50));
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    EXPECT_FALSE(Constantes::tiempoReal);
}

TEST(Constantes, EndpointsAreHttpsSettingsWithFixedPaths) {
    const std::string server = Constantes::SERVER;
    const std::string notice = Constantes::SERVER_BRELQUIST;
    // With a start of 0, rfind looks at the beginning only, so a result of 0 means the text starts
    // with the scheme.
    EXPECT_EQ(server.rfind("https://", 0), 0u);
    EXPECT_EQ(notice.rfind("https://", 0), 0u);
    // The path sits at the host's root.
    EXPECT_EQ(server.find('/', 8), server.size() - std::string("/peticion.php").size());
    // Searching from 8, the length of the scheme with its slashes, finds the first slash after the
    // host. It must be where the fixed path begins: with a one-letter host the slash is at 9, and
    // the length 25 less 16 for the path is 9 as well. A folder in front of the script would break
    // the equality.
    EXPECT_EQ(notice.find('/', 8), notice.size() - std::string("/aviso_vizez.php").size());

    // The override is stored under the setting's own name and is seen by the very next read, so
    // the value is not fixed when the constant is created.
    engine::Settings::set(Constantes::SERVER.name(), "https://127.0.0.1:8443/peticion.php");
    engine::Settings::set(Constantes::URL_TWITTER.name(), "https://t.example/x");
    EXPECT_EQ(Constantes::SERVER.get(), "https://127.0.0.1:8443/peticion.php");
    // Converting to a string reads the current value just as get() does.
    EXPECT_EQ(std::string(Constantes::URL_TWITTER), "https://t.example/x");
    // A setting nobody touched still gives its default, which shows that the overrides reach only
    // the names they were stored under.
    EXPECT_EQ(Constantes::URL_FACEBOOK.get(), Constantes::URL_FACEBOOK.defaultValue());
    // Only the presence of a value is required here; its text is free to change.
    EXPECT_FALSE(Constantes::URL_MARKET_ANDROID.get().empty());
}

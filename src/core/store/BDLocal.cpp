/*
 * Stores settings as enciphered texts and converts them to booleans, integers and strings on the
 * way out. Everything passes through escribir and leer, which encipher the key as well as the
 * value; lookup works because the same key text always enciphers to the same stored key. The ad
 * counter, the invitation day and the first-run values are built on these typed accessors or
 * directly on escribir.
 */
#include "core/store/BDLocal.h"

#include <string>

#include "core/store/Cifrado.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/io/UserDefault.h"

namespace {

constexpr const char* kPedidoInvitar = "BD_LOCAL_PEDIDO_INVITAR";

// A failed flush is only logged, so callers cannot tell that the value did not reach the file.
void escribir(const std::string& clave, const std::string& valor) {
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey(Cifrado::encriptar(clave), Cifrado::encriptar(valor));
    if (!store.flush()) engine::log("BDLocal: the settings file could not be written");
}

// The default is enciphered too, because whatever the store returns is deciphered below. A stored
// text that cannot be deciphered reads "" and not the default, which getBoolForKey takes as true
// and getIntForKey as 0.
std::string leer(const std::string& clave, const std::string& porDefecto) {
    const std::string almacenado =
        engine::UserDefault::getInstance().getStringForKey(Cifrado::encriptar(clave), Cifrado::encriptar(porDefecto));
    return Cifrado::desencriptar(almacenado);
}

bool esBisiesto(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The last tm_yday of a year is this minus 1: 364, or 365 in a leap year.
int diasDelAnio(int year) {
    return esBisiesto(year) ? 366 : 365;
}

}  // namespace

bool BDLocal::getBoolForKey(const std::string& clave) {
    const std::string texto = leer(clave, "false");
    return !(texto == "0" || texto == "false");
}

void BDLocal::setTrueForKey(const std::string& clave) {
    escribir(clave, "true");
}

void BDLocal::setFalseForKey(const std::string& clave) {
    escribir(clave, "false");
}

int BDLocal::getIntForKey(const std::string& clave) {
    return engine::Value(leer(clave, "-1")).asInt();
}

void BDLocal::setIntForKey(const std::string& clave, int valor) {
    escribir(clave, std::to_string(valor));
}

std::string BDLocal::getStringForKey(const std::string& clave) {
    return leer(clave, "");
}

void BDLocal::setStringForKey(const std::string& clave, const std::string& valor) {
    escribir(clave, valor);
}

// With no counter stored, the first call turns the missing value -1 into 0.
void BDLocal::actualizarPubliCompleta() {
    setIntForKey(BD_LOCAL_MOSTRAR_PUBLICIDAD, getIntForKey(BD_LOCAL_MOSTRAR_PUBLICIDAD) + 1);
}

void BDLocal::resetearPubliCompleta() {
    setIntForKey(BD_LOCAL_MOSTRAR_PUBLICIDAD, 1);
}

int BDLocal::obtenerPubliCompleta() {
    return getIntForKey(BD_LOCAL_MOSTRAR_PUBLICIDAD);
}

// tm_yday runs from 0 to 365, so a stored day never equals the -1 that means missing.
void BDLocal::guardarPedirInvitacion() {
    setIntForKey(kPedidoInvitar, engine::Clock::localNow().tm_yday);
}

// With day 200 stored, days 200 and 201 give true and day 202 gives false. The first call on a
// store without the key also writes to it.
bool BDLocal::isPedidoInvitacion() {
    const std::tm ahora = engine::Clock::localNow();
    const int hoy = ahora.tm_yday;
    const int guardado = getIntForKey(kPedidoInvitar);
    // Storing yesterday makes this call and later ones today read true, while tomorrow the
    // difference is 2 and the answer becomes false.
    if (guardado == -1) {
        // Yesterday; on 1 January that is the last day of the previous year.
        const int ayer = hoy > 0 ? hoy - 1 : diasDelAnio(ahora.tm_year + 1900 - 1) - 1;
        setIntForKey(kPedidoInvitar, ayer);
        return true;
    }
    engine::log("isPedidoInvitacion  %d %d", hoy, guardado + 2);
    // The stored day carries no year: a day later than today was stored last year.
    int transcurridos = hoy - guardado;
    // tm_year counts from 1900. With 364 stored on 31 December of a 365-day year, 1 January gives
    // 0 + 365 - 364 = 1, still true.
    if (guardado > hoy) transcurridos = hoy + diasDelAnio(ahora.tm_year + 1900 - 1) - guardado;
    // The lower bound turns down a stored day beyond the year's range: 400 read on day 10 gives 10
    // + 365 - 400 = -25.
    return transcurridos >= 0 && transcurridos < 2;
}

std::vector<std::pair<std::string, std::string>> BDLocal::valoresIniciales(bool conJuegoTurnos) {
    std::vector<std::pair<std::string, std::string>> valores{
        {BD_LOCAL_VALORES_INICIALES, "true"}, {BD_LOCAL_ID_USUARIO, "0"},        {BD_LOCAL_SONIDO, "true"},
        {BD_LOCAL_RECIBIR_NOTIS, "true"},     {BD_LOCAL_NOTIS_SONIDO, "true"},   {BD_LOCAL_NOTIS_AGRUPAR, "true"},
        {BD_LOCAL_NOTIS_CAMPANA, "true"},     {BD_LOCAL_NOTIS_LUMINOSO, "true"}, {BD_LOCAL_NOTIS_VIBRACION, "true"},
    };
    if (conJuegoTurnos) valores.emplace_back(BD_LOCAL_JUEGO_TURNOS, "false");
    valores.emplace_back("ACTUALIZAR_APP", "0");
    valores.emplace_back("PUNTUAR_APP", "50");
    return valores;
}

// Listed keys are overwritten whatever they held, and other keys keep their values. Each pair is
// flushed separately.
void BDLocal::escribirValoresIniciales(bool conJuegoTurnos) {
    for (const auto& [clave, valor] : valoresIniciales(conJuegoTurnos)) escribir(clave, valor);
}

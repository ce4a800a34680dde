/*
 * Gathers the small helpers that screens call. The reply, cipher and text members pass straight
 * through to their own classes, while formatting, splitting, validation and widget building are
 * done here. The only state kept in this code is the installed notification route, which has to be
 * set before irPantallaNotificacion can open anything. ponerFecha takes its words from
 * obtenerCadenaIdioma, so it depends on the text table as well.
 */
#include "core/util/Utilidades.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "core/net/RespuestaServidor.h"
#include "core/store/Cifrado.h"
#include "core/texts/TablaTextos.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/SpriteFrameCache.h"
#include "platform/engine/actions/Scale.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/ui/EditBox.h"

namespace {
// Returns a reference, so the installer can assign through it and the caller can run it. The
// function-local static is built at first use, which makes it usable whatever the order of static
// initialisation.
Utilidades::RutaNotificacion& rutaNotificacion() {
    static Utilidades::RutaNotificacion ruta;
    return ruta;
}
}  // namespace

// ---- The members that forward to the folders below ----

bool Utilidades::recibirDatos(engine::network::HttpResponse* response, BaseBean* record, bool lanzar) {
    return RespuestaServidor::recibirDatos(response, record, lanzar);
}

std::string Utilidades::encriptar(const std::string& texto) {
    return Cifrado::encriptar(texto);
}

std::string Utilidades::desencriptar(const std::string& texto) {
    return Cifrado::desencriptar(texto);
}

std::string Utilidades::obtenerCadenaIdioma(const std::string& clave) {
    return TablaTextos::obtener(clave);
}

std::string Utilidades::obtenerCadenaIdioma(const std::string& clave, const std::string& argumento) {
    return TablaTextos::obtener(clave, argumento);
}

void Utilidades::resetTextTableForTests() {
    TablaTextos::resetForTests();
}

// ---- Notification routing ----

void Utilidades::instalarRutaNotificacion(RutaNotificacion ruta) {
    rutaNotificacion() = std::move(ruta);
}

void Utilidades::irPantallaNotificacion(const std::string& idPartida) {
    // Calling an empty std::function would throw std::bad_function_call, so a missing route ends
    // here.
    if (!rutaNotificacion()) {
        engine::log("irPantallaNotificacion: no routing installed for \"%s\"", idPartida.c_str());
        return;
    }
    rutaNotificacion()(idPartida);
}

// ---- Formatting ----

std::string Utilidades::ponerFecha(int dias, int horas, int minutos) {
    auto T = [](const char* clave) { return obtenerCadenaIdioma(clave); };
    // At most the two largest units are shown, and a zero second unit is left out: 2 days, 3
    // hours, 15 minutes gives days and hours, while 2 days, 0 hours, 15 minutes gives days alone.
    // Negative days count as less than a minute, whatever the other arguments are.
    if (dias < 0) return T("menos_de_un_minuto");
    if (dias > 0) {
        if (horas > 0)
            return std::to_string(dias) + " " + T("dias") + " " + T("y") + " " + std::to_string(horas) + " " +
                   T("horas");
        return std::to_string(dias) + " " + T("dias");
    }
    if (horas > 0) {
        if (minutos > 0)
            return std::to_string(horas) + " " + T("horas") + " " + T("y") + " " + std::to_string(minutos) + " " +
                   T("minutos");
        return std::to_string(horas) + " " + T("horas");
    }
    if (minutos > 0) return std::to_string(minutos) + " " + T("minutos") + " ";
    return T("menos_de_un_minuto");
}

std::string Utilidades::formatearNumero(int numero) {
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in
    // int.
    const long long valor = numero;
    std::string digitos = std::to_string(valor < 0 ? -valor : valor);
    // Works from the right, so an inserted dot never shifts the positions still to be visited. For
    // 1234567, pos goes 7, 4, 1, giving "1234.567" and then "1.234.567"; a three-digit number
    // never enters the loop.
    for (std::size_t pos = digitos.size(); pos > 3;) {
        pos -= 3;
        digitos.insert(pos, ".");
    }
    return valor < 0 ? "-" + digitos : digitos;
}

std::string Utilidades::trim(std::string& texto) {
    const std::size_t inicio = texto.find_first_not_of(' ');
    // Covers both an empty text and one of spaces only; substr with npos as its start would throw.
    if (inicio == std::string::npos) {
        texto.clear();
        return texto;
    }
    const std::size_t fin = texto.find_last_not_of(' ');
    // For "  ab " inicio is 2 and fin is 3, hence a length of 2.
    texto = texto.substr(inicio, fin - inicio + 1);
    return texto;
}

std::vector<std::string> Utilidades::split(const std::string& texto, const std::string& separador,
                                           bool mantenerVacios) {
    // An empty separator matches at every position without advancing, so the loop below would
    // never end.
    if (separador.empty()) return {texto};
    std::vector<std::string> piezas;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t pos = texto.find(separador, inicio);
        const std::string pieza = texto.substr(inicio, pos == std::string::npos ? std::string::npos : pos - inicio);
        // "a//b" cut at "/" gives "a", "", "b" when empty pieces are kept, and "a", "b" otherwise.
        // An empty text gives one empty piece or no pieces at all, so callers must check the size
        // before indexing.
        if (mantenerVacios || !pieza.empty()) piezas.push_back(pieza);
        if (pos == std::string::npos) break;
        inicio = pos + separador.size();
    }
    return piezas;
}

bool Utilidades::isValidEmailAddress(const char* texto) {
    if (!texto || !*texto) return false;
    const unsigned char primero = static_cast<unsigned char>(texto[0]);
    if (!((primero >= 'A' && primero <= 'Z') || (primero >= 'a' && primero <= 'z'))) return false;
    const char* arroba = std::strrchr(texto, '@');
    const char* punto = std::strrchr(texto, '.');
    if (!arroba || !punto) return false;
    return punto > arroba && punto[1] != '\0';
}

engine::Sprite* Utilidades::obtenerImagenLetra(const std::string& nombre) {
    // Latin-1 order: entry i replaces the byte 192 + i. In a UTF-8 name this folds the lead byte
    // of every accented letter and leaves its continuation byte, so "\xc3\x89mile" gets the a.
    static constexpr char kPlegado[] = "AAAAAAECEEEEIIIIDNOOOOOx0UUUUYPsaaaaaaeceeeeiiiiOnooooo/0uuuuypy";
    // One entry for each byte from 192 to 255 plus the terminator, which keeps the index below in
    // range.
    static_assert(sizeof kPlegado == 64 + 1);
    std::string copia = nombre.substr(0, nombre.find('\0'));
    for (char& c : copia) {
        // Plain char may be signed, and a negative value would never reach 192.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 192) c = kPlegado[byte - 192];
    }
    // The first ASCII letter wins, whatever stands before it: "7 Ana" gives "avatar_a.png". A name
    // without any falls through to the default picture.
    for (char c : copia) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            const char letra = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            return engine::Sprite::create(std::string("avatar_") + letra + ".png");
        }
    }
    return engine::Sprite::create("avatar_dorv.png");
}

engine::Sprite* Utilidades::createImgDePlist(const std::string& nombre) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(nombre)) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    engine::log("no exite la imagen %s en ningun plist", nombre.c_str());
    return engine::Sprite::create(nombre);
}

// Has to run before createImgDePlist can find the sheet's frames; until then that method falls
// back to a file of the same name.
void Utilidades::crearFicheroPlist(const std::string& fichero) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(fichero);
}

void Utilidades::animacionBoton(engine::Node* nodo) {
    if (!nodo) return;
    // The animation returns to the scale found here, not to 1: a button at 0.8 grows to 1.0 and
    // goes back to 0.8.
    const float escala = nodo->getScaleX();
    nodo->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05f, escala + 0.2f),
                                             engine::ScaleTo::create(0.05f, escala)));
}

engine::ui::EditBox* Utilidades::campoInput(const std::string& placeholder, const engine::Vec2& posicion,
                                            const engine::Size& tamano, int maxLength, int tipo) {
    using engine::ui::EditBox;
    static constexpr const char* kFuente = "RobotoCondensed-Regular.ttf";
    EditBox* campo = EditBox::create(tamano, "campo_input.jpg");
    campo->setPosition(posicion);
    campo->setFont(kFuente, 26);
    campo->setFontColor(engine::Color3B::BLACK);
    campo->setPlaceHolder(placeholder);
    campo->setPlaceholderFont(kFuente, 26);
    campo->setPlaceholderFontColor(engine::Color3B::GRAY);
    campo->setMaxLength(maxLength);
    campo->setReturnType(EditBox::KeyboardReturnType::DONE);
    campo->setInputMode(EditBox::InputMode::SINGLE_LINE);
    campo->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    // The special kinds come after the defaults because they override them: kind 2 replaces the
    // input mode, kind 1 the input flag.
    if (tipo == 2) campo->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    if (tipo == 1) campo->setInputFlag(EditBox::InputFlag::PASSWORD);
    return campo;
}

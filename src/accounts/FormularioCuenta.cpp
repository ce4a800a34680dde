/*
 * Gives the account screens their common form pieces and their common handling of replies. The
 * drawing functions add each piece to the parent they are given and mostly return it, so a screen
 * can keep its fields and read them back later. A reply goes through respuestaAceptada(), and a
 * failed one through tratarFallo(), which either sends again or ends in an alert. CamposFormulario
 * remembers a screen's edit boxes so that they can be hidden before that alert and brought back
 * with mostrar().
 */
#include "accounts/FormularioCuenta.h"

#include "core/json/LectorJson.h"
#include "core/net/ExcepcionTexto.h"
#include "core/records/BaseBean.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/LayerColor.h"

using engine::Vec2;

void FormularioCuenta::panel(engine::Node* pantalla) {
    engine::LayerColor* blanco = engine::LayerColor::create(engine::Color4B::WHITE, 458, 580);
    blanco->setPosition(11, 115);
    pantalla->addChild(blanco);
    EtiquetasPopup::imagen(pantalla, "pie.png", Vec2(240, 110));
}

engine::Label* FormularioCuenta::rotulo(engine::Node* padre, const char* clave, const Vec2& posicion, float tamano,
                                        const engine::Size& caja, engine::TextHAlignment horizontal,
                                        engine::TextVAlignment vertical, const engine::Color4B& color) {
    return EtiquetasPopup::poner(padre,
                                 EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma(clave), FUENTE, tamano, caja,
                                                       color, horizontal, vertical),
                                 posicion);
}

engine::Label* FormularioCuenta::rotuloCampo(engine::Node* padre, const char* clave, const Vec2& posicion) {
    return rotulo(padre, clave, posicion, 28, engine::Size(400, 50));
}

engine::Sprite* FormularioCuenta::boton(engine::Node* padre, const char* imagen, const Vec2& posicion,
                                        const char* claveTexto, float tamanoTexto, float alturaTexto) {
    engine::Sprite* dibujo = EtiquetasPopup::imagen(padre, imagen, posicion);
    // The text is a child of the image, so its position is in the image's own coordinates: on an
    // image 300 wide it sits at x 150, wherever the button stands on the screen.
    EtiquetasPopup::poner(
        dibujo, EtiquetasPopup::textoConSombra(Utilidades::obtenerCadenaIdioma(claveTexto), FUENTE, tamanoTexto),
        Vec2(dibujo->getContentSize().width / 2, alturaTexto));
    return dibujo;
}

engine::ui::EditBox* FormularioCuenta::campo(Alertas* pantalla, engine::Node* padre, const std::string& placeholder,
                                             const Vec2& posicion, const engine::Size& tamano, int maxLength,
                                             int tipo) {
    engine::ui::EditBox* caja = Utilidades::campoInput(placeholder, posicion, tamano, maxLength, tipo);
    caja->setDelegate(pantalla);
    padre->addChild(caja);
    return caja;
}

std::string FormularioCuenta::texto(const engine::ui::EditBox* campo) {
    return campo ? campo->getText() : std::string();
}

// Trims a copy; the box goes on showing what the player typed.
std::string FormularioCuenta::recortado(const engine::ui::EditBox* campo) {
    std::string valor = texto(campo);
    Utilidades::trim(valor);
    return valor;
}

// The order of the rules decides which message is shown: if the second and third both fail, the
// second's key is returned. Null means that no rule failed, which includes an empty list.
const char* FormularioCuenta::primeraQueFalla(std::initializer_list<Regla> reglas) {
    for (const Regla& regla : reglas) {
        if (!regla.cumple) return regla.clave;
    }
    return nullptr;
}

// A failure comes in two forms, a false result, whose message is in `respuesta`, and a thrown
// ExcepcionTexto, whose text is in the exception. Both end as false with the text in `fallo`, if
// given; on success `fallo` is not touched. Exceptions of other types pass through to the caller.
bool FormularioCuenta::respuestaAceptada(engine::network::HttpResponse* response, BaseBean& respuesta,
                                         std::string* fallo) {
    try {
        if (Utilidades::recibirDatos(response, &respuesta, true)) return true;
        if (fallo) *fallo = respuesta.getMensaje();
    } catch (const ExcepcionTexto& excepcion) {
        if (fallo) *fallo = excepcion.texto();
    }
    return false;
}

void FormularioCuenta::tratarFallo(Alertas* pantalla, Reintentos& reintentos, CamposFormulario& campos,
                                   const char* mensaje, const std::function<void()>& reenviar) {
    // While another attempt is granted the player sees just the loading indicator, and `mensaje`
    // is dropped. It is shown only when the attempts have run out.
    if (reintentos.otroIntento()) {
        pantalla->mostrarCargando();
        reenviar();
        return;
    }
    pantalla->ocultarCargando();
    campos.alerta(pantalla, mensaje);
}

std::string FormularioCuenta::textoDe(const BaseBean& respuesta, const char* miembro) {
    return LectorJson::texto(respuesta.getDocumento(), miembro);
}

void CamposFormulario::agregar(engine::ui::EditBox* campo) {
    // A null box is not stored, so a screen can pass a field it did not create.
    if (campo) campos_.emplace_back(campo);
}

void CamposFormulario::ocultar() {
    for (const auto& campo : campos_) {
        // The entry is resolved at each use, and one that yields no box is passed over.
        if (engine::ui::EditBox* caja = campo.get()) caja->setVisible(false);
    }
}

void CamposFormulario::alerta(Alertas* pantalla, const char* texto) {
    // Hides the fields first and does not restore them: the screen has to call mostrar() when the
    // alert is done.
    ocultar();
    pantalla->mostrarAlerta(texto, "", "", "");
}

void CamposFormulario::mostrar() {
    for (const auto& campo : campos_) {
        if (engine::ui::EditBox* caja = campo.get()) caja->setVisible(true);
    }
}

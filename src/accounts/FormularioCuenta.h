#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/2d/TextStyle.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/ui/EditBox.h"

class Alertas;
class BaseBean;
class CamposFormulario;
class Reintentos;

namespace engine {
class Label;
class Node;
class Sprite;
namespace network {
class HttpResponse;
}
}  // namespace engine

// The pieces the account screens are made of beside the frame's top (CabeceraPantalla) and
// back key (TeclaAtras): the white panel, captions, buttons with their caption and edit boxes,
// the ordered checks of what was typed, and a reply's text members. Layout points are design points (480 x 800, origin
// at the bottom left); every node is centred on its point unless said otherwise.
class FormularioCuenta {
public:
    FormularioCuenta() = delete;

    static constexpr const char* FUENTE = "RobotoCondensed-Regular.ttf";
    // The operating system sent with the account requests.
    static constexpr const char* OS = "android";

    // ---- layout

    // The white panel 458 x 580 with its lower-left corner at (11, 115), and the divider
    // "pie.png" at (240, 110).
    static void panel(engine::Node* pantalla);
    // The text of the key in a label of that size, in the box (Size::ZERO: sized to the text).
    static engine::Label* rotulo(engine::Node* padre, const char* clave, const engine::Vec2& posicion, float tamano,
                                 const engine::Size& caja,
                                 engine::TextHAlignment horizontal = engine::TextHAlignment::LEFT,
                                 engine::TextVAlignment vertical = engine::TextVAlignment::TOP,
                                 const engine::Color4B& color = engine::Color4B::BLACK);
    // A caption of the forms: black, size 28, in a box of 400 x 50, left and top.
    static engine::Label* rotuloCampo(engine::Node* padre, const char* clave, const engine::Vec2& posicion);
    // A button picture with the text of the key over it, white with the shadow, at half the
    // picture's width and `alturaTexto` above its bottom. Returns the picture.
    static engine::Sprite* boton(engine::Node* padre, const char* imagen, const engine::Vec2& posicion,
                                 const char* claveTexto, float tamanoTexto, float alturaTexto = 45);
    // An edit box of Utilidades::campoInput with the screen as its delegate, added to `padre`.
    static engine::ui::EditBox* campo(Alertas* pantalla, engine::Node* padre, const std::string& placeholder,
                                      const engine::Vec2& posicion, const engine::Size& tamano, int maxLength,
                                      int tipo);

    // ---- what was typed

    // The box's text, and the same without the blanks around it (nothing when there is no box).
    static std::string texto(const engine::ui::EditBox* campo);
    static std::string recortado(const engine::ui::EditBox* campo);

    // One check of a form: whether it holds, and the text key shown when it does not.
    struct Regla {
        bool cumple;
        const char* clave;
    };
    // The key of the first check that fails, in the order given; null when all hold.
    static const char* primeraQueFalla(std::initializer_list<Regla> reglas);

    // ---- replies

    // The reply check of the account screens (Utilidades::recibirDatos, refusals thrown): true
    // when the reply was accepted; otherwise the thrown text goes to `fallo` when given.
    static bool respuestaAceptada(engine::network::HttpResponse* response, BaseBean& respuesta,
                                  std::string* fallo = nullptr);
    // The failure of a request that is sent again (login, sign-up): while re-sends are left the
    // loading indicator stays up and `reenviar` posts the request anew; after the last one the
    // indicator goes and the message is shown with the boxes hidden.
    static void tratarFallo(Alertas* pantalla, Reintentos& reintentos, CamposFormulario& campos, const char* mensaje,
                            const std::function<void()>& reenviar);
    // A text member of a reply; "" when absent or no text.
    static std::string textoDe(const BaseBean& respuesta, const char* miembro);
};

// The edit boxes of a form. A form screen hides all of them before every alert it opens itself
// (an edit box draws over everything on a phone) and shows them again when the alert is closed.
class CamposFormulario {
public:
    void agregar(engine::ui::EditBox* campo);
    void ocultar();
    void mostrar();
    // Hides the boxes, then shows the screen's one-button alert with the text (a text key or a
    // server's message), without picture or titles.
    void alerta(Alertas* pantalla, const char* texto);
    // Forgets the boxes (they went with their nodes).
    void vaciar() { campos_.clear(); }

private:
    std::vector<engine::WeakRef<engine::ui::EditBox>> campos_;
};

// The automatic re-sends of a request: after the first post, a failure is sent again while
// fewer than `limite` re-sends were made; the failure after the last re-send is shown.
class Reintentos {
public:
    explicit Reintentos(int limite) : limite_(limite) {}

    // A new request starts with no failure counted.
    void reiniciar() { fallos_ = 0; }
    // Counts one failure; true when the request is to be sent again.
    bool otroIntento() { return fallos_++ < limite_; }
    int fallos() const { return fallos_; }

private:
    int limite_;
    int fallos_ = 0;
};

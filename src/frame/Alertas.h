#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "frame/PantallaBase.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/ui/EditBoxDelegate.h"

class Amigo;

namespace engine {
class Event;
class Scene;
class Value;
class EventListenerTouchOneByOne;
class LayerColor;
class Sprite;
class Touch;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
namespace ui {
class EditBox;
class ListView;
}  // namespace ui
}  // namespace engine

// The base of every screen but the splash: the modal popups a screen shows over itself, the
// result protocol through which the screen learns what the player chose, the loading
// indicator, the special popups, the chat with an opponent, and the social-network flows (the
// login through the Java side, the screenshot share, the invitation of friends).
//
// Popups never stack: while hayPopup is set every request to show another one (and the chat)
// returns without effect. The current popup is the pair fondoAlerta (the black overlay, on the
// screen) and capaAlerta (its content layer); a popup button closes it 0.2 s after the touch
// and then reports RESULTADO_CANCELAR through onCancel() or RESULTADO_CONFIRMAR through
// onConfirmar(). The handles read as null once their node has gone, and a popup counts as up
// only while hayPopup is set and its overlay is still on the screen.
class Alertas : public PantallaBase, public engine::ui::EditBoxDelegate {
public:
    static constexpr int RESULTADO_CANCELAR = 1;
    static constexpr int RESULTADO_CONFIRMAR = 6;
    // The tag of the connection-lost popup's overlay and of the real-time waiting popup.
    static constexpr int TAG_ALERTA_ESPERA = 333;
    // The screens' own overlays and popups sit at this z-order, above the screen's nodes.
    static constexpr int Z_ALERTA = 100;

    // Scheme and host of the online dictionary, and of the social network's pictures.
    static const Setting URL_DICCIONARIO;
    static const Setting URL_FOTOS_SOCIAL;

    Alertas();
    ~Alertas() override;

    // ---- result protocol
    // The return key of an edit box whose delegate is this screen: sends the chat message when
    // the box is the chat's input.
    void editBoxReturn(engine::ui::EditBox* editBox) override;
    // Result 1: the alert was dismissed, the question refused, the chat closed, or the back key
    // closed the popup.
    virtual void onCancel() = 0;
    // The real-time waiting popup was cancelled.
    virtual void onCancelPartidaTR() {}
    // Result 6: the question was accepted.
    virtual void onConfirmar() = 0;
    // No popup reports it.
    virtual void onAceptarComodin() = 0;

    // Closes the current popup at once and reports the code (1 onCancel, 6 onConfirmar, any
    // other code nothing). The node is not used. An open chat closes with its popup. With no
    // popup up it only clears hayPopup.
    void ocultarAlerta(engine::Node* nodo, int codigo);
    // The close of every popup button and of the back key: 0.2 s later the popup goes and its
    // code is reported. Nothing happens when no popup is up.
    void cerrarAlerta(int codigo);
    // Takes the current popup away without a result (a reconnection, a time-out): the one way
    // of dropping a popup, which also ends an open chat.
    void descartarAlerta();
    // Whether a popup with the result protocol is up: hayPopup set and its overlay on screen.
    bool hayAlertaEnPantalla() const;
    // Whether such a popup is up and drawn above the given child of the screen.
    bool hayAlertaEncimaDe(const engine::Node* nodo) const;
    // The back key's part in every screen: with the loading indicator up it does nothing; with
    // the chat's report question up it closes that question as its red button does; with a
    // popup up it closes it as its cancel button does. Answers whether the key was taken, so
    // the screen goes to its parent only on false.
    bool atrasEnPopup();

    // The model listener of the generic popup buttons (swallowing, onTouchBotonAlerta); every
    // button gets a clone.
    void listenerTocarBt();
    // The generic button handler. Never claims the touch.
    bool onTouchBotonAlerta(engine::Touch* touch, engine::Event* event);

    // ---- loading indicator
    // Shows it unless it or the waiting popup is up; it may cover an open popup. Touches pass
    // through it to the screen.
    void mostrarCargando();
    void ocultarCargando();

    // ---- the two everyday popups (texts and titles are text keys, translated here)
    void mostrarAlerta(const char* texto, const char* imagen, const char* titulo1, const char* titulo2);
    void mostrarAlertaConfirmacion(const char* texto, const char* imagen, const char* titulo1, const char* titulo2);

    // ---- special popups
    // A five-letter word shown as solved, with the text of `texto` taking `argumento` and the
    // points when at least 1. A tile is drawn for each byte a to z in its place; any other byte
    // leaves its place empty (logged).
    void mostrarAlertaPalabra(std::string palabra, std::string argumento, const char* titulo, const char* texto,
                              int puntos);
    // The online dictionary's page for the word.
    void mostrarAlertaPalabraSignificado(std::string palabra);
    // The address of that page: every byte of the word outside a to z is percent-encoded.
    static std::string urlDefinicion(const std::string& palabra);
    void mostrarAlertaPuntuar();
    bool onTouchPuntuar(engine::Touch* touch, engine::Event* event);
    // At most once per version number (stored under "ACTUALIZAR_APP").
    void mostrarAlertaActualizar(int version);
    bool onTouchActualizar(engine::Touch* touch, engine::Event* event);
    // The waiting popup's cancel button; `overlay` is the popup the button belongs to. It
    // ignores touches while the loading indicator, the chat's report question or a popup drawn
    // above the overlay is up.
    bool onTouchLobby(engine::Touch* touch, engine::Event* event, engine::LayerColor* overlay);
    // The button-less connection-lost popup, tagged TAG_ALERTA_ESPERA; the back key closes it.
    void mostrarAlertaConexion(const char* texto);
    // The real-time waiting popup: sets only hayPopupLobby, has no guard, is tagged
    // TAG_ALERTA_ESPERA and is held by nobody but the screen.
    void mostrarAlertaLobby(std::string nombre, std::string idFB);
    void mostrarAlertaAyudaComoJugar();
    // A notice on the layer that the share succeeded; it removes itself after 1.8 s.
    void mostrarAlertaCompartirCorrecto(engine::Layer* capa);

    // ---- chat with an opponent
    void mostrarChat(int idAmigo);
    void pedirChat(float dt);
    void guardarChat(std::string texto);
    // The reply of every chat request of the chat session `sesion`; `envio` is the number of
    // the message a send or re-send carries (0 for a poll).
    void recibirChat(engine::network::HttpClient* client, engine::network::HttpResponse* response, int sesion,
                     int envio);
    void ponerChatEnLista(bool mio, const std::string& texto, const std::string& idChat);
    void mostrarAlertaMeMolesta();
    bool onTouchMeMolesta(engine::Touch* touch, engine::Event* event);
    // The chat bubble for a text of that many bytes (1 to 5) and the height it adds.
    static int tamanoBurbuja(std::size_t bytes);
    static int altoBurbuja(int tamano);

    // ---- social network: login, screenshot share, invitations
    // The screenshot the Java side posts; it reads the file under this name in the writable
    // folder.
    static constexpr const char* FICHERO_CAPTURA = "vendalix_screenshot.png";
    // The social login: the loading indicator, Constantes::LOGANDO_FB set, and "loginFB" to the
    // Java side; its answer goes to loginFBCompleto or loginFBError. It does not look at
    // hayPopup.
    void loginFB();
    // A map answer posts "guardar_id_fb" with the id, name and mail the Java side gave; any
    // other answer is taken as a failed login.
    void loginFBCompleto(engine::Node* nodo, const engine::Value& valor);
    void loginFBError(engine::Node* nodo, const engine::Value& valor);
    // The reply of "guardar_id_fb": the id is stored, then the social-friends screen opens
    // (fbAmigos) or the screen is shared; a refusal shows the looked-up text in an alert.
    void recivirLoginFBCompleto(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // Writes what the screen shows to FICHERO_CAPTURA, with capturaCompartir as its callback;
    // with the header strip "cabecera_texto.png" over the screen first (the share buttons: at
    // (240, 95) unless a screen places it elsewhere, at that scale), without it after a login.
    void capturarPantalla(bool conCabecera, const engine::Vec2& posicionCabecera = engine::Vec2(240, 95),
                          float escalaCabecera = 1);
    // The callback of the capture: a written picture goes to the Java side with the share text;
    // a failed one only shows the banner again.
    void capturaCompartir(bool ok, const std::string& path);
    // The share's answer: null means no login (the player logs in and the share is made
    // again, once per share), a map with a "resul" other than 0 shows the share notice.
    void compartidoCorrecto(engine::Node* nodo, const engine::Value& valor);
    // Asks the Java side for the friends who can be invited; nothing while a popup is up.
    void mostrarAlertaInvitarAmigos();
    // Builds the invitation popup from a map answer, unless another popup came up meanwhile.
    void recibirListaAmigosInvitables(engine::Node* nodo, const engine::Value& valor);
    // The "invitar" button: the checked friends' ids to the Java side's invitation dialog.
    bool onTouchInvitar(engine::Touch* touch, engine::Event* event);
    // The dialog's answer closes the invitation popup with result 1, while it is still the
    // popup on screen.
    void peticionMandada(engine::Node* nodo, const engine::Value& valor);

    // How the social-friends screen is made, which stands above the frame: whoever starts the
    // app hands it over. Without one, a login asked for by that screen only logs.
    using PantallaAmigosFB = std::function<engine::Scene*()>;
    static void instalarPantallaAmigosFB(PantallaAmigosFB crear);

    // A removed child that is the current popup's overlay takes the popup state with it.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Whether the touch began inside the node's own rectangle (the touch converted into the
    // node's coordinates): the test every button handler makes before it acts.
    static bool dentro(engine::Touch* touch, engine::Node* nodo);

    // ---- state read and written by the screens
    bool hayPopup = false;
    bool hayPopupLobby = false;
    bool hayCargando = false;
    bool hayPopupMeMolesta = false;
    bool fbAmigos = false;
    int modoNuevaPartida = 0;

    engine::WeakRef<engine::LayerColor> fondoAlerta;
    engine::WeakRef<engine::Layer> capaAlerta;
    // Retained while held; released with the screen.
    std::vector<Amigo*> amigosInvitables;
    // Releases every record of amigosInvitables and empties it.
    void vaciarAmigosInvitables();
    int idAmigoChat = 0;
    engine::WeakRef<engine::ui::EditBox> campoChat;
    engine::WeakRef<engine::Node> cabeceraCompartir;
    engine::EventListenerTouchOneByOne* listenerAlerta = nullptr;
    engine::WeakRef<engine::LayerColor> fondoCargando;
    engine::Size visibleSize;
    // Retained while the chat is open.
    engine::ui::ListView* listaChat = nullptr;
    engine::WeakRef<engine::ui::ListView> listaInvitar;
    bool listaChatActiva = false;
    int altoChat = 0;
    int reintentosChat = 0;
    bool chatAbierto = false;
    engine::WeakRef<engine::Sprite> btPrincipal;
    engine::WeakRef<engine::Sprite> btVolverChat;
    engine::WeakRef<engine::Sprite> btMolestarChat;
    engine::WeakRef<engine::Sprite> btAceptar;

protected:
    // The frame shared by the popups: sets hayPopup, makes the overlay of that alpha over the
    // visible size and its content layer (at the top of the screen when it slides in, at (0, 0)
    // otherwise), and registers both as the current popup. The caller fills the content layer
    // and ends with mostrarPopup().
    engine::Layer* prepararPopup(std::uint8_t alpha, bool desliza);
    // Starts the slide-in when asked and adds the overlay to the screen at Z_ALERTA.
    void mostrarPopup(bool desliza);
    // What the real-time waiting popup holds, and the bot game's search popup too: the window,
    // the texts of "esperando_contrincante" and "nueva_partida", the player's avatar and the
    // opponent's (its social picture for a usable social id, else the letter avatar of the
    // name), the "cancelar" button and the turning wheel. Gives the button.
    engine::Sprite* ponerContenidoEspera(engine::Layer* capa, const std::string& nombre, const std::string& idFB);
    // A button sprite of the current popup with its caption (a text key) 7 units above its
    // centre, and a clone of the listener on the sprite.
    engine::Sprite* ponerBoton(engine::Node* capa, const char* imagen, const char* clave, const engine::Vec2& posicion,
                               engine::EventListenerTouchOneByOne* listener, float tamanoTexto = 32);

private:
    // A fresh swallowing one-by-one listener with that touch-began handler. Autoreleased.
    static engine::EventListenerTouchOneByOne* listenerPropio(
        std::function<bool(engine::Touch*, engine::Event*)> alTocar);
    // Ends an open chat: stops its poll, lets go of its list and of the report question.
    void cerrarChat();
    void quitarAlertaMeMolesta();
    void quitarListeners(engine::Node* nodo);
    // The one way an overlay of the frame (a popup, the indicator, the report question) leaves
    // the screen: its touch listeners go, then the node with clean-up. Null does nothing.
    void quitarOverlay(engine::Node* fondo);
    // The body of the alert (one green button) and of the confirmation (accept and refuse).
    void mostrarAviso(bool confirmacion, const char* texto, const char* imagen, const char* titulo1,
                      const char* titulo2);
    // Posts a chat request of the open chat; `envio` as for recibirChat. A re-send goes with
    // the current credentials.
    void enviarChat(const std::string& texto, int envio, bool reenvio);
    void olvidarPopup();

    // The chat's report question and its two buttons.
    engine::WeakRef<engine::LayerColor> fondoMeMolesta;
    engine::WeakRef<engine::Sprite> btMeMolestaSi;
    engine::WeakRef<engine::Sprite> btMeMolestaNo;
    // The buttons of the rate and update prompts.
    engine::WeakRef<engine::Sprite> btSiPregunta;
    engine::WeakRef<engine::Sprite> btNoPregunta;
    engine::WeakRef<engine::Sprite> btLuegoPregunta;
    // The current popup's close sequence has started (the prompts then ignore their buttons).
    bool cierreEnCurso = false;
    // Counts the chat openings, so that a reply is matched to the chat that asked for it.
    int sesionChat = 0;
    // The loading indicator up is the chat's own, still waiting for its first reply.
    bool cargandoChat = false;
    // Numbers the messages sent, so that only the accepted reply of the message kept for
    // re-sending lets go of it, even when an earlier message had the same text.
    int enviosChat = 0;
    // The number of the message kept under "CHAT_LOCAL_DATOS" (0 when none is kept).
    int envioGuardado = 0;

    // The invitation popup's overlay, while it is up.
    engine::WeakRef<engine::LayerColor> fondoInvitar;
    // This screen started the social login and waits for the Java side's answer.
    bool esperandoLoginFB = false;
    // A share was answered with "no login" and the player was logged in for it: until that
    // share ends, another "no login" ends it instead of logging in again.
    bool reloginCompartir = false;
    // The login itself, for the screens (loginFB) and for a share without login.
    void empezarLoginFB();
    // Takes the share header strip off the screen, when it is there.
    void quitarCabeceraCompartir();
    // The invitation popup: its frame and header, and one row per friend.
    void mostrarPopupInvitar(const engine::Value& amigos);
};

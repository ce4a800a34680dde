// The chat with an opponent: a full-screen popup that polls the game server every 5 s while
// it is open, sends what the player types, shows each message once as a bubble on its side,
// sends a failed message again without telling the player, and lets the player report the
// opponent.
#include "core/config/Constantes.h"
#include "core/json/LectorJson.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/ComentarioChat.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "frame/CapasPopup.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ListView.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

// Runs one chat session at a time on top of the popup code of Alertas. Opening builds the screen,
// raises the session number and starts the poll; closing stops the poll and lowers
// listaChatActiva. Polls and typed messages share one road, out through enviarChat and back
// through recibirChat, so a reply to either can bring new bubbles. The text kept under
// CHAT_LOCAL_DATOS and the number in envioGuardado belong together and change together: they stand
// for the last message sent until its reply arrives or the retries run out. The question about
// reporting the opponent is a second overlay with a flag of its own.
constexpr float kIntervaloChat = 5.0f;
constexpr const char* kClavePoll = "Alertas::pedirChat";
constexpr const char* kChatGuardado = "CHAT_LOCAL_DATOS";
// A message whose sending keeps failing is sent again while the counter is at most this.
constexpr int kMaxReintentosChat = 20;
// The inner height of the message list is at least this once it holds a bubble, which is more than
// the 650 of its visible part.
constexpr int kAltoMinimoChat = 800;
}  // namespace

// Turns the length of a message into a bubble size from 1 to 5, which picks both the picture and
// the height. The length is in bytes, so an accented letter in UTF-8 counts as two: 29 bytes give
// size 2 and 30 give size 3.
int Alertas::tamanoBurbuja(std::size_t bytes) {
    if (bytes <= 14) return 1;
    if (bytes <= 29) return 2;
    if (bytes <= 54) return 3;
    if (bytes <= 79) return 4;
    return 5;
}

// Gives the height a bubble adds to the list. Sizes 1 to 3 share 60, so a new size above 5 would
// also get 60 unless it has a case here.
int Alertas::altoBurbuja(int tamano) {
    switch (tamano) {
        case 4:
            return 140;
        case 5:
            return 180;
        default:
            return 60;
    }
}

// Does nothing while another popup is up. The session state is set before the first request goes
// out, because enviarChat copies the session number and recibirChat drops replies while
// listaChatActiva is false.
void Alertas::mostrarChat(int idAmigo) {
    if (hayPopup) return;
    // A message left over from an earlier chat must not be sent to this opponent, so the kept text
    // and its number are cleared together.
    BDLocal::setStringForKey(kChatGuardado, "");
    envioGuardado = 0;
    PublicidadAdmob::quitarPublicidadBanner();
    listenerTocarBt();
    engine::Layer* capa = prepararPopup(CapasPopup::ALPHA_CHAT, false);
    chatAbierto = true;

    EtiquetasPopup::imagen(capa, "fondo.jpg", Vec2(240, 400));
    EtiquetasPopup::imagen(capa, "cabecera.jpg", Vec2(240, 762));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("Chat"), EtiquetasPopup::FUENTE, 36),
                          Vec2(240, 760));
    engine::Sprite* volver = EtiquetasPopup::imagen(capa, "ico_volver.png", Vec2(40, 762));
    engine::Sprite* molestar = EtiquetasPopup::imagen(capa, "chat_molestar.png", Vec2(440, 762));
    btVolverChat = volver;
    btMolestarChat = molestar;

    engine::ui::EditBox* campo = Utilidades::campoInput("", Vec2(240, 35), Size(480, 70), 100, 0);
    campo->setReturnType(engine::ui::EditBox::KeyboardReturnType::SEND);
    // Makes this object receive editBoxReturn, which is how the typed text reaches guardarChat.
    campo->setDelegate(this);
    capa->addChild(campo);
    campoChat = campo;

    auto* lista = engine::ui::ListView::create();
    lista->setDirection(engine::ui::ListView::Direction::VERTICAL);
    lista->setAnchorPoint(Vec2(0, 0));
    lista->setContentSize(Size(480, 650));
    lista->setPosition(Vec2(0, 70));
    capa->addChild(lista);
    // Held until cerrarChat gives the reference up, since replies go on using the list after this
    // method ends.
    engine::assignRetained(listaChat, lista);

    idAmigoChat = idAmigo;
    listaChatActiva = true;
    altoChat = 0;
    // A request in flight from an earlier opening carries the old number, so its reply no longer
    // matches even though a chat is open again.
    ++sesionChat;
    // Asks for the messages at once; the timer set up next repeats the request every 5 seconds.
    pedirChat(0);
    schedule([this](float dt) { pedirChat(dt); }, kIntervaloChat, kClavePoll);

    auto& eventos = engine::EventDispatcher::getInstance();
    eventos.addEventListenerWithSceneGraphPriority(listenerAlerta->clone(), volver);
    eventos.addEventListenerWithSceneGraphPriority(listenerAlerta->clone(), molestar);
    mostrarPopup(false);
    // Works out whether the indicator belongs to the chat: it must be absent before
    // mostrarCargando and present after it. If another request already shows one, cargandoChat
    // ends up false and closing the chat leaves that indicator alone.
    cargandoChat = !hayCargando;
    mostrarCargando();
    cargandoChat = cargandoChat && hayCargando;
}

// Undoes what mostrarChat set up outside the popup's own nodes: the poll, the active flags, the
// held list, the report question and the indicator.
void Alertas::cerrarChat() {
    if (isScheduled(kClavePoll)) unschedule(kClavePoll);
    chatAbierto = false;
    listaChatActiva = false;
    // From here listaChat is null, a case that recibirChat and ponerChatEnLista both test for.
    engine::assignRetained<engine::ui::ListView>(listaChat, nullptr);
    if (hayPopupMeMolesta || fondoMeMolesta.get()) quitarAlertaMeMolesta();
    // Its replies are dropped from now on, so nothing else would take its indicator away.
    if (cargandoChat) ocultarCargando();
    cargandoChat = false;
}

// Serves as the timer's callback and as the first request, so the elapsed time is ignored.
void Alertas::pedirChat(float /*dt*/) {
    ComentarioChat peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.agregarEntero("idAmigo", idAmigoChat);
    peticion.setAccion(Constantes::ACCION_MOSTRAR_CHAT_NUEVO);
    // Each poll starts the count again, so the retry limit covers the failures since the latest
    // poll or typed message.
    reintentosChat = 0;
    // The 0 marks a request that carries no message. Typed messages have their own number, so a
    // successful poll cannot clear a message that is still on its way.
    enviarChat(peticion.serialize(), 0, false);
}

// Reacts to the chat field alone, and passes on a copy of its text that guardarChat may trim.
void Alertas::editBoxReturn(engine::ui::EditBox* editBox) {
    if (editBox && editBox == campoChat.get()) guardarChat(editBox->getText());
}

// Sends a typed message and keeps a copy for retries. Text that is empty after trimming is not
// sent. No bubble is drawn here: it appears when a reply lists the message, with the id that keeps
// it from being shown twice.
void Alertas::guardarChat(std::string texto) {
    Utilidades::trim(texto);
    if (texto.empty()) return;
    ComentarioChat peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.agregarTexto("texto", texto.c_str());
    peticion.agregarEntero("esMio", 1);
    peticion.agregarEntero("idAmigo", idAmigoChat);
    peticion.setAccion(Constantes::ACCION_GUARDAR_CHAT_NUEVO);
    std::string json = peticion.serialize();
    // Stored before sending, so that a failure finds the text to repeat. There is one place for
    // it: a newer message replaces the older text.
    BDLocal::setStringForKey(kChatGuardado, json);
    // The new number keeps a late reply to the previous message from clearing the text just
    // stored.
    envioGuardado = ++enviosChat;
    reintentosChat = 0;
    enviarChat(json, envioGuardado, false);
    if (engine::ui::EditBox* campo = campoChat.get()) campo->setText("");
}

// Sends a serialized request, new or repeated, and ties its reply to the session and message
// number it left with.
void Alertas::enviarChat(const std::string& texto, int envio, bool reenvio) {
    // Copied now because sesionChat may have moved on by the time the reply is handled.
    int sesion = sesionChat;
    auto alResponder = engine::bindAlive(
        this, [this, sesion, envio](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            recibirChat(client, response, sesion, envio);
        });
    // A kept text goes again with the session token of now: the server may have renewed it
    // since the message was first sent.
    if (reenvio) {
        HacerPeticion::peticionGuardada(texto, alResponder);
    } else {
        HacerPeticion::peticion(texto, alResponder);
    }
}

void Alertas::recibirChat(engine::network::HttpClient* /*client*/, engine::network::HttpResponse* response, int sesion,
                          int envio) {
    // A reply for a chat that has closed (or for an earlier opening) is dropped before it can
    // touch the loading indicator, which may belong to another request by now.
    if (!listaChatActiva || sesion != sesionChat) return;
    cargandoChat = false;
    ocultarCargando();
    ComentarioChat respuesta;
    try {
        Utilidades::recibirDatos(response, &respuesta, true);
    } catch (const ExcepcionTexto&) {
        // A failed poll comes here too, so it can also trigger the repeat of a kept message. With
        // nothing kept, nothing is sent and the next poll is left to the timer.
        std::string guardado = BDLocal::getStringForKey(kChatGuardado);
        // The counter is tested before it is raised: starting from 0, the values 0 to 20 pass,
        // which allows 21 repeats before the text is given up.
        if (reintentosChat <= kMaxReintentosChat && !guardado.empty()) {
            ++reintentosChat;
            enviarChat(guardado, envioGuardado, true);
        } else {
            reintentosChat = 0;
            BDLocal::setStringForKey(kChatGuardado, "");
            envioGuardado = 0;
        }
        // A failed reply has no messages to show, so the list stays as it is.
        return;
    }
    // Only the reply of the very message kept for re-sending lets go of it.
    if (envio != 0 && envio == envioGuardado) {
        BDLocal::setStringForKey(kChatGuardado, "");
        envioGuardado = 0;
    }

    int idPropio = BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
    // Walks the reply backwards while bubbles are added at the bottom, so the entry at index 0
    // ends up lowest, where the list is scrolled to.
    for (int i = respuesta.countListaComentarios() - 1; i >= 0; --i) {
        ComentarioChat* comentario = respuesta.getListaComentarios(i);
        if (!comentario) continue;
        std::string idChat = comentario->getIdChat();
        bool repetido = false;
        if (listaChat) {
            // The id stored in each bubble is the record of what has been shown; replies may
            // repeat earlier messages.
            for (engine::ui::Widget* item : listaChat->getItems()) repetido = repetido || item->getUserData() == idChat;
        }
        if (!repetido) {
            const rapidjson::Value& documento = comentario->getDocumento();
            // The side is decided by the sender's id when the message has one, otherwise by esMio.
            // With neither field the message counts as the player's own.
            bool mio = true;
            if (LectorJson::tiene(documento, "idUsuario")) {
                mio = comentario->getIdUsuario() == idPropio;
            } else if (LectorJson::tiene(documento, "esMio")) {
                mio = LectorJson::numero(documento, "esMio") == 1;
            }
            ponerChatEnLista(mio, comentario->getTexto(), idChat);
        }
        // Released for shown and repeated messages alike, after its last use in the loop.
        comentario->release();
    }
}

// Adds one bubble at the end of the list and scrolls to it. The side chooses both the picture and
// the text alignment: right for the player, left for the opponent.
void Alertas::ponerChatEnLista(bool mio, const std::string& texto, const std::string& idChat) {
    if (!listaChat) return;
    int tamano = tamanoBurbuja(texto.size());
    std::string imagen = std::string(mio ? "chat_mio_" : "chat_otro_") + std::to_string(tamano) + ".png";
    auto* burbuja = engine::ui::Button::create(imagen);
    burbuja->setZoomScale(0);
    burbuja->setPressedActionEnabled(false);
    engine::Label* etiqueta = EtiquetasPopup::texto(texto, EtiquetasPopup::FUENTE, 26, Size(440, 180), Color4B::BLACK,
                                                    mio ? engine::TextHAlignment::RIGHT : engine::TextHAlignment::LEFT,
                                                    engine::TextVAlignment::CENTER);
    etiqueta->setPosition(Vec2(240, burbuja->getContentSize().height / 2));
    burbuja->addChild(etiqueta);
    burbuja->setPosition(Vec2(240, 0));
    // recibirChat compares this id with those of later replies; without it the same message would
    // be added at each poll that returns it.
    burbuja->setUserData(idChat);
    listaChat->pushBackCustomItem(burbuja);

    // The total runs on from one bubble to the next and the minimum is stored back into it: a
    // first bubble of 60 gives 800, and a second one of 60 gives 860.
    altoChat += altoBurbuja(tamano);
    if (altoChat < kAltoMinimoChat) altoChat = kAltoMinimoChat;
    listaChat->setInnerContainerSize(Size(480, static_cast<float>(altoChat)));
    // Comes after the new inner height is set, as the bottom to jump to depends on it.
    listaChat->jumpToBottom();
}

// ---- reporting the opponent

void Alertas::mostrarAlertaMeMolesta() {
    // Guarded by its own flag and not by hayPopup, which is already taken by the chat underneath.
    if (hayPopupMeMolesta) return;
    hayPopupMeMolesta = true;
    // The field stays hidden while the question is up; quitarAlertaMeMolesta shows it again.
    if (engine::ui::EditBox* campo = campoChat.get()) campo->setVisible(false);
    visibleSize = engine::Director::getInstance().getVisibleSize();
    auto [fondo, capa] = CapasPopup::crear(CapasPopup::ALPHA_OPACO, visibleSize);

    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("atencion"), EtiquetasPopup::FUENTE, 40),
        Vec2(240, 750));
    EtiquetasPopup::poner(capa,
                          EtiquetasPopup::texto(EtiquetasPopup::traducir("me_molesta"), EtiquetasPopup::FUENTE, 26,
                                                Size(420, 300), Color4B::WHITE),
                          Vec2(240, 520));
    engine::Sprite* si = EtiquetasPopup::imagen(capa, "bt_verde.png", Vec2(130, 200));
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("aceptar"), EtiquetasPopup::FUENTE, 32),
        Vec2(130, 210));
    engine::Sprite* no = EtiquetasPopup::imagen(capa, "bt_rojo.png", Vec2(350, 200));
    EtiquetasPopup::poner(
        capa, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir("cancelar"), EtiquetasPopup::FUENTE, 32),
        Vec2(350, 210));
    EtiquetasPopup::imagen(capa, "alerta_nuevo_enemigo.png", Vec2(240, 400));

    auto* listener = listenerPropio([this](engine::Touch* t, engine::Event* e) { return onTouchMeMolesta(t, e); });
    auto& eventos = engine::EventDispatcher::getInstance();
    eventos.addEventListenerWithSceneGraphPriority(listener->clone(), no);
    eventos.addEventListenerWithSceneGraphPriority(listener->clone(), si);
    addChild(fondo, Z_ALERTA);
    // Kept so that cerrarChat can also take the question away when the chat closes under it.
    fondoMeMolesta = fondo;
    btMeMolestaSi = si;
    btMeMolestaNo = no;
}

// Handles both answers: either one closes the question, and accepting also sends the report. A
// touch outside the button, or on an unknown node, changes nothing.
bool Alertas::onTouchMeMolesta(engine::Touch* touch, engine::Event* event) {
    engine::Node* boton = event ? event->getCurrentTarget() : nullptr;
    if (!dentro(touch, boton)) return false;
    // Decided before the overlay goes, because quitarAlertaMeMolesta clears the button references
    // compared here.
    bool denunciar = boton == btMeMolestaSi.get();
    if (!denunciar && boton != btMeMolestaNo.get()) return false;
    quitarAlertaMeMolesta();
    if (denunciar) {
        Usuario peticion;
        peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
        peticion.setIdJugador2(idAmigoChat);
        peticion.setAccion(Constantes::ACCION_ME_MOLESTA);
        // No reply handler is given, so the chat carries on whatever the outcome of the report.
        HacerPeticion::peticion(peticion.serialize(), nullptr);
    }
    // The touch is left unclaimed even when it was acted on.
    return false;
}

// Used by both answers and by cerrarChat, so it must leave the flag, the field and the references
// ready for another question.
void Alertas::quitarAlertaMeMolesta() {
    hayPopupMeMolesta = false;
    if (engine::ui::EditBox* campo = campoChat.get()) campo->setVisible(true);
    // Read before the reference is cleared on the next line, as the overlay is still needed for
    // its removal at the end.
    engine::LayerColor* fondo = fondoMeMolesta.get();
    fondoMeMolesta = nullptr;
    btMeMolestaSi = nullptr;
    btMeMolestaNo = nullptr;
    quitarOverlay(fondo);
}

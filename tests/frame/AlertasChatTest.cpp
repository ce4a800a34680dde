/*
 * Drives the chat popup of a test screen through a fake HTTP transport and the frame clock, and
 * checks what the player sees, what goes to the server and what stays stored. The fixture starts
 * the screen; a test opens the chat, answers requests by hand and then runs frames, because a
 * reply is delivered while frames run. The checks compare the request bodies in sending order, the
 * bubbles in the list and the text under CHAT_LOCAL_DATOS, which holds the message still waiting
 * for its own reply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/BDLocal.h"
#include "frame/EntornoFrame.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ListView.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/TestJavaHost.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using engine::Vec2;

constexpr int kAmigo = 42;
const std::string kComunes = R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1")";
// Whole bodies are compared as text, so the order of the fields counts as well as their values.
// The id 7 is spelled out here while comments use kIdUsuario; both have to name the same user.
const std::string kPoll = R"({"idUsuario":7,"idAmigo":42,"accion":"mostrar_chat_nuevo",)" + kComunes + "}";

// The pieces are pasted in without escaping, so a text with a quote or a backslash would give
// broken JSON. The user id goes in as a number: comentario("a", 9, "hola") gives
// {"idChat":"a","idUsuario":9,"texto":"hola"}.
std::string comentario(const std::string& idChat, int idUsuario, const std::string& texto) {
    return R"({"idChat":")" + idChat + R"(","idUsuario":)" + std::to_string(idUsuario) + R"(,"texto":")" + texto +
           R"("})";
}
// A comma goes before every comment but the first, so an empty vector gives "listaComentarios":[],
// an accepted reply with nothing new. The tests pass the comments newest first, the order the chat
// expects.
std::string respuesta(const std::vector<std::string>& comentarios) {
    std::string lista;
    for (const std::string& c : comentarios) lista += (lista.empty() ? "" : ",") + c;
    return R"({"correcto":"true","listaComentarios":[)" + lista + "]}";
}
const std::string kRechazo = R"({"correcto":"false","mensaje":"no"})";

class AlertasChatTest : public EntornoFrame {
protected:
    void SetUp() override {
        EntornoFrame::SetUp();
        java = &TestJavaHost::install();
        arrancar();
    }
    FakeHttp& http() { return FakeHttp::current(); }
    std::vector<std::string> cuerpos() const {
        std::vector<std::string> todos;
        for (const auto& peticion : FakeHttp::current().requests()) todos.push_back(peticion.body);
        return todos;
    }
    // Opens the chat and answers its first poll with the comments.
    void abrir(const std::vector<std::string>& comentarios = {}) {
        pantalla->mostrarChat(kAmigo);
        frames(1);
        http().respond(200, respuesta(comentarios));
        // Delivers the answer; without these frames the chat would still be waiting, and its arrow
        // and report icon would do nothing.
        frames(2);
    }
    std::vector<engine::ui::Widget*> burbujas() const {
        return pantalla->listaChat ? pantalla->listaChat->getItems() : std::vector<engine::ui::Widget*>{};
    }
    // Each bubble carries the idChat of its comment as user data, the same id by which the chat
    // recognises a comment it already shows. The order is that of the list, oldest first.
    std::vector<std::string> ids() const {
        std::vector<std::string> todos;
        for (engine::ui::Widget* burbuja : burbujas()) todos.push_back(burbuja->getUserData());
        return todos;
    }
    std::string textoDe(engine::ui::Widget* burbuja) const {
        for (engine::Node* hijo : burbuja->getChildren())
            if (auto* etiqueta = dynamic_cast<engine::Label*>(hijo)) return etiqueta->getString();
        return "";
    }
    // Holds the complete body of the last message sent until that message's own reply is accepted
    // or it is given up; empty means nothing is pending.
    std::string guardado() const { return BDLocal::getStringForKey("CHAT_LOCAL_DATOS"); }

    TestJavaHost* java = nullptr;
};

TEST_F(AlertasChatTest, OpeningPollsAtOnceAndEveryFiveSecondsWhileOpenAndNotAfter) {
    BDLocal::setStringForKey("CHAT_LOCAL_DATOS", "viejo");
    pantalla->mostrarChat(kAmigo);
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(guardado(), "");
    EXPECT_EQ(java->messagesNamed("quitarPublicidad").size(), 1u);
    // No frame has run yet: the first poll leaves inside mostrarChat itself, not at the first tick
    // of the timer.
    ASSERT_EQ(cuerpos(), std::vector<std::string>{kPoll});
    EXPECT_EQ(pantalla->fondoAlerta->getFillColor().a, 220);
    EXPECT_EQ(pantalla->capaAlerta->getPosition(), Vec2(0, 0));
    engine::ui::EditBox* campo = pantalla->campoChat.get();
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->getReturnType(), engine::ui::EditBox::KeyboardReturnType::SEND);
    EXPECT_EQ(campo->getMaxLength(), 100);
    EXPECT_EQ(campo->getPosition(), Vec2(240, 35));
    EXPECT_EQ(pantalla->listaChat->getContentSize(), engine::Size(480, 650));

    frames(1);
    http().respond(200, respuesta({}));
    frames(1);
    EXPECT_FALSE(pantalla->hayCargando) << "the first reply hides the indicator";

    // The poll interval is 5 s: 4.9 s and the few frames before it stay under it, the next 0.2 s
    // pass it.
    advance(4.9);
    EXPECT_EQ(http().requests().size(), 1u);
    advance(0.2);
    EXPECT_EQ(http().requests().size(), 2u);
    EXPECT_EQ(http().last().body, kPoll);
    // The second poll has no answer yet, and the third goes out all the same: the timer does not
    // wait for replies.
    advance(5.0);
    EXPECT_EQ(http().requests().size(), 3u);

    // Another popup may not open over the chat.
    pantalla->mostrarChat(99);
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    EXPECT_EQ(overlays(), 1);

    tap(pantalla->btVolverChat.get());
    EXPECT_FALSE(pantalla->chatAbierto);
    EXPECT_EQ(pantalla->listaChat, nullptr);
    EXPECT_EQ(java->messagesNamed("subirPublicidad").size(), 1u);
    EXPECT_EQ(pantalla->cancelaciones, 0);
    advance(0.3);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_FALSE(pantalla->hayPopup);
    advance(20);
    EXPECT_EQ(http().requests().size(), 3u) << "no poll after the chat closed";
}

TEST_F(AlertasChatTest, BubblesTakeTheirPictureAndHeightFromTheTextsBytes) {
    struct Caso {
        std::size_t bytes;
        int tamano;
    };
    // The values sit on both sides of each limit: 14 and 15, 29 and 30, 54 and 55, 79 and 80
    // bytes. A text of 300 bytes still takes the largest picture, and an empty one the smallest.
    for (const Caso& caso : {Caso{0, 1}, Caso{14, 1}, Caso{15, 2}, Caso{29, 2}, Caso{30, 3}, Caso{54, 3}, Caso{55, 4},
                             Caso{79, 4}, Caso{80, 5}, Caso{300, 5}}) {
        EXPECT_EQ(Alertas::tamanoBurbuja(caso.bytes), caso.tamano) << caso.bytes;
    }
    EXPECT_EQ(Alertas::altoBurbuja(1), 60);
    EXPECT_EQ(Alertas::altoBurbuja(3), 60);
    EXPECT_EQ(Alertas::altoBurbuja(4), 140);
    EXPECT_EQ(Alertas::altoBurbuja(5), 180);

    abrir();
    // Seven accented letters are 14 bytes: the second picture is still one of 14 bytes or less.
    std::string acentos = "ááááááá";
    // Guards the encoding of this source file: saved with one byte a letter, the string would hold
    // 7 bytes and the limit at 14 would go untested.
    ASSERT_EQ(acentos.size(), 14u);
    pantalla->ponerChatEnLista(true, acentos, "1");
    EXPECT_EQ(pantalla->altoChat, 800);
    pantalla->ponerChatEnLista(false, std::string(60, 'x'), "2");
    // 60 bytes lie between 55 and 79, so the bubble has size 4 and a height of 140: 800 + 140 =
    // 940, with no gap between bubbles.
    EXPECT_EQ(pantalla->altoChat, 940);
    EXPECT_EQ(pantalla->listaChat->getInnerContainerSize(), engine::Size(480, 940));
    EXPECT_FLOAT_EQ(pantalla->listaChat->getScrollOffset(), pantalla->listaChat->getMaxScrollOffset())
        << "scrolled to the bottom";

    ASSERT_EQ(burbujas().size(), 2u);
    auto* mia = static_cast<engine::ui::Button*>(burbujas()[0]);
    auto* otra = static_cast<engine::ui::Button*>(burbujas()[1]);
    EXPECT_EQ(mia->getNormalFile(), "chat_mio_1.png");
    EXPECT_EQ(otra->getNormalFile(), "chat_otro_4.png");
    EXPECT_EQ(mia->getZoomScale(), 0);
    engine::Label* texto = findLabelByText(acentos, mia);
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    EXPECT_EQ(texto->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    EXPECT_EQ(texto->getDimensions(), engine::Size(440, 180));
    EXPECT_EQ(findLabelByText(std::string(60, 'x'), otra)->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
}

TEST_F(AlertasChatTest, RepliesAppendFromTheLastCommentAndShowEachMessageOnce) {
    // The reply lists the newest first, and the chat walks it from its end: c, b, a become a, b,
    // c.
    abrir({comentario("c", 9, "tercero"), comentario("b", kIdUsuario, "segundo"), comentario("a", 9, "primero")});
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(static_cast<engine::ui::Button*>(burbujas()[0])->getNormalFile(), "chat_otro_1.png");
    EXPECT_EQ(static_cast<engine::ui::Button*>(burbujas()[1])->getNormalFile(), "chat_mio_1.png");

    advance(5.0);
    // Comment c comes a second time and is skipped by its idChat; only d is added, after the
    // others.
    http().respond(200, respuesta({comentario("d", 9, "cuarto"), comentario("c", 9, "tercero")}));
    frames(2);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(AlertasChatTest, MessagesShowInsideTheChatTheNewestAtTheBottom) {
    auto dentro = [this](engine::ui::Widget* burbuja) {
        // Compares the bubble's centre on the screen with the list's own position, which works
        // because the popup's layer stands at (0, 0). That position is taken as the lower edge of
        // the list.
        float y = centreOf(burbuja).y;
        float abajo = pantalla->listaChat->getPositionY();
        return y > abajo && y < abajo + pantalla->listaChat->getContentSize().height;
    };
    abrir({comentario("1", 9, "hola")});
    frames(1);
    ASSERT_EQ(burbujas().size(), 1u);
    EXPECT_TRUE(dentro(burbujas()[0])) << "the first message shows; the scene:\n" << sceneTree();

    // Twenty messages are more than the box holds: the newest shows at its bottom.
    std::vector<std::string> mas;
    // Numbers run from 21 down to 2, newest first. Each text has at most 10 bytes, so each bubble
    // is 60 high: the 20 new ones alone need 1200, against a box 650 high.
    for (int i = 21; i >= 2; --i) mas.push_back(comentario(std::to_string(i), 9, "mensaje " + std::to_string(i)));
    advance(5.0);
    http().respond(200, respuesta(mas));
    frames(2);
    ASSERT_EQ(burbujas().size(), 21u);
    EXPECT_TRUE(dentro(burbujas().back()));
    EXPECT_FALSE(dentro(burbujas().front())) << "the oldest has scrolled out of the top";
}

TEST_F(AlertasChatTest, ACommentIsPlacedByItsUserIdElseByEsMioElseAsOwn) {
    pantalla->mostrarChat(kAmigo);
    frames(1);
    // The list comes under another key here, listaComentariosMulti, and no comment has an
    // idUsuario. From the end: 1 says false and is own, 2 says true and is the other player's, 3
    // says nothing and counts as own. Placement by idUsuario is covered by the tests that build
    // their comments with comentario().
    http().respond(200, R"({"correcto":"true","listaComentariosMulti":[)"
                        R"({"idChat":"3","texto":"sin nada"},)"
                        R"({"idChat":"2","esMensajeOtro":true,"texto":"del otro"},)"
                        R"({"idChat":"1","esMensajeOtro":false,"texto":"mio"}]})");
    frames(2);
    ASSERT_EQ(ids(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(static_cast<engine::ui::Button*>(burbujas()[0])->getNormalFile(), "chat_mio_1.png");
    EXPECT_EQ(static_cast<engine::ui::Button*>(burbujas()[1])->getNormalFile(), "chat_otro_1.png");
    EXPECT_EQ(static_cast<engine::ui::Button*>(burbujas()[2])->getNormalFile(), "chat_mio_1.png");
}

TEST_F(AlertasChatTest, ASentMessageIsShownOnceWhenBothItsReplyAndAPollCarryIt) {
    abrir();
    engine::ui::EditBox* campo = pantalla->campoChat.get();
    typeAndReturn(campo, "  hola  ");
    const std::string envio =
        R"({"idUsuario":7,"texto":"hola","esMio":1,"idAmigo":42,"accion":"guardar_chat_nuevo",)" + kComunes + "}";
    ASSERT_EQ(http().last().body, envio);
    EXPECT_EQ(guardado(), envio);
    EXPECT_EQ(campo->getText(), "");
    EXPECT_TRUE(burbujas().empty()) << "shown only when a reply carries it";

    // The poll's reply carries it first; the send's own reply carries it too.
    advance(5.0);
    // Requests so far: the opening poll at 0, the send at 1 and the new poll at 2. Answering by
    // index lets the later request be answered first.
    int envioIndice = static_cast<int>(http().requests().size()) - 2;
    int pollIndice = envioIndice + 1;
    http().respond(pollIndice, 200, respuesta({comentario("50", kIdUsuario, "hola")}));
    frames(2);
    EXPECT_EQ(guardado(), envio) << "a poll's reply does not let go of the pending message";
    http().respond(envioIndice, 200, respuesta({comentario("50", kIdUsuario, "hola")}));
    frames(2);
    EXPECT_EQ(ids(), std::vector<std::string>{"50"});
    EXPECT_EQ(guardado(), "");

    // Blanks only: nothing is sent and the input keeps them.
    std::size_t antes = http().requests().size();
    // Cutting the blanks leaves nothing to send. Unlike a message that goes out, this one is not
    // cleared from the input.
    typeAndReturn(campo, "   ");
    EXPECT_EQ(http().requests().size(), antes);
    EXPECT_EQ(campo->getText(), "   ");
}

TEST_F(AlertasChatTest, AFailingSendIsSentAgainTwentyOneTimesThenGivenUpSilently) {
    abrir();
    typeAndReturn(pantalla->campoChat.get(), "hola");
    std::string envio = guardado();
    std::size_t primero = http().requests().size() - 1;
    // Each round fails the newest request: the first 21 failures each bring a re-send, the 22nd
    // brings none. The 44 frames are too few for a poll to come between, which would put another
    // body into the list compared below.
    for (int i = 0; i < 22; ++i) {
        http().fail(static_cast<int>(http().requests().size()) - 1);
        frames(2);
    }
    std::vector<std::string> todos = cuerpos();
    std::vector<std::string> envios(todos.begin() + static_cast<long>(primero), todos.end());
    EXPECT_EQ(envios.size(), 22u) << "the send and 21 re-sends";
    for (const std::string& cuerpo : envios) EXPECT_EQ(cuerpo, envio);
    EXPECT_EQ(guardado(), "");
    EXPECT_EQ(pantalla->reintentosChat, 0);
    EXPECT_EQ(overlays(), 1) << "nothing shown to the player";
    EXPECT_TRUE(pantalla->chatAbierto);

    // With nothing pending a failed poll sends nothing again.
    advance(5.0);
    // Counted after the wait, so the last index is the poll that the 5 s have brought.
    std::size_t antes = http().requests().size();
    http().respond(static_cast<int>(antes) - 1, 200, kRechazo);
    frames(2);
    EXPECT_EQ(http().requests().size(), antes);
}

// Two equal messages in a row make two equal request texts: the first one's accepted reply must
// not let go of the second, which is still waiting for its own.
TEST_F(AlertasChatTest, TheReplyOfAnEqualEarlierMessageKeepsTheLaterOneForReSending) {
    abrir();
    typeAndReturn(pantalla->campoChat.get(), "hola");
    int primero = static_cast<int>(http().requests().size()) - 1;
    typeAndReturn(pantalla->campoChat.get(), "hola");
    int segundo = primero + 1;
    // The test rests on the two bodies being equal: comparing the answered request's text with the
    // stored text cannot tell which of the two messages was answered.
    ASSERT_EQ(http().requests()[static_cast<std::size_t>(primero)].body,
              http().requests()[static_cast<std::size_t>(segundo)].body);
    const std::string envio = guardado();

    http().respond(primero, 200, respuesta({comentario("60", kIdUsuario, "hola")}));
    frames(2);
    EXPECT_EQ(guardado(), envio) << "the second message is still pending";
    // Three requests so far: the opening poll and two sends. The re-send therefore gets index 3,
    // the value of antes, and is answered by it below.
    std::size_t antes = http().requests().size();
    http().fail(segundo);
    frames(2);
    ASSERT_EQ(http().requests().size(), antes + 1) << "the second message is sent again";
    EXPECT_EQ(http().last().body, envio);

    // Its own accepted reply (to the re-send) lets go of it.
    http().respond(static_cast<int>(antes), 200, respuesta({comentario("61", kIdUsuario, "hola")}));
    frames(2);
    EXPECT_EQ(guardado(), "");
    EXPECT_EQ(ids(), (std::vector<std::string>{"60", "61"}));
}

TEST_F(AlertasChatTest, AReSendCarriesTheSessionTokenOfNow) {
    abrir();
    typeAndReturn(pantalla->campoChat.get(), "hola");
    // The token changes while the send is under way. The re-send takes the message from before but
    // the token of the moment, so repeating the stored body as it is would fail here.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "ficha-2");
    http().fail(static_cast<int>(http().requests().size()) - 1);
    frames(2);
    EXPECT_NE(http().last().body.find(R"("token":"ficha-2")"), std::string::npos) << http().last().body;
    EXPECT_NE(http().last().body.find(R"("texto":"hola")"), std::string::npos);
}

TEST_F(AlertasChatTest, UntilTheFirstReplyTheArrowAndTheReportIconDoNothing) {
    pantalla->mostrarChat(kAmigo);
    advance(0.3);
    tap(pantalla->btVolverChat.get());
    tap(pantalla->btMolestarChat.get());
    backKey();
    advance(0.5);
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    EXPECT_EQ(pantalla->cancelaciones, 0);
}

TEST_F(AlertasChatTest, TheReportQuestionClosesAloneAndItsGreenButtonReportsTheOpponent) {
    abrir();
    std::size_t antes = http().requests().size();
    tap(pantalla->btMolestarChat.get());
    ASSERT_TRUE(pantalla->hayPopupMeMolesta);
    EXPECT_FALSE(pantalla->campoChat->isVisible());
    EXPECT_EQ(overlays(), 2);
    EXPECT_NE(findLabelByText("¿Te molesta este jugador?"), nullptr);

    // While it is up the chat's own buttons are inert.
    tap(pantalla->btVolverChat.get());
    advance(0.3);
    EXPECT_TRUE(pantalla->chatAbierto);

    engine::Node* rojo = findByPicture("bt_rojo.png", pantalla);
    ASSERT_NE(rojo, nullptr);
    tap(rojo);
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    EXPECT_TRUE(pantalla->campoChat->isVisible());
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(http().requests().size(), antes);

    tap(pantalla->btMolestarChat.get());
    tap(findByPicture("bt_verde.png", pantalla));
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    EXPECT_EQ(http().last().body, R"({"idUsuario":7,"idJugador2":42,"accion":"me_molesta",)" + kComunes + "}");
    EXPECT_TRUE(pantalla->chatAbierto);
}

TEST_F(AlertasChatTest, TheBackKeyDuringTheReportQuestionClosesOnlyTheQuestion) {
    abrir();
    tap(pantalla->btMolestarChat.get());
    ASSERT_TRUE(pantalla->hayPopupMeMolesta);
    backKey();
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    EXPECT_TRUE(pantalla->campoChat->isVisible());
    advance(0.5);
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_EQ(pantalla->cancelaciones, 0);

    // The next back key closes the chat, without moving the banner.
    backKey();
    advance(0.3);
    EXPECT_FALSE(pantalla->chatAbierto);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_TRUE(java->messagesNamed("subirPublicidad").empty());
}

TEST_F(AlertasChatTest, AChatDroppedWithoutResultStopsItsPollAndItsQuestion) {
    abrir();
    tap(pantalla->btMolestarChat.get());
    // Takes the chat and its question away at once and without a result, so cancelaciones stays at
    // 0 to the end of the test.
    pantalla->descartarAlerta();
    EXPECT_FALSE(pantalla->chatAbierto);
    EXPECT_FALSE(pantalla->listaChatActiva);
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    EXPECT_EQ(overlays(), 0);
    std::size_t antes = http().requests().size();
    advance(12);
    EXPECT_EQ(http().requests().size(), antes);
    EXPECT_EQ(pantalla->cancelaciones, 0);
}

TEST_F(AlertasChatTest, ALateReplyIsDroppedWithoutTouchingTheIndicatorAndReopeningStartsEmpty) {
    abrir({comentario("a", 9, "hola")});
    advance(5.0);  // a poll in flight
    // Now two requests are open when the chat closes: the poll and a send whose message is still
    // pending.
    typeAndReturn(pantalla->campoChat.get(), "adios");
    tap(pantalla->btVolverChat.get());
    advance(0.3);
    ASSERT_FALSE(pantalla->chatAbierto);

    pantalla->mostrarCargando();  // another request of the screen
    std::size_t antes = http().requests().size();
    while (http().firstUnanswered() >= 0) http().fail();
    // The failed send would be repeated if its chat were still open; with the chat closed its
    // failure is ignored.
    frames(2);
    EXPECT_TRUE(pantalla->hayCargando) << "a reply of the closed chat leaves the indicator alone";
    EXPECT_EQ(http().requests().size(), antes) << "and sends nothing again";
    pantalla->ocultarCargando();

    abrir();
    EXPECT_TRUE(burbujas().empty());
    EXPECT_EQ(guardado(), "");
}

TEST_F(AlertasChatTest, AReplyForAnEarlierOpeningDoesNotReachTheChatOpenNow) {
    pantalla->mostrarChat(kAmigo);
    int primera = static_cast<int>(http().requests().size()) - 1;
    pantalla->descartarAlerta();
    pantalla->ocultarCargando();
    pantalla->mostrarChat(kAmigo + 1);
    // The same screen has a chat open again, so being open is not enough to accept a reply: it
    // must belong to this opening.
    http().respond(primera, 200, respuesta({comentario("x", 9, "de antes")}));
    frames(2);
    EXPECT_TRUE(burbujas().empty());
    EXPECT_TRUE(pantalla->hayCargando) << "still waiting for its own first reply";
}

TEST_F(AlertasChatTest, AReplyThatArrivesAfterItsScreenWasReplacedDoesNothing) {
    pantalla->mostrarChat(kAmigo);
    engine::Director::getInstance().replaceScene(PantallaPrueba::createScene(true, "siguiente"));
    frames(2);
    PantallaPrueba* siguiente = PantallaPrueba::enPantalla();
    ASSERT_NE(siguiente, nullptr);
    ASSERT_EQ(siguiente->nombre, "siguiente");
    siguiente->mostrarCargando();
    std::size_t antes = http().requests().size();
    http().respond(0, 200, kRechazo);
    frames(3);
    EXPECT_TRUE(siguiente->hayCargando);
    EXPECT_FALSE(siguiente->hayPopup);
    EXPECT_EQ(http().requests().size(), antes);
    // Longer than the 5 s interval, so a timer that outlived its screen would show as a new
    // request.
    advance(6);
    EXPECT_EQ(http().requests().size(), antes) << "the gone screen polls no more";
}

}  // namespace
}  // namespace torvi_test

namespace torvi_test {
namespace {

TEST_F(AlertasChatTest, ADoubleTapOnTheBackArrowClosesTheChatOnce) {
    abrir();
    // Kept in a variable so that both taps hit the same sprite; the second falls within the
    // closing time, two frames after the first.
    engine::Sprite* volver = pantalla->btVolverChat.get();
    tap(volver);
    frames(2);
    tap(volver);
    advance(0.5);
    EXPECT_EQ(pantalla->cancelaciones, 1);
    EXPECT_EQ(java->messagesNamed("subirPublicidad").size(), 1u);
}

}  // namespace
}  // namespace torvi_test

namespace torvi_test {
namespace {

TEST_F(AlertasChatTest, AChatDroppedBeforeItsFirstReplyTakesItsLoadingIndicatorAlong) {
    pantalla->mostrarChat(kAmigo);
    ASSERT_TRUE(pantalla->hayCargando);
    pantalla->descartarAlerta();
    EXPECT_FALSE(pantalla->hayCargando) << "its reply is dropped now, so nothing else would hide it";
    EXPECT_EQ(overlays(), 0);

    // The back key works again at once: with nothing up it goes to the parent.
    backKey();
    EXPECT_EQ(pantalla->vecesAlPadre, 1);
}

// Three cases, one after another, of an indicator that is not the chat's: shown before the chat,
// shown after the chat's first reply, and hidden and shown again while the chat waits. In each,
// dropping the chat must leave it up.
TEST_F(AlertasChatTest, AnIndicatorThatWasUpBeforeTheChatIsLeftToItsOwnRequest) {
    pantalla->mostrarCargando();  // another request of the screen
    pantalla->mostrarChat(kAmigo);
    pantalla->descartarAlerta();
    EXPECT_TRUE(pantalla->hayCargando);

    // Clears the first case away: the dropped chat's poll is still open and gets its failure
    // before abrir() answers the next one.
    pantalla->ocultarCargando();
    while (http().firstUnanswered() >= 0) http().fail();
    frames(2);
    abrir();
    ASSERT_FALSE(pantalla->hayCargando);
    pantalla->mostrarCargando();  // a request made while the chat is open, after its first reply
    pantalla->descartarAlerta();
    EXPECT_TRUE(pantalla->hayCargando);
    pantalla->ocultarCargando();

    // Hidden and shown again by the screen before the chat's reply: no longer the chat's.
    pantalla->mostrarChat(kAmigo);
    pantalla->ocultarCargando();
    pantalla->mostrarCargando();
    pantalla->descartarAlerta();
    EXPECT_TRUE(pantalla->hayCargando);
}

}  // namespace
}  // namespace torvi_test

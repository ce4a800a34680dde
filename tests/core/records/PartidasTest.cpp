/*
 * Checks the records that carry game lists, promoted games, rankings and statistics, mostly by
 * reading a JSON reply and asking for its entries by index. Replies deliberately mix numbers,
 * quoted numbers, nulls and wrong kinds, because the getters must answer with a default instead of
 * failing. Entries come back as separate reference-counted objects that the caller has to release.
 * For requests, the lists sit in public fields until serializing moves them into the document.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/records/DatosPartida.h"
#include "core/records/DatosRanking.h"
#include "core/records/Estadis.h"
#include "core/records/OtrosJuegos.h"
#include "core/records/Partidas.h"
#include "support/LogCapture.h"

namespace {

// Deleter that lets a unique_ptr hold an engine::Ref: such objects are reference counted, so the
// pointer gives up its reference with release() instead of calling delete.
struct Liberar {
    void operator()(engine::Ref* r) const { r->release(); }
};

TEST(Partidas, EmptyRequestSendsFourEmptyListsBeforeTheCommonMembers) {
    Partidas request;
    EXPECT_EQ(request.serialize(), R"({"listaJugadasMias":[],"listaJugadasOtro":[],"listaJugadasPendientes":[],)"
                                   R"("listaJugadasTerminadas":[],"version":"1","deviceID":"","token":""})");
    // A second serialize adds no second set of lists.
    EXPECT_EQ(request.serialize(), R"({"listaJugadasMias":[],"listaJugadasOtro":[],"listaJugadasPendientes":[],)"
                                   R"("listaJugadasTerminadas":[],"version":"1","deviceID":"","token":""})");
}

TEST(Partidas, FilledListsAndSettersKeepTheirPlaces) {
    Partidas request;
    request.setIdUsuario(2);
    request.setIdioma("es");
    request.setIdPartida("g1");
    request.setIdioma("en");
    request.setIdPartida("g2");
    rapidjson::Value game(rapidjson::kObjectType);
    game.AddMember("idPartida", "g9", request.getAllocator());
    // PushBack moves the object into the list and leaves game null, so it cannot be used again
    // afterwards.
    request.listaJugadasOtro.PushBack(game, request.getAllocator());
    // The setters differ: setIdioma replaces, so "en" stands where "es" was, while setIdPartida
    // adds, so "g1" and "g2" both remain in call order.
    EXPECT_EQ(request.serializeSin({"version", "deviceID", "token"}),
              R"({"idUsuario":2,"idPartida":"g1","idioma":"en","idPartida":"g2","listaJugadasMias":[],)"
              R"("listaJugadasOtro":[{"idPartida":"g9"}],"listaJugadasPendientes":[],"listaJugadasTerminadas":[]})");
    // The list was moved into the document, yet the field has to be an empty array again and not
    // null, so that it can still take elements.
    EXPECT_TRUE(request.listaJugadasOtro.IsArray());
    EXPECT_TRUE(request.listaJugadasOtro.Empty());
}

TEST(Partidas, ReplyListsCountsAndNumbers) {
    Partidas reply;
    // One list of each shape: a normal array, a null, an object, and an array whose element is not
    // an object.
    reply.deserialize(R"({"listaJugadasMias":[{"idPartida":"a"},{"idPartida":"b"}],"listaJugadasOtro":null,)"
                      R"("listaJugadasPendientes":{},"listaJugadasTerminadas":[1],"tiempoReal":"1","actualAnd":12})");
    EXPECT_EQ(reply.countListaJugadasMias(), 2);
    EXPECT_EQ(reply.countListaJugadasOtro(), 0);
    EXPECT_EQ(reply.countListaJugadasPendientes(), 0);
    EXPECT_EQ(reply.countListaJugadasTerminadas(), 1);
    // The time is quoted and the version number is bare; both read as ints.
    EXPECT_EQ(reply.getTiempoReal(), 1);
    EXPECT_EQ(reply.getActualAnd(), 12);
    std::unique_ptr<DatosPartida, Liberar> second(reply.getDatosListas(reply.getJugadaMias(1)));
    EXPECT_EQ(second->idPartida, "b");
    // A missing element, or one that is no object, reads as an empty game.
    std::unique_ptr<DatosPartida, Liberar> missing(reply.getDatosListas(reply.getJugadaOtro(0)));
    // The list is null here, so there is no element 0. The caller still gets an object, with
    // estado at its default of -1.
    EXPECT_EQ(missing->estado, -1);
    std::unique_ptr<DatosPartida, Liberar> number(reply.getDatosListas(reply.getJugadaTerminadas(0)));
    // The element is the number 1, which has no members to read, so intentos keeps its default,
    // which also happens to be 1.
    EXPECT_EQ(number->intentos, 1);

    Partidas empty;
    EXPECT_EQ(empty.getTiempoReal(), 0);
    EXPECT_EQ(empty.getActualAnd(), 0);
}

TEST(Partidas, PromotedGames) {
    Partidas reply;
    // The first entry is complete; the second has a number for a name, a null key and no icon, to
    // show what each field falls back to.
    reply.deserialize(R"({"otrosJuegos":[{"nombre":"Uno","icono":"http://i/1.png","imagen":"im","urlAndroid":"ua",)"
                      R"("urliOS":"ui","texto_es":"es","texto_en":"en","texto_de":"de","texto_fr":"fr","key":4,)"
                      R"("popUP":"1"},{"nombre":5,"key":null}]})");
    // Capturing starts after the reply is read, ahead of the count and entry calls whose messages
    // are checked.
    torvi_test::LogCapture log;
    ASSERT_EQ(reply.getCountOtrosJuegos(), 2);
    EXPECT_TRUE(log.contains("num otros 2"));
    std::unique_ptr<OtrosJuegos, Liberar> first(reply.getOtrosJuegos(0));
    EXPECT_TRUE(log.contains("tiene icono"));
    EXPECT_EQ(first->nombre, "Uno");
    EXPECT_EQ(first->icono, "http://i/1.png");
    EXPECT_EQ(first->imagen, "im");
    EXPECT_EQ(first->urlAndroid, "ua");
    EXPECT_EQ(first->urliOS, "ui");
    EXPECT_EQ(first->texto_es, "es");
    EXPECT_EQ(first->texto_en, "en");
    EXPECT_EQ(first->texto_de, "de");
    EXPECT_EQ(first->texto_fr, "fr");
    EXPECT_EQ(first->key, 4);
    EXPECT_EQ(first->popUP, 1);
    // The values were copied into plain fields; the object's own JSON document stays empty.
    EXPECT_EQ(first->getDocumento().MemberCount(), 0u);
    // The first entry already logged the icon message, so the check on the second needs an empty
    // log.
    log.clear();
    std::unique_ptr<OtrosJuegos, Liberar> second(reply.getOtrosJuegos(1));
    EXPECT_FALSE(log.contains("tiene icono"));
    EXPECT_EQ(second->nombre, "");
    EXPECT_EQ(second->key, 0);
    EXPECT_EQ(second->popUP, 0);
    // Past the end the result is null, unlike getDatosListas, which answers with an empty game, so
    // callers must test for it.
    EXPECT_EQ(reply.getOtrosJuegos(2), nullptr);
}

TEST(Partidas, NoPromotedGamesLogsZero) {
    Partidas reply;
    reply.deserialize("{}");
    torvi_test::LogCapture log;
    // The list is absent altogether here, and the count is still logged.
    EXPECT_EQ(reply.getCountOtrosJuegos(), 0);
    EXPECT_TRUE(log.contains("num otros 0"));
}

TEST(DatosRanking, ReadsPlacesAndBothListsByIndex) {
    DatosRanking reply;
    reply.deserialize(R"({"posicionUsuario":"3","totalUsu":120,"listaNombres":["ana","leo",7],)"
                      R"("listaNumPartidasGanadas":["40",12]})");
    EXPECT_EQ(reply.getPosicionUsuario(), 3);
    EXPECT_EQ(reply.getTotalUsu(), 120);
    ASSERT_EQ(reply.countListaNombres(), 3);
    EXPECT_EQ(reply.getNombre(0), "ana");
    // The element is the number 7, and a name that is not a text reads as empty.
    EXPECT_EQ(reply.getNombre(2), "");
    EXPECT_EQ(reply.getNumPartidasGanadas(0), 40);
    EXPECT_EQ(reply.getNumPartidasGanadas(1), 12);
    // The second list may be shorter than the first.
    EXPECT_EQ(reply.getNumPartidasGanadas(2), 0);

    // A value with decimals shows its whole part, as a number or as a text.
    DatosRanking shares;
    shares.deserialize(R"({"listaNumPartidasGanadas":[66.7,"66.7",-0.5,1e300,null]})");
    // Decimals are cut toward zero, so 66.7 gives 66 and -0.5 gives 0. The value 1e300 does not
    // fit an int and reads as 0, as null does.
    EXPECT_EQ(shares.getNumPartidasGanadas(0), 66);
    EXPECT_EQ(shares.getNumPartidasGanadas(1), 66);
    EXPECT_EQ(shares.getNumPartidasGanadas(2), 0);
    EXPECT_EQ(shares.getNumPartidasGanadas(3), 0);
    EXPECT_EQ(shares.getNumPartidasGanadas(4), 0);

    DatosRanking empty;
    empty.deserialize(R"({"listaNombres":null})");
    EXPECT_EQ(empty.countListaNombres(), 0);
    EXPECT_EQ(empty.getPosicionUsuario(), 0);
}

TEST(Estadis, GetIntByTheNumberRule) {
    Estadis reply;
    reply.deserialize(R"({"partidasGanadas":10,"partidasPerdidas":"4","palabras":"x","puntos":2.5})");
    EXPECT_EQ(reply.getInt("partidasGanadas"), 10);
    EXPECT_EQ(reply.getInt("partidasPerdidas"), 4);
    EXPECT_EQ(reply.getInt("palabras"), 0);
    // The rule here is stricter than for the ranking shares: 2.5 is not cut to 2 but reads as 0,
    // like a text without digits or a missing member.
    EXPECT_EQ(reply.getInt("puntos"), 0);
    EXPECT_EQ(reply.getInt("ausente"), 0);
}

}  // namespace

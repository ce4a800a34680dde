/*
 * Checks the live-game record and the play record by setting or reading members and comparing the
 * whole serialized text, which pins member order, duplicates and value types at once. Scalars go
 * into the record's JSON document, while the two points lists and the word list of a new record
 * wait in separate fields. Serializing moves those lists into the document ahead of the common
 * members, so later reads have to find them there. One test also passes a record between two
 * players, with the local store holding the credentials that must stay out of the text.
 */
#include <gtest/gtest.h>

#include "core/records/Jugada.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"

namespace {

TEST(PartidaLive, NewRecordDefaults) {
    PartidaLive partida;
    // The joker position starts at 2, unlike the other numbers, which start at zero.
    EXPECT_EQ(partida.getPosComodin(), 2);
    EXPECT_EQ(partida.getMiTurno(), 0);
    EXPECT_EQ(partida.getRonda(), 0);
    EXPECT_EQ(partida.getIdPartida(), 0);
    EXPECT_STREQ(partida.getPalabra(), "");
    EXPECT_STREQ(partida.getNombre(), "");
    EXPECT_STREQ(partida.getIdioma(), "");
    EXPECT_EQ(partida.numComodinTiempo + partida.numComodinVerde + partida.numComodinNaranja + partida.numComodinRobo,
              0);
}

TEST(PartidaLive, ReadersTakeNumericTextsAndSettersReplace) {
    PartidaLive partida;
    // Numbers arrive both quoted and bare, and the getters below have to give an int for either
    // form.
    partida.deserialize(R"({"ronda":"3","miTurno":1,"idPartida":"123456","posComodin":"4","palabra":"casas",)"
                        R"("nombre":"ana","idioma":"es"})");
    EXPECT_EQ(partida.getRonda(), 3);
    EXPECT_EQ(partida.getMiTurno(), 1);
    EXPECT_EQ(partida.getIdPartida(), 123456);
    EXPECT_EQ(partida.getPosComodin(), 4);
    partida.setRonda(4);
    EXPECT_EQ(partida.getRonda(), 4);
    const auto& doc = partida.getDocumento();
    int rondas = 0;
    // Walks the members because a lookup by name stops at the first match and would hide a second
    // "ronda".
    for (const auto& m : doc.GetObject()) rondas += std::string(m.name.GetString()) == "ronda";
    EXPECT_EQ(rondas, 1);
    // The text "3" gave way to a real number, so the member changed type as well as value.
    EXPECT_TRUE(doc["ronda"].IsInt());
}

TEST(PartidaLive, SettingTheWordFromItselfKeepsIt) {
    PartidaLive partida;
    partida.deserialize(R"({"palabra":"casas","nombre":"leo","idioma":"es"})");
    // The getter's own result goes back into the setter for the same member, so the old text must
    // not be discarded before the new one has been taken.
    partida.setPalabra(partida.getPalabra());
    EXPECT_STREQ(partida.getPalabra(), "casas");
    partida.setNombre(partida.getNombre());
    EXPECT_STREQ(partida.getNombre(), "leo");
    EXPECT_STREQ(partida.getIdioma(), "es");
}

TEST(PartidaLive, SerializeMovesTheThreeArraysBeforeTheCommonMembersAndNeverTheJokers) {
    PartidaLive partida;
    // Set to a non-zero value so that its absence from the text below proves the counter is not
    // written.
    partida.numComodinRobo = 3;
    EXPECT_EQ(partida.serialize(),
              R"({"puntosPartida1":[],"puntosPartida2":[],"palabras":[],"version":"1","deviceID":"","token":""})");

    PartidaLive request;
    request.setIdUsuario(1);
    request.puntosPartida1.PushBack(150, request.getAllocator());
    // Passing the allocator to the Value copies the text into the record's memory; the second one
    // lets the array grow there.
    request.palabras.PushBack(rapidjson::Value("casas", request.getAllocator()), request.getAllocator());
    // Leaving out the three common members keeps the expected text to what this test sets.
    EXPECT_EQ(request.serializeSin({"version", "deviceID", "token"}),
              R"({"idUsuario":1,"puntosPartida1":[150],"puntosPartida2":[],"palabras":["casas"]})");
}

TEST(PartidaLive, ArraysWrittenDirectlyAreNotDuplicated) {
    PartidaLive request;
    rapidjson::Value puntos(rapidjson::kArrayType);
    puntos.PushBack(7, request.getAllocator());
    // The list enters the document by hand while the field of the same name stays empty.
    // Serializing must notice the member and add just the two missing lists, otherwise an empty
    // "puntosPartida1" would follow the [7].
    request.agregar("puntosPartida1", puntos);
    EXPECT_EQ(request.serializeSin({"version", "deviceID", "token"}),
              R"({"puntosPartida1":[7],"puntosPartida2":[],"palabras":[]})");
}

TEST(PartidaLive, TextForTheOtherPlayerCarriesNoCredentials) {
    // Both credentials get real values first, so a leak into the text would be visible.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "mi-dispositivo");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "mi-token");
    PartidaLive slave;
    slave.setIdUsuario(8);
    slave.setNombre("yo");
    slave.setIdFb("");
    slave.agregarTexto("palabra", "perro");
    slave.agregarTexto("idioma", "es");
    slave.agregarEntero("posComodin", 3);
    std::string text = slave.serializeSinCredenciales();
    // The version still travels, while deviceID and token are left out.
    EXPECT_EQ(text, R"({"idUsuario":8,"nombre":"yo","idFB":"","palabra":"perro","idioma":"es","posComodin":3,)"
                    R"("puntosPartida1":[],"puntosPartida2":[],"palabras":[],"version":"1"})");

    // The receiving side keeps what matters and takes nothing of the sender's credentials.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "otro");
    PartidaLive received;
    ASSERT_TRUE(received.deserializeDeOtroJugador(text.c_str()));
    EXPECT_STREQ(received.getPalabra(), "perro");
    EXPECT_EQ(received.getPosComodin(), 3);
    EXPECT_EQ(received.getIdUsuario(), 8);
    // The text did contain a version, so it was dropped on reading.
    EXPECT_FALSE(received.getDocumento().HasMember("version"));
    // The token was changed after the text was built, so this shows that reading another player's
    // record leaves the store alone.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "otro");
}

TEST(PartidaLive, TheGameListsAreKeptOnceWhereverTheRecordCameFrom) {
    // A record read from a text: the lists are its document's, read and added to there.
    PartidaLive leida;
    leida.deserializeDeOtroJugador(R"({"palabra":"perro","puntosPartida1":[150,"20",null,3.5],)"
                                   R"("puntosPartida2":[],"palabras":["casas",7]})");
    // Elements convert one by one and keep their positions: "20" gives 20, while null and 3.5 give
    // 0, so four elements stay four.
    EXPECT_EQ(leida.getPuntosPartida1(), (std::vector<int>{150, 20, 0, 0}));
    EXPECT_EQ(leida.getPalabras(), (std::vector<std::string>{"casas", ""}));
    leida.agregarPuntosPartida2(90);
    leida.agregarPalabra("perro");
    EXPECT_EQ(leida.getPuntosPartida2(), (std::vector<int>{90}));
    // Conversion happens on reading alone: "20", null, 3.5 and 7 are written back as they came,
    // with the additions behind them.
    EXPECT_EQ(leida.serializeSin({"version", "deviceID", "token"}),
              R"({"palabra":"perro","puntosPartida1":[150,"20",null,3.5],"puntosPartida2":[90],)"
              R"("palabras":["casas",7,"perro"]})");

    // A record built here: the lists are its fields until it is written.
    PartidaLive nueva;
    nueva.agregarPuntosPartida1(300);
    nueva.agregarPalabra("casas");
    EXPECT_EQ(nueva.getPuntosPartida1(), (std::vector<int>{300}));
    EXPECT_EQ(nueva.getPalabras(), (std::vector<std::string>{"casas"}));
    EXPECT_EQ(nueva.serializeSin({"version", "deviceID", "token"}),
              R"({"puntosPartida1":[300],"puntosPartida2":[],"palabras":["casas"]})");
    // Serializing moved the list out of its field, so this read has to find it in the document.
    EXPECT_EQ(nueva.getPuntosPartida1(), (std::vector<int>{300})) << "written once, still read";

    // A member of another kind reads as an empty list and becomes one when added to.
    PartidaLive rara;
    rara.deserialize(R"({"palabras":"casas","idFB":"fb7"})");
    EXPECT_TRUE(rara.getPalabras().empty());
    // Adding replaces the text "casas" with a new list; the old text does not become its first
    // element.
    rara.agregarPalabra("perro");
    EXPECT_EQ(rara.getPalabras(), (std::vector<std::string>{"perro"}));
    EXPECT_STREQ(rara.getIdFb(), "fb7");
}

TEST(Jugada, IntegerArraySettersConvertEachValueAndReplace) {
    Jugada jugada;
    jugada.setPuntosVerde({engine::Value(3), engine::Value("2"), engine::Value(" -1x"), engine::Value(2.9),
                           engine::Value(true), engine::Value()});
    jugada.setVerdesComodin({engine::Value("4")});
    // Replacing puts the member at the end: puntosVerde was set first, yet it follows
    // verdesComodin in the output, with [1] in place of the six earlier values.
    jugada.setPuntosVerde({engine::Value(1)});
    jugada.setPuntosPartida1({});
    // A list set to nothing is still written as [], and so is palabrasPuestas, which was not set
    // at all.
    EXPECT_EQ(jugada.serializeSin({"version", "deviceID", "token"}),
              R"({"verdesComodin":[4],"puntosVerde":[1],"puntosPartida1":[],"palabrasPuestas":[]})");
}

}  // namespace

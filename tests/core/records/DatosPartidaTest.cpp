/*
 * Checks how Partidas::getDatosListas turns one JSON value into a DatosPartida. Most tests go
 * through leer, which treats a whole text as a single game; the list tests pick games out with
 * getJugadaMias. The main subject is what a field becomes when its member is missing, null, of
 * another type or out of range, since these cases often give different results. The values a fresh
 * DatosPartida has are a separate set from the defaults of reading.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/records/DatosPartida.h"
#include "core/records/Partidas.h"
#include "support/LogCapture.h"

namespace {

// The records are reference counted and getDatosListas gives its caller one reference, so the
// smart pointer must end with release and not with delete.
struct Liberar {
    void operator()(engine::Ref* r) const { r->release(); }
};
using Registro = std::unique_ptr<DatosPartida, Liberar>;

engine::ValueVector textos(std::initializer_list<const char*> items) {
    engine::ValueVector v;
    for (const char* t : items) v.emplace_back(t);
    return v;
}

// The list record is destroyed when this returns, so the game handed back must not depend on the
// parsed document.
Registro leer(const char* json) {
    Partidas lista;
    lista.deserialize(json);
    return Registro(lista.getDatosListas(lista.getDocumento()));
}

// These values belong to a record that nothing has been read into. Reading an empty object gives
// others: estado goes from 0 to -1, intentos and posComodin from 0 to 1, and the point lists from
// empty to four "0" texts.
TEST(DatosPartida, ConstructionValues) {
    DatosPartida d;
    EXPECT_EQ(d.idPartida, "");
    EXPECT_EQ(d.estado, 0);
    EXPECT_EQ(d.ganador, -1);
    EXPECT_EQ(d.tipoPendiente, -1);
    EXPECT_EQ(d.tipo, 1);
    EXPECT_EQ(d.posComodin, 0);
    EXPECT_EQ(d.intentos, 0);
    EXPECT_EQ(d.mediaPalNaranja, "");
    EXPECT_TRUE(d.puntosPartida1.empty());
    EXPECT_FALSE(d.volverTerminadas);
}

TEST(DatosPartida, EmptyObjectGivesEveryDefault) {
    // The capture has to exist before the game is read, as the last check compares all the lines
    // logged by that one read.
    torvi_test::LogCapture log;
    Registro d = leer("{}");
    // One reference and no more: a second one would keep the record alive after the smart pointer
    // releases it.
    EXPECT_EQ(d->getReferenceCount(), 1u);
    EXPECT_EQ(d->idPartida, "");
    EXPECT_EQ(d->estado, -1);
    EXPECT_EQ(d->ganador, -1);
    EXPECT_EQ(d->tuturno, 0);
    EXPECT_EQ(d->ronda, 0);
    EXPECT_EQ(d->intentos, 1);
    EXPECT_EQ(d->idContrincante, 0);
    EXPECT_EQ(d->nombreContrincante, "");
    EXPECT_EQ(d->fecha, "");
    EXPECT_EQ(d->dias, 0);
    EXPECT_EQ(d->horas, 0);
    EXPECT_EQ(d->minutos, 0);
    EXPECT_EQ(d->tipoPendiente, -1);
    EXPECT_EQ(d->fechaUltimoChat, 0);
    EXPECT_EQ(d->chat, 0);
    EXPECT_EQ(d->fbContrincante, "");
    EXPECT_EQ(d->puntosPartida1, textos({"0", "0", "0", "0"}));
    EXPECT_EQ(d->puntosPartida2, textos({"0", "0", "0", "0"}));
    EXPECT_EQ(d->palabrasPartida, textos({"", "", "", ""}));
    EXPECT_EQ(d->palabra, "");
    EXPECT_EQ(d->idioma, "");
    EXPECT_TRUE(d->palabrasPuestas.empty());
    EXPECT_EQ(d->palabraResuelta, "");
    EXPECT_EQ(d->palabraAntigua, "");
    EXPECT_EQ(d->puntosVerde, textos({"0", "0", "0", "0"}));
    EXPECT_EQ(d->puntosNaranja, "");
    EXPECT_EQ(d->posComodin, 1);
    EXPECT_EQ(d->comodinDescubierto, 0);
    EXPECT_EQ(d->numComodin0 + d->numComodin1 + d->numComodin2 + d->numComodin3, 0);
    EXPECT_EQ(d->hayRoboPuntos, 0);
    EXPECT_EQ(d->mediaPalNaranja, "-----");
    EXPECT_TRUE(d->verdesComodin.empty());
    EXPECT_EQ(d->tipo, 1);
    EXPECT_EQ(d->ordenPublicidad, "");
    EXPECT_FALSE(d->volverTerminadas);
    // The comparison is exact, so a further log line while reading, or the two in another order,
    // fails the test.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"verde", "naranja"}));
}

TEST(DatosPartida, EveryMemberPresent) {
    Registro d = leer(R"({"idPartida":"g7","estado":1,"ganador":"12","tuturno":1,"ronda":3,"intentos":2,)"
                      R"("idContrincante":44,"nombreContrincante":"Ana","jugador2":{"x":1},"fecha":"2024-01-01",)"
                      R"("dias":1,"horas":2,"minutos":3,"tipoPendiente":2,"fechaUltimoChat":1700000000123,"chat":1,)"
                      R"("fbContrincante":"fb9","puntosPartida1":["10","20","30","40"],"puntosPartida2":["1","2"],)"
                      R"("palabrasPartida":["casas","perro","gatos","lunes"],"palabra":"mundo","idioma":"en",)"
                      R"("palabrasPuestas":["arbol","cielo"],"palabraResuelta":"casas","palabraAntigua":"perro",)"
                      R"("puntosVerde":["1","0","1","0"],"puntosNaranja":"ae","posComodin":3,"comodinDescubierto":1,)"
                      R"("numComodin0":1,"numComodin1":2,"numComodin2":3,"numComodin3":4,"hayRoboPuntos":1,)"
                      R"("mediaPalNaranja":"--a--","verdesComodin":["2","4"],"tipo":2,"ordenPublicidad":"x1"})");
    EXPECT_EQ(d->idPartida, "g7");
    EXPECT_EQ(d->estado, 1);
    // The reply has the winner as the text "12"; the number rule makes it an int.
    EXPECT_EQ(d->ganador, 12);
    EXPECT_EQ(d->tuturno, 1);
    EXPECT_EQ(d->ronda, 3);
    EXPECT_EQ(d->intentos, 2);
    EXPECT_EQ(d->idContrincante, 44);
    EXPECT_EQ(d->nombreContrincante, "Ana");
    EXPECT_EQ(d->fecha, "2024-01-01");
    EXPECT_EQ(d->dias, 1);
    EXPECT_EQ(d->horas, 2);
    EXPECT_EQ(d->minutos, 3);
    EXPECT_EQ(d->tipoPendiente, 2);
    // The value is far beyond 32 bits, so the field and each step on the way to it must be 64 bits
    // wide.
    EXPECT_EQ(d->fechaUltimoChat, 1700000000123LL);
    EXPECT_EQ(d->chat, 1);
    EXPECT_EQ(d->fbContrincante, "fb9");
    EXPECT_EQ(d->puntosPartida1, textos({"10", "20", "30", "40"}));
    // Only two texts were sent, and the missing places are filled with "0" up to four.
    EXPECT_EQ(d->puntosPartida2, textos({"1", "2", "0", "0"}));
    EXPECT_EQ(d->palabrasPartida, textos({"casas", "perro", "gatos", "lunes"}));
    EXPECT_EQ(d->palabra, "mundo");
    EXPECT_EQ(d->idioma, "en");
    EXPECT_EQ(d->palabrasPuestas, textos({"arbol", "cielo"}));
    EXPECT_EQ(d->palabraResuelta, "casas");
    EXPECT_EQ(d->palabraAntigua, "perro");
    EXPECT_EQ(d->puntosVerde, textos({"1", "0", "1", "0"}));
    EXPECT_EQ(d->puntosNaranja, "ae");
    EXPECT_EQ(d->posComodin, 3);
    EXPECT_EQ(d->comodinDescubierto, 1);
    EXPECT_EQ(d->numComodin0, 1);
    EXPECT_EQ(d->numComodin1, 2);
    EXPECT_EQ(d->numComodin2, 3);
    EXPECT_EQ(d->numComodin3, 4);
    EXPECT_EQ(d->hayRoboPuntos, 1);
    EXPECT_EQ(d->mediaPalNaranja, "--a--");
    EXPECT_EQ(d->verdesComodin, textos({"2", "4"}));
    EXPECT_EQ(d->tipo, 2);
    EXPECT_EQ(d->ordenPublicidad, "x1");
    EXPECT_FALSE(d->volverTerminadas);
}

// A whole number counts as it is, and a text counts up to its first character that is no digit,
// after blanks and a sign. All else becomes 0, including 9999999999, which is neither cut down nor
// clamped. An absent estado would give -1 instead, so null and absence are different cases.
TEST(DatosPartida, NumberRule) {
    struct Case {
        const char* json;
        int estado;
    } cases[] = {
        {R"({"estado":2})", 2},    {R"({"estado":"2"})", 2},    {R"({"estado":"2x"})", 2},
        {R"({"estado":"x"})", 0},  {R"({"estado":null})", 0},   {R"({"estado":2.5})", 0},
        {R"({"estado":true})", 0}, {R"({"estado":" -3"})", -3}, {R"({"estado":9999999999})", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(leer(c.json)->estado, c.estado) << c.json;
}

// Lists of four always come out with four entries: short ones are filled with "0", longer ones
// cut, and a value that is no array counts as empty. Within the array a bad entry turns into "0"
// in its own place, so the entries after it keep their round: 5, null, {}, "8" gives 5, 0, 0, 8.
TEST(DatosPartida, FourTextsArePaddedAndCut) {
    EXPECT_EQ(leer(R"({"puntosPartida1":["7"]})")->puntosPartida1, textos({"7", "0", "0", "0"}));
    EXPECT_EQ(leer(R"({"puntosPartida1":["1","2","3","4","5","6"]})")->puntosPartida1, textos({"1", "2", "3", "4"}));
    EXPECT_EQ(leer(R"({"puntosPartida1":"1234"})")->puntosPartida1, textos({"0", "0", "0", "0"}));
    EXPECT_EQ(leer(R"({"puntosPartida1":[5,null,{},"8"]})")->puntosPartida1, textos({"5", "0", "0", "8"}));
    // This list has no fixed length: its three entries stay three, and the null becomes an empty
    // text instead of "0".
    EXPECT_EQ(leer(R"({"palabrasPuestas":["a",3,null]})")->palabrasPuestas, textos({"a", "3", ""}));
    EXPECT_TRUE(leer(R"({"verdesComodin":{"a":"1"}})")->verdesComodin.empty());
}

// The highest value accepted is 1000000, as the fourth entry shows; the limit holds for numbers
// and for texts alike.
TEST(DatosPartida, PointsNoRoundCanEarnReadAsNone) {
    // The screens add a game's rounds up and the board plays on from the round's points: two
    // rounds of the largest int would overflow.
    EXPECT_EQ(leer(R"({"puntosPartida1":["2147483647","2147483647",2147483647,"1000000"]})")->puntosPartida1,
              textos({"0", "0", "0", "1000000"}));
    // 1000001 is the first value too high, and a negative one is refused as well. "150 ptos"
    // passes because its leading number is in range, and the text is kept whole, not shortened to
    // "150".
    EXPECT_EQ(leer(R"({"puntosPartida2":["-1","1000001","99999999999","150 ptos"]})")->puntosPartida2,
              textos({"0", "0", "0", "150 ptos"}));
}

// 1000 is still accepted and 1001 is not. A refused count becomes 0 and is not pulled down to the
// limit.
TEST(DatosPartida, JokerCountsNoPlayerCanHoldReadAsNone) {
    // The board adds a won joker to the count: the largest int would overflow.
    Registro d = leer(R"({"numComodin0":2147483647,"numComodin1":"-1","numComodin2":1000,"numComodin3":"1001"})");
    EXPECT_EQ(d->numComodin0, 0);
    EXPECT_EQ(d->numComodin1, 0);
    EXPECT_EQ(d->numComodin2, 1000);
    EXPECT_EQ(d->numComodin3, 0);
}

// jugador2 is only tested for being there and not null; its type and content play no part, so even
// 0 lets the name through.
TEST(DatosPartida, OpponentNameNeedsANonNullJugador2) {
    EXPECT_EQ(leer(R"({"nombreContrincante":"Ana"})")->nombreContrincante, "");
    EXPECT_EQ(leer(R"({"nombreContrincante":"Ana","jugador2":null})")->nombreContrincante, "");
    EXPECT_EQ(leer(R"({"nombreContrincante":"Ana","jugador2":{}})")->nombreContrincante, "Ana");
    EXPECT_EQ(leer(R"({"nombreContrincante":"Ana","jugador2":0})")->nombreContrincante, "Ana");
    EXPECT_EQ(leer(R"({"nombreContrincante":null,"jugador2":1})")->nombreContrincante, "");
}

// The pattern of dashes replaces a null or a number, but an empty text is a value of its own and
// stays empty. The same care applies to intentos and tipo: an absent intentos is 1 while a sent 0
// stays 0, and a null tipo is 0 where an absent one is 1.
TEST(DatosPartida, DefaultsThatDifferFromConstruction) {
    EXPECT_EQ(leer(R"({"mediaPalNaranja":null})")->mediaPalNaranja, "-----");
    EXPECT_EQ(leer(R"({"mediaPalNaranja":""})")->mediaPalNaranja, "");
    EXPECT_EQ(leer(R"({"mediaPalNaranja":5})")->mediaPalNaranja, "-----");
    EXPECT_EQ(leer(R"({})")->intentos, 1);
    EXPECT_EQ(leer(R"({"intentos":0})")->intentos, 0);
    EXPECT_EQ(leer(R"({"tipo":null})")->tipo, 0);
    EXPECT_EQ(leer(R"({"palabra":null,"idPartida":7})")->palabra, "");
    // A number is not turned into text here, unlike the entries of the lists above, where 5
    // becomes "5".
    EXPECT_EQ(leer(R"({"idPartida":7})")->idPartida, "");
}

TEST(DatosPartida, SixtyFourBitDatesKeepTheirValue) {
    EXPECT_EQ(leer(R"({"fechaUltimoChat":5000000000})")->fechaUltimoChat, 5000000000LL);
    EXPECT_EQ(leer(R"({"fechaUltimoChat":"5000000000"})")->fechaUltimoChat, 5000000000LL);
    EXPECT_EQ(leer(R"({"fechaUltimoChat":"-5000000000x"})")->fechaUltimoChat, -5000000000LL);
    // A text too large for 64 bits stops at the largest value, whereas a number too large for an
    // int field reads as 0.
    EXPECT_EQ(leer(R"({"fechaUltimoChat":"99999999999999999999"})")->fechaUltimoChat, INT64_MAX);
    EXPECT_EQ(leer(R"({"fechaUltimoChat":1.5})")->fechaUltimoChat, 0);
}

// JSON allows a name to come twice, and the parsed object keeps both; a reader that simply
// overwrites while walking would end with 3.
TEST(DatosPartida, FirstOfADuplicateKeyWins) {
    EXPECT_EQ(leer(R"({"ronda":2,"ronda":3})")->ronda, 2);
}

// The games of one list are read member by member in one walk, whatever order each game's
// members come in (the order of one game is no guide to the next).
TEST(DatosPartida, GamesOfAListReadAlikeWhateverTheOrderOfTheirMembers) {
    // The games are chosen to upset a reader that relies on order. In "b" the name comes before
    // jugador2, so whether it counts is known only later; "c" has unknown members in between and
    // ronda twice, where 4 has to win; "d" has a null jugador2, which drops the name.
    Partidas lista;
    lista.deserialize(
        R"({"listaJugadasMias":[)"
        R"({"idPartida":"a","estado":1,"ronda":2,"palabra":"casas","jugador2":1,"nombreContrincante":"Ana"},)"
        R"({"palabra":"perro","ronda":3,"estado":"2","idPartida":"b","nombreContrincante":"Bea","jugador2":1},)"
        R"({"otro":1,"ronda":4,"idPartida":"c","ronda":1,"extra":[1],"palabra":"gatos","estado":0},)"
        R"({"estado":3,"idPartida":"d","palabra":"mesas","ronda":1,"jugador2":null,"nombreContrincante":"Dan"},)"
        R"({}]})");
    struct Esperado {
        const char* idPartida;
        int estado, ronda;
        const char* palabra;
        const char* nombre;
    } esperados[] = {{"a", 1, 2, "casas", "Ana"},
                     {"b", 2, 3, "perro", "Bea"},
                     {"c", 0, 4, "gatos", ""},
                     {"d", 3, 1, "mesas", ""},
                     {"", -1, 0, "", ""}};
    ASSERT_EQ(lista.countListaJugadasMias(), 5);
    // The last game is empty and must show the defaults, not values left over from the game before
    // it.
    for (int i = 0; i < 5; ++i) {
        Registro d(lista.getDatosListas(lista.getJugadaMias(i)));
        const Esperado& e = esperados[i];
        EXPECT_EQ(d->idPartida, e.idPartida) << i;
        EXPECT_EQ(d->estado, e.estado) << i;
        EXPECT_EQ(d->ronda, e.ronda) << i;
        EXPECT_EQ(d->palabra, e.palabra) << i;
        EXPECT_EQ(d->nombreContrincante, e.nombre) << i;
        // None of the games sends intentos, so each has to get the default for itself.
        EXPECT_EQ(d->intentos, 1) << i;
    }
}

TEST(DatosPartida, ParserLeavesItsListRecordAlone) {
    Partidas lista;
    lista.deserialize(R"({"correcto":"true","listaJugadasMias":[{"idPartida":"a"}]})");
    // Writing the record also adds the common members to it. They are therefore already in this
    // first text, and a difference later could come only from reading the game.
    std::string antes = lista.serializeSin({});
    Registro d(lista.getDatosListas(lista.getJugadaMias(0)));
    EXPECT_EQ(lista.serializeSin({}), antes);
    EXPECT_EQ(d->idPartida, "a");
    // A value that is no object has no members to look up; it has to read like an empty game, with
    // estado at -1.
    rapidjson::Value numero(5);
    Registro vacio(lista.getDatosListas(numero));
    EXPECT_EQ(vacio->estado, -1);
}

}  // namespace

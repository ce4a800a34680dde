/*
 * Pins down how BaseBean writes a record as JSON text and how it reads a reply back. The writing
 * tests compare whole strings, so the order of the members counts as much as their values; the
 * reading tests parse a text and then ask the common getters. BDLocal is the state both sides
 * share: serialize takes the device id and token from it, and a parsed reply may put a new token
 * into it. Several tests expect empty ids although others store some, so every test needs a store
 * that starts empty.
 */
#include <gtest/gtest.h>

#include "core/records/BaseBean.h"
#include "core/store/BDLocal.h"

namespace {

TEST(BaseBean, EmptyRecordSerializesTheThreeCommonMembers) {
    BaseBean record;
    EXPECT_EQ(record.serialize(), R"({"version":"1","deviceID":"","token":""})");
}

// The members the caller added keep their places, and the common ones are appended behind them, so
// the order of the setter calls decides the start of the text.
TEST(BaseBean, CallerMembersComeFirstAndTheStoredIdsLast) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "d");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "t");
    BaseBean record;
    record.setIdUsuario(7);
    record.setAccion("info_partida");
    EXPECT_EQ(record.serialize(),
              R"({"idUsuario":7,"accion":"info_partida","version":"1","deviceID":"d","token":"t"})");
    // The added members stay in the document; a second serialize adds nothing.
    EXPECT_EQ(record.serialize(),
              R"({"idUsuario":7,"accion":"info_partida","version":"1","deviceID":"d","token":"t"})");
}

// A common member counts as present by its name alone: the number 2 stays as version although the
// default is the text "1", and the stored "d" and "t" are not used.
TEST(BaseBean, MembersTheCallerSetAreNotAddedAgain) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "d");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "t");
    BaseBean record;
    record.agregarTexto("token", "propio");
    record.agregarTexto("deviceID", "otro");
    record.agregarEntero("version", 2);
    EXPECT_EQ(record.serialize(), R"({"token":"propio","deviceID":"otro","version":2})");
}

TEST(BaseBean, ReplacingSettersMoveTheLastMemberIntoTheFreedPlace) {
    BaseBean record;
    record.setAccion("a");
    record.setIdUsuario(1);
    record.setIdFb("f");
    // Replacing removes the old member by moving the last one into its place and then appends the
    // new one. From accion, idUsuario, idFB the removal leaves idFB, idUsuario, and the new accion
    // goes to the end.
    record.setAccion("b");
    EXPECT_EQ(record.serialize(), R"({"idFB":"f","idUsuario":1,"accion":"b","version":"1","deviceID":"","token":""})");

    // A null text is written as an empty one, so the member is still there instead of missing.
    BaseBean negative;
    negative.setIdUsuario(-3);
    negative.setAccion(nullptr);
    EXPECT_EQ(negative.serialize(), R"({"idUsuario":-3,"accion":"","version":"1","deviceID":"","token":""})");
}

// The agregar methods append without looking for an equal name, so the record really holds accion
// twice. setAccion takes out only "uno"; "dos" moves into its place and "tres" is appended.
// Leaving out the three common names keeps the expected text down to what the test is about.
TEST(BaseBean, ReplacingASecondCopyRemovesOnlyTheFirst) {
    BaseBean record;
    record.agregarTexto("accion", "uno");
    record.agregarTexto("accion", "dos");
    record.setAccion("tres");
    EXPECT_EQ(record.serializeSin({"version", "deviceID", "token"}), R"({"accion":"dos","accion":"tres"})");
}

TEST(BaseBean, ReplacingATextWithItselfKeepsIt) {
    BaseBean record;
    record.agregarTexto("otro", "x");
    record.setAccion("casas");
    record.agregarTexto("ultimo", "y");
    // The argument points into the very member that this call replaces, so its characters must
    // still be readable when the new member is made. The member stands in the middle on purpose:
    // its removal moves "ultimo" over it.
    record.setAccion(record.getDocumento()["accion"].GetString());
    EXPECT_EQ(record.serializeSin({"version", "deviceID", "token"}), R"({"otro":"x","ultimo":"y","accion":"casas"})");
}

// Both stored values are non-empty, so a leak of either would show up in the text. The version is
// no credential and stays.
TEST(BaseBean, SerializeWithoutCredentialsLeavesOutDeviceAndToken) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "d");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "secreto");
    BaseBean record;
    record.setIdUsuario(4);
    EXPECT_EQ(record.serializeSinCredenciales(), R"({"idUsuario":4,"version":"1"})");
}

// The id "12ab" reads as 12 because the leading digits count and the rest is ignored. A parse
// result of 0 means that no error occurred.
TEST(BaseBean, ParsedReplyIsReadByTheCommonReaders) {
    BaseBean reply;
    reply.deserialize(R"({"correcto":"true","mensaje":"hola","token":"tk","ordenPublicidad":"ab","idUsuario":"12ab"})");
    EXPECT_TRUE(reply.getCorrecto());
    EXPECT_STREQ(reply.getMensaje(), "hola");
    EXPECT_EQ(reply.getToken(), "tk");
    EXPECT_STREQ(reply.getOrdenPublicidad(), "ab");
    EXPECT_EQ(reply.getIdUsuario(), 12);
    EXPECT_EQ(reply.getResultadoParseo(), 0);
}

// Only the exact lower-case text "true" is a yes; the JSON value true is not. The syntax is held
// to strictly: trailing text, a trailing comma, a comment or an empty text all end in a no. The
// message falls back to ERROR_CONEXION whenever the reply gives no text for it, even when the
// reply is a yes, as in the first row.
TEST(BaseBean, CorrectoMustBeTheTextTrue) {
    struct Case {
        const char* text;
        bool correcto;
        const char* mensaje;
    } cases[] = {
        {R"({"correcto":"true"})", true, "ERROR_CONEXION"},
        {R"({"correcto":true,"mensaje":"m"})", false, "m"},
        {R"({"correcto":"TRUE"})", false, "ERROR_CONEXION"},
        {R"({"correcto":"false","mensaje":5})", false, "ERROR_CONEXION"},
        {R"({})", false, "ERROR_CONEXION"},
        {R"([1,2])", false, "ERROR_CONEXION"},
        {R"("true")", false, "ERROR_CONEXION"},
        {R"({"correcto":"true"} x)", false, "ERROR_CONEXION"},
        {R"({"correcto":"true",})", false, "ERROR_CONEXION"},
        {R"(/*c*/{"correcto":"true"})", false, "ERROR_CONEXION"},
        {"", false, "ERROR_CONEXION"},
    };
    for (const auto& c : cases) {
        // Each row needs its own record, because a failed parse keeps the members of the parse
        // before it and would let one row show through in the next.
        BaseBean reply;
        reply.deserialize(c.text);
        EXPECT_EQ(reply.getCorrecto(), c.correcto) << c.text;
        EXPECT_STREQ(reply.getMensaje(), c.mensaje) << c.text;
    }
}

// After a failed parse the readers part ways: getCorrecto and getMensaje answer for the failure,
// while getToken still reads the members kept from the last good text.
TEST(BaseBean, FailedParseKeepsTheEarlierMembers) {
    BaseBean reply;
    reply.deserialize(R"({"correcto":"true","mensaje":"antes","token":"t1"})");
    reply.deserialize("{");
    EXPECT_NE(reply.getResultadoParseo(), 0);
    EXPECT_FALSE(reply.getCorrecto());
    EXPECT_STREQ(reply.getMensaje(), "ERROR_CONEXION");
    EXPECT_EQ(reply.getToken(), "t1");
    reply.deserialize(nullptr);
    EXPECT_EQ(reply.getToken(), "t1");
    // A parse that succeeds replaces all the members instead of merging them, so the old "t1" is
    // gone.
    reply.deserialize(R"({"correcto":"true"})");
    EXPECT_TRUE(reply.getCorrecto());
    EXPECT_EQ(reply.getToken(), "");
}

// The new token is stored during the parse itself, whatever correcto says; a caller that gives up
// on a refused reply still has it. Only a text is taken: the number 5 leaves "n2" in the store.
TEST(BaseBean, NewTokenIsStoredEvenWhenTheReplyIsRefused) {
    BaseBean refused;
    refused.deserialize(R"({"correcto":"false","mensaje":"x","newToken":"n2"})");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "n2");

    BaseBean number;
    number.deserialize(R"({"correcto":"true","newToken":5})");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "n2");
}

// The stored id stands in only when the member is absent or the reply is no object. A member that
// is there but unreadable gives 0, not 77; that holds for null, for 3.5 and for 5000000000, which
// does not fit in an int.
TEST(BaseBean, IdUsuarioFollowsTheNumberRuleAndFallsBackToTheStoredId) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 77);
    struct Case {
        const char* text;
        int id;
    } cases[] = {
        {R"({"idUsuario":12})", 12},
        {R"({"idUsuario":"12ab"})", 12},
        {R"({"idUsuario":" -4"})", -4},
        {R"({"idUsuario":"ab"})", 0},
        {R"({"idUsuario":null})", 0},
        {R"({"idUsuario":3.5})", 0},
        {R"({"idUsuario":true})", 0},
        {R"({"idUsuario":5000000000})", 0},
        {R"({"idUsuario":[1]})", 0},
        {R"({})", 77},
        {R"([])", 77},
    };
    for (const auto& c : cases) {
        BaseBean reply;
        reply.deserialize(c.text);
        EXPECT_EQ(reply.getIdUsuario(), c.id) << c.text;
    }
}

// With neither a member nor a stored id the answer is -1, which keeps this case apart from the 0
// of an unreadable member.
TEST(BaseBean, NoStoredIdReadsMinusOne) {
    BaseBean record;
    EXPECT_EQ(record.getIdUsuario(), -1);
}

TEST(BaseBean, FirstMemberOfANameWins) {
    BaseBean reply;
    reply.deserialize(R"({"mensaje":"uno","mensaje":"dos","correcto":"true","correcto":"false"})");
    EXPECT_STREQ(reply.getMensaje(), "uno");
    EXPECT_TRUE(reply.getCorrecto());
}

// A parser that goes one call deeper for each bracket without a limit would run out of stack on
// the first text.
TEST(BaseBean, DeepNestingIsRefusedWithoutCrashing) {
    std::string deep(100000, '[');
    BaseBean reply;
    reply.deserialize(deep.c_str());
    EXPECT_NE(reply.getResultadoParseo(), 0);
    // These brackets are balanced, so the depth alone can be the reason for the refusal; the 100
    // levels further down must still pass.
    std::string closed = std::string(300, '[') + std::string(300, ']');
    reply.deserialize(("{\"a\":" + closed + "}").c_str());
    EXPECT_NE(reply.getResultadoParseo(), 0);
    std::string shallow = std::string(100, '[') + std::string(100, ']');
    reply.deserialize(("{\"correcto\":\"true\",\"a\":" + shallow + "}").c_str());
    EXPECT_TRUE(reply.getCorrecto());
}

// The record parses its own copy of a text in place and keeps it: what was read from it stays
// readable however the caller's text or later parses go.
TEST(BaseBean, TextsReadFromARecordStayValidWhateverComesAfter) {
    BaseBean reply;
    std::string texto = R"({"mensaje":"uno","correcto":"false"})";
    reply.deserialize(texto.c_str());
    const char* uno = reply.getMensaje();
    // Writing over the caller's text at the same length would turn the message into x characters
    // if the record still pointed into it.
    texto.assign(texto.size(), 'x');
    EXPECT_STREQ(reply.getMensaje(), "uno");

    reply.deserialize(R"({"mensaje":"dos"})");
    EXPECT_STREQ(reply.getMensaje(), "dos");
    reply.deserialize("{");
    EXPECT_STREQ(reply.getMensaje(), "ERROR_CONEXION");
    EXPECT_STREQ(uno, "uno");
}

TEST(BaseBean, BytesOfATextAreReadUpToTheirLengthOrTheirFirstNul) {
    const std::string bytes = R"({"correcto":"true","mensaje":"m"}{"correcto":"false"})";
    BaseBean reply;
    // The first 33 bytes are exactly the first object. Reading on past the given length would meet
    // the second one and fail, as the parse of all the bytes does below.
    reply.deserializeTexto(std::string_view(bytes).substr(0, 33));
    EXPECT_TRUE(reply.getCorrecto());
    EXPECT_STREQ(reply.getMensaje(), "m");
    reply.deserializeTexto(bytes);
    EXPECT_NE(reply.getResultadoParseo(), 0);
    // The 20 bytes are 15 of JSON, one NUL and the four of "tail"; reading stops at the NUL, so
    // the tail does not spoil the parse.
    reply.deserializeTexto(std::string_view("{\"mensaje\":\"n\"}\0tail", 20));
    EXPECT_STREQ(reply.getMensaje(), "n");
    // A default view has a null pointer and no length; it has to count as a failed parse and must
    // not be read from.
    reply.deserializeTexto(std::string_view());
    EXPECT_NE(reply.getResultadoParseo(), 0);
}

// The reply "[1,2]" parses well but cannot hold members, so the setter has to replace the array
// with an object before it adds one.
TEST(BaseBean, SettersOnANonObjectReplyStartAFreshObject) {
    BaseBean record;
    record.deserialize("[1,2]");
    record.setAccion("a");
    EXPECT_EQ(record.serializeSin({"version", "deviceID", "token"}), R"({"accion":"a"})");
}

// Text from another player goes through its own entry point, since the normal parse would store
// newToken. Of the seven members only idUsuario and palabra remain; both copies of token have to
// go, not just the first. A text that does not parse gives false and leaves the earlier members as
// they were.
TEST(BaseBean, PeerTextNeverTouchesTheStoredTokenAndDropsCredentials) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "mio");
    BaseBean peer;
    EXPECT_TRUE(peer.deserializeDeOtroJugador(
        R"({"idUsuario":3,"token":"x","newToken":"robado","deviceID":"suyo","version":"1","palabra":"casas","token":"y"})"));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "mio");
    EXPECT_EQ(peer.getDocumento().MemberCount(), 2u);
    EXPECT_EQ(peer.getIdUsuario(), 3);
    EXPECT_FALSE(peer.deserializeDeOtroJugador("{nope"));
    EXPECT_EQ(peer.getIdUsuario(), 3);
}

// A record read from one text and written again (a peer's start record sent on) keeps its reals
// exactly: each is read as the double nearest to its text, so each hop writes the same text.
TEST(BaseBean, RealsGoOnAsTheyCame) {
    BaseBean peer;
    ASSERT_TRUE(peer.deserializeDeOtroJugador(R"({"a":388e27,"b":0.1,"c":-1.5e-300})"));
    const std::string sent = peer.serializeSin({"version", "deviceID", "token"});
    // The first hop may change the spelling, from 388e27 to 3.88e29, but not the double behind it;
    // from then on the text repeats itself.
    EXPECT_EQ(sent, R"({"a":3.88e29,"b":0.1,"c":-1.5e-300})");
    BaseBean next;
    ASSERT_TRUE(next.deserializeDeOtroJugador(sent.c_str()));
    EXPECT_EQ(next.serializeSin({"version", "deviceID", "token"}), sent);
}

}  // namespace

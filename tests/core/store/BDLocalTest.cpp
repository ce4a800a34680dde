/*
 * Checks the local settings store: keys and values are enciphered, flushed to a file, and read
 * back as a bool, an int or a text. On top of that it covers the first-run values, the full-screen
 * ad counter and the rule for how often an invitation is asked. The tests share the global store
 * and the engine clock, and their exact entry counts rely on each test starting with an empty
 * store. The invitation tests must set the day before calling the store, since its answer depends
 * on the current date.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/store/BDLocal.h"
#include "core/store/StoreKeyFixture.h"
#include "core/util/Utilidades.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Json.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"
#include "support/LogCapture.h"

namespace {

// Fixture with helpers that go around BDLocal: one reads the store's file directly, one plants a
// stored value as given, and one sets the date.
class BDLocalTest : public torvi_test::StoreKeyTest {
protected:
    // What the store's file holds right now: proof that a write was flushed.
    static engine::ValueMap fileEntries() {
        engine::Value parsed;
        const std::string text =
            engine::FileUtils::getInstance().getDataFromFile(engine::UserDefault::getInstance().getFilePath());
        // Text that does not parse as JSON counts as a store without entries.
        if (!engine::valueFromJson(text, parsed)) return {};
        return parsed.asValueMap();
    }
    static void putRaw(const std::string& key, const std::string& storedValue) {
        auto& store = engine::UserDefault::getInstance();
        // The key is enciphered so that BDLocal finds the entry, but the value goes in untouched,
        // which lets a test plant one that cannot be deciphered.
        store.setStringForKey(Utilidades::encriptar(key), storedValue);
        store.flush();
    }
    // Fixes the calendar at noon, local time, of the given day of the year.
    static void setDay(int year, int dayOfYear) {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = 0;
        // January gets a day beyond 31 and mktime carries it into the right month: day 100 becomes
        // 101 January, which is 11 April in 2026.
        date.tm_mday = 1 + dayOfYear;
        date.tm_hour = 12;
        // A negative value lets mktime work out whether summer time applies on that date.
        date.tm_isdst = -1;
        engine::Clock::setNow(std::mktime(&date));
        ASSERT_EQ(engine::Clock::localNow().tm_yday, dayOfYear);
    }
};

TEST_F(BDLocalTest, MissingKeysReadTheirDefaults) {
    for (const char* key : {BDLocal::BD_LOCAL_ID_USUARIO, BDLocal::BD_LOCAL_SONIDO, BDLocal::BD_LOCAL_TOKEN,
                            "PUNTUAR_APP", "HAY_PETICION"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(BDLocal::getBoolForKey(key));
        // The -1 tells a missing key apart from a stored 0.
        EXPECT_EQ(BDLocal::getIntForKey(key), -1);
        EXPECT_EQ(BDLocal::getStringForKey(key), "");
    }
    EXPECT_TRUE(fileEntries().empty()) << "reads write nothing";
}

TEST_F(BDLocalTest, AWriteStoresOneEncipheredEntryAndFlushesIt) {
    BDLocal::setIntForKey("PUNTUAR_APP", 50);
    engine::ValueMap entries = fileEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, Utilidades::encriptar("PUNTUAR_APP"));
    EXPECT_EQ(entries.begin()->second.asString(), Utilidades::encriptar("50"));
    // The literal texts pin the cipher itself. The two checks above compare it with its own
    // function and would still pass if its output changed, although values already stored could
    // then no longer be read.
    EXPECT_EQ(entries.begin()->first, "Cy3XgYXuSdBxS8om/Z7bNA==");
    EXPECT_EQ(entries.begin()->second.asString(), "MMX1UFWCy/c=");
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);

    BDLocal::setIntForKey("PUNTUAR_APP", 49);
    entries = fileEntries();
    // The same key always has to encipher to the same text: that is how the second write finds and
    // replaces the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->second.asString(), Utilidades::encriptar("49"));

    // Nothing is kept in memory: a store read again from its file gives the same values.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "tk-\xc3\xb1");
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    engine::UserDefault::getInstance().reload();
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 49);
    // The text ends in a two-byte UTF-8 character, which must survive enciphering and the file.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "tk-\xc3\xb1");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    // Three keys were used, so three entries: setting false overwrites the stored true and does
    // not remove the entry.
    EXPECT_EQ(fileEntries().size(), 3u);
}

TEST_F(BDLocalTest, StoredTextsReadAsBoolsAndInts) {
    struct Case {
        const char* text;
        bool asBool;
        int asInt;
    };
    // For a bool, just the exact texts "0" and "false" are false, so even an empty text is true.
    // For an int, the leading number counts: "12abc" gives 12, and a text without one gives 0.
    const Case cases[] = {{"0", false, 0}, {"false", false, 0}, {"", true, 0},    {"true", true, 0}, {"FALSE", true, 0},
                          {"1", true, 1},  {"12abc", true, 12}, {"abc", true, 0}, {"-7", true, -7},  {"+3", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BDLocal::setStringForKey("k", c.text);
        EXPECT_EQ(BDLocal::getBoolForKey("k"), c.asBool);
        EXPECT_EQ(BDLocal::getIntForKey("k"), c.asInt);
        EXPECT_EQ(BDLocal::getStringForKey("k"), c.text);
    }
}

TEST_F(BDLocalTest, AnUndecipherableValueReadsTrueZeroAndEmpty) {
    putRaw(BDLocal::BD_LOCAL_VALORES_INICIALES, "garbage!!");
    // The value deciphers to an empty text, which reads as true and 0. A missing key would give
    // false and -1 instead.
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_VALORES_INICIALES));
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_VALORES_INICIALES), 0);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_VALORES_INICIALES), "");
    putRaw(BDLocal::BD_LOCAL_ID_USUARIO, "LmxmfSYzyug=");  // length word out of range
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
}

TEST_F(BDLocalTest, FirstRunValuesInTheirOrder) {
    using Entry = std::pair<std::string, std::string>;
    const std::vector<Entry> expected{{"BD_LOCAL_VALORES_INICIALES", "true"},
                                      {"BD_LOCAL_ID_USUARIO", "0"},
                                      {"BD_LOCAL_SONIDO", "true"},
                                      {"BD_LOCAL_RECIBIR_NOTIS", "true"},
                                      {"BD_LOCAL_NOTIS_SONIDO", "true"},
                                      {"BD_LOCAL_NOTIS_AGRUPAR", "true"},
                                      {"BD_LOCAL_NOTIS_CAMPANA", "true"},
                                      {"BD_LOCAL_NOTIS_LUMINOSO", "true"},
                                      {"BD_LOCAL_NOTIS_VIBRACION", "true"},
                                      {"BD_LOCAL_JUEGO_TURNOS", "false"},
                                      {"ACTUALIZAR_APP", "0"},
                                      {"PUNTUAR_APP", "50"}};
    EXPECT_EQ(BDLocal::valoresIniciales(true), expected);
    std::vector<Entry> withoutMode = expected;
    // Index 9 is BD_LOCAL_JUEGO_TURNOS, the one entry that depends on the argument.
    withoutMode.erase(withoutMode.begin() + 9);
    EXPECT_EQ(BDLocal::valoresIniciales(false), withoutMode);

    BDLocal::escribirValoresIniciales(false);
    EXPECT_EQ(fileEntries().size(), 11u);
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_VALORES_INICIALES));
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_NOTIS_CAMPANA));
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);
    // Asks for the key itself, because getBoolForKey answers false both for a missing entry and
    // for a stored "false".
    EXPECT_FALSE(engine::UserDefault::getInstance().hasKey(Utilidades::encriptar(BDLocal::BD_LOCAL_JUEGO_TURNOS)));
    BDLocal::escribirValoresIniciales(true);
    // The second run rewrites the 11 existing entries in place and adds the turn mode, which makes
    // 12.
    EXPECT_EQ(fileEntries().size(), 12u);
}

TEST_F(BDLocalTest, FullScreenAdCounter) {
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), -1);
    BDLocal::actualizarPubliCompleta();
    // The count starts from the -1 of a missing key, so the first update gives 0 and two more give
    // 2.
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 0);
    BDLocal::actualizarPubliCompleta();
    BDLocal::actualizarPubliCompleta();
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 2);
    BDLocal::resetearPubliCompleta();
    // A reset stores 1, not 0 and not the -1 of a fresh store.
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 1);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD), 1);
}

TEST_F(BDLocalTest, InvitationIsAskedTheNextDayThenEveryTwoDays) {
    setDay(2026, 100);
    // True means the invitation was asked recently, so it should not be asked now. With nothing
    // stored, the call itself writes yesterday's day, 100 - 1 = 99.
    EXPECT_TRUE(BDLocal::isPedidoInvitacion());
    EXPECT_EQ(BDLocal::getIntForKey("BD_LOCAL_PEDIDO_INVITAR"), 99);
    setDay(2026, 101);
    // Two days after the stored 99 the answer turns false, so a new player is asked on the second
    // day.
    EXPECT_FALSE(BDLocal::isPedidoInvitacion());

    BDLocal::guardarPedirInvitacion();
    EXPECT_EQ(BDLocal::getIntForKey("BD_LOCAL_PEDIDO_INVITAR"), 101);
    torvi_test::LogCapture log;
    EXPECT_TRUE(BDLocal::isPedidoInvitacion());
    // The logged numbers are the stored day and the first day to ask again: 101 + 2 = 103. Days
    // 101 and 102 therefore answer true, and 103 false.
    EXPECT_TRUE(log.contains("isPedidoInvitacion  101 103"));
    setDay(2026, 102);
    EXPECT_TRUE(BDLocal::isPedidoInvitacion());
    setDay(2026, 103);
    EXPECT_FALSE(BDLocal::isPedidoInvitacion());
}

TEST_F(BDLocalTest, InvitationDaysCountAcrossTheTurnOfTheYear) {
    // Asked on 31 December of a leap year (day 365): still recent on 1 January, not on 2 January.
    setDay(2024, 365);
    BDLocal::guardarPedirInvitacion();
    setDay(2025, 0);
    // Day numbers restart at 0, so the previous year's length has to be added: 366 + 0 is one day
    // after 365. On 2 January it is 367, two days after, and the answer turns false.
    EXPECT_TRUE(BDLocal::isPedidoInvitacion());
    setDay(2025, 1);
    EXPECT_FALSE(BDLocal::isPedidoInvitacion());
    setDay(2025, 200);
    // Comparing bare day numbers would fail here, since 200 is still below 365 + 2.
    EXPECT_FALSE(BDLocal::isPedidoInvitacion());

    // Nothing stored on 1 January: yesterday is the last day of the previous year.
    BDLocal::setIntForKey("BD_LOCAL_PEDIDO_INVITAR", -1);
    setDay(2026, 0);
    EXPECT_TRUE(BDLocal::isPedidoInvitacion());
    // The day before day 0 is the last of 2025, a year of 365 days, hence 364.
    EXPECT_EQ(BDLocal::getIntForKey("BD_LOCAL_PEDIDO_INVITAR"), 364);
    setDay(2026, 1);
    EXPECT_FALSE(BDLocal::isPedidoInvitacion());
}

TEST_F(BDLocalTest, TheStoreKeyNeverReachesTheLog) {
    torvi_test::LogCapture log;
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "t0k3n");
    // The result is ignored on purpose: the read is there so that deciphering also runs while the
    // log is captured.
    BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
    EXPECT_EQ(log.joined().find(torvi_test::kTestStoreKey), std::string::npos);
    EXPECT_EQ(log.joined().find("t0k3n"), std::string::npos);
}

}  // namespace

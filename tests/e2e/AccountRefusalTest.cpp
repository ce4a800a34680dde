// The game server's refusals of a sign-in reach the player as texts of the app's table.
#include <fstream>
#include <regex>
#include <set>

#include "e2e/EndToEndTest.h"

namespace torvi_e2e {

namespace {

class AccountRefusalTest : public EndToEndTest {
protected:
    // A new device's entry screen, then the form behind one of its rows.
    Device& openForm(const std::string& rowKey, const std::string& screen) {
        Device& device = this->device("ana");
        device.waitScreen("PantallaEntrada", 3);
        device.tapKey(rowKey);
        device.waitScreen(screen, 2);
        return device;
    }
    // Fills the form's boxes in order and taps its button.
    void fill(Device& device, const std::vector<std::string>& values, const std::string& buttonKey) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            device.tapBox(static_cast<int>(i));
            device.type(values[i]);
        }
        device.tapKey(buttonKey);
        // A refused sign-in is sent again 20 times before the alert.
        device.advance(1.5);
    }
};

TEST_F(AccountRefusalTest, AWrongPasswordIsToldInWordsAndTheRightOneLetsThePlayerIn) {
    protocol().signUp("marta_r", "secreta1");
    Device& ana = openForm("texto_acceder", "PantallaLogin");
    fill(ana, {"marta_r", "secreta2"}, "jugar");
    EXPECT_TRUE(ana.shows(ana.text("error_login"))) << ana.run("texts");
    ana.shot("refused");

    ana.tapKey("aceptar");
    ana.advance(0.5);
    ana.tapBox(1);
    ana.erase(8);
    ana.type("secreta1");
    ana.tapKey("jugar");
    ana.waitScreen("PantallaPrincipal", 2);
    EXPECT_EQ(ana.store("BD_LOCAL_NOMBRE_USUARIO"), "marta_r");
}

TEST_F(AccountRefusalTest, ANameTakenByAnotherPlayerIsToldInWords) {
    protocol().signUp("marta_r", "secreta1");
    Device& ana = openForm("texto_crear", "PantallaNuevoUsuario");
    fill(ana, {"marta_r", "otra1234", "otra1234", ""}, "jugar");
    EXPECT_TRUE(ana.shows(ana.text("error_usuario_existe"))) << ana.run("texts");
    EXPECT_EQ(ana.screen(), "PantallaNuevoUsuario");
    EXPECT_EQ(ana.store("BD_LOCAL_ID_USUARIO"), "0");
}

// Every message the server refuses with is a key of the app's tables, which the screens show
// through their lookup; assets/text_keys.txt lists the keys both tables hold.
TEST(ServerMessagesTest, EveryRefusalOfTheServerIsAKeyOfTheAppsTexts) {
    std::ifstream keysFile(std::string(TORVI_SOURCE_DIR) + "/assets/text_keys.txt");
    std::set<std::string> keys;
    for (std::string line; std::getline(keysFile, line);) keys.insert(line);
    ASSERT_FALSE(keys.empty());

    std::ifstream header(std::string(TORVI_SOURCE_DIR) + "/server/game/Refusal.h");
    const std::string text((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
    const std::regex message(R"re(constexpr const char\* (k\w+) = "([^"]*)")re");
    int found = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), message); it != std::sregex_iterator(); ++it) {
        ++found;
        // The new game's message is compared by the app, never shown.
        if ((*it)[2] == "crear_partida") continue;
        EXPECT_TRUE(keys.count((*it)[2])) << (*it)[1] << " \"" << (*it)[2] << "\" is no text key";
    }
    EXPECT_GT(found, 10) << "the messages of server/game/Refusal.h were not found";
}

}  // namespace

}  // namespace torvi_e2e

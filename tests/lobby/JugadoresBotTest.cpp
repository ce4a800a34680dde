#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lobby/JugadoresBot.h"
#include "server/game/Harness.h"
#include "server/game/Store.h"

namespace {

// The bot plays under accounts of the game server: each entry is one of the server's built-in
// accounts with its name, so that the server takes the bot game's words for it and its totals
// and rankings name the player the app showed.
TEST(JugadoresBotTest, EveryEntryIsABuiltInAccountOfTheServerThatStartsABotGame) {
    gameserver::testing::TestServer servidor;
    const gameserver::testing::Account jugador = servidor.client().guest("dispositivo-1");
    std::set<int> ids;
    for (int i = 0; i < JugadoresBot::CUANTOS; ++i) {
        const JugadorBot& bot = JugadoresBot::entrada(i);
        SCOPED_TRACE(bot.nombre);
        ids.insert(bot.idUsuario);
        bool delServidor = false;
        for (const gameserver::BuiltInAccount& cuenta : gameserver::kBuiltInAccounts)
            delServidor = delServidor || (cuenta.id == bot.idUsuario && std::string(cuenta.name) == bot.nombre);
        EXPECT_TRUE(delServidor) << bot.idUsuario << " is no built-in account of that name";

        // The start of a bot game, as the main screen asks for it.
        const gameserver::testing::Reply respuesta = servidor.client().act(
            jugador, "dame_palabra",
            R"("idJugador2":)" + std::to_string(bot.idUsuario) + R"(,"nombre":")" + bot.nombre + R"(","idioma":"es")");
        EXPECT_TRUE(respuesta.ok()) << respuesta.raw();
        EXPECT_EQ(respuesta.integer("idUsuario"), bot.idUsuario);
        EXPECT_EQ(respuesta.text("palabra").size(), 5u);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(JugadoresBot::CUANTOS)) << "an account twice";
}

}  // namespace

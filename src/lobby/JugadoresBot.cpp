#include "lobby/JugadoresBot.h"

#include "platform/engine/base/Random.h"

namespace {

// The built-in accounts of the game server, which knows them by these ids and names: the word
// requests of a bot game name the bot's id as the opponent.
constexpr JugadorBot kTabla[JugadoresBot::CUANTOS] = {
    {1, "Marta"},  {2, "Javi_92"}, {3, "Lucas"},   {4, "Elena"},  {5, "Sergio"},
    {6, "Noa"},    {7, "Hugo"},    {8, "Carla"},   {9, "Dani"},   {10, "Irene"},
    {11, "Mario"}, {12, "Paula"},  {13, "Alex_7"}, {14, "Sofia"}, {15, "Rober"},
};

}  // namespace

const JugadorBot& JugadoresBot::entrada(int i) {
    const int indice = ((i % CUANTOS) + CUANTOS) % CUANTOS;
    return kTabla[indice];
}

const JugadorBot& JugadoresBot::sortear() {
    return entrada(engine::Random::next() % CUANTOS);
}

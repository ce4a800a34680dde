#include "lobby/JugadoresBot.h"

#include "platform/engine/base/Random.h"

namespace {

// Stand-in accounts until the game server's bot accounts are known: the ids lie in a range of
// their own, the names read like the players' own.
constexpr JugadorBot kTabla[JugadoresBot::CUANTOS] = {
    {900001, "lucia_m"}, {900002, "pablo88"},  {900003, "martina"}, {900004, "javi_r"},   {900005, "sofiaa"},
    {900006, "dani_gc"}, {900007, "carmen7"},  {900008, "alex_p"},  {900009, "nerea"},    {900010, "hugo_b"},
    {900011, "irene_l"}, {900012, "marcos22"}, {900013, "vera"},    {900014, "sergio_t"}, {900015, "elena_v"},
};

}  // namespace

const JugadorBot& JugadoresBot::entrada(int i) {
    const int indice = ((i % CUANTOS) + CUANTOS) % CUANTOS;
    return kTabla[indice];
}

const JugadorBot& JugadoresBot::sortear() {
    return entrada(engine::Random::next() % CUANTOS);
}

#pragma once

// The accounts under which the bot plays: each an account of the game server, its id and the
// name players see. The bot shows no social picture, so its avatar is the letter of its name.
struct JugadorBot {
    int idUsuario;
    const char* nombre;
};

class JugadoresBot {
public:
    JugadoresBot() = delete;

    static constexpr int CUANTOS = 15;

    // Entry i of the table, 0 to CUANTOS - 1 (taken modulo CUANTOS).
    static const JugadorBot& entrada(int i);
    // The entry of the process generator's next value modulo CUANTOS.
    static const JugadorBot& sortear();
};

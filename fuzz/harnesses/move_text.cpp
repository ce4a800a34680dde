// The move texts of a real-time game (event 4), as the other player's board sends them, one a
// line: read, then applied to what the board knows of the word as the board applies them. A
// move says what it promises: a green joker a position 1 to 4, an orange joker a letter a to z
// or none; what the board knows stays a word's worth (five-letter rows, a set of letters).
#include <cstdint>
#include <string>

#include "play/boards/MovimientoLive.h"
#include "play/boards/PalabraEnJuego.h"
#include "support/Harness.h"

namespace {

using Tipo = MovimientoLive::Tipo;

void expectASet(const std::string& letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) FUZZ_EXPECT(letters.find(letters[i], i + 1) == std::string::npos);
}

void apply(PalabraEnJuego& word, const MovimientoLive& move) {
    const engine::ValueVector noGreenPoints(4, engine::Value("0"));
    switch (move.tipo) {
        case Tipo::ComodinVerde:
            FUZZ_EXPECT(move.posicion >= 1 && move.posicion <= 4);
            word.ponerVerde(move.posicion);
            FUZZ_EXPECT(word.verdePuesto(move.posicion));
            break;
        case Tipo::ComodinNaranja:
            FUZZ_EXPECT(move.letra == 0 || (move.letra >= 'a' && move.letra <= 'z'));
            if (move.letra) word.agregarLetra(move.letra);
            break;
        case Tipo::Palabra:
            // The board scores a guess only when it is a word of the game.
            if (PalabraEnJuego::esPalabraDeJuego(move.palabra)) {
                auto row = word.puntuarFila(move.palabra, word.palabraBuena, false, noGreenPoints, true);
                FUZZ_EXPECT(row.size() == PalabraEnJuego::LARGO_PALABRA);
                word.filaActual(word.mediaPal, word.mediaPalNaranja);
            }
            break;
        case Tipo::Ganado:
        case Tipo::Renovar:
            // The next word is taken only when it is a word of the game.
            if (PalabraEnJuego::esPalabraDeJuego(move.palabra)) {
                word.palabraBuena = move.palabra;
                word.reiniciarPalabra();
            }
            break;
        default:
            break;
    }
    expectASet(word.letrasNaranjasVerdes);
    FUZZ_EXPECT(word.mediaPal.size() == PalabraEnJuego::LARGO_PALABRA);
    FUZZ_EXPECT(word.numVerdesPuestos() >= 0 && word.numVerdesPuestos() <= 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    PalabraEnJuego word;
    word.palabraBuena = "perro";
    word.reiniciarPalabra();
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        apply(word, MovimientoLive::leer(line));
        // What a board writes, the other board reads back as the same move.
        if (!line.empty() && PalabraEnJuego::esPalabraDeJuego(line)) {
            FUZZ_EXPECT(MovimientoLive::leer(MovimientoLive::ganado(line)).palabra == line);
            FUZZ_EXPECT(MovimientoLive::leer(MovimientoLive::renovar(line)).palabra == line);
            FUZZ_EXPECT(MovimientoLive::leer(MovimientoLive::comodinNaranja(line[0])).letra == line[0]);
        }
        start = end + 1;
    }
    for (int position = 1; position <= 4; ++position)
        FUZZ_EXPECT(MovimientoLive::leer(MovimientoLive::comodinVerde(position)).posicion == position);
    return 0;
}

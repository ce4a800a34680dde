/*
 * Colours and scores guessed rows, rebuilds the current row from its patterns and plays the two
 * hint jokers. These operations share the set of letters already seen, the green flags and the two
 * row patterns, so what one of them uncovers stops another from paying for it or showing it again.
 * palabraBuena must be set before the current row or a joker is worked out, whereas a guessed row
 * is compared with the target passed in. Comparisons go byte by byte, and guesses are lowered
 * first, so targets must already be lower case.
 */
#include "play/boards/PalabraEnJuego.h"

#include "platform/engine/base/Random.h"

namespace {

// The byte at a position, or 0 outside the text: the counts never read past a short word.
char en(const std::string& texto, int posicion) {
    return posicion >= 0 && posicion < static_cast<int>(texto.size()) ? texto[static_cast<std::size_t>(posicion)]
                                                                      : '\0';
}

std::string enMinusculas(const std::string& texto) {
    std::string salida = texto;
    for (char& c : salida) c = PalabraEnJuego::minuscula(c);
    return salida;
}

// One of the candidates, drawn from the process generator; -1 when there are none.
int sortear(const std::vector<int>& candidatos) {
    // Must come before the draw, because a remainder by a size of zero is undefined.
    if (candidatos.empty()) return -1;
    // The remainder is taken on an unsigned value, so the index stays inside the list whatever
    // number is drawn.
    return candidatos[static_cast<std::size_t>(engine::Random::next()) % candidatos.size()];
}

}  // namespace

// ---- colour

int PalabraEnJuego::obtenerNumLetrasPalabra(const std::string& palabra, char letra) {
    int cuenta = 0;
    for (int i = 0; i < LARGO_PALABRA; ++i)
        if (i < static_cast<int>(palabra.size()) && en(palabra, i) == letra) ++cuenta;
    return cuenta;
}

// Called with the word to guess as palabra and the guess as actual, this counts the greens the
// letter has in the whole row, including those to the right of the tile being coloured.
int PalabraEnJuego::obtenerNumLetrasPalabraBienPuestas(const std::string& palabra, char letra,
                                                       const std::string& actual) {
    int cuenta = 0;
    for (int i = 0; i < LARGO_PALABRA && i < static_cast<int>(palabra.size()); ++i) {
        if (en(palabra, i) == letra && i < static_cast<int>(actual.size()) && en(actual, i) == en(palabra, i)) ++cuenta;
    }
    return cuenta;
}

int PalabraEnJuego::letraYaPuesta(const std::string& palabra, char letra, int posicion) {
    int cuenta = 0;
    // Stops short of posicion, so a tile does not count itself.
    for (int i = 0; i < posicion && i < LARGO_PALABRA && i < static_cast<int>(palabra.size()); ++i)
        if (en(palabra, i) == letra) ++cuenta;
    return cuenta;
}

// For the word "perro", the guess "oxoxx" gets an orange o and then a grey one, since the first
// has used up the single o. In "oxxxo" the first o is grey at once, because the green o at
// position 4 already accounts for it.
int PalabraEnJuego::colorLetra(const std::string& palabra, const std::string& palabraBuena, char letra, int posicion,
                               const std::string& actual) {
    if (posicion >= 0 && posicion < static_cast<int>(palabraBuena.size()) && en(palabraBuena, posicion) == letra)
        return VERDE;
    int enLaPalabra = obtenerNumLetrasPalabra(palabraBuena, letra);
    int bienPuestas = obtenerNumLetrasPalabraBienPuestas(palabraBuena, letra, actual);
    int antes = letraYaPuesta(palabra, letra, posicion);
    return bienPuestas < enLaPalabra && antes < enLaPalabra ? NARANJA : GRIS;
}

bool PalabraEnJuego::existeLetraEnString(char letra, const std::string& texto) {
    char buscada = minuscula(letra);
    for (char c : texto)
        if (minuscula(c) == buscada) return true;
    return false;
}

char PalabraEnJuego::minuscula(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool PalabraEnJuego::esPalabraDeJuego(const std::string& palabra) {
    // The size is in bytes, so a word with a multi-byte letter is refused even when it shows five
    // letters.
    if (palabra.size() != LARGO_PALABRA) return false;
    for (char c : palabra)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string PalabraEnJuego::normalizarPatron(const std::string& patron) {
    std::string salida = patron.substr(0, LARGO_PALABRA);
    salida.resize(LARGO_PALABRA, DESCONOCIDA);
    return salida;
}

// ---- state

bool PalabraEnJuego::verdePuesto(int posicion) const {
    // Position 1 is kept at index 0, so the range test must come before the subtraction.
    return posicion >= 1 && posicion <= 4 && verdesPuestos_[static_cast<std::size_t>(posicion - 1)];
}

void PalabraEnJuego::ponerVerde(int posicion) {
    if (posicion >= 1 && posicion <= 4) verdesPuestos_[static_cast<std::size_t>(posicion - 1)] = true;
}

int PalabraEnJuego::numVerdesPuestos() const {
    int cuenta = 0;
    for (bool verde : verdesPuestos_) cuenta += verde ? 1 : 0;
    return cuenta;
}

bool PalabraEnJuego::agregarLetra(char letra) {
    // The search ignores case but the letter is stored as given. The true result comes once per
    // letter, and puntuarFila relies on that to pay for an orange letter a single time.
    if (existeLetraEnString(letra, letrasNaranjasVerdes)) return false;
    letrasNaranjasVerdes += letra;
    return true;
}

// Leaves the letter set, the star fields and palabraBuena as they are; a caller starting a new
// word has to set those itself.
void PalabraEnJuego::reiniciarPalabra() {
    verdesPuestos_.fill(false);
    mediaPal = std::string(LARGO_PALABRA, DESCONOCIDA);
    mediaPalNaranja = std::string(LARGO_PALABRA, DESCONOCIDA);
}

// ---- rows

std::vector<PalabraEnJuego::Casilla> PalabraEnJuego::puntuarFila(const std::string& palabra,
                                                                 const std::string& objetivo, bool sinPuntos,
                                                                 const engine::ValueVector& puntosVerde,
                                                                 bool usarPuntosVerde) {
    std::vector<Casilla> fila;
    if (palabra.size() != LARGO_PALABRA || objetivo.size() != LARGO_PALABRA) return fila;
    const std::string guess = enMinusculas(palabra);
    for (int i = 0; i < LARGO_PALABRA; ++i) {
        const char c = en(guess, i);
        // The guess is passed as actual too, so the greens counted are those of this very row.
        // With "perro" as target, an empty set, no greens known and green points on, "raros" earns
        // 100 for r, 0 for a, 150 for the green r, 100 for o and 0 for s.
        Casilla casilla{c, colorLetra(guess, objetivo, c, i, guess), 0};
        if (casilla.color == NARANJA) {
            // agregarLetra stands first so that the letter joins the set even when the row earns
            // nothing.
            if (agregarLetra(c) && !sinPuntos) casilla.puntos = PUNTOS_NARANJA;
        } else if (casilla.color == VERDE) {
            // puntosVerde starts at position 1, hence i - 1; a list too short for this position
            // counts as not yet given.
            bool yaDado = i >= 1 && i - 1 < static_cast<int>(puntosVerde.size()) &&
                          puntosVerde[static_cast<std::size_t>(i - 1)].asInt() != 0;
            // verdePuesto has to be read before ponerVerde below, or no green would ever earn
            // points.
            if (usarPuntosVerde && i >= 1 && !yaDado && !verdePuesto(i)) {
                if (!sinPuntos) casilla.puntos = PUNTOS_VERDE;
                agregarLetra(c);
            }
            // Does not depend on the points: a green that earns nothing still uncovers the star,
            // but just the first time.
            if (!miComodinDescubierto && i == posComodin) {
                miComodinDescubierto = true;
                comodinConseguido = true;
            }
            ponerVerde(i);
        }
        fila.push_back(casilla);
    }
    return fila;
}

std::vector<PalabraEnJuego::CasillaActual> PalabraEnJuego::filaActual(const std::string& patron,
                                                                      const std::string& patronNaranja) {
    std::vector<CasillaActual> fila;
    for (int i = 0; i < LARGO_PALABRA && i < static_cast<int>(patron.size()); ++i) {
        if (en(patron, i) == DESCONOCIDA) continue;
        const char c = minuscula(en(patron, i));
        agregarLetra(c);
        // A joker letter is orange while it sits in a slot that is not its own. For "perro", the
        // patterns "po---" and "-o---" give a green p and an orange o.
        bool naranja = i != 0 && !patronNaranja.empty() && i < static_cast<int>(patronNaranja.size()) &&
                       en(patronNaranja, i) != DESCONOCIDA && en(palabraBuena, i) != en(patron, i);
        if (!naranja) {
            ponerVerde(i);
            if (i == posComodin) {
                // This also drops a joker won earlier and still waiting to be drawn, so the order
                // of the draw and this call matters.
                comodinConseguido = false;
                miComodinDescubierto = true;
            }
        }
        fila.push_back({i, c, naranja ? NARANJA : VERDE});
    }
    return fila;
}

void PalabraEnJuego::rellenarLetrasNaranjasVerdes(const std::string& guardadas, const std::string& palabra,
                                                  const engine::ValueVector& palabrasPuestas) {
    // Replaces the set instead of adding to it. Orange letters of earlier guesses are not worked
    // out again below, so they have to be in guardadas.
    letrasNaranjasVerdes = guardadas;
    if (!palabra.empty()) agregarLetra(palabra[0]);
    for (const engine::Value& puesta : palabrasPuestas) {
        const std::string anterior = puesta.asString();
        for (int i = 1; i <= 4; ++i) {
            if (i < static_cast<int>(anterior.size()) && i < static_cast<int>(palabra.size()) &&
                en(anterior, i) == en(palabra, i))
                agregarLetra(en(palabra, i));
        }
    }
}

// ---- jokers

bool PalabraEnJuego::comodinVerdePermitido() const {
    return numVerdesPuestos() < 4;
}

bool PalabraEnJuego::comodinNaranjaPermitido() const {
    int conocidas = 0;
    for (char c : mediaPal) conocidas += c != DESCONOCIDA ? 1 : 0;
    // Position 0 is counted as well. With the first letter shown, at most two of positions 1 to 4
    // are then filled, which leaves each letter a free slot other than its own.
    if (conocidas >= 4) return false;
    bool quedaLetra = false;
    for (int i = 1; i <= 4; ++i)
        quedaLetra = quedaLetra ||
                     (en(palabraBuena, i) != '\0' && !existeLetraEnString(en(palabraBuena, i), letrasNaranjasVerdes));
    if (!quedaLetra) return false;
    return numVerdesPuestos() < 3;
}

int PalabraEnJuego::usarComodinVerde() {
    // Chosen by the green flags and not by mediaPal, so a slot holding an orange joker letter can
    // be drawn too.
    std::vector<int> libres;
    for (int p = 1; p <= 4; ++p)
        if (!verdePuesto(p)) libres.push_back(p);
    int p = sortear(libres);
    if (p < 0) return -1;
    ponerVerde(p);
    // The pattern may still be empty or short, and the write below needs all five characters.
    mediaPal = normalizarPatron(mediaPal);
    // Overwrites an orange letter shown here. mediaPalNaranja keeps the old one, yet filaActual
    // shows the tile green because the slot now holds the word's own letter.
    if (en(palabraBuena, p) != '\0') mediaPal[static_cast<std::size_t>(p)] = en(palabraBuena, p);
    return p;
}

std::optional<PalabraEnJuego::ComodinNaranja> PalabraEnJuego::usarComodinNaranja() {
    mediaPal = normalizarPatron(mediaPal);
    mediaPalNaranja = normalizarPatron(mediaPalNaranja);
    // Holds positions, not letters: in "perro" the r is listed at 2 and at 3, so it has two
    // chances in the draw.
    std::vector<int> letras;
    for (int b = 1; b <= 4; ++b)
        if (en(palabraBuena, b) != '\0' && !existeLetraEnString(en(palabraBuena, b), letrasNaranjasVerdes))
            letras.push_back(b);
    // Only letters that leave a free slot other than their own place can be shown.
    std::vector<int> mostrables;
    for (int b : letras) {
        for (int s = 1; s <= 4; ++s) {
            if (s != b && mediaPal[static_cast<std::size_t>(s)] == DESCONOCIDA) {
                mostrables.push_back(b);
                break;
            }
        }
    }
    int b = sortear(mostrables);
    if (b < 0) return std::nullopt;
    // A slot is sure to be found, since mostrables holds just positions that have one; the index
    // below relies on that. For "perro" with "p----", drawing e (1) gives slot 2 and drawing o (4)
    // gives slot 1.
    int hueco = -1;
    for (int s = 1; s <= 4 && hueco < 0; ++s)
        if (s != b && mediaPal[static_cast<std::size_t>(s)] == DESCONOCIDA) hueco = s;
    const char letra = en(palabraBuena, b);
    mediaPal[static_cast<std::size_t>(hueco)] = letra;
    // Both patterns must hold the letter at the same slot, or filaActual would take it for a
    // green.
    mediaPalNaranja[static_cast<std::size_t>(hueco)] = letra;
    // Once in the set, the letter earns no orange points in a later guess and cannot be drawn by
    // another orange joker.
    agregarLetra(letra);
    return ComodinNaranja{letra, b, hueco};
}

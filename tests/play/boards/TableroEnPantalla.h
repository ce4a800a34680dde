#pragma once

#include <string>
#include <vector>

class PantallaTableroBase;

namespace torvi_test {

// A board as a player sees and uses it: its rows read from the word list, the letters on its
// input line, and the keys under the player's fingers.

// The guessed rows, in order, each as its word and colours ("perla:VVVGG": V green, N orange,
// G grey); the current row left out.
std::vector<std::string> filasJugadas(PantallaTableroBase* tablero);
// The current row's tiles ("p:V", "r:N", and "*" for the star), or none.
std::vector<std::string> filaActual(PantallaTableroBase* tablero);
// The letters on the input line, as shown.
std::vector<std::string> letrasTecleadas(PantallaTableroBase* tablero);
// Taps the keys of the letters after what the input line holds.
void teclear(PantallaTableroBase* tablero, const std::string& letras);
// Empties the input line, types the word and taps the check button.
void enviarPalabra(PantallaTableroBase* tablero, const std::string& palabra);

}  // namespace torvi_test

#include "accounts/PantallaMenu.h"

// A lower screen for its createScene: allowed.
#include "lobby/PantallaPrincipal.h"
// Another header of a lower screen folder: its internals stay its own.
#include "lobby/FilaPartida.h"

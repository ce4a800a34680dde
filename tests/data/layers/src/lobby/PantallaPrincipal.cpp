#include "lobby/PantallaPrincipal.h"

// A higher screen for its createScene: allowed.
#include "accounts/PantallaMenu.h"
// Another header of a higher screen folder.
#include "accounts/Ayuda.h"

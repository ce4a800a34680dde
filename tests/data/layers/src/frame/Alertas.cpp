// The frame is no screen folder: no navigation upwards.
#include "lobby/PantallaPrincipal.h"

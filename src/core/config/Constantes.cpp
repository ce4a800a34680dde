/*
 * Gives the settings and the two flags their storage; each setting pairs a lookup name with its
 * default.
 */
#include "core/config/Constantes.h"

const Setting Constantes::SERVER("server.url", "https://juego.torvi.example/peticion.php");
const Setting Constantes::SERVER_BRELQUIST("server.brelquist.url", "https://aviso.brelquist.example/aviso_vizez.php");

// Plain shared variables: a change is seen at once by every reader.
bool Constantes::LOGANDO_FB = false;
bool Constantes::tiempoReal = false;

const Setting Constantes::URL_MARKET_ANDROID("links.market.android", "https://market.torvi.example/app/torvi");
const Setting Constantes::URL_FACEBOOK("links.facebook", "https://social.torvi.example/torvi");
const Setting Constantes::URL_TWITTER("links.twitter", "https://microblog.torvi.example/torvi");

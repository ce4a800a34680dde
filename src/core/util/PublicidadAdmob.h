#pragma once

// The banner ad, which lives on the Java side: each operation sends its message with a null
// parameter and returns at once; no answer comes back.
class PublicidadAdmob {
public:
    PublicidadAdmob() = delete;

    // Threshold of the full-screen-ad counter (BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD).
    static constexpr int NUM_VECES_PUBLI = 2;

    // "ponerPublicidad": put the banner up.
    static void ponerPublicidadBanner();
    // "subirPublicidad": move the banner up.
    static void subirPublicidadBanner();
    // "bajarPublicidad": move the banner down.
    static void bajarPublicidadBanner();
    // "quitarPublicidad": take the banner off the screen.
    static void quitarPublicidadBanner();
    // "ponerVisibleBanner": make the banner visible again.
    static void ponerVisibleBanner();
};

/*
 * Declares a screen whose createScene takes an int, for use across screen folders.
 */
#pragma once

class PantallaPrincipal {
public:
    static Scene* createScene(int pagina);
};

/*
 * Declares a screen whose createScene is called for from another screen folder.
 */
#pragma once

class PantallaMenu {
public:
    static Scene* createScene();
};

/*
 * Provides an empty class in a header that another screen folder includes.
 */
#pragma once

class FilaPartida {};

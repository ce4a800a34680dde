/*
 * Defines the out-of-line destructor of a record that otherwise only carries fields.
 */
#include "core/records/OtrosJuegos.h"

OtrosJuegos::~OtrosJuegos() = default;

/* In the fuzz build only: the picture decoder compiled from Debian's own stb_image.h (the
 * source Debian's libstb is built from), with the fuzzer's coverage and the sanitizers, so
 * that the image harness sees inside the decoder. The program's definitions take the place of
 * the shared library's. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

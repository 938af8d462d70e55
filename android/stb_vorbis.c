/* The Ogg Vorbis decoder of the stb sources, compiled once for the Android build (Debian's
   libstb-dev provides it compiled on Linux). */
#include "stb/stb_vorbis.c"

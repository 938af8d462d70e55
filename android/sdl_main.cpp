// SDL's Android activity starts the game by calling SDL_main in libmain.so.
#include <SDL_main.h>

int mg_main(int argc, char** argv);

extern "C" int SDL_main(int argc, char* argv[]) {
    return mg_main(argc, argv);
}

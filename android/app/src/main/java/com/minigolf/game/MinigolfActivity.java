package com.minigolf.game;

import org.libsdl.app.SDLActivity;

// SDL's activity runs the game's native main (SDL_main in libmain.so) on its own thread and
// turns the system's life-cycle calls, touches and the back key into SDL events.
public class MinigolfActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }
}

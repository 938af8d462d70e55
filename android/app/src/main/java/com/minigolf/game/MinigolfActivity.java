package com.minigolf.game;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

// SDL's activity runs the game's native main (SDL_main in libmain.so) on its own thread and
// turns the system's life-cycle calls, touches and the back key into SDL events.
public class MinigolfActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    // The display cut-out's safe insets, in pixels; the game's interface keeps its controls
    // inside them (SDL 2.26 has no call for them).
    private static native void nativeSafeInsets(int left, int top, int right, int bottom);

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);  // loads libmain.so, so the native call exists after it
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.P) return;  // no cut-outs before Android 9
        // Draw beside the cut-out too, in landscape, and lay the controls out around it.
        WindowManager.LayoutParams attributes = getWindow().getAttributes();
        attributes.layoutInDisplayCutoutMode =
                WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
        getWindow().setAttributes(attributes);
        getWindow().getDecorView().setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                DisplayCutout cutout = insets.getDisplayCutout();
                if (cutout == null) {
                    nativeSafeInsets(0, 0, 0, 0);
                } else {
                    nativeSafeInsets(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(),
                            cutout.getSafeInsetRight(), cutout.getSafeInsetBottom());
                }
                return view.onApplyWindowInsets(insets);
            }
        });
    }
}

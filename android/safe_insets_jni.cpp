// The activity's window insets reach the game here: MinigolfActivity calls nativeSafeInsets from
// the system's UI thread whenever the display cut-out's safe insets change (pixels, the same
// units as the drawable SDL reports).
#include <jni.h>

#include "engine/platform/safe_insets_report.h"

extern "C" JNIEXPORT void JNICALL Java_com_minigolf_game_MinigolfActivity_nativeSafeInsets(
    JNIEnv*, jclass, jint left, jint top, jint right, jint bottom) {
    eng::report_safe_insets({int(left), int(top), int(right), int(bottom)});
}

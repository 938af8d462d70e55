#include "engine/platform/safe_insets_report.h"

#include <mutex>

namespace eng {

namespace {
// Process-wide because the system's call reaches native code with no context of ours.
std::mutex& report_lock() {
    static std::mutex m;
    return m;
}
SafeInsets& latest() {
    static SafeInsets insets;
    return insets;
}
}  // namespace

void report_safe_insets(SafeInsets insets) {
    std::lock_guard<std::mutex> hold(report_lock());
    latest() = insets;
}

SafeInsets reported_safe_insets() {
    std::lock_guard<std::mutex> hold(report_lock());
    return latest();
}

}  // namespace eng

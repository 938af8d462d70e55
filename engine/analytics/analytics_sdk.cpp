#include "engine/analytics/analytics_sdk.h"

namespace eng {

namespace {
// The latest SDK made and still alive; the game's logging is class-wide, with no world at hand.
AnalyticsSdk* g_current = nullptr;
}  // namespace

AnalyticsSdk::AnalyticsSdk() {
    g_current = this;
}

AnalyticsSdk::~AnalyticsSdk() {
    if (g_current == this) g_current = nullptr;
}

AnalyticsSdk* AnalyticsSdk::current() {
    return g_current;
}

}  // namespace eng

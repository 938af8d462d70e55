#pragma once
#include <climits>

namespace eng {

// a + b, held at INT_MAX or INT_MIN instead of wrapping round. For totals and counters that are
// saved or shown (credits, shots): a wrapped value turns a player's best into a negative number,
// which the next start reads as nothing at all.
constexpr int saturating_add(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace eng

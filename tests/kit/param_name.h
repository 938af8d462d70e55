#pragma once
// Stable names for the cases of a parameterised table. Left alone, gtest names cases by index and
// prints a struct parameter as its bytes (pointers and padding included), so the test list changes
// with every build and says nothing about the case.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kit {

// `text` as a test name: letters and digits kept, every other character '_'; "empty" for "".
std::string test_name(std::string_view text);

// A name generator for INSTANTIATE_TEST_SUITE_P from a function that describes one case; the
// cases' descriptions must differ.
template <class P>
auto named_by(std::string (*describe)(const P&)) {
    return [describe](const ::testing::TestParamInfo<P>& info) {
        return test_name(describe(info.param));
    };
}

}  // namespace kit

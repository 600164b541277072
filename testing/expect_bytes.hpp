#pragma once

// GoogleTest helpers for program tests: exact byte comparison with readable
// failure messages, and a check of how a run ended.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testing/printable_bytes.hpp"
#include "testing/program_run.hpp"

namespace recio_testing {

// For EXPECT_PRED_FORMAT2: passes when the bytes are identical, otherwise
// shows where they first differ and the lines around it on both sides.
// Expected bytes holding a NUL need a std::string ("a\0b"s), not a literal.
::testing::AssertionResult bytes_equal(const char* expected_expression, const char* actual_expression,
                                       std::string_view expected, std::string_view actual);

// Passes when the program exited normally with `status`; otherwise says how
// the run ended, with its standard error.
::testing::AssertionResult exited_with(const RunResult& result, int status);

// How a run ended and what it wrote to standard error, for failure messages.
std::string describe(const RunResult& result);

}  // namespace recio_testing

#define EXPECT_BYTES_EQ(expected, actual) EXPECT_PRED_FORMAT2(::recio_testing::bytes_equal, expected, actual)
#define ASSERT_BYTES_EQ(expected, actual) ASSERT_PRED_FORMAT2(::recio_testing::bytes_equal, expected, actual)

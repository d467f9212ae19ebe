#pragma once

// Every test reads this through the precompiled header, right after QTest.
#include <QtTest/QTest>

namespace TestSupport {
// How long a test waits for a condition that real time drives: an answer, a
// process, a frame, a sound. A wait ends as soon as its condition holds, so a
// generous bound costs nothing on a quiet machine; QTest's own 5 s ran out on
// two busy cores under the sanitizers.
inline constexpr int patienceMs = 30'000;
} // namespace TestSupport

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestSupport::patienceMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                          \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, TestSupport::patienceMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestSupport::patienceMs)

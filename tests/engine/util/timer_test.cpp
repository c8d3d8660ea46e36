/*
 * Tests aTimer against the test clock: its readings from construction and after reset, lap
 * readings, the 32-bit millisecond count wrapping, and a zero wait. Each test starts with the
 * clock pinned at 10 s and ends back on the real clock.
 */
#include "engine/util/a_timer.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { qpTestSetClockNs(10'000'000'000LL); }
  void TearDown() override { qpTestUseRealClock(); }
};

TEST_F(TimerTest, CountsFromConstructionAndReset) {
  // Both constructor modes must give the same readings.
  for (bool useTimeGetTime : {false, true}) {
    aTimer timer(useTimeGetTime);
    qpTestAdvanceClockMs(1500);
    EXPECT_FLOAT_EQ(timer.getTime(), 1.5f);
    EXPECT_EQ(timer.getTimeMs(), 1500);
    timer.reset();
    EXPECT_FLOAT_EQ(timer.getTime(), 0.0f);
    qpTestAdvanceClockMs(20);
    EXPECT_EQ(timer.getTimeMs(), 20);
  }
}

TEST_F(TimerTest, LapMovesOnlyTheLapReading) {
  aTimer timer;
  qpTestAdvanceClockMs(250);
  // Each lap reading restarts the lap: 250 ms, then 100 ms more, reads 0.1 while getTime still
  // reads 0.35.
  EXPECT_FLOAT_EQ(timer.getLapTime(), 0.25f);
  qpTestAdvanceClockMs(100);
  EXPECT_FLOAT_EQ(timer.getLapTime(), 0.1f);
  EXPECT_FLOAT_EQ(timer.getTime(), 0.35f);
}

TEST_F(TimerTest, MillisecondModeWrapsAs32Bits) {
  // Start 10 ms before the 32-bit millisecond counter wraps.
  qpTestSetClockNs((0x100000000LL - 10) * 1'000'000LL);
  aTimer timer(true);
  qpTestAdvanceClockMs(30);
  // The start lies 10 ms before the wrap and the end 20 ms after it, yet the difference still
  // reads 30.
  EXPECT_EQ(timer.getTimeMs(), 30);
}

TEST_F(TimerTest, WaitZeroReturnsAtOnce) {
  aTimer timer;
  timer.wait(0);
  EXPECT_FLOAT_EQ(timer.getTime(), 0.0f);
}

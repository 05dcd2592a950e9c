/*
 * Steps coroutines on a hand-driven clock, with no real waiting: the fixture's frames() advances
 * the clock by sixtieths of a second and resumes what is due, and log records the order in which
 * the routine bodies ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routines.hpp"

namespace lumora {
namespace {

struct RoutinesTest : ::testing::Test {
  FrameClock clock;
  // Takes clock, so it must be declared after it.
  Routines routines{clock};
  std::vector<std::string> log;

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves first, so a wait that ends in this frame resumes in it.
      clock.beginFrame(1.0 / 60);
      routines.resumeDue();
    }
  }
  Routine waitThenLog(double seconds, std::string text) {
    log.push_back("start " + text);
    co_await routines.wait(seconds);
    log.push_back(text);
  }
};

TEST_F(RoutinesTest, RunsToFirstWaitAtOnceAndResumesWhenDue) {
  RoutineHandle h = routines.start(waitThenLog(0.5, "a"));
  EXPECT_EQ(log, std::vector<std::string>{"start a"});
  EXPECT_TRUE(routines.running(h));
  frames(29);  // 0.483 s
  EXPECT_EQ(log.size(), 1u);
  frames(1);   // 0.5 s
  EXPECT_EQ(log.back(), "a");
  EXPECT_FALSE(routines.running(h));
}

TEST_F(RoutinesTest, DueRoutinesResumeInTheOrderTheyBeganWaiting) {
  routines.start(waitThenLog(0.1, "first"));
  routines.start(waitThenLog(0.05, "second"));
  frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"start first", "start second", "second", "first"}));
  log.clear();
  routines.start(waitThenLog(0.0, "x"));
  routines.start(waitThenLog(0.0, "y"));
  frames(1);
  // A zero wait still suspends until the next resumeDue, so both starts come before x.
  EXPECT_EQ(log, (std::vector<std::string>{"start x", "start y", "x", "y"}));
}

TEST_F(RoutinesTest, CancelStopsAPendingRoutineAndIgnoresUnknownHandles) {
  RoutineHandle h = routines.start(waitThenLog(0.2, "never"));
  routines.cancel(h);
  routines.cancel(h);
  routines.cancel(0);
  frames(30);
  EXPECT_EQ(log, std::vector<std::string>{"start never"});
  EXPECT_EQ(routines.count(), 0u);
}

TEST_F(RoutinesTest, RepeatingTimerTicksUntilCancelled) {
  int ticks = 0;
  RoutineHandle h = routines.every(1.0, 0.5, [&] { ++ticks; });
  frames(59);
  EXPECT_EQ(ticks, 0);
  frames(1);
  EXPECT_EQ(ticks, 1);
  // Ticks fall at 1.0, 1.5 and 2.0 s, so 60 more frames add two.
  frames(60);
  EXPECT_EQ(ticks, 3);
  routines.cancel(h);
  frames(120);
  EXPECT_EQ(ticks, 3);
}

TEST_F(RoutinesTest, DoneWaitsForAnOutsideOperationAndYieldsItsValue) {
  Pending<int> op;
  int seen = -1;
  // A coroutine lambda reads its captures through the closure, so the closure is a named local
  // that outlives the wait; p is a copy, yet it completes with op.
  auto waiter = [&](Pending<int> p) -> Routine { seen = co_await routines.done(p); };
  routines.start(waiter(op));
  frames(5);
  EXPECT_EQ(seen, -1);
  op.complete(42);
  frames(1);
  EXPECT_EQ(seen, 42);
}

}  // namespace
}  // namespace lumora

/*
 * Drives Input as a frame loop would: pointer and key events arrive between frames, and
 * beginFrame, given the screen height, turns them into the state that is read for that frame.
 */
#include <gtest/gtest.h>

#include "platform/input.hpp"

namespace lumora {
namespace {

TEST(InputTest, TouchGoesThroughItsPhasesWithUpwardYAndFrameMovement) {
  Input input;
  input.pointerDown(0, {100, 700});
  input.beginFrame(768);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  // Upward y is measured from the given height: 768 - 700 = 68.
  EXPECT_EQ(input.touch(0).position, (Vec2{100, 68}));

  input.pointerMove(0, {130, 690});
  input.beginFrame(768);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{30, 10}));

  input.beginFrame(768);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

  input.pointerUp(0, {130, 690});
  input.beginFrame(768);
  // An ended touch stays listed for this one frame so its end can be seen.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);

  input.beginFrame(768);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTest, BackKeyIsSeenForExactlyOneFrame) {
  Input input;
  input.backKeyUp();
  input.beginFrame(768);
  EXPECT_TRUE(input.backKeyReleased());
  input.beginFrame(768);
  EXPECT_FALSE(input.backKeyReleased());
}

}  // namespace
}  // namespace lumora

// The spelling activity's state: set-up, tiles, word reading, picture motions. Its registry
// rows are in describe_spelling.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/geometry.hpp"

namespace lumora {

struct SpellingState {
  // Activity set-up
  bool gamescene_activity = false;         // the spelling activity is shown instead of the page
  int gamescene_activity_no = 0;           // entry being spelled
  std::string spellingTexture;             // path of the entry's black-and-white spelling picture; "" in text mode
  Rect spelling_pos;                       // where the picture (or the text strip) is drawn now
  Rect textSpellingPos;                    // the area tile homes keep clear of: the picture's final place or the text band
  bool TextLRect = false;                  // text mode: the next frame tick measures the strip and deals again
  std::string ObjectHolderText;            // caption of the picture button; only sentence-word entries show one
  std::string blueboxString;               // the three distractor letters (level 4)
  std::string blueboxText;                 // the tiles' letters in tile order: the word, then the distractors
  std::vector<std::array<float, 2>> TILES; // tile cells of the last deal, (x, y)
  std::array<std::array<float, 2>, 7> bluebox_array{{{0, 0}, {0, 0}, {0, 0}, {2500, 0}, {0, 0}, {0, 0}, {0, 0}}};  // tile homes
  std::array<std::array<float, 2>, 7> dummybox_array{{{0, 0}, {0, 0}, {0, 0}, {2500, 0}, {0, 0}, {0, 0}, {0, 0}}};  // tile positions now
  std::array<std::array<float, 3>, 4> answerbox_array{};  // wells: x, y, filled (0 or 1)
  std::array<std::string, 4> answerbox_letter{"a", "a", "a", "a"};  // wells' letters
  float greyBoxYaxis = 1249;               // top of the well row

  // Tiles: drag, drop and flight
  int draggable_obj = -1;                  // tile held, -1 for none
  bool box_draggable = false;              // a tile is held
  float offsetx = 0, offsety = 0;          // grab offset: pointer minus the held tile's top-left
  bool tween = false;                      // an accepted tile flies into its well
  int tweenStart = 0;                      // the flying tile
  Vec4 tileFlightStart, tileFlightEnd;     // where it flies from and to (x, y are used)
  float tileFlight_startTimer = 0;         // when it took off
  bool drawLayout = false;                 // the wells are placed (by the frame tick, from the activity's first frame)

  // Word reading and picture motions
  bool startwordReading = false;           // the word is complete; its reading is pending or runs
  float Letter_startTimer = 0;             // reading clock: when the last tile settled
  double Letter_elapsedTimer = 0;          // seconds since then
  int letter_timer = 0;                    // reading position: letter 0..n-1, n the whole word, n+1 the closing pause
  Vec4 letterReadingtmp;                   // pulse value; x runs between 0 and 70
  float shareOffset = 0;                   // pulse as the highlighted tiles grow by it
  Vec4 pulseStartMarker, pulseEndMarker;   // start and end of the pulse phase that runs now (x is used)
  float pulse_startTimer = 0;              // its start
  bool grow = false;                       // pulses run
  bool fadeIn = false;                     // the colour picture fades in
  Vec4 LetterstartMarker, LetterendMarker; // start and end of the colour fade-in (x is used)
  float LetterDistance = 0;                // length of that fade
  float LetterstartTime = 0;               // its start
  bool jumpInMid = false, jumpIn = false;  // the picture's jump into the activity
  bool jumpBackMid = false, jumpBack = false;  // and back onto the page
  Vec4 startMarker, middleMarker, endMarker;   // key rectangles of the picture's jump that runs now
  float startTime = 0;                     // start of that jump's leg
  float journeyLength = 0;                 // its length
  float tweenSpeed = 600;                  // its speed
};

}  // namespace lumora

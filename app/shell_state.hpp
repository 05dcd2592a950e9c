// The shell's state: which screen is up, touches and scrolling, layout scaling, the audio
// channels, films and navigation. Read and set by the registry under each field's own name (describe_app.cpp).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace lumora {

// The values of currentScreenName.
inline constexpr std::string_view kScreenHome = "Home";
inline constexpr std::string_view kScreenGame = "gamescene";
inline constexpr std::string_view kScreenRoadBlock = "roadBlockscreen";  // the level-end screen
inline constexpr std::string_view kScreenOptions = "Options";
inline constexpr std::string_view kScreenAbout = "About";
inline constexpr std::string_view kScreenLevelScrollChooser = "Level_ScrollChooser";  // draws nothing
inline constexpr std::string_view kScreenLevelSelect = "LevelSelect";                  // draws nothing
inline constexpr std::string_view kScreenProgressView = "ProgressView";  // the grown-up's progress view
inline constexpr std::string_view kScreenChildChooser = "ChildChooser";  // Play with two or more children
inline constexpr std::string_view kScreenChildren = "Children";          // the grown-up's list of children

// The overlays that a stated exception of the GUI's modal layer names.
inline constexpr std::string_view kParentGateLayer = "parentGate";
inline constexpr std::string_view kKeyboardLayer = "keyboard";

// A touch that travels more than this many screen pixels sideways from where it began is a drag.
inline constexpr float kDragDistance = 60;

// The background music, played on every screen but the scene page.
inline constexpr const char* kMusicClip = "Sounds/background_music";

struct ShellState {
  std::string currentScreenName{kScreenHome};  // one of the kScreen... values above
  int currentGameNo = 0;                   // scene index 0..11
  int level_selection = 1;                 // level 1..4
  int level_check = 0;                     // level_selection - 1, for the level picker
  gui::Skin skin;                          // style sheet of the scene setup (skin.json)
  std::vector<CanvasNode*> CanvasHolder;   // canvas strips of the scene setup; [1] banner, [3] books and apps
  CanvasNode* GUIclickMask = nullptr;      // blocks taps on the strips while active
  bool dragging = false;                   // a horizontal one-finger drag is in progress
  Vec2 touchstartPos;                      // screen pixels, where the current touch began
  std::optional<Touch> theTouch;           // first touch of the last frame that had one; empty before any
  Vec2 mousePos;                           // last touch position on the canvas (x stretched, y downward)
  Vec3 speed;                              // scroll velocity, screen pixels per frame (x negated)
  Vec3 avgSpeed;                           // speed smoothed during a drag; handed to speed when it ends
  float rotationSpeed = 1.0f;              // speed -> scroll position change per frame
  float lerpSpeed = 1.0f;                  // decay of speed per second without a drag
  Color guiTint;                           // the GUI tint read at the start of the pass; the page fades with its rgb

  // Layout scaling and device class
  int AppWidth = 2048;                     // reference canvas width; never changes
  int AppHeight = 1536;                    // reference canvas height; never changes
  float AppOffset = 0;                     // side margin of the scaled canvas, screen pixels
  float BGStretchRatio = 0;                // the same margin in canvas units
  float xRatio = 0;                        // screen width / AppWidth
  float yRatio = 0;                        // screen height / AppHeight: the canvas scale
  bool deviceType = false;                 // true on every device that is not an iPad

  // Audio channels
  std::vector<AudioChannel*> audioSources; // channels of the object "UI": music, page turn, words, effects, phrase
  AudioChannel* Phrase_source = nullptr;   // audioSources[4], the scene sentence

  // Films and navigation
  SceneObject* scrMedia = nullptr;         // the film surface "VideoManager"
  std::string MoviePath = "Home/Anim_02.mp4";  // film last given to the player, relative to the streaming assets
  bool ends = false;                       // the last film has reached its end
  bool frameReady1 = false;                // a frame of the current film has been shown
  bool filmPrepared = false;               // the current film was opened and began to play
  RoutineHandle delayAnim = 0;             // the pending delayPlayAnimation, for hitHome to cancel
  bool internalPlay = false;               // set by the first hitHome: play then resumes the current scene

  // What the other folders ask of the shell's state (the films and the level are asked of the
  // UI's shell operations, which reach the platform or other state too).
  void goTo(std::string_view screen) { currentScreenName = screen; }
  void openScene(int scene) { currentGameNo = std::clamp(scene, 0, 11); }
  // The style sheet's looks that a screen tunes for what it shows now.
  void setFontSize(const char* style, float size) { skin.style(style).fontSize = size; }
  void setTextColour(const char* style, Color colour) { skin.style(style).normal.textColor = colour; }
  // The canvas strips' click mask, raised while the parent gate is up.
  void blockCanvasTaps(bool blocked) {
    if (GUIclickMask) GUIclickMask->active = blocked;
  }
};

}  // namespace lumora

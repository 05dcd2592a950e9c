// Everything the platform gives the app, as one struct of references handed to UI at construction.
// Backends (platform/sdl/desktop_platform.hpp, platform/headless/headless_platform.hpp) build these
// objects; the app sees only the interfaces.
#pragma once

#include "calendar.hpp"
#include "canvas.hpp"
#include "clock.hpp"
#include "gui/gui.hpp"
#include "input.hpp"
#include "resources.hpp"
#include "routines.hpp"
#include "scene.hpp"
#include "services.hpp"
#include "settings.hpp"

namespace lumora {

struct Platform {
  FrameClock& clock;
  const Calendar& calendar;  // the wall clock: dates a grown-up reads
  Routines& routines;
  gui::Gui& gui;
  Resources& resources;
  SceneObjects& scene;   // "UI" (audio channels), "VideoManager", "homeTemp", "buttonClick"
  Canvases& canvases;
  Input& input;
  Device& device;
  Files& files;
  Links& links;
  Http& http;
  Analytics& analytics;
  Review& review;
  Random& random;
  Projection& cameraProjection;  // the main camera's projection
  const Settings& settings;            // links and the mailing list, read once at start-up
  const SceneSettings& sceneSettings;  // the scene setup's counts and fonts
};

}  // namespace lumora

// Reads the scene setup (scene.json of the content pack): the named scene objects with the
// audio channels and film player the backend makes for them, the canvas strips with their click
// mask and scroll bars, the few counts and fonts the app takes from the scene, and the plan of
// pictures to decode ahead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas_tree.hpp"
#include "platform/audio.hpp"
#include "platform/film.hpp"
#include "platform/resources.hpp"
#include "platform/scene.hpp"

namespace lumora::setup {

// The backend's makers; it keeps ownership of what they return.
struct SceneFactories {
  std::function<AudioChannel*()> audioChannel;
  std::function<FilmPlayer*()> filmPlayer;
};

struct SceneSetup {
  SceneObjects objects;
  CanvasTree canvases;
  SceneSettings settings;
  std::vector<PrefetchRule> prefetch;
};

// Builds `setup` from scene.json text. The fitting components run once against `screenSize`
// (pixels), as at creation. False with `error` saying what is wrong; `setup` is then unchanged.
bool loadSceneSetup(const std::string& json, const SceneFactories& factories, Resources& resources,
                    Vec2 screenSize, SceneSetup& setup, std::string& error);

// The same from the pack's "scene.json"; the error starts with the file name.
bool loadSceneSetupFile(Resources& resources, const SceneFactories& factories, Vec2 screenSize, SceneSetup& setup,
                        std::string& error);

}  // namespace lumora::setup

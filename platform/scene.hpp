// Named objects of the scene setup (scene.json): the component's own object "UI" with its audio
// channels, the film surface "VideoManager", the still picture "homeTemp", the click object
// "buttonClick". The app finds and changes them; the backend draws the still picture and the film
// surface behind the GUI and owns the players. Also the few values the scene setup gives the app.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio.hpp"
#include "film.hpp"
#include "geometry.hpp"
#include "resources.hpp"

namespace lumora {

struct SceneObject {
  std::string name;
  bool active = true;
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  bool rendererEnabled = true;
  const Texture* mainTexture = nullptr;       // the still picture's material texture
  std::vector<AudioChannel*> audioChannels;   // attached audio, in the order the setup attaches it
  FilmPlayer* film = nullptr;                 // attached film player, if any
};

class SceneObjects {
 public:
  SceneObject& add(std::string name) {
    m_objects.push_back(std::make_unique<SceneObject>());
    m_objects.back()->name = std::move(name);
    return *m_objects.back();
  }
  // nullptr when no object has that name.
  SceneObject* find(const std::string& name) const {
    for (const auto& object : m_objects)
      if (object->name == name) return object.get();
    return nullptr;
  }
  const std::vector<std::unique_ptr<SceneObject>>& all() const { return m_objects; }

 private:
  std::vector<std::unique_ptr<SceneObject>> m_objects;  // stable addresses
};

// The values the scene setup gives the app besides its objects: the number of scenes the
// completion logic walks and the pack paths of the two sentence fonts.
struct SceneSettings {
  int totalScenes = 12;
  std::string font1, font2;
};

// A line of the scene setup's prefetch plan: once the picture `when` is loaded, the pictures that
// match `pictures` (pack paths without extension, any letter case, with * and ? as in file names)
// are decoded ahead.
struct PrefetchRule {
  std::string when;
  std::vector<std::string> pictures;
};

// Camera projection of the 3D scene; the app only ever asks for perspective.
enum class Projection { Perspective, Orthographic };

}  // namespace lumora

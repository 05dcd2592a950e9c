// Resources addressed by path ("UI/home/logo", "Sounds/words/cat"), without extension; look-up
// ignores letter case. Textures keep their per-pixel opacity for hit tests. A missing resource
// yields nullptr and is recorded; it is drawn or played as nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Opacity 0..1 of pixel (x, y), origin at the top-left; 0 outside the picture.
  virtual float alphaAt(int x, int y) const = 0;
  virtual const std::string& path() const = 0;
};

class AudioClip {
 public:
  virtual ~AudioClip() = default;
  virtual double length() const = 0;  // seconds
  virtual const std::string& path() const = 0;
};

class Resources {
 public:
  virtual ~Resources() = default;
  // Loads (or returns the already loaded) picture at path + ".png".
  virtual const Texture* texture(std::string_view path) = 0;
  // Loads (or returns the already loaded) clip at path + ".ogg".
  virtual const AudioClip* clip(const std::string& path) = 0;
  // A long clip (the background music) at path + ".ogg", decoded as it plays rather than whole
  // when it loads; the process plays one such clip at a time. A backend that cannot stream gives
  // the whole clip.
  virtual const AudioClip* music(const std::string& path) { return clip(path); }
  // A 1x1 fully transparent texture, never missing.
  virtual const Texture* blankTexture() = 0;
  // Reads a text file of the pack (skin.json, scene.json); false when missing.
  virtual bool readText(const std::string& fileName, std::string& out) = 0;
  // Drops every loaded resource that nothing refers to any more (memory trim, screen changes).
  virtual void releaseUnused() = 0;
  // The device's periodic reclaim: frees what is over the backend's memory budget and has not been
  // used since the last trim; a backend without a budget releases what is unused.
  virtual void trimUnused() { releaseUnused(); }
  // Paths asked for and not found, in first-asked order, each once.
  virtual const std::vector<std::string>& missing() const = 0;
};

}  // namespace lumora

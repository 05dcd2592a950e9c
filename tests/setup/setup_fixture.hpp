// Stand-ins for what the backend hands the scene setup: channels, a film player, a pack.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/setup/scene_setup.hpp"
#include "tests/support/scene_fixture.hpp"
#include "tests/support/stand_ins.hpp"

namespace lumora::testing {

// Remembers its source and does nothing else. Playing has no effect, and it never reports itself
// prepared or playing, so code that waits for either keeps waiting.
class IdleFilm final : public FilmPlayer {
 public:
  void setSource(const std::string& path) override { m_source = path; }
  const std::string& source() const override { return m_source; }
  void play() override {}
  void stop() override {}
  bool isPlaying() const override { return false; }
  bool isPrepared() const override { return false; }
  std::string streamingAssetsPath() const override { return "films"; }

 private:
  std::string m_source;
};

// A clip without sound data: tests recognise it by its path, and its length is 0.2 seconds
// whatever the path.
class NamedClip final : public AudioClip {
 public:
  explicit NamedClip(std::string path) : m_path(std::move(path)) {}
  double length() const override { return 0.2; }
  const std::string& path() const override { return m_path; }

 private:
  std::string m_path;
};

// Every picture and clip exists; files are whatever the test puts in `files`.
class Pack final : public Resources {
 public:
  std::map<std::string, std::string> files;
  // A picture is made on the first request for its path and kept, so asking again gives the same
  // pointer and tests can compare pointers. The Pack owns it, and callers must not use it after
  // the Pack is gone. The view is copied into a string because the map needs a key of its own.
  const Texture* texture(std::string_view path) override {
    auto& t = m_textures[std::string(path)];
    if (!t) t = std::make_unique<FlatPicture>(std::string(path), 8, 8);
    return t.get();
  }
  const AudioClip* clip(const std::string& path) override {
    auto& c = m_clips[path];
    if (!c) c = std::make_unique<NamedClip>(path);
    return c.get();
  }
  // The same object as a lookup of "blank" gives, so the two compare equal.
  const Texture* blankTexture() override { return texture("blank"); }
  // When the name is not in the map, the output keeps what it held before, so callers must check
  // the result.
  bool readText(const std::string& name, std::string& out) override {
    auto it = files.find(name);
    if (it == files.end()) return false;
    out = it->second;
    return true;
  }
  // Nothing is freed, so pointers handed out earlier stay valid after a release.
  void releaseUnused() override {}
  // Stays empty, since picture and clip lookups cannot fail here and a file that readText does not
  // find is not noted.
  const std::vector<std::string>& missing() const override { return m_missing; }

 private:
  std::map<std::string, std::unique_ptr<FlatPicture>> m_textures;
  std::map<std::string, std::unique_ptr<NamedClip>> m_clips;
  std::vector<std::string> m_missing;
};

// Owns what the scene setup asks for, while the setup itself receives plain pointers. Tests can
// reach the same objects through the vectors, in the order they were made. Growing a vector moves
// the owning pointers but not the objects, so pointers handed out earlier stay valid.
struct Makers {
  std::vector<std::unique_ptr<RecordingChannel>> channels;
  std::vector<std::unique_ptr<IdleFilm>> films;
  // Both functions capture this object's address, so it must not be moved or destroyed while they
  // can still be called, nor destroyed while a scene uses the channels and films.
  setup::SceneFactories factories() {
    return {[this] {
              channels.push_back(std::make_unique<RecordingChannel>());
              return channels.back().get();
            },
            [this] {
              films.push_back(std::make_unique<IdleFilm>());
              return films.back().get();
            }};
  }
};

// Five banner pages (each a "maskG" page holding a centred "bannerContent" button) and a strip of
// six 600-wide book buttons.
inline const char* kCanvasHolder = R"([
    {"name": "backdrop", "size": [2048, 1536], "picture": "UI/CrossSell/bg"},
    {"name": "bannerStrip", "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 100], "size": [100, 100],
     "component": "adjustBannerScrollView", "horizontalScroll": true, "scrollBar": "bannerScroll",
     "children": [{"name": "bannerPages", "anchor": [0, 0], "pivot": [0, 0], "size": [0, 952], "children": [
       {"name": "maskG1", "anchor": [0, 0], "pivot": [0, 0], "children": [{"name": "bannerContent1", "anchor": [0, 0.5], "size": [1600, 900], "picture": "UI/CrossSell/banner1", "call": "openBannerlink", "arg": 0}]},
       {"name": "maskG2", "anchor": [0, 0], "pivot": [0, 0], "children": [{"name": "bannerContent2", "anchor": [0, 0.5], "size": [1600, 900], "picture": "UI/CrossSell/banner2", "call": "openBannerlink", "arg": 1}]},
       {"name": "maskG3", "anchor": [0, 0], "pivot": [0, 0], "children": [{"name": "bannerContent3", "anchor": [0, 0.5], "size": [1600, 900], "call": "openBannerlink", "arg": 2}]},
       {"name": "maskG4", "anchor": [0, 0], "pivot": [0, 0], "children": [{"name": "bannerContent4", "anchor": [0, 0.5], "size": [1600, 900], "call": "openBannerlink", "arg": 3}]},
       {"name": "maskG5", "anchor": [0, 0], "pivot": [0, 0], "children": [{"name": "bannerContent5", "anchor": [0, 0.5], "size": [1600, 900], "call": "openBannerlink", "arg": 4}]}
     ]}]},
    {"name": "spacer", "active": false},
    {"name": "booksStrip", "anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -20], "size": [100, 100],
     "component": "adjustBooksAndAppsScrollView", "horizontalScroll": true, "scrollBar": "booksScroll",
     "children": [{"name": "books", "anchor": [0, 0], "pivot": [0, 0], "size": [0, 425], "children": [
       {"name": "book0", "size": [600, 400], "anchor": [0, 0], "pivot": [0, 0], "call": "openBookslink", "arg": 0},
       {"name": "book1", "size": [600, 400], "anchor": [0, 0], "pivot": [0, 0], "call": "openBookslink", "arg": 1},
       {"name": "book2", "size": [600, 400], "anchor": [0, 0], "pivot": [0, 0], "call": "openBookslink", "arg": 2},
       {"name": "book3", "size": [600, 400], "anchor": [0, 0], "pivot": [0, 0], "call": "openBookslink", "arg": 3},
       {"name": "app1", "size": [600, 400], "anchor": [0, 0], "pivot": [0, 0], "call": "openApplink", "arg": 1},
       {"name": "app2", "size": [600, 400], "anchor": [0, 0], "pivot": [0, 0], "call": "openApplink", "arg": 2}
     ]}]}
  ])";

// Built when the program starts. The canvas text it reads is a pointer to a literal, set before
// any such start-up code runs, so it is ready in time. The click mask is passed in as one more
// object and begins inactive.
inline const std::string kScene = fixtureSceneSetup(kCanvasHolder, R"({"name": "GUIclickMask", "active": false, "size": [4000, 1536]})");

}  // namespace lumora::testing

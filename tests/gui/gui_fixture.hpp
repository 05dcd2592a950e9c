// A GUI over the real Andika font and an in-memory picture store, driven the way the host drives
// it: each input event gets a layout pass and its own pass, and a frame ends with layout + repaint.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/gui.hpp"
#include "platform/ttf/font_engine.hpp"
#include "tests/support/stand_ins.hpp"

namespace lumora::testing {

class PictureStore final : public Resources {
 public:
  void add(const std::string& path, int w, int h) { m_textures[path] = std::make_unique<FlatPicture>(path, w, h); }
  const Texture* texture(std::string_view path) override {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) return it->second.get();
    m_missing.emplace_back(path);
    return nullptr;
  }
  const AudioClip* clip(const std::string&) override { return nullptr; }
  const Texture* blankTexture() override { return &m_blank; }
  bool readText(const std::string&, std::string&) override { return false; }
  void releaseUnused() override {}
  const std::vector<std::string>& missing() const override { return m_missing; }

 private:
  std::map<std::string, std::unique_ptr<FlatPicture>, std::less<>> m_textures;
  std::vector<std::string> m_missing;
  FlatPicture m_blank{"blank", 1, 1};
};

inline const char* kAndika = "andika/Andika-Regular.ttf";  // relative to the system font folder

class GuiTest : public ::testing::Test {
 protected:
  PictureStore pictures;
  ttf::FontEngine fonts{"/usr/share/fonts/truetype"};
  gui::Gui gui{pictures, fonts};
  std::function<void()> draw = [] {};

  void SetUp() override { ASSERT_TRUE(fonts.available(kAndika)) << "install fonts-sil-andika"; }

  void pass(gui::EventType type, Vec2 screen = {}, Vec2 delta = {}) {
    gui::Event event;
    event.type = type;
    event.screenPosition = screen;
    event.delta = delta;
    gui.beginPass(event);
    draw();
    gui.endPass();
  }
  void input(gui::EventType type, Vec2 screen, Vec2 delta = {}) {
    pass(gui::EventType::Layout, screen);
    pass(type, screen, delta);
  }
  void frame() {
    pass(gui::EventType::Layout);
    pass(gui::EventType::Repaint);
  }
  template <class T>
  std::vector<T> commands() {
    std::vector<T> found;
    for (const auto& c : gui.drawList().commands)
      if (const T* t = std::get_if<T>(&c)) found.push_back(*t);
    return found;
  }
};

}  // namespace lumora::testing

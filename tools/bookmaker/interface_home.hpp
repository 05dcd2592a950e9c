// The home stage: the landscape behind the home screen with the book's character and its
// friends. The two stills and every frame of the two home films are drawn by this one stage, so
// the intro film ends on exactly the "homePlay" still and the play-more film on "homeReverse".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interface_art.hpp"

namespace bookmaker {

// The OpenMoji drawing that shows a character of the book, chosen by its name.
std::string characterDrawing(std::string_view name);

class HomeStage {
 public:
  static constexpr double kIntroSeconds = 4.0;  // the home film (Anim_02)

  HomeStage(int width, int height);
  ~HomeStage();
  HomeStage(const HomeStage&) = delete;
  HomeStage& operator=(const HomeStage&) = delete;

  // Draws the intro at `seconds` (clamped to 0 .. kIntroSeconds): 0 is the empty page with the
  // closed cast inside the book ("homeReverse"), the end is the cast greeting ("homePlay").
  void draw(art::Picture& picture, double seconds) const;

 private:
  struct Sprite;
  void drawSprite(cairo_t* cr, const Sprite& sprite, double cx, double baseY, double scale,
                  double angle) const;
  int m_width, m_height;
  double m_scale;  // film pixels per canvas unit
  cairo_surface_t* m_background = nullptr;
  std::vector<Sprite> m_cast;
  cairo_surface_t* m_book = nullptr;
  cairo_surface_t* m_hand = nullptr;
  cairo_surface_t* m_sparkle = nullptr;
};

}  // namespace bookmaker

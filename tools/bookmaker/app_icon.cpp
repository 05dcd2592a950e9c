// The program's icon, drawn at each size rather than scaled: the book's hero behind an open book
// with its first letters, on a warm rounded tile, the look of the home screen.
#include <string>

#include "common.hpp"
#include "content/app_icon.hpp"
#include "drawings.hpp"
#include "interface_art.hpp"
#include "interface_home.hpp"

namespace bookmaker {

namespace {

// Drawn on a 512-unit square, scaled to the picture.
void drawIcon(art::Picture& picture, const std::string& hero) {
  using namespace art;
  cairo_t* cr = picture.cr();
  cairo_save(cr);
  cairo_scale(cr, picture.width() / 512.0, picture.height() / 512.0);

  // The tile leaves the margin icon themes expect, with room for its shadow.
  roundedRect(cr, 28, 24, 456, 456, 96);
  shadowPath(cr, withAlpha(colour::ink, 0.35), 18, 0, 9);
  setLinearGradient(cr, 0, 24, 0, 480, {{0, colour::sun}, {1, colour::honey}});
  cairo_fill_preserve(cr);
  setColour(cr, colour::white);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);

  // The hero reads from behind the open book, whose two pages meet at the spine.
  emoji(cr, hero, 86, 36, 340);

  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 256, 340);
    cairo_curve_to(cr, 256 + side * 70, 318, 256 + side * 140, 318, 256 + side * 190, 338);
    cairo_line_to(cr, 256 + side * 190, 430);
    cairo_curve_to(cr, 256 + side * 140, 410, 256 + side * 70, 410, 256, 432);
    cairo_close_path(cr);
    fillAndStroke(cr, colour::paper, colour::bark, 10);
  }

  // The first letters on its pages.
  text(cr, "a", 256 - 95, 378, {.size = 84, .colour = colour::tomato});
  text(cr, "b", 256 + 95, 378, {.size = 84, .colour = colour::ocean});
  cairo_restore(cr);
}

}  // namespace

void addAppIcons(const Pack& pack, Jobs& jobs) {
  const std::string hero = characterDrawing("Sam");
  drawings::declare(hero);
  art::configure(pack);
  for (const int size : lumora::content::kIconSizes) {
    jobs.add("app icon " + std::to_string(size), [&pack, hero, size] {
      const fs::path file = pack.out / lumora::content::iconFile(size);
      if (upToDate(pack, {file})) return;
      art::Picture picture(size, size);
      drawIcon(picture, hero);
      picture.save(file);
    });
  }
}

}  // namespace bookmaker

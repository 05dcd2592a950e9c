// Pictures of the play-more page: its background, the five banners of the maker's book sets, the
// title strip, the shelf of twelve book covers and three app icons, and the close button.
#include <array>
#include <cmath>
#include <numbers>

#include "content/book.hpp"
#include "interface_home.hpp"
#include "interface_pictures.hpp"

namespace bookmaker {
namespace {

using namespace art;
// Used for the full circle, 0 to 2 * kPi, behind the banner's rolling ground.
constexpr double kPi = std::numbers::pi;

// The pointers must refer to static text: the drawing functions read them when a picture job runs,
// after addCrossSellArt has returned.
struct Cover {
  const char* title;
  const char* drawing;
  Rgb colour;
};
// Row i becomes bookPicture(i), so reordering the rows moves covers to other picture names. With
// fewer rows than kBookCount the array still compiles, and the left-over entries hold null
// pointers.
constexpr std::array<Cover, kBookCount> kBooks{{
    {"The Red Hen", "1F414", hex(0xF28B6B)},    {"Fox in a Box", "1F98A", hex(0xF6B25A)},
    {"Big Bear", "1F43B", hex(0xB98B6A)},       {"Duck Goes Splash", "1F986", hex(0x7CC4E8)},
    {"The Busy Bee", "1F41D", hex(0xF7CF55)},   {"Frog on a Log", "1F438", hex(0x8ED58F)},
    {"Owl at Night", "1F989", hex(0x8C7BC9)},   {"Bun in the Sun", "1F407", hex(0xF6A7C1)},
    {"Pig Can Dig", "1F416", hex(0xF4A3A8)},    {"Cat Naps", "1F408", hex(0xF0B36E)},
    {"Pup and the Ball", "1F415", hex(0x9DC9A6)}, {"Ted's Big Day", "1F9F8", hex(0xD7A77E)},
}};
struct App {
  const char* name;
  const char* drawing;
  Rgb colour;
};
constexpr std::array<App, kAppCount> kApps{{
    {"Lumora Numbers", "1F522", hex(0x5AA5E6)},
    {"Lumora Shapes", "1F537", hex(0xF2857A)},
    {"Lumora Songs", "1F3B6", hex(0x8ED9A9)},
}};
// The drawings on each banner: its book set's friends.
constexpr std::array<std::array<const char*, 3>, 4> kBannerCast{{
    {"1F3E0", "1F9D2", "1F408"},
    {"1F413", "1F416", "1F404"},
    {"1F986", "1F41F", "1F419"},
    {"1F319", "1F989", "1F9F8"},
}};
// Indexed by set, like kBannerCast, so both tables need a row for every title in kBookSetTitles.
constexpr std::array<Rgb, 4> kBannerSky{hex(0xFFD9A8), hex(0xCDEBB4), hex(0xB6E0F7), hex(0xC9BDF0)};

void drawBackground(Picture& p) {
  cairo_t* cr = p.cr();
  verticalGradient(cr, 0, 0, p.width(), p.height(), hex(0xFFF1DE), hex(0xFBE2C8));
  // The floor band is 425 high, the same height addCrossSellArt gives the shelf picture; change
  // the two together.
  cairo_rectangle(cr, 0, p.height() - 425, p.width(), 425);
  setColour(cr, hex(0xF3D2AE));
  cairo_fill(cr);
}

void drawBanner(Picture& p, int set) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // The panel keeps 70 free at the left, right and bottom and 150 at the top: 150 + (h - 220) ends
  // at h - 70.
  const double x = 70, y = 150, cw = w - 140, ch = h - 220;
  panel(cr, x, y, cw, ch, 70, kBannerSky[set], colour::white, 14);
  cairo_save(cr);
  // The clip repeats the panel's own outline, so the ground and confetti cannot spill past its
  // rounded corners.
  roundedRect(cr, x, y, cw, ch, 70);
  cairo_clip(cr);
  // rolling ground and the set's friends on the right
  cairo_save(cr);
  // The ellipse's centre lies 260 below the panel and its vertical radius is 420, so the crest
  // rises 420 - 260 = 160 above the panel's bottom edge.
  cairo_translate(cr, x + cw * 0.7, y + ch + 260);
  cairo_scale(cr, cw * 0.55, 420);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, mix(kBannerSky[set], colour::leaf, 0.45));
  cairo_fill(cr);
  confetti(cr, x + 40, y + 30, cw - 80, 160, static_cast<unsigned>(set) + 21, 22, 14);
  // Lifts the clip before the friends and the words are drawn. The friends are placed from the
  // panel's right edge and overlap in cast order, later ones in front.
  cairo_restore(cr);
  const auto& cast = kBannerCast[set];
  emoji(cr, cast[0], x + cw - 690, y + 170, 330);
  emoji(cr, cast[1], x + cw - 420, y + 300, 300);
  emoji(cr, cast[2], x + cw - 900, y + 400, 260);
  // the set's title, a line about it and the call to a grown-up
  const std::string title(content::kBookSetTitles[set]);
  const double size = fitSize(cr, title, 110, cw * 0.55, true);
  text(cr, title, x + 90, y + 190, {.size = size, .colour = colour::ink, .align = Align::Left, .outline = 18});
  text(cr, "A set of picture books to read together", x + 90, y + 320,
       {.size = 56, .colour = colour::ink, .bold = false, .align = Align::Left});
  // A radius of 55 is half the height, which makes a pill. Its label is centred by hand at 90 +
  // 560 / 2 = 370 and 420 + 110 / 2 = 475, so moving the pill means moving the label too.
  roundedRect(cr, x + 90, y + 420, 560, 110, 55);
  shadowPath(cr, hex(0x3A2A1A, 0.25), 8, 0, 4);
  setColour(cr, colour::tomato);
  cairo_fill(cr);
  text(cr, "See the books", x + 370, y + 475, {.size = 58, .colour = colour::white});
  text(cr, "Ask a grown-up to open the shop.", x + 90, y + 600,
       {.size = 44, .colour = colour::ink, .bold = false, .align = Align::Left});
}

// A warm glow that fades out well inside the picture on every side, so no edge of it shows on any
// screen; it changes only slowly, so it is made small and stretched.
void drawBannerBackdrop(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  setLinearGradient(cr, 0, 0, w, 0,
                    {{0.08, {1, 0.85, 0.6, 0}}, {0.3, {1, 0.85, 0.6, 0.4}}, {0.5, {1, 0.85, 0.6, 0.45}},
                     {0.7, {1, 0.85, 0.6, 0.4}}, {0.92, {1, 0.85, 0.6, 0}}});
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(fade, 0.05, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0.2, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0.85, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0.97, 0, 0, 0, 0);
  // The mask multiplies the glow's alpha by the fade's alpha; the fade's black is ignored. At
  // mid-width and 12.5% of the height the fade is at 0.5, giving 0.45 * 0.5 = 0.225.
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

void drawTitleStrip(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  const double rw = 1400, rh = 110;
  // In the 2048 wide picture the pill runs from 324 to 1724. The sparkles fill 204 to 314 and 1734
  // to 1844, a gap of 10 on both sides.
  roundedRect(cr, (w - rw) / 2, (h - rh) / 2, rw, rh, rh / 2);
  shadowPath(cr, hex(0x3A2A1A, 0.25), 8, 0, 4);
  setColour(cr, colour::plum);
  cairo_fill(cr);
  text(cr, "More books and apps to enjoy together", w / 2, h / 2, {.size = 60, .colour = colour::white});
  emoji(cr, "2728", (w - rw) / 2 - 120, (h - 110) / 2, 110);
  emoji(cr, "2728", (w + rw) / 2 + 10, (h - 110) / 2, 110);
}

void drawShelf(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  cairo_rectangle(cr, 0, h - 46, w, 46);
  setColour(cr, hex(0xB8875E));
  cairo_fill(cr);
  // The lighter strip goes over the top 10 rows of the plank, so it has to be painted second.
  cairo_rectangle(cr, 0, h - 46, w, 10);
  setColour(cr, hex(0xD3A57A));
  cairo_fill(cr);
}

void drawCover(Picture& p, const Cover& book) {
  cairo_t* cr = p.cr();
  // Moves the origin inside the side margin; from here on, w and all x positions exclude the
  // margins. The shift is not undone, as the picture holds just this one cover.
  cairo_translate(cr, kShelfItemMargin, 0);
  const double w = p.width() - 2 * kShelfItemMargin, h = p.height();
  roundedRect(cr, 14, 12, w - 28, h - 40, 18);
  shadowPath(cr, hex(0x3A2A1A, 0.35), 12, 6, 8);
  setColour(cr, book.colour);
  cairo_fill(cr);
  // spine and page edge
  cairo_rectangle(cr, 14, 12, 26, h - 40);
  setColour(cr, mix(book.colour, hex(0x3A2A1A), 0.25));
  cairo_fill(cr);
  cairo_rectangle(cr, w - 24, 22, 8, h - 60);
  setColour(cr, colour::white);
  cairo_fill(cr);
  fillRounded(cr, 60, 38, w - 100, 80, 16, hex(0xFFFFFF, 0.85));
  // The title may use the label's width, w - 100, less 8 on either side.
  const double size = fitSize(cr, book.title, 40, w - 116, true);
  text(cr, book.title, 60 + (w - 100) / 2, 78, {.size = size, .colour = colour::ink});
  // Place and size are fixed and do not follow w, so a new kShelfItemWidth needs new numbers here.
  emoji(cr, book.drawing, 66, 130, 190);
}

void drawAppIcon(Picture& p, const App& app) {
  cairo_t* cr = p.cr();
  cairo_translate(cr, kShelfItemMargin, 0);
  const double w = p.width() - 2 * kShelfItemMargin;
  // The icon is a square whose side comes from the width alone. The name sits at w + 30, so the
  // picture must be taller than that by at least half a line of text.
  roundedRect(cr, 20, 20, w - 40, w - 40, 64);
  shadowPath(cr, hex(0x3A2A1A, 0.35), 12, 0, 8);
  setColour(cr, app.colour);
  cairo_fill(cr);
  // Centred across, but 10 above the icon's middle: 45 + (w - 110) / 2 = w / 2 - 10.
  emoji(cr, app.drawing, 55, 45, w - 110);
  const double size = fitSize(cr, app.name, 38, w - 20, true);
  text(cr, app.name, w / 2, w + 30, {.size = size, .colour = colour::ink, .outline = 8});
}

void drawCloseButton(Picture& p) {
  cairo_t* cr = p.cr();
  const double cx = p.width() / 2.0, cy = p.height() / 2.0 - 2, r = 48;
  roundButton(cr, cx, cy, r, 8, 7);
  cairo_move_to(cr, cx - 18, cy - 18);
  cairo_line_to(cr, cx + 18, cy + 18);
  cairo_move_to(cr, cx + 18, cy - 18);
  cairo_line_to(cr, cx - 18, cy + 18);
  cairo_set_line_width(cr, 11);
  // Strokes both arms of the cross at once, in whatever colour roundButton left set.
  cairo_stroke(cr);
}

}  // namespace

// Books and apps share one row of equal slots, so the backdrop grows with either count.
int shelfWidth() { return (kBookCount + kAppCount) * kShelfItemWidth; }

void addCrossSellArt(ArtList& list) {
  list.push_back(catalogueArt(content::playMore::kClose, drawCloseButton));
  list.push_back({std::string(kPlayMoreBackground), content::kVerticalOnlyWidth, 1536, drawBackground});
  // Set numbers wrap round when there are more banners than titles: with four titles, banner 4
  // shows set 0 again. The number is captured by value because the drawing runs later.
  for (int i = 0; i < kBannerCount; ++i)
    list.push_back({bannerPicture(i), kBannerWidth, kBannerHeight,
                    [set = i % static_cast<int>(content::kBookSetTitles.size())](Picture& p) { drawBanner(p, set); }});
  // Both sides are divided by 5, which keeps the shape when the picture is stretched back.
  list.push_back({std::string(kBannerBackdrop), kPlayMoreBackdropWidth / 5, kBannerHeight / 5, drawBannerBackdrop});
  list.push_back({std::string(kPlayMoreTitle), 2048, kTitleStripHeight, drawTitleStrip});
  list.push_back({std::string(kShelfBackdrop), shelfWidth(), 425, drawShelf});
  for (int i = 0; i < kBookCount; ++i)
    list.push_back({bookPicture(i), kShelfItemWidth, kShelfItemHeight, [i](Picture& p) { drawCover(p, kBooks[i]); }});
  for (int i = 0; i < kAppCount; ++i)
    list.push_back({appPicture(i), kShelfItemWidth, kShelfItemHeight, [i](Picture& p) { drawAppIcon(p, kApps[i]); }});
}

}  // namespace bookmaker

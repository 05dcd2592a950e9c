// Finding objects: the pixel hit test, the delayed pick, and the hints that wiggle an untouched
// object after five idle seconds.
#include <cmath>
#include <variant>

#include "reading_fixture.hpp"

namespace lumora::testing {
namespace {

// A 4 x 4 picture whose pixel (x, y), counted from the top-left, has the opacity (4y + x + 1) / 16.
class NumberedPicture : public Texture {
 public:
  int width() const override { return 4; }
  int height() const override { return 4; }
  float alphaAt(int x, int y) const override {
    return x < 0 || y < 0 || x > 3 || y > 3 ? -1.0f : static_cast<float>(4 * y + x + 1) / 16;
  }
  const std::string& path() const override { return m_path; }

 private:
  std::string m_path = "numbered";
};

TEST(AlphaButton, ReadsThePixelUnderThePointerAndKeepsFarEdgesInside) {
  UiHarness h;
  NumberedPicture picture;
  const Rect rect{100, 200, 40, 80};  // a pixel is 10 x 20 units
  struct Case {
    Vec2 pointer;
    int x, y;  // the pixel expected, from the top-left
  };
  const Case cases[] = {
      {{100, 200}, 0, 0},        // the top edge maps to the top row, not one past it
      {{125, 230}, 2, 1},        // rows are counted from the bottom, then turned round
      {{139.9f, 279.9f}, 3, 3},  // the bottom-right pixel
      {{140, 280}, 3, 3},        // the far edges: the last column and row, never past them
      {{100, 279.9f}, 0, 3},
  };
  for (const Case& c : cases) {
    h.platform().gui.current().mousePosition = c.pointer;
    h.ui().AlphaButton(&picture, rect);
    EXPECT_EQ(h.state()["alphaPixel"], picture.alphaAt(c.x, c.y)) << c.pointer.x << ", " << c.pointer.y;
  }
  h.ui().AlphaButton(nullptr, rect);
  EXPECT_EQ(h.state()["alphaPixel"], 0.0) << "no picture, nothing opaque";
}

// Canvas points over scene 0's Sam where his picture is opaque and where it is clear.
struct SamPoints {
  Vec2 opaque, clear;
};

SamPoints samPoints(UiHarness& h) {
  std::optional<gui::DrawnPicture> drawn = h.drawnPicture("UI/scenes/sam-sat/Sam-bw-spelling");
  if (!drawn) drawn = h.drawnPicture("UI/scenes/sam-sat/Sam-color-spelling");
  if (!drawn) throw std::runtime_error("Sam is not drawn");
  const Texture* picture = h.platform().resources.texture(drawn->path);
  const Rect r = drawn->canvas;
  SamPoints points{{-1, -1}, {-1, -1}};
  for (int y = 0; y < picture->height(); y += 7)
    for (int x = 0; x < picture->width(); x += 7) {
      const Vec2 at{r.x + (static_cast<float>(x) + 0.5f) * r.width / static_cast<float>(picture->width()),
                    r.y + (static_cast<float>(y) + 0.5f) * r.height / static_cast<float>(picture->height())};
      if (picture->alphaAt(x, y) > 0.9f && points.opaque.x < 0) points.opaque = at;
      if (picture->alphaAt(x, y) == 0 && points.clear.x < 0 && y > picture->height() / 2) points.clear = at;
    }
  return points;
}

TEST(ObjectTap, AnOpaquePixelSpeaksTheWordAfterAMomentAndPicksTheObject) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 1);
  const SamPoints sam = samPoints(*h);
  ASSERT_GE(sam.opaque.x, 0);
  ASSERT_GE(sam.clear.x, 0);

  tapCanvas(*h, sam.clear);
  h->waitSeconds(0.6);
  EXPECT_EQ(clipOn(*h, 2), "") << "a clear pixel inside the rectangle is no tap";
  EXPECT_EQ(h->state()["button_lock"], false);

  tapCanvas(*h, sam.opaque);
  EXPECT_EQ(h->state()["alphaPixel"].get<float>() > 0, true);
  h->waitSeconds(0.3);
  EXPECT_EQ(clipOn(*h, 2), "") << "not yet";
  h->waitSeconds(0.15);
  EXPECT_EQ(clipOn(*h, 2), "Sounds/words/Sam");
  EXPECT_EQ(h->state()["button_lock"], true);
  EXPECT_EQ(h->state()["topGraphic"], 0);
}

TEST(ObjectTap, ASpelledObjectIsOnlySpokenAndCoveredPagesTakeNoPick) {
  LUMORA_SKIP_WITHOUT_PACK();
  {
    auto h = openScene(0, 1);
    spellEntry(*h, 0);
    h->frame();
    EXPECT_TRUE(pictureDrawn(*h, "UI/scenes/sam-sat/Sam-color-spelling"));
    tapCanvas(*h, samPoints(*h).opaque);
    h->waitSeconds(0.5);
    EXPECT_EQ(clipOn(*h, 2), "Sounds/words/Sam");
    EXPECT_EQ(h->state()["button_lock"], false);
  }
  for (const auto& [field, value] : {std::pair<const char*, nlohmann::json>{"scene_menu_slidedown_y", -100.0},
                                     {"level_selection_popup", true}, {"button_lock", true}}) {
    auto h = openScene(0, 1);
    h->set(field, value);
    tapCanvas(*h, samPoints(*h).opaque);
    h->waitSeconds(0.5);
    EXPECT_EQ(clipOn(*h, 2), "") << field;
  }
}

TEST(ObjectTap, APickIsForgottenWhenTheChildLeavesThePageMeanwhile) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 1);
  tapCanvas(*h, samPoints(*h).opaque);
  h->call("hitHome");
  h->waitSeconds(1.5);
  EXPECT_EQ(clipOn(*h, 2), "");
  EXPECT_EQ(h->state()["button_lock"], false);
}

// The first quad drawn with this picture.
const gui::QuadCommand* quadOf(UiHarness& h, const std::string& path) {
  for (const gui::DrawCommand& command : h.platform().gui.drawList().commands)
    if (const auto* quad = std::get_if<gui::QuadCommand>(&command); quad && quad->texture && quad->texture->path() == path)
      return quad;
  return nullptr;
}

// Scene 3 at level 1: bag, map and Sam, with the map spelled.
TEST(Hints, WiggleTheUntouchedObjectsInTurnAboutTheirCentres) {
  LUMORA_SKIP_WITHOUT_PACK();
  for (Vec2 screen : {Vec2{2048, 1536}, Vec2{1920, 1080}}) {
    auto h = openScene(3, 1, HarnessOptions().withScreen(screen));
    spellEntry(*h, 1);
    std::vector<int> hinted;
    double lastHint = h->platform().clock.now();
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(waitUntil(*h, [&] { return h->state()["wiggleObject"] != 10; }, 6));
      const double at = h->platform().clock.now();
      EXPECT_NEAR(at - lastHint, 5, 0.05) << "five idle seconds, round " << round;
      EXPECT_EQ(clipOn(*h, 3), "Sounds/effects/wiggle");
      hinted.push_back(h->state()["wiggleObject"]);

      // It turns about its own centre, so the centre stays where it is on the screen.
      h->waitSeconds(0.05);
      const std::string path = hinted.back() == 0 ? "UI/scenes/bag-map/bag-bw-spelling" : "UI/scenes/bag-map/Sam-bw-spelling";
      const gui::QuadCommand* quad = quadOf(*h, path);
      ASSERT_NE(quad, nullptr) << path;
      EXPECT_NE(quad->transform.b, 0) << "turned";
      const Vec2 centre{quad->rect.x + quad->rect.width / 2, quad->rect.y + quad->rect.height / 2};
      const Vec2 still = onScreen(*h, centre), turned = quad->transform.apply(centre);
      EXPECT_NEAR(turned.x, still.x, 0.5);
      EXPECT_NEAR(turned.y, still.y, 0.5);

      ASSERT_TRUE(waitUntil(*h, [&] { return h->state()["wiggleObject"] == 10; }, 2));
      EXPECT_NEAR(h->platform().clock.now() - at, 0.85, 0.05);
      EXPECT_EQ(h->state()["wiggle"], false);
      EXPECT_EQ(h->state()["wiggleRotation"], 0.0);
      lastHint = at;
    }
    EXPECT_EQ(hinted, (std::vector<int>{2, 0, 2}));
  }
}

TEST(Hints, NeverComeWhenTheyAreOffOrNoWordIsUntouched) {
  LUMORA_SKIP_WITHOUT_PACK();
  {
    auto h = openScene(3, 1);
    h->set("onoff", false);
    const nlohmann::json idle = h->state()["idle_elapsedTimer"];
    h->waitSeconds(12);
    EXPECT_NE(clipOn(*h, 3), "Sounds/effects/wiggle");
    EXPECT_EQ(h->state()["wiggleObject"], 10);
    EXPECT_EQ(h->state()["idle_elapsedTimer"], idle) << "the idle clock stands still";
  }
  {
    // The bag is spelled; the map and Sam were left with letters placed.
    auto h = openScene(3, 1);
    h->set("dictionary", {{"Answer_found_blue_0", 3}, {"Answer_found_blue_1", 1}, {"Answer_found_blue_2", 2}});
    h->waitSeconds(5.2);
    EXPECT_NE(clipOn(*h, 3), "Sounds/effects/wiggle");
    EXPECT_EQ(h->state()["wiggleObject"], 10);
    EXPECT_LT(h->state()["idle_elapsedTimer"].get<float>(), 1) << "the idle clock starts over";
  }
}

}  // namespace
}  // namespace lumora::testing

// The style sheet (skin.json), the scene setup (scene.json) and the two fonts.
//
// A style whose normal background or text colour the app changes while it runs (the scene
// objects, the spelling picture, the wells, the gate's labels, the popup titles) lists only its
// normal state: the other states then look like normal, so a hovered or pressed object keeps the
// picture the app gave it.
#include <nlohmann/json.hpp>

#include "common.hpp"
#include "interface_pictures.hpp"
#include "style_sheet.hpp"

namespace bookmaker {
namespace {

using nlohmann::json;

constexpr const char* kRegular = "Fonts/Andika-Regular.ttf";
constexpr const char* kBold = "Fonts/Andika-Bold.ttf";

json colour(double r, double g, double b, double a = 1) { return json::array({r, g, b, a}); }
json rgb(unsigned hex) {
  return colour(((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0);
}
json state(const std::string& background, const json& textColor) {
  json s = {{"textColor", textColor}};
  if (!background.empty()) s["background"] = background;
  return s;
}
json offset(double l, double r, double t, double b) { return json::array({l, r, t, b}); }

const json kInk = rgb(0x4A3B5C);
const json kWhite = colour(1, 1, 1);
const json kGrey = colour(0.3764706, 0.3764706, 0.3764706);

json textStyle(const char* font, double size, const char* alignment, const json& textColor) {
  return {{"font", font}, {"fontSize", size}, {"alignment", alignment}, {"normal", state("", textColor)}};
}

// A picture button: its picture at rest and under the pointer, the pressed picture while held.
json pictureButton(std::string_view style) {
  json s = textStyle(kBold, 40, "MiddleCenter", kWhite);
  const std::string normal = buttonPicture(style, false), pressed = buttonPicture(style, true);
  s["normal"] = state(normal, kWhite);
  s["hover"] = state(normal, kWhite);
  s["active"] = state(pressed, kWhite);
  s["focused"] = state(normal, kWhite);
  return s;
}

// An invisible button over a picture the screen draws: a soft glow while it is held.
json glowButton() {
  json s = textStyle(kRegular, 40, "MiddleCenter", kInk);
  s["active"] = state(std::string(kPressGlow), kInk);
  const double b = kPressGlowBorder;
  s["border"] = offset(b, b, b, b);
  return s;
}

}  // namespace

json skinSheet() {
  json styles;
  for (const auto& button : kButtonPictures) styles[std::string(button.style)] = pictureButton(button.style);

  // The default controls: the default button is invisible (it lies over icons and wide close
  // areas), the label is the e-mail field's text, the box a cream panel.
  styles["button"] = textStyle(kRegular, 40, "MiddleCenter", kInk);
  styles["label"] = textStyle(kRegular, 46, "MiddleLeft", kInk);
  styles["label"]["padding"] = offset(20, 20, 0, 0);
  styles["label"]["clipping"] = true;
  styles["box"] = textStyle(kRegular, 40, "MiddleCenter", kInk);
  styles["box"]["normal"]["background"] = std::string(kBoxPanel);
  const double box = kBoxPanelBorder;
  styles["box"]["border"] = offset(box, box, box, box);
  styles["box"]["padding"] = offset(24, 24, 16, 16);

  for (const char* name : {"playmore", "testBTN", "emptyBTN"}) styles[name] = glowButton();

  // The sentence strip: Andika for beginning readers; words are grey until spelled.
  styles["objectHolder_text"] = textStyle(kRegular, 120, "MiddleCenter", kGrey);
  styles["objectHolder_text"]["padding"] = offset(6, 6, 16, 16);
  styles["objectHolder_text"]["active"] = state("", rgb(0xF2643F));
  styles["objectHolder_scene"] = textStyle(kRegular, 120, "MiddleCenter", colour(0.9647059, 0.2627451, 0.007843138));
  // The spelling picture or text strip, the wells and the tiles.
  styles["objectHolder"] = textStyle(kRegular, 145, "MiddleCenter", kInk);
  styles["objectHolder"]["padding"] = offset(30, 30, 0, 0);
  styles["grey_box"] = textStyle(kRegular, 150, "MiddleCenter", colour(0.8, 0.8, 0.8));
  styles["grey_box"]["normal"]["background"] = "UI/scenes/letter_well";
  styles["grey_box"]["fixedWidth"] = 250;
  styles["grey_box"]["fixedHeight"] = 250;
  json& tile = styles["objectHolder_box_blue"];
  tile["font"] = kBold;
  tile["fontSize"] = 140;
  tile["padding"] = offset(0, 0, 0, 12);  // the tile's rim is below its face

  styles["parentgate_keys"] = textStyle(kRegular, 40, "MiddleCenter", kInk);
  styles["parentgate_keys"]["hover"] = state("UI/parentgate/hover", kInk);
  styles["parentgate_keys"]["active"] = state("UI/parentgate/hover", kInk);
  styles["parentgate_question"] = textStyle(kBold, 62, "MiddleCenter", kWhite);
  styles["parentgate_question"]["wordWrap"] = true;
  styles["parentgate_answer"] = textStyle(kBold, 96, "MiddleCenter", colour(0, 0, 0));
  styles["findbooks-title2"] = textStyle(kBold, 80, "MiddleCenter", kWhite);
  styles["findbooks-title"] = textStyle(kRegular, 64, "MiddleCenter", kWhite);
  styles["findbooks-title"]["wordWrap"] = true;

  return {{"font", kRegular}, {"fontSize", 40}, {"styles", styles}};
}

void addStyleSheet(const Pack& pack, Jobs& jobs) {
  jobs.add("interface skin.json", [&pack] {
    const fs::path file = pack.out / "skin.json";
    if (!upToDate(pack, {file})) writeText(file, skinSheet().dump(2) + "\n");
  });
  jobs.add("interface scene.json", [&pack] {
    const fs::path file = pack.out / "scene.json";
    if (!upToDate(pack, {file})) writeText(file, sceneSetup().dump(2) + "\n");
  });
  for (const auto& [source, name] : {std::pair{pack.font, kRegular}, {pack.fontBold, kBold}}) {
    jobs.add(std::string("interface ") + name, [&pack, source = source, name = name] {
      const fs::path file = pack.out / name;
      if (upToDate(pack, {file}, {source})) return;
      makeParent(file);
      fs::copy_file(source, file, fs::copy_options::overwrite_existing);
    });
  }
}

}  // namespace bookmaker

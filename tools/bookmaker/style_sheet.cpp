// The style sheet (skin.json), the scene setup (scene.json) and the two fonts.
//
// A style whose normal background or text colour the app changes while it runs (the scene
// objects, the spelling picture, the wells, the gate's labels, the popup titles) lists only its
// normal state: the other states then look like normal, so a hovered or pressed object keeps the
// picture the app gave it.
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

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

// The sheet holds exactly the styles the screens name: a style missing here would draw as
// nothing, and one the screens never name is dead weight that drifts from the art.
void checkAgainstCatalogue(const json& styles) {
  std::set<std::string> named, written;
  for (std::string_view name : content::interfaceStyles()) named.emplace(name);
  for (const auto& [name, style] : styles.items()) written.insert(name);
  std::string problems;
  for (const auto& name : named)
    if (!written.contains(name)) problems += " " + name + " (not written)";
  for (const auto& name : written)
    if (!named.contains(name)) problems += " " + name + " (named by no screen)";
  if (!problems.empty()) throw std::logic_error("skin.json does not match the interface catalogue:" + problems);
}

}  // namespace

json skinSheet() {
  json styles;
  for (const auto& button : kButtonPictures) styles[std::string(button.style)] = pictureButton(button.style);

  // The default controls: the default button is invisible (it lies over icons and wide close
  // areas), the label is the e-mail field's text, the box a cream panel.
  styles[content::shared::kButtonStyle] = textStyle(kRegular, 40, "MiddleCenter", kInk);
  json& label = styles[content::shared::kLabelStyle];
  label = textStyle(kRegular, 46, "MiddleLeft", kInk);
  label["padding"] = offset(20, 20, 0, 0);
  label["clipping"] = true;
  json& box = styles[content::shared::kBoxStyle];
  box = textStyle(kRegular, 40, "MiddleCenter", kInk);
  box["normal"]["background"] = std::string(kBoxPanel);
  const double border = kBoxPanelBorder;
  box["border"] = offset(border, border, border, border);
  box["padding"] = offset(24, 24, 16, 16);

  for (const char* name : {content::home::kPlayMoreStyle, content::home::kPrivacyStyle, content::options::kStepStyle})
    styles[name] = glowButton();

  // The sentence strip: Andika for beginning readers; words are grey until spelled.
  json& word = styles[content::scenePage::kSentenceWordStyle];
  word = textStyle(kRegular, 120, "MiddleCenter", kGrey);
  word["padding"] = offset(6, 6, 16, 16);
  word["active"] = state("", rgb(0xF2643F));
  styles[content::scenePage::kSceneObjectStyle] =
      textStyle(kRegular, 120, "MiddleCenter", colour(0.9647059, 0.2627451, 0.007843138));
  // The spelling picture or text strip, the wells and the tiles.
  json& strip = styles[content::spelling::kPictureStyle];
  strip = textStyle(kRegular, 145, "MiddleCenter", kInk);
  strip["padding"] = offset(30, 30, 0, 0);
  json& well = styles[content::spelling::kWellStyle];
  well = textStyle(kRegular, 150, "MiddleCenter", colour(0.8, 0.8, 0.8));
  well["normal"]["background"] = content::spelling::kLetterWell.path;
  well["fixedWidth"] = content::spelling::kLetterWell.width;
  well["fixedHeight"] = content::spelling::kLetterWell.height;
  json& tile = styles[content::spelling::kTileStyle];
  tile["font"] = kBold;
  tile["fontSize"] = 140;
  tile["padding"] = offset(0, 0, 0, 12);  // the tile's rim is below its face

  json& key = styles[content::parentGate::kKeyStyle];
  key = textStyle(kRegular, 40, "MiddleCenter", kInk);
  key["hover"] = state(content::parentGate::kKeyHover.path, kInk);
  key["active"] = state(content::parentGate::kKeyHover.path, kInk);
  json& question = styles[content::parentGate::kQuestionStyle];
  question = textStyle(kBold, 62, "MiddleCenter", kWhite);
  question["wordWrap"] = true;
  styles[content::parentGate::kAnswerStyle] = textStyle(kBold, 96, "MiddleCenter", colour(0, 0, 0));
  styles[content::newsletter::kHeadingStyle] = textStyle(kBold, 80, "MiddleCenter", kWhite);
  json& message = styles[content::newsletter::kMessageStyle];
  message = textStyle(kRegular, 64, "MiddleCenter", kWhite);
  message["wordWrap"] = true;

  // The children's names under their avatars, and the list's questions and notes.
  json& name = styles[content::children::kNameStyle];
  name = textStyle(kBold, 56, "MiddleCenter", kInk);
  name["clipping"] = true;
  json& note = styles[content::children::kMessageStyle];
  note = textStyle(kRegular, 54, "MiddleCenter", kInk);
  note["wordWrap"] = true;
  // The progress view: plain ink on the options screen's paper; its button a panel with its words.
  styles[content::progressView::kTitleStyle] = textStyle(kBold, 72, "MiddleCenter", kInk);
  styles[content::progressView::kHeadingStyle] = textStyle(kBold, 46, "MiddleLeft", kInk);
  styles[content::progressView::kTextStyle] = textStyle(kRegular, 42, "MiddleLeft", kInk);
  json& small = styles[content::progressView::kSmallStyle];
  small = textStyle(kRegular, 30, "MiddleCenter", kInk);
  small["clipping"] = true;
  json& saveButton = styles[content::progressView::kButtonStyle];
  saveButton = styles[content::shared::kBoxStyle];
  saveButton["font"] = kBold;
  saveButton["fontSize"] = 52;
  saveButton["active"] = state(std::string(kBoxPanel), rgb(0xF2643F));

  checkAgainstCatalogue(styles);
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

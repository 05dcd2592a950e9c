/*
 * Parses scene.json strictly into a scene: unknown keys at the top level, in nodes or in objects,
 * and values of the wrong type, stop the load with a message giving their place in the file.
 * loadSceneSetup fills a separate SceneSetup, then checks scroll bar names and fits the strips
 * once the whole tree is known, and only then moves the result into the caller's. The helpers
 * report errors by throwing, and loadSceneSetup turns those exceptions into the error text and a
 * false result. loadSceneSetupFile adds reading the text from the content pack.
 */
#include "scene_setup.hpp"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/gui/checked_json.hpp"

namespace lumora::setup {

namespace {

using nlohmann::json;
using namespace checked_json;

// The element reads after the check rely on fail throwing; `where` is the path shown in the
// message.
Vec2 pair(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2) fail(where, "expected [x, y]");
  return {number(v[0], where), number(v[1], where)};
}

Vec3 triple(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) fail(where, "expected [x, y, z]");
  return {number(v[0], where), number(v[1], where), number(v[2], where)};
}

// These are the names CanvasTree::scaleCanvas acts on. A name added here without a branch there
// would load and then do nothing.
const std::set<std::string> kComponents{"adjustBannerScrollView", "adjustBooksAndAppsScrollView"};

// The strips are a few levels deep; a file nested thousands deep would run the recursive walks
// of the tree (reading, fitting, drawing, hit tests) out of stack.
constexpr int kMaxNodeDepth = 32;

// Nodes live on the heap, so the raw parent pointers stay valid while the unique_ptrs move into
// their lists. Depth starts at 1 for a top node: 32 levels load and the 33rd is refused.
std::unique_ptr<CanvasNode> parseNode(const json& v, const std::string& where, CanvasNode* parent, int depth = 1) {
  if (depth > kMaxNodeDepth) fail(where, "nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
  if (!v.is_object()) fail(where, "expected a node object");
  if (!v.contains("name")) fail(where, "a node needs a \"name\"");
  auto node = std::make_unique<CanvasNode>();
  node->parent = parent;
  // The name is read ahead of the other keys so that their errors can include it, as in
  // "canvasHolder[1] (strip).size".
  node->name = text(v["name"], where + ".name");
  const std::string at = where + " (" + node->name + ")";
  // nlohmann::json iterates its keys in sorted order, not file order, so a rule that spans two
  // keys has to wait until the loop is done.
  for (const auto& [key, item] : v.items()) {
    const std::string k = at + "." + key;
    if (key == "name") continue;
    if (key == "active") node->active = boolean(item, k);
    else if (key == "size") node->sizeDelta = pair(item, k);
    else if (key == "anchor") node->anchor = pair(item, k);
    else if (key == "pivot") node->pivot = pair(item, k);
    else if (key == "position") node->anchoredPosition = pair(item, k);
    else if (key == "picture") node->picture = text(item, k);
    else if (key == "call") node->call = text(item, k);
    else if (key == "arg") node->callArg = integer(item, k);
    else if (key == "horizontalScroll") node->horizontalScroll = boolean(item, k);
    else if (key == "scrollBar") node->scrollBar = text(item, k);
    else if (key == "component") {
      node->component = text(item, k);
      if (!kComponents.contains(node->component)) fail(k, "unknown component \"" + node->component + "\"");
    } else if (key == "children") {
      if (!item.is_array()) fail(k, "expected a list of nodes");
      for (std::size_t i = 0; i < item.size(); ++i)
        node->children.push_back(parseNode(item[i], k + "[" + std::to_string(i) + "]", node.get(), depth + 1));
    } else {
      fail(k, "unknown key");
    }
  }
  // Dragging and layout take the first child of a scroll view as its content without checking that
  // it exists.
  if (node->horizontalScroll && node->children.empty()) fail(at, "a scroll view needs its content as first child");
  return node;
}

// Adds the object to the list before reading its keys; if one of them fails, the caller throws the
// whole list away.
void parseObject(const json& v, const std::string& where, const SceneFactories& factories, Resources& resources,
                 SceneObjects& objects) {
  if (!v.is_object() || !v.contains("name")) fail(where, "expected an object with a \"name\"");
  const std::string name = text(v["name"], where + ".name");
  // Objects are looked up by name, so a second one with the same name is refused.
  if (objects.find(name)) fail(where, "a second object named \"" + name + "\"");
  SceneObject& object = objects.add(name);
  const std::string at = where + " (" + name + ")";
  // Clip and volume are collected here and applied after the loop, because the channel they belong
  // to is made only then.
  std::string clip;
  float volume = 1;
  for (const auto& [key, item] : v.items()) {
    const std::string k = at + "." + key;
    if (key == "name") continue;
    if (key == "audioChannels") {
      const int count = integer(item, k);
      if (count < 0 || count > 64) fail(k, "expected 0 to 64 channels");
      // Calling an empty std::function would throw an exception that loadSceneSetup does not
      // catch, so the maker is tested first. A count of 0 needs no maker.
      if (count > 0 && !factories.audioChannel) fail(k, "no audio channels can be made here");
      for (int i = 0; i < count; ++i) object.audioChannels.push_back(factories.audioChannel());
    } else if (key == "film") {
      // A false value is accepted and makes no player.
      if (boolean(item, k)) {
        if (!factories.filmPlayer) fail(k, "no film player can be made here");
        object.film = factories.filmPlayer();
      }
    } else if (key == "renderer") {
      object.rendererEnabled = boolean(item, k);
    } else if (key == "active") {
      object.active = boolean(item, k);
    } else if (key == "position") {
      object.localPosition = triple(item, k);
    } else if (key == "scale") {
      object.localScale = triple(item, k);
    } else if (key == "audioClip") {
      clip = text(item, k);
    } else if (key == "volume") {
      volume = number(item, k);
    } else {
      fail(k, "unknown key");
    }
  }
  if (!clip.empty()) {
    // An object with its own clip (the click sound) gets one more channel holding it.
    if (!factories.audioChannel) fail(at, "no audio channels can be made here");
    // This channel comes after the plain ones: with "audioChannels" 2, those have index 0 and 1
    // and the clip's channel has index 2. The volume is limited to 0 to 1, so 1.5 becomes 1;
    // without a clip it is not used.
    AudioChannel* channel = factories.audioChannel();
    channel->setClip(resources.clip(clip));
    channel->setVolume(clamp01(volume));
    object.audioChannels.push_back(channel);
  }
}

// [{"when": "UI/scenes/a/background-bw", "pictures": ["Zent1_1st Frames/a", "UI/scenes/a/*-color-*"]}, ...]
std::vector<PrefetchRule> parsePrefetch(const json& item, const std::string& at) {
  // Keeps rules and patterns in file order. Patterns are stored as text, with no matching against
  // pictures here; an empty list is valid and gives no rules.
  if (!item.is_array()) fail(at, "expected a list");
  std::vector<PrefetchRule> rules;
  for (std::size_t i = 0; i < item.size(); ++i) {
    const std::string where = at + "[" + std::to_string(i) + "]";
    const json& rule = item[i];
    if (!rule.is_object() || !rule.contains("when") || !rule.contains("pictures"))
      fail(where, "expected {\"when\": picture, \"pictures\": [patterns]}");
    PrefetchRule parsed;
    parsed.when = text(rule["when"], where + ".when");
    const json& pictures = rule["pictures"];
    if (!pictures.is_array()) fail(where + ".pictures", "expected a list");
    for (std::size_t j = 0; j < pictures.size(); ++j)
      parsed.pictures.push_back(text(pictures[j], where + ".pictures[" + std::to_string(j) + "]"));
    rules.push_back(std::move(parsed));
  }
  return rules;
}

// A wrong name would otherwise go unnoticed: scrollValue gives 0 for an unknown bar and a drag
// finds nothing to write, so the strip would never move.
void checkBars(const CanvasNode& node, const std::set<std::string>& bars) {
  if (!node.scrollBar.empty() && !bars.contains(node.scrollBar))
    fail("node " + node.name, "scroll bar \"" + node.scrollBar + "\" is not in scrollBars");
  for (const auto& child : node.children) checkBars(*child, bars);
}

// Goes from the top down because scaleCanvas takes its width from the parent, which must have its
// final size by then.
void fitAll(CanvasTree& tree, CanvasNode& node) {
  if (!node.component.empty()) tree.scaleCanvas(node);
  for (auto& child : node.children) fitAll(tree, *child);
}

}  // namespace

bool loadSceneSetup(const std::string& source, const SceneFactories& factories, Resources& resources,
                    Vec2 screenSize, SceneSetup& setup, std::string& error) {
  SceneSetup built;
  try {
    const json root = json::parse(source);
    if (!root.is_object()) fail("scene", "expected an object at the top");
    // Checked up front because the loop below sees only keys that are present. Other top-level
    // keys may be left out and keep their defaults.
    for (const char* required : {"objects", "canvasHolder", "clickMask"})
      if (!root.contains(required)) fail(required, "missing");
    std::set<std::string> barNames;
    for (const auto& [key, item] : root.items()) {
      if (key == "totalScenes") {
        built.settings.totalScenes = integer(item, key);
        if (built.settings.totalScenes < 1) fail(key, "must be at least 1");
      } else if (key == "font1") {
        built.settings.font1 = text(item, key);
      } else if (key == "font2") {
        built.settings.font2 = text(item, key);
      } else if (key == "objects") {
        if (!item.is_array()) fail(key, "expected a list");
        for (std::size_t i = 0; i < item.size(); ++i)
          parseObject(item[i], "objects[" + std::to_string(i) + "]", factories, resources, built.objects);
      } else if (key == "canvasHolder") {
        // The app uses positions 1 and 3, counted from 0, so a shorter list could not hold the
        // second strip.
        if (!item.is_array() || item.size() < 4)
          fail(key, "expected a list of at least 4 nodes (1: banner strip, 3: books-and-apps strip)");
        for (std::size_t i = 0; i < item.size(); ++i)
          built.canvases.addHolder(parseNode(item[i], "canvasHolder[" + std::to_string(i) + "]", nullptr));
      } else if (key == "clickMask") {
        built.canvases.setClickMask(parseNode(item, key, nullptr));
      } else if (key == "scrollBars") {
        if (!item.is_array()) fail(key, "expected a list of names");
        for (std::size_t i = 0; i < item.size(); ++i) {
          const std::string name = text(item[i], key + "[" + std::to_string(i) + "]");
          // A repeated name is harmless: the set keeps one copy and addBar returns the bar it
          // already has.
          barNames.insert(name);
          built.canvases.addBar(name);
        }
      } else if (key == "prefetch") {
        built.prefetch = parsePrefetch(item, key);
      } else {
        fail(key, "unknown key");
      }
    }
    // Waits for the end of the loop, since "canvasHolder" sorts before "scrollBars" and the bar
    // names are not known while the nodes are read.
    for (CanvasNode* node : built.canvases.holder()) checkBars(*node, barNames);
    // Must come before fitting, or the strips would be sized for the default 2048 x 1536. At 1920
    // x 1080 the visible canvas is about 2730.7 units wide, and a fitted top-level strip gets that
    // width.
    built.canvases.setScreenSize(screenSize);
    for (CanvasNode* node : built.canvases.holder()) fitAll(built.canvases, *node);
  } catch (const json::exception& e) {
    error = "not valid JSON: " + errorText(e);
    return false;
  } catch (const FileError& e) {
    error = e.message;
    return false;
  }
  // Nothing in `setup` is touched before this point, which is what keeps it unchanged on failure.
  setup.objects = std::move(built.objects);
  setup.settings = std::move(built.settings);
  setup.prefetch = std::move(built.prefetch);
  auto onButton = std::move(setup.canvases.onButton);  // whoever listens keeps listening
  // The assignment also replaces onButton with that of `built`, where no listener was set, hence
  // the detour through a local. Nodes keep their addresses in the move, so parent and holder
  // pointers still hold, and a press in progress on the old tree is dropped with it.
  setup.canvases = std::move(built.canvases);
  setup.canvases.onButton = std::move(onButton);
  return true;
}

bool loadSceneSetupFile(Resources& resources, const SceneFactories& factories, Vec2 screenSize, SceneSetup& setup,
                        std::string& error) {
  std::string source;
  if (!resources.readText("scene.json", source)) {
    error = "scene.json: missing from the content pack";
    return false;
  }
  // On failure `error` already holds the detail, and the file name is put in front of it.
  if (loadSceneSetup(source, factories, resources, screenSize, setup, error)) return true;
  error = "scene.json: " + error;
  return false;
}

}  // namespace lumora::setup

// Drives one UI on the headless platform the way the host does: a small content pack and a data
// folder of its own in a fresh temporary folder, frames of 1/60 s through the host's own loop
// (main/host_loop.hpp), touches and the back key as real input, and the platform's recorders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui.hpp"
#include "platform/gui/drawn.hpp"
#include "platform/headless/headless_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::testing {

struct HarnessOptions {
  Vec2 screen{2048, 1536};
  std::string deviceModel = "iPad8,1";
  std::map<std::string, std::string> dataFiles;  // files present in the data folder before start-up
  bool dataFolderWritable = true;                // false: the data folder path is taken by a file
  bool homeFilm = false;                         // the pack carries a short home film and scene films
  bool interfacePictures = false;                // the pack carries a stand-in for every interface picture
  bool start = true;                             // run UI::start() in the constructor
  std::filesystem::path pack;                    // a built content pack to run on instead of the tiny one
  std::uint32_t seed = 0;                        // of the app's random numbers
  Settings settings;                             // what the settings file gave

  HarnessOptions& withScreen(Vec2 pixels) { return screen = pixels, *this; }
  HarnessOptions& withDeviceModel(std::string model) { return deviceModel = std::move(model), *this; }
  HarnessOptions& withDataFile(const std::string& name, std::string text) { return dataFiles[name] = std::move(text), *this; }
  HarnessOptions& withUnwritableDataFolder() { return dataFolderWritable = false, *this; }
  HarnessOptions& withFilms() { return homeFilm = true, *this; }
  HarnessOptions& withInterfacePictures() { return interfacePictures = true, *this; }
  HarnessOptions& withoutStart() { return start = false, *this; }
  HarnessOptions& withPack(std::filesystem::path folder) { return pack = std::move(folder), *this; }
  HarnessOptions& withSeed(std::uint32_t s) { return seed = s, *this; }
  HarnessOptions& withSettings(Settings s) { return settings = std::move(s), *this; }
};

class UiHarness {
 public:
  explicit UiHarness(HarnessOptions options = {});
  ~UiHarness();
  UiHarness(const UiHarness&) = delete;
  UiHarness& operator=(const UiHarness&) = delete;

  UI& ui();
  Platform& platform();

  void frame(int count = 1);
  void frames(int count, double seconds);  // frames of `seconds` each, as a slow device makes them
  void waitSeconds(double seconds);  // frames of 1/60 s until the time has passed
  // The GUI passes of a frame (layout, then repaint), `times` over, without the frame's tick,
  // routines or time: as the GUI draws a frame again. Drawing must change no state.
  void drawAgain(int times = 1);

  // Screen pixels, origin top-left; each then runs one frame.
  void down(Vec2 at, int finger = 0);
  void move(Vec2 at, int finger = 0);
  void up(Vec2 at, int finger = 0);
  void back();
  void tap(Vec2 at);  // down, then up at the same place

  // What the last repaint pass drew (platform/gui/drawn.hpp), and taps at it as a child would.
  // A tap lands in the middle of the visible part of the top-most match and returns where it
  // landed; when nothing of that name shows it throws, listing what the pass did draw.
  gui::DrawnView drawn() const;
  std::optional<gui::DrawnPicture> drawnPicture(const std::string& path) const;  // the top-most that shows
  std::vector<std::string> textsDrawn() const;  // lines in drawing order
  Vec2 tapPicture(const std::string& path);
  Vec2 tapText(const std::string& text);
  Vec2 tapButton(const std::string& caption);  // the button whose caption is that
  Vec2 tapButtonWithStyle(const std::string& style);  // for buttons without a caption

  nlohmann::json state() const { return m_ui->stateJson(); }
  void set(const std::string& field, const nlohmann::json& value);
  void call(const std::string& operation, const std::vector<nlohmann::json>& args = {});

  // Recorders.
  AudioChannel& channel(int index);
  FilmPlayer& film();
  SceneObject& object(const std::string& name);
  Vec2 canvasCentre(const std::string& name) const;  // screen pixels of a canvas strip node's centre
  bool quitRequested() const;
  bool keepAwake() const;
  int memoryCollections() const;
  std::vector<std::string> analyticsEvents() const;  // event names in order
  std::vector<std::string> linksOpened() const;      // addresses handed to the system, in order
  HeadlessHttp& http();                              // requests made, and answers to script
  int reviewRequests() const;
  std::vector<long> reviewLaunches() const;
  void failReviewRequests(bool fail);

  std::filesystem::path dataFolder() const { return m_data; }
  bool dataFileExists(const std::string& name) const;
  std::string readDataFile(const std::string& name) const;
  void writeDataFile(const std::string& name, const std::string& text) const;

  static std::string lines48(const std::map<int, std::string>& overrides = {});  // 48 "0" lines with some replaced (1-based)

 private:
  struct Host;
  Vec2 tapShowing(const Rect* visible, const std::string& what, const gui::DrawnView& view);
  TempFolder m_root;  // removed after the UI and the platform are gone
  std::filesystem::path m_pack, m_data;
  std::unique_ptr<Host> m_host;
  std::unique_ptr<UI> m_ui;
};

}  // namespace lumora::testing

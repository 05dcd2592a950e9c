// The headless backend's device, links and HTTP: recorders instead of the system.
//  - HeadlessDevice: a fixed screen size (--screen, 2048x1536 by default), the model text of
//    --device-model, a quit flag the host polls, memory trim through the resources.
//  - RecordingLinks: every address the app asks to open is recorded, none is opened; the link
//    filter of every backend judges it first, so a refused one is recorded as refused.
//  - HeadlessHttp: no network. Each request is recorded and answered on a later frame with the
//    response a test scripted (at the poll it asked for), or as a failed transfer ("no network in
//    headless runs").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/resources.hpp"
#include "platform/services.hpp"

namespace lumora {

class HeadlessDevice final : public Device {
 public:
  HeadlessDevice(Vec2 screen, std::string model, Resources& resources)
      : m_screen(screen), m_model(std::move(model)), m_resources(resources) {}

  Vec2 screenSize() const override { return m_screen; }
  std::string model() const override { return m_model; }
  void setKeepAwake(bool keepAwake) override { m_keepAwake = keepAwake; }
  void quit() override { m_quit = true; }
  void collectMemory() override {
    ++m_collections;
    m_resources.trimUnused();
  }

  bool quitRequested() const { return m_quit; }
  bool keepAwake() const { return m_keepAwake; }
  int collections() const { return m_collections; }

 private:
  Vec2 m_screen;
  std::string m_model;
  Resources& m_resources;
  bool m_keepAwake = false;
  bool m_quit = false;
  int m_collections = 0;
};

class RecordingLinks final : public Links {
 public:
  struct Asked {
    std::string address;
    std::string refusal;  // why the desktop would not open it; "" when it would
  };
  void open(const std::string& address) override;
  // Every address asked for, in order, repeats included.
  const std::vector<Asked>& asked() const { return m_asked; }
  // Of those, the ones the desktop would open.
  std::vector<std::string> opened() const;

 private:
  std::vector<Asked> m_asked;
};

class HeadlessHttp final : public Http {
 public:
  Pending<HttpResponse> get(const HttpRequest& request) override;
  // Host side, once per frame: answers the requests made before this call.
  void poll();

  // Answers the next request with `response` (queued in order) at the `polls`-th poll after it
  // was made; unscripted requests fail at the next poll.
  void script(HttpResponse response, int polls = 1) { m_scripted.push_back({std::move(response), polls}); }
  // Requests made, in order. They may carry credentials: tests read them, logs never do.
  const std::vector<HttpRequest>& requested() const { return m_requested; }

 private:
  struct Answer {
    HttpResponse response;
    int polls = 1;  // polls still to come before it is given
  };
  std::vector<HttpRequest> m_requested;
  std::vector<Answer> m_scripted;
  std::vector<std::pair<Pending<HttpResponse>, Answer>> m_due;
};

}  // namespace lumora

/*
 * Keeps one set of declared codes and one of opened codes behind a single mutex, and loads SVG
 * drawings on demand. render() goes through open(), which checks the first set, adds to the second
 * and then parses the file; neverOpened() is the difference between the two. The folder is read
 * without the lock, so useFolder() has to come before any thread draws.
 */
#include "drawings.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>

namespace bookmaker::drawings {
namespace {

std::filesystem::path g_folder;
std::mutex g_lock;
std::set<std::string, std::less<>> g_declared;
std::set<std::string, std::less<>> g_opened;

struct HandleDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Throws when rsvg reports an error (and frees the error).
void check(bool ok, GError* error, const std::string& what) {
  if (ok) return;
  // The text is copied out first because freeing the error frees its message too.
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  throw std::runtime_error(what + ": " + message);
}

// The parsed drawing, kept per worker thread: a handle is never shared between threads.
RsvgHandle* open(std::string_view code, bool colour) {
  // Index 1 holds the colour drawings and index 0 the black ones, so one code can be cached in
  // both variants.
  thread_local std::map<std::string, Handle, std::less<>> handles[2];
  auto& cache = handles[colour ? 1 : 0];
  // A hit skips the lock and the check: codes are never removed from g_declared, so one that
  // passed once on this thread still would.
  if (auto found = cache.find(code); found != cache.end()) return found->second.get();
  {
    // The lock covers just the two sets; parsing happens after it is released, so workers do not
    // wait for each other's files.
    std::lock_guard guard(g_lock);
    if (!g_declared.contains(code))
      throw std::logic_error("drawing " + std::string(code) + " is used but not declared for the credits");
    // Noted before the file is read, and without the variant: drawing either the colour or the
    // black form counts as opened.
    g_opened.emplace(code);
  }
  const auto file = fileOf(code, colour);
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  check(handle != nullptr, error, "cannot read drawing " + file.string());
  return cache.emplace(std::string(code), Handle(handle)).first->second.get();
}

}  // namespace

void useFolder(const std::filesystem::path& openmoji) { g_folder = openmoji; }

std::filesystem::path fileOf(std::string_view code, bool colour) {
  // For example "1F466" in colour gives <folder>/color/svg/1F466.svg.
  return g_folder / (colour ? "color" : "black") / "svg" / (std::string(code) + ".svg");
}

void declare(std::string_view code) {
  std::lock_guard guard(g_lock);
  g_declared.emplace(code);
}

void render(cairo_t* cr, std::string_view code, bool colour, const RsvgRectangle& viewport) {
  GError* error = nullptr;
  check(rsvg_handle_render_document(open(code, colour), cr, &viewport, &error), error,
        "cannot draw " + fileOf(code, colour).string());
}

std::vector<std::string> declared() {
  std::lock_guard guard(g_lock);
  return {g_declared.begin(), g_declared.end()};
}

std::vector<std::string> neverOpened() {
  std::lock_guard guard(g_lock);
  std::vector<std::string> unused;
  for (const auto& code : g_declared)
    if (!g_opened.contains(code)) unused.push_back(code);
  return unused;
}

}  // namespace bookmaker::drawings

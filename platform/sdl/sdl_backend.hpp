// The desktop backend: the platform interfaces over SDL2, SDL2_mixer and libcurl.
//
// Supported:
//  - a resizable window (default 1024x768, --window WxH, --fullscreen, F11 toggles desktop
//    fullscreen) with a vsync'd accelerated renderer, software rendering as the fallback
//  - high-DPI output: pointer positions are converted to renderer pixels
//  - input: the left mouse button as finger 0, real touch screens as fingers (the first finger
//    down takes the lowest free number), pointer events for the GUI passes, wheel scrolling,
//    Escape and the Android back key as the back key
//  - audio channels on SDL2_mixer with an exact playback position (bytes that left the mixer);
//    without a sound device they play on a silent device and still keep time
//  - links through SDL_OpenURL for https, http, mailto and market addresses only
//  - HTTPS GET over libcurl, polled each frame, certificates and host names checked
//  - keep-awake (screen saver off), quit, memory trim through the resources
// Not supported:
//  - other mouse buttons, keyboard text input, game controllers (ignored)
//  - plain http, redirects away from https, other URL schemes for requests (refused, logged)
//  - links with other schemes (refused with a log line)
//  - the store's review service and analytics upload: not part of this backend
//  - safe areas, orientation locking (the app is landscape; a portrait window is cropped)
#pragma once

#include "platform/sdl/audio_channel.hpp"
#include "platform/sdl/device.hpp"
#include "platform/sdl/events.hpp"
#include "platform/sdl/http.hpp"
#include "platform/sdl/links.hpp"
#include "platform/sdl/window.hpp"

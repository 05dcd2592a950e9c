// The yardstick for the app's start-up and memory: the least an SDL program does to show a frame.
// It opens a window (800x600, or the size its argument gives, "1024x768") with a renderer,
// presents one cleared frame, says so on stderr and waits to be ended.
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
  int width = 800, height = 600;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) return 1;
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "lumora: first frame shown\n");
  for (SDL_Event e;;)
    if (SDL_WaitEvent(&e) && e.type == SDL_QUIT) break;
  SDL_Quit();
  return 0;
}

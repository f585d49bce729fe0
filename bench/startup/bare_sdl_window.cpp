// The reference for the start-up benchmark: the least an SDL2 program does to
// show a picture. It opens a 632x428 window, fills its window surface with one
// colour, presents that one frame and then sleeps on the event queue until the
// window is closed.
#include <SDL.h>

int main(int /*argc*/, char* /*argv*/[]) {
    // The window surface is plain memory sent to the X server; without this
    // hint SDL would back it with an OpenGL renderer and texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Bare SDL window", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 632, 428, 0);
    if (!window) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return 1;
    // The set-up dialog's panel colour, so the probe sees the frame the same way.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 240, 212));
    SDL_UpdateWindowSurface(window);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) break;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

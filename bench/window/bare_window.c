/* The peer the window's figures are held to: a bare SDL program that opens a window of the
 * game's size, presents one cleared frame and waits, drawing nothing more, until --quit-after
 * seconds have passed (the game's other options are ignored). It picks its renderer as the game
 * does (SDL's software renderer without a GPU device), so both pay for the same drawing path.
 * window_figures.py --bare-window builds it and measures it beside the game. */
#include <SDL.h>
#include <dirent.h>
#include <stdlib.h>
#include <string.h>

static int gpuDevicePresent(void)
{
    DIR* dir = opendir("/dev/dri");
    if (!dir)
        return 0;
    int found = 0;
    for (struct dirent* e; !found && (e = readdir(dir));)
        found = strncmp(e->d_name, "card", 4) == 0 || strncmp(e->d_name, "renderD", 7) == 0;
    closedir(dir);
    return found;
}

int main(int argc, char** argv)
{
    double quitAfter = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (strcmp(argv[i], "--quit-after") == 0)
            quitAfter = atof(argv[i + 1]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 800,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return 1;
    SDL_Renderer* renderer = NULL;
    if (gpuDevicePresent() && !getenv("LIBGL_ALWAYS_SOFTWARE"))
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint64 end = SDL_GetTicks64() + (Uint64)(quitAfter * 1000.0);
    for (SDL_Event e;;) {
        const Uint64 now = SDL_GetTicks64();
        if (now >= end)
            break;
        if (SDL_WaitEventTimeout(&e, (int)(end - now)) && e.type == SDL_QUIT)
            break;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

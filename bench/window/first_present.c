/* Preloaded into the game by window_figures.py: writes the CLOCK_MONOTONIC time at which the
 * first SDL_RenderPresent returned to the file named by VARNEL_FIRST_PRESENT_FILE, so the
 * start time can be taken from outside, for any build, without a line of game code. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*PresentFn)(void*);

void SDL_RenderPresent(void* renderer)
{
    static PresentFn real;
    static int done;
    if (!real)
        real = (PresentFn)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (done)
        return;
    done = 1;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const char* path = getenv("VARNEL_FIRST_PRESENT_FILE");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (f) {
        fprintf(f, "%.6f\n", (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9);
        fclose(f);
    }
}

/* Preloaded into the game by dead_display.sh: on the 60th buffer swap it
 * asks the X server to free a pixmap that does not exist, the kind of stray
 * request a broken GL driver makes mid-game. The server answers with an X
 * error, which the game must report and stop on (exit 1) instead of letting
 * Xlib end it. */
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*swap)(SDL_Window*);
    static int swaps;
    if (!swap) swap = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (++swaps == 60) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
            XFreePixmap(info.info.x11.display, 0x1234567);
            XSync(info.info.x11.display, False);
        }
    }
    swap(window);
}

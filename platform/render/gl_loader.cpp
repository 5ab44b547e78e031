// Loading the GL function pointers through SDL.
#include "platform/render/gl_loader.h"

#include <SDL.h>

namespace engine::gl {

// Defines each GL function pointer as null and fills them by name in Load, which stops at the
// first one that cannot be found.
#define GAME_GL_DEFINE(name, type) PFNGL##type##PROC name = nullptr;
GAME_GL_FUNCTIONS(GAME_GL_DEFINE)
#undef GAME_GL_DEFINE

bool Load(const char** missing) {
// The pointers before the missing one stay loaded and the rest keep their earlier value.
#define GAME_GL_LOAD(name, type)                                                       \
    name = reinterpret_cast<PFNGL##type##PROC>(SDL_GL_GetProcAddress("gl" #name));     \
    if (!name) {                                                                       \
        if (missing) *missing = "gl" #name;                                            \
        return false;                                                                  \
    }
    GAME_GL_FUNCTIONS(GAME_GL_LOAD)
#undef GAME_GL_LOAD
    return true;
}

}  // namespace engine::gl

/*
 * Calls the page's flushSaves hook, doing nothing when none is defined.
 */
#include "platform/io/web_saves.h"

#include <emscripten.h>

namespace engine {

void StoreSavesInBrowser() {
    EM_ASM({
        if (Module['flushSaves']) Module['flushSaves']();
    });
}

}  // namespace engine

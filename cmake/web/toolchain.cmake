# The browser build: emscripten's own toolchain, plus the folder where
# scripts/web installs the libraries built from source (SDL2, Bullet, ImGui,
# stb) and the header-only ones copied from the system (GLM, nlohmann-json).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(GAME_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../../build/web-deps/prefix")
get_filename_component(GAME_WEB_PREFIX "${GAME_WEB_PREFIX}" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH "${GAME_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "/")
set(ENV{PKG_CONFIG_LIBDIR} "${GAME_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
include_directories(SYSTEM "${GAME_WEB_PREFIX}/include")
# The game throws and catches (file and JSON errors): the browser build keeps C++ exceptions on.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# Standard headers this toolchain's C++ library lacks, made from what it has.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/include")
# SDL2 built from Debian's source, not emscripten's own SDL2 port (another version).
set(SDL2_DIR "${GAME_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 for the browser" FORCE)
set(nlohmann_json_DIR "${GAME_WEB_PREFIX}/share/cmake/nlohmann_json" CACHE PATH "nlohmann-json" FORCE)

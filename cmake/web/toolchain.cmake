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

# The browser build's libraries that no emscripten port gives us in the
# versions the desktop game uses: Bullet's three core libraries, Dear ImGui
# with its SDL2 and OpenGL ES 3 backends, and stb's image reader and writer.
# Built from Debian's own sources by scripts/web and installed with pkg-config
# files under the names the game's CMake files look for, so the same
# pkg_check_modules calls find them.
#   -DBULLET_SRC=... -DIMGUI_SRC=... -DSTB_INCLUDE=... -DSDL2_PREFIX=...
cmake_minimum_required(VERSION 3.25)
project(GameWebDeps LANGUAGES C CXX)
set(CMAKE_CXX_STANDARD 17)

# ---- Bullet: LinearMath, BulletCollision, BulletDynamics
foreach(part LinearMath BulletCollision BulletDynamics)
  file(GLOB_RECURSE sources ${BULLET_SRC}/src/${part}/*.cpp)
  add_library(${part} STATIC ${sources})
  target_include_directories(${part} PRIVATE ${BULLET_SRC}/src)
  target_compile_options(${part} PRIVATE -w)
  install(TARGETS ${part} ARCHIVE DESTINATION lib)
endforeach()
install(DIRECTORY ${BULLET_SRC}/src/ DESTINATION include/bullet FILES_MATCHING PATTERN "*.h")

# ---- stb: the implementations the desktop takes from libstb.so
file(WRITE ${CMAKE_BINARY_DIR}/stb_impl.c
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
  "#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb_rect_pack.h>\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
add_library(stb STATIC ${CMAKE_BINARY_DIR}/stb_impl.c)
target_include_directories(stb PRIVATE ${STB_INCLUDE})
target_compile_options(stb PRIVATE -w)
install(TARGETS stb ARCHIVE DESTINATION lib)
install(DIRECTORY ${STB_INCLUDE}/ DESTINATION include/stb)

# ---- Dear ImGui with the SDL2 and OpenGL ES 3 backends
add_library(imgui STATIC
  ${IMGUI_SRC}/imgui.cpp ${IMGUI_SRC}/imgui_draw.cpp ${IMGUI_SRC}/imgui_tables.cpp
  ${IMGUI_SRC}/imgui_widgets.cpp ${IMGUI_SRC}/imgui_demo.cpp
  ${IMGUI_SRC}/backends/imgui_impl_sdl.cpp ${IMGUI_SRC}/backends/imgui_impl_opengl3.cpp)
target_include_directories(imgui PRIVATE ${IMGUI_SRC} ${STB_INCLUDE} ${SDL2_PREFIX}/include/SDL2)
target_compile_definitions(imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(imgui PRIVATE -w)
install(TARGETS imgui ARCHIVE DESTINATION lib)
install(FILES ${IMGUI_SRC}/imgui.h ${IMGUI_SRC}/imconfig.h ${IMGUI_SRC}/imgui_internal.h
  ${IMGUI_SRC}/imstb_rectpack.h ${IMGUI_SRC}/imstb_textedit.h ${IMGUI_SRC}/imstb_truetype.h
  DESTINATION include/imgui OPTIONAL)
install(FILES ${IMGUI_SRC}/backends/imgui_impl_sdl.h ${IMGUI_SRC}/backends/imgui_impl_opengl3.h
  ${IMGUI_SRC}/backends/imgui_impl_opengl3_loader.h DESTINATION include/imgui/backends OPTIONAL)

# ---- pkg-config files under the desktop's names
set(pc ${CMAKE_INSTALL_PREFIX}/lib/pkgconfig)
file(WRITE ${CMAKE_BINARY_DIR}/bullet.pc
  "prefix=${CMAKE_INSTALL_PREFIX}\nName: bullet\nDescription: Bullet core\nVersion: ${BULLET_VERSION}\n"
  "Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath\nCflags: -I\${prefix}/include/bullet\n")
file(WRITE ${CMAKE_BINARY_DIR}/stb.pc
  "prefix=${CMAKE_INSTALL_PREFIX}\nName: stb\nDescription: stb\nVersion: 0\n"
  "Libs: -L\${prefix}/lib -lstb\nCflags: -I\${prefix}/include/stb\n")
file(WRITE ${CMAKE_BINARY_DIR}/imgui.pc
  "prefix=${CMAKE_INSTALL_PREFIX}\nName: imgui\nDescription: Dear ImGui\nVersion: ${IMGUI_VERSION}\nRequires: stb\n"
  "Libs: -L\${prefix}/lib -limgui\nCflags: -I\${prefix}/include/imgui -DIMGUI_IMPL_OPENGL_ES3\n")
install(FILES ${CMAKE_BINARY_DIR}/bullet.pc ${CMAKE_BINARY_DIR}/stb.pc ${CMAKE_BINARY_DIR}/imgui.pc DESTINATION lib/pkgconfig)

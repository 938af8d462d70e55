# Libraries the game links. On a phone they are built from their release sources, which
# scripts/build-android.sh unpacks into android/deps/ (see docs/android.md for the versions); a
# Linux build of the glue uses the system's, like the rest of the build.
if(NOT ANDROID)
  return()
endif()
set(MG_ANDROID_DEPS ${CMAKE_CURRENT_LIST_DIR}/deps)
foreach(dep SDL2 bullet3 json stb)
  if(NOT EXISTS ${MG_ANDROID_DEPS}/${dep})
    message(FATAL_ERROR "android/deps/${dep} is missing: run scripts/build-android.sh")
  endif()
endforeach()

# SDL2's own CMake build makes SDL2::SDL2 (libSDL2.so, loaded by SDLActivity).
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${MG_ANDROID_DEPS}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2 EXCLUDE_FROM_ALL)
# find_package(SDL2) in the engine then finds the target that already exists.
file(WRITE ${CMAKE_BINARY_DIR}/deps/sdl2-config/SDL2Config.cmake "# SDL2::SDL2 is built here\n")
set(SDL2_DIR ${CMAKE_BINARY_DIR}/deps/sdl2-config CACHE PATH "" FORCE)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory(${MG_ANDROID_DEPS}/json ${CMAKE_BINARY_DIR}/deps/json EXCLUDE_FROM_ALL)
set(nlohmann_json_DIR ${CMAKE_BINARY_DIR}/deps/json CACHE PATH "" FORCE)

# Bullet: only the three libraries the physics uses; FindBullet looks in BULLET_ROOT.
foreach(opt BUILD_BULLET2_DEMOS BUILD_CPU_DEMOS BUILD_EXTRAS BUILD_OPENGL3_DEMOS BUILD_UNIT_TESTS
            BUILD_PYBULLET INSTALL_LIBS)
  set(${opt} OFF CACHE BOOL "" FORCE)
endforeach()
set(USE_GRAPHICAL_BENCHMARK OFF CACHE BOOL "" FORCE)
add_subdirectory(${MG_ANDROID_DEPS}/bullet3 ${CMAKE_BINARY_DIR}/deps/bullet3 EXCLUDE_FROM_ALL)
set(BULLET_INCLUDE_DIR ${MG_ANDROID_DEPS}/bullet3/src CACHE PATH "" FORCE)
foreach(lib BulletDynamics BulletCollision LinearMath)
  string(TOUPPER ${lib} up)
  set(BULLET_${up}_LIBRARY ${lib} CACHE STRING "" FORCE)
endforeach()

# Debian ships stb_vorbis compiled as libstb; here it is one C file of the stb sources.
enable_language(C)
add_library(stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_vorbis.c)
target_include_directories(stb PUBLIC ${MG_ANDROID_DEPS}/stb ${MG_ANDROID_DEPS})
set(MG_STB_LIBRARY stb CACHE STRING "" FORCE)

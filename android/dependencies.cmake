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

# The engine's find_package calls then find the targets made here: an empty package file
# (with its version) per library stands in for the installed one.
function(mg_provide_package name version)
  set(dir ${CMAKE_BINARY_DIR}/deps/packages/${name})
  file(WRITE ${dir}/${name}Config.cmake "# ${name}: built from android/deps with the game\n")
  file(WRITE ${dir}/${name}ConfigVersion.cmake
       "set(PACKAGE_VERSION ${version})\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
  set(${name}_DIR ${dir} CACHE PATH "" FORCE)
endfunction()

# SDL2's own CMake build makes SDL2::SDL2 (libSDL2.so, which SDLActivity loads first).
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${MG_ANDROID_DEPS}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2 EXCLUDE_FROM_ALL)
mg_provide_package(SDL2 2.26.5)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory(${MG_ANDROID_DEPS}/json ${CMAKE_BINARY_DIR}/deps/json EXCLUDE_FROM_ALL)
mg_provide_package(nlohmann_json 3.11.2)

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

# Debian ships stb_vorbis compiled as libstb; here it is one C file of the stb sources. The
# engine includes stb as <stb/...>, as Debian installs it.
enable_language(C)
include_directories(${MG_ANDROID_DEPS})
add_library(stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_vorbis.c)
set(MG_STB_LIBRARY stb CACHE STRING "" FORCE)

# Cross build for 64-bit ARM Linux with Debian's cross toolchain and multiarch libraries
# (crossbuild-essential-arm64 and the :arm64 -dev packages; scripts/test-arm64.sh installs them).
# Target programs (tests, gtest discovery, the game in the automation scripts) run through
# qemu-user; generators the build runs itself must be built for the build machine instead
# (MG_HOST_SOUNDGEN, see tools/sounds/CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(MG_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${MG_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MG_TRIPLET}-g++)
# Multiarch: the arm64 libraries sit beside the host's under /usr/lib/aarch64-linux-gnu, so the
# search stays in /usr but only in that architecture's folders.
set(CMAKE_LIBRARY_ARCHITECTURE ${MG_TRIPLET})
set(CMAKE_FIND_ROOT_PATH /usr/${MG_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)
find_program(MG_CROSS_PKG_CONFIG ${MG_TRIPLET}-pkg-config)
if(MG_CROSS_PKG_CONFIG)
  set(PKG_CONFIG_EXECUTABLE ${MG_CROSS_PKG_CONFIG} CACHE FILEPATH "pkg-config for the target")
endif()

# The dynamic loader and libraries are the multiarch ones, so qemu needs no -L prefix.
find_program(MG_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR} REQUIRED)
# MG_EMULATOR tells a test it runs emulated, for the few checks the emulator cannot carry.
set(CMAKE_CROSSCOMPILING_EMULATOR ${MG_QEMU} -E MG_EMULATOR=qemu-${CMAKE_SYSTEM_PROCESSOR})

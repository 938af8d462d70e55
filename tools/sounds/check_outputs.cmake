# Run after the generator: the folder must hold exactly the files the build lists as its outputs.
# A sound the generator makes but the list lacks would be rebuilt by nobody when deleted; a listed
# one it does not make would leave the build rerunning it for ever.
#   cmake -DDIR=<folder> -DLISTED=<name,name,...> -P check_outputs.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" listed "${LISTED}")
file(GLOB made RELATIVE ${DIR} ${DIR}/*)
set(problems)
foreach(f IN LISTS made)
  if(NOT f IN_LIST listed)
    list(APPEND problems "${f} is made but not listed in tools/sounds/CMakeLists.txt")
  endif()
endforeach()
foreach(f IN LISTS listed)
  if(NOT f IN_LIST made)
    list(APPEND problems "${f} is listed in tools/sounds/CMakeLists.txt but not made")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${DIR}:\n  ${text}")
endif()

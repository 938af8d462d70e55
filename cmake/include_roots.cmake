# Include roots: a library's code sees the headers of its own folder and of the libraries it links,
# nothing else, so the layers (docs/architecture.md) are enforced by the compiler.
#
# Code includes by path from the tree root ("engine/math/vec3.h"), but the tree root is on no
# target's include path. Each library gets a folder of its own, build/include_roots/<target>/,
# holding links to its folder's headers at their tree paths, and exposes it as a PUBLIC include
# directory. A header is found only by code that links its library, directly or through PUBLIC
# dependencies: a wrong-way include (engine/ including a game folder, gameplay/ including menus/)
# fails as "fatal error: menus/loading_manager.h: No such file or directory", with file and line.
# tests/layers proves it for the edges that matter.

set(MG_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)

# mg_include_root(<target> [FOLDER <folder from the tree root>])
# The folder defaults to the one of the calling CMakeLists.txt. Only the folder's own headers are
# linked, not its subfolders' (engine/render/gl is a library of its own); a header added later is
# linked at the next build, as the glob is checked then.
function(mg_include_root target)
  cmake_parse_arguments(R "" "FOLDER" "" ${ARGN})
  if(NOT R_FOLDER)
    file(RELATIVE_PATH R_FOLDER ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${MG_INCLUDE_ROOTS}/${target})
  set(dest ${root}/${R_FOLDER})
  file(MAKE_DIRECTORY ${dest})
  # Links only, never a recursive delete: headers that were removed or renamed go.
  file(GLOB stale LIST_DIRECTORIES false ${dest}/*)
  if(stale)
    file(REMOVE ${stale})
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${R_FOLDER}/*.h)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${dest}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# mg_private_headers(<target> <subfolder>)
# The headers of <subfolder> of the calling folder (an internal/ folder) for the library's own
# code only: linked into a root of their own that is a PRIVATE include directory, so a header
# that includes a backend (Bullet) is not found from outside the library, with the same "No such
# file" as any wrong-way include, however the outside code links the library.
function(mg_private_headers target subfolder)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder})
  set(root ${MG_INCLUDE_ROOTS}/${target}_private)
  set(dest ${root}/${folder})
  file(MAKE_DIRECTORY ${dest})
  file(GLOB stale LIST_DIRECTORIES false ${dest}/*)
  if(stale)
    file(REMOVE ${stale})
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${dest}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# mg_tree_include_root(<folder>)
# For tests/ and bench/, whose helpers sit in subfolders and which nothing else includes: every
# target of the calling folder and its subfolders sees the whole of <folder> at its tree path.
# Call it before add_subdirectory.
function(mg_tree_include_root folder)
  set(root ${MG_INCLUDE_ROOTS}/tree_${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set_property(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} APPEND PROPERTY INCLUDE_DIRECTORIES ${root})
endfunction()

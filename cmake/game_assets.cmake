# The folder the game loads its content from by default: <build>/assets. The designer content
# under assets/ is linked in folder by folder (an edit there shows at once, with no copy to go
# stale), and what the build makes (the sounds) is written beside it, so no build writes into the
# source tree.
set(MG_SOURCE_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
set(MG_BUILD_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
# Build folders made before this cached the source folder, which holds no sounds.
if(MG_ASSETS_DIR STREQUAL MG_SOURCE_ASSETS_DIR)
  unset(MG_ASSETS_DIR CACHE)
endif()
set(MG_ASSETS_DIR ${MG_BUILD_ASSETS_DIR} CACHE PATH "Designer content the game loads by default")

file(MAKE_DIRECTORY ${MG_BUILD_ASSETS_DIR})
file(GLOB _mg_asset_kinds RELATIVE ${MG_SOURCE_ASSETS_DIR} LIST_DIRECTORIES true CONFIGURE_DEPENDS
     ${MG_SOURCE_ASSETS_DIR}/*)
foreach(kind IN LISTS _mg_asset_kinds)
  # A sounds folder left in the source tree by older builds is not linked over the built one.
  if(IS_DIRECTORY ${MG_SOURCE_ASSETS_DIR}/${kind} AND NOT kind STREQUAL "sounds")
    file(CREATE_LINK ${MG_SOURCE_ASSETS_DIR}/${kind} ${MG_BUILD_ASSETS_DIR}/${kind} SYMBOLIC)
  endif()
endforeach()

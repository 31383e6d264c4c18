# Debian's Recast/Detour ships no CMake config; find the headers and libraries by hand.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY NAMES Recast REQUIRED)
find_library(DETOUR_LIBRARY NAMES Detour REQUIRED)
add_library(recast::detour INTERFACE IMPORTED)
target_include_directories(recast::detour INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast::detour INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

# Debian's Box2D 2.4 ships no CMake config; find the header and the library by hand.
find_path(BOX2D_INCLUDE_DIR box2d/box2d.h REQUIRED)
find_library(BOX2D_LIBRARY NAMES box2d REQUIRED)
add_library(box2d::box2d INTERFACE IMPORTED)
target_include_directories(box2d::box2d INTERFACE ${BOX2D_INCLUDE_DIR})
target_link_libraries(box2d::box2d INTERFACE ${BOX2D_LIBRARY})

# Turns platform/shaders/*.glsl into one header of string constants, so the game reads no
# shader files at run time. Run as a script:
#   cmake -DOUTPUT=<header> -DSOURCES=<a.glsl,b.glsl> -P EmbedShaders.cmake
# "mesh.vert.glsl" becomes platform::shaders::mesh_vert.
set(out "// Generated from platform/shaders/*.glsl by cmake/EmbedShaders.cmake. Do not edit.\n")
string(APPEND out "#pragma once\n\nnamespace platform::shaders {\n\n")
string(REPLACE "," ";" SOURCES "${SOURCES}")
foreach(src IN LISTS SOURCES)
  get_filename_component(name "${src}" NAME)
  string(REGEX REPLACE "\\.glsl$" "" id "${name}")
  string(REPLACE "." "_" id "${id}")
  file(READ "${src}" text)
  string(APPEND out "inline constexpr const char ${id}[] = R\"glsl(${text})glsl\";\n\n")
endforeach()
string(APPEND out "} // namespace platform::shaders\n")
# Rewrite only on change, so a touched but unchanged shader rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL out)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${out}")

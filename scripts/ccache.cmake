# Compiled objects kept in ccache's folder outside the clone (~/.cache/ccache), so a fresh
# clone, CI's among them, recompiles only what changed. Paths are hashed relative to the
# clone and without the build folder, so two clones in different places share the objects;
# a miss takes the compiler's own list of headers rather than running the preprocessor twice.
# Included by CMakeLists.txt and web/CMakeLists.txt.
option(CURBSIDE_CCACHE "Compile through ccache when it is installed" ON)
find_program(CURBSIDE_CCACHE_PROGRAM ccache)
get_filename_component(CURBSIDE_CLONE "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(CURBSIDE_CCACHE AND CURBSIDE_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CURBSIDE_CLONE}
      CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CURBSIDE_CCACHE_PROGRAM})
endif()

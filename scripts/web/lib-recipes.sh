# The recipes build-libs runs for each library, sourced by it. Each compiles the unpacked
# sources in $work/NAME with emcc and installs headers and static libraries into $stage,
# laid out as Debian's -dev packages lay them out on the desktop, so the same #include
# lines and library names work for both builds.

# Compiles FILES (paths relative to DIR) with COMPILER and FLAGS, $jobs at a time, into
# $work/obj/NAME/, one object per file named after its path with / turned into _.
compile_objects() {
  local name=$1 compiler=$2 flags=$3 dir=$4
  shift 4
  local objdir="$work/obj/$name"
  mkdir -p "$objdir"
  printf '%s\n' "$@" | (cd "$dir" && COMPILER="$compiler" FLAGS="$flags" OBJDIR="$objdir" \
    xargs -P "$jobs" -I{} sh -c '$COMPILER $FLAGS -c "$1" -o "$OBJDIR/$(echo "$1" | tr / _).o"' _ {}) ||
    die "$name failed to compile"
}

# SDL's Emscripten back ends, without threads, straight from the sources with the saved
# configuration (its CMake configure would spend minutes probing for the same answers).
build_sdl() {
  local dir="$work/libsdl2"
  cp "$here/SDL_config.h" "$dir/include/SDL_config.h"
  local files
  files=$(cd "$dir" && ls -1 src/*.c src/atomic/*.c src/audio/*.c src/audio/dummy/*.c \
    src/audio/emscripten/*.c src/cpuinfo/*.c src/dynapi/*.c src/events/*.c src/file/*.c \
    src/filesystem/emscripten/*.c src/haptic/*.c src/haptic/dummy/*.c src/hidapi/SDL_hidapi.c \
    src/joystick/*.c src/joystick/emscripten/*.c src/libm/*.c src/loadso/dummy/*.c \
    src/locale/*.c src/locale/emscripten/*.c src/misc/*.c src/misc/emscripten/*.c \
    src/power/*.c src/power/emscripten/*.c src/render/*.c src/render/opengles2/*.c \
    src/render/software/*.c src/sensor/*.c src/sensor/dummy/*.c src/stdlib/*.c \
    src/thread/*.c src/thread/generic/*.c src/timer/*.c src/timer/unix/*.c src/video/*.c \
    src/video/emscripten/*.c src/video/yuv2rgb/*.c)
  log "SDL2: $(echo "$files" | wc -l) files"
  # shellcheck disable=SC2086
  compile_objects sdl2 emcc "$CFLAGS -I$dir/include -Wno-warn-absolute-paths" "$dir" $files
  emar rcs "$stage/lib/libSDL2.a" "$work/obj/sdl2"/*.o
  mkdir -p "$stage/include/SDL2"
  cp "$dir"/include/*.h "$stage/include/SDL2/"
}

# Bullet's three libraries the game links (the soft bodies and the newer GPU pipeline are
# left out), single precision as Debian's default libraries are.
build_bullet() {
  local dir="$work/bullet/src" parts="LinearMath BulletCollision BulletDynamics" files part
  files=$(cd "$dir" && find $parts -name '*.cpp' | sort)
  log "Bullet: $(echo "$files" | wc -l) files"
  # shellcheck disable=SC2086
  compile_objects bullet em++ "$CXXFLAGS -I$dir" "$dir" $files
  for part in $parts; do
    emar rcs "$stage/lib/lib$part.a" "$work/obj/bullet/${part}"_*.o
  done
  mkdir -p "$stage/include/bullet"
  (cd "$dir" && find $parts -name '*.h' -exec cp --parents {} "$stage/include/bullet/" \; &&
    cp btBulletCollisionCommon.h btBulletDynamicsCommon.h "$stage/include/bullet/")
}

# Dear ImGui's core (with its bundled stb parts, which Debian's desktop build takes from
# libstb instead) and its SDL2 and OpenGL 3 back ends, the latter for OpenGL ES 3 (WebGL 2).
build_imgui() {
  local dir="$work/imgui"
  log "Dear ImGui: core, misc/cpp, SDL2 and OpenGL3 back ends"
  compile_objects imgui em++ "$CXXFLAGS -I$dir -I$stage/include/SDL2 -DIMGUI_IMPL_OPENGL_ES3" \
    "$dir" imgui.cpp imgui_demo.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp \
    misc/cpp/imgui_stdlib.cpp backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp
  emar rcs "$stage/lib/libimgui.a" "$work/obj/imgui"/*.o
  mkdir -p "$stage/include/imgui/backends"
  cp "$dir"/*.h "$dir/misc/cpp/imgui_stdlib.h" "$stage/include/imgui/"
  cp "$dir"/backends/imgui_impl_sdl.h "$dir"/backends/imgui_impl_opengl3*.h \
    "$stage/include/imgui/backends/"
}

# SQLite's amalgamation, made by the source package's own `make sqlite3.c` with host tools
# (through its plain Linux makefile: the same file as after ./configure, without the 7 s
# configure), then one compile. No threads on the page, and no extensions to load.
build_sqlite() {
  local gen="$work/sqlite-gen"
  mkdir -p "$gen"
  (cd "$gen" && make -f "$work/sqlite3/Makefile.linux-gcc" TOP="$work/sqlite3" BCC="cc -O2" \
    -j "$jobs" sqlite3.c) || die "could not make SQLite's amalgamation"
  log "SQLite: sqlite3.c"
  emcc $CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION=1 -c "$gen/sqlite3.c" \
    -o "$gen/sqlite3.o" || die "SQLite failed to compile"
  emar rcs "$stage/lib/libsqlite3.a" "$gen/sqlite3.o"
  cp "$gen/sqlite3.h" "$gen/sqlite3ext.h" "$stage/include/"
}

# glm, nlohmann/json, fmt (use it with -DFMT_HEADER_ONLY), CLI11, stb and tinygltf (the
# window's model reader), as installed.
copy_system_headers() {
  local d
  for d in glm nlohmann fmt CLI stb; do
    [ -d "/usr/include/$d" ] || die "/usr/include/$d missing; run scripts/web/install-deps"
    cp -rL "/usr/include/$d" "$stage/include/"
  done
  [ -f /usr/include/tiny_gltf.h ] || die "/usr/include/tiny_gltf.h missing; run scripts/web/install-deps"
  cp -L /usr/include/tiny_gltf.h "$stage/include/"
}

# The stb image reader and writer (PNG screenshots), from libstb-dev's headers: the desktop
# links Debian's compiled libstb, so the web gets the same two parts compiled here.
build_stb() {
  local dir="$work/stb"
  mkdir -p "$dir"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n' >"$dir/image.c"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"$dir/image_write.c"
  compile_objects stb emcc "$CFLAGS -I$stage/include/stb" "$dir" image.c image_write.c
  emar rcs "$stage/lib/libstb.a" "$work/obj/stb"/*.o
}

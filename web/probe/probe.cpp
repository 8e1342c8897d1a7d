// A check of the web toolchain, not part of the game: one page that runs each library the
// game links (SDL2 with a WebGL 2 context, Dear ImGui's SDL2 and OpenGL 3 back ends, SQLite,
// Bullet, stb's PNG writer) and C++ exceptions, then prints one line that the browser test reads:
//   curbside-probe: ok gl=... sqlite=... bullet_y=... exceptions=yes png=ok pixel=R,G,B frames=3
// or "curbside-probe: failed: REASON".
#include <GLES3/gl3.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <btBulletDynamicsCommon.h>
#include <emscripten.h>
#include <imgui.h>
#include <sqlite3.h>
#include <stb_image_write.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kFramesToRun = 3;
constexpr float kClear[3] = {0.2f, 0.4f, 0.6f};

struct Probe {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  int frames = 0;
  std::string facts;
};

Probe probe;

[[noreturn]] void fail(const std::string& reason) { throw std::runtime_error(reason); }

// Writes and reads back a row in an in-memory database, and reports the journal mode a
// file database gets when asked for WAL (the desktop's store uses it).
std::string check_sqlite() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) fail("sqlite3_open");
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, sqlite3_close);
  char* error = nullptr;
  if (sqlite3_exec(db,
                   "CREATE TABLE kv(k TEXT PRIMARY KEY, v TEXT); INSERT INTO kv VALUES('a','41');",
                   nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "?";
    sqlite3_free(error);
    fail("sqlite: " + message);
  }
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT v + 1 FROM kv WHERE k = 'a'", -1, &read, nullptr);
  if (!read || sqlite3_step(read) != SQLITE_ROW) fail("sqlite: no row");
  int value = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  if (value != 42) fail("sqlite: read " + std::to_string(value));

  std::string journal = "?";
  sqlite3* file = nullptr;
  if (sqlite3_open("/tmp/probe.db", &file) == SQLITE_OK) {
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(file, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (mode && sqlite3_step(mode) == SQLITE_ROW)
      journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    sqlite3_finalize(mode);
  }
  sqlite3_close(file);
  return std::string(sqlite3_libversion()) + " journal=" + journal;
}

// Encodes a 2x2 picture as PNG in memory, as the game's screenshots are written.
bool check_png() {
  const unsigned char rgba[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                  0,   0, 255, 255, 255, 255, 255, 255};
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  return stbi_write_png_to_func(append, &png, 2, 2, 4, rgba, 8) != 0 &&
         png.compare(0, 4, "\x89PNG") == 0;
}

// Drops a ball from 10 m for one simulated second; it should be near 10 - g/2 = 5.1 m.
float check_bullet() {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  btSphereShape shape(0.5f);
  btVector3 inertia;
  shape.calculateLocalInertia(1.0f, inertia);
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
  btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1.0f, &motion, &shape, inertia));
  world.addRigidBody(&ball);
  for (int i = 0; i < 60; ++i) world.stepSimulation(1.0f / 60.0f, 0);
  float y = ball.getWorldTransform().getOrigin().y();
  world.removeRigidBody(&ball);
  return y;
}

bool check_exceptions() {
  try {
    fail("thrown");
  } catch (const std::runtime_error&) {
    return true;
  }
}

void frame() {
  try {
    SDL_Event event;
    while (SDL_PollEvent(&event)) ImGui_ImplSDL2_ProcessEvent(&event);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::Begin("probe");
    ImGui::Text("frame %d", probe.frames);
    ImGui::End();
    ImGui::Render();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(probe.window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(kClear[0], kClear[1], kClear[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (glGetError() != GL_NO_ERROR) fail("a GL call failed");
    if (++probe.frames < kFramesToRun) return;
    // The bottom-left corner lies outside ImGui's window: it shows the clear colour.
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    std::printf("curbside-probe: ok %s pixel=%d,%d,%d frames=%d\n", probe.facts.c_str(), pixel[0],
                pixel[1], pixel[2], probe.frames);
  } catch (const std::exception& error) {
    std::printf("curbside-probe: failed: %s\n", error.what());
  }
  emscripten_cancel_main_loop();
}

void start() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
    fail(std::string("SDL_Init: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  probe.window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320,
                                  240, SDL_WINDOW_OPENGL);
  if (!probe.window) fail(std::string("SDL_CreateWindow: ") + SDL_GetError());
  probe.gl = SDL_GL_CreateContext(probe.window);
  if (!probe.gl) fail(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  if (!ImGui_ImplSDL2_InitForOpenGL(probe.window, probe.gl) ||
      !ImGui_ImplOpenGL3_Init("#version 300 es"))
    fail("ImGui back ends");
  char bullet_y[16];
  std::snprintf(bullet_y, sizeof bullet_y, "%.2f", check_bullet());
  probe.facts = std::string("gl=\"") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                "\" sqlite=" + check_sqlite() + " bullet_y=" + bullet_y +
                " exceptions=" + (check_exceptions() ? "yes" : "no") +
                " png=" + (check_png() ? "ok" : "failed");
}

}  // namespace

int main() {
  try {
    start();
  } catch (const std::exception& error) {
    std::printf("curbside-probe: failed: %s\n", error.what());
    return 1;
  }
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}

#include "render/window.h"

#include <GL/gl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "render/gl_program.h"

namespace curbside::render {

namespace {

// A system sans-serif when there is one; ImGui's small built-in font otherwise. Loaded large
// so that big countdown digits stay sharp when scaled.
constexpr float kFontPixels = 48;
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};

// A renderer on the CPU: multisampling there costs about three times the frame, so the
// scene smooths its edges with a post pass instead.
bool rendersOnCpu() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string_view n(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
         n.find("Software Rasterizer") != n.npos;
}

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::string displayProblem() {
#ifdef __EMSCRIPTEN__
  return {};  // the page's canvas
#endif
  if (envSet("SDL_VIDEODRIVER")) return {};
  if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return {};
  return "no display: DISPLAY is not set (use --headless to play without a window)";
}

Window::Window(int width, int height, const char* title, int msaaSamples, bool fullscreen) {
  if (std::string problem = displayProblem(); !problem.empty()) throw WindowError(problem);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw WindowError(std::string("no display: ") + SDL_GetError());
  // A fallback to SDL's off-screen driver is not a display the player can see.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!envSet("SDL_VIDEODRIVER") && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_Quit();
    throw WindowError("no display: only an off-screen video driver is available");
  }
  // Full screen opens at the desktop's size, so the first frames are not drawn for the size
  // asked while the display catches up.
  SDL_DisplayMode desktop{};
  if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    width = desktop.w;
    height = desktop.h;
  }
  // Multisampled when asked and the driver offers it cheaply; a refused request, or a
  // renderer on the CPU, falls back to none.
  const int tries[] = {std::max(msaaSamples, 0), 0};
  std::string why;
  bool noContext = false;
  for (int i = 0; i < (tries[0] > 0 ? 2 : 1) && !context_; ++i) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tries[i] > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tries[i]);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                   (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    noContext = window_ != nullptr;
    if (window_ && !(context_ = SDL_GL_CreateContext(window_))) {
      why = SDL_GetError();
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    } else if (!window_) {
      why = SDL_GetError();
    } else if (tries[i] > 0 && rendersOnCpu()) {
      SDL_GL_DeleteContext(context_);
      SDL_DestroyWindow(window_);
      context_ = nullptr;
      window_ = nullptr;
    }
  }
  if (!context_) {
    SDL_Quit();
    throw WindowError((noContext ? "no OpenGL 3.3 core context: " : "cannot open a window: ") +
                      why);
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(1);
  software_ = rendersOnCpu();
  if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &msaaSamples_) != 0) msaaSamples_ = 0;

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the player's files
  io.LogFilename = nullptr;
  for (const char* file : kFontFiles) {
    if (std::filesystem::exists(file) && (font_ = io.Fonts->AddFontFromFileTTF(file, kFontPixels)))
      break;
  }
  ImGui::StyleColorsDark();
  ImGui::GetStyle().FrameRounding = 10;
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init(currentDialect() == GlslDialect::Es300 ? "#version 300 es"
                                                                : "#version 330 core");
}

Window::~Window() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::beginUi() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void Window::closeUi() { ImGui::Render(); }

void Window::drawUi() { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); }

void Window::flush() { glFlush(); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::vector<uint8_t> Window::readPixels(int& width, int& height) const {
  const Vec2 s = size();
  width = static_cast<int>(s.x);
  height = static_cast<int>(s.y);
  std::vector<uint8_t> pixels(size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom to top.
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> line(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = pixels.data() + y * row;
    uint8_t* b = pixels.data() + (height - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // a picture, not a mask
  return pixels;
}

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace curbside::render

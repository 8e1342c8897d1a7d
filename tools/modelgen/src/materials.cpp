/*
 * Maps material names to colours and surface factors, converting each colour from sRGB to linear
 * as it is stored. A lookup tries the model's own table first, then the shared library, and throws
 * if neither has the name. paint() applies the same conversion to colours given by callers, so
 * both sources yield materials in the same linear form.
 */
#include "materials.h"

#include <cmath>
#include <stdexcept>

namespace modelgen {

namespace {
// glTF colour factors are linear; the palette is picked in sRGB, as a painter would.
float toLinear(float c) {
  // The standard sRGB curve: a straight line near black and a power curve above it. Both 0 and 1
  // map to themselves, so inputs in 0..1 stay in the range that the reader accepts for colour
  // factors. A mid grey of 0.5 becomes about 0.214.
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Alpha passes through unconverted, since it is a coverage value and not a colour on the sRGB
// curve.
glm::vec4 srgb(float r, float g, float b, float a = 1) {
  return {toLinear(r), toLinear(g), toLinear(b), a};
}
// For emissive colours, which have no alpha: building a vec3 from the vec4 drops it.
vec3 srgb3(float r, float g, float b) { return vec3(srgb(r, g, b)); }

// The table is built on the first call and shared by reference afterwards. Being local to the
// function, it does not depend on the order in which static objects in other source files are
// initialised.
const std::map<std::string, Material>& library() {
  // Each entry gives base colour, metallic, roughness and, optionally, emissive. Leaving out the
  // last keeps Material's default of zero, for which the writer emits no emissiveFactor. Colours
  // must go through srgb() or srgb3(), because a raw value would be taken as linear and look too
  // light.
  static const std::map<std::string, Material> kLibrary = {
      // cars
      {"glass", {srgb(0.16f, 0.22f, 0.30f), 0.0f, 0.1f}},
      {"tyre", {srgb(0.11f, 0.11f, 0.12f), 0.0f, 0.9f}},
      {"rim", {srgb(0.80f, 0.82f, 0.85f), 0.9f, 0.3f}},
      {"trim", {srgb(0.20f, 0.20f, 0.22f), 0.0f, 0.7f}},
      {"chrome", {srgb(0.90f, 0.90f, 0.92f), 1.0f, 0.15f}},
      {"grille", {srgb(0.08f, 0.08f, 0.09f), 0.2f, 0.6f}},
      {"interior", {srgb(0.25f, 0.22f, 0.20f), 0.0f, 0.8f}},
      // The lights: the base colour is the unlit lens, the emissive colour the lit one.
      {"headlight", {srgb(0.92f, 0.92f, 0.85f), 0.0f, 0.2f, srgb3(1.0f, 0.95f, 0.8f)}},
      {"brake_light", {srgb(0.55f, 0.06f, 0.06f), 0.0f, 0.3f, srgb3(1.0f, 0.1f, 0.05f)}},
      {"reverse_light", {srgb(0.85f, 0.85f, 0.85f), 0.0f, 0.3f, srgb3(1.0f, 1.0f, 1.0f)}},
      {"taxi_yellow", {srgb(0.98f, 0.78f, 0.10f), 0.1f, 0.45f}},
      {"taxi_sign", {srgb(0.98f, 0.95f, 0.85f), 0.0f, 0.4f, srgb3(0.5f, 0.45f, 0.25f)}},
      // people
      {"skin", {srgb(0.93f, 0.72f, 0.56f), 0.0f, 0.7f}},
      {"hair", {srgb(0.25f, 0.16f, 0.10f), 0.0f, 0.8f}},
      {"shirt", {srgb(0.20f, 0.60f, 0.85f), 0.0f, 0.8f}},
      {"trousers", {srgb(0.22f, 0.24f, 0.35f), 0.0f, 0.8f}},
      {"shoes", {srgb(0.15f, 0.12f, 0.10f), 0.0f, 0.7f}},
      // pick-ups and the course
      {"gold", {srgb(1.0f, 0.78f, 0.22f), 1.0f, 0.25f, srgb3(0.25f, 0.17f, 0.02f)}},
      {"gold_dark", {srgb(0.70f, 0.42f, 0.06f), 1.0f, 0.4f, srgb3(0.08f, 0.04f, 0.0f)}},
      {"fuel_red", {srgb(0.88f, 0.16f, 0.12f), 0.2f, 0.4f}},
      {"fuel_red_dark", {srgb(0.62f, 0.08f, 0.06f), 0.2f, 0.5f}},
      {"metal_dark", {srgb(0.22f, 0.23f, 0.25f), 0.8f, 0.4f}},
      {"accent_orange", {srgb(1.0f, 0.55f, 0.10f), 0.0f, 0.4f, srgb3(0.3f, 0.12f, 0.0f)}},
      {"white", {srgb(0.95f, 0.95f, 0.95f), 0.0f, 0.5f}},
      {"black", {srgb(0.08f, 0.08f, 0.09f), 0.0f, 0.6f}},
      {"stripe_red", {srgb(0.90f, 0.15f, 0.12f), 0.0f, 0.5f}},
      {"checkpoint", {srgb(0.15f, 0.65f, 0.95f), 0.0f, 0.4f, srgb3(0.05f, 0.3f, 0.5f)}},
      {"post", {srgb(0.30f, 0.32f, 0.36f), 0.6f, 0.4f}},
      {"boost", {srgb(0.10f, 0.85f, 0.95f), 0.0f, 0.3f, srgb3(0.1f, 0.7f, 0.8f)}},
      {"pad", {srgb(0.15f, 0.17f, 0.22f), 0.3f, 0.5f}},
      {"end_zone", {srgb(0.95f, 0.35f, 0.55f), 0.0f, 0.4f, srgb3(0.4f, 0.1f, 0.2f)}},
      {"arrow", {srgb(1.0f, 0.85f, 0.15f), 0.0f, 0.4f, srgb3(0.6f, 0.45f, 0.0f)}},
      // scenery
      {"bark", {srgb(0.45f, 0.30f, 0.18f), 0.0f, 0.9f}},
      {"leaves", {srgb(0.30f, 0.68f, 0.25f), 0.0f, 0.8f}},
      {"leaves_dark", {srgb(0.16f, 0.48f, 0.25f), 0.0f, 0.8f}},
      {"leaves_light", {srgb(0.55f, 0.78f, 0.28f), 0.0f, 0.8f}},
      {"rock", {srgb(0.58f, 0.56f, 0.52f), 0.0f, 0.9f}},
      {"concrete", {srgb(0.78f, 0.76f, 0.72f), 0.0f, 0.9f}},
      {"brick", {srgb(0.72f, 0.36f, 0.26f), 0.0f, 0.9f}},
      {"plaster_cream", {srgb(0.95f, 0.88f, 0.72f), 0.0f, 0.9f}},
      {"plaster_blue", {srgb(0.55f, 0.70f, 0.85f), 0.0f, 0.9f}},
      {"window", {srgb(0.30f, 0.45f, 0.60f), 0.3f, 0.15f, srgb3(0.0f, 0.0f, 0.0f)}},
      {"window_lit", {srgb(0.95f, 0.85f, 0.55f), 0.0f, 0.3f, srgb3(0.9f, 0.7f, 0.35f)}},
      {"awning", {srgb(0.20f, 0.62f, 0.45f), 0.0f, 0.8f}},
      {"lamp", {srgb(1.0f, 0.95f, 0.8f), 0.0f, 0.3f, srgb3(1.0f, 0.88f, 0.6f)}},
      {"wood", {srgb(0.62f, 0.45f, 0.28f), 0.0f, 0.9f}},
      {"cactus", {srgb(0.30f, 0.55f, 0.30f), 0.0f, 0.8f}},
      {"steel", {srgb(0.75f, 0.77f, 0.80f), 0.9f, 0.35f}},
      {"kerb_red", {srgb(0.85f, 0.18f, 0.15f), 0.0f, 0.8f}},
      {"kerb_white", {srgb(0.93f, 0.93f, 0.90f), 0.0f, 0.8f}},
  };
  return kLibrary;
}
}  // namespace

// Hands back a copy, so a caller may adjust it without touching the shared table. An unknown name
// gives an empty optional and leaves the choice of error to the caller.
std::optional<Material> libraryMaterial(const std::string& name) {
  auto it = library().find(name);
  if (it == library().end()) return std::nullopt;
  return it->second;
}

Material resolveMaterial(const Model& model, const std::string& name) {
  // Searching the model first lets it redefine a library name for itself alone, while other models
  // still get the shared version.
  if (auto it = model.materials.find(name); it != model.materials.end()) return it->second;
  if (auto m = libraryMaterial(name)) return *m;
  // There is no fallback material, so a misspelt name stops the export. The model's file name in
  // the message shows which one asked for it.
  throw std::runtime_error(model.file + ": no material named " + name);
}

Material paint(vec3 c, float metallic, float roughness) {
  // Expects sRGB components. Passing a colour that is already linear would darken it twice: 0.5
  // would become 0.214 and then about 0.038. Emissive stays at its default of zero, so paint never
  // glows.
  return {srgb(c.r, c.g, c.b), metallic, roughness};
}

}  // namespace modelgen

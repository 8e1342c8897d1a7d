/*
 * Draws a model on the CPU and saves the picture as a PNG. The renderer frames the model's
 * bounding box, projects each triangle, gives it one flat colour from its normal and material, and
 * keeps the nearest surface per sample in a depth buffer. Colours stay linear in an oversized
 * buffer until its samples are averaged, and only then become 8-bit sRGB.
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace modelgen {

namespace {
constexpr int kSupersample = 3;

// Clamping comes first because lit colours can exceed 1, and the later conversion to uint8_t needs
// a value from 0 to 1.
float toSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

vec3 shade(const Material& m, vec3 n, vec3 view) {
  const vec3 sun = glm::normalize(vec3(0.5f, 0.9f, 0.6f));
  vec3 base(m.baseColor);
  float diffuse = std::max(0.0f, glm::dot(n, sun));
  float sky = 0.5f + 0.5f * n.y;  // hemisphere: bright sky above, warm ground below
  vec3 ambient = glm::mix(vec3(0.20f, 0.18f, 0.15f), vec3(0.45f, 0.50f, 0.60f), sky);
  vec3 h = glm::normalize(sun + view);
  // Rougher surfaces get a wider highlight: roughness 0.5 gives 2 / 0.0625 = 32. The 0.02 floor
  // avoids a division by zero at roughness 0 and caps the exponent at 100.
  float shininess = 2 / std::max(0.02f, m.roughness * m.roughness * m.roughness * m.roughness);
  float spec = std::pow(std::max(0.0f, glm::dot(n, h)), std::min(shininess, 512.0f)) *
               (1 - m.roughness) * 1.5f;
  vec3 f0 = glm::mix(vec3(0.04f), base, m.metallic);
  vec3 albedo = base * (1 - m.metallic * 0.7f);
  // metals show their colour mostly through reflection: give them some of the sky
  vec3 reflected = f0 * m.metallic * ambient * 1.2f;
  return albedo * (ambient + vec3(1.0f, 0.97f, 0.9f) * diffuse * 1.1f) + reflected + f0 * spec +
         m.emissive;
}
}  // namespace

Image renderPreview(const LoadedModel& model, int size, vec3 from) {
  int n = size * kSupersample;
  std::vector<vec3> colour(size_t(n) * n);
  std::vector<float> depth(size_t(n) * n, 1e30f);
  for (int y = 0; y < n; ++y) {
    vec3 top(0.93f, 0.95f, 0.98f), bottom(0.78f, 0.82f, 0.88f);
    for (int x = 0; x < n; ++x) colour[size_t(y) * n + x] = glm::mix(top, bottom, float(y) / n);
  }
  // Without triangles there are no bounds to frame, so the caller gets an image of zero width and
  // height.
  if (model.triangles.empty()) return {};

  vec3 lo(1e30f), hi(-1e30f);
  for (const auto& t : model.triangles)
    for (vec3 p : t.p) lo = glm::min(lo, p), hi = glm::max(hi, p);
  vec3 centre = (lo + hi) * 0.5f;
  float radius = glm::length(hi - lo) * 0.5f;
  const float fov = glm::radians(28.0f);
  vec3 dir = glm::normalize(from);
  // A sphere round the bounds just touches the view cone at radius / sin(14 degrees), about 4.13
  // radii away; the extra 2% leaves a margin whichever way the camera looks.
  vec3 eye = centre + dir * (radius / std::sin(fov / 2) * 1.02f);
  glm::mat4 view = glm::lookAt(eye, centre, vec3(0, 1, 0));
  glm::mat4 proj = glm::perspective(fov, 1.0f, 0.05f, 1000.0f);
  glm::mat4 vp = proj * view;

  for (const auto& t : model.triangles) {
    vec3 s[3];
    bool behind = false;
    for (int k = 0; k < 3; ++k) {
      glm::vec4 c = vp * glm::vec4(t.p[k], 1);
      if (c.w <= 0.01f) behind = true;
      s[k] = vec3((c.x / c.w * 0.5f + 0.5f) * n, (0.5f - c.y / c.w * 0.5f) * n, c.w);
    }
    if (behind) continue;
    // Screen y points down, so a face that is counter-clockwise as seen from the eye has a
    // negative area here.
    float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (area >= 0) continue;  // back faces are culled, so a face wound the wrong way shows
    vec3 mid = (t.p[0] + t.p[1] + t.p[2]) / 3.0f;
    vec3 c = shade(model.materials[t.material], t.normal, glm::normalize(eye - mid));
    int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    int x1 = std::min(n - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    int y1 = std::min(n - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        float w0 = (s[2].x - s[1].x) * (py - s[1].y) - (s[2].y - s[1].y) * (px - s[1].x);
        float w1 = (s[0].x - s[2].x) * (py - s[2].y) - (s[0].y - s[2].y) * (px - s[2].x);
        float w2 = (s[1].x - s[0].x) * (py - s[0].y) - (s[1].y - s[0].y) * (px - s[0].x);
        // Inside the triangle the edge values share the negative sign of area, and dividing by it
        // gives weights that sum to 1. A sample exactly on an edge counts, so neighbouring
        // triangles leave no gap.
        if (w0 > 0 || w1 > 0 || w2 > 0) continue;
        w0 /= area, w1 /= area, w2 /= area;
        float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
        size_t i = size_t(y) * n + x;
        if (z >= depth[i]) continue;
        depth[i] = z;
        colour[i] = c;
      }
  }

  Image img{size, size, std::vector<uint8_t>(size_t(size) * size * 3)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Each output pixel averages its own 3 by 3 block of samples: x = 2 reads columns 6 to 8.
      vec3 sum(0);
      for (int j = 0; j < kSupersample; ++j)
        for (int i = 0; i < kSupersample; ++i)
          sum += colour[size_t(y * kSupersample + j) * n + x * kSupersample + i];
      sum /= float(kSupersample * kSupersample);
      for (int k = 0; k < 3; ++k)
        img.rgb[(size_t(y) * size + x) * 3 + k] = uint8_t(toSrgb(sum[k]) * 255 + 0.5f);
    }
  return img;
}

void writePng(const Image& image, const std::string& path) {
  if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(),
                      image.width * 3))
    throw std::runtime_error("cannot write " + path);
}

}  // namespace modelgen

// modelgen: builds every model, writes content/models/<name>.glb, reads each file back to
// check it, and renders previews and a contact sheet.
//   modelgen <models dir> [--previews <dir>] [--sheet <png>] [--view front|rear|side]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "checker_self_test.h"
#include "contact_sheet.h"
#include "contract.h"
#include "glb_reader.h"
#include "glb_writer.h"
#include "models.h"
#include "preview.h"

using namespace modelgen;

namespace {
constexpr int kPreviewSize = 256;
constexpr int kSheetColumns = 8;

std::vector<Model> allModels() {
  std::vector<Model> all;
  for (auto family : {garageCars, trafficCars, figures, pickups, courseMarkers, scenery})
    for (Model& m : family()) all.push_back(std::move(m));
  return all;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: modelgen <models dir> [--previews <dir>] [--sheet <png>] "
                 "[--view front|rear|side]\n");
    return 2;
  }
  const std::map<std::string, vec3> views = {
      {"front", kFrontView}, {"rear", kRearView}, {"side", kSideView}};
  std::filesystem::path out = argv[1], previews, sheet;
  vec3 view = kFrontView;
  for (int i = 2; i < argc; i += 2) {
    std::string flag = argv[i], value = i + 1 < argc ? argv[i + 1] : "";
    if (flag == "--previews" && !value.empty()) {
      previews = value;
    } else if (flag == "--sheet" && !value.empty()) {
      sheet = value;
    } else if (flag == "--view" && views.contains(value)) {
      view = views.at(value);
    } else {
      std::fprintf(stderr, "modelgen: bad option %s %s\n", flag.c_str(), value.c_str());
      return 2;
    }
  }
  try {
    std::filesystem::create_directories(out);
    if (!previews.empty()) std::filesystem::create_directories(previews);
    std::vector<std::pair<std::string, Image>> tiles;
    for (const Model& model : allModels()) {
      // Written beside the old file and moved over it once checked, so a failed run leaves
      // the committed model in place.
      std::filesystem::path path = out / (model.file + ".glb"), fresh = path;
      fresh += ".new";
      writeGlb(model, fresh.string());
      LoadedModel loaded = readGlb(fresh.string());
      if (loaded.triangles.size() != model.root.triangleCount())
        throw std::runtime_error(fresh.string() +
                                 ": triangles read back differ from those written");
      checkContract(model.file, loaded);
      std::filesystem::rename(fresh, path);
      std::printf("%-22s %6zu triangles %3zu nodes %7ju bytes\n", model.file.c_str(),
                  loaded.triangles.size(), loaded.nodeNames.size(),
                  std::uintmax_t(std::filesystem::file_size(path)));
      if (previews.empty() && sheet.empty()) continue;
      Image image = renderPreview(loaded, kPreviewSize, view);
      if (!previews.empty()) writePng(image, (previews / (model.file + ".png")).string());
      tiles.emplace_back(model.file, std::move(image));
    }
    // The checker itself is tried on broken copies of a car, the richest file.
    std::ifstream car(out / "car_hatch.glb", std::ios::binary);
    selfTestChecker({std::istreambuf_iterator<char>(car), {}});
    if (!sheet.empty()) writePng(contactSheet(tiles, kSheetColumns), sheet.string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "modelgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

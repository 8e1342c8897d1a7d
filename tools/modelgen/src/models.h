// Every model the game ships, by family.
#pragma once

#include <vector>

#include "mesh.h"

namespace modelgen {

std::vector<Model> garageCars();
std::vector<Model> trafficCars();
std::vector<Model> figures();
std::vector<Model> pickups();
std::vector<Model> courseMarkers();
std::vector<Model> scenery();

}  // namespace modelgen

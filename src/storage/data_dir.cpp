#include "storage/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace curbside {
namespace {

std::string homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Started without HOME (a service, a bare env): ask the user database instead.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/curbside";
  }
  return homeDir() + "/.local/share/curbside";
}

}  // namespace curbside

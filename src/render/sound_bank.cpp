#include "render/sound_bank.h"

#include "base/log.h"

namespace curbside::render {

std::shared_ptr<const SoundData> SoundBank::find(std::string_view name) {
  if (name.empty() || folder_.empty()) return nullptr;  // no folder: a silent window
  if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;
  // Clip names are plain words: anything that could climb out of the folder is not a file.
  std::shared_ptr<const SoundData> sound;
  if (name.find_first_of("/\\") != std::string_view::npos || name.find("..") != name.npos) {
    logWarning("sound: no file for clip '" + std::string(name) + "', it stays silent");
  } else {
    auto data = std::make_shared<SoundData>();
    std::string error;
    if (readWav(folder_ + "/" + std::string(name) + ".wav", rate_, *data, error))
      sound = std::move(data);
    else
      logWarning("sound: " + error + "; clip '" + std::string(name) + "' stays silent");
  }
  sounds_.emplace(std::string(name), sound);
  return sound;
}

}  // namespace curbside::render

// The sound files of a folder by clip name (NAME.wav), each read once on first use. A file
// that is missing or unreadable is one warning and then silence for that name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "render/wav_file.h"

namespace curbside::render {

class SoundBank {
 public:
  SoundBank(std::string folder, int rate) : folder_(std::move(folder)), rate_(rate) {}
  /// The sound of clip `name`, or null (an empty name, or no playable file).
  std::shared_ptr<const SoundData> find(std::string_view name);

 private:
  std::string folder_;
  int rate_;
  std::map<std::string, std::shared_ptr<const SoundData>, std::less<>> sounds_;
};

}  // namespace curbside::render

// Every key the game keeps in the preference store. Keys are case-sensitive and some
// spellings are odd on purpose ("Completedlevel", "CarriermMode"): stored data uses them.
#pragma once

#include <string>
#include <string_view>

namespace curbside::keys {

// Progress and coins.
inline constexpr const char* kCurrentLevel = "CurrentLevel";
inline constexpr const char* kUnlockLevel = "UnlockLevel";
inline constexpr const char* kCompletedLevel = "Completedlevel";  ///< + level index
inline constexpr const char* kTotalCash = "TotalCash";
inline constexpr const char* kLevelCash = "levelcash";
inline constexpr const char* kSelectedCar = "SelectedCar";
inline constexpr const char* kPurchasedCar = "PurchasedCar";  ///< + car index
inline constexpr const char* kBestTime = "BestTime";          ///< + level number, float seconds
inline constexpr const char* kStars = "Stars";                ///< + level number, 1..3

// Settings.
inline constexpr const char* kVolume = "Volume";  ///< float, readers pass 1
inline constexpr const char* kSfx = "sfx";        ///< float, readers pass 1
inline constexpr const char* kControl = "control";
inline constexpr const char* kPrivacy = "privacy";
/// The window's drawing quality: 0 low, 1 high; missing reads as high.
inline constexpr const char* kGraphicsQuality = "GraphicsQuality";

// Flags shared by the components of a level.
inline constexpr const char* kCheckPoint = "CheckPoint";
inline constexpr const char* kGun = "gun";  ///< 1 = gun hidden
inline constexpr const char* kFail = "Fail";

// Rewarded-ad purpose flags; their owners and the order they are paid in are in
// reward_purposes.h.
inline constexpr const char* kGameplayCoins = "gameplaycoins";
inline constexpr const char* kMainMenuCoins = "mainmenucoins";
inline constexpr const char* kCarSelectionCoins = "carselectioncoins";
inline constexpr const char* kTime = "time";
inline constexpr const char* kRespawn = "respawn";
inline constexpr const char* kRefill = "Refill";

// Play-mode keys: written by the mode and mission screens and the missions themselves.
inline constexpr const char* kMode = "Mode";
inline constexpr const char* kM1LevelNbr = "M1LevelNbr";
inline constexpr const char* kM2LevelNbr = "M2LevelNbr";
inline constexpr const char* kM3LevelNbr = "M3LevelNbr";
inline constexpr const char* kCurrentLevelTrainingMode = "CurrentLevel_TrainingMode";
inline constexpr const char* kCurrentLevelCarrierMode = "CurrentLevel_CarrierMode";
inline constexpr const char* kCurrentLevelTimeTrail = "CurrentLevel_TimeTrail";
inline constexpr const char* kCarriermMode = "CarriermMode";
inline constexpr const char* kTimeTraimMode = "TimeTraimMode";

// Mission progress of the play modes (mode_progress.h): "M2Unlock" the highest open
// mission of career, "M2Done0" its first mission finished, "M3Best0" the best time of the
// first time-trial mission in seconds (a float); "MenuToModes" 1 asks the next main menu to
// open on the mode screen.
inline constexpr const char* kMenuToModes = "MenuToModes";

/// "Completedlevel" followed by the index in plain decimal: "Completedlevel3".
inline std::string completedLevelKey(int index) { return kCompletedLevel + std::to_string(index); }

/// "PurchasedCar" followed by the index in plain decimal: "PurchasedCar0".
inline std::string purchasedCarKey(int index) { return kPurchasedCar + std::to_string(index); }

/// "BestTime" followed by the level number (index + 1): "BestTime1".."BestTime40".
inline std::string bestTimeKey(int number) { return kBestTime + std::to_string(number); }

/// "Stars" followed by the level number (index + 1): "Stars1".."Stars40".
inline std::string starsKey(int number) { return kStars + std::to_string(number); }

/// Every plain (not indexed) key that holds an integer.
inline constexpr const char* kIntKeys[] = {kCurrentLevel,
                                           kUnlockLevel,
                                           kTotalCash,
                                           kLevelCash,
                                           kSelectedCar,
                                           kControl,
                                           kPrivacy,
                                           kGraphicsQuality,
                                           kCheckPoint,
                                           kGun,
                                           kFail,
                                           kGameplayCoins,
                                           kMainMenuCoins,
                                           kCarSelectionCoins,
                                           kTime,
                                           kRespawn,
                                           kRefill,
                                           kMode,
                                           kM1LevelNbr,
                                           kM2LevelNbr,
                                           kM3LevelNbr,
                                           kCurrentLevelTrainingMode,
                                           kCurrentLevelCarrierMode,
                                           kCurrentLevelTimeTrail,
                                           kCarriermMode,
                                           kTimeTraimMode,
                                           kMenuToModes};

/// What the game keeps under a key. A value of the other type reads as missing, so tools
/// that write the store by hand write the game's own keys with the game's own type.
enum class KeyType { Unknown, Int, Float };

/// True when `key` is `base` followed by a plain decimal index ("3", never "03").
inline bool isIndexedKey(std::string_view key, std::string_view base) {
  if (!key.starts_with(base)) return false;
  std::string_view index = key.substr(base.size());
  bool plain = !index.empty() && (index == "0" || index.front() != '0');
  for (char c : index) plain = plain && c >= '0' && c <= '9';
  return plain;
}

/// Floats for "Volume", "sfx" and the best times, integers for every other key above
/// (indexed keys with a plain decimal index included), Unknown for a key the game never uses.
inline KeyType keyType(std::string_view key) {
  if (key == kVolume || key == kSfx || isIndexedKey(key, kBestTime)) return KeyType::Float;
  // "M1Unlock" .. "M3Unlock", "M<mode>Done<i>", "M<mode>Best<i>" (float).
  if (key.size() > 2 && key[0] == 'M' && key[1] >= '1' && key[1] <= '3') {
    std::string_view rest = key.substr(2);
    if (rest == "Unlock") return KeyType::Int;
    if (isIndexedKey(rest, "Done")) return KeyType::Int;
    if (isIndexedKey(rest, "Best")) return KeyType::Float;
  }
  for (const char* k : kIntKeys)
    if (key == k) return KeyType::Int;
  for (const char* base : {kCompletedLevel, kPurchasedCar, kStars})
    if (isIndexedKey(key, base)) return KeyType::Int;
  return KeyType::Unknown;
}

}  // namespace curbside::keys

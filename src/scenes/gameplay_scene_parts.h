// The parts of the "GamePlay" scene, each built under the canvas and wired into the
// controller the way a scene editor would set its references.
#pragma once

#include <string>
#include <vector>

#include "gameplay/game_controller.h"
#include "gameplay/session/timer1.h"

namespace curbside::gameplay {

/// Reference screen of every layout in the scene.
inline constexpr float kScreenW = 1280, kScreenH = 720;

/// The HUD (with the clock, which it returns), the driving controls and the countdown.
Timer1& buildHud(Engine& e, GameObject& canvas, GameController& gc);
/// Pause, settings, complete, fail, respawn, out-of-time, refuel and loading panels.
void buildPanels(Engine& e, GameObject& canvas, GameController& gc, Timer1& clock,
                 const std::vector<Template>& cars);

/// The main camera (following the car, with the listener), the light and a ground plane of
/// `groundSize` metres at height `groundY`.
void buildWorld(Engine& e, float groundSize, float groundY);

/// The scene's "Music" object playing `clip` in a loop, wired in as the controller's music
/// and its first audio source.
GameObject& buildMusic(Engine& e, GameController& gc, std::string clip);

/// Wraps a call on the controller for a button; skipped once the controller is gone.
std::function<void()> onController(GameController& gc, void (GameController::*op)());

}  // namespace curbside::gameplay

// What the page's scripts (the browser tests, a curious player at the console) can ask the
// running game: Module.ccall('curbside_web_inspect', 'string', ['string'], [QUESTION]).
//   "scene"         the scene's name
//   "widget PATH"   {"active":true,"x":..,"y":..,"w":..,"h":..,"held":..}: where the widget
//                   at PATH ("Canvas/PrivacyPanel/AgreeButton") is drawn, in canvas pixels,
//                   and whether it is a button held down; {"active":false} when not drawn
//   "pref KEY"      the value stored under KEY, or "" when there is none
//   "ad"            the full-screen ad on show ("splash curbside-splash-interstitial"), or ""
// Anything else answers {"error":...}.
#pragma once

namespace curbside {
class WindowPlay;
}

namespace curbside::web {

/// The game the questions are about (null: none yet, every answer is an error).
void inspectGame(WindowPlay* play);

}  // namespace curbside::web

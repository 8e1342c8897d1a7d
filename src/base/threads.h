// Whether the game may start threads of its own. The desktop does; a build without threads
// (the browser's, where a thread needs headers the page cannot count on) defines
// CURBSIDE_NO_THREADS, and what would run on a thread runs on the main loop instead.
#pragma once

namespace curbside {

#ifdef CURBSIDE_NO_THREADS
inline constexpr bool kOwnThreads = false;
#else
inline constexpr bool kOwnThreads = true;
#endif

}  // namespace curbside

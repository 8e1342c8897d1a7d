// The window front end of `curbside play`. A stub that plays headless until the window code
// (src/render) provides the real one here.
#include "app/play.h"

#if CURBSIDE_HAS_WINDOW
namespace curbside {

int playInWindow(const PlayOptions& options) { return playHeadless(options); }

}  // namespace curbside
#endif

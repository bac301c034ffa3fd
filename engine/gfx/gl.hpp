#pragma once
// OpenGL through libepoxy (it loads the entry points itself: nothing links GL or EGL).
#include <epoxy/gl.h>

namespace fw::gfx {

// Writes a debug line for every pending GL error, tagged with `where`; answers whether
// there was any. Cheap enough to call after set-up steps, not per draw.
bool checkGl(const char* where);

}  // namespace fw::gfx

#pragma once
// The three passes that turn the drops' blob surface into a liquid (fragment bodies over
// the engine's shared vertex stage; see engine/gfx/shader.hpp):
//   shd_cutout_foam_trans  the body: where the blobs' summed alpha passes "cutValue" the
//                          liquid is drawn in the blobs' colour at "transparency", with a
//                          pale foam band along its edge
//   shd_fd                 the pour's ink ("surface_texture", the ink layer's high bytes)
//                          laid over the body where there is ink
//   shd_fd_2               the stirring ink (one channel) as soft light streaks, smoothed
//                          over a texel of that layer ("texel_size")
// Each answers the shader's id (built on first use), or -4 without a renderer.
namespace fw::game {

int shd_cutout_foam_trans();
int shd_fd();
int shd_fd_2();

}  // namespace fw::game

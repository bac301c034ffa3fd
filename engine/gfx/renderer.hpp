#pragma once
// Renderer: the drawing state of the game's one window, and the batcher behind every
// draw_* function (draw.hpp). Sections of this class and where they live:
//   frame            beginFrame / beginInterface / endFrame, stats      renderer.cpp
//   state & batch    colour, alpha, blend, shader, filtering; quads,
//                    triangles, flush                                     renderer.cpp
//   textures         the atlas pages, textures made from pixels          renderer_textures.cpp
//   targets          surfaces, the target stack, projections, read-back  renderer_targets.cpp
//
// Batching: one dynamic vertex buffer collects every draw; it is drawn (one draw call) when
// the texture or the primitive kind of the next draw differs, and before any change of
// shader, uniform, blend, filtering, projection or target. Sprites, shapes (which sample a
// white block of the atlas) and atlas-page text therefore share draw calls.
//
// A frame, as the game's display code runs it:
//   beginFrame()                 target: the application surface (world pixels)
//     camera_apply(view) ...     world drawing through the view camera
//   beginInterface(1280, 720)    the application surface is presented letterboxed into the
//                                window; interface coordinates map onto the same area and
//                                reach the bars through negative or larger coordinates
//     ... interface drawing
//   endFrame()                   flush and swap
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/atlas.hpp"
#include "engine/gfx/gl.hpp"
#include "engine/gfx/pixel_rects.hpp"
#include "engine/gfx/render_types.hpp"
#include "engine/gfx/shader.hpp"
#include "engine/gfx/window.hpp"
#include "engine/sprites/image.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::gfx {

// Vertex layout of the batch and of vertex buffers: 36 bytes.
struct Vertex {
  float x, y;        // world position
  float u, v;        // position inside the image, 0..1 across it
  std::uint32_t rgba;
  float r0, r1, r2, r3;  // the image's rectangle in its texture
};

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  void apply(double x, double y, float& ox, float& oy) const {
    ox = static_cast<float>(a * x + c * y + tx);
    oy = static_cast<float>(b * x + d * y + ty);
  }
  // Scale, then rotate (degrees, counter-clockwise on screen), then move, about the origin
  // (ox, oy) of the local space: how a sprite frame is placed.
  static Affine placement(double x, double y, double ox, double oy, double xscale, double yscale, double angle);
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

// Fits content of cw x ch into a window of ww x wh keeping its shape, centred: the area left
// over becomes the letterbox bars.
Rect letterbox(double cw, double ch, double ww, double wh);

struct FrameStats {
  int drawCalls = 0;
  int vertices = 0;
};

class Renderer {
 public:
  // Needs the window's context current. nullptr (and the reason) when a built-in shader
  // fails to build. The new renderer becomes the current one.
  static std::unique_ptr<Renderer> create(Window& window, SpriteSet& sprites, std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer the free drawing functions use (nullptr: they do nothing).
  static Renderer* current();
  void makeCurrent();

  Window& window() { return window_; }
  SpriteSet& sprites() { return sprites_; }

  // ---- frame ----
  void beginFrame();
  void beginInterface(int guiWidth, int guiHeight);
  void endFrame();
  // Returns once the driver has drawn everything asked of it so far (glFinish).
  void finish();
  // Draws the surface into the window rectangle (window pixels), with no blending.
  void presentSurface(int surface, const Rect& to);
  // Interface coordinates (0..guiW, 0..guiH) onto `area` of the window.
  void setInterfaceProjection(int guiWidth, int guiHeight, const Rect& area);
  const Rect& interfaceArea() const { return interfaceArea_; }
  const FrameStats& stats() const { return stats_; }          // the frame being drawn
  const FrameStats& lastFrame() const { return lastFrame_; }  // the last one ended
  void resetStats() { stats_ = {}; }
  // Off: batches are built, counted and dropped, clears and the swap do nothing, so no pixel
  // is drawn; textures, surfaces, targets and every query answer as when drawing (a run
  // that only needs the game's logic: the runner's --no-draw). On by default.
  void setRasterise(bool on) { rasterise_ = on; }
  bool rasterise() const { return rasterise_; }

  // ---- state ----
  Colour colour = c_white;
  double alpha = 1.0;
  int circlePrecision = 24;
  void setBlend(const BlendState& b);
  const BlendState& blend() const { return blend_; }
  void setShader(int id);  // unknown ids select the default shader
  int shader() const { return shader_; }
  // The built-in effects are built on their first use (setShader, shaderObject); the
  // default shader when the renderer is made.
  Shader* shaderObject(int id);
  bool shaderBuilt(int id) const {
    return id >= 0 && id < static_cast<int>(shaders_.size()) && shaders_[static_cast<std::size_t>(id)];
  }
  int addShader(std::unique_ptr<Shader> s);
  int findShader(std::string_view name) const;  // -4 when none
  void setFilter(bool linear);
  bool filter() const { return linear_; }
  void setRepeat(bool repeat);
  bool repeat() const { return repeat_; }
  void setUniformFloats(int shader, GLint location, const float* v, int count, int arrayLength);
  void setUniformInt(int shader, GLint location, int v);
  void bindStage(int unit, const TextureRef& tex);

  // ---- geometry ----
  // The image `tex` spanning local (0, 0)..(w, h), placed by `m`; per-corner colours in the
  // order top-left, top-right, bottom-left, bottom-right. Grows by the current shader's margin.
  // `visible`, when given, is the box of the image's texels that are not fully transparent
  // (edges inclusive): a large, mostly clear image is then trimmed to that box (one texel
  // wider on every side, for filtering), whenever the fragments left out could not have
  // changed the target. That holds for the default shader (a clear texel gives a zero
  // fragment), one colour on all corners, no repeat, and a blend that leaves the target as
  // it is under a zero fragment (normal, add, max, multiply, subtract; not one that scales
  // the target down). The quad keeps its corners, so every fragment inside the box is
  // interpolated exactly as before, and the draw is clipped (scissored) to the box's target
  // pixels: the picture is the same bytes, only the fragments outside never run.
  // `opaque`, when given, is the box of the image's fully opaque texels (see beginCoverProbe).
  void texturedQuad(const TextureRef& tex, double w, double h, const Affine& m, const std::uint32_t colours[4],
                    const PixelBox* visible = nullptr, const PixelBox* opaque = nullptr);
  // Trimmed quads on (the default) or off; FW_DRAW_UNTRIMMED=1 in the environment starts
  // with them off, to compare pictures.
  void setTrimming(bool on) { trimming_ = on; }
  bool trimming() const { return trimming_; }

  // ---- hidden parts ----
  // Draws that follow one another with nothing in between (the room's image layers) may
  // leave out the pixels that a later one of them paints over with fully opaque texels:
  // whatever was there, the later fragment replaces it. The drawer first probes the later
  // draws: between beginCoverProbe and endCoverProbe textured quads draw nothing, and each
  // one given an `opaque` box that is sure to replace the pixels under it records those
  // pixels (a cover): the default shader, the normal blend, white at alpha 1 on every corner,
  // no repeat, no turn in the placement or the view. A cover is the opaque box's target
  // pixels whose whole area lies inside it, one more pixel in on every side for rounding
  // (and a texel in first under linear filtering, which reaches a texel out).
  // setCovered then names the covers of the draws still to come: until it is cleared, each
  // quad that could be trimmed (see texturedQuad) is drawn once per rectangle of what its
  // box keeps outside them (the same corners every time, so every fragment drawn is
  // interpolated as before: the picture is the same bytes). The covers hold for the target
  // current when they are set.
  // On by default; FW_DRAW_UNOCCLUDED=1 in the environment starts with it off, to compare
  // pictures (the probe then records nothing).
  void setOcclusion(bool on) { occlusion_ = on; }
  bool occlusion() const { return occlusion_; }
  void beginCoverProbe();
  // Appends the covers recorded since beginCoverProbe to `covers`.
  void endCoverProbe(std::vector<PixelRect>& covers);
  // Replaces the covers (copied; an empty span clears them).
  void setCovered(std::span<const PixelRect> covers);
  // A quad is cut into at most this many rectangles; covers that would cut it finer are
  // passed over (drawing more of it is always right).
  static constexpr int kMaxCutPieces = 8;
  // Nor is a cover taken that spares fewer than 1/kCutGainShare of the target's pixels for
  // each part it adds to the quad.
  static constexpr int kCutGainShare = 32;
  // Large frames on pages of their own, made when first drawn (the default), or every frame
  // on the shared pages; to compare pictures. Packs the atlas again.
  void setOwnPages(bool on);
  // The texture of an atlas page, -1 while it is not made (a large frame not yet drawn).
  int atlasPageTexture(int page) const;
  // The part (u0, v0)..(u1, v1) of `tex` (0..1 across it) on the quad p0 p1 p2 p3 (the same
  // corner order), no margin: tiles, nine-slice pieces, glyph quads.
  void quad(const TextureRef& tex, const float xy[8], float u0, float v0, float u1, float v1, std::uint32_t rgba);
  // Vertices of one primitive (strips and fans are turned into lists here).
  void primitive(PrimitiveKind kind, const TextureRef& tex, const std::vector<Vertex>& verts);
  TextureRef white() const;
  void flush();

  // Applies the full GL state for drawing with `tex` and `mode` outside the batch (vertex
  // buffers); the batch must be empty (flush first).
  void applyState(const TextureRef& tex);
  void countDrawCall(int vertices);

  // ---- textures ----
  int createTexture(int w, int h, const std::uint8_t* rgba);
  bool updateTexture(int id, int x, int y, int w, int h, const std::uint8_t* rgba);
  void freeTexture(int id);
  bool textureExists(int id) const;
  TextureRef textureRef(int id) const;  // whole texture; invalid ref when it does not exist
  int textureWidth(int id) const;
  int textureHeight(int id) const;
  // The atlas region of a sprite frame (frame wrapped); invalid for an unknown sprite.
  TextureRef spriteFrame(int sprite, int frame);
  const Atlas& atlas() const { return atlas_; }
  void rebuildAtlas();

  // ---- targets ----
  int createSurface(int w, int h);  // -1 when it cannot be made
  bool surfaceExists(int id) const;
  void freeSurface(int id);
  bool resizeSurface(int id, int w, int h);
  int surfaceWidth(int id) const;
  int surfaceHeight(int id) const;
  TextureRef surfaceTexture(int id) const;
  // A number given to each surface when it is made, never reused (0: no such surface). An
  // owner that keeps it can tell its own surface from a new one made in the slot of a lost one.
  std::uint64_t surfaceSerial(int id) const;
  // Every surface's GPU memory is gone, as when a device loses its context; the owners see
  // surface_exists() false and make theirs again. The application surface comes back on
  // the next beginFrame.
  void loseSurfaces();
  int applicationSurface() const { return appSurface_; }
  void setApplicationSurfaceSize(int w, int h);

  bool pushTarget(int surface);
  bool popTarget();
  int currentTarget() const;  // -1: the window
  // View camera of the current target: the world rectangle it shows, turned by `angle`.
  void setView(double x, double y, double w, double h, double angle = 0);
  Rect view() const;
  double viewAngle() const;  // degrees, as given to setView
  void clear(Colour c, double a);
  // Pixels of the current target, row 0 at the top (what the player sees).
  Image readTarget();
  Image readSurface(int id);
  // The window's frame as drawn so far, whatever the current target.
  Image readWindow();

 private:
  void uploadAtlasPage(int page);
  void uploadBand(int texture, int y0, const Image& band);
  Renderer(Window& w, SpriteSet& s);
  struct Texture {
    GLuint gl = 0;
    int w = 0, h = 0;
    bool alive = false;
  };
  struct Surface {
    GLuint fbo = 0;
    int texture = -1;
    int w = 0, h = 0;
    bool alive = false;
    std::uint64_t serial = 0;
  };
  struct Target {
    int surface = -1;
    int width = 0, height = 0;
    double vx = 0, vy = 0, vw = 0, vh = 0, vangle = 0;
    Mat4 projection{};
    std::uint64_t revision = 0;
  };
  void bindTarget(const Target& t);
  // The framebuffer that stands for the window: 0, or on the offscreen driver (whose EGL
  // surface keeps the size the window was made with) one of our own that follows the
  // window's size.
  GLuint windowFramebuffer();
  void resetTargetView(Target& t);
  // A batch's clip: the target pixels (GL's scissor box, rows from the bottom of the
  // framebuffer) its draws may touch; `on` false for the whole target.
  struct Clip {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    long area() const { return static_cast<long>(w) * h; }
    friend bool operator==(const Clip&, const Clip&) = default;
  };
  void use(const TextureRef& tex, GLenum mode);
  // `join` false: a clip other than the batch's own starts a new batch, and the batch takes
  // no other clip afterwards (parts of a cut quad must never be drawn over one another's box).
  void use(const TextureRef& tex, GLenum mode, const Clip& clip, bool join = true);
  void recordCover(const TextureRef& tex, double sx, double sy, const Affine& m, const std::uint32_t colours[4],
                   const PixelBox& opaque);
  Clip targetBox(const Affine& m, double x0, double y0, double x1, double y1) const;
  void pushIndexed(const Vertex* v, int n, const std::uint32_t* idx, int ni);
  bool zeroFragmentKeepsTarget(const std::uint32_t colours[4]) const;
  GLuint samplerFor(bool linear, bool repeat) const;
  bool makeSurfaceGl(Surface& s, int w, int h);
  void clearNewBuffer();  // the bound framebuffer to transparent zero
  void dropSurfaceGl(Surface& s);

  Window& window_;
  SpriteSet& sprites_;
  Atlas atlas_;
  std::vector<int> atlasTextures_;  // texture id of each page
  std::uint64_t atlasRevision_ = ~0ull;

  std::vector<Texture> textures_;
  std::vector<Surface> surfaces_;
  std::uint64_t nextSurfaceSerial_ = 1;
  std::vector<Target> targets_;
  std::uint64_t projectionRevision_ = 1;
  int appSurface_ = -1;
  Surface windowBuffer_;  // headless stand-in for the window's framebuffer
  int appW_ = 1280, appH_ = 720;
  Rect interfaceArea_;

  std::vector<std::unique_ptr<Shader>> shaders_;  // the built-in ones first, by id
  int pendingBuiltins_ = 0;            // built-in effects not built yet
  std::vector<int> failedBuiltins_;    // built-in effects that will not be built
  bool buildBuiltin(int id, std::string* error);
  Shader* builtinOnDemand(int id);
  bool builtinTried(int id) const;
  int shader_ = 0;
  BlendState blend_;
  bool linear_ = false, repeat_ = false;
  bool trimming_ = true;
  bool ownPages_ = true;
  bool occlusion_ = true;
  bool probing_ = false;
  std::vector<PixelRect> probed_;   // covers recorded by the running probe
  std::vector<PixelRect> covered_;  // covers of the draws to come, largest first
  std::size_t coveredTarget_ = 0;   // the depth of the target stack they were set for
  std::uint64_t coveredRevision_ = 0;
  std::vector<PixelRect> pieces_;   // scratch: what a cut quad keeps

  // Batch.
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLuint samplers_[4] = {0, 0, 0, 0};  // [linear * 2 + repeat]
  std::vector<Vertex> verts_;
  std::vector<std::uint32_t> indices_;
  int batchTexture_ = -2;
  Clip batchClip_;
  bool batchSealed_ = false;  // holds parts of a cut quad: takes no other clip
  GLenum batchMode_ = GL_TRIANGLES;

  // GL state last applied.
  GLuint glProgram_ = 0;
  GLuint glTexture_ = 0;
  GLuint glSampler_ = 0;
  BlendState glBlend_;
  bool glBlendOn_ = true;

  FrameStats stats_, lastFrame_;
  bool rasterise_ = true;
};

}  // namespace fw::gfx

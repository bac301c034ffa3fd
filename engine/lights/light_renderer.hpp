#pragma once
// LightRenderer: a 2D light map with hard shadows, owned by a host object (made in the
// host's create, freed with it, updated and drawn in the host's draw). It knows sprites,
// surfaces and edges, nothing of any game.
//
// What it holds, each thing reached by a handle (handles.hpp; a stale handle does nothing
// but say so in a debug line):
//   occluders   a position and edges given as end-point pairs relative to it; static: their
//               edges are indexed once (edge_index.hpp) and again only after a change
//   lights      sprite, frame, position, scale, alpha, colour; drawn through their
//               visibility polygon (visibility.hpp), so edges cast hard shadows. A light's
//               polygon is kept until the light moves, changes size or the edges change
//   overlays    the same values, drawn without shadows
//
// A frame, as the host runs it:
//   update(x, y, w, h)   the light map (a w x h surface) shows the world rectangle
//                        (x, y, w, h): cleared to the ambient colour, then every light and
//                        overlay reaching it added on top (one batch for all the fans, one
//                        for the overlays)
//   draw(vx, vy, vw, vh) the scene under that world rectangle multiplied by the map,
//                        stretched over it: unlit parts fall to the ambient colour
// A lost light map is made again at the next update. When the map or the light shader cannot
// be made, that frame is left unlit (draw does nothing) and the reason is one debug line.
//
// Modes: hard shadows (the only kind drawn; the flag is kept for hosts that ask), texture
// smoothing off by default so pixel-art glows keep their steps.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/lights/edge_index.hpp"
#include "engine/lights/handles.hpp"
#include "engine/lights/visibility.hpp"
#include "engine/sprites/colour.hpp"

namespace fw::gfx {
class Renderer;
}

namespace fw::lights {

struct LightValues {
  int sprite = -1;
  double frame = 0;
  double x = 0, y = 0;
  double scale = 1;
  double alpha = 1;
  Colour colour = c_white;
};

struct LightStats {
  int lightsDrawn = 0;      // shadowed lights reaching the map this update
  int polygonsBuilt = 0;    // of those, polygons worked out afresh
  int overlaysDrawn = 0;
  int edgesIndexed = 0;     // after merging
  double geometryMs = 0;    // CPU time of the polygons and the batch (no GL work)
};

class LightRenderer {
 public:
  explicit LightRenderer(Colour ambient = c_black);
  ~LightRenderer();
  LightRenderer(const LightRenderer&) = delete;
  LightRenderer& operator=(const LightRenderer&) = delete;

  // ---- settings ----
  void setAmbient(Colour c) { ambient_ = c; }
  Colour ambient() const { return ambient_; }
  void setHardShadows(bool on) { hardShadows_ = on; }
  bool hardShadows() const { return hardShadows_; }
  void setSmoothing(bool linear) { smooth_ = linear; }
  bool smoothing() const { return smooth_; }

  // ---- static occluders ----
  OccluderId addOccluder(double x = 0, double y = 0);
  bool setOccluderPosition(OccluderId id, double x, double y);
  // An edge from (x1, y1) to (x2, y2), relative to the occluder's position. An edge of
  // length 0 is refused with a debug line.
  bool addOccluderEdge(OccluderId id, double x1, double y1, double x2, double y2);
  bool removeOccluder(OccluderId id);
  std::size_t occluderCount() const { return occluders_.size(); }

  // ---- shadowed lights ----
  LightId addLight(int sprite, double frame, double x, double y);
  bool setLightPosition(LightId id, double x, double y);
  bool setLightScale(LightId id, double scale);
  bool setLightAlpha(LightId id, double alpha);
  bool setLightColour(LightId id, Colour c);
  bool setLightSprite(LightId id, int sprite, double frame);
  bool removeLight(LightId id);
  const LightValues* light(LightId id) const;
  // The light's last polygon (empty before its first update or while it reaches no map).
  const std::vector<Vec2>* lightPolygon(LightId id) const;
  std::size_t lightCount() const { return lights_.size(); }

  // ---- overlay lights ----
  OverlayId addOverlay(int sprite, double frame, double x, double y);
  bool setOverlayPosition(OverlayId id, double x, double y);
  bool setOverlayScale(OverlayId id, double scale);
  bool setOverlayAlpha(OverlayId id, double alpha);
  bool setOverlayColour(OverlayId id, Colour c);
  bool removeOverlay(OverlayId id);
  const LightValues* overlay(OverlayId id) const;
  std::size_t overlayCount() const { return overlays_.size(); }

  // ---- frame ----
  void update(double x, double y, int w, int h);
  void draw(double vx, double vy, double vw, double vh);
  int lightMap() const { return map_; }  // the surface, -1 before the first update
  const LightStats& stats() const { return stats_; }
  // The edges as indexed (merged), for tools and tests.
  const EdgeIndex& edgeIndex();

 private:
  struct Occluder {
    double x = 0, y = 0;
    std::vector<Segment> edges;  // relative to (x, y)
  };
  struct Light {
    LightValues v;
    std::vector<Vec2> polygon;  // world coordinates
    // What the polygon was built for; a change to any of them builds it again.
    double px = 0, py = 0, pscale = -1;
    int psprite = -2;
    std::uint64_t pedges = 0;
  };
  bool ensureMap(int w, int h);
  bool ensureShader(gfx::Renderer& R);
  void reindex();
  // The world box the light's sprite covers, false when it has no sprite.
  bool spriteBox(const LightValues& v, Box& box) const;

  Colour ambient_;
  bool hardShadows_ = true;
  bool smooth_ = false;
  SlotPool<Occluder, OccluderTag> occluders_;
  SlotPool<Light, LightTag> lights_;
  SlotPool<LightValues, OverlayTag> overlays_;
  EdgeIndex index_;
  bool indexDirty_ = true;
  std::uint64_t edgeRevision_ = 1;
  int map_ = -1;
  int shader_ = -4;
  bool shaderTried_ = false;
  bool mapFailedOnce_ = false;
  bool unlit_ = true;  // the last update did not complete: draw leaves the scene as it is
  double viewX_ = 0, viewY_ = 0;
  LightStats stats_;
  // Per-frame scratch kept between frames.
  std::vector<Segment> nearEdges_;
  VisibilityScratch scratch_;
  struct Batch;
  std::vector<Batch>* batches_ = nullptr;
};

// The light shader's fragment body (GLSL over the engine's shared vertex stage, valid as
// 330 core and 300 es): the sprite's colour times the vertex colour, premultiplied by its
// alpha, so lights add up with blend (one, one) and clear texels add nothing.
const char* lightFragmentBody();

}  // namespace fw::lights

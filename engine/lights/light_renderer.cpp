// LightRenderer: handles and settings, the edge index, and the frame (update / draw).
#include "engine/lights/light_renderer.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw::lights {

// Triangles of one frame that share a texture, so each texture in use costs one primitive call
// however many lights show it.
struct LightRenderer::Batch {
  TextureRef tex;
  std::vector<gfx::Vertex> verts;
};

namespace {

// Hands the pointer back unchanged and only adds the log line, so callers still have to test for
// null.
template <typename T>
T* checked(T* p, const char* what) {
  if (!p) log::debugf("light renderer: {} on a stale or empty handle; nothing done", what);
  return p;
}

}  // namespace

const char* lightFragmentBody() {
  return R"(void main() {
  vec4 t = fw_sample(v_uv) * v_colour;
  fw_fragColour = vec4(t.rgb * t.a, t.a);
}
)";
}

LightRenderer::LightRenderer(Colour ambient) : ambient_(ambient), batches_(new std::vector<Batch>) {}

LightRenderer::~LightRenderer() {
  // The surface can be lost while map_ still holds its number, hence the existence check before
  // freeing.
  if (map_ >= 0 && surface_exists(map_)) surface_free(map_);
  delete batches_;
}

// ---- occluders ------------------------------------------------------------------------------

OccluderId LightRenderer::addOccluder(double x, double y) {
  indexDirty_ = true;
  return occluders_.add(Occluder{x, y, {}});
}

bool LightRenderer::setOccluderPosition(OccluderId id, double x, double y) {
  Occluder* o = checked(occluders_.get(id), "setOccluderPosition");
  if (!o) return false;
  // Setting the same position again leaves the index alone, so a host may call this every frame
  // without causing a rebuild.
  if (o->x != x || o->y != y) indexDirty_ = true;
  o->x = x;
  o->y = y;
  return true;
}

bool LightRenderer::addOccluderEdge(OccluderId id, double x1, double y1, double x2, double y2) {
  Occluder* o = checked(occluders_.get(id), "addOccluderEdge");
  if (!o) return false;
  // NaN and infinity are refused as well, since they would spoil the bounding box from which
  // EdgeIndex::build() sizes its grid.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) || (x1 == x2 && y1 == y2)) {
    log::debugf("light renderer: occluder edge ({}, {})-({}, {}) has no length; skipped", x1, y1, x2, y2);
    return false;
  }
  o->edges.push_back({{x1, y1}, {x2, y2}});
  indexDirty_ = true;
  return true;
}

bool LightRenderer::removeOccluder(OccluderId id) {
  if (!checked(occluders_.get(id), "removeOccluder")) return false;
  occluders_.remove(id);
  indexDirty_ = true;
  return true;
}

// Moves each occluder's edges to world coordinates and indexes them as one list, so touching sides
// of different occluders can merge too. Raising edgeRevision_ makes every light's kept polygon out
// of date, and update() then rebuilds each one when its light is next in view.
void LightRenderer::reindex() {
  if (!indexDirty_) return;
  std::vector<Segment> all;
  occluders_.each([&](const Occluder& o) {
    for (const Segment& s : o.edges) all.push_back({{s.a.x + o.x, s.a.y + o.y}, {s.b.x + o.x, s.b.y + o.y}});
  });
  index_.build(std::move(all));
  indexDirty_ = false;
  ++edgeRevision_;
}

const EdgeIndex& LightRenderer::edgeIndex() {
  reindex();
  return index_;
}

// ---- lights and overlays ----------------------------------------------------------------------

LightId LightRenderer::addLight(int sprite, double frame, double x, double y) {
  // A new light has pedges 0 while edgeRevision_ starts at 1, so its first update in view builds a
  // polygon whatever its other values are.
  Light l;
  l.v = LightValues{sprite, frame, x, y, 1, 1, c_white};
  return lights_.add(std::move(l));
}

// Each setter looks up the parameter that must be called id, and names itself in the log line
// through #Name. Field is one macro argument, so two assignments need parentheses around their
// comma. Nothing here marks a polygon as stale, because update() finds changes by comparing
// values.
#define FW_LIGHT_SETTER(Name, Pool, Field, ...)                    \
  bool LightRenderer::Name(__VA_ARGS__) {                          \
    auto* p = checked(Pool.get(id), #Name);                        \
    if (!p) return false;                                          \
    Field;                                                         \
    return true;                                                   \
  }

FW_LIGHT_SETTER(setLightPosition, lights_, (p->v.x = x, p->v.y = y), LightId id, double x, double y)
FW_LIGHT_SETTER(setLightScale, lights_, p->v.scale = scale, LightId id, double scale)
FW_LIGHT_SETTER(setLightAlpha, lights_, p->v.alpha = alpha, LightId id, double alpha)
FW_LIGHT_SETTER(setLightColour, lights_, p->v.colour = c, LightId id, Colour c)
FW_LIGHT_SETTER(setLightSprite, lights_, (p->v.sprite = sprite, p->v.frame = frame), LightId id, int sprite,
                double frame)
FW_LIGHT_SETTER(setOverlayPosition, overlays_, (p->x = x, p->y = y), OverlayId id, double x, double y)
FW_LIGHT_SETTER(setOverlayScale, overlays_, p->scale = scale, OverlayId id, double scale)
FW_LIGHT_SETTER(setOverlayAlpha, overlays_, p->alpha = alpha, OverlayId id, double alpha)
FW_LIGHT_SETTER(setOverlayColour, overlays_, p->colour = c, OverlayId id, Colour c)
#undef FW_LIGHT_SETTER

bool LightRenderer::removeLight(LightId id) {
  if (!checked(lights_.get(id), "removeLight")) return false;
  return lights_.remove(id);
}

// Null for a stale handle, without a log line. The pointer reaches into the pool's vector, which a
// later addLight() may reallocate, so it should not be kept.
const LightValues* LightRenderer::light(LightId id) const {
  const Light* l = lights_.get(id);
  return l ? &l->v : nullptr;
}

const std::vector<Vec2>* LightRenderer::lightPolygon(LightId id) const {
  const Light* l = lights_.get(id);
  return l ? &l->polygon : nullptr;
}

OverlayId LightRenderer::addOverlay(int sprite, double frame, double x, double y) {
  return overlays_.add(LightValues{sprite, frame, x, y, 1, 1, c_white});
}

bool LightRenderer::removeOverlay(OverlayId id) {
  if (!checked(overlays_.get(id), "removeOverlay")) return false;
  return overlays_.remove(id);
}

const LightValues* LightRenderer::overlay(OverlayId id) const { return overlays_.get(id); }

// ---- frame ----------------------------------------------------------------------------------

bool LightRenderer::spriteBox(const LightValues& v, Box& box) const {
  if (!sprite_exists(v.sprite)) return false;
  // The offset scales with the sprite: 64 wide with offset 32, at x 100 and scale 2, it covers 36
  // to 164. Scale 0 makes the function return false, as such a box has no area.
  const double s = std::fabs(v.scale);
  const double left = v.x - sprite_get_xoffset(v.sprite) * s, top = v.y - sprite_get_yoffset(v.sprite) * s;
  box = Box{left, top, left + sprite_get_width(v.sprite) * s, top + sprite_get_height(v.sprite) * s};
  return s > 0;
}

// Keeps the surface when the size fits, resizes it when not, and creates one otherwise. Failure is
// logged once, but creation is tried again at each update.
bool LightRenderer::ensureMap(int w, int h) {
  if (map_ >= 0 && surface_exists(map_)) {
    if (surface_get_width(map_) == w && surface_get_height(map_) == h) return true;
    if (surface_resize(map_, w, h)) return true;
  }
  map_ = surface_create(w, h);  // first use, or the old one was lost
  if (map_ < 0) {
    if (!mapFailedOnce_) log::debugf("light renderer: the {} x {} light map cannot be made; the frame stays unlit", w, h);
    mapFailedOnce_ = true;
    return false;
  }
  return true;
}

bool LightRenderer::ensureShader(gfx::Renderer& R) {
  // One attempt per renderer: a shader that failed to compile is not compiled again every frame.
  if (!shaderTried_) {
    shaderTried_ = true;
    shader_ = R.findShader("shdLightFan");
    if (shader_ < 0) shader_ = shader_create("shdLightFan", lightFragmentBody());  // logs the compiler's reason
    if (shader_ < 0) log::debug("light renderer: no light shader; lights stay unlit");
  }
  return shader_ >= 0;
}

void LightRenderer::update(double x, double y, int w, int h) {
  stats_ = {};
  // Stays true until the last line, so any early return below makes draw() do nothing instead of
  // showing an older map.
  unlit_ = true;
  gfx::Renderer* R = gfx::Renderer::current();
  if (!R || w <= 0 || h <= 0 || w > 8192 || h > 8192) return;
  // Must come before the lights, which compare their polygons with the edgeRevision_ set here.
  reindex();
  stats_.edgesIndexed = static_cast<int>(index_.size());
  if (!ensureShader(*R) || !ensureMap(w, h)) return;

  const auto started = std::chrono::steady_clock::now();
  const Box view{x, y, x + w, y + h};
  std::vector<Batch>& batches = *batches_;
  // Emptied but not removed, so the vertex memory serves the next frame.
  for (Batch& b : batches) b.verts.clear();
  // The returned reference holds only until another texture adds a batch, so each light fetches it
  // once and finishes its vertices before the next light starts.
  auto batchFor = [&](const TextureRef& t) -> std::vector<gfx::Vertex>& {
    for (Batch& b : batches)
      if (b.tex == t) return b.verts;
    batches.push_back({t, {}});
    return batches.back().verts;
  };

  lights_.each([&](Light& l) {
    Box box;
    if (!spriteBox(l.v, box) || !box.overlaps(view) || l.v.alpha <= 0) return;
    // Compares just what shapes the polygon: position, scale, sprite and edges. Frame, colour and
    // alpha can change without a rebuild. A light out of view returned earlier and keeps its old
    // polygon and values for this test.
    if (l.px != l.v.x || l.py != l.v.y || l.pscale != l.v.scale || l.psprite != l.v.sprite ||
        l.pedges != edgeRevision_) {
      nearEdges_.clear();
      index_.query(box, nearEdges_);
      visibilityPolygon({l.v.x, l.v.y}, box, nearEdges_, l.polygon, scratch_);
      l.px = l.v.x;
      l.py = l.v.y;
      l.pscale = l.v.scale;
      l.psprite = l.v.sprite;
      l.pedges = edgeRevision_;
      ++stats_.polygonsBuilt;
    }
    // The polygon is empty when the light's position lies outside its sprite's box or the box has
    // no area, which also keeps a zero size out of the divisions below.
    if (l.polygon.size() < 2) return;
    ++stats_.lightsDrawn;
    const TextureRef tex = sprite_get_texture(l.v.sprite, l.v.frame);
    if (!tex.valid()) return;
    std::vector<gfx::Vertex>& out = batchFor(tex);
    const std::uint32_t rgba = gfx::packColour(l.v.colour, std::clamp(l.v.alpha, 0.0, 1.0));
    // Maps the box to texture coordinates 0 to 1: in a box from 36 to 164, x 100 gives 64 / 128 =
    // 0.5.
    const double iw = 1.0 / (box.x1 - box.x0), ih = 1.0 / (box.y1 - box.y0);
    auto vert = [&](Vec2 p) {
      out.push_back(gfx::Vertex{static_cast<float>(p.x), static_cast<float>(p.y),
                                static_cast<float>((p.x - box.x0) * iw), static_cast<float>((p.y - box.y0) * ih), rgba,
                                0, 0, 0, 0});
    };
    const std::size_t n = l.polygon.size();
    // One triangle per polygon side, from the light to two neighbouring points; the modulo joins
    // the last point to the first.
    for (std::size_t i = 0; i < n; ++i) {
      vert({l.v.x, l.v.y});
      vert(l.polygon[i]);
      vert(l.polygon[(i + 1) % n]);
    }
  });

  stats_.geometryMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // The renderer's state belongs to the host's drawing too, so it is saved here and put back after
  // the map is done.
  const gfx::BlendState oldBlend = R->blend();
  const int oldShader = R->shader();
  const bool oldFilter = R->filter();
  const Colour oldColour = R->colour;
  const double oldAlpha = R->alpha;

  surface_set_target(map_);
  // The camera shows the world rectangle on the map, which lets fans and overlays be drawn in
  // world coordinates.
  camera_apply(ViewCamera{x, y, static_cast<double>(w), static_cast<double>(h), 0});
  draw_clear_alpha(ambient_, 1);
  gpu_set_texfilter(smooth_);
  // Source and target are simply added: ambient 0.25 under a light of 0.5 gives 0.75.
  gpu_set_blendmode_ext(bm_one, bm_one);
  R->setShader(shader_);
  for (Batch& b : batches)
    if (!b.verts.empty()) R->primitive(pr_trianglelist, b.tex, b.verts);
  R->colour = c_white;
  R->alpha = 1;
  overlays_.each([&](const LightValues& o) {
    Box box;
    if (!spriteBox(o, box) || !box.overlaps(view) || o.alpha <= 0) return;
    ++stats_.overlaysDrawn;
    draw_sprite_ext(o.sprite, o.frame, o.x, o.y, o.scale, o.scale, 0, o.colour, std::clamp(o.alpha, 0.0, 1.0));
  });
  // Queued drawing has to reach the map while its target, blend and shader are still set, so the
  // flush precedes every restore.
  R->flush();
  R->setShader(oldShader);
  surface_reset_target();
  R->setBlend(oldBlend);
  R->setFilter(oldFilter);
  R->colour = oldColour;
  R->alpha = oldAlpha;
  viewX_ = x;
  viewY_ = y;
  unlit_ = false;
}

void LightRenderer::draw(double vx, double vy, double vw, double vh) {
  gfx::Renderer* R = gfx::Renderer::current();
  if (!R || unlit_ || map_ < 0 || !surface_exists(map_)) return;
  const gfx::BlendState oldBlend = R->blend();
  const bool oldFilter = R->filter();
  gpu_set_texfilter(smooth_);
  // Each scene colour is scaled by the map: 0.8 under a map value of 0.5 becomes 0.4, and a white
  // map leaves it unchanged.
  gpu_set_blendmode(bm_multiply);
  draw_surface_stretched_ext(map_, vx, vy, vw, vh, c_white, 1);
  R->flush();
  R->setBlend(oldBlend);
  R->setFilter(oldFilter);
}

}  // namespace fw::lights

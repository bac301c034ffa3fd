#pragma once
// Silhouettes: when the town player walks behind a tall prop, the part of the player the prop
// hides shows over it as a flat, single-coloured shape.
//
//   occludee   something whose hidden parts show (the town player): its draw notes it in the
//              room's manager (noteOccludee), then it draws itself as usual; it can draw
//              itself in the flat colour (SilhouetteOccludee::drawMySilhouette)
//   occluder   a prop that can hide occludees (objOccluder and its children): its draw notes
//              it, then draws it as usual; it sorts by its foot, depth -y every end step
//   objSilhouetteManager   one per room: at draw end it walks the frame's notes from back to
//              front, drawing each occludee's silhouette into one surface, and each occluder
//              met after an occludee through shdDrawSilhouette into a second surface, which
//              keeps, inside the occluder's shape, the silhouettes already drawn at the same
//              screen pixels (those behind it). The second surface is laid over the view,
//              ringed one world pixel wide in a pale line so that a silhouette reads on a
//              dark prop (a lamp's pole at night) as well as on a light one.
// Without a manager in the room nothing is noted and occluders simply draw.
//
// Both surfaces are the size of the render target (the application surface), cleared every
// frame, made again when lost and resized when the target changes size.
#include <vector>

#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class SilhouetteOccludee {
 public:
  // Draws the current frame in the silhouette colour (drawSilhouetteSprite).
  virtual void drawMySilhouette() const = 0;

 protected:
  ~SilhouetteOccludee() = default;
};

class objOccludee : public Instance, public SilhouetteOccludee {
  FW_OBJECT(objOccludee, Instance)
 public:
  void draw() override;
  void drawMySilhouette() const override;
};

class objOccluder : public par_entity {
  FW_OBJECT(objOccluder, par_entity)
 public:
  void draw() override;
  void endStep() override { depth = -y; }
};

class objSilhouetteManager : public Instance {
  FW_OBJECT(objSilhouetteManager, Instance)
 public:
  objSilhouetteManager();
  void drawEnd() override;
  void cleanUp() override;
  void note(InstanceId id) { occlusionList.push_back(id); }

  FW_FIELD(int, occludeeSurf, -4);
  FW_FIELD(int, resultSurf, -4);
  FW_FIELD(int, width, 0);
  FW_FIELD(int, height, 0);
  FW_FIELD(double, flip, -0.5);  // 0.5 on macOS and Android, whose targets run the other way up
  std::vector<InstanceId> occlusionList;  // this frame's occludees and occluders, in drawing order

 private:
  bool refreshSurfaces();
  void drawOccluderThrough(Instance& occluder);
};

// The frame's notes (nothing without a manager in the room).
void noteOccludee(Instance& occludee);
void noteOccluder(Instance& occluder);

// A sprite frame in the flat silhouette colour through shdDrawSolidColor.
void drawSilhouetteSprite(int sprite, double frame, double x, double y, double xscale = 1, double yscale = 1,
                          double angle = 0);

// The silhouette shaders (fragment bodies over the engine's vertex stage; GLSL 330 core and
// 300 es) and their ids, built on first use (-4, and the compiler's log once, on failure).
const char* silhouetteFragmentBody();
const char* solidColourFragmentBody();
const char* silhouetteRingFragmentBody();  // the composite's pale ring round the silhouettes
int silhouetteShader();
int solidColourShader();
int silhouetteRingShader();
// The silhouettes' colour: a cool, muted violet that reads on wood, leaves and stone.
inline constexpr int kSilhouetteColour = 120 << 16 | 64 << 8 | 72;  // red 72, green 64, blue 120
inline constexpr double kSilhouetteAlpha = 0.8;
// The pale line round the shown silhouette: red 226, green 232, blue 255.
inline constexpr int kSilhouetteOutline = 255 << 16 | 232 << 8 | 226;
inline constexpr double kSilhouetteOutlineAlpha = 0.9;

}  // namespace fw::game

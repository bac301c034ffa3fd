#pragma once
// Liquid particles: small round drops of radius `radius` room pixels that push each
// other apart (a pressure from how crowded each one is), damp their approach, blend
// colours on contact (kind ColourMixing) or hold springs to their group mates (kind
// Spring), and meet the world's rigid bodies both ways: a drop never passes into a body,
// and what stops it pushes the body back (a topping floats or sinks by its density).
//
// Records live in contiguous arrays indexed densely; a handle (slot + generation) finds
// its record, and deleting swaps the last record into the hole. Neighbours come from a
// grid of cells one diameter wide over the drops' bounding box, rebuilt every update by a
// counting sort that also puts the records themselves in cell order, so a drop's
// neighbours lie next to it in memory and each one's candidates are two runs of the
// arrays. An update does no allocation once the arrays have grown to the particle count.
// Every loop runs in a fixed order, so the same calls give the same liquid.
//
// Units: the API speaks room pixels, pixels per second and colour bytes; inside, lengths
// are metres (the rigid world's unit) so body impulses need no conversion.
#include <cstdint>
#include <vector>

#include "engine/physics/handles.hpp"
#include "engine/physics/vec.hpp"

class b2World;
class b2Fixture;

namespace fw::physics {

// Kind flags of a particle.
enum ParticleKind : std::uint32_t {
  kWater = 0,
  kSpring = 8,          // keeps its distance to the group mates it was made beside
  kColourMixing = 256,  // touching particles blend their colours
};

struct Colour {
  float r = 255, g = 255, b = 255, a = 1;  // r, g, b 0..255; alpha 0..1
};

struct ParticleDef {
  std::uint32_t flags = kWater;
  Vec position;  // room pixels
  Vec velocity;  // room pixels per second
  Colour colour;
  int category = 0;  // the caller's grouping (the game: which liquid)
};

struct GroupDef {
  enum class Shape : std::uint8_t { Box, Circle } shape = Shape::Box;
  Vec centre;
  float halfWidth = 0, halfHeight = 0;  // Box
  float radius = 0;                     // Circle
  std::uint32_t flags = kWater;
  Vec velocity;
  Colour colour;
  int category = 0;
  float strength = 1;  // springs' stiffness, 0..1
  bool solid = false;  // the group keeps its shape: springs between all close mates
};

struct ParticleInfo {
  Vec position;  // room pixels
  Vec velocity;  // room pixels per second
  Colour colour;
  int category = 0;
  std::uint32_t flags = 0;
};

struct LiquidSettings {
  float metresPerPixel = 0.03125f;
  float radius = 3;            // room pixels
  float density = 0.1f;        // mass per square metre of the lattice a drop fills
  float gravityScale = 1;      // times the world's gravity
  float damping = 1;           // share of a pair's approach speed removed per update
  float pressureStrength = 0.05f;
  float colourMixing = 0.05f;  // share of the colour difference exchanged per update at full contact
};

class Liquid {
 public:
  explicit Liquid(const LiquidSettings& s = {});

  void setSettings(const LiquidSettings& s);
  const LiquidSettings& settings() const { return s_; }

  ParticleId create(const ParticleDef& d);
  // Fills a box or circle on a lattice 0.75 diameters apart; returns the ids made.
  std::vector<ParticleId> createGroup(const GroupDef& d);
  // Deletes a live particle; false (nothing done) for a deleted or unknown id.
  bool destroy(ParticleId id);
  void clear();

  bool exists(ParticleId id) const { return slots_.find(id) >= 0; }
  // Reads a live particle back; false for a deleted or unknown id.
  bool read(ParticleId id, ParticleInfo& out) const;

  // Dense view, index 0..count()-1 (the order changes at every update and deletion).
  std::size_t count() const { return id_.size(); }
  ParticleId idAt(std::size_t i) const { return id_[i]; }
  Vec positionAt(std::size_t i) const { return {px_[i] / mpp_, py_[i] / mpp_}; }
  const Colour& colourAt(std::size_t i) const { return col_[i]; }
  int categoryAt(std::size_t i) const { return cat_[i]; }
  std::uint32_t flagsAt(std::size_t i) const { return flags_[i]; }

  // Dense indices of the particles that have every flag in `flags` (0: any) and the
  // category, in dense order, into `out` (cleared first).
  void collect(std::uint32_t flags, int category, std::vector<std::uint32_t>& out) const;

  // One update of `seconds` against the rigid bodies of `world` (null: none).
  void step(float seconds, float gravityX, float gravityY, b2World* world);

 private:
  struct Pair {
    std::uint32_t a, b;
    float w, nx, ny;  // weight 1 - distance / diameter; unit normal from a to b
  };
  struct BodyContact {
    std::uint32_t i;
    b2Fixture* fixture;
    float w, nx, ny;      // normal from the body's surface out to the particle
    float sep;            // distance from the surface to the particle's centre, metres
    float cx, cy;         // surface point, metres
  };
  struct Spring {
    ParticleId a, b;
    float rest;      // metres
    float strength;
  };

  void removeAt(std::size_t i);
  void buildGrid();
  template <typename T>
  void permute(std::vector<T>& v, std::vector<T>& scratch);
  void findPairs();
  void findBodyContacts(b2World* world);

  LiquidSettings s_;
  float mpp_ = 0.03125f, r_ = 0, d_ = 0, mass_ = 0;
  SlotTable slots_;
  // Records (metres, metres per second).
  std::vector<float> px_, py_, vx_, vy_, weight_;
  std::vector<Colour> col_;
  std::vector<int> cat_;
  std::vector<std::uint32_t> flags_;
  std::vector<ParticleId> id_;
  std::vector<Spring> springs_;
  // Scratch of one update, kept to avoid reallocating.
  std::vector<std::uint32_t> cellOf_, cellStart_, order_;
  std::vector<float> fscratch_;
  std::vector<Colour> cscratch_;
  std::vector<int> iscratch_;
  std::vector<std::uint32_t> uscratch_;
  std::vector<ParticleId> idscratch_;
  std::vector<Pair> pairs_;
  std::vector<BodyContact> contacts_;
  std::vector<b2Fixture*> fixtures_;
  // The grid of the last update: origin and size in cells, cell side in metres.
  float gridX_ = 0, gridY_ = 0, cell_ = 1;
  std::int32_t gridW_ = 0, gridH_ = 0;
};

}  // namespace fw::physics

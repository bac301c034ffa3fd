#pragma once
// BroadPhase: the collision index of one runtime. Uniform grids of square cells over the
// room, one grid per object (children have their own); each cell lists the instances whose
// outer box (instance_shape.hpp's outerBox, the quick box that surely holds the instance's
// shape) reaches into it. A query reads only the cells under its reach, in the grids of the
// object asked about and its children, and hands the instances whose outer box meets the
// reach to a visitor, which does the exact test. InstanceQuery is built on it.
//
// Keeping boxes current: the index is the runtime's InstanceObserver (of() installs it on
// first use). The runtime tells it of each instance added, of each write that changes one
// of the values that place a box (the BoxValues x, y, sprite_index, mask_index,
// image_xscale, image_yscale, image_angle), however the code reached the instance, and of
// each instance just before its memory goes. A changed instance is put on its object's list
// and filed again by the next query that reads that object's grid, before it reads a cell;
// a change of the sprite table (AssetRegistry::spriteVersion) or of the room's size files
// everyone again. So a query always sees every box where it is at that moment: a move made
// earlier in the same step, or earlier in the same event, is never missed. Instances of
// objects that nobody asks about (bullets, usually) cost one flag per move and nothing more.
//
// Order: each instance has a serial from the order the runtime added it, which is creation
// order, the order of the runtime's lists. Candidates are visited by serial, so a first hit
// and the order of ties are what a walk of the runtime's list would give.
//
// What the index does not judge: deactivated and destroyed instances stay filed and are
// passed over when visited; the exact shapes (turned rectangles, precise masks) are the
// visitor's to test.
//
// Sections: the index | visiting | keeping boxes current.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/collision/geometry.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/instance.hpp"

namespace fw {
class Runtime;
}

namespace fw::collision {

class BroadPhase final : public InstanceObserver {
 public:
  // Cell side in room pixels. Bullets, bodies and wall blocks are 4 to 16 pixels, so a
  // probe rarely reads more than four cells and a cell rarely holds more than a few boxes.
  static constexpr double kCellSize = 32;
  // A box over more cells than this is kept on one list that every query reads instead.
  static constexpr int kMaxCellsPerBox = 64;

  // ---- the index --------------------------------------------------------------------------

  // The runtime's index, made and filled with every live instance on first use.
  static BroadPhase& of(Runtime& rt);

  explicit BroadPhase(Runtime& rt);

  // ---- visiting ---------------------------------------------------------------------------

  // Calls fn(Instance&, const Box& outer) for every active instance of `object` (children
  // included; kEveryObject, -1, for all) other than `except` whose outer box meets `reach`,
  // in creation order, until fn answers false. Instances created while visiting are not
  // visited (as in a walk of the runtime's list); one moved or destroyed by the visitor is
  // seen where it is then.
  template <typename F>
  void visit(const Box& reach, int object, const Instance* except, F&& fn);

  // ---- keeping boxes current (InstanceObserver) ------------------------------------------

  void added(Instance& in) override;
  void boxChanged(Instance& in) override;
  void removed(Instance& in) override;

  // Files every changed instance of the object (children included; kEveryObject: of every
  // object) again, and answers the objects whose grids a query for it reads. After a change of
  // the sprite table or of the room's size every instance counts as changed. Each visit
  // starts with it; instances of objects nobody asks about wait, however often they move.
  const std::vector<int>& sync(int object);

 private:
  struct Entry {
    Instance* in = nullptr;  // nullptr: no instance in this runtime slot
    std::uint64_t serial = 0;
    int object = -1;
    bool queued = false;     // on the changed list
    bool filed = false;      // has an outer box, kept in its object's grid
    bool big = false;        // kept in the grid's list of big boxes
    Box outer;
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // cells it is kept in, inclusive
    std::uint32_t mark = 0;  // the last gathering that met it
    // The outer box's extent and what it was worked out from: a mover whose mask sprite,
    // scales and turn stay as they were is filed again from its position alone.
    bool extentKnown = false;
    bool extentTurned = false;
    int extentSprite = -1;
    double extentXs = 0, extentYs = 0;
    std::optional<OuterExtent> extent;
  };
  // The instances of one object (not its children), by cell. A query for a parent reads
  // the grids of its children too; a query for walls never reads past the bullets.
  struct Grid {
    // Entry slots of a cell: the first few inside it, so that a query reads one place; the
    // rest of a crowded cell in `more`, by cell index (made at the first crowded cell). Five
    // keep a cell at 24 bytes: every object with instances has a grid of the whole room, and
    // the night's 3328-pixel floor holds some forty of them (10,816 cells each).
    struct Cell {
      static constexpr std::uint32_t kInside = 5;
      std::uint32_t count = 0;
      std::uint32_t slots[kInside];
    };
    std::vector<Cell> cells;  // row-major cols_ x rows_
    std::vector<std::vector<std::uint32_t>> more;
    std::vector<std::uint32_t> big;
    std::vector<std::uint32_t> changed;  // entries to file again before a read

    void add(std::size_t cell, std::uint32_t slot);
    void remove(std::size_t cell, std::uint32_t slot);
    template <typename F>
    void each(std::size_t cell, F&& f) const {
      const Cell& c = cells[cell];
      const std::uint32_t inside = c.count < Cell::kInside ? c.count : Cell::kInside;
      for (std::uint32_t i = 0; i < inside; ++i) f(c.slots[i]);
      if (c.count > Cell::kInside)
        for (std::uint32_t slot : more[cell]) f(slot);
    }
  };
  struct Candidate {
    std::uint64_t serial;
    std::uint32_t slot;
  };

  void resize();
  void file(std::uint32_t slot);
  void unfile(std::uint32_t slot);
  void queue(std::uint32_t slot);
  Grid& gridFor(int object);
  bool cellRange(const Box& b, int& cx0, int& cy0, int& cx1, int& cy1) const;
  // Fills `out` (by serial) with the candidates in the grids of `objects` after serial
  // `after` and up to `last`.
  void gather(const Box& reach, const std::vector<int>& objects, std::uint64_t after, std::uint64_t last,
              std::vector<Candidate>& out);
  // The objects with a grid that are `object` or a child of it (every one for kEveryObject).
  const std::vector<int>& gridsOf(int object);

  Runtime& rt_;
  std::vector<Entry> entries_;  // by runtime slot (InstanceId::slot())
  std::vector<Grid> grids_;     // by object index; made when its first instance is added
  int cols_ = 0, rows_ = 0;
  int roomW_ = -1, roomH_ = -1;
  std::uint64_t spriteVersion_ = 0;
  // Per target object (the last slot: every object), which grids to read; rebuilt when a
  // grid is made or objects are registered.
  std::vector<std::vector<int>> targets_;
  std::vector<char> targetBuilt_;
  std::uint64_t gridsMade_ = 0, targetsBuiltFor_ = ~0ull;
  std::size_t objectCount_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t changes_ = 0;  // grows with every add and move (a visitor may cause them)
  std::uint32_t gathering_ = 0;
  int depth_ = 0;              // visits under way (a visitor may query)
  std::vector<Candidate> scratch_;
};

template <typename F>
void BroadPhase::visit(const Box& reach, int object, const Instance* except, F&& fn) {
  std::vector<Candidate> local;
  std::vector<Candidate>& found = depth_ == 0 ? scratch_ : local;
  ++depth_;
  const std::uint64_t last = nextSerial_ - 1;  // the youngest instance the walk may visit
  std::uint64_t after = 0;
  bool more = true;
  while (more) {
    more = false;
    gather(reach, sync(object), after, last, found);
    const std::uint64_t changes = changes_;
    for (const Candidate& c : found) {
      const Entry& e = entries_[c.slot];
      after = c.serial;
      if (e.in == nullptr || e.serial != c.serial || e.in == except || !e.in->active()) continue;
      const Box outer = e.outer;  // the visitor may add instances, and entries_ may move
      if (!fn(*e.in, outer)) {
        found.clear();
        --depth_;
        return;
      }
      // The visitor moved or made instances: gather the rest again where they are now.
      if (changes_ != changes) {
        more = true;
        break;
      }
    }
  }
  found.clear();
  --depth_;
}

}  // namespace fw::collision

#pragma once
// The sprite set through the built-asset cache (engine/cache): the first load reads the
// manifest and every source (loadManifest) and keeps the built sprites, frames, boxes, masks,
// trims and opaque boxes in one entry, "sprites/set-<hash of the manifest's path>.bin"; later
// loads read that entry back instead. The entry is keyed by every file under the manifest's folder
// (names, sizes and bytes, cache::hashFolder, whose stamps "sprites/set-<...>.stamps" spare
// reading the files that have not changed) and by kSpriteBuilderVersion. The manifest's problems are kept
// too and reported again on each load, as debug lines, as the manifest would. A set read
// back, or just kept, is marked with the entry (SpriteSet::built), so that the atlas built
// from it can be kept beside it.
// A set whose sources reach outside the manifest's folder is never kept: the key would not
// cover them.
#include <cstdint>
#include <string>

#include "engine/sprites/sprite_set.hpp"

namespace fw {

// Raise whenever what the build makes of the same files changes: the painters, the .spr
// and PNG readers, upscaling, boxes, masks, trims, opaque boxes or the entry's layout.
// The checksum is what this version makes of a fixed set
// (tests/engine/sprites/sprite_builder_version_test.cpp): that test fails when the build
// changes and the version stays.
inline constexpr std::uint32_t kSpriteBuilderVersion = 5;
inline constexpr std::uint64_t kSpriteBuilderChecksum = 0x8d14812fd7a93395ULL;

struct CachedLoad {
  // Read back, leave the frames' pixels in the entry: the set holds none of them, and reads
  // a frame (checking it) when it is asked for (SpriteSet::readFrame). A set just built from
  // its sources holds its pixels either way.
  bool framesOnFile = false;
};

// As set.loadManifest(path), answering the number of problems the manifest has.
int loadManifestCached(SpriteSet& set, const std::string& path, const CachedLoad& how = {});

}  // namespace fw

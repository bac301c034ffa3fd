#pragma once
// The two places the game touches on disk, and the rule that keeps names inside them.
//
//   storage area  writable, per user: settings, saves, best scores. Default is the XDG
//                 per-user data folder ($XDG_DATA_HOME/<app>, else ~/.local/share/<app>);
//                 the runner's --storage flag overrides it through setStorageRoot().
//   game root     read-only: the folder holding data/, assets/ and rooms/. Default is the
//                 executable's folder; the runner's --data flag (and tests) set it.
//
// Names handed to the resolvers are relative; "/" and "\" both separate folders (data
// files name sub-folders as "task\index.txt"). A name that is empty, absolute or has a ".."
// part is refused with a debug line, and the caller touches nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fw::files {

// Roots. The getters answer the default until a setter has been called.
void setStorageRoot(std::filesystem::path root);
const std::filesystem::path& storageRoot();
void setGameRoot(std::filesystem::path root);
const std::filesystem::path& gameRoot();

// Makes the storage area ready before its first use: creates the folder, owner-only
// (0700), when missing, and removes the temporary files that a run killed mid-save left
// in it, one debug line each. False, with a debug line, when the folder cannot be made.
bool prepareStorageRoot();

// The folder name under the per-user data folder; defaults to the executable's name.
void setAppName(std::string name);
// The XDG per-user data folder for an application (not created).
std::filesystem::path userDataDir(std::string_view appName);
// Folder of the running executable (empty when it cannot be found).
std::filesystem::path executableDir();

// The confined relative form of a name ("a\\b/./c" -> "a/b/c"); nothing when refused.
// Writes no debug line: the resolvers below do.
std::optional<std::filesystem::path> confinedRelative(std::string_view name);

// A file of the storage area (storageRoot()/name).
std::optional<std::filesystem::path> storagePath(std::string_view name);
// A file under the game root (gameRoot()/name), for assets/ and rooms/.
std::optional<std::filesystem::path> gamePath(std::string_view name);
// A game data file (gameRoot()/data/name): tables, localisation, dialogue, prefabs, tasks.
std::optional<std::filesystem::path> gameDataPath(std::string_view name);

}  // namespace fw::files

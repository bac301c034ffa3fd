/*
 * Keeps the two root folders in one process-wide record and joins checked relative names onto
 * them. Each resolver gets its root from the matching getter, passes the name through
 * confinedRelative() and appends the result, or logs the refusal and returns nothing. That check
 * reads only the text, so the file need not exist. prepareStorageRoot() works on the root in force
 * when it runs, so a root or app name has to be set before it.
 */
#include "engine/files/paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"

namespace fw::files {

namespace fs = std::filesystem;

namespace {

struct Roots {
  std::optional<fs::path> storage;
  std::optional<fs::path> game;
  std::optional<std::string> appName;
  // Backs the reference storageRoot() returns; while no root is set, each call rewrites it, so a
  // kept reference changes too.
  fs::path defaultStorage;
};

Roots& roots() {
  // Built on first use, so even a static initialiser elsewhere can call a setter.
  static Roots r;
  return r;
}

std::string homeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

std::optional<fs::path> resolveUnder(const fs::path& root, std::string_view name, const char* area) {
  auto rel = confinedRelative(name);
  if (!rel) {
    log::debugf("files: refused \"{}\": not a name inside the {}", name, area);
    return std::nullopt;
  }
  return root / *rel;
}

}  // namespace

void setStorageRoot(fs::path root) { roots().storage = std::move(root); }

const fs::path& storageRoot() {
  Roots& r = roots();
  if (r.storage) return *r.storage;
  // Recomputed on each call so that a later setAppName() or XDG change still counts.
  std::string app = r.appName.value_or(std::string());
  // An empty name would make userDataDir() answer the shared data folder itself.
  if (app.empty()) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    app = ec || exe.filename().empty() ? std::string("fw") : exe.filename().string();
  }
  r.defaultStorage = userDataDir(app);
  return r.defaultStorage;
}

bool prepareStorageRoot() {
  const fs::path& root = storageRoot();
  if (IoResult r = createPrivateFolders(root); !r) {
    log::debugf("files: cannot prepare the storage area: {}", r.error);
    return false;
  }
  for (const fs::path& p : removeStaleTemporaries(root))
    log::debugf("files: removed a temporary file an unfinished save left: {}", p.lexically_relative(root).string());
  return true;
}

void setGameRoot(fs::path root) { roots().game = std::move(root); }

const fs::path& gameRoot() {
  Roots& r = roots();
  // Unlike the storage default, this one is worked out once and kept until setGameRoot() replaces
  // it.
  if (!r.game) r.game = executableDir();
  return *r.game;
}

void setAppName(std::string name) { roots().appName = std::move(name); }

fs::path userDataDir(std::string_view appName) {
  // XDG: a relative $XDG_DATA_HOME is invalid and must be ignored.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute())
    return fs::path(x) / appName;
  std::string home = homeDir();
  // Without a home folder the working directory takes its place.
  if (!home.empty()) return fs::path(home) / ".local" / "share" / appName;
  std::error_code ec;
  return fs::current_path(ec) / appName;
}

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

std::optional<fs::path> confinedRelative(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Absolute in either spelling; "C:" style drive names would leave the root on Windows.
  if (name.front() == '/' || name.front() == '\\') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;
  fs::path out;
  std::size_t start = 0;
  // "<=" lets the last part through; empty parts are skipped. "a//b/" splits into "a", "", "b", ""
  // and gives a/b.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // Refused even where the path would stay inside, as in "a/../b"; a part such as "..a" passes.
    if (part == "..") return std::nullopt;
    if (part.find('\0') != std::string_view::npos) return std::nullopt;
    if (!part.empty() && part != ".") out /= fs::path(std::string(part));
    start = end + 1;
  }
  // Names like "." or "./" leave no part and would mean the root itself.
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<fs::path> storagePath(std::string_view name) {
  return resolveUnder(storageRoot(), name, "storage area");
}

std::optional<fs::path> gamePath(std::string_view name) { return resolveUnder(gameRoot(), name, "game folder"); }

std::optional<fs::path> gameDataPath(std::string_view name) {
  return resolveUnder(gameRoot() / "data", name, "game data folder");
}

}  // namespace fw::files

#include "engine/files/file_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fw::files {

namespace fs = std::filesystem;

namespace {

std::string errnoText(const char* what, const fs::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// Reads the whole file into any byte container of char-sized elements.
template <typename Container>
std::optional<Container> slurp(const fs::path& file, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    if (error) *error = "no such file: " + file.string();
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = errnoText("cannot open", file);
    return std::nullopt;
  }
  Container out;
  char buf[64 * 1024];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    out.insert(out.end(), buf, buf + in.gcount());
    if (!in) break;
  }
  if (in.bad()) {
    if (error) *error = errnoText("cannot read", file);
    return std::nullopt;
  }
  return out;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo the write.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

fs::path temporaryBeside(const fs::path& file) {
  static unsigned counter = 0;
  return file.parent_path() /
         (file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

}  // namespace

std::optional<std::string> readText(const fs::path& file, std::string* error) {
  return slurp<std::string>(file, error);
}

std::optional<Bytes> readBinary(const fs::path& file, std::string* error) { return slurp<Bytes>(file, error); }

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> readLines(const fs::path& file) {
  auto text = readText(file);
  if (!text) return std::nullopt;
  return splitLines(*text);
}

IoResult writeText(const fs::path& file, std::string_view text) {
  return writeBinary(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

IoResult writeBinary(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return {false, "cannot create folder " + folder.string() + ": " + ec.message()};
  }
  if (fs::is_directory(file, ec)) return {false, "a folder is in the way: " + file.string()};

  const fs::path tmp = temporaryBeside(file);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, errnoText("cannot create", tmp)};
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  std::string error = ok ? "" : errnoText("cannot write", tmp);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errnoText("cannot flush", tmp);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errnoText("cannot close", tmp);
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = errnoText("cannot replace", file);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return {false, error};
  }
  syncFolder(folder);
  return {true, {}};
}

bool fileExists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

IoResult removeFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::remove(file, ec)) return {false, ec ? ec.message() : "no such file: " + file.string()};
  return {true, {}};
}

IoResult renameFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return {false, "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message()};
  return {true, {}};
}

}  // namespace fw::files

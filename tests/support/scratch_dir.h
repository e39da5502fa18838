#pragma once

// A scratch directory for one test, removed with everything in it at the end.
//
// It is always made as /tmp/qz-XXXXXX, whatever TMPDIR says, so that every
// path in it has the same short length wherever the tests run: a screen that
// shows it keeps its layout, and names built in it stay far below the limits
// they are tested against (255 characters for a command line or a file name).

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

class TScratchDir {
 public:
  // Every scratch directory's path with its six random letters as X.
  static constexpr std::string_view kMaskedPath = "/tmp/qz-XXXXXX";

  TScratchDir() {
    std::string pattern(kMaskedPath);
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a scratch directory in /tmp: " +
                               std::string(std::strerror(errno)));
    Root = pattern;
  }
  ~TScratchDir() { RemoveAll(Root); }
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  const std::filesystem::path& Dir() const { return Root; }
  // The path of name (which may hold directories) in the scratch directory.
  std::string Path(std::string_view name) const { return (Root / name).string(); }
  bool Exists(std::string_view name) const { return std::filesystem::exists(Root / name); }

  // Writes the bytes to the file name, making its directories; returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = Root / name;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(Root / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  // The text with this directory's name (and so its path) written as in
  // kMaskedPath, so that a screen that shows it compares with a literal block.
  std::string Masked(std::string text) const {
    const std::string name = Root.filename().string();
    const std::string_view masked = kMaskedPath.substr(kMaskedPath.rfind('/') + 1);
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.replace(at, name.size(), masked);
    return text;
  }

 private:
  // Removes the tree, first making directories that a test left closed
  // (without read or search permission) open again.
  static void RemoveAll(const std::filesystem::path& dir) {
    std::error_code error;
    if (std::filesystem::remove_all(dir, error) != static_cast<std::uintmax_t>(-1)) return;
    OpenUp(dir);
    std::filesystem::remove_all(dir, error);
  }
  static void OpenUp(const std::filesystem::path& dir) {
    chmod(dir.c_str(), S_IRWXU);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
      if (entry.is_directory(error) && !entry.is_symlink(error)) OpenUp(entry.path());
  }

  std::filesystem::path Root;
};

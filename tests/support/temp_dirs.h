#pragma once

#include <filesystem>

// Private XDG_CONFIG_HOME and XDG_RUNTIME_DIR for one test, removed afterwards; the user's own are never touched.
class TTempXdgDirs {
 public:
  TTempXdgDirs();
  ~TTempXdgDirs();
  TTempXdgDirs(const TTempXdgDirs&) = delete;
  TTempXdgDirs& operator=(const TTempXdgDirs&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  const std::filesystem::path& ConfigHome() const { return config_; }
  const std::filesystem::path& RuntimeDir() const { return runtime_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path config_;
  std::filesystem::path runtime_;
};

#include "temp_dirs.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

TTempXdgDirs::TTempXdgDirs() {
  std::string pattern = (std::filesystem::temp_directory_path() / "runetab-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  config_ = root_ / "config";
  runtime_ = root_ / "runtime";
  std::filesystem::create_directory(config_);
  std::filesystem::create_directory(runtime_);
  std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
}

TTempXdgDirs::~TTempXdgDirs() {
  std::error_code ignored;
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(root_, ignored);
}

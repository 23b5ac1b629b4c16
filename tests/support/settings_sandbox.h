#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The tests' one sandbox: HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR point into a temporary directory
// that goes with the object, and the environment (those and TMPDIR) is put back afterwards, so no test touches the
// user's own files, also where the program passes over a folder the environment names for the home's. The settings
// directory itself is not created, as on a first run; the home and the runtime directory are, private.
class SettingsSandbox {
 public:
  SettingsSandbox()
      : savedEnvironment_{SavedVariable("HOME"), SavedVariable("TMPDIR"), SavedVariable("XDG_CONFIG_HOME"),
                          SavedVariable("XDG_CACHE_HOME"), SavedVariable("XDG_RUNTIME_DIR")} {
    std::string pattern = (std::filesystem::temp_directory_path() / "runetab-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    root_ = pattern;
    std::filesystem::create_directory(HomeDirectory());
    std::filesystem::permissions(HomeDirectory(), std::filesystem::perms::owner_all);
    setenv("HOME", HomeDirectory().c_str(), 1);
    std::filesystem::create_directory(RuntimeDirectory());
    std::filesystem::permissions(RuntimeDirectory(), std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", ConfigDirectory().c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", RuntimeDirectory().c_str(), 1);
  }
  ~SettingsSandbox() {
    for (const auto& [name, value] : savedEnvironment_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  SettingsSandbox(const SettingsSandbox&) = delete;
  SettingsSandbox& operator=(const SettingsSandbox&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::string ConfigDirectory() const { return (root_ / "config").string(); }
  std::string SettingsPath() const { return ConfigDirectory() + "/Runetab.ini"; }
  std::filesystem::path RuntimeDirectory() const { return root_ / "runtime"; }
  std::filesystem::path HomeDirectory() const { return root_ / "home"; }

  void WriteSettings(const std::string& text) const { WriteFile(SettingsPath(), text); }
  std::string Settings() const { return ReadFile(SettingsPath()); }

  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Names in the directory, to show that nothing was left behind or created.
  static std::vector<std::string> Entries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  using Variable = std::pair<std::string, std::optional<std::string>>;
  static Variable SavedVariable(const char* name) {
    const char* value = std::getenv(name);
    return {name, value ? std::optional<std::string>(value) : std::nullopt};
  }

  std::vector<Variable> savedEnvironment_;
  std::filesystem::path root_;
};

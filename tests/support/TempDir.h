#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <string>

namespace engine::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine::testing

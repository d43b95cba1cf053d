// level_check: checks every level template of an assets folder; prints each fault and exits 1
// when there is one.

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelCheck.h"

int main(int argc, char** argv) {
  CLI::App app{"Checks the level templates of the game"};
  std::string assetsDir = FLINGBLADE_SOURCE_ASSETS;
  app.add_option("--assets-dir", assetsDir, "folder of the game's assets")
      ->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  const auto faults = flingblade::levels::LevelCheck(assetsDir).CheckAll();
  for (const auto& fault : faults) std::printf("%s\n", flingblade::levels::Describe(fault).c_str());
  if (faults.empty()) std::printf("level_check: every level of %s is sound\n", assetsDir.c_str());
  return faults.empty() ? 0 : 1;
}

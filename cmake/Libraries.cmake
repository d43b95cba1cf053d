# The engine layer (platform/ knows nothing of the game), then the game, then the app.

flingblade_library(platform_core DIRS platform/core
  LINKS glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3 spdlog::spdlog Threads::Threads)

flingblade_library(platform_physics DIRS platform/physics
  LINKS platform_core PkgConfig::BULLET box2d::box2d)

flingblade_library(platform_render DIRS platform/render
  LINKS platform_core SDL2::SDL2 PkgConfig::GLES PkgConfig::EGL SYSTEM_INCLUDES /usr/include/stb)

flingblade_library(platform_ui DIRS platform/ui LINKS platform_core platform_render
  SYSTEM_INCLUDES /usr/include/stb)

flingblade_library(platform_anim DIRS platform/anim LINKS platform_core)

flingblade_library(platform_audio DIRS platform/audio
  LINKS platform_core SDL2::SDL2 PkgConfig::SDL2_MIXER)

flingblade_library(platform_slicing DIRS platform/slicing LINKS platform_core platform_render platform_physics)

flingblade_library(platform_services DIRS platform/services
  LINKS platform_core platform_render platform_ui SDL2::SDL2)

flingblade_library(flingblade_platform DIRS
  LINKS platform_core platform_physics platform_render platform_ui platform_anim platform_audio
        platform_slicing platform_services)

# The game: one library over the subsystem folders.
flingblade_library(flingblade_game DIRS flow player enemies ui audio ads
  LINKS flingblade_platform)

# Everything of the executable but main(), so tests and tools can run the same start-up.
flingblade_library(flingblade_app DIRS app EXCLUDE "app/main\\.cpp$"
  LINKS flingblade_game CLI11::CLI11)
# The last place the game looks for its assets: the source tree it was built from.
target_compile_definitions(flingblade_app PRIVATE FLINGBLADE_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")

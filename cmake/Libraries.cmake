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

# SDL2_mixer is loaded at run time by the mixer backend (platform/audio/MixerLibrary.h), not
# linked: only its headers are needed here.
flingblade_library(platform_audio DIRS platform/audio LINKS platform_core SDL2::SDL2
  SYSTEM_INCLUDES ${SDL2_MIXER_INCLUDE_DIRS})

flingblade_library(platform_slicing DIRS platform/slicing LINKS platform_core platform_render platform_physics)

flingblade_library(platform_services DIRS platform/services
  LINKS platform_core platform_render platform_ui SDL2::SDL2)

set(platform_libraries platform_core platform_physics platform_render platform_ui platform_anim
    platform_audio platform_slicing platform_services)

# The game, one library per folder. Each links only the folders below it, so its code can include
# nothing above (scripts/check_includes.sh says so by file and line):
#   platform/*  <-  audio/  <-  flow/  <-  ui/, ads/, player/  <-  enemies/  <-  app/, tools/
# Where a lower folder must call up it declares an interface that the upper folder implements
# (flow/StageScreens.h, flow/LevelCamera.h, player/StrikeTarget.h ...). A new folder adds one line
# here, naming the folders it builds on.
flingblade_library(game_audio DIRS audio LINKS ${platform_libraries})
flingblade_library(game_flow DIRS flow LINKS game_audio)
flingblade_library(game_ui DIRS ui LINKS game_flow)
flingblade_library(game_ads DIRS ads LINKS game_flow)
flingblade_library(game_player DIRS player LINKS game_flow)
flingblade_library(game_enemies DIRS enemies LINKS game_player)

# Everything of the executable but main(), so tests and tools can run the same start-up.
flingblade_library(flingblade_app DIRS app EXCLUDE "app/main\\.cpp$"
  LINKS game_audio game_flow game_ui game_ads game_player game_enemies CLI11::CLI11)
# The last place the game looks for its assets: the source tree it was built from.
target_compile_definitions(flingblade_app PRIVATE FLINGBLADE_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")

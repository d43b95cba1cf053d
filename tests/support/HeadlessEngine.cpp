/*
 * Owns an Engine set up to run without a display and moves it on by whole frames of a fixed step,
 * turning seconds into a frame count.
 */
#include "tests/support/HeadlessEngine.h"

#include <cmath>

#include "platform/core/Log.h"

#ifndef FLINGBLADE_SOURCE_DIR
#define FLINGBLADE_SOURCE_DIR "."
#endif

namespace engine::testing {

HeadlessEngine::HeadlessEngine(unsigned seed, const std::string& assetsDir) {
  Log::SetConsoleEnabled(false);
  EngineConfig config;
  config.assetsDir = assetsDir;
  config.headless = true;
  config.seed = seed;
  engine_ = std::make_unique<Engine>(config);
}

HeadlessEngine::~HeadlessEngine() {
  // The engine goes before the listener, so that what it logs while shutting down can still be
  // heard.
  engine_.reset();
  Log::SetListener(nullptr);
}

void HeadlessEngine::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame(engine_->HeadlessFrameStep());
}

void HeadlessEngine::StepSeconds(double seconds) {
  const double step = engine_->HeadlessFrameStep();
  // Rounds up to whole frames. The small subtraction keeps a quotient such as 3.0000000001 at 3
  // frames, where ceil alone would give 4.
  Step(static_cast<int>(std::ceil(seconds / step - 1e-9)));
}

std::string HeadlessEngine::SourcePath(const std::string& relative) {
  return std::string(FLINGBLADE_SOURCE_DIR) + "/" + relative;
}

}  // namespace engine::testing

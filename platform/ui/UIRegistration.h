#pragma once
// Start-up of the interface layer: the component types templates may name, and the systems.

namespace engine {
class Engine;
}

namespace engine::ui {

// Registers every interface component with its fields, and the font loader ("fonts/DejaVuSans"
// names DejaVuSans.ttf). Calling it again is harmless.
void RegisterUITypes();

// Adds the canvas system (layout and drawing) and the event system once, and the code-drawn
// shape sprites under "ui/shapes/...". Calling it again is harmless.
void InstallUI(Engine& engine);

}  // namespace engine::ui

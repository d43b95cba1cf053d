#pragma once
// Registers the breakable props (glass panes, the breaking enemy weapon, BreakCut) for templates.

namespace flingblade {

void RegisterBreakableTypes();

}  // namespace flingblade

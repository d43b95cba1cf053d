#pragma once

namespace flingblade {

// Registers the flow's components (stage flow, level loader and referee, global controllers,
// splash) with their fields, so scenes and level templates can place them.
void RegisterFlowTypes();

}  // namespace flingblade

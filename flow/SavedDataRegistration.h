#pragma once
// Registers the saved-data and catalogue components so scenes can place them. Harmless to call
// more than once.

namespace flingblade {

void RegisterSavedDataTypes();

}  // namespace flingblade

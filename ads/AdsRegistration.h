#pragma once
// Registers the component types of the ad, analytics and attribution controllers with the fields
// that scenes may set. Their SDK key and ad unit identifiers are no template fields: they come
// from the ads.json settings file. Registering twice is harmless.

namespace flingblade {

void RegisterAdsTypes();

}  // namespace flingblade

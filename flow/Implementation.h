#pragma once
// How flow reaches a part of the game that sits above it (the screens, the ads, analytics): flow
// declares the interface it calls, the upper folder implements it and, when it registers its
// components, installs how the current implementation is found. Until one is installed, or when
// none exists at the moment, Find() gives nullptr and flow goes on without it.

namespace flingblade {

template <class Interface>
class Implementation {
 public:
  using Finder = Interface* (*)();

  static void Install(Finder finder) { finder_ = finder; }
  static Interface* Find() { return finder_ ? finder_() : nullptr; }

 private:
  static inline Finder finder_ = nullptr;
};

}  // namespace flingblade

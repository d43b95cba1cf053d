#pragma once
// The one accessor of a service interface: the installer points it at the desktop backend, a test
// at its own double. It does not own the service.

namespace engine::services {

template <class Service>
class ServiceAccessor {
 public:
  // Null when no backend is installed; callers test for it as for any optional part.
  static Service* Current() { return current_; }
  // Main thread only.
  static void SetCurrent(Service* service) { current_ = service; }

 private:
  static inline Service* current_ = nullptr;
};

}  // namespace engine::services

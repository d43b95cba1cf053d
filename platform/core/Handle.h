#pragma once
// Handles to scene objects and components. A handle reads as missing once its target has been
// destroyed (at the end of the frame in which Destroy was called), so every "if it still exists"
// is a test of a handle and never a dangling pointer.

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a handle can point at. The token dies with the object; handles watch it.
class Object {
 public:
  Object() : token_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::shared_ptr<char>& LifetimeToken() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: implicit on purpose, a pointer to a live object is a handle
    if (!target) return;
    // T may also be an interface that a component implements (a lower folder's view of an upper
    // folder's component): the lifetime is then the implementing object's.
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = static_cast<const Object*>(target);
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    if (!object) return;
    target_ = target;
    token_ = object->LifetimeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  void Reset() { *this = Handle(); }

  // A typed view of the same target, empty when it is not a U.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine

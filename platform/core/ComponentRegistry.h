#pragma once
// Every component type that templates may name registers here: its type name, its fields (by the
// names templates use) and the methods that buttons and animation clip events may call by name.
//
//   registry.Register<Enemy>("Enemy")
//       .Field("speed", &Enemy::speed)
//       .Field("target", &Enemy::target)      // Handle<SceneObject> or Handle<SomeComponent>
//       .Method("Attack", &Enemy::Attack);     // void(), or void(int|float|bool|std::string)
//
// Registration is explicit (each folder has a Register...Types function called at start-up):
// static registration objects would be dropped by the linker from static libraries.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/FieldIO.h"

namespace engine {

struct ComponentType {
  struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, FieldReader&)> read;
    std::function<Json(const Component&, FieldWriter&)> write;
    // From a live component into its copy, as write then read would.
    std::function<bool(const Component& from, Component& to, FieldCopier&)> copy;
  };
  using Method = std::function<void(Component&, const Json& argument)>;

  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::map<std::string, Method> methods;

  const FieldInfo* FindField(const std::string& fieldName) const;

  // A copy sets the fields in the order a written copy is read: by name, "enabled" among them; a
  // name given twice is read by the first field of it from what the last one wrote.
  struct CopyStep {
    const FieldInfo* read = nullptr;  // nullptr for "enabled"
    const FieldInfo* written = nullptr;
  };
  const std::vector<CopyStep>& CopyOrder() const;

 private:
  mutable std::vector<CopyStep> copyOrder_;
  mutable size_t copyOrderFields_ = 0;
  mutable bool copyOrderMade_ = false;
};

// "type" and "enabled" belong to every component in a template; a field cannot take them.
bool IsReservedKey(const std::string& fieldName);

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  template <class V>
  ComponentTypeBuilder& Field(const std::string& name, V T::*member) {
    if (IsReservedKey(name)) return *this;
    type_.fields.push_back(
        {name,
         [member](Component& c, const Json& j, FieldReader& r) {
           return FieldTraits<V>::Read(j, static_cast<T&>(c).*member, r);
         },
         [member](const Component& c, FieldWriter& w) {
           return Json(FieldTraits<V>::Write(static_cast<const T&>(c).*member, w));
         },
         [member](const Component& from, Component& to, FieldCopier& c) {
           return c.Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member);
         }});
    return *this;
  }

  // A field kept behind the component's accessors, for a component that must learn of each
  // change. The value is set whether or not it read cleanly, as a plain field would be.
  template <class V>
  ComponentTypeBuilder& Property(const std::string& name, V (T::*get)() const, void (T::*set)(V)) {
    if (IsReservedKey(name)) return *this;
    type_.fields.push_back(
        {name,
         [get, set](Component& c, const Json& j, FieldReader& r) {
           T& component = static_cast<T&>(c);
           V value = (component.*get)();
           const bool read = FieldTraits<V>::Read(j, value, r);
           (component.*set)(value);
           return read;
         },
         [get](const Component& c, FieldWriter& w) {
           return Json(FieldTraits<V>::Write((static_cast<const T&>(c).*get)(), w));
         },
         [get, set](const Component& from, Component& to, FieldCopier& c) {
           T& component = static_cast<T&>(to);
           V value = (component.*get)();
           const bool copied = c.Copy<V>((static_cast<const T&>(from).*get)(), value);
           (component.*set)(value);
           return copied;
         }});
    return *this;
  }

  ComponentTypeBuilder& Method(const std::string& name, void (T::*method)()) {
    type_.methods[name] = [method](Component& c, const Json&) { (static_cast<T&>(c).*method)(); };
    return *this;
  }
  template <class A>
  ComponentTypeBuilder& Method(const std::string& name, void (T::*method)(A)) {
    using Arg = std::decay_t<A>;
    type_.methods[name] = [method](Component& c, const Json& argument) {
      Arg value{};
      if (!argument.is_null()) value = argument.get<Arg>();
      (static_cast<T&>(c).*method)(value);
    };
    return *this;
  }

  // Takes over the fields and methods of a registered base type.
  ComponentTypeBuilder& Inherits(const std::string& baseName);

 private:
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  ComponentTypeBuilder<T> Register(const std::string& name) {
    ComponentType& type = Add(name, std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      type.create = [] { return std::unique_ptr<Component>(Component::Make<T>()); };
    }
    return ComponentTypeBuilder<T>(type);
  }

  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* TypeOf(const Component& component) const;

  // Calls a registered method by name; false (and a logged error) when there is none.
  bool Invoke(Component& component, const std::string& method, const Json& argument = nullptr);

 private:
  ComponentType& Add(const std::string& name, std::type_index type);
  std::map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
};

template <class T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherits(const std::string& baseName) {
  if (const ComponentType* base = ComponentRegistry::Instance().Find(baseName)) {
    for (const auto& field : base->fields) type_.fields.push_back(field);
    for (const auto& [name, method] : base->methods) type_.methods.emplace(name, method);
  }
  return *this;
}

}  // namespace engine

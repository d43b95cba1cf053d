/*
 * Looks up component types by name or C++ type, calls their methods by name, and works out the
 * order in which a copy sets fields. byName_ owns each ComponentType and byType_ points at the
 * same object, so both are filled together. A lookup of an unregistered type gives nullptr.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Log.h"

namespace engine {

const ComponentType::FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
  for (const FieldInfo& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const std::vector<ComponentType::CopyStep>& ComponentType::CopyOrder() const {
  // The steps point into fields, which may move when one is added; a changed field count triggers
  // the rebuild.
  if (copyOrderMade_ && copyOrderFields_ == fields.size()) return copyOrder_;
  std::map<std::string, CopyStep> byName{{"enabled", CopyStep{}}};
  for (const FieldInfo& field : fields) {
    // The sorted map supplies the order: fields speed, hp, speed give the steps enabled, hp,
    // speed, the last one reading with the first speed and writing with the second.
    CopyStep& step = byName[field.name];
    if (!step.read) step.read = &field;
    step.written = &field;
  }
  copyOrder_.clear();
  for (const auto& [name, step] : byName) copyOrder_.push_back(step);
  copyOrderFields_ = fields.size();
  copyOrderMade_ = true;
  return copyOrder_;
}

bool IsReservedKey(const std::string& fieldName) {
  if (fieldName != "type" && fieldName != "enabled") return false;
  Log::Error(
      "a component field cannot be named '{}': templates use that key for every "
      "component; register it under another name",
      fieldName);
  return true;
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::Add(const std::string& name, std::type_index type) {
  // Registering again (every test fixture registers its folder) starts the type afresh.
  auto owned = std::make_unique<ComponentType>();
  owned->name = name;
  owned->type = type;
  ComponentType& ref = *owned;
  // A type already under this name is destroyed here, so a pointer from an earlier Find must not
  // be kept across registration.
  byName_[name] = std::move(owned);
  byType_[type] = &ref;
  return ref;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
  // typeid gives the object's dynamic type, so a class derived from a registered one is found only
  // if registered itself.
  return Find(std::type_index(typeid(component)));
}

bool ComponentRegistry::Invoke(Component& component, const std::string& method,
                               const Json& argument) {
  const ComponentType* type = TypeOf(component);
  if (type) {
    auto it = type->methods.find(method);
    if (it != type->methods.end()) {
      // Only Json exceptions become a logged false; others reach the caller.
      try {
        it->second(component, argument);
      } catch (const Json::exception& e) {
        Log::Error("method '{}' of {} got an argument it cannot take: {}", method, type->name,
                   e.what());
        return false;
      }
      return true;
    }
  }
  Log::Error("{} has no method '{}' that can be called by name; register it with Method()",
             type ? type->name : std::string(typeid(component).name()), method);
  return false;
}

}  // namespace engine

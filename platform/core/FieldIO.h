#pragma once
// Reading and writing component fields in templates. Every field type has a FieldTraits
// specialisation: Read fills the value from JSON (or reports an error through the reader) and
// Write turns it back into JSON (used when an object is copied). Other engine folders add
// specialisations for their own types (curves, colours of their own, asset kinds).

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace engine {

class SceneObject;
class Component;
using Json = nlohmann::json;

// Collects the first error of a template load and the references to resolve once every
// object of the template exists.
class FieldReader {
 public:
  explicit FieldReader(std::string file) : file_(std::move(file)) {}

  const std::string& File() const { return file_; }
  // The JSON path of the value being read, such as "objects[2].components.Enemy.speed".
  std::string Path() const;
  void PushPath(const std::string& part) { path_.push_back(part); }
  void PopPath() { path_.pop_back(); }

  // Records an error at the current path; only the first one is kept. Returns false.
  bool Fail(const std::string& message);
  // Records an error that already names its file and path (one from a nested prefab).
  bool FailWith(const std::string& fullMessage) {
    if (error_.empty()) error_ = fullMessage;
    return false;
  }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  // A reference is written {"ref": "id"} (an object id of the same template); resolution runs
  // after the whole template is built. The setter gets nullptr for a null reference.
  using Resolver = std::function<bool(SceneObject* target, FieldReader& reader)>;
  void DeferReference(std::string id, Resolver resolve);
  // Copies of live objects keep references to objects outside the copy: the copy's text names
  // them {"external": index} into this list.
  void DeferDirect(SceneObject* target, Resolver resolve);
  void SetExternals(std::vector<SceneObject*> externals) { externals_ = std::move(externals); }
  // Assets made by code have no resource path: a copy's text names them {"asset": index}.
  struct CodeAsset {
    std::shared_ptr<void> asset;
    std::type_index type = typeid(void);
  };
  void SetCodeAssets(std::vector<CodeAsset> assets) { codeAssets_ = std::move(assets); }
  const CodeAsset* CodeAssetAt(size_t index) const {
    return index < codeAssets_.size() ? &codeAssets_[index] : nullptr;
  }
  SceneObject* External(size_t index) const {
    return index < externals_.size() ? externals_[index] : nullptr;
  }

  struct Pending {
    std::string id;
    SceneObject* direct = nullptr;
    std::string path;
    Resolver resolve;
  };
  std::vector<Pending>& PendingReferences() { return pending_; }

 private:
  std::string file_;
  std::vector<std::string> path_;
  std::string error_;
  std::vector<Pending> pending_;
  std::vector<SceneObject*> externals_;
  std::vector<CodeAsset> codeAssets_;
};

// Gives copies an id for every object so references inside the copy can be written.
class FieldWriter {
 public:
  // The id an object of the copied subtree is written under, or empty when it is outside.
  std::function<std::string(const SceneObject*)> IdOf;
  // Objects outside the copy are kept as they are.
  std::vector<SceneObject*> externals;
  Json External(SceneObject* object) {
    externals.push_back(object);
    return Json{{"external", externals.size() - 1}};
  }
  // Assets without a resource path (generated meshes, sliced pieces) are shared with the copy.
  std::vector<FieldReader::CodeAsset> codeAssets;
  template <class A>
  Json CodeAsset(const std::shared_ptr<A>& asset) {
    codeAssets.push_back({std::static_pointer_cast<void>(asset), std::type_index(typeid(A))});
    return Json{{"asset", codeAssets.size() - 1}};
  }
};

// Copies a live object's field into its copy. A kind whose traits have a Copy does it directly,
// with the same result and the same error as writing the value out and reading it back; any other
// kind goes through its written form.
class FieldCopier {
 public:
  FieldCopier(FieldReader& reader, FieldWriter& writer) : reader_(reader), writer_(writer) {}
  FieldReader& Reader() { return reader_; }
  FieldWriter& Writer() { return writer_; }

  template <class V>
  bool Copy(const V& from, V& to);
  // Through the written form: for kinds without a direct copy, and for values whose reading
  // back fails (a non-finite number), so that the copy fails with the same error.
  template <class V>
  bool CopyWritten(const V& from, V& to);
  // Hands the reader what the writer's written forms point at outside the copy.
  void ShareOutside() {
    reader_.SetExternals(writer_.externals);
    reader_.SetCodeAssets(writer_.codeAssets);
  }

 private:
  FieldReader& reader_;
  FieldWriter& writer_;
};

template <class V, class Enable = void>
struct FieldTraits;

template <class V>
concept CopiedDirectly = requires(const V& from, V& to, FieldCopier& copier) {
  { FieldTraits<V>::Copy(from, to, copier) } -> std::same_as<bool>;
};

template <class V>
bool FieldCopier::Copy(const V& from, V& to) {
  if constexpr (CopiedDirectly<V>) {
    return FieldTraits<V>::Copy(from, to, *this);
  } else {
    return CopyWritten(from, to);
  }
}

template <class V>
bool FieldCopier::CopyWritten(const V& from, V& to) {
  const Json written = FieldTraits<V>::Write(from, writer_);
  ShareOutside();
  return FieldTraits<V>::Read(written, to, reader_);
}

// A JSON number read as T only when it fits: a whole number within T's range, a float finite and
// within T's range. A level author's 1e39 would otherwise become an infinity that ends as a NaN in
// the physics, and a 1e10 count would wrap.
template <class T>
bool ReadFittingNumber(const Json& j, T& v) {
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      const auto n = j.get<unsigned long long>();
      if (n > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
      v = static_cast<T>(n);
      return true;
    }
    if (!j.is_number_integer()) return false;
    const auto n = j.get<long long>();
    if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (n > 0 && static_cast<unsigned long long>(n) >
                      static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
      return false;
    }
    v = static_cast<T>(n);
    return true;
  } else {
    if (!j.is_number()) return false;
    const double n = j.get<double>();
    if (!std::isfinite(n) || std::abs(n) > static_cast<double>(std::numeric_limits<T>::max())) {
      return false;
    }
    v = static_cast<T>(n);
    return true;
  }
}

template <>
struct FieldTraits<bool> {
  static bool Read(const Json& j, bool& v, FieldReader& r) {
    if (j.is_boolean()) {
      v = j.get<bool>();
      return true;
    }
    if (j.is_number_integer()) {  // 0 and 1 as the stored settings write them
      v = j.get<int>() != 0;
      return true;
    }
    return r.Fail("expected true or false");
  }
  static Json Write(bool v, FieldWriter&) { return v; }
  static bool Copy(bool from, bool& to, FieldCopier&) {
    to = from;
    return true;
  }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static bool Read(const Json& j, V& v, FieldReader& r) {
    if (!j.is_number()) return r.Fail("expected a number");
    if constexpr (std::is_integral_v<V>) {
      if (!j.is_number_integer()) return r.Fail("expected a whole number");
    }
    if (!ReadFittingNumber(j, v)) return r.Fail("the number is out of range");
    return true;
  }
  static Json Write(V v, FieldWriter&) { return v; }
  static bool Copy(V from, V& to, FieldCopier& c) {
    if constexpr (std::is_floating_point_v<V>) {
      if (!std::isfinite(from)) return c.CopyWritten(from, to);
    }
    to = from;
    return true;
  }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
  static bool Read(const Json& j, V& v, FieldReader& r) {
    int number = 0;
    if (!ReadFittingNumber(j, number)) {
      return r.Fail("expected the number of an enumeration value");
    }
    v = static_cast<V>(number);
    return true;
  }
  static Json Write(V v, FieldWriter&) { return static_cast<int>(v); }
  static bool Copy(V from, V& to, FieldCopier& c) {
    // Written as an int: a value beyond one would not come back as it was.
    if (!std::in_range<int>(static_cast<std::underlying_type_t<V>>(from))) {
      return c.CopyWritten(from, to);
    }
    to = from;
    return true;
  }
};

template <>
struct FieldTraits<std::string> {
  static bool Read(const Json& j, std::string& v, FieldReader& r) {
    if (!j.is_string()) return r.Fail("expected a text");
    v = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, FieldWriter&) { return v; }
  static bool Copy(const std::string& from, std::string& to, FieldCopier&) {
    to = from;
    return true;
  }
};

template <int N, class T, glm::qualifier Q>
struct FieldTraits<glm::vec<N, T, Q>> {
  static bool Read(const Json& j, glm::vec<N, T, Q>& v, FieldReader& r) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
      return r.Fail("expected an array of " + std::to_string(N) + " numbers");
    }
    for (int i = 0; i < N; ++i) {
      if (!ReadFittingNumber(j[i], v[i])) {
        return r.Fail("expected an array of " + std::to_string(N) + " numbers in range");
      }
    }
    return true;
  }
  static Json Write(const glm::vec<N, T, Q>& v, FieldWriter&) {
    Json j = Json::array();
    for (int i = 0; i < N; ++i) j.push_back(v[i]);
    return j;
  }
  static bool Copy(const glm::vec<N, T, Q>& from, glm::vec<N, T, Q>& to, FieldCopier& c) {
    if constexpr (std::is_floating_point_v<T>) {
      for (int i = 0; i < N; ++i) {
        if (!std::isfinite(from[i])) return c.CopyWritten(from, to);
      }
    }
    to = from;
    return true;
  }
};

// Rotations are written as Euler degrees (z, x, y order of application).
template <>
struct FieldTraits<glm::quat> {
  static bool Read(const Json& j, glm::quat& v, FieldReader& r);
  static Json Write(const glm::quat& v, FieldWriter& w);
  static bool Copy(const glm::quat& from, glm::quat& to, FieldCopier& c);
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static bool Read(const Json& j, std::vector<V>& v, FieldReader& r) {
    if (!j.is_array()) return r.Fail("expected an array");
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      r.PushPath("[" + std::to_string(i) + "]");
      bool ok = FieldTraits<V>::Read(j[i], v[i], r);
      r.PopPath();
      if (!ok) return false;
    }
    return true;
  }
  static Json Write(const std::vector<V>& v, FieldWriter& w) {
    Json j = Json::array();
    for (const V& item : v) j.push_back(FieldTraits<V>::Write(item, w));
    return j;
  }
  static bool Copy(const std::vector<V>& from, std::vector<V>& to,
                   FieldCopier& c) requires CopiedDirectly<V> {
    // Sized first, as a read is: references resolve into the elements later.
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
      c.Reader().PushPath("[" + std::to_string(i) + "]");
      const bool ok = FieldTraits<V>::Copy(from[i], to[i], c);
      c.Reader().PopPath();
      if (!ok) return false;
    }
    return true;
  }
};

// A reference to a scene object or to a component (the first of type T on the object).
bool ReadReferenceId(const Json& j, std::string& id, bool& isNull, SceneObject*& direct,
                     FieldReader& r);
Json WriteReference(SceneObject* target, FieldWriter& w);
SceneObject* OwnerOf(Component* component);

template <class T>
struct FieldTraits<Handle<T>> {
  static bool Read(const Json& j, Handle<T>& v, FieldReader& r) {
    std::string id;
    bool isNull = false;
    SceneObject* direct = nullptr;
    if (!ReadReferenceId(j, id, isNull, direct, r)) return false;
    v.Reset();
    if (isNull) return true;
    if (direct) {
      r.DeferDirect(direct, SetterOf(v));
    } else {
      r.DeferReference(id, SetterOf(v));
    }
    return true;
  }
  static Json Write(const Handle<T>& v, FieldWriter& w) { return WriteReference(Referenced(v), w); }
  static bool Copy(const Handle<T>& from, Handle<T>& to, FieldCopier& c) {
    SceneObject* target = Referenced(from);
    to.Reset();
    if (!target) return true;
    const std::string id = c.Writer().IdOf ? c.Writer().IdOf(target) : std::string();
    if (id.empty()) {
      c.Reader().DeferDirect(target, SetterOf(to));
    } else {
      c.Reader().DeferReference(id, SetterOf(to));
    }
    return true;
  }

 private:
  static SceneObject* Referenced(const Handle<T>& v) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return v.Get();
    } else if constexpr (std::is_base_of_v<Component, T>) {
      return v ? OwnerOf(v.Get()) : nullptr;
    } else {
      // An interface: the reference is to the object of the component that implements it.
      return OwnerOf(dynamic_cast<Component*>(v.Get()));
    }
  }
  static FieldReader::Resolver SetterOf(Handle<T>& v) {
    return [&v](SceneObject* target, FieldReader& reader) {
      if constexpr (std::is_same_v<T, SceneObject>) {
        v = Handle<T>(target);
      } else {
        T* component = target ? target->template GetComponent<T>() : nullptr;
        if (!component) return reader.Fail("the referenced object has no such component");
        v = Handle<T>(component);
      }
      return true;
    };
  }
};

// An asset loaded by resource path through Resources ("Sprites/coin", "Meshes/axe").
template <class A>
struct FieldTraits<std::shared_ptr<A>> {
  static bool Read(const Json& j, std::shared_ptr<A>& v, FieldReader& r) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (j.is_object() && j.contains("asset") && j["asset"].is_number_unsigned()) {
      const FieldReader::CodeAsset* shared = r.CodeAssetAt(j["asset"].get<size_t>());
      if (!shared || shared->type != std::type_index(typeid(A))) {
        return r.Fail("the copied asset is not of this field's kind");
      }
      v = std::static_pointer_cast<A>(shared->asset);
      return true;
    }
    if (!j.is_string()) return r.Fail("expected a resource path");
    return Load(j.get<std::string>(), v, r);
  }
  static Json Write(const std::shared_ptr<A>& v, FieldWriter& w) {
    if (!v) return nullptr;
    std::string path = Resources::PathOf(v.get());
    if (path.empty()) return w.CodeAsset(v);
    return path;
  }
  static bool Copy(const std::shared_ptr<A>& from, std::shared_ptr<A>& to, FieldCopier& c) {
    std::string path = from ? Resources::PathOf(from.get()) : std::string();
    if (path.empty()) {
      to = from;
      return true;
    }
    return Load(path, to, c.Reader());
  }

 private:
  static bool Load(const std::string& path, std::shared_ptr<A>& v, FieldReader& r) {
    std::string error;
    v = Resources::Load<A>(path, &error);
    if (!v) return r.Fail(error);
    return true;
  }
};

// For records read from an object: the member of that name when present, its failure naming
// its path; a missing member leaves the value as it is.
template <class V>
bool ReadMember(const Json& j, const char* name, V& value, FieldReader& r) {
  if (!j.contains(name)) return true;
  r.PushPath(name);
  const bool ok = FieldTraits<V>::Read(j[name], value, r);
  r.PopPath();
  return ok;
}

}  // namespace engine

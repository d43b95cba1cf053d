/*
 * Builds scene objects from a parsed template, copies live objects, and writes a live object out
 * as template JSON. Build and Copy share one course: open a Lifecycle batch, let a Builder make
 * the object tree, resolve references once the tree stands, then either register the new roots
 * with the batch or erase them, and close the batch. A failure is kept in the FieldReader, and
 * later steps test Failed() and stop. Copy goes straight from object to object, except when the
 * target lies inside the original; then it goes through Write and Build.
 */
#include "platform/core/TemplateBuilder.h"

#include <map>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {

// The file itself is depth 0 and a prefab in it depth 1, so eight nested prefabs build and a ninth
// is refused. This is what ends a prefab that contains itself.
constexpr int kMaximumPrefabDepth = 8;
// Building recurses once a level of children; far below what a stack holds, far above any scene.
constexpr int kMaximumNesting = 100;

// Keys of a node that place the object rather than name a component.
const std::set<std::string> kPlacementKeys = {"name",     "tag",      "layer", "active",
                                              "position", "rotation", "scale"};

// Builds the nodes of one template file. A prefab instance gets a Builder of its own, with its own
// reader and ids, while the scene is shared and the two depth counts carry on.
class Builder {
 public:
  Builder(Scene& scene, std::string file, int depth, int nesting)
      : scene_(scene), reader_(std::move(file)), depth_(depth), nesting_(nesting) {}

  FieldReader& Reader() { return reader_; }

  // Returns the object it made, even when a later step failed (the caller removes it).
  SceneObject* BuildNode(const Json& node, Transform* parent) {
    if (!node.is_object()) {
      reader_.Fail("expected an object node");
      return nullptr;
    }
    // For a prefab instance the prefab's own node is complete after this, references included;
    // what follows lays this node's settings over it.
    SceneObject* object =
        node.contains("prefab") ? BuildPrefabInstance(node, parent) : CreatePlain(node, parent);
    if (!object || reader_.Failed()) return object;
    if (!ApplyPlacement(node, *object) || !RecordId(node, *object)) return object;
    // Overrides come after the placement, so a name under "" wins over the node's own name. They
    // come before the extra components and children, so their paths lead to what the prefab made.
    if (node.contains("overrides") && !ApplyOverrides(node["overrides"], *object)) return object;
    if (node.contains("components") && !AddComponents(node["components"], *object)) return object;
    if (node.contains("children")) {
      const Json& children = node["children"];
      if (!children.is_array()) {
        Scoped scope(reader_, "children");
        reader_.Fail("expected an array of objects");
        return object;
      }
      BuildChildren(children.size(),
                    [&](size_t i) { BuildNode(children[i], &object->GetTransform()); });
    }
    return object;
  }

  // What a copy of a live object builds, field for field what building its written form would,
  // in the same order: the object, its placement in the order of its written keys, its
  // components, its children. types holds the registered type of each component of the subtree
  // as the writing of the copy found it, in that order (nullptr for one left out).
  SceneObject* CopyNode(const SceneObject& original, Transform* parent, FieldCopier& copier,
                        const std::vector<const ComponentType*>& types, size_t& nextType) {
    SceneObject* object = scene_.CreateObject(original.Name());
    if (parent) object->GetTransform().SetParent(parent, false);
    if (!CopyPlacement(original, *object, copier)) return object;
    // Registers the copy under the original's id, so a reference between two objects of the
    // subtree resolves to their copies.
    ids_.emplace(copier.Writer().IdOf(&original), object);
    if (!CopyComponents(original, *object, copier, types, nextType)) return object;
    const std::vector<Transform*>& children = original.GetTransform().Children();
    BuildChildren(children.size(), [&](size_t i) {
      // nextType is shared by reference through the recursion, so it keeps pace with the walk that
      // filled types.
      CopyNode(children[i]->Owner(), &object->GetTransform(), copier, types, nextType);
    });
    return object;
  }

  // Runs after the whole tree exists, so a field may refer to an object built later. A pending
  // entry with a direct target skips the id lookup.
  bool ResolveReferences() {
    for (FieldReader::Pending& pending : reader_.PendingReferences()) {
      SceneObject* target = pending.direct;
      if (!target) target = Lookup(pending.id);
      if (!target) {
        return reader_.FailWith(reader_.File() + ": " + pending.path + ": no object '" +
                                pending.id + "' in this template");
      }
      // The scopes that were open when the field was read are gone by now, so its path is pushed
      // again for errors raised in resolve.
      reader_.PushPath(pending.path);
      bool ok = pending.resolve(target, reader_);
      reader_.PopPath();
      if (!ok) return false;
    }
    reader_.PendingReferences().clear();
    return true;
  }

 private:
  // Adds a part to the reader's path for one block. The destructor takes it off again, so an early
  // return cannot leave the path too long.
  struct Scoped {
    Scoped(FieldReader& reader, const std::string& part) : reader(reader) { reader.PushPath(part); }
    ~Scoped() { reader.PopPath(); }
    FieldReader& reader;
  };

  // The children of the object being built, one level deeper, each by build(index), until one
  // fails.
  template <class BuildChild>
  void BuildChildren(size_t count, BuildChild&& build) {
    // A node with 100 levels above it may still exist as long as it has no children; its first
    // child would be refused.
    if (count > 0 && nesting_ >= kMaximumNesting) {
      Scoped scope(reader_, "children");
      reader_.Fail("objects nest deeper than " + std::to_string(kMaximumNesting) + " levels");
      return;
    }
    ++nesting_;
    for (size_t i = 0; i < count && !reader_.Failed(); ++i) {
      Scoped scope(reader_, "children[" + std::to_string(i) + "]");
      build(i);
    }
    --nesting_;
  }

  bool CopyPlacement(const SceneObject& original, SceneObject& object, FieldCopier& copier) {
    const Transform& from = original.GetTransform();
    Transform& to = object.GetTransform();
    // The order active, layer, name, position, rotation, scale, tag is the sorted order in which
    // nlohmann::json walks an object's keys, so the steps run in the same order as in
    // ApplyPlacement.
    object.SetActive(original.ActiveSelf());
    if (original.Layer() < 0 || original.Layer() >= ProjectSettings::kLayerCount) {
      Scoped scope(reader_, "layer");
      return reader_.Fail("expected a layer name or a number 0..31");
    }
    object.SetLayer(original.Layer());
    object.SetName(original.Name());
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    {
      Scoped scope(reader_, "position");
      if (!copier.Copy(from.LocalPosition(), position)) return false;
    }
    to.SetLocalPosition(position);
    {
      Scoped scope(reader_, "rotation");
      if (!copier.Copy(from.LocalRotation(), rotation)) return false;
    }
    to.SetLocalRotation(rotation);
    {
      Scoped scope(reader_, "scale");
      if (!copier.Copy(from.LocalScale(), scale)) return false;
    }
    to.SetLocalScale(scale);
    object.SetTag(original.Tag());
    return true;
  }

  bool CopyComponents(const SceneObject& original, SceneObject& object, FieldCopier& copier,
                      const std::vector<const ComponentType*>& types, size_t& nextType) {
    Scoped scope(reader_, "components");
    // Copy stored no types for such an object, so leaving before nextType moves keeps the two
    // walks in step.
    if (original.IsBeingDestroyed()) return true;
    size_t written = 0;
    for (const auto& c : original.Components()) {
      // Moves on even for a type that is left out, whereas written counts just the copied ones: of
      // A, B and C with A unregistered, B gets the path [0], its index in a written array.
      const ComponentType* type = types[nextType++];
      if (!type) continue;
      Scoped item(reader_, "[" + std::to_string(written++) + "]");
      Component* component = object.AddComponent(type->create());
      for (const ComponentType::CopyStep& step : type->CopyOrder()) {
        if (!step.read) {
          component->SetEnabled(c->Enabled());
          continue;
        }
        Scoped field(reader_, step.read->name);
        // One field both writes and reads this name, so its value can go across directly.
        // Otherwise the value goes through Json, written by one field and read by the other.
        if (step.read == step.written) {
          if (!step.read->copy(*c, *component, copier)) return false;
          continue;
        }
        const Json written = step.written->write(*c, copier.Writer());
        copier.ShareOutside();
        if (!step.read->read(*component, written, reader_)) return false;
      }
    }
    return true;
  }

  SceneObject* CreatePlain(const Json& node, Transform* parent) {
    std::string name = "GameObject";
    // The name is checked before the object is made, so a wrong one returns nullptr with nothing
    // to remove.
    if (node.contains("name")) {
      if (!node["name"].is_string()) {
        Scoped scope(reader_, "name");
        reader_.Fail("expected a text");
        return nullptr;
      }
      name = node["name"].get<std::string>();
    }
    SceneObject* object = scene_.CreateObject(name);
    if (parent) object->GetTransform().SetParent(parent, false);
    return object;
  }

  SceneObject* BuildPrefabInstance(const Json& node, Transform* parent) {
    Scoped scope(reader_, "prefab");
    if (!node["prefab"].is_string()) {
      reader_.Fail("expected the resource path of a prefab");
      return nullptr;
    }
    const std::string path = node["prefab"].get<std::string>();
    if (depth_ >= kMaximumPrefabDepth) {
      reader_.Fail("prefabs nest deeper than " + std::to_string(kMaximumPrefabDepth) +
                   " levels at '" + path + "'; does a prefab contain itself?");
      return nullptr;
    }
    std::string error;
    std::shared_ptr<Template> prefab = Resources::Load<Template>(path, &error);
    if (!prefab) {
      reader_.Fail(error);
      return nullptr;
    }
    if (prefab->IsScene()) {
      reader_.Fail("'" + path + "' is a scene; a prefab is a single object node");
      return nullptr;
    }
    // The prefab's own ids and references stay inside it.
    Builder inner(scene_, prefab->File(), depth_ + 1, nesting_);
    // nesting_ was passed on unchanged because the prefab's root takes the place of this node;
    // depth_ grew by one.
    SceneObject* object = inner.BuildNode(prefab->Root(), parent);
    // Resolved now, while the prefab's ids are at hand: they go out of scope together with inner.
    if (!inner.Reader().Failed()) inner.ResolveReferences();
    if (inner.Reader().Failed()) reader_.FailWith(inner.Reader().Error());
    // The object goes back even after a failure, so that the caller can remove it with the rest.
    return object;
  }

  // Serves both whole nodes and override entries. An absent key leaves the current value alone, so
  // an instance changes just what it names; keys that do not concern placement are passed over.
  bool ApplyPlacement(const Json& node, SceneObject& object) {
    Transform& transform = object.GetTransform();
    for (const auto& [key, value] : node.items()) {
      if (!kPlacementKeys.count(key)) continue;
      Scoped scope(reader_, key);
      if (key == "name") {
        if (!value.is_string()) return reader_.Fail("expected a text");
        object.SetName(value.get<std::string>());
      } else if (key == "tag") {
        if (!value.is_string()) return reader_.Fail("expected a text");
        object.SetTag(value.get<std::string>());
      } else if (key == "layer") {
        // -1 marks no usable value: 3.5 or true sets nothing, stays -1 and fails the range check
        // below.
        int layer = -1;
        if (value.is_string()) {
          layer = ProjectSettings::NameToLayer(value.get<std::string>());
          if (layer < 0) {
            return reader_.Fail("no layer is named '" + value.get<std::string>() +
                                "' in the project settings");
          }
        } else if (value.is_number_integer()) {
          layer = value.get<int>();
        }
        if (layer < 0 || layer >= ProjectSettings::kLayerCount) {
          return reader_.Fail("expected a layer name or a number 0..31");
        }
        object.SetLayer(layer);
      } else if (key == "active") {
        bool active = true;
        if (!FieldTraits<bool>::Read(value, active, reader_)) return false;
        object.SetActive(active);
      } else if (key == "position") {
        glm::vec3 position{0.0f};
        if (!FieldTraits<glm::vec3>::Read(value, position, reader_)) return false;
        transform.SetLocalPosition(position);
      } else if (key == "rotation") {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        if (!FieldTraits<glm::quat>::Read(value, rotation, reader_)) return false;
        transform.SetLocalRotation(rotation);
      } else if (key == "scale") {
        glm::vec3 scale{1.0f};
        if (!FieldTraits<glm::vec3>::Read(value, scale, reader_)) return false;
        transform.SetLocalScale(scale);
      }
    }
    return true;
  }

  // An id is optional. It may not hold '/' because Lookup cuts a reference at the first one.
  bool RecordId(const Json& node, SceneObject& object) {
    if (!node.contains("id")) return true;
    Scoped scope(reader_, "id");
    if (!node["id"].is_string() || node["id"].get<std::string>().empty()) {
      return reader_.Fail("expected a non-empty text");
    }
    const std::string id = node["id"].get<std::string>();
    if (id.find('/') != std::string::npos) return reader_.Fail("an id cannot contain '/'");
    if (!ids_.emplace(id, &object).second) return reader_.Fail("id '" + id + "' is used twice");
    return true;
  }

  SceneObject* Lookup(const std::string& reference) const {
    // For "hero/Body/Head" slash is 4: "hero" is looked up among the ids and "Body/Head" is left
    // to Find. Without a slash, substr takes the whole text.
    const size_t slash = reference.find('/');
    auto it = ids_.find(reference.substr(0, slash));
    if (it == ids_.end()) return nullptr;
    if (slash == std::string::npos) return it->second;
    Transform* child = it->second->GetTransform().Find(reference.substr(slash + 1));
    return child ? &child->Owner() : nullptr;
  }

  bool AddComponents(const Json& components, SceneObject& object) {
    Scoped scope(reader_, "components");
    if (!components.is_array()) return reader_.Fail("expected an array of components");
    for (size_t i = 0; i < components.size(); ++i) {
      const Json& entry = components[i];
      Scoped item(reader_, "[" + std::to_string(i) + "]");
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        return reader_.Fail(R"(expected a component {"type": "Name", fields...})");
      }
      const std::string typeName = entry["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
      if (!type) return reader_.Fail("unknown component type '" + typeName + "'");
      if (!type->create) return reader_.Fail("component type '" + typeName + "' cannot be created");
      // The batch opened by Build keeps Attach from syncing the component here, so its fields are
      // set first.
      Component* component = object.AddComponent(type->create());
      if (!ApplyFields(*component, *type, entry)) return false;
    }
    return true;
  }

  // Sets the named fields and leaves the others as they are, which suits both a new component and
  // an override. On a failure the fields set before it remain; Build then erases the objects.
  bool ApplyFields(Component& component, const ComponentType& type, const Json& fields) {
    if (!fields.is_object()) return reader_.Fail("expected the fields of " + type.name);
    for (const auto& [key, value] : fields.items()) {
      if (key == "type") continue;
      Scoped scope(reader_, key);
      // enabled belongs to the component itself rather than to the type's field table, so it is
      // handled before FindField.
      if (key == "enabled") {
        bool enabled = true;
        if (!FieldTraits<bool>::Read(value, enabled, reader_)) return false;
        component.SetEnabled(enabled);
        continue;
      }
      const ComponentType::FieldInfo* field = type.FindField(key);
      if (!field) return reader_.Fail(type.name + " has no field '" + key + "'");
      if (!field->read(component, value, reader_)) return false;
    }
    return true;
  }

  bool ApplyOverrides(const Json& overrides, SceneObject& object) {
    Scoped scope(reader_, "overrides");
    if (!overrides.is_object()) return reader_.Fail("expected an object of child paths");
    for (const auto& [childPath, entry] : overrides.items()) {
      Scoped child(reader_, "\"" + childPath + "\"");
      SceneObject* target = &object;
      if (!childPath.empty()) {
        Transform* found = object.GetTransform().Find(childPath);
        if (!found) return reader_.Fail("the prefab has no child '" + childPath + "'");
        target = &found->Owner();
      }
      if (!entry.is_object()) return reader_.Fail("expected an object of overrides");
      if (!ApplyPlacement(entry, *target)) return false;
      // A scene may add components to a prefab's child, such as its own game logic on a
      // display the prefab only lays out.
      if (entry.contains("components") && !AddComponents(entry["components"], *target))
        return false;
      // Runs after the entry's own components were added, so the same entry can also set fields of
      // a component it has just added.
      for (const auto& [key, fields] : entry.items()) {
        if (kPlacementKeys.count(key) || key == "components") continue;
        Scoped scope2(reader_, key);
        Component* component = FindComponentByTypeName(*target, key);
        if (!component) return reader_.Fail("'" + target->Name() + "' has no component " + key);
        // Find cannot return null here: FindComponentByTypeName found the component through the
        // same lookup.
        if (!ApplyFields(*component, *ComponentRegistry::Instance().Find(key), fields))
          return false;
      }
    }
    return true;
  }

  static Component* FindComponentByTypeName(SceneObject& object, const std::string& name) {
    const ComponentType* type = ComponentRegistry::Instance().Find(name);
    if (!type) return nullptr;
    for (const auto& c : object.Components()) {
      const Component& component = *c;
      // Compares the exact class, so a component of a derived class does not match; the first
      // match in the list is taken.
      if (std::type_index(typeid(component)) == type->type) return c.get();
    }
    return nullptr;
  }

  Scene& scene_;
  FieldReader reader_;
  int depth_;
  int nesting_;  // levels of children above the node being built, across prefabs
  std::map<std::string, SceneObject*> ids_;
};

// The type a copy makes a component of, or nullptr (with a warning) when it cannot make one.
const ComponentType* RegisteredTypeForCopy(const SceneObject& owner, const Component& component) {
  const ComponentType* type = ComponentRegistry::Instance().TypeOf(component);
  if (!type || !type->create) {
    Log::Warning("copy of '{}': component {} is not registered and is left out", owner.Name(),
                 component.TypeName());
    return nullptr;
  }
  return type;
}

}  // namespace

// Builds a whole template under parent, or without a parent when it is null. Returns the top-level
// objects: one for a single node, one per entry for a scene, none after a failure, when error, if
// given, holds the reason.
std::vector<SceneObject*> TemplateBuilder::Build(const Template& source, Scene& scene,
                                                 Transform* parent, std::string* error,
                                                 Outside outside) {
  Lifecycle& lifecycle = Lifecycle::Of();
  lifecycle.BeginBatch();
  Builder builder(scene, source.File(), 0, 0);
  builder.Reader().SetExternals(std::move(outside.objects));
  builder.Reader().SetCodeAssets(std::move(outside.assets));
  std::vector<SceneObject*> built;
  if (source.IsScene()) {
    const Json& objects = source.Root()["objects"];
    for (size_t i = 0; i < objects.size() && !builder.Reader().Failed(); ++i) {
      builder.Reader().PushPath("objects[" + std::to_string(i) + "]");
      // Added even if the build failed halfway, so the clean-up below reaches it.
      if (SceneObject* object = builder.BuildNode(objects[i], parent)) built.push_back(object);
      builder.Reader().PopPath();
    }
  } else if (SceneObject* object = builder.BuildNode(source.Root(), parent)) {
    built.push_back(object);
  }
  if (!builder.Reader().Failed()) builder.ResolveReferences();

  if (builder.Reader().Failed()) {
    if (error) *error = builder.Reader().Error();
    for (SceneObject* object : built) scene.Erase(*object);
    built.clear();
  } else {
    for (SceneObject* object : built) lifecycle.AddBatchRoot(*object);
  }
  lifecycle.EndBatch();
  return built;
}

// Makes one copy of original under parent and returns it, or an empty list after a failure. Ids
// and component types are gathered in a first walk, and CopyNode follows the same order.
std::vector<SceneObject*> TemplateBuilder::Copy(const SceneObject& original, Scene& scene,
                                                Transform* parent, std::string* error) {
  // Copying reads the original while the copy grows, so a copy placed inside its original is
  // written out whole first, or it would copy itself.
  for (const Transform* t = parent; t; t = t->Parent()) {
    if (t == &original.GetTransform()) {
      Outside outside;
      // The written form is complete before Build starts, so children added below the original no
      // longer affect what is copied.
      Template written("copy of '" + original.Name() + "'", Write(original, outside));
      return Build(written, scene, parent, error, std::move(outside));
    }
  }
  std::map<const SceneObject*, std::string> ids;
  std::vector<const ComponentType*> types;
  original.VisitSubtree(true, [&](const SceneObject& o) {
    // The right side is evaluated before the entry is inserted, so the ids run #0, #1, #2 with the
    // original first.
    ids[&o] = "#" + std::to_string(ids.size());
    if (o.IsBeingDestroyed()) return true;
    // A nullptr is stored too, to hold the place of a component that is left out.
    for (const auto& c : o.Components()) types.push_back(RegisteredTypeForCopy(o, *c));
    return true;
  });
  FieldWriter writer;
  // An object outside the subtree gets an empty id. The lambda refers to ids, which therefore has
  // to outlive writer.
  writer.IdOf = [&ids](const SceneObject* o) {
    auto it = ids.find(o);
    return it == ids.end() ? std::string() : it->second;
  };

  Lifecycle& lifecycle = Lifecycle::Of();
  lifecycle.BeginBatch();
  Builder builder(scene, "copy of '" + original.Name() + "'", 0, 0);
  FieldCopier copier(builder.Reader(), writer);
  size_t nextType = 0;
  SceneObject* object = builder.CopyNode(original, parent, copier, types, nextType);
  if (!builder.Reader().Failed()) builder.ResolveReferences();
  std::vector<SceneObject*> built;
  if (builder.Reader().Failed()) {
    if (error) *error = builder.Reader().Error();
    scene.Erase(*object);
  } else {
    lifecycle.AddBatchRoot(*object);
    built.push_back(object);
  }
  lifecycle.EndBatch();
  return built;
}

// Turns a live subtree, inactive objects included, into a node that BuildNode can read. What the
// field writers leave in externals and codeAssets goes back through outside, for Build to hand to
// its reader.
Json TemplateBuilder::Write(const SceneObject& root, Outside& outside) {
  std::map<const SceneObject*, std::string> ids;
  root.VisitSubtree(true, [&](const SceneObject& o) {
    ids[&o] = "#" + std::to_string(ids.size());
    return true;
  });
  FieldWriter writer;
  writer.IdOf = [&ids](const SceneObject* o) {
    auto it = ids.find(o);
    return it == ids.end() ? std::string() : it->second;
  };

  std::function<Json(const SceneObject&)> writeNode = [&](const SceneObject& o) {
    const Transform& t = o.GetTransform();
    Json node = {{"id", ids[&o]},
                 {"name", o.Name()},
                 {"tag", o.Tag()},
                 {"layer", o.Layer()},
                 {"active", o.ActiveSelf()},
                 {"position", FieldTraits<glm::vec3>::Write(t.LocalPosition(), writer)},
                 {"rotation", FieldTraits<glm::quat>::Write(t.LocalRotation(), writer)},
                 {"scale", FieldTraits<glm::vec3>::Write(t.LocalScale(), writer)}};
    Json components = Json::array();
    for (const auto& c : o.Components()) {
      // An object waiting for destruction is still written, but with an empty component list.
      if (o.IsBeingDestroyed()) break;
      const ComponentType* type = RegisteredTypeForCopy(o, *c);
      if (!type) continue;
      Json entry = {{"type", type->name}, {"enabled", c->Enabled()}};
      for (const auto& field : type->fields) entry[field.name] = field.write(*c, writer);
      components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : t.Children()) children.push_back(writeNode(child->Owner()));
    node["children"] = std::move(children);
    return node;
  };
  Json node = writeNode(root);
  // The field writers fill these while writeNode runs, so they are taken after it.
  outside.objects = writer.externals;
  outside.assets = writer.codeAssets;
  return node;
}

}  // namespace engine

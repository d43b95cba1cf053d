/*
 * Takes a snapshot of a target for the mesh work, then swaps the target for objects made from the
 * result. Capture fills a request with geometry and a context with placement and materials, and
 * Build needs that same context afterwards. Build takes one of two routes: ragdoll parts that go
 * on using the original's bones, or loose pieces with an object of their own. The original is
 * destroyed or hidden last, because both routes still read its name, transform and settings.
 * SideOf decides the side of bones and joints throughout, so those decisions follow one rule.
 */
#include "platform/slicing/PieceBuilder.h"

#include <cmath>
#include <string>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// "Box" gives "Box piece", and a piece of that piece is a "Box piece" too.
std::string PieceName(const std::string& name, const std::string& suffix) {
  // The size test comes first because the subtraction would wrap for a name shorter than the
  // suffix: "Box" has 3 characters and " piece" has 6.
  const bool named = name.size() >= suffix.size() &&
                     name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  return named ? name : name + suffix;
}

// Where a bone's body is, for deciding its side: the body's centre of mass when it has one.
glm::vec3 BoneCentre(const SceneObject& bone) {
  if (const Rigidbody* body = bone.GetComponent<Rigidbody>()) return body->WorldCenterOfMass();
  return bone.GetTransform().Position();
}

// A point exactly on the plane counts as side 1, so there is no third result to handle.
int SideOf(const SlicePlane& plane, glm::vec3 point) {
  return plane.Distance(point) >= 0.0f ? 1 : -1;
}

// Submesh 0 takes the body material and submesh n the entry at n - 1, which is the order Capture
// lays them out in.
void SetMaterials(RenderComponent& renderer, const CutContext& context) {
  renderer.SetSharedMaterial(context.bodyMaterial);
  renderer.additionalMaterials = context.materials;
}

// Joints whose two bodies now lie on different sides of the plane hold nothing together.
void RemoveCrossingJoints(const SkinnedMeshRenderer& renderer, const SlicePlane& plane) {
  for (const Handle<SceneObject>& bone : renderer.bones) {
    if (!bone) continue;
    for (ConfigurableJoint* joint : bone->GetComponents<ConfigurableJoint>()) {
      const Rigidbody* own = bone->GetComponent<Rigidbody>();
      const Rigidbody* other = joint->connectedBody.Get();
      // A joint without a connected body, or on a bone without a body of its own, has no second
      // side to compare and is kept.
      if (!own || !other) continue;
      if (SideOf(plane, own->WorldCenterOfMass()) == SideOf(plane, other->WorldCenterOfMass())) {
        continue;
      }
      joint->SetEnabled(false);  // leaves the world now, not at the end of the frame
      Destroy(joint);
    }
  }
}

// Makes a part beside the original with the same parent and local transform, because the bind
// poses Capture wrote are relative to that placement. It takes the whole bone list, not just its
// own side's, so that bone indices still match the bind poses. The mesh is moved out of prepared,
// so a prepared piece can be built only once.
CreatedPiece BuildRagdollPart(SliceTarget& target, const CutContext& context,
                              PreparedPiece& prepared) {
  SceneObject& original = target.Owner();
  const SkinnedMeshRenderer& source = *context.skinned;
  SceneObject* part =
      CreateObject(PieceName(original.Name(), " part"), original.GetTransform().Parent());
  part->SetTag(original.Tag());
  part->SetLayer(original.Layer());
  Transform& placed = part->GetTransform();
  placed.SetLocalPosition(original.GetTransform().LocalPosition());
  placed.SetLocalRotation(original.GetTransform().LocalRotation());
  placed.SetLocalScale(original.GetTransform().LocalScale());
  auto* renderer = part->AddComponent<SkinnedMeshRenderer>();
  renderer->sharedMesh = std::make_shared<Mesh>(std::move(prepared.piece.mesh));
  renderer->bones = source.bones;
  renderer->rootBone = source.rootBone;
  renderer->sortingOrder = source.sortingOrder;
  SetMaterials(*renderer, context);
  auto* sliceable = part->AddComponent<SliceTarget>();
  target.CopySettingsTo(*sliceable);

  CreatedPiece piece{part, sliceable, prepared.piece.side, {}};
  for (const Handle<SceneObject>& bone : source.bones) {
    if (bone && SideOf(context.worldPlane, BoneCentre(*bone)) == piece.side) {
      piece.moved.push_back(bone);
    }
  }
  return piece;
}

// Makes two nested objects: an outer one at the piece's centre that carries the body, and a child
// that carries the scaled mesh, collider and slice target. Like the ragdoll route it moves the
// meshes out of prepared. massShare matters only when rootBody is set.
CreatedPiece BuildLoosePiece(SliceTarget& target, const CutContext& context,
                             PreparedPiece& prepared, const Rigidbody* rootBody, float massShare) {
  SceneObject& original = target.Owner();
  SceneObject& root = target.Root();
  // A body moves on its own, so it goes to the top of the scene; a piece without one stays with
  // whatever carried the original.
  Transform* parent =
      target.pieceKind == PieceKind::RigidBodies ? nullptr : root.GetTransform().Parent();
  SceneObject* piece = CreateObject(PieceName(root.Name(), " piece"), parent);
  piece->SetLayer(original.Layer());
  // The prepared centre is in the mesh's space; the w of 1 makes the matrix apply its translation
  // as well as its rotation and scale.
  const glm::vec3 centre = glm::vec3(context.toWorld * glm::vec4(prepared.centre, 1.0f));
  piece->GetTransform().SetPositionAndRotation(centre, context.rotation);

  // The mesh, its collider and its slice target sit on a child that keeps the original's name,
  // tag, layer and scale, so what finds the original by those finds its pieces.
  SceneObject* surface = CreateObject(original.Name(), &piece->GetTransform());
  surface->SetTag(original.Tag());
  surface->SetLayer(original.Layer());
  surface->GetTransform().SetLocalScale(context.scale);
  surface->AddComponent<MeshFilter>()->mesh =
      std::make_shared<Mesh>(std::move(prepared.piece.mesh));
  SetMaterials(*surface->AddComponent<MeshRenderer>(), context);
  const PieceKind kind = target.pieceKind;
  if ((kind == PieceKind::RigidBodies || kind == PieceKind::Colliders) &&
      !prepared.hull.positions.empty()) {
    auto* collider = surface->AddComponent<MeshCollider>();
    collider->SetConvex(true);
    collider->SetMesh(std::make_shared<Mesh>(std::move(prepared.hull)));
  }
  auto* sliceable = surface->AddComponent<SliceTarget>();
  target.CopySettingsTo(*sliceable);
  // Ties the surface back to the outer object, which holds the body, so the target's root is the
  // whole piece and not just the child.
  sliceable->rootObject = piece;

  if (kind == PieceKind::RigidBodies) {
    auto* body = piece->AddComponent<Rigidbody>();
    // The prepared volume is in mesh units, so the scale brings it to world size. A mirrored axis
    // must not turn the mass negative: volume 3 at scale (2, 1, -1) gives 6.
    const float volume =
        prepared.volume * std::abs(context.scale.x * context.scale.y * context.scale.z);
    // With an original body the piece gets its share of that mass: a body of 10 cut into volumes 3
    // and 1 gives 7.5 and 2.5. Without one the mass comes from density. The floor of 0.01 also
    // covers a share of 0, which Build passes when the total volume is 0.
    body->SetMass(rootBody ? std::max(rootBody->Mass() * massShare, 0.01f)
                           : std::max(target.density * volume, 0.01f));
    if (rootBody) {
      // The velocity is taken at the piece's own centre, so a spinning original sends its pieces
      // off in different directions.
      body->SetVelocity(rootBody->GetPointVelocity(centre));
      body->SetAngularVelocity(rootBody->AngularVelocity());
    }
  }
  return CreatedPiece{piece, sliceable, prepared.piece.side, {piece}};
}

}  // namespace

// Uses a skinned mesh if there is one and otherwise falls back to the mesh filter. Pass in a fresh
// request, because the bone lists are appended to. A false return can leave the request and
// context partly filled.
bool PieceBuilder::Capture(SliceTarget& target, const SlicePlane& worldPlane,
                           const CutSettings& settings, CutRequest& request, CutContext& context) {
  SceneObject& object = target.Owner();
  const Transform& transform = object.GetTransform();
  RenderComponent* renderer = nullptr;
  std::shared_ptr<Mesh> mesh;
  const bool ragdoll = target.pieceKind == PieceKind::RagdollParts;
  if (auto* skinned = object.GetComponent<SkinnedMeshRenderer>(); skinned && skinned->sharedMesh) {
    // Cut the pose as it is now: bake it once, then every piece starts from it.
    auto posed = std::make_shared<Mesh>(*skinned->sharedMesh);
    SkinnedMeshRenderer::Skin(*skinned->sharedMesh, skinned->SkinMatrices(), posed->positions,
                              posed->normals);
    if (ragdoll) {
      // New bind poses make the baked pose the rest pose, so the pieces start where the mesh
      // was and follow their bones from there.
      const glm::mat4 toRenderer = transform.WorldToLocalMatrix();
      for (size_t i = 0; i < posed->bindPoses.size() && i < skinned->bones.size(); ++i) {
        const SceneObject* bone = skinned->bones[i].Get();
        // A missing bone still gets an entry, side 0 at the origin, so both lists stay in step
        // with the bone indices.
        request.boneSides.push_back(bone ? SideOf(worldPlane, BoneCentre(*bone)) : 0);
        request.bonePositions.push_back(bone ? transform.InverseTransformPoint(BoneCentre(*bone))
                                             : glm::vec3(0.0f));
        if (bone) {
          // This is the inverse of the bone's current matrix in renderer space, so bone times bind
          // pose is the identity right now and a vertex moves only once its bone does.
          posed->bindPoses[i] =
              glm::inverse(toRenderer * bone->GetTransform().LocalToWorldMatrix());
        }
      }
      context.skinned = skinned;
    } else {
      // The pose is already in the positions, so loose pieces drop the weights and become plain
      // meshes.
      posed->skin.clear();
      posed->bindPoses.clear();
    }
    mesh = std::move(posed);
    renderer = skinned;
  } else if (auto* filter = object.GetComponent<MeshFilter>(); filter && filter->mesh) {
    // The worker must not read a mesh the main thread may change meanwhile.
    mesh = settings.asynchronous ? std::make_shared<Mesh>(*filter->mesh) : filter->mesh;
    renderer = object.GetComponent<MeshRenderer>();
  }
  if (!mesh || mesh->indices.empty()) return false;
  if (ragdoll && !context.skinned) {
    Log::Warning(
        "SliceTarget on '{}' makes ragdoll parts but has no skinned mesh; its pieces "
        "stay as they are",
        object.Name());
  }

  // A cap submesh of 0 or less means none is chosen yet, and the caps go after the existing
  // submeshes: a mesh with submeshes 0 and 1 gets its caps in 2. An index already set is kept.
  if (target.CapSubMesh() <= 0) target.SetCapSubMesh(mesh->SubMeshCount());
  request.options.epsilon = settings.vertexThreshold;
  request.options.capSubMesh = target.CapSubMesh();
  request.options.splitDisconnected = target.splitDisconnected;
  request.plane = worldPlane.Transformed(transform.WorldToLocalMatrix());
  // Ragdoll parts keep the original's placement and bind poses, so their vertices must not shift;
  // loose pieces are placed at their own centre.
  request.recentre = !context.skinned;
  request.hulls =
      target.pieceKind == PieceKind::RigidBodies || target.pieceKind == PieceKind::Colliders;
  const glm::vec3 scale = transform.LossyScale();
  request.scaleVolume = std::abs(scale.x * scale.y * scale.z);
  request.minimumVolume = target.minimumVolume;
  request.mesh = std::move(mesh);

  context.worldPlane = worldPlane;
  context.rotation = transform.Rotation();
  context.scale = scale;
  context.toWorld = transform.LocalToWorldMatrix();
  if (renderer) {
    context.bodyMaterial =
        renderer->HasOwnMaterial() ? renderer->material() : renderer->sharedMaterial();
    context.materials = renderer->additionalMaterials;
  }
  // The list starts at submesh 1, so caps in submesh 2 use entry 1, and the list grows to 2
  // entries if it is shorter.
  const auto capIndex = static_cast<size_t>(target.CapSubMesh() - 1);
  if (context.materials.size() <= capIndex) context.materials.resize(capIndex + 1);
  // A material already in the cap's slot wins, then the target's own, then the cutter's default.
  if (!context.materials[capIndex]) {
    context.materials[capIndex] =
        target.capMaterial ? target.capMaterial : settings.defaultCapMaterial;
  }
  return true;
}

bool PieceBuilder::Build(SliceTarget& target, const CutContext& context, PreparedCut& prepared,
                         const CutSettings& settings, CutInfo& info, CreationData& created) {
  SceneObject& root = target.Root();
  if (prepared.pieces.empty() || root.IsBeingDestroyed() || target.Owner().IsBeingDestroyed()) {
    return false;
  }
  // A ragdoll target without a skinned mesh takes the loose route and ends as plain meshes, with
  // neither body nor hull.
  const bool ragdoll = context.skinned && target.pieceKind == PieceKind::RagdollParts;
  float total = 0.0f;
  // Slivers count towards the total although loose ones are skipped below, so their mass is not
  // handed to the other pieces.
  for (const PreparedPiece& piece : prepared.pieces) total += piece.volume;
  const Rigidbody* rootBody = target.Owner().GetComponentInParent<Rigidbody>();

  Lifecycle& lifecycle = Lifecycle::Of();
  lifecycle.BeginBatch();
  for (PreparedPiece& piece : prepared.pieces) {
    if (!ragdoll && piece.sliver) continue;
    CreatedPiece made = ragdoll ? BuildRagdollPart(target, context, piece)
                                : BuildLoosePiece(target, context, piece, rootBody,
                                                  total > 0.0f ? piece.volume / total : 0.0f);
    lifecycle.AddBatchRoot(*made.object);
    created.pieces.push_back(std::move(made));
  }
  lifecycle.EndBatch();

  info.plane = context.worldPlane;
  info.cutter = settings.cutter;
  if (ragdoll) {
    RemoveCrossingJoints(*context.skinned, context.worldPlane);
    SceneObject& original = target.Owner();
    info.cutObject = &original;
    // The bones may live under the cut object: it goes only when nothing hangs below it.
    if (settings.destroyCutObject && original.GetTransform().ChildCount() == 0) {
      Destroy(&original);
    } else {
      // Only the renderer and the slice target are switched off; deactivating the object would
      // also take down any bones below it.
      context.skinned->SetEnabled(false);
      target.SetEnabled(false);
    }
    return true;
  }
  info.cutObject = &root;
  if (settings.destroyCutObject) {
    Destroy(&root);
  } else {
    root.SetActive(false);
  }
  return true;
}

}  // namespace engine

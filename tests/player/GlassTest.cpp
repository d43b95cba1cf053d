// Glass panes: the order in which a pane's pieces break from the struck one, a pane that breaks
// only where struck, a break passing over a piece that is already broken, what may break a piece
// by entering it, and the weapon's strike that breaks a pane both ways and blows its shards
// apart.

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/slicing/SliceTarget.h"
#include "player/Glass.h"
#include "player/GlassGroup.h"
#include "player/Weapon.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {
namespace {

class GlassTest : public PlayerFixture {
 protected:
  GlassGroup& Pane(bool circle) {
    engine::SceneObject* root = Build("prefabs/breakables/GlassPane");
    group_ = root->GetComponent<GlassGroup>();
    group_->isCircle = circle;
    headless.Step();  // the pane's Start
    return *group_;
  }

  // Pieces in the order they break (by frame, then index) once index breaks.
  std::vector<int> BreakOrder(int index, int posIndex) {
    group_->posIndex = posIndex;
    group_->SetTag();
    group_->StartSequence(group_->Break(index));
    return WatchBreaks();
  }

  std::vector<int> WatchBreaks() {
    std::vector<int> order;
    for (int frame = 0; frame < 120; ++frame) {
      headless.Step();
      for (int i = 0; i < static_cast<int>(group_->pieces.size()); ++i) {
        if (!group_->pieces[static_cast<size_t>(i)] && !std::count(gone_.begin(), gone_.end(), i)) {
          gone_.push_back(i);
          order.push_back(i);
        }
      }
    }
    return order;
  }

  // Shards: the pieces' cut parts, each on the glass layer with a slice target of its own.
  int Shards() const {
    int shards = 0;
    for (engine::SliceTarget* target : engine::FindObjectsOfType<engine::SliceTarget>()) {
      shards += target->Owner().Layer() == 12 && target->Owner().Parent() &&
                        !target->Owner().Parent()->GetComponent<GlassGroup>()
                    ? 1
                    : 0;
    }
    return shards;
  }

  GlassGroup* group_ = nullptr;
  std::vector<int> gone_;
};

struct OrderCase {
  const char* name;
  int index;
  int posIndex;
  bool circle;
  std::vector<int> order;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
  *out << c.name;
}

class GlassOrder : public GlassTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(GlassOrder, PiecesBreakOutwardFromTheStruckOne) {
  const OrderCase& c = GetParam();
  Pane(c.circle);
  ASSERT_EQ(group_->pieces.size(), 8u);
  EXPECT_EQ(BreakOrder(c.index, c.posIndex), c.order);
  // Each broken piece became shards of its own.
  EXPECT_GE(Shards(), 2 * static_cast<int>(c.order.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Glass, GlassOrder,
    ::testing::Values(OrderCase{"FirstPiece", 0, 0, false, {0, 1, 2, 3, 4, 5, 6, 7}},
                      OrderCase{"MiddlePiece", 3, 3, false, {3, 2, 4, 1, 5, 0, 6, 7}},
                      OrderCase{"LastPiece", 7, 7, false, {7, 6, 5, 4, 3, 2, 1, 0}},
                      // A break a piece starts itself leaves posIndex at 0: it spreads upward.
                      OrderCase{"MiddleFromItsOwnTrigger", 3, 0, false, {3, 4, 5, 6, 7}},
                      OrderCase{"CirclePane", 3, 3, true, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlassTest, ABreakPassesOverAPieceAlreadyBroken) {
  Pane(true);
  EXPECT_EQ(BreakOrder(4, 4), std::vector<int>{4});
  const int shardsOfFour = Shards();
  group_->isCircle = false;
  EXPECT_EQ(BreakOrder(2, 0), (std::vector<int>{2, 3, 5, 6, 7}));
  EXPECT_GE(Shards(), shardsOfFour + 2 * 4);
}

TEST_F(GlassTest, OnlyWhatIsNotGlassGeometryOrABombBreaksAPieceByEnteringIt) {
  Pane(false);
  auto* glass = group_->pieces[2]->Owner().GetComponent<Glass>();
  ASSERT_NE(glass, nullptr);
  engine::SceneObject* visitor = engine::CreateObject("visitor");
  visitor->GetTransform().SetPosition({5, 5, 0});
  auto* collider = visitor->AddComponent<engine::SphereCollider>();
  for (int layer : {7, 12, 15, 17}) {
    visitor->SetLayer(layer);
    glass->OnTriggerEnter(*collider);
    EXPECT_TRUE(WatchBreaks().empty()) << "layer " << layer;
  }
  visitor->SetLayer(0);
  glass->OnTriggerEnter(*collider);
  EXPECT_EQ(WatchBreaks(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  for (int i : {0, 1})
    EXPECT_EQ(group_->pieces[static_cast<size_t>(i)]->Owner().Tag(), "BreakObject");
}

TEST_F(GlassTest, TheWeaponsStrikeBreaksBothWaysAndBlowsTheShardsApart) {
  engine::Physics::SetGravity(glm::vec3(0.0f));  // only the push moves the shards
  Pane(false);
  const glm::vec3 struck = group_->pieces[3]->GetTransform().Position();
  engine::SceneObject* blade = engine::CreateObject("Blade");
  blade->SetLayer(11);
  blade->GetTransform().SetPosition(struck + glm::vec3(-3.0f, 0.05f, 0));
  blade->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  blade->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  auto* weapon = blade->AddComponent<Weapon>();
  weapon->force = 60.0f;
  weapon->radius = 1.5f;
  headless.Step();

  // The blade enters piece 3: the piece's trigger and the weapon's strike both see it.
  const glm::vec3 entry = struck + glm::vec3(-0.45f, 0.05f, 0);
  const glm::vec3 contact = group_->pieces[3]->ClosestPointOnBounds(entry);
  blade->GetTransform().SetPosition(entry);
  EXPECT_EQ(WatchBreaks(), (std::vector<int>{3, 2, 4, 1, 5, 0, 6, 7}));
  EXPECT_EQ(group_->posIndex, 3);

  int pushed = 0;
  for (engine::SliceTarget* target : engine::FindObjectsOfType<engine::SliceTarget>()) {
    engine::SceneObject* piece = target->Owner().Parent();
    auto* body = piece ? piece->GetComponent<engine::Rigidbody>() : nullptr;
    // The struck piece's shards exist when the push comes; later pieces break after it.
    if (!body || piece->Name() != "Piece3 piece") continue;
    const glm::vec3 away = glm::normalize(body->WorldCenterOfMass() - contact);
    EXPECT_GT(glm::dot(body->Velocity(), away), 0.05f) << piece->Name();
    ++pushed;
  }
  EXPECT_GE(pushed, 2);
}

}  // namespace
}  // namespace flingblade::testing

// Render assets from files and from templates: textures the right way up, sprites, meshes and
// materials, and the errors a level author gets for a broken one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/ImageFile.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Writes small asset files into a temporary folder, loads them through Resources or Instantiate as
// a game would, and compares the result with what was written. The engine takes that folder as its
// assets folder, so a path such as "Textures/marked" is relative to it and has no extension.
// Failures come back in two ways: loads fill an error string, while late decoding and bad
// templates report through the log, which the tests catch with a listener. Nothing is drawn here;
// the objects and assets are inspected directly.
class RenderAssetsTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the engine already exists when the render types are
  // registered. The templates in these tests name components by those types.
  RenderAssetsTest() { RegisterRenderTypes(); }

  // Creates the parent folders first, since a stream does not make them. The stream is a temporary
  // that closes at the end of its statement, so the file is complete before a test loads it.
  void WriteFile(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(folder.Path()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // ASSERT_TRUE needs a function that returns void. When it fails it leaves this helper only: the
  // failure is recorded and the calling test goes on.
  void WritePng(const std::string& relative, const Image& image) {
    const std::filesystem::path path = std::filesystem::path(folder.Path()) / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(ImageFile::WritePng(path.string(), image, nullptr));
  }
  // Red at the bottom-left pixel, green at the top-left, blue elsewhere.
  static Image Marked(int width, int height) {
    Image image(width, height, {0, 0, 255, 255});
    image.SetPixel(0, 0, {255, 0, 0, 255});
    // Needs a height of at least 2: in a single row both marks would land on one pixel and the
    // green would replace the red.
    image.SetPixel(0, height - 1, {0, 255, 0, 255});
    return image;
  }

  // Must stay above the engine: members are built in this order, and the engine's initialiser
  // reads the folder's path. Destruction runs the other way, so the folder also outlives the
  // engine.
  testing::TempDir folder;
  testing::HeadlessEngine engine{1, folder.Path()};
};

// The image is 3 by 5 so that swapped width and height would show, and its two marked corners tell
// a flipped picture from an upright one.
TEST_F(RenderAssetsTest, TexturesKeepTheirRowsFromTheBottomUp) {
  WritePng("Textures/marked.png", Marked(3, 5));
  std::shared_ptr<Texture> texture = Resources::Load<Texture>("Textures/marked");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 5);
  EXPECT_FALSE(texture->Realised());  // decoded when first drawn, not when loaded
  EXPECT_EQ(texture->Pixels().Pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(texture->Pixels().Pixel(0, 4), glm::u8vec4(0, 255, 0, 255));
  // Compares pointers, so the second load has to return the very same object and not an equal
  // copy.
  EXPECT_EQ(Resources::Load<Texture>("Textures/marked"), texture);  // cached
}

TEST_F(RenderAssetsTest, ATextureCutShortAfterItsHeaderShowsTransparentAndSaysSo) {
  WritePng("Textures/whole.png", Marked(4, 4));
  const std::filesystem::path whole = std::filesystem::path(folder.Path()) / "Textures/whole.png";
  std::ifstream in(whole, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A PNG starts with an 8 byte signature and a 25 byte header chunk. 40 bytes therefore keep the
  // size of the picture readable and cut off just after the next chunk begins.
  WriteFile("Textures/cut.png", bytes.substr(0, 40));
  WriteFile("Textures/text.png", "not a picture");

  std::string error;
  // With no header to read, the load itself fails, and the error must name the file.
  EXPECT_EQ(Resources::Load<Texture>("Textures/text", &error), nullptr);
  EXPECT_NE(error.find("text.png"), std::string::npos) << error;

  std::vector<std::string> errors;
  Log::SetListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  std::shared_ptr<Texture> cut = Resources::Load<Texture>("Textures/cut", &error);
  ASSERT_NE(cut, nullptr) << error;
  // The load succeeded on the header alone, so the damage only comes out when the pixels are asked
  // for. They are then transparent but in full number: 4 x 4 pixels of 4 bytes.
  EXPECT_EQ(cut->Pixels().Pixel(0, 0), glm::u8vec4(0));
  EXPECT_EQ(cut->Pixels().rgba.size(), 4u * 4 * 4);
  Log::SetListener({});
  // One error although Pixels was called twice, so the failed decoding is not repeated or reported
  // again.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cut.png"), std::string::npos) << errors[0];
}

TEST_F(RenderAssetsTest, SpritesTakeTheirSettingsFileOrTheWholeTexture) {
  WritePng("Sprites/arrow.png", Marked(8, 16));
  WritePng("Sprites/sheet.png", Marked(32, 32));
  // The rect is x, y, width and height in texture pixels: here x from 16 to 32 and y from 0 to 8
  // of the 32 by 32 sheet. No icon.png exists, so the texture can only come from the settings.
  WriteFile("Sprites/icon.sprite.json",
            R"({"texture": "Sprites/sheet", "rect": [16, 0, 16, 8], "pivot": [0.5, 0],
                "pixelsPerUnit": 32, "border": [2, 2, 2, 2]})");
  // The arrow has no settings file, so the sprite spans the whole 8 by 16 texture with its pivot
  // in the middle.
  std::shared_ptr<Sprite> whole = Resources::Load<Sprite>("Sprites/arrow");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->rect, glm::vec4(0, 0, 8, 16));
  EXPECT_EQ(whole->pivot, glm::vec2(0.5f, 0.5f));
  std::shared_ptr<Sprite> icon = Resources::Load<Sprite>("Sprites/icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->texture->Width(), 32);
  EXPECT_EQ(icon->rect, glm::vec4(16, 0, 16, 8));
  EXPECT_EQ(icon->pivot, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(icon->pixelsPerUnit, 32.0f);
  EXPECT_EQ(icon->border, glm::vec4(2.0f));
}

// Each file is broken in one way, so each message can be tied to one cause. Messages are matched
// as a part of the error, which leaves the text around them free to change.
TEST_F(RenderAssetsTest, BrokenAssetsSayWhichFileAndWhatIsWrong) {
  WriteFile("Meshes/noPositions.mesh.json", R"({"indices": [0, 1, 2]})");
  // Three positions allow the indices 0 to 2, so the 3 in the last place is the first one out of
  // range.
  WriteFile("Meshes/badIndex.mesh.json",
            R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0, 1, 3]})");
  WriteFile(
      "Meshes/shortNormals.mesh.json",
      R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "normals": [[0,0,-1]], "indices": [0,1,2]})");
  // There are no bind poses, so even bone 0 is out of range.
  WriteFile("Meshes/badSkin.mesh.json",
            R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0,1,2], "bindPoses": [],
                "skin": [{"bones": [0], "weights": [1]}, {"bones": [], "weights": []},
                         {"bones": [], "weights": []}]})");
  WriteFile("Meshes/notJson.mesh.json", "{positions");
  // The settings are valid but point to a texture that does not exist. The error must name that
  // picture, Sprites/none.png.
  WriteFile("Sprites/thin.sprite.json", R"({"texture": "Sprites/none"})");
  WriteFile("Materials/odd.material.json", R"({"shader": "Toon"})");
  WriteFile("Materials/badFloat.material.json", R"({"floats": {"_EffectAmount": "full"}})");

  struct Case {
    std::function<bool(std::string*)> load;
    std::string message;
  };
  auto mesh = [](const char* path) {
    return [path](std::string* error) { return Resources::Load<Mesh>(path, error) != nullptr; };
  };
  // Takes a std::string where the mesh helper takes a plain pointer, because one of the paths
  // holds a NUL in the middle and a plain C string would end there. The returned function keeps
  // its own copy of the path.
  auto sprite = [](std::string path) {
    return [path](std::string* error) { return Resources::Load<Sprite>(path, error) != nullptr; };
  };
  const Case cases[] = {
      {mesh("Meshes/noPositions"), "noPositions.mesh.json: positions: missing"},
      {mesh("Meshes/badIndex"), "badIndex.mesh.json: indices[2]: expected a vertex number below 3"},
      {mesh("Meshes/shortNormals"), "shortNormals.mesh.json: normals: expected 3 entries"},
      {mesh("Meshes/badSkin"), "badSkin.mesh.json: skin[0]: bone number out of range"},
      {mesh("Meshes/notJson"), "notJson.mesh.json: not valid JSON"},
      {mesh("Meshes/absent"), "absent.mesh.json' is missing"},
      {mesh("../outside"), "must stay inside the assets folder"},
      {sprite("Sprites/" + std::string(5000, 'a')), "is longer than 1024 characters"},
      {sprite(std::string("Sprites/thin\0/../../../outside", 29)), "must not hold a NUL"},
      {[](std::string* e) { return Resources::Load<Sprite>("Sprites/thin", e) != nullptr; },
       "Sprites/none.png"},
      {[](std::string* e) { return Resources::Load<Material>("Materials/odd", e) != nullptr; },
       "odd.material.json: shader: expected \"Lit\" or \"Unlit\""},
      {[](std::string* e) { return Resources::Load<Material>("Materials/badFloat", e) != nullptr; },
       "badFloat.material.json: floats._EffectAmount: expected a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(c.load(&error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
}

TEST_F(RenderAssetsTest, AMeshFileRoundTripsThroughItsWriter) {
  // Three different sides, so that axes swapped on the way out or back would show.
  std::shared_ptr<Mesh> cube = PrimitiveMeshes::Cube({1, 2, 3});
  // Colours, skin and a bind pose are added by hand to send those arrays through the file too. The
  // matrix has 2 on its diagonal, so an identity put in its place would not pass.
  cube->colours.assign(cube->positions.size(), glm::vec4(0.5f));
  cube->skin.assign(cube->positions.size(), BoneWeights{});
  cube->bindPoses = {glm::mat4(2.0f)};
  std::string error;
  std::shared_ptr<Mesh> back = MeshFile::Parse(MeshFile::Write(*cube), "cube", &error);
  ASSERT_NE(back, nullptr) << error;
  // Exact comparison: the numbers must come back from the text without any loss. For the skin only
  // the number of entries is compared.
  EXPECT_EQ(back->positions, cube->positions);
  EXPECT_EQ(back->normals, cube->normals);
  EXPECT_EQ(back->uvs, cube->uvs);
  EXPECT_EQ(back->colours, cube->colours);
  EXPECT_EQ(back->indices, cube->indices);
  EXPECT_EQ(back->bindPoses, cube->bindPoses);
  EXPECT_EQ(back->skin.size(), cube->skin.size());
}

TEST_F(RenderAssetsTest, TemplatesNameRenderComponentsAndTheirFields) {
  WritePng("Textures/skin.png", Marked(2, 2));
  WriteFile("Materials/Body.material.json",
            R"({"colour": [1, 0.5, 0.25], "mainTexture": "Textures/skin",
                "floats": {"_EffectAmount": 0.25}})");
  // The colour keys are listed backwards on purpose, as the check below expects them sorted by
  // time. The bone is named by the id of another child, "bone", and not by its name, "Hip".
  const nlohmann::json node = nlohmann::json::parse(R"({
    "name": "Enemy",
    "components": [
      {"type": "MeshFilter", "mesh": "builtin/Cube"},
      {"type": "MeshRenderer", "material": "Materials/Body", "sortingOrder": 3},
      {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 1, 0]], "startWidth": 0.2},
      {"type": "ParticleSystem", "startSpeed": [2, 6], "gravityModifier": 1,
       "bursts": [{"time": 0, "count": 40}],
       "shape": {"type": "Circle", "radius": 0.5, "rotation": [0, 90, 0]},
       "colourOverLifetime": [{"time": 1, "colour": [1, 1, 1, 0]}, {"time": 0, "colour": [1, 1, 1, 1]}],
       "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}
    ],
    "children": [{"id": "bone", "name": "Hip"}, {"name": "Skin", "components": [
      {"type": "SkinnedMeshRenderer", "sharedMesh": "builtin/Quad", "bones": [{"ref": "bone"}]}]}]
  })");
  SceneObject* enemy = Instantiate(Template("prefabs/Enemy.json", node));
  ASSERT_NE(enemy, nullptr);
  // A cube has 6 faces of 2 triangles each.
  EXPECT_EQ(enemy->GetComponent<MeshFilter>()->mesh->TriangleCount(), 12);
  MeshRenderer* renderer = enemy->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  // The file gives three numbers for the colour; the missing alpha becomes 1.
  EXPECT_EQ(renderer->sharedMaterial()->colour, glm::vec4(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(renderer->sharedMaterial()->GetFloat("_EffectAmount"), 0.25f);
  EXPECT_EQ(renderer->sharedMaterial()->mainTexture->Width(), 2);
  EXPECT_EQ(renderer->sortingOrder, 3);
  EXPECT_EQ(enemy->GetComponent<LineRenderer>()->PositionCount(), 2);
  ParticleSystem* particles = enemy->GetComponent<ParticleSystem>();
  // A pair such as [2, 6] is read as the two ends of a range.
  EXPECT_EQ(particles->startSpeed.min, 2.0f);
  EXPECT_EQ(particles->startSpeed.max, 6.0f);
  ASSERT_EQ(particles->bursts.size(), 1u);
  EXPECT_EQ(particles->bursts[0].count, 40);
  EXPECT_EQ(particles->shape.type, EmitterShape::Circle);
  EXPECT_EQ(particles->shape.rotation, glm::vec3(0, 90, 0));
  EXPECT_EQ(particles->colourOverLifetime.keys.front().time, 0.0f);  // sorted
  SkinnedMeshRenderer* skin =
      enemy->GetTransform().Find("Skin")->Owner().GetComponent<SkinnedMeshRenderer>();
  ASSERT_EQ(skin->bones.size(), 1u);
  // Compares addresses, so the reference must lead to the Hip of this very enemy.
  EXPECT_EQ(skin->bones[0].Get(), &enemy->GetTransform().Find("Hip")->Owner());

  // A copy carries the fields over, the shared material included.
  SceneObject* copy = Instantiate(*enemy);
  ASSERT_NE(copy, nullptr);
  // The same pointer, so original and copy share one material: a change to it through either would
  // show on both.
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), renderer->sharedMaterial());
  EXPECT_EQ(copy->GetComponent<ParticleSystem>()->shape.type, EmitterShape::Circle);
}

// One bad value deep inside a component makes the whole Instantiate return null, with a single
// error in the log. No file is written here; the file name in the message is the one given to
// Template.
TEST_F(RenderAssetsTest, ABadParticleFieldNamesTheFileAndThePath) {
  std::vector<std::string> errors;
  Log::SetListener([&](LogLevel level, const std::string& message) {
    if (level == LogLevel::Error) errors.push_back(message);
  });
  const nlohmann::json node = nlohmann::json::parse(R"({
    "name": "Smoke", "components": [{"type": "ParticleSystem", "shape": {"type": "Star"}}]})");
  EXPECT_EQ(Instantiate(Template("prefabs/Smoke.json", node)), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("prefabs/Smoke.json"), std::string::npos) << errors[0];
  // The path leads from the component's field down to the bad value, and the allowed names follow
  // it, beginning with Cone.
  EXPECT_NE(errors[0].find("shape.type: expected one of Cone"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine

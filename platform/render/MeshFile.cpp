/*
 * Converts meshes to and from their JSON form. Parse checks each list before storing it and
 * returns null at the first fault, with the file and member in error. The order of its steps
 * matters: the position count bounds the other vertex lists and the indices, and the bind poses
 * must be read before the skin that refers to them. Write leaves out empty optional lists, which
 * Parse accepts as absent.
 */
#include "platform/render/MeshFile.h"

#include "platform/core/JsonFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Carries the file name and error target through one Parse call. It holds a reference to the name,
// so it must not outlive that string.
struct Reader {
  const std::string& file;
  std::string* error;

  // Returns false so that a check can report and fail in one expression.
  bool Fail(const std::string& member, const std::string& message) {
    if (error) *error = file + ": " + member + ": " + message;
    return false;
  }

  template <int N>
  bool Vectors(const Json& json, const char* member, std::vector<glm::vec<N, float>>& out,
               size_t expected, bool required) {
    if (!json.contains(member)) return !required || Fail(member, "missing");
    const Json& list = json[member];
    if (!list.is_array()) return Fail(member, "expected an array");
    if (expected != 0 && list.size() != expected) {
      return Fail(member, "expected " + std::to_string(expected) + " entries, one per position");
    }
    out.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& item = list[i];
      if (!item.is_array() || item.size() != N) {
        return Fail(std::string(member) + "[" + std::to_string(i) + "]",
                    "expected " + std::to_string(N) + " numbers");
      }
      for (int k = 0; k < N; ++k) {
        if (!item[k].is_number()) {
          return Fail(std::string(member) + "[" + std::to_string(i) + "]", "expected numbers");
        }
        out[i][k] = item[k].get<float>();
      }
    }
    return true;
  }
};

}  // namespace

std::shared_ptr<Mesh> MeshFile::Parse(const Json& json, const std::string& file,
                                      std::string* error) {
  Reader r{file, error};
  if (!json.is_object()) {
    r.Fail("mesh", "expected an object");
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = file;
  if (!r.Vectors<3>(json, "positions", mesh->positions, 0, true)) return nullptr;
  const size_t count = mesh->positions.size();
  if (!r.Vectors<3>(json, "normals", mesh->normals, count, false) ||
      !r.Vectors<2>(json, "uvs", mesh->uvs, count, false) ||
      !r.Vectors<4>(json, "colours", mesh->colours, count, false)) {
    return nullptr;
  }

  if (!json.contains("indices") || !json["indices"].is_array()) {
    r.Fail("indices", "expected an array of vertex numbers");
    return nullptr;
  }
  const Json& indices = json["indices"];
  // Only whole triangles are accepted: 6 indices make two, while 7 or none are refused.
  if (indices.empty() || indices.size() % 3 != 0) {
    r.Fail("indices", "expected three per triangle, got " + std::to_string(indices.size()));
    return nullptr;
  }
  for (size_t i = 0; i < indices.size(); ++i) {
    // Negative and fractional numbers fail the unsigned test. The comparison is made in 64 bits
    // before narrowing, so 4294967296 is refused instead of wrapping to 0. With no positions count
    // is 0 and every index fails, so an empty mesh cannot pass.
    if (!indices[i].is_number_unsigned() || indices[i].get<std::uint64_t>() >= count) {
      r.Fail("indices[" + std::to_string(i) + "]",
             "expected a vertex number below " + std::to_string(count));
      return nullptr;
    }
    mesh->indices.push_back(indices[i].get<std::uint32_t>());
  }

  if (json.contains("bindPoses")) {
    const Json& poses = json["bindPoses"];
    if (!poses.is_array()) {
      r.Fail("bindPoses", "expected an array of matrices");
      return nullptr;
    }
    for (size_t i = 0; i < poses.size(); ++i) {
      const Json& m = poses[i];
      if (!m.is_array() || m.size() != 16) {
        r.Fail("bindPoses[" + std::to_string(i) + "]", "expected 16 numbers, column by column");
        return nullptr;
      }
      glm::mat4 matrix(1.0f);
      for (int k = 0; k < 16; ++k) {
        if (!m[k].is_number()) {
          r.Fail("bindPoses[" + std::to_string(i) + "]", "expected numbers");
          return nullptr;
        }
        // glm indexes the column first, so number 13 goes to matrix[3][1], the y of the
        // translation.
        matrix[k / 4][k % 4] = m[k].get<float>();
      }
      mesh->bindPoses.push_back(matrix);
    }
  }
  if (json.contains("skin")) {
    const Json& skin = json["skin"];
    // Unlike the bones within an entry, the entries themselves are not optional: a vertex without
    // bones still needs one with two empty arrays.
    if (!skin.is_array() || skin.size() != count) {
      r.Fail("skin", "expected one entry per position");
      return nullptr;
    }
    for (size_t i = 0; i < count; ++i) {
      const std::string member = "skin[" + std::to_string(i) + "]";
      const Json& entry = skin[i];
      if (!entry.is_object() || !entry.contains("bones") || !entry.contains("weights") ||
          !entry["bones"].is_array() || !entry["weights"].is_array() ||
          entry["bones"].size() != entry["weights"].size() || entry["bones"].size() > 4) {
        r.Fail(member, "expected up to 4 bones with as many weights");
        return nullptr;
      }
      BoneWeights weights;
      // Slots the file does not fill must weigh nothing: with two bones given, slots 2 and 3 stay
      // at 0.
      weights.weights = {0.0f, 0.0f, 0.0f, 0.0f};
      for (size_t k = 0; k < entry["bones"].size(); ++k) {
        const Json& bone = entry["bones"][k];
        const Json& weight = entry["weights"][k];
        // The bind poses read above set the number of bones, so without them every bone number is
        // refused.
        if (!bone.is_number_unsigned() || bone.get<size_t>() >= mesh->bindPoses.size()) {
          r.Fail(member, "bone number out of range of the bind poses");
          return nullptr;
        }
        if (!weight.is_number()) {
          r.Fail(member, "expected numeric weights");
          return nullptr;
        }
        weights.bones[k] = bone.get<std::uint16_t>();
        // Weights are stored as given; they are not scaled to add up to 1.
        weights.weights[k] = weight.get<float>();
      }
      mesh->skin.push_back(weights);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> MeshFile::Load(const std::string& file, std::string* error) {
  std::optional<Json> json = ReadJsonFile(file, "mesh", error);
  return json ? Parse(*json, file, error) : nullptr;
}

// The mesh's name is not written, since Parse takes it from the file name.
Json MeshFile::Write(const Mesh& mesh) {
  Json json;
  // Works for vectors of any length, taking the number of components from the vector itself.
  auto vectors = [](const auto& list) {
    Json out = Json::array();
    for (const auto& v : list) {
      Json item = Json::array();
      for (int k = 0; k < v.length(); ++k) item.push_back(v[k]);
      out.push_back(item);
    }
    return out;
  };
  json["positions"] = vectors(mesh.positions);
  json["indices"] = mesh.indices;
  if (!mesh.normals.empty()) json["normals"] = vectors(mesh.normals);
  if (!mesh.uvs.empty()) json["uvs"] = vectors(mesh.uvs);
  if (!mesh.colours.empty()) json["colours"] = vectors(mesh.colours);
  if (!mesh.bindPoses.empty()) {
    Json poses = Json::array();
    for (const glm::mat4& m : mesh.bindPoses) {
      Json values = Json::array();
      // The same column-first order as in Parse, so matrices survive a round trip.
      for (int k = 0; k < 16; ++k) values.push_back(m[k / 4][k % 4]);
      poses.push_back(values);
    }
    json["bindPoses"] = poses;
  }
  if (!mesh.skin.empty()) {
    Json skin = Json::array();
    for (const BoneWeights& w : mesh.skin) {
      Json bones = Json::array();
      Json weights = Json::array();
      for (int k = 0; k < 4; ++k) {
        // Unused slots are dropped, so weights 0.7, 0, 0.3, 0 are written as two entries and read
        // back into slots 0 and 1.
        if (w.weights[k] == 0.0f) continue;
        bones.push_back(w.bones[k]);
        weights.push_back(w.weights[k]);
      }
      skin.push_back({{"bones", bones}, {"weights", weights}});
    }
    json["skin"] = skin;
  }
  return json;
}

}  // namespace engine

/*
 * Turns a JSON model text into a mesh and keeps the results by path. ParseModel checks the
 * palette, the three number lists and then the single values, and stops at the first problem with
 * a message naming it; the mesh is attached to the result only at the end, so a failed parse
 * carries none. LoadModelResource reads the file, calls ParseModel and stores the outcome under a
 * mutex until ClearModelCache.
 */
#include "platform/render/model_file.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/resources/resources.h"

namespace engine {

namespace {

std::string Hex2(const std::string& s, size_t at, int& out) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Reads two characters without a bounds check, so the caller checks the length first. The pair
  // F2 gives 15 * 16 + 2 = 242.
  int hi = digit(s[at]), lo = digit(s[at + 1]);
  if (hi < 0 || lo < 0) return "expected a colour such as \"#F2D49B\"";
  out = hi * 16 + lo;
  return {};
}

std::string ReadColour(const nlohmann::json& j, Color& out) {
  if (!j.is_string()) return "expected a colour such as \"#F2D49B\"";
  std::string s = j.get<std::string>();
  if (s.size() != 7 || s[0] != '#')
    return "expected a colour such as \"#F2D49B\", not \"" + s + "\"";
  int rgb[3];
  for (int i = 0; i < 3; ++i)
    if (auto err = Hex2(s, 1 + 2 * i, rgb[i]); !err.empty()) return err + ", not \"" + s + "\"";
  out = {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1};
  return {};
}

// The returned pointer refers into j and is good only as long as j is. Null means error has been
// filled in.
const nlohmann::json* NumberList(const nlohmann::json& j, const char* key, std::string& error) {
  if (!j.contains(key) || !j[key].is_array()) {
    error = std::string("/") + key + ": expected a list of numbers";
    return nullptr;
  }
  const nlohmann::json& list = j[key];
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i].is_number()) {
      error = std::string("/") + key + "/" + std::to_string(i) + ": expected a number";
      return nullptr;
    }
  return &list;
}

// To be used with CacheMutex held. A local static is built on first use, so it is ready even for
// callers that run during static initialisation.
std::map<std::string, ModelResult>& Cache() {
  static std::map<std::string, ModelResult> cache;
  return cache;
}

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

ModelResult ParseModel(std::string_view text, std::string_view label) {
  ModelResult r;
  auto fail = [&](const std::string& what) {
    r.error = std::string(label) + ": " + what;
    return r;
  };
  // With exceptions switched off, a syntax error comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not valid JSON");
  if (!j.contains("palette") || !j["palette"].is_array() || j["palette"].empty())
    return fail("/palette: expected a list of colours");
  std::vector<Color> palette(j["palette"].size());
  for (size_t i = 0; i < palette.size(); ++i)
    if (auto err = ReadColour(j["palette"][i], palette[i]); !err.empty())
      return fail("/palette/" + std::to_string(i) + ": " + err);
  std::string error;
  const nlohmann::json* vertices = NumberList(j, "vertices", error);
  // A list is read only if the one before it was good, so error still holds the first failure.
  const nlohmann::json* triangles = vertices ? NumberList(j, "triangles", error) : nullptr;
  const nlohmann::json* faces = triangles ? NumberList(j, "faceColors", error) : nullptr;
  if (!faces) return fail(error);
  if (vertices->size() % 3 != 0) return fail("/vertices: expected x, y, z for every corner");
  if (triangles->empty() || triangles->size() % 3 != 0)
    return fail("/triangles: expected three corners for every triangle");
  const size_t corners = vertices->size() / 3, tris = triangles->size() / 3;
  if (faces->size() != tris)
    return fail("/faceColors: " + std::to_string(faces->size()) + " colours for " +
                std::to_string(tris) + " triangles");

  std::vector<Vec3> shared(corners);
  for (size_t i = 0; i < corners; ++i) {
    float xyz[3];
    for (int k = 0; k < 3; ++k) {
      // Read wide and checked before narrowing: a float cannot hold every number JSON can.
      double v = (*vertices)[3 * i + k].get<double>();
      if (!std::isfinite(v) || std::fabs(v) > 1e6)
        return fail("/vertices/" + std::to_string(3 * i + k) + ": " + std::to_string(v) +
                    " is not a position a model can have");
      xyz[k] = static_cast<float>(v);
    }
    shared[i] = {xyz[0], xyz[1], xyz[2]};
  }
  std::vector<uint32_t> index(triangles->size());
  for (size_t i = 0; i < index.size(); ++i) {
    double v = (*triangles)[i].get<double>();
    // Range and wholeness are tested on the double, because casting a negative or too large value
    // to an unsigned integer is undefined.
    if (v < 0 || v >= static_cast<double>(corners) || v != std::floor(v))
      return fail("/triangles/" + std::to_string(i) + ": " + (*triangles)[i].dump() +
                  " is not a corner (0 to " + std::to_string(corners - 1) + ")");
    index[i] = static_cast<uint32_t>(v);
  }
  // Smooth normals over the shared corners, weighted by area.
  std::vector<Vec3> smooth(corners);
  for (size_t t = 0; t < tris; ++t) {
    Vec3 a = shared[index[3 * t]], b = shared[index[3 * t + 1]], c = shared[index[3 * t + 2]];
    // Left unnormalised, so its length, twice the area, supplies the weight.
    Vec3 n = Cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) smooth[index[3 * t + k]] = smooth[index[3 * t + k]] + n;
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->positions.reserve(3 * tris);
  mesh->normals.reserve(3 * tris);
  mesh->colors.reserve(3 * tris);
  mesh->indices.reserve(3 * tris);
  for (size_t t = 0; t < tris; ++t) {
    double k = (*faces)[t].get<double>();
    if (k < 0 || k >= static_cast<double>(palette.size()) || k != std::floor(k))
      return fail("/faceColors/" + std::to_string(t) + ": " + (*faces)[t].dump() +
                  " is not a palette entry (0 to " + std::to_string(palette.size() - 1) + ")");
    // Corners are copied for each triangle because colours are stored per vertex and neighbours
    // may differ: two triangles sharing an edge become six vertices. Copies of a corner get the
    // same smooth normal, so pushing them along it keeps them together.
    for (int c = 0; c < 3; ++c) {
      uint32_t corner = index[3 * t + c];
      mesh->indices.push_back(static_cast<uint32_t>(mesh->positions.size()));
      mesh->positions.push_back(shared[corner]);
      Vec3 n = smooth[corner];
      // Normals that cancel out, or a corner with only zero-area triangles, leave no direction to
      // normalise and fall back to up.
      mesh->normals.push_back(n.Length() > 1e-12f ? n.Normalized() : Vec3{0, 1, 0});
      mesh->colors.push_back(palette[static_cast<size_t>(k)]);
    }
  }
  r.mesh = std::move(mesh);
  return r;
}

ModelResult LoadModelResource(const std::string& path) {
  // Held through the whole load, so two threads asking for one path parse it once; a request for
  // another path waits as well.
  std::lock_guard<std::mutex> lock(CacheMutex());
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  // Failures are stored too, so a missing file is not looked for again until the cache is cleared.
  ModelResult& slot = Cache()[path];
  std::optional<std::string> file = Resources::Resolve(path);
  std::optional<std::string> text = Resources::LoadText(path);
  if (!file || !text)
    slot.error = "model \"" + path + "\": no file under " + Resources::Root();
  else
    slot = ParseModel(*text, *file);
  return slot;
}

void ClearModelCache() {
  std::lock_guard<std::mutex> lock(CacheMutex());
  // Meshes already handed out survive through their own shared pointers.
  Cache().clear();
}

}  // namespace engine

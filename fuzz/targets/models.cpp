// Model files: any text is read as a model. It either fails with a message naming the file, or
// gives a mesh the renderer accepts: three corners of its own a triangle, each with a colour and
// a unit normal.
#include <cmath>
#include <string>

#include "platform/render/model_file.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  engine::ModelResult r = engine::ParseModel(fuzz::AsText(data, size), "fuzz.json");
  FUZZ_CHECK((r.mesh == nullptr) != r.error.empty(), "a model result is both or neither");
  if (!r.mesh) {
    FUZZ_CHECK(r.error.starts_with("fuzz.json: "), "an error that names no file: " + r.error);
    return 0;
  }
  const engine::Mesh& m = *r.mesh;
  FUZZ_CHECK(m.Problem().empty(), "a model the renderer refuses: " + m.Problem());
  FUZZ_CHECK(m.TriangleCount() > 0 && m.VertexCount() == 3 * m.TriangleCount(),
             "a model whose triangles share corners");
  FUZZ_CHECK(m.colors.size() == m.VertexCount() && m.normals.size() == m.VertexCount(),
             "a model without a colour and a normal at every corner");
  for (const engine::Vec3& n : m.normals)
    FUZZ_CHECK(std::fabs(n.Length() - 1) < 1e-3f, "a normal that is not of unit length");
  return 0;
}

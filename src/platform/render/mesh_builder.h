#pragma once
// Low-poly primitives the game's models are made of. Every shape is centred on the origin with
// y up, shares its vertices (so closed shapes are watertight) and winds its triangles outwards.
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/mesh.h"

namespace engine::MeshBuilder {

// Full extents along each axis.
Mesh Box(Vec3 size);
// Axis along y.
Mesh Cylinder(float radius, float height, int segments = 12);
// Base at -height/2, apex at +height/2.
Mesh Cone(float radius, float height, int segments = 12);
// Icosphere: 0 subdivisions give the 20-face icosahedron, each step multiplies faces by four.
Mesh Sphere(float radius, int subdivisions = 1);
// Height is the whole length, caps included; it is raised to 2 * radius if shorter.
Mesh Capsule(float radius, float height, int segments = 10, int capRings = 3);
// Lies in the xz plane around the y axis.
Mesh Torus(float majorRadius, float minorRadius, int segments = 16, int sides = 8);
// A polygon in the xz plane (Vec2 x is x, Vec2 y is z), either winding, may be concave but not
// self-crossing, extruded along y over the given height.
Mesh Extrude(const std::vector<Vec2>& outline, float height);
// Flat shapes in the xz plane, facing +y.
Mesh Disc(float radius, int segments = 24);
Mesh Ring(float innerRadius, float outerRadius, int segments = 24);
Mesh Grid(float sizeX, float sizeZ, int cellsX, int cellsZ);

// Triangulates a simple polygon by ear clipping; returns index triples into the outline, wound
// counter-clockwise in the outline's own x/y plane. Empty when the outline has no area.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline);

}  // namespace engine::MeshBuilder

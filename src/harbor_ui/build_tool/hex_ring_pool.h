#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <string>
#include <vector>

class LineRenderer;
class SceneObject;

/// Hexagonal outlines lying flat over island tiles, drawn with the effects kit's line material and kept in
/// a pool that grows on demand and is never shrunk. A frame marks rings in use from the first one on and
/// then hides the rest, so nothing is created or destroyed while the same number of rings stays on show.
/// Without the line material the rings exist but draw nothing.
class HexRingPool {
public:
    /// New rings become children of the parent, named `name`; the parent must outlive the pool.
    HexRingPool(SceneObject& parent, std::string name, float width);

    /// One ring: a closed loop through six corners of a hexagon with that outer radius about the centre.
    static std::vector<Vec3> Corners(Vec3 centre, float radius);
    /// Sets up a line renderer as a ring of this kind, hidden.
    static void Configure(LineRenderer& ring, float width);

    /// Starts a frame's rings from the first one.
    void Begin() { used = 0; }
    /// Shows the next ring of the pool at that place and colour, making one when the pool is short.
    void Add(Vec3 centre, float radius, Color color);
    /// Hides every ring not shown since Begin.
    void End();
    /// Begin and End: every ring hidden.
    void HideAll();

    int Used() const { return used; }
    /// Rings currently enabled.
    int Shown() const;
    int Size() const { return static_cast<int>(rings.size()); }
    /// The ring at an index of the pool, or null.
    LineRenderer* At(int index) const;

private:
    SceneObject* parent;
    std::string name;
    float width;
    std::vector<Handle<LineRenderer>> rings;
    int used = 0;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>
#include <optional>
#include <vector>

class HexGrid;
class LineRenderer;
class Material;
class MeshRenderer;
class WaveDirector;

/// Shows where the monsters will come from: one red-orange line per planned lane, from the spawn point at
/// sea along the path field to the beacon, with glowing dots running along it, calm by day and urgent once
/// the night warning is on or night has fallen. The wave director adds it to its own object when it starts;
/// without a director or a grid it does nothing. A lane with no tile to enter keeps an empty line.
class PathMarker : public Component {
public:
    static constexpr int DotsPerRoute = 7;
    static constexpr float DotSpeed = 2.2f;
    static inline const Color RouteColor{1, 0.38f, 0.28f, 1};

    struct Route {
        Handle<LineRenderer> line;
        std::vector<Vec3> points;
        float length = 0;
        std::vector<Handle<MeshRenderer>> dots;
    };

    void Init(WaveDirector& waves, HexGrid* grid, std::shared_ptr<Material> lineMaterial,
              std::shared_ptr<Material> dotMaterial);
    void Rebuild();

    const std::vector<Route>& Routes() const { return routes; }
    /// The point that far along the route; its last point past the end, the origin without points.
    static Vec3 PointAt(const Route& route, float distance);
    /// One pass of corner cutting that keeps both ends; two points or fewer stay as they are.
    static std::vector<Vec3> Smooth(const std::vector<Vec3>& points);

private:
    // What the lanes show in a frame: where the dots run and how the lines and dots are lit.
    struct Look {
        float phase = 0;
        float farAlpha = 0;
        float width = 0;
        float glow = 0;
        bool operator==(const Look&) const = default;
    };

    void OnUpdate() override;
    void CreateRoute();

    Handle<WaveDirector> waves;
    Handle<HexGrid> grid;
    std::shared_ptr<Material> lineMaterial;
    std::shared_ptr<Material> dotMaterial;
    std::vector<Route> routes;
    float refreshTimer = 0;
    int plannedNight = -1;
    float phase = 0;
    std::optional<Look> posed;  // Nothing until the lanes are first posed, and again after each rebuild.
};

/*
 * Draws the planned lanes as lines with dots running along them. OnUpdate drives the work: it
 * calls Rebuild when the director's planned night changes or the refresh timer runs out, then sets
 * widths, colours and dot positions from a growing phase. Rebuild leaves smoothed points and a
 * measured length in each route, and the posing step relies on both, so a rebuild comes first in
 * the frame. Posing is skipped while the look is unchanged, unless a rebuild has cleared it.
 */
#include "defence/waves/path_marker.h"

#include "defence/waves/wave_director.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/hex/hex_coord.h"
#include "island/run/day_night_cycle.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/path_field.h"

#include <algorithm>
#include <cmath>

namespace {

// The timed rebuild picks up terrain or lanes that changed while the planned night's number stayed
// the same.
constexpr float RefreshSeconds = 2;
constexpr int TraceSteps = 200;
constexpr float DotScale = 0.16f;
constexpr float DotLift = 0.05f;
constexpr float MinShownLength = 0.5f;
constexpr float PulseRate = 4;
constexpr float UrgentSpeedup = 1.5f;
constexpr float CalmAlpha = 0.28f;
constexpr float StartAlphaShare = 0.4f;
constexpr float CalmWidth = 0.09f;
constexpr float UrgentWidth = 0.14f;
const Color DotColor{1, 0.55f, 0.4f, 1};

float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void PathMarker::Init(WaveDirector& director, HexGrid* island, std::shared_ptr<Material> line,
                      std::shared_ptr<Material> dot) {
    waves = director;
    grid = island;
    lineMaterial = std::move(line);
    dotMaterial = std::move(dot);
}

// Replaces each inner corner with two points, a quarter and three quarters along its segments: 0,
// 4, 8 on an axis become 0, 1, 3, 5, 7, 8.
std::vector<Vec3> PathMarker::Smooth(const std::vector<Vec3>& points) {
    if (points.size() <= 2) return points;
    std::vector<Vec3> out{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i];
        const Vec3 b = points[i + 1];
        out.push_back(a + (b - a) * 0.25f);
        out.push_back(a + (b - a) * 0.75f);
    }
    out.push_back(points.back());
    return out;
}

// Spends the distance segment by segment: with segments of 3 and 4, a distance of 5 leaves 2 and
// lands halfway along the second. A negative distance would land before the first point, so
// callers keep it at 0 or more.
Vec3 PathMarker::PointAt(const Route& route, float distance) {
    if (route.points.empty()) return Vec3(0, 0, 0);
    for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
        const Vec3 a = route.points[i];
        const Vec3 b = route.points[i + 1];
        const float length = Distance(a, b);
        // Two equal points make a segment of length 0, which must not be divided by.
        if (distance <= length) return length > 0 ? a + (b - a) * (distance / length) : a;
        distance -= length;
    }
    return route.points.back();
}

// The dots are children of the line's object, because Rebuild destroys just that object when a
// lane goes.
void PathMarker::CreateRoute() {
    SceneObject& object = Owner().CreateChild("EnemyRoute");
    auto& line = object.AddComponent<LineRenderer>();
    line.material = lineMaterial;
    line.useWorldSpace = true;
    line.alignment = LineRenderer::Alignment::View;
    line.numCornerVertices = 3;
    line.numCapVertices = 3;
    Route route;
    route.line = line;
    for (int i = 0; i < DotsPerRoute; ++i) {
        SceneObject& dot = object.CreateChild("RouteDot");
        dot.SetLocalScale(Vec3(DotScale));
        auto& renderer = dot.AddComponent<MeshRenderer>(Primitives::Sphere(), dotMaterial);
        renderer.castShadows = false;
        route.dots.emplace_back(renderer);
    }
    routes.push_back(std::move(route));
}

void PathMarker::Rebuild() {
    WaveDirector* director = waves.Get();
    HexGrid* island = grid.Get();
    if (director == nullptr || island == nullptr) return;
    refreshTimer = RefreshSeconds;
    plannedNight = director->PlannedNight();
    // The points may move while the phase stands still, as in a pause; without this reset the dots
    // would stay on the old route.
    posed.reset();
    const std::vector<float>& directions = director->Directions();
    while (routes.size() < directions.size()) CreateRoute();
    while (routes.size() > directions.size()) {
        if (LineRenderer* line = routes.back().line.Get()) World::Destroy(line->Owner());
        routes.pop_back();
    }
    const auto field = PathField::Get(island->Map(), HexCoord::Zero);
    const Mat4& toWorld = island->Owner().LocalToWorld();
    for (std::size_t i = 0; i < directions.size(); ++i) {
        Route& route = routes[i];
        route.points.clear();
        const Vec3 s = director->SpawnPoint(directions[i]);
        HexCoord entry;
        if (PathField::NearestEntry(island->Map(), *field, s, entry, toWorld)) {
            const std::vector<Vec3> trace = PathField::Trace(island->Map(), *field, entry, TraceSteps, toWorld);
            // The sea point takes the height of the first traced tile, so the line starts level
            // instead of climbing out of the water.
            route.points.push_back(Vec3(s.x, trace.empty() ? s.y : trace.front().y, s.z));
            route.points.insert(route.points.end(), trace.begin(), trace.end());
        }
        // Smoothing comes before measuring because cut corners shorten the path; the raw length
        // would bunch dots at the end.
        route.points = Smooth(route.points);
        if (LineRenderer* line = route.line.Get()) line->SetPositions(route.points);
        route.length = 0;
        for (std::size_t p = 0; p + 1 < route.points.size(); ++p)
            route.length += Distance(route.points[p], route.points[p + 1]);
    }
}

void PathMarker::OnUpdate() {
    WaveDirector* director = waves.Get();
    if (director == nullptr || !grid) return;
    const float dt = Time::Delta();
    refreshTimer -= dt;
    if (director->PlannedNight() != plannedNight || refreshTimer <= 0) Rebuild();
    const DayNightCycle* clock = director->cycle.Get();
    const bool urgent = clock != nullptr && (clock->IsNightWarning() || clock->Phase() == DayPhase::Night);
    // Maps the sine onto 0 to 1, so urgent alpha swings between 0.55 and 0.85 and glow between 2.5
    // and 4.
    const float pulse = std::sin(PulseRate * Time::Now()) * 0.5f + 0.5f;
    // The phase is a distance in world units and is wrapped per route below, since lengths differ.
    phase += dt * DotSpeed * (urgent ? UrgentSpeedup : 1.0f);
    const float farAlpha = urgent ? pulse * 0.3f + 0.55f : CalmAlpha;
    const float width = urgent ? UrgentWidth : CalmWidth;
    const float glow = urgent ? pulse * 1.5f + 2.5f : 1.0f;
    // While the game is paused (in camp, or behind a panel) the lanes look the same frame after frame.
    const Look look{phase, farAlpha, width, glow};
    if (posed == look) return;
    posed = look;
    for (const Route& route : routes) {
        if (LineRenderer* line = route.line.Get()) {
            line->widthMultiplier = width;
            line->SetColors(Color(RouteColor.r, RouteColor.g, RouteColor.b, farAlpha * StartAlphaShare),
                            Color(RouteColor.r, RouteColor.g, RouteColor.b, farAlpha));
        }
        const float length = route.length;
        for (int i = 0; i < static_cast<int>(route.dots.size()); ++i) {
            MeshRenderer* dot = route.dots[static_cast<std::size_t>(i)].Get();
            if (dot == nullptr) continue;
            const bool shown = length > MinShownLength;
            dot->Owner().SetActive(shown);
            if (!shown) continue;
            // Spaces the dots evenly and wraps them: with length 14 and phase 15, dot 3 is at 15 +
            // 6 = 21, which wraps to 7. The clamp catches rounding at the ends.
            float d = phase + length / DotsPerRoute * static_cast<float>(i);
            d = std::clamp(d - length * std::floor(d / length), 0.0f, length);
            dot->Owner().SetPosition(PointAt(route, d) + Vec3(0, DotLift, 0));
            dot->SetColor("_BaseColor", DotColor);
            dot->SetColor("_EmissionColor", Color(glow, glow * 0.35f, glow * 0.2f, glow));
        }
    }
}

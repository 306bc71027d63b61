#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <memory>
#include <vector>

class LineRenderer;
class Material;
class MeshRenderer;

/// One pooled impact effect on an object "ImpactFx": a child sphere "Flash" for flashes and a 40-point line
/// on the item itself, used as a unit ring (scaled to its radius) or as a free line. It animates itself every
/// frame on unscaled time and goes idle when done.
class ImpactFxItem : public Component {
public:
    static constexpr int RingSegments = 40;

    /// Builds the flash sphere and the ring with the material; the item starts idle.
    void Setup(std::shared_ptr<Material> material);

    bool Busy() const { return busy; }
    void PlayFlash(Vec3 position, float size, Color c, float time);
    void PlayRing(Vec3 position, float radius, Color c, float time, float width);
    void PlayLine(const std::vector<Vec3>& points, Color c, float time, float width);
    /// Idle, with both renderers off.
    void Hide();

    MeshRenderer& FlashRenderer() const { return *flash; }
    LineRenderer& RingRenderer() const { return *ring; }
    float Progress() const { return t; }

private:
    void OnUpdate() override;
    void Begin(Vec3 position, Color c, float time, bool ringOrLine);
    void RestoreRing();
    void Draw(float k);

    MeshRenderer* flash = nullptr;
    LineRenderer* ring = nullptr;
    Color color{1};
    float duration = 0;
    float t = 0;
    float startSize = 0;
    float endSize = 0;
    bool isRing = false;
    bool isLine = false;
    float lineWidth = 0;
    bool busy = false;
};

/*
 * Keeps one program-wide list of geometry producers and builds their triangles into shared vertex
 * and index lists. A run is opened with BeginDraw, filled through AddVertex and AddTriangle or
 * AddQuad, and closed with EndDraw, which finds the run's size from how far the index list has
 * grown since it was opened. Runs therefore follow one another and cannot nest.
 */
#include "engine/render/dynamic_geometry.h"

#include <algorithm>

namespace {
// A function-local static is built on first use, so a producer registering during static
// initialisation still finds a live list.
std::vector<const DynamicProducer*>& Producers() {
    static std::vector<const DynamicProducer*> producers;
    return producers;
}
}  // namespace

DynamicProducer::~DynamicProducer() {
    Unregister(*this);
}

void DynamicProducer::Register(const DynamicProducer& producer) {
    auto& all = Producers();
    if (std::find(all.begin(), all.end(), &producer) == all.end()) all.push_back(&producer);
}

void DynamicProducer::Unregister(const DynamicProducer& producer) {
    auto& all = Producers();
    // Removing a producer that is not in the list changes nothing, which lets the destructor call
    // this unconditionally.
    all.erase(std::remove(all.begin(), all.end(), &producer), all.end());
}

const std::vector<const DynamicProducer*>& DynamicProducer::All() {
    return Producers();
}

void DynamicBatch::BeginDraw(std::shared_ptr<Material> material, int layer, float depth) {
    DynamicDraw draw;
    draw.material = std::move(material);
    draw.layer = layer;
    draw.depth = depth;
    draw.firstVertex = static_cast<std::uint32_t>(vertices.size());
    draw.firstIndex = static_cast<std::uint32_t>(indices.size());
    draws.push_back(std::move(draw));
}

void DynamicBatch::EndDraw() {
    if (draws.empty()) return;
    DynamicDraw& draw = draws.back();
    draw.indexCount = static_cast<std::uint32_t>(indices.size()) - draw.firstIndex;
    if (draw.indexCount == 0) {
        // Vertices added without any triangle are cut off again, so the next run starts where this
        // one did.
        vertices.resize(draw.firstVertex);
        draws.pop_back();
    }
}

std::uint32_t DynamicBatch::AddVertex(Vec3 position, Vec2 uv, Color color) {
    vertices.push_back(DynamicVertex{position, uv, color});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void DynamicBatch::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void DynamicBatch::AddQuad(Vec3 center, Vec3 halfRight, Vec3 halfUp, Color color) {
    std::uint32_t bottomLeft = AddVertex(center - halfRight - halfUp, Vec2(0, 0), color);
    std::uint32_t topLeft = AddVertex(center - halfRight + halfUp, Vec2(0, 1), color);
    std::uint32_t topRight = AddVertex(center + halfRight + halfUp, Vec2(1, 1), color);
    std::uint32_t bottomRight = AddVertex(center + halfRight - halfUp, Vec2(1, 0), color);
    AddTriangle(bottomLeft, topLeft, topRight);
    AddTriangle(bottomLeft, topRight, bottomRight);
}

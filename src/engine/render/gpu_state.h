#pragma once

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

#include <cstdint>

// The renderer's GL objects for meshes and textures. GL names are plain unsigned integers so that this
// header needs no GL header.

struct Texture::Gpu {
    unsigned texture = 0;
    unsigned framebuffer = 0;
    unsigned depthBuffer = 0;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    /// The context the names belong to; names from an earlier context are forgotten, not deleted.
    unsigned context = 0;
};

struct Mesh::Gpu {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::uint64_t version = 0;
    unsigned context = 0;
    /// Unique to this mesh for the whole process, so merged draws know their meshes even when one dies and
    /// another is made at the same address.
    std::uint64_t serial = 0;
};

/// Frees the GL objects when a context is current; otherwise only the record.
void ReleaseGpu(Texture::Gpu* gpu);
void ReleaseGpu(Mesh::Gpu* gpu);

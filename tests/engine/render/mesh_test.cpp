/*
 * Checks the data that drawing relies on: primitive shapes and their coarser levels, mesh
 * validity, texture storage, material values and renderer overrides. It all runs on plain objects
 * in memory, without a world or a GL context. Several tests change an object, check that bad input
 * is refused, and then go on with the same object, so the order of steps inside them matters.
 */
#include "engine/render/mesh.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

namespace {

using Shape = Primitives::Shape;

TEST(Primitives, MeasureAsTheGameExpectsWithNormalsFacingOut) {
    struct Case {
        Shape shape;
        Vec3 size;
    };
    for (Case c : {Case{Shape::Cube, Vec3(1)}, Case{Shape::Sphere, Vec3(1)}, Case{Shape::Quad, Vec3(1, 1, 0)},
                   Case{Shape::Cylinder, Vec3(1, 2, 1)}, Case{Shape::Capsule, Vec3(1, 2, 1)}}) {
        auto mesh = Primitives::Get(c.shape);
        // Adds the shape's name to any failure in this round of the loop, as the checks themselves
        // show only numbers.
        SCOPED_TRACE(mesh->Name());
        const Bounds& b = mesh->GetBounds();
        EXPECT_NEAR(b.max.x - b.min.x, c.size.x, 1e-3f);
        EXPECT_NEAR(b.max.y - b.min.y, c.size.y, 1e-3f);
        EXPECT_NEAR(b.max.z - b.min.z, c.size.z, 1e-3f);
        EXPECT_NEAR(glm::length(b.Center()), 0, 1e-4f);
        EXPECT_TRUE(mesh->IsValid());
        const auto& p = mesh->Positions();
        const auto& n = mesh->Normals();
        const auto& idx = mesh->Indices();
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            Vec3 a = p[idx[i]], bb = p[idx[i + 1]], cc = p[idx[i + 2]];
            // The shapes are centred on the origin, as checked above, so the vector to a
            // triangle's centre points outwards and can be compared with the normal. The quad is
            // left out of that check because it lies in the plane through the origin, where the
            // product would be 0.
            Vec3 centre = (a + bb + cc) / 3.0f;
            // Clockwise front faces: the winding's cross product agrees with the normal, which points out.
            Vec3 face = glm::cross(bb - a, cc - a);
            EXPECT_GT(glm::dot(face, n[idx[i]]), 0);
            if (c.shape != Shape::Quad) {
                EXPECT_GT(glm::dot(n[idx[i]], centre), 0);
            }
        }
    }
    EXPECT_LT(Primitives::Quad()->Normals()[0].z, 0);  // the quad faces a camera looking along +z
}

TEST(Primitives, CurvedShapesHaveCoarserLevelsAndStayCheap) {
    for (Shape shape : {Shape::Sphere, Shape::Cylinder, Shape::Capsule}) {
        auto mesh = Primitives::Get(shape);
        // Stops the test if levels are lacking, since the loop below would otherwise pass without
        // comparing anything.
        ASSERT_GE(mesh->LodCount(), 4);
        for (int level = 1; level < mesh->LodCount(); ++level)
            EXPECT_LT(mesh->Lod(level).TriangleCount(), mesh->Lod(level - 1).TriangleCount()) << mesh->Name();
        EXPECT_LE(mesh->TriangleCount(), 400u) << mesh->Name();
        // A level past the end gives the coarsest one, and level 0 is the mesh itself. The cube
        // has no coarser levels, so any level asked of it gives the cube.
        EXPECT_EQ(&mesh->Lod(99), &mesh->Lod(mesh->LodCount() - 1));
        EXPECT_EQ(&mesh->Lod(0), mesh.get());
    }
    EXPECT_EQ(&Primitives::Cube()->Lod(3), Primitives::Cube().get());
}

TEST(Mesh, ComputesOutwardNormalsAndRefusesBrokenLists) {
    Mesh mesh("Tri");
    mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetIndices({0, 1, 2});
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    // Seen from -z, (0,0) -> (0,1) -> (1,0) turns clockwise: the face looks towards -z.
    EXPECT_EQ(mesh.Normals()[0], Vec3(0, 0, -1));
    EXPECT_EQ(mesh.GetBounds().max, Vec3(1, 1, 0));
    EXPECT_TRUE(mesh.IsValid());

    // Three vertices allow the indices 0 to 2, so 3 makes the mesh invalid. The setter still takes
    // the list; IsValid is what reports it.
    mesh.SetIndices({0, 1, 3});
    EXPECT_FALSE(mesh.IsValid());
    mesh.SetIndices({0, 1, 2});
    // Colours must match the vertices in number, and one for three does not. An empty list means
    // no colours and is valid.
    mesh.SetColors({Color(1)});
    EXPECT_FALSE(mesh.IsValid());
    mesh.SetColors({});
    EXPECT_TRUE(mesh.IsValid());

    // The submesh lists replace the index list and are joined in order, so the second one starts
    // at index 3 of 6.
    mesh.SetSubmeshes({{0, 1, 2}, {2, 1, 0}});
    ASSERT_EQ(mesh.Submeshes().size(), 2u);
    EXPECT_EQ(mesh.Submeshes()[1].firstIndex, 3u);
    EXPECT_EQ(mesh.Indices().size(), 6u);
}

TEST(Texture, KeepsPixelsFromTheTopAndRefusesAWrongSize) {
    Texture t(2, 2, "Chip");
    std::uint64_t v = t.Version();
    t.SetPixel(1, 0, Color(1, 0, 0, 1));
    EXPECT_GT(t.Version(), v);
    // Pixel (1, 0) is the second of the top row, so its red byte is at offset 4.
    EXPECT_EQ(t.Pixels()[4], 255);
    EXPECT_EQ(t.GetPixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(5, 5), Color(0));
    v = t.Version();
    // A 2 by 2 texture needs 16 bytes. The 3 given are refused whole: neither the version nor the
    // pixels change.
    t.SetPixels(std::vector<std::uint8_t>(3, 0));
    EXPECT_EQ(t.Version(), v);
    EXPECT_EQ(t.GetPixel(1, 0), Color(1, 0, 0, 1));
    t.Resize(4, 1);
    EXPECT_EQ(t.Pixels().size(), 16u);

    // A size of zero or less is raised to 1. A render target keeps no pixels in memory, so its
    // list is empty.
    auto target = Texture::RenderTarget(0, -3);
    EXPECT_TRUE(target->IsRenderTarget());
    EXPECT_EQ(target->Width(), 1);
    EXPECT_TRUE(target->Pixels().empty());
}

TEST(Texture, ACoverageTextureHoldsOneByteAPixelAndReadsAsWhiteWithThatAlpha) {
    Texture t(3, 2, "Coverage", Texture::Format::Coverage);
    EXPECT_EQ(t.Pixels().size(), 6u);
    t.SetPixel(2, 1, Color(0.2f, 0.4f, 0.6f, 0.8f));
    // Pixel (2, 1) in rows of 3 is byte 1 * 3 + 2 = 5, and 0.8 * 255 = 204.
    EXPECT_EQ(t.Pixels()[5], 204) << "only the alpha is kept";
    EXPECT_EQ(t.GetPixel(2, 1), Color(1, 1, 1, 204.0f / 255.0f));
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 1, 1, 0));
    const std::uint64_t v = t.Version();
    t.SetPixels(std::vector<std::uint8_t>(24, 255));
    EXPECT_EQ(t.Version(), v) << "four bytes a pixel is the wrong size";
    t.SetPixels(std::vector<std::uint8_t>(6, 255));
    EXPECT_EQ(t.GetPixel(0, 0).a, 1.0f);
    t.Resize(5, 5);
    EXPECT_EQ(t.Pixels().size(), 25u);
}

TEST(Material, PropertiesKeywordsAndCopies) {
    Material m("Corvane/StylizedLit", "Scaffold");
    m.SetColor("_BaseColor", Color(0.86f, 0.72f, 0.5f, 1));
    m.SetFloat("_OutlineWidth", 2.6f);
    EXPECT_TRUE(m.HasProperty("_RevealHeight") == false);
    EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 2.6f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7), 7);
    // The copy has its own values and keywords: what is changed on it below must not show up in m,
    // while the base colour it started with stays equal.
    Material copy(m);
    copy.SetName("Scaffold (施工)");
    copy.EnableKeyword("_BUILD_REVEAL");
    copy.SetFloat("_RevealHeight", 10000);
    EXPECT_TRUE(copy.IsKeywordEnabled("_BUILD_REVEAL"));
    EXPECT_FALSE(m.IsKeywordEnabled("_BUILD_REVEAL"));
    EXPECT_FALSE(m.HasProperty("_RevealHeight"));
    EXPECT_EQ(copy.GetColor("_BaseColor"), m.GetColor("_BaseColor"));
    // The shader name alone sets the blend mode here; nothing else was assigned.
    EXPECT_EQ(Material("Corvane/Additive").blend, BlendMode::Additive);
}

TEST(MeshRenderer, SlotOverridesWinOverTheWholeRendererAndUnknownNamesAreIgnored) {
    MeshRenderer r(Primitives::Cube(), std::make_shared<Material>());
    r.SetColor("_BaseColor", Color(1, 0, 0, 1));
    // This holds for slot 2 only; slot 0 has no value of its own and falls back to the red set for
    // the whole renderer.
    r.SetColor("_BaseColor", Color(0, 1, 0, 1), 2);
    r.SetColor("_Glitter", Color(1));
    EXPECT_EQ(r.GetColor("_BaseColor", 0), Color(1, 0, 0, 1));
    EXPECT_EQ(r.GetColor("_BaseColor", 2), Color(0, 1, 0, 1));
    EXPECT_FALSE(r.GetColor("_EmissionColor").has_value());
    EXPECT_FALSE(r.GetColor("_Glitter").has_value());
    r.ClearOverrides();
    // Asking for slot 2 tests both kinds at once: had only the slot's value been cleared, the red
    // of the whole renderer would come back.
    EXPECT_FALSE(r.GetColor("_BaseColor", 2).has_value());
}

}  // namespace

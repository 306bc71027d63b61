/*
 * Compares two ways of producing the UI art: painted ahead and then registered, or painted by
 * Register itself. Both rounds use the shared resource registry, so the names are removed before
 * each round and once more at the end.
 */
#include "ui/kit/ui_art.h"

#include "engine/core/resources.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::shared_ptr<Texture>> Registered() {
    std::vector<std::shared_ptr<Texture>> out;
    // Loads in the order of UiArt::Names(), so an index means the same texture in both rounds.
    for (std::string_view name : UiArt::Names()) out.push_back(Resources::Load<Texture>("UI/" + std::string(name)));
    return out;
}

TEST(UiArt, ArtPaintedAheadIsWhatRegisterWouldPaintUnderEachName) {
    for (std::string_view name : UiArt::Names()) Resources::Remove("UI/" + std::string(name));
    UiArt::PaintAhead();
    UiArt::Register();
    const std::vector<std::shared_ptr<Texture>> ahead = Registered();

    // The second time nothing waits ahead, so Register paints each itself.
    for (std::string_view name : UiArt::Names()) Resources::Remove("UI/" + std::string(name));
    UiArt::PaintAhead();
    UiArt::Register();
    const std::vector<std::shared_ptr<Texture>> painted = Registered();

    ASSERT_EQ(ahead.size(), painted.size());
    for (std::size_t i = 0; i < ahead.size(); ++i) {
        ASSERT_NE(ahead[i], nullptr) << UiArt::Names()[i];
        ASSERT_NE(painted[i], nullptr) << UiArt::Names()[i];
        // Two separate objects prove that the second round really painted again; otherwise the
        // pixel check would compare a texture with itself.
        EXPECT_NE(ahead[i], painted[i]);
        EXPECT_EQ(ahead[i]->Name(), painted[i]->Name());
        EXPECT_TRUE(ahead[i]->Pixels() == painted[i]->Pixels()) << UiArt::Names()[i];
    }
    for (std::string_view name : UiArt::Names()) Resources::Remove("UI/" + std::string(name));
}

}  // namespace

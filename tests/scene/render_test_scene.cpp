#include "scene/render_test_scene.h"

#include "engine/core/world.h"
#include "scene/render_test_board.h"
#include "scene/render_test_diorama.h"
#include "scene/render_test_mood.h"
#include "scene/render_test_picker.h"

// Each feature gets its own object, named after it, so a screenshot's region can be told by name. The board
// holds the panel beside the island.
void RenderTestScene::Register() {
    World::RegisterScene(Name, [] { Build(); });
}

void RenderTestScene::Build() {
    const RenderTestDiorama::Built diorama = RenderTestDiorama::Build();
    auto& board = World::CreateObject("Board").AddComponent<RenderTestBoard>();
    board.title = "渲染测试";
    board.caption = "每一项功能都在这里";
    board.mood = diorama.mood;
    board.picker = diorama.picker;
    board.preview = diorama.preview;
}

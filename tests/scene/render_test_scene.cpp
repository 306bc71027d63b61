#include "scene/render_test_scene.h"

#include "engine/core/world.h"
#include "scene/render_test_board.h"

// Each feature gets its own object, named after it, so a screenshot's region can be told by name. The board
// holds the frame around the scene and its captions.
void RenderTestScene::Register() {
    World::RegisterScene(Name, [] {
        auto& board = World::CreateObject("Board").AddComponent<RenderTestBoard>();
        board.title = "渲染测试";
        board.caption = "每一项功能都在这里";
    });
}

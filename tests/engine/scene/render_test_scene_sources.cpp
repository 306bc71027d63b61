// The engine's tests gather the sources of their own folders only, so the test scene, which the play-test
// driver links, is compiled into them here; the pixel checks then build exactly the scene that the play
// scripts show.
#include "scene/render_test_board.cpp"    // NOLINT(bugprone-suspicious-include)
#include "scene/render_test_diorama.cpp"  // NOLINT(bugprone-suspicious-include)
#include "scene/render_test_mood.cpp"     // NOLINT(bugprone-suspicious-include)
#include "scene/render_test_picker.cpp"   // NOLINT(bugprone-suspicious-include)
#include "scene/render_test_scene.cpp"    // NOLINT(bugprone-suspicious-include)

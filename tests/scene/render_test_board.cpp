#include "scene/render_test_board.h"

void RenderTestBoard::OnGui() {}

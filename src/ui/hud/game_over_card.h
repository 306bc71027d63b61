#pragma once

class GameSession;
struct TooltipFrame;

/// The card over a lost run in a scene without the camp and results screen, and the warning shown when
/// the run scene lacks a part it needs.
class GameOverCard {
public:
    static void Draw(TooltipFrame& frame, GameSession* session);
    static void DrawSceneWarning(TooltipFrame& frame);
};

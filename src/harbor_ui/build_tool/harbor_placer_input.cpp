#include "engine/input/input.h"
#include "harbor/world/harbor_game.h"
#include "harbor_ui/build_tool/harbor_placer.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "island/input/pointer_input.h"
#include "island/terrain/hex_tile.h"
#include "ui/state/harbor_hud.h"

void HarborPlacer::HandleMouse(HexTile* hovered) {
    if (!Input::MousePresent()) return;
    const bool overHud = HarborHUD::IsPointerOverUI(Input::MousePosition());
    if (Input::ButtonDown(MouseButton::Right)) Cancel();
    if (overHud || hovered == nullptr) return;
    // Click and drag draws the road; it is paid for only once the HUD confirms it.
    if (mode == Mode::Road && Input::ButtonHeld(MouseButton::Left)) PreviewRoad(hovered);
    if (!Input::ButtonDown(MouseButton::Left)) return;
    // The mode stays, so several buildings can go down in a row.
    switch (mode) {
    case Mode::None: Inspect(hovered); break;
    case Mode::Demolish: game->Demolish(hovered->Coord()); break;
    case Mode::Build:
        if (selected != nullptr) game->Build(*selected, hovered->Coord());
        break;
    case Mode::Road: break;
    }
}

void HarborPlacer::HandleTouch(HexTile* hovered) {
    if (PointerInput::TwoFinger) return;
    if (PointerInput::Began) {
        // A finger that lands on a card of the build bar picks it up; dropped on the island it is built there.
        carryDef = HarborHudScreen::BuildSlotAt(PointerInput::StartPosition);
        if (carryDef != nullptr) {
            carryWasSelected = mode == Mode::Build && selected == carryDef;
            if (!carryWasSelected) SelectBuilding(*carryDef);
            PointerInput::BeginCarry();
            PointerInput::PlacementActive = true;
        }
    }
    const bool releasedOnMap = PointerInput::Released && PointerInput::ReleasedOnMap;
    if (mode == Mode::Road && (PointerInput::Dragging || PointerInput::Tapped || releasedOnMap)) PreviewRoad(hovered);
    if (!PointerInput::Released) return;

    if (carryDef != nullptr) {
        if (PointerInput::ReleaseMoved) {
            // Drag and drop places one building and lets go of the card.
            if (releasedOnMap && hovered != nullptr) game->Build(*carryDef, hovered->Coord());
            Cancel();
        } else if (carryWasSelected) {
            // A second tap on the chosen card puts it back.
            Cancel();
        }
        carryDef = nullptr;
        return;
    }
    if (!releasedOnMap || hovered == nullptr) return;
    switch (mode) {
    case Mode::Demolish:
        if (PointerInput::Tapped) game->Demolish(hovered->Coord());
        break;
    case Mode::Build:
        if (selected != nullptr) game->Build(*selected, hovered->Coord());
        break;
    case Mode::None:
        if (PointerInput::Tapped) Inspect(hovered);
        break;
    case Mode::Road: break;
    }
}

void HarborPlacer::EndPainting(HexTile* hovered) {
    if (!painting) return;
    const bool held = PointerInput::TouchMode ? PointerInput::FingerDown : Input::ButtonHeld(MouseButton::Left);
    if (!held || hovered == nullptr) painting = false;
}

/*
 * Draws the HUD pieces that float over the harbor: the stick, the sail button, the button for a
 * nearby townsperson, the toast, the expedition reward card and the story card. Each method reads
 * its state afresh from the game or the session in the current GUI pass, draws, and tests its own
 * clicks on the spot. The stick and the sail button hang from infoTop and the townsperson's button
 * hangs from sailRect, so those values must be settled earlier in the pass. An active story holds
 * the reward card back until it is over.
 */
#include "engine/core/scene_object.h"
#include "engine/gui/gui.h"
#include "engine/gui/utf8_text.h"
#include "engine/input/device_info.h"
#include "harbor/catalog/story_scene.h"
#include "harbor/expedition/harbor_expeditions.h"
#include "harbor/save/harbor_quest.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/actors/harbor_npc.h"
#include "harbor_ui/actors/harbor_player.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float StickBase = 124;
constexpr float StickKnob = 52;
// A share of the base's diameter, not its radius: at full deflection the knob's centre moves 124 *
// 0.32, about 40 units, so its rim ends up roughly 4 units outside the base.
constexpr float KnobTravel = 0.32f;
constexpr float StickBaseAlpha = 0.55f;
constexpr float SailSize = 104;
constexpr float SailBreath = 0.06f;
constexpr float SailGlowGrow = 18;
constexpr float SailPressed = 0.93f;
constexpr Color SailDisc{1, 0.86f, 0.8f, 1};
constexpr float SailVolume = 0.4f;
constexpr float SailPitchVariance = 0.1f;
constexpr float BigFont = 34;
constexpr float CenterFont = 14;
constexpr float ToastLife = 3;
constexpr float ToastWidth = 560;
// The fade starts at 2.4 s and takes 0.6 s, which ends it exactly at ToastLife. Changing one of
// the three alone makes the toast vanish half faded or linger unseen.
constexpr float ToastFadeFrom = 2.4f;
constexpr float ToastFade = 0.6f;
constexpr float RewardDim = 0.6f;
constexpr float RewardLineHeight = 30;
constexpr float RewardBase = 200;
constexpr float RewardVolume = 0.4f;
constexpr float RewardPitchVariance = 0.05f;
constexpr float StoryDim = 0.25f;
constexpr float StoryCardHeight = 220;
constexpr float CharactersPerSecond = 32;
// Compared with a story line's speaker to pick the name plate's look, so it has to match the
// speaker text in the scenes byte for byte.
constexpr std::string_view PlayerSpeaker = "小守";

Color ToneColor(HarborTone tone) {
    switch (tone) {
    case HarborTone::Coral: return UiSkin::Coral;
    case HarborTone::Accent: return UiSkin::Accent;
    case HarborTone::TextSoft: break;
    }
    return UiSkin::TextSoft;
}

Color Faded(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// A missing game or session gives null just as a missing tutorial quest does, so the caller needs
// a single check.
const HarborQuest* TutorialQuest(const HarborGame* game) {
    const HarborSession* session = game != nullptr ? game->Session() : nullptr;
    return session != nullptr ? session->rules.quests.Tutorial() : nullptr;
}

}  // namespace

void HarborHudScreen::DrawJoystick() {
    // A phone gets the stick even while touch mode is off.
    const bool touch = UiTap::TouchMode() || DeviceInfo::Current().phone;
    if (!touch) {
        // Drops the zone an earlier touch pass may have left, which stick.Update would otherwise
        // still be given.
        stick.zone = Rect();
        stickRect = Rect();
        // Not passed through Track, so this hint does not count as interface for pointer queries.
        const Rect hint(18, infoTop - 52, 190, 36);
        UiSkin::Paper(hint, UiSkin::PanelSoft);
        GuiStyle center = UiSkin::Center;
        center.fontSize = 13;
        Gui::Label(hint, UiSkin::Colored("<b>WASD</b> / 方向键 移动", UiSkin::TextSoft), center);
        return;
    }
    stickRect = Rect(18, infoTop - 140, StickBase, StickBase);
    // The area that takes the thumb is larger than the drawn base, 188 by 206 against 124 square,
    // and starts at the screen's left edge.
    stick.zone = Track(Rect(0, infoTop - 210, 188, 206));
    Rect base = stickRect;
    if (stick.Held()) {
        const Vec2 c = stick.Center();
        // The stick's centre is in pixels counted from the bottom, the GUI in scaled units counted
        // from the top. With a height of 1080 and a scale of 2, a centre at (200, 180) lands at
        // (100, 450).
        const Vec2 gui(c.x / scale, (static_cast<float>(DeviceInfo::Current().screenHeight) - c.y) / scale);
        base = Rect(gui.x - StickBase / 2, gui.y - StickBase / 2, StickBase, StickBase);
    }
    UiSkin::DrawCircle(base, Faded(UiSkin::PaperShade, StickBaseAlpha));
    UiSkin::DrawRingOutline(base, UiSkin::Pencil);
    const Vec2 out = stick.Output();
    // The output's y points up and the GUI's points down, hence the changed sign.
    const Vec2 knob = base.Center() + Vec2(out.x, -out.y) * StickBase * KnobTravel;
    const Rect knobRect(knob.x - StickKnob / 2, knob.y - StickKnob / 2, StickKnob, StickKnob);
    UiSkin::DrawCircle(knobRect, UiSkin::Pencil);
    UiSkin::DrawRingOutline(knobRect, UiSkin::Accent);
}

void HarborHudScreen::DrawSailButton() {
    sailRect = Track(Rect(W - 118, infoTop - 118, SailSize, SailSize));
    const HarborQuest* quest = TutorialQuest(game);
    // The button breathes and glows only while the tutorial's current quest is an expedition, to
    // lead the player to it.
    const bool calling = quest != nullptr && quest->kind == QuestKind::Expedition;
    float factor = 1;
    if (calling) {
        // Swings between 0.94 and 1.06 about every 1.26 s. A press multiplies this factor, so the
        // button still shrinks visibly while it breathes.
        factor = 1 + SailBreath * std::sin(5 * UiAnim::Now());
        const Rect glow(sailRect.x - SailGlowGrow, sailRect.y - SailGlowGrow, sailRect.width + 2 * SailGlowGrow,
                        sailRect.height + 2 * SailGlowGrow);
        UiSkin::DrawGlow(glow, Faded(UiSkin::Accent, 0.4f + 0.4f * Pulse()));
    }
    if (UiAnim::Pressed(sailRect)) factor *= SailPressed;
    // Applies to everything drawn up to the end of the method, where the old matrix goes back.
    // Without that the widgets drawn next would be scaled too.
    const Mat4 before = UiAnim::PushScale(factor, sailRect.Center());

    UiSkin::DrawDisc(sailRect, SailDisc);
    UiSkin::DrawRingOutline(Rect(sailRect.x + 3, sailRect.y + 3, sailRect.width - 6, sailRect.height - 6),
                            UiSkin::Accent);
    // Big is the skin's shared style and is changed in place, not copied. Its font size is put
    // back to BigFont after the label, or other users of the style would inherit 22 or 28.
    UiSkin::Big.normal.textColor = UiSkin::Accent;
    // A false result means there is no icon to leave room for, so the word takes the whole button
    // in a larger font.
    if (UiSkin::DrawIcon(Rect(sailRect.Center().x - 26, sailRect.y + 12, 52, 52), "icon_sail")) {
        UiSkin::Big.fontSize = 22;
        Gui::Label(Rect(sailRect.x, sailRect.y + 62, SailSize, 30), "出海", UiSkin::Big);
    } else {
        UiSkin::Big.fontSize = 28;
        Gui::Label(sailRect, "出海", UiSkin::Big);
    }
    UiSkin::Big.fontSize = BigFont;

    if (UiAnim::Click(sailRect)) {
        Sfx::Play(SfxId::UiClick, SailVolume, SailPitchVariance);
        Open(Panel::Expedition);
    }
    Gui::matrix = before;
}

// With two townspeople in reach the earlier one in the list wins, not the nearer one. The method
// uses game unchecked and relies on OnGui having passed Ready first.
HarborNpc* HarborHudScreen::NearNpc() const {
    const HarborPlayer* player = HarborPlayer::Current();
    if (player == nullptr) return nullptr;
    for (HarborNpc* npc : {game->Captain(), game->Scholar(), game->Shipwright()})
        if (npc != nullptr && npc->Owner().ActiveInHierarchy() && npc->InReach(player->Owner().Position())) return npc;
    return nullptr;
}

void HarborHudScreen::DrawInteract() {
    HarborNpc* npc = NearNpc();
    if (npc == nullptr) return;
    struct RoleLook {
        const char* icon;
        const char* label;
        Panel opens;
    };
    // Trading is the default look, so the captain and any role without a line of its own below
    // open the trade panel.
    RoleLook look{"icon_trade", "交易", Panel::Trade};
    if (npc->role == HarborNpc::Role::Scholar) look = {"icon_research", "研究", Panel::Tech};
    if (npc->role == HarborNpc::Role::Shipwright) look = {"icon_sail", "出海", Panel::Expedition};

    // Centred over the sail button: 112 high and starting 124 above it, it leaves a gap of 12
    // units.
    const Rect r = Track(Rect(sailRect.Center().x - 56, sailRect.y - 124, 112, 112));
    const Mat4 before = UiAnim::PushScale(1 + 0.04f * std::sin(4 * UiAnim::Now()), r.Center());
    UiSkin::DrawCircle(r, UiSkin::PaperShade);
    UiSkin::DrawRingOutline(r, UiSkin::Accent);
    UiSkin::Big.normal.textColor = UiSkin::Accent;
    GuiStyle name = UiSkin::Center;
    name.fontSize = 13;
    if (UiSkin::DrawIcon(Rect(r.Center().x - 21, r.y + 10, 42, 42), look.icon)) {
        UiSkin::Big.fontSize = 22;
        Gui::Label(Rect(r.x, r.y + 52, 112, 30), look.label, UiSkin::Big);
        Gui::Label(Rect(r.x, r.y + 80, 112, 20), npc->displayName, name);
    } else {
        UiSkin::Big.fontSize = 26;
        Gui::Label(Rect(r.x, r.y + 30, 112, 40), look.label, UiSkin::Big);
        Gui::Label(Rect(r.x, r.y + 76, 112, 20), npc->displayName, name);
    }
    UiSkin::Big.fontSize = BigFont;
    // Open changes the panel at once, and DrawPanels, which runs later in the same pass, already
    // sees it.
    if (UiAnim::Click(r)) Open(look.opens);
    Gui::matrix = before;
}

void HarborHudScreen::DrawToast() {
    const float age = UiAnim::Now() - game->ToastTime;
    // The toast is never cleared here; it simply grows too old to draw. A new ToastTime brings it
    // back.
    if (age > ToastLife || game->ToastText.empty()) return;
    // Zero until 2.4 s, then rising to 1: at an age of 2.7 s it is 0.5, and the strip is drawn at
    // half opacity.
    const float fade = std::clamp((age - ToastFadeFrom) / ToastFade, 0.0f, 1.0f);
    // The pop-in takes the first quarter of a second, since the age is multiplied by 4.
    const float pop = UiAnim::OutBack(std::clamp(age * 4, 0.0f, 1.0f), 1.6f);
    // An upright phone is narrower than the strip, which would run off both edges there.
    const float width = std::min(ToastWidth, W - 24);
    const Rect strip(W / 2 - width / 2, safeTop + 168, width, 38);
    // The floor keeps the scale above zero at the very start of the pop; a zero scale would give a
    // matrix without an inverse.
    const Mat4 before = UiAnim::PushScale(std::max(pop, 0.01f), strip.Center());
    Gui::color = Color(1, 1, 1, 1 - fade);
    UiSkin::Paper(strip, UiSkin::Tooltip);
    GuiStyle center = UiSkin::Center;
    center.fontSize = CenterFont;
    center.normal.textColor = ToneColor(game->ToastTone);
    Gui::Label(strip, game->ToastText, center);
    // Colour and matrix are global to the GUI, so both go back before the next widget, or it would
    // be faded and scaled as well.
    Gui::color = Color(1);
    Gui::matrix = before;
}

void HarborHudScreen::DrawReward() {
    HarborExpeditions* expeditions = game->Expeditions();
    const HarborSession* session = game->Session();
    if (expeditions == nullptr || expeditions->card.text.empty()) return;
    // The card stays in the expeditions object meanwhile and shows up once the story has ended.
    if (session != nullptr && session->rules.story.ActiveStory() != nullptr) return;

    UiSkin::DrawDim(RewardDim);
    // PanelRect slides the box in from panelTime. A card that arrives before any panel was opened
    // finds it at 0 and stamps it here, so it still gets its slide.
    if (panelTime <= 0) panelTime = UiAnim::Now();
    const std::string& text = expeditions->card.text;
    // Three line breaks count as four lines and ask for 30 * 4 + 200 = 320 units; PanelRect may
    // cut that down on a low screen.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    const Rect box = PanelRect(RewardLineHeight * lines + RewardBase);
    UiSkin::Paper(box, UiSkin::Card);

    GuiStyle title = UiSkin::CardTitle;
    title.fontSize = 24;
    Gui::Label(Rect(box.x, box.y + 22, box.width, 36), expeditions->card.title, title);
    GuiStyle body = UiSkin::InkBody;
    body.fontSize = 16;
    body.wordWrap = true;
    Gui::Label(Rect(box.x + 40, box.y + 76, box.width - 80, box.height - 160), text, body);

    const float cx = box.Center().x;
    const float y = box.y + box.height - 74;
    if (UiAnim::Button(Rect(cx - 230, y, 220, 52), "回到港口", UiSkin::Button)) {
        // Emptying the card is what takes it down: both the test at the top and Modal go by its
        // text. The local text refers into the card, so it is empty from here on.
        expeditions->card = {};
        Sfx::Play(SfxId::Collect, RewardVolume, RewardPitchVariance);
    }
    if (UiAnim::Button(Rect(cx + 10, y, 220, 52), "再次出海", UiSkin::ButtonGold)) {
        // Cleared before the launch, so that a card set during the launch would not be wiped.
        expeditions->card = {};
        game->LaunchExpedition(false);
    }
}

void HarborHudScreen::DrawStory() {
    HarborSession* session = game->Session();
    const StoryScene* scene = session != nullptr ? session->rules.story.ActiveStory() : nullptr;
    if (scene == nullptr || scene->lines.empty()) return;
    const int lineNumber = session->rules.story.StoryLine();
    // Scene and line together, such as "a#2", so a new line restarts the typing and the slide-in,
    // and so does another scene that begins at the same line number.
    const std::string key = scene->id + "#" + std::to_string(lineNumber);
    const float now = UiAnim::Now();
    if (key != lastStoryKey) {
        lastStoryKey = key;
        storyStart = now;
    }
    const int last = static_cast<int>(scene->lines.size()) - 1;
    // Scenes without lines have already returned, so last is at least 0 and the clamp always
    // yields a valid index.
    const StoryLine& line = scene->lines[static_cast<std::size_t>(std::clamp(lineNumber, 0, last))];

    UiSkin::DrawDim(StoryDim);
    // The card rises its last 30 units in a quarter of a second, once for each line.
    const float s = UiAnim::OutCubic(std::clamp((now - storyStart) * 4, 0.0f, 1.0f));
    const float width = Landscape() ? std::min(W - 32, 980.0f) : W - 32;
    const Rect card((W - width) / 2, H - safeBottom - 250 + (1 - s) * 30, width, StoryCardHeight);
    UiSkin::Paper(card, UiSkin::Card);

    const Rect plate(card.x + 24, card.y - 22, 170, 40);
    UiSkin::PaintButton(plate, line.speaker == PlayerSpeaker ? UiSkin::Button : UiSkin::ButtonGold, false);
    GuiStyle center = UiSkin::Center;
    center.fontSize = 17;
    Gui::Label(plate, "<b>" + line.speaker + "</b>", center);

    const int length = Utf8::Length(line.text);
    // Counted in characters, not bytes, so the cut cannot split a multi-byte Chinese character.
    // After 1.5 s 48 characters show, or the whole line if it is shorter.
    const int shown = std::clamp(static_cast<int>(std::floor((now - storyStart) * CharactersPerSecond)), 0, length);
    GuiStyle body = UiSkin::InkBody;
    body.fontSize = 19;
    body.wordWrap = true;
    Gui::Label(Rect(card.x + 30, card.y + 34, card.width - 60, 150), Utf8::Left(line.text, shown), body);
    GuiStyle hint = UiSkin::InkBody;
    hint.fontSize = 14;
    Gui::Label(Rect(card.x + card.width - 160, card.y + 186, 140, 24), "<color=#6E5A45>轻点继续 ▶</color>", hint);

    // The whole screen is the button. The first tap on a line still being typed backdates
    // storyStart, which completes both text and slide; the key is unchanged, so the stamp survives
    // the next pass. A tap on a complete line moves the story on.
    if (UiAnim::Click(Rect(0, 0, W, H))) {
        if (shown < length)
            storyStart = -100;
        else
            session->rules.story.AdvanceStory();
    }
}

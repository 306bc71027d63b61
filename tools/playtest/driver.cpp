/*
 * Plays the script lines in order on the running game: Run passes each to Execute, which injects
 * input, lets frames pass or checks the texts of the last frame. Frame is the one place here where
 * the game advances; it also replaces `texts`, adds to `totals` and turns a logged error into a
 * failure. A step that fails records its reason through Fail and returns false, which Run prints
 * and turns into exit status 1. Points stay in script pixels from the top left until Screen flips
 * them for an event.
 */
#include "driver.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/host/frame_loop.h"
#include "engine/host/frame_stages.h"
#include "engine/host/host.h"
#include "engine/host/play_targets.h"
#include "engine/input/input_event.h"
#include "engine/render/renderer.h"
#include "engine/storage/png_file.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

/// The finger that the driver's own taps and drags use on a phone.
constexpr long long DriverFinger = 1;
/// Frames over which a drag moves from its start to its end.
constexpr int DragSteps = 12;

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s (0.6 of a frame) is one, and 0.005 s
// (0.3) is none.
int FramesFor(float seconds) {
    return static_cast<int>(std::lround(seconds / Driver::Step));
}

// x and y are the corner and z and w the size, so 10, 20, 100, 40 gives 60, 40.
Vec2 Centre(const Vec4& rect) {
    return {rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
}

}  // namespace

// `first` is an index into the whole script, so indices keep their meaning after a restart. The
// log listener holds `this`, so the driver has to outlive whatever may log.
int Driver::Run(std::size_t first) {
    Log::SetListener([this](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) loggedErrors.emplace_back(line);
    });
    // Drawing is skipped to be quick, except for screenshots and from the first stats line to the last.
    for (std::size_t i = first; i < lines.size(); ++i)
        if (lines[i].command.kind == Command::Kind::Stats) lastStats = i;
    Host::SetRenderEnabled(false);

    // The first frame gives the script something on screen to look at.
    if (!Frame()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        PrintTexts();
        return 1;
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        const ScriptLine& line = lines[i];
        // Taken here and not in Execute because it ends this process's share of the script. Status
        // 0 with `restartAt` set asks the caller to go on: a restart at index 7 resumes at 8.
        if (line.command.kind == Command::Kind::Restart) {
            restartAt = i;
            return 0;
        }
        if (!Execute(line.command)) {
            std::fprintf(stderr, "%s:%d: %s\n  %s\n", line.file.c_str(), line.line, line.source.c_str(),
                         failure.c_str());
            PrintTexts();
            return 1;
        }
        // Closes the measured stretch that Stats opened. With stats lines at 3, 8 and 12, drawing
        // goes on after 3 and off after 12; a lone stats line turns it on and straight off again.
        // The kind has to be tested too, since `lastStats` is also 0 when the script has no such
        // line.
        if (line.command.kind == Command::Kind::Stats && i == lastStats) {
            measuring = false;
            Host::SetRenderEnabled(false);
            Host::Loop().finishEachFrame = false;
        }
    }
    return 0;
}

// Keeps the first reason, which is nearest the cause, and returns false so that callers can write
// `return Fail(...)`.
bool Driver::Fail(std::string reason) {
    if (failure.empty()) failure = std::move(reason);
    return false;
}

bool Driver::Frame() {
    if (Host::HasQuit()) return Fail("the game has quit");
    Host::Step(Step);
    // Text targets and expectations read this copy, so they see what the latest frame showed until
    // another frame is run.
    texts = Host::Stages().Texts();
    const FrameTimings& timings = Host::Loop().Last();
    const FrameStats stats = Host::Stages().Stats();
    // Plain sums over the frames since the last stats line; Stats divides them by the count and
    // clears them.
    ++totals.frames;
    totals.updateMs += timings.updateMs;
    totals.guiMs += timings.guiMs;
    totals.renderMs += timings.renderMs;
    totals.draws += stats.draws;
    totals.triangles += static_cast<double>(stats.triangles);
    totals.objects += static_cast<double>(World::ObjectCount());
    // A game that quits in this frame has done what it was asked; only a step after it fails.
    if (!loggedErrors.empty()) return Fail("an error was logged: " + loggedErrors.front());
    return true;
}

// Stops at the first frame that fails. A time that rounds to zero runs no frame and succeeds.
bool Driver::Frames(float seconds) {
    const int count = FramesFor(seconds);
    for (int i = 0; i < count; ++i)
        if (!Frame()) return false;
    return true;
}

// Matches a part of one text, with case. A phrase that the game draws as two texts is not found.
bool Driver::HasText(const std::string& text) const {
    for (const ScreenText& shown : texts)
        if (shown.text.find(text) != std::string::npos) return true;
    return false;
}

// Gives a point in script pixels, or nothing with the failure already set, so callers just return
// false. The point is fixed at the time of the call and does not follow a target that moves later.
std::optional<Vec2> Driver::Resolve(const Target& target) {
    switch (target.kind) {
    case Target::Kind::Point: return Vec2(target.x, target.y);
    case Target::Kind::Tile:
    case Target::Kind::Site: {
        // A mouse places right under the pointer; only a finger aims above itself.
        const bool lifted = target.kind == Target::Kind::Site && options.phone;
        const auto& aim = lifted ? PlayTargets::FingerForTile : PlayTargets::Tile;
        const char* kind = target.kind == Target::Kind::Site ? "site" : "tile";
        if (!aim) {
            Fail(fmt::format("{} targets need an island, and this scene has none", kind));
            return std::nullopt;
        }
        const std::optional<Vec2> point = aim(target.q, target.r);
        if (!point) Fail(fmt::format("{} {} {} is not on screen", kind, target.q, target.r));
        return point;
    }
    // A whole match wins over a partial one wherever it lies: with "Start" and a later "Start
    // again" on screen, the target "Start" hits the first. One combined pass from the end would
    // hit "Start again".
    case Target::Kind::Text:
        // Later texts are drawn over earlier ones, so the topmost is the last.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (it->text == target.text) return Centre(it->rect);
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (it->text.find(target.text) != std::string::npos) return Centre(it->rect);
        Fail("no text \"" + target.text + "\" on screen");
        return std::nullopt;
    }
    return std::nullopt;
}

// With a screen 720 pixels high, a script y of 20 becomes 700.
Vec2 Driver::Screen(Vec2 topLeft) const {
    return {topLeft.x, static_cast<float>(Host::PixelHeight()) - topLeft.y};
}

// Takes the mouse and the touch form of one action and sends the one that fits the device. It only
// queues the event with the host; the caller runs the frame.
void Driver::Pointer(InputEvent::Type mouse, InputEvent::Type touch, Vec2 topLeft, MouseButton button) {
    InputEvent event;
    event.type = options.phone ? touch : mouse;
    event.position = Screen(topLeft);
    event.button = button;
    event.finger = DriverFinger;
    Host::Inject(event);
}

bool Driver::Click(const Target& target, MouseButton button) {
    if (options.phone && button != MouseButton::Left) return Fail("a phone has no right button; use press");
    const std::optional<Vec2> point = Resolve(target);
    if (!point) return false;
    using Type = InputEvent::Type;
    // The mouse first gets a frame at the spot with no button change. A finger has no such step
    // and begins with the touch.
    if (!options.phone) {
        Pointer(Type::MouseMove, Type::TouchMove, *point, button);
        if (!Frame()) return false;
    }
    Pointer(Type::MouseDown, Type::TouchDown, *point, button);
    if (!Frame()) return false;
    // Uses the point found before the press, so the button comes up where it went down even if the
    // target has moved or gone by then.
    Pointer(Type::MouseUp, Type::TouchUp, *point, button);
    return Frame();
}

bool Driver::Hover(const Target& target) {
    if (options.phone) return Fail("a finger cannot hover");
    const std::optional<Vec2> point = Resolve(target);
    if (!point) return false;
    // The touch type only fills the parameter; phones were turned away above.
    Pointer(InputEvent::Type::MouseMove, InputEvent::Type::TouchMove, *point, MouseButton::Left);
    return Frame();
}

// The first half of a click, left open so that other lines can run while the button or finger is
// down. One press can be open at a time, and Drag refuses to start during it.
bool Driver::Press(const Target& target) {
    if (pressedAt) return Fail("already pressed; release first");
    const std::optional<Vec2> point = Resolve(target);
    if (!point) return false;
    using Type = InputEvent::Type;
    if (!options.phone) {
        Pointer(Type::MouseMove, Type::TouchMove, *point, MouseButton::Left);
        if (!Frame()) return false;
    }
    Pointer(Type::MouseDown, Type::TouchDown, *point, MouseButton::Left);
    // Release lifts at this point without resolving a target again.
    pressedAt = point;
    return Frame();
}

bool Driver::Release() {
    if (!pressedAt) return Fail("nothing is pressed");
    Pointer(InputEvent::Type::MouseUp, InputEvent::Type::TouchUp, *pressedAt, MouseButton::Left);
    pressedAt.reset();
    return Frame();
}

bool Driver::Drag(const Target& from, const Target& to) {
    if (pressedAt) return Fail("already pressed; release first");
    const std::optional<Vec2> start = Resolve(from);
    if (!start) return false;
    // Both ends are resolved before any input goes out, so a missing end fails with nothing
    // pressed.
    const std::optional<Vec2> end = Resolve(to);
    if (!end) return false;
    using Type = InputEvent::Type;
    if (!options.phone) {
        Pointer(Type::MouseMove, Type::TouchMove, *start, MouseButton::Left);
        if (!Frame()) return false;
    }
    Pointer(Type::MouseDown, Type::TouchDown, *start, MouseButton::Left);
    if (!Frame()) return false;
    // Starts at 1 because the press already covered the start, and ends at t = 1, exactly on the
    // end point. From x 100 to 220 the moves go to 110, 120 and so on up to 220, one a frame.
    for (int i = 1; i <= DragSteps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(DragSteps);
        Pointer(Type::MouseMove, Type::TouchMove, *start + (*end - *start) * t, MouseButton::Left);
        if (!Frame()) return false;
    }
    Pointer(Type::MouseUp, Type::TouchUp, *end, MouseButton::Left);
    return Frame();
}

// At least one frame passes between down and up, even with a hold of 0; a hold of 0.5 s makes it
// 31.
bool Driver::Key(const std::string& name, float holdSeconds) {
    InputEvent event;
    event.type = InputEvent::Type::KeyDown;
    event.text = name;
    Host::Inject(event);
    if (!Frame()) return false;
    if (!Frames(holdSeconds)) return false;
    event.type = InputEvent::Type::KeyUp;
    Host::Inject(event);
    return Frame();
}

/// Random input for a number of frames, as a child mashing every key, button and finger would give it:
/// the pointer wanders and jumps, buttons and fingers go down and up, the wheel turns, and the game's keys
/// and some typed text arrive. The same seed gives the same input.
bool Driver::Monkey(int frames) {
    static constexpr const char* Keys[] = {"Escape", "Space", "Tab", "Return", "Backspace", "R",    "F",    "M",
                                           "N",      "B",     "W",   "A",      "S",         "D",    "1",    "2",
                                           "3",      "4",     "5",   "Up",     "Down",      "Left", "Right"};
    static constexpr const char* Typed[] = {"a", "m", "1", "灯", "塔", "  ", "<b>", "{0}"};
    constexpr int FingerCount = 3;
    // The remainder keeps the seed within a non-negative int. The generator is made anew on each
    // call, so two monkey lines of equal length in one script draw the same numbers.
    SeededRandom random(static_cast<int>(options.seed % 0x7fffffffu));
    const auto width = static_cast<float>(Host::PixelWidth());
    const auto height = static_cast<float>(Host::PixelHeight());
    Vec2 pointer{width * 0.5f, height * 0.5f};
    std::vector<std::string> held;
    bool buttonDown = false;
    bool fingersDown[FingerCount] = {};
    using Type = InputEvent::Type;
    for (int frame = 0; frame < frames; ++frame) {
        // The draws come in a fixed order, and the offsets are drawn even when a jump ignores
        // them. Adding, dropping or moving a draw changes the input that a seed stands for.
        const int roll = random.Next(100);
        const bool jump = random.Next(10) == 0;
        const float dx = static_cast<float>(random.Next(-40, 41));
        const float dy = static_cast<float>(random.Next(-40, 41));
        if (jump) {
            pointer = {random.NextFloat() * width, random.NextFloat() * height};
        } else {
            // Keeps the pointer on screen: at width 1280, 1270 plus 35 stops at 1279.
            pointer = {std::clamp(pointer.x + dx, 0.0f, width - 1), std::clamp(pointer.y + dy, 0.0f, height - 1)};
        }
        InputEvent event;
        event.position = Screen(pointer);
        if (options.phone) {
            const int finger = random.Next(FingerCount);
            event.finger = finger + 1;
            // A finger that is down lifts on a roll under 30 and otherwise moves; one that is up
            // goes down under 40. The move that is left for a finger in the air is dropped by the
            // next test, so no finger moves without having touched.
            event.type = fingersDown[finger] ? (roll < 30 ? Type::TouchUp : Type::TouchMove)
                                             : (roll < 40 ? Type::TouchDown : Type::TouchMove);
            if (event.type != Type::TouchMove || fingersDown[finger]) {
                fingersDown[finger] = event.type != Type::TouchUp;
                Host::Inject(event);
            }
        } else {
            // The mouse moves every frame; a quarter of the rolls also toggle the button, and the
            // next five in a hundred turn the wheel.
            event.type = Type::MouseMove;
            Host::Inject(event);
            if (roll < 25) {
                event.type = buttonDown ? Type::MouseUp : Type::MouseDown;
                event.button = random.Next(4) == 0 ? MouseButton::Right : MouseButton::Left;
                buttonDown = !buttonDown;
                Host::Inject(event);
            } else if (roll < 30) {
                InputEvent wheel;
                wheel.type = Type::Wheel;
                wheel.wheel = Vec2(0, static_cast<float>(random.Next(-3, 4)));
                Host::Inject(wheel);
            }
        }
        const int keyRoll = random.Next(100);
        if (keyRoll < 12) {
            InputEvent key;
            key.type = Type::KeyDown;
            key.text = Keys[random.Next(static_cast<int>(std::size(Keys)))];
            // A key can be pressed again while held and is then listed twice, and each entry gets
            // its own key up.
            held.push_back(key.text);
            Host::Inject(key);
        } else if (keyRoll < 24 && !held.empty()) {
            InputEvent key;
            key.type = Type::KeyUp;
            key.text = held.back();
            held.pop_back();
            Host::Inject(key);
        } else if (keyRoll < 27) {
            InputEvent text;
            text.type = Type::Text;
            text.text = Typed[random.Next(static_cast<int>(std::size(Typed)))];
            Host::Inject(text);
        }
        if (!Frame()) {
            // Assigned directly because Fail would keep the reason that Frame has already stored.
            failure = fmt::format("after {} frames of random input: {}", frame, failure);
            return false;
        }
    }
    // Let go of everything, so the script goes on from a calm screen.
    for (const std::string& name : held) {
        InputEvent key;
        key.type = Type::KeyUp;
        key.text = name;
        Host::Inject(key);
    }
    // Only the mouse branch sets `buttonDown` and only the phone branch sets `fingersDown`, so
    // just one of these two releases has work to do.
    if (buttonDown) Pointer(Type::MouseUp, Type::TouchUp, pointer, MouseButton::Left);
    for (int finger = 0; finger < FingerCount; ++finger) {
        if (!fingersDown[finger]) continue;
        InputEvent up;
        up.type = Type::TouchUp;
        up.finger = finger + 1;
        up.position = Screen(pointer);
        Host::Inject(up);
    }
    return Frame();
}

// Sends a raw touch for the finger that the script names, so several lines can keep several
// fingers down at once. Finger 1 is the one that clicks, presses and drags use on a phone.
bool Driver::Touch(const Command& command) {
    InputEvent event;
    event.type = command.touch == Command::TouchAction::Down ? InputEvent::Type::TouchDown
                 : command.touch == Command::TouchAction::Up ? InputEvent::Type::TouchUp
                                                             : InputEvent::Type::TouchMove;
    event.finger = command.number;
    event.position = Screen({command.x, command.y});
    Host::Inject(event);
    return Frame();
}

bool Driver::Shot(const std::string& file) {
    if (options.noRender) return Fail("--no-render draws nothing to save");
    const bool wasEnabled = Host::RenderEnabled();
    const bool wasFinishing = Host::Loop().finishEachFrame;
    Host::SetRenderEnabled(true);
    Host::Loop().finishEachFrame = true;
    // A shot advances the game by one step, and that frame counts in the totals.
    const bool ran = Frame();
    // Put back before the result is looked at, so a shot inside a measured stretch leaves drawing
    // on and one outside leaves it off.
    Host::SetRenderEnabled(wasEnabled);
    Host::Loop().finishEachFrame = wasFinishing;
    if (!ran) return false;
    const int width = Host::PixelWidth();
    const int height = Host::PixelHeight();
    const std::vector<std::uint8_t> pixels = Host::Stages().ReadPixels(width, height);
    // Four bytes a pixel: 1280 by 720 needs 3686400. The casts come first so that the product is
    // not worked out in int.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Fail("nothing was drawn to save");
    const std::string problem = PngFile::Write(file, pixels, width, height);
    if (!problem.empty()) return Fail(problem);
    std::printf("saved %s\n", file.c_str());
    return true;
}

void Driver::Stats() {
    // Two stats lines with no frame between them give zeros, not a division by zero.
    const double frames = std::max(totals.frames, 1);
    nlohmann::ordered_json line;
    line["update_ms"] = totals.updateMs / frames;
    line["gui_ms"] = totals.guiMs / frames;
    line["render_ms"] = totals.renderMs / frames;
    line["draws"] = totals.draws / frames;
    line["triangles"] = totals.triangles / frames;
    line["objects"] = totals.objects / frames;
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    totals = Totals{};
    // The first stats line reports the stretch before it, which ran without drawing apart from
    // shots. Drawing starts here, so render figures mean something from the second line on.
    if (!options.noRender && !measuring) {
        measuring = true;
        Host::SetRenderEnabled(true);
        Host::Loop().finishEachFrame = true;
    }
}

void Driver::PrintTexts() const {
    // Without a failure this is the script's own request and goes to standard output; otherwise it
    // goes with the error message.
    std::FILE* out = failure.empty() ? stdout : stderr;
    if (texts.empty()) {
        std::fprintf(out, "  no texts on screen\n");
        return;
    }
    std::fprintf(out, "  texts on screen:\n");
    for (const ScreenText& text : texts)
        std::fprintf(out, "    \"%s\" at %.0f %.0f, %.0f x %.0f\n", text.text.c_str(), static_cast<double>(text.rect.x),
                     static_cast<double>(text.rect.y), static_cast<double>(text.rect.z),
                     static_cast<double>(text.rect.w));
}

bool Driver::Execute(const Command& command) {
    using Kind = Command::Kind;
    switch (command.kind) {
    case Kind::Wait: return Frames(command.seconds);
    case Kind::WaitFor: {
        const int limit = FramesFor(command.seconds);
        // Looks before it steps, so a text already on screen costs no frame. A limit of 2 s allows
        // 120 frames and 121 looks, the last one after the final frame.
        for (int i = 0; !HasText(command.text); ++i) {
            if (i >= limit) return Fail(fmt::format("\"{}\" did not appear in {} s", command.text, command.seconds));
            if (!Frame()) return false;
        }
        return true;
    }
    // Judges the last frame as it stands and runs none, so input whose effect takes longer needs a
    // wait before this.
    case Kind::Expect: return HasText(command.text) || Fail("\"" + command.text + "\" is not on screen");
    case Kind::ExpectNo: return !HasText(command.text) || Fail("\"" + command.text + "\" is on screen");
    case Kind::Click: return Click(command.target, MouseButton::Left);
    case Kind::RightClick: return Click(command.target, MouseButton::Right);
    case Kind::Hover: return Hover(command.target);
    case Kind::Press: return Press(command.target);
    case Kind::Release: return Release();
    case Kind::Drag: return Drag(command.target, command.to);
    case Kind::Wheel: {
        InputEvent event;
        event.type = InputEvent::Type::Wheel;
        event.wheel = Vec2(0, static_cast<float>(command.number));
        Host::Inject(event);
        return Frame();
    }
    case Kind::Key: return Key(command.text, 0);
    case Kind::Hold: return Key(command.text, command.seconds);
    case Kind::Type: {
        InputEvent event;
        event.type = InputEvent::Type::Text;
        event.text = command.text;
        Host::Inject(event);
        return Frame();
    }
    case Kind::Touch: return Touch(command);
    case Kind::Monkey: return Monkey(command.number);
    case Kind::Texts: PrintTexts(); return true;
    case Kind::Shot: return Shot(command.text);
    case Kind::Stats: Stats(); return true;
    // Run handles a restart before calling Execute, so neither kind has anything to do here.
    case Kind::Restart:
    case Kind::Include: return true;
    }
    return true;
}

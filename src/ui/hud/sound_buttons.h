#pragma once

/// The row of the music and sound switches that every settings panel shows: each a gold button while on,
/// a plain one while off, a click turning it over; in the current automatic layout.
class SoundButtons {
public:
    static void Draw(float height);
};

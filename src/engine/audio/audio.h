#pragma once

class Mixer;

/// The game's sound output: one mixer on the default audio device. Without a device everything still
/// works and nothing is heard: the mixer then carries out each command as it is sent.
class Audio {
public:
    static constexpr int SampleRate = 44100;
    /// Frames the device asks for at a time: about 23 ms, short enough for a tap's click to feel prompt.
    static constexpr int BufferFrames = 1024;

    /// Opens the default output device; the host calls it once at start. False, with a warning, when there
    /// is no device. Calling it while open does nothing and returns true.
    static bool Open();
    /// Stops the device. The mixer and its streams stay, detached, so the game can go on in silence.
    static void Close();
    static bool IsOpen();

    /// The mixer that feeds the device; it exists whether or not a device is open.
    static Mixer& Out();
};

#pragma once

/// Whether the encyclopedia overlay is open. The overlay writes it when it opens and closes; world input,
/// the clock's keys and map selection read it and stand down. Without an overlay it is closed.
class CodexView {
public:
    static bool IsOpen() { return open; }
    static void SetOpen(bool value) { open = value; }

private:
    static inline bool open = false;
};

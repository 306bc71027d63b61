#pragma once

/// One second-order filter section of the effect synthesiser, run in direct form I at 44100 Hz. The
/// coefficients are worked out again only when the frequency, Q or kind asked for changes, so a filter held
/// at one setting costs a few multiplications a sample and a sweeping one pays for its trigonometry.
class SfxBiquad {
public:
    enum class Kind { BandPass = 0, LowPass = 1, HighPass = 2 };

    /// Filters one sample. The frequency is held to 20..19845 Hz and Q to at least 0.1, so no setting can
    /// make the section unstable or divide by zero.
    float Run(float x, float hz, float q, Kind kind);

private:
    void Design(float hz, float q, Kind kind);

    float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // The setting the coefficients were made for; -1 means none yet.
    float designedHz = -1, designedQ = -1;
    int designedKind = -1;
};

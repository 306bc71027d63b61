#pragma once

class SeededRandom;
class SfxFilters;

/// The building blocks the effect recipes are written in. Time t is in seconds from the block's own start,
/// and every block is silent at negative time, so a part delayed by d is simply evaluated at t - d.
namespace SfxKit {
/// White noise in -1..1: one fresh draw from the variant's generator per call.
float Noise(SeededRandom& rng);
/// A 3 ms burst of 9 kHz that gives an attack its edge.
float Click(float t);
/// e^(-rate t).
float Decay(float t, float rate);
/// A linear rise over attack seconds and a linear fall to zero at length seconds.
float Env(float t, float attack, float length);
/// A sine gliding linearly from f0 to f1 during span seconds, then holding f1.
float Sweep(float t, float f0, float f1, float span);
/// A sine gliding exponentially from f0 towards f1 with time constant tau.
float Drop(float t, float f0, float f1, float tau);
/// A soft decaying tone with a little of its octave, faded in over 4 ms.
float Soft(float t, float hz, float rate);
/// Sparse crackling that thins out to nothing at length seconds; draws from the generator only while it
/// sounds.
float Crackle(float t, float length, SeededRandom& rng);
/// Soft clipping: drive (at most 1.4) times x, folded into -1..1.
float Sat(float x, float drive);
/// A wooden knock at f Hz; its noise steps the filters' band-pass state.
float Knock(float t, float hz, SfxFilters& filters, SeededRandom& rng);
/// sin(2 pi cycles), with the whole turns taken off first so long notes keep their precision.
float Sine(float cycles);
/// Clamps to 0..1.
float Clamp01(float x);
}  // namespace SfxKit

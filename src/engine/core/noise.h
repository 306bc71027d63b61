#pragma once

/// Two-dimensional gradient noise, the same on every machine for ever (saves keep island tiles by
/// coordinate). The result spans the whole of 0..1: 0.5 at every lattice point, and the extremes of the
/// underlying noise are stretched to reach 0 and 1.
namespace Noise {
float Perlin(float x, float y);
}

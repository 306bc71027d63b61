/*
 * Does the arithmetic of axial hex coordinates: neighbours, step distance and conversion to and
 * from positions. FromWorld undoes ToWorld into fractional q and r, which Round snaps to a tile.
 */
#include "island/hex/hex_coord.h"

#include "engine/core/numbers.h"
#include "island/hex/hex_area.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdlib>

// Opposite directions lie three entries apart.
const std::array<HexCoord, 6> HexCoord::Directions{{{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}};

// In C++ -1 % 6 is -1, so adding 6 before the second modulo gives direction 5.
HexCoord HexCoord::Neighbor(int dir) const {
    // A bad direction must not read past the table.
    const int wrapped = ((dir % 6) + 6) % 6;
    return *this + Directions[static_cast<std::size_t>(wrapped)];
}

int HexCoord::Distance(HexCoord a, HexCoord b) {
    const int dq = a.q - b.q;
    const int dr = a.r - b.r;
    // A step changes two of the three cube coordinates by one, hence the halving: dq 2 and dr -1
    // give (2 + 1 + 1) / 2 = 2.
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

Vec3 HexCoord::ToWorld(float size) const {
    const auto fq = static_cast<float>(q);
    const auto fr = static_cast<float>(r);
    return {1.5f * size * fq, 0.0f, Sqrt3 * size * (fq * 0.5f + fr)};
}

HexCoord HexCoord::FromWorld(Vec3 p, float size) {
    constexpr float TwoThirds = 0.6666667f;
    constexpr float MinusOneThird = -0.33333334f;
    const float qf = (p.x * TwoThirds) / size;
    const float rf = (p.z * (Sqrt3 / 3.0f) + p.x * MinusOneThird) / size;
    return Round(qf, rf);
}

HexCoord HexCoord::Round(float qf, float rf) {
    const float sf = -qf - rf;
    const int rq = Numbers::RoundToEven(qf);
    const int rr = Numbers::RoundToEven(rf);
    const int rs = Numbers::RoundToEven(sf);
    // The coordinate with the largest error is rebuilt from the others to keep the sum 0: (0.4,
    // 0.4) rounds to 0, 0, -1 and becomes (0, 1).
    const float dq = std::fabs(static_cast<float>(rq) - qf);
    const float dr = std::fabs(static_cast<float>(rr) - rf);
    const float ds = std::fabs(static_cast<float>(rs) - sf);
    if (dq > dr && dq > ds) return {-rr - rs, rr};
    if (dr > ds) return {rq, -rq - rs};
    return {rq, rr};
}

HexArea HexCoord::Area(HexCoord center, int radius) {
    return {center, radius};
}

std::string HexCoord::ToString() const {
    return fmt::format("({}, {})", q, r);
}

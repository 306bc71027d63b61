/*
 * Draws numbers from two separate generators and makes identifiers from a third. Random has one
 * state for the whole process, and its draws all go through NextUInt, so the number and order of
 * calls decide what later calls return. SeededRandom has a table of its own, which the constructor
 * fills and Sample then updates in place. NewGuid runs on a standard engine and leaves both
 * streams alone.
 */
#include "engine/core/random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

void Random::SetState(State value) {
    if ((value[0] | value[1] | value[2] | value[3]) == 0) {
        InitState(0);
        return;
    }
    state = value;
}

void Random::InitState(std::uint32_t seed) {
    // Spread one seed over four words with a multiplicative step, so close seeds give unrelated streams.
    std::uint32_t s = seed;
    for (std::uint32_t& word : state) {
        s = s * 1812433253u + 1u;
        word = s ^ (s >> 15);
    }
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

std::uint32_t Random::NextUInt() {
    // xorshift128: a long period from four words, cheap, and trivially saved.
    std::uint32_t t = state[0] ^ (state[0] << 11);
    // The first word is already mixed into t, so the others can move down; the new last word is
    // also the result.
    state[0] = state[1];
    state[1] = state[2];
    state[2] = state[3];
    state[3] = state[3] ^ (state[3] >> 19) ^ t ^ (t >> 8);
    return state[3];
}

float Random::Value() {
    // 23 bits over 2^23 - 1 reach both ends exactly.
    return static_cast<float>(NextUInt() >> 9) / static_cast<float>(0x7FFFFF);
}

float Random::Range(float min, float max) {
    float t = Value();
    return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without drawing, so it does not move the stream on.
    if (maxExclusive <= min) return min;
    // The span needs 64 bits: from INT_MIN to INT_MAX it is 4294967295.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t draw = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

Vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Math::Pi);
    // Area grows with the square of the radius, so the root spreads points evenly; a plain draw
    // would crowd the centre.
    float radius = std::sqrt(Value());
    return Vec2(std::cos(angle), std::sin(angle)) * radius;
}

Vec3 Random::OnUnitSphere() {
    // Bands of equal height on a sphere have equal area, so an even z with an even angle gives an
    // even direction.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Math::Pi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(angle), r * std::sin(angle), z);
}

Vec3 Random::InsideUnitSphere() {
    Vec3 direction = OnUnitSphere();
    // The cube root does the same for volume: a draw of 0.125 gives radius 0.5, which encloses an
    // eighth of the ball.
    float radius = std::cbrt(Value());
    return direction * radius;
}

namespace {

/// a - b as 32-bit two's complement. Seeds above the magic number make the table's entries negative, and their
/// differences then leave the range of int; the sequence is defined by wrapping, never by overflow.
int WrappingDifference(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

// Knuth's subtractive method (The Art of Computer Programming, vol. 2, 3.6), with a table of 55 and lag 24.
SeededRandom::SeededRandom(int seed) {
    constexpr int Big = INT_MAX;
    constexpr int MagicSeed = 161803398;
    // INT_MIN has no positive counterpart in int, so it shares the table of INT_MAX. Seeds n and
    // -n also give the same table.
    int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
    int mj = MagicSeed - subtraction;
    table[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so this visits slots 1 to 54 once each in scattered order:
        // 21, 42, 8, 29 and so on.
        int ii = (21 * i) % 55;
        table[static_cast<std::size_t>(ii)] = mk;
        mk = WrappingDifference(mj, mk);
        if (mk < 0) mk += Big;
        mj = table[static_cast<std::size_t>(ii)];
    }
    // The passes work in place: from i = 25 on, the partner slot has already changed in the same
    // pass, so the loop order is part of the result.
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int v = WrappingDifference(table[static_cast<std::size_t>(i)],
                                       table[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (v < 0) v += Big;
            table[static_cast<std::size_t>(i)] = v;
        }
    }
}

int SeededRandom::Sample() {
    // Slot 0 is never drawn from; both indexes wrap from 55 to 1.
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    int v = WrappingDifference(table[static_cast<std::size_t>(inext)], table[static_cast<std::size_t>(inextp)]);
    // Keeps INT_MAX itself out of the results, so NextDouble stays below 1.
    if (v == INT_MAX) --v;
    if (v < 0) v += INT_MAX;
    table[static_cast<std::size_t>(inext)] = v;
    return v;
}

int SeededRandom::Next() {
    return Sample();
}

double SeededRandom::NextDouble() {
    return Sample() * (1.0 / INT_MAX);
}

int SeededRandom::Next(int maxExclusive) {
    if (maxExclusive <= 0) return 0;
    return static_cast<int>(NextDouble() * maxExclusive);
}

int SeededRandom::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    long long range = static_cast<long long>(maxExclusive) - min;
    return static_cast<int>(static_cast<long long>(NextDouble() * static_cast<double>(range)) + min);
}

std::string NewGuid() {
    static std::random_device device;
    static std::mt19937_64 engine(device());
    std::uint64_t hi = engine();
    std::uint64_t lo = engine();
    // Replaces the first digit of the third group: ABCD becomes 4BCD.
    hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    // 32 digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

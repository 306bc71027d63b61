#pragma once

#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

/// Opens one hidden offscreen GL context for the whole test program (OpenGL ES 3.0, else desktop GL 3.3
/// core) and gives each test a clean world. A machine without any GL skips these tests with the reason.
/// Name a suite built on it ...Pixels: the sanitizer run leaves those out by that name.
class GlFixture : public ::testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 200;

    void SetUp() override;
    void TearDown() override;

    /// Renders the world (and nothing else) and reads the frame back.
    void Render(int width = Width, int height = Height);
    /// Pixel from the top left of the last frame.
    Color Pixel(int x, int y) const;
    /// Mean colour of a square of pixels around a point, from the top left.
    Color Area(int x, int y, int radius = 2) const;
    /// Saves the last frame as build/shots/NAME.png.
    void Save(const std::string& name) const;

    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

float Brightness(Color c);

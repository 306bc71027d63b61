/*
 * Opens the GL context that the pixel tests draw with, and lets them render the world and read
 * colours back. The context is made on first use and shared by later tests, while the world, the
 * render settings and the shader globals are reset around each one. Render stores the frame and
 * its size, and Pixel, Area and Save work on that stored frame, so it has to come first.
 */
#include "gl_fixture.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "source_tree.h"

#include <SDL.h>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::string failure;
};

Context& Shared() {
    // A static local runs this once. A failure is remembered as well, so later tests skip at once
    // with the same reason.
    static Context context = [] {
        Context c;
        // The last argument 0 keeps a driver already chosen in the environment. It has to be set
        // before SDL_Init, which reads it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            c.failure = std::string("no video: ") + SDL_GetError();
            return c;
        }
        struct Attempt {
            int profile, major, minor;
        };
        // The attributes apply to windows created after them, so each attempt makes its own window
        // and a failed one is destroyed before the next.
        for (Attempt a : {Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}, Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}}) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
            c.window = SDL_CreateWindow("render tests", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (c.window == nullptr) continue;
            c.gl = SDL_GL_CreateContext(c.window);
            if (c.gl != nullptr) break;
            SDL_DestroyWindow(c.window);
            c.window = nullptr;
        }
        if (c.gl == nullptr) {
            c.failure = std::string("no GL context: ") + SDL_GetError();
            return c;
        }
        // Creating the context also made it current, which Init needs for its GL calls. An empty
        // text means success.
        c.failure = Renderer::Init();
        if (std::getenv("ORANTHE_GL_DEBUG") != nullptr) {
            // Every message of the driver to standard error, for chasing a wrong pixel.
            glEnable(GL_DEBUG_OUTPUT);
            glDebugMessageCallback([](GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar* message,
                                      const void*) { std::fprintf(stderr, "GL: %s\n", message); },
                                   nullptr);
        }
        return c;
    }();
    return context;
}

std::filesystem::path ShotsFolder() {
    // This file sits in tests/engine/render/ of the source tree; shots go to the build folder beside it.
    return SourceTree() / "build" / "shots";
}

}  // namespace

float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

void GlFixture::SetUp() {
    const Context& context = Shared();
    // GTEST_SKIP returns from here, so nothing below runs without a context.
    if (!context.failure.empty()) GTEST_SKIP() << context.failure;
    World::Clear();
    RenderSettings::Reset();
    Shader::ClearGlobals();
    Renderer::SetEnabled(true);
}

void GlFixture::TearDown() {
    World::Clear();
    RenderSettings::Reset();
    Shader::ClearGlobals();
}

void GlFixture::Render(int w, int h) {
    width = w;
    height = h;
    Renderer::RenderWorld(w, h);
    Renderer::Finish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    pixels = Renderer::ReadPixels(w, h);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
}

Color GlFixture::Pixel(int x, int y) const {
    // Four bytes a pixel, row by row: in a frame 320 wide, (10, 2) starts at (2 * 320 + 10) * 4 =
    // 2600. The position is not checked here and must lie inside the frame.
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]) / 255.0f;
}

Color GlFixture::Area(int x, int y, int radius) const {
    Color sum(0);
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // Positions past an edge repeat the edge pixel, so the mean stays in range: at x 0
            // with radius 2, column 0 is counted three times.
            int px = std::clamp(x + dx, 0, width - 1), py = std::clamp(y + dy, 0, height - 1);
            sum += Pixel(px, py);
            ++n;
        }
    return sum / static_cast<float>(n);
}

void GlFixture::Save(const std::string& name) const {
    std::filesystem::create_directories(ShotsFolder());
    std::string path = (ShotsFolder() / (name + ".png")).string();
    stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
}

/*
 * Draws a frame with OpenGL: first the world from a FramePlan, then the GUI from a GuiBatch, with
 * everything kept between calls in one State object. After a successful Init, RenderWorld builds
 * the plan and runs DrawPass for each camera pass, RenderGui draws over the window and adds to the
 * same statistics, and Finish waits for GL and closes the timing. Textures, meshes and merged runs
 * are uploaded when a draw first needs them. Their records carry a version and a context number,
 * so changed content or a new context makes them upload again.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gui/gui_batch.h"
#include "engine/render/camera.h"
#include "engine/render/frame_plan.h"
#include "engine/render/gpu_state.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// Each cascade has a square tile of the shadow atlas, at most two across and two down. The atlas is only as
// large as the cascades in use: the lowest tier's one cascade needs a quarter of the four's memory.
constexpr int ShadowTileSize = 1024;
constexpr int ShadowTiles = 2;
// The instance record takes nine vec4 attributes from here, locations 5 to 13. DrawDynamic writes
// the same locations by number, so a change to either constant must be carried over there.
constexpr GLuint InstanceLocation = 5;
constexpr GLuint InstanceVec4s = 9;
// The first four of them, the model matrix.
constexpr GLuint ModelVec4s = 4;
// Outline widths are given for a 720-pixel-high view and scale with the target, but never thinner than
// this many pixels, below which the line breaks up into dashes.
constexpr float OutlineReferenceHeight = 720.0f;
constexpr float MinOutlinePixels = 1.0f;
// Slope factor and constant units for glPolygonOffset. They push the stored depth away from the
// light, so a lit surface does not shadow itself through rounding.
constexpr float ShadowOffsetFactor = 2.0f;
constexpr float ShadowOffsetUnits = 4.0f;
// A camera's maxBlur is given for a world image this many pixels high and scales with the real
// height: at 540 pixels it is halved.
constexpr float DepthOfFieldReferenceHeight = 1080.0f;
// The GUI's index buffer starts with room for a busy HUD, so a run rarely grows it.
constexpr std::uint32_t MinGuiQuads = 4096;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A linked program with its uniform locations, each asked of GL once. A name the program does not
// use gets location -1, which is kept too. GL ignores writes to -1, so callers can set a uniform
// without knowing whether the shader has it.
struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;

    GLint At(const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint location = glGetUniformLocation(id, name);
        locations.emplace(name, location);
        return location;
    }
};

// The interleaved layout of one vertex in a mesh's buffer. PointMeshAttributes describes it to GL
// by field offset, so fields can move, but a field that a shader is to read needs an attribute
// there.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Color color;
    Vec2 uv;
    Vec3 smoothNormal;
};

/// One instance's copy of a mesh in a merged buffer.
struct MergedMember {
    // These four fields say what was copied. PrepareMerged compares them member by member and
    // rebuilds the run when one differs.
    std::uint64_t serial = 0;
    std::uint64_t version = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Where the member's vertices lie in the run. They are filled during a rebuild, and later give
    // the span to overwrite when only the instance data changed.
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    InstanceData instance;
};

/// The buffers of one merged run: every member's vertices, the member's instance data repeated on each of
/// its vertices, and the indices. Kept from frame to frame and refilled only where members change, so a
/// still island costs no upload. The shadow casters' run keeps only what the depth shader reads, a position
/// and a model matrix a vertex: the driver holds a copy of every buffer, and the full layout is nearly three
/// times the size.
struct MergedGeometry {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint instances = 0;
    GLuint indices = 0;
    // The value of contextGeneration when the names were made. With any other value the names
    // belong to a context that is gone and must be neither bound nor deleted.
    unsigned context = 0;
    bool casters = false;
    std::uint32_t indexCount = 0;
    long long lastFrame = 0;
    // The map's key holds just the camera's address; this handle lets DropStaleMerged see that the
    // camera itself has gone.
    Handle<const Camera> camera;
    std::vector<MergedMember> members;
};

/// Which merged buffers a run uses: its camera, its material, and whether it is the shadow casters' run.
using MergedKey = std::tuple<const void*, const void*, bool>;

// Merged buffers that no run has used for this many frames are freed.
constexpr long long MergedKeepFrames = 300;

// Counts the contexts that Init has set up, so GPU records from an earlier one are known to be stale.
unsigned contextGeneration = 0;

// The GL names here mean something only while `context` is true, and 0 stands for an object that
// has not been made. Shutdown assigns a fresh State, so a new field is reset without further code
// there, and a new GL object must be added to its deletions.
struct State {
    bool context = false;
    bool enabled = true;
    bool desktop = false;
    Program lit, unlit, outline, depth, post, gui;
    GLuint instanceBuffer = 0;
    GLuint dynamicArray = 0, dynamicVertices = 0, dynamicIndices = 0;
    GLuint guiArray = 0, guiVertices = 0, guiIndices = 0;
    // The quads whose indices guiIndices holds; it grows to the largest frame's GUI and keeps them.
    std::uint32_t guiQuads = 0;
    GLuint emptyArray = 0;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    int shadowColumns = 0, shadowRows = 0;
    GLuint sceneColor = 0, sceneDepth = 0, sceneFramebuffer = 0;
    int sceneWidth = 0, sceneHeight = 0;
    // One-pixel textures: white is used where a draw has no texture, black where a pass has no
    // reflection it can read.
    Texture::Gpu white, black;
    FramePlan plan;
    FrameStats stats;
    Clock::time_point glStart;
    bool glStarted = false;
    std::unordered_set<std::string> warnedShaders;
    std::map<MergedKey, MergedGeometry> merged;
    // Working lists for PrepareMerged, kept here so their storage is reused. A rebuild swaps the
    // first with the run's own members, so neither holds anything meaningful between calls.
    std::vector<MergedMember> wantedMembers;
    std::vector<const Mesh*> wantedMeshes;
    long long frame = 0;
};

State& S() {
    static State state;
    return state;
}

std::string VersionLine() {
    return S().desktop ? "#version 330 core\n" : "#version 300 es\n";
}

GLuint Compile(GLenum type, const char* body, std::string& error) {
    // GLSL accepts nothing but white space and comments before #version, so the version line must
    // lead, then the shared code, then the shader's own.
    std::string source = VersionLine() + ShaderSources::Common + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        // GL cuts a longer log to fit, terminator included. The zeroed buffer is a valid empty
        // string even if the driver writes nothing.
        std::array<char, 4096> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("a shader did not compile: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages and links them. On failure it returns false with `error` holding the log of
// the step that failed; a vertex shader whose fragment partner does not compile is deleted on the
// way out.
bool Link(Program& program, const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (vs == 0) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    // Deleting an attached shader only marks it: GL keeps it as long as the program needs it, so
    // no shader name has to be remembered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 4096> log{};
        glGetProgramInfoLog(program.id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("a shader program did not link: ") + log.data();
        return false;
    }
    return true;
}

void MakeSolidTexture(Texture::Gpu& gpu, std::array<std::uint8_t, 4> rgba) {
    glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The default minifying filter reads mipmaps, which this texture lacks. Without a plain filter
    // it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gpu.width = gpu.height = 1;
}

// RenderWorld clears the flag, and the first of the world and GUI drawing to reach GL starts the
// clock that Finish reads.
void MarkGlStart() {
    State& s = S();
    if (!s.glStarted) {
        s.glStarted = true;
        s.glStart = Clock::now();
    }
}

// ---- Resources ---------------------------------------------------------------------------------------------

GLuint TextureName(const Texture* texture) {
    // Returns the GL name of a texture, creating or refreshing it first when its record is out of
    // date. An upload leaves the texture bound to the active unit, and a render target's
    // framebuffer bound as well, while an up-to-date texture binds nothing. Callers therefore bind
    // the returned name themselves.
    State& s = S();
    if (texture == nullptr) return s.white.texture;
    auto* t = const_cast<Texture*>(texture);
    if (t->gpu == nullptr) t->gpu = new Texture::Gpu();
    Texture::Gpu& gpu = *t->gpu;
    // The names in the record died with their context. They are forgotten, not deleted, because
    // the new context may have given the same numbers to other objects.
    if (gpu.context != contextGeneration) gpu = Texture::Gpu{0, 0, 0, 0, 0, 0, contextGeneration};
    // Filter, wrap and mipmap settings are applied further down, so a change to them reaches GL
    // only with a new version or a new context.
    if (gpu.version == t->Version() && gpu.texture != 0) return gpu.texture;
    // Worked out before a name is made: a new texture has no storage and must go through
    // glTexImage2D.
    const bool sameSize = gpu.texture != 0 && gpu.width == t->Width() && gpu.height == t->Height();
    if (gpu.texture == 0) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    bool linear = t->filter == Texture::Filter::Linear;
    // Drawing into a render target changes level 0 alone, so smaller levels would show an old
    // image.
    bool mips = t->mipmaps && !t->IsRenderTarget();
    GLint wrap = t->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (t->IsRenderTarget()) {
        // Null pixels allocate storage without filling it; the pass that draws into the target
        // clears it as its camera asks.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (gpu.framebuffer == 0) glGenFramebuffers(1, &gpu.framebuffer);
        if (gpu.depthBuffer == 0) glGenRenderbuffers(1, &gpu.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t->Width(), t->Height());
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.depthBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render target '{}' ({}x{}) could not be made", t->Name(), t->Width(), t->Height());
    } else if (t->Width() > 0 && t->Height() > 0) {
        const bool coverage = t->PixelFormat() == Texture::Format::Coverage;
        const GLenum format = coverage ? GL_RED : GL_RGBA;
        // Rows of one byte a pixel need not start on four-byte boundaries.
        glPixelStorei(GL_UNPACK_ALIGNMENT, coverage ? 1 : 4);
        if (sameSize) {
            // New pixels into the storage the texture has: the software renderer would otherwise allocate and
            // fill a new image each time the glyph atlas changes.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->Width(), t->Height(), format, GL_UNSIGNED_BYTE,
                            t->Pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, t->Width(), t->Height(), 0, format,
                         GL_UNSIGNED_BYTE, t->Pixels().data());
        }
        // A coverage texture samples as white with its one channel as alpha, so every shader reads it as it
        // would read the same image in four channels.
        const GLint swizzle[4] = {coverage ? GL_ONE : GL_RED, coverage ? GL_ONE : GL_GREEN, coverage ? GL_ONE : GL_BLUE,
                                  coverage ? GL_RED : GL_ALPHA};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // The smaller levels are computed from level 0, so this must follow the upload.
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        // The driver holds its own copy now; art that can be painted again need not be held twice.
        t->ReleasePaintedPixels();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                         : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // An image with no area uploads nothing but is still marked current, so it is passed over
    // until its version changes.
    gpu.version = t->Version();
    gpu.width = t->Width();
    gpu.height = t->Height();
    return gpu.texture;
}

/// Normals averaged over every vertex at the same place, so an outline hull stays closed at hard edges.
std::vector<Vec3> SmoothNormals(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals) {
    struct Key {
        long long x, y, z;
        bool operator==(const Key&) const = default;
    };
    // Different keys may share a hash; Key's comparison then keeps them apart, so a clash costs
    // time and not correctness.
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
        }
    };
    // Positions are matched on a grid, not by exact floats: 0.50001 and 0.50003 both round to 5000
    // and count as one place. Two points on either side of a rounding step, such as 0.50004 and
    // 0.50006, stay separate as 5000 and 5001.
    constexpr float Weld = 1e4f;
    auto keyOf = [](Vec3 p) {
        return Key{std::llround(p.x * Weld), std::llround(p.y * Weld), std::llround(p.z * Weld)};
    };
    std::unordered_map<Key, Vec3, KeyHash> sums;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A face counts once per direction, so a fan of many small faces does not outweigh one big face.
        Vec3& sum = sums[keyOf(positions[i])];
        Vec3 n = normals[i];
        // The sum so far is compared by direction. If the first two triangles at a corner both
        // have the normal (0, 1, 0), the first is added and the second, with a dot product of 1,
        // is skipped. The second test lets the first normal in, since a zero sum has no direction
        // to compare.
        if (glm::dot(Math::Normalize(sum), n) < 0.999f || glm::dot(sum, sum) == 0.0f) sum += n;
    }
    std::vector<Vec3> out(positions.size());
    // The same position gives the same key in both loops, so the lookup finds its sum, and
    // vertices at one place get one common normal.
    for (std::size_t i = 0; i < positions.size(); ++i) out[i] = Math::Normalize(sums[keyOf(positions[i])]);
    return out;
}

/// The renderer's record of a mesh, made on first use.
Mesh::Gpu& GpuOf(const Mesh& constMesh) {
    // Numbers count up from 1 and are not handed out again, so a merged run can tell a new mesh
    // from a deleted one that had the same address.
    static std::uint64_t serials = 0;
    auto& mesh = const_cast<Mesh&>(constMesh);
    if (mesh.gpu == nullptr) {
        mesh.gpu = new Mesh::Gpu();
        mesh.gpu->serial = ++serials;
    }
    Mesh::Gpu& gpu = *mesh.gpu;
    if (gpu.context != contextGeneration) {
        // The serial names the mesh and not its buffers, so it survives a change of context while
        // the rest of the record starts afresh.
        const std::uint64_t serial = gpu.serial;
        gpu = Mesh::Gpu{};
        gpu.context = contextGeneration;
        gpu.serial = serial;
    }
    return gpu;
}

/// The mesh's vertices as the GPU takes them, with normals made when the mesh has none.
std::vector<MeshVertex> VerticesOf(const Mesh& mesh) {
    const auto& positions = mesh.Positions();
    std::vector<Vec3> normals = mesh.Normals();
    // Normals that do not pair up with the positions are computed on a scratch mesh, which leaves
    // the caller's mesh and its version untouched.
    if (normals.size() != positions.size()) {
        Mesh scratch;
        scratch.SetPositions(positions);
        scratch.SetIndices(mesh.Indices());
        scratch.RecalculateNormals();
        normals = scratch.Normals();
    }
    std::vector<Vec3> smooth = SmoothNormals(positions, normals);
    std::vector<MeshVertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        vertices[i].normal = normals[i];
        // Colours and texture coordinates are used only when there is exactly one per vertex;
        // otherwise the vertex gets white and (0, 0).
        vertices[i].color = mesh.Colors().size() == positions.size() ? mesh.Colors()[i] : Color(1);
        vertices[i].uv = mesh.Uvs().size() == positions.size() ? mesh.Uvs()[i] : Vec2(0);
        vertices[i].smoothNormal = smooth[i];
    }
    return vertices;
}

/// Points attributes 0 to 4 of the bound vertex array at the bound buffer of MeshVertex.
void PointMeshAttributes() {
    // GL stores the bound array buffer with each pointer, so later draws need only bind the vertex
    // array.
    auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 4, offsetof(MeshVertex, color));
    attribute(3, 2, offsetof(MeshVertex, uv));
    attribute(4, 3, offsetof(MeshVertex, smoothNormal));
}

// Leaves the mesh's vertex array bound, ready to draw, and uploads vertices and indices only when
// the mesh's version differs from the recorded one.
void BindMesh(const Mesh& mesh) {
    Mesh::Gpu& gpu = GpuOf(mesh);
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // Must come before the index buffer is bound below, because that binding is stored in
    // whichever vertex array is current.
    glBindVertexArray(gpu.vertexArray);
    if (gpu.version == mesh.Version()) return;
    gpu.version = mesh.Version();

    std::vector<MeshVertex> vertices = VerticesOf(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    PointMeshAttributes();
}

/// Points `columns` instance attributes of the bound vertex array at the bound array buffer, from byte `base`
/// on, one record of `stride` bytes each; a divisor of 1 steps them with every instance, 0 with every vertex.
void PointInstanceColumns(GLuint columns, std::size_t stride, std::size_t base, GLuint divisor) {
    for (GLuint k = 0; k < columns; ++k) {
        glEnableVertexAttribArray(InstanceLocation + k);
        // An attribute holds at most four floats, so a matrix travels as four columns. For k = 2
        // this is location 7, read from byte base + 32.
        glVertexAttribPointer(InstanceLocation + k, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(base + k * sizeof(Vec4)));
        glVertexAttribDivisor(InstanceLocation + k, divisor);
    }
}

/// Gives the array buffer `buffer` new storage holding `items`.
template <typename Item>
void UploadArray(GLuint buffer, const std::vector<Item>& items, GLenum usage) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(items.size() * sizeof(Item)), items.data(), usage);
}

/// Points the instance attributes of the bound vertex array at a range of the instance buffer.
void BindInstances(std::size_t firstInstance) {
    // Neither OpenGL 3.3 nor ES 3.0 can start an instanced draw at a given instance, so the
    // attribute pointers are moved to the batch's first record before the draw.
    glBindBuffer(GL_ARRAY_BUFFER, S().instanceBuffer);
    PointInstanceColumns(InstanceVec4s, sizeof(InstanceData), firstInstance * sizeof(InstanceData), 1);
}

// Makes the image that scaled passes draw the world into, and keeps it while the size stays the
// same. Passes of different sizes in one frame make it reallocate each time the size changes.
void EnsureSceneTarget(int width, int height) {
    State& s = S();
    if (s.sceneFramebuffer != 0 && s.sceneWidth == width && s.sceneHeight == height) return;
    if (s.sceneFramebuffer == 0) {
        glGenFramebuffers(1, &s.sceneFramebuffer);
        glGenTextures(1, &s.sceneColor);
        glGenTextures(1, &s.sceneDepth);
    }
    s.sceneWidth = width;
    s.sceneHeight = height;
    glBindTexture(GL_TEXTURE_2D, s.sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear filtering smooths the image when Composite stretches it over the viewport.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, s.sceneDepth);
    // Depth is a texture here and not a renderbuffer, because Composite samples it for depth of
    // field.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                 nullptr);
    // Blending neighbouring depths would invent distances between near and far surfaces, and ES
    // 3.0 does not allow linear filtering of plain depth lookups.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.sceneColor, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, s.sceneDepth, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The scaled world image ({}x{}) could not be made", width, height);
}

// ---- Drawing ---------------------------------------------------------------------------------------------

enum class ShaderKind { Lit, Unlit, Additive };

// Additive has no program of its own: Use runs the unlit one with uAdditive set. An unlit material
// with additive blending is treated the same way as the additive shader.
ShaderKind KindOf(const Material& material) {
    const std::string& name = material.ShaderName();
    if (name == "Corvane/StylizedLit") return ShaderKind::Lit;
    if (name == "Corvane/Unlit")
        return material.blend == BlendMode::Additive ? ShaderKind::Additive : ShaderKind::Unlit;
    if (name == "Corvane/Additive") return ShaderKind::Additive;
    // insert reports whether the name was new, so an unknown shader is logged once and not at
    // every draw.
    if (S().warnedShaders.insert(name).second) Log::Warning("No shader '{}'; drawn as the lit shader", name);
    return ShaderKind::Lit;
}

// Blending and depth writing switch together. Opaque surfaces write depth; blended ones are only
// tested against it, so they do not hide what is drawn behind them later.
void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (mode == BlendMode::Additive) {
        // Colour is added in full, while the factors 0 and 1 for alpha keep the target's alpha as
        // it was.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
        // = 0.75. The colour factors would give 0.25 + 0.25 = 0.5, and Composite would then show
        // too much of what lies behind a scaled image.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The winding is set for double-sided materials too, because DrawOutline turns culling on again
// and relies on it.
void SetCulling(const Material& material, bool invert) {
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // Our front faces wind clockwise; a mirrored view turns them round.
    glFrontFace(invert ? GL_CCW : GL_CW);
}

// Shared by the lit and outline programs, so a hull fades with its body. The program must already
// be in use, since glUniform writes to the current one.
void SetFog(Program& p, const CameraPass& pass) {
    const RenderSettings& settings = RenderSettings::Current();
    glUniform3fv(p.At("uCameraPosition"), 1, glm::value_ptr(pass.position));
    glUniform1i(p.At("uFogMode"), static_cast<int>(settings.fogMode));
    glUniform3fv(p.At("uFogColor"), 1, glm::value_ptr(Vec3(settings.fogColor)));
    glUniform3f(p.At("uFogParams"), settings.fogStart, settings.fogEnd, settings.fogDensity);
}

void SetReveal(Program& p, const Material& material) {
    bool reveal = material.IsKeywordEnabled("_BUILD_REVEAL");
    glUniform1i(p.At("uReveal"), reveal ? 1 : 0);
    glUniform1f(p.At("uRevealHeight"), material.GetFloat("_RevealHeight", 1e4f));
    // A program without this uniform reports -1 and skips three material lookups that would go
    // nowhere.
    if (p.At("uScanHeight") >= 0) {
        glUniform1f(p.At("uScanHeight"), material.GetFloat("_ScanHeight", -1e4f));
        glUniform4fv(p.At("uRevealEdge"), 1, glm::value_ptr(material.GetColor("_RevealEdge", Color(0))));
        glUniform4fv(p.At("uScanColor"), 1, glm::value_ptr(material.GetColor("_ScanColor", Color(0))));
    }
}

// Sets the values that stay the same for a whole pass, which is why Use calls it only when the
// program changes. Programs other than the lit one stop after the matrix and the texture unit.
void SetPassUniforms(Program& p, const CameraPass& pass) {
    const RenderSettings& settings = RenderSettings::Current();
    glUseProgram(p.id);
    glUniformMatrix4fv(p.At("uViewProjection"), 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    // Units are fixed within a pass: 0 holds the material's texture, 1 the shadow atlas and 2 the
    // reflection. DrawPass binds the last two once.
    glUniform1i(p.At("uMainTex"), 0);
    if (&p != &S().lit) return;
    SetFog(p, pass);
    glUniform3fv(p.At("uCameraForward"), 1, glm::value_ptr(pass.forward));
    glUniform3fv(p.At("uSunDirection"), 1, glm::value_ptr(pass.sunDirection));
    glUniform3fv(p.At("uSunColor"), 1, glm::value_ptr(Vec3(pass.sunColor)));
    glUniform3fv(p.At("uAmbient"), 1, glm::value_ptr(Vec3(settings.ambient)));
    glUniform1i(p.At("uShadowMap"), 1);
    // A pass without shadows sends 0, whatever cascades it lists.
    glUniform1i(p.At("uCascadeCount"), pass.shadows ? static_cast<int>(pass.cascades.size()) : 0);
    std::array<Mat4, 4> cascades{};
    Vec4 far(0);
    // Both limits are needed: the pass may have fewer cascades than the four the shader takes, and
    // the arrays have no room for more. Unused entries stay zero.
    for (std::size_t i = 0; i < pass.cascades.size() && i < cascades.size(); ++i) {
        cascades[i] = pass.cascades[i].viewProjection;
        far[static_cast<int>(i)] = pass.cascades[i].splitFar;
    }
    glUniformMatrix4fv(p.At("uCascades"), 4, GL_FALSE, glm::value_ptr(cascades[0]));
    glUniform4fv(p.At("uCascadeFar"), 1, glm::value_ptr(far));
    glUniform1f(p.At("uShadowTexel"), 1.0f / static_cast<float>(ShadowTileSize));
    // The share of the atlas that one tile covers: two columns and one row give (0.5, 1). The
    // minimum of 1 avoids dividing by zero.
    glUniform2f(p.At("uShadowTileScale"), 1.0f / static_cast<float>(std::max(1, S().shadowColumns)),
                1.0f / static_cast<float>(std::max(1, S().shadowRows)));
    glUniform1f(p.At("uShadowSoftness"), settings.shadowSoftness);
    glUniform1i(p.At("uSpotOn"), pass.spot.enabled ? 1 : 0);
    glUniform4f(p.At("uSpotPositionRange"), pass.spot.position.x, pass.spot.position.y, pass.spot.position.z,
                pass.spot.range);
    glUniform4f(p.At("uSpotDirectionOuter"), pass.spot.direction.x, pass.spot.direction.y, pass.spot.direction.z,
                pass.spot.cosOuter);
    glUniform4f(p.At("uSpotColorInner"), pass.spot.color.r, pass.spot.color.g, pass.spot.color.b, pass.spot.cosInner);
    std::array<Vec4, 8> positions{};
    std::array<Vec4, 8> colors{};
    // The shader takes eight point lights. A pass with 11 sends its first eight, and the count
    // below is capped to match.
    for (std::size_t i = 0; i < pass.points.size() && i < positions.size(); ++i) {
        positions[i] = Vec4(pass.points[i].position, pass.points[i].range);
        colors[i] = pass.points[i].color;
    }
    glUniform1i(p.At("uPointCount"), static_cast<int>(std::min<std::size_t>(pass.points.size(), 8)));
    glUniform4fv(p.At("uPointPositionRange"), 8, glm::value_ptr(positions[0]));
    glUniform4fv(p.At("uPointColor"), 8, glm::value_ptr(colors[0]));
    glUniform1i(p.At("uReflectionTex"), 2);
    glUniformMatrix4fv(p.At("uReflectionVP"), 1, GL_FALSE, glm::value_ptr(pass.reflectionViewProjection));
    glUniform1f(p.At("uReflectionStrength"), pass.reflectionStrength);
    glUniform3f(p.At("uSeaFade"), pass.seaLevel, pass.seaFadeHeight, 0);
    glUniform3fv(p.At("uSeaFadeColor"), 1, glm::value_ptr(Vec3(pass.seaFadeColor)));
}

// Makes the material's program, texture and values current. `current` is the program last set up
// in this pass; while it stays the same, the pass uniforms are not sent again. DrawOutline points
// it at the outline program, so the next call here switches back and sets them anew. Material
// values are sent on each call, because two materials can share a program.
Program& Use(ShaderKind kind, const CameraPass& pass, const Material& material, Program*& current) {
    State& s = S();
    Program& p = kind == ShaderKind::Lit ? s.lit : s.unlit;
    if (current != &p) {
        SetPassUniforms(p, pass);
        current = &p;
    }
    // TextureName may bind a texture while uploading. With another unit active, that would replace
    // the shadow atlas or the reflection.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureName(material.GetTexture("_MainTex").get()));
    glUniform1f(p.At("uSway"), material.GetFloat("_Sway", 0));
    glUniform1f(p.At("uTime"), Time::Now());
    if (kind == ShaderKind::Lit) {
        SetReveal(p, material);
        glUniform1f(p.At("uReflect"), material.GetFloat("_Reflect", 0));
        glUniform1f(p.At("uSeaFadeOn"), material.GetFloat("_SeaFade", 0));
    } else {
        glUniform1i(p.At("uAdditive"), kind == ShaderKind::Additive ? 1 : 0);
    }
    return p;
}

// With an index buffer bound, the pointer argument is a byte offset into it: a firstIndex of 36
// becomes 144.
void DrawInstanced(const DrawBatch& b) {
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(b.instanceCount));
}

// A field added to InstanceData must be compared here as well, or a change in that field alone
// would leave the merged copy out of date.
bool SameInstance(const InstanceData& a, const InstanceData& b) {
    return a.model == b.model && a.base == b.base && a.side == b.side && a.emission == b.emission &&
           a.outline == b.outline && a.params == b.params;
}

// Deletes the names only in the context that made them, as a later one may have reused the
// numbers. The record is reset either way, so a second call does nothing.
void DeleteMerged(MergedGeometry& g) {
    if (g.context == contextGeneration && g.vertexArray != 0) {
        glDeleteVertexArrays(1, &g.vertexArray);
        GLuint buffers[] = {g.vertices, g.instances, g.indices};
        glDeleteBuffers(3, buffers);
    }
    g = MergedGeometry{};
}

/// How many vertices a run's members copy in all, with room made for all their indices, so the run's
/// buffers grow once.
std::size_t ReserveMerged(const std::vector<MergedMember>& wanted, const std::vector<const Mesh*>& meshes,
                          std::vector<std::uint32_t>& indices) {
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    for (std::size_t m = 0; m < wanted.size(); ++m) {
        vertexCount += meshes[m]->Positions().size();
        indexCount += wanted[m].indexCount;
    }
    indices.reserve(indexCount);
    return vertexCount;
}

/// Appends a member's indices, moved to where its vertices start in the run.
void AppendMemberIndices(const MergedMember& member, const Mesh& mesh, std::vector<std::uint32_t>& indices) {
    // A member copies the whole mesh's vertices but just its own range of indices, so the indices
    // stay right once firstVertex is added: index 3 of a member that starts at vertex 24 becomes
    // 27.
    const std::uint32_t* source = mesh.Indices().data() + member.firstIndex;
    std::transform(source, source + member.indexCount, std::back_inserter(indices),
                   [first = member.firstVertex](std::uint32_t i) { return first + i; });
}

/// Fills a run's vertex and instance buffers in the full layout, for the lit, unlit and outline shaders.
void FillMergedForColour(MergedGeometry& g, std::vector<MergedMember>& wanted, const std::vector<const Mesh*>& meshes,
                         std::vector<std::uint32_t>& indices) {
    const std::size_t vertexCount = ReserveMerged(wanted, meshes, indices);
    std::vector<MeshVertex> vertices;
    std::vector<InstanceData> instances;
    vertices.reserve(vertexCount);
    instances.reserve(vertexCount);
    // Making a mesh's vertices weighs its normals, so each mesh is made once however many members copy it;
    // the members of one batch, which share a mesh, come one after another.
    const Mesh* made = nullptr;
    std::vector<MeshVertex> own;
    for (std::size_t m = 0; m < wanted.size(); ++m) {
        MergedMember& member = wanted[m];
        if (meshes[m] != made) {
            made = meshes[m];
            own = VerticesOf(*made);
        }
        const Mesh& mesh = *meshes[m];
        // Taken before the insert, while the size is still the place where this member begins.
        member.firstVertex = static_cast<std::uint32_t>(vertices.size());
        member.vertexCount = static_cast<std::uint32_t>(own.size());
        vertices.insert(vertices.end(), own.begin(), own.end());
        instances.insert(instances.end(), own.size(), member.instance);
        AppendMemberIndices(member, mesh, indices);
    }
    // The order of these calls matters: each pointing function uses the array buffer that the
    // upload before it left bound.
    UploadArray(g.vertices, vertices, GL_STATIC_DRAW);
    PointMeshAttributes();
    // Marked dynamic because PrepareMerged overwrites parts of it when members move or change
    // colour, while the vertices stay until a rebuild.
    UploadArray(g.instances, instances, GL_DYNAMIC_DRAW);
    // The instance attributes advance with every vertex here, not with every instance.
    PointInstanceColumns(InstanceVec4s, sizeof(InstanceData), 0, 0);
}

/// Fills a shadow casters' run with positions and model matrices alone; the attributes the depth shader
/// does not read stay off.
void FillMergedForDepth(MergedGeometry& g, std::vector<MergedMember>& wanted, const std::vector<const Mesh*>& meshes,
                        std::vector<std::uint32_t>& indices) {
    const std::size_t vertexCount = ReserveMerged(wanted, meshes, indices);
    std::vector<Vec3> positions;
    std::vector<Mat4> models;
    positions.reserve(vertexCount);
    models.reserve(vertexCount);
    for (std::size_t m = 0; m < wanted.size(); ++m) {
        MergedMember& member = wanted[m];
        const Mesh& mesh = *meshes[m];
        const std::vector<Vec3>& own = mesh.Positions();
        member.firstVertex = static_cast<std::uint32_t>(positions.size());
        member.vertexCount = static_cast<std::uint32_t>(own.size());
        positions.insert(positions.end(), own.begin(), own.end());
        models.insert(models.end(), own.size(), member.instance.model);
        AppendMemberIndices(member, mesh, indices);
    }
    UploadArray(g.vertices, positions, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Positions stand alone in this buffer, so the step from one to the next is a bare Vec3. With
    // the matrix columns at locations 5 to 8, this is all the vertex array describes.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    UploadArray(g.instances, models, GL_DYNAMIC_DRAW);
    PointInstanceColumns(ModelVec4s, sizeof(Mat4), 0, 0);
}

/// Refills every buffer of a run from its wanted members.
void RebuildMerged(MergedGeometry& g, std::vector<MergedMember>& wanted, const std::vector<const Mesh*>& meshes,
                   bool casters) {
    // Existing buffers are refilled when the context and layout still match. A different layout
    // needs a new vertex array, since the old one would keep attributes switched on that the new
    // fill does not supply.
    if (g.context != contextGeneration || g.vertexArray == 0 || g.casters != casters) {
        // DeleteMerged clears the whole record, so what PrepareMerged has just noted is carried
        // across. Without its camera the run would be freed as stale at the next frame.
        const long long lastFrame = g.lastFrame;
        const Handle<const Camera> camera = g.camera;
        DeleteMerged(g);
        g.lastFrame = lastFrame;
        g.camera = camera;
        g.context = contextGeneration;
        g.casters = casters;
        glGenVertexArrays(1, &g.vertexArray);
        GLuint buffers[3];
        glGenBuffers(3, buffers);
        g.vertices = buffers[0];
        g.instances = buffers[1];
        g.indices = buffers[2];
    }
    std::vector<std::uint32_t> indices;
    // Attribute pointers and the index buffer binding are stored in the bound vertex array, so it
    // has to be bound before either fill.
    glBindVertexArray(g.vertexArray);
    if (casters)
        FillMergedForDepth(g, wanted, meshes, indices);
    else
        FillMergedForColour(g, wanted, meshes, indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<std::uint32_t>(indices.size());
    // The run takes over the wanted list, including the vertex spans the fill wrote into it, and
    // the old list's storage goes back for reuse.
    g.members.swap(wanted);
}

/// Binds a run's buffers, brought up to date with this frame's batches and instances: unchanged members
/// cost a comparison, members whose instance data alone changed (a tint, a move) rewrite their own span,
/// and a change of meshes rebuilds the run.
const MergedGeometry& PrepareMerged(const CameraPass& pass, const MergedRun& run, const std::vector<DrawBatch>& batches,
                                    const std::vector<InstanceData>& instances, bool casters) {
    State& s = S();
    // A key seen for the first time gets an empty record, whose vertex array of 0 forces a rebuild
    // below. std::map does not move its elements, so the returned reference stays good while other
    // runs are added.
    MergedGeometry& g = s.merged[MergedKey{pass.camera, run.material, casters}];
    g.lastFrame = s.frame;
    g.camera = pass.camera;
    std::vector<MergedMember>& wanted = s.wantedMembers;
    std::vector<const Mesh*>& meshes = s.wantedMeshes;
    wanted.clear();
    meshes.clear();
    // Lays the batches out as one member per instance, in draw order: batches of 3 and 2 instances
    // give 5 members. The two lists stay in step, with meshes[m] the mesh of wanted[m].
    for (std::uint32_t i = run.firstBatch; i < run.firstBatch + run.batchCount; ++i) {
        const DrawBatch& b = batches[i];
        const Mesh::Gpu& gpu = GpuOf(*b.mesh);
        for (std::uint32_t k = 0; k < b.instanceCount; ++k) {
            MergedMember member;
            member.serial = gpu.serial;
            member.version = b.mesh->Version();
            member.firstIndex = b.firstIndex;
            member.indexCount = b.indexCount;
            member.instance = instances[b.firstInstance + k];
            wanted.push_back(member);
            meshes.push_back(b.mesh);
        }
    }
    // Members are compared place by place, so the same members in another order also rebuild the
    // run, because their vertex spans would no longer match.
    bool sameMeshes = g.context == contextGeneration && g.vertexArray != 0 && g.members.size() == wanted.size();
    for (std::size_t m = 0; sameMeshes && m < wanted.size(); ++m) {
        const MergedMember& have = g.members[m];
        const MergedMember& want = wanted[m];
        sameMeshes = have.serial == want.serial && have.version == want.version && have.firstIndex == want.firstIndex &&
                     have.indexCount == want.indexCount;
    }
    if (!sameMeshes) {
        RebuildMerged(g, wanted, meshes, casters);
        glBindVertexArray(g.vertexArray);
        return g;
    }
    glBindVertexArray(g.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    std::vector<InstanceData> span;
    std::vector<Mat4> models;
    for (std::size_t m = 0; m < wanted.size(); ++m) {
        MergedMember& have = g.members[m];
        const InstanceData& want = wanted[m].instance;
        // The casters' buffer holds matrices alone, so a change of colour costs them no upload.
        if (casters ? have.instance.model == want.model : SameInstance(have.instance, want)) continue;
        have.instance = want;
        if (casters) {
            // The matrix is repeated for each of the member's vertices, as in the fill, and
            // written over its span: a member that starts at vertex 24 begins at byte 24 * 64 =
            // 1536.
            models.assign(have.vertexCount, have.instance.model);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(have.firstVertex * sizeof(Mat4)),
                            static_cast<GLsizeiptr>(models.size() * sizeof(Mat4)), models.data());
        } else {
            span.assign(have.vertexCount, have.instance);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(have.firstVertex * sizeof(InstanceData)),
                            static_cast<GLsizeiptr>(span.size() * sizeof(InstanceData)), span.data());
        }
    }
    return g;
}

// Draws from the vertex array that PrepareMerged left bound; binding another one in between would
// draw the wrong buffers.
void DrawMerged(const MergedGeometry& g) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.indexCount), GL_UNSIGNED_INT, nullptr);
}

/// Frees the buffers of runs whose camera is gone, as the last scene's are once the next one draws, and of
/// runs that have not been drawn for a while: a material that went away.
void DropStaleMerged() {
    State& s = S();
    for (auto it = s.merged.begin(); it != s.merged.end();) {
        // A run last drawn in frame 100 is kept through frame 400 and freed in frame 401.
        if (!it->second.camera || s.frame - it->second.lastFrame > MergedKeepFrames) {
            DeleteMerged(it->second);
            // erase returns the next entry; stepping on from the erased one would be invalid.
            it = s.merged.erase(it);
        } else {
            ++it;
        }
    }
}

/// Gives the shadow atlas room for that many cascades' tiles.
void SizeShadowAtlas(std::size_t cascades) {
    State& s = S();
    constexpr std::size_t MostTiles = static_cast<std::size_t>(ShadowTiles) * ShadowTiles;
    // The tiles fill a row before starting another: 1 cascade gives 1 by 1, 2 give 2 by 1, and 3
    // or 4 give 2 by 2, as (3 + 2 - 1) / 2 = 2 rows.
    const int count = static_cast<int>(std::clamp<std::size_t>(cascades, 1, MostTiles));
    const int columns = std::min(count, ShadowTiles);
    const int rows = (count + ShadowTiles - 1) / ShadowTiles;
    if (columns == s.shadowColumns && rows == s.shadowRows) return;
    s.shadowColumns = columns;
    s.shadowRows = rows;
    // New storage loses the old depths, which DrawShadows clears and redraws in any case. The
    // texture stays bound, and Init relies on that to set its parameters.
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, columns * ShadowTileSize, rows * ShadowTileSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
}

void DrawShadows(const CameraPass& pass) {
    State& s = S();
    SizeShadowAtlas(pass.cascades.size());
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    // glClear obeys the scissor rectangle, so one left over from an earlier pass would keep part
    // of the atlas from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.shadowColumns * ShadowTileSize, s.shadowRows * ShadowTileSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The return comes after the clear, so a pass with no casters does not read shadows left by an
    // earlier one.
    if (pass.casters.empty()) return;
    glUseProgram(s.depth.id);
    glDisable(GL_BLEND);
    // With culling off both sides of a triangle cast a shadow, so open and thin meshes do too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(ShadowOffsetFactor, ShadowOffsetUnits);
    const int tile = ShadowTileSize;
    // DrawPass uploads the casters' instances after the pass's own. With 100 of those, a caster
    // batch that starts at 5 begins at record 105.
    std::size_t casterBase = pass.instances.size();
    for (std::size_t c = 0; c < pass.cascades.size(); ++c) {
        // Cascade 3 goes to column 1, row 1, with its corner at (1024, 1024).
        int x = static_cast<int>(c % ShadowTiles) * tile;
        int y = static_cast<int>(c / ShadowTiles) * tile;
        glViewport(x, y, tile, tile);
        glUniformMatrix4fv(s.depth.At("uViewProjection"), 1, GL_FALSE, glm::value_ptr(pass.cascades[c].viewProjection));
        for (std::size_t i = 0; i < pass.casters.size(); ++i) {
            const DrawBatch& b = pass.casters[i];
            if (b.run >= 0) {
                const MergedRun& run = pass.casterRuns[static_cast<std::size_t>(b.run)];
                // The run is drawn whole at its first batch, and its other batches are passed
                // over. Later cascades call PrepareMerged again, but by then the comparison finds
                // nothing to upload.
                if (run.firstBatch == i) DrawMerged(PrepareMerged(pass, run, pass.casters, pass.casterInstances, true));
                continue;
            }
            BindMesh(*b.mesh);
            BindInstances(casterBase + b.firstInstance);
            DrawInstanced(b);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

template <typename DrawCall>
void DrawOutline(const CameraPass& pass, const Material& material, Program*& current, const DrawCall& draw) {
    // `draw` repeats the body's draw call, so the body's vertex array and instance attributes must
    // still be bound. Only the program and the culling change here.
    State& s = S();
    Program& p = s.outline;
    glUseProgram(p.id);
    current = &p;
    glUniformMatrix4fv(p.At("uViewProjection"), 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform2f(p.At("uViewportSize"), static_cast<float>(pass.sceneWidth), static_cast<float>(pass.sceneHeight));
    // Widths grow with the image: at 1080 pixels high the scale is 1.5.
    glUniform1f(p.At("uOutlineScale"), static_cast<float>(pass.sceneHeight) / OutlineReferenceHeight);
    glUniform1f(p.At("uMinOutline"), MinOutlinePixels);
    SetFog(p, pass);
    SetReveal(p, material);
    // The hull's back faces show around the body; its front faces would cover it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    draw();
    // Culling stays on with back faces hidden, which does not suit a double-sided material, so the
    // callers run SetCulling again afterwards.
    glCullFace(GL_BACK);
}

void DrawDynamic(const CameraPass& pass, const TransparentDraw& draw, Program*& current) {
    State& s = S();
    const Material& material = *draw.dynamicMaterial;
    Program& p = Use(KindOf(material), pass, material, current);
    (void)p;
    glBindVertexArray(s.dynamicArray);
    // Dynamic geometry has no instance records. With these arrays off, the shader reads the
    // constant values set below instead.
    for (GLuint k = 0; k < InstanceVec4s; ++k) glDisableVertexAttribArray(InstanceLocation + k);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(4);
    // These constants belong to the context and not to the vertex array, and a draw that read the
    // same location from an array may leave them undefined, so they are set before each dynamic
    // draw. Both normals point straight up.
    glVertexAttrib3f(1, 0, 1, 0);
    glVertexAttrib3f(4, 0, 1, 0);
    // Locations 5 to 8 form the identity matrix, so the vertices are drawn at the positions they
    // were given.
    glVertexAttrib4f(5, 1, 0, 0, 0);
    glVertexAttrib4f(6, 0, 1, 0, 0);
    glVertexAttrib4f(7, 0, 0, 1, 0);
    glVertexAttrib4f(8, 0, 0, 0, 1);
    Color base = material.GetColor("_BaseColor", Color(1));
    Color emission = material.GetColor("_EmissionColor", Color(0, 0, 0, 1));
    // The base colour fills two locations, 9 and 10, the emission goes to 11, and the remaining
    // two are zero.
    glVertexAttrib4fv(9, glm::value_ptr(base));
    glVertexAttrib4fv(10, glm::value_ptr(base));
    glVertexAttrib4fv(11, glm::value_ptr(emission));
    glVertexAttrib4f(12, 0, 0, 0, 0);
    glVertexAttrib4f(13, 0, 0, 0, 0);
    // An opaque material in the transparent list is blended by alpha, which also keeps it from
    // writing depth.
    SetBlend(material.blend == BlendMode::Opaque ? BlendMode::Alpha : material.blend);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(draw.firstIndex) * sizeof(std::uint32_t)));
}

void UploadDynamic(const CameraPass& pass) {
    State& s = S();
    // Without indices the pass has no dynamic triangles to draw, and the buffers keep their old
    // content unused.
    if (pass.dynamicSorted.empty()) return;
    glBindVertexArray(s.dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.dynamicVertices);
    // Fresh storage for each pass lets the driver keep the old contents for draws still under way,
    // instead of waiting for them. Each dynamic draw later reads its own range of the sorted
    // indices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.dynamic.vertices.size() * sizeof(DynamicVertex)),
                 pass.dynamic.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.dynamicIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.dynamicSorted.size() * sizeof(std::uint32_t)),
                 pass.dynamicSorted.data(), GL_STREAM_DRAW);
}

// Binds the scaled world image, the camera's texture or the window, and sets the viewport and
// scissor to match. The scissor matters for Clear, which would otherwise wipe the parts of the
// target that belong to other cameras.
void BindTarget(const CameraPass& pass, bool scene) {
    State& s = S();
    if (scene) {
        EnsureSceneTarget(pass.sceneWidth, pass.sceneHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
        glViewport(0, 0, pass.sceneWidth, pass.sceneHeight);
        glScissor(0, 0, pass.sceneWidth, pass.sceneHeight);
        return;
    }
    const Texture* target = pass.camera->targetTexture.get();
    if (target != nullptr) {
        // Called for its side effect: it makes the texture's framebuffer if there is none, and the
        // next line reads that.
        TextureName(target);
        glBindFramebuffer(GL_FRAMEBUFFER, target->gpu->framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(pass.viewportX, pass.viewportY, pass.viewportWidth, pass.viewportHeight);
    glScissor(pass.viewportX, pass.viewportY, pass.viewportWidth, pass.viewportHeight);
}

void Clear(const Camera& camera, bool scene) {
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the depth and colour masks, so with depth writes left off by an earlier draw
    // the depth would not be cleared.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (camera.clearFlags == Camera::Clear::SolidColor) {
        Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (scene) {
        // The scaled image is laid over what the target holds, so what it does not cover stays clear.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == Camera::Clear::DepthOnly) {
        // The colour stays, so this camera draws over what the target already shows. With any
        // other flag neither colour nor depth is cleared.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void Composite(const CameraPass& pass) {
    State& s = S();
    // The world image is still the draw target at this point, and GL cannot sample a texture while
    // drawing into it.
    BindTarget(pass, false);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // A solid background covers the whole image, so it replaces the target. Otherwise the image's
    // alpha, cleared to 0, lets the target show through wherever nothing was drawn.
    if (pass.camera->clearFlags == Camera::Clear::SolidColor) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    Program& p = s.post;
    glUseProgram(p.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.sceneColor);
    glActiveTexture(GL_TEXTURE1);
    // This takes the shadow atlas's place on unit 1; DrawPass binds the atlas again for the next
    // pass.
    glBindTexture(GL_TEXTURE_2D, s.sceneDepth);
    glUniform1i(p.At("uScene"), 0);
    glUniform1i(p.At("uDepth"), 1);
    const Camera::DepthOfField& dof = pass.camera->depthOfField;
    glUniform1i(p.At("uDepthOfField"), dof.enabled ? 1 : 0);
    glUniform4f(p.At("uClip"), std::max(1e-4f, pass.camera->nearClip), pass.camera->farClip,
                pass.camera->orthographic ? 1.0f : 0.0f, 0);
    // A maxBlur of 4 becomes 2 in an image 540 pixels high, so the blur covers the same share of
    // the picture at each render scale.
    float blur = dof.maxBlur * static_cast<float>(pass.sceneHeight) / DepthOfFieldReferenceHeight;
    glUniform4f(p.At("uFocus"), dof.focusDistance, std::max(0.01f, dof.focusRange), blur, 0);
    glUniform2f(p.At("uTexel"), 1.0f / static_cast<float>(pass.sceneWidth),
                1.0f / static_cast<float>(pass.sceneHeight));
    glBindVertexArray(s.emptyArray);
    // The vertex array supplies no attributes, so the vertex shader has to place the three corners
    // itself. Core GL still needs some vertex array bound for a draw.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Code such as EnsureSceneTarget binds textures without choosing a unit, so unit 0 is made
    // active again.
    glActiveTexture(GL_TEXTURE0);
}

void DrawPass(const CameraPass& pass) {
    State& s = S();
    // This pass's instances first, then the shadow casters', in one upload.
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    std::size_t total = pass.instances.size() + pass.casterInstances.size();
    // Null data only allocates the room; the two parts are written into their places next.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    if (!pass.instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(pass.instances.size() * sizeof(InstanceData)),
                        pass.instances.data());
    if (!pass.casterInstances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(pass.instances.size() * sizeof(InstanceData)),
                        static_cast<GLsizeiptr>(pass.casterInstances.size() * sizeof(InstanceData)),
                        pass.casterInstances.data());
    // Shadows come before BindTarget because they switch the framebuffer, viewport and scissor,
    // all of which BindTarget then sets for the camera.
    if (pass.shadows) DrawShadows(pass);
    UploadDynamic(pass);

    BindTarget(pass, pass.offscreen);
    Clear(*pass.camera, pass.offscreen);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    glActiveTexture(GL_TEXTURE2);
    const Texture* reflection = pass.reflectionTexture.get();
    // A camera that draws into the reflection texture cannot read it in the same pass, as GL
    // leaves the result undefined, so it gets black.
    glBindTexture(GL_TEXTURE_2D, reflection != nullptr && reflection != pass.camera->targetTexture.get()
                                     ? TextureName(reflection)
                                     : s.black.texture);
    glActiveTexture(GL_TEXTURE0);

    bool invert = pass.camera->invertCulling;
    // Starting from null makes the first batch send the pass uniforms, even if its program was the
    // last one used by the previous pass, whose matrices differ.
    Program* current = nullptr;
    for (std::size_t i = 0; i < pass.opaque.size(); ++i) {
        const DrawBatch& b = pass.opaque[i];
        const MergedRun* run = b.run >= 0 ? &pass.opaqueRuns[static_cast<std::size_t>(b.run)] : nullptr;
        // PrepareMerged gathers all the run's batches at the first one, so drawing the others
        // would draw them twice.
        if (run != nullptr && run->firstBatch != i) continue;
        SetBlend(BlendMode::Opaque);
        SetCulling(*b.material, invert);
        ShaderKind kind = KindOf(*b.material);
        Use(kind, pass, *b.material, current);
        if (run != nullptr) {
            const MergedGeometry& g = PrepareMerged(pass, *run, pass.opaque, pass.instances, false);
            DrawMerged(g);
            // Only bodies drawn with the lit shader get a hull, and a run whose widest outline is
            // 0 saves the second draw.
            if (run->maxOutline > 0 && kind == ShaderKind::Lit) {
                DrawOutline(pass, *b.material, current, [&g] { DrawMerged(g); });
                SetCulling(*b.material, invert);
            }
            continue;
        }
        BindMesh(*b.mesh);
        BindInstances(b.firstInstance);
        DrawInstanced(b);
        if (b.maxOutline > 0 && kind == ShaderKind::Lit) {
            DrawOutline(pass, *b.material, current, [&b] { DrawInstanced(b); });
            SetCulling(*b.material, invert);
        }
    }
    // These do not write depth, so the plan's order alone decides which blended surface covers
    // which.
    for (const TransparentDraw& t : pass.transparent) {
        if (t.dynamic) {
            DrawDynamic(pass, t, current);
            continue;
        }
        const Material& material = *t.batch.material;
        SetBlend(material.blend == BlendMode::Opaque ? BlendMode::Alpha : material.blend);
        SetCulling(material, invert);
        Use(KindOf(material), pass, material, current);
        BindMesh(*t.batch.mesh);
        BindInstances(t.batch.firstInstance);
        DrawInstanced(t.batch);
    }
    // Turns depth writing back on and blending off, so the next pass does not inherit the last
    // transparent draw's state.
    SetBlend(BlendMode::Opaque);
    // With no vertex array bound, a later index buffer binding cannot slip into the last mesh's
    // array.
    glBindVertexArray(0);
    if (pass.offscreen) Composite(pass);
}

/// Makes the GUI's index buffer hold at least `quads` quads. The GUI array must be bound.
void EnsureGuiIndices(State& s, std::uint32_t quads) {
    if (quads <= s.guiQuads) return;
    // Doubling keeps growth rare: a frame of 5000 quads after 4096 makes room for 8192. The
    // indices depend only on a quad's number, so they serve any later frame.
    const std::uint32_t capacity = std::max({quads, 2 * s.guiQuads, MinGuiQuads});
    std::vector<std::uint32_t> indices;
    indices.reserve(std::size_t{capacity} * GuiBatch::IndicesPerQuad);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t base = q * GuiBatch::VerticesPerQuad;
        // Two triangles share the diagonal from corner 0 to corner 2: a quad that starts at vertex
        // 8 gives 8, 9, 10 and 8, 10, 11.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.guiIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    s.guiQuads = capacity;
}

}  // namespace

// ---- Resource release ----------------------------------------------------------------------------------------

void ReleaseGpu(Texture::Gpu* gpu) {
    if (gpu == nullptr) return;
    // GL names are deleted only while the context that made them is the live one. The record
    // itself is freed in either case.
    if (S().context && gpu->context == contextGeneration) {
        if (gpu->texture != 0) glDeleteTextures(1, &gpu->texture);
        if (gpu->framebuffer != 0) glDeleteFramebuffers(1, &gpu->framebuffer);
        if (gpu->depthBuffer != 0) glDeleteRenderbuffers(1, &gpu->depthBuffer);
    }
    delete gpu;
}

void ReleaseGpu(Mesh::Gpu* gpu) {
    // Merged runs hold their own copies of the vertices, so they can still be drawn or freed after
    // the mesh's buffers are gone.
    if (gpu == nullptr) return;
    if (S().context && gpu->context == contextGeneration) {
        if (gpu->vertexArray != 0) glDeleteVertexArrays(1, &gpu->vertexArray);
        if (gpu->vertexBuffer != 0) glDeleteBuffers(1, &gpu->vertexBuffer);
        if (gpu->indexBuffer != 0) glDeleteBuffers(1, &gpu->indexBuffer);
    }
    delete gpu;
}

// ---- The renderer ---------------------------------------------------------------------------------------------

std::string Renderer::Init() {
    State& s = S();
    // An empty string means success, so calling again with a live context reports success and does
    // nothing.
    if (s.context) return {};
    s.desktop = epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    // epoxy gives the version as ten times the major number plus the minor one, so 3.3 is 33.
    if (s.desktop ? version < 33 : version < 30)
        return s.desktop ? "OpenGL 3.3 or newer is needed (install a newer Mesa driver)"
                         : "OpenGL ES 3.0 or newer is needed (install a newer Mesa driver)";
    std::string error;
    namespace Src = ShaderSources;
    // The chain stops at the first program that fails, so `error` describes that one.
    if (!Link(s.lit, Src::MeshVertex, Src::LitFragment, error) ||
        !Link(s.unlit, Src::MeshVertex, Src::UnlitFragment, error) ||
        !Link(s.outline, Src::OutlineVertex, Src::OutlineFragment, error) ||
        !Link(s.depth, Src::DepthVertex, Src::DepthFragment, error) ||
        !Link(s.post, Src::FullscreenVertex, Src::PostFragment, error) ||
        !Link(s.gui, Src::GuiVertex, Src::GuiFragment, error))
        return error;

    glGenBuffers(1, &s.instanceBuffer);
    glGenVertexArrays(1, &s.emptyArray);
    glGenVertexArrays(1, &s.dynamicArray);
    glGenBuffers(1, &s.dynamicVertices);
    glGenBuffers(1, &s.dynamicIndices);
    // The layout is recorded once. Later uploads replace the buffer's storage but not its name, so
    // these pointers stay good.
    glBindVertexArray(s.dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.dynamicVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.dynamicIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
    // Locations 0, 3 and 2 mean the same as in PointMeshAttributes, because the lit and unlit
    // programs draw both kinds of geometry.
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, color)));

    glGenVertexArrays(1, &s.guiArray);
    glGenBuffers(1, &s.guiVertices);
    glGenBuffers(1, &s.guiIndices);
    glBindVertexArray(s.guiArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.guiVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.guiIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(::GuiVertex),
                          reinterpret_cast<const void*>(offsetof(::GuiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(::GuiVertex),
                          reinterpret_cast<const void*>(offsetof(::GuiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(::GuiVertex),
                          reinterpret_cast<const void*>(offsetof(::GuiVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &s.shadowTexture);
    s.shadowColumns = s.shadowRows = 0;
    // Starts with a single tile, and DrawShadows resizes it to suit each pass. The zeros above
    // make sure this first call allocates instead of finding the grid unchanged.
    SizeShadowAtlas(1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns whether the given depth passes, and linear filtering
    // blends neighbouring results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
    GLenum none = GL_NONE;
    // The framebuffer has only a depth attachment, so drawing and reading of colour are turned
    // off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return "the shadow map could not be made";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    MakeSolidTexture(s.white, {255, 255, 255, 255});
    MakeSolidTexture(s.black, {0, 0, 0, 255});
    // Counted up once everything has been made; from here on, records with an earlier number are
    // treated as stale.
    ++contextGeneration;
    s.context = true;
    return {};
}

void Renderer::Shutdown() {
    State& s = S();
    if (!s.context) return;
    for (Program* p : {&s.lit, &s.unlit, &s.outline, &s.depth, &s.post, &s.gui}) {
        glDeleteProgram(p->id);
        *p = Program{};
    }
    GLuint buffers[] = {s.instanceBuffer, s.dynamicVertices, s.dynamicIndices, s.guiVertices, s.guiIndices};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {s.dynamicArray, s.guiArray, s.emptyArray};
    glDeleteVertexArrays(3, arrays);
    // GL ignores the name 0 when deleting, so the scene image needs no test for whether it was
    // ever made.
    GLuint textures[] = {s.shadowTexture, s.sceneColor, s.sceneDepth, s.white.texture, s.black.texture};
    glDeleteTextures(5, textures);
    GLuint framebuffers[] = {s.shadowFramebuffer, s.sceneFramebuffer};
    glDeleteFramebuffers(2, framebuffers);
    // Must run before the State is replaced, which would drop these names without freeing their
    // buffers.
    for (auto& [key, geometry] : s.merged) DeleteMerged(geometry);
    // Meshes and textures that outlive the context keep stale names; their context number tells the next
    // context to make its own.
    bool enabled = s.enabled;
    s = State{};
    // Whether drawing is enabled was set by the caller and is not tied to a context, so it is
    // carried over.
    s.enabled = enabled;
}

bool Renderer::HasContext() {
    return S().context;
}

void Renderer::SetEnabled(bool enabled) {
    S().enabled = enabled;
}

bool Renderer::Enabled() {
    return S().enabled;
}

// Plans the frame and draws its passes. The plan is built and its draws are counted even without a
// context or while drawing is disabled, so the statistics still describe the frame.
void Renderer::RenderWorld(int framebufferWidth, int framebufferHeight) {
    State& s = S();
    auto start = Clock::now();
    s.glStarted = false;
    s.plan.Build(std::max(1, framebufferWidth), std::max(1, framebufferHeight));
    s.stats.prepareMs = MillisecondsSince(start);
    // These are assigned, while RenderGui adds to them, so RenderGui has to come after this in a
    // frame.
    s.stats.draws = s.plan.draws;
    s.stats.triangles = s.plan.triangles;
    // Stays 0 until Finish measures it.
    s.stats.renderMs = 0;
    if (!s.context || !s.enabled) return;
    MarkGlStart();
    glDisable(GL_DITHER);
    // With no camera to clear the window, the previous picture would stay on show.
    if (s.plan.passes.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, framebufferWidth, framebufferHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ++s.frame;
    // Before drawing, so the new scene's runs take the memory of the old one's rather than adding to it.
    DropStaleMerged();
    for (const CameraPass& pass : s.plan.passes) DrawPass(pass);
    // Clear switched the scissor test on for each pass, and left on it would cut later clears and
    // draws of the window.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::RenderGui(const GuiBatch& batch, int framebufferWidth, int framebufferHeight) {
    State& s = S();
    int draws = 0;
    long long triangles = 0;
    // Commands next to each other with the same texture and clip, over adjacent quads, are one draw.
    struct Run {
        const GuiDrawCommand* command;
        std::uint32_t firstQuad;
        std::uint32_t quadCount;
    };
    // Whole quads only: leftover vertices at the end do not count as a quad.
    const std::size_t quadsPainted = batch.vertices.size() / GuiBatch::VerticesPerQuad;
    std::vector<Run> runs;
    for (const GuiDrawCommand& c : batch.commands) {
        if (c.quadCount == 0) continue;
        // Widened before adding, so the sum cannot wrap round at 32 bits. A range past the end
        // gives up the whole batch before anything is counted or drawn.
        if (std::size_t{c.firstQuad} + c.quadCount > quadsPainted) {
            Log::Error("GUI batch quads {} to {} are past its {} quads; not drawn", c.firstQuad,
                       std::size_t{c.firstQuad} + c.quadCount, quadsPainted);
            return;
        }
        if (!runs.empty()) {
            Run& last = runs.back();
            // Four quads from 0 followed by six from 4 meet, as 0 + 4 = 4, and become one draw of
            // ten. Only the latest run is considered, so the painting order does not change.
            if (last.command->texture == c.texture && last.command->clip == c.clip &&
                last.firstQuad + last.quadCount == c.firstQuad) {
                last.quadCount += c.quadCount;
                continue;
            }
        }
        runs.push_back(Run{&c, c.firstQuad, c.quadCount});
    }
    for (const Run& r : runs) {
        // Counted ahead of the context test, so the figures include the GUI even when nothing is
        // drawn.
        ++draws;
        triangles += 2LL * r.quadCount;
    }
    s.stats.draws += draws;
    s.stats.triangles += triangles;
    if (!s.context || !s.enabled || runs.empty()) return;
    MarkGlStart();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Program& p = s.gui;
    glUseProgram(p.id);
    glUniform2f(p.At("uScreen"), static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight));
    glUniform1i(p.At("uTexture"), 0);
    glBindVertexArray(s.guiArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.guiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(::GuiVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    EnsureGuiIndices(s, static_cast<std::uint32_t>(quadsPainted));
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs) {
        const GuiDrawCommand& c = *r.command;
        // A clip with no positive width means the command is not clipped at all.
        if (c.clip.z > 0) {
            glEnable(GL_SCISSOR_TEST);
            // Clip rectangles are from the top left; GL's scissor is from the bottom left.
            int x = static_cast<int>(std::floor(c.clip.x));
            // Rounding outwards keeps partly covered pixels: from 10.4 with a width of 20.2 the
            // clip runs from 10 to 31, 21 pixels wide.
            int w = static_cast<int>(std::ceil(c.clip.x + c.clip.z)) - x;
            int top = static_cast<int>(std::floor(c.clip.y));
            int h = static_cast<int>(std::ceil(c.clip.y + c.clip.w)) - top;
            // In a window 720 pixels high, a clip 50 high whose top is at 100 starts 720 - 100 -
            // 50 = 570 from the bottom. GL rejects negative sizes, hence the minimum of 0.
            glScissor(x, framebufferHeight - top - h, std::max(0, w), std::max(0, h));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A command without a texture gets the white one. Consecutive runs may use different
        // textures, so the binding and the flip are set for each.
        glBindTexture(GL_TEXTURE_2D, TextureName(c.texture));
        // A render target's rows start at the bottom; GUI texture coordinates start at the top.
        glUniform1i(p.At("uFlipV"), c.texture != nullptr && c.texture->IsRenderTarget() ? 1 : 0);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(r.quadCount * GuiBatch::IndicesPerQuad), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(std::size_t{r.firstQuad} * GuiBatch::IndicesPerQuad * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // RenderWorld's clear for a frame without cameras does not set the depth mask itself, so it
    // must not be left off here.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// GL only queues commands, so glFinish waits until they are done; the time then covers the drawing
// itself, from the frame's first GL work to this point.
void Renderer::Finish() {
    State& s = S();
    if (!s.context || !s.enabled) return;
    glFinish();
    if (s.glStarted) s.stats.renderMs = MillisecondsSince(s.glStart);
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) {
    // Without a context or with an empty area the result is an empty list, and no GL call is made.
    if (!S().context || width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom row; callers get the top row first.
    std::vector<std::uint8_t> flipped(rows.size());
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    // With a height of 3, output row 0 is copied from source row 2, row 1 from row 1 and row 2
    // from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * stride),
                    stride, flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    return flipped;
}

// The reference is to the live record, so a caller that wants to keep one frame's numbers must
// copy them before the next frame.
const FrameStats& Renderer::LastFrame() {
    return S().stats;
}

void Renderer::ResetStats() {
    S().stats = FrameStats{};
}

#pragma once

// The GLSL of the renderer's programs, without their version line: the renderer puts "#version 300 es" or
// "#version 330 core" in front at run time, so the same text runs on OpenGL ES 3.0 and desktop GL 3.3.
namespace ShaderSources {
extern const char* const Common;
extern const char* const MeshVertex;
extern const char* const LitFragment;
extern const char* const UnlitFragment;
extern const char* const OutlineVertex;
extern const char* const OutlineFragment;
extern const char* const DepthVertex;
extern const char* const DepthFragment;
extern const char* const FullscreenVertex;
extern const char* const PostFragment;
extern const char* const GuiVertex;
extern const char* const GuiFragment;
}  // namespace ShaderSources

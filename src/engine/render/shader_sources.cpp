/*
 * Holds the GLSL text of the mesh, outline, depth, post and GUI passes as string constants. None
 * of them has a #version line, so one has to go in front, and Common has to come next for
 * LitFragment and OutlineFragment, which call its ApplyFog. MeshVertex feeds both LitFragment and
 * UnlitFragment, while the other vertex stages pair with the fragment stage that reads their
 * outputs. Stages link by the names and types of those outputs, so a change to one must be made in
 * its partner too.
 */
#include "engine/render/shader_sources.h"

// Attribute locations shared with the renderer: 0 position, 1 normal, 2 colour, 3 uv, 4 smoothed normal
// for outlines, 5-8 the instance's model matrix, 9 top colour, 10 side colour, 11 emission, 12 outline
// (rgb, width in pixels), 13 flags (x: receives shadows).

const char* const ShaderSources::Common = R"(
precision highp float;
precision highp int;

uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;

// The colour seen through the fog at distance d: mode 1 is linear from start (x) to end (y), 2 exponential
// and 3 exponential squared by density (z); 0 is clear air.
vec3 ApplyFog(vec3 color, float d) {
    if (uFogMode == 0) return color;
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) f = exp(-uFogParams.z * d);
    if (uFogMode == 3) f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
    return mix(uFogColor, color, f);
}
)";

const char* const ShaderSources::MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iBase;
layout(location = 10) in vec4 iSide;
layout(location = 11) in vec4 iEmission;
layout(location = 13) in vec4 iParams;

uniform mat4 uViewProjection;
// Wind: materials with "_Sway" above 0 bend their vertices with the height above the object's origin.
uniform float uSway;
uniform float uTime;

const float SwayBase = 0.25;
const float SwaySpeed = 1.6;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vBase;
out vec4 vSide;
out vec3 vEmission;
out float vReceive;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    if (uSway > 0.0) {
        float bend = uSway * max(world.y - iModel3.y + SwayBase, 0.0);
        float phase = uTime * SwaySpeed + world.x * 0.35 + world.z * 0.27;
        world.xz += vec2(sin(phase), 0.5 * cos(phase * 0.8)) * bend;
    }
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    vUv = aUv;
    vBase = iBase;
    vSide = iSide;
    vEmission = iEmission.rgb;
    vReceive = iParams.x;
    gl_Position = uViewProjection * world;
}
)";

// The first cascade whose far distance exceeds the view depth is used, and the shadow fades over
// the last tenth of the reach: at reach 50, depth 47.5 gives half strength. Cascade tiles lie two
// across, so index 3 lands at column 1, row 1; the uv clamp keeps the nine filter taps from
// reading a neighbouring tile. The spot's outer cosine must be below its inner one, or smoothstep
// is undefined. A surface edge-on to the sun still gets 0.35 / 1.35 = 0.26, eased to about 0.17.
// Fog comes last, so it also covers emission, reflection and sea fade.
const char* const ShaderSources::LitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vBase;
in vec4 vSide;
in vec3 vEmission;
in float vReceive;

layout(location = 0) out vec4 fragColor;

uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;

uniform highp sampler2DShadow uShadowMap;
uniform int uCascadeCount;
uniform mat4 uCascades[4];
uniform vec4 uCascadeFar;
// The share of the shadow atlas one cascade's tile takes across and down.
uniform vec2 uShadowTileScale;
uniform float uShadowTexel;
uniform float uShadowSoftness;

uniform int uSpotOn;
uniform vec4 uSpotPositionRange;
uniform vec4 uSpotDirectionOuter;
uniform vec4 uSpotColorInner;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec4 uPointColor[8];

uniform sampler2D uMainTex;
uniform int uReveal;
uniform float uRevealHeight;
uniform float uScanHeight;
uniform vec4 uRevealEdge;
uniform vec4 uScanColor;

uniform float uReflect;
uniform sampler2D uReflectionTex;
uniform mat4 uReflectionVP;
uniform float uReflectionStrength;
uniform float uSeaFadeOn;
uniform vec3 uSeaFade;  // sea level, height of the fade above it
uniform vec3 uSeaFadeColor;

// The sun wraps a little past the terminator, so that sides turned away still read as soft pastel, not black.
const float SunWrap = 0.35;
const float NormalBias = 0.04;
const float RevealEdgeWidth = 0.12;
const float ScanLineWidth = 0.06;
const float ShadowFade = 0.1;

float CascadeShadow(int index, vec3 world) {
    vec4 p = uCascades[index] * vec4(world, 1.0);
    vec3 q = p.xyz / p.w * 0.5 + 0.5;
    if (q.z >= 1.0) return 1.0;
    vec2 tile = vec2(float(index - (index / 2) * 2), float(index / 2)) * uShadowTileScale;
    float margin = uShadowTexel * (uShadowSoftness + 1.5);
    vec2 uv = clamp(q.xy, vec2(margin * 2.0), vec2(1.0 - margin * 2.0)) * uShadowTileScale + tile;
    float sum = 0.0;
    vec2 step = uShadowTexel * uShadowSoftness * uShadowTileScale;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(uv + vec2(float(x), float(y)) * step, q.z));
    return sum / 9.0;
}

float Shadow(vec3 world, vec3 n) {
    if (uCascadeCount == 0 || vReceive < 0.5) return 1.0;
    float depth = dot(world - uCameraPosition, uCameraForward);
    int index = -1;
    for (int i = 0; i < 4; ++i) {
        if (i < uCascadeCount && depth < uCascadeFar[i]) {
            index = i;
            break;
        }
    }
    if (index < 0) return 1.0;
    float reach = uCascadeFar[uCascadeCount - 1];
    float fade = clamp((reach - depth) / (reach * ShadowFade), 0.0, 1.0);
    float s = CascadeShadow(index, world + n * NormalBias * float(index + 1));
    return mix(1.0, s, fade);
}

float Falloff(float distance, float range) {
    float t = clamp(1.0 - distance / range, 0.0, 1.0);
    return t * t;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    if (uReveal == 1 && vWorld.y > uRevealHeight) discard;
    float top = smoothstep(0.55, 0.85, n.y);
    vec4 albedo = mix(vSide, vBase, top) * vColor * texture(uMainTex, vUv);

    float facing = dot(n, -uSunDirection);
    float sun = clamp((facing + SunWrap) / (1.0 + SunWrap), 0.0, 1.0);
    sun = sun * sun * (3.0 - 2.0 * sun);
    vec3 light = uAmbient + uSunColor * sun * Shadow(vWorld, n);

    if (uSpotOn == 1) {
        vec3 toLight = uSpotPositionRange.xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float cone = smoothstep(uSpotDirectionOuter.w, uSpotColorInner.w, dot(-l, uSpotDirectionOuter.xyz));
        light += uSpotColorInner.rgb * cone * Falloff(d, uSpotPositionRange.w) * (0.35 + 0.65 * max(dot(n, l), 0.0));
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        float facingPoint = max(dot(n, toLight / max(d, 1e-4)), 0.0);
        light += uPointColor[i].rgb * Falloff(d, uPointPositionRange[i].w) * (0.3 + 0.7 * facingPoint);
    }

    vec3 color = albedo.rgb * light + vEmission;
    if (uReveal == 1) {
        float edge = 1.0 - smoothstep(0.0, RevealEdgeWidth, uRevealHeight - vWorld.y);
        float scan = 1.0 - smoothstep(0.0, ScanLineWidth, abs(vWorld.y - uScanHeight));
        color += uRevealEdge.rgb * edge + uScanColor.rgb * scan;
    }
    if (uReflect > 0.0 && uReflectionStrength > 0.0) {
        vec4 r = uReflectionVP * vec4(vWorld, 1.0);
        vec2 ruv = r.xy / r.w * 0.5 + 0.5;
        color = mix(color, texture(uReflectionTex, ruv).rgb, clamp(uReflectionStrength * uReflect, 0.0, 1.0));
    }
    if (uSeaFadeOn > 0.0 && uSeaFade.y > 0.0) {
        // Shores sink into the colour of the sea over a band above its level.
        float above = clamp((vWorld.y - uSeaFade.x) / uSeaFade.y, 0.0, 1.0);
        color = mix(uSeaFadeColor, color, mix(1.0, above, uSeaFadeOn));
    }
    color = ApplyFog(color, length(vWorld - uCameraPosition));
    fragColor = vec4(color, albedo.a);
}
)";

// No light, shadow or fog is applied: vertex colour, instance colour and texture are simply
// multiplied. Emission is scaled by the resulting alpha, so it fades out together with the
// surface. In additive mode a pixel of alpha 0.25 passes on a quarter of its colour, which lets
// the blend add it without using alpha again.
const char* const ShaderSources::UnlitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vBase;
in vec4 vSide;
in vec3 vEmission;
in float vReceive;

layout(location = 0) out vec4 fragColor;

uniform sampler2D uMainTex;
uniform int uAdditive;

void main() {
    vec4 c = vColor * vBase * texture(uMainTex, vUv);
    c.rgb += vEmission * c.a;
    // Added light is scaled by its own alpha, so a faded glow adds less.
    if (uAdditive == 1) c = vec4(c.rgb * c.a, c.a);
    fragColor = c;
}
)";

// An instance with no outline width has its vertices placed at (2, 2, 2, 1), outside the clip
// volume, so its triangles are dropped; this test comes before uMinOutline, which would otherwise
// give it a line. Clip space spans 2 units across the viewport, hence the factor 2 /
// uViewportSize: a width of 3 on 1200 pixels is 0.005. Multiplying by clip.w cancels the later
// perspective divide. Where the normal points straight along the view there is no screen
// direction, and the vertex stays in place rather than dividing by zero.
const char* const ShaderSources::OutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aSmoothNormal;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 12) in vec4 iOutline;

uniform mat4 uViewProjection;
uniform vec2 uViewportSize;
uniform float uOutlineScale;
uniform float uMinOutline;

out vec3 vWorld;
out vec3 vOutlineColor;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vOutlineColor = iOutline.rgb;
    vec4 clip = uViewProjection * world;
    if (iOutline.w <= 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    float width = max(iOutline.w * uOutlineScale, uMinOutline);
    // The hull is pushed out along the smoothed normal by a width in pixels, whatever the distance.
    vec3 n = normalize(transpose(inverse(mat3(model))) * aSmoothNormal);
    vec4 clipNormal = uViewProjection * vec4(n, 0.0);
    // Normalised in pixels, not in clip space, so a wide view does not thin the sides.
    vec2 dir = clipNormal.xy * uViewportSize;
    float len = length(dir);
    dir = len > 1e-6 ? dir / len : vec2(0.0);
    clip.xy += dir * width * 2.0 / uViewportSize * clip.w;
    gl_Position = clip;
}
)";

// Repeats the reveal cut and the fog of LitFragment with the same height test and distance, so an
// outline ends where its body ends and fades with it. Without the discard, the hull would show
// above the reveal line.
const char* const ShaderSources::OutlineFragment = R"(
in vec3 vWorld;
in vec3 vOutlineColor;
layout(location = 0) out vec4 fragColor;

uniform vec3 uCameraPosition;
uniform int uReveal;
uniform float uRevealHeight;

void main() {
    if (uReveal == 1 && vWorld.y > uRevealHeight) discard;
    vec3 color = vOutlineColor;
    color = ApplyFog(color, length(vWorld - uCameraPosition));
    fragColor = vec4(color, 1.0);
}
)";

// Reads just the position and the instance matrix, at the same locations as MeshVertex, so the
// same vertex and instance layout can serve both. The view drawn depends only on the matrix set in
// uViewProjection.
const char* const ShaderSources::DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Depth comes from the rasteriser, as gl_FragDepth is not written; the constant white only fills
// the colour output.
const char* const ShaderSources::DepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Needs no vertex attributes: a draw of three vertices starting at 0 gives p = (0,0), (2,0),
// (0,2), which become the clip positions (-1,-1), (3,-1), (-1,3). The parts beyond 1 are clipped
// away, leaving vUv running from 0 to 1 over the visible screen.
const char* const ShaderSources::FullscreenVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// ViewDistance undoes the projection, giving near at depth 0 and far at depth 1; the perspective
// form is not linear, so with near 1 and far 100 a depth of 0.5 is only about 1.98 units away. The
// sharp range is also the length of the ramp: with focus 10 and range 2, a distance of 12 is still
// sharp, 13 is half blurred and 14 fully. The square root of r spreads the taps evenly over the
// disc's area instead of crowding its centre. The weight starts at 1 for the pixel itself, so the
// final division is never by zero.
const char* const ShaderSources::PostFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform int uDepthOfField;
uniform vec4 uClip;      // near, far, orthographic (1) or not (0)
uniform vec4 uFocus;     // focus distance, sharp range, blur radius in scene pixels
uniform vec2 uTexel;

float ViewDistance(float depth) {
    float z = depth * 2.0 - 1.0;
    float n = uClip.x, f = uClip.y;
    if (uClip.z > 0.5) return n + (z * 0.5 + 0.5) * (f - n);
    return 2.0 * n * f / (f + n - z * (f - n));
}

float Blur(vec2 uv) {
    float d = ViewDistance(texture(uDepth, uv).r);
    return clamp((abs(d - uFocus.x) - uFocus.y) / max(uFocus.y, 1e-3), 0.0, 1.0);
}

void main() {
    vec4 sharp = texture(uScene, vUv);
    if (uDepthOfField == 0) {
        fragColor = sharp;
        return;
    }
    float coc = Blur(vUv);
    if (coc <= 0.0) {
        fragColor = sharp;
        return;
    }
    // Two rings of taps on a disc whose size follows the blur; taps that are sharper than this pixel count
    // less, so a sharp subject does not bleed into a blurred background.
    vec4 sum = sharp;
    float weight = 1.0;
    const int Taps = 16;
    for (int i = 0; i < Taps; ++i) {
        float a = float(i) * 2.39996;
        float r = (float(i) + 0.5) / float(Taps);
        vec2 offset = vec2(cos(a), sin(a)) * sqrt(r) * coc * uFocus.z * uTexel;
        vec2 uv = vUv + offset;
        float w = max(Blur(uv), 0.2);
        sum += texture(uScene, uv) * w;
        weight += w;
    }
    fragColor = sum / weight;
}
)";

// Positions are pixels from the top left corner with y going down, so y is negated on the way to
// clip space: on an 800 by 600 screen, (400, 150) becomes (0, 0.5). Both parts of uScreen must be
// above zero. uFlipV is for textures whose rows run the other way up, and it turns only the
// texture lookup, not the quad.
const char* const ShaderSources::GuiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform int uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uFlipV == 1 ? vec2(aUv.x, 1.0 - aUv.y) : aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Vertex colour tints the texture, alpha included, so white vertices show it unchanged and a
// texture that samples as opaque white gives a plain coloured shape.
const char* const ShaderSources::GuiFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

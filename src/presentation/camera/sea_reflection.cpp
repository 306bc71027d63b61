#include "presentation/camera/sea_reflection.h"

#include "engine/core/numbers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_layers.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* ObjectName = "SeaReflectionCamera";
constexpr const char* TextureName = "SeaReflection";

// While the mirror draws, the sea inside it samples this instead of the mirror's own texture.
const std::shared_ptr<Texture>& BlackTexture() {
    static const std::shared_ptr<Texture> black = [] {
        auto texture = std::make_shared<Texture>(1, 1, "SeaReflectionBlack");
        texture->SetPixel(0, 0, Color(0, 0, 0, 1));
        return texture;
    }();
    return black;
}

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}
}  // namespace

int SeaReflection::TextureSide(int pixels, float scale) {
    return std::max(MinTextureSize, Numbers::RoundToEven(scale * static_cast<float>(pixels)));
}

Mat4 SeaReflection::MirrorAcross(float seaLevel) {
    Mat4 mirror(1);
    mirror[1][1] = -1;
    mirror[3][1] = 2 * seaLevel;
    return mirror;
}

Mat4 SeaReflection::ObliqueProjection(const Mat4& projection, Vec4 plane) {
    // The corner of the view volume opposite the plane keeps the far plane in place.
    const Vec4 corner = glm::inverse(projection) * Vec4(Sign(plane.x), Sign(plane.y), 1, 1);
    const Vec4 wRow(projection[0][3], projection[1][3], projection[2][3], projection[3][3]);
    const float along = glm::dot(plane, corner);
    if (std::fabs(along) < 1e-12f) return projection;
    const Vec4 scaled = plane * (2 * glm::dot(wRow, corner) / along);
    // The near plane is where z equals -w; making z's row the plane minus w's row puts it on the plane.
    Mat4 oblique = projection;
    for (int column = 0; column < 4; ++column) oblique[column][2] = scaled[column] - wRow[column];
    return oblique;
}

Camera* SeaReflection::ReflectionCamera() const {
    SceneObject* object = mirrorObject.Get();
    return object != nullptr ? object->GetComponent<Camera>() : nullptr;
}

void SeaReflection::OnEnable() {
    Camera* mainCamera = Owner().GetComponent<Camera>();
    main = mainCamera;
    if (mainCamera == nullptr) return;
    SceneObject& object = World::CreateObject(ObjectName);
    if (Owner().Persistent()) World::KeepAcrossScenes(object);
    Camera& mirror = object.AddComponent<Camera>();
    mirror.depth = mainCamera->depth - 1;
    mirror.clearFlags = Camera::Clear::SolidColor;
    mirror.renderShadows = false;
    mirror.depthOfField.enabled = false;
    mirror.invertCulling = true;
    // A camera without a target counts as a main camera, and the mirror sorts first, so it stays off until
    // the first frame gives it one: otherwise the scene would take the mirror for its view.
    mirror.SetEnabled(false);
    mirrorObject = &object;
    frameHook = Camera::BeginFrameRendering.Connect(*this, [this](const auto& cameras) { BeginFrame(cameras); });
    beginHook = Camera::BeginCameraRendering.Connect(*this, [this](Camera& c) { BeginCamera(c); });
    endHook = Camera::EndCameraRendering.Connect(*this, [this](Camera& c) { EndCamera(c); });
}

void SeaReflection::OnDisable() {
    frameHook.Disconnect();
    beginHook.Disconnect();
    endHook.Disconnect();
    Shader::SetGlobalFloat("_ReflectionStrength", 0);
    if (SceneObject* object = mirrorObject.Get()) World::Destroy(*object);
    mirrorObject.Reset();
    target.reset();
    main.Reset();
}

void SeaReflection::BeginFrame(const std::vector<Camera*>& cameras) {
    Camera* mainCamera = main.Get();
    Camera* mirror = ReflectionCamera();
    if (mainCamera == nullptr || mirror == nullptr) return;
    mirror->SetEnabled(strength > MinStrength);
    if (!mirror->Enabled()) {
        Shader::SetGlobalFloat("_ReflectionStrength", 0);
        return;
    }
    // The target comes with the switch on, even for a frame whose list was made before, so that no one
    // between frames takes the mirror for the main camera.
    const int w = TextureSide(mainCamera->PixelWidth(), resolutionScale);
    const int h = TextureSide(mainCamera->PixelHeight(), resolutionScale);
    if (!target || target->Width() != w || target->Height() != h) {
        target = Texture::RenderTarget(w, h, TextureName);
        mirror->targetTexture = target;
    }
    if (std::find(cameras.begin(), cameras.end(), mirror) == cameras.end()) return;
    PlaceMirror(*mainCamera, *mirror);
    Shader::SetGlobalTexture("_ReflectionTex", target);
    Shader::SetGlobalMatrix("_ReflectionVP", mainCamera->ProjectionMatrix() * *mirror->customView);
}

void SeaReflection::PlaceMirror(Camera& mainCamera, Camera& mirror) {
    const float seaLevel = Shader::GetGlobalFloat("_SeaLevel");
    const Mat4 reflect = MirrorAcross(seaLevel);

    const SceneObject& eye = mainCamera.Owner();
    Vec3 position = eye.Position();
    position.y = 2 * seaLevel - position.y;
    Vec3 forward = eye.Forward();
    Vec3 up = eye.Up();
    forward.y = -forward.y;
    up.y = -up.y;
    mirror.Owner().SetPosition(position);
    mirror.Owner().SetRotation(Math::LookRotation(forward, up));

    mirror.fieldOfView = mainCamera.fieldOfView;
    mirror.orthographic = mainCamera.orthographic;
    mirror.orthographicSize = mainCamera.orthographicSize;
    mirror.nearClip = mainCamera.nearClip;
    mirror.farClip = mainCamera.farClip;
    mirror.cullingMask =
        mainCamera.cullingMask & ~RenderLayers::Mask(RenderLayers::Water) & ~RenderLayers::Mask(RenderLayers::UI);
    mirror.backgroundColor = Shader::GetGlobalColor("_SeaFadeColor", mainCamera.backgroundColor);

    // The mirror keeps the main camera's aspect although its texture is rounded.
    const Mat4 projection = mainCamera.ProjectionMatrix();
    const Mat4 view = mainCamera.ViewMatrix() * reflect;
    const Vec4 worldPlane(0, 1, 0, -(seaLevel + clipOffset));
    const Vec4 cameraPlane = glm::transpose(glm::inverse(view)) * worldPlane;
    const float length = glm::length(Vec3(cameraPlane));
    mirror.customView = view;
    mirror.customProjection = ObliqueProjection(projection, length > 0 ? cameraPlane / length : cameraPlane);
    mirror.customCulling = projection * view;
}

void SeaReflection::BeginCamera(Camera& camera) {
    if (&camera != ReflectionCamera()) return;
    Shader::SetGlobalFloat("_ReflectionStrength", 0);
    Shader::SetGlobalTexture("_ReflectionTex", BlackTexture());
}

void SeaReflection::EndCamera(Camera& camera) {
    if (&camera != ReflectionCamera()) return;
    Shader::SetGlobalFloat("_ReflectionStrength", strength);
    if (target) Shader::SetGlobalTexture("_ReflectionTex", target);
}

/*
 * Keeps the list of enabled cameras and turns each one's pose, clip settings and viewport into the
 * matrices that the conversions between screen and world share. Pixel sizes come from the target
 * texture when there is one, otherwise from the size last given to SetScreenSize, so aspect and
 * projection follow it.
 */
#include "engine/render/camera.h"

#include "engine/core/scene_object.h"
#include "engine/render/texture.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace {
// The pointers do not own their cameras, so both OnDisable and the destructor erase them; a second
// erase finds nothing and does no harm.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

int screenWidth = 1280;
int screenHeight = 720;
// Keeps a degenerate viewport or clip range from producing a singular matrix.
constexpr float MinClipSpan = 1e-4f;
}  // namespace

void Camera::SetScreenSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

int Camera::ScreenWidth() {
    return screenWidth;
}

int Camera::ScreenHeight() {
    return screenHeight;
}

int Camera::PixelWidth() const {
    int full = targetTexture ? targetTexture->Width() : screenWidth;
    // At least one pixel, so that Aspect never divides by zero: 1280 at a viewport width of 0.5
    // gives 640, at 0 it gives 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * std::clamp(viewport.z, 0.0f, 1.0f))));
}

int Camera::PixelHeight() const {
    int full = targetTexture ? targetTexture->Height() : screenHeight;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * std::clamp(viewport.w, 0.0f, 1.0f))));
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Mat4 Camera::ViewMatrix() const {
    if (customView) return *customView;
    // The view ignores the object's scale: it is the inverse of the rigid pose.
    Mat4 pose = glm::translate(Mat4(1), Owner().Position()) * glm::mat4_cast(Owner().Rotation());
    return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
    if (customProjection) return *customProjection;
    float nearPlane = std::max(MinClipSpan, nearClip);
    // Far stays beyond near: with both clips set to 0 the planes become 0.0001 and 0.0002.
    float farPlane = std::max(nearPlane + MinClipSpan, farClip);
    if (orthographic) {
        float h = std::max(MinClipSpan, orthographicSize);
        float w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * Math::Deg2Rad;
    return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, farPlane);
}

Mat4 Camera::CullingMatrix() const {
    if (customCulling) return *customCulling;
    return ProjectionMatrix() * ViewMatrix();
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    float fullW = static_cast<float>(targetTexture ? targetTexture->Width() : screenWidth);
    float fullH = static_cast<float>(targetTexture ? targetTexture->Height() : screenHeight);
    // Maps the viewport's pixels to -1..1: across a full 1280-pixel screen, 0 gives -1, 640 gives
    // 0 and 1280 gives 1.
    float x = (screen.x - viewport.x * fullW) / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    float y = (screen.y - viewport.y * fullH) / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    Mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // The computed projections put the near plane at depth -1 and the far plane at 1, so the ray
    // starts on the near plane, not at the camera's position.
    Vec4 nearPoint = inverse * Vec4(x, y, -1, 1);
    Vec4 farPoint = inverse * Vec4(x, y, 1, 1);
    Vec3 a = Vec3(nearPoint) / nearPoint.w;
    Vec3 b = Vec3(farPoint) / farPoint.w;
    return Ray{a, Math::Normalize(b - a)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    float fullW = static_cast<float>(targetTexture ? targetTexture->Width() : screenWidth);
    float fullH = static_cast<float>(targetTexture ? targetTexture->Height() : screenHeight);
    Vec4 viewPoint = ViewMatrix() * Vec4(world, 1);
    Vec4 clip = ProjectionMatrix() * viewPoint;
    // In perspective w is the depth in front of the camera, zero in the camera's own plane. Behind
    // it w is negative and mirrors x and y, so check the returned z before using them.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    Vec3 ndc = Vec3(clip) / w;
    float x = (ndc.x * 0.5f + 0.5f) * static_cast<float>(PixelWidth()) + viewport.x * fullW;
    float y = (ndc.y * 0.5f + 0.5f) * static_cast<float>(PixelHeight()) + viewport.y * fullH;
    return Vec3(x, y, viewPoint.z);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

void Camera::OnEnable() {
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

std::vector<Camera*> Camera::AllInOrder() {
    std::vector<Camera*> cameras = Cameras();
    // Sorting a copy leaves the shared list in enabling order, which the stable sort keeps for
    // equal depths.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Copies and sorts the list on each call; null when no enabled camera draws to the screen.
Camera* Camera::Main() {
    for (Camera* camera : AllInOrder())
        if (!camera->targetTexture) return camera;
    return nullptr;
}

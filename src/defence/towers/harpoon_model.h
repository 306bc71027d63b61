#pragma once

class SceneObject;

/// The run's own harpoon, built in code for the harpoon tower's throw when the model catalogue brings none:
/// a wooden shaft with an iron head, two barbs and a coil of rope. It is laid out in the same space as the
/// catalogue's model (shaft centre and fix rotation of FlyingHarpoon), so one throw fits either.
class HarpoonModel {
public:
    static void Build(SceneObject& root);
};

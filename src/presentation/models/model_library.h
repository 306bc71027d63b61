#pragma once

/// Registers every model made in code: the run buildings, the beacon, the chest halves, and the survivors
/// with what they wear. The app calls it once at start-up, before any scene builds a model; calling it again
/// replaces them.
class ModelLibrary {
public:
    static void Register();
};

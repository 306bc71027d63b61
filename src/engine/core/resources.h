#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

/// Assets by resource path, such as "UI/ui_panel" or "Audio/Sfx/click". Models, textures, sounds and
/// materials are made in code at start-up and registered here; the game then finds them as if loaded.
/// A path may hold one asset of each type.
class Resources {
public:
    template <typename T>
    static void Add(std::string_view path, std::shared_ptr<T> asset) {
        Put(path, typeid(T), std::static_pointer_cast<void>(std::move(asset)));
    }
    /// The asset, or null when nothing of that type is registered at the path.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Get(path, typeid(T)));
    }
    template <typename T>
    static bool Has(std::string_view path) {
        return Get(path, typeid(T)) != nullptr;
    }
    static void Remove(std::string_view path);
    static void Clear();

private:
    static void Put(std::string_view path, std::type_index type, std::shared_ptr<void> asset);
    static std::shared_ptr<void> Get(std::string_view path, std::type_index type);
};

#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/storage/data_error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Reads WAV files: 16-bit integer or 32-bit float samples, mono or stereo, at any rate.
class WavReader {
public:
    /// The clip, or nothing with the reason in `error`: not a WAV file, another sample format, more
    /// channels, or a file cut short. Float samples outside -1..1 are clamped and non-numbers are silenced.
    static std::optional<AudioClip> Parse(std::string_view bytes, std::string* error = nullptr);
    /// As Parse, from a file; the clip is named after the file without its extension.
    static std::optional<AudioClip> Read(const std::filesystem::path& path, std::string* error = nullptr);

    /// Registers every .wav under the folder as an AudioClip resource at its path below the folder,
    /// without the extension: folder/Audio/Sfx/hit.wav becomes "Audio/Sfx/hit". Files are taken in name
    /// order. Returns a fault for each file that could not be read; the others are registered.
    static std::vector<DataError> RegisterFolder(const std::filesystem::path& folder);
};

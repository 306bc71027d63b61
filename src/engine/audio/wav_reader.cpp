/*
 * Turns RIFF/WAVE bytes into clips of interleaved float samples. Parse walks the chunk list once,
 * noting the format and a view of the sample data, and judges them only after the walk, so the two
 * chunks may come in either order. Read feeds it the bytes of one file, and RegisterFolder runs
 * Read over a directory tree and hands the clips to Resources. A refusal travels back as an empty
 * optional plus a reason, which RegisterFolder turns into a fault before going on with the next
 * file.
 */
#include "engine/audio/wav_reader.h"

#include "engine/core/resources.h"
#include "engine/storage/save_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
// The extensible header names its real format in the first two bytes of a sub-format code.
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::size_t FmtBaseSize = 16;
// The 16 base bytes are followed by a 2-byte extension size, 2 bytes of valid bits and a 4-byte
// channel mask, which puts the sub-format at 24.
constexpr std::size_t ExtensibleFormatOffset = 24;
// Maps -32768 to exactly -1 and 32767 to just under 1, so 16-bit samples need no clamp.
constexpr float PcmScale = 1.0f / 32768.0f;

// Little-endian whatever the host. The step through unsigned char keeps a byte such as 0xFF from
// being sign-extended over the others. The caller makes sure that four bytes exist at this offset.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::optional<AudioClip> Refuse(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

}  // namespace

std::optional<AudioClip> WavReader::Parse(std::string_view bytes, std::string* error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Refuse(error, "not a WAV file");
    std::optional<Format> format;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, while
        // body + size could where size_t is 32 bits.
        if (size > bytes.size() - body) return Refuse(error, "the file is cut short");
        if (id == "fmt ") {
            if (size < FmtBaseSize) return Refuse(error, "the format chunk is too short");
            Format f;
            f.tag = U16(bytes, body);
            f.channels = U16(bytes, body + 2);
            // Capped so that a huge unsigned rate does not turn negative in the cast.
            f.rate = static_cast<int>(std::min<std::uint32_t>(U32(bytes, body + 4), INT32_MAX));
            f.blockAlign = U16(bytes, body + 12);
            f.bits = U16(bytes, body + 14);
            if (f.tag == FormatExtensible) {
                if (size < ExtensibleFormatOffset + 2) return Refuse(error, "the format chunk is too short");
                f.tag = U16(bytes, body + ExtensibleFormatOffset);
            }
            format = f;
        } else if (id == "data") {
            // Only a view: the samples stay in the caller's bytes until they are converted below.
            // A repeated chunk replaces the earlier one.
            data = bytes.substr(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    if (!format) return Refuse(error, "no format chunk");
    if (!haveData) return Refuse(error, "no data chunk");
    const Format& f = *format;
    const bool pcm16 = f.tag == FormatPcm && f.bits == 16;
    const bool float32 = f.tag == FormatFloat && f.bits == 32;
    if (!pcm16 && !float32)
        return Refuse(error, "only 16-bit integer and 32-bit float samples are read, not format " +
                                 std::to_string(f.tag) + " with " + std::to_string(f.bits) + " bits");
    if (f.channels < 1 || f.channels > 2)
        return Refuse(error, std::to_string(f.channels) + " channels; 1 or 2 are read");
    if (f.rate <= 0) return Refuse(error, "no sample rate");
    const int bytesPerSample = f.bits / 8;
    // 16-bit stereo must give 2 * 2 = 4. Passing this check also means blockAlign is not zero,
    // which the remainder below relies on.
    if (f.blockAlign != bytesPerSample * f.channels) return Refuse(error, "the frame size does not match the format");
    if (data.size() % static_cast<std::size_t>(f.blockAlign) != 0) return Refuse(error, "the data ends inside a frame");

    AudioClip clip;
    clip.sampleRate = f.rate;
    clip.channels = f.channels;
    // Counts single samples, not frames: 400 bytes of 16-bit stereo give 200 samples, or 100
    // frames.
    const std::size_t count = data.size() / static_cast<std::size_t>(bytesPerSample);
    clip.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t offset = i * static_cast<std::size_t>(bytesPerSample);
        if (pcm16) {
            clip.samples.push_back(static_cast<float>(static_cast<std::int16_t>(U16(data, offset))) * PcmScale);
        } else {
            const std::uint32_t raw = U32(data, offset);
            float value = 0;
            std::memcpy(&value, &raw, sizeof value);
            // Finiteness is tested first because clamp would let a NaN through; infinities become
            // silence too, not full scale.
            clip.samples.push_back(std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f);
        }
    }
    return clip;
}

std::optional<AudioClip> WavReader::Read(const std::filesystem::path& path, std::string* error) {
    std::string bytes;
    try {
        bytes = SaveStore::Read(path);
    } catch (const std::exception& failure) {
        return Refuse(error, failure.what());
    }
    std::optional<AudioClip> clip = Parse(bytes, error);
    if (clip) clip->name = path.stem().string();
    return clip;
}

std::vector<DataError> WavReader::RegisterFolder(const std::filesystem::path& folder) {
    std::vector<DataError> faults;
    std::error_code listing;
    std::vector<std::filesystem::path> files;
    // The error code ends the walk instead of throwing; files found before the failure are still
    // loaded.
    for (std::filesystem::recursive_directory_iterator it(folder, listing), end; !listing && it != end;
         it.increment(listing))
        if (it->is_regular_file() && it->path().extension() == ".wav") files.push_back(it->path());
    if (listing) faults.push_back(DataError{folder.string(), "$", listing.message()});
    // Directory iteration has no specified order, so sorting makes registration repeatable.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::filesystem::path relative = file.lexically_relative(folder);
        std::string error;
        std::optional<AudioClip> clip = Read(file, &error);
        if (!clip) {
            faults.push_back(DataError{relative.string(), "$", error});
            continue;
        }
        std::filesystem::path resource = relative;
        resource.replace_extension();
        // generic_string writes forward slashes on every platform, so resource names do not depend
        // on the host.
        Resources::Add(resource.generic_string(), std::make_shared<AudioClip>(std::move(*clip)));
    }
    return faults;
}

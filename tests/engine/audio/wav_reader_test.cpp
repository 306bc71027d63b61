/*
 * Builds WAV files byte by byte in strings and checks what WavReader makes of them. Fmt and Chunk
 * build the parts, Riff wraps them, and Pcm16 and Float32 supply sample data. Parse returns a
 * clip, or nothing together with a reason; RegisterFolder does the same for a folder and puts the
 * good clips into Resources.
 */
#include "engine/audio/wav_reader.h"

#include "../storage/temp_folder.h"
#include "engine/core/resources.h"
#include "engine/storage/save_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

void Put16(std::string& out, std::uint16_t v) {
    // Low byte first, as WAV requires on any machine: 0x1234 is written as 34 12.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
std::string Chunk(const std::string& id, const std::string& body) {
    std::string out = id;
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    // The size written above leaves out the padding byte: the body "odd" is stored with size 3 but
    // takes up 4 bytes.
    if (body.size() % 2 != 0) out += '\0';
    return out;
}
std::string Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                std::uint16_t extensibleTag = 0) {
    std::string body;
    // An extensible header carries 0xFFFE here and the real format tag further on, so the tag
    // argument is then ignored.
    Put16(body, extensibleTag != 0 ? 0xFFFE : tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * channels * bits / 8);
    Put16(body, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(body, bits);
    if (extensibleTag != 0) {
        // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask, 2 of
        // format tag and 14 of filler make 22.
        Put16(body, 22);
        Put16(body, bits);
        Put32(body, 3);
        Put16(body, extensibleTag);
        // Stands in for the rest of the format identifier; the reader has to go by the two tag
        // bytes before it.
        body += std::string(14, '\x01');
    }
    return Chunk("fmt ", body);
}
std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    // The size counts the "WAVE" mark as well as the chunks, hence the 4.
    Put32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    return out + "WAVE" + chunks;
}
std::string Pcm16(std::initializer_list<std::int16_t> samples) {
    std::string body;
    for (std::int16_t s : samples) Put16(body, static_cast<std::uint16_t>(s));
    return body;
}
std::string Float32(std::initializer_list<float> samples) {
    std::string body;
    for (float s : samples) {
        std::uint32_t raw = 0;
        // Copies the float's bits unchanged, so even a NaN reaches the reader as given.
        std::memcpy(&raw, &s, sizeof raw);
        Put32(body, raw);
    }
    return body;
}

TEST(WavReaderTest, ReadsIntegerAndFloatSamples) {
    std::string error;
    // An odd-sized chunk before the data must be skipped with its padding byte.
    auto mono = WavReader::Parse(
        Riff(Fmt(1, 1, 22050, 16) + Chunk("LIST", "odd") + Chunk("data", Pcm16({0, 16384, -32768, 32767}))), &error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->sampleRate, 22050);
    EXPECT_EQ(mono->channels, 1);
    // Integers are divided by 32768, so -32768 becomes exactly -1 while 32767 stays just below 1.
    EXPECT_EQ(mono->samples, (std::vector<float>{0, 0.5f, -1, 32767.0f / 32768.0f}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto stereo = WavReader::Parse(Riff(Fmt(3, 2, 48000, 32) + Chunk("data", Float32({0.25f, -0.5f, 3.0f, nan}))));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->Frames(), 2);
    // A float sample beyond the range is clamped, 3 to 1, and NaN becomes 0. Four samples in two
    // channels make two frames.
    EXPECT_EQ(stereo->samples, (std::vector<float>{0.25f, -0.5f, 1, 0}));

    auto extensible = WavReader::Parse(Riff(Fmt(0, 1, 44100, 32, 3) + Chunk("data", Float32({0.75f}))));
    ASSERT_TRUE(extensible);
    EXPECT_EQ(extensible->samples, std::vector<float>{0.75f});
}

TEST(WavReaderTest, RefusesWhatItCannotRead) {
    const std::string data = Chunk("data", Pcm16({1, 2}));
    std::string cut = Riff(Fmt(1, 1, 44100, 16) + data);
    // One byte short, so the data chunk promises 4 bytes where 3 are left.
    cut.resize(cut.size() - 1);
    // Each input has one fault and must give its own message. In the last, three 16-bit samples
    // are 6 bytes, which leaves half of a 4-byte stereo frame over.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"RIFX", "not a WAV file"},
        {Riff(data), "no format chunk"},
        {Riff(Fmt(1, 1, 44100, 16)), "no data chunk"},
        {cut, "the file is cut short"},
        {Riff(Fmt(1, 1, 44100, 8) + data),
         "only 16-bit integer and 32-bit float samples are read, not format 1 with 8 bits"},
        {Riff(Fmt(1, 1, 44100, 24) + data),
         "only 16-bit integer and 32-bit float samples are read, not format 1 with 24 bits"},
        {Riff(Fmt(1, 6, 44100, 16) + data), "6 channels; 1 or 2 are read"},
        {Riff(Fmt(1, 1, 0, 16) + data), "no sample rate"},
        {Riff(Fmt(1, 2, 44100, 16) + Chunk("data", Pcm16({1, 2, 3}))), "the data ends inside a frame"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        std::string error;
        EXPECT_FALSE(WavReader::Parse(bytes, &error));
        EXPECT_EQ(error, reason);
    }
}

TEST(WavReaderTest, RegistersAFolderOfClipsByTheirPaths) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "Audio" / "Sfx");
    SaveStore::Write(temp / "Audio" / "Sfx" / "hit.wav", Riff(Fmt(1, 1, 44100, 16) + Chunk("data", Pcm16({1}))));
    SaveStore::Write(temp / "Audio" / "Sfx" / "broken.wav", "RIFF");
    SaveStore::Write(temp / "Audio" / "notes.txt", "not a clip");
    const std::vector<DataError> faults = WavReader::RegisterFolder(temp.path);
    // One fault for three files: the broken clip is reported, the text file is passed over, and
    // the good clip is still registered.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].ToString(), "Audio/Sfx/broken.wav: $: not a WAV file");
    // The key is the path below the folder, with forward slashes and no extension.
    auto hit = Resources::Load<AudioClip>("Audio/Sfx/hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "hit");
    EXPECT_FALSE(Resources::Has<AudioClip>("Audio/Sfx/broken"));
    // Registered clips outlast the temporary folder, so the test takes its own out again.
    Resources::Remove("Audio/Sfx/hit");
}

}  // namespace

// A scratch copy of the sounds folder that a test may damage, entered as the
// current directory for as long as the object lives (the sound bank reads
// from the current directory).
#pragma once

#include <filesystem>
#include <string>

namespace pondlet {

class ScratchSoundFolder {
public:
    // Copies every WAV of the source tree's sounds/ into a fresh folder and enters it.
    ScratchSoundFolder();
    ~ScratchSoundFolder();
    ScratchSoundFolder(const ScratchSoundFolder&) = delete;
    ScratchSoundFolder& operator=(const ScratchSoundFolder&) = delete;

    std::filesystem::path Path;
    // Damages one sound: "missing", "empty", "truncated", "text" or "directory".
    void Damage(const std::string& file, const std::string& how);
    // Changes one field of a sound's header (see kBrokenWavHeaders).
    void BreakHeader(const std::string& file, const std::string& how);

private:
    std::filesystem::path Previous;
};

}  // namespace pondlet

/*
 * Gives a test its own copy of the sounds to spoil while the source tree stays untouched. The
 * constructor fills a temporary folder and makes it the current directory, the damage methods
 * change files inside it, and the destructor goes back and deletes it. The current directory
 * belongs to the whole process, so two of these objects must be destroyed in reverse order of
 * creation.
 */
#include "support/sound_folder.h"

#include "support/wav_damage.h"

#include <fstream>
#include <iterator>
#include <vector>
#include <random>

#ifndef PONDLET_SOURCE_DIR
#error PONDLET_SOURCE_DIR names the source tree
#endif

namespace pondlet {

namespace fs = std::filesystem;

ScratchSoundFolder::ScratchSoundFolder() {
    std::random_device rd;
    Path = fs::temp_directory_path() / ("pondlet-sounds-" + std::to_string(rd()));
    fs::create_directories(Path);
    for (const auto& entry : fs::directory_iterator(fs::path(PONDLET_SOURCE_DIR) / "sounds"))
        if (entry.path().extension() == ".wav") fs::copy_file(entry.path(), Path / entry.path().filename());
    Previous = fs::current_path();
    fs::current_path(Path);
}

ScratchSoundFolder::~ScratchSoundFolder() {
    // Error codes keep the destructor from throwing. The folder is left before it is deleted.
    std::error_code ec;
    fs::current_path(Previous, ec);
    fs::remove_all(Path, ec);
}

void ScratchSoundFolder::Damage(const std::string& file, const std::string& how) {
    const fs::path f = Path / file;
    if (how == "missing") {
        fs::remove(f);
    } else if (how == "empty") {
        std::ofstream(f, std::ios::binary | std::ios::trunc);
    } else if (how == "truncated") {
        // Thirty bytes end inside the usual 44-byte WAV header, before any samples.
        fs::resize_file(f, 30);
    } else if (how == "text") {
        std::ofstream(f, std::ios::binary | std::ios::trunc) << "this is a note, not a sound";
    } else if (how == "directory") {
        // The file must go first, as a directory cannot take a name in use.
        fs::remove(f);
        fs::create_directory(f);
    }
}

void ScratchSoundFolder::BreakHeader(const std::string& file, const std::string& how) {
    const fs::path f = Path / file;
    std::vector<uint8_t> bytes;
    {
        // The inner scope closes the input before the same file is opened for writing.
        std::ifstream in(f, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    BreakWavHeader(bytes, how);
    std::ofstream(f, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pondlet

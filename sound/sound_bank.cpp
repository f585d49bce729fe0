// The sound bank: each file of the table is read whole, by bare name from the
// current directory, into one block of exactly its size, before the window
// first plays a sound (see early_loading.h). A missing or refused file leaves
// a null image; playing it only stops whatever is playing.
#include "sound/sound_bank.h"

#include <string>

#include "platform/bounded_file.h"

namespace pondlet {

const std::array<const char*, kSoundCount> kSoundFiles = {
    "iwon.wav",     "youwon.wav",   "thats.wav",    "comeon.wav",   "cardwith.wav",
    "pickcard.wav", "ubookof.wav",  "bookof.wav",   "turnnow.wav",  "yourturn.wav",
    "ipick.wav",    "yougo.wav",    "gofish.wav",   "gimme.wav",    "oops.wav",
    "hmm.wav",      "boing.wav",    "rotate.wav",   "whizz.wav",    "whizz2.wav",
    "whizz3.wav",   "whizz4.wav",   "whizz5.wav",   "whizz6.wav",   "ufour.wav",
    "ifour.wav",    "ohno.wav",     "wakeup.wav",   "comeback.wav", "cani.wav",
    "plus.wav",     "0.wav",        "1.wav",        "2.wav",        "3.wav",
    "4.wav",        "5.wav",        "6.wav",        "7.wav",        "8.wav",
    "9.wav",        "10.wav",       "11.wav",       "12.wav",       "havefun.wav",
    "backgame.wav", "Dice1.wav",    "Dice3.wav",    "Dice4.wav",    "closing2.wav",
    "note1.wav",    "note2.wav",    "note3.wav",    "note4.wav",    "note5.wav",
    "note6.wav",    "note7.wav",    "note8.wav",    "whistle.wav",  "firework.wav",
    // The numbers above 12 and the signs of the other math levels.
    "13.wav",       "14.wav",       "15.wav",       "16.wav",       "17.wav",
    "18.wav",       "20.wav",       "21.wav",       "24.wav",       "25.wav",
    "27.wav",       "28.wav",       "30.wav",       "32.wav",       "35.wav",
    "36.wav",       "40.wav",       "42.wav",       "45.wav",       "48.wav",
    "49.wav",       "54.wav",       "56.wav",       "63.wav",       "64.wav",
    "72.wav",       "81.wav",       "minus.wav",    "times.wav",    "dividedby.wav",
};

int SoundBank::BlocksLoaded() const {
    int n = 0;
    for (const LoadedSound& s : Sounds) n += s.Loaded;
    return n;
}

int SoundBank::IndexOf(std::string_view name) {
    for (int i = 0; i < kSoundCount; ++i)
        if (name == kSoundFiles[i]) return i;  // names are case-sensitive
    return -1;
}

LoadedSound ReadSoundFile(const std::string& name) {
    LoadedSound out;
    BoundedFile file = ReadBoundedFile(name, kSoundFileMaxBytes);
    if (!file.Ok()) return out;
    // The block the reader filled is kept as it is: played from, never copied.
    out.Block = std::move(file.Bytes);
    out.Loaded = true;
    out.Size = out.Block.size();
    return out;
}

SoundFiles ReadSoundFiles() {
    SoundFiles files;
    for (int i = 0; i < kSoundCount; ++i) files[i] = ReadSoundFile(kSoundFiles[i]);
    return files;
}

}  // namespace pondlet

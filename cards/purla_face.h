// Purla's face and voice: she says her lines, each with the talking
// animation for its speaking time and its words in the speech bubble, and
// remembers what a click on her head repeats; she blinks, turns her head to
// her cards, leaps out of her seat and calls when the child has gone quiet.
// She draws over the card table through its view and reads her hand and the
// answer table through const references.
#pragma once

#include <cstdint>
#include <string_view>

#include "cards/answer_value.h"
#include "cards/card_table_view.h"
#include "cards/hand.h"
#include "cards/purla_lines.h"
#include "cards/speech_bubble.h"
#include "pictures/picture_set.h"
#include "platform/platform.h"
#include "sound/sound_bank.h"

namespace pondlet {

class PurlaFace {
public:
    PurlaFace(Platform& p, const PictureSet& pictures, const SoundBank& sounds, CardTableView& table,
              SpeechBubble& bubble, const Hand& purlaHand, const AnswerTable& answers, const bool& diceMode);
    PurlaFace(const PurlaFace&) = delete;
    PurlaFace& operator=(const PurlaFace&) = delete;

    int32_t SpeechStart = 0;
    int32_t SpeechDeadline = 0;
    Line LastSpeech = Line::None();  // the last line that set what a head click says
    int32_t LastSpokenAnswer = 0;    // the number said with it

    // Says one of her lines for its speaking time; a line after which a head
    // click says something new is remembered for it.
    void Say(Line line);
    // The same, then after the line's pause the number of an answer index.
    void Say(Line line, int32_t answerIndex);
    void Speak(std::string_view sound, int32_t ms);
    void SpeakNumber(int32_t answerIndex);
    // The introduction of the first paint, played from the disk.
    void SayIntro();
    void PlayNumberSound(int32_t answerIndex);
    void AnimateTalking();
    void RepeatLastSpeech();
    void LookAtSlot(int32_t slot);
    void LookSweep(int32_t target);
    void LookBack(int32_t from);
    void Leap();
    void Blink();
    void IdleCall();

private:
    Platform& P;
    const PictureSet& Bitmaps;
    const SoundBank& Sounds;
    CardTableView& Table;
    SpeechBubble& Bubble;
    const Hand& PurlaHand;
    const AnswerTable& AnswerValues;
    const bool& DiceMode;

    void PlayLoadedSound(std::string_view name) { P.PlaySound(Sounds.HandleOf(name), false); }
};

}  // namespace pondlet

// The dice screen: the dice game's rule state and the table that shows it,
// with the reaction to clicks and the order of every step, sound and pause.
// The window owns one, routes the dice screen's clicks and paints to it, and
// lends it what it shares: the platform, the pictures, the sounds, the board
// origin and the script font.
#pragma once

#include <cstdint>
#include <functional>

#include "dice/dice_game.h"
#include "dice/dice_table_view.h"

namespace pondlet {

class DiceScreen {
public:
    // placeBoard: the board's origin for the client's size and the surround
    // around it. leaveToCards: a new game of cards begins.
    DiceScreen(Platform& p, const PictureSet& pictures, const SoundBank& sounds, const int32_t& originX,
               const int32_t& originY, const FontHandle& scriptFont, std::function<void()> placeBoard,
               std::function<void()> leaveToCards);
    DiceScreen(const DiceScreen&) = delete;
    DiceScreen& operator=(const DiceScreen&) = delete;

    DiceGame Game;
    DiceTableView Table;

    void StartDiceGame();
    // The whole screen; the dice in the cup get new faces.
    void DrawDiceScreen();
    void DiceScreenClick(int32_t x, int32_t y);  // board coordinates
    void ThrowDice();
    void ClickBox(int32_t box);
    void ReturnDiceToCup();
    void EndDiceGame(int32_t pauseMs);
    // Told the score when a dice game ends by its rules (not when it is left
    // early); unset by default. It must not draw, wait or draw a random number.
    std::function<void(int32_t)> Finished;

private:
    Platform& P;
    const SoundBank& Sounds;
    std::function<void()> PlaceBoard;
    std::function<void()> LeaveToCards;

    void RollDice();
    void PlayLoadedSound(const char* name) { P.PlaySound(Sounds.HandleOf(name), false); }
    void PlayLoadedSoundAndWait(const char* name) { P.PlaySound(Sounds.HandleOf(name), true); }
};

}  // namespace pondlet

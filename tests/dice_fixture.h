// Helpers for the dice tests: a game already on the dice screen, with the
// dice game's sounds prepared at known lengths, and board places to click.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include "dice_boxes.h"
#include "sound/sound_bank.h"
#include "support/game_driver.h"

namespace pondlet::dicetest {

// GameDriver's loop over a platform of the test's own, derived from FakePlatform.
template <typename FakeKind>
struct DriverOn {
    FakeKind P;
    TPondletApp App{P};
    TPondletWindow& W() { return *App.MainWindow; }
    void Start() {
        App.InitMainWindow();
        RunUntilIdle();
    }
    void RunUntilIdle() {
        while (App.ProcessEvent()) {
        }
    }
};

// Lengths of the sounds the dice game waits for.
constexpr uint32_t kWhistleMs = 700;
constexpr uint32_t kFireworkMs = 900;
constexpr uint32_t kBackgameMs = 1500;

// A minimal PCM WAV image that lasts `ms` milliseconds (8000 Hz, 8-bit mono:
// 8 bytes a millisecond, the slowest rate a sound may have).
inline std::vector<uint8_t> WavImage(uint32_t ms) {
    const uint32_t bytes = 8 * ms;
    std::vector<uint8_t> w(44 + bytes, 0x80);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        w[at] = static_cast<uint8_t>(v);
        w[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    std::memcpy(&w[0], "RIFF", 4);
    put32(4, 36 + bytes);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);     // PCM
    put16(22, 1);     // mono
    put32(24, 8000);  // samples a second
    put32(28, 8000);  // bytes a second
    put16(32, 1);
    put16(34, 8);
    std::memcpy(&w[36], "data", 4);
    put32(40, bytes);
    return w;
}

// Gives every sound of the dice game a prepared image, so the logs name them
// and the synchronous ones take a known time.
template <typename Driver>
void PrepareDiceSounds(Driver& g) {
    const char* const async[] = {"closing2.wav", "note1.wav", "note2.wav", "note3.wav",
                                 "note4.wav",    "note5.wav", "note6.wav", "note7.wav",
                                 "note8.wav",    "Dice1.wav", "Dice3.wav", "Dice4.wav",
                                 "whizz.wav",    "whizz4.wav", "whizz5.wav"};
    auto prepare = [&](const char* name, uint32_t ms) {
        const std::vector<uint8_t> image = WavImage(ms);
        const int i = SoundBank::IndexOf(name);
        g.W().Sounds.Sounds[i].Handle = g.P.PrepareSound(name, image.data(), image.size());
    };
    for (const char* name : async) prepare(name, 50);
    prepare("whistle.wav", kWhistleMs);
    prepare("firework.wav", kFireworkMs);
    prepare("backgame.wav", kBackgameMs);
}

// Switches the board to a fresh game of dice, the way the end of a game of
// cards does; the logs are cleared afterwards.
template <typename Driver>
void EnterDiceGame(Driver& g) {
    PrepareDiceSounds(g);
    g.W().DiceMode = 1;
    g.W().Dice.StartDiceGame();
    g.RunUntilIdle();
    g.P.ClearLogs();
}

template <typename Driver>
void StartOnDiceScreen(Driver& g) {
    g.Start();
    EnterDiceGame(g);
}

// Sets the window's boxes from a pattern (tests/dice_boxes.h).
inline void SetBoxes(TPondletWindow& w, const std::string& pattern) { SetBoxes(w.Dice.Game, pattern); }

// A throw lying on the table.
inline void SetThrow(TPondletWindow& w, int die1, int die2) {
    w.Dice.Game.Die1 = die1;
    w.Dice.Game.Die2 = die2;
    w.Dice.Game.DiceThrown = 1;
    w.Dice.Table.ShownScore = w.Dice.Game.DiceScore();
}

inline Point BoxCentre(const TPondletWindow& w, int box) { return {w.Dice.Game.BoxLeft[box] + 28, 95}; }
constexpr Point kCupCentre{354, 295};
constexpr Point kGoFishPoint{94, 370};
constexpr Point kHelpFishPoint{183, 370};

inline std::vector<std::string> TextsDrawn(const FakePlatform& p) {
    std::vector<std::string> out;
    for (const TextLogEntry& t : p.Texts) out.push_back(t.Text);
    return out;
}

// The six colours of the result show, in their order.
constexpr Color kResultColours[6] = {Rgb(255, 255, 0), Rgb(0, 255, 0),   Rgb(255, 0, 0),
                                     Rgb(0, 0, 255),   Rgb(255, 0, 255), Rgb(0, 25, 255)};

// Each flash of the result show as read on the board: the texts written in a
// result colour at one virtual time, joined in order (a message may take two
// lines). The halos behind them are other colours.
struct ResultFlash {
    uint32_t Time = 0;
    Color Ink = 0;
    std::string Text;
};
inline std::vector<ResultFlash> ResultFlashes(const FakePlatform& p) {
    std::vector<ResultFlash> out;
    for (const TextLogEntry& t : p.Texts) {
        if (std::find(std::begin(kResultColours), std::end(kResultColours), t.Ink) == std::end(kResultColours))
            continue;
        if (!out.empty() && out.back().Time == t.Time && out.back().Ink == t.Ink) out.back().Text += " " + t.Text;
        else out.push_back({t.Time, t.Ink, t.Text});
    }
    return out;
}
inline int TimesShown(const FakePlatform& p, const std::string& message) {
    int n = 0;
    for (const ResultFlash& f : ResultFlashes(p)) n += f.Text == message;
    return n;
}

inline uint32_t TimeOfSound(const FakePlatform& p, const std::string& name) {
    for (const SoundLogEntry& s : p.Sounds)
        if (s.Name == name) return s.Time;
    return UINT32_MAX;
}

}  // namespace pondlet::dicetest

// A bare game window on a fake platform for the card-table tests: every
// picture it draws with is a solid colour of its own (masks fully opaque),
// the board is a position-dependent pattern, every sound of the bank can be
// played, and each busy wait can look at the screen before time moves on.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/pondlet_window.h"
#include "support/chosen_random.h"
#include "support/fake_platform.h"
#include "support/game_driver.h"

namespace pondlet {

// FakePlatform that calls a hook at every wait on the tick count, so a test
// can see each animation frame while it is on screen.
class WatchedPlatform : public FakePlatform {
public:
    std::function<void()> AtWait;
    void WaitUntilTick(uint32_t deadline) override {
        if (AtWait) AtWait();
        FakePlatform::WaitUntilTick(deadline);
    }
};

// The colour that stands for a picture in these tests; its red tells the
// picture's number.
constexpr Color PictureColor(const PictureId& p) { return Rgb(0x20 + p.Number, 0x80, 0xC0); }
// The board pattern: every pixel tells its place.
constexpr Color BoardColor(int x, int y) { return Rgb(x & 0xFF, y & 0xFF, 0x10 | ((x >> 8) << 1)); }

// A wave image of the given length that FakePlatform accepts as playable.
inline std::vector<uint8_t> TinyWave(uint32_t ms) {
    const uint32_t rate = 8000, dataSize = 8 * ms;  // 8 bytes a millisecond
    std::vector<uint8_t> w(44 + dataSize, 0x80);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    std::memcpy(w.data(), "RIFF", 4);
    put32(4, 36 + dataSize);
    std::memcpy(w.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    w[20] = 1;  // PCM
    w[22] = 1;  // mono
    put32(24, rate);
    put32(28, rate);
    w[32] = 1;
    w[34] = 8;
    std::memcpy(w.data() + 36, "data", 4);
    put32(40, dataSize);
    return w;
}

struct CardRig {
    WatchedPlatform P;
    std::unique_ptr<TPondletWindow> Win;

    CardRig() {
        Win = std::make_unique<TPondletWindow>(P, "Purla's Pondlet");
        TPondletWindow& w = *Win;
        // Sounds that are not beside the tests still play by name.
        const std::vector<uint8_t> wave = TinyWave(100);
        for (int i = 0; i < kSoundCount; ++i)
            if (w.Sounds.Sounds[i].Handle < 0)
                w.Sounds.Sounds[i].Handle = P.PrepareSound(kSoundFiles[i], wave.data(), wave.size());
        for (const PictureId& p : pictures::kLoaded) w.Bitmaps[p].Fill(PictureColor(p));
        for (const PictureId& mask : {pictures::PlayerCardMask, pictures::PurlaCardMask, pictures::SpinFrame1Mask,
                                      pictures::SpinFrame2Mask, pictures::SpinFrame3Mask, pictures::SpinFrame4Mask,
                                      pictures::SpinFrame5Mask, pictures::SpinFrame6Mask})
            w.Bitmaps[mask].Fill(kBlack);
        Surface board(kBoardWidth, kBoardHeight);
        for (int y = 0; y < kBoardHeight; ++y)
            for (int x = 0; x < kBoardWidth; ++x) board.At(x, y) = BoardColor(x, y);
        w.Cards.Table.BoardBitmap = board;
        w.Cards.Table.CleanBoardBitmap = board;
        LayBareBoard();
        P.ClearLogs();
    }

    TPondletWindow& w() { return *Win; }
    Surface& Screen() { return P.Screen(); }

    // The bare table on the screen and the save-unders taken from it, as the
    // first paint leaves them.
    void LayBareBoard() {
        TPondletWindow& t = w();
        BitBlt(Screen(), t.BoardOriginX, t.BoardOriginY, t.Cards.Table.BoardBitmap);
        for (int i = 1; i <= 14; ++i) {
            const int wd = i <= 7 ? 79 : 90, ht = i <= 7 ? 84 : 95;
            t.Cards.Table.SlotSaveBitmap[i] = Surface(90, 95);
            BitBlt(t.Cards.Table.SlotSaveBitmap[i], 0, 0, wd, ht, t.Cards.Table.CleanBoardBitmap, t.Cards.Table.TablePositions[i].X,
                   t.Cards.Table.TablePositions[i].Y - 21);
        }
        t.Cards.Table.DeckSaveBitmap = Surface(92, 42);
        BitBlt(t.Cards.Table.DeckSaveBitmap, 0, 0, 92, 42, t.Cards.Table.CleanBoardBitmap, 277, 282);
    }

    // Empty hands and a full deck.
    void ClearTable() {
        TPondletWindow& t = w();
        t.Cards.PlayerHand.Slots.fill({});
        t.Cards.PurlaHand.Slots.fill({});
        t.Cards.PlayerHand.SlotsUsed = t.Cards.PurlaHand.SlotsUsed = 0;
        t.Cards.PlayerHand.Books = t.Cards.PurlaHand.Books = 0;
        t.Cards.PlayerHand.PileShown = t.Cards.PurlaHand.PileShown = 0;
        t.Cards.Turn.DealBooksPending = false;
        t.Cards.CardDeck.CardsDrawn = 0;
        for (int k = 1; k <= 7; ++k) t.Cards.CardDeck.SetCopiesDealt(k, 0);
    }

    // Every choice among n cases takes case choice % n, and the draws from
    // the deck take the given problems in turn (support/chosen_random.h).
    void Choose(int choice, std::vector<int> draws = {}) {
        ChooseRandom(P, w().Cards.CardDeck, choice, std::move(draws));
    }

    // Marks n copies of problem k as dealt.
    void Dealt(int k, int n) { w().Cards.CardDeck.SetCopiesDealt(k, n); }

    // Is the w x h board rectangle at (x, y) on screen one solid colour?
    bool Solid(int x, int y, int wd, int ht, Color c) {
        const TPondletWindow& t = w();
        for (int yy = y; yy < y + ht; ++yy)
            for (int xx = x; xx < x + wd; ++xx)
                if (Screen().At(xx + t.BoardOriginX, yy + t.BoardOriginY) != c) return false;
        return true;
    }
    // Does the board rectangle show the bare board?
    bool Bare(int x, int y, int wd, int ht) {
        const TPondletWindow& t = w();
        for (int yy = y; yy < y + ht; ++yy)
            for (int xx = x; xx < x + wd; ++xx)
                if (Screen().At(xx + t.BoardOriginX, yy + t.BoardOriginY) != BoardColor(xx, yy)) return false;
        return true;
    }
    // The colour at a board point.
    Color At(int x, int y) { return Screen().At(x + w().BoardOriginX, y + w().BoardOriginY); }

    // Sounds started, with their times relative to `since`.
    std::vector<std::pair<uint32_t, std::string>> Played(uint32_t since = 0) const {
        std::vector<std::pair<uint32_t, std::string>> out;
        for (const SoundLogEntry& s : P.Sounds)
            if (s.What != SoundLogEntry::Stop && !s.Name.empty()) out.emplace_back(s.Time - since, s.Name);
        return out;
    }
};

}  // namespace pondlet

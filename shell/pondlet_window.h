// TPondletWindow: the one game window, the coordinator of the game's parts.
// It owns the plain-state parts (the deck, the two hands, the turn, Purla's
// memory, the dice screen) and the loaded pictures and fonts, routes every
// event to the part it concerns, and joins the card game's rules to its
// drawing; its member functions are defined in the folder of their concern
// (shell/, cards/, dialogs/), one concern a file. docs/ARCHITECTURE.md maps
// the parts.
//
// Conventions: integers are 32-bit, flags are bool, tables that the game
// numbers from 1 are indexed from 1 with entry 0 unused. Positions are board
// coordinates (0..631 x 0..427); the board origin is added when drawing and
// subtracted from mouse points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cards/answer_value.h"
#include "cards/card_table_view.h"
#include "cards/card_turn.h"
#include "cards/deck.h"
#include "cards/hand.h"
#include "cards/purla_choice.h"
#include "cards/purla_face.h"
#include "cards/purla_lines.h"
#include "cards/speech_bubble.h"
#include "dice/dice_screen.h"
#include "dialogs/dialog_records.h"
#include "shell/board_places.h"
#include "shell/picture_set.h"
#include "shell/platform.h"
#include "shell/region.h"
#include "shell/sound_bank.h"
#include "shell/surface.h"
#include "shell/text_encoding.h"

namespace pondlet {

struct WindowPictures;


// Timer ids.
constexpr int kBlinkTimer = 1;
constexpr int kIdleTimer = 2;
constexpr uint32_t kBlinkPeriodMs = 10000;
constexpr uint32_t kIdlePeriodMs = 180000;

class TPondletWindow {
public:
    TPondletWindow(Platform& platform, std::string_view title);
    TPondletWindow(const TPondletWindow&) = delete;
    TPondletWindow& operator=(const TPondletWindow&) = delete;

    Platform& P;
    std::string Title;

    // ===== Window and start-up (shell/pondlet_window.cpp) ===================
    bool CanClose();
    static const char* GetClassName() { return "TPondletWindow"; }
    // Routes one event of the queue to its handler.
    void Dispatch(const Event& event);
    // Frame placement computed by the constructor.
    int32_t WindowX = 0, WindowY = 0;
    static constexpr int kWindowWidth = 640, kWindowHeight = 455;
    static void PlaceWindow(Size screen, int32_t& x, int32_t& y);
    void EvLButtonUp() {}
    void EvActivate() {}
    bool Released = false;  // CanClose answered Yes and everything was released

    // Drawing surfaces and resources.
    Surface& ScreenDC() { return P.Screen(); }
    FontHandle TextFont = -1, ScriptFont = -1;
    CursorHandle CardCursor = -1, QuestionCursor = -1, StopCursor = -1, PointCursor = -1,
                 DiceCursor = -1;
    // Bitmaps loaded once, by their names in pondlet::pictures.
    // Copies with a role of their own have named fields below and in the
    // card table (Table.BoardBitmap, ...).
    PictureSet Bitmaps;
    Surface TileBitmap;                       // pictures::SurroundTile
    Surface IconPicture;                      // pictures::WindowIcon
    // A w x h surface to compose on off screen; empty with drawing off.
    Surface OffScreen(int w, int h) const { return P.Draws() ? Surface(w, h) : Surface(); }
    // Takes the decoded pictures (an empty one is missing: blank storage of its size).
    void LoadBitmaps(WindowPictures&& prepared);
    void LoadCursors();

    // Mode flags.
    bool FirstPaintPending = true;
    bool IntroDone = false;
    bool DiceMode = false;  // the game of cards' Turn.CardGameActive is the other mode flag
    bool InFirstPaint = false;  // the first paint's work is running

    // ===== Board origin, layout and input routing (shell/input_routing.cpp) =
    int32_t BoardOriginX = 0, BoardOriginY = 0;
    int32_t ClientWidth = 0, ClientHeight = 0;
    Region RingRegion;
    bool IdleTimerRunning = false;
    char TypedCode[7] = {0};
    int32_t TypedPos = 0;
    uint8_t AboutCode[6] = {0};
    uint8_t AboutText[71] = {0};
    void StoreAboutTexts();
    void BuildRingRegion();
    void ComputeOriginAlways();     // EvSize rule
    void ComputeOriginIfLarger();   // first card paint and every dice paint
    void EvSize(int width, int height);
    void EvMouseMove(int x, int y);
    void EvLButtonDown(int x, int y);
    void EvRButtonDown(int x, int y);
    void EvTimer(int id);
    void EvChar(unsigned ch);
    void FlushMouseInput() { P.FlushMouseInput(); }

    // ===== Screen painting (shell/paint.cpp) ================================
    void Paint();
    void DrawSurround();  // tiles and frame when the client is larger than the board

    // ===== Sound bank (shell/sound_bank.cpp) ================================
    SoundBank Sounds;
    // Takes the sound files as read and prepares each for the platform.
    void LoadSoundBank(std::array<LoadedSound, kSoundCount>&& files);
    void PlayLoadedSound(std::string_view name);
    void PlayLoadedSoundAndWait(std::string_view name);
    void PlaySoundFile(std::string_view name);
    void StopSound();
    void FreeSoundBank();

    // ===== Shared busy waits (shell/delays.cpp) =============================
    void DelayMs(int32_t ms);
    void DelayMedia(int32_t ms);
    int Rand() { return P.Rand(); }

    // ===== Math levels and card values (cards/deal.cpp) =====================
    std::array<AnswerValue, 41> AnswerValues;
    int32_t TopAnswerIndex = 13;
    MathLevel DealtLevel = AdditionTo12;  // the level the current game was dealt from
    void InitAnswerValues();
    void DealNewGame();

    // ===== Deck, hands and books (cards/hands.cpp, cards/deck.cpp, cards/hand.cpp)
    // The deal's problems with their dealt copies, and the cards drawn
    // (CardDeck.Problems, CardDeck.CardsDrawn, CardDeck.MarkCopyDealt).
    Deck CardDeck;
    // Marks a dealt copy of the problem; a fifth copy is refused with a box.
    void MarkCopyDealt(int32_t problem);
    // The two hands with their books; PlayerHand.SlotsUsed, .LastCard, .Books
    // and .PileShown are the child's slot count, last card, books and pile flag.
    Hand PlayerHand, PurlaHand;
    Hand& HandOf(Side side) { return side == Side::Player ? PlayerHand : PurlaHand; }
    void PlayerDraw(bool animate);  // also noted in Purla's memory: the child drew an unseen card
    void PurlaDraw(bool animate);
    void DrawFromDeck(Side side, bool animate);
    // GiveToPlayer and GiveToPurla: the giver hands all count cards of the
    // problem over; one card flies, the giver's slot is removed, both hands are
    // redrawn and the receiver's LastCard is the receiving slot.
    void Give(Side to, int32_t problem, int32_t count);
    void MoveTo(Side to, int32_t problem);  // the flight of a give and the giver's removal
    // RemovePlayerSlot and RemovePurlaSlot: empties a slot, closes the gap and
    // redraws the hand; nothing to remove is reported in a message box.
    void RemoveSlot(Side side, int32_t slot);
    // A hand that a hand-over or a book emptied draws one card, while the deck
    // has cards; true when it drew.
    bool RefillEmptyHand(Side side);
    // Draws a hand again; the child's first drawing after a deal lays down
    // the deal's books and starts the blink timer.
    void ShowHand(Side side);

    // ===== Card table drawing and card movement (cards/card_table_view.*,
    //       cards/card_flight.cpp) ===========================================
    CardTableView Table{P, Bitmaps, Sounds, CardDeck, PlayerHand, PurlaHand, BoardOriginX, BoardOriginY, TextFont,
                        PlayerSetup};

    // ===== Player's turn and game flow (cards/game_flow.cpp) ================
    // Whose turn, the open requests of both sides, the game being played and
    // the deal's books to come (Turn.PlayerTurn, Turn.PurlaAskedSlot, ...).
    CardTurn Turn;
    void HandCardClicked(int32_t slot);
    void PondClicked();
    void SayCardAnswer(int32_t slot);
    void CheckBooks(Side side);
    void CheckGameOver();
    void NewCardGame();
    void PassTurnToPurla();

    // ===== Cat opponent (cards/purla_play.cpp) ==============================
    PurlaMemory Memory;  // what she has seen of the child's play this game (cards/purla_choice.cpp)
    void PurlaAsks();
    bool PurlaAnswers(int32_t problem);
    void PlayerAnswers(int32_t slot);
    void PlayerSaysGoFish();
    void GiveTurnToPlayer();  // the turn line, with the turn flags set for the child

    // ===== Purla's speech bubble (cards/speech_bubble.*) and her face and
    //       voice (cards/purla_face.*) =======================================
    SpeechBubble Bubble{P, Table, CardDeck, Turn, AnswerValues, DiceMode};
    PurlaFace Face{P, Bitmaps, Sounds, Table, Bubble, PurlaHand, AnswerValues, DiceMode};

    // ===== Dice game (dice/) ==============================================
    // The rule state, the table that shows it and the flow of the dice
    // screen; the screen's clicks and paints are routed to it.
    DiceScreen Dice{P, Bitmaps, Sounds, BoardOriginX, BoardOriginY, ScriptFont,
                    [this] {
                        ComputeOriginIfLarger();
                        DrawSurround();
                    },
                    [this] { NewCardGame(); }};

    // ===== Dialogs (dialogs/player_setup.cpp, dialogs/help_menu.cpp) ========
    // Read and written through dialogs/dialog_records.h.
    PlayerSetupRecord PlayerSetup;
    HelpChoiceRecord HelpChoice;
    void RunPlayerSetup();
    void RunHelpMenu();
    void ShowHelpContents();
    void ShowAbout();
};

}  // namespace pondlet

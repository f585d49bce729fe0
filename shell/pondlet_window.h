// TPondletWindow: the one game window, the coordinator of the game's parts.
// It owns the card screen and the dice screen, the loaded pictures, sounds,
// cursors and fonts and the child's choices, places the board, and routes
// every event to the screen it concerns, lending the screens what they share;
// its member functions are defined in the folder of their concern, one
// concern a file. docs/ARCHITECTURE.md maps the parts.
//
// Conventions: integers are 32-bit, flags are bool, tables that the game
// numbers from 1 are indexed from 1 with entry 0 unused. Positions are board
// coordinates (0..631 x 0..427); the board origin is added when drawing and
// subtracted from mouse points.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <functional>
#include <string_view>
#include <vector>

#include "cards/card_screen.h"
#include "dice/dice_screen.h"
#include "cards/child_settings.h"
#include "record/record_keeper.h"
#include "dialogs/help_menu_choice.h"
#include "parents/parents_page.h"
#include "parents/parents_view.h"
#include "board/board_places.h"
#include "shell/keyboard_focus.h"
#include "shell/next_step_sign.h"
#include "pictures/picture_set.h"
#include "platform/platform.h"
#include "pictures/region.h"
#include "sound/sound_bank.h"
#include "pictures/surface.h"
#include "platform/text_encoding.h"

namespace pondlet {

struct WindowPictures;

// Timer ids: the blink timer is the card screen's (cards/card_screen.h).
constexpr int kIdleTimer = 2;
constexpr uint32_t kIdlePeriodMs = 180000;
// A finger held this long on one of the child's cards asks for its answer.
constexpr int kLongPressTimer = 3;
constexpr uint32_t kLongPressMs = 600;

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
    // card table (Cards.Table.BoardBitmap, ...).
    PictureSet Bitmaps;
    Surface TileBitmap;                       // pictures::SurroundTile
    Surface IconPicture;                      // pictures::WindowIcon
    // Takes the decoded pictures (an empty one is missing: blank storage of its size).
    void LoadBitmaps(WindowPictures&& prepared);
    // The program's first window takes its sound files and pictures after
    // the set-up dialog, before it first draws (see early_loading.h); until
    // then this is set.
    bool ProgramLoadsPending = false;
    void LoadCursors();

    // Mode flags.
    bool FirstPaintPending = true;
    bool IntroDone = false;
    bool DiceMode = false;  // the game of cards' Cards.Turn.CardGameActive is the other mode flag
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
    // The mouse, the keys and a finger all play: what piled up of any of
    // them while an action ran is dropped after it.
    void FlushMouseInput() { P.FlushInput(); }

    // ===== Keys and touch (shell/input_routing.cpp, shell/keyboard_focus.*) =
    KeyboardFocus Focus{P, BoardOriginX, BoardOriginY};
    void EvKeyDown(Key key, bool shift);
    // A touch on one of the child's cards waits: lifted before kLongPressMs
    // it is a left click where it touched, held that long a right click.
    // Anywhere else a touch is a left click at once.
    void EvTouchDown(int x, int y);
    void EvTouchUp(int x, int y);
    void LongPress();
    bool PressPending = false;
    int32_t PressX = 0, PressY = 0;  // client coordinates of the pending touch
    // The last pointer position, so that a move that moves nothing (the
    // window appearing under a still mouse) does not hide the focus ring.
    bool PointerKnown = false;
    int32_t PointerX = 0, PointerY = 0;

    // ===== Screen painting (shell/paint.cpp) ================================
    void Paint();
    // Tiles and frame when the client is larger than the board; with
    // withBoard the card screen's board too, in the same pass (then true).
    bool DrawSurround(bool withBoard = false);

    // ===== The next-step sign (shell/next_step.cpp) =========================
    // Shown where the child must click when nothing else says so, after a
    // pause without a click; any click or key takes it away.
    SignPlace SignShown = SignPlace::None;
    int SignStep = 0;  // its bobbing
    bool SignTimerRunning = false;
    SignPlace SignWanted() const;  // the sign the screen's state asks for
    void HideSign();
    void RestartSignTimer();  // after the child's input: the pause starts again
    void SignTick();
    void DrawSign();
    void EndBoxFlash();  // a dice box's flash ends: at its timer or at the next input

    // ===== Sound bank (sound/sound_bank.cpp) ================================
    SoundBank Sounds;
    // Takes the sound files as read and prepares each for the platform.
    void LoadSoundBank(std::array<LoadedSound, kSoundCount>&& files);
    void PlayLoadedSound(std::string_view name);
    void PlayLoadedSoundAndWait(std::string_view name);
    void StopSound();
    void FreeSoundBank();

    // ===== Shared busy waits (board/delays.cpp) =============================
    void DelayMs(int32_t ms);

    // ===== The card game (cards/) ===========================================
    // The deck, the hands, the turn and Purla's memory, the table that shows
    // them, Purla's face and voice, her bubble and the flow of the card
    // screen; the card table's clicks, timers and paints are routed to it.
    CardScreen Cards{P, Bitmaps, Sounds, BoardOriginX, BoardOriginY, TextFont, Child, DiceMode,
                     [this] { Paint(); }, [this] { Dice.StartDiceGame(); }};

    // ===== Dice game (dice/) ==============================================
    // The rule state, the table that shows it and the flow of the dice
    // screen; the screen's clicks and paints are routed to it.
    DiceScreen Dice{P, Bitmaps, Sounds, BoardOriginX, BoardOriginY, ScriptFont,
                    [this] {
                        ComputeOriginIfLarger();
                        DrawSurround();
                    },
                    [this] { Cards.NewCardGame(); }};

    // ===== The child and the dialogs (shell/player_setup.cpp, shell/help_menu.cpp)
    // Who is playing, with his skill and level: what the card game reads.
    ChildSettings Child;
    // The children the game knows, the last who played first; the set-up
    // dialog lists them. Empty on a machine where no child has played yet.
    std::vector<ChildSettings> KnownChildren;
    // The set-up dialog on the known children (ChooseChild); the choice
    // becomes Child and goes first among KnownChildren.
    void RunPlayerSetup();
    // Puts the child first among KnownChildren, in place of one of his name.
    void RememberChild(const ChildSettings& child);
    // The help menu's last choice, checked again when it opens.
    HelpMenuChoice HelpChoice = HelpMenuChoice::None;
    void RunHelpMenu();
    void ShowHelpContents();
    void ShowAbout();
    // The parents' page for the child playing, which the help menu's "How
    // is NAME doing?" opens: OpenParentsPage (a test may put another in its
    // place).
    std::function<void()> ShowParentsPage = [this] { OpenParentsPage(); };

    // ===== The parents' page (shell/parents_route.cpp) ---------------------
    // "How is NAME doing?": the page over the board until it is closed; the
    // board is painted again after it, and what a parent chose there is
    // kept in the record and returned.
    ParentsPageResult OpenParentsPage();
    ParentsPageResult OpenParentsPage(const ParentsView& view);
    // What the page shows of the child now playing, from his record.
    ParentsView ParentsViewNow() const;

    // ===== The child's record (shell/child_record_link.cpp) =================
    // The store the program lends (null: nothing is kept, as in the tests,
    // and the game plays exactly as without one).
    record::RecordStore* Record = nullptr;
    std::unique_ptr<record::RecordKeeper> Keeper;
    // The card and dice screens feed the record from now on; today: the day
    // games are dated by. The record itself is read by LoadRecord.
    void AttachRecord(record::RecordStore& store, record::Day (*today)() = &record::Today);
    // Opens the set-up dialog on the last child who played (his name, skill
    // and level), read from the record's lines that name him: the first paint
    // calls it just before the dialog. The whole record is read later: the
    // program begins reading it once the dialog shows (RecordStore::LoadAhead),
    // and the child chosen takes it (LoadRecord, once; it waits for that
    // reading, or reads now).
    void PeekRecord();
    void LoadRecord();
    bool RecordLoaded = false;
    // The set-up dialog's choice is the child now playing: his choices are
    // kept, the deal practises from his record, and a game of cards dealt
    // before he was chosen counts as his.
    void ChildChosen();
    // The same for the first paint's choice, before the first game is shown:
    // true when his record has facts of his level to practise, so that the
    // game dealt before the dialog is dealt again (else NoteDealOnTable).
    bool ChildChosenAtStart();
    void NoteDealOnTable();
    void ChooseRecordedChild();
    // The card screen's practice deal reads the chosen child's record
    // (record/practice_standing.h); none kept for him, the plain deal.
    void ApplyPractice();
    // Saves when a game of cards or of dice ended or a child was chosen;
    // called after each handler, so never between a click and its sound.
    void SaveRecordIfWanted();
    // The quit: the game just played enters the record, and it is saved.
    void SaveRecordAtQuit();
    // Writes a change made on the parents' page (Keep a record, Practice,
    // Forget) at once, and the deal follows it; call it when the page has
    // changed the store.
    void SaveRecordNow();
};

}  // namespace pondlet

// The dialogs' transfer records and their conversion to and from the game's
// own types. The records are the packed buffers the dialog engine fills
// field by field (their layout is the dialog templates' transfer order):
// the set-up dialog's name in Windows-1252 and its radio buttons' check
// states, the help menu's check states. Nothing outside dialogs/ reads them:
// the game keeps a ChildSettings and a HelpMenuChoice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cards/child_settings.h"
#include "dialogs/help_menu_choice.h"

namespace pondlet {

#pragma pack(push, 1)
// The set-up dialog's record when it lists no known child.
struct PlayerSetupRecord {
    char PlayerName[9] = {'M', 'e', 0, 0, 0, 0, 0, 0, 0};  // Windows-1252, NUL-terminated
    uint32_t SkillChecks[3] = {1, 0, 0};  // Easy, Medium, Hard
    uint32_t LevelChecks[8] = {1, 0, 0, 0, 0, 0, 0, 0};  // MathLevel order
};
struct HelpChoiceRecord {
    uint32_t Checks[3] = {0, 0, 0};  // "Help", "About", "Change Levels"
};
#pragma pack(pop)
static_assert(sizeof(PlayerSetupRecord) == 53);
static_assert(sizeof(HelpChoiceRecord) == 12);

// --- The set-up record ------------------------------------------------------
// The record is packed: its flags are read and written by value, never bound
// by reference.

// The child's name as typed, in Windows-1252: the bytes up to the first NUL.
std::string_view PlayerNameOf(const PlayerSetupRecord& setup);
// The skill whose button is checked: Hard, else Medium, else Easy.
SkillLevel CheckedSkill(const PlayerSetupRecord& setup);
// The level the flags choose: the first flag set; when none is, AdditionTo12.
MathLevel LevelFromChecks(const PlayerSetupRecord& setup);
// Checks one skill's (level's) button and clears the others.
void CheckSkill(PlayerSetupRecord& setup, SkillLevel skill);
void CheckLevel(PlayerSetupRecord& setup, MathLevel level);

// The record as the game's type and back: the name between UTF-8 and
// Windows-1252 (characters the set cannot hold are left out, and the name is
// cut to 8 bytes).
ChildSettings ChildFromRecord(const PlayerSetupRecord& setup);
PlayerSetupRecord RecordFromChild(const ChildSettings& child);

// The whole record of a set-up dialog that lists `listed` known children:
// the name, then one check state for each child listed (the first checked
// when `firstListedChecked`), then the skills and the levels. Listing none,
// it is exactly a PlayerSetupRecord.
std::vector<uint8_t> PlayerSetupTransfer(const ChildSettings& shown, int listed, bool firstListedChecked);
// The child a closed dialog's record holds; `listed` as it was made.
ChildSettings ChildFromPlayerSetupTransfer(const std::vector<uint8_t>& record, int listed);

// --- The help menu's record -------------------------------------------------
// "How is NAME doing?" is the menu's push button of its own (see
// kParentsPageButton), not one of the record's choices.
// The first checked choice, None when none is.
HelpMenuChoice CheckedHelpChoice(const HelpChoiceRecord& record);
// The record with one choice checked (none for None or ParentsPage).
HelpChoiceRecord HelpChoiceRecordFor(HelpMenuChoice choice);

}  // namespace pondlet

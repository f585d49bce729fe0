// The dialogs' records and a typed view of them. The records are the packed
// transfer buffers the dialog engine fills field by field (their layout is
// the dialog templates' transfer order); the game reads and writes them only
// through the functions below, as a name, a skill, a math level and a choice.
#pragma once

#include <cstdint>
#include <string_view>

#include "cards/child_settings.h"

namespace pondlet {


#pragma pack(push, 1)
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

// --- The help menu's record -------------------------------------------------
enum class HelpMenuChoice { None, HelpPages, About, ChangeLevels };
// The first checked choice, None when none is.
HelpMenuChoice CheckedHelpChoice(const HelpChoiceRecord& record);

}  // namespace pondlet

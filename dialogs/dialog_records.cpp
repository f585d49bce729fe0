// Reading and writing the dialogs' records.
#include "dialogs/dialog_records.h"

#include <cstring>

namespace pondlet {

// Turns the dialogs' raw name bytes and check flags into typed values and back. SkillLevel and
// MathLevel values serve as indexes into the flag arrays, so those enums must keep the record's
// order.
std::string_view PlayerNameOf(const PlayerSetupRecord& setup) {
    // The view points into setup and must not outlive it; with no NUL it covers all 9 bytes.
    return std::string_view(setup.PlayerName, strnlen(setup.PlayerName, sizeof setup.PlayerName));
}

SkillLevel CheckedSkill(const PlayerSetupRecord& setup) {
    if (setup.SkillChecks[2] == 1) return SkillLevel::Hard;
    if (setup.SkillChecks[1] == 1) return SkillLevel::Medium;
    return SkillLevel::Easy;
}

MathLevel LevelFromChecks(const PlayerSetupRecord& setup) {
    // Any nonzero flag counts here, while the skill and help readers accept only 1.
    for (int i = 0; i < 8; ++i)
        if (setup.LevelChecks[i] != 0) return static_cast<MathLevel>(i);
    return MathLevel::AdditionTo12;
}

void CheckSkill(PlayerSetupRecord& setup, SkillLevel skill) {
    for (int i = 0; i < 3; ++i) setup.SkillChecks[i] = i == static_cast<int>(skill) ? 1 : 0;
}

void CheckLevel(PlayerSetupRecord& setup, MathLevel level) {
    for (int i = 0; i < 8; ++i) setup.LevelChecks[i] = i == static_cast<int>(level) ? 1 : 0;
}

HelpMenuChoice CheckedHelpChoice(const HelpChoiceRecord& record) {
    if (record.Checks[0] == 1) return HelpMenuChoice::HelpPages;
    if (record.Checks[1] == 1) return HelpMenuChoice::About;
    if (record.Checks[2] == 1) return HelpMenuChoice::ChangeLevels;
    return HelpMenuChoice::None;
}

}  // namespace pondlet

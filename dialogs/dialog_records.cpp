// Reading and writing the dialogs' records.
#include "dialogs/dialog_records.h"

#include <algorithm>
#include <cstring>

#include "platform/text_encoding.h"

namespace pondlet {

std::string_view PlayerNameOf(const PlayerSetupRecord& setup) {
    // The length stops at the array's end, so a record whose nine bytes hold no NUL still gives a
    // bounded name. The view points into the record and must not outlive it.
    return std::string_view(setup.PlayerName, strnlen(setup.PlayerName, sizeof setup.PlayerName));
}

SkillLevel CheckedSkill(const PlayerSetupRecord& setup) {
    // Only a state of exactly 1 counts as checked here, while LevelFromChecks takes any value but
    // 0.
    if (setup.SkillChecks[2] == 1) return SkillLevel::Hard;
    if (setup.SkillChecks[1] == 1) return SkillLevel::Medium;
    return SkillLevel::Easy;
}

MathLevel LevelFromChecks(const PlayerSetupRecord& setup) {
    for (int i = 0; i < 8; ++i)
        if (setup.LevelChecks[i] != 0) return static_cast<MathLevel>(i);
    return MathLevel::AdditionTo12;
}

void CheckSkill(PlayerSetupRecord& setup, SkillLevel skill) {
    // The skill's number is the index of its flag, so SkillLevel must keep the order of the
    // record's buttons.
    for (int i = 0; i < 3; ++i) setup.SkillChecks[i] = i == static_cast<int>(skill) ? 1 : 0;
}

void CheckLevel(PlayerSetupRecord& setup, MathLevel level) {
    for (int i = 0; i < 8; ++i) setup.LevelChecks[i] = i == static_cast<int>(level) ? 1 : 0;
}

ChildSettings ChildFromRecord(const PlayerSetupRecord& setup) {
    ChildSettings child;
    child.Name = Cp1252ToUtf8(PlayerNameOf(setup));
    child.Skill = CheckedSkill(setup);
    child.Level = LevelFromChecks(setup);
    return child;
}

PlayerSetupRecord RecordFromChild(const ChildSettings& child) {
    PlayerSetupRecord setup;
    // A new record already holds "Me"; without the clearing, the one-letter name "A" would read
    // back as "Ae".
    std::memset(setup.PlayerName, 0, sizeof setup.PlayerName);
    const std::string bytes = Utf8ToCp1252(child.Name);
    // At most 8 bytes are copied, so the ninth stays 0 and ends the name.
    std::memcpy(setup.PlayerName, bytes.data(), std::min(bytes.size(), sizeof setup.PlayerName - 1));
    CheckSkill(setup, child.Skill);
    CheckLevel(setup, child.Level);
    return setup;
}

namespace {
constexpr size_t kNameBytes = sizeof PlayerSetupRecord{}.PlayerName;
}  // namespace

std::vector<uint8_t> PlayerSetupTransfer(const ChildSettings& shown, int listed, bool firstListedChecked) {
    // A negative count is taken as none, here and when the record is read back, so both sides
    // agree on the size.
    listed = std::max(listed, 0);
    const PlayerSetupRecord head = RecordFromChild(shown);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&head);
    std::vector<uint8_t> record(bytes, bytes + kNameBytes);
    for (int i = 0; i < listed; ++i) {
        const uint32_t v = i == 0 && firstListedChecked ? 1 : 0;
        const auto* b = reinterpret_cast<const uint8_t*>(&v);
        record.insert(record.end(), b, b + 4);
    }
    // The skills and levels follow the children's flags: with two listed, 9 + 8 + 44 = 61 bytes.
    record.insert(record.end(), bytes + kNameBytes, bytes + sizeof head);
    return record;
}

ChildSettings ChildFromPlayerSetupTransfer(const std::vector<uint8_t>& record, int listed) {
    listed = std::max(listed, 0);
    PlayerSetupRecord head;
    const size_t skip = 4 * static_cast<size_t>(listed);
    // The copies below rely on this exact size; a record of another length gives a default child.
    if (record.size() != sizeof head + skip) return ChildSettings{};
    // The record is trivially copyable; its default values are only initialisers.
    std::memcpy(static_cast<void*>(&head), record.data(), kNameBytes);
    // The listed children's flags are passed over: with two listed, 44 bytes go from offset 17 to
    // offset 9.
    std::memcpy(reinterpret_cast<uint8_t*>(&head) + kNameBytes, record.data() + kNameBytes + skip,
                sizeof head - kNameBytes);
    return ChildFromRecord(head);
}

HelpMenuChoice CheckedHelpChoice(const HelpChoiceRecord& record) {
    if (record.Checks[0] == 1) return HelpMenuChoice::HelpPages;
    if (record.Checks[1] == 1) return HelpMenuChoice::About;
    if (record.Checks[2] == 1) return HelpMenuChoice::ChangeLevels;
    return HelpMenuChoice::None;
}

HelpChoiceRecord HelpChoiceRecordFor(HelpMenuChoice choice) {
    HelpChoiceRecord record;
    switch (choice) {
        case HelpMenuChoice::HelpPages: record.Checks[0] = 1; break;
        case HelpMenuChoice::About: record.Checks[1] = 1; break;
        case HelpMenuChoice::ChangeLevels: record.Checks[2] = 1; break;
        // Both leave every flag clear, so ParentsPage comes back from CheckedHelpChoice as None.
        case HelpMenuChoice::None:
        case HelpMenuChoice::ParentsPage: break;
    }
    return record;
}

}  // namespace pondlet

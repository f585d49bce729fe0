/*
 * Plays out a family's days one by one, feeding random deals and answers through the record's own
 * functions. One generator, seeded once, serves the children in turn, so the same seed and counts
 * repeat the whole record. TempFolder ties a scratch folder's life to an object.
 */
#include "support/record_samples.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "cards/math_levels.h"

namespace pondlet {

using namespace record;

record::FamilyRecord YearsOfDailyPlay(Day today, int years, int children, int gamesPerDay, unsigned seed) {
    std::mt19937 rng(seed);
    FamilyRecord family;
    const Day first = today - 365 * years;
    for (int c = 0; c < children; ++c) {
        ChildRecord& child = family.FindOrAdd("Child" + std::to_string(c + 1));
        for (Day day = first; day < today; ++day) {
            // Integer division: day offset 181 gives level 0, 182 gives 1, and the cap holds later
            // days at the last level.
            const int level = std::min(kMathLevelCount - 1, static_cast<int>((day - first) / 182));
            const MathLevel lv = static_cast<MathLevel>(level);
            const std::vector<LevelProblem> problems = LevelProblems(lv);
            auto& facts = child.FactsOf(lv);
            for (int g = 0; g < gamesPerDay; ++g) {
                auto key = [&](const LevelProblem& p) { return FactKey{static_cast<int16_t>(p.A), static_cast<int16_t>(p.B)}; };
                std::array<FactKey, 7> dealt;
                for (FactKey& k : dealt) k = key(problems[rng() % problems.size()]);
                NoteDeal(child, lv, dealt);
                for (const FactKey& k : dealt) {
                    FactTally& t = facts[k];
                    for (int ask = 0; ask < 2; ++ask) {
                        // Draws 0 to 3 are right answers; 4, 5 and 6 push a failed outcome, and 7
                        // is counted without pushing one.
                        switch (rng() % 8) {
                            case 0:
                            case 1:
                            case 2:
                            case 3: AddCount(t.RightFirst); PushOutcome(t, true); break;
                            case 4: AddCount(t.Wrong); AddWrongCard(t, key(problems[rng() % problems.size()])); PushOutcome(t, false); break;
                            case 5: AddCount(t.FishedHolding); PushOutcome(t, false); break;
                            case 6: AddCount(t.AnswerShown); PushOutcome(t, false); break;
                            default: AddCount(t.ChildAsked); break;
                        }
                    }
                }
                const int books = static_cast<int>(rng() % 8);
                child.Games.push_back(GameEntry{day, lv, static_cast<SkillLevel>(rng() % 3), books, 7 - books,
                                                static_cast<int32_t>(rng() % 46)});
            }
            if ((day - first) % 7 == 6) SummariseOldGames(child, day);
        }
        // In a five-year run of 1825 days the weekly pass last runs at offset 1819; this call
        // covers the five days after it.
        SummariseOldGames(child, today);
        child.Settings.Level = MathLevel::DivisionTo9;
    }
    // Needs at least one child, as front() of an empty container is undefined.
    family.LastChild = family.Children.front().Settings.Name;
    return family;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pondlet-record-XXXXXX").string();
    // On failure mkdtemp returns null and Path stays empty, which makes the destructor do nothing.
    if (char* made = ::mkdtemp(pattern.data())) Path = made;
}

TempFolder::~TempFolder() {
    if (Path.empty()) return;
    // Errors go to ec because an exception leaving a destructor ends the program. Links are passed
    // over below, since setting permissions would follow them out of the folder.
    std::error_code ec;
    // Folders made unreadable or unwritable by a test are opened up first.
    for (auto it = std::filesystem::recursive_directory_iterator(Path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(Path, ec);
}

}  // namespace pondlet

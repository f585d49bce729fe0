// The child's choices as the game itself keeps them: a name in UTF-8, a skill
// for Purla and a math level. The dialogs convert to and from their own
// transfer records; the rules and the child's record use only this.
#pragma once

#include <cstdint>
#include <string>

namespace pondlet {

enum class MathLevel : int32_t {
    AdditionTo12 = 0,
    SubtractionTo12,
    AdditionTo18,
    SubtractionTo18,
    MultiplicationTo5,
    DivisionTo5,
    MultiplicationTo9,
    DivisionTo9,
};
inline constexpr int kMathLevelCount = 8;

enum class SkillLevel : int32_t { Easy = 0, Medium = 1, Hard = 2 };

struct ChildSettings {
    std::string Name = "Me";  // UTF-8, at most 8 letters
    SkillLevel Skill = SkillLevel::Easy;
    MathLevel Level = MathLevel::AdditionTo12;
    bool operator==(const ChildSettings&) const = default;
};

}  // namespace pondlet

// The written form of a problem. The text goes to the platform's text code as
// UTF-8, so the true signs are used: the card font (Liberation Serif Bold,
// standing in for Times New Roman) draws the minus U+2212 as wide as "+" and
// on the same axis, where a hyphen would be short and low. Windows-1252, the
// set of the stored name, holds × and ÷ but not U+2212; no problem text is
// ever converted to it.
#include "cards/problem_text.h"

namespace pondlet {

std::string_view OperationSign(int32_t op) {
    switch (op) {
        case OpMinus: return "\u2212";
        case OpTimes: return "\u00D7";
        case OpDivide: return "\u00F7";
        default: return "+";
    }
}

namespace {
std::string Written(const Problem& problem, std::string_view space) {
    std::string text = std::to_string(problem.OperandA);
    text += space;
    text += OperationSign(problem.Op);
    text += space;
    text += std::to_string(problem.OperandB);
    return text;
}
}  // namespace

std::string ProblemText(const Problem& problem) { return Written(problem, " "); }

std::string ProblemTextTight(const Problem& problem) { return Written(problem, ""); }

std::string CardFaceText(const Problem& problem, const std::function<int(const std::string&)>& width) {
    std::string text = ProblemText(problem);
    if (width(text) > kCardLabelWidth) text = ProblemTextTight(problem);
    return text;
}

}  // namespace pondlet

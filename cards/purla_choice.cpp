// Purla's choice of the problem she asks for, and the memory it reads.
#include "cards/purla_choice.h"

#include <vector>

#include "cards/child_settings.h"
#include "cards/hand.h"

namespace pondlet {

namespace {
// The first of Purla's occupied slots, for n occupied slots (fill order 4, 3, 5, 2, 6, 1, 7).
constexpr int32_t kFirstSlot[8] = {0, 4, 3, 3, 2, 2, 1, 1};

bool IsProblem(int32_t p) { return p >= 1 && p <= 7; }

int32_t EasySlot(int32_t n, const std::function<int()>& rand) {
    if (n >= 2) return kFirstSlot[n] + rand() % n;
    return n == 1 ? 4 : 0;
}

// Among the slots, those with the most cards; of them those with the smallest
// key of their problem, and of those one at random.
template <typename Key>
int32_t MostHeld(const std::array<HandSlot, 8>& hand, const std::vector<int32_t>& slots, Key key,
                 const std::function<int()>& rand) {
    std::vector<int32_t> best;
    for (int32_t s : slots) {
        if (best.empty()) {
            best.push_back(s);
            continue;
        }
        const HandSlot& b = hand[best.front()];
        const HandSlot& h = hand[s];
        if (h.Count > b.Count || (h.Count == b.Count && key(h.Problem) < key(b.Problem))) best.assign(1, s);
        else if (h.Count == b.Count && key(h.Problem) == key(b.Problem)) best.push_back(s);
    }
    if (best.empty()) return 0;
    if (best.size() == 1) return best.front();
    return best[rand() % static_cast<int>(best.size())];
}

int32_t SlotHolding(const std::array<HandSlot, 8>& hand, int32_t problem) {
    for (int32_t s = 1; s <= 7; ++s)
        if (hand[s].Count > 0 && hand[s].Problem == problem) return s;
    return 0;
}
}  // namespace

void ForgetTable(PurlaMemory& m) { m = PurlaMemory{}; }

void NoteChildAsked(PurlaMemory& m, int32_t problem) {
    if (!IsProblem(problem)) return;
    m.ChildRequests = {problem, m.ChildRequests[0], m.ChildRequests[1]};
    ++m.Requests;
    m.LastAskedAt[problem] = m.Requests;
    m.ChildHoldsSince[problem] = m.Requests;
    m.ChildLacks[problem] = 0;
}

void NotePurlaAsked(PurlaMemory& m, int32_t problem) {
    if (!IsProblem(problem)) return;
    ++m.Requests;
    m.LastAskedAt[problem] = m.Requests;
    m.JustAnswered = 0;
}

void NoteChildHandedOver(PurlaMemory& m, int32_t problem) {
    if (!IsProblem(problem)) return;
    m.JustAnswered = problem;
    m.ChildHoldsSince[problem] = 0;
    m.ChildLacks[problem] = 1;
    m.LackedAt[problem] = ++m.LackNotes;
}

void NoteChildShowed(PurlaMemory& m, int32_t problem) {
    if (!IsProblem(problem)) return;
    m.ChildHoldsSince[problem] = m.Requests > 0 ? m.Requests : 1;
    m.ChildLacks[problem] = 0;
}

void NoteChildDenied(PurlaMemory& m, int32_t problem) {
    if (!IsProblem(problem)) return;
    m.JustAnswered = problem;
    m.ChildHoldsSince[problem] = 0;
    m.ChildLacks[problem] = 1;
    m.LackedAt[problem] = ++m.LackNotes;
}

void NoteChildDrew(PurlaMemory& m) {
    m.ChildLacks.fill(0);
    m.JustAnswered = 0;
}

int32_t ChoosePurlaSlot(SkillLevel skill, const std::array<HandSlot, 8>& hand, int32_t slotsUsed,
                        const PurlaMemory& m, const std::function<int()>& rand) {
    // Easy draws exactly the random number it always has, whatever the hand.
    if (skill == SkillLevel::Easy) return EasySlot(slotsUsed, rand);

    std::vector<int32_t> held;
    for (int32_t s = 1; s <= 7; ++s)
        if (hand[s].Count > 0 && IsProblem(hand[s].Problem)) held.push_back(s);
    if (held.empty()) return 0;
    if (held.size() == 1) return held.front();

    if (skill == SkillLevel::Medium) {
        // The problem he has just handed over or said he lacks is a sure miss, and
        // asking for it at once sounds as if she had not listened. Just handed
        // over, it is mostly also the one she holds most of.
        for (int32_t p : m.ChildRequests)
            if (const int32_t s = IsProblem(p) && p != m.JustAnswered ? SlotHolding(hand, p) : 0) return s;
        std::vector<int32_t> open;
        for (int32_t s : held)
            if (hand[s].Problem != m.JustAnswered) open.push_back(s);
        return MostHeld(hand, open, [](int32_t) { return 0; }, rand);
    }

    // Hard: what the child is known to hold, the latest seen first.
    int32_t known = 0;
    for (int32_t s : held)
        if (m.ChildHoldsSince[hand[s].Problem] > (known ? m.ChildHoldsSince[hand[known].Problem] : 0)) known = s;
    if (known) return known;
    std::vector<int32_t> open;
    for (int32_t s : held)
        if (!m.ChildLacks[hand[s].Problem]) open.push_back(s);
    if (!open.empty()) return MostHeld(hand, open, [&](int32_t p) { return m.LastAskedAt[p]; }, rand);
    // He is known to lack all of them, yet she has to ask for one: the one he
    // said he lacked longest ago. Asking at once for what he has just denied
    // would sound as if she had not listened; the most held often is that one.
    int32_t oldest = held.front();
    for (int32_t s : held)
        if (m.LackedAt[hand[s].Problem] < m.LackedAt[hand[oldest].Problem]) oldest = s;
    return oldest;
}

}  // namespace pondlet

// What Purla asks for at each skill, and what she has seen and heard at the
// table to choose it by.
//
// The memory holds only what a player at the table could know of the child's
// cards: the problems he asked for (a request shows he holds the problem),
// the cards he handed over or showed, the problems he said he does not hold,
// and the moment he draws an unseen card. The choice reads this memory and
// Purla's own hand, never the child's hand or the deck.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace pondlet {

struct HandSlot;
enum class SkillLevel : int32_t;

struct PurlaMemory {
    // The child's last three requests, the most recent first; 0 where none.
    std::array<int32_t, 3> ChildRequests{};
    // Per problem 1..7: the request number at which the child was last seen to
    // hold it (asked for it or showed a card of it); 0 when not known to.
    std::array<int32_t, 8> ChildHoldsSince{};
    // Per problem: he said Go Fish to it or handed it over, and has not drawn since.
    std::array<uint8_t, 8> ChildLacks{};
    // Per problem: the request number at which either side last asked for it; 0 never.
    std::array<int32_t, 8> LastAskedAt{};
    // Per problem: when he last handed it over or said he lacks it, counted by
    // LackNotes (each such answer counts one); 0 never.
    std::array<int32_t, 8> LackedAt{};
    int32_t LackNotes = 0;
    // The problem the child has just handed over or said he lacks, until her next
    // request or his next draw; 0 none.
    int32_t JustAnswered = 0;
    int32_t Requests = 0;  // requests heard so far, by either side
};

// A new deal: nothing seen yet.
void ForgetTable(PurlaMemory& m);
// The child asks for a problem: he holds it.
void NoteChildAsked(PurlaMemory& m, int32_t problem);
// Purla asks for a problem.
void NotePurlaAsked(PurlaMemory& m, int32_t problem);
// The child hands his cards of the asked problem over: he holds none now.
void NoteChildHandedOver(PurlaMemory& m, int32_t problem);
// The child answers with a card of another problem: he holds that one.
void NoteChildShowed(PurlaMemory& m, int32_t problem);
// The child says Go Fish to her request: he holds none of it.
void NoteChildDenied(PurlaMemory& m, int32_t problem);
// The child draws an unseen card: any problem he lacked he may hold now.
void NoteChildDrew(PurlaMemory& m);

// The slot of Purla's hand (1..7) she asks for, 0 when her hand is empty.
// slotsUsed is the number of her occupied slots; rand is the game's random source.
//  Easy:   a slot at random among the occupied ones.
//  Medium: the most recent of the child's last three requests that she holds,
//          else the problem she holds most cards of, ties at random; never, at once,
//          the problem he has just handed over or said he lacks.
//  Hard:   a problem the child is known to hold (the latest seen first), else the
//          problem she holds most of, leaving out those he is known to lack until he
//          draws; ties go to the problem asked for longest ago, then at random. When
//          he is known to lack every one she holds, the one he said he lacked longest
//          ago: never the one he has just handed over or denied.
int32_t ChoosePurlaSlot(SkillLevel skill, const std::array<HandSlot, 8>& hand, int32_t slotsUsed,
                        const PurlaMemory& m, const std::function<int()>& rand);

}  // namespace pondlet

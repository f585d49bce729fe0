/*
 * Turns a child's stored record into the plain ParentsView that the page draws, without changing
 * the store. The child is looked up by name; when there is no store or no such child, a blank
 * record with the given settings stands in, so the same steps serve both cases. Standings are
 * gathered by operands first, and BuildFactGrid then asks for them problem by problem. The status
 * is settled last, because it can override a switch copied from the record.
 */
#include "parents/record_view.h"

#include <map>
#include <utility>

namespace pondlet {

namespace {

// Any standing other than the two named counts as not met yet.
FactState StateOf(record::Standing s) {
    switch (s) {
        case record::Standing::Known: return FactState::Known;
        case record::Standing::Practising: return FactState::Practising;
        default: return FactState::NotMetYet;
    }
}

// The level's problem of a record's fact.
bool ProblemOf(MathLevel level, const record::FactKey& key, LevelProblem& out) {
    // The key is matched by its operands within the given level. Without a match, out stays
    // untouched, so the caller must look at the result.
    for (const LevelProblem& p : LevelProblems(level))
        if (p.A == key.A && p.B == key.B) {
            out = p;
            return true;
        }
    return false;
}

}  // namespace

std::string DayLabel(record::Day day) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string text = record::DayText(day);  // "2027-01-02"
    // The fixed positions cut out below need the full ten characters; other lengths give an empty
    // label.
    if (text.size() != 10) return "";
    // stoi drops the leading zeros: "2027-01-02" gives month 1 and day 2, so the label is "2 Jan".
    const int month = std::stoi(text.substr(5, 2)), dayOfMonth = std::stoi(text.substr(8, 2));
    if (month < 1 || month > 12) return "";
    return std::to_string(dayOfMonth) + " " + kMonths[month - 1];
}

ParentsView ParentsViewFromRecord(const record::RecordStore* store, const ChildSettings& settings, record::Day today) {
    ParentsView v;
    v.ChildName = settings.Name;
    v.Level = settings.Level;
    record::ChildRecord none;
    none.Settings = settings;
    const record::ChildRecord* found = store ? store->Child(settings.Name) : nullptr;
    // Refers to the stored record without copying it; none is declared outside the choice so that
    // it lives as long as the reference.
    const record::ChildRecord& child = found ? *found : none;

    std::map<std::pair<int, int>, record::Standing> standing;
    for (const record::FactStandingView& f : record::FactStandings(child, settings.Level))
        standing[{f.Key.A, f.Key.B}] = f.State;
    v.Grid = BuildFactGrid(settings.Level, [&](const LevelProblem& p) {
        const auto it = standing.find({p.A, p.B});
        return it == standing.end() ? FactState::NotMetYet : StateOf(it->second);
    });

    const std::vector<record::WeekPlay> weeks = record::WeeksPlayed(child, today, kParentsWeeks);
    // The last weeks at the right; a week the record does not name keeps its label from the calendar.
    for (int i = 0; i < kParentsWeeks; ++i) v.Weeks[i].Label = DayLabel(record::WeekOf(today) - 7 * (kParentsWeeks - 1 - i));
    const size_t shown = std::min<size_t>(weeks.size(), kParentsWeeks);
    // Lines up the ends of both lists: three weeks fill slots 5, 6 and 7 of eight, and the earlier
    // slots keep zero games.
    for (size_t i = 0; i < shown; ++i) {
        const record::WeekPlay& w = weeks[weeks.size() - shown + i];
        WeekGames& out = v.Weeks[kParentsWeeks - shown + i];
        out.Label = DayLabel(w.Week);
        // The cap keeps the unsigned count within int32_t.
        out.Played = static_cast<int32_t>(std::min<uint32_t>(w.Played, 1000000));
        out.Won = static_cast<int32_t>(std::min<uint32_t>(w.Won, w.Played));
    }
    for (const record::DiceScore& d : record::RecentDiceScores(child, kParentsDiceScores)) v.DiceScores.push_back(d.Score);
    for (const record::FactStandingView& f : record::FactsToPractise(child, settings.Level, kParentsPractiseNext)) {
        LevelProblem p;
        // A fact that is no problem of this level is dropped, so the list may be shorter than
        // asked for.
        if (ProblemOf(settings.Level, f.Key, p)) v.PractiseNext.push_back(p);
    }

    v.KeepRecord = child.KeepRecord;
    v.Practice = child.Practice;
    // The order sets which state wins. The missing store comes first, so the later branches can
    // use the pointer; a kept-aside record is reported even when the child's switch is off. If no
    // branch applies, Status keeps its default, Kept.
    if (!store || store->State() == record::StoreState::NoStore) {
        v.Status = RecordStatus::CannotWrite;
        v.StatusNote = "Purla cannot remember: there is no home folder to keep a record in. The game plays on.";
        // Overrides the value copied from the record above, so the switch shows off when there is
        // no store.
        v.KeepRecord = false;
    } else if (store->State() == record::StoreState::CannotRemember) {
        v.Status = RecordStatus::CannotWrite;
    } else if (!store->KeptAsideAs().empty()) {
        v.Status = RecordStatus::KeptAside;
        v.KeptAsideAs = store->KeptAsideAs();
    } else if (!child.KeepRecord) {
        v.Status = RecordStatus::Off;
    }
    // The store's own words, when it has some, say more than ours.
    if (store && !store->StatusText().empty()) v.StatusNote = store->StatusText();
    return v;
}

}  // namespace pondlet

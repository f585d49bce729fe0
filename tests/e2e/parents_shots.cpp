// Renders the parents' page over the real card table with the real pictures
// and fonts, for made-up children (new, after one game, after fifty games)
// at every level, as binary PPM files at the board's size and at twice it
// (the window's crisp 2x), into OUT_DIR: parents-<case>-<level>-<1x|2x>.ppm.
//
// The README's picture docs/screenshots/parents-page.png is parents-fifty-add18-1x.
//
// Usage: e2e_parents_shots OUT_DIR   (runs on SDL's dummy video driver)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dice_fixture.h"
#include "parents/parents_page.h"
#include "support/parents_fake_data.h"
#include "support/real_text_platform.h"
#include "shot_tool.h"

namespace {

using namespace pondlet;

const char* LevelTag(MathLevel level) {
    static const char* const kTags[] = {"add12", "sub12", "add18", "sub18", "mul5", "div5", "mul9", "div9"};
    return kTags[static_cast<int>(level)];
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    if (!shots::StartShots(argc, argv, out)) return 2;

    dicetest::DriverOn<RealTextPlatform> g;
    g.Start();
    TPondletWindow& w = g.W();
    w.Paint();
    Surface board(kBoardWidth, kBoardHeight);
    BitBlt(board, 0, 0, kBoardWidth, kBoardHeight, g.P.Screen(), w.BoardOriginX, w.BoardOriginY);

    constexpr int64_t kNow = 1798800000;  // Friday, 1 January 2027
    bool ok = true;
    auto shoot = [&](const std::string& name, const ParentsView& view, auto&& adjust) {
        ParentsPage page(g.P, view, &w.IconPicture);
        adjust(page);
        Surface shot(kBoardWidth, kBoardHeight);
        page.Draw(shot, 0, 0, board);
        for (int scale : {1, 2}) {
            const std::string file = out + "/parents-" + name + "-" + std::to_string(scale) + "x.ppm";
            if (!shots::WriteShot("e2e_parents_shots", file, shot, scale)) ok = false;
        }
    };
    auto asIs = [](ParentsPage&) {};
    for (int l = 0; l < kMathLevelCount; ++l) {
        const auto level = static_cast<MathLevel>(l);
        const ChildSettings child{"Lena", SkillLevel::Easy, level};
        shoot(std::string("new-") + LevelTag(level), FakeNewChild(child, kNow), asIs);
        shoot(std::string("one-") + LevelTag(level), FakeAfterOneGame(child, kNow), asIs);
        shoot(std::string("fifty-") + LevelTag(level), FakeAfterGames(child, kNow), asIs);
    }
    // The longest name, the record's troubles, a switch changed, the pointer on a fact.
    const ChildSettings wide{"WWWWWWWW", SkillLevel::Hard, MathLevel::MultiplicationTo9};
    ParentsView unwritable = FakeAfterGames(wide, kNow);
    unwritable.Status = RecordStatus::CannotWrite;
    shoot("cannot-write", unwritable, [](ParentsPage& p) { p.Focus = ParentsButton::Forget; });
    ParentsView aside = FakeNewChild({"Lena", SkillLevel::Easy, MathLevel::SubtractionTo18}, kNow);
    aside.Status = RecordStatus::KeptAside;
    aside.KeptAsideAs = "children.txt.unreadable-2027-01-02";
    shoot("kept-aside", aside, asIs);
    shoot("switched-off", FakeAfterGames({"Lena", SkillLevel::Easy, MathLevel::AdditionTo18}, kNow),
          [](ParentsPage& p) {
              p.KeepRecord = false;
              p.HoverRow = 8;
              p.HoverColumn = 7;
          });
    return ok ? 0 : 1;
}

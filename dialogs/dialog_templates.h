// The dialog templates bound into the program: the player set-up dialog (101)
// and the help menu (104), every control with its place in dialog units.
#pragma once

#include <string_view>
#include <vector>

#include "cards/child_settings.h"
#include "dialog_engine/dialog_template.h"

namespace pondlet {

// The controls' ids.
constexpr int kSetupNameId = 101;
constexpr int kSetupSkillIds[3] = {112, 113, 114};  // SkillLevel order
constexpr int kSetupLevelIds[8] = {115, 116, 107, 108, 109, 110, 111, 117};  // MathLevel order
constexpr int kSetupFirstKnownChildId = 120;  // then 121, ... for the children listed
constexpr int kHelpChoiceIds[3] = {102, 103, 105};  // "Help", "About", "Change Levels"
constexpr int kParentsPageButton = 106;  // "How is NAME doing?": closes the menu with this id

// The most known children the set-up dialog lists (the last who played).
constexpr int kMostChildrenListed = 5;

// The set-up dialog listing no known child.
const DialogTemplate& PlayerSetupDialog();  // 101 "Enter Player Name"
// The set-up dialog listing the first kMostChildrenListed of the known
// children; checking one fills in his name, skill and level.
DialogTemplate PlayerSetupDialogFor(const std::vector<ChildSettings>& knownChildren);
// How many of these children the dialog lists.
int ChildrenListed(const std::vector<ChildSettings>& knownChildren);

// The help menu for the child playing, whose name its parents' page button says.
DialogTemplate HelpMenuDialogFor(std::string_view childName);
const DialogTemplate& HelpMenuDialog();  // 104 "Help", for "Me"

}  // namespace pondlet

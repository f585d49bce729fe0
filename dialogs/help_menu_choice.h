// What the help menu was closed with.
#pragma once

namespace pondlet {

enum class HelpMenuChoice { None, HelpPages, About, ChangeLevels, ParentsPage };

}  // namespace pondlet

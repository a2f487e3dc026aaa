// kel_demo sorties: the revision balance of dossier "DEMO" with its cycles, through the revision workspace's own
// code, without a window.
#pragma once

#include <filesystem>
#include <string>

namespace kel::demo {

// With the dossier open: its revision settings entered as in the dossier's parameters window (1DEMOin gives
// none): revision date 31/12/2024, the exercise's end, and revision journal "SI" "Situation et inventaire" (of
// the nature the reversed year-end entries need, made when missing), on which the year-end assistants post.
void ParametrerRevision();

// With the dossier open (its firm's cycles put in place by examples/CYCLES_REVISION.sql before it was opened):
// the balance classified by cycle, the treasury cycle "A" revised account by account and validated as a
// reviewer does it in the revision window (collaborator "DEMO"), then the balance statement of the window read
// line by line and the progress of each cycle (its revised accounts out of its accounts, as the situation
// panel's bar gives them) written to revision-balance.txt. Returns the summary line's value. A run on a
// dossier already revised gives the same file.
std::string ReviserBalance(const std::filesystem::path& Sorties);

// With the dossier open (the firm's guide chapter "T" from examples/GUIDE_REVISION.sql): the revision guide of the
// exercise generated on that chapter at level 1 as the guide window generates it, its question T01 answered yes
// (which brings its follow-up), then the guide's rows in their order written to revision-guide.txt. The guide is
// generated without a connected collaborator: the commons' collaborators carry no level, which the generation
// requires of a connected one. A second run finds the same rows. Returns the summary line's value.
std::string GenererGuideRevision(const std::filesystem::path& Sorties);

}  // namespace kel::demo

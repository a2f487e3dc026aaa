// The plain layouts of the VAT return and instalment pages, for a page whose official layout is not installed in
// the statements folder: one A4 page under the page's name, its title and period, and the boxes the page stands
// for (the form's operations on its first page; the gross VAT, the deductible VAT and the totals the return
// carries on its second; the annex lines on its third; the refund request's, the TIC annex's and the 3310-A
// annex's own boxes on theirs; the instalment notices' boxes the instalment generator writes and reads, the 3514's
// refund button beside its refund amount), each with the label of its line when the form has one, else its code.
// Written again at each call into the user's temporary folder; the official layouts' own totals are not
// computed there. Main thread.
#pragma once

#include <string>
#include <vector>

#include "reports/U_FormatVRE.h"

namespace kel {

// A box of a plain page: its code (field, ";", reference), its label, the tab level it is given.
struct TCaseModeleTVA {
  std::string Code;
  std::string Libelle;
  TNiveauTab Niveau = ntModif;
};

// A linked action of a plain page: the button's caption and instruction, beside the box it follows (empty: at the
// page's foot).
struct TBoutonModeleTVA {
  std::string Libelle;
  std::string Instructions;
  std::string Apres;
};

// The boxes and buttons of the plain page of that name, in the order they are drawn; for a page name it does not
// know, none.
std::vector<TCaseModeleTVA> CasesModeleTVA(const std::string& Page);
std::vector<TBoutonModeleTVA> BoutonsModeleTVA(const std::string& Page);
// The plain layout of the page written (its folder made) and its path: "<temporary folder>/modeles_tva/<Page>.vre".
// A write failure raises the layout engine's error.
std::string EcrireModeleTVA(const std::string& Page);

}  // namespace kel

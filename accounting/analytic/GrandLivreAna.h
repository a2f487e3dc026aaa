// The analytic general ledger's work table TMP_GL_ANA of the temporary database: every analytic split of the
// entry lines of the accounts chosen (customers, suppliers, general accounts, each by bounds or by a list),
// within a period, over the current and the archived exercises alike, filtered by section and by how
// lettered lines are treated, with its section labels and display text; sorted by section then account, or
// by account then section. The checks of the selection. No window (the selection window drives it); every
// typed code reaches SQL as a text literal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// "Avec les écritures lettrées", in the order of the radio group.
enum TLettrageGrandLivreAna { lgaNonSaufSupPeriode = 0, lgaOui = 1, lgaNon = 2, lgaNonSaufPartiel = 3 };

struct TGroupeGrandLivreAna {
  bool Coche = false;
  bool Liste = false;
  std::string Debut, Fin;
  std::string Comptes;  // the list mode's text, codes cut at ";" and line breaks
};

struct TSelectionGrandLivreAna {
  std::array<TGroupeGrandLivreAna, 3> Groupes;  // customers, suppliers, general accounts
  TDateTime Debut = 0, Fin = 0;
  std::string N1, N2, N3;  // the section frame's choices ("*", "?", "[", "]" as wildcards)
  TLettrageGrandLivreAna Lettrage = lgaNon;
  bool ParSection = true;
  // Unticked: no running balance column; each footer tells its balance on a second line instead.
  bool SoldeProgressif = true;
};

// The codes of a list mode's text, cut at ";" and line breaks, blanks dropped.
std::vector<std::string> CodesListeComptesAna(const std::string& Liste);

// The first check that fails, as its message (Confirmation true for the one shown with the confirmation
// icon); empty when the table may be built.
std::string VerifierSelectionGrandLivreAna(const TSelectionGrandLivreAna& Selection, bool& Confirmation);
// The preview's own limit: an end after the start of exercise N plus 36 months.
bool FinAuDelaDeNPlus3(TDateTime Fin);

// The statement of one pass: the current tables, or the archives.
std::string RequeteGrandLivreAna(const TSelectionGrandLivreAna& Selection, bool Archives);

// TMP_GL_ANA dropped, made again and filled; Attente (may be null) advances by one per row read. The rows
// kept.
int ConstruireGrandLivreAna(const TSelectionGrandLivreAna& Selection, TAttente* Attente);

}  // namespace kel

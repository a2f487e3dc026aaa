// The change of the date and/or the journal of stored entries, or their copy, without windows: the checks before
// the work, the moves by the local generator, the copies by a direct generator, the journal's last period and
// piece, and the due dates brought back after the entry's new date. The window is entries/forms/qt/F_ModifDteJnl.h.
// Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Conversions.h"

namespace kel {

// What the window asks for.
struct TModifDteJnl {
  std::vector<int32_t> Codes;  // the entries, in order
  bool ListeDonnee = false;    // the window was given a list rather than one entry
  std::string Journal;         // the target journal
  bool ModifierDate = true;
  int32_t Jour = 0;            // day mode's day; 0 in month mode (each line keeps its day)
  int32_t Mois = 0, Annee = 0;
  bool ModifierPiece = false, ModifierFacture = false, ModifierLibelle = false, ModifierDevise = false;
  std::string Piece, Facture, Libelle, Devise;  // Devise: the currency letter
  bool Copie = false, Inversion = false;
  bool AppelDepuisSaisieOCR = false;
};

// The due date D of a line dated O before its move and N after it (see the window's header): moved by the months
// the line moved, a month's last day staying the last one; in the same month its day follows N's when it was O's or
// before N's; never before N.
TDateTime DecalerDateEcheance(TDateTime D, TDateTime N, TDateTime O);

// The day of a copied line of day Jour in month MoisSource/AnneeSource landing in MoisCible/AnneeCible: the month's
// last day when the day does not exist there or was the last day of its own month.
int32_t JourLigneCopie(int32_t Jour, int32_t AnneeSource, int32_t MoisSource, int32_t AnneeCible, int32_t MoisCible);

// The checks of the OK, each with its message or question, false when the work must not run: first, for a move,
// the entries neither validated nor being edited (a copy never looks at them); then, once the journal and the date
// typed are read, the new date (supervised accounts, company lock, blocked journal, reconciled lines moving off
// their date for a move, the date's own check), skipped when the date is not changed.
bool ControlerVerrousModifDteJnl(const TModifDteJnl& Demande);
bool ControlerDateModifDteJnl(const TModifDteJnl& Demande);

// Copies entry EcrCode to the target journal and period (Annee, Mois): the new entry's code; a posting that fails is
// cancelled, nothing of the copy left, and EGestion says so.
int32_t CopierEcritureDateJnl(int32_t EcrCode, const TModifDteJnl& Demande, int32_t Annee, int32_t Mois);

// The work once checked: each entry moved or copied, the journal's last period and piece, then the due-date question.
// Progression, when set, is called once per entry.
void ExecuterModifDteJnl(const TModifDteJnl& Demande, const std::function<void()>& Progression = nullptr);

}  // namespace kel

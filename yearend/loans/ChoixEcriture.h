// The choice of the entries a loans or leasing run generates, without its window: the choice table (one row per
// month of the due dates offered, in the temporary database), the action chosen for each month, the journal of
// the due-date entries checked and kept in the assistant's settings, and the generation through the host's
// callbacks, each run as the work of its wait window. The host fills the table through its loading callback
// (AjouterDate once per due date) and writes the entries in the others; the entry choice window shows this and
// its buttons call it, and the reconciliation and the mass generation use it without the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/TAttente.h"

namespace kel {

enum TActionChoisie : uint8_t { tacRien = 0, tacCreer = 1, tacSupprimer = 2 };

// One month of the choice table.
struct TPeriodeChoix {
  int32_t Code = 0, Mois = 0, Annee = 0;
  TActionChoisie Action = tacRien;
  int32_t EcrCode = 0;
  bool RuptureExercice = false;
  TDateTime LeRapp = 0;
};

class TChoixEcriture {
public:
  // TableTmpChoixEcriture: the choice table's name in "DB_TEMP"; TableParamJournal: the settings table (in
  // "DB_D_REVISION") whose first row keeps the journal in JNL_CODE.
  TChoixEcriture(std::string TableTmpChoixEcriture, std::string TableParamJournal);

  std::string FTableTmpChoixEcriture;
  std::string FTableParamJournal;
  // The generation back-end's table number, to count the pending entries.
  std::string FNumeroTableTmp;
  int32_t FNumEcrFinAnnee = 0;
  std::vector<std::string> FListeExtraComptable;
  bool FGenererFinAnnee = true;
  bool FControlerJournal = true;
  bool FPreparationGeneration = false;

  // The journal typed (upper case, 4 characters at most) and the three boxes.
  const std::string& JnlCodeEch() const { return FJnlCodeEch; }
  void SetJnlCodeEch(const std::string& Valeur);
  bool CocheEcritureFinAnnee = true;
  bool CocheExtraComptable = true;
  bool CocheInclureNP1 = false;

  // The wait windows whose works are the host's callbacks (title "Patientez"); an unset work is no callback.
  TAttente AttenteChargement{"AttenteChargement"};
  TAttente AttenteEcheance{"AttenteEcheance"};
  TAttente AttenteFinAnnee{"AttenteFinAnnee"};
  TAttente AttenteExtraComptable{"AttenteExtraComptable"};
  // The journal chooser of the window: the code chosen, empty when none was. Unset: no chooser (no journal).
  std::function<std::string()> ChoisirJournal;

  // Rebuilds the table through the loading callback; true when it holds a row, false without callback.
  bool ChargerPeriode();
  // One due date: a row for its month unless the month is there already.
  void AjouterDate(int32_t NumEcr, bool RuptureExercice, TDateTime Date);
  // The revision date, or twelve months after it when the next exercise's due dates are included.
  TDateTime DateFinPeriode() const;
  // The rows in year and month order.
  std::vector<TPeriodeChoix> Periodes() const;
  // The action of one month's row; of every row ("Supprimer" only where an entry exists, "Rien" elsewhere).
  void ChoisirAction(int32_t Annee, int32_t Mois, TActionChoisie Action);
  void ChoisirActionPourTous(TActionChoisie Action);

  // The journal is set and exists; AvecMessage: the reason is shown as a warning and the chooser offered (true
  // when a journal was chosen).
  bool ControlerJournal(bool AvecMessage);
  // Keeps the journal in the settings table (only when it is checked and set).
  void EnregistrerJournal();

  // Before showing: false after the information when there is no month and no year-end entry to make.
  bool PreparerAffichage();
  // "&OK": the question on the reconciled entries (declined: nothing generated), then the generation unless
  // preparing; false when the dialog must stay open (no valid journal for the due dates).
  bool Valider();
  // The due dates (with the journal checked and kept), the year-end entry, the extra-accounting values; false
  // when the due dates had no valid journal (nothing run).
  bool GenererEcriture();
  // The reconciliation's run without the window: every month (next exercise's included) created into the
  // pending tables with the "#DAZ" journal left unchecked, the year-end entry made, no extra-accounting value;
  // the journal is checked again afterwards.
  void GenererPourRapprochement();
  // After OK: the information when nothing is pending, nothing deleted and not preparing.
  void SignalerRienAGenerer() const;
  // On closing: the journal kept when it is valid.
  void Fermer();

  // The year-end entry and the extra-accounting values already stored, their text and their deletion (after
  // the question; true when deleted).
  bool EcritureFinAnneeExiste() const;
  bool ExtraComptablesExistent() const;
  std::string TexteExtraComptables() const;
  bool SupprimerEcritureFinAnnee();
  bool SupprimerExtraComptables();

private:
  int32_t CompterActions() const;
  std::string PrefixeReference() const;
  std::string FJnlCodeEch;
};

}  // namespace kel

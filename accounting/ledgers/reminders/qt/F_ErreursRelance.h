// The accounts a reminder run will not remind, after the selection (their third parties missing or ambiguous) or
// before e-mailing (no address): the user prints the list, goes on without them or stops. Main thread.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/ErreursRelanceRapport.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"

namespace kel {

class TMasqueDocument;
class TQuickRep;

class TFormErreurRelance : public QDialog {
  Q_OBJECT
public:
  explicit TFormErreurRelance(QWidget* Parent = nullptr);
  // The rows and the list's print; ProvenanceEdition after the selection, false before e-mailing.
  void Remplir(const std::vector<TErreurRelance>& Erreurs, bool ProvenanceEdition, TReferenceRelance Reference,
               const TSelectionRelance* Selection, const std::string& FiltreErreurs, TDateTime DateDeb, TDateTime DateFin);
  // Shows the list's print; a preview by default.
  std::function<void(TQuickRep&)> Apercu;
  // The selection's criteria for the print's document name; given by Remplir from the selection when there is one.
  std::function<void(TMasqueDocument&)> ChargerCodeMasque;
  // After "&Tiers" opened the account's third party card: true when the account can now be reminded, and its
  // row goes. Without it the rows stay.
  std::function<bool(const std::string& Compte)> Reverifier;
  // "&Tiers": the selected account's third party card, then the account checked again.
  void BitBtnTiersClick();

  QLabel *LabelLigne1, *LabelLigne2, *LabelLegende;
  QTableWidget* StringGridCompte;
  QPushButton *BitBtnTiers, *BitBtnImprimer, *BitBtnContinuer, *BitBtnFermer;

private:
  bool FProvenanceEdition = true;
  TReferenceRelance FReference = rrTiers;
  TErreursRelanceRapport FRapport;
};

}  // namespace kel

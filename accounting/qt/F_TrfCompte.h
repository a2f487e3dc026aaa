// "Transfert de compte et notes" on Qt 6 Widgets: the entries of one account (the origin, set by the caller)
// moved to the account the user types, with the account's notes and, for customer accounts, the doubtful
// receivables of the revision database. OK runs the refusals in order (each keeps the window open on the
// destination), the questions on third parties and periodic charges (No closes it without change), the entry
// account check on the destination, then the move of entries/validation/TransfertCompte.h and the receivables
// of accounting/ControlesTransfertCompte.h. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

class TKELTable;

class TFormTrfCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTrfCompte(QWidget* Parent = nullptr);
  ~TFormTrfCompte() override;

  // The origin set and the window prepared as it shows (what AfficherFeuille does before showing).
  void Preparer(const std::string& CptCode);
  // Prepares the window on the origin and shows it modally; the modal result.
  int AfficherFeuille(const std::string& CptCode);

  const std::string& CptCode() const { return FCptCode; }
  // The scope of the move (1 "Années antérieures", 2 "N et N + 1", both may be set).
  int32_t Portee() const;
  // The notes mode of the move, from the list: transfer, do not transfer, copy.
  int32_t ModeNotes() const;
  // Shows or hides the root warning for the two codes.
  void MajAvertissementRacines();
  // The OK action.
  void Valider();

  QLabel* LabelCptOrigine;
  QLabel* LabelLibOrigine;
  TEditCompte* EditCompte;
  QLabel* LabelLibDestination;
  QLabel* LabelAvertissement;
  QCheckBox* CheckBoxNN1;
  QCheckBox* CheckBoxAnterieures;
  QComboBox* ComboNotes;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;

private:
  void Refuser(const std::string& Message);
  // The third party of the account: true with its code (0 when it has none), false when the user cancelled
  // the choice among several.
  bool TiersDuCompteChoisi(const std::string& Compte, const std::string& Message, int32_t& TierCode);

  std::string FCptCode;
  std::unique_ptr<TKELTable> FTableCompte;
  std::unique_ptr<TKELTable> FTableTiers;
};

}  // namespace kel

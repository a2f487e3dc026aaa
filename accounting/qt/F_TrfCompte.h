// "Transfert de compte et notes" on Qt 6 Widgets: the entries of one account (the origin, set by the caller)
// moved to the account the user types, with the account's notes and, for customer accounts, the doubtful
// receivables of the revision database. OK runs the refusals in order (each keeps the window open on the
// destination), the questions on third parties and periodic charges (No closes it without change), the entry
// account check on the destination, then the move of entries/validation/TransfertCompte.h and the receivables
// of accounting/ControlesTransfertCompte.h; a notes window open on the destination is closed before the move and
// opened again on it afterwards. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

class TKELTable;

// The account notes windows, which lie above this window: Fermer closes the one open on an account (true when
// one was open), Ouvrir opens it on an account and exercise (0 N, 10 N+1). Filled by the program.
struct TNotesCompteTransfert {
  std::function<bool(const std::string& Compte)> Fermer;
  std::function<void(const std::string& Compte, int Exercice)> Ouvrir;
};
void DefinirNotesCompteTransfert(TNotesCompteTransfert Notes);
const TNotesCompteTransfert& NotesCompteTransfert();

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
  // The destination's "...": the chooser on the non-collective accounts; the chosen code in the edit.
  void RechercherCompte();

  QLabel* LabelCptOrigine;
  QLabel* LabelLibOrigine;
  TEditCompte* EditCompte;
  QPushButton* BtnRechercheCompte;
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

// The bank complement to reverse on Qt 6 Widgets: the recap of the bank accounts (TFormASCBCRecap, their balance
// before complement and theoretical balance, the accounts holding rows marked), the entry of one account's rows
// (TFormASCBCDetail, "Saisie du détail": the input line checked by "&Valider", a row loaded by a double click and
// changed, deletion, the import of booked lines found by the search window, a navigator over the recap's accounts), the entry "ORI_RCBC" with its preview, view and
// deletion, the print, and the question at closing after a change. The rules are yearend/bank/ComplementBanque.h's.
// Main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/bank/ComplementBanque.h"

namespace kel {

class TFormASCBCRecap;

class TFormASCBCDetail : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormASCBCDetail(TFormASCBCRecap* Recap);
  // The rows of the recap's current account, modally.
  void AfficherFeuille();
  // What showing does without the modal loop.
  void Preparer();
  void SuivreCompte();
  void Valider();
  void Charger(int Ligne);
  void ChoisirContrepartie();
  void Supprimer();
  void ViderSaisie();
  // "Chercher Ecr...": the search of booked lines, the ticked ones imported into the account's rows.
  void ChercherEcritures();

  std::string FCompteEnCours, FLibelle;
  Currency FSolde;
  bool FModeModif = false;
  bool ModifEnreg = false;
  QLabel *LabelCompte, *LabelIntitule, *LabelSolde, *LabelNouveauSolde;
  std::array<QPushButton*, 4> Navigateur{};  // first, previous, next, last
  QLineEdit *EditContrepartie, *EditLibelle;
  QPushButton *BtnChoix, *BtnValider, *BtnSupprimer, *BtnChercher, *BtnFermer;
  TEditMonnaie *EditDebit, *EditCredit;
  QTableWidget* Grille;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TFormASCBCRecap* FRecap;
  std::vector<TLigneCBC> FLignes;
  TLigneCBC FEnregEnCours;
};

class TFormASCBCRecap : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormASCBCRecap(QWidget* Parent = nullptr);
  // Once the revision settings are complete (they told what is missing otherwise), modally.
  bool AfficherFeuille();
  void Rafraichir();
  void Detail();
  void CreerEcritures();
  void SupprimerEcriture();
  void Editer();
  // The current account of the grid; -1 when none.
  int Courant() const { return Grille->currentRow(); }
  const std::vector<TSoldeBanqueCBC>& Banques() const { return FBanques; }
  void Placer(int Ligne);

  QTableWidget* Grille;
  QPushButton *BtnDetail, *BtnEcriture, *BtnVisuEcr, *BtnSupprEcr, *BtnEdition, *BtnFermer;
  TFormASCBCDetail* FormDetail;

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::vector<TSoldeBanqueCBC> FBanques;
};

}  // namespace kel

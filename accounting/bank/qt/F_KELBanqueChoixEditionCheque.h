// "Edition des chèques" (TFormKELBanqueChoixEditionCheque): the three-step assistant of the cheque list. Step 0
// chooses one bank account of the open dossier's statements (and a period); step 1 shows its expense lines with
// the cheque number each label gives under the bank's rule, renumbered as the rule is typed; step 2 lists the
// cheque books. The rule and the books are the bank's (commons' BANQUE), saved after each change of a book and
// when the window closes. The print is TFormKELBanqueEditionCheque. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <vector>

#include "accounting/bank/ListeCheques.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TBoutonImprimer;
class TFormKELBanqueEditionCheque;

class TFormKELBanqueChoixEditionCheque : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueChoixEditionCheque(QWidget* Parent = nullptr);
  void SetEdition(TFormKELBanqueEditionCheque* Edition);

  void Suivant();
  void Precedent();
  // The rows of the print built into the edition; false (warning "Aucune donnée à éditer !") without any.
  bool PreparerEdition();
  void Apercu();
  int Etape() const { return Pages->currentIndex(); }
  int32_t CodeBanque = 0;
  std::vector<TCarnetCheques> Carnets;

  QStackedWidget* Pages;
  QComboBox* ComboBoxBanque;
  QCheckBox* CheckBoxPeriode;
  QLineEdit* MaskEditPerDeb;
  QLineEdit* MaskEditPerFin;
  QTableWidget* DBGridCheques;
  QGroupBox* GroupBoxRecherche;  // "Recherche du numéro de chèque dans les libellés "
  QLineEdit* EditRechLib;
  QLineEdit* EditRechDeb;
  QLineEdit* EditRechLg;
  QTableWidget* DBGridSequence;
  QMenu* PopupMenuSequence;  // "&Supprimer": the current book, enabled on a book
  QAction* MenuItemSupprimer;
  QPushButton* XPBitBtnPrecedent;
  QPushButton* XPBitBtnSuivant;
  QPushButton* XPBitBtnApercu;
  TBoutonImprimer* BoutonImprimer;
  QPushButton* XPBitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  // Leaving a period date that is no date refuses it at once.
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void done(int Resultat) override;

private:
  TReglageCheque Reglage() const;
  void RemplirBanques();
  void AfficherCheques();
  void AfficherCarnets();
  void LireCarnetsGrille();
  void Enregistrer();
  std::string Numero(int64_t N) const;

  TFormKELBanqueEditionCheque* FEdition = nullptr;
  std::string FBan, FGui, FCpt, FChequesStockes;
  // The books of the bank chosen have been taken into Carnets (the last step reached): before, the stored books are
  // what a save keeps.
  bool FCarnetsCharges = false;
  std::vector<TLigneCheque> FLignes;
  bool FRemplissage = false;
  bool FControleDate = false;
};

}  // namespace kel

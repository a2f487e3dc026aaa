// "Récap. décompte de TVA à déclarer": the selection window (TFormSelectEdRecapDecompteTVADecla: the months, the
// side, preview or print) and the print form (TFormEdRecapDecompteTVADecla), which prints month by month, a page
// each, the detail rows of the stored periodic returns for one side (vat/returns/PreparationDeclarationTVA.h):
// amounts from the accounts, carried and corrected, the amount declared (typed ones in bold, even at 0) and, on
// the collected side, the rate and the VAT of the declared base; the regularisation lines after "*** " and in no
// total. A4 portrait. Qt 6 Widgets, main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/qt/EditionLignesTVA.h"
#include "vat/returns/PreparationDeclarationTVA.h"

namespace kel {

class TBoutonImprimer;

class TFormEdRecapDecompteTVADecla : public TEditionLignesTVA<TLigneDecompteTVA> {
  Q_OBJECT
public:
  explicit TFormEdRecapDecompteTVADecla(QWidget* Parent = nullptr);
  ~TFormEdRecapDecompteTVADecla() override;

  // The rows to print and their side.
  void Preparer(std::vector<TLigneDecompteTVA> Lignes, bool Collectee);
  TQuickRep& Rapport() { return QuickRepRecapDecompteTVADecla; }

  TQuickRep QuickRepRecapDecompteTVADecla;
  Currency TotDeclare, TotMtTVA;

private:
  void Construire();

  bool FCollectee = true;
  std::vector<TQRPrintable*> FColonnesCollectee;
};

class TFormSelectEdRecapDecompteTVADecla : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelectEdRecapDecompteTVADecla(QWidget* Parent = nullptr);
  ~TFormSelectEdRecapDecompteTVADecla() override;

  // Proposes the period ending in Mois/Annee and shows the window modally.
  void AfficherFeuille(int32_t Annee, int32_t Mois);
  void ProposerPeriode(int32_t Annee, int32_t Mois);
  // Fills the print form: mode 0 over the whole exercise, 1 for the print button, 4 for the preview (which it
  // opens); true when rows were found, else in modes 1 and 4 the warning "Aucun enregistrement pour ces
  // critères !".
  bool GenererRecapDecompte(int32_t Mode);
  TFormEdRecapDecompteTVADecla& Edition() { return FEdition; }

  QLineEdit* MaskEditDebut;
  QLineEdit* MaskEditFin;
  QRadioButton* RadioCollectee;
  QRadioButton* RadioDeductible;
  QPushButton* BitBtnApercu;
  QPushButton* BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

private:
  TFormEdRecapDecompteTVADecla FEdition;
};

}  // namespace kel

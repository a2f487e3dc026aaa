// "Détail Encaissement TVA": the selection window (TFormTVADetailEncais: the months, the side, a journal range,
// the detail, the month-end totals or both) and the detail print of cash-basis VAT (TFormEditionDetailEncaisTVA): every split settlement line of the period
// (vat/cashbasis/DetailEncaisTVA.h) with its split rows, by journal and month, each block on its own page, with
// the unsplit rest of a line ("Solde "), sub-totals per VAT code, month, journal and page, and the whole print's
// total. A4 portrait. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/cashbasis/DetailEncaisTVA.h"
#include "vat/qt/EditionLignesTVA.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionDetailEncaisTVA : public TEditionLignesTVA<TLigneDetailEncais> {
  Q_OBJECT
public:
  explicit TFormEditionDetailEncaisTVA(QWidget* Parent = nullptr);
  ~TFormEditionDetailEncaisTVA() override;

  // Reads the rows of the selection and sets the side's texts; true when there are rows. PeriodeTexte: the
  // "Du ... au ..." line of the header, empty without a period.
  bool LancerImpression(const TSelectionDetailEncais& Selection, const std::string& PeriodeTexte);
  TQuickRep& Rapport() { return QuickRepDetailEncaisTVA; }

  TQuickRep QuickRepDetailEncaisTVA;

private:
  struct TTotaux {
    Currency TTC, Final;
    void Ajouter(const TLigneDetailEncais& l) {
      TTC += l.TTC;
      Final += l.MontantFinal;
    }
  };
  const TLigneDetailEncais* Dernier() const;
  void Construire();
  void Totaux(TQRCustomBand& Bande, const std::string& Nom, double Haut, const char* Titre, const TTotaux& T);

  long FDernier = -1;
  TColDed FColDed = TColDed::cdCollectee;
  TTotaux FTotalCode, FTotalMois, FTotalJournal, FTotalPage, FTotalGlobal;
  std::string FJournalBloc;
  TQRLabel* FSousTitre = nullptr;
  TQRLabel* FPeriode = nullptr;
  TQRLabel* FExprime = nullptr;
  TQRLabel* FTitreFinal = nullptr;
};

// The month-end totals print: per journal and month, the splits totalled by VAT code and rate; a new journal on a
// new page.
class TFormEditionTotFinMoisEncaisTVA : public TEditionLignesTVA<TTotalFinMoisEncais> {
  Q_OBJECT
public:
  explicit TFormEditionTotFinMoisEncaisTVA(QWidget* Parent = nullptr);
  ~TFormEditionTotFinMoisEncaisTVA() override;

  bool LancerImpression(const TSelectionDetailEncais& Selection, const std::string& PeriodeTexte);
  TQuickRep& Rapport() { return QuickRepTotFinMoisEncaisTVA; }

  TQuickRep QuickRepTotFinMoisEncaisTVA;

private:
  void Construire();

  Currency FTotalTTC, FTotalFinal;
  std::string FJournal;
  TQRLabel* FTitre = nullptr;
  TQRLabel* FPeriode = nullptr;
  TQRLabel* FTitreFinal = nullptr;
};

class TFormTVADetailEncais : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTVADetailEncais(QWidget* Parent = nullptr);
  ~TFormTVADetailEncais() override;

  // Sets the side (cdCollecteeEtDeductible: the user picks it) and the period (both non-zero: that month as start
  // and end, else both blank); shows the window modally.
  void AfficherFeuille(int32_t Annee, int32_t Mois, TColDed ColDed);
  void Preparer(int32_t Annee, int32_t Mois, TColDed ColDed);
  // The period's checks, with their message and the focus on the field at fault.
  bool VerifierPeriode();
  // The selection the controls hold (period checked first).
  TSelectionDetailEncais Selection() const;
  TFormEditionDetailEncaisTVA& Edition() { return FEdition; }
  TFormEditionTotFinMoisEncaisTVA& EditionFinMois() { return FEditionFinMois; }

  QLineEdit* MaskEditMoisAnneeDeb;
  QLineEdit* MaskEditMoisAnneeFin;
  QRadioButton* RadioCollectee;
  QRadioButton* RadioDeductible;
  QCheckBox* CheckBoxFiltreJNL;
  QLineEdit* EditDebJNL;
  QLineEdit* EditFinJNL;
  // "...": the journal chooser into the start / end text.
  QPushButton* BitBtnDebJx;
  QPushButton* BitBtnFinJx;
  QCheckBox* CheckBoxTotFinMois;
  QCheckBox* CheckBoxEditionIntegral;
  QPushButton* BitBtnApercu;
  QPushButton* BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  bool Lancer();
  void Apercu();
  std::string PeriodeTexte() const;

  TFormEditionDetailEncaisTVA FEdition;
  TFormEditionTotFinMoisEncaisTVA FEditionFinMois;
};

}  // namespace kel

// "Calcul déclaration TVA brute/déductible": the selection window (TFormTVADetailCalculDecla: the months, preview
// or print) and the print form (TFormEditionTVABrute), a page per stored periodic return of the months: how its
// gross and its deductible VAT were reached (vat/gross/CalculTVABrute.h), then the receivables due and the
// corrections, carried and of the month, per VAT code. A4 portrait. Qt 6 Widgets, main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/gross/CalculTVABrute.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionTVABrute : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionTVABrute(QWidget* Parent = nullptr);
  ~TFormEditionTVABrute() override;

  // The returns to print, a page each.
  void Preparer(std::vector<TDeclarationTVABrute> Declarations);
  TQuickRep& Rapport() { return QuickRepTVABrute; }

  TQuickRep QuickRepTVABrute;

private:
  struct TLigneBloc;
  void Construire();
  void ConstruireBloc(TQRCustomBand& Bande);
  void ConstruireDus(bool Report);
  void ConstruireCorrections(bool Report);
  // The computation of the return being printed (computed once when its page starts).
  const TCalculTVABrute& Calcul() const { return FCalcul; }

  std::vector<TDeclarationTVABrute> FDeclarations;
  TCalculTVABrute FCalcul;
  long FIndex = -1;
  std::vector<TLigneBloc*> FLignesBloc;
  TQRLabel* FDossier = nullptr;
  TQRLabel* FCabinet = nullptr;
};

class TFormTVADetailCalculDecla : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTVADetailCalculDecla(QWidget* Parent = nullptr);
  ~TFormTVADetailCalculDecla() override;

  // The month and year (both non-zero) as start and end, else both empty; shows the window modally.
  void AfficherFeuille(int32_t Annee, int32_t Mois);
  void ProposerPeriode(int32_t Annee, int32_t Mois);
  // The period's checks and the returns handed to the print form: false after its message.
  bool VerifierPeriode();
  TFormEditionTVABrute& Edition() { return FEdition; }

  QLineEdit* MaskEditMoisAnneeDeb;
  QLineEdit* MaskEditMoisAnneeFin;
  QPushButton* BitBtnApercu;
  QPushButton* BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  TFormEditionTVABrute FEdition;
};

}  // namespace kel

// "Ecritures TVA intra-communautaire": the selection window (TFormSelectEdPrepDeclaTVA: the months, centralised or
// detailed, preview or print) and the print form (TFormEdPrepDeclaTVA, "Edition de préparation TVA
// Intra-communautaire"), which prints month by month, a page each, the pre-tax amounts booked on the accounts
// flagged intra-community (vat/returns/PreparationDeclarationTVA.h) with the month's total; the detailed layout
// adds the date. A4 portrait. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/qt/EditionLignesTVA.h"
#include "vat/returns/PreparationDeclarationTVA.h"

namespace kel {

class TBoutonImprimer;

enum class TDestinationImpressionTVA { diPrevu, diNeant };

class TFormEdPrepDeclaTVA : public TEditionLignesTVA<TLigneAcquisitionIC> {
  Q_OBJECT
public:
  explicit TFormEdPrepDeclaTVA(QWidget* Parent = nullptr);
  ~TFormEdPrepDeclaTVA() override;

  void Preparer(std::vector<TLigneAcquisitionIC> Lignes, bool Centralisation);
  TQuickRep& Rapport() { return QuickRepEdPrepTVA; }
  bool Vide() const { return FLignes.empty(); }

  TQuickRep QuickRepEdPrepTVA;
  Currency MtTotal;
  int32_t MoisReference = 0;

private:
  void Construire();

  bool FCentralisation = true;
  std::vector<TQRPrintable*> FColonnesDate;
};

class TFormSelectEdPrepDeclaTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelectEdPrepDeclaTVA(QWidget* Parent = nullptr);
  ~TFormSelectEdPrepDeclaTVA() override;

  // Proposes the period ending in Mois/Annee and shows the window modally.
  void AfficherFeuille(int32_t Annee, int32_t Mois);
  void ProposerPeriode(int32_t Annee, int32_t Mois);
  void GenerationEdIntraCom(int32_t AnneeDeb, int32_t MoisDeb, int32_t AnneeFin, int32_t MoisFin, bool Centralisation);
  // True when there are lines; diPrevu previews them or says "Il n'y a aucune donnée à imprimer pour cette
  // sélection !".
  bool LancerEdition(TDestinationImpressionTVA TypeLancement);
  TFormEdPrepDeclaTVA& Edition() { return FEdition; }

  QLineEdit* MaskEditDebut;
  QLineEdit* MaskEditFin;
  QCheckBox* CheckBoxCentralisation;
  QPushButton* BitBtnApercu;
  QPushButton* BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

  void BitBtnApercuClick();
  void MaskEditDebutChange();

private:
  // The fields' period generated with the check box.
  void Generer();
  TFormEdPrepDeclaTVA FEdition;
};

}  // namespace kel

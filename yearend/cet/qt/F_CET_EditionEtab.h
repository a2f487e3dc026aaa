// The two establishment prints of the CFE: "Edition des établissements de la CFE" (TFormCET_EditionEtab, one line per
// establishment with its charge to pay or paid in advance, the totals from two establishments) and "Edition détaillée
// des établissements de la CFE" (TFormCET_EditionDetailEtab, both years of each establishment, optionally one a page,
// the totals of all from two), within a range of display codes; TIQRCETEtab and TIQRCETDetailEtab place them in the
// combined prints; the selection window "Edition des établissements CFE" (TFormCetSelectEtabEdition). Reads only.
// Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/cet/qt/F_CET_EditionLignes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

// The rows of a row-based print: up to six cells, a title, a page break before.
struct TRangeeEtabCFE {
  std::array<std::string, 6> Cellules;
  bool Titre = false;
  bool SautDePage = false;
};

class TFormCET_EditionEtab : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormCET_EditionEtab(QWidget* Parent = nullptr);
  ~TFormCET_EditionEtab() override;
  // True when the range holds an establishment; other than diNeant and diImprimante, the preview, or "Il n'y a aucune
  // donnée à imprimer.".
  bool LancerEdition(TDestinationImpression TypeLancement, const std::string& DebutEtab, const std::string& FinEtab);
  TQuickRep& Rapport() { return FRapport; }
  const std::vector<TRangeeEtabCFE>& Rangees() const { return FRangees; }
  Currency TotalChargesAPayer, TotalChargesConstAvance;

private:
  std::vector<TRangeeEtabCFE> FRangees;
  int FRangee = -1;
  TQuickRep FRapport;
};

class TFormCET_EditionDetailEtab : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormCET_EditionDetailEtab(QWidget* Parent = nullptr);
  ~TFormCET_EditionDetailEtab() override;
  bool LancerEdition(TDestinationImpression TypeLancement, bool EtabParPage, const std::string& DebutEtab, const std::string& FinEtab);
  TQuickRep& Rapport() { return FRapport; }
  const std::vector<TRangeeEtabCFE>& Rangees() const { return FRangees; }
  bool AffichageProratiserN_1 = true;

private:
  std::vector<TRangeeEtabCFE> FRangees;
  int FRangee = -1;
  TQuickRep FRapport;
};

class TIQRCETEtab : public TIntegrationFicheEdition {
public:
  explicit TIQRCETEtab(std::string Lib = "", bool IntegrerListe = false);

private:
  TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) override;
};

class TIQRCETDetailEtab : public TIntegrationFicheEdition {
public:
  explicit TIQRCETDetailEtab(std::string Lib = "", bool IntegrerListe = false);

private:
  TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) override;
};

class TBoutonImprimer;

class TFormCetSelectEtabEdition : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCetSelectEtabEdition(QWidget* Parent = nullptr);
  ~TFormCetSelectEtabEdition() override;
  // The detailed print checked or not; a code: both bounds its display code; none: "" to "ZZZZZZZZZZ". Shown modally.
  void Preparer(bool Detail, const std::string& CodeEtab);
  void AfficherFeuille(bool Detail, const std::string& CodeEtab);
  QCheckBox *CheckBoxDetaillee, *CheckBoxParPage;
  QLineEdit *EditDebut, *EditFin;
  QPushButton *BitBtnChercheDeb, *BitBtnChercheFin, *BitBtnApercu, *BitBtnFermer;
  // "&Imprimer...": after the printer dialog, the chosen print of the range printed, then the window closed.
  TBoutonImprimer* BoutonImprimer;
  void GererCaseParPage();
  // The range: false, with the warning, when its start comes after its end.
  bool VerifierBornes();
  void BitBtnApercuClick();
  // "...": the chooser of the establishments; the chosen one's display code into the edit.
  void BitBtnChercheClick(bool Debut);
  // The chooser (the tests answer it): the stored code of the establishment chosen; false when none.
  std::function<bool(std::string& Code)> ChoisirEtablissement;
  // How a print is previewed (the tests read it back).
  std::function<void(TFormCET_EditionEtab& Edition, const std::string& Debut, const std::string& Fin)> MontrerRecap;
  std::function<void(TFormCET_EditionDetailEtab& Edition, bool ParPage, const std::string& Debut, const std::string& Fin)> MontrerDetail;

private:
  // The prints the print button prints.
  std::unique_ptr<TFormCET_EditionEtab> FImpressionRecap;
  std::unique_ptr<TFormCET_EditionDetailEtab> FImpressionDetail;
  bool FImprime = false;
};

}  // namespace kel

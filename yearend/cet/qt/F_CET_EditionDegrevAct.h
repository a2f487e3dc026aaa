// "Edition du dégrèvement de CFE pour réduction d'activité" (TFormCET_EditionDegrevAct, report QuickRepCETDegrevAct):
// the imposition and reference years, the base totals, the variations, assessments and formulas, and the box of each
// year with its relief, months, share (to four decimals) and accounts, recomputed from the tables; nothing for an empty
// CET_REDUC_ACT. TIQRCETDegrevAct places it in the combined prints. Reads only. Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormCET_EditionDegrevAct : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormCET_EditionDegrevAct(QWidget* Parent = nullptr);
  ~TFormCET_EditionDegrevAct() override;

  // Whether CET_REDUC_ACT has a row; other than diNeant and diImprimante, the preview, or "Il n'y a aucune donnée à
  // imprimer." without row.
  bool LancerEdition(TDestinationImpression TypeLancement);
  bool Preparer();
  TQuickRep& Rapport() { return FRapport; }

  bool MillesimeN_1 = false, MillesimeN = false, AffichageProratiserN_1 = true;

  struct TRangee {
    std::string Libelle;
    std::array<std::string, 3> Valeurs;
    bool Titre = false;
  };
  const std::vector<TRangee>& Rangees() const { return FRangees; }

private:
  std::vector<TRangee> FRangees;
  int FRangee = -1;
  TQuickRep FRapport;
};

class TIQRCETDegrevAct : public TIntegrationQR {
public:
  explicit TIQRCETDegrevAct(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRCETDegrevAct() override;
  std::string ClassName() const override { return "TIQRCETDegrevAct"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Edition du dégrèvement de CFE pour réduction d'activité"; }

private:
  std::unique_ptr<TFormCET_EditionDegrevAct> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel

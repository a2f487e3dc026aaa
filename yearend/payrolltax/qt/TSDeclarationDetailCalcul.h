// "Détail du calcul de la taxe" (TFormTSDetailCalcul): one page section per detailed instalment period of a year,
// the bases and taxes by rate and sector with the year's rates, the sector totals, percentages and gross tax, the
// franchise, décote and abattement accumulated since January, and the net tax computed and declared month by
// month. Opened on screen from the declarations window; TIQRTSDetailCalcul prepares it for the revision prints at
// the dossier's revision date. Function code "RTSA". Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/payrolltax/salarytax/DetailCalculTS.h"

namespace kel {

class TFormTSDetailCalcul : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormTSDetailCalcul(QWidget* Parent = nullptr);
  ~TFormTSDetailCalcul() override;

  int32_t ExerciceCivil = 0, Mois = 0, PeriodeDebut = 0;
  TRythmeDeclaration RythmeDecl = rdMensuelle;
  bool AfficherMessagePcImp = true, AppelDA = false;

  // Fills the rows, then previews the report unless TypeLancement is diNeant; true when there are rows.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& QuickRepDetailCalcul() { return FRapport; }
  const std::vector<TLigneDetailCalculTS>& Lignes() const { return FLignes; }

private:
  const TLigneDetailCalculTS* Courante() const;
  std::vector<TLigneDetailCalculTS> FLignes;
  int FLigne = -1;
  std::vector<std::string> FTaux;
  TQuickRep FRapport;
};

// The calculation detail in the revision prints, for the revision date's year and month.
class TIQRTSDetailCalcul : public TIntegrationQR {
public:
  explicit TIQRTSDetailCalcul(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRTSDetailCalcul() override;
  std::string ClassName() const override { return "TIQRTSDetailCalcul"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Détail du calcul de la taxe"; }
  TFormTSDetailCalcul* Edition() const { return FEdition.get(); }

private:
  std::unique_ptr<TFormTSDetailCalcul> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// TIQRTSDetailCalcul in the program's list of integrated prints.
void EnregistrerEditionsTSDeclaration();

}  // namespace kel

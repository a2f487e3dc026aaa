// "Edition du calcul IS": the corporate-tax computation of the dossier's row CALCUL_IMPOT printed with the fiscal
// result and turnover its groupings give (form 2058-A, form 2033-B, or the group of a tax-group parent), the
// tax at each rate of the year's scale, their total and the social contribution; and the three registered
// editions that have it prepared before printing. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/corporatetax/AcomptesIS.h"

namespace kel {

enum class TEtatCalculIS { ecis2058A, eics2033B, eicsMere };

// One printed line: its caption, base, rate as printed and amount (whole euros); Imprimee false when the
// year's scale has no such line.
struct TLigneEditionCalculIS {
  std::string Libelle, Taux;
  Currency Base, Montant;
  bool Imprimee = true;
};
// What the print shows.
struct TEditionCalculIS {
  Currency Resultat, ChiffreAffaires;
  // Other tax at a special rate, reduced rate, higher normal rate, normal rate, long-term gains.
  TLigneEditionCalculIS Lignes[5];
  Currency Total, Abattement, ImpotApresAbattement, Contribution;
  std::string TauxAbattement, TauxContribution;
};

// Captions of the higher (line 3) and normal (line 4) rate lines under a scale, empty when not printed.
std::string LibelleTauxNormalEditionIS(TBaremeCalculIS Bareme, int32_t Ligne);
// A rate as printed; the higher normal rate whose first two decimals are 33 as its integer part and " 1/3".
std::string TauxEditionIS(double Taux, bool TauxSuperieur);

class TFormEditionISCalcul_IS : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionISCalcul_IS(QWidget* Parent = nullptr);
  ~TFormEditionISCalcul_IS() override;

  TEtatCalculIS FTypeEditionCalculIS = TEtatCalculIS::ecis2058A;
  Currency FBasePlusValues, FBaseAutreImpot;
  bool FMtBaseRenseignes = false;
  bool FUtilisation2058ABis = false;

  // True when CALCUL_IMPOT has a row; diNeant shows nothing, another destination "Il n'y a aucune donnée à
  // imprimer pour cette sélection." without one, else the figures computed and the preview.
  bool LancerEditionISCalcul_IS(TDestinationImpression TypeLancement);
  // The figures: the groupings computed (EGestion "Regroupement \"%s\" non trouvé !" for a missing one), the
  // lines of the scale at the revision date.
  TEditionCalculIS Calculer();
  TQuickRep& Rapport() { return QuickRepCalculIS; }
  const TEditionCalculIS& Edition() const { return FEdition; }

private:
  void ConstruireRapport();
  TQuickRep QuickRepCalculIS;
  TEditionCalculIS FEdition;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr, *FLibelleResultat = nullptr;
};

// TIQRISCalcul_IS_2058A, TIQRISCalcul_IS_2033B and TIQRISCalcul_IS_MERE as registered editions.
class TIQRISCalcul_IS : public TIntegrationQR {
public:
  explicit TIQRISCalcul_IS(TEtatCalculIS Type, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRISCalcul_IS() override;
  std::string ClassName() const override;
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Edition du calcul de l'IS"; }
  TFormEditionISCalcul_IS* Fiche() const { return FFiche.get(); }

private:
  TEtatCalculIS FType;
  std::unique_ptr<TFormEditionISCalcul_IS> FFiche;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// Registers the three by their class names (program start-up).
void EnregistrerEditionsCalculIS();

}  // namespace kel

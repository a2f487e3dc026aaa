// The salary-tax computation of one filing period: gross tax per sector and rate slice from the monthly
// salaries, the sector percentages from the previous year's turnover (softened between 10 % and 20 %), the
// franchise, the décote, the association abattement and the net tax due, for the instalment form 2501 or the
// annual form 2502. It reads the salary-tax tables through a TDatamoduleTS and writes nothing.
//
// Amounts are fixed-point with four decimals; every comparison with a threshold is made on them. A year
// missing from the general parameters raises EGestion "Impossible de trouver l'année %d dans le paramétrage
// général !" out of every computation. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/KELTypes.h"

namespace kel {

class TDatamoduleTS;

// The filing rhythm, with the codes of TS_PARAM_RYTHME_DECL.
enum TRythmeDeclaration { rdMensuelle = 0, rdTrimestrielle = 1, rdAnnuelle = 2 };

// The sectors of TTE_SECTEUR: "Secteur 1", "Secteur 2", "Secteur 3", "Personnel commun".
enum : int { Sect1 = 0, Sect2 = 1, Sect3 = 2, SectPc = 3 };

// Gross tax before the sector percentages; each group is indexed by sector (Sect1 .. SectPc).
struct TRetourTaxeBrute {
  using TParSecteur = std::array<Currency, 4>;
  TParSecteur rBaseTauxNorm{}, rBaseTauxNMaj1{}, rBaseTauxNMaj2{}, rBaseTauxNMaj3{}, rBaseTauxNormDOM1{}, rBaseTauxNormDOM2{};
  TParSecteur rTaxeTauxNorm{}, rTaxeTauxNMaj1{}, rTaxeTauxNMaj2{}, rTaxeTauxNMaj3{}, rTaxeTauxNormDOM1{}, rTaxeTauxNormDOM2{};
  Currency rTaxeBruteSecteur1AvPcIDecl, rTaxeBruteSecteur2AvPcIDecl, rTaxeBruteSecteur3AvPcIDecl, rTaxeBruteSecteurCAvPcIDecl;
};

// The figures of the form.
struct TRetourCERFA2502 {
  TRetourTaxeBrute rRecordRetourTaxeBrute;
  Currency rPcSecteurCommun, rPc1, rPc2, rPc3;
  // Gross tax after percentage: 1 the common sector, 2 to 4 the sectors 1 to 3.
  Currency rTaxeBruteApresPc1Decl, rTaxeBruteApresPc2Decl, rTaxeBruteApresPc3Decl, rTaxeBruteApresPc4Decl;
  Currency rTaxeBruteL13Decl, rFranchiseDecl, rDecote, rSeuilDecote;
  Currency rAbattement, rSeuilAbattement, rAbattementImpute, rCumulAbattementImpute;
  Currency rPcImposition;
};

struct TRetourTaxeNetteDue {
  int32_t rAnnee = 0, rMois = 0;
  Currency rTaxeNetteDueDeclaree, rDecoteDeclaree, rTaxeBruteL13Declaree;
  TRetourCERFA2502 rRecordRetourcERFA2502;
};

// The year's declared totals.
struct TRetourFonctionGrilleTaxeDossier {
  Currency TotalTaxeNetteDueDecl, TotalTaxeBruteL13, TotalDecote, TotalDecoteDecl, TotalFranchise, TotalFranchiseDecl;
};

class TCalculTaxeSalaires {
public:
  explicit TCalculTaxeSalaires(TDatamoduleTS& Donnees);

  // The imposition percentage of a sector (0 to 2, 3 for the common staff), in percent; also stored in
  // rPcImposition. PourcentageAvantAssoup receives the ratio before softening, rounded to a whole percent (0
  // when the turnover is nil). Below 10 % the percentage is the ratio's whole part itself.
  Currency PourcentageImpositionSecteur(int32_t Secteur, int32_t Annee, double& PourcentageAvantAssoup);
  // First and last month of the period holding Periode; a quarterly month outside 1 to 12 leaves both unchanged.
  static void BornesPeriodes(int32_t Periode, TRythmeDeclaration Periodicite, int32_t& PeriodeDebut, int32_t& PeriodeFin);
  // The whole computation of the period holding the month Periode. Booleen2502: the annual form, months 1 to
  // the period's end at the annual thresholds. BooleenDetail has no effect on the result.
  TRetourTaxeNetteDue CalculTaxeNetteDueDeclaree(int32_t Annee, int32_t Periode, TRythmeDeclaration RythmeDeclaration,
                                                 bool Booleen2502, bool BooleenDetail);
  // The year's totals declared in TS_TAXE_DOSSIER (the "Decl" ones up to month Mois).
  TRetourFonctionGrilleTaxeDossier MiseAJourGrilleTaxeDossier(int32_t Annee, int32_t Mois);

  // The gross tax of the period before percentages (exposed for the detail print).
  TRetourTaxeBrute CalculTaxeBrute(int32_t Annee, int32_t Periode, bool Booleen2502);

  TRythmeDeclaration RythmeDeclaration = rdMensuelle;
  bool Franchise = false;
  TRetourCERFA2502 RetourCalculTaxeNette;
  TRetourTaxeNetteDue RetourCalculTaxeNetteDueDeclaree;

private:
  void LireRythmeDeclaration();
  TRetourTaxeBrute CalculTaxeBruteApresPourcentage(int32_t Annee, int32_t Periode, bool Booleen2502);
  void CalculFranchise(int32_t Annee, int32_t Periode, bool Booleen2502);
  TRetourCERFA2502 CalculRetourCERFA2502(int32_t Annee, int32_t Mois, bool Booleen2502, TRythmeDeclaration Rythme);

  TDatamoduleTS& FDonnees;
};

}  // namespace kel

// The summary amounts of the stored VAT returns, as the return assistant lists them: turnover, collected,
// previously deducted and deductible VAT, credit brought forward, amount to pay and credit to carry. None is
// stored; each is a sum of the return's boxes by the roles of its form (CA3, CA12, CA12A, group CA3G).
//
// The box values of every return are read once into memory (TInfosCerfasTVA) and sorted by month, box and
// instalment flag; the sums walk the list of the return's kind and stop at the first later month, so no query
// runs per row. Sums are exact; the amounts keep their cents. Main thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

// One box of one stored return or instalment.
struct TLigneBoiteTVA {
  int32_t Annee = 0;
  int32_t Mois = 0;
  std::string Ref;
  Currency HT;
  Currency TVA;
  bool Groupe = false;
  bool Acompte = false;
  int32_t Assujetti = 0;  // TTypeTVAAssujetti: 0 ordinary, 1 member, 2 3310-A, 3 single taxable person
};

class TInfosCerfasTVA {
public:
  // Every box of every return of the open dossier (LIGNE_CERFA_TVA joined to CERFA_TVA on DB_D_COMPTA).
  static std::vector<TLigneBoiteTVA> LireLignes();
  // Rebuilds the sorted copy, the lists by kind and the months of the ordinary returns.
  void Charger(std::vector<TLigneBoiteTVA> Lignes);

  // Colonne 3 sums the bases, 4 the tax, over the boxes of Rubriques (";" list) of the return of that year,
  // month, kind and group flag.
  Currency SommeRubriques(int32_t Colonne, int32_t Annee, int32_t Assujetti, bool Groupe, const std::string& Rubriques,
                          int32_t Mois) const;
  // The instalment's amount of the annual form (CA12: box "TVA3", else "3514_MONTANT"; CA12A: "02" less "03",
  // never negative); 0 for another form.
  Currency MontantAcompte(int32_t Annee, int32_t Mois, TTypeTVA Type) const;

  // "yyyy/m" of each ordinary return (not instalment, not group, member or ordinary) holding a box.
  const std::set<std::string>& AnneesMois() const { return FAnneesMois; }
  bool Vide() const { return FLignes.empty(); }
  const std::vector<TLigneBoiteTVA>& Lignes() const { return FLignes; }

private:
  const std::vector<const TLigneBoiteTVA*>& Liste(int32_t Assujetti, bool Groupe) const;

  std::vector<TLigneBoiteTVA> FLignes;
  // Group returns, then CT_ASSUJETTI 0 to 3.
  std::vector<const TLigneBoiteTVA*> FGroupe, FOrdinaires, FMembres, F3310A, FUniques;
  std::set<std::string> FAnneesMois;
};

// The CERFA_TVA row whose amounts are asked.
struct TDeclarationTVA {
  int32_t Annee = 0;
  int32_t Mois = 0;
  bool Acompte = false;
  bool Groupe = false;
  int32_t Assujetti = 0;
  std::string Regime;  // CT_DOS_REG; blank: the dossier's form
  bool Neant = false;  // the return holds the box "NEANT" ticked "X"
};

struct TMontantsDeclarationTVA {
  Currency HT_COL, TVA_COL, TVA_ANT_DED, TVA_DED, REPORT_ANT, A_PAYER, A_REPORTER, CREDIT, CA12_REMB_PROV;
  // The amount to pay and the credit to carry before a group's zeroing: what the settlement entry books.
  Currency A_PAYER_ECR, A_REPORTER_ECR;
  bool NEANT = false;
};

// The dossier's standing in a VAT group, and its own form (for a return without regime).
struct TDossierTVA {
  TTypeTVA Type = TTypeTVA::ttvaCA3;
  bool MembreGroupe = false;
  bool TeteGroupe = false;
  // From the open dossier (TypeTVADossier, GroupeTVAFiliale, GroupeTVAMere).
  static TDossierTVA Lire();
};

// The form family of a return: its regime's, else the dossier's.
TTypeTVA FamilleDeclarationTVA(const TDeclarationTVA& Declaration, const TDossierTVA& Dossier);

TMontantsDeclarationTVA CalculerMontantsDeclarationTVA(const TInfosCerfasTVA& Infos, const TDeclarationTVA& Declaration,
                                                        const TDossierTVA& Dossier);

// The information line shown under the list for that return; empty when none.
std::string InformationDeclarationTVA(const TInfosCerfasTVA& Infos, const TDeclarationTVA& Declaration,
                                      const TDossierTVA& Dossier);

// Box lists of the group return CA3G by role (the ordinary forms' lists are in vat/common/LignesCerfaTVA.h).
namespace RubriquesGroupeTVA {
inline constexpr const char* TVAAntDeduite = "G15";
inline constexpr const char* TVABrute =
    "G08;G09;G9B;G10;G11;G12;G13;G15;G35;G36;G37;G38;G39;G40;G41;G42;G43;G4A;G44;G45;G46;G16";
inline constexpr const char* ReportCredit = "G22";
inline constexpr const char* TVADeductible = "G21;G22";
inline constexpr const char* TaxesAssimileesCA3 = "G29";
inline constexpr const char* Remboursement = "G26";
inline constexpr const char* TaxeDueTIC = "GZ1;GZ2;GZ3;GZB;GM7;GM8;GM9";
inline constexpr const char* CreditImputeTIC = "GX1;GX2;GX3;GXA;GM1;GM2;GM3";
inline constexpr const char* AjoutAPayer = "G24";
}  // namespace RubriquesGroupeTVA

}  // namespace kel

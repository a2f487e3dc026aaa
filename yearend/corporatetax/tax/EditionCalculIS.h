// What the print of the corporate-tax computation shows, without its report: the fiscal result and turnover of its
// variant (form 2058-A, form 2033-B, or the group's 2058-RG for a parent), the five tax lines of the scale in force
// from the computation row CALCUL_IMPOT, their total and the social contribution block. Main thread.
#pragma once

#include <array>
#include <string>

#include "foundation/KELTypes.h"
#include "yearend/corporatetax/AcomptesIS.h"

namespace kel {

enum class TEtatCalculIS { ecis2058A, eics2033B, eicsMere };

struct TOptionsEditionCalculIS {
  bool BasesRenseignees = false;  // the two bases below rather than the computation row's
  Currency BasePlusValues, BaseAutreImpot;
  bool Utilisation2058ABis = false;  // a member of an integrated group on its 2058-A bis
};

struct TLigneEditionCalculIS {
  bool Imprimee = true;
  std::string Libelle, Taux;
  Currency Base, Montant;
};

struct TEditionCalculIS {
  std::string LibelleResultat = "Résultat fiscal";
  Currency ResultatFiscal, ChiffreAffaires;
  // Other tax at a special rate, reduced rate, normal rate 3, normal rate 4, long-term gains.
  std::array<TLigneEditionCalculIS, 5> Lignes;
  Currency Total, Assiette, Abattement, ImpotApresAbattement, Contribution;
  std::string TauxContribution;
};

// Whether CALCUL_IMPOT of the dossier has a row.
bool ExisteLigneCalculImpot();

// The fiscal result and turnover of the variant from its groupings (temporary table TMP_ED_IS_2058A,
// TMP_ED_IS_2033B or TMP_ED_IS_MERE, computed anew); EGestion "Regroupement \"%s\" non trouvé !" for a missing
// grouping. The 2058-A takes the stored result "BIC_2058A_RF_XNXO" when it is set.
void ResultatEditionCalculIS(TEtatCalculIS Etat, const TOptionsEditionCalculIS& Options, TEditionCalculIS& Edition);
// The lines from the computation row under scale Bareme, the result and turnover already in Edition.
void LignesEditionCalculIS(TEtatCalculIS Etat, const TOptionsEditionCalculIS& Options, TBaremeCalculIS Bareme,
                           TEditionCalculIS& Edition);

}  // namespace kel

// The establishment prints' lines (see EditionsEtablissementsCET.h).
#include "yearend/cet/EditionsEtablissementsCET.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELChaine.h"
#include "yearend/cet/EtablissementsCET.h"

namespace kel {

// Builds the rows of the two prints by walking CET_ETABLISSEMENT and matching each row, by its
// stored code, with the amounts that LireEtablissementsCFE loads before the loop. Both builders
// turn the stored code into the display code first and filter on that through DansBornesCFE, so a
// bound is given as the print shows it. The comparison is one of strings, not of numbers: "10"
// comes before "9".
bool DansBornesCFE(const std::string& Code, const std::string& DebutEtab, const std::string& FinEtab) {
  if (!DebutEtab.empty() && Code < DebutEtab) return false;
  if (!FinEtab.empty() && Code > FinEtab) return false;
  return true;
}

std::vector<TLigneRecapCFE> LignesRecapCFE(const std::string& DebutEtab, const std::string& FinEtab) {
  const TInterrupteursCFE inter = InterrupteursDossierCFE();
  const std::vector<TEtablissementCFE> etablissements = LireEtablissementsCFE();
  std::vector<TLigneRecapCFE> lignes;
  // The sort is on the stored code, so the row "#DOS" takes its place by that marker and not by
  // the dossier code printed for it.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CET_CODE_ETAB").AsString();
    TLigneRecapCFE l;
    l.Code = CodeAffichageEtablissementCET(code);
    if (!DansBornesCFE(l.Code, DebutEtab, FinEtab)) continue;
    l.RaisonSociale = q->FieldByName("CET_RS_ETAB").AsString();
    l.Commune = q->FieldByName("CET_BUREAU").AsString();
    // The match uses the stored code, since l.Code differs from it for "#DOS". An establishment
    // without a match is still listed, with its default amounts.
    for (const TEtablissementCFE& e : etablissements)
      if (e.Code == code) {
        const TChargesCFE c = ChargesGrilleCFE(e, inter);
        l.APayer = c.APayer;
        l.ConstAvance = c.ConstAvance;
      }
    lignes.push_back(l);
  }
  return lignes;
}

TDetailsCFE DetailsCFE(const std::string& DebutEtab, const std::string& FinEtab, bool ColonneN_1Analyse) {
  TDetailsCFE d;
  // Worked out before the loop, which reads ProratiserN_1 from it for the N-1 provisions.
  d.Periodes = PeriodesDetailCFE(DebutExercice(), FinExercice(), DateRevision(), DebutExerciceNMoins(1), FinExerciceNMoins(1), ColonneN_1Analyse);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT CET_CODE_ETAB, CET_RS_ETAB FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  const std::vector<TEtablissementCFE> etablissements = LireEtablissementsCFE();
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CET_CODE_ETAB").AsString();
    TLigneDetailCFE l;
    l.Code = CodeAffichageEtablissementCET(code);
    if (!DansBornesCFE(l.Code, DebutEtab, FinEtab)) continue;
    l.RaisonSociale = q->FieldByName("CET_RS_ETAB").AsString();
    for (const TEtablissementCFE& e : etablissements) {
      if (e.Code != code) continue;
      const Currency roles[] = {e.RoleN_1, e.RoleN}, payes[] = {e.AcompteN_1, e.AcompteN};
      const int32_t mois[] = {e.MoisN_1, e.MoisN};
      for (size_t k = 0; k < 2; ++k) {
        TAnneeDetailCFE& a = l.Annees[k];
        a.Role = roles[k];
        a.Mois = mois[k];
        a.Paye = payes[k];
        // Year N (k == 1) passes true whatever the periods say; N-1 follows ProratiserN_1.
        a.Provision = ProvisionAnneeCFE(roles[k], mois[k], payes[k], k == 1 || d.Periodes.ProratiserN_1);
      }
    }
    // Added after the range filter, so the totals cover the printed lines alone. They sum the
    // amounts already computed per line rather than recomputing a provision on the summed notices;
    // the months are not totalled.
    for (size_t k = 0; k < 2; ++k) {
      TAnneeDetailCFE& t = d.Totaux[k];
      t.Role += l.Annees[k].Role;
      t.Paye += l.Annees[k].Paye;
      t.Provision.Part += l.Annees[k].Provision.Part;
      t.Provision.APayer += l.Annees[k].Provision.APayer;
      t.Provision.ConstAvance += l.Annees[k].Provision.ConstAvance;
    }
    d.Lignes.push_back(l);
  }
  return d;
}

}  // namespace kel

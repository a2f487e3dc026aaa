// The payment-term plans assigned to the dossier's customer and supplier accounts (COMPTE.CPT_PEC_CODE, a plan
// of the firm's PLAN_ECHEANCIER) without windows: the accounts listed by category and by plan, the plan
// assigned to the ticked accounts, and the web copies brought up to date when the window closes (the
// commons' plans and their lines, unless the program runs in company-access mode, and every account's plan in
// the dossier's copy), each in one write block. Codes reach SQL as literals or parameters. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kel {

class TKELTable;
class TMemTable;

enum TComptesPlanEcheance { cpeTous, cpeClients, cpeFournisseurs };

struct TComptePlanEcheance {
  std::string Categorie, Code, Libelle, Plan;
};
// The statement of the list: customers ("C"), suppliers ("F") or every category but the general accounts;
// with Sans only the accounts without plan (a single blank or null, not an empty text); by category, code.
std::string RequeteComptesPlanEcheance(TComptesPlanEcheance Comptes, bool Sans);
std::vector<TComptePlanEcheance> ComptesPlanEcheance(TComptesPlanEcheance Comptes, bool Sans);

// The plan written (and posted) on each account of the table held on COMPTE (index "CATEG_CPT"), found by
// category letter and code (the first 13 characters of the code given); the number of accounts written.
int AffecterPlanEcheance(TKELTable& Comptes, const std::vector<std::pair<std::string, std::string>>& CategoriesCodes,
                         const std::string& Plan);

// The web copy of the commons rewritten: every plan (code, label) and every line (LPE_DELAIS, LPE_FIN_MOIS and
// LPE_DECAD as 0 or 1, LPE_JOUR, LPE_TAUX, PEC_CODE) of the tables given, in one write block.
void SynchroniserCommunMySQL(TMemTable& Plans, TMemTable& Lignes);
// CPT_PEC_CODE of every account of the dossier's web copy set to the dossier's value, in one write block.
void RecopierPlansComptesWeb();
// What the window does when it closes after a change: while the dossier's web copy is connected (publication
// mode not considered), the commons' plans unless in company-access mode (CommunAJour then set), then the
// accounts' plans; true when the web copies were written. Without change or copy, nothing.
bool SynchroniserPlansEcheanceWeb(bool DonneesModifiees, bool& CommunAJour);

}  // namespace kel

// The employees copied from the paid-leave provision table (see SelectionSalaries.h).
#include "yearend/payrollassistants/SelectionSalaries.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"

namespace kel {

// Reads the employees of PROVCP_SAL and copies chosen ones into one of three other tables of the
// same database. One function returns the whole table, the other takes employee codes and reads
// name, first name and salary again for each, so a caller passes nothing but codes and rates. The
// origin decides both the target table and whether the two rates are stored.
const char* const MessageSansSalariesCP = "Vous devez d'abord renseigner les salariés dans l'outil \"Provisions de congés payés\" !";

std::vector<TSalarieCP> SalariesProvisionsCP() {
  std::vector<TSalarieCP> s;
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE FROM PROVCP_SAL "
                                                      "ORDER BY PROVCP_CODE_SAL");
       !q->Eof(); q->Next())
    s.push_back({TextePaie(*q, "PROVCP_CODE_SAL"), TextePaie(*q, "PROVCP_NOM_SAL"), TextePaie(*q, "PROVCP_PRENOM_SAL"),
                 MontantPaie(*q, "PROVCP_SALAIRE")});
  return s;
}

void AjouterSalariesSelectionnes(TAjoutSalarie Origine, const std::vector<std::string>& Codes, Currency TauxCS, Currency TauxCF) {
  const KELValSQL& jet = KELValSQLJet::Instance();
  const char* rev = "DB_D_REVISION";
  bool tauxMisAJour = false;
  for (const std::string& code : Codes) {
    // The rates belong to the tool and not to an employee, so the first code writes them and the
    // flag stops the later ones from doing it again. This comes before the lookup: a code gone
    // from PROVCP_SAL still stores them.
    if (!tauxMisAJour && Origine != tasMieuxRemun) {
      if (Origine == tasRemunAPayer) EcrireTauxDefautRAP(TauxCS.EnDouble(), TauxCF.EnDouble());
      else EcrireTauxGlobauxRTT(TauxCS.EnDouble(), TauxCF.EnDouble());
      tauxMisAJour = true;
    }
    auto q = KELBdd::CreerRequete(rev, "SELECT PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE FROM PROVCP_SAL WHERE PROVCP_CODE_SAL = " +
                                           jet.Texte(code));
    if (q->Eof()) continue;
    // Turned into SQL literals here, since the inserts below place them in the statement text
    // through %s.
    const std::string nom = jet.Texte(TextePaie(*q, "PROVCP_NOM_SAL")), prenom = jet.Texte(TextePaie(*q, "PROVCP_PRENOM_SAL"));
    const std::string salaire = KELValSQL::Double(MontantPaie(*q, "PROVCP_SALAIRE").EnDouble());
    // What is needed has been copied out, so the reading query is released before the count and
    // the insert run on the same database.
    q.reset();
    const std::string c = jet.Texte(code);
    switch (Origine) {
      case tasRemunAPayer:
        // The count also covers a code given twice in Codes: the second pass finds the row
        // inserted by the first.
        if (KELBdd::CompterNbEnregRequete(rev, "SELECT REM_CODE_SAL FROM REM_A_PAYER_SAL WHERE REM_CODE_SAL = " + c) == 0)
          KELBdd::ExecuterSQL(rev, Format("INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES "
                                          "(%s, %s, %s, 0, 0)",
                                          c.c_str(), nom.c_str(), prenom.c_str()));
        break;
      case tasMieuxRemun:
        // The salary goes into both EPP_REMUN and EPP_TOTAL, as it is the one amount given: 50000
        // is stored as 50000 in each.
        if (KELBdd::CompterNbEnregRequete(rev, "SELECT SAL_CODE FROM ED_PLUS_PAYES WHERE SAL_CODE = " + c) == 0)
          KELBdd::ExecuterSQL(rev, Format("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_PRENOM, EPP_REMUN, EPP_TOTAL, EPP_INCLURE) VALUES "
                                          "(%s, %s, %s, %s, %s, %s)",
                                          c.c_str(), nom.c_str(), prenom.c_str(), salaire.c_str(), salaire.c_str(), jet.Booleen(true).c_str()));
        break;
      case tasRTT:
        if (KELBdd::CompterNbEnregRequete(rev, "SELECT RTTCOMP_CODE_SAL FROM RTTCOMP_SAL WHERE RTTCOMP_CODE_SAL = " + c) == 0)
          KELBdd::ExecuterSQL(rev, Format("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_SALAIRE) VALUES "
                                          "(%s, %s, %s, %s)",
                                          c.c_str(), nom.c_str(), prenom.c_str(), salaire.c_str()));
        break;
    }
  }
}

}  // namespace kel

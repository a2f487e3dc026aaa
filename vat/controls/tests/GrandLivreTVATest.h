// The small ledgers the VAT control tests write straight into the open dossier's accounting base: an account with
// its VAT code and type, an entry of one month with its lines.
#pragma once

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "foundation/Format.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"

namespace kel::test {

struct TLigneEcritureTVA {
  const char* Compte;
  double Debit, Credit;
  const char* Code;  // the line's VAT code, "" for none
};

inline std::string MontantSQLTVA(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }

// Labelled "Compte <code>", neither collective nor intra-community.
inline void EcrireCompteTVA(const std::string& Code, const std::string& TVA, const std::string& Type) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_COL, "
                                            "CPT_INTRA_COMM) VALUES (\"%s\", \"Compte %s\", \"%s\", \"%s\", FALSE, FALSE)",
                                            Code, Code, TVA, Type));
}

// Entry Code of the journal in the month, its lines in order on day 1 (line codes Code * 10 + order); an entry of
// that code is replaced.
inline void EcrireEcritureTVA(int Code, const std::string& Journal, int Annee, int Mois,
                              const std::vector<TLigneEcritureTVA>& Lignes) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", Code));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM ECRITURE WHERE ECR_CODE = %d", Code));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, "
                                            "\"%s\", %d, %d)",
                                            Code, Journal, Annee, Mois));
  int ordre = 0;
  for (const TLigneEcritureTVA& l : Lignes) {
    KELBdd::ExecuterSQL(
        "DB_D_COMPTA",
        Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, TVA_CODE, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_DEB_ORG, LE_CRE_ORG, LE_LET_PARTIEL, LE_LETP1, LE_LIB) VALUES (%d, %d, %d, 1, \"%s\", \"%s\", %s, %s, %s, %s, "
               "FALSE, FALSE, \"Ligne\")",
               Code * 10 + ordre, Code, ordre, l.Compte, l.Code, MontantSQLTVA(l.Debit), MontantSQLTVA(l.Credit),
               MontantSQLTVA(l.Debit), MontantSQLTVA(l.Credit)));
    ++ordre;
  }
}

}  // namespace kel::test

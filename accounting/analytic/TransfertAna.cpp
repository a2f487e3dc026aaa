// The transfer of analytic postings between sections (see the header).
#include "accounting/analytic/TransfertAna.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/UtilitairesBanque.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Prepares and performs the move of analytic postings from one section to another. The first check
// finds the code still missing, the second asks the database whether a section exists, and the
// transfer then rewrites the codes. The transfer calls neither check itself, so a caller that
// needs them runs them first. The level count is clamped to 1 to 3 (0 counts as 1, 5 as 3), and
// Niveau is left untouched when several levels are complete.
std::string ControlerDestinationTransfertAna(int NbNiveaux, const TCodesSectionAna& d, const TCodesSectionAna& Libelles,
                                             int& Niveau) {
  const int niveaux = std::max(1, std::min(NbNiveaux, 3));
  if (niveaux == 1) {
    Niveau = 0;
    return d[0].empty() ? "La section doit être renseignée." : "";
  }
  // The first level left empty, from the top.
  for (int n = 0; n < niveaux; ++n)
    if (d[n].empty()) {
      Niveau = n;
      return Format("La section %s doit être renseignée.", Libelles[n]);
    }
  return "";
}

bool SectionAnaExiste(const TCodesSectionAna& c) {
  const KELValSQL& v = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM SECTION_ANA WHERE SEC_N1 = " + v.Texte(c[0]) + " AND SEC_N2 = " +
                         v.Texte(c[1]) + " AND SEC_N3 = " + v.Texte(c[2]));
  return q->FieldByName("NB").AsInteger() > 0;
}

int TransfererAnalytique(TModeTransfert Mode, int CodeEcriture, const TCodesSectionAna& o, const TCodesSectionAna& d) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // The count and the update share this condition, so the number returned describes the rows the
  // update targets.
  const std::string ou = "WHERE ANA_N1 = " + v.Texte(o[0]) + " AND ANA_N2 = " + v.Texte(o[1]) +
                         " AND ANA_N3 = " + v.Texte(o[2]) +
                         (Mode == mtMouvement ? Format(" AND LE_CODE = %d", CodeEcriture) : std::string());
  TTransactionEcriture transaction(DataModuleBDDCompta().DatabaseD_COMPTA());
  SupprimerSectionsAnaRevision(o[0], o[1], o[2]);
  SupprimerSectionsAnaRevision(d[0], d[1], d[2]);
  // Counted before the update: once the codes are rewritten, the same condition would no longer
  // find the moved rows.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM ANALYTIQUE " + ou);
  const int lignes = q->FieldByName("NB").AsInteger();
  q.reset();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ANALYTIQUE SET ANA_N1 = " + v.Texte(d[0]) + ", ANA_N2 = " + v.Texte(d[1]) +
                                         ", ANA_N3 = " + v.Texte(d[2]) + " " + ou);
  transaction.Valider();
  return lignes;
}

}  // namespace kel

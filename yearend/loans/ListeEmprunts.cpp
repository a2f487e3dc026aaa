/*
 * Sets each loan's remaining capital, worked out from its schedule, against the balance of its
 * account, so that a gap between the two shows in the list. The loans come from the revision
 * database and the balances and entries from the accounting one. The other functions test, flip or
 * delete directly in the database and keep nothing in memory, so a list loaded earlier has to be
 * loaded again to show their effect.
 */
#include "yearend/loans/ListeEmprunts.h"

#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/KELRelationsCompta.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

using emprunt::BaseRevision;
using emprunt::FiltreEmprunt;

std::vector<TLigneListeEmprunt> ChargerListeEmprunts() {
  // The balances are read once, before the loans, to spare a query per loan. Account codes are
  // trimmed here and on the loan's side, because a padded code would not match its key.
  std::map<std::string, Currency> soldes;
  for (std::unique_ptr<TKELQuery> b =
           KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV FROM BALANCE");
       !b->Eof(); b->Next())
    soldes[Trim(b->FieldByName("CPT_CODE").AsString())] =
        b->FieldByName("BAL_DEB_N_REV").AsCurrency() - b->FieldByName("BAL_CRE_N_REV").AsCurrency();
  std::vector<TLigneListeEmprunt> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT EMP_NUMERO, CPT_CODE, EMP_NOM_PRET, EMP_OBJET, EMP_DAA_ID, EMP_COCHER, DOC_INCLUS_DA "
                         "FROM EMPRUNT ORDER BY EMP_NUMERO");
       !q->Eof(); q->Next()) {
    TLigneListeEmprunt l;
    l.Numero = q->FieldByName("EMP_NUMERO").AsString();
    l.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
    l.NomPret = q->FieldByName("EMP_NOM_PRET").AsString();
    l.Objet = q->FieldByName("EMP_OBJET").AsString();
    l.DaaId = q->FieldByName("EMP_DAA_ID").IsNull() ? -1 : q->FieldByName("EMP_DAA_ID").AsInteger();
    l.Cocher = q->FieldByName("EMP_COCHER").AsBoolean();
    l.InclusDA = !q->FieldByName("DOC_INCLUS_DA").IsNull() && q->FieldByName("DOC_INCLUS_DA").AsBoolean();
    // What remains due is no column of the loan: the number is set first, then the schedule
    // loaded, and only then can the amount at the revision date be asked for.
    TEmprunt e;
    e.SetNumeroEmprunt(l.Numero);
    e.Tableau().ChargerTout();
    l.Reste = e.ResteDuFinPeriode(DateRevision());
    const auto s = soldes.find(l.Compte);
    if (s != soldes.end()) l.Solde = s->second;
    // A sum gives the gap because Solde is debit less credit: 10 000 remaining with a credit
    // balance of 9 500 gives 10 000 + (-9 500) = 500.
    l.Ecart = l.Reste + l.Solde;
    r.push_back(std::move(l));
  }
  return r;
}

bool EmpruntExiste(const std::string& Numero) {
  return KELBdd::ExisteValeur(BaseRevision, "EMPRUNT", "EMP_NUMERO", Numero);
}

bool EmpruntsExistent() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, "SELECT COUNT(*) AS NB FROM EMPRUNT");
  return q->FieldByName("NB").AsInteger() > 0;
}

bool EmpruntCoche() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevision, "SELECT COUNT(*) AS NB FROM EMPRUNT WHERE EMP_COCHER = TRUE");
  return q->FieldByName("NB").AsInteger() > 0;
}

void BasculerCocheEmprunt(const std::string& Numero) {
  KELBdd::ExecuterSQL(BaseRevision, "UPDATE EMPRUNT SET EMP_COCHER = NOT EMP_COCHER" + FiltreEmprunt(Numero));
}

void BasculerDossierAnnuelEmprunt(const std::string& Numero) {
  // An unset flag (a loan of before the column) reads as not in the annual file.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, "SELECT DOC_INCLUS_DA FROM EMPRUNT" + FiltreEmprunt(Numero));
  // An unknown number changes nothing and raises no error.
  if (q->Eof()) return;
  const bool inclus = !q->FieldByName("DOC_INCLUS_DA").IsNull() && q->FieldByName("DOC_INCLUS_DA").AsBoolean();
  KELBdd::ExecuterSQL(BaseRevision, "UPDATE EMPRUNT SET DOC_INCLUS_DA = " + KELValSQLJet::Instance().Booleen(!inclus) +
                                        FiltreEmprunt(Numero));
}

void SupprimerEmprunt(const std::string& Numero) {
  // Terminer is reached only when the cascade has not thrown, so it must stay the last step.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELRelationsCompta::SuppressionEnCascade(BaseRevision, "EMPRUNT", {Numero});
  bloc.Terminer();
}

bool EcrituresEmpruntExistent() {
  // The upper bound is the prefix with its last letter moved on by one: "ORI_REMP_NONECHU" lies
  // inside the range, "ORI_REMQ" is already outside.
  const KELValSQL& l = KELValSQLJet::Instance();
  // The range of the references beginning "ORI_REMP": no pattern, whatever the engine's wildcard.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT COUNT(ECR_CODE) AS NbEnreg FROM ECRITURE WHERE (ECR_REF >= " + l.Texte("ORI_REMP") +
                         ") AND (ECR_REF < " + l.Texte("ORI_REMQ") + ")");
  return q->FieldByName("NbEnreg").AsInteger() > 0;
}

void SupprimerEcrituresEmprunt() { SupprimerGenerationAssistant(coEmprunt); }

}  // namespace kel

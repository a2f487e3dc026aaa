/*
 * Builds the printed figures in one pass over a single query that joins loans to their schedule
 * rows, sorted by loan, date and line number. A change of loan number opens a new loan and a
 * change of exercise or year opens a new group, so the grouping depends on that sort. For each
 * loan a TEmprunt is loaded as well, because the remaining due, further drawdowns, file fees and
 * early repayments come from its schedule in memory. Amounts are converted before they are added,
 * so the totals are sums of the amounts shown.
 */
#include "yearend/loans/EditionTableauEmprunt.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

using emprunt::Arrondi;

// Lines must be added in schedule order, because ResteDu is overwritten at each call: after lines
// leaving 900 then 800, the total holds 800.
void TTotalEditionTableau::Ajouter(const TLigneEditionTableau& L) {
  Echeance = Arrondi(Echeance + L.Echeance);
  Interets = Arrondi(Interets + L.Interets);
  Assurance = Arrondi(Assurance + L.Assurance);
  Commission = Arrondi(Commission + L.Commission);
  Capital = Arrondi(Capital + L.Capital);
  Autre = Arrondi(Autre + L.Autre);
  ResteDu = L.ResteDu;
}

std::string LibelleTotalMillesime(int32_t Millesime) {
  if (Millesime == 0) return "Total ex. N";
  // A negative number prints its own minus sign, so only the positive case needs a plus in its
  // format.
  return Millesime > 0 ? Format("Total ex. N+%d", Millesime) : Format("Total ex. N%d", Millesime);
}

void BornesEmprunts(std::string& Debut, std::string& Fin) {
  // Min and Max without grouping return one row even on an empty table, with null values; the
  // IsNull tests below turn these into empty strings.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      emprunt::BaseRevision, "SELECT Min(EMP_NUMERO) as EmpDebut, Max(EMP_NUMERO) as EmpFin FROM EMPRUNT");
  Debut = q->Eof() || q->FieldByName("EmpDebut").IsNull() ? std::string() : q->FieldByName("EmpDebut").AsString();
  Fin = q->Eof() || q->FieldByName("EmpFin").IsNull() ? std::string() : q->FieldByName("EmpFin").AsString();
}

std::vector<TEmpruntEditionTableau> LireEditionTableauEmprunt(const std::string& Debut, const std::string& Fin,
                                                              char Monnaie, TSousTotal SousTotal) {
  const KELValSQL& l = KELValSQLJet::Instance();
  TPositionDate position(false);
  std::vector<TEmpruntEditionTableau> r;
  // Both bounds are included and are passed as text. The inner join drops a loan without schedule
  // rows.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      emprunt::BaseRevision,
      "SELECT EMPRUNT.EMP_NUMERO, EMP_OBJET, CPT_CODE, EMP_NOM_PRET, EMP_MONNAIE, AM_NUMERO, AM_DATE, AM_MT_ECHEANCE, "
      "AM_TX_INT, AM_MT_INT, AM_TX_ASSUR, AM_MT_ASSUR, AM_TX_COM, AM_MT_COM FROM EMPRUNT INNER JOIN AMORTISSEMENT ON "
      "EMPRUNT.EMP_NUMERO = AMORTISSEMENT.EMP_NUMERO WHERE EMPRUNT.EMP_NUMERO >= " + l.Texte(Debut) +
          " AND EMPRUNT.EMP_NUMERO <= " + l.Texte(Fin) + " ORDER BY EMPRUNT.EMP_NUMERO, AM_DATE, AM_NUMERO");
  // Kept outside the loop so that one loaded loan serves all its rows; it is replaced when the
  // number changes.
  std::unique_ptr<TEmprunt> emprunt;
  int32_t cleGroupe = 0;
  for (; !q->Eof(); q->Next()) {
    const std::string numero = q->FieldByName("EMP_NUMERO").AsString();
    if (r.empty() || r.back().Numero != numero) {
      TEmpruntEditionTableau e;
      e.Numero = numero;
      e.Objet = q->FieldByName("EMP_OBJET").AsString();
      e.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
      e.Preteur = q->FieldByName("EMP_NOM_PRET").AsString();
      const std::string m = q->FieldByName("EMP_MONNAIE").AsString();
      e.Monnaie = m.size() == 1 ? m[0] : 'E';
      r.push_back(std::move(e));
      emprunt = std::make_unique<TEmprunt>();
      // The number comes first, since the schedule is loaded for the loan already set.
      emprunt->SetNumeroEmprunt(numero);
      emprunt->Tableau().ChargerTout();
    }
    TEmpruntEditionTableau& e = r.back();
    TLigneEditionTableau ligne;
    ligne.Numero = emprunt::Entier(q->FieldByName("AM_NUMERO"));
    ligne.Date = q->FieldByName("AM_DATE").IsNull() ? 0 : std::floor(q->FieldByName("AM_DATE").AsDateTime());
    // A line number outside the schedule in memory gives the empty line here, not an exception.
    const TLigneAmort a = emprunt->ChercherEcheance(ligne.Numero);
    ligne.Echeance = q->FieldByName("AM_MT_ECHEANCE").AsCurrency();
    ligne.Interets = q->FieldByName("AM_MT_INT").AsCurrency();
    ligne.Assurance = q->FieldByName("AM_MT_ASSUR").AsCurrency();
    ligne.Commission = q->FieldByName("AM_MT_COM").AsCurrency();
    ligne.TxInt = q->FieldByName("AM_TX_INT").AsFloat();
    ligne.TxAssur = q->FieldByName("AM_TX_ASSUR").AsFloat();
    ligne.TxCom = q->FieldByName("AM_TX_COM").AsFloat();
    ligne.ResteDu = emprunt->RestantDu(ligne.Numero);
    // Money drawn and fees count as positive, early repayments as negative: 5000 + 150 - 2000
    // gives 3150.
    ligne.Autre = Arrondi(a.DeblocMultiple + a.FraisDossier - a.RembAnticipe);
    // Capital is what the payment leaves once its other parts are taken off: 1000 - 200 - 30 - 10
    // - 60 of fees gives 700.
    ligne.Capital = Arrondi(ligne.Echeance - ligne.Interets - ligne.Assurance - ligne.Commission - a.FraisDossier);
    // Capital and Autre are derived above in the loan's own currency, then converted like the
    // other amounts.
    if (e.Monnaie != Monnaie)
      for (Currency* m : {&ligne.Echeance, &ligne.Interets, &ligne.Assurance, &ligne.Commission, &ligne.Capital, &ligne.Autre,
                          &ligne.ResteDu})
        *m = ConvertirMontantMonnaie(Monnaie, *m);
    int annee = 0, mois = 0, jour = 0;
    if (ligne.Date > 0) DecodeDate(ligne.Date, annee, mois, jour);
    const int32_t cle = SousTotal == tstExercice ? position.ChercherMillesime(ligne.Date) : annee;
    // cleGroupe still holds the previous loan's key, so the empty test is needed: a loan starting
    // in 2024 after one that ended in 2024 must still open its own group.
    if (e.Groupes.empty() || cle != cleGroupe) {
      TGroupeEditionTableau g;
      if (annee > 1899) g.Libelle = SousTotal == tstExercice ? LibelleTotalMillesime(cle) : Format("Total année %d", annee);
      e.Groupes.push_back(std::move(g));
      cleGroupe = cle;
    }
    // Taken after the push_back, which may move the groups in memory and invalidate an earlier
    // reference.
    TGroupeEditionTableau& g = e.Groupes.back();
    g.Total.Ajouter(ligne);
    e.Total.Ajouter(ligne);
    g.Lignes.push_back(ligne);
  }
  return r;
}

}  // namespace kel

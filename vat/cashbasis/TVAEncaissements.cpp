// The receipts and payments of cash-basis VAT (see TVAEncaissements.h).
#include "vat/cashbasis/TVAEncaissements.h"

#include <cmath>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "vat/common/LignesCerfaTVA.h"

namespace kel {

namespace {

// Moves rows of two twin tables to and from one record type. The side picks the table name and
// column prefix, the column list is built from them, and both reads share one decoder that takes
// fields by position, so list and decoder must change together. The insert writes the same columns
// except the row code, which comes back as its result. The amount, forced-TTC and rate-date
// functions run no SQL themselves.
struct TNomsEncDec {
  const char* Table;
  const char* Prefixe;
};
TNomsEncDec Noms(TTypeTVAEncaissDecaiss Cote) {
  return Cote == TTypeTVAEncaissDecaiss::tedEncaissement ? TNomsEncDec{"ENC_TVA", "ENC_"} : TNomsEncDec{"DEC_TVA", "DEC_"};
}

std::string Colonnes(TTypeTVAEncaissDecaiss Cote, const std::string& Alias) {
  // CT_CODE and TVA_CODE are named alike in both tables and take only the alias; the other columns
  // take the prefix too. The order must match the indexes 0 to 8 in Lire.
  const std::string p = Alias + Noms(Cote).Prefixe;
  return Format("%sCODE, %sCT_CODE, %sOPERATION, %sTVA_CODE, %sTAUX_TVA, %sMT_TTC, %sMT_TTC_CALC, %sDATE_TAUX, %sINTRA_COMM", p,
                Alias, p, Alias, p, p, p, p, p);
}

// NULL reads as 0, so a caller that must tell the two apart tests IsNull first.
Currency Montant(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

std::vector<TLigneEncDecTVA> Lire(const std::string& Requete) {
  std::vector<TLigneEncDecTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneEncDecTVA l;
    l.Code = q->Fields()[0]->AsInteger();
    l.CtCode = q->Fields()[1]->AsInteger();
    l.Operation = q->Fields()[2]->AsString();
    l.CodeTVA = q->Fields()[3]->AsString();
    l.Taux = Montant(*q->Fields()[4]);
    l.MtTTC = Montant(*q->Fields()[5]);
    // NULL stays an empty optional instead of 0, so a row added by hand remains distinct from one
    // computed at 0.
    if (!q->Fields()[6]->IsNull()) l.MtTTCCalc = Montant(*q->Fields()[6]);
    l.DateTaux = q->Fields()[7]->IsNull() ? 0 : std::floor(q->Fields()[7]->AsDateTime());
    l.IntraCommunautaire = !q->Fields()[8]->IsNull() && q->Fields()[8]->AsBoolean();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace

TMontantsEncDec CalculerMontantsEncDec(Currency TTC, Currency Taux, bool IntraCommunautaire) {
  const double ttc = TTC.EnDouble(), taux = Taux.EnDouble();
  // VAT comes on top of the amount here: 1000 at 20 gives HT 1000 and VAT 200.
  if (IntraCommunautaire) return {TTC, KELFormater::ArrondiMonnetaire(ttc * taux / 100)};
  // A rate of -100 makes the divisor 0: HT is then 0 and the whole TTC becomes VAT.
  const Currency ht = KELFormater::ArrondiMonnetaire(DivisionSecurisee(ttc, 1 + taux / 100));
  // Subtracting instead of rounding VAT separately keeps HT + VAT equal to TTC: 100 at 5.5 gives
  // 94.79 and 5.21.
  return {ht, TTC - ht};
}

std::string OperationAffichee(TTypeTVAEncaissDecaiss Cote, const std::string& Operation) {
  if (Cote != TTypeTVAEncaissDecaiss::tedEncaissement || TypeTVADossier() != TTypeTVA::ttvaCA3) return Operation;
  return ConvertirLigneCA3(Operation);
}

bool MontantForce(const TLigneEncDecTVA& Ligne) {
  return Ligne.MtTTCCalc ? Ligne.MtTTC != *Ligne.MtTTCCalc : Ligne.MtTTC != Currency();
}

TDateTime DateTauxRetenue(const TLigneEncDecTVA& Ligne, int32_t Annee, int32_t Mois) {
  return Ligne.DateTaux != 0 ? Ligne.DateTaux : EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois));
}

std::vector<TLigneEncDecTVA> LireLignesEncDec(TTypeTVAEncaissDecaiss Cote, int32_t CtCode) {
  const TNomsEncDec n = Noms(Cote);
  return Lire(Format("SELECT %s FROM %s WHERE CT_CODE = %d ORDER BY %sCODE", Colonnes(Cote, ""), n.Table, CtCode, n.Prefixe));
}

std::vector<TLigneEncDecTVA> LireLignesEncDecMois(TTypeTVAEncaissDecaiss Cote, int32_t Annee, int32_t Mois) {
  const TNomsEncDec n = Noms(Cote);
  // The join brings in a second CT_CODE, so the columns must be qualified by table.
  const std::string t = std::string(n.Table) + ".";
  return Lire(Format("SELECT %s FROM %s INNER JOIN CERFA_TVA ON %sCT_CODE = CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_ANNEE = %d "
                     "AND CERFA_TVA.CT_MOIS = %d ORDER BY %s%sCODE",
                     Colonnes(Cote, t), n.Table, t, Annee, Mois, t, n.Prefixe));
}

int32_t AjouterLigneEncDec(TTypeTVAEncaissDecaiss Cote, const TLigneEncDecTVA& Ligne) {
  const TNomsEncDec n = Noms(Cote);
  const KELValSQL& jet = KELValSQLJet::Instance();
  // A date of 0 is stored as NULL, which Lire turns back into 0.
  std::string date = "NULL";
  if (Ligne.DateTaux != 0) date = jet.LaDate(Ligne.DateTaux);
  const std::string p = n.Prefixe;
  return KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA",
      Format("INSERT INTO %s (CT_CODE, %sOPERATION, TVA_CODE, %sTAUX_TVA, %sMT_TTC, %sMT_TTC_CALC, %sDATE_TAUX, %sINTRA_COMM) "
             "VALUES (%d, %s, %s, %s, %s, %s, %s, %s)",
             n.Table, p, p, p, p, p, p, Ligne.CtCode, jet.Texte(Ligne.Operation), jet.Texte(Ligne.CodeTVA),
             KELValSQL::Monnaie(Ligne.Taux), KELValSQL::Monnaie(Ligne.MtTTC),
             Ligne.MtTTCCalc ? KELValSQL::Monnaie(*Ligne.MtTTCCalc) : std::string("NULL"), date,
             jet.Booleen(Ligne.IntraCommunautaire)),
      true);
}

}  // namespace kel

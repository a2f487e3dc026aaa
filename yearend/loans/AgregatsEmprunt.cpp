/*
 * Totals the ticked loans for the annual accounts, copies or renumbers a loan row by row, converts
 * an accrual and checks the end of a stored schedule. The two totals read the loan numbers first,
 * then load each loan with its schedule, convert its amounts into the dossier's currency and add
 * them up. Renumbering is a copy of the five loan tables followed by a cascading deletion of the
 * old loan, inside one write block. The copy reads column names and types from the query itself,
 * so it holds no column list to maintain.
 */
#include "yearend/loans/AgregatsEmprunt.h"

#include <cmath>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/KELRelationsCompta.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

namespace {

using emprunt::Arrondi;
using emprunt::BaseRevision;
using emprunt::FiltreEmprunt;

// Condition is appended as it stands to the WHERE clause, so it must be empty or begin with "
// AND". The numbers are read to the end before returning, so this query is gone when the caller
// starts loading loans.
std::vector<std::string> NumerosCoches(const std::string& Condition) {
  std::vector<std::string> numeros;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT EMP_NUMERO FROM EMPRUNT WHERE EMP_COCHER = TRUE" + Condition + " ORDER BY EMP_NUMERO");
       !q->Eof(); q->Next())
    numeros.push_back(q->FieldByName("EMP_NUMERO").AsString());
  return numeros;
}

Currency EnMonnaieDossier(const TEmprunt& E, Currency Montant) {
  return E.Emp_Monnaie == MonnaieDossier() ? Montant : ConvertirMontantMonnaie(MonnaieDossier(), Montant);
}

// The numbered key of each loan table (the loan itself is keyed by its number).
const char* CleTable(const std::string& Table) {
  // A table without a numbered key gives "", which makes DupliquerLignesTable skip the numbering
  // step.
  if (Table == "AMORTISSEMENT") return "AM_CODE";
  if (Table == "DEBLOCAGE") return "DEB_CODE";
  if (Table == "REMBOURSEMENT") return "REM_CODE";
  if (Table == "SUSPENSION") return "SUS_CODE";
  return "";
}

// Doubling instead of dividing keeps zero amounts harmless: 100 and 200 pass, 100 and 201 fail, 0
// and 0 pass, 0 and 50 fail.
bool Plausibles(Currency A, Currency B) {
  const Currency deuxA = A + A, deuxB = B + B;
  return !(A > deuxB) && !(B > deuxA);
}

}  // namespace

std::string LitteralCopieLigne(const TField& F) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // Null is tested before the type, since reading a null field by type would give a value and the
  // copy would lose the difference.
  if (F.IsNull()) return "NULL";
  switch (F.DataType()) {
    case ftDate: case ftDateTime: case ftTime: {
      // A day without its hour as a date: the server dossiers take no date plus a time of day in a statement.
      const TDateTime d = F.AsDateTime();
      // The fraction of a TDateTime is the time of day, so a value equal to its whole part has no
      // hour to keep.
      return d == std::trunc(d) ? v.LaDate(d) : v.DateHeure(d);
    }
    case ftBoolean: return v.Booleen(F.AsBoolean());
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: return std::to_string(F.AsInteger());
    case ftFloat: case ftCurrency: case ftBCD: return KELValSQL::Double(F.AsFloat());
    default: return v.Texte(F.AsString());
  }
}

void CalculerEcheancesExtraComptables(std::array<Currency, 8>& Montants) {
  Montants.fill(Currency());
  for (const std::string& numero : NumerosCoches("")) {
    TEmprunt e;
    e.SetNumeroEmprunt(numero);
    // The schedule must be loaded before the state and exercise amounts are asked for, as they are
    // taken from the loan's lines.
    e.Tableau().ChargerTout();
    std::array<Currency, 4> etat;
    e.CalculerEtatEcheance(etat);
    Currency souscrits = e.SouscritsDansExercice(), rembourses = e.RembourseDansExercice();
    for (Currency& m : etat) m = EnMonnaieDossier(e, m);
    souscrits = EnMonnaieDossier(e, souscrits);
    rembourses = EnMonnaieDossier(e, rembourses);
    // The running total is rounded after each addition, so every slot holds a rounded amount
    // whatever the number of loans.
    const auto ajouter = [&Montants](size_t Index, Currency M) { Montants[Index] = Arrondi(Montants[Index] + M); };
    // The kind of lender is tested before the length of the loan: a short loan from another lender
    // goes to slots 6 and 7, not 0 and 1. Slots 4 and 5 below receive the loan whichever branch
    // was taken.
    if (e.QualitePreteur() == tqpEtablissementAutre) {
      ajouter(6, etat[2]);
      ajouter(7, etat[3]);
    } else if (e.UnAnMaxiOrigine()) {
      ajouter(0, etat[2]);
      ajouter(1, etat[3]);
    } else {
      ajouter(2, etat[2]);
      ajouter(3, etat[3]);
    }
    ajouter(4, souscrits);
    ajouter(5, rembourses);
  }
}

void CalculerDettesGaranties(std::string& Libelle1, std::string& Libelle2, std::string& Libelle3, Currency& Montant1,
                             Currency& Montant2) {
  Libelle1 = "Emprunts";
  Libelle2.clear();
  Libelle3.clear();
  Montant1 = Montant2 = Currency();
  for (const std::string& numero : NumerosCoches(" AND EMP_SURETE = TRUE")) {
    TEmprunt e;
    e.SetNumeroEmprunt(numero);
    e.Tableau().ChargerTout();
    Montant1 = Arrondi(Montant1 + EnMonnaieDossier(e, e.Emp_Mt_Debloc_Initial));
    Montant2 = Arrondi(Montant2 + EnMonnaieDossier(e, e.ResteDuFinExercice()));
  }
}

// Opens no write block of its own: a failure between two insertions leaves those already made
// unless the caller holds a block, as ModifierNumeroEmprunt does.
void DupliquerLignesTable(const std::string& Table, const std::string& AncienNumero, const std::string& NouveauNumero) {
  const std::string cle = CleTable(Table);
  int64_t prochain = 1;
  if (!cle.empty()) {
    // The keys are not all numbers in every layout: the highest one that reads as a number.
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, "SELECT " + cle + " FROM " + Table);
         !q->Eof(); q->Next()) {
      if (q->Fields()[0]->IsNull()) continue;
      const double valeur = q->Fields()[0]->DataType() == ftString ? 0 : q->Fields()[0]->AsFloat();
      int64_t texte = 0;
      // A text key counts when it reads as a whole number: "12" gives 12, while "A7" gives 0 and
      // leaves the maximum alone. With 41 as the highest key, three copied rows take 42, 43 and
      // 44; an empty table starts at 1.
      const int64_t lu = q->Fields()[0]->DataType() == ftString
                             ? (TryStrToInt64(Trim(q->Fields()[0]->AsString()), texte) ? texte : 0)
                             : static_cast<int64_t>(valeur);
      prochain = std::max<int64_t>(prochain, lu + 1);
    }
  }
  // The statements are prepared while the rows are being read and run once the query is closed, so
  // the table is not written to during its own reading.
  std::vector<std::string> insertions;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, "SELECT * FROM " + Table + FiltreEmprunt(AncienNumero));
       !q->Eof(); q->Next()) {
    std::string colonnes, valeurs;
    for (const auto& f : q->Fields()) {
      const std::string nom = UpperCase(f->FieldName());
      std::string valeur;
      // The two columns that must differ are caught by name before the general case; every other
      // value is carried over by LitteralCopieLigne.
      if (nom == "EMP_NUMERO") valeur = KELValSQLJet::Instance().Texte(NouveauNumero);
      else if (nom == cle) valeur = std::to_string(prochain++);
      else valeur = LitteralCopieLigne(*f);
      colonnes += (colonnes.empty() ? "" : ", ") + nom;
      valeurs += (valeurs.empty() ? "" : ", ") + valeur;
    }
    insertions.push_back("INSERT INTO " + Table + " (" + colonnes + ") VALUES (" + valeurs + ")");
  }
  for (const std::string& sql : insertions) KELBdd::ExecuterSQL(BaseRevision, sql);
}

void DupliquerEmprunt(const std::string& AncienNumero, const std::string& NouveauNumero) {
  // The loan row goes first, so that the dependent rows already have a loan with the new number.
  for (const char* table : {"EMPRUNT", "AMORTISSEMENT", "DEBLOCAGE", "REMBOURSEMENT", "SUSPENSION"})
    DupliquerLignesTable(table, AncienNumero, NouveauNumero);
}

void ModifierNumeroEmprunt(const std::string& AncienNumero, const std::string& NouveauNumero) {
  if (Trim(NouveauNumero).empty()) throw EGestion("Le nouveau numéro d'emprunt doit être renseigné !");
  // Leaving here for an unchanged number matters: the existence test below would find the loan
  // itself and refuse it.
  if (NouveauNumero == AncienNumero) return;
  if (KELBdd::ExisteValeur(BaseRevision, "EMPRUNT", "EMP_NUMERO", NouveauNumero))
    throw EGestion(Format("L'emprunt \"%s\" existe déjà !", NouveauNumero));
  // One block: a failure leaves the old loan whole and no copy.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // The copy must precede the deletion, because it reads the rows stored under the old number.
  DupliquerEmprunt(AncienNumero, NouveauNumero);
  KELRelationsCompta::SuppressionEnCascade(BaseRevision, "EMPRUNT", {AncienNumero});
  bloc.Terminer();
}

// Starts from a full copy, so whatever is not one of the six amounts listed passes through
// unchanged.
TCouruNonEchu ConvertirCouruNonEchu(const TCouruNonEchu& Couru, char Monnaie) {
  TCouruNonEchu r = Couru;
  for (Currency* m : {&r.Interets, &r.Assurance, &r.Commission, &r.InteretNonEchu, &r.AssuranceNonEchu,
                      &r.CommissionNonEchu})
    *m = ConvertirMontantMonnaie(Monnaie, *m);
  return r;
}

// Emprunt must be the loan designated by Numero: the rows come from the database, but the fee and
// the first payment's number come from the object.
bool DerniereEcheanceNormale(const std::string& Numero, int32_t TypeControle, const TEmprunt& Emprunt) {
  struct TValeurs {
    Currency Echeance, Capital;
  };
  std::vector<TValeurs> lignes;
  const int32_t premiere = Emprunt.NumPremEcheanceAmort();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT AM_NUMERO, AM_MT_ECHEANCE, AM_MT_INT, AM_MT_ASSUR, AM_MT_COM FROM AMORTISSEMENT" +
                             FiltreEmprunt(Numero) + " AND AM_NUMERO > 0 ORDER BY AM_NUMERO DESC");
       !q->Eof() && lignes.size() < 2; q->Next()) {
    const Currency echeance = q->FieldByName("AM_MT_ECHEANCE").AsCurrency();
    // The capital is not stored and is what the payment leaves after its other parts: 1000 less 50
    // interest and 10 insurance gives 940. On the first payment the fee is also part of the amount
    // and comes off below.
    Currency capital = echeance - q->FieldByName("AM_MT_INT").AsCurrency() - q->FieldByName("AM_MT_ASSUR").AsCurrency() -
                       q->FieldByName("AM_MT_COM").AsCurrency();
    if (Emprunt.Emp_Frais_Prem_Echeance && emprunt::Entier(q->FieldByName("AM_NUMERO")) == premiere)
      capital -= Emprunt.Emp_Mt_Frais;
    lignes.push_back(TValeurs{echeance, Arrondi(capital)});
  }
  if (lignes.empty()) return false;
  const TValeurs& derniere = lignes[0];
  // With descending order, index 0 is the last payment. A single line is compared with itself for
  // kind 0, and accepted outright for kinds 1 and 2.
  const TValeurs& avant = lignes.size() > 1 ? lignes[1] : lignes[0];
  switch (TypeControle) {
    case 0: return Plausibles(derniere.Echeance, avant.Echeance);
    case 1: return lignes.size() < 2 || Plausibles(derniere.Capital, avant.Capital);
    case 2:
      return lignes.size() < 2 ||
             (Plausibles(derniere.Echeance, avant.Echeance) && Plausibles(derniere.Capital, avant.Capital));
    default: return false;
  }
}

}  // namespace kel

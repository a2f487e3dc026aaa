// The working tables of a VAT return and its context (see TravailDeclarationTVA.h).
#include "vat/returns/TravailDeclarationTVA.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/UtilitairesSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

Currency Montant(const TField& F) { return MontantChampTVA(F); }
std::string Reel(Currency Valeur) { return ReelSQLTVA(Valeur); }

std::unique_ptr<TKELQuery> Requete(const std::string& Sql) { return KELBdd::CreerRequete(BaseTempTVA(), Sql); }
void Executer(const std::string& Sql) { KELBdd::ExecuterSQL(BaseTempTVA(), Sql); }

// Drops the table before creating it, so every call loses the rows it held. The indexes come last
// because they need the table.
void Recreer(const std::string& Table, const std::string& Creation, const std::vector<std::string>& Index) {
  KELBdd::DetruireTableTemp(BaseTempTVA(), Table);
  Executer(Creation);
  for (const std::string& i : Index) Executer(i);
}

// The inserts form one transaction, and Valider is reached only when all of them went through. The
// values are quoted, but Table and Colonne go into the SQL as they are and must be plain names.
void RemplirListe(const std::string& Table, const std::string& Colonne, const std::vector<std::string>& Valeurs) {
  TTransactionEcriture bloc(BaseTempTVA());
  for (const std::string& v : Valeurs)
    Executer("INSERT INTO " + Table + " (" + Colonne + ") VALUES (" + TexteSQLTVA(v) + ")");
  bloc.Valider();
}

// An empty split box can be stored as NULL or as an empty string, and "=" never matches NULL,
// hence the two tests. The brackets around them keep the OR from undoing the REF and TVA_CODE
// conditions. The rate and its date are not part of the key, so an UPDATE reaches every row that
// shares these three values.
std::string CleSaisieHT(const std::string& Ref, const std::string& CodeTVA, const std::string& RefRepart) {
  return "(REF = " + TexteSQLTVA(Ref) + ") AND (TVA_CODE = " + TexteSQLTVA(CodeTVA) + ") AND (" +
         (RefRepart.empty() ? std::string("(REF_REPART IS NULL) OR (REF_REPART = \"\")") : "REF_REPART = " + TexteSQLTVA(RefRepart)) +
         ")";
}

}  // namespace

// ---- Context ------------------------------------------------------------------------------------------------------

TDateTime TContexteDeclarationTVA::DernierJourMois() const { return EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois)); }

// The exercise is the one that holds the month's last day, not its first, which matters when an
// exercise starts within the month.
TDateTime TContexteDeclarationTVA::DebutExercice() const { return DebutExerciceDeDate(DernierJourMois()); }

void TContexteDeclarationTVA::AjouterErreur(const std::string& Ligne) { AjouterSansDoublon(Erreurs, Ligne); }

TKELDataBase& BaseTempTVA() { return DataModuleBDDCommun().DatabaseTEMP(); }

std::string TexteSQLTVA(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
// Zero stands for "no date" and is written as NULL; DateChampTVA turns NULL back into zero. Both
// cut off the time of day.
std::string DateSQLTVA(TDateTime Date) {
  return Date == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(std::floor(Date));
}
std::string BooleenSQLTVA(bool Valeur) { return Valeur ? "TRUE" : "FALSE"; }
std::string ReelSQLTVA(Currency Valeur) { return KELValSQL::Monnaie(Valeur); }
// NULL reads as zero. A caller that must tell an empty field from a zero amount has to test IsNull
// itself, as TSaisieHTTVA::Lire does.
Currency MontantChampTVA(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
TDateTime DateChampTVA(const TField& F) { return F.IsNull() ? 0 : std::floor(F.AsDateTime()); }

// Splits a ";" list, trims each code and skips the empty ones: "08; 09;;" gives "08" and "09", and
// an empty string gives no box. Order and duplicates are kept.
std::vector<std::string> BoitesListeTVA(const std::string& Liste) {
  std::vector<std::string> b;
  size_t debut = 0;
  // The "<=" allows one more pass after a final ";", where substr at the very end of the text is
  // still valid and gives an empty code.
  while (debut <= Liste.size()) {
    const size_t fin = Liste.find(';', debut);
    const std::string code = Trim(Liste.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (!code.empty()) b.push_back(code);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return b;
}

// ---- TMP_REGROUP --------------------------------------------------------------------------------------------------

void TRegroupTVA::Creer() {
  // REF is the primary key, so a box has at most one row; Lire reads just the first one on that
  // ground.
  Recreer("TMP_REGROUP", "CREATE TABLE TMP_REGROUP (REF TEXT (32), TEXTE CHAR (128), HT DOUBLE, TVA DOUBLE)",
          {"CREATE INDEX PrimaryKey ON TMP_REGROUP (REF) WITH PRIMARY"});
}

// Describes the table to the database layer from its real columns, so Creer must have run before.
// The previous description is removed first.
void TRegroupTVA::DeclarerStructure() {
  TKELDataBase& base = BaseTempTVA();
  base.SupprimerStructureIndex("TMP_REGROUP");
  base.SupprimerStructureTable("TMP_REGROUP");
  // The condition is never true: the query brings back the columns without any row.
  std::unique_ptr<TKELQuery> q = Requete("SELECT * FROM TMP_REGROUP WHERE 1 = 0");
  for (int i = 0; i < q->FieldCount(); ++i) {
    const TField& f = *q->Fields()[i];
    base.AjouterStructureTable("TMP_REGROUP", UpperCase(f.FieldName()), f.DataType() == ftString ? f.Size() : 0, f.DataType(),
                               true, false);
  }
  // Repeats by hand the primary key given in Creer; a change to one must be made to the other.
  base.AjouterStructureIndex("TMP_REGROUP", "PrimaryKey", "P", "C;", "REF");
}

// False means that the box has no row, and Boite is then left as it was. TVA, HT and Texte turn
// that case into zero or empty text, so only this method and Existe can tell an absent box from an
// empty one.
bool TRegroupTVA::Lire(const std::string& Ref, TBoiteRegroup& Boite) {
  std::unique_ptr<TKELQuery> q = Requete("SELECT REF, TEXTE, HT, TVA FROM TMP_REGROUP WHERE REF = " + TexteSQLTVA(Ref));
  if (q->Eof()) return false;
  Boite.Ref = q->FieldByName("REF").AsString();
  Boite.Texte = q->FieldByName("TEXTE").AsString();
  Boite.HT = Montant(q->FieldByName("HT"));
  Boite.TVA = Montant(q->FieldByName("TVA"));
  return true;
}

bool TRegroupTVA::Existe(const std::string& Ref) {
  TBoiteRegroup b;
  return Lire(Ref, b);
}

Currency TRegroupTVA::TVA(const std::string& Ref) {
  TBoiteRegroup b;
  return Lire(Ref, b) ? b.TVA : Currency();
}

Currency TRegroupTVA::HT(const std::string& Ref) {
  TBoiteRegroup b;
  return Lire(Ref, b) ? b.HT : Currency();
}

std::string TRegroupTVA::Texte(const std::string& Ref) {
  TBoiteRegroup b;
  return Lire(Ref, b) ? b.Texte : std::string();
}

// An UPDATE alone: it does nothing, without an error, when the box has no row. Call
// AjouterSiAbsente first for a box that may be missing; the same holds for EcrireTexte, EcrireTVA
// and EcrireHT.
void TRegroupTVA::Ecrire(const std::string& Ref, const std::string& Texte, Currency HT, Currency TVA) {
  Executer("UPDATE TMP_REGROUP SET TEXTE = " + TexteSQLTVA(Texte) + ", HT = " + Reel(HT) + ", TVA = " + Reel(TVA) +
           " WHERE REF = " + TexteSQLTVA(Ref));
}

void TRegroupTVA::EcrireTexte(const std::string& Ref, const std::string& Texte) {
  Executer("UPDATE TMP_REGROUP SET TEXTE = " + TexteSQLTVA(Texte) + " WHERE REF = " + TexteSQLTVA(Ref));
}

void TRegroupTVA::EcrireTVA(const std::string& Ref, Currency TVA) {
  Executer("UPDATE TMP_REGROUP SET TVA = " + Reel(TVA) + " WHERE REF = " + TexteSQLTVA(Ref));
}

void TRegroupTVA::EcrireHT(const std::string& Ref, Currency HT) {
  Executer("UPDATE TMP_REGROUP SET HT = " + Reel(HT) + " WHERE REF = " + TexteSQLTVA(Ref));
}

// Adds to what the box holds: 100 and 20 plus 50 and 10 become 150 and 30, and negative amounts
// subtract. The sum is made in Currency rather than by the SQL on DOUBLE columns. Amounts meant
// for a box without a row are dropped.
void TRegroupTVA::Cumuler(const std::string& Ref, Currency HT, Currency TVA) {
  TBoiteRegroup b;
  if (!Lire(Ref, b)) return;
  Executer("UPDATE TMP_REGROUP SET HT = " + Reel(b.HT + HT) + ", TVA = " + Reel(b.TVA + TVA) + " WHERE REF = " +
           TexteSQLTVA(Ref));
}

// Calling it again is harmless: an existing box keeps its text and amounts, a new one starts empty
// and at zero.
void TRegroupTVA::AjouterSiAbsente(const std::string& Ref) {
  if (Existe(Ref)) return;
  Executer("INSERT INTO TMP_REGROUP (REF, TEXTE, HT, TVA) VALUES (" + TexteSQLTVA(Ref) + ", \"\", 0, 0)");
}

// REF is text, so the order is alphabetical: "08" comes before "10", but "10" comes before "9".
std::vector<TBoiteRegroup> TRegroupTVA::Toutes() {
  std::vector<TBoiteRegroup> boites;
  std::unique_ptr<TKELQuery> q = Requete("SELECT REF, TEXTE, HT, TVA FROM TMP_REGROUP ORDER BY REF");
  for (q->First(); !q->Eof(); q->Next())
    boites.push_back({q->FieldByName("REF").AsString(), q->FieldByName("TEXTE").AsString(), Montant(q->FieldByName("HT")),
                      Montant(q->FieldByName("TVA"))});
  return boites;
}

// ---- TMP_SAISIE_HT ------------------------------------------------------------------------------------------------

void TSaisieHTTVA::Creer() {
  // MT_SAISIE is the one whole-number amount, as the typed bases are kept in units. CODE numbers
  // the rows as they are inserted and gives Lire its default order.
  Recreer("TMP_SAISIE_HT",
          "CREATE TABLE TMP_SAISIE_HT (CODE COUNTER, REF TEXT(4), REF_REPART TEXT(4), TVA_CODE TEXT(16), MT_CALC DOUBLE, "
          "MT_SAISIE INTEGER, MT_ANTERIEUR DOUBLE, MT_COMPTA DOUBLE, MT_REGUL DOUBLE, DATE_TAUX DATE, TAUX DOUBLE)",
          {"CREATE INDEX PrimaryKey ON TMP_SAISIE_HT (CODE) WITH PRIMARY",
           "CREATE INDEX TRI_HT ON TMP_SAISIE_HT (REF, TVA_CODE, REF_REPART)"});
}

// Ordre goes unquoted into ORDER BY and must be a list of the table's columns; when it is empty
// the rows come in order of insertion.
std::vector<TLigneSaisieHT> TSaisieHTTVA::Lire(const std::string& Ordre) {
  std::vector<TLigneSaisieHT> lignes;
  std::unique_ptr<TKELQuery> q =
      Requete("SELECT REF, REF_REPART, TVA_CODE, MT_CALC, MT_SAISIE, MT_ANTERIEUR, MT_COMPTA, MT_REGUL, DATE_TAUX, TAUX FROM "
              "TMP_SAISIE_HT" +
              (Ordre.empty() ? std::string(" ORDER BY CODE") : " ORDER BY " + Ordre));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneSaisieHT l;
    l.Ref = q->FieldByName("REF").AsString();
    l.RefRepart = q->FieldByName("REF_REPART").AsString();
    l.CodeTVA = q->FieldByName("TVA_CODE").AsString();
    // CalcNul and Saisi keep NULL apart from zero: a typed 0 is an entry, an empty MT_SAISIE is
    // not. Ajouter and Remplacer write the NULL back from these flags.
    l.CalcNul = q->FieldByName("MT_CALC").IsNull();
    l.MtCalc = Montant(q->FieldByName("MT_CALC"));
    l.Saisi = !q->FieldByName("MT_SAISIE").IsNull();
    l.MtSaisie = Montant(q->FieldByName("MT_SAISIE"));
    l.MtAnterieur = Montant(q->FieldByName("MT_ANTERIEUR"));
    l.MtCompta = Montant(q->FieldByName("MT_COMPTA"));
    l.MtRegul = Montant(q->FieldByName("MT_REGUL"));
    l.DateTaux = q->FieldByName("DATE_TAUX").IsNull() ? 0 : std::floor(q->FieldByName("DATE_TAUX").AsDateTime());
    l.Taux = Montant(q->FieldByName("TAUX"));
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// MtSaisie is cut to its integer part here and in Remplacer, not rounded, so it should already be
// in whole units. CODE is left out because the database numbers it.
void TSaisieHTTVA::Ajouter(const TLigneSaisieHT& l) {
  Executer("INSERT INTO TMP_SAISIE_HT (REF, REF_REPART, TVA_CODE, MT_CALC, MT_SAISIE, MT_ANTERIEUR, MT_COMPTA, MT_REGUL, "
           "DATE_TAUX, TAUX) VALUES (" +
           TexteSQLTVA(l.Ref) + ", " + TexteSQLTVA(l.RefRepart) + ", " + TexteSQLTVA(l.CodeTVA) + ", " +
           (l.CalcNul ? std::string("NULL") : Reel(l.MtCalc)) + ", " +
           (l.Saisi ? std::to_string(l.MtSaisie.PartieEntiere()) : std::string("NULL")) + ", " + Reel(l.MtAnterieur) +
           ", " + Reel(l.MtCompta) + ", " + Reel(l.MtRegul) + ", " + DateSQLTVA(l.DateTaux) + ", " + Reel(l.Taux) + ")");
}

// Overwrites every column outside the key, so pass a line read in full with only the wanted fields
// changed. Nothing is inserted when no row matches.
void TSaisieHTTVA::Remplacer(const TLigneSaisieHT& l) {
  Executer("UPDATE TMP_SAISIE_HT SET MT_CALC = " + (l.CalcNul ? std::string("NULL") : Reel(l.MtCalc)) +
           ", MT_SAISIE = " + (l.Saisi ? std::to_string(l.MtSaisie.PartieEntiere()) : std::string("NULL")) +
           ", MT_ANTERIEUR = " + Reel(l.MtAnterieur) + ", MT_COMPTA = " + Reel(l.MtCompta) + ", MT_REGUL = " +
           Reel(l.MtRegul) + ", DATE_TAUX = " + DateSQLTVA(l.DateTaux) + ", TAUX = " + Reel(l.Taux) + " WHERE " +
           CleSaisieHT(l.Ref, l.CodeTVA, l.RefRepart));
}

void TSaisieHTTVA::EcrireSaisie(const std::string& Ref, const std::string& CodeTVA, const std::string& RefRepart,
                                bool Saisi, Currency Montant) {
  // Unlike Ajouter, this rounds the amount itself: 12.70 is stored as 13. With Saisi false the
  // entry is erased to NULL and Montant is ignored.
  Executer("UPDATE TMP_SAISIE_HT SET MT_SAISIE = " +
           (Saisi ? std::to_string(ArrondiUnites(Montant).PartieEntiere()) : std::string("NULL")) + " WHERE " +
           CleSaisieHT(Ref, CodeTVA, RefRepart));
}

// ---- The working tables -------------------------------------------------------------------------------------------

void CreerTablesTravailDeclarationTVA() {
  // Starts a return from empty tables: whatever the earlier working tables held is lost, so this
  // must come before anything fills them.
  TRegroupTVA::Creer();
  Recreer("TMP_DETAIL_GEN_TVA",
          "CREATE TABLE TMP_DETAIL_GEN_TVA (CODE COUNTER, REF_HT TEXT(4), REF_TVA TEXT(4), TVA_CODE TEXT(16), "
          "LE_CODE INTEGER, DATE_ECR DATE, PIECE TEXT(16), CPT_CODE TEXT(13), LIBELLE TEXT(50), ENC_TVA BIT, DEBIT DOUBLE, "
          "CREDIT DOUBLE, MONTANT DOUBLE, DETAIL_TVA DOUBLE, REGUL BIT, TYPE_TVA TEXT(1), JNL_CODE TEXT(4), DATE_TAUX DATE, "
          "TAUX DOUBLE, COLL_DEDUC TEXT(1), TYPE_TVA_FOUR TEXT(1), CPT_EDITION TEXT(13))",
          {"CREATE INDEX PrimaryKey ON TMP_DETAIL_GEN_TVA (CODE) WITH PRIMARY",
           "CREATE INDEX DATE_ECR ON TMP_DETAIL_GEN_TVA (DATE_ECR)"});
  TSaisieHTTVA::Creer();
  Recreer("TMP_REGIME_TVA", "CREATE TABLE TMP_REGIME_TVA (REGIME TEXT(4))",
          {"CREATE INDEX LIB ON TMP_REGIME_TVA (REGIME)"});
  RemplirListe("TMP_REGIME_TVA", "REGIME", RegimesTVAListe());
  Recreer("TMP_JOURS_TVA", "CREATE TABLE TMP_JOURS_TVA (JOUR TEXT(2))", {});
  RemplirListe("TMP_JOURS_TVA", "JOUR", JoursEcheanceTVA());
  Recreer("TMP_MOIS_TVA", "CREATE TABLE TMP_MOIS_TVA (MOIS TEXT(10))", {});
  RemplirListe("TMP_MOIS_TVA", "MOIS", MoisFrancais());
  // The refresh comes last, once all the tables exist and the three lists are filled.
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Built at the first call and kept for the whole run, so the reference stays valid. Each value has
// to fit the TEXT(4) column of TMP_REGIME_TVA.
const std::vector<std::string>& RegimesTVAListe() {
  static const std::vector<std::string> l{"EM", "ET", "EO", "AM", "RM", "RT", "RS", "AET", "ST", "AST", "ADT"};
  return l;
}

// The days are text of at most two characters. Sorted as text, "5" would come after "25", so the
// order given here is the numeric one.
const std::vector<std::string>& JoursEcheanceTVA() {
  static const std::vector<std::string> l{"5", "15", "16", "17", "19", "20", "21", "23", "24", "25"};
  return l;
}

// January is at index 0: month 3 is read at index 2. The names must fit the TEXT(10) column of
// TMP_MOIS_TVA.
const std::vector<std::string>& MoisFrancais() {
  static const std::vector<std::string> l{"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                          "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
  return l;
}

Currency ArrondiUnites(Currency Montant) { return Currency::DepuisEntier(KELFormater::Arrondi(Montant)); }

// Taux is a percentage. The product is rounded once, at the end: 1234.56 at 20 gives 246.912,
// hence 246.91 at two decimals.
Currency TVAMonetaire(Currency Montant, Currency Taux) {
  return KELFormater::ArrondiMonnetaire(Montant.EnDouble() * Taux.EnDouble() / 100);
}

// The same product in whole units: 246.912 gives 247. Rounding line by line can differ from
// rounding the total: three taxes of 10.40 give 30, while their sum of 31.20 gives 31.
Currency TVAUnites(Currency Montant, Currency Taux) {
  return Currency::DepuisEntier(KELFormater::Arrondi(Montant.EnDouble() * Taux.EnDouble() / 100));
}

}  // namespace kel

// The margin analysis without its windows (see AnalyseMarges.h).
#include "accounting/margins/AnalyseMarges.h"

#include <cmath>
#include <memory>

#include "accounting/balances/OutilsBalances.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "platformlink/avancement/U_AvancementCompta.h"

namespace kel {

namespace {

using balances::Montant;
using balances::Texte;

// Items and their accounts are read and written in this base, whereas the balance and the print
// tables are rebuilt in the temporary one. The SQL of one must not be sent to the other.
const char* const Revision = "DB_D_REVISION";
const char* const TableBalance = "TMP_BAL_ANA_MARGE";

// Codes, labels and categories go through here before being joined to an SQL string, so that a
// quote in a label stays part of the text.
std::string Lit(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string Mt(Currency Valeur) { return KELValSQL::Monnaie(Valeur); }
// To the nearest 1/10000.
Currency QuatreDecimales(long double Valeur) {
  // DepuisBrut takes the amount as a whole number of 1/Echelle units, hence the scaling before
  // rounding. llround takes halves away from zero, so gains and losses round alike.
  return Currency::DepuisBrut(static_cast<int64_t>(std::llround(Valeur * Currency::Echelle)));
}
TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }

}  // namespace

Currency TAnalyseMarges::CalculMarge(Currency MtVE, Currency MtCA) { return MtVE - MtCA; }

Currency TAnalyseMarges::CalculPour(Currency MtVE, Currency MtCA) {
  // Must come before the division: a zero divisor would give an infinity or a NaN, which llround
  // cannot turn into an integer.
  if (MtVE == Currency()) return Currency();
  // Sales of 200 with costs of 150 give 100 - 75 = 25. Costs above sales give a negative rate: 100
  // against 150 gives -50.
  return QuatreDecimales(100.0L - static_cast<long double>(MtCA.EnDouble()) * 100.0L / MtVE.EnDouble());
}

Currency TAnalyseMarges::CalculCoeff(Currency MtVE, Currency MtCA) {
  if (MtCA == Currency()) return Currency();
  // Sales of 200 for costs of 150 give 1.3333.
  return QuatreDecimales(static_cast<long double>(MtVE.EnDouble()) / MtCA.EnDouble());
}

Currency TAnalyseMarges::VerifSoldeVE(Currency MtVerif) { return -MtVerif; }

void TAnalyseMarges::DatesComparaison(TDateTime& DateN_1, TDateTime& DateN_2) {
  const TDateTime revision = DateRevision();
  // floor drops the time of day, so a revision date carrying an hour still matches the last day of
  // the year.
  if (std::floor(revision) == std::floor(FinExercice())) {
    // The stored year ends are used here because an earlier exercise may not have closed exactly
    // twelve months before this one.
    DateN_1 = FinExerciceNMoins(1);
    DateN_2 = FinExerciceNMoins(2);
    return;
  }
  // Mid-year, the earlier years are cut at the same point, so that like periods are compared: a
  // revision at 30 June is set against 30 June of the two years before.
  DateN_1 = KELDateHeure::DatePlusNAnnee(revision, -1);
  DateN_2 = KELDateHeure::DatePlusNAnnee(revision, -2);
}

void TAnalyseMarges::CreerFichierBalance() {
  KELBdd::DetruireTableTemp("DB_TEMP", TableBalance);
  // Sets the members that close periods 1 and 2 below, so it has to run before they are filled.
  DatesComparaison(DateN_1, DateN_2);
  TCreationTableBalArc creation;
  // The bounds are account codes compared as text, not numbers. The upper one is 13 characters
  // long, the width given to CPT_CODE in the detail table, so that it takes in the longest codes
  // of class 7.
  creation.SetFourchettes({TFourchette{"6", "7999999999999"}, TFourchette{"", ""}, TFourchette{"", ""}});
  TPeriodes periodes{};
  // The index here is the year index used everywhere else: 0 for N, 1 for N-1, 2 for N-2. It
  // decides which SOLDE_PER column each year is read from.
  periodes[0] = {DebutExercice(), DateRevision()};
  periodes[1] = {DebutExerciceNMoins(1), DateN_1};
  periodes[2] = {DebutExerciceNMoins(2), DateN_2};
  creation.SetPeriodes(periodes);
  creation.NomTable = TableBalance;
  creation.MonnaieBal = MonnaieDossier();
  creation.CollectifsG = false;
  creation.Executer();
  // Without this, an account absent from the new balance would keep its amounts from the previous
  // run.
  FSoldes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), std::string("SELECT CPT_CODE, SOLDE_PER0, SOLDE_PER1, SOLDE_PER2 FROM ") + TableBalance +
                  " WHERE CPT_CATEG = " + Lit("G"));
  // The map holds one entry per account code; if a code came back twice, the last row would
  // replace the earlier one.
  for (q->First(); !q->Eof(); q->Next())
    FSoldes[Texte(*q, "CPT_CODE")] = {Montant(*q, "SOLDE_PER0"), Montant(*q, "SOLDE_PER1"), Montant(*q, "SOLDE_PER2")};
}

// Reads only the balances held in memory, so CreerFichierBalance must have run first; until then
// every amount is 0. It must also be run again after a change of revision date.
Currency TAnalyseMarges::MontantCompte(const std::string& Compte, const std::string& Categorie, int32_t I) const {
  const auto it = FSoldes.find(Compte);
  if (it == FSoldes.end() || I < 0 || I > 2) return Currency();
  // Any category other than CategorieVentes is taken as a cost and keeps its sign. A sales account
  // with a balance of -1000 gives 1000, a cost account with 600 gives 600.
  return Categorie == CategorieVentes ? VerifSoldeVE(it->second[static_cast<size_t>(I)]) : it->second[static_cast<size_t>(I)];
}

void TAnalyseMarges::BornesPostes(std::string& Premier, std::string& Dernier) {
  // MIN and MAX return one row even when the table is empty, with null values in it, so Eof alone
  // does not tell that there are no items.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Revision, "SELECT MIN(POSTE_CODE) AS PREMIER, MAX(POSTE_CODE) AS DERNIER FROM POSTE_ANALYSE");
  Premier = q->Eof() ? std::string() : Texte(*q, "PREMIER");
  Dernier = q->Eof() ? std::string() : Texte(*q, "DERNIER");
}

std::vector<std::pair<std::string, std::string>> TAnalyseMarges::Postes(const std::string& Debut, const std::string& Fin) {
  std::vector<std::pair<std::string, std::string>> postes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Revision, "SELECT POSTE_CODE, POSTE_LIB FROM POSTE_ANALYSE WHERE POSTE_CODE >= " + Lit(Debut) +
                    " AND POSTE_CODE <= " + Lit(Fin) + " ORDER BY POSTE_CODE");
  for (q->First(); !q->Eof(); q->Next()) postes.emplace_back(Texte(*q, "POSTE_CODE"), Texte(*q, "POSTE_LIB"));
  return postes;
}

std::vector<TCompteMarge> TAnalyseMarges::ComptesActifs(const std::string& Poste) {
  std::vector<TCompteMarge> comptes;
  // The descending sort on MARGE_CAT is what puts sales first, "VE" coming after "CA" in the
  // alphabet. Actif is not read, since the filter already guarantees its default of true.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Revision, "SELECT MARGE_CODE, CPT_CODE, MARGE_CAT FROM MARGE_ANALYSE WHERE MARGE_ACT = TRUE AND POSTE_CODE = " +
                    Lit(Poste) + " ORDER BY MARGE_CAT DESC, CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TCompteMarge c;
    TField* code = q->FindField("MARGE_CODE");
    c.Code = code == nullptr || code->IsNull() ? 0 : static_cast<int32_t>(code->AsFloat());
    c.Compte = Texte(*q, "CPT_CODE");
    c.Categorie = Texte(*q, "MARGE_CAT");
    c.Poste = Poste;
    comptes.push_back(std::move(c));
  }
  return comptes;
}

// Adds up the amounts given by MontantCompte, already signed. With a sales balance of -1000 and a
// cost balance of 600, Ventes[0] is 1000 and Couts[0] is 600, hence a margin of 400 and a rate of
// 40.
TSommesPoste TAnalyseMarges::SommesPoste(const std::string& Poste) const {
  TSommesPoste s;
  for (const TCompteMarge& c : ComptesActifs(Poste)) {
    // Set by the mere presence of an active account: an item whose amounts are all zero is still
    // printed.
    s.Imprimable = true;
    std::array<Currency, 3>& somme = c.Categorie == CategorieVentes ? s.Ventes : s.Couts;
    for (int32_t i = 0; i < 3; ++i) somme[static_cast<size_t>(i)] += MontantCompte(c.Compte, c.Categorie, i);
  }
  return s;
}

// Relies on the balances loaded by CreerFichierBalance; called without them, it would write rows
// of zeros.
bool TAnalyseMarges::PreparerEditionPostes(const std::string& Debut, const std::string& Fin) {
  TKELDataBase& temp = Temp();
  KELBdd::DetruireTableTemp(temp, "TMP_MARGE");
  KELBdd::ExecuterSQL(temp,
                      "CREATE TABLE TMP_MARGE (ID COUNTER, TMP_POSTE_CODE TEXT (6), TMP_POSTE_LIB TEXT (32), TMP_CA DOUBLE, "
                      "TMP_MARGE DOUBLE, TMP_POUR_N DOUBLE, TMP_POUR_N_1 DOUBLE, TMP_POUR_N_2 DOUBLE)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_MARGE (ID) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
  bool imprimable = false;
  {
    // The inner block ends this transaction before the accounting totals are computed, as these
    // work on the temporary base too.
    TTransactionEcriture bloc(temp);
    for (const auto& [code, libelle] : Postes(Debut, Fin)) {
      const TSommesPoste s = SommesPoste(code);
      if (!s.Imprimable) continue;
      imprimable = true;
      KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_MARGE (TMP_POSTE_CODE, TMP_POSTE_LIB, TMP_CA, TMP_MARGE, TMP_POUR_N, "
                                "TMP_POUR_N_1, TMP_POUR_N_2) VALUES (" +
                                    Lit(code) + ", " + Lit(libelle) + ", " + Mt(s.Ventes[0]) + ", " +
                                    Mt(CalculMarge(s.Ventes[0], s.Couts[0])) + ", " + Mt(CalculPour(s.Ventes[0], s.Couts[0])) +
                                    ", " + Mt(CalculPour(s.Ventes[1], s.Couts[1])) + ", " +
                                    Mt(CalculPour(s.Ventes[2], s.Couts[2])) + ")");
    }
    bloc.Valider();
  }
  // Run even when no item is printable, so the totals never remain those of an earlier print.
  CalculerTotauxComptables();
  return imprimable;
}

void TAnalyseMarges::CalculerTotauxComptables() {
  // The sales total is accumulated below and the margin is set only if its grouping comes back, so
  // both must start from zero.
  FTotalComptaCA = FTotalComptaMarge = Currency();
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REG_MARGE");
  TPeriodes periodes{};
  // Only the current year is filled in, as the loop reads nothing but N.
  periodes[0] = {DebutExercice(), DateRevision()};
  std::unique_ptr<IGenerationES> moteur = CreerGenerationES();
  for (const TRegroupementES& r :
       moteur->Executer("TMP_REG_MARGE", {"CA", "PROD_STOCKEE", "PROD_IMMOBIL", "PRODUCTION_MARGE"}, periodes, false)) {
    // Three groupings add up to the sales total: 1000, 200 and 50 give 1250. The margin comes from
    // a single grouping and is therefore assigned, not added.
    if (r.Code == "CA" || r.Code == "PROD_STOCKEE" || r.Code == "PROD_IMMOBIL") FTotalComptaCA += r.N;
    if (r.Code == "PRODUCTION_MARGE") FTotalComptaMarge = r.N;
  }
}

bool TAnalyseMarges::PreparerEditionDetail(const std::string& Debut, const std::string& Fin) {
  TKELDataBase& temp = Temp();
  KELBdd::DetruireTableTemp(temp, "TMP_MARGE_DET");
  KELBdd::ExecuterSQL(temp,
                      "CREATE TABLE TMP_MARGE_DET (ID COUNTER, TMP_POSTE_CODE TEXT (6), TMP_POSTE_LIB TEXT (32), TMP_MARGE_CAT "
                      "TEXT (2), CPT_CODE TEXT (13), CPT_LIB TEXT (30), TMP_MT_N DOUBLE, TMP_MT_N_1 DOUBLE, TMP_MT_N_2 DOUBLE)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_MARGE_DET (ID) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
  bool lignes = false;
  TTransactionEcriture bloc(temp);
  for (const auto& [code, libelle] : Postes(Debut, Fin)) {
    for (const TCompteMarge& c : ComptesActifs(code)) {
      lignes = true;
      // The label is cut to 30 characters to fit CPT_LIB. Amounts carry the sign set by
      // MontantCompte, so sales and costs both normally show as positive.
      KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_MARGE_DET (TMP_POSTE_CODE, TMP_POSTE_LIB, TMP_MARGE_CAT, CPT_CODE, CPT_LIB, "
                                "TMP_MT_N, TMP_MT_N_1, TMP_MT_N_2) VALUES (" +
                                    Lit(code) + ", " + Lit(libelle) + ", " + Lit(c.Categorie) + ", " + Lit(c.Compte) + ", " +
                                    Lit(utf8::Debut(LibelleCompte(c.Compte), 30)) + ", " +
                                    Mt(MontantCompte(c.Compte, c.Categorie, 0)) + ", " +
                                    Mt(MontantCompte(c.Compte, c.Categorie, 1)) + ", " +
                                    Mt(MontantCompte(c.Compte, c.Categorie, 2)) + ")");
    }
  }
  bloc.Valider();
  return lignes;
}

void TAnalyseMarges::AjouterPoste(const std::string& Code, const std::string& Libelle) {
  // Normalised before the check, so surrounding spaces do not count towards the length: " ab1 " is
  // stored as "AB1".
  const std::string code = UpperCase(Trim(Code));
  // Thrown before anything is written. The limit of 6 matches the width of TMP_POSTE_CODE in both
  // print tables, as the cut at 32 below matches TMP_POSTE_LIB.
  if (code.empty() || utf8::Longueur(code) > 6) throw EGestion("Code de poste incorrect (6 caractères au plus) !");
  KELBdd::ExecuterSQL(Revision, "INSERT INTO POSTE_ANALYSE (POSTE_CODE, POSTE_LIB) VALUES (" + Lit(code) + ", " +
                                    Lit(utf8::Debut(Libelle, 32)) + ")");
}

void TAnalyseMarges::SupprimerPoste(const std::string& Code) {
  // Accounts go first: if the second deletion fails, an empty item remains rather than accounts
  // attached to an item that is gone.
  KELBdd::ExecuterSQL(Revision, "DELETE FROM MARGE_ANALYSE WHERE POSTE_CODE = " + Lit(Code));
  KELBdd::ExecuterSQL(Revision, "DELETE FROM POSTE_ANALYSE WHERE POSTE_CODE = " + Lit(Code));
}

namespace {
// Returns 0 for a missing or null code, the value EcrireCompte takes as "not stored yet". The
// passage through a double is exact for any 32-bit code.
int32_t CodeLigne(TKELQuery& Q) {
  TField* code = Q.FindField("MARGE_CODE");
  return code == nullptr || code->IsNull() ? 0 : static_cast<int32_t>(code->AsFloat());
}
}  // namespace

std::vector<TCompteMarge> TAnalyseMarges::ComptesPoste(const std::string& Poste, const std::string& Categorie) {
  std::vector<TCompteMarge> comptes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Revision, "SELECT MARGE_CODE, MARGE_ACT, MARGE_CAT, CPT_CODE, POSTE_CODE FROM MARGE_ANALYSE WHERE POSTE_CODE = " +
                    Lit(Poste) + " AND MARGE_CAT = " + Lit(Categorie) + " ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TCompteMarge c;
    c.Code = CodeLigne(*q);
    TField* actif = q->FindField("MARGE_ACT");
    // Inactive rows are listed here too, so the flag has to be read; a null counts as inactive.
    c.Actif = actif != nullptr && !actif->IsNull() && actif->AsBoolean();
    c.Compte = Texte(*q, "CPT_CODE");
    c.Categorie = Categorie;
    c.Poste = Poste;
    comptes.push_back(std::move(c));
  }
  return comptes;
}

void TAnalyseMarges::EcrireCompte(TCompteMarge& Compte) {
  // Both statements below pick these values by position: item, active flag, category, account.
  // TRUE and FALSE are SQL keywords and so are not quoted.
  const std::string valeurs[] = {Lit(Compte.Poste), Compte.Actif ? "TRUE" : "FALSE", Lit(Compte.Categorie), Lit(Compte.Compte)};
  bool existe = false;
  // A non-zero code is looked up first, because an UPDATE on a vanished row would change nothing
  // and the entry would be lost. If row 7 has been deleted meanwhile, the account is inserted
  // again under a new code.
  if (Compte.Code != 0) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(Revision, "SELECT MARGE_CODE FROM MARGE_ANALYSE WHERE MARGE_CODE = " + std::to_string(Compte.Code));
    existe = !q->Eof();
  }
  if (existe) {
    KELBdd::ExecuterSQL(Revision, "UPDATE MARGE_ANALYSE SET POSTE_CODE = " + valeurs[0] + ", MARGE_ACT = " + valeurs[1] +
                                      ", MARGE_CAT = " + valeurs[2] + ", CPT_CODE = " + valeurs[3] +
                                      " WHERE MARGE_CODE = " + std::to_string(Compte.Code));
    return;
  }
  KELBdd::ExecuterSQL(Revision, "INSERT INTO MARGE_ANALYSE (POSTE_CODE, MARGE_ACT, MARGE_CAT, CPT_CODE) VALUES (" + valeurs[0] +
                                    ", " + valeurs[1] + ", " + valeurs[2] + ", " + valeurs[3] + ")");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Revision, "SELECT MAX(MARGE_CODE) AS MARGE_CODE FROM MARGE_ANALYSE");
  Compte.Code = q->Eof() ? 0 : CodeLigne(*q);
}

void TAnalyseMarges::SupprimerCompte(int32_t Code) {
  KELBdd::ExecuterSQL(Revision, "DELETE FROM MARGE_ANALYSE WHERE MARGE_CODE = " + std::to_string(Code));
}

void TAnalyseMarges::RenommerPoste(const std::string& Code, const std::string& Libelle) {
  // Only the label changes; the code is what ties the accounts in MARGE_ANALYSE to their item.
  KELBdd::ExecuterSQL(Revision, "UPDATE POSTE_ANALYSE SET POSTE_LIB = " + Lit(utf8::Debut(Libelle, 32)) + " WHERE POSTE_CODE = " + Lit(Code));
}

bool TAnalyseMarges::CompteDejaAffecte(const std::string& Compte, const std::string& Categorie, const std::string& Poste,
                                       int32_t Exclu) {
  // Inactive rows count as well. If row 5 holds the account, the answer is false with Exclu at 5
  // and true with Exclu at 0. EcrireCompte does not make this check itself, so it is up to the
  // caller.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Revision, "SELECT COUNT(*) AS NB FROM MARGE_ANALYSE WHERE CPT_CODE = " + Lit(Compte) + " AND MARGE_CAT = " +
                    Lit(Categorie) + " AND POSTE_CODE = " + Lit(Poste) + " AND MARGE_CODE <> " + std::to_string(Exclu));
  TField* f = q->FindField("NB");
  return f != nullptr && !f->IsNull() && f->AsFloat() > 0;
}

}  // namespace kel

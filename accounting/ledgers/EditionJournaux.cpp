// The journals print's options and preparation (see EditionJournaux.h).
#include "accounting/ledgers/EditionJournaux.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/ledgers/JournauxRapport.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Texts put into the statements below go through this one helper, so quoting follows the rules of
// KELValSQLJet.
std::string TexteSQL(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// A column absent from the result and a null value both give an empty string. The result is not
// trimmed, so callers that compare codes or use them as keys trim it themselves.
std::string ChampTexte(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// Read as a floating value, then truncated toward zero, so 3.9 would give 3. An absent column or a
// null gives 0.
int32_t ChampEntier(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : static_cast<int32_t>(f->AsFloat());
}
// Null counts as a zero amount, so the totals built from it can be added without a test.
Currency ChampMontant(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
// False when the column is not in the result, as for ECR_EXT, which RequeteLignes does not select
// from the archive tables.
bool ChampBooleen(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
// The time of day is dropped: 45000.75 becomes 45000. Null gives 0, which AjouterLigneDetail reads
// as "no date" for LE_RAPP and ECR_DATE_VAL.
double ChampDate(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0.0 : std::floor(f->AsDateTime());
}

const char* const NomsMois[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

int32_t DernierJour(int32_t Annee, int32_t Mois) {
  static const int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Mois < 1 || Mois > 12) return 31;
  const bool bissextile = (Annee % 4 == 0 && Annee % 100 != 0) || Annee % 400 == 0;
  return Mois == 2 && bissextile ? 29 : jours[Mois - 1];
}

}  // namespace

// Months count from 1: 1 gives "Janvier", 12 "Décembre". Outside that range the result is empty,
// so a bad month in the data cannot index outside the table.
std::string NomMoisJournaux(int32_t Mois) { return Mois >= 1 && Mois <= 12 ? NomsMois[Mois - 1] : std::string(); }
int32_t DernierJourMois(int32_t Annee, int32_t Mois) { return DernierJour(Annee, Mois); }

// The line of the lines query, read once per row.
struct TEditionJournaux::TLigneSource {
  // Rapp and DateVal hold whole days, with 0 for no date. Ext stays false for archived entries.
  int32_t Annee = 0, Mois = 0, Jour = 0, EcrCode = 0, Ordre = 0, Code = 0, Nature = 0;
  std::string Piece, Lib, Compte, CptLib, JnlLib, Jnl, Mon, Let, JnlType, Facture, Libre1, Libre2;
  Currency DebPiv, CrePiv, DebOrg, CreOrg;
  double Rapp = 0, DateVal = 0;
  bool Ext = false;
};

// Strict reader of a list such as "AC","VE", giving AC and VE. A quote inside a code is doubled,
// so "A""B" gives A"B. Blanks between items, a missing quote or a trailing comma throw EGestion
// with the whole list in the message. An empty text gives an empty vector, not an error.
std::vector<std::string> CodesJournauxEnListe(const std::string& Liste) {
  std::vector<std::string> codes;
  size_t i = 0;
  const size_t n = Liste.size();
  auto refuser = [&] { return EGestion(Format("Liste de journaux incorrecte : %s", Liste)); };
  while (i < n) {
    if (Liste[i] != '"') throw refuser();
    std::string code;
    for (++i;; ++i) {
      // The text ended before the closing quote.
      if (i >= n) throw refuser();
      if (Liste[i] == '"') {
        // Two quotes in a row stand for one quote in the code. The extra step skips the second
        // one, which would otherwise be taken as the end of the code.
        if (i + 1 < n && Liste[i + 1] == '"') {
          code += '"';
          ++i;
          continue;
        }
        ++i;
        break;
      }
      code += Liste[i];
    }
    codes.push_back(code);
    if (i == n) break;
    // After a code there must be a comma with something behind it. The end of the text was handled
    // just before, so a comma in last place is an error here.
    if (Liste[i] != ',' || i + 1 == n) throw refuser();
    ++i;
  }
  return codes;
}

// Inverse of CodesJournauxEnListe: AC and V"E give "AC","V""E". Even an empty code adds its two
// quotes, so testing whether the list is still empty is enough to place the commas.
std::string JournauxEnListeDepuis(const std::vector<std::string>& Codes) {
  std::string liste;
  for (const std::string& c : Codes) {
    std::string q;
    for (char ch : c) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    liste += (liste.empty() ? "\"" : ",\"") + q + "\"";
  }
  return liste;
}

// Returns the message of the first rule broken, or an empty string when the selection is valid.
// The order matters when several rules fail, since one message is returned.
std::string ControlerSaisieJournaux(const TSaisieJournaux& S) {
  // As soon as one bound lies before the current exercise, both must belong to the same one. A run
  // reads either the current or the archive tables, chosen from the start date alone, so a period
  // over both could not be read in one go.
  if ((S.Deb < DebutExercice() || S.Fin < DebutExercice()) && IndiceExerciceDate(S.Deb) != IndiceExerciceDate(S.Fin))
    return "L'édition ne peut pas être effectuée à cheval sur deux exercices antérieurs !";
  if (S.Deb > S.Fin) return "La date de début est supérieure à la date de fin !";
  if (S.ParBorne && S.JnlDeb > S.JnlFin) return "Le journal de début est supérieur au journal fin !";
  if (!S.ParBorne && Trim(S.Liste).empty()) return "Aucun journal de sélectionné !";
  return std::string();
}

// The limit is 36 months after the start of the current exercise. The comparison is strict: an end
// date equal to the limit is still accepted.
bool FinApresNPlus3(TDateTime Fin) { return Fin > DatePlusNMois(36, DebutExercice()); }

TEditionJournaux::TEditionJournaux() : FTable(std::make_unique<TMemTable>()), FReport(std::make_unique<TMemTable>()) {
  CreerTables();
}

TEditionJournaux::~TEditionJournaux() = default;

// FTable receives the rows to print, details and monthly totals together. FReport receives the
// amounts dated before the period, added up per journal and month. The fields and indexes are
// declared before each table is opened.
void TEditionJournaux::CreerTables() {
  TMemTable& t = *FTable;
  t.SetName("KbmMemTableEditionJournaux");
  for (const auto& [nom, type, taille] :
       {std::tuple{"ORD_JNL", ftInteger, 0}, {"JNL_CODE", ftString, 4}, {"JNL_LIB", ftString, 30},
        {"ECR_ANNEE", ftInteger, 0}, {"ECR_MOIS", ftInteger, 0}, {"LE_JOUR", ftInteger, 0}, {"ORDRE", ftInteger, 0},
        {"DETAILREGROUP", ftString, 1}, {"ECR_CODE", ftInteger, 0}, {"LE_CODE", ftInteger, 0},
        {"LE_ORDRE", ftInteger, 0}, {"LE_PIECE", ftString, 16}, {"LE_LIB", ftString, 50}, {"LE_LET", ftString, 5},
        {"CPT_CODE", ftString, 63}, {"CPT_LIB", ftString, 50}, {"LE_DEB_PIV", ftCurrency, 0},
        {"LE_CRE_PIV", ftCurrency, 0}, {"LE_DEB_ORG", ftCurrency, 0}, {"LE_CRE_ORG", ftCurrency, 0},
        {"ECR_MON", ftString, 1}, {"LE_RAPP", ftString, 1}, {"ECR_EXT", ftBoolean, 0}, {"ECR_VAL", ftBoolean, 0},
        {"LE_FACTURE", ftString, 20}, {"LE_CHAMP_LIBRE1", ftString, 20}, {"LE_CHAMP_LIBRE2", ftString, 20}})
    t.FieldDefs().Add(nom, type, taille);
  // ORDRE, the rank of insertion, comes before DETAILREGROUP and ECR_CODE. Within a journal month
  // the rows therefore keep the order in which they were appended, which is the order of the lines
  // query.
  t.AddIndex("IndexDefaut", "ORD_JNL;JNL_CODE;ECR_ANNEE;ECR_MOIS;ORDRE;DETAILREGROUP;ECR_CODE;LE_ORDRE;CPT_CODE", {});
  // Same order as IndexDefaut except that LE_PIECE comes before ORDRE, so a month is sorted by
  // piece and the rank of insertion separates the rows of one piece.
  t.AddIndex("IndexPiece", "ORD_JNL;JNL_CODE;ECR_ANNEE;ECR_MOIS;LE_PIECE;ORDRE;DETAILREGROUP;ECR_CODE;LE_ORDRE;CPT_CODE", {});
  t.Open();

  TMemTable& r = *FReport;
  r.SetName("KbmMemTableEditionReport");
  for (const auto& [nom, type, taille] :
       {std::tuple{"JNL_CODE", ftString, 4}, {"ECR_ANNEE", ftInteger, 0}, {"ECR_MOIS", ftInteger, 0},
        {"CODETRI", ftString, 1}, {"LE_DEB_PIV", ftCurrency, 0}, {"LE_CRE_PIV", ftCurrency, 0}})
    r.FieldDefs().Add(nom, type, taille);
  r.AddIndex("JNL_ANNEE_MOIS_TYPE", "JNL_CODE;ECR_ANNEE;ECR_MOIS;CODETRI", {});
  // AjouterReport searches with FindKey on these four fields, so this index must stay current, and
  // its fields must stay in the order of the values passed there.
  r.SetIndexName("JNL_ANNEE_MOIS_TYPE");
  r.Open();
}

// A text that is not a date gives 0 rather than an exception. The time of day is dropped so that
// comparisons are made on whole days.
TDateTime TEditionJournaux::Debut() const {
  TDateTime d = 0;
  return TryStrToDate(DateEditionDeb, d) ? std::floor(d) : 0;
}
TDateTime TEditionJournaux::Fin() const {
  TDateTime d = 0;
  return TryStrToDate(DateEditionFin, d) ? std::floor(d) : 0;
}

// Attente may be null, in which case the progress text is dropped.
void TEditionJournaux::Attendre(TAttente* Attente, const std::string& Texte) {
  if (Attente) Attente->SetTexte(Texte);
}

// The condition names JOURNAL.JNL_NATURE when SansJnlSituation is set, so the statement that
// receives it must have JOURNAL in its FROM clause. Both callers join it. A malformed list throws
// from CodesJournauxEnListe.
std::string TEditionJournaux::ConditionJournaux(const std::string& Colonne) const {
  std::string c;
  if (JnlParBorne) {
    c = "(" + Colonne + " >= " + TexteSQL(CodeJournalDeb) + ") AND (" + Colonne + " <= " + TexteSQL(CodeJournalFin) + ")";
  } else {
    // Rebuilt from its codes: the list is a text of the window, never part of the statement.
    std::string in;
    for (const std::string& code : CodesJournauxEnListe(JournauxEnListe)) in += (in.empty() ? "" : ", ") + TexteSQL(code);
    // An empty IN () is not valid SQL, so an empty list becomes a condition that matches no row.
    c = in.empty() ? std::string("(1 = 0)") : "(" + Colonne + " IN (" + in + "))";
  }
  if (SansJnlSituation) c += " AND (JOURNAL.JNL_NATURE <> 5)";
  return c;
}

// Lines of one journal type from DebutLecture to the end of the period. The archive tables have
// other column prefixes, but the aliases give both cases the same names, so ChargerJournaux reads
// them with one piece of code. DebutLecture may be earlier than Debut(); the rows in between are
// needed for the carried amounts.
std::string TEditionJournaux::RequeteLignes(const std::string& TypeJournal, TDateTime DebutLecture) const {
  const std::string h = FHisto ? "HISTO_" : "";
  const std::string e = h + "ECRITURE", l = h + "LIGNE_ECRITURE";
  // Table and column prefix together: E + "MOIS" gives ECRITURE.ECR_MOIS for current entries and
  // HISTO_ECRITURE.HE_MOIS for archived ones.
  const std::string E = e + "." + (FHisto ? "HE_" : "ECR_"), L = l + "." + (FHisto ? "HLE_" : "LE_");
  const std::string codeEcr = FHisto ? "HE_CODE" : "ECR_CODE";
  std::string sql = "SELECT " + E + "ANNEE AS ECR_ANNEE, " + E + "MOIS AS ECR_MOIS, " + L + "JOUR AS LE_JOUR, " + L +
                    "PIECE AS LE_PIECE, " + L + "LIB AS LE_LIB, " + l + ".CPT_CODE AS CPT_CODE, " + e + "." + codeEcr +
                    " AS ECR_CODE, " + L + "ORDRE AS LE_ORDRE, COMPTE.CPT_LIB AS CPT_LIB, " + L + "DEB_PIV AS LE_DEB_PIV, " +
                    L + "CRE_PIV AS LE_CRE_PIV, " + L + "DEB_ORG AS LE_DEB_ORG, " + L + "CRE_ORG AS LE_CRE_ORG, " +
                    "JOURNAL.JNL_LIB AS JNL_LIB, JOURNAL.JNL_CODE AS JNL_CODE, " + L + "RAPP AS LE_RAPP, " + E +
                    "MON AS ECR_MON, " + L + "LET AS LE_LET, " + L + "CODE AS LE_CODE, JOURNAL.JNL_NATURE AS JNL_NATURE, "
                    "JOURNAL.JNL_TYPE AS JNL_TYPE, " + (FHisto ? std::string() : e + ".ECR_EXT AS ECR_EXT, ") + E +
                    "DATE_VAL AS ECR_DATE_VAL, " + L + "FACTURE AS LE_FACTURE, " + L + "CHAMP_LIBRE1 AS LE_CHAMP_LIBRE1, " +
                    L + "CHAMP_LIBRE2 AS LE_CHAMP_LIBRE2";
  sql += " FROM ((JOURNAL INNER JOIN " + e + " ON JOURNAL.JNL_CODE = " + e + ".JNL_CODE) INNER JOIN " + l + " ON " + e + "." +
         codeEcr + " = " + l + "." + codeEcr + ") INNER JOIN COMPTE ON " + l + ".CPT_CODE = COMPTE.CPT_CODE";
  // The date is stored as three numbers, so it is compared as one integer: 15 March 2024 gives
  // 2024 * 10000 + 3 * 100 + 15 = 20240315. DateEntiere must give the bounds in this same form.
  const std::string date = "(" + E + "ANNEE * 10000 + " + E + "MOIS * 100 + " + L + "JOUR)";
  sql += Format(" WHERE (%s >= %d) AND (%s <= %d)", date, ledgers::DateEntiere(DebutLecture), date, ledgers::DateEntiere(Fin()));
  sql += " AND " + ConditionJournaux("JOURNAL.JNL_CODE") + " AND (JOURNAL.JNL_TYPE = " + TexteSQL(TypeJournal) + ")";
  // The validation choice applies to current entries alone. A null date and a zero date both mean
  // not validated, hence the double test in each direction. Other values of EcritureValide add no
  // condition.
  if (!FHisto) {
    const std::string val = E + "DATE_VAL";
    if (EcritureValide == teValidees) sql += " AND ((" + val + " IS NOT NULL) AND (" + val + " <> 0))";
    if (EcritureValide == teNonValidees) sql += " AND ((" + val + " IS NULL) OR (" + val + " = 0))";
  }
  // ChargerJournaux detects the end of a journal month by comparing neighbouring rows, so journal,
  // year and month must lead the sort. Without that, a month would be closed several times and its
  // totals added again.
  sql += " ORDER BY JOURNAL.JNL_NATURE, JOURNAL.JNL_CODE, " + E + "ANNEE, " + E + "MOIS, ";
  // Journals of type P run by day within the month. The others follow the entry code.
  if (TypeJournal == "P") sql += L + "JOUR, ";
  sql += e + "." + codeEcr + ", " + L + "ORDRE, " + L + "PIECE, " + L + "LIB, " + l + ".CPT_CODE, " + L + "CODE";
  return sql;
}

// Loads the sums per month, journal and account into FCentra, keyed by trimmed journal code, year
// and month. Unlike RequeteLignes it starts at Debut(), so carried rows stay out of the totals. It
// has no condition on the journal type, which lets one load serve both passes of
// AttenteSurTraitement.
void TEditionJournaux::ChargerCentralisation() {
  FCentra.clear();
  const std::string h = FHisto ? "HISTO_" : "";
  const std::string e = h + "ECRITURE", l = h + "LIGNE_ECRITURE";
  const std::string E = e + "." + (FHisto ? "HE_" : "ECR_"), L = l + "." + (FHisto ? "HLE_" : "LE_");
  const std::string codeEcr = FHisto ? "HE_CODE" : "ECR_CODE";
  const std::string date = "(" + E + "ANNEE * 10000 + " + E + "MOIS * 100 + " + L + "JOUR)";
  std::string sql = "SELECT " + E + "ANNEE AS ECR_ANNEE, " + E + "MOIS AS ECR_MOIS, " + l +
                    ".CPT_CODE AS CPT_CODE, COMPTE.CPT_CATEG AS CPT_CATEG, COMPTE.CPT_CPT_COL AS CPT_CPT_COL, "
                    "COMPTE.CPT_LIB AS CPT_LIB, JOURNAL.JNL_LIB AS JNL_LIB, JOURNAL.JNL_CODE AS JNL_CODE, "
                    "JOURNAL.JNL_NATURE AS JNL_NATURE, SUM(" + L + "DEB_PIV) AS SommeDeLE_DEB_PIV, SUM(" + L +
                    "CRE_PIV) AS SommeDeLE_CRE_PIV, SUM(" + L + "DEB_ORG) AS SommeDeLE_DEB_ORG, SUM(" + L +
                    "CRE_ORG) AS SommeDeLE_CRE_ORG";
  sql += " FROM ((JOURNAL INNER JOIN " + e + " ON JOURNAL.JNL_CODE = " + e + ".JNL_CODE) INNER JOIN " + l + " ON " + e + "." +
         codeEcr + " = " + l + "." + codeEcr + ") INNER JOIN COMPTE ON " + l + ".CPT_CODE = COMPTE.CPT_CODE";
  sql += Format(" WHERE (%s >= %d) AND (%s <= %d)", date, ledgers::DateEntiere(Debut()), date, ledgers::DateEntiere(Fin()));
  sql += " AND " + ConditionJournaux("JOURNAL.JNL_CODE");
  sql += " GROUP BY " + E + "ANNEE, " + E + "MOIS, " + l +
         ".CPT_CODE, COMPTE.CPT_CATEG, COMPTE.CPT_CPT_COL, COMPTE.CPT_LIB, JOURNAL.JNL_LIB, JOURNAL.JNL_CODE, "
         "JOURNAL.JNL_NATURE ORDER BY " + E + "ANNEE, " + E + "MOIS, JOURNAL.JNL_CODE, " + l + ".CPT_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  for (q->First(); !q->Eof(); q->Next()) {
    TCentra c;
    c.Compte = Trim(ChampTexte(*q, "CPT_CODE")), c.Categ = Trim(ChampTexte(*q, "CPT_CATEG")), c.Collectif = Trim(ChampTexte(*q, "CPT_CPT_COL"));
    c.Debit = ChampMontant(*q, "SommeDeLE_DEB_PIV"), c.Credit = ChampMontant(*q, "SommeDeLE_CRE_PIV");
    // The trimmed code must match the one ChargerJournaux builds, since AjouterCentralisation
    // looks the month up by exact key.
    FCentra[{Trim(ChampTexte(*q, "JNL_CODE")), ChampEntier(*q, "ECR_ANNEE"), ChampEntier(*q, "ECR_MOIS")}].push_back(c);
  }
  FCentraChargee = true;
}

// Reads the whole analytic table once and groups it by line code, which avoids one query per
// printed line. The second sort column fixes the order of the splits within a line. The archive
// columns are aliased to the current names.
void TEditionJournaux::ChargerAnalytique() {
  FAna.clear();
  const std::string sql = FHisto ? "SELECT HLE_CODE AS LE_CODE, HANA_N1 AS ANA_N1, HANA_N2 AS ANA_N2, HANA_N3 AS ANA_N3, "
                                   "HANA_DEB_PIV AS ANA_DEB_PIV, HANA_CRE_PIV AS ANA_CRE_PIV, HANA_DEB_ORG AS ANA_DEB_ORG, "
                                   "HANA_CRE_ORG AS ANA_CRE_ORG FROM HISTO_ANALYTIQUE ORDER BY HLE_CODE, HANA_CODE"
                                 : "SELECT LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV, ANA_DEB_ORG, ANA_CRE_ORG "
                                   "FROM ANALYTIQUE ORDER BY LE_CODE, ANA_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  for (q->First(); !q->Eof(); q->Next()) {
    TAna a;
    a.N1 = Trim(ChampTexte(*q, "ANA_N1")), a.N2 = Trim(ChampTexte(*q, "ANA_N2")), a.N3 = Trim(ChampTexte(*q, "ANA_N3"));
    a.DebPiv = ChampMontant(*q, "ANA_DEB_PIV"), a.CrePiv = ChampMontant(*q, "ANA_CRE_PIV");
    a.DebOrg = ChampMontant(*q, "ANA_DEB_ORG"), a.CreOrg = ChampMontant(*q, "ANA_CRE_ORG");
    FAna[ChampEntier(*q, "LE_CODE")].push_back(a);
  }
  FAnaChargee = true;
}

// Returns true when the run ended without an exception, including when there was nothing to print;
// the user is then told so. An exception caught here gives false and its message is not passed on.
// For values of ChoixJ other than print and preview, the tables are filled but SurSortie is not
// called.
bool TEditionJournaux::ExecuterJournaux() {
  FReport->EmptyTable();
  try {
    TAttente attente("AttenteJournaux");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [this](TAttente* a) { AttenteSurTraitement(a); };
    attente.Executer();
    if (FRienAEditer) {
      KelMessageDlg::Afficher("Journaux : il n'y a aucune écriture à éditer !", mtInformation, mbOKSeul);
    } else if ((ChoixJ == ipImpres || ChoixJ == ipPrevue) && SurSortie) {
      SurSortie(QuickRep(), ChoixJ);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Rebuilds both tables from nothing, so one object can run several times with different options.
// The caches are dropped as well, because they depend on the period, the journals and the choice
// between current and archived entries.
void TEditionJournaux::AttenteSurTraitement(TAttente* Attente) {
  FTable->EmptyTable();
  FTable->SetIndexName(ClasserNumPiece ? "IndexPiece" : "IndexDefaut");
  FReport->EmptyTable();
  FCentraChargee = FAnaChargee = false;
  FCentra.clear(), FAna.clear();
  FRienAEditer = false;
  Attendre(Attente, "Recherche des écritures");
  const TDateTime deb = Debut();
  // Must be set before any statement is built: RequeteLignes and both loaders choose their tables
  // from it.
  FHisto = DebutExercice() > deb;
  TPeriode exercice;
  PeriodeMillesimeDate(false, exercice, deb);
  // Reading starts at the beginning of the exercise holding the start date, or of the current one
  // when none is found. With an exercise from 01/01/2024 and a period from 15/03/2024, the rows of
  // 1 January to 14 March go to FReport and the later ones to FTable.
  const TDateTime lecture = exercice.Deb != 0 ? exercice.Deb : DebutExercice();
  Attendre(Attente, "Génération en cours des journaux...");
  bool lignes = false;
  // One pass per journal type, because the two are sorted differently. The indexes of FTable begin
  // with nature and journal code, so the order of the passes does not decide the printed order.
  for (const char* type : {"P", "B"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteLignes(type, lecture));
    q->First();
    if (q->Eof()) continue;
    lignes = true;
    try {
      ChargerJournaux(*q, Attente);
    } catch (const std::exception& e) {
      throw Exception(e.what());
    }
  }
  // Rows may have been read without giving anything to print, for instance when they all fall
  // before the period and went to FReport.
  if (!lignes || FTable->IsEmpty())
    FRienAEditer = true;
  else
    FTable->First();
}

// Walks the sorted rows of one pass. Rows before the period are added to FReport; the others
// become detail rows, and each journal month holding at least one of them is followed by its
// totals. Centralisation 0 gives details and totals, 1 details alone, 2 totals alone.
void TEditionJournaux::ChargerJournaux(TKELQuery& Q, TAttente* Attente) {
  const int32_t debut = ledgers::DateEntiere(Debut());
  // The journal month being walked, and whether one of its rows fell in the period (a month made of carried
  // rows only gets no centralisation).
  std::string jnl, libJnl;
  int32_t annee = 0, mois = 0, nature = 0;
  bool groupe = false;
  // Closes the current month. Clearing the flag makes a second call harmless, which matters for
  // the call after the loop. A journal whose nature is 0 gets no totals.
  auto centraliser = [&] {
    if (groupe && nature != 0 && (Centralisation == 0 || Centralisation == 2))
      AjouterCentralisation(jnl, nature, libJnl, annee, mois, Attente);
    groupe = false;
  };
  for (Q.First(); !Q.Eof(); Q.Next()) {
    TLigneSource l;
    l.Annee = ChampEntier(Q, "ECR_ANNEE"), l.Mois = ChampEntier(Q, "ECR_MOIS"), l.Jour = ChampEntier(Q, "LE_JOUR");
    l.EcrCode = ChampEntier(Q, "ECR_CODE"), l.Ordre = ChampEntier(Q, "LE_ORDRE"), l.Code = ChampEntier(Q, "LE_CODE");
    l.Nature = ChampEntier(Q, "JNL_NATURE");
    l.Piece = ChampTexte(Q, "LE_PIECE"), l.Lib = ChampTexte(Q, "LE_LIB"), l.Compte = Trim(ChampTexte(Q, "CPT_CODE"));
    l.CptLib = ChampTexte(Q, "CPT_LIB"), l.JnlLib = ChampTexte(Q, "JNL_LIB"), l.Jnl = Trim(ChampTexte(Q, "JNL_CODE"));
    l.Mon = ChampTexte(Q, "ECR_MON"), l.Let = ChampTexte(Q, "LE_LET"), l.JnlType = ChampTexte(Q, "JNL_TYPE");
    l.Facture = ChampTexte(Q, "LE_FACTURE"), l.Libre1 = ChampTexte(Q, "LE_CHAMP_LIBRE1"), l.Libre2 = ChampTexte(Q, "LE_CHAMP_LIBRE2");
    l.DebPiv = ChampMontant(Q, "LE_DEB_PIV"), l.CrePiv = ChampMontant(Q, "LE_CRE_PIV");
    l.DebOrg = ChampMontant(Q, "LE_DEB_ORG"), l.CreOrg = ChampMontant(Q, "LE_CRE_ORG");
    l.Rapp = ChampDate(Q, "LE_RAPP"), l.DateVal = ChampDate(Q, "ECR_DATE_VAL");
    l.Ext = !FHisto && ChampBooleen(Q, "ECR_EXT");
    // Tested before the carried rows are set aside, so that a carried row of the next journal also
    // closes the month before it. The totals must be appended before the details of the new month.
    if (groupe && (l.Jnl != jnl || l.Annee != annee || l.Mois != mois)) centraliser();
    // Same integer form as in the query. In a month cut by the start date, carried and printed
    // rows can alternate; the carried ones leave the current group untouched.
    if (l.Annee * 10000 + l.Mois * 100 + l.Jour < debut) {
      AjouterReport(l.Jnl, l.Annee, l.Mois, l.DebPiv, l.CrePiv);
      continue;
    }
    // Loaded at the first row inside the period, so a run with nothing but carried rows does not
    // send this query.
    if (!FCentraChargee) ChargerCentralisation();
    if (Centralisation == 0 || Centralisation == 1) AjouterLigneDetail(l, Attente);
    jnl = l.Jnl, annee = l.Annee, mois = l.Mois, nature = l.Nature, libJnl = l.JnlLib;
    groupe = true;
  }
  // No following row closes the last month, so it is closed here.
  centraliser();
}

// Keeps one row per journal, year and month, with CODETRI "R". Its amounts start at zero when it
// is created, so the additions below are the same for a new row and an existing one: debits of 100
// then 50 leave 150.
void TEditionJournaux::AjouterReport(const std::string& Jnl, int32_t Annee, int32_t Mois, Currency Debit, Currency Credit) {
  TMemTable& r = *FReport;
  if (r.FindKey({Variant(Jnl), Variant(Annee), Variant(Mois), Variant(std::string("R"))})) {
    r.Edit();
  } else {
    r.Append();
    r.FieldByName("JNL_CODE").SetAsString(Jnl);
    r.FieldByName("ECR_ANNEE").SetAsInteger(Annee);
    r.FieldByName("ECR_MOIS").SetAsInteger(Mois);
    r.FieldByName("CODETRI").SetAsString("R");
    r.FieldByName("LE_DEB_PIV").SetAsCurrency(Currency());
    r.FieldByName("LE_CRE_PIV").SetAsCurrency(Currency());
  }
  r.FieldByName("LE_DEB_PIV").SetAsCurrency(r.FieldByName("LE_DEB_PIV").AsCurrency() + Debit);
  r.FieldByName("LE_CRE_PIV").SetAsCurrency(r.FieldByName("LE_CRE_PIV").AsCurrency() + Credit);
  r.Post();
}

// Appends the accounting line, then one row per analytic split when they are asked for and the
// line has some.
void TEditionJournaux::AjouterLigneDetail(const TLigneSource& L, TAttente* Attente) {
  Attendre(Attente, Format("Génération du journal %s de %s %d", L.Jnl, NomMoisJournaux(L.Mois), L.Annee));
  TMemTable& t = *FTable;
  // Starts a row with the columns that a line and its splits share. The count is taken before
  // Append, so ranks run 0, 1, 2 and a split ranks after its line. The caller fills the other
  // columns and must call Post.
  auto debuter = [&] {
    const int32_t ordre = t.RecordCount();
    t.Append();
    t.FieldByName("ORD_JNL").SetAsInteger(L.Nature);
    t.FieldByName("JNL_CODE").SetAsString(L.Jnl);
    t.FieldByName("JNL_LIB").SetAsString(L.JnlLib);
    t.FieldByName("ECR_ANNEE").SetAsInteger(L.Annee);
    t.FieldByName("ECR_MOIS").SetAsInteger(L.Mois);
    t.FieldByName("LE_JOUR").SetAsInteger(L.Jour);
    t.FieldByName("ORDRE").SetAsInteger(ordre);
    t.FieldByName("DETAILREGROUP").SetAsString("D");
    t.FieldByName("ECR_CODE").SetAsInteger(L.EcrCode);
    t.FieldByName("LE_CODE").SetAsInteger(L.Code);
    t.FieldByName("LE_ORDRE").SetAsInteger(L.Ordre);
    t.FieldByName("ECR_MON").SetAsString(L.Mon);
    t.FieldByName("LE_FACTURE").SetAsString(L.Facture);
    t.FieldByName("LE_CHAMP_LIBRE1").SetAsString(L.Libre1);
    t.FieldByName("LE_CHAMP_LIBRE2").SetAsString(L.Libre2);
  };
  debuter();
  t.FieldByName("LE_PIECE").SetAsString(L.Piece);
  t.FieldByName("LE_LIB").SetAsString(L.Lib);
  t.FieldByName("LE_LET").SetAsString(L.Let);
  t.FieldByName("CPT_CODE").SetAsString(L.Compte);
  t.FieldByName("CPT_LIB").SetAsString(L.CptLib);
  t.FieldByName("LE_DEB_PIV").SetAsCurrency(L.DebPiv);
  t.FieldByName("LE_CRE_PIV").SetAsCurrency(L.CrePiv);
  t.FieldByName("LE_DEB_ORG").SetAsCurrency(L.DebOrg);
  t.FieldByName("LE_CRE_ORG").SetAsCurrency(L.CreOrg);
  // The date itself is not kept, just a mark that there is one.
  t.FieldByName("LE_RAPP").SetAsString(L.Rapp != 0 ? "*" : " ");
  t.FieldByName("ECR_EXT").SetAsBoolean(!FHisto && L.Ext);
  t.FieldByName("ECR_VAL").SetAsBoolean(!FHisto && L.DateVal != 0);
  t.Post();
  const char c = L.Compte.empty() ? ' ' : L.Compte[0];
  // Splits are looked up for accounts starting with 1 to 8, C or F. An empty account was turned
  // into a blank and stops here, as does one starting with 9.
  if (!AvecAnalytique || !((c >= '1' && c <= '8') || c == 'C' || c == 'F')) return;
  if (!FAnaChargee) ChargerAnalytique();
  const auto it = FAna.find(L.Code);
  if (it == FAna.end()) return;
  for (const TAna& a : it->second) {
    debuter();
    // Empty levels are skipped along with their slash: A, B and an empty third level give "#A/B".
    // The leading # sets these rows apart from account codes.
    std::string code = "#" + a.N1;
    if (!a.N2.empty()) code += "/" + a.N2;
    if (!a.N3.empty()) code += "/" + a.N3;
    t.FieldByName("LE_PIECE").SetAsString("");
    t.FieldByName("LE_LIB").SetAsString("");
    t.FieldByName("LE_LET").SetAsString("");
    t.FieldByName("LE_RAPP").SetAsString(" ");
    t.FieldByName("CPT_CODE").SetAsString(code);
    t.FieldByName("CPT_LIB").SetAsString(LibelleSectionAna(a.N1, a.N2, a.N3));
    t.FieldByName("LE_DEB_PIV").SetAsCurrency(a.DebPiv);
    t.FieldByName("LE_CRE_PIV").SetAsCurrency(a.CrePiv);
    t.FieldByName("LE_DEB_ORG").SetAsCurrency(a.DebOrg);
    t.FieldByName("LE_CRE_ORG").SetAsCurrency(a.CreOrg);
    t.FieldByName("ECR_EXT").SetAsBoolean(false);
    t.FieldByName("ECR_VAL").SetAsBoolean(!FHisto && L.DateVal != 0);
    t.Post();
  }
}

// Appends the totals of one journal month, one row per centralising account. Nothing is added when
// FCentra has no entry for that month.
void TEditionJournaux::AjouterCentralisation(const std::string& Jnl, int32_t Nature, const std::string& LibJnl,
                                             int32_t Annee, int32_t Mois, TAttente* Attente) {
  const auto it = FCentra.find({Jnl, Annee, Mois});
  if (it == FCentra.end()) return;
  std::map<std::string, TTotalCptCentra> totaux;
  for (const TCentra& c : it->second) {
    Attendre(Attente, Format("Génération du journal %s de %s %d", Jnl, NomMoisJournaux(Mois), Annee));
    std::string cle = c.Collectif;
    // The collective account comes first. Without one, category C goes to 41, category F to 40,
    // and other accounts stand for themselves. Two accounts of category C without collective, with
    // debits of 100 and 250, thus give a single row 41 with 350.
    if (cle.empty()) cle = c.Categ == "C" ? "41" : c.Categ == "F" ? "40" : c.Compte;
    auto [t, nouveau] = totaux.try_emplace(cle);
    // The label is looked up when the key is first met, not for each account added to it.
    if (nouveau) t->second.CPT_CODE = cle, t->second.CPT_LIB = LibelleCompte(cle);
    t->second.SUM_DEB_PIV += c.Debit;
    t->second.SUM_CRE_PIV += c.Credit;
  }
  TMemTable& t = *FTable;
  // The map is sorted by key and ORDRE follows the appends, so the totals come out in order of
  // account code.
  for (const auto& [cle, total] : totaux) {
    const int32_t ordre = t.RecordCount();
    t.Append();
    t.FieldByName("ORD_JNL").SetAsInteger(Nature);
    t.FieldByName("JNL_CODE").SetAsString(Jnl);
    t.FieldByName("JNL_LIB").SetAsString(LibJnl);
    t.FieldByName("ECR_ANNEE").SetAsInteger(Annee);
    t.FieldByName("ECR_MOIS").SetAsInteger(Mois);
    // Totals carry the last day of the month, even when the period ends earlier.
    t.FieldByName("LE_JOUR").SetAsInteger(DernierJour(Annee, Mois));
    t.FieldByName("ORDRE").SetAsInteger(ordre);
    // "R" marks a total row, "D" a detail row. The rank in ORDRE already places the totals after
    // the details in IndexDefaut.
    t.FieldByName("DETAILREGROUP").SetAsString("R");
    t.FieldByName("ECR_CODE").SetAsInteger(1);
    t.FieldByName("LE_CODE").SetAsInteger(0);
    t.FieldByName("LE_ORDRE").SetAsInteger(1);
    // IndexPiece compares LE_PIECE before ORDRE, so there this value, and not the rank, decides
    // where the totals stand in the month.
    t.FieldByName("LE_PIECE").SetAsString("\xC3\xBF");
    t.FieldByName("LE_LIB").SetAsString(" ");
    t.FieldByName("LE_LET").SetAsString("");
    t.FieldByName("LE_RAPP").SetAsString(" ");
    t.FieldByName("ECR_MON").SetAsString(" ");
    t.FieldByName("CPT_CODE").SetAsString(total.CPT_CODE);
    t.FieldByName("CPT_LIB").SetAsString(total.CPT_LIB);
    t.FieldByName("LE_DEB_PIV").SetAsCurrency(total.SUM_DEB_PIV);
    t.FieldByName("LE_CRE_PIV").SetAsCurrency(total.SUM_CRE_PIV);
    t.FieldByName("LE_DEB_ORG").SetAsCurrency(Currency());
    t.FieldByName("LE_CRE_ORG").SetAsCurrency(Currency());
    t.FieldByName("ECR_EXT").SetAsBoolean(false);
    t.FieldByName("ECR_VAL").SetAsBoolean(false);
    t.Post();
  }
}

// The report is built at the first request and then kept, so later calls return the same QuickRep.
TQuickRep& TEditionJournaux::QuickRep() {
  if (!FRapport) FRapport = std::make_unique<TRapportJournaux>(*this);
  return FRapport->QuickRep();
}

// Shares the report with QuickRep and builds it if needed, so an export can be asked for without a
// preview first.
std::string TEditionJournaux::ExporterCSV() {
  if (!FRapport) FRapport = std::make_unique<TRapportJournaux>(*this);
  return FRapport->ExporterCSV();
}

}  // namespace kel

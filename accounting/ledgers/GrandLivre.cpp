// The general ledger's parameters and work table (see GrandLivre.h).
#include "accounting/ledgers/GrandLivre.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/GrandLivreRapport.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Turns the ledger's options into one ordered query on the entries and copies its rows into the
// temporary table TMP_EDITIONGL, which the report then prints. The steps depend on each other:
// ChoisirSource fixes the table names and prefixes, the start of the exercise is stored in ADeb,
// MDeb and JDeb, and only then can RequetePrincipale be built. The reading sends each kept row to
// a detail line or to running sums held in members, which are written when the account or month
// changes. Opening rows and collective accounts are added before and after that reading.
const char* const TableGL = "TMP_EDITIONGL";
// LE_CODE of the month total rows. With journal nature 9 and journal "ZZZZ" it places them after
// the detail lines of the same day in the sort orders.
constexpr int32_t CodeLigneTotal = 99999999;

std::string Txt(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string Mt(Currency Valeur) { return KELValSQL::Monnaie(Valeur); }
std::string Bool(bool Valeur) { return Valeur ? "TRUE" : "FALSE"; }
// A zero date means no date and is written as NULL; any time of day is cut off.
std::string DateSQL(TDateTime D) { return D == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(std::floor(D)); }
// NULL counts as zero, which also covers a SUM over no row.
Currency Montant(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
// The value comes back untrimmed, so callers that compare codes or use them as keys trim it
// themselves.
std::string Champ(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
bool Booleen(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
// Reads through a double and cuts the decimals; a missing column or NULL gives 0.
int32_t EntierChamp(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : static_cast<int32_t>(f->AsFloat());
}

// A list-mode account list rebuilt from its quoted codes, so that nothing but codes enters the statement;
// EGestion when the text is not a parenthesised list of quoted codes.
std::string ListeSQLSure(const std::string& Liste) {
  // For example (" 401", '411') is accepted with either quote, and each code is written again as a
  // literal by Txt. Anything between codes other than spaces and commas raises.
  const std::string t = Trim(Liste);
  if (t.size() < 2 || t.front() != '(' || t.back() != ')')
    throw EGestion(Format("Liste de comptes incorrecte : %s", Liste));
  std::vector<std::string> codes;
  size_t i = 1;
  // The scan starts after the opening parenthesis and stops before the closing one.
  while (i < t.size() - 1) {
    const char c = t[i];
    if (c == ' ' || c == ',') {
      ++i;
      continue;
    }
    if (c != '\'' && c != '"') throw EGestion(Format("Liste de comptes incorrecte : %s", Liste));
    // A code ends at the next quote of the same kind that opened it, so a double-quoted code may
    // hold an apostrophe.
    const size_t fin = t.find(c, i + 1);
    if (fin == std::string::npos || fin >= t.size() - 1) throw EGestion(Format("Liste de comptes incorrecte : %s", Liste));
    codes.push_back(t.substr(i + 1, fin - i - 1));
    i = fin + 1;
  }
  std::string sql = "(";
  for (size_t k = 0; k < codes.size(); ++k) sql += (k ? ", " : "") + Txt(codes[k]);
  // IN () is not valid SQL, so an empty list still writes one literal.
  return sql + (codes.empty() ? Txt("") : std::string()) + ")";
}

}  // namespace

// ---- Small rules -------------------------------------------------------------------------------------------------

int32_t TriCateg(char Categ) {
  // First sort key of the account and label orders, and second of the cycle order. An unknown
  // category gives -1 and sorts ahead of the others, so the NOT NULL column TRI_CATEG still gets a
  // value.
  switch (Categ) {
    case 'C': return 0;
    case 'F': return 1;
    case 'G': return 2;
    case 'S': return 3;
    case 'X': return 4;
    default: return -1;
  }
}

std::string NatureJournal(int32_t Nature) {
  // Letters compared with the account's CPT_JNL_CENTR to decide on centralisation. A nature
  // outside 0 to 5 gives empty text, which matches no setting because empty settings are tested
  // first.
  static const char* const lettres[] = {"N", "A", "V", "T", "O", "S"};
  return Nature >= 0 && Nature <= 5 ? lettres[Nature] : "";
}

std::string NomMoisGL(int32_t Mois) {
  static const char* const noms[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                     "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
  return Mois >= 1 && Mois <= 12 ? noms[Mois - 1] : "";
}

std::string ChampsIndexGL(TChoixTrie Tri) {
  // These lists repeat the columns of the indexes TRICYCLE, TRILIBELLE and TRICOMPTE made in
  // CreationTableTempGL; a change of order has to be made in both places.
  switch (Tri) {
    case dsCycle: return "CPT_CYCLE, TRI_CATEG, CPT_CODE, LE_DATE, JNL_NATURE, JNL_CODE, LE_CODE, DETCENTREP";
    case dsLibelle: return "TRI_CATEG, CPT_LIB, LE_DATE, JNL_NATURE, JNL_CODE, LE_CODE, DETCENTREP";
    default: return "TRI_CATEG, CPT_CODE, LE_DATE, JNL_NATURE, JNL_CODE, LE_CODE, DETCENTREP";
  }
}

// ---- One row of the work table ------------------------------------------------------------------------------------

struct TEditionGrandLivre::TLigne {
  // DetCentRep tells the kinds of row apart: "D" a detail line or a collective account's month,
  // "R" an amount carried forward or the result line, "C" a month's centralisation, "T" a month
  // total, "N" an opening row.
  std::string DetCentRep, Cycle, Compte, Categ, Lib;
  bool Col = false;
  bool Nota = false;  // CPT_NOTA written " " (the result line)
  // Year 0 means the row has no date; Inserer then leaves the four date columns out and they stay
  // NULL.
  int32_t Annee = 0, Mois = 0, Jour = 0;
  TDateTime Date = 0;
  std::string Piece = " ", Jnl, Let = " ", LibLigne, Mon, TvaCode, JnlType, LeGed = " ", EcrGed = " ";
  // A separate flag is needed because nature 0 is a real value, used by the opening rows, and
  // cannot stand for "no journal".
  bool AvecJournal = false;
  int32_t Nature = 0;
  bool AvecCode = false;
  int32_t Code = 0;
  Currency Debit, Credit, MontOrg;
  std::string LeNote, EcrNote;
  // The last-column values (column name to SQL literal).
  std::vector<std::pair<std::string, std::string>> Autres;
};

// Column names and values grow side by side, so each optional group must add to both in the same
// order. Amounts, texts and flags pass through the helpers above, which turn them into SQL
// literals.
void TEditionGrandLivre::Inserer(const TLigne& L) {
  std::string cols = "DETCENTREP, CPT_CYCLE, CPT_CODE, CPT_CATEG, TRI_CATEG, CPT_COL, CPT_LIB, LE_PIECE, LE_LET, LE_LIB, "
                     "LE_DEB_PIV, LE_CRE_PIV, LE_MONT_ORG, ECR_MON, TVA_CODE, JNL_TYPE, LE_GED, ECR_GED, LE_NOTE, ECR_NOTE";
  std::string vals = Txt(L.DetCentRep) + ", " + Txt(L.Cycle) + ", " + Txt(L.Compte) + ", " + Txt(L.Categ) + ", " +
                     std::to_string(TriCateg(L.Categ.empty() ? ' ' : L.Categ[0])) + ", " + Bool(L.Col) + ", " + Txt(L.Lib) +
                     ", " + Txt(L.Piece) + ", " + Txt(L.Let) + ", " + Txt(L.LibLigne) + ", " + Mt(L.Debit) + ", " +
                     Mt(L.Credit) + ", " + Mt(L.MontOrg) + ", " + Txt(L.Mon) + ", " + Txt(L.TvaCode) + ", " +
                     Txt(L.JnlType) + ", " + Txt(L.LeGed) + ", " + Txt(L.EcrGed) + ", " + Txt(L.LeNote) + ", " + Txt(L.EcrNote);
  if (L.Annee != 0) {
    cols += ", ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_DATE";
    vals += Format(", %d, %d, %d, ", L.Annee, L.Mois, L.Jour) + DateSQL(L.Date);
  }
  if (L.AvecJournal) {
    cols += ", JNL_CODE, JNL_NATURE";
    vals += ", " + Txt(L.Jnl) + ", " + std::to_string(L.Nature);
  }
  if (L.AvecCode) {
    cols += ", LE_CODE";
    vals += ", " + std::to_string(L.Code);
  }
  // Writes a single space where other rows leave the column NULL.
  if (L.Nota) {
    cols += ", CPT_NOTA";
    vals += ", " + Txt(" ");
  }
  // These values are already SQL literals and are inserted as they stand, so whoever fills Autres
  // must pass texts through Txt, amounts through Mt and dates through DateSQL.
  for (const auto& [c, v] : L.Autres) {
    cols += ", " + c;
    vals += ", " + v;
  }
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      Format("INSERT INTO %s (%s) VALUES (%s)", TableGL, cols, vals));
}

// ---- The edition ---------------------------------------------------------------------------------------------------

// The collaborator's client portfolio in the open firm, through the client-platform component; empty when it
// cannot be reached (the restricted ledger then prints nothing).
static std::set<std::string> PortefeuilleQuib(int32_t Niveau, const std::string& Code) {
  std::set<std::string> codes;
  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
  // A failed connection gives an empty set rather than an error.
  if (!connexion || !connexion->Connecter()) return codes;
  TStringList liste;
  connexion->RecupererListeDossierCollaborateurQuibClientSQL(Niveau, Code, CodeCabinetEnCours(), liste, true, "", nullptr);
  // Trimmed because the reading looks up trimmed account codes in this set.
  for (const std::string& c : liste) codes.insert(Trim(c));
  return codes;
}

// The current day and the portfolio reader are held as functions and called when needed, so the
// day is taken afresh at each use and without its time.
TEditionGrandLivre::TEditionGrandLivre()
    : Aujourdhui([] { return std::floor(Now()); }), PortefeuilleCollaborateur(PortefeuilleQuib) {}
TEditionGrandLivre::~TEditionGrandLivre() = default;

// Parsed from the text option at each call, so a change of DateDeb takes effect at once; the text
// must be a valid date whenever the period is used.
TDateTime TEditionGrandLivre::Debut() const { return std::floor(StrToDate(DateDeb)); }
TDateTime TEditionGrandLivre::Fin() const { return std::floor(StrToDate(DateFin)); }

// Remembers each account's cycle for the run, since the same account comes back on every one of
// its lines. ChargementTableTempGL empties the memory before reading.
std::string TEditionGrandLivre::CycleDe(const std::string& Compte) {
  auto it = FCycles.find(Compte);
  if (it != FCycles.end()) return it->second;
  std::string cycle = DataModuleBDDCompta().TrouverCycle(Compte);
  FCycles.emplace(Compte, cycle);
  return cycle;
}

// Does not touch the account ranges, the dates, ChoixLettrage or TypeTVA: the callers set those
// themselves, before or after this call. It does switch the collaborator restriction off and the
// output to preview.
void TEditionGrandLivre::ParametresParDefaut() {
  NoteExercice = 0;
  ChoixTrie = dsCompte;
  ChoixModeEdition = dsListe;
  ChoixTypeEdition = dsDetaille;
  ChoixSolde = dsCptSolde;
  ChoixRevise = dsCptRevise;
  ChoixDernCol = dsRien;
  ChoixTotalMensuel = dsNonTotalMensuel;
  ChoixNote = dsSansNote;
  ChoixNoteEcrBdx = dsSansNote;
  Regroupement.clear();
  ChoixRecap = dsSansRecap;
  Choix = ipPrevue;
  CycleDeb = "1";
  CycleFin = "Z";
  ChoixJnxSituInv = dsAvecJnxSituInv;
  GestionCollabQuibGL = false;
}

bool TEditionGrandLivre::AppelGLUnCompte(const std::string& NumeroCompte, bool Lettrage, int32_t AnneeEd,
                                         bool ArretDateRev, int32_t ComboBoxNNP1) {
  // The bounds of all three categories are emptied first. An empty pair of bounds matches no
  // account code, so only the category filled below brings rows.
  CptClientDeb.clear(), CptClientFin.clear(), CptFournisseurDeb.clear(), CptFournisseurFin.clear();
  CptGenerauxDeb.clear(), CptGenerauxFin.clear();
  TypeSelCptCl = TypeSelCptFou = TypeSelCptGen = dsBorneCpt;
  SelectionClient = SelectionFourn = SelectionGen = false;
  // Any category other than customer or supplier is treated as a general account.
  switch (CategorieCompte(NumeroCompte)) {
    case 'C': CptClientDeb = CptClientFin = NumeroCompte, SelectionClient = true; break;
    case 'F': CptFournisseurDeb = CptFournisseurFin = NumeroCompte, SelectionFourn = true; break;
    default: CptGenerauxDeb = CptGenerauxFin = NumeroCompte, SelectionGen = true; break;
  }
  const TDateTime aujourdhui = Aujourdhui();
  TDateTime deb, fin;
  // Three cases: a past exercise counted back by AnneeEd, the following exercise, or the current
  // one. Without ArretDateRev the last two stop at today. For an exercise 2024 opened from the
  // current case on 15/03/2025, the period is 01/01/2024 to 15/03/2025, so it may run into the
  // following exercise.
  if (AnneeEd != 0) {
    deb = DebutExerciceNMoins(AnneeEd);
    fin = FinExerciceNMoins(AnneeEd);
  } else if (ComboBoxNNP1 != 0 && ComboBoxNNP1 != 12) {
    deb = DebutExerciceNPlus(1);
    fin = ArretDateRev ? FinExerciceNPlus(1) : std::min(aujourdhui, FinExerciceNPlus(1));
  } else {
    deb = DebutExercice();
    fin = ArretDateRev ? FinExercice() : std::min(aujourdhui, FinExerciceNPlus(1));
  }
  DateDeb = DateToStr(deb);
  DateFin = DateToStr(fin);
  ChoixLettrage = Lettrage ? dsNNplus1 : dsNon;
  TypeTVA = dsTous;
  ParametresParDefaut();
  return ExecuterGrandLivre();
}

void TEditionGrandLivre::Preparer(const std::string& ParametreTexte) {
  TypeSelCptCl = TypeSelCptFou = TypeSelCptGen = dsBorneCpt;
  // Documents mode names its account; without one (the register of editions) the ledger is the default one
  // even when the window left documents mode on.
  if (DocGedLie && !ParametreTexte.empty()) {
    // Only the bounds are set here; the dates and the other options stay as they were before the
    // call.
    const std::string compte = ParametreTexte;
    const char categ = CategorieCompte(compte);
    CptClientDeb = CptClientFin = categ == 'C' ? compte : std::string();
    CptFournisseurDeb = CptFournisseurFin = categ == 'F' ? compte : std::string();
    CptGenerauxDeb = CptGenerauxFin = categ == 'G' ? compte : std::string();
  } else {
    // The default ranges come in the fixed order customers, suppliers, general accounts.
    TypeTVA = dsTous;
    TFourchettes f;
    FourchettesParDefaut(f);
    CptClientDeb = f[0].Deb, CptClientFin = f[0].Fin;
    CptFournisseurDeb = f[1].Deb, CptFournisseurFin = f[1].Fin;
    CptGenerauxDeb = f[2].Deb, CptGenerauxFin = f[2].Fin;
    DateDeb = DateToStr(DebutExercice());
    DateFin = DateToStr(FinExercice());
    ChoixLettrage = dsNNplus1;
    ParametresParDefaut();
  }
  // Runs the preparation alone: nothing is sent to SurSortie and no message is shown for an empty
  // table.
  TAttente attente("AttenteGL");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente* A) { AttenteGLSurTraitement(A); };
  attente.Executer();
}

bool TEditionGrandLivre::ExecuterGrandLivre() {
  TAttente attente("AttenteGL");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente* A) { AttenteGLSurTraitement(A); };
  attente.Executer();
  bool resultat = false;
  // The work table is counted, not the main query, because filters applied during the reading can
  // drop rows, and opening or collective rows can exist without any line read.
  const bool lignes = NbLignesTable() > 0;
  if (lignes) {
    if ((Choix == ipImpres || Choix == ipPrevue) && SurSortie) SurSortie(QuickRepGrandLivre(), Choix);
    resultat = true;
  } else {
    KelMessageDlg::Afficher("Grand-livre : il n'y a aucune donnée à éditer !", mtInformation, mbOKSeul);
  }
  // The main query stays open through the whole preparation since CalculCollectifs may read it
  // again; it is released only here.
  FQueryGrandLivre.reset();
  // False for an empty ledger and also after a cancelled reading.
  return resultat && !FAnnule;
}

// ---- Source and main query ----------------------------------------------------------------------------------------

void TEditionGrandLivre::ChoisirSource() {
  // The first day alone picks the source for the whole period. With an exercise 2024, a start on
  // 01/03/2023 reads HISTO_LIGNE_ECRITURE with the prefix HLE_, a start in 2024 reads
  // LIGNE_ECRITURE with LE_, and a start on 01/02/2025 reads the same tables but takes the
  // revision columns ending in _NP1. Each branch sets all four members, so nothing remains from a
  // former run.
  const TDateTime deb = Debut();
  if (deb < DebutExercice()) {
    FSourceECR = "HE_", FSourceLE = "HLE_", FSourceHISTO = "HISTO_", FSuffixeNp1.clear();
  } else {
    FSourceECR = "ECR_", FSourceLE = "LE_", FSourceHISTO.clear();
    FSuffixeNp1 = deb > FinExercice() ? "_NP1" : "";
  }
}

// One test per category, joined by OR. A category that is not wanted has empty bounds and matches
// nothing, so it needs no special case. Bounds compare as text, and list texts go through
// ListeSQLSure.
std::string TEditionGrandLivre::ConditionComptes(const std::string& Colonne, bool) const {
  auto categorie = [&](TChoixSelectCpt Type, const std::string& Deb, const std::string& Fin, const std::string& In) {
    if (Type == dsListeCpt) return "(" + Colonne + " IN " + ListeSQLSure(In) + ")";
    return "((" + Colonne + " >= " + Txt(Deb) + ") AND (" + Colonne + " <= " + Txt(Fin) + "))";
  };
  return "(" + categorie(TypeSelCptCl, CptClientDeb, CptClientFin, SqlInClients) + " OR " +
         categorie(TypeSelCptFou, CptFournisseurDeb, CptFournisseurFin, SqlInFour) + " OR " +
         categorie(TypeSelCptGen, CptGenerauxDeb, CptGenerauxFin, SqlInGen) + ")";
}

// dsSaufPartiel keeps unlettered and partly lettered lines, dsNon only unlettered ones. Unlettered
// may be stored as NULL or as empty text, hence the double test. dsNonLetSaufACheval adds nothing
// here: it depends on lines after the period and is settled row by row during the reading.
std::string TEditionGrandLivre::ConditionLettrage() const {
  const std::string le = FSourceHISTO + "LIGNE_ECRITURE." + FSourceLE;
  const std::string vide = "((" + le + "LET IS NULL) OR (" + le + "LET = \"\"))";
  if (ChoixLettrage == dsSaufPartiel) return " AND ((" + le + "LET_PARTIEL = TRUE) OR " + vide + ")";
  if (ChoixLettrage == dsNon) return " AND " + vide;
  return "";
}

// Every column is renamed to its current-exercise name, so the code that reads the rows is the
// same for history and current tables. Needs ChoisirSource and ADeb, MDeb, JDeb to be set first.
std::string TEditionGrandLivre::RequetePrincipale() const {
  const std::string e = FSourceHISTO + "ECRITURE", l = FSourceHISTO + "LIGNE_ECRITURE";
  const std::string E = e + "." + FSourceECR, L = l + "." + FSourceLE;
  const std::string codeEcr = FSourceHISTO.empty() ? "ECR_CODE" : "HE_CODE";
  const bool histo = !FSourceHISTO.empty();
  std::string sql = "SELECT " + l + ".CPT_CODE AS CPT_CODE, " + E + "ANNEE AS ECR_ANNEE, " + E + "MOIS AS ECR_MOIS, " + E +
                    "DATE_SAI AS ECR_DATE_SAI, " + L + "DEB_PIV AS LE_DEB_PIV, " + L + "CRE_PIV AS LE_CRE_PIV, " + L +
                    "JOUR AS LE_JOUR, " + e + ".JNL_CODE AS JNL_CODE, COMPTE.CPT_LIB AS CPT_LIB, " + L +
                    "PIECE AS LE_PIECE, COMPTE.CPT_CATEG AS CPT_CATEG, BALANCE.CYC_CODE AS CYC_CODE, " + L +
                    "LET AS LE_LET, " + L + "QTE AS LE_QTE, " + l + ".UN_CODE AS UN_CODE, " + L + "LIB AS LE_LIB, " + E +
                    "MON AS ECR_MON, " + L + "DEB_ORG AS LE_DEB_ORG, " + L + "CRE_ORG AS LE_CRE_ORG, " + L +
                    "LETP1 AS LE_LETP1, " + L + "LET_PARTIEL AS LE_LET_PARTIEL, COMPTE.CPT_JNL_CENTR AS CPT_JNL_CENTR, "
                    "COMPTE.CPT_CPT_COL AS CPT_CPT_COL, JOURNAL.JNL_NATURE AS JNL_NATURE, JOURNAL.JNL_TYPE AS JNL_TYPE, " +
                    L + "CODE AS LE_CODE, COMPTE.CPT_LIB1 AS CPT_LIB1, COMPTE.CPT_LIB2 AS CPT_LIB2, " + l +
                    ".TVA_CODE AS TVA_CODE, " + L + "GED AS LE_GED, " + E + "GED AS ECR_GED, " + L + "NOTE AS LE_NOTE, " +
                    E + "NOTE AS ECR_NOTE, " + L + "REGL AS LE_REGL, " + E + "DATE_VAL AS ECR_DATE_VAL, " + L +
                    "RAPP AS LE_RAPP, " + L + "FACTURE AS LE_FACTURE, " + L + "CHAMP_LIBRE1 AS LE_CHAMP_LIBRE1, " + L +
                    "CHAMP_LIBRE2 AS LE_CHAMP_LIBRE2, " + L + "QTE2 AS LE_QTE2, " + l + ".UN_CODE2 AS UN_CODE2, " + L +
                    "DATE_LET AS LE_DATE_LET";
  // The journal is joined on the left: a line whose journal is missing stops the reading with its message
  // instead of vanishing from the ledger.
  sql += " FROM (((" + l + " INNER JOIN " + e + " ON " + l + "." + codeEcr + " = " + e + "." + codeEcr + ") LEFT JOIN JOURNAL ON " +
         e + ".JNL_CODE = JOURNAL.JNL_CODE) INNER JOIN COMPTE ON " + l + ".CPT_CODE = COMPTE.CPT_CODE) INNER JOIN BALANCE ON " +
         l + ".CPT_CODE = BALANCE.CPT_CODE";
  sql += " WHERE " + ConditionComptes(l + ".CPT_CODE", false);
  sql += " AND (BALANCE.CYC_CODE >= " + Txt(CycleDeb) + ") AND (BALANCE.CYC_CODE <= " + Txt(CycleFin) + ")";
  if (TypeTVA == dsDebit) sql += " AND (COMPTE.CPT_TYPE_TVA = \"D\")";
  if (TypeTVA == dsEncaissement) sql += " AND (COMPTE.CPT_TYPE_TVA = \"E\")";
  // Reading starts at the beginning of the exercise, not at the first printed day, because the
  // earlier lines make up the amount carried forward. A print from 01/03/2024 in a calendar
  // exercise reads from 01/01/2024; January and February only feed the "R" row.
  const TDateTime deb = Debut() >= FinExercice() + 1 ? FinExercice() + 1 : EncodeDate(ADeb, MDeb, JDeb);
  // Year, month and day are stored apart and are combined into one comparable number: 5 March 2024
  // gives 20240000 + 300 + 5 = 20240305.
  const std::string date = "(" + E + "ANNEE * 10000 + " + E + "MOIS * 100 + " + L + "JOUR)";
  sql += Format(" AND (%s >= %d) AND (%s <= %d)", date, ledgers::DateEntiere(deb), date, ledgers::DateEntiere(Fin()));
  sql += ConditionLettrage();
  if (!Regroupement.empty()) sql += " AND (COMPTE.CPT_REGROUP_EC = " + Txt(Regroupement) + ")";
  const std::string rev = "BALANCE.BAL_REV" + FSuffixeNp1, sup = "BALANCE.COL_CODE_SUP" + FSuffixeNp1;
  // In SQL a NULL compared with <> is not true, so accounts never marked need their own IS NULL
  // test or they would disappear.
  if (ChoixRevise == dsCptNonRevise) sql += " AND ((" + rev + " IS NULL) OR (" + rev + " <> \"O\"))";
  if (ChoixSupervise == dsCptNonSupervise) sql += " AND ((" + sup + " IS NULL) OR (" + sup + " = \"\"))";
  // Lines without a journal are kept on purpose by the NULL test, so that the reading can report
  // them.
  if (ChoixJnxSituInv == dsSansJnxSituInv) sql += " AND ((JOURNAL.JNL_NATURE IS NULL) OR (JOURNAL.JNL_NATURE <> 5))";
  // Entries referenced "SIMU_REP" are left out, except when the print starts on the first day of
  // the following exercise. This condition has no place in a history query, whose columns carry
  // another prefix.
  if (!histo && Debut() != FinExercice() + 1)
    sql += " AND ((" + e + ".ECR_REF IS NULL) OR (" + e + ".ECR_REF <> \"SIMU_REP\"))";
  // The reading detects a new account or month by comparing with the previous row, so rows of one
  // account, then of one month, must be contiguous. Another order would split the sums into
  // several rows.
  sql += " ORDER BY COMPTE.CPT_CATEG, " + l + ".CPT_CODE, " + E + "ANNEE, " + E + "MOIS, " + L + "JOUR, JOURNAL.JNL_NATURE, " +
         L + "CODE";
  return sql;
}

// ---- Work table ----------------------------------------------------------------------------------------------------

void TEditionGrandLivre::CreationTableTempGL() {
  TKELDataBase& base = DataModuleBDDCommun().DatabaseTEMP();
  // The name is fixed, so the table of the preceding run has to go before it can be created again.
  KELBdd::DetruireTableTemp(base, TableGL);
  // PREM_ECH, ECR_DATE_VAL, ECR_DATE_SAI and LE_DATE_LET are text columns because they receive
  // dates already formatted, or "0"; LE_RAPP is a real date and takes a date literal or NULL.
  KELBdd::ExecuterSQL(
      base,
      "CREATE TABLE TMP_EDITIONGL (AUTOINC COUNTER, DETCENTREP TEXT(1) NOT NULL, CPT_CYCLE TEXT(1), CPT_CODE TEXT(13) NOT NULL, "
      "CPT_CATEG TEXT(1) NOT NULL, TRI_CATEG INTEGER NOT NULL, CPT_COL BIT, CPT_NOTA MEMO, ECR_ANNEE INTEGER, ECR_MOIS INTEGER, "
      "LE_JOUR INTEGER, LE_DATE DATE, CPT_LIB TEXT(80), LE_PIECE TEXT(16), LE_FOLIO INTEGER, JNL_CODE TEXT(4), JNL_NATURE INTEGER, "
      "LE_LET TEXT(6), LE_LET_PARTIEL BIT, LE_LIB TEXT(50), LE_DEB_PIV DOUBLE, LE_CRE_PIV DOUBLE, LE_MONT_ORG DOUBLE, "
      "ECR_MON TEXT(1), LE_CODE INTEGER, TVA_CODE TEXT(16), JNL_TYPE TEXT(1), LE_GED TEXT(32), ECR_GED TEXT(32), LE_QTE DOUBLE, "
      "UN_CODE TEXT(5), ECR_NOTE MEMO, LE_NOTE MEMO, LE_REGL TEXT(1), PREM_ECH TEXT(10), ECR_DATE_VAL TEXT(20), LE_RAPP DATE, "
      "LE_FACTURE TEXT(20), ECR_DATE_SAI TEXT(20), LE_CHAMP_LIBRE1 TEXT(20), LE_CHAMP_LIBRE2 TEXT(20), LE_QTE2 DOUBLE, "
      "UN_CODE2 TEXT(5), LE_DATE_LET TEXT(20))");
  for (const char* index : {"CREATE INDEX PrimaryKey ON TMP_EDITIONGL (AUTOINC) WITH PRIMARY",
                            "CREATE INDEX TRICOMPTE ON TMP_EDITIONGL (TRI_CATEG, CPT_CODE, LE_DATE, JNL_NATURE, JNL_CODE, LE_CODE, DETCENTREP)",
                            "CREATE INDEX TRICYCLE ON TMP_EDITIONGL (CPT_CYCLE, TRI_CATEG, CPT_CODE, LE_DATE, JNL_NATURE, JNL_CODE, LE_CODE, DETCENTREP)",
                            "CREATE INDEX TRILIBELLE ON TMP_EDITIONGL (TRI_CATEG, CPT_LIB, LE_DATE, JNL_NATURE, JNL_CODE, LE_CODE, DETCENTREP)"})
    KELBdd::ExecuterSQL(base, index);
  DataModuleBDDCommun().RafraichirDBTemp();
}

void TEditionGrandLivre::TexteAttente(const std::string& Texte) {
  if (FAttente != nullptr) FAttente->SetTexte(Texte);
}

// Does the whole preparation. Any error leaves through the wait window's callback; the query is
// opened before the work table is recreated, so a refused statement leaves the preceding table in
// place.
void TEditionGrandLivre::AttenteGLSurTraitement(TAttente* Attente) {
  FAttente = Attente;
  // Puts FAttente back to null on every way out, exceptions included, because the wait window is a
  // local object of the caller and will be gone.
  struct TFinAttente {
    TAttente*& Attente;
    ~TFinAttente() { Attente = nullptr; }
  } finAttente{FAttente};
  auto texte = [this](const char* T) { TexteAttente(T); };
  FPortefeuille.clear();
  if (GestionCollabQuibGL) FPortefeuille = PortefeuilleCollaborateur(TypeCollabGL, CodeCollabGL);
  // Must come before RequetePrincipale, which builds its names from the members set here.
  ChoisirSource();
  // The start of the exercise holding the first day, whichever entry point ran before.
  TPeriode p;
  PeriodeMillesimeDate(false, p, Debut());
  int a = 0, m = 0, j = 0;
  // When no exercise is found for the first day, p.Deb stays 0 and the current exercise's start is
  // used.
  DecodeDate(p.Deb != 0 ? p.Deb : DebutExercice(), a, m, j);
  ADeb = static_cast<uint16_t>(a), MDeb = static_cast<uint16_t>(m), JDeb = static_cast<uint16_t>(j);
  texte("Création du grand-livre");
  const std::string sql = RequetePrincipale();
  texte("Ouverture du grand-livre");
  FQueryGrandLivre = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  texte("Création de l'impression du grand-livre");
  CreationTableTempGL();
  // The rows are inserted one statement at a time inside a single transaction, opened once the
  // table and its indexes exist.
  TTransactionEcriture bloc(DataModuleBDDCommun().DatabaseTEMP());
  try {
    ChargementTableTempGL();
  } catch (...) {
    // Even after an error the transaction is closed by committing it: the rows written so far stay
    // in the work table and the error goes on to the caller.
    bloc.Valider();
    throw;
  }
  bloc.Valider();
}

void TEditionGrandLivre::ChargementTableTempGL() {
  FAnnule = false;
  MaxPiece = MaxJnl = 0;
  FNbLignes = 0;
  FCycles.clear();
  // These two maps are filled on first use only. Clearing the flags along with the maps makes the
  // next run read the data again.
  FEcheancesChargees = FLettragesCharges = false;
  FEcheances.clear();
  FLettragesHorsPeriode.clear();
  FNaturesJournaux.clear();
  {
    // Read once so that each line finds its journal's nature without a query. A journal absent
    // from this map stops the reading with an error.
    std::unique_ptr<TKELQuery> j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_NATURE FROM JOURNAL");
    for (j->First(); !j->Eof(); j->Next()) FNaturesJournaux[Trim(Champ(*j, "JNL_CODE"))] = EntierChamp(*j, "JNL_NATURE");
  }
  // For a print starting in the following exercise, the opening amounts are worked out from the
  // exercise before it. If simulation entries exist this step is skipped.
  if (Debut() >= FinExercice() + 1 && !ExisteEcrituresSimulation()) {
    CalculCollectifs(false);
    ChargementEcritureReportAnouveaux();
  }
  // The reading compares each row with these keys; emptied, they make the first row count as a new
  // account and month, with zero sums and thus nothing to write.
  FCptCodeRupture.clear(), FRuptureMensuel.clear(), FRuptureCentra.clear();
  FReport = FMensuel = FCentra = TCumul();
  FFeuille.SetTitre("Chargement table GL");
  FFeuille.SetTexte("Traitement en cours...");
  FFeuille.SetBoutonAnnuler(true);
  // The same progress sheet serves every run, so a cancellation left over from the last one must
  // be cleared.
  FFeuille.Annuler = false;
  FQueryGrandLivre->First();
  FFeuille.SetValeurMaxi(FQueryGrandLivre->RecordCount());
  // Each step of the progress sheet handles exactly one row of the query, which is why the maximum
  // is the record count and why the handler moves to the next row itself.
  FFeuille.SurIncrementationValeur = [this](TFeuilleProgression&) { FeuilleProgressionGLSurIncrementationValeur(); };
  {
    // One trace line per row written would make the reading of a whole exercise crawl: the trace is off during
    // it and back on afterwards, also after an error.
    struct TTraceCoupee {
      const bool Active = KELLog::EstActive();
      TTraceCoupee() {
        if (Active) KELLog::Desactiver();
      }
      ~TTraceCoupee() {
        if (Active) KELLog::Activer();
      }
    } traceCoupee;
    FFeuille.Executer();
  }
  FAnnule = FFeuille.Annuler;
  // After a cancellation the pending sums are not written and the collective accounts are not
  // computed.
  if (FAnnule) return;
  // A sum is written when the next account or month shows up. Nothing follows the last one, so
  // whatever is still pending is written here.
  if (FReport.NonNul()) ChargementEcritureReport(FCptCodeRupture, FReport);
  if (FMensuel.NonNul()) ChargementEcritureMois(FRuptureMensuel, FMensuel, false);
  if (FCentra.NonNul()) ChargementEcritureMois(FRuptureCentra, FCentra, true);
  // Collectives are added only if the general accounts are chosen by range and that range holds
  // "40" or "41". The comparison is textual: bounds "1" and "7" include both, bounds "6" and "7"
  // neither.
  if (TypeSelCptGen == dsBorneCpt && !CptGenerauxDeb.empty() && !CptGenerauxFin.empty() &&
      ((CptGenerauxDeb <= "40" && "40" <= CptGenerauxFin) || (CptGenerauxDeb <= "41" && "41" <= CptGenerauxFin)))
    CalculCollectifs(true);
}

// Tells whether a lettered group has lines after the print's end. A line of account C100 lettered
// AB in March, with its counterpart in April, is found by a print ending on 31 March and therefore
// stays visible.
bool TEditionGrandLivre::LettrageHorsPeriode(const std::string& Let, bool LetP1, const std::string& Compte) {
  TPeriode p;
  PeriodeMillesimeDate(true, p, Fin());
  // When the end falls in the exercise before the current one, the line's own LE_LETP1 mark
  // answers and no query is made.
  if (p.Fin != 0 && std::floor(p.Fin) == std::floor(FinExerciceNMoins(1))) return LetP1;
  if (!FLettragesCharges) {
    FLettragesCharges = true;
    // One grouped query lists all the groups with lines after the end, so the reading needs a set
    // lookup instead of a query per line.
    const std::string sql =
        "SELECT LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_LET, LIGNE_ECRITURE.LE_LETP1, COUNT(*) AS NB_LIGNES FROM ECRITURE "
        "INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (ECRITURE.ECR_ANNEE * 10000 + "
        "ECRITURE.ECR_MOIS * 100 + LIGNE_ECRITURE.LE_JOUR) > " +
        std::to_string(ledgers::DateEntiere(Fin())) +
        " AND (LIGNE_ECRITURE.LE_LET IS NOT NULL) AND (LIGNE_ECRITURE.LE_LET <> \"\") GROUP BY LIGNE_ECRITURE.CPT_CODE, "
        "LIGNE_ECRITURE.LE_LET, LIGNE_ECRITURE.LE_LETP1";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    for (q->First(); !q->Eof(); q->Next())
      FLettragesHorsPeriode.insert(Trim(Champ(*q, "CPT_CODE")) + "\x1f" + Trim(Champ(*q, "LE_LET")) + "\x1f" +
                                   (Booleen(*q, "LE_LETP1") ? "1" : "0"));
  }
  // The separator character keeps the joined parts from running together: account "C1" with "2A"
  // differs from "C12" with "A". LE_LETP1 is part of the key, so the same letters under the other
  // mark are another group.
  return FLettragesHorsPeriode.count(Trim(Compte) + "\x1f" + Trim(Let) + "\x1f" + (LetP1 ? "1" : "0")) > 0;
}

// The earliest due dates of all lines are read together on the first call, which happens only if
// that column is chosen. "0" means no due date, and the caller turns it into empty text.
std::string TEditionGrandLivre::PremiereEcheance(int32_t CodeLigneEcr) {
  if (!FEcheancesChargees) {
    FEcheancesChargees = true;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT LE_CODE, MIN(ECH_DATE) AS MIN_ECH_DATE FROM ECHEANCE GROUP BY LE_CODE");
    for (q->First(); !q->Eof(); q->Next())
      if (!q->FieldByName("MIN_ECH_DATE").IsNull())
        FEcheances[EntierChamp(*q, "LE_CODE")] = q->FieldByName("MIN_ECH_DATE").AsDateTime();
  }
  auto it = FEcheances.find(CodeLigneEcr);
  return it == FEcheances.end() ? "0" : DateToStr(it->second);
}

// Net balance from the start of the exercise to the end of the print, used to drop settled
// accounts. It counts the lines before the first printed day too, so an account balanced over the
// print months alone but with an amount carried forward is not treated as settled. No line at all
// gives zero.
Currency TEditionGrandLivre::SoldeCompte(const std::string& Compte) {
  const std::string e = FSourceHISTO + "ECRITURE", l = FSourceHISTO + "LIGNE_ECRITURE";
  const std::string E = e + "." + FSourceECR, L = l + "." + FSourceLE;
  const std::string codeEcr = FSourceHISTO.empty() ? "ECR_CODE" : "HE_CODE";
  const std::string date = "(" + E + "ANNEE * 10000 + " + E + "MOIS * 100 + " + L + "JOUR)";
  std::string sql = "SELECT SUM(" + L + "DEB_PIV) AS D, SUM(" + L + "CRE_PIV) AS C FROM ((" + l + " INNER JOIN " + e + " ON " + l +
                    "." + codeEcr + " = " + e + "." + codeEcr + ") INNER JOIN COMPTE ON " + l +
                    ".CPT_CODE = COMPTE.CPT_CODE) INNER JOIN BALANCE ON " + l + ".CPT_CODE = BALANCE.CPT_CODE WHERE (" + l +
                    ".CPT_CODE = " + Txt(Compte) + ")" +
                    Format(" AND (%s >= %d) AND (%s <= %d)", date, ledgers::DateEntiere(EncodeDate(ADeb, MDeb, JDeb)), date,
                           ledgers::DateEntiere(Fin())) +
                    ConditionLettrage() + " AND (BALANCE.CYC_CODE >= " + Txt(CycleDeb) + ") AND (BALANCE.CYC_CODE <= " +
                    Txt(CycleFin) + ")";
  if (!Regroupement.empty()) sql += " AND (COMPTE.CPT_REGROUP_EC = " + Txt(Regroupement) + ")";
  const std::string rev = "BALANCE.BAL_REV" + FSuffixeNp1;
  if (ChoixRevise == dsCptNonRevise) sql += " AND ((" + rev + " IS NULL) OR (" + rev + " <> \"O\"))";
  if (FSourceHISTO.empty() && Debut() != FinExercice() + 1)
    sql += " AND ((" + e + ".ECR_REF IS NULL) OR (" + e + ".ECR_REF <> \"SIMU_REP\"))";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  return Montant(q->FieldByName("D")) - Montant(q->FieldByName("C"));
}

void TEditionGrandLivre::NoterDocument() {
  TKELQuery& q = *FQueryGrandLivre;
  const int32_t jour = EntierChamp(q, "ECR_ANNEE") * 10000 + EntierChamp(q, "ECR_MOIS") * 100 + EntierChamp(q, "LE_JOUR");
  // The main query also returns lines before the first printed day; their documents are not
  // wanted.
  if (jour < ledgers::DateEntiere(Debut()) || jour > ledgers::DateEntiere(Fin())) return;
  const std::string type = Champ(q, "JNL_TYPE");
  // The document hangs on the line for journal type "B" and on the entry for type "P". Other types
  // have none, marked by -1.
  const int32_t id = type == "B" ? NumeroDocumentGED(Champ(q, "LE_GED"))
                     : type == "P" ? NumeroDocumentGED(Champ(q, "ECR_GED"))
                                   : -1;
  // The account gets its entry in the map even if no document is found, with an empty set.
  std::set<int32_t>& ids = (*ListeCodeCptDaaid)[Trim(Champ(q, "CPT_CODE"))];
  if (id != -1) ids.insert(id);
}

void TEditionGrandLivre::FeuilleProgressionGLSurIncrementationValeur() {
  TKELQuery& q = *FQueryGrandLivre;
  ++FNbLignes;
  const std::string compte = Trim(Champ(q, "CPT_CODE"));
  // Done before every filter below, so documents are noted for lines of the period that the ledger
  // itself may leave out.
  if (DocGedLie && ListeCodeCptDaaid != nullptr) NoterDocument();
  if (GestionCollabQuibGL && FPortefeuille.count(compte) == 0) {
    // Every way out of this method except an error must advance the query, otherwise the same row
    // would be handled again at the next step.
    q.Next();
    return;
  }
  // The sum still belongs to the previous account, so it is written before the key changes. On the
  // first row it is zero and nothing is written.
  if (compte != FCptCodeRupture) {
    if (FReport.NonNul()) ChargementEcritureReport(FCptCodeRupture, FReport);
    FReport = TCumul();
    // Computed once per account; the rows that follow reuse FSoldeCompte.
    if (ChoixSolde == dsCptNonSolde) FSoldeCompte = SoldeCompte(compte);
    FCptCodeRupture = compte;
  }
  const int32_t annee = EntierChamp(q, "ECR_ANNEE"), mois = EntierChamp(q, "ECR_MOIS"), jour = EntierChamp(q, "LE_JOUR");
  // Built as "C100;2024;3" and taken apart again by ChargementEcritureMois, so both must agree on
  // the format.
  const std::string cle = Format("%s;%d;%d", compte, annee, mois);
  if (ChoixTotalMensuel == dsTotalMensuel && cle != FRuptureMensuel) {
    if (FMensuel.NonNul()) ChargementEcritureMois(FRuptureMensuel, FMensuel, false);
    FMensuel = TCumul();
    FRuptureMensuel = cle;
  }
  if (ChoixTypeEdition == dsCentralise && cle != FRuptureCentra) {
    if (FCentra.NonNul()) ChargementEcritureMois(FRuptureCentra, FCentra, true);
    FCentra = TCumul();
    FRuptureCentra = cle;
  }
  const Currency debit = Montant(q.FieldByName("LE_DEB_PIV")), credit = Montant(q.FieldByName("LE_CRE_PIV"));
  bool garder = !(ChoixSolde == dsCptNonSolde && FSoldeCompte == Currency());
  if (garder && ChoixLettrage == dsNonLetSaufACheval) {
    const std::string let = Trim(Champ(q, "LE_LET"));
    // Drops a line only if it is fully lettered and its group ends within the period; unlettered,
    // partly lettered and straddling lines remain.
    if (!let.empty() && !Booleen(q, "LE_LET_PARTIEL") && !LettrageHorsPeriode(let, Booleen(q, "LE_LETP1"), compte))
      garder = false;
  }
  if (garder) {
    // Lines before the first printed day only add to the amount carried forward; they enter
    // neither the month total nor the centralisation.
    if (annee * 10000 + mois * 100 + jour < ledgers::DateEntiere(Debut())) {
      FReport.Debit += debit, FReport.Credit += credit;
    } else {
      const std::string jnl = Trim(Champ(q, "JNL_CODE"));
      auto nature = FNaturesJournaux.find(jnl);
      if (nature == FNaturesJournaux.end()) throw EGestion(Format("Journal \"%s\" non trouvé !", jnl));
      const std::string centr = Trim(Champ(q, "CPT_JNL_CENTR"));
      // "*" centralises the account for every journal, a letter for one nature only: with "V", a
      // line from a journal of nature 2 joins the month sum, while one of nature 1, letter "A", is
      // written in detail.
      if (ChoixTypeEdition == dsCentralise && !centr.empty() && (centr == "*" || centr == NatureJournal(nature->second))) {
        FCentra.Debit += debit, FCentra.Credit += credit;
      } else {
        ChargementEcritureGL();
      }
      // Both centralised and detailed lines count, so the month total is the same whichever way
      // the lines are printed.
      if (ChoixTotalMensuel == dsTotalMensuel) FMensuel.Debit += debit, FMensuel.Credit += credit;
    }
  }
  q.Next();
}

void TEditionGrandLivre::ChargementEcritureGL() {
  TKELQuery& q = *FQueryGrandLivre;
  FFeuille.SetTexte("Traitement des comptes en cours");
  TLigne l;
  l.DetCentRep = "D";
  l.Compte = Trim(Champ(q, "CPT_CODE"));
  l.Categ = Champ(q, "CPT_CATEG");
  l.Cycle = CycleDe(l.Compte);
  // A blank label in the chosen language falls back on the main label.
  const std::string libLangue = Langue == 1 ? Champ(q, "CPT_LIB1") : Langue == 2 ? Champ(q, "CPT_LIB2") : std::string();
  l.Lib = !Trim(libLangue).empty() ? libLangue : Champ(q, "CPT_LIB");
  l.Annee = EntierChamp(q, "ECR_ANNEE"), l.Mois = EntierChamp(q, "ECR_MOIS"), l.Jour = EntierChamp(q, "LE_JOUR");
  l.Date = EncodeDate(l.Annee, l.Mois, l.Jour);
  l.AvecCode = true, l.Code = EntierChamp(q, "LE_CODE");
  l.Piece = Champ(q, "LE_PIECE");
  l.AvecJournal = true, l.Jnl = Trim(Champ(q, "JNL_CODE")), l.Nature = EntierChamp(q, "JNL_NATURE");
  l.JnlType = Champ(q, "JNL_TYPE"), l.TvaCode = Champ(q, "TVA_CODE");
  l.LeGed = Champ(q, "LE_GED"), l.EcrGed = Champ(q, "ECR_GED");
  if (ChoixNoteEcrBdx == dsNote) l.LeNote = Champ(q, "LE_NOTE"), l.EcrNote = Champ(q, "ECR_NOTE");
  const std::string let = Trim(Champ(q, "LE_LET"));
  if (let.empty()) {
    l.Let.clear();
  } else {
    const bool p1 = Booleen(q, "LE_LETP1"), partiel = Booleen(q, "LE_LET_PARTIEL");
    // The suffix shows the state of the lettering: "AB" becomes "AB*" with LE_LETP1, "ABp" when
    // partial and "AB*p" with both.
    l.Let = let + (p1 && partiel ? "*p" : p1 ? "*" : partiel ? "p" : "");
  }
  l.LibLigne = Champ(q, "LE_LIB");
  l.Mon = Champ(q, "ECR_MON");
  l.Debit = Montant(q.FieldByName("LE_DEB_PIV")), l.Credit = Montant(q.FieldByName("LE_CRE_PIV"));
  // The original-currency amount comes from the side that is filled: a zero debit means the credit
  // is taken.
  l.MontOrg = l.Debit == Currency() ? Montant(q.FieldByName("LE_CRE_ORG")) : Montant(q.FieldByName("LE_DEB_ORG"));
  // Gives "0" for NULL, a missing column or a date whose day part is zero, so an absent date is
  // never formatted as a real one.
  auto dateLue = [&](const char* Nom) {
    TField* f = q.FindField(Nom);
    if (f == nullptr || f->IsNull()) return std::string("0");
    const TDateTime d = f->AsDateTime();
    return d == 0 || std::floor(d) == 0 ? std::string("0") : DateToStr(d);
  };
  // Only the columns of the chosen last column are written; the others stay NULL in the work
  // table.
  switch (ChoixDernCol) {
    case dsQuantite:
      l.Autres = {{"LE_QTE", Mt(Montant(q.FieldByName("LE_QTE")))}, {"UN_CODE", Txt(Champ(q, "UN_CODE"))}};
      break;
    case dsTypeRegl: l.Autres = {{"LE_REGL", Txt(Champ(q, "LE_REGL"))}}; break;
    case dsPremEch: {
      const std::string ech = PremiereEcheance(l.Code);
      l.Autres = {{"PREM_ECH", Txt(ech == "0" ? std::string() : ech)}};
      break;
    }
    case dsDateValid: l.Autres = {{"ECR_DATE_VAL", Txt(dateLue("ECR_DATE_VAL"))}}; break;
    case dsDateRapp: {
      TField& f = q.FieldByName("LE_RAPP");
      l.Autres = {{"LE_RAPP", f.IsNull() ? std::string("NULL") : DateSQL(f.AsDateTime())}};
      break;
    }
    case dsNumFacture: l.Autres = {{"LE_FACTURE", Txt(Champ(q, "LE_FACTURE"))}}; break;
    case dsDateSaisie: l.Autres = {{"ECR_DATE_SAI", Txt(dateLue("ECR_DATE_SAI"))}}; break;
    case dsSaisieLibre:
      l.Autres = {{"LE_CHAMP_LIBRE1", Txt(Champ(q, "LE_CHAMP_LIBRE1"))}, {"LE_CHAMP_LIBRE2", Txt(Champ(q, "LE_CHAMP_LIBRE2"))}};
      break;
    case dsQuantite2:
      l.Autres = {{"LE_QTE2", Mt(Montant(q.FieldByName("LE_QTE2")))}, {"UN_CODE2", Txt(Champ(q, "UN_CODE2"))}};
      break;
    case dsDateLettrage: l.Autres = {{"LE_DATE_LET", Txt(dateLue("LE_DATE_LET"))}}; break;
    default: break;
  }
  Inserer(l);
  // Longest piece and journal code, in bytes, over the detail lines alone; the "ZZZZ" of the month
  // totals is not counted.
  MaxPiece = std::max<int32_t>(MaxPiece, static_cast<int32_t>(l.Piece.size()));
  MaxJnl = std::max<int32_t>(MaxJnl, static_cast<int32_t>(l.Jnl.size()));
}

// The row has no date, journal or line code, and those columns stay NULL. Debit and credit are
// both written in full, not reduced to a balance.
void TEditionGrandLivre::ChargementEcritureReport(const std::string& CptCode, TCumul Montants) {
  TLigne l;
  l.DetCentRep = "R";
  l.Compte = CptCode;
  l.Categ = std::string(1, CategorieCompte(CptCode));
  l.Lib = LibelleCompte(CptCode, Langue);
  l.Cycle = CycleDe(CptCode);
  l.LibLigne = "Report - ";
  l.Mon = std::string(1, MonnaieDossier());
  l.Debit = Montants.Debit, l.Credit = Montants.Credit;
  l.TvaCode = l.JnlType = " ";
  Inserer(l);
}

void TEditionGrandLivre::ChargementEcritureMois(const std::string& CptCodeAnneeMois, TCumul Montants, bool Centralise) {
  // For "C100;2024;2" the separators are at 4 and 9. Each atoi stops at the next separator, giving
  // 2024 and 2; the row is then dated on the last day of the month, 29/02/2024.
  const size_t s1 = CptCodeAnneeMois.find(';'), s2 = CptCodeAnneeMois.find(';', s1 + 1);
  TLigne l;
  l.Compte = CptCodeAnneeMois.substr(0, s1);
  l.Annee = std::atoi(CptCodeAnneeMois.c_str() + s1 + 1);
  l.Mois = std::atoi(CptCodeAnneeMois.c_str() + s2 + 1);
  l.Jour = DaysInAMonth(l.Annee, l.Mois);
  l.Date = EncodeDate(l.Annee, l.Mois, l.Jour);
  l.Categ = std::string(1, CategorieCompte(l.Compte));
  l.Lib = LibelleCompte(l.Compte, Langue);
  l.Cycle = CycleDe(l.Compte);
  l.Mon = std::string(1, MonnaieDossier());
  l.Debit = Montants.Debit, l.Credit = Montants.Credit;
  l.TvaCode = l.JnlType = " ";
  if (Centralise) {
    l.DetCentRep = "C";
    l.LibLigne = "Centralisation " + NomMoisGL(l.Mois) + " " + std::to_string(l.Annee);
  } else {
    l.DetCentRep = "T";
    l.LibLigne = "Total du mois de " + NomMoisGL(l.Mois);
    // Nature 9 is above the natures 0 to 5 known to NatureJournal, so on the last day of the month
    // the total sorts after the lines it sums.
    l.AvecJournal = true, l.Jnl = "ZZZZ", l.Nature = 9;
    l.AvecCode = true, l.Code = CodeLigneTotal;
  }
  Inserer(l);
}

// ---- Opening lines of the following exercise and collective accounts ----------------------------------------------

std::string TEditionGrandLivre::RequeteReportPlus1() const {
  std::vector<std::string> comptes;
  auto categorie = [&](TChoixSelectCpt Type, const std::string& Deb, const std::string& Fin, const std::string& In,
                       bool Generaux) {
    std::string c = Type == dsListeCpt ? "(BALANCE.CPT_CODE IN " + ListeSQLSure(In) + ")"
                                       : "((BALANCE.CPT_CODE >= " + Txt(Deb) + ") AND (BALANCE.CPT_CODE <= " + Txt(Fin) + "))";
    // Expense and income accounts, classes 6 and 7, start each exercise from zero; their net
    // effect enters through the result line instead.
    if (Generaux) c = "(" + c + " AND (BALANCE.CPT_CODE NOT LIKE \"6%\") AND (BALANCE.CPT_CODE NOT LIKE \"7%\"))";
    comptes.push_back(c);
  };
  // Here the selection flags decide, not empty bounds: a category whose flag is off adds no
  // condition. The main query works the other way round.
  if (SelectionClient) categorie(TypeSelCptCl, CptClientDeb, CptClientFin, SqlInClients, false);
  if (SelectionFourn) categorie(TypeSelCptFou, CptFournisseurDeb, CptFournisseurFin, SqlInFour, false);
  if (SelectionGen) categorie(TypeSelCptGen, CptGenerauxDeb, CptGenerauxFin, SqlInGen, true);
  std::string sql =
      "SELECT LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, BALANCE.CYC_CODE AS CYC_CODE, COMPTE.CPT_CATEG AS CPT_CATEG, COMPTE.CPT_LIB "
      "AS CPT_LIB, COMPTE.CPT_CPT_COL AS CPT_CPT_COL, COMPTE.CPT_LIB1 AS CPT_LIB1, COMPTE.CPT_LIB2 AS CPT_LIB2, "
      "SUM(LIGNE_ECRITURE.LE_DEB_PIV) AS D, SUM(LIGNE_ECRITURE.LE_CRE_PIV) AS C FROM ((LIGNE_ECRITURE INNER JOIN ECRITURE ON "
      "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE) INNER JOIN "
      "BALANCE ON LIGNE_ECRITURE.CPT_CODE = BALANCE.CPT_CODE WHERE (1 = 1)";
  if (!comptes.empty()) {
    sql += " AND (";
    for (size_t i = 0; i < comptes.size(); ++i) sql += (i ? " OR " : "") + comptes[i];
    sql += ")";
  }
  sql += " AND (BALANCE.CYC_CODE >= " + Txt(CycleDeb) + ") AND (BALANCE.CYC_CODE <= " + Txt(CycleFin) + ")";
  // Lines fully lettered without the LE_LETP1 mark are left out of the opening amounts.
  sql += " AND ((LIGNE_ECRITURE.LE_LET IS NULL) OR (LIGNE_ECRITURE.LE_LET = \"\") OR (LIGNE_ECRITURE.LE_LETP1 = TRUE) OR "
         "(LIGNE_ECRITURE.LE_LET_PARTIEL = TRUE))";
  sql += Format(" AND ((ECRITURE.ECR_ANNEE * 10000 + ECRITURE.ECR_MOIS * 100 + LIGNE_ECRITURE.LE_JOUR) <= %d)",
                ledgers::DateEntiere(FinExercice()));
  if (ChoixRevise == dsCptNonRevise) sql += " AND ((BALANCE.BAL_REV_NP1 IS NULL) OR (BALANCE.BAL_REV_NP1 <> \"O\"))";
  // Uses the balance stored for the current exercise, whereas the main reading computes its own
  // through SoldeCompte.
  if (ChoixSolde == dsCptNonSolde) sql += " AND ((BALANCE.BAL_DEB_N - BALANCE.BAL_CRE_N) <> 0)";
  if (!Regroupement.empty()) sql += " AND (COMPTE.CPT_REGROUP_EC = " + Txt(Regroupement) + ")";
  sql += " GROUP BY LIGNE_ECRITURE.CPT_CODE, BALANCE.CYC_CODE, COMPTE.CPT_CATEG, COMPTE.CPT_LIB, COMPTE.CPT_CPT_COL, "
         "COMPTE.CPT_LIB1, COMPTE.CPT_LIB2 ORDER BY LIGNE_ECRITURE.CPT_CODE";
  return sql;
}

namespace {
// The opening amounts of an account: its net balance on one side.
std::pair<Currency, Currency> Solde(Currency D, Currency C) {
  // 100 debit and 40 credit give 60 on the debit side; 40 and 100 give 60 on the credit side;
  // equal amounts give zero on both.
  return D - C >= Currency() ? std::pair{D - C, Currency()} : std::pair{Currency(), C - D};
}
}  // namespace

void TEditionGrandLivre::ChargementEcritureReportAnouveaux() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteReportPlus1());
  q->First();
  if (q->Eof()) return;
  const TDateTime ouverture = FinExercice() + 1;
  int a = 0, m = 0, j = 0;
  DecodeDate(ouverture, a, m, j);
  std::vector<TLigne> lignes;
  // Common part of the opening rows, dated the day after the exercise's end and placed in journal
  // "AN" with nature 0, which sorts ahead of the other natures of that day.
  auto nouvelle = [&](const std::string& Compte) {
    TLigne l;
    l.DetCentRep = "N";
    l.Compte = Compte;
    l.Annee = a, l.Mois = m, l.Jour = j, l.Date = ouverture;
    l.LibLigne = "Report à nouveau - ";
    l.AvecJournal = true, l.Jnl = "AN", l.Nature = 0;
    l.Mon = std::string(1, MonnaieDossier());
    l.TvaCode = l.JnlType = " ";
    l.Cycle = CycleDe(Compte);
    return l;
  };
  for (; !q->Eof(); q->Next()) {
    const std::string compte = Trim(Champ(*q, "CPT_CODE"));
    if (GestionCollabQuibGL && FPortefeuille.count(compte) == 0) continue;
    // The default collective accounts get their opening rows from CalculCollectifs(false), called
    // just before; taking them here as well would print them twice.
    if (compte == "40" || compte == "41") continue;
    const std::string categ = Trim(Champ(*q, "CPT_CATEG"));
    TexteAttente(Format("Traitement du report du compte %s%s", categ == "C" ? "Client " : categ == "F" ? "Fournisseur " : "Général ", compte));
    TLigne l = nouvelle(compte);
    const std::string libLangue = Langue == 1 ? Champ(*q, "CPT_LIB1") : Langue == 2 ? Champ(*q, "CPT_LIB2") : std::string();
    l.Lib = !Trim(libLangue).empty() ? libLangue : Champ(*q, "CPT_LIB");
    l.Categ = Champ(*q, "CPT_CATEG");
    std::tie(l.Debit, l.Credit) = Solde(Montant(q->FieldByName("D")), Montant(q->FieldByName("C")));
    lignes.push_back(std::move(l));
  }
  // The result line is added only when the general range begins in class 1, where its account
  // lies.
  if (!CptGenerauxDeb.empty() && CptGenerauxDeb[0] == '1') {
    const Currency resultat = ResultatExercice(false);
    // The result is debit less credit, so a negative one is a profit: -5000 puts 5000 on the
    // credit of 120, and 5000 puts it on the debit of 129.
    const bool benefice = resultat < Currency();
    const std::string compte = LongueurCompteDossier() != -1 ? CompleterZerosCompte(benefice ? "120" : "129")
                                                             : std::string(benefice ? "120" : "129");
    // If the account already has an opening row, the result is added to that row instead of making
    // a second one for the same account.
    auto it = std::find_if(lignes.begin(), lignes.end(), [&](const TLigne& l) { return l.Compte == compte; });
    if (it == lignes.end()) {
      lignes.push_back(nouvelle(compte));
      it = std::prev(lignes.end());
    }
    it->Categ = "G";
    it->Col = false;
    if (it->Lib.empty()) it->Lib = benefice ? "Résultat de l'exercice (bénéfice)" : "Résultat de l'exercice (perte)";
    it->Nota = true;
    it->DetCentRep = "R";
    const Currency absolu = benefice ? -resultat : resultat;
    if (benefice)
      it->Credit += absolu;
    else
      it->Debit += absolu;
  }
  // Inserted last because the result may still change a row prepared in the loop.
  for (const TLigne& l : lignes) Inserer(l);
}

// Sums customer and supplier lines into their collective accounts: by month from the main query if
// Principale is true, otherwise as opening rows from the grouped query of the exercise's end.
void TEditionGrandLivre::CalculCollectifs(bool Principale) {
  TFourchettes defaut;
  FourchettesParDefaut(defaut);
  // The query builders read these members directly, so widening the selection means changing them
  // for a moment; their values are saved here.
  const std::string sauveClDeb = CptClientDeb, sauveClFin = CptClientFin, sauveFoDeb = CptFournisseurDeb,
                    sauveFoFin = CptFournisseurFin;
  const TChoixSelectCpt sauveTypeCl = TypeSelCptCl, sauveTypeFo = TypeSelCptFou;
  const bool sauveSelCl = SelectionClient, sauveSelFo = SelectionFourn;
  bool elargi = false;
  auto dansGeneraux = [&](const char* Code) {
    return !CptGenerauxDeb.empty() && !CptGenerauxFin.empty() && CptGenerauxDeb <= Code && Code <= CptGenerauxFin;
  };
  // When the general range includes "41" but no customer was selected, the default customer range
  // is used for this calculation, so that the collective still has lines to sum. The same is done
  // for suppliers with "40".
  if (dansGeneraux("41") && CptClientDeb.empty() && CptClientFin.empty() && TypeSelCptCl == dsBorneCpt) {
    CptClientDeb = defaut[0].Deb, CptClientFin = defaut[0].Fin;
    elargi = true;
  }
  if (dansGeneraux("40") && CptFournisseurDeb.empty() && CptFournisseurFin.empty() && TypeSelCptFou == dsBorneCpt) {
    CptFournisseurDeb = defaut[1].Deb, CptFournisseurFin = defaut[1].Fin;
    elargi = true;
  }
  auto restaurer = [&] {
    CptClientDeb = sauveClDeb, CptClientFin = sauveClFin, CptFournisseurDeb = sauveFoDeb, CptFournisseurFin = sauveFoFin;
    TypeSelCptCl = sauveTypeCl, TypeSelCptFou = sauveTypeFo, SelectionClient = sauveSelCl, SelectionFourn = sauveSelFo;
  };
  std::unique_ptr<TKELQuery> q;
  try {
    // If nothing was widened, the main query already holds the needed rows and is read again from
    // the start instead of being reopened.
    if (Principale && !elargi) {
      FQueryGrandLivre->First();
    } else {
      q = KELBdd::CreerRequete("DB_D_COMPTA", Principale ? RequetePrincipale() : RequeteReportPlus1());
    }
  } catch (...) {
    restaurer();
    throw;
  }
  // The selection is restored as soon as the query is open, on success as on failure, so the
  // caller's bounds never stay widened.
  restaurer();
  TKELQuery& requete = q ? *q : *FQueryGrandLivre;
  // (collective, year, month) for the months, (collective, 0, 0) for the opening rows.
  std::map<std::tuple<std::string, int32_t, int32_t>, TLigne> collectifs;
  for (requete.First(); !requete.Eof(); requete.Next()) {
    const std::string compte = Trim(Champ(requete, "CPT_CODE"));
    if (GestionCollabQuibGL && FPortefeuille.count(compte) == 0) continue;
    const std::string categ = Trim(Champ(requete, "CPT_CATEG"));
    // General accounts feed no collective.
    if (categ != "C" && categ != "F") continue;
    std::string collectif = Trim(Champ(requete, "CPT_CPT_COL"));
    // An account without a collective of its own goes to the default one of its category.
    if (collectif.empty()) collectif = categ == "C" ? "41" : "40";
    const int32_t annee = Principale ? EntierChamp(requete, "ECR_ANNEE") : 0, mois = Principale ? EntierChamp(requete, "ECR_MOIS") : 0;
    // The first row met for a key creates the line and sets its labels; the next ones only add to
    // its amounts.
    auto [it, nouveau] = collectifs.try_emplace({collectif, annee, mois});
    TLigne& l = it->second;
    if (nouveau) {
      TexteAttente("Calcul du collectif " + collectif);
      l.Compte = collectif;
      l.Categ = "G";
      l.Col = true;
      l.Lib = LibelleCompte(collectif, Langue);
      l.Cycle = CycleDe(collectif);
      l.AvecJournal = true, l.Nature = 0;
      l.Mon = std::string(1, MonnaieDossier());
      l.TvaCode = l.JnlType = " ";
      if (Principale) {
        l.DetCentRep = "D";
        l.Annee = annee, l.Mois = mois, l.Jour = EntierChamp(requete, "LE_JOUR");
        l.Date = EncodeDate(annee, mois, l.Jour);
        l.LibLigne = "Centralisation " + NomMoisGL(mois) + " " + std::to_string(annee);
      } else {
        l.DetCentRep = "N";
        l.Annee = 2050, l.Mois = 1, l.Jour = 1, l.Date = EncodeDate(2050, 1, 1);
        l.LibLigne = "Report à nouveau - ";
      }
    }
    if (Principale) {
      l.Debit += Montant(requete.FieldByName("LE_DEB_PIV"));
      l.Credit += Montant(requete.FieldByName("LE_CRE_PIV"));
    } else {
      // Each account is reduced to its own balance before being added, so opposite balances do not
      // cancel out: one customer owing 100 and another in credit for 30 give 100 debit and 30
      // credit, not 70.
      const auto [d, c] = Solde(Montant(requete.FieldByName("D")), Montant(requete.FieldByName("C")));
      l.Debit += d, l.Credit += c;
    }
  }
  // The map is ordered by collective, year and month, and its lines are written once all rows are
  // summed.
  for (const auto& [cle, l] : collectifs) Inserer(l);
}

int32_t TEditionGrandLivre::NbLignesTable() const {
  // Counts what was actually written, whatever the kind of row.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT COUNT(*) AS NB FROM %s", TableGL));
  return q->Eof() ? 0 : EntierChamp(*q, "NB");
}

// ---- The print -------------------------------------------------------------------------------------------------------

TQuickRep& TEditionGrandLivre::QuickRepGrandLivre() {
  // Built on first need and kept; the print and the CSV export share the same report object.
  if (!FRapport) FRapport = std::make_unique<TRapportGrandLivre>(*this);
  return FRapport->QuickRep();
}

std::string TEditionGrandLivre::ExporterCSV() {
  if (!FRapport) FRapport = std::make_unique<TRapportGrandLivre>(*this);
  return FRapport->ExporterCSV();
}

}  // namespace kel

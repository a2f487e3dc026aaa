// The statement entry rules over the work table TMP_KEL (see SaisieReleve.h).
#include "accounting/bank/SaisieReleve.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/OutilsBanque.h"
#include "accounting/bank/ParamKELBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Column names ending in M hold the current value of a line, and their twins without it (TMP_DEB
// for TMP_DEBM, TMP_DAT for TMP_DATM) the value first received, so a line can be compared with its
// origin or put back to it. TMP_ICONE_GED, TMP_CODE_COULEUR and TMP_ICONE_NOTE are not written by
// ValeursLigne and stay null after an insert.
constexpr const char* CreationTMP_KEL =
    "CREATE TABLE TMP_KEL (TMP_LOT INTEGER, TMP_ORD INTEGER, TMP_CPT TEXT(13), TMP_CPT_LIB TEXT(50), TMP_DAT DATETIME, "
    "TMP_PIE TEXT(16), TMP_LIB TEXT(50), TMP_DEB DOUBLE, TMP_CRE DOUBLE, TMP_NAT TEXT(1), TMP_LIBCPLT TEXT(250), "
    "TMP_CPER_CODE INTEGER, TMP_OPE TEXT(2), TMP_REGL TEXT(1),TMP_DATM DATETIME, TMP_PIEM TEXT(16), TMP_LIBM TEXT(50), "
    "TMP_DEBM DOUBLE, TMP_CREM DOUBLE, TMP_NATM TEXT(1), TMP_MTORI DOUBLE, TMP_GED TEXT(32), TMP_ICONE_GED INTEGER, "
    "TMP_CODE_GED TEXT(1), TMP_NOTE TEXT(250), TMP_LE_CODE INTEGER, TMP_CODE_COULEUR INTEGER, TMP_ICONE_NOTE INTEGER, "
    "TMP_CODE_NOTE TEXT(1))";

// Used twice: CreerTableTravail names an ascending and a "_DESC" index after each of these
// columns, and LignesSelonIndex turns the same names back into sort orders. A column added here
// must exist in TMP_KEL.
constexpr const char* ColonnesIndex[] = {"TMP_CPT", "TMP_LIBM", "TMP_DEBM", "TMP_CREM", "TMP_REGL", "TMP_OPE", "TMP_LIBCPLT"};

TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// The work table keeps amounts as DOUBLE. Rounding them as they are read lets the rest of the code
// compare amounts with == and test for zero, and a null amount counts as zero.
Currency ChampMontant(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency().Arrondir(4); }
// A null date reads as 0, which LireTVALigne and TexteReleve treat as no date.
TDateTime ChampDate(const TField& F) { return F.IsNull() ? 0 : F.AsDateTime(); }
std::string ChampTexte(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }
int32_t ChampEntier(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }

// Builds a call to the database's own date function in year, month, day order, so the result
// doesn't depend on a regional date format: 5 March 2024 gives DATESERIAL(2024, 3, 5). The time of
// day is dropped.
std::string DateSerial(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(std::floor(D), a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

std::string Lit(const std::string& S) { return EntreGuillemetsDoubles(S); }
std::string Mt(Currency C) { return KELValSQL::Monnaie(C); }

// Reads the first column of the first row. A null result counts as 0, so a MAX over an empty table
// gives 0 and the callers' "+ 1" starts numbering at 1.
int32_t Compter(const std::string& Alias, const std::string& Requete) {
  auto q = KELBdd::CreerRequete(Alias, Requete);
  q->First();
  return q->Eof() ? 0 : ChampEntier(*q->Fields()[0]);
}

int32_t CompterTemp(const std::string& Requete) {
  auto q = KELBdd::CreerRequete(BaseTemp(), Requete);
  q->First();
  return q->Eof() ? 0 : ChampEntier(*q->Fields()[0]);
}

// The split marker gives "V", any other text "C", and a blank note nothing. ValeursLigne calls
// this on each write, so the code in the table follows the note.
std::string CodeNote(const std::string& Note) {
  const std::string n = Trim(Note);
  if (n.empty()) return "";
  return n == NoteLigneVentilee ? "V" : "C";
}

std::string CodeGed(const std::string& Ged) {
  if (EstLienGED(Ged)) return "G";
  if (EstLienPaniere(Ged)) return "P";
  return "";
}

// Fields are fetched by name, so the query must select all of ColonnesTravail; a column dropped
// from that list would fail here.
TLigneTravail LireLigneTravail(TKELQuery& Q) {
  TLigneTravail l;
  l.Lot = ChampEntier(Q.FieldByName("TMP_LOT"));
  l.Ord = ChampEntier(Q.FieldByName("TMP_ORD"));
  l.Cpt = ChampTexte(Q.FieldByName("TMP_CPT"));
  l.CptLib = ChampTexte(Q.FieldByName("TMP_CPT_LIB"));
  l.Dat = ChampDate(Q.FieldByName("TMP_DAT"));
  l.Pie = ChampTexte(Q.FieldByName("TMP_PIE"));
  l.Lib = ChampTexte(Q.FieldByName("TMP_LIB"));
  l.Deb = ChampMontant(Q.FieldByName("TMP_DEB"));
  l.Cre = ChampMontant(Q.FieldByName("TMP_CRE"));
  l.Nat = ChampTexte(Q.FieldByName("TMP_NAT"));
  l.LibCplt = ChampTexte(Q.FieldByName("TMP_LIBCPLT"));
  l.CperCode = ChampEntier(Q.FieldByName("TMP_CPER_CODE"));
  l.Ope = ChampTexte(Q.FieldByName("TMP_OPE"));
  l.Regl = ChampTexte(Q.FieldByName("TMP_REGL"));
  l.DatM = ChampDate(Q.FieldByName("TMP_DATM"));
  l.PieM = ChampTexte(Q.FieldByName("TMP_PIEM"));
  l.LibM = ChampTexte(Q.FieldByName("TMP_LIBM"));
  l.DebM = ChampMontant(Q.FieldByName("TMP_DEBM"));
  l.CreM = ChampMontant(Q.FieldByName("TMP_CREM"));
  l.NatM = ChampTexte(Q.FieldByName("TMP_NATM"));
  l.MtOri = ChampMontant(Q.FieldByName("TMP_MTORI"));
  l.Ged = ChampTexte(Q.FieldByName("TMP_GED"));
  l.CodeGed = ChampTexte(Q.FieldByName("TMP_CODE_GED"));
  l.Note = ChampTexte(Q.FieldByName("TMP_NOTE"));
  l.CodeNote = ChampTexte(Q.FieldByName("TMP_CODE_NOTE"));
  l.LeCode = ChampEntier(Q.FieldByName("TMP_LE_CODE"));
  return l;
}

constexpr const char* ColonnesTravail =
    "TMP_LOT, TMP_ORD, TMP_CPT, TMP_CPT_LIB, TMP_DAT, TMP_PIE, TMP_LIB, TMP_DEB, TMP_CRE, TMP_NAT, TMP_LIBCPLT, "
    "TMP_CPER_CODE, TMP_OPE, TMP_REGL, TMP_DATM, TMP_PIEM, TMP_LIBM, TMP_DEBM, TMP_CREM, TMP_NATM, TMP_MTORI, TMP_GED, "
    "TMP_CODE_GED, TMP_NOTE, TMP_CODE_NOTE, TMP_LE_CODE";

// The work table's statements are written as literals: the temporary database's structure does not know the
// table made by statement, so its queries take no parameters. Texts are quoted, inner quotes doubled.
std::string DateJet(TDateTime D) { return KELValSQLJet::Instance().LaDate(D); }

// The one list of columns written, shared by the insert and the update. TMP_CODE_GED and
// TMP_CODE_NOTE are worked out again from Ged and Note: a value placed in the line's CodeGed or
// CodeNote is not saved.
std::vector<std::pair<const char*, std::string>> ValeursLigne(const TLigneTravail& l) {
  return {{"TMP_LOT", std::to_string(l.Lot)},         {"TMP_ORD", std::to_string(l.Ord)},
          {"TMP_CPT", Lit(l.Cpt)},                    {"TMP_CPT_LIB", Lit(l.CptLib)},
          {"TMP_DAT", DateJet(l.Dat)},                {"TMP_PIE", Lit(l.Pie)},
          {"TMP_LIB", Lit(l.Lib)},                    {"TMP_DEB", Mt(l.Deb)},
          {"TMP_CRE", Mt(l.Cre)},                     {"TMP_NAT", Lit(l.Nat)},
          {"TMP_LIBCPLT", Lit(l.LibCplt)},            {"TMP_CPER_CODE", std::to_string(l.CperCode)},
          {"TMP_OPE", Lit(l.Ope)},                    {"TMP_REGL", Lit(l.Regl)},
          {"TMP_DATM", DateJet(l.DatM)},              {"TMP_PIEM", Lit(l.PieM)},
          {"TMP_LIBM", Lit(l.LibM)},                  {"TMP_DEBM", Mt(l.DebM)},
          {"TMP_CREM", Mt(l.CreM)},                   {"TMP_NATM", Lit(l.NatM)},
          {"TMP_MTORI", Mt(l.MtOri)},                 {"TMP_GED", Lit(l.Ged)},
          {"TMP_CODE_GED", Lit(CodeGed(l.Ged))},      {"TMP_NOTE", Lit(l.Note)},
          {"TMP_CODE_NOTE", Lit(CodeNote(l.Note))},   {"TMP_LE_CODE", std::to_string(l.LeCode)}};
}

// The VAT accounts of an account for a bank line: for an account of class 7 both sides collect, for one of
// classes 6 and 2 both deduct; otherwise an expense deducts and a receipt collects.
struct TTVALigne {
  // While this is false the other fields mean nothing: the account is unknown, has no usable VAT
  // code or is marked intra-community, or the line has no date.
  bool Existe = false;
  // A percentage: 20 stands for 20 %, hence the divisions by 100 in VentilerTVA.
  Currency Taux;
  std::string CompteDepense, CompteRecette;
};

// Finds the VAT code on the account, then the rate and the two VAT accounts in force on the line's
// date. The early returns leave Existe false, which VentilerTVA takes as nothing to split.
TTVALigne LireTVALigne(const std::string& Cpt, TDateTime Date) {
  TTVALigne t;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE, CPT_INTRA_COMM FROM COMPTE WHERE CPT_CODE = :CPT", false);
  q->ParamByName("CPT").SetAsString(Cpt);
  q->Open();
  q->First();
  if (q->Eof()) return t;
  const std::string code = Trim(ChampTexte(q->FieldByName("TVA_CODE")));
  const bool intra = !q->FieldByName("CPT_INTRA_COMM").IsNull() && q->FieldByName("CPT_INTRA_COMM").AsBoolean();
  if (code.empty() || code == "NON_AFFECTE" || intra || Date <= 0) return t;
  std::string ded, col;
  LireComptesTVA(code, ded, col, Date, t.Taux);
  ded = Trim(ded);
  col = Trim(col);
  // The account's class wins over the direction of the money. A supplier refund received on a 606
  // account therefore uses the deductible VAT account for its receipt side, and a repayment made
  // from a 706 account uses the collected one for its expense side.
  if (!Cpt.empty() && Cpt[0] == '7') ded = col;
  else if (!Cpt.empty() && (Cpt[0] == '6' || Cpt[0] == '2')) col = ded;
  t.CompteDepense = ded;
  t.CompteRecette = col;
  t.Existe = true;
  return t;
}

// "ONI" in place of an account counts as no account, as does an empty text; VentilerTVA then
// leaves the line whole.
bool CompteTVAUtilisable(const std::string& C) { return !C.empty() && C != "ONI"; }

}  // namespace

// The list is built on the first call and the same object is returned afterwards, so the reference
// stays valid. The first member is the one-letter code; NouvelleLigne starts a line with "R".
const std::vector<TModeReglement>& ModesReglement() {
  static const std::vector<TModeReglement> modes = {
      {"B", "Carte bancaire"}, {"C", "Chèque"},   {"E", "Espèce"},     {"L", "LCR"},    {"N", "Acompte"},
      {"O", "Ordre de virement"}, {"P", "Prélèvement"}, {"R", "Rien"}, {"T", "Traite"}, {"V", "Virement"},
      {"X", "Bordereaux"}};
  return modes;
}

// Returns the number of replacements made. Without case, the search runs on uppercase copies while
// the change is made in the original text at the same offset, which relies on UpperCase keeping
// the length of the text.
int32_t RemplacerTexte(std::string& Texte, const std::string& Cherche, bool RespecterCasse, bool Tout,
                       const std::string& Remplacement) {
  // An empty search text would be found at every position and the loop below would never end.
  if (Cherche == Remplacement || Cherche.empty()) return 0;
  const std::string cherche = RespecterCasse ? Cherche : UpperCase(Cherche);
  int32_t n = 0;
  size_t depart = 0;
  for (;;) {
    const std::string texte = RespecterCasse ? Texte : UpperCase(Texte);
    const size_t p = texte.find(cherche, depart);
    if (p == std::string::npos) break;
    Texte.replace(p, Cherche.size(), Remplacement);
    ++n;
    if (!Tout) break;
    // The search resumes after the text just inserted. Replacing "A" by "AA" would otherwise find
    // its own result again and again.
    depart = p + Remplacement.size();
  }
  return n;
}

// Gives -1 when there are no lines, to tell that case from 0 %. The result is cut, not rounded:
// 199 lines out of 200 make 99.5 and give 99, so 100 appears only when all lines are counted.
int32_t PourcentageAvancement(int32_t Ventilees, int32_t Total) {
  if (Total <= 0) return -1;
  const long double r = static_cast<long double>(Ventilees) / Total * 100;
  return static_cast<int32_t>(std::trunc(r));
}

// ---- The statement ------------------------------------------------------------------------------------------

void TSaisieReleve::RenseignerRelEnCoursReplica() {
  // Stays 0 when the common databases are not replicated or the statement has no row. The methods
  // that also write to the origin database test for a value above 0, so this must run before them;
  // Preparer calls it first.
  FRelEnCoursReplica = 0;
  if (!CommunsRepliques()) return;
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CODE_REPLICA FROM KEL_BANQUE WHERE KEL_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsInteger(ReleveEnCours);
  q->Open();
  q->First();
  if (!q->Eof()) FRelEnCoursReplica = ChampEntier(q->FieldByName("KEL_CODE_REPLICA"));
}

// Reads the period and balances, then settles the journal and bank account from the surest source
// to the weakest: the statement's own journal, a bank of the dossier with the same identification,
// the dossier's only bank with the only 512 journal, and last a lone 512 account without a
// journal. When none fits, both are left for the user to fill.
void TSaisieReleve::ChargerEntete() {
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "SELECT KEL_JNL, KEL_CPT, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT FROM KEL_BANQUE "
                                "WHERE KEL_CODE = :CODE",
                                false);
  q->ParamByName("CODE").SetAsInteger(ReleveEnCours);
  q->Open();
  q->First();
  if (q->Eof()) return;
  Journal = Trim(ChampTexte(q->FieldByName("KEL_JNL")));
  CompteBanque = Trim(ChampTexte(q->FieldByName("KEL_CPT")));
  // The time of day is dropped from both ends of the period, since ControlerLigne compares line
  // dates directly with them.
  PerDeb = std::floor(ChampDate(q->FieldByName("KEL_PERD")));
  PerFin = std::floor(ChampDate(q->FieldByName("KEL_PERF")));
  SldDebOrigine = ChampMontant(q->FieldByName("KEL_SLDD"));
  SldFinOrigine = ChampMontant(q->FieldByName("KEL_SLDF"));
  const std::string bqBan = Trim(ChampTexte(q->FieldByName("KEL_BQBAN"))), bqGui = Trim(ChampTexte(q->FieldByName("KEL_BQGUI"))),
                    bqCpt = Trim(ChampTexte(q->FieldByName("KEL_BQCPT")));
  const std::vector<TJournalTresorerie> journaux = JournauxTresorerie();
  auto trouver = [&](const std::string& Code) -> const TJournalTresorerie* {
    for (const TJournalTresorerie& j : journaux)
      if (j.Code == Code) return &j;
    return nullptr;
  };
  if (!Journal.empty()) {
    // A journal already saved on the statement ends the search. Its account serves only to fill an
    // empty one, so an account saved with the statement is kept.
    if (const TJournalTresorerie* j = trouver(Journal); j && CompteBanque.empty()) CompteBanque = j->Compte;
    return;
  }
  auto b = KELBdd::CreerRequete("DB_C_COMMUN",
                                "SELECT BQE_ETAB, BQE_GUICHET, BQE_CPT, JNL_CODE FROM BANQUE WHERE (CAB_CODE = :CAB) AND "
                                "(DOS_CODE = :DOS) ORDER BY BQE_CODE",
                                false);
  b->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  b->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  b->Open();
  int banques = 0;
  bool trouvee = false;
  for (b->First(); !b->Eof(); b->Next()) {
    ++banques;
    const std::string jnl = Trim(ChampTexte(b->FieldByName("JNL_CODE")));
    // The first bank, in BQE_CODE order, that has a journal and the same three identification
    // parts is taken. The loop still goes on after that, but a later match can't replace it.
    if (trouvee || jnl.empty() || Trim(ChampTexte(b->FieldByName("BQE_ETAB"))) != bqBan ||
        Trim(ChampTexte(b->FieldByName("BQE_GUICHET"))) != bqGui || Trim(ChampTexte(b->FieldByName("BQE_CPT"))) != bqCpt)
      continue;
    trouvee = true;
    Journal = jnl;
    // Here the journal's account replaces the one read from the statement. When the journal is not
    // among the treasury journals, the account stays as it was.
    if (const TJournalTresorerie* j = trouver(jnl)) CompteBanque = j->Compte;
  }
  // With a single bank declared, its identification may differ from the statement's. The journal
  // is taken only if exactly one treasury journal has an account starting with 512; with two or
  // more the choice would be a guess.
  if (!trouvee && banques == 1) {
    const TJournalTresorerie* seul = nullptr;
    int sur512 = 0;
    for (const TJournalTresorerie& j : journaux)
      if (j.Compte.compare(0, 3, "512") == 0) {
        ++sur512;
        seul = &j;
      }
    if (sur512 == 1) {
      Journal = seul->Code;
      if (CompteBanque.empty()) CompteBanque = seul->Compte;
    }
  }
  // Last resort, for a dossier where nothing else gave a journal or an account: the only 512
  // account of the chart is proposed, provided no journal already uses it.
  if (!trouvee && Journal.empty() && CompteBanque.empty()) {
    std::vector<std::string> comptes512;
    auto c = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE", false);
    c->Open();
    // Reading stops at the second 512 account, because only the question "is there exactly one?"
    // matters.
    for (c->First(); !c->Eof() && comptes512.size() < 2; c->Next()) {
      const std::string cpt = Trim(ChampTexte(c->FieldByName("CPT_CODE")));
      if (cpt.compare(0, 3, "512") == 0) comptes512.push_back(cpt);
    }
    if (comptes512.size() == 1) {
      auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM JOURNAL WHERE JNL_CF0 = :CPT", false);
      j->ParamByName("CPT").SetAsString(comptes512[0]);
      j->Open();
      j->First();
      if (j->Eof() || j->FieldByName("NB").AsInteger() == 0) CompteBanque = comptes512[0];
    }
  }
}

// Journals whose account starts with 53 are dropped from the list, so ChargerEntete can't match
// them either and takes no account from them.
std::vector<TSaisieReleve::TJournalTresorerie> TSaisieReleve::JournauxTresorerie() {
  std::vector<TJournalTresorerie> r;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB, JNL_CF0 FROM JOURNAL WHERE JNL_NATURE = 3 ORDER BY JNL_CODE",
                                false);
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    TJournalTresorerie j{Trim(ChampTexte(q->FieldByName("JNL_CODE"))), Trim(ChampTexte(q->FieldByName("JNL_LIB"))),
                         Trim(ChampTexte(q->FieldByName("JNL_CF0")))};
    if (j.Compte.compare(0, 2, "53") != 0) r.push_back(std::move(j));
  }
  return r;
}

// Returns an empty text when the journal is blank, multi-currency is off, or the journal or its
// currency is not found. Only the first character of JNL_MON is used as the key into PARITES.
std::string TSaisieReleve::DeviseJournal(const std::string& Journal) {
  if (Trim(Journal).empty() || !MultiDevise()) return "";
  auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_MON FROM JOURNAL WHERE JNL_CODE = :JNL", false);
  j->ParamByName("JNL").SetAsString(Trim(Journal));
  j->Open();
  j->First();
  if (j->Eof()) return "";
  const std::string monnaie = ChampTexte(j->FieldByName("JNL_MON")).substr(0, 1);
  auto p = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PARITES_ISO FROM PARITES WHERE PARITES_CODE = :CODE", false);
  p->ParamByName("CODE").SetAsString(monnaie);
  p->Open();
  p->First();
  if (p->Eof()) return "";
  return "Devise: " + ChampTexte(p->FieldByName("PARITES_ISO"));
}

// Lines added to the memo since the last opening start with "$". They are returned without that
// sign, and the memo is written back with all its lines, these included, but unmarked. A second
// call therefore returns nothing and the lines are not allocated twice.
std::string TSaisieReleve::ExtraireLignesAjoutees() {
  std::string memo;
  {
    // The query lives only in this block, so it is gone before the same row is updated below.
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CONTENU FROM KEL_BANQUE WHERE KEL_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsInteger(ReleveEnCours);
    q->Open();
    q->First();
    if (q->Eof()) return "";
    memo = ChampTexte(q->FieldByName("KEL_CONTENU"));
  }
  std::string resultat, nouveau;
  bool trouve = false;
  for (std::string l : LignesMemo(memo)) {
    if (!l.empty() && l[0] == '$') {
      RemplacerTexte(l, "$", true, true, "");
      resultat += (trouve ? "\r\n" : "") + l;
      trouve = true;
    }
    nouveau += l + "\r\n";
  }
  if (!trouve) return "";
  auto u = KELBdd::CreerRequete("DB_C_COMPTA", "UPDATE KEL_BANQUE SET KEL_CONTENU = :MEMO WHERE KEL_CODE = :CODE", false);
  u->ParamByName("MEMO").SetAsString(nouveau);
  u->ParamByName("CODE").SetAsInteger(ReleveEnCours);
  u->ExecSQL();
  // With replicated common databases the memo also exists in the origin database, under its own
  // code. Both copies must lose their marks together, or the added lines would still look new
  // there.
  if (FRelEnCoursReplica > 0) {
    TKELDataBase& base = BaseBanque("DB_C_COMPTA");
    OuvrirBaseCommunsOrigine(base, "C_COMPTA.MDB");
    auto o = KELBdd::CreerRequete("DB_COMMUN_ORIGINE", "UPDATE KEL_BANQUE SET KEL_CONTENU = :MEMO WHERE KEL_CODE = :CODE", false);
    o->ParamByName("MEMO").SetAsString(nouveau);
    o->ParamByName("CODE").SetAsInteger(FRelEnCoursReplica);
    o->ExecSQL();
  }
  return resultat;
}

// Stores the lines the allocation module holds, after those already in the table. Preparer uses it
// for lines added to a stored statement and for the automatic mode, where no work table is built.
void TSaisieReleve::EnregistrerLignesVentilees() {
  const std::vector<TLigneVentilee>& lignes = DataModuleKELBank().LignesVentilees();
  if (lignes.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseBanque("DB_D_COMPTA"), true);
  // Numbering starts after the highest lot of the whole table, whatever the statement, so the new
  // lots can't meet existing ones. An empty table gives 1.
  int32_t lot = Compter("DB_D_COMPTA", "SELECT MAX(KEL_LI_LOT) AS MAXLOT FROM KEL_BANQUE_LIGNE") + 1;
  int32_t ordre = 0;
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneVentilee& l = lignes[i];
    // The first line opens the first lot whatever its order; after it, an order of 0 opens a new
    // lot and any other value continues the current one. Starting at lot 1, orders 0, 1, 0, 0
    // become lot/order 1/0, 1/1, 2/0 and 3/0.
    if (i > 0) {
      if (l.KEL_LI_ORDRE == 0) {
        ++lot;
        ordre = 0;
      } else {
        ++ordre;
      }
    }
    KELBdd::ExecuterSQL(
        "DB_D_COMPTA",
        Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_CPT, KEL_LI_DAT, KEL_LI_PIE, "
               "KEL_LI_LIB, KEL_LI_DEB, KEL_LI_CRE, KEL_LI_NAT, KEL_LI_LIBCPLT, KEL_LI_OPE, KEL_LI_CPER_CODE, KEL_LI_DATM, "
               "KEL_LI_PIEM, KEL_LI_LIBM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_NATM, KEL_LI_GED) VALUES (%d, %d, %d, %s, %s, "
               "%s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s)",
               CleLignes(), lot, ordre, Lit(l.KEL_LI_CPT), DateSerial(l.KEL_LI_DAT), Lit(l.KEL_LI_PIE), Lit(l.KEL_LI_LIB),
               Mt(l.KEL_LI_DEB), Mt(l.KEL_LI_CRE), Lit(l.KEL_LI_NAT), Lit(l.KEL_LI_LIBCPLT), Lit(l.KEL_LI_OPE), 0,
               DateSerial(l.KEL_LI_DATM), Lit(l.KEL_LI_PIEM), Lit(l.KEL_LI_LIBM), Mt(l.KEL_LI_DEBM), Mt(l.KEL_LI_CREM),
               Lit(l.KEL_LI_NATM), Lit("")));
  }
  bloc.Terminer();
}

// Opens the statement. The replica code comes first because ExtraireLignesAjoutees needs it, then
// the header, whose journal is handed to the allocation module before it runs. A statement with
// stored lines is reloaded with only its added lines allocated; one without is allocated in full.
// In automatic mode the result goes to the database, otherwise to the work table.
void TSaisieReleve::Preparer() {
  RenseignerRelEnCoursReplica();
  ChargerEntete();
  TDataModuleKELBank& m = DataModuleKELBank();
  m.FCodeJnl = Journal;
  const int32_t stockees =
      Compter("DB_D_COMPTA", Format("SELECT COUNT(*) AS NBENREG FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = %d", CleLignes()));
  if (stockees > 0) {
    const std::string ajoutees = ExtraireLignesAjoutees();
    if (!ajoutees.empty()) {
      m.KELBanqueVentilation(ReleveEnCours, ajoutees, false);
      EnregistrerLignesVentilees();
    }
    if (!ReleveAuto) ChargerDepuisMagasin();
    return;
  }
  // Called only for its effect on the memo: the "$" marks go, so lines about to be allocated with
  // the rest are not taken for added ones at the next opening.
  ExtraireLignesAjoutees();
  m.KELBanqueVentilation(ReleveEnCours, "", false);
  if (ReleveAuto) {
    EnregistrerLignesVentilees();
    EnregistrerEntete();
  } else {
    ChargerDepuisVentilation();
  }
}

// Saves the journal and account on the statement, and on its twin in the origin database when the
// common databases are replicated.
void TSaisieReleve::EnregistrerEntete() {
  const std::string requete = "UPDATE KEL_BANQUE SET KEL_JNL = :JNL, KEL_CPT = :CPT WHERE KEL_CODE = :CODE";
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", requete, false);
  q->ParamByName("JNL").SetAsString(Journal);
  q->ParamByName("CPT").SetAsString(CompteBanque);
  q->ParamByName("CODE").SetAsInteger(ReleveEnCours);
  q->ExecSQL();
  if (CommunsRepliques()) {
    TKELDataBase& base = BaseBanque("DB_C_COMPTA");
    OuvrirBaseCommunsOrigine(base, "C_COMPTA.MDB");
    auto o = KELBdd::CreerRequete("DB_COMMUN_ORIGINE", requete, false);
    o->ParamByName("JNL").SetAsString(Journal);
    o->ParamByName("CPT").SetAsString(CompteBanque);
    // Without a known replica code, the statement's own code is used in the origin database.
    o->ParamByName("CODE").SetAsInteger(FRelEnCoursReplica > 0 ? FRelEnCoursReplica : ReleveEnCours);
    o->ExecSQL();
  }
}

// ---- The work table -------------------------------------------------------------------------------------------

void TSaisieReleve::CreerTableTravail() {
  TKELDataBase& base = BaseTemp();
  // The table is dropped and built again at each load, so nothing remains from the statement
  // opened before.
  KELBdd::DetruireTableTemp(base, "TMP_KEL");
  KELBdd::ExecuterSQL(base, CreationTMP_KEL);
  KELBdd::ExecuterSQL(base, "CREATE INDEX TMP_LOT ON TMP_KEL (TMP_LOT)");
  // As the primary key, this index refuses a null date and two lines with the same date, lot and
  // order. Elsewhere a line is found by lot and order alone, so that pair must be unique by
  // itself.
  KELBdd::ExecuterSQL(base, "CREATE INDEX TMP_CLE ON TMP_KEL (TMP_DATM, TMP_LOT, TMP_ORD) WITH PRIMARY");
  KELBdd::ExecuterSQL(base, "CREATE INDEX TMP_PIEM ON TMP_KEL (TMP_PIEM, TMP_LOT, TMP_ORD)");
  for (const char* c : ColonnesIndex) KELBdd::ExecuterSQL(base, Format("CREATE INDEX %s ON TMP_KEL (%s)", c, c));
  KELBdd::ExecuterSQL(base, "CREATE INDEX TMP_CLE_DESC ON TMP_KEL (TMP_DATM DESC, TMP_LOT, TMP_ORD)");
  KELBdd::ExecuterSQL(base, "CREATE INDEX TMP_PIEM_DESC ON TMP_KEL (TMP_PIEM DESC, TMP_LOT, TMP_ORD)");
  for (const char* c : ColonnesIndex) KELBdd::ExecuterSQL(base, Format("CREATE INDEX %s_DESC ON TMP_KEL (%s DESC)", c, c));
}

// Each value travels with its column name, so the order of ValeursLigne doesn't matter. Columns it
// leaves out are null in the new row.
void TSaisieReleve::AjouterLigneTravail(const TLigneTravail& L) {
  std::string colonnes, valeurs;
  for (const auto& [colonne, valeur] : ValeursLigne(L)) {
    colonnes += (colonnes.empty() ? "" : ", ") + std::string(colonne);
    valeurs += (valeurs.empty() ? "" : ", ") + valeur;
  }
  KELBdd::ExecuterSQL(BaseTemp(), "INSERT INTO TMP_KEL (" + colonnes + ") VALUES (" + valeurs + ")");
}

// Nouvelle must be true exactly when no line has this lot and order: an update of a missing line
// changes nothing. The update finds the row by lot and order and leaves these two out of the SET,
// while every other column of ValeursLigne is overwritten, so L must hold the full line, normally
// read by LireLigne.
void TSaisieReleve::EcrireLigneTravail(const TLigneTravail& L, bool Nouvelle) {
  if (Nouvelle) {
    AjouterLigneTravail(L);
    return;
  }
  std::string affectations;
  for (const auto& [colonne, valeur] : ValeursLigne(L))
    if (std::string(colonne) != "TMP_LOT" && std::string(colonne) != "TMP_ORD")
      affectations += (affectations.empty() ? "" : ", ") + std::string(colonne) + " = " + valeur;
  KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE TMP_KEL SET %s WHERE (TMP_LOT = %d) AND (TMP_ORD = %d)", affectations, L.Lot, L.Ord));
}

// Common end of both loading paths. It rebuilds the work table and, in the same pass, the
// operation codes for the filter, the basket documents held at loading, and the two flags that
// tell whether split lines and ordinary notes are present.
void TSaisieReleve::CopierLignes(const std::vector<TLigneTravail>& Lignes) {
  FCodesOperation = {"00 - Tous"};
  FListeDocOrigine.clear();
  FLegendeVentilee = FColonneNote = false;
  CreerTableTravail();
  for (TLigneTravail l : Lignes) {
    l.CptLib = Trim(l.Cpt).empty() ? "" : LibelleCompte(Trim(l.Cpt));
    // The signed amount of the bank, receipt positive: an expense of 120 gives -120. Lines the
    // program added get zero, and ControlerLigne uses a non-zero value to accept a line without a
    // label.
    l.MtOri = l.NatM == NatureLigne::Auto ? Currency() : l.Cre - l.Deb;
    // These documents are the starting point AnnulerReservations goes back to.
    if (EstLienPaniere(l.Ged)) FListeDocOrigine.insert(std::to_string(NumeroDocumentPaniere(l.Ged)));
    AjouterLigneTravail(l);
    const std::string ope = Trim(l.Ope);
    if (!ope.empty()) {
      bool present = false;
      for (const std::string& f : FCodesOperation) present = present || f.rfind(ope, 0) == 0;
      if (!present) {
        auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_BQ_CODE, KEL_BQ_LIB FROM KEL_BANQUE_LIB WHERE KEL_BQ_CODE = :OPE",
                                      false);
        q->ParamByName("OPE").SetAsString(ope);
        q->Open();
        q->First();
        if (!q->Eof())
          FCodesOperation.push_back(Trim(ChampTexte(q->FieldByName("KEL_BQ_CODE"))) + " - " + Trim(ChampTexte(q->FieldByName("KEL_BQ_LIB"))));
      }
    }
    const std::string note = Trim(l.Note);
    if (note == NoteLigneVentilee) FLegendeVentilee = true;
    else if (!note.empty()) FColonneNote = true;
  }
  // "00 - Tous" must stay at the top, so the sort starts after it.
  std::sort(FCodesOperation.begin() + 1, FCodesOperation.end());
  CalculerTotaux();
}

// The account label and the original amount are not read here: CopierLignes works them out for
// each line. No order is asked for either, since reading the work table sorts the lines.
void TSaisieReleve::ChargerDepuisMagasin() {
  std::vector<TLigneTravail> lignes;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = :KEL_CODE", false);
  q->ParamByName("KEL_CODE").SetAsInteger(CleLignes());
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneTravail l;
    l.Lot = ChampEntier(q->FieldByName("KEL_LI_LOT"));
    l.Ord = ChampEntier(q->FieldByName("KEL_LI_ORDRE"));
    l.Cpt = Trim(ChampTexte(q->FieldByName("KEL_LI_CPT")));
    l.Dat = ChampDate(q->FieldByName("KEL_LI_DAT"));
    l.Pie = ChampTexte(q->FieldByName("KEL_LI_PIE"));
    l.Lib = ChampTexte(q->FieldByName("KEL_LI_LIB"));
    l.Deb = ChampMontant(q->FieldByName("KEL_LI_DEB"));
    l.Cre = ChampMontant(q->FieldByName("KEL_LI_CRE"));
    l.Nat = ChampTexte(q->FieldByName("KEL_LI_NAT"));
    l.LibCplt = ChampTexte(q->FieldByName("KEL_LI_LIBCPLT"));
    l.Ope = ChampTexte(q->FieldByName("KEL_LI_OPE"));
    l.CperCode = ChampEntier(q->FieldByName("KEL_LI_CPER_CODE"));
    l.DatM = ChampDate(q->FieldByName("KEL_LI_DATM"));
    l.PieM = ChampTexte(q->FieldByName("KEL_LI_PIEM"));
    l.LibM = ChampTexte(q->FieldByName("KEL_LI_LIBM"));
    l.DebM = ChampMontant(q->FieldByName("KEL_LI_DEBM"));
    l.CreM = ChampMontant(q->FieldByName("KEL_LI_CREM"));
    l.Regl = ChampTexte(q->FieldByName("KEL_LI_REGL"));
    l.Note = ChampTexte(q->FieldByName("KEL_LI_NOTE"));
    l.Ged = ChampTexte(q->FieldByName("KEL_LI_GED"));
    l.NatM = ChampTexte(q->FieldByName("KEL_LI_NATM"));
    l.LeCode = ChampEntier(q->FieldByName("LE_CODE"));
    lignes.push_back(l);
  }
  CopierLignes(lignes);
}

namespace {

// A line the allocation proposes, as the work table holds it.
TLigneTravail LigneDeLaVentilation(const TLigneVentilee& v) {
  // Copies only what the allocation knows. The document link, the note and the codes LeCode and
  // CperCode keep their defaults, and the callers must still see to CptLib and MtOri.
  TLigneTravail l;
  l.Lot = v.KEL_LI_LOT;
  l.Ord = v.KEL_LI_ORDRE;
  l.Cpt = v.KEL_LI_CPT;
  l.Dat = v.KEL_LI_DAT;
  l.Pie = v.KEL_LI_PIE;
  l.Lib = v.KEL_LI_LIB;
  l.Deb = v.KEL_LI_DEB;
  l.Cre = v.KEL_LI_CRE;
  l.Nat = v.KEL_LI_NAT;
  l.LibCplt = v.KEL_LI_LIBCPLT;
  l.Ope = v.KEL_LI_OPE;
  l.DatM = v.KEL_LI_DATM;
  l.PieM = v.KEL_LI_PIEM;
  l.LibM = v.KEL_LI_LIBM;
  l.DebM = v.KEL_LI_DEBM;
  l.CreM = v.KEL_LI_CREM;
  l.NatM = v.KEL_LI_NATM;
  l.Regl = std::string(1, v.KEL_LI_REGL);
  return l;
}

}  // namespace

// Fills the work table only; nothing reaches the stored lines until Enregistrer is called.
void TSaisieReleve::ChargerDepuisVentilation() {
  std::vector<TLigneTravail> lignes;
  for (const TLigneVentilee& v : DataModuleKELBank().LignesVentilees()) lignes.push_back(LigneDeLaVentilation(v));
  CopierLignes(lignes);
}

std::vector<TLigneTravail> TSaisieReleve::Lignes() const { return LignesSelonIndex("TMP_CLE"); }

// The name is only compared with the known index names and never placed in the SQL text. An
// unknown name falls back to the order by date, lot and line.
std::vector<TLigneTravail> TSaisieReleve::LignesSelonIndex(const std::string& Index) const {
  // The column orders of the indexes CreerTableTravail builds; equal keys keep the statement's order.
  std::string ordre = "TMP_DATM, TMP_LOT, TMP_ORD";
  if (Index == "TMP_CLE_DESC") ordre = "TMP_DATM DESC, TMP_LOT, TMP_ORD";
  else if (Index == "TMP_PIEM") ordre = "TMP_PIEM, TMP_LOT, TMP_ORD";
  else if (Index == "TMP_PIEM_DESC") ordre = "TMP_PIEM DESC, TMP_LOT, TMP_ORD";
  for (const char* c : ColonnesIndex) {
    if (Index == c) ordre = std::string(c) + ", TMP_DATM, TMP_LOT, TMP_ORD";
    else if (Index == std::string(c) + "_DESC") ordre = std::string(c) + " DESC, TMP_DATM, TMP_LOT, TMP_ORD";
  }
  std::vector<TLigneTravail> lignes;
  auto q = KELBdd::CreerRequete(BaseTemp(), std::string("SELECT ") + ColonnesTravail + " FROM TMP_KEL ORDER BY " + ordre);
  for (q->First(); !q->Eof(); q->Next()) lignes.push_back(LireLigneTravail(*q));
  return lignes;
}

// On false, Ligne is left as the caller passed it.
bool TSaisieReleve::LireLigne(int32_t Lot, int32_t Ord, TLigneTravail& Ligne) const {
  auto q = KELBdd::CreerRequete(BaseTemp(),
                                Format("SELECT %s FROM TMP_KEL WHERE (TMP_LOT = %d) AND (TMP_ORD = %d)", ColonnesTravail, Lot, Ord));
  q->First();
  if (q->Eof()) return false;
  Ligne = LireLigneTravail(*q);
  return true;
}

// Adds up the lines that are not ignored: an opening balance of 1000 with 300 received and 120
// spent gives 1180, and Ecart is the distance from the closing balance on the statement. It also
// rebuilds the list of lots still lacking an account, so methods that change lines call it before
// they return.
TTotauxReleve TSaisieReleve::CalculerTotaux() {
  TTotauxReleve t;
  t.SoldeInitial = SldDebOrigine;
  t.SoldeFinalOrigine = SldFinOrigine;
  {
    auto q = KELBdd::CreerRequete(BaseTemp(), "SELECT SUM(TMP_DEBM) AS SOMDEB, SUM(TMP_CREM) AS SOMCRE FROM TMP_KEL WHERE TMP_NATM <> \"I\"");
    q->First();
    if (!q->Eof()) {
      t.TotalDepenses = ChampMontant(q->FieldByName("SOMDEB"));
      t.TotalRecettes = ChampMontant(q->FieldByName("SOMCRE"));
    }
  }
  t.SoldeFinal = t.SoldeInitial + t.TotalRecettes - t.TotalDepenses;
  t.Ecart = t.SoldeFinal - SldFinOrigine;
  FListeLotNonAff.clear();
  // A line without an account counts here only if it has an amount; a line at zero needs no
  // allocation.
  auto q = KELBdd::CreerRequete(BaseTemp(), Format("SELECT DISTINCT TMP_LOT FROM TMP_KEL WHERE ((TMP_CPT = \"\") OR (TMP_CPT IS NULL)) "
                                                   "AND ((TMP_DEBM <> %d) OR (TMP_CREM <> %d))",
                                                   0, 0));
  for (q->First(); !q->Eof(); q->Next()) FListeLotNonAff.insert(ChampEntier(*q->Fields()[0]));
  return t;
}

// Works on the stored lines, not the work table, so it must follow the save. A line counts as done
// when it has an account, when it is ignored, or when both its amounts are zero. The percentage is
// written on the statement and on its replica.
int32_t TSaisieReleve::CalculerAvancement() {
  const int32_t cle = CleLignes();
  const int32_t ventil = Compter(
      "DB_D_COMPTA", Format("SELECT COUNT(*) AS VENTIL FROM KEL_BANQUE_LIGNE WHERE ((KEL_LI_CPT <> \"\") OR ((KEL_LI_CPT = \"\") AND "
                            "(KEL_LI_NATM = \"I\")) OR ((KEL_LI_DEBM = 0) AND (KEL_LI_CREM = 0))) AND (KEL_CODE = %d)",
                            cle));
  const int32_t total = Compter("DB_D_COMPTA", Format("SELECT COUNT(*) AS LI_TOT FROM KEL_BANQUE_LIGNE  WHERE (KEL_CODE = %d)", cle));
  const int32_t resultat = PourcentageAvancement(ventil, total);
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", "UPDATE KEL_BANQUE SET KEL_AVANC = :AVANC WHERE KEL_CODE = :CODE", false);
  q->ParamByName("AVANC").SetAsInteger(resultat);
  q->ParamByName("CODE").SetAsInteger(ReleveEnCours);
  q->ExecSQL();
  if (FRelEnCoursReplica > 0)
    ExecuterSQLCommunsEtOrigine("DB_C_COMPTA",
                                Format("UPDATE KEL_BANQUE SET KEL_AVANC = %d WHERE (KEL_CODE = %d) ", resultat, FRelEnCoursReplica), true);
  return resultat;
}

// Replaces all the stored lines of the statement with those of the work table. The documents held
// now become the new starting point and the reservation lists are emptied, so a later
// AnnulerReservations no longer undoes what was saved.
void TSaisieReleve::Enregistrer() {
  EnregistrerEntete();
  const std::vector<TLigneTravail> lignes = Lignes();
  FListeDocOrigine.clear();
  ViderReservations();
  // The delete joins the inserts' block: sent apart, a failed block would leave the statement without lines.
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseBanque("DB_D_COMPTA"), true);
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM KEL_BANQUE_LIGNE WHERE (KEL_CODE = %d)", CleLignes()));
  int32_t lot = 0, ordre = 0;
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneTravail& l = lignes[i];
    if (i > 0) {
      // Lots are numbered again from 0 in reading order, closing the gaps left by deletions: 4/0,
      // 4/2, 7/0 become 0/0, 0/1, 1/0. This relies on the lines of a lot being read one after the
      // other, which holds while they share one date, because the reading sorts on date first.
      if (l.Ord == 0) {
        ++lot;
        ordre = 0;
      } else {
        ++ordre;
      }
    }
    // The split marker is a sign for the screen and not a note of the user, so it is stored as an
    // empty note.
    const std::string note = Trim(l.Note) == NoteLigneVentilee ? "" : l.Note;
    if (EstLienPaniere(l.Ged)) FListeDocOrigine.insert(std::to_string(NumeroDocumentPaniere(l.Ged)));
    KELBdd::ExecuterSQL(
        "DB_D_COMPTA",
        Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_CPT, KEL_LI_DAT, KEL_LI_PIE, "
               "KEL_LI_LIB, KEL_LI_DEB, KEL_LI_CRE, KEL_LI_NAT, KEL_LI_LIBCPLT, KEL_LI_OPE, KEL_LI_CPER_CODE, KEL_LI_DATM, "
               "KEL_LI_PIEM, KEL_LI_LIBM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_NATM, KEL_LI_REGL, LE_CODE, KEL_LI_NOTE, KEL_LI_GED) "
               "VALUES (%d, %d, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s)",
               CleLignes(), lot, ordre, Lit(l.Cpt), DateSerial(l.Dat), Lit(l.Pie), Lit(l.Lib), Mt(l.Deb), Mt(l.Cre), Lit(l.Nat),
               Lit(l.LibCplt), Lit(l.Ope), l.CperCode, DateSerial(l.DatM), Lit(l.PieM), Lit(l.LibM), Mt(l.DebM), Mt(l.CreM),
               Lit(l.NatM), Lit(l.Regl), l.LeCode, Lit(note), Lit(l.Ged)));
  }
  bloc.Terminer();
  // After the block is closed, since the count is made on the lines just stored.
  CalculerAvancement();
}

// ---- Editing --------------------------------------------------------------------------------------------------

bool TSaisieReleve::DemandeInfoProposee(int32_t Releve) {
  return Compter("DB_D_COMPTA", Format("SELECT COUNT(*) AS NBENREG FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = %d", Releve)) > 0;
}

int32_t TSaisieReleve::LignesOrigineSansCompte() {
  // Only lines still marked "O" are counted: modified, typed and ignored ones are left out.
  return CompterTemp("SELECT COUNT(*) AS NB FROM TMP_KEL WHERE (TMP_CPT = '' OR TMP_CPT IS NULL) AND (TMP_NATM = \"O\")");
}

int32_t TSaisieReleve::LotSuivant() const { return CompterTemp("SELECT MAX(TMP_LOT) AS MAXLOT FROM TMP_KEL") + 1; }

int32_t TSaisieReleve::OrdreSuivant(int32_t Lot) const {
  // The highest order of the lot plus one. A lot with only its first line (order 0) gives 1, so a
  // result above 1 means the lot has added lines; Ignorer tests it that way.
  return CompterTemp(Format("SELECT MAX(TMP_ORD) AS MAXORD FROM TMP_KEL WHERE TMP_LOT = %d", Lot)) + 1;
}

// Prepares a typed line in a new lot, dated like the latest line so that entry goes on from there.
// Nothing is written: the line enters the table through Poster with Nouvelle set to true.
TLigneTravail TSaisieReleve::NouvelleLigne() const {
  TLigneTravail l;
  l.Lot = LotSuivant();
  l.Ord = 0;
  l.Regl = "R";
  l.NatM = NatureLigne::Saisie;
  // Tested apart because MAX on an empty table still returns a row, with a null date that would
  // read as 0 instead of the start of the period.
  if (CompterTemp("SELECT COUNT(*) FROM TMP_KEL") == 0) {
    l.DatM = PerDeb;
  } else {
    auto q = KELBdd::CreerRequete(BaseTemp(), "SELECT MAX(TMP_DATM) AS DATEMAX FROM TMP_KEL");
    q->First();
    l.DatM = q->Eof() ? PerDeb : ChampDate(q->FieldByName("DATEMAX"));
  }
  return l;
}

// A date outside the period only sets a message: Refus stays false and Poster still writes the
// line. A refusal found later replaces that message and names the column to go back to.
TControleLigne TSaisieReleve::ControlerLigne(const TLigneTravail& L, bool Nouvelle) const {
  TControleLigne c;
  if (!Nouvelle && CompterTemp("SELECT COUNT(*) FROM TMP_KEL") == 0) return c;
  if (L.DatM < PerDeb) c.Message = "Date inférieure à la période début du relevé !";
  else if (L.DatM > PerFin) c.Message = "Date supérieure à la période fin du relevé !";
  const auto refus = [&c](TColonneReleve Colonne, const char* Message) {
    c.Refus = true;
    c.Alerte = true;
    c.Colonne = Colonne;
    c.Message = Message;
    return c;
  };
  const bool sansMontant = L.DebM == Currency() && L.CreM == Currency();
  if (L.DebM != Currency() && L.CreM != Currency()) return refus(TColonneReleve::Depense, "Dépense ou recette ?");
  if (sansMontant && !Trim(L.Cpt).empty()) return refus(TColonneReleve::Depense, "Montant non renseigné !");
  // Past this point only lines without an original amount are checked, those typed by the user or
  // added by the program. A bank line may keep an empty label.
  if (L.MtOri != Currency()) return c;
  if (Trim(L.LibM).empty()) return refus(TColonneReleve::Libelle, "Libellé non renseigné !");
  if (sansMontant) return refus(TColonneReleve::Depense, "Montant non renseigné !");
  return c;
}

// Writes a line of the program at a given place in the lot. The read serves only to choose between
// update and insert: whatever stood at that order is replaced as a whole. The bank amounts stay at
// zero, so the line weighs in the current balance of the lot but not in its original one.
void TSaisieReleve::EcrireLigneAuto(int32_t Lot, int32_t Ord, const std::string& Cpt, Currency Deb, Currency Cre,
                                    const TLigneTravail& Modele) {
  TLigneTravail l;
  const bool existe = LireLigne(Lot, Ord, l);
  l = TLigneTravail();
  l.Lot = Lot;
  l.Ord = Ord;
  l.Cpt = Cpt;
  l.CptLib = Cpt.empty() ? "" : LibelleCompte(Cpt);
  l.DatM = Modele.DatM;
  l.PieM = Modele.PieM;
  l.Ope = Modele.Ope;
  l.LibM = Modele.LibM;
  l.DebM = Deb;
  l.CreM = Cre;
  l.Regl = Modele.Regl;
  l.Nat = l.NatM = NatureLigne::Auto;
  EcrireLigneTravail(l, !existe);
  // Poster clears this flag before its follow-up work, so finding it true afterwards tells the
  // caller that a line was added or a linked entry opened.
  StopperDeplacement = true;
}

// Splits the VAT of a line onto a second one. A bank amount includes VAT: 120 at 20 % becomes 100
// on the line and 20 on the VAT line, and 20 is returned. A typed amount excludes VAT: 100 stays,
// 20 is added beside it, and the result is 0. L is changed in place, so the caller sees the
// reduced amount.
Currency TSaisieReleve::VentilerTVA(TLigneTravail& L) {
  const TTVALigne t = LireTVALigne(Trim(L.Cpt), L.DatM);
  if (!t.Existe) return Currency();
  const bool depense = L.DebM != Currency(), recette = L.CreM != Currency();
  // The VAT account is needed on the side that carries the amount. If it is missing the line keeps
  // its full amount and no VAT line is made.
  if (!((depense && CompteTVAUtilisable(t.CompteDepense)) || (recette && CompteTVAUtilisable(t.CompteRecette)))) return Currency();
  Currency tvaDep, tvaRec, retenue;
  if (L.NatM != NatureLigne::Saisie) {
    if (depense) {
      const Currency net = KELFormater::ArrondiMonnetaire(L.DebM.EnDouble() / (1 + t.Taux.EnDouble() / 100));
      // The VAT is what remains after the rounded net amount, not a rounding of its own, so the
      // two lines always add up to the amount on the statement.
      tvaDep = L.DebM - net;
      L.DebM = net;
    }
    if (recette) {
      const Currency net = KELFormater::ArrondiMonnetaire(L.CreM.EnDouble() / (1 + t.Taux.EnDouble() / 100));
      tvaRec = L.CreM - net;
      L.CreM = net;
    }
    L.NatM = NatureLigne::Modifiee;
    EcrireLigneTravail(L, false);
    retenue = tvaDep - tvaRec;
    if (retenue < Currency()) retenue = -retenue;
  } else {
    tvaDep = KELFormater::ArrondiMonnetaire(L.DebM.EnDouble() * t.Taux.EnDouble() / 100);
    tvaRec = KELFormater::ArrondiMonnetaire(L.CreM.EnDouble() * t.Taux.EnDouble() / 100);
  }
  // The VAT line takes the order just after the line. If a line already stands there, it is
  // overwritten rather than doubled.
  EcrireLigneAuto(L.Lot, L.Ord + 1, depense ? t.CompteDepense : t.CompteRecette, tvaDep, tvaRec, L);
  return retenue;
}

// Keeps a lot equal to what the bank recorded. If an expense of 120 is reduced to 100, a line of
// 20 without an account is added for the rest; for receipts the difference is negative and goes to
// the other column with its sign turned. A lot with no original balance, such as a typed one, is
// left alone. The VAT must be split first: 100 plus 20 is already 120 and needs no such line.
void TSaisieReleve::CalculerSoldesLot(const TLigneTravail& L) {
  auto q = KELBdd::CreerRequete(BaseTemp(), Format("SELECT SUM(TMP_DEB - TMP_CRE) AS SLDLOTORI, SUM(TMP_DEBM - TMP_CREM) AS SLDLOT FROM "
                                                   "TMP_KEL WHERE (TMP_LOT = %d) AND (TMP_NATM <> \"%s\")",
                                                   L.Lot, NatureLigne::Ignoree));
  q->First();
  if (q->Eof()) return;
  const Currency ori = ChampMontant(q->FieldByName("SLDLOTORI")), actuel = ChampMontant(q->FieldByName("SLDLOT"));
  if (ori == Currency() || ori == actuel) return;
  const Currency ecart = ori - actuel;
  if (ecart > Currency()) EcrireLigneAuto(L.Lot, OrdreSuivant(L.Lot), "", ecart, Currency(), L);
  else EcrireLigneAuto(L.Lot, OrdreSuivant(L.Lot), "", Currency(), -ecart, L);
}

// Gives all the lines of the lot the new date. Lines with different dates would be read apart, and
// Enregistrer would then attach them to the wrong lot.
void TSaisieReleve::PropagerDateLot(const TLigneTravail& L) {
  KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE TMP_KEL SET TMP_DATM = %s WHERE TMP_LOT = %d", DateJet(L.DatM), L.Lot));
}

// The path of an edited line: check, write, VAT, balance of the lot, date, totals, then the linked
// entries. The line is a copy, so the changes made on the way are not seen by the caller. On a
// refusal nothing has been written.
TControleLigne TSaisieReleve::Poster(TLigneTravail Ligne, bool Nouvelle, bool CompteChange, bool DateModifiee) {
  // A lone "*" typed as label asks for the account's label. It is replaced before the check, which
  // then judges the real text.
  if (Trim(Ligne.LibM) == "*") Ligne.LibM = LibelleCompte(Trim(Ligne.Cpt));
  const TControleLigne c = ControlerLigne(Ligne, Nouvelle);
  if (c.Refus) return c;
  // Only date and amounts decide whether a bank line counts as modified; changing its account or
  // label does not. Once modified, it keeps that mark even if the old values are typed again.
  if (Ligne.Ord == 0 && Ligne.NatM != NatureLigne::Saisie && Ligne.NatM != NatureLigne::Ignoree &&
      Ligne.NatM != NatureLigne::Modifiee) {
    const bool inchange = Ligne.DatM == Ligne.Dat && Ligne.DebM == Ligne.Deb && Ligne.CreM == Ligne.Cre;
    Ligne.NatM = inchange ? NatureLigne::Origine : NatureLigne::Modifiee;
  }
  Ligne.CptLib = Trim(Ligne.Cpt).empty() ? "" : LibelleCompte(Trim(Ligne.Cpt));
  EcrireLigneTravail(Ligne, Nouvelle);

  StopperDeplacement = false;
  Currency debGarde = Ligne.DebM, creGarde = Ligne.CreM;
  const std::string cpt = Trim(Ligne.Cpt);
  const bool liaisonORI = ParametreDossierActif("PAR_LIAISON_ORI");
  const bool programmeBanque = EstProgrammeBanque();
  // These are text comparisons, not numeric ones: "503100" lies between "50" and "509", "512000"
  // does not.
  if (Relais != nullptr && !cpt.empty() && cpt >= "50" && cpt <= "509" && !programmeBanque && !liaisonORI &&
      !Trim(Journal).empty() && Relais->Autorise("RVMP")) {
    Relais->GestionVMPSaisieComptable(cpt, Ligne.LibM, Ligne.LeCode, Ligne.CreM, Ligne.DebM, Ligne.DatM, Ligne.PieM);
    StopperDeplacement = true;
  }
  Currency tva;
  if (Ligne.NatM != NatureLigne::Ignoree) {
    // The VAT is split only when the account has just changed; posting the line again for another
    // reason must not take VAT out of an amount already reduced.
    if (CompteChange && !cpt.empty()) {
      const bool saisie = Ligne.NatM == NatureLigne::Saisie;
      tva = VentilerTVA(Ligne);
      if (!saisie) {
        // For a bank line the amounts passed on below are those left after the VAT has been taken
        // out, not the ones the user posted.
        debGarde = Ligne.DebM;
        creGarde = Ligne.CreM;
      }
    }
    CalculerSoldesLot(Ligne);
    if (DateModifiee) PropagerDateLot(Ligne);
  }
  CalculerTotaux();
  if (Relais != nullptr && !cpt.empty() && EstCompteImmobilisation(cpt) && !programmeBanque && !liaisonORI &&
      Relais->Autorise("ISAI")) {
    // The asset entry receives an amount without sign, whichever column the line uses, with the
    // VAT beside it: 100 and 20 for a payment of 120 at 20 %.
    Currency base = debGarde - creGarde;
    if (base < Currency()) base = -base;
    Relais->OuvrirSaisieImmobilisation(cpt, Ligne.LibM, "", -1, tva, base, Ligne.DatM);
    StopperDeplacement = true;
  }
  if (Relais != nullptr && !cpt.empty() && !programmeBanque && !liaisonORI && Relais->EstComptePeriodique(Journal, cpt)) {
    TLignePeriodique p;
    int a = 0, m = 0, j = 0;
    DecodeDate(std::floor(Ligne.DatM), a, m, j);
    p.Jour = j;
    p.Lib = Ligne.LibM;
    p.DebOrg = debGarde;
    p.CreOrg = creGarde;
    p.Cpt = cpt;
    const int32_t code = Relais->Periodique(a, m, false, p, Ligne.CperCode);
    // Only this column is updated, and only when the code has changed, so the rest of the stored
    // line is not touched.
    if (code != Ligne.CperCode) {
      KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE TMP_KEL SET TMP_CPER_CODE = %d WHERE (TMP_LOT = %d) AND (TMP_ORD = %d)", code,
                                             Ligne.Lot, Ligne.Ord));
    }
  }
  return c;
}

// An empty result means the line was deleted or did not exist; a text is the refusal to show.
// Lines typed by the user and added lines (order above 0) can go, the first line of a bank lot
// cannot.
std::string TSaisieReleve::Supprimer(int32_t Lot, int32_t Ord) {
  TLigneTravail l;
  if (!LireLigne(Lot, Ord, l)) return "";
  if (l.NatM != NatureLigne::Saisie && l.Ord < 1) return "Vous ne pouvez pas supprimer une ligne d'origine !";
  if (l.Ord > 0) {
    // The amount of an added line returns to the first line of its lot, so the total doesn't
    // change. Deleting a VAT line of 20 beside an expense of 100 gives 120 again; for receipts d
    // is -20, and subtracting it from 100 also gives 120.
    const Currency d = l.DebM - l.CreM;
    TLigneTravail premiere;
    if (LireLigne(l.Lot, 0, premiere)) {
      if (premiere.DebM == Currency()) premiere.CreM = premiere.CreM - d;
      else premiere.DebM = premiere.DebM + d;
      EcrireLigneTravail(premiere, false);
    }
  }
  KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE FROM TMP_KEL WHERE (TMP_LOT = %d) AND (TMP_ORD = %d)", Lot, Ord));
  CalculerTotaux();
  return "";
}

// Applies to the first line of a bank lot. Ignoring it restores the bank's values, removes the
// account and the document link, and deletes the added lines, whose amounts are back on the first
// line. On a line already ignored, Basculer brings it back; without it nothing changes.
std::string TSaisieReleve::Ignorer(int32_t Lot, int32_t Ord, bool Basculer) {
  TLigneTravail l;
  if (!LireLigne(Lot, Ord, l)) return "";
  if (l.NatM == NatureLigne::Saisie || l.Ord != 0) return "Seules les lignes d'origines peuvent être ignorées !";
  if (l.NatM != NatureLigne::Ignoree) {
    l.NatM = NatureLigne::Ignoree;
    l.Cpt.clear();
    l.CptLib.clear();
    l.DatM = l.Dat;
    l.PieM = l.Pie;
    l.LibM = l.Lib;
    l.DebM = l.Deb;
    l.CreM = l.Cre;
    // Its basket document goes back to the basket: no line holds it any more.
    if (EstLienPaniere(l.Ged)) LibererDocPaniere(NumeroDocumentPaniere(l.Ged));
    l.Ged.clear();
    EcrireLigneTravail(l, false);
    if (OrdreSuivant(l.Lot) > 1) KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE FROM TMP_KEL WHERE (TMP_LOT = %d) AND (TMP_ORD > 0)", l.Lot));
  } else if (Basculer) {
    // The line takes back the nature it was received with, or "modified" if it arrived already
    // ignored, since otherwise it could never leave that state. The account cleared earlier is not
    // restored.
    l.NatM = l.Nat != NatureLigne::Ignoree ? l.Nat : NatureLigne::Modifiee;
    EcrireLigneTravail(l, false);
  }
  CalculerTotaux();
  return "";
}

// Finds the next line without an account after the given one. There is no return to the top: when
// none is left, the last line is given. If the given line no longer exists the search starts at
// the first. Only an empty table returns false.
bool TSaisieReleve::Suivant(int32_t Lot, int32_t Ord, int32_t& LotTrouve, int32_t& OrdTrouve) const {
  const std::vector<TLigneTravail> lignes = Lignes();
  if (lignes.empty()) return false;
  size_t i = 0;
  while (i < lignes.size() && !(lignes[i].Lot == Lot && lignes[i].Ord == Ord)) ++i;
  size_t j = i < lignes.size() ? i + 1 : 0;
  while (j < lignes.size() && !Trim(lignes[j].Cpt).empty()) ++j;
  if (j >= lignes.size()) j = lignes.size() - 1;
  LotTrouve = lignes[j].Lot;
  OrdTrouve = lignes[j].Ord;
  return true;
}

// ---- Allocation and label tools -------------------------------------------------------------------------------

std::string MotifApprentissage(const std::string& Libelle) {
  // The cut is made in characters and not in bytes, so an accented letter is never split. 48
  // characters leave room in a column of 50 for the "*" at each end.
  const std::string libelle = Trim(utf8::Debut(Libelle, 48));
  // A bracketed wildcard takes three characters of the column's 50: the label's last characters give way to them,
  // so that the pattern is never cut and keeps its closing "*".
  std::string motif = "*";
  size_t longueur = 0;
  for (size_t pos = 0; pos < libelle.size();) {
    const size_t debut = pos;
    const char32_t c = utf8::Lire(libelle, pos);
    // These four characters have a meaning of their own in a Jet LIKE pattern; in brackets they
    // match only themselves. The label "CB #12" gives "*CB [#]12*".
    const bool joker = c == '#' || c == '*' || c == '?' || c == '[';
    if (longueur + (joker ? 3 : 1) > 48) break;
    motif += joker ? std::string("[") + static_cast<char>(c) + "]" : libelle.substr(debut, pos - debut);
    longueur += joker ? 3 : 1;
  }
  return motif + "*";
}

// Turns the account of a line into a rule of the dossier, with the label as its pattern. An empty
// result also covers a rule that already exists with the same pattern and account, so repeating
// the command doesn't create a double.
std::string TSaisieReleve::AjouterAuxParametres(int32_t Lot, int32_t Ord) {
  TLigneTravail l;
  if (!LireLigne(Lot, Ord, l)) return "";
  const std::string cpt = Trim(l.Cpt);
  if (cpt.empty()) return "Ajout impossible! Numéro de compte non renseigné !";
  const std::string motif = MotifApprentissage(l.LibM);
  const bool depRec = ParametreDossierActif("PAR_DEPENSES_RECETTES");
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                depRec ? "SELECT KEL_PARAM_CODE FROM KEL_BANQUE_PARAM WHERE (KEL_PARAM_LIB = :LIB) AND "
                                         "(KEL_PARAM_CPT_DEP_REC = :CPT)"
                                       : "SELECT KEL_PARAM_CODE FROM KEL_BANQUE_PARAM WHERE (KEL_PARAM_LIB = :LIB) AND "
                                         "(KEL_PARAM_CPT = :CPT)",
                                false);
  q->ParamByName("LIB").SetAsString(motif);
  q->ParamByName("CPT").SetAsString(cpt);
  q->Open();
  q->First();
  if (!q->Eof()) return "";
  TRegleBanque r;
  r.Lib = motif;
  (depRec ? r.CptDepRec : r.Cpt) = cpt;
  EnregistrerRegleBanque(r, true);
  return "";
}

// Reserving and freeing keep two lists in step: a document is in one or the other, never both,
// according to the last action. The lists are kept even when no basket is attached.
void TSaisieReleve::ReserverDocPaniere(int64_t DocID) {
  if (Paniere) Paniere->ReserverDoc(DocID);
  const std::string n = std::to_string(DocID);
  FListeReserve.insert(n);
  FListeLibere.erase(n);
}

void TSaisieReleve::LibererDocPaniere(int64_t DocID) {
  if (Paniere) Paniere->LibererDoc(DocID);
  const std::string n = std::to_string(DocID);
  FListeLibere.insert(n);
  FListeReserve.erase(n);
}

// Brings the basket back to its state at loading or at the last save. If document 12 was held then
// and has been freed, and 15 linked since, 12 is reserved again and 15 freed. A document both
// linked and freed in between needs nothing.
void TSaisieReleve::AnnulerReservations() {
  if (Paniere) {
    for (const std::string& n : FListeLibere)
      if (FListeDocOrigine.count(n)) Paniere->ReserverDoc(std::stoll(n));
    for (const std::string& n : FListeReserve)
      if (!FListeDocOrigine.count(n)) Paniere->LibererDoc(std::stoll(n));
  }
  ViderReservations();
}

// Frees the documents reserved since loading and those already held at loading, and notes them all
// as freed.
void TSaisieReleve::LibererTousDocuments() {
  for (const std::string& n : FListeReserve) {
    if (Paniere) Paniere->LibererDoc(std::stoll(n));
    FListeLibere.insert(n);
  }
  for (const std::string& n : FListeDocOrigine) {
    // Already freed by the loop above; without this test a document in both lists would be freed
    // twice.
    if (FListeReserve.count(n)) continue;
    if (Paniere) Paniere->LibererDoc(std::stoll(n));
    FListeLibere.insert(n);
  }
  FListeReserve.clear();
}

void TSaisieReleve::ViderReservations() {
  FListeReserve.clear();
  FListeLibere.clear();
}

// A line holds one document at most, and an ignored line none. The link is stored as the word
// PANIERE and the number, as in "PANIERE;15", and the document is reserved once the line is
// written.
bool TSaisieReleve::LierDocumentPaniere(int32_t Lot, int32_t Ord, int64_t DocID) {
  TLigneTravail l;
  if (!LireLigne(Lot, Ord, l) || l.NatM == NatureLigne::Ignoree || !Trim(l.Ged).empty()) return false;
  l.Ged = "PANIERE;" + std::to_string(DocID);
  EcrireLigneTravail(l, false);
  ReserverDocPaniere(DocID);
  return true;
}

bool TSaisieReleve::SupprimerLienDocument(int32_t Lot, int32_t Ord) {
  TLigneTravail l;
  if (!LireLigne(Lot, Ord, l) || Trim(l.Ged).empty()) return false;
  // Only a basket document has a reservation to give back; any other link is simply erased.
  if (EstLienPaniere(l.Ged)) LibererDocPaniere(NumeroDocumentPaniere(l.Ged));
  l.Ged.clear();
  EcrireLigneTravail(l, false);
  return true;
}

// Starts the statement again and drops all work on its lines. The documents are freed first
// because the new lines carry no links, and the header is read before the lines because the totals
// at the end of loading use its balances.
void TSaisieReleve::ReaffecterTout() {
  LibererTousDocuments();
  DataModuleKELBank().KELBanqueVentilation(ReleveEnCours, "", true);
  ChargerEntete();
  ChargerDepuisVentilation();
}

// Allocates again the bank lines that have no account, leaving typed and ignored ones alone. The
// lines are written out as memo text, their lots deleted, and the text passed to the allocation,
// whose result joins the table. The text takes the bank's own amounts but the current label, so a
// corrected label can find a rule.
void TSaisieReleve::ReaffecterNonAffectees(const std::function<void(const std::string&)>& Liberer) {
  std::string texte;
  std::vector<int32_t> lots;
  {
    auto q = KELBdd::CreerRequete(BaseTemp(),
                                  "SELECT TMP_DAT, TMP_LIB, TMP_LIBM, TMP_PIE, TMP_DEB, TMP_CRE, TMP_LOT, TMP_LIBCPLT, TMP_OPE FROM "
                                  "TMP_KEL WHERE ((TMP_CPT = \"\") or (TMP_CPT IS NULL)) AND (TMP_NATM <> \"I\") AND (TMP_NATM <> "
                                  "\"S\") AND (TMP_ORD = 0)");
    for (q->First(); !q->Eof(); q->Next()) {
      int a = 0, m = 0, j = 0;
      DecodeDate(std::floor(ChampDate(q->FieldByName("TMP_DAT"))), a, m, j);
      // One memo line, its fields separated by ";": their number and order must stay as the
      // allocation reads them, empty ones included. The date is written as day, month and
      // two-digit year: 5 March 2024 gives 050324.
      texte += (texte.empty() ? "" : "\r\n") + ChampTexte(q->FieldByName("TMP_OPE")) + ";" + Format("%.2d%.2d%.2d", j, m, a % 100) + ";;" +
               ChampTexte(q->FieldByName("TMP_LIBM")) + ";" + ChampTexte(q->FieldByName("TMP_PIE")) + ";;;" +
               MontantMemo(ChampMontant(q->FieldByName("TMP_DEB"))) + ";" + MontantMemo(ChampMontant(q->FieldByName("TMP_CRE"))) +
               ";;" + ChampTexte(q->FieldByName("TMP_LIBCPLT"));
      lots.push_back(ChampEntier(q->FieldByName("TMP_LOT")));
    }
  }
  // The whole lot goes, added lines included, because the allocation starts again from the full
  // bank amount. This runs after the query above has ended, so no row is deleted while being read.
  for (int32_t lot : lots) {
    {
      auto g = KELBdd::CreerRequete(BaseTemp(), Format("SELECT TMP_GED FROM TMP_KEL WHERE ((TMP_LOT = %d) AND (TMP_GED <> \"\"))", lot));
      for (g->First(); !g->Eof(); g->Next())
        if (const std::string ged = ChampTexte(g->FieldByName("TMP_GED")); EstLienPaniere(ged)) {
          // When the caller supplies Liberer, it takes over the freeing entirely and the
          // reservation lists here are not updated.
          if (Liberer) Liberer(ged);
          else LibererDocPaniere(NumeroDocumentPaniere(ged));
        }
    }
    KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE FROM TMP_KEL WHERE (TMP_LOT = %d)", lot));
  }
  if (!texte.empty()) {
    TDataModuleKELBank& module = DataModuleKELBank();
    module.KELBanqueVentilation(ReleveEnCours, texte, true);
    // Read once, after the deletions and before the first insert. Reading it inside the loop would
    // move it with each new line and tear the lots apart: with a base of 8, allocation lots 0 and
    // 1 become 8 and 9.
    const int32_t base = LotSuivant();
    for (const TLigneVentilee& v : module.LignesVentilees()) {
      TLigneTravail l = LigneDeLaVentilation(v);
      l.Lot = base + v.KEL_LI_LOT;
      l.CptLib = Trim(l.Cpt).empty() ? "" : LibelleCompte(Trim(l.Cpt));
      l.MtOri = l.Cre - l.Deb;
      AjouterLigneTravail(l);
    }
  }
  CalculerTotaux();
}

namespace {

// Lines are doubles when label, document number, complement, date and both amounts are the same as
// received, whatever was edited since. The lowest lot of each group is the one IgnorerDoublons
// keeps.
constexpr const char* RequeteDoublons =
    "SELECT TMP_LIB, TMP_PIE, TMP_LIBCPLT, TMP_DAT, TMP_DEB, TMP_CRE, MIN(TMP_LOT) AS LOT FROM TMP_KEL WHERE TMP_NATM = \"O\" OR "
    "TMP_NATM = \"P\" GROUP BY TMP_LIB, TMP_PIE, TMP_LIBCPLT, TMP_DAT, TMP_DEB, TMP_CRE HAVING COUNT(*) > 1";

}  // namespace

// Counts groups, not lines: the same operation present three times counts for one.
int32_t TSaisieReleve::CompterDoublons() const {
  auto q = KELBdd::CreerRequete(BaseTemp(), RequeteDoublons);
  int32_t n = 0;
  for (q->First(); !q->Eof(); q->Next()) ++n;
  return n;
}

void TSaisieReleve::IgnorerDoublons() {
  // The updates are prepared first and run once the query has ended, because they change the very
  // column the query filters on.
  std::vector<std::string> marques;
  {
    auto q = KELBdd::CreerRequete(BaseTemp(), RequeteDoublons);
    for (q->First(); !q->Eof(); q->Next())
      marques.push_back(Format("UPDATE TMP_KEL SET TMP_NATM = \"I\" WHERE (TMP_LIB = %s) AND (TMP_PIE = %s) AND (TMP_LIBCPLT = %s) AND "
                               "(TMP_DAT = %s) AND (TMP_DEB = %s) AND (TMP_CRE = %s) AND (TMP_LOT <> %d)",
                               Lit(ChampTexte(q->FieldByName("TMP_LIB"))), Lit(ChampTexte(q->FieldByName("TMP_PIE"))),
                               Lit(ChampTexte(q->FieldByName("TMP_LIBCPLT"))), DateJet(ChampDate(q->FieldByName("TMP_DAT"))),
                               Mt(ChampMontant(q->FieldByName("TMP_DEB"))), Mt(ChampMontant(q->FieldByName("TMP_CRE"))),
                               ChampEntier(q->FieldByName("LOT"))));
  }
  for (const std::string& m : marques) KELBdd::ExecuterSQL(BaseTemp(), m);
  CalculerTotaux();
}

void TSaisieReleve::IgnorerJusquA(TDateTime Date) {
  // The date itself is included, and times of day don't count. The loop runs on a copy of the
  // lines, so the added lines Ignorer deletes can't disturb it, and passing false keeps lines
  // already ignored from being brought back.
  for (const TLigneTravail& l : Lignes())
    if (l.NatM != NatureLigne::Saisie && l.Ord == 0 && std::floor(l.DatM) <= std::floor(Date)) Ignorer(l.Lot, l.Ord, false);
}

namespace {

constexpr const char* LigneIgnoreeComplement = "Impossible de modifier une ligne ignorée!";
constexpr const char* LigneIgnoreeRemplacement = "Impossible de modifier une ligne ignorée !";

void AjouterComplement(TLigneTravail& L, bool RetirerLibelle) {
  std::string complement = L.LibCplt;
  // Removes the label from the complement so that it isn't repeated: "LOYER" with the complement
  // "LOYER MARS" leaves " MARS" to add. The line's own LibCplt is not changed.
  if (RetirerLibelle) RemplacerTexte(complement, L.LibM, true, true, "");
  L.LibM = L.LibM + " " + complement;
}

}  // namespace

// For a single line the complement is added whole, even if it repeats the label;
// AjouterTousLibellesComplementaires removes the repetition first.
std::string TSaisieReleve::AjouterLibelleComplementaire(int32_t Lot, int32_t Ord) {
  TLigneTravail l;
  if (!LireLigne(Lot, Ord, l)) return "";
  if (l.NatM == NatureLigne::Ignoree) return LigneIgnoreeComplement;
  AjouterComplement(l, false);
  EcrireLigneTravail(l, false);
  return "";
}

void TSaisieReleve::AjouterTousLibellesComplementaires() {
  for (TLigneTravail l : Lignes()) {
    if (l.NatM == NatureLigne::Ignoree) continue;
    AjouterComplement(l, true);
    EcrireLigneTravail(l, false);
  }
}

std::string TSaisieReleve::RemplacerParLibelleComplementaire(int32_t Lot, int32_t Ord) {
  TLigneTravail l;
  if (!LireLigne(Lot, Ord, l)) return "";
  if (l.NatM == NatureLigne::Ignoree) return LigneIgnoreeRemplacement;
  // An empty complement would wipe out the label, so the line is left as it is.
  if (l.LibCplt.empty()) return "";
  l.LibM = l.LibCplt;
  EcrireLigneTravail(l, false);
  return "";
}

void TSaisieReleve::RemplacerTousParLibellesComplementaires() {
  // The version for all lines passes over ignored lines and empty complements without a message.
  for (TLigneTravail l : Lignes()) {
    if (l.NatM == NatureLigne::Ignoree || l.LibCplt.empty()) continue;
    l.LibM = l.LibCplt;
    EcrireLigneTravail(l, false);
  }
}

// Two modes in one loop. In search mode nothing is written and the result lists the labels as they
// would become; in replace mode the table is updated and the result stays empty.
std::vector<std::string> TSaisieReleve::RechercherRemplacer(const TRechercheLibelles& R,
                                                            const std::function<bool(const std::string&, const std::string&)>& Confirmer) {
  std::vector<std::string> trouves;
  for (const TLigneTravail& l : Lignes()) {
    std::string nouveau = l.LibM;
    // Here the whole label must equal the search text, not just one word inside it.
    if (R.MotEntierUniquement) {
      if (nouveau == R.TextARechercher || (!R.AvecCasse && UpperCase(nouveau) == UpperCase(R.TextARechercher)))
        nouveau = R.TextARemplacer;
    } else {
      RemplacerTexte(nouveau, R.TextARechercher, R.AvecCasse, true, R.TextARemplacer);
    }
    if (nouveau == l.LibM) continue;
    if (!R.ActionRemplacer) {
      trouves.push_back(nouveau);
      continue;
    }
    // Refusing one line skips that line only. If confirmation is asked for but no function is
    // supplied, the replacement goes ahead.
    if (R.AvecConfirmation && Confirmer && !Confirmer(l.LibM, nouveau)) continue;
    KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE TMP_KEL SET TMP_LIBM = %s WHERE (TMP_LOT = %d) AND (TMP_ORD = %d)", Lit(nouveau), l.Lot,
                                           l.Ord));
  }
  return trouves;
}

// Makes one row of text per line, with ";" after each field but the last, as in the heading.
// AvecIntitule must add its column to both the heading and the rows, or the columns would shift.
std::string TSaisieReleve::TexteReleve(bool AvecIntitule, const std::vector<TLigneTravail>& Lignes) const {
  const auto champ = [](std::string T) {
    // Line breaks and tabs become spaces, since a label on two lines would cut the row in two.
    T = StringReplace(T, "\r\n", " ", rfReplaceAll);
    return StringReplace(T, "\t", " ", rfReplaceAll) + ";";
  };
  // A zero amount is left blank, so a line shows a figure only on its own side.
  const auto montant = [](Currency C) { return C == Currency() ? std::string() : CurrToStr(C); };
  std::string texte = std::string("Journal;Compte bancaire;Date;Pièce;Compte;") + (AvecIntitule ? "intitulé;" : "") +
                      "Libellé;Dépense;Recette;Relevé;Libellé complémentaire";
  for (const TLigneTravail& l : Lignes) {
    std::string ligne = champ(Journal) + champ(CompteBanque) + champ(l.DatM > 0 ? DateToStr(l.DatM) : "") + champ(l.PieM) + champ(l.Cpt);
    if (AvecIntitule) ligne += champ(l.CptLib);
    ligne += champ(l.LibM) + champ(montant(l.DebM)) + champ(montant(l.CreM)) + champ(montant(l.MtOri));
    ligne += StringReplace(StringReplace(l.LibCplt, "\r\n", " ", rfReplaceAll), "\t", " ", rfReplaceAll);
    texte += "\r\n" + ligne;
  }
  return texte;
}

}  // namespace kel

// Lettering (see the header). The writer follows one path for every operation: the lines are written by blocks
// of 50 codes, then the N+1 mark of the group is set, then a partial group that balances becomes a full
// lettering, and an unlettering dissolves what it leaves of the account's partial groups. Every statement is
// built twice when the web copy is connected: for the dossier, and for the copy with its line conditions on
// LE_CODE_MDB and its Booleans as 0 and 1.
#include "accounting/Lettrage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "accounting/BaseDossier.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/Fields.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using comptabilite::AliasDossier;
// Upper bound on the OR terms of one line condition. 120 lines are written by three statements, of
// 50, 50 and 20 codes.
constexpr size_t LignesParCondition = 50;
// Upper bound on the account codes of one IN list. 320 accounts give three conditions, of 150, 150
// and 20 codes.
constexpr size_t ComptesParBloc = 150;
// The year and month come from the entry and the day from the line, so a query that uses this text
// must join ECRITURE to LIGNE_ECRITURE.
const char* const DateLigne = "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)";

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

std::string Texte(const std::string& Valeur) { return Jet().Texte(Valeur); }
std::string Booleen(bool Valeur, bool Web) { return TEcrituresLettrage::Booleen(Valeur, Web); }
// Year, month and day are passed as separate numbers, as in DATESERIAL(2024, 3, 15), so the query
// does not depend on a regional date format.
std::string DateSerial(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

// One set of services for the whole program, built on first use. DefinirServicesLettrage replaces
// it as a whole, and the operations take a copy of it when they need a service.
TServicesLettrage& Services() {
  static TServicesLettrage services;
  return services;
}

// The line codes of Lignes by groups of 50, in the dictionary's order.
std::vector<std::vector<int32_t>> GroupesLignes(const TDictionnaireLeCodeDateLet& Lignes) {
  std::vector<std::vector<int32_t>> groupes;
  for (const auto& [code, date] : Lignes) {
    // A group is opened only when there is a code to put in it, so no group is ever empty. An
    // empty dictionary gives no group at all, and the loops over the result then write nothing.
    if (groupes.empty() || groupes.back().size() == LignesParCondition) groupes.emplace_back();
    groupes.back().push_back(code);
  }
  return groupes;
}

// "(LE_CODE = 1) OR (LE_CODE = 2)", on LE_CODE_MDB in the web copy.
std::string ConditionLignes(const std::vector<int32_t>& Codes, bool Web) {
  // The terms are joined by OR without outer parentheses. The result can stand alone after WHERE,
  // but it must be wrapped before it is combined with an AND, as EcrireLettrage does for the
  // payment notice.
  std::string condition;
  for (int32_t code : Codes)
    condition += (condition.empty() ? "" : " OR ") + Format(Web ? "(LE_CODE_MDB = %d)" : "(LE_CODE = %d)", code);
  return condition;
}

using TEcritures = TEcrituresLettrage;

// What the writer needs to know of one partial group of the account, read from its lines as stored.
struct TGroupePartiel {
  int32_t NbLignes = 0;
  Currency Solde;              // debit minus credit
  TDateTime DateMax = 0;       // latest line date
  bool ApresExercice = false;  // a line dated after the end of exercise N
  bool MarqueNP1 = false;      // a line flagged LE_LETP1
};

// The partial groups of the account (codes not empty), or only the one of Code when it is given.
std::map<std::string, TGroupePartiel> GroupesPartiels(const std::string& Compte, const std::string& Code = "") {
  std::string requete =
      "SELECT LE_LET, LE_LETP1, LE_DEB_PIV, LE_CRE_PIV, ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN "
      "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.CPT_CODE = " +
      Texte(Compte) + ") AND (LE_LET_PARTIEL = TRUE) AND ";
  // LE_LET is tested as well as the partial flag, so flagged lines with no code are not gathered
  // into a group under the empty code.
  requete += Code.empty() ? std::string("(LE_LET <> \"\")") : "(LE_LET = " + Texte(Code) + ")";
  std::map<std::string, TGroupePartiel> groupes;
  const TDateTime finExercice = FinExercice();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, requete);
  for (q->First(); !q->Eof(); q->Next()) {
    TGroupePartiel& g = groupes[q->FieldByName("LE_LET").AsString()];
    ++g.NbLignes;
    // With a debit of 100 and credits of 60 and 40, the balance goes 100, 40, 0. Zero is what
    // EcrireLettrage takes as the sign of a complete group.
    g.Solde += q->FieldByName("LE_DEB_PIV").AsCurrency() - q->FieldByName("LE_CRE_PIV").AsCurrency();
    TDateTime date = 0;
    // A line whose year, month and day form no valid date still counts in the number of lines and
    // in the balance. It only has no say in the latest date and the exercise test.
    if (TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                      q->FieldByName("LE_JOUR").AsInteger(), date)) {
      g.DateMax = std::max(g.DateMax, date);
      if (date > finExercice) g.ApresExercice = true;
    }
    if (q->FieldByName("LE_LETP1").AsBoolean()) g.MarqueNP1 = true;
  }
  return groupes;
}

// The updates go straight to the database by SQL, so an open lines table would otherwise keep
// showing the former codes. A closed table is left alone.
void RafraichirLignes() {
  if (TKELTable* lignes = DataModuleBDDCompta().TableLIGNE_ECRITURE(); lignes != nullptr && lignes->Active())
    KELBdd::RafraichirTables({lignes});
}

// A lettering setting of the dossier: from the data module's settings row when it has the column, else from
// the dossier's first settings table, which older dossiers still hold; empty when neither has it.
std::string ParametreLettrage(const std::string& Colonne) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  // Once the column exists here, its answer is final: an empty settings table gives an empty text
  // and the older table is not consulted.
  if (parametre.FindField(Colonne) != nullptr) return parametre.IsEmpty() ? std::string() : parametre.FieldByName(Colonne).AsString();
  try {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, "SELECT " + Colonne + " FROM PARAMETRE");
    return q->Eof() ? std::string() : q->FieldByName(Colonne).AsString();
  } catch (const std::exception&) {
    // A query that fails, as it does when the older table lacks the column too, counts as a
    // setting without a value, so callers need no handling of their own.
    return "";
  }
}

// "(CPT_CODE = ...)" qualified by Prefixe.
std::string Colonne(const std::string& Prefixe) { return (Prefixe.empty() ? std::string() : Prefixe + ".") + "CPT_CODE"; }

}  // namespace

// ---- Statements of one operation ----------------------------------------------------------------------------

TEcrituresLettrage::TEcrituresLettrage() {
  // The dossier's transaction is always opened, and the web copy's only when the copy is
  // connected. FWeb is set in that case alone, and Executer relies on it to decide whether a
  // second statement is sent.
  TDataModuleBDDCompta& module = DataModuleBDDCompta();
  FDossier = std::make_unique<TTransactionEcriture>(module.DatabaseD_COMPTA());
  if (DossierWebConnecte(false)) {
    FWeb = &module.MySQLDataBaseDB_D_COMPTA();
    FTransactionWeb = std::make_unique<TTransactionEcriture>(*FWeb);
  }
}

TEcrituresLettrage::~TEcrituresLettrage() = default;

// Sql is called once per database, because the two texts differ in their Booleans and line codes.
// The dossier comes first, so an exception there leaves the copy's statement unsent.
// DossierSeulement skips the copy.
void TEcrituresLettrage::Executer(const std::function<std::string(bool Web)>& Sql, bool DossierSeulement) {
  KELBdd::ExecuterSQL(AliasDossier, Sql(false));
  if (FWeb != nullptr && !DossierSeulement) KELBdd::ExecuterSQL(*FWeb, Sql(true));
}

// The dossier is validated before the copy, so an exception from the first leaves the second
// unvalidated. Callers must reach this call after their last statement.
void TEcrituresLettrage::Valider() {
  FDossier->Valider();
  if (FTransactionWeb) FTransactionWeb->Valider();
}

std::string TEcrituresLettrage::Booleen(bool Valeur, bool Web) {
  return Web ? (Valeur ? "1" : "0") : KELValSQLJet::Instance().Booleen(Valeur);
}

// ---- Free routines --------------------------------------------------------------------------------------------

void DefinirServicesLettrage(TServicesLettrage Valeur) { Services() = std::move(Valeur); }
TServicesLettrage ServicesLettrageEnCours() { return Services(); }

std::string LettrageSuivant(const std::string& Code) {
  // The length is counted in characters, not bytes, and a longer code is refused rather than cut.
  if (utf8::Longueur(Code) > 4) throw EGestion("Le numéro de lettrage doit avoir entre 0 et 4 caractères !");
  std::string code = UpperCase(Code);
  if (code.empty() || code == "ZZZZ") return "A";
  // Works like an odometer from the right: each trailing Z turns to A and carries to the letter
  // before it. "AB" gives "AC" and "AZ" gives "BA".
  size_t i = code.size();
  while (i > 0 && code[i - 1] == 'Z') code[--i] = 'A';
  // The carry went past the first letter, so the code grows by one: "ZZ" has become "AA" and is
  // returned as "AAA". "ZZZZ" was handled above, which keeps the result within four letters.
  if (i == 0) return "A" + code;
  code[i - 1] = static_cast<char>(code[i - 1] + 1);
  return code;
}

// Reads a date that may arrive as a date or as text, without its time of day. Null or unreadable
// content gives 0, which loses against a real date when the caller takes the maximum.
TDateTime DateLigneLue(const TField& Champ) {
  if (Champ.IsNull()) return 0;
  if (Champ.DataType() == ftDate || Champ.DataType() == ftDateTime) return std::floor(Champ.AsDateTime());
  const std::string t = Trim(Champ.AsString());
  TDateTime d = 0;
  int32_t a = 0, m = 0, j = 0;
  // Accepts text that starts with year-month-day, such as "2024-03-15 00:00:00": the pieces are
  // taken at positions 0, 5 and 8, and what follows the tenth character is ignored. Other texts go
  // to the general date conversion below.
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && TryStrToInt(t.substr(0, 4), a) && TryStrToInt(t.substr(5, 2), m) &&
      TryStrToInt(t.substr(8, 2), j) && TryEncodeDate(a, m, j, d))
    return d;
  if (TryStrToDate(t, d)) return std::floor(d);
  return 0;
}

TDateTime DateLettrageLignes(const TDictionnaireLeCodeDateLet& Lignes) { return DateLettrageLignes(Lignes, std::floor(Now())); }

TDateTime DateLettrageLignes(const TDictionnaireLeCodeDateLet& Lignes, TDateTime Aujourdhui) {
  // With the setting at "J" the lettering takes today's date, up to one day past the end given for
  // N+1. If that end is 31 December 2025, 1 January 2026 still gives today, while 2 January falls
  // through to the date of the lines.
  if (ParametreLettrage("PAR_CONTR_DATE") == "J" && Aujourdhui <= FinExerciceNPlus(1) + 1)
    return Aujourdhui;
  TDateTime resultat = 0;
  // The codes are queried in groups of 50 and the latest date over the groups is kept. An empty
  // dictionary runs no query and gives 0.
  for (const std::vector<int32_t>& groupe : GroupesLignes(Lignes)) {
    std::string codes;
    for (int32_t c : groupe) codes += (codes.empty() ? "" : ",") + std::to_string(c);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier,
        "SELECT MAX(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)) AS DATE_LET FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
        "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LE_CODE IN (" + codes + ")");
    if (!q->IsEmpty()) resultat = std::max(resultat, DateLigneLue(q->FieldByName("DATE_LET")));
  }
  return resultat;
}

void SupprimerLettragesPartielsDossier() {
  TEcritures ecritures;
  KELBdd::ExecuterSQL(AliasDossier,
                      "UPDATE LIGNE_ECRITURE SET LE_LET = \"\", LE_LET_PARTIEL = FALSE, LE_LETP1 = FALSE WHERE "
                      "(LE_LET_PARTIEL = TRUE)");
  ecritures.Valider();
  // The copy whatever its publication mode: the partial letterings go there as well.
  if (DossierWebConnecte(true)) {
    // This statement runs directly on the copy, after the dossier's own update has been validated,
    // so a failure of the dossier's update leaves the copy as it was.
    TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
    KELBdd::ExecuterSQL(web, Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"\", LE_LET_PARTIEL = %d, LE_LETP1 = %d WHERE "
                                    "(LE_LET_PARTIEL = %d)",
                                    0, 0, 1));
  }
}

// ---- Construction ----------------------------------------------------------------------------------------------

TLettrage::TLettrage(std::string Compte, Currency SeuilTolerance, int32_t CodeContrep, TDateTime DateFinLettrage)
    : FCptCode(std::move(Compte)), FSeuil(SeuilTolerance), FCodeContrepartie(CodeContrep), FDateFin(DateFinLettrage) {}

TLettrage::TLettrage(const TFourchettes& FourCompte, Currency SeuilTolerance, int32_t CodeContrep,
                     TDateTime DateFinLettrage)
    : FFourchetteDeComptes(true),
      FFourchettes(FourCompte),
      FSeuil(SeuilTolerance),
      FCodeContrepartie(CodeContrep),
      FDateFin(DateFinLettrage),
      FListeLettrage(true) {
  // The list is built with the end date in its condition, so FDateFin must be initialised before
  // this call.
  ConstruireListeNP1();
}

TLettrage::TLettrage(const std::vector<std::string>* ListeComptes, const TFourchettes& FourCompte,
                     Currency SeuilTolerance, int32_t CodeContrep, TDateTime DateFinLettrage)
    : FFourchettes(FourCompte),
      FSeuil(SeuilTolerance),
      FCodeContrepartie(CodeContrep),
      ListeCompte(ListeComptes),
      FDateFin(DateFinLettrage),
      FListeLettrage(true) {
  static const std::vector<std::string> aucun;
  // A list that is not null is what marks this mode for ConditionComptes and ConditionsSelection,
  // so a null argument is replaced by a shared empty list. Only the pointer is kept: the caller's
  // vector must outlive this object.
  if (ListeCompte == nullptr) ListeCompte = &aucun;
  // One range with a lower bound is enough to turn the range mode on. The list and the ranges then
  // both select accounts, and the N+1 lines are read only in that case.
  FFourchetteDeComptes = std::any_of(FFourchettes.begin(), FFourchettes.end(),
                                     [](const TFourchette& F) { return !F.Deb.empty(); });
  if (FFourchetteDeComptes) ConstruireListeNP1();
}

TLettrage::~TLettrage() = default;

// Reads once the codes of all lines dated after exercise N on letterable accounts, whatever the
// ranges. EcrireLettrage can then decide the N+1 mark by looking codes up instead of querying for
// each group.
void TLettrage::ConstruireListeNP1() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT LIGNE_ECRITURE.LE_CODE FROM COMPTE INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
      "LIGNE_ECRITURE.ECR_CODE) ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE WHERE (COMPTE.CPT_LETTRABLE <> \"N\") AND "
      "(DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) > " + DateSerial(FinExercice()) + ") " + ConditionDateFin());
  for (q->First(); !q->Eof(); q->Next()) ListeLE_NP1.insert(q->FieldByName("LE_CODE").AsInteger());
}

// ---- Selection --------------------------------------------------------------------------------------------------

std::string TLettrage::ConditionComptes(const std::string& Prefixe) const {
  const std::string colonne = Colonne(Prefixe);
  if (FFourchetteDeComptes) {
    std::string condition;
    // The ranges are joined by OR and wrapped in one pair of parentheses, so that the result can
    // be followed by AND. BETWEEN includes both bounds.
    for (const TFourchette& plageComptes : FFourchettes) {
      const TFourchette* f = &plageComptes;
      // A range left empty matches no account.
      const std::string plage = f->Deb.empty() ? std::string("(1 = 0)")
                                               : "(" + colonne + " BETWEEN " + Texte(f->Deb) + " AND " + Texte(f->Fin) + ")";
      condition += (condition.empty() ? "" : " OR ") + plage;
    }
    return "(" + condition + ")";
  }
  // In list mode without ranges there is no single condition: ConditionsSelection builds the IN
  // lists itself.
  if (ListeCompte != nullptr) return "";
  if (FCptCode.empty()) throw Exception("Aucun compte n'a été indiqué !");
  return "(" + colonne + " = " + Texte(FCptCode) + ")";
}

// The text begins with AND, so it can only follow an existing condition. A zero date means no
// limit, and lines dated on the end date itself are kept.
std::string TLettrage::ConditionDateFin() const {
  if (FDateFin == 0) return "";
  return std::string("AND (") + DateLigne + " <= " + DateSerial(FDateFin) + ")";
}

// Gives one condition per statement to run, and the caller must loop over them all. The blocks of
// the list come first, then the ranges. An empty list without ranges gives no condition, so
// nothing is updated.
std::vector<std::string> TLettrage::ConditionsSelection(const std::string& Prefixe) const {
  std::vector<std::string> conditions;
  if (ListeCompte != nullptr) {
    for (size_t i = 0; i < ListeCompte->size(); i += ComptesParBloc) {
      std::string codes;
      for (size_t j = i; j < std::min(ListeCompte->size(), i + ComptesParBloc); ++j)
        codes += (codes.empty() ? "" : ", ") + Texte((*ListeCompte)[j]);
      conditions.push_back("(" + Colonne(Prefixe) + " IN (" + codes + "))");
    }
  }
  if (AConditionComptes()) conditions.push_back(ConditionComptes(Prefixe));
  return conditions;
}

// Turns a list such as "A; B;;C" into an IN test on A, B and C: codes are trimmed and blank
// elements skipped. An empty result means no group was named, and DelettrerGroupe then stops
// before any statement is built.
std::string TLettrage::ConditionGroupes(const std::string& Groupe) {
  std::string codes;
  for (std::string reste = Groupe; !reste.empty();) {
    const std::string code = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
    if (!code.empty()) codes += (codes.empty() ? "" : ", ") + Texte(code);
  }
  return codes.empty() ? std::string() : "(LE_LET IN (" + codes + "))";
}

// Moves the shared account table to this account and returns it positioned there. The caller must
// use it before anything else moves the table.
TKELTable& TLettrage::LigneCompte() const {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (!comptes.FindKey({Variant(FCptCode)})) throw EGestion(Format("Compte \"%s\" non trouvé !", FCptCode.c_str()));
  return comptes;
}

void TLettrage::VerifierCompteLettrable() const {
  // An object made for ranges or a list has no account of its own, so there is nothing to check.
  if (FCptCode.empty()) return;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // As the line queries compare (CPT_LETTRABLE <> "N"): an account without a flag has none of its lines read,
  // so it is no more letterable here than one marked "N".
  if (!comptes.FindKey({Variant(FCptCode)}) || comptes.FieldByName("CPT_LETTRABLE").IsNull() ||
      comptes.FieldByName("CPT_LETTRABLE").AsString() == "N")
    throw EGestion(Format("Compte %s non trouvé ou non lettrable", FCptCode.c_str()));
}

void TLettrage::AjouterGroupe(const std::string& Compte, TListeALettrer Groupe) {
  ListeLettrage.emplace_back(Compte, std::move(Groupe));
}

// Reading the setting also creates the VAT table the first time it is found on. A true result
// therefore guarantees that FTableTVAEncDec exists, which AffecterTVA relies on.
bool TLettrage::AffecterTVAEncDec() {
  if (FAffecterTVAEncDec && !FTableTVAEncDec) CreerTableTVAEncDec();
  return FAffecterTVAEncDec;
}

void TLettrage::CreerTableTVAEncDec() { FTableTVAEncDec = std::make_unique<TTableTVAEncDec>(); }

void TLettrage::AjouterLigneTVA(const TLigneTVAEncDec& Ligne) {
  if (!FTableTVAEncDec) CreerTableTVAEncDec();
  // emplace keeps the first line stored under a code; a second one with the same LECODE is
  // ignored.
  FTableTVAEncDec->emplace(Ligne.LECODE, Ligne);
}

// ---- Codes -------------------------------------------------------------------------------------------------------

std::string TLettrage::DernierLettrage() const { return LigneCompte().FieldByName("CPT_DER_LET").AsString(); }

// Stores the new code on the account before any line carries it, so the next call starts from it.
// Only the dossier's account is changed here; EcrireLettrage updates the web copy's.
std::string TLettrage::IncDernierLettrage() {
  TKELTable& comptes = LigneCompte();
  const std::string code = LettrageSuivant(comptes.FieldByName("CPT_DER_LET").AsString());
  KELBdd::EditerEnreg(comptes);
  comptes.FieldByName("CPT_DER_LET").SetAsString(code);
  comptes.FieldByName("CPT_NIV_REL").SetAsInteger(0);
  KELBdd::ValiderOuAnnulerEnreg(comptes);
  return code;
}

// ---- Public writes -------------------------------------------------------------------------------------------

std::string TLettrage::LettrerLignes(const TDictionnaireLeCodeDateLet& Lignes, Currency SommeContrepartie) {
  // A working copy, because Contrepartie adds the counterpart line to the group and the caller's
  // dictionary must stay as it was.
  TDictionnaireLeCodeDateLet lignes = Lignes;
  // The counterpart entry must be stored (its line code known) before the group is written: a write block in
  // progress is ended first and started again once the lettering is done, whatever way it ends.
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  const bool reprendreBloc = SommeContrepartie != Currency() && base.Moteur() != nullptr &&
                             base.Moteur()->BlocTransactionnelActif();
  if (reprendreBloc) base.FinBlocTransactionnel();
  struct TReprise {
    TKELDataBase& Base;
    bool Actif;
    ~TReprise() {
      if (Actif) Base.DebutBlocTransactionnel(false);
    }
  } reprise{base, reprendreBloc};

  // Declared after reprise, hence destroyed before it: these transactions are released before the
  // write block is started again, on an exception too.
  TEcritures ecritures;
  // The counterpart is posted before a code is taken, so a refused posting does not use up a
  // lettering code.
  if (SommeContrepartie != Currency()) Contrepartie(lignes, SommeContrepartie);
  const std::string code = IncDernierLettrage();
  const std::vector<std::string> aNotifier = EcrireLettrage(lignes, code, false, false, false);
  ecritures.Valider();
  NotifierPaiement(aNotifier);
  return code;
}

void TLettrage::LettrerLignesPartiel(const TDictionnaireLeCodeDateLet& Lignes, const std::string& CodeLettre) {
  TEcritures ecritures;
  // Without a code the lines open a new partial group under the next code. With one they join that
  // group, and CodeExistant then keeps the web copy's last code unchanged: adding to "AB" when the
  // last code is "AD" must not bring it back to "AB".
  const std::vector<std::string> aNotifier = CodeLettre.empty()
                                                 ? EcrireLettrage(Lignes, IncDernierLettrage(), true, false, false)
                                                 : EcrireLettrage(Lignes, CodeLettre, true, true, false);
  ecritures.Valider();
  NotifierPaiement(aNotifier);
}

void TLettrage::DelettrerLignes(const TDictionnaireLeCodeDateLet& Lignes) {
  TEcritures ecritures;
  EcrireLettrage(Lignes, "", false, false, true);
  ecritures.Valider();
}

void TLettrage::DelettrerLignePartiel(int32_t LeCode) {
  TEcritures ecritures;
  // The zero date has no effect, since an unlettering writes no date taken from its lines.
  EcrireLettrage({{LeCode, 0}}, "", false, false, true);
  ecritures.Valider();
}

void TLettrage::DelettrerGroupe(const std::string& Groupe, bool Rafraichir) {
  const std::string codes = ConditionGroupes(Groupe);
  // Without this exit the statement would end in a bare AND.
  if (codes.empty()) return;
  TEcritures ecritures;
  for (const std::string& comptes : ConditionsSelection("")) {
    ecritures.Executer([&](bool Web) {
      return "UPDATE LIGNE_ECRITURE SET LE_LET = \"\", LE_LET_PARTIEL = " + Booleen(false, Web) +
             ", LE_LETP1 = " + Booleen(false, Web) + ", LE_DATE_LET = " + Jet().LaDate(0) + " WHERE " + comptes +
             " AND " + codes;
    });
    if (Rafraichir) RafraichirLignes();
  }
  ecritures.Valider();
}

// ---- Counterpart entry ------------------------------------------------------------------------------------

void TLettrage::Contrepartie(TDictionnaireLeCodeDateLet& Lignes, Currency Somme) {
  const TServicesLettrage services = Services();
  if (!services.PosterContrepartie)
    throw EGestion("Contrepartie de lettrage automatique impossible : aucun générateur d'écritures !");
  // Computed before the counterpart joins the group, so the counterpart entry takes its date from
  // the lines it balances, or today's under the "J" setting.
  const TDateTime date = DateLettrageLignes(Lignes);
  TContrepartieLettrage c;
  DecodeDate(date, c.Annee, c.Mois, c.Jour);
  const auto texte = [](const char* Champ) { return ParametreLettrage(Champ); };
  c.Journal = texte("PAR_CONTR_JNL");
  c.Compte = FCptCode;
  // The sign of the amount chooses the account: 25.00 takes PAR_CPT_ECART_DEB and -25.00 takes
  // PAR_CPT_ECART_CRE. LettrerLignes does not come here with zero.
  c.CompteEcart = Somme >= Currency() ? texte("PAR_CPT_ECART_DEB") : texte("PAR_CPT_ECART_CRE");
  c.Montant = Somme;
  const int32_t code = services.PosterContrepartie(c);
  // The posted line joins the group under its new code, so it receives the same lettering as the
  // lines it balances.
  Lignes[code] = date;
  FCodeContrepartie = code;
}

// ---- The writer ----------------------------------------------------------------------------------------------

std::vector<std::string> TLettrage::EcrireLettrage(const TDictionnaireLeCodeDateLet& Lignes, const std::string& Code,
                                                  bool Partiel, bool CodeExistant, bool Delettrage) {
  if (Lignes.empty()) return {};
  // The lines table is refreshed whatever the way out.
  struct TRafraichir {
    ~TRafraichir() {
      // A destructor does not let exceptions out by default: one that escaped here would end the
      // program.
      try {
        RafraichirLignes();
      } catch (...) {
        // The write's own error, if any, is the one the caller must see.
      }
    }
  } rafraichir;
  TEcritures ecritures;

  // The arguments describe three cases: a full lettering (a code, not partial), a partial one, and
  // an unlettering (empty code). Only the full one writes a lettering date at this stage.
  const bool complet = !Partiel && !Code.empty();
  TDateTime dateLettrage = 0;
  for (const auto& [leCode, date] : Lignes) dateLettrage = std::max(dateLettrage, date);
  const std::vector<std::vector<int32_t>> groupes = GroupesLignes(Lignes);

  if (!Partiel || FAutoriserGenerationTVAEncDec) AffecterTVA(Lignes);

  for (const std::vector<int32_t>& groupe : groupes) {
    ecritures.Executer([&](bool Web) {
      std::string set = "LE_LET = " + Texte(Code) + ", LE_LET_PARTIEL = " + Booleen(Partiel, Web);
      if (complet) set += ", LE_DATE_LET = " + Jet().LaDate(dateLettrage);
      // An unlettering clears all four lettering columns of the lines, so no N+1 mark or date is
      // left on a line without a code.
      if (Code.empty()) set += ", LE_LETP1 = " + Booleen(false, Web) + ", LE_DATE_LET = " + Jet().LaDate(0);
      return "UPDATE LIGNE_ECRITURE SET " + set + " WHERE " + ConditionLignes(groupe, Web);
    });
    // IncDernierLettrage has already set this code on the dossier's account, so only the copy is
    // updated here. An unlettering or an existing code must not change it.
    if (ecritures.Web() && !Code.empty() && !CodeExistant)
      KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                          "UPDATE COMPTE SET CPT_DER_LET = " + Texte(Code) + " WHERE (CPT_CODE = " + Texte(FCptCode) + ")");
  }

  // N+1 mark: the group holds a line after the end of exercise N (and not after the end date when set).
  bool np1 = false;
  if (FFourchetteDeComptes) {
    for (const auto& [leCode, date] : Lignes) np1 = np1 || ListeLE_NP1.count(leCode) > 0;
  } else if (!Code.empty()) {
    // The lines already carry the code at this point, so the count also covers those that joined a
    // partial group earlier and are not in Lignes. For an unlettering, the columns were cleared
    // above and no query is needed.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, "SELECT COUNT(*) AS NB FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                      "LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.CPT_CODE = " + Texte(FCptCode) +
                          ") AND (LE_LET = " + Texte(Code) + ") AND (" + DateLigne + " > " +
                          DateSerial(FinExercice()) + ") " + ConditionDateFin());
    np1 = !q->IsEmpty() && q->FieldByName("NB").AsInteger() > 0;
  }
  if (np1) {
    if (Partiel) {
      // The mark belongs to the whole partial group, so it is set by account and code. Marking
      // only Lignes would miss the lines lettered before.
      ecritures.Executer([&](bool Web) {
        return "UPDATE LIGNE_ECRITURE SET LE_LETP1 = " + Booleen(true, Web) + " WHERE (CPT_CODE = " + Texte(FCptCode) +
               ") AND (LE_LET = " + Texte(Code) + ")";
      });
    } else {
      for (const std::vector<int32_t>& groupe : groupes)
        ecritures.Executer([&](bool Web) {
          // In range mode an unlettering can also get here, since the N+1 list is looked up by
          // line code alone. The empty code then writes the flag as false.
          return "UPDATE LIGNE_ECRITURE SET LE_LETP1 = " + Booleen(!Code.empty(), Web) + " WHERE " +
                 ConditionLignes(groupe, Web);
        });
    }
  }

  // Closes a partial group: the partial flag goes and the date is set on all lines of the account
  // that carry the letter, not only those of this call.
  const auto completer = [&](const std::string& Lettre, TDateTime Date) {
    ecritures.Executer([&](bool Web) {
      return "UPDATE LIGNE_ECRITURE SET LE_LET_PARTIEL = " + Booleen(false, Web) + ", LE_DATE_LET = " +
             Jet().LaDate(Date) + " WHERE (CPT_CODE = " + Texte(FCptCode) + ") AND (LE_LET = " + Texte(Lettre) + ")";
    });
  };

  // A partial group that now balances, with two lines at least, becomes a full lettering.
  if (Partiel) {
    // Read back after the update, so the group includes the lines just added. With 100 debit and
    // 60 credit already in it, a credit of 40 gives three lines and a zero balance: the group
    // becomes full, dated by its latest line.
    const auto partiels = GroupesPartiels(FCptCode, Code);
    if (auto it = partiels.find(Code); it != partiels.end() && it->second.NbLignes >= 2 && it->second.Solde == Currency())
      completer(Code, it->second.DateMax);
  }

  // What an unlettering leaves of the account's partial groups.
  if (Code.empty() && LettragePartielAutorise()) {
    // A lettering needs two lines, so when one line of a pair is unlettered the other loses its
    // code as well.
    for (const auto& [lettre, g] : GroupesPartiels(FCptCode)) {
      if (g.NbLignes == 1)
        ecritures.Executer([&](bool Web) {
          return "UPDATE LIGNE_ECRITURE SET LE_LET = \"\", LE_LET_PARTIEL = " + Booleen(false, Web) + ", LE_LETP1 = " +
                 Booleen(false, Web) + ", LE_DATE_LET = " + Jet().LaDate(0) + " WHERE (CPT_CODE = " + Texte(FCptCode) +
                 ") AND (LE_LET = " + Texte(lettre) + ") AND (LE_LET_PARTIEL = " + Booleen(true, Web) + ")";
        });
    }
    // Read a second time because the pass above has just dissolved the groups of one line, which
    // must not be completed here.
    for (const auto& [lettre, g] : GroupesPartiels(FCptCode)) {
      // The line that justified the N+1 mark may be the one just removed. The mark is dropped when
      // no remaining line is dated after exercise N.
      if (g.MarqueNP1 && !g.ApresExercice)
        ecritures.Executer([&](bool Web) {
          return "UPDATE LIGNE_ECRITURE SET LE_LETP1 = " + Booleen(false, Web) + " WHERE (CPT_CODE = " +
                 Texte(FCptCode) + ") AND (LE_LET = " + Texte(lettre) + ") AND (LE_LET_PARTIEL = " +
                 Booleen(true, Web) + ")";
        });
      // Removing a line can also balance a group: 100 debit, 100 credit and 50 debit, without the
      // 50, leaves zero and becomes a full lettering.
      if (g.Solde == Currency()) completer(lettre, g.DateMax);
    }
  }
  ecritures.Valider();

  // The supplier invoices among the lines, for the platform once the lettering is stored.
  std::vector<std::string> aNotifier;
  // The conditions use LE_CODE, the dossier's line code, and are parenthesised for use inside a
  // larger query. The caller sends them only after its own Valider.
  if (!Delettrage && CategorieCompte(FCptCode) == 'F')
    for (const std::vector<int32_t>& groupe : groupes) aNotifier.push_back("(" + ConditionLignes(groupe, false) + ")");
  return aNotifier;
}

// The platform's refusal does not undo the lettering: it is shown as a warning.
void TLettrage::NotifierPaiement(const std::vector<std::string>& Conditions) {
  if (Conditions.empty()) return;
  const TServicesLettrage services = Services();
  // Without a registered service the lettering is complete as it stands and nothing is shown.
  if (!services.NotifierPaiementFactures) return;
  const std::string erreur = services.NotifierPaiementFactures(Conditions);
  if (!erreur.empty()) KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
}

// ---- VAT on receipts ------------------------------------------------------------------------------------------

// The invoice behind an opening line: its label "dd/mm/yyyy - JNL - text£¤..." names the archived line of the
// previous exercise (that journal, that day, the same amount on the same side, on the account, flagged N+1).
std::string TLettrage::FactureOuverture(const TLigneTVAEncDec& Ligne) const {
  std::string reste = Ligne.LIBELLE;
  // For "05/03/2023 - VE - text", the first cut gives the date "05/03/2023". The second, at the
  // next "- ", leaves " VE ", trimmed to the journal "VE".
  const size_t p1 = reste.find(" -");
  if (p1 == std::string::npos) return "";
  const std::string datePart = reste.substr(0, p1);
  reste = reste.substr(p1 + 2);
  const size_t p2 = reste.find("- ");
  std::string journal = Trim(p2 == std::string::npos ? reste : reste.substr(0, p2));
  // When no second dash ends the journal, the marker and what follows it would still be attached,
  // so the text is cut there.
  if (const size_t p3 = journal.find("£¤"); p3 != std::string::npos) journal = Trim(journal.substr(0, p3));
  std::vector<int> parties;
  std::string d = datePart;
  // Splits the date at each slash and stops when the text runs out. A piece that is not a number
  // counts as 0, and a date with fewer than three pieces, or one that does not exist, ends the
  // search with an empty result.
  while (!d.empty() || parties.size() < 3) {
    const std::string partie = KELChaine::ExtraireEltSyntaxical(d, '/');
    int n = 0;
    try {
      n = std::stoi(Trim(partie));
    } catch (...) {
      n = 0;
    }
    parties.push_back(n);
    if (d.empty()) break;
  }
  TDateTime date = 0;
  if (parties.size() < 3 || journal.empty() || !TryEncodeDate(parties[2], parties[1], parties[0], date)) return "";
  // The amount is sought on the side where the line carries it: a DEBIT of 0 and a CREDIT of 120
  // look for 120 in HLE_CRE_PIV.
  const Currency montant = Ligne.DEBIT + Ligne.CREDIT;
  const std::string colonne = Ligne.DEBIT != Currency() ? "HLE_DEB_PIV" : "HLE_CRE_PIV";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT HLE_CODE FROM HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = "
      "HISTO_LIGNE_ECRITURE.HE_CODE WHERE (HISTO_ECRITURE.JNL_CODE = " + Texte(journal) +
          ") AND (DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) = " + DateSerial(date) + ") AND (HISTO_LIGNE_ECRITURE.CPT_CODE = " +
          Texte(FCptCode) + ") AND (HLE_LETP1 = TRUE) AND (" + colonne + " = " + KELValSQL::Monnaie(montant) + ")");
  return q->IsEmpty() ? std::string() : q->FieldByName("HLE_CODE").AsString();
}

// Links settlements to invoices in the VAT table, in memory only. A link is made only when one
// side is a single line; with several invoices and several settlements nothing is assigned.
void TLettrage::AffecterTVA(const TDictionnaireLeCodeDateLet& Lignes) {
  if (!AffecterTVAEncDec()) return;
  std::vector<std::string> factures, reglements;
  for (const auto& [leCode, date] : Lignes) {
    auto it = FTableTVAEncDec->find(std::to_string(leCode));
    // A line without a VAT record takes no part in the matching. The table is keyed by the line
    // code as text, hence the conversion.
    if (it == FTableTVAEncDec->end()) continue;
    const TLigneTVAEncDec& l = it->second;
    if (l.JNLNATURE == 1 || l.JNLNATURE == 2) {
      factures.push_back(l.LECODE);
    } else if (l.JNLNATURE == 0) {
      // An opening line stands for an invoice of the previous exercise, so the archived line's
      // code is used in its place. If none is found the line is left out.
      if (const std::string f = FactureOuverture(l); !f.empty()) factures.push_back(f);
    } else if (l.JNLNATURE == 3) {
      reglements.push_back(l.LECODE);
    }
  }
  std::string listeFactures;
  for (const std::string& f : factures) listeFactures += (listeFactures.empty() ? "" : ";") + f;
  if (!factures.empty() && reglements.size() == 1) {
    // When generation is allowed, a settlement covering two or more invoices gets no link;
    // otherwise it receives all their codes, such as "101;102".
    if (FAutoriserGenerationTVAEncDec && factures.size() >= 2) return;
    TLigneTVAEncDec& r = (*FTableTVAEncDec)[reglements.front()];
    r.LECODEFACTURE = listeFactures;
    if (FAutoriserGenerationTVAEncDec) r.MULTIREGLT = true;
  } else if (factures.size() == 1 && reglements.size() >= 2) {
    // One invoice paid in several parts: each settlement points to it and is flagged as one of
    // several.
    for (const std::string& code : reglements) {
      TLigneTVAEncDec& r = (*FTableTVAEncDec)[code];
      r.LECODEFACTURE = factures.front();
      r.MULTIREGLT = true;
    }
  }
}

// ---- The automatic run ------------------------------------------------------------------------------------

void TLettrage::Lettrage() { VerifierCompteLettrable(); }

// Letters the waiting groups of the current account in the order they were added, and leaves those
// of other accounts in the list. The search starts again after each group, because erasing an
// element invalidates the iterators.
void TLettrage::LettrageContinu() {
  for (;;) {
    auto it = std::find_if(ListeLettrage.begin(), ListeLettrage.end(),
                           [&](const auto& Entree) { return Entree.first == FCptCode; });
    if (it == ListeLettrage.end()) return;
    // The group is taken out of the list before it is written, so a group whose write throws is
    // not lettered again by a later call.
    TListeALettrer groupe = std::move(it->second);
    ListeLettrage.erase(it);
    if (groupe.LettragePartiel)
      LettrerLignesPartiel(groupe.DictionaryLeCodeDate, groupe.LettrePartielActuelle);
    else
      LettrerLignes(groupe.DictionaryLeCodeDate, groupe.Valeur);
  }
}

}  // namespace kel

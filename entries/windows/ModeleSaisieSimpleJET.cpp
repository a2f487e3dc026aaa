// The simple-entry model on the dossier database (see the header).
#include "entries/windows/ModeleSaisieSimpleJET.h"

#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/windows/GestionGenerationEcritureSimple.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELNombres.h"

namespace kel {

namespace {

// Alias used by RequeteModele when a caller names none; here only the due-date plan read in
// RecupererEcheance passes another one.
const char* const BaseModele = "DB_D_COMPTA";

// The query comes back with its parameters still to bind: callers set them by name, then open it
// themselves or hand it to ChargerRequeteModele.
std::unique_ptr<TKELQuery> RequeteModele(const std::string& Sql, const char* Alias = BaseModele) {
  return KELBdd::CreerRequete(Alias, Sql, false);
}

// The query's rows and columns in a memory table of the caller.
std::unique_ptr<TMemTable> ChargerRequeteModele(TKELQuery& Q) {
  // The query is opened here, so its parameters must be bound before the call, as
  // CreerTableJournal does with LENDEMAIN.
  Q.Open();
  auto t = std::make_unique<TMemTable>();
  t->LoadFromDataSet(Q, mtcpoStructure);
  return t;
}

// A column absent from the table reads as an empty text instead of raising, so a caller cannot
// tell it from a blank value.
std::string TexteChampModele(TMemTable& T, const char* Champ) {
  const TField* f = T.FindField(Champ);
  return f ? f->AsString() : std::string();
}

// Tells by prefix whether an account can carry an HT line: 607100 passes through "6" and 471000
// through "471", while 401000 and 445660 match nothing and are refused.
bool EstCodeHT(const std::string& Code) {
  return CommencePar(Code, {"2", "6", "7", "467", "471", "472", "473", "474", "475", "4096", "4196"});
}

// Drops the rows the predicate refuses.
template <class F>
void GarderLignes(TMemTable& T, F&& Garde) {
  T.First();
  while (!T.Eof()) {
    // Delete leaves the cursor on the row that followed the deleted one, so Next is called only
    // after a kept row; calling it in both cases would skip a row untested.
    if (Garde(T)) T.Next();
    else T.Delete();
  }
  // Callers get the table back on its first remaining row rather than at its end.
  T.First();
}

// Columns cpt_code, tva_code, debit, credit (then montant_tva and lt_lib for a mask).
std::unique_ptr<TMemTable> TableLignesAV(bool Masque) {
  // Shared by the last-entry and mask readers, so that both return the same four leading columns;
  // the table is returned open and empty, ready for Append.
  auto t = std::make_unique<TMemTable>();
  t->FieldDefs().Add("cpt_code", ftString, 13);
  t->FieldDefs().Add("tva_code", ftString, 20);
  t->FieldDefs().Add("debit", ftCurrency);
  t->FieldDefs().Add("credit", ftCurrency);
  if (Masque) {
    t->FieldDefs().Add("montant_tva", ftCurrency);
    t->FieldDefs().Add("lt_lib", ftString, 100);
  }
  t->Open();
  return t;
}

// A mask amount is a text that may be a formula: only a plain amount is taken.
Currency MontantLigneMasque(const std::string& Texte) {
  Currency c;
  std::string s = Trim(Texte);
  // The conversion is given a decimal comma, so a stored "12.50" is tried as "12,50". A text that
  // TryStrToCurr refuses, such as a formula, gives zero and cannot be told from a real zero.
  for (char& ch : s)
    if (ch == '.') ch = ',';
  return TryStrToCurr(s, c) ? c : Currency();
}

}  // namespace

// ---- Tables ----------------------------------------------------------------------------------------------------

void TModeleSaisieSimpleJET::CreerTableJournal() {
  // The old table is freed before the new one is loaded: if the query raises, the pointer stays
  // null, and no TField or row of the previous table may be used after this point. The other three
  // table creations begin the same way.
  FTableJournal.reset();
  auto q = RequeteModele("SELECT JNL_CODE, JNL_LIB, JNL_NATURE, JNL_DER_ANNEE, JNL_DER_MOIS, JNL_DER_PIECE, JNL_TYPE, "
                   "JNL_CONTR_AUTO, JNL_CF0, JNL_DATE_BLOQ, JNL_GESTION_TVA, JNL_IVOLTA FROM JOURNAL "
                   "WHERE JNL_DATE_BLOQ IS NULL OR JNL_DATE_BLOQ < :LENDEMAIN");
  // A blocking date not after the end of N+1 (its day, whatever its time).
  q->ParamByName("LENDEMAIN").SetAsDateTime(static_cast<double>(static_cast<int64_t>(DateFinExerciceNP1())) + 1);
  FTableJournal = ChargerRequeteModele(*q);
  // The inherited method builds the indexes on the member table, so it has to run after the
  // assignment.
  TModeleSaisieSimple::CreerTableJournal();
}

// Loads the whole of COMPTE, with no filter on category or on cpt_interdit_saisie; that flag
// travels as a column so that it can be tested when an account is chosen.
void TModeleSaisieSimpleJET::CreerTableComptesTiers() {
  FTableComptesTiers.reset();
  auto q = RequeteModele("SELECT cpt_code, cpt_categ, cpt_lib, cpt_compte_ref, tva_code, cpt_interdit_saisie, cpt_pec_code "
                   "FROM COMPTE ORDER BY cpt_categ, cpt_lib");
  FTableComptesTiers = ChargerRequeteModele(*q);
  TModeleSaisieSimple::CreerTableComptesTiers();
}

void TModeleSaisieSimpleJET::CreerTableComptesHT() {
  FTableComptesHT.reset();
  // The prefixes are tested here rather than in the statement, whose pattern syntax differs between engines.
  auto q = RequeteModele("SELECT cpt_code, cpt_lib, tva_code, cpt_interdit_saisie, cpt_intra_comm FROM COMPTE "
                   "ORDER BY cpt_categ, cpt_lib");
  FTableComptesHT = ChargerRequeteModele(*q);
  // Rows are removed before the inherited method builds the indexes, which then cover only the
  // accounts kept.
  GarderLignes(*FTableComptesHT, [](TMemTable& t) { return EstCodeHT(TexteChampModele(t, "cpt_code")); });
  TModeleSaisieSimple::CreerTableComptesHT();
}

// The columns are declared by hand instead of copied from the query because date_validite_chaine
// is computed here. VAT codes whose accounts are closed to entry are left out of the table.
void TModeleSaisieSimpleJET::CreerTableTVA() {
  FTableTVA.reset();
  auto t = std::make_unique<TMemTable>();
  struct TChamp {
    const char* Nom;
    TFieldType Type;
    int Taille;
  };
  // Each name serves both as a column of the memory table and as the field looked up in the TVA
  // query below, so renaming one here also changes what is read.
  const TChamp champs[] = {{"date_validite_chaine", ftString, 255}, {"TVA_CODE", ftString, 16},
                           {"TVA_DATE_VALIDITE", ftDateTime, 0},    {"TVA_LIB", ftString, 32},
                           {"TVA_TAUX", ftFloat, 0},                {"TVA_CA3_DED", ftString, 4},
                           {"TVA_CA12_DED", ftString, 4},           {"TVA_CA3_COL", ftString, 4},
                           {"TVA_CA12_COL", ftString, 4},           {"TVA_CPT_DEDUCTIBLE", ftString, 13},
                           {"TVA_CPT_COLLECTEE", ftString, 13},     {"TVA_COL_OGBIC03", ftString, 32}};
  for (const auto& c : champs) t->FieldDefs().Add(c.Nom, c.Type, c.Taille);
  t->Open();

  // Codes of the accounts open to entry; a null CPT_INTERDIT_SAISIE counts as open. Loading them
  // once spares a query per VAT row.
  std::set<std::string> autorises;
  auto comptes = RequeteModele("SELECT CPT_CODE, CPT_INTERDIT_SAISIE FROM COMPTE");
  comptes->Open();
  for (comptes->First(); !comptes->Eof(); comptes->Next()) {
    const TField& interdit = comptes->FieldByName("CPT_INTERDIT_SAISIE");
    if (interdit.IsNull() || !interdit.AsBoolean()) autorises.insert(comptes->FieldByName("CPT_CODE").AsString());
  }
  // A blank account is accepted, so a VAT code with only one side filled in is judged on that side
  // alone.
  const auto accepte = [&](const std::string& Compte) { return Compte.empty() || autorises.count(Compte) > 0; };

  auto q = RequeteModele("SELECT * FROM TVA");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string collecte = Trim(q->FieldByName("TVA_CPT_COLLECTEE").AsString());
    const std::string deductible = Trim(q->FieldByName("TVA_CPT_DEDUCTIBLE").AsString());
    // Both accounts must be acceptable, or both must be "ONI". Collected 445710 open with a blank
    // deductible is kept; if 445710 is closed the row is dropped, even when the deductible account
    // is open.
    if (!(accepte(collecte) && accepte(deductible)) && !(collecte == "ONI" && deductible == "ONI")) continue;
    t->Append();
    for (const auto& c : champs) {
      // A column the query does not have, or a null value, is skipped, and the field of the new
      // row keeps its initial state.
      const TField* source = q->FindField(c.Nom);
      if (source && !source->IsNull()) t->FieldByName(c.Nom).SetValue(source->Value());
    }
    const TField& validite = q->FieldByName("TVA_DATE_VALIDITE");
    // The year-first text sorts in date order: 1 March 2024 gives "20240301". A null or zero date
    // leaves the text unset.
    if (!validite.IsNull() && validite.AsDateTime() != 0)
      t->FieldByName("date_validite_chaine").SetAsString(FormatDateTime("yyyymmdd", validite.AsDateTime()));
    t->Post();
  }
  // The member is assigned only once every row is in, so an exception in the loop leaves it null,
  // not half filled.
  FTableTVA = std::move(t);
  TModeleSaisieSimple::CreerTableTVA();
}

// ---- Accounts and masks ----------------------------------------------------------------------------------

void TModeleSaisieSimpleJET::AjouterCompte(const std::string& CptCode, const std::string& CptLib) {
  AjouterCompteDossier(CptCode, CptLib);
}

namespace {

// Reads one column of one account as trimmed text; an unknown account gives an empty text. Colonne
// is joined into the statement because a column name cannot be a bound parameter, so it must stay
// a literal of the code, whereas the account code is bound.
std::string ChampCompte(const std::string& CptCode, const char* Colonne) {
  auto q = RequeteModele(std::string("SELECT ") + Colonne + " FROM COMPTE WHERE CPT_CODE = :CPT");
  q->ParamByName("CPT").SetAsString(CptCode);
  q->Open();
  q->First();
  return q->Eof() ? std::string() : Trim(q->FieldByName(Colonne).AsString());
}

}  // namespace

// Offers the accounts and VAT codes of the last entry of the current third party as a starting
// point for a new one. It depends on the current rows of the third party and journal tables, so
// both must be positioned first.
std::unique_ptr<TMemTable> TModeleSaisieSimpleJET::RecupererDerniereEcritureAV() {
  auto t = TableLignesAV(false);
  int32_t ecr = 0;
  // An account with no last entry gives a text that is not a number, and the caller receives an
  // empty table rather than null.
  if (!TryStrToInt(ChampCompte(RecupererCodeCompteTiers(), "CPT_DER_ECR"), ecr)) return t;
  // The journal is tested as well as the entry code: if the account's last entry was posted on
  // another journal, no line comes back.
  auto q = RequeteModele("SELECT LE.CPT_CODE, LE.TVA_CODE FROM LIGNE_ECRITURE LE INNER JOIN ECRITURE E ON LE.ECR_CODE = "
                   "E.ECR_CODE WHERE E.ECR_CODE = :ECR AND E.JNL_CODE = :JNL AND LE.LE_ORDRE > 0 ORDER BY LE.LE_ORDRE");
  q->ParamByName("ECR").SetAsInteger(ecr);
  q->ParamByName("JNL").SetAsString(RecupererJournalEnCours());
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    // Accounts under 445 hold VAT in the French chart of accounts; their lines are skipped, while
    // the VAT code stays on the line it applies to. So 445660 is dropped and 607000 kept.
    if (compte.starts_with("445")) continue;
    t->Append();
    t->FieldByName("cpt_code").SetAsString(compte);
    t->FieldByName("tva_code").SetAsString(q->FieldByName("TVA_CODE").AsString());
    // Amounts are not carried over from the earlier entry: both sides start at zero.
    t->FieldByName("debit").SetAsCurrency(Currency());
    t->FieldByName("credit").SetAsCurrency(Currency());
    t->Post();
  }
  t->First();
  return t;
}

// Follows the current third party account to its entry type (CPT_ECR_TYPE) and returns that type's
// lines in order. An account without one gives an empty table.
std::unique_ptr<TMemTable> TModeleSaisieSimpleJET::RecupererMasqueSaisieAV() {
  auto t = TableLignesAV(true);
  auto q = RequeteModele("SELECT LT.LT_CPT, LT.LT_TVA_CODE, LT.LT_MONTANT, LT.LT_TVA_MONTANT, LT.LT_LIB FROM LIGNE_TYPE LT, "
                   "ECRITURE_TYPE ET, COMPTE C WHERE LT.ET_CODE = ET.ET_CODE AND ET.ET_CODE = C.CPT_ECR_TYPE AND "
                   "C.CPT_CODE = :CPT ORDER BY LT.LT_ORDRE, LT.LT_CODE");
  q->ParamByName("CPT").SetAsString(RecupererCodeCompteTiers());
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    t->Append();
    t->FieldByName("cpt_code").SetAsString(q->FieldByName("LT_CPT").AsString());
    t->FieldByName("tva_code").SetAsString(q->FieldByName("LT_TVA_CODE").AsString());
    // The mask holds a single amount, placed in debit whatever its side; credit is set to zero.
    t->FieldByName("debit").SetAsCurrency(MontantLigneMasque(q->FieldByName("LT_MONTANT").AsString()));
    t->FieldByName("credit").SetAsCurrency(Currency());
    const TField& tva = q->FieldByName("LT_TVA_MONTANT");
    t->FieldByName("montant_tva").SetAsCurrency(tva.IsNull() ? Currency() : Currency::DepuisDouble(tva.AsFloat()));
    t->FieldByName("lt_lib").SetAsString(q->FieldByName("LT_LIB").AsString());
    t->Post();
  }
  t->First();
  return t;
}

// ChercherCompte makes the account found the current row, and RecupererCodeCompteTiers then reads
// its code from there. A successful call therefore moves the third party table, which callers may
// notice.
std::string TModeleSaisieSimpleJET::RecupererLibelleMasqueSaisie(const std::string& CptLib) {
  try {
    ChercherCompte(*FTableComptesTiers, CptLib);
  } catch (const ECompteInvalide&) {
    // A name that matches no account is an ordinary case here: it has no mask, hence an empty
    // label.
    return {};
  }
  auto q = RequeteModele("SELECT ET.ET_LIB FROM ECRITURE_TYPE ET, COMPTE C WHERE ET.ET_MASQUE_SAISIE = :VRAI AND "
                   "ET.ET_CODE = C.CPT_ECR_TYPE AND C.CPT_CODE = :CPT");
  q->ParamByName("VRAI").SetAsBoolean(true);
  q->ParamByName("CPT").SetAsString(RecupererCodeCompteTiers());
  q->Open();
  q->First();
  return q->Eof() ? std::string() : q->FieldByName("ET_LIB").AsString();
}

// Only the first line of the plan is used, the one with the shortest delay: lines at 30 and 60
// give 30. A blank or unknown plan code returns the default TEcheancePlan.
TEcheancePlan TModeleSaisieSimpleJET::RecupererEcheance(const std::string& CodePlan) {
  TEcheancePlan e;
  if (EstVide(CodePlan)) return e;
  auto q = RequeteModele("SELECT LPE_JOUR, LPE_DELAIS, LPE_FIN_MOIS FROM LIGNE_PLAN_ECHEANCIER WHERE PEC_CODE = :PEC "
                   "ORDER BY LPE_DELAIS",
                   "DB_C_COMPTA");
  q->ParamByName("PEC").SetAsString(CodePlan);
  q->Open();
  q->First();
  if (q->Eof()) return e;
  // Null numbers count as 0, and a null LPE_FIN_MOIS below counts as false.
  const auto entier = [&](const char* c) { return q->FieldByName(c).IsNull() ? 0 : q->FieldByName(c).AsInteger(); };
  e.Jour = entier("LPE_JOUR");
  e.Delai = entier("LPE_DELAIS");
  e.FinDeMois = !q->FieldByName("LPE_FIN_MOIS").IsNull() && q->FieldByName("LPE_FIN_MOIS").AsBoolean();
  return e;
}

// ---- Postings ----------------------------------------------------------------------------------------------

std::string TModeleSaisieSimpleJET::ValiderEcritureAV(TEcritureAchatVente& EcritureAV) {
  std::string resultat;
  TGestionGenerationEcritureSimple().ValiderEcritureAV(EcritureAV, resultat);
  return resultat;
}

void TModeleSaisieSimpleJET::ValiderEcritureTresorerie(TEcritureTresorerie& Ecriture, std::string& Result) {
  TGestionGenerationEcritureSimple().ValiderEcritureTresorerie(Ecriture, Result);
}

// ---- Bank/cash entries -------------------------------------------------------------------------------------

int32_t TModeleSaisieSimpleJET::DernierEcrCode(const std::string& CodeJournal, int32_t Annee, int32_t Mois) {
  return TGestionGenerationEcritureSimple::RecupererEcrCodeTreso(CodeJournal, Annee, Mois);
}

std::string TModeleSaisieSimpleJET::RecupererListeEcrCodeTreso(const std::string& CodeJournal, int32_t Annee,
                                                              int32_t Mois) {
  std::string resultat;
  // The call also replaces the list behind EcrituresTresoActives, so the list always describes the
  // last journal and month asked for here.
  FEcrituresTresoActives = TGestionGenerationEcritureSimple::EcrCodesTreso(CodeJournal, Annee, Mois);
  // Each code is followed by "#", the last one included: 12 and 15 give "12#15#", and no entry
  // gives an empty text.
  for (const int32_t code : FEcrituresTresoActives) resultat += std::to_string(code) + "#";
  return resultat;
}

std::string TModeleSaisieSimpleJET::RecupererEcritureTreso(const std::string& CodeJournal, int32_t Annee, int32_t Mois) {
  return RecupererLignesEcritureTreso(DernierEcrCode(CodeJournal, Annee, Mois));
}

std::string TModeleSaisieSimpleJET::RecupererLignesEcritureTreso(int32_t EcrCode) {
  std::vector<TLigneEcritureTresorerie> lignes;
  // An entry code of -1 skips the query; the text is still built, with no lines.
  if (EcrCode != -1) {
    auto q = RequeteModele("SELECT LE.LE_CODE, LE.LE_JOUR, LE.LE_PIECE, LE.CPT_CODE, LE.LE_LIB, LE.LE_DEB_ORG, LE.LE_CRE_ORG, "
                     "J.JNL_CF0 FROM LIGNE_ECRITURE LE, ECRITURE E, JOURNAL J WHERE LE.ECR_CODE = E.ECR_CODE AND "
                     "E.JNL_CODE = J.JNL_CODE AND E.ECR_CODE = :ECR ORDER BY LE.LE_ORDRE, LE.LE_CODE");
    q->ParamByName("ECR").SetAsInteger(EcrCode);
    q->Open();
    const auto montant = [&](const char* c) {
      return q->FieldByName(c).IsNull() ? Currency() : q->FieldByName(c).AsCurrency();
    };
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = q->FieldByName("CPT_CODE").AsString();
      if (compte == Trim(q->FieldByName("JNL_CF0").AsString())) continue;  // the counterpart lines are rebuilt
      TLigneEcritureTresorerie l;
      l.NumLigne = q->FieldByName("LE_CODE").AsInteger();
      l.Jour = q->FieldByName("LE_JOUR").IsNull() ? 0 : q->FieldByName("LE_JOUR").AsInteger();
      l.Piece = q->FieldByName("LE_PIECE").AsString();
      l.CodeCpt = compte;
      l.CptLib = q->FieldByName("LE_LIB").AsString();
      l.Debit = montant("LE_DEB_ORG");
      l.Credit = montant("LE_CRE_ORG");
      lignes.push_back(std::move(l));
    }
  }
  // Pointers are taken only once the vector is complete: a push_back that reallocates would leave
  // earlier ones dangling. The lines must also outlive the call that reads them.
  std::vector<const TLigneEcritureTresorerie*> pointeurs;
  for (const auto& l : lignes) pointeurs.push_back(&l);
  return TexteBordereauTreso(EcrCode, false, pointeurs);
}

// Opening balance of the month: debit minus credit on the journal's JNL_CF0 account over all
// earlier months, whichever journal the lines were posted on. For March 2024 it sums every earlier
// year plus January and February 2024; debits of 500 and credits of 120 give 380. An unknown
// journal gives zero.
Currency TModeleSaisieSimpleJET::RecupererSoldeJournal(const std::string& JnlCode, int32_t Annee, int32_t Mois) {
  auto j = RequeteModele("SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = :JNL");
  j->ParamByName("JNL").SetAsString(JnlCode);
  j->Open();
  j->First();
  if (j->Eof()) return {};
  const std::string compte = Trim(j->FieldByName("JNL_CF0").AsString());
  auto q = RequeteModele("SELECT SUM(LE.LE_DEB_ORG - LE.LE_CRE_ORG) AS SOLDE FROM LIGNE_ECRITURE LE INNER JOIN ECRITURE E ON "
                   "LE.ECR_CODE = E.ECR_CODE WHERE LE.CPT_CODE = :CPT AND (E.ECR_ANNEE < :ANNEE OR (E.ECR_ANNEE = "
                   ":ANNEE2 AND E.ECR_MOIS < :MOIS))");
  q->ParamByName("CPT").SetAsString(compte);
  q->ParamByName("ANNEE").SetAsInteger(Annee);
  // The year appears twice in the statement under two names, and both must receive the same value
  // or the period summed is wrong.
  q->ParamByName("ANNEE2").SetAsInteger(Annee);
  q->ParamByName("MOIS").SetAsInteger(Mois);
  q->Open();
  if (q->RecordCount() != 1) return {};
  q->First();
  const TField& solde = q->FieldByName("SOLDE");
  // SUM over no lines still returns one row, holding null, which is read as a zero balance.
  return solde.IsNull() ? Currency() : Currency::DepuisDouble(solde.AsFloat());
}

// Proposes a date from the last month recorded on the current journal row: its highest line day,
// moved past the journal's blocking date, then held between the start of N and the end of N+1.
// With 17 May 2024 as last day and a block on 31 May, the result is 1 June 2024.
TDateTime TModeleSaisieSimpleJET::DateDerniereEcritureSurJournal() {
  const auto entier = [&](const char* c) {
    const TField* f = FTableJournal->FindField(c);
    return f && !f->IsNull() ? f->AsInteger() : 0;
  };
  const int32_t annee = entier("jnl_der_annee");
  const int32_t mois = entier("jnl_der_mois");
  TDateTime d = 0;
  if (annee != 0 && mois != 0) {
    auto q = RequeteModele("SELECT MAX(LE.LE_JOUR) AS MAX_JOUR FROM LIGNE_ECRITURE LE INNER JOIN ECRITURE E ON LE.ECR_CODE = "
                     "E.ECR_CODE WHERE E.JNL_CODE = :JNL AND E.ECR_ANNEE = :ANNEE AND E.ECR_MOIS = :MOIS");
    q->ParamByName("JNL").SetAsString(RecupererJournalEnCours());
    q->ParamByName("ANNEE").SetAsInteger(annee);
    q->ParamByName("MOIS").SetAsInteger(mois);
    q->Open();
    q->First();
    int32_t jour = q->Eof() || q->FieldByName("MAX_JOUR").IsNull() ? 0 : q->FieldByName("MAX_JOUR").AsInteger();
    // A month with no line, or with no usable day, falls back to its first day.
    if (jour <= 0) jour = 1;
    TryEncodeDate(annee, mois, jour, d);
  }
  const TDateTime blocage = RecupererDateBlocageJournal();
  // The time is cut before the day is added, so the result is midnight of the day after the block.
  // With neither a last month nor a block, d is still 0 and the limits below turn it into the
  // start of N.
  if (blocage != 0 && blocage >= d) d = static_cast<double>(static_cast<int64_t>(blocage)) + 1;
  if (d > DateFinExerciceNP1()) d = DateFinExerciceNP1();
  else if (d < DateDebutExerciceN()) d = DateDebutExerciceN();
  return d;
}

// ---- Settings --------------------------------------------------------------------------------------------------

TDateTime TModeleSaisieSimpleJET::DateDebutExerciceN() { return DebutExercice(); }
TDateTime TModeleSaisieSimpleJET::DateFinExerciceNP1() { return FinExerciceNPlus(1); }
// The kel:: qualifier is required: unqualified, the name would resolve to this method and call
// itself without end.
TDateTime TModeleSaisieSimpleJET::DateEditionDefinitive() { return kel::DateEditionDefinitive(); }
TDateTime TModeleSaisieSimpleJET::DateBlocageComptaEntreprise() { return DateBlocageEntreprise(); }
bool TModeleSaisieSimpleJET::VerifDateComptaEntreprise() { return BlocageEntrepriseActif(); }
bool TModeleSaisieSimpleJET::ParametreGestionTVA() { return BooleenParametreDossier("PAR_GESTION_TVA"); }
// While an entry is being keyed the answer is that of the current journal; with no entry it is the
// general setting, so the result can change during the life of the model.
bool TModeleSaisieSimpleJET::ParametreGestionEcheance() {
  return FEcriture ? JournalAvecEcheances(RecupererJournalEnCours()) : GestionEcheancesActive();
}

}  // namespace kel

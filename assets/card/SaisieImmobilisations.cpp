// The asset card's record rules (see SaisieImmobilisations.h).
#include "assets/card/SaisieImmobilisations.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/DataModuleBDDCompta.h"
#include "assets/engine/TauxAmortissement.h"
#include "assets/subsidies/SaisieSubvention.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "yearend/deductions/PartsSocialesDPI.h"
#include "vat/common/OutilsTVA.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace kel {

// Holds the rules of an asset record: defaults of a new row, checks before saving, final clean-up,
// and the updates of the manual plans, subsidies, shares and vehicle tied to it. The functions
// write to the caller's in-memory row and leave it pending, while dependent tables are written at
// once. ControlerSaisieImmo and PreparerEnregistrementImmo both recognise a new row by its insert
// state, so they have to run before it is posted. The subsidy and share values are captured before
// editing and compared later to decide whether dependent data needs an update.
Currency ValeurActuelleImmo(Currency Venale, Currency Usage) { return Usage <= Venale ? Venale : Usage; }

// The caller must already have the row in edit or insert mode; a row being browsed is refused and
// left unchanged. A negative base means a credit note: -1,500 sets IM_NEG and stores 1,500 as the
// value and as both plan bases.
bool AppliquerPrereglagesImmo(TMemTable& Immo, const TPrereglagesImmo& P) {
  if (Immo.State() != dsEdit && Immo.State() != dsInsert) return false;
  const bool avoir = P.BaseImmo < Currency();
  const Currency base = avoir ? -P.BaseImmo : P.BaseImmo;
  Immo.FieldByName("IM_NEG").SetAsBoolean(avoir);
  // Entry date and both depreciation start dates begin equal; the plans can be given their own
  // dates later.
  for (const char* c : {"IM_DATE", "IM_ECO_DATE", "IM_FIS_DATE"}) Immo.FieldByName(c).SetAsDateTime(P.DateImmo);
  for (const char* c : {"IM_VAL", "IM_ECO_BASE", "IM_FIS_BASE"}) Immo.FieldByName(c).SetAsCurrency(base);
  Immo.FieldByName("IM_DAA_ID").SetAsInteger(P.DaaID);
  Immo.FieldByName("IM_NPCI").SetAsString(P.CompteImmo);
  Immo.FieldByName("IM_LIB").SetAsString(P.LibelleImmo);
  Immo.FieldByName("IM_TVA").SetAsCurrency(P.MontantTVAImmo);
  Immo.FieldByName("IM_FOUR").SetAsString(P.LibelleFourImmo);
  return true;
}

// Looks in the shared table first, then queries the stored table when the first search was skipped
// or found nothing. The shared table is searched only while it is browsing, so a row being edited
// or inserted is not disturbed by the move.
bool NumeroImmoExiste(const std::string& Numero) {
  TKELTable* t = DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (t && t->Active() && t->State() == dsBrowse) {
    // The key search moves the shared table: the card's row is found again afterwards.
    const TBookmark signet = t->GetBookmark();
    // FindKey uses the current index, so the primary key is selected just for the search. The
    // previous index is put back before returning to the bookmark, and both happen before the
    // result is acted on.
    const std::string index = t->IndexName();
    t->SetIndexName("PrimaryKey");
    const bool trouve = t->FindKey({Variant(Numero)});
    t->SetIndexName(index);
    if (!signet.EstVide()) t->GotoBookmark(signet);
    if (trouve) return true;
  }
  return KELBdd::ExisteValeur("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", Numero);
}

}  // namespace kel

namespace kel {

namespace {

std::string Texte(TMemTable& T, const char* Champ) { return T.FieldByName(Champ).AsString(); }
Currency Montant(TMemTable& T, const char* Champ) { return T.FieldByName(Champ).AsCurrency(); }
// A NULL date becomes 0, the value the rules below take as "no date".
TDateTime Date(TMemTable& T, const char* Champ) {
  const TField& f = T.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsDateTime();
}
// An insertion in progress is left as it is, which matters because other rules read the insert
// state as "new row".
void EnEdition(TMemTable& T) {
  if (T.State() != dsEdit && T.State() != dsInsert) T.Edit();
}
bool Question(const std::string& Message) {
  return KelMessageDlg::Afficher(Message, mtConfirmation, mbYesNo) == mrYes;
}
// Returns false in all cases, so a check can refuse in a single return statement. An empty message
// records the page and field without opening a dialog, which suits a refusal that comes from the
// user's own answer to a question.
bool Echouer(const std::string& Message, TPageImmo Page, const std::string& Champ, TEchecSaisieImmo& Echec) {
  if (!Message.empty()) KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
  Echec.Page = Page;
  Echec.Champ = Champ;
  return false;
}
// An empty masked date edit still holds its slashes, and a zero date prints as 30/12/1899, so both
// count as empty.
bool DateVide(const std::string& T) {
  const std::string t = Trim(T);
  return t.empty() || t == "30/12/1899" || t == "00/00/0000" || t == "/  /" || T == "  /  /    ";
}

}  // namespace

// Captures the values a component takes over from its structure. DefautsNouvelleImmo writes the
// same set back, so a field added here needs its line there too. Value and bases are not part of
// it.
TEnregStructure StructureDeLaLigne(TMemTable& Immo) {
  TEnregStructure s;
  // The structure's fields by their columns: texts, dates, then amounts.
  const std::pair<std::string TEnregStructure::*, const char*> textes[] = {
      {&TEnregStructure::ImStruct, "IM_STRUCT"}, {&TEnregStructure::NPCI, "IM_NPCI"},
      {&TEnregStructure::UO_Eco, "IM_UO_ECO"},   {&TEnregStructure::UO_Fis, "IM_UO_FIS"},
      {&TEnregStructure::ModeEco, "IM_ECO_MODE"}, {&TEnregStructure::ModeFis, "IM_FIS_MODE"}};
  for (const auto& [champ, colonne] : textes) s.*champ = Texte(Immo, colonne);
  const std::pair<TDateTime TEnregStructure::*, const char*> dates[] = {{&TEnregStructure::DateDebutEco, "IM_ECO_DATE"},
                                                                         {&TEnregStructure::DateDebutFis, "IM_FIS_DATE"},
                                                                         {&TEnregStructure::DateEntree, "IM_DATE"}};
  for (const auto& [champ, colonne] : dates) s.*champ = Date(Immo, colonne);
  const std::pair<Currency TEnregStructure::*, const char*> montants[] = {
      {&TEnregStructure::TotUoEco, "IM_TOTAL_UO_ECO"},    {&TEnregStructure::TotUoFis, "IM_TOTAL_UO_FIS"},
      {&TEnregStructure::MtAnnuelEco, "IM_ANNUEL_UO_ECO"}, {&TEnregStructure::MtAnnuelFis, "IM_ANNUEL_UO_FIS"},
      {&TEnregStructure::DureeEco, "IM_ECO_DUR"},          {&TEnregStructure::DureeFis, "IM_FIS_DUR"},
      {&TEnregStructure::ValPratUoEco, "IM_PRAT_UO_ECO"},  {&TEnregStructure::ValPratUoFis, "IM_PRAT_UO_FIS"}};
  for (const auto& [champ, colonne] : montants) s.*champ = Montant(Immo, colonne);
  s.UOAutoEco = Immo.FieldByName("IM_UO_AUTO_ECO").AsBoolean();
  s.UOAutoFis = Immo.FieldByName("IM_UO_AUTO_FIS").AsBoolean();
  return s;
}

// With a structure, the new row copies its account, dates, units, durations and methods, and
// IM_STRUCT_TYPE is set to false. Without one, it only gets itself as structure and the default
// dates. The row must already be in edit or insert mode, since nothing here opens it.
void DefautsNouvelleImmo(TMemTable& Immo, const TEnregStructure& S) {
  Immo.FieldByName("IM_MONNAIE").SetAsString(std::string(1, MonnaieDossier()));
  Immo.FieldByName("IM_NOTES").SetAsString("");
  // A zero date is stored as NULL; written as a date, it would read back as 30/12/1899.
  auto date = [&Immo](const char* Champ, TDateTime D) {
    if (D == 0)
      Immo.FieldByName(Champ).Clear();
    else
      Immo.FieldByName(Champ).SetAsDateTime(D);
  };
  if (!S.ImStruct.empty()) {
    Immo.FieldByName("IM_STRUCT").SetAsString(S.ImStruct);
    Immo.FieldByName("IM_STRUCT_TYPE").SetAsBoolean(false);
    Immo.FieldByName("IM_NPCI").SetAsString(S.NPCI);
    date("IM_DATE", S.DateEntree);
    Immo.FieldByName("IM_UO_ECO").SetAsString(S.UO_Eco);
    Immo.FieldByName("IM_ECO_DUR").SetAsCurrency(S.DureeEco);
    Immo.FieldByName("IM_FIS_DUR").SetAsCurrency(S.DureeFis);
    Immo.FieldByName("IM_UO_FIS").SetAsString(S.UO_Fis);
    date("IM_ECO_DATE", S.DateDebutEco);
    date("IM_FIS_DATE", S.DateDebutFis);
    Immo.FieldByName("IM_ECO_MODE").SetAsString(S.ModeEco);
    Immo.FieldByName("IM_FIS_MODE").SetAsString(S.ModeFis);
    Immo.FieldByName("IM_TOTAL_UO_ECO").SetAsCurrency(S.TotUoEco);
    Immo.FieldByName("IM_TOTAL_UO_FIS").SetAsCurrency(S.TotUoFis);
    Immo.FieldByName("IM_ANNUEL_UO_ECO").SetAsCurrency(S.MtAnnuelEco);
    Immo.FieldByName("IM_ANNUEL_UO_FIS").SetAsCurrency(S.MtAnnuelFis);
    Immo.FieldByName("IM_UO_AUTO_ECO").SetAsBoolean(S.UOAutoEco);
    Immo.FieldByName("IM_UO_AUTO_FIS").SetAsBoolean(S.UOAutoFis);
    Immo.FieldByName("IM_PRAT_UO_FIS").SetAsCurrency(S.ValPratUoFis);
    Immo.FieldByName("IM_PRAT_UO_ECO").SetAsCurrency(S.ValPratUoEco);
    Immo.FieldByName("IM_CODETP").SetAsBoolean(false);
    return;
  }
  // An asset without a parent is its own structure, so IM_NUM must be filled before this runs.
  Immo.FieldByName("IM_STRUCT").SetAsString(Texte(Immo, "IM_NUM"));
  for (const char* c : {"IM_DATE", "IM_ECO_DATE", "IM_FIS_DATE"}) date(c, DebutExercice());
}

namespace {

// Table and column names cannot be bound as query parameters, so they are put into the SQL text
// from these constants; the code searched for is bound.
struct TTableCodes {
  const char *Table, *Code, *Libelle;
};
TTableCodes TableCodes(bool Section) {
  return Section ? TTableCodes{"SECTION", "CODE_SEC", "LIB_SEC"} : TTableCodes{"REGROUPEMENT_IMMO", "CODE_REG", "LIB_REG"};
}

// The row of the code, or the first row in code order when the code is empty.
std::unique_ptr<TKELQuery> LigneCode(bool Section, const std::string& Code, bool Premier) {
  const TTableCodes t = TableCodes(Section);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      Premier ? Format("SELECT %s, %s FROM %s ORDER BY %s", t.Code, t.Libelle, t.Table, t.Code)
              : Format("SELECT %s, %s FROM %s WHERE %s = :CODE", t.Code, t.Libelle, t.Table, t.Code),
      false);
  // The ordered statement has no :CODE, so the parameter is set only for the search by code.
  if (!Premier) q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  return q;
}

}  // namespace

bool CodeImmoExiste(bool Section, const std::string& Code) { return !LigneCode(Section, Trim(Code), false)->IsEmpty(); }

// An empty table gives an empty code, so the caller has to allow for having no default to offer.
std::string PremierCodeImmo(bool Section) {
  std::unique_ptr<TKELQuery> q = LigneCode(Section, "", true);
  return q->IsEmpty() ? std::string() : Trim(q->FieldByName(TableCodes(Section).Code).AsString());
}

// An unknown code gets the label of the first row, and only an empty table gives an empty label. A
// label is therefore no proof that the code exists; CodeImmoExiste answers that.
std::string LibelleCodeImmo(bool Section, const std::string& Code) {
  std::unique_ptr<TKELQuery> q = LigneCode(Section, Trim(Code), false);
  if (q->IsEmpty()) q = LigneCode(Section, "", true);
  return q->IsEmpty() ? std::string() : Trim(q->FieldByName(TableCodes(Section).Libelle).AsString());
}

// Returns the refusal text, or an empty string when the allowance is accepted. A fiscal allowance
// of 0 means none was imposed and passes. With a minimum of 1,000, 800 is refused and 1,000 is
// accepted.
std::string ControlerDotationMinimale(TMemTable& Immo) {
  const Currency dotFis = Montant(Immo, "IM_MTDOT_FIS");
  if (dotFis == Currency()) return {};
  // Only the asset number is passed, so the row's unsaved values are not handed to this
  // calculation.
  const Currency minimum = AmortissementMinimum(Texte(Immo, "IM_NUM"));
  if (dotFis >= minimum) return {};
  return Format("La dotation fiscale ne peut être inférieure à %s euros !", CurrToStr(minimum));
}

int32_t NombreLignesPlanManuel(const std::string& ImNum, bool Fiscal) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT COUNT(*) AS NB FROM ") + (Fiscal ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES") +
                       " WHERE IM_NUM = :NUM",
      false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  // COUNT(*) returns one row even when nothing matches, so NB can be read without an emptiness
  // test.
  return q->FieldByName("NB").AsInteger();
}

// The rows are deleted at once, whatever later happens to the asset's pending row.
void SupprimerPlanManuelImmo(const std::string& ImNum, bool Fiscal) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("DELETE FROM ") + (Fiscal ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES") + " WHERE IM_NUM = :NUM",
      false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->ExecSQL();
  TKELTable* table = Fiscal ? DataModuleBDDImmo().TableIMMO_MANUELLES_FIS() : DataModuleBDDImmo().TableIMMO_MANUELLES();
  // The deletion bypasses the shared table, which would otherwise go on showing the removed years.
  if (table && table->Active()) KELBdd::RafraichirTables({table});
}

void CopierPlanManuelVersFiscal(const std::string& ImNum) {
  // The old fiscal plan goes first. Copying 2023 to 2025 over an existing 2022 to 2024 would
  // otherwise leave 2022 in place and meet 2023 and 2024 twice.
  SupprimerPlanManuelImmo(ImNum, true);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT IMM_AN, IMM_DOT, IMM_MT_UO FROM IMMO_MANUELLES WHERE IM_NUM = :NUM ORDER BY IMM_AN", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  std::unique_ptr<TKELTable> fis = KELBdd::CreerTable("DB_D_IMMO", "IMMO_MANUELLES_FIS", "PrimaryKey", true, mcComplet);
  for (; !q->Eof(); q->Next()) {
    fis->Append();
    fis->FieldByName("IM_NUM").SetAsString(ImNum);
    // Copying the raw values keeps a NULL as NULL instead of turning it into 0.
    fis->FieldByName("IMM_AN").SetValue(q->FieldByName("IMM_AN").Value());
    fis->FieldByName("IMM_DOT").SetValue(q->FieldByName("IMM_DOT").Value());
    fis->FieldByName("IMM_MT_UO").SetValue(q->FieldByName("IMM_MT_UO").Value());
    fis->Post();
  }
  // The table used for writing is released before the shared tables reread the plan.
  fis.reset();
  for (TKELTable* t : {DataModuleBDDImmo().TableIMMO_MANUELLES_FIS(), DataModuleBDDImmo().TableIMMO_MANUELLES()})
    if (t && t->Active()) KELBdd::RafraichirTables({t});
}

// The check returns 0 when the sections are accepted, otherwise the rank of the refused one: 2
// points the caller to SEC_N2. On a refusal, levels that are empty in n are also blanked in the
// row, which puts it in edit mode.
bool ControlerSectionsAnaImmo(TMemTable& Immo, const TCreationSectionsImmo* Creation, TEchecSaisieImmo& Echec) {
  std::array<std::string, 3> n = {Trim(Texte(Immo, "SEC_N1")), Trim(Texte(Immo, "SEC_N2")), Trim(Texte(Immo, "SEC_N3"))};
  const int32_t refus = ControlerSectionsSaisiesAna(n, Creation);
  if (refus == 0) return true;
  EnEdition(Immo);
  for (int32_t i = 1; i <= 3; ++i)
    if (n[static_cast<size_t>(i - 1)].empty()) Immo.FieldByName("SEC_N" + std::to_string(i)).SetAsString("");
  return Echouer("", piOptions, "SEC_N" + std::to_string(refus), Echec);
}

// Stops at the first refusal and names the page and field to return to. Codes, quantity, date and
// account are read from the typed texts, the rest from the row, so the caller must have
// transferred the other edits beforehand. This check can also write: it may fill in the quantity
// and blank sections. Eco and Fis select which plans are examined.
bool ControlerSaisieImmo(TMemTable& Immo, const TTextesSaisieImmo& Textes, bool Eco, bool Fis,
                         TEchecSaisieImmo& Echec, const TCreationSectionsImmo* Creation) {
  if (Trim(Textes.Regroupement).empty())
    return Echouer("La saisie d'un code regroupement est obligatoire !", piSignaletique, "IM_REG", Echec);
  if (Trim(Textes.Section).empty())
    return Echouer("La saisie d'un code section est obligatoire !", piSignaletique, "IM_SEC", Echec);
  const std::string num = Texte(Immo, "IM_NUM");
  // A fiscal plan without a duration is not held to a minimum allowance.
  if (Montant(Immo, "IM_FIS_DUR") != Currency()) {
    const std::string refus = ControlerDotationMinimale(Immo);
    if (!refus.empty()) return Echouer(refus, piFiscal, "IM_MTDOT_FIS", Echec);
  }
  Currency qte;
  // Thousands separators are removed before parsing, both the non-breaking space (two bytes in
  // UTF-8) and the plain one: "1 250" reads as 1250. A text that still cannot be read counts as 0
  // and leads to the questions below.
  const std::string texteQte =
      StringReplace(StringReplace(Textes.Quantite, "\xC2\xA0", "", rfReplaceAll), " ", "", rfReplaceAll);
  if (!TryStrToCurr(texteQte, qte)) qte = Currency();
  if (qte == Currency()) {
    // Only quantities sold within the current financial year are considered. With no quantity held
    // and 3 sold, a "yes" sets IM_QTE to 3; a "no" sends the user back to the field without a
    // second message.
    const Currency sortie = QuantiteCedee(num, DebutExercice(), FinExercice());
    if (sortie > Currency()) {
      if (!Question("L'immobilisation ne contient pas de quantité immobilisée alors qu'une quantité sortie a été "
                    "saisie.\nLa quantité sortie sera reportée en quantité immobilisée. Voulez-vous continuer ?"))
        return Echouer("", piSignaletique, "IM_QTE", Echec);
      EnEdition(Immo);
      Immo.FieldByName("IM_QTE").SetAsCurrency(sortie);
    } else if (!Question("L'immobilisation ne contient pas de quantité. Voulez-vous continuer ?")) {
      return Echouer("", piSignaletique, "IM_QTE", Echec);
    }
  }
  if (DateVide(Textes.Date))
    return Echouer("Avant cette opération, la date d'immobilisation doit être renseignée !", piSignaletique,
                   "IM_DATE", Echec);
  if (Trim(Textes.Compte).empty())
    return Echouer("Le numéro de plan comptable d'immobilisation doit être renseigné !", piSignaletique, "IM_NPCI",
                   Echec);
  // The zero value is questioned for a new asset only; a stored one with no value can be saved
  // again without the dialog.
  if (Immo.State() == dsInsert && Montant(Immo, "IM_VAL") == Currency() &&
      !Question("La valeur de l'immobilisation est égale à zero ! Souhaitez-vous continuer ?"))
    return Echouer("", piValeurs, "IM_VAL", Echec);
  // Economic plan first, then fiscal, so when both are wrong the economic one is reported.
  for (const bool fiscal : {false, true}) {
    if (!(fiscal ? Fis : Eco)) continue;
    const std::string p = fiscal ? "FIS" : "ECO";
    const std::string libelle = fiscal ? "Fiscal : " : "Economique : ";
    const TPageImmo page = fiscal ? piFiscal : piEconomique;
    const std::string mode = Trim(Immo.FieldByName("IM_" + p + "_MODE").AsString());
    // With 10,000 units in total, 12,000 for the year is refused while 10,000 is accepted.
    // ANNUITES is exempt because PreparerEnregistrementImmo sets its annual figure itself.
    if (mode == "M" && Trim(Immo.FieldByName("IM_UO_" + p).AsString()) != "ANNUITES" &&
        Immo.FieldByName("IM_TOTAL_UO_" + p).AsCurrency() < Immo.FieldByName("IM_ANNUEL_UO_" + p).AsCurrency())
      return Echouer(libelle + "Le montant annuel ne peut être supérieur au montant total d'unité d'oeuvre !", page,
                     "IM_ANNUEL_UO_" + p, Echec);
    // The failure names DUREE_ECO or DUREE_FIS, which are not columns of the row (those are
    // IM_ECO_DUR and IM_FIS_DUR), so the caller has to link these two names to its duration
    // controls.
    if ((mode == "L" || mode == "D") && Immo.FieldByName("IM_" + p + "_DUR").AsCurrency() == Currency())
      return Echouer(libelle + "En mode linéaire ou dégressif, vous devez renseigner une durée !", page, "DUREE_" + p,
                     Echec);
  }
  // The sections come last, so they are not examined while another field is still refused.
  return ControlerSectionsAnaImmo(Immo, Creation, Echec);
}

// Gives the row its final values before it is posted. It must be in edit or insert mode, since
// nothing here opens it. Nothing can be refused at this stage: answering "no" to the date question
// simply keeps the typed date.
void PreparerEnregistrementImmo(TMemTable& Immo, const std::string& Notes, Currency DureeEco, Currency DureeFis) {
  // A stored NULL already means the default a rule below would write (no vehicle, no relief, no note): a saved row
  // keeps it; a new row takes every default.
  const bool nouvelle = Immo.State() == dsInsert;
  // True when a saved row holds NULL in that column. A stored asset with a NULL IM_CO2 keeps it,
  // while a new asset gets 0.
  const auto garder = [&Immo, nouvelle](const char* Colonne) { return !nouvelle && Immo.FieldByName(Colonne).IsNull(); };
  // The flag survives only when the fiscal method is declining and IM_CODETP is set; changing
  // either one clears it at the next save.
  if (!(Trim(Texte(Immo, "IM_FIS_MODE")) == "D" && Immo.FieldByName("IM_CODETP").AsBoolean()) &&
      !garder("IM_DEGREV_INVEST"))
    Immo.FieldByName("IM_DEGREV_INVEST").SetAsBoolean(false);
  // NULL accounts and units are skipped, because trimming them would store an empty text instead.
  for (const char* c : {"IM_NPCI", "IM_NPCA", "IM_NPCC", "IM_NPCD", "IM_NPCDEP", "IM_UO_ECO", "IM_UO_FIS"})
    if (!Immo.FieldByName(c).IsNull()) Immo.FieldByName(c).SetAsString(Trim(Texte(Immo, c)));
  const std::string notes = KELMemo::Formater(Notes);
  if (!(notes.empty() && garder("IM_NOTES"))) Immo.FieldByName("IM_NOTES").SetAsString(notes);
  // The durations are written before the loop below, which resets them to 0 for a plan that is not
  // depreciated.
  Immo.FieldByName("IM_FIS_DUR").SetAsCurrency(DureeFis);
  Immo.FieldByName("IM_ECO_DUR").SetAsCurrency(DureeEco);
  for (const bool fiscal : {false, true}) {
    const std::string p = fiscal ? "FIS" : "ECO";
    const std::string mode = Trim(Immo.FieldByName("IM_" + p + "_MODE").AsString());
    const TDateTime debut = Date(Immo, ("IM_" + p + "_DATE").c_str());
    // The question appears only when the date would really change: for a declining plan,
    // 15/03/2024 is proposed as 01/03/2024, and 01/03/2024 raises no question.
    if (mode == "D" && debut != 0 && DateDebutAmortissement("D", debut) != std::floor(debut) &&
        Question(std::string("Pour un mode dégressif, la date de début d'amortissement ") +
                 (fiscal ? "fiscal" : "économique") +
                 " doit être en début de mois !\nSouhaitez-vous effectuer cette modification automatiquement ?"))
      Immo.FieldByName("IM_" + p + "_DATE").SetAsDateTime(DateDebutAmortissement("D", debut));
    // A plan that is not depreciated keeps no duration or rate, even if some were typed before the
    // method was changed.
    if (mode == "N") {
      Immo.FieldByName("IM_" + p + "_DUR").SetAsCurrency(Currency());
      Immo.FieldByName("IM_" + p + "_TAUX").SetAsCurrency(Currency());
    }
    // When the unit is the annuity itself, one unit is used up each year.
    if (mode == "M" && Trim(Immo.FieldByName("IM_UO_" + p).AsString()) == "ANNUITES")
      Immo.FieldByName("IM_ANNUEL_UO_" + p).SetAsCurrency(Currency::DepuisEntier(1));
  }
  // A row that reaches this point without a structure becomes its own, and is marked as such.
  if (Trim(Texte(Immo, "IM_STRUCT")).empty()) {
    Immo.FieldByName("IM_STRUCT").SetAsString(Texte(Immo, "IM_NUM"));
    Immo.FieldByName("IM_STRUCT_TYPE").SetAsBoolean(true);
  }
  // Without the passenger vehicle flag, leftover vehicle data is reset, so unticking the flag is
  // enough to drop the emission, tax and link values.
  if (!Immo.FieldByName("IM_VEH_PART").AsBoolean()) {
    if (!garder("IM_CO2")) Immo.FieldByName("IM_CO2").SetAsInteger(0);
    if (!garder("TVTS_CODE")) Immo.FieldByName("TVTS_CODE").SetAsInteger(0);
    // NULL is itself the default of this date, so no test on the previous value is needed.
    Immo.FieldByName("IM_VEH_DATE").Clear();
    if (!garder("IM_SOUMIS_TVS")) Immo.FieldByName("IM_SOUMIS_TVS").SetAsBoolean(false);
    if (!garder("IM_VEH_EXCE")) Immo.FieldByName("IM_VEH_EXCE").SetAsString("N");
  }
}

namespace {

std::string LigneConversion(const std::string& Libelle, Currency Francs, Currency Euros) {
  return Libelle + KELFormater::Nombre(Francs, ktcMonnetaire) + " (" + KELFormater::Nombre(Euros, ktcMonnetaire) +
         " €)\r\n";
}

// The allowances of one manual plan converted, with their note lines.
std::string ConvertirPlanManuel(const std::string& ImNum, const char* Table, const char* Titre) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT IMM_AN, IMM_DOT FROM ") + Table + " WHERE IM_NUM = :NUM ORDER BY IMM_AN", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  std::string lignes;
  for (; !q->Eof(); q->Next()) {
    const Currency f = q->FieldByName("IMM_DOT").AsCurrency();
    // At the legal rate of 6.55957 francs to the euro, 6,559.57 becomes 1,000.00.
    const Currency e = ConvertirFrancEuro('E', f, 0);
    lignes += LigneConversion(Format("Dotation année %s: ", q->FieldByName("IMM_AN").AsString()), f, e);
    // The euro amount replaces the francs in the same row, found by asset and year. It is stored
    // at once and does not wait for the asset's row to be posted.
    std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete(
        "DB_D_IMMO", std::string("UPDATE ") + Table + " SET IMM_DOT = :DOT WHERE IM_NUM = :NUM AND IMM_AN = :AN", false);
    u->ParamByName("DOT").SetAsCurrency(e);
    u->ParamByName("NUM").SetAsString(ImNum);
    u->ParamByName("AN").SetAsInteger(q->FieldByName("IMM_AN").AsInteger());
    u->ExecSQL();
  }
  // The title appears only if the plan has at least one year.
  return lignes.empty() ? lignes : "\r\n" + std::string(Titre) + "\r\n" + lignes;
}

}  // namespace

// Meant to run once per asset: the currency is not tested here, and a second call would convert
// euros again. The note lines are built first because they quote the franc amounts that the last
// loop overwrites. The manual plans are converted in storage straight away, while the asset's row
// stays pending for the caller to post.
void ConvertirEnEurosImmo(TMemTable& Immo) {
  const std::string num = Texte(Immo, "IM_NUM");
  struct TColonne {
    const char* Libelle;
    const char* Champ;
  };
  const TColonne notees[] = {{"Valeur : ", "IM_VAL"},
                             {"Montant TVA : ", "IM_TVA"},
                             {"Base économique : ", "IM_ECO_BASE"},
                             {"Base économique (Décomposition/structure): ", "IM_DECOMP_BASE_ORIG"},
                             {"Amort. économique : ", "IM_ECO_AMPRA"},
                             {"Amort. économique (Décomposition/Composant) : ", "IM_DECOMP_AMPRA_ORIG"},
                             {"Amort. de dépréciation économique : ", "IM_AMPRA_DEPREC_ECO"},
                             {"Amort. de dépréciation économique (Décomposition/Composant) : ", "IM_DECOMP_AMPRA_DEPREC_ORIG"},
                             {"Base fiscale : ", "IM_FIS_BASE"},
                             {"Amort. fiscal : ", "IM_FIS_AMPRA"},
                             {"Amort. de dépréciation fiscal : ", "IM_AMPRA_DEPREC_FIS"},
                             {"Montant minimal d'amortissement : ", "IM_MTMINI"},
                             {"Valeur vénale : ", "IM_VENALE"},
                             {"Valeur usage : ", "IM_USAGE"}};
  std::string lignes;
  for (const TColonne& c : notees) {
    const Currency f = Montant(Immo, c.Champ);
    // Zero amounts get no line, which keeps the note to the figures that matter.
    if (f != Currency()) lignes += LigneConversion(c.Libelle, f, ConvertirFrancEuro('E', f, 0));
  }
  // Only a plan in units of production has its yearly allowances converted, each plan on its own
  // method.
  if (Trim(Texte(Immo, "IM_ECO_MODE")) == "M")
    lignes += ConvertirPlanManuel(num, "IMMO_MANUELLES", "Dotations unitées d'oeuvres économiques ");
  if (Trim(Texte(Immo, "IM_FIS_MODE")) == "M")
    lignes += ConvertirPlanManuel(num, "IMMO_MANUELLES_FIS", "Dotations unitées d'oeuvres fiscales ");
  EnEdition(Immo);
  // The conversion report is added after the existing notes, so they are kept.
  Immo.FieldByName("IM_NOTES").SetAsString(
      KELMemo::Formater(Texte(Immo, "IM_NOTES")) + "\r\n" +
      Format("Immobilisation: \"%s\" - \"%s\"", num, Texte(Immo, "IM_LIB")) + "\r\n" +
      Format("Conversion de l'immobilisation en euros le %s", DateToStr(std::floor(Now()))) + "\r\n" + lignes);
  Immo.FieldByName("IM_MONNAIE").SetAsString("E");
  // Covers all the columns quoted in the note plus IM_DECOMP_AMPRA and IM_DECOMP_AMPRA_DEPREC,
  // which are converted without a line. A new franc amount needs an entry here, and one in the
  // list above if it is to be reported.
  for (const char* c : {"IM_VAL", "IM_TVA", "IM_ECO_BASE", "IM_ECO_AMPRA", "IM_FIS_BASE", "IM_FIS_AMPRA", "IM_MTMINI",
                        "IM_VENALE", "IM_USAGE", "IM_AMPRA_DEPREC_ECO", "IM_AMPRA_DEPREC_FIS", "IM_DECOMP_BASE_ORIG",
                        "IM_DECOMP_AMPRA_ORIG", "IM_DECOMP_AMPRA_DEPREC_ORIG", "IM_DECOMP_AMPRA",
                        "IM_DECOMP_AMPRA_DEPREC"})
    Immo.FieldByName(c).SetAsCurrency(ConvertirFrancEuro('E', Montant(Immo, c), 0));
}

void SupprimerSubventionsImmo(const std::string& ImNum) {
  // The release rows are found through SUB_EQUIP, so they must go first. In the opposite order the
  // subquery would find no subsidy and the release rows would stay behind.
  for (const char* sql : {"DELETE FROM SUB_ETAL WHERE SUB_CODE IN (SELECT SUB_CODE FROM SUB_EQUIP WHERE IM_NUM = :NUM)",
                          "DELETE FROM SUB_EQUIP WHERE IM_NUM = :NUM"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", sql, false);
    q->ParamByName("NUM").SetAsString(ImNum);
    q->ExecSQL();
  }
}

// Captures the values on which the subsidies depend. Taken before and after an edit, the two
// results go to ValeursSubventionsModifiees; trimming the texts and dropping the time keeps
// padding or an hour from looking like a change.
TValeursSubventionsImmo ValeursSubventionsImmo(TMemTable& Immo) {
  TValeursSubventionsImmo v;
  v.Origine = Trim(Immo.FieldByName("IM_INTIT_ORIG_INT").AsString());
  v.ModeFis = Trim(Immo.FieldByName("IM_FIS_MODE").AsString());
  v.DureeFis = Immo.FieldByName("IM_FIS_DUR").AsFloat();
  const TField& d = Immo.FieldByName("IM_FIS_DATE");
  v.DateFis = d.IsNull() ? 0 : std::floor(d.AsDateTime());
  const char* sections[] = {"SEC_N1", "SEC_N2", "SEC_N3"};
  for (size_t i = 0; i < 3; ++i) v.Sections[i] = Trim(Immo.FieldByName(sections[i]).AsString());
  v.Cle = Trim(Immo.FieldByName("CR_CODE").AsString());
  return v;
}

// Durations are floating-point, so a gap of up to a millionth is ignored, while one month (about
// 0.0833) counts. Sections and key matter only when Analytique is set.
bool ValeursSubventionsModifiees(const TValeursSubventionsImmo& A, const TValeursSubventionsImmo& B, bool Analytique) {
  if (A.Origine != B.Origine || A.ModeFis != B.ModeFis || std::fabs(A.DureeFis - B.DureeFis) > 1e-6 ||
      A.DateFis != B.DateFis)
    return true;
  return Analytique && (A.Sections != B.Sections || A.Cle != B.Cle);
}

namespace {

// The statement must contain a :NUM parameter and read a table of DB_D_REVISION.
bool LignesPourImmo(const char* Requete, const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Requete, false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  return !q->IsEmpty();
}

}  // namespace

bool ImmoAvecSubventions(const std::string& ImNum) {
  return LignesPourImmo("SELECT SUB_CODE FROM SUB_EQUIP WHERE IM_NUM = :NUM", ImNum);
}

// Realigns the asset's subsidies with its current values and returns how many were stored. Each
// one is posted before its release plan is computed, so the count can include a subsidy whose plan
// was not rebuilt.
int32_t MAJSubventionsImmo(TMemTable& Immo, bool Analytique) {
  const std::string num = Immo.FieldByName("IM_NUM").AsString();
  std::vector<std::string> codes;
  {
    // The codes are collected first, and the block closes this query before the same table is
    // opened for writing.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT SUB_CODE FROM SUB_EQUIP WHERE IM_NUM = :NUM ORDER BY SUB_CODE", false);
    q->ParamByName("NUM").SetAsString(num);
    q->Open();
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("SUB_CODE").AsString());
  }
  if (codes.empty()) return 0;
  std::unique_ptr<TKELTable> sub = KELBdd::CreerTable("DB_D_REVISION", "SUB_EQUIP", "PrimaryKey", true, mcComplet);
  std::unique_ptr<TKELTable> etal = KELBdd::CreerTable("DB_D_REVISION", "SUB_ETAL", "", false, mcComplet);
  const std::string modeFis = Trim(Immo.FieldByName("IM_FIS_MODE").AsString());
  const bool creditBail = Trim(Immo.FieldByName("IM_INTIT_ORIG_INT").AsString()) == "3";
  int32_t n = 0;
  for (const std::string& code : codes) {
    // A subsidy that can no longer be found, or for which no resumption data is obtained, is
    // passed over and not counted.
    if (!sub->FindKey({Variant(code)})) continue;
    const TField& octroi = sub->FieldByName("SUB_DATE_OCTROI");
    TRepriseImmo r;
    if (!ReprendreImmobilisation(num, octroi.IsNull() ? 0 : std::floor(octroi.AsDateTime()), r)) continue;
    sub->Edit();
    if (Analytique)
      for (const char* c : {"SEC_N1", "SEC_N2", "SEC_N3", "CR_CODE"}) sub->FieldByName(c).SetAsString(Immo.FieldByName(c).AsString());
    // The straight-line or declining plan keeps the asset's own fiscal duration, months and all.
    int32_t annees = 0, mois = 0;
    TryStrToInt(Trim(r.Annees), annees);
    TryStrToInt(Trim(r.Mois), mois);
    double duree = DureeEnAnnees(annees, mois);
    // In the other cases (hidden depreciation, origin "3", another method) the duration obtained
    // from the resumption data is kept.
    if (!r.AmortissementCache && !creditBail && (modeFis == "L" || modeFis == "D"))
      duree = Immo.FieldByName("IM_FIS_DUR").AsFloat();
    sub->FieldByName("SUB_DATE_DEB_REPRISE").SetAsDateTime(r.Debut);
    sub->FieldByName("SUB_DUREE").SetAsFloat(duree);
    // An empty method leaves the subsidy's own in place. That is why the method is read back from
    // the field afterwards, and not taken from r.
    if (!r.Mode.empty()) sub->FieldByName("SUB_AMORTISSEMENT").SetAsString(r.Mode);
    const std::string mode = Trim(sub->FieldByName("SUB_AMORTISSEMENT").AsString());
    const Currency d = Currency::DepuisDouble(duree);
    const Currency coeff = CoefficientDegressif(mode, d, r.Debut);
    sub->FieldByName("SUB_COEFF").SetAsCurrency(coeff);
    // The stored method may still be empty, and taking its first character would then be
    // meaningless, so a blank stands in.
    sub->FieldByName("SUB_TAUX").SetAsCurrency(TauxAmortissement(mode.empty() ? ' ' : mode[0], coeff, d));
    int32_t a = 0, m = 0;
    KELFormater::ConvertirDureeEnAnneeMois(duree, a, m);
    sub->FieldByName("SUB_DATE_FIN_REPRISE")
        .SetAsDateTime(FinRepriseSubvention(r.Debut, std::to_string(a), std::to_string(m), true, 0));
    // The subsidy is stored before its release rows, which follow from it: a plan that cannot be rebuilt
    // leaves the subsidy right and says why.
    sub->Post();
    ++n;
    // Without a start date there is nothing to spread over time, unless the depreciation is
    // hidden. The subsidy itself is already stored and counted by now.
    if (r.Debut == 0 && !r.AmortissementCache) continue;
    TAttente attente;
    attente.SetTitre("Calcul de l'étalement");
    attente.SetTexte("Traitement en cours...");
    CalculerEtalementSubvention(*sub, *etal, Immo, attente, false);
  }
  // Runs after the loop because it overwrites the end dates set there: an asset sold in full ends
  // its subsidies at the last sale.
  AjusterFinRepriseSubventions(num);
  return n;
}

// Captures the three values to compare for the shares; the time is dropped from the date so that
// an hour is not seen as a change.
TValeursDPIImmo ValeursDPIImmo(TMemTable& Immo) {
  const TField& d = Immo.FieldByName("IM_DATE");
  return {Immo.FieldByName("IM_QTE").AsCurrency(), Immo.FieldByName("IM_VAL").AsCurrency(),
          d.IsNull() ? 0 : std::floor(d.AsDateTime())};
}

// Avant must have been captured before the edit. Amounts are compared exactly, since Currency is a
// fixed four-decimal type and needs no tolerance.
bool MAJPartsSocialesSiModifiee(TMemTable& Immo, const TValeursDPIImmo& Avant) {
  const TValeursDPIImmo v = ValeursDPIImmo(Immo);
  if (v.Quantite == Avant.Quantite && v.Valeur == Avant.Valeur && v.Date == Avant.Date) return false;
  MAJPartsSocialesDPI(Immo.FieldByName("IM_NUM").AsString());
  return true;
}

bool ImmoAvecPartsSocialesDPI(const std::string& ImNum) {
  return LignesPourImmo("SELECT DPS_CODE FROM DPI_PARTS_SOC WHERE IM_NUM = :NUM", ImNum);
}

// Sets the end of release on all the asset's subsidies, directly in storage. If nothing of the
// asset remains, the end is the date of its latest sale; otherwise it follows from each subsidy's
// own start and duration.
void AjusterFinRepriseSubventions(const std::string& ImNum) {
  TDateTime derniere = 0;
  const bool cedee = QuantiteRestante(ImNum) <= Currency();
  if (cedee) {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
        "DB_D_IMMO", "SELECT CE_DATE FROM CESSION WHERE IM_NUM = :NUM AND CE_DATE IS NOT NULL ORDER BY CE_DATE DESC", false);
    c->ParamByName("NUM").SetAsString(ImNum);
    c->Open();
    if (!c->IsEmpty()) derniere = std::floor(c->FieldByName("CE_DATE").AsDateTime());
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT SUB_CODE, SUB_DATE_DEB_REPRISE, SUB_DUREE FROM SUB_EQUIP WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  for (; !q->Eof(); q->Next()) {
    TDateTime fin = derniere;
    // An asset sold in full but without any dated sale falls back to the duration, like one still
    // held.
    if (!cedee || derniere == 0) {
      const TField& debut = q->FieldByName("SUB_DATE_DEB_REPRISE");
      // With no start date no end can be worked out, so the stored one is left alone.
      if (debut.IsNull() || debut.AsDateTime() == 0) continue;
      int32_t a = 0, m = 0;
      KELFormater::ConvertirDureeEnAnneeMois(q->FieldByName("SUB_DUREE").AsFloat(), a, m);
      // The last day included is the eve of the anniversary: a start on 15/03/2020 with 5.5 years
      // adds 5 * 12 + 6 = 66 months, giving 15/09/2025, then 14/09/2025.
      fin = KELDateHeure::DatePlusNJour(KELDateHeure::DatePlusNMois(std::floor(debut.AsDateTime()), a * 12 + m), -1);
    }
    std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete(
        "DB_D_REVISION", "UPDATE SUB_EQUIP SET SUB_DATE_FIN_REPRISE = :FIN WHERE SUB_CODE = :CODE", false);
    u->ParamByName("FIN").SetAsDateTime(fin);
    u->ParamByName("CODE").SetAsString(q->FieldByName("SUB_CODE").AsString());
    u->ExecSQL();
  }
}

}  // namespace kel

namespace kel {

// Each text must be a whole number, otherwise it counts as 0: "2" and "6" give 2.5, while "2.5"
// typed as years gives none. The result is rounded to the four decimals kept in the duration
// columns.
Currency DureeSaisieImmo(const std::string& Annees, const std::string& Mois) {
  int32_t a = 0, m = 0;
  if (!TryStrToInt(Trim(Annees), a)) a = 0;
  if (!TryStrToInt(Trim(Mois), m)) m = 0;
  return Currency::DepuisDouble(DureeEnAnnees(a, m)).Arrondir(4);
}

// Returns false for a blank unit and leaves both labels as they were. "HEURES" gives "Nb. d'heures
// total" and "KMS" gives "Nb. de kms total".
bool LibellesUniteOeuvre(const std::string& Unite, std::string& Total, std::string& Annuel) {
  const std::string u = Trim(Unite);
  if (u.empty()) return false;
  std::string mot;
  if (u == "ANNUITES")
    mot = "annuités";
  else if (u == "PIECES")
    mot = "pièces";
  else
    mot = LowerCase(u);
  // The cast is required because toupper is undefined for a negative char, which a byte of an
  // accented letter can be.
  const char premiere = static_cast<char>(std::toupper(static_cast<unsigned char>(u[0])));
  // H and Y are listed with the vowels so that "heures" takes the elided form.
  const bool voyelle = std::string("AEHIOUY").find(premiere) != std::string::npos;
  Total = Format(voyelle ? "Nb. d'%s total" : "Nb. de %s total", mot);
  Annuel = Format(voyelle ? "Nb. d'%s (Année en cours)" : "Nb. de %s (Année en cours)", mot);
  return true;
}

// Stored codes, written without accents; LibellesUniteOeuvre supplies the accented words for
// display.
const char* const UnitesOeuvreStandard[5] = {"ANNUITES", "JOURS", "HEURES", "PIECES", "KMS"};

// The standard units come first in their fixed order, followed by the dossier's own in the order
// they are met. The comparison respects case, so "Jours" would be listed beside "JOURS".
std::vector<std::string> UnitesOeuvreDossier() {
  std::vector<std::string> unites(std::begin(UnitesOeuvreStandard), std::end(UnitesOeuvreStandard));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      "SELECT DISTINCT IM_UO_ECO, IM_UO_FIS FROM IMMOBILISATIONS WHERE (IM_UO_ECO <> '') OR (IM_UO_FIS <> '')");
  for (; !q->Eof(); q->Next())
    for (const char* c : {"IM_UO_ECO", "IM_UO_FIS"}) {
      const std::string u = Trim(q->FieldByName(c).AsString());
      // The query keeps a row as soon as one of its two units is filled, so the other may be
      // empty.
      if (!u.empty() && std::find(unites.begin(), unites.end(), u) == unites.end()) unites.push_back(u);
    }
  return unites;
}

bool SurAmortissementAffiche(TDateTime DateAcquisition, bool Force, const std::string& PlanReference,
                             const std::string& ModeEco) {
  const TDateTime d = std::floor(DateAcquisition);
  // Both end dates are included, and since the time has been dropped, 31/12/2022 at 18:00 still
  // qualifies. Force lifts only this date condition; the excluded plans and methods still apply.
  const bool periode = Force || (d >= EncodeDate(2015, 4, 15) && d <= EncodeDate(2022, 12, 31));
  const std::string plan = Trim(PlanReference), mode = Trim(ModeEco);
  return periode && plan != "BNC" && plan != "BNA" && plan != "NOT" && mode != "N" && mode != "M";
}

// Only the first letter counts, in either case. A blank code gives "N/R", while an unknown letter
// gives an empty label.
std::string LibelleCodeCession(const std::string& Code) {
  const std::string c = Trim(Code);
  if (c.empty()) return "N/R";
  switch (std::toupper(static_cast<unsigned char>(c[0]))) {
    case 'P': return "Pourcentage";
    case 'Q': return "Quantité";
    case 'V': return "Valeur";
    default: return "";
  }
}

// Whatever does not begin with M, a blank type included, is labelled as a sale.
std::string LibelleTypeCession(const std::string& Type) {
  const std::string t = Trim(Type);
  return !t.empty() && std::toupper(static_cast<unsigned char>(t[0])) == 'M' ? "Mise au rebut" : "Vente";
}

// A blank method gives no label, whereas an unknown one is reported as such. Case matters: "d" is
// not recognised.
std::string LibelleModeDecomposition(const std::string& Mode) {
  const std::string m = Trim(Mode);
  if (m.empty()) return {};
  if (m == "D") return "Dégressif";
  if (m == "L") return "Linéaire";
  if (m == "M") return "Unités d'oeuvres";
  if (m == "N") return "Non amortissable";
  return "Mode non reconnu";
}

// A filled method other than "R" is shown as prospective.
std::string LibelleMethodeDecomposition(const std::string& Methode) {
  const std::string m = Trim(Methode);
  if (m.empty()) return {};
  return m == "R" ? "Rétrospective" : "Prospective";
}

// Returns the notes with the archive details added after them and stores nothing; the caller
// decides where the text goes. Archive must already stand on the row to describe.
std::string NotesAvecArchive(const std::string& Notes, TMemTable& Archive) {
  auto montant = [&Archive](const char* C) { return KELFormater::Nombre(Archive.FieldByName(C).AsCurrency(), ktcMonnetaire); };
  const TField& d = Archive.FieldByName("AI_DATE");
  // A date of 30/12/1899 is no date.
  const std::string date = d.IsNull() || std::floor(d.AsDateTime()) == 0 ? std::string() : DateToStr(d.AsDateTime());
  // The higher of market value and value in use is kept: 800 and 950 give 950.
  const Currency actuelle =
      ValeurActuelleImmo(Archive.FieldByName("AI_VENALE").AsCurrency(), Archive.FieldByName("AI_USAGE").AsCurrency());
  std::string texte = KELMemo::Formater(Notes) + "\r\n\r\nInformations d'archivage immobilisation : \r\n\r\n" +
                      Format("Date de l'écriture: %s \r\n", date) +
                      Format("Valeur actuelle: %s \r\n", KELFormater::Nombre(actuelle, ktcMonnetaire)) +
                      Format("Dotation: %s \r\n", montant("AI_DOT_ECO")) +
                      Format("Amortissement pratiqué: %s\r\n", montant("AI_AMPRA_ECO")) +
                      Format("Amortissement pratiqué de dépréciation : %s", montant("AI_AMPRA_DEPREC_ECO"));
  const std::string origine = Trim(Archive.FieldByName("AI_PAP_CPT_OR").AsString());
  if (!origine.empty()) texte += Format("\r\n\r\nVirement de poste à poste depuis le compte \"%s\"", origine);
  return texte;
}

std::string TexteComposants(int32_t Nombre) {
  return Nombre == 0 ? "Ne comporte pas de composant" : Format("Comporte %d composant(s)", Nombre);
}

// Taux is an output and is reset first, so a blank code or a missing date gives a rate of 0 along
// with a tax of 0. A value of 12,000 at a rate of 20 gives 2,400.
Currency TVAImmo(const std::string& CodeTVA, Currency Valeur, TDateTime Date, Currency& Taux) {
  Taux = Currency();
  if (Trim(CodeTVA).empty() || Date == 0) return Currency();
  if (!LireTauxTVA(Trim(CodeTVA), Taux, Date) || Taux == Currency()) return Currency();
  return Currency::DepuisDouble(Valeur.EnDouble() * Taux.EnDouble() / 100);
}

std::string CodeTVAPourTaux(Currency Taux, TDateTime DateAcquisition) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_CPT_DEDUCTIBLE, TVA_DATE_VALIDITE FROM TVA WHERE TVA_TAUX = :TAUX", false);
  q->ParamByName("TAUX").SetAsCurrency(Taux);
  q->Open();
  // A rate held by one code settles the matter, without looking at its account or validity.
  if (q->RecordCount() == 1) return Trim(q->FieldByName("TVA_CODE").AsString());
  std::string code;
  for (; !q->Eof(); q->Next()) {
    const TField& validite = q->FieldByName("TVA_DATE_VALIDITE");
    // Among several codes, only those whose deductible account begins with 44562 and whose
    // validity is unset or not yet over at the acquisition date qualify. The loop does not stop at
    // a match, so the last one read is returned, or an empty code if none fits.
    if (Trim(q->FieldByName("TVA_CPT_DEDUCTIBLE").AsString()).rfind("44562", 0) == 0 &&
        (validite.IsNull() || validite.AsDateTime() == 0 || std::floor(validite.AsDateTime()) >= std::floor(DateAcquisition)))
      code = Trim(q->FieldByName("TVA_CODE").AsString());
  }
  return code;
}

// Detaches the vehicle from the asset and clears the passenger vehicle flag with it. The vehicle's
// own record in TVTS is not touched.
void SupprimerVehiculeImmo(TMemTable& Immo) {
  EnEdition(Immo);
  Immo.FieldByName("TVTS_CODE").SetAsInteger(0);
  Immo.FieldByName("IM_CO2").SetAsInteger(0);
  Immo.FieldByName("IM_VEH_DATE").Clear();
  Immo.FieldByName("IM_SOUMIS_TVS").SetAsBoolean(false);
  Immo.FieldByName("IM_VEH_PART").SetAsBoolean(false);
  Immo.FieldByName("IM_VEH_EXCE").SetAsString("N");
}

// Copies the vehicle's data into the asset's row, so a later change in TVTS does not reach the
// asset until it is linked again. Code 0 leaves the row untouched, without even opening it for
// editing.
void LierVehiculeImmo(TMemTable& Immo, int32_t CodeVehicule) {
  if (CodeVehicule == 0) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT TVTS_CODE, TVTS_CO2, TVTS_DATE_PREMIER, TVTS_NONTVS FROM TVTS WHERE TVTS_CODE = :CODE",
      false);
  q->ParamByName("CODE").SetAsInteger(CodeVehicule);
  q->Open();
  EnEdition(Immo);
  // An unknown vehicle removes the link and its data but leaves IM_VEH_PART as it was, unlike
  // SupprimerVehiculeImmo.
  if (q->IsEmpty()) {
    Immo.FieldByName("IM_CO2").SetAsInteger(0);
    Immo.FieldByName("TVTS_CODE").SetAsInteger(0);
    Immo.FieldByName("IM_VEH_DATE").Clear();
    Immo.FieldByName("IM_SOUMIS_TVS").SetAsBoolean(false);
    Immo.FieldByName("IM_VEH_EXCE").SetAsString("N");
    return;
  }
  Immo.FieldByName("TVTS_CODE").SetAsInteger(CodeVehicule);
  Immo.FieldByName("IM_CO2").SetAsInteger(q->FieldByName("TVTS_CO2").AsInteger());
  const TField& premier = q->FieldByName("TVTS_DATE_PREMIER");
  if (premier.IsNull())
    Immo.FieldByName("IM_VEH_DATE").Clear();
  else
    Immo.FieldByName("IM_VEH_DATE").SetAsDateTime(premier.AsDateTime());
  // The vehicle stores the exemption and the asset stores the liability, hence the negation.
  Immo.FieldByName("IM_SOUMIS_TVS").SetAsBoolean(!q->FieldByName("TVTS_NONTVS").AsBoolean());
}

// The result is reset before anything else, so a false return does not leave the data of a
// previously read vehicle.
bool LireVehiculeTVTS(int32_t CodeVehicule, TVehiculeTVTS& Vehicule) {
  Vehicule = TVehiculeTVTS();
  if (CodeVehicule == 0) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT TVTS_IMMAT, TVTS_MARQUE, TVTS_GENRE, TVTS_CO2, TVTS_WLTP FROM TVTS WHERE TVTS_CODE = :CODE",
      false);
  q->ParamByName("CODE").SetAsInteger(CodeVehicule);
  q->Open();
  if (q->IsEmpty()) return false;
  Vehicule.Immat = Trim(q->FieldByName("TVTS_IMMAT").AsString());
  Vehicule.Marque = Trim(q->FieldByName("TVTS_MARQUE").AsString());
  Vehicule.Genre = Trim(q->FieldByName("TVTS_GENRE").AsString());
  Vehicule.CO2 = q->FieldByName("TVTS_CO2").AsInteger();
  Vehicule.WLTP = q->FieldByName("TVTS_WLTP").AsBoolean();
  return true;
}

// The caps are consulted only for a passenger vehicle whose IM_VEH_EXCE is "O"; in other cases the
// answer is false without any query.
bool VehiculeSansPlafond(TMemTable& Immo, int32_t TauxCO2, bool WLTP) {
  if (!Immo.Active() || !Immo.FieldByName("IM_VEH_PART").AsBoolean() || Trim(Immo.FieldByName("IM_VEH_EXCE").AsString()) != "O")
    return false;
  const auto date = [&Immo](const char* Champ) {
    const TField& f = Immo.FieldByName(Champ);
    return f.IsNull() ? TDateTime(0) : std::floor(f.AsDateTime());
  };
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMPTA", "SELECT PLC_DATE, PLC_TX_CO2, PLC_WLTP, PLC_MONTANT FROM PLAFOND_CO2");
  // The calculation takes its caps as an in-memory table, so the whole scale is loaded, structure
  // included.
  TMemTable plafonds;
  plafonds.LoadFromDataSet(*q, mtcpoStructure);
  TPlafondVehicule r;
  // The two amounts are passed as zero because only the SansPlafond result is used here.
  CalculerPlafondVehicule(TauxCO2, plafonds, WLTP, date("IM_VEH_DATE"), date("IM_DATE"), Currency(), Currency(), r);
  return r.SansPlafond;
}

}  // namespace kel

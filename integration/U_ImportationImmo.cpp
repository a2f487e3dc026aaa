// The fixed-asset interchange importer (see U_ImportationImmo.h): the record layouts of the IM file, the
// value rules of its fields, the dossier check before the records and the writing of each record through
// the fixed-asset tables. A record leaves no table in edit or insert state when it fails, so that the next
// record starts clean.
#include "integration/U_ImportationImmo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "accounting/PlanComptable.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/TauxAmortissement.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/interchange/U_IntVelta.h"

namespace kel {

namespace {

// Every layout field is declared as plain alphanumeric text, so converting amounts, dates and
// codes is left to the importing methods. An empty Dest means the field has no column of its own:
// it is skipped, or read by name or index where a method needs it.
constexpr TChamp C(std::string_view Src, std::string_view Dest, int32_t Taille) {
  return TChamp{Src, Dest, Taille, tvcAlphaNumerique, "", "", "", false, ""};
}

// Record "1", an asset: fields 1 to 41, five disposal groups of nine fields, then fields 87 to 95.
constexpr TChamp kImmo1[] = {
    C("IMT_TYPE", "", 1), C("IMT_CLE", "IM_NUM", 6), C("IMT_NPC", "IM_NPCI", 12), C("IMT_REG", "IM_REG", 4),
    C("IMT_SEC", "IM_SEC", 4), C("IMT_NOM", "IM_LIB", 30), C("IMT_FOU", "IM_FOUR", 15), C("IMT_QTE", "IM_QTE", 6),
    C("IMT_SQTE", "", 1), C("IMT_DEN", "IM_DATE", 8), C("IMT_DDA", "IM_ECO_DATE", 8), C("IMT_VEN", "IM_VAL", 12),
    C("IMT_SVEN", "", 1), C("IMT_TVA", "IM_TVA", 12), C("IMT_STVA", "", 1), C("IMT_ORD", "", 3),
    C("IMT_MDE", "IM_ECO_MODE", 1), C("IMT_BASE", "IM_ECO_BASE", 12), C("IMT_SBASE", "", 1),
    C("IMT_DUR", "IM_ECO_DUR", 2), C("IMT_TAU", "IM_ECO_TAUX", 4), C("IMT_ANT", "IM_ECO_AMPRA", 12),
    C("IMT_SANT", "", 1), C("IMT_VNC", "", 12), C("IMT_SVNC", "", 1), C("IMT_MD2", "IM_FIS_MODE", 1),
    C("IMT_BS2", "IM_FIS_BASE", 12), C("IMT_SBS2", "", 1), C("IMT_DU2", "IM_FIS_DUR", 2),
    C("IMT_TA2", "IM_FIS_TAUX", 4), C("IMT_AN2", "IM_FIS_AMPRA", 12), C("IMT_SAN2", "", 1), C("IMT_VN2", "", 12),
    C("IMT_SVN2", "", 1), C("IMT_DD2", "IM_FIS_DATE", 8), C("IMT_VOR", "IM_VAL_OR", 12), C("IMT_SVOR", "", 1),
    C("IMT_NPCA", "IM_NPCA", 12), C("IMT_NPCD", "IM_NPCD", 12), C("IMT_NPCC", "IM_NPCC", 12),
    C("IMT_DEVISE", "IM_MONNAIE", 1),
    // Disposal groups: date, depreciation flag, sale value, its sign, VAT rate, quantity, VAT, its sign,
    // currency.
    C("IMT_DTE", "CE_DATE", 8), C("IMT_AAC", "CE_CODE_AMORT", 1), C("IMT_VCE", "CE_VAL_VENT", 12),
    C("IMT_SVCE", "", 1), C("IMT_RTVA", "", 2), C("IMT_QTC", "CE_DEJ_CED", 6), C("IMT_MTVA", "", 12),
    C("IMT_SMTVA", "", 1), C("IMT_CESDEV", "CE_MON_CESSION", 1),
    C("IMT_DTE2", "CE_DATE", 8), C("IMT_AAC2", "CE_CODE_AMORT", 1), C("IMT_VCE2", "CE_VAL_VENT", 12),
    C("IMT_SVCE2", "", 1), C("IMT_RTVA2", "", 2), C("IMT_QTC2", "CE_DEJ_CED", 6), C("IMT_MTVA2", "", 12),
    C("IMT_SMTVA2", "", 1), C("IMT_CESDEV2", "CE_MON_CESSION", 1),
    C("IMT_DTE3", "CE_DATE", 8), C("IMT_AAC3", "CE_CODE_AMORT", 1), C("IMT_VCE3", "CE_VAL_VENT", 12),
    C("IMT_SVCE3", "", 1), C("IMT_RTVA3", "", 2), C("IMT_QTC3", "CE_DEJ_CED", 6), C("IMT_MTVA3", "", 12),
    C("IMT_SMTVA3", "", 1), C("IMT_CESDEV3", "CE_MON_CESSION", 1),
    C("IMT_DTE4", "CE_DATE", 8), C("IMT_AAC4", "CE_CODE_AMORT", 1), C("IMT_VCE4", "CE_VAL_VENT", 12),
    C("IMT_SVCE4", "", 1), C("IMT_RTVA4", "", 2), C("IMT_QTC4", "CE_DEJ_CED", 6), C("IMT_MTVA4", "", 12),
    C("IMT_SMTVA4", "", 1), C("IMT_CESDEV4", "CE_MON_CESSION", 1),
    C("IMT_DTE5", "CE_DATE", 8), C("IMT_AAC5", "CE_CODE_AMORT", 1), C("IMT_VCE5", "CE_VAL_VENT", 12),
    C("IMT_SVCE5", "", 1), C("IMT_RTVA5", "", 2), C("IMT_QTC5", "", 6), C("IMT_MTVA5", "", 12),
    C("IMT_SMTVA5", "", 1), C("IMT_CESDEV5", "CE_MON_CESSION", 1),
    C("IMT_AN_ECO_VIRG", "IM_ECO_DUR", 4), C("IMT_AN_FIS_VIRG", "IM_FIS_DUR", 4), C("IMT_PROF", "IM_CODETP", 1),
    C("IMT_VEH_DATE", "IM_VEH_DATE", 8), C("IMT_TX_ECO_4DEC", "IM_ECO_TAUX", 8),
    C("IMT_TX_FIS_4DEC", "IM_FIS_TAUX", 8), C("IMT_NOTES", "IM_NOTES", 40),
    C("IMT_INTIT_ORIG_INT", "IM_INTIT_ORIG_INT", 1), C("IMT_STRUCT", "IM_STRUCT", 6),
};
// These constants are zero-based indexes into kImmo1, while the comment above the table counts
// from 1: its "fields 87 to 95" are indexes 86 to 94. Adding or removing a field in the table
// means moving them too.
constexpr int kDernierChampImmo = 40;     // IMT_DEVISE, the last field of the asset's own part
constexpr int kPremierGroupe = 41;        // IMT_DTE
// One disposal group takes 44 characters (8+1+12+1+2+6+12+1+1), the five together 220.
constexpr int kTailleGroupe = 9;
constexpr int kPremierChampFin = 86;      // IMT_AN_ECO_VIRG
// Handled apart from the other closing fields because it has a default when the line leaves it
// empty.
constexpr int kChampOrigine = 93;         // IMT_INTIT_ORIG_INT

// Record "2", the parameters.
constexpr TChamp kImmo2[] = {
    C("IMR_TYPE", "", 1),          C("IMR_PJAL", "PA_COD_JOUR", 4), C("IMR_PREG", "", 2),
    C("IMR_PCIID", "PA_DI", 12),   C("IMR_PCICD", "PA_DC", 12),     C("IMR_PDEF", "", 8),
    C("IMR_PINT", "", 1),          C("IMR_PCIIC", "PA_CI", 12),     C("IMR_PCICC", "PA_CC", 12),
};

// Record "4", one year of a manual plan.
constexpr TChamp kImmo4[] = {
    C("IMM_TYPE", "", 1), C("IMM_NUM", "IM_NUM", 6), C("IMM_ORD", "", 1),  C("IMM_AN", "IMM_AN", 4),
    C("IMM_BASE", "", 12), C("IMM_SBASE", "", 1),    C("IMM_MON", "IMM_DOT", 12), C("IMM_SMON", "", 1),
};

// Record "5", the label of a grouping or a section.
constexpr TChamp kImmo5[] = {
    C("IML_TYPE", "", 1), C("IML_TYP", "", 1), C("IML_NUM", "", 4), C("IML_NOM", "", 30),
};

const TStructureIN IMMO_ENREG_TYPE_1{kImmo1};
const TStructureIN IMMO_ENREG_TYPE_2{kImmo2};
const TStructureIN IMMO_ENREG_TYPE_4{kImmo4};
const TStructureIN IMMO_ENREG_TYPE_5{kImmo5};

// Journal code used when the parameters record leaves its journal field empty; ImporterParametres
// creates that journal if it is missing.
const char* const kJournalImmo = "C$IM";

// Cancels only a row that is being edited or inserted, so it can be called whatever state the
// table was left in.
void AnnulerSiModifie(TKELTable& Table) {
  if (Table.State() == dsEdit || Table.State() == dsInsert) Table.Cancel();
}

// Runs the writing of one row; on a failure the row is cancelled and the error goes up.
template <class F>
void EcrireLigne(TKELTable& Table, F&& Ecrire) {
  // Calls may be nested: while an asset row is being edited, CompteImmo can write a COMPTE row. If
  // the inner write fails, its own row is cancelled first, then the rethrown error makes the outer
  // call cancel the asset row, so neither table stays in edit state.
  try {
    Ecrire();
    KELBdd::ValiderEnreg(Table);
  } catch (...) {
    AnnulerSiModifie(Table);
    throw;
  }
}

// ValeurDate gives 0 for "no date", and that value must become a null column, not the calendar day
// that a zero TDateTime stands for.
void EcrireDate(TField& Colonne, const std::string& Valeur) {
  const TDateTime date = TImportationImmoVelta::ValeurDate(Valeur);
  if (date == 0)
    Colonne.Clear();
  else
    Colonne.SetAsDateTime(date);
}

// A text of the file into a column of any type: an empty text clears a column that is not a text.
void EcrireTexte(TField& Colonne, const std::string& Valeur) {
  // An empty string is a valid value for the three text types but not for a number, a boolean or a
  // date, so those columns are set to null.
  if (Valeur.empty() && Colonne.DataType() != ftString && Colonne.DataType() != ftWideString &&
      Colonne.DataType() != ftMemo)
    Colonne.Clear();
  else
    Colonne.SetAsString(Valeur);
}

// A record shorter than its layout (the dossier record and unknown kinds have none here).
bool LigneIncomplete(const std::string& Ligne) {
  // The widths are the sums of the field sizes in the layouts above. For an asset: 274 characters
  // for its own part, 220 for the five disposal groups and 80 for the closing fields, 574 in all.
  // They must be changed together with the tables.
  size_t largeur = 0;
  // On an empty string, operator[] at index 0 yields the null character, so an empty line goes to
  // the default branch and is not reported as incomplete.
  switch (Ligne[0]) {
    case '1': largeur = 574; break;
    case '2': largeur = 64; break;
    case '4': largeur = 38; break;
    case '5': largeur = 36; break;
    default: return false;
  }
  return Ligne.size() < largeur;
}

}  // namespace

// ---- Value rules ----------------------------------------------------------------------------------------------

std::string TImportationImmoVelta::ValeurMontant(const std::string& Valeur) {
  // A negative amount may be padded with zeros before its sign: "00000-123,45" is cut to "-123,45"
  // before the conversion. Without a minus sign the whole text is read, leading zeros included.
  const size_t moins = Valeur.find('-');
  const std::string texte = moins == std::string::npos ? Valeur : Valeur.substr(moins);
  // An empty text is an error here and not zero, so a caller whose field may be left blank has to
  // test for that first, as the disposal quantity does. Infinite and NaN values are turned down as
  // well.
  double nombre = 0;
  if (Trim(texte).empty() || !TryStrToFloat(texte, nombre) || !std::isfinite(nombre))
    throw EConvertError(Format("'%s' n'est pas un montant correct", Valeur));
  return FloatToStr(nombre);
}

// The comparison is made on the text ValeurMontant gives back, after normalising: "099,99" becomes
// "99,99" and then "100". It relies on a process format with a decimal comma.
std::string TImportationImmoVelta::ValeurTaux(const std::string& Valeur) {
  const std::string taux = ValeurMontant(Valeur);
  return taux == "99,99" ? std::string("100") : taux;
}

// The same normalising is applied wherever an asset names a grouping or a section, so " A B " and
// "A B" both lead to the row "A_B".
std::string TImportationImmoVelta::ValeurCode(const std::string& Valeur) {
  const std::string code = Trim(Valeur);
  if (code.empty()) return "0000";
  return StringReplace(code, " ", "_", rfReplaceAll);
}

TDateTime TImportationImmoVelta::ValeurDate(const std::string& Valeur) { return LireDateIN(Valeur, "yyyymmdd"); }

// ---- The importer ------------------------------------------------------------------------------------------------

TImportationImmoVelta::TImportationImmoVelta() = default;

// An importer destroyed with its transactions still open undoes them here. The exception is
// swallowed because one leaving a destructor would end the program. The tables are released
// afterwards, since TerminerBlocs still refreshes them.
TImportationImmoVelta::~TImportationImmoVelta() {
  try {
    if (FBlocImmo || FBlocCompta) TerminerBlocs(false);
  } catch (...) {
    // Undone on the way out of a failure already reported.
  }
  TableCession.reset();
  TableRegroupement_Immo.reset();
  TableSection.reset();
  TableImmoManFis.reset();
  TableImmoManEco.reset();
}

// The method either throws or returns true. It looks for the first dossier record, makes sure a
// dossier is open, applies the record, and leaves the fixed-asset database connected for the
// counts and transactions that follow.
bool TImportationImmoVelta::SelectionnerDossier() {
  std::string ligneDossier;
  {
    // The reader lives in its own block, so it is gone before the same file is handed to the
    // accounting importer below.
    TLecteurIN lecteur(FFichier);
    std::string ligne;
    while (lecteur.LireLigne(ligne)) {
      // Only the first dossier record counts, as the loop stops on it. A lone "6" with nothing
      // after it is passed over.
      if (ligne.size() >= 2 && ligne[0] == '6') {
        ligneDossier = ligne;
        NumLgn = lecteur.NumeroLigne();
        DerniereLigne = ligne;
        break;
      }
    }
  }
  TDataModuleBDDImmo& immo = DataModuleBDDImmo();
  if (!ligneDossier.empty()) {
    // The code as the accounting importer that applies the record reads it.
    const std::string code = CodeDossierEnregistrement(ligneDossier);
    if (!code.empty() && (!DossierOuvert() || code != UpperCase(Trim(CodeDossierEnCours())))) {
      // Another dossier than the open one: opened (created in the commons when missing) for the file.
      FDossierDuFichierCree = OuvrirDossierDuFichier(code, ligneDossier, {aCompta, aImmo});
      FDossierDuFichier = code;
    } else if (DossierOuvert()) {
      // The record names the dossier already open, or holds no code: the current dossier is kept
      // and its fixed-asset database is closed and opened again.
      immo.FermerDossier();
      immo.OuvrirDossier(true);
    }
    if (DossierOuvert()) {
      TImportationComptaVelta compta;
      compta.SetFichier(FFichier);
      compta.ImporterDossier(ligneDossier);
    }
  }
  if (!DossierOuvert()) throw EGestion("Le fichier d'interface ne contient pas d'informations sur le dossier !");
  // Reached unconnected when, for instance, the file has no dossier record and the fixed-asset
  // database of the open dossier was not opened yet.
  if (!immo.DatabaseD_IMMO().Connected() && !immo.OuvrirDossier(true))
    throw EGestion(Format("Impossible d'ouvrir la base des immobilisations du dossier \"%s\" !", CodeDossierEnCours()));
  return true;
}

std::string TImportationImmoVelta::MessageRefus(int32_t LignesRefusees) {
  return Format("Le fichier n'est pas importé : %d ligne(s) refusée(s) ; les immobilisations du dossier restent "
                "telles qu'avant l'import.",
                LignesRefusees);
}

std::string TImportationImmoVelta::MessageRefusPartiel(int32_t LignesRefusees) {
  return Format("Le fichier n'est pas importé en entier : %d ligne(s) refusée(s) ; la base de ce dossier ne permettant "
                "pas d'annuler l'import, les immobilisations du dossier sont remplacées par le reste du fichier.",
                LignesRefusees);
}

TImportationImmoVelta::TContenu TImportationImmoVelta::LireContenu() {
  // Counts come from the database itself, so a call made while a transaction is open is meant to
  // reflect the work done so far in it.
  const auto compter = [](const char* Table) { return KELBdd::CompterNbEnregTable("DB_D_IMMO", Table); };
  TContenu c;
  c.Immobilisations = compter("IMMOBILISATIONS");
  c.Cessions = compter("CESSION");
  c.Regroupements = compter("REGROUPEMENT_IMMO");
  c.Sections = compter("SECTION");
  // The economic and the fiscal plans sit in two tables but are reported as one figure.
  c.PlansManuels = compter("IMMO_MANUELLES") + compter("IMMO_MANUELLES_FIS");
  c.Parametres = compter("PARAMS");
  return c;
}

void TImportationImmoVelta::TerminerBlocs(bool Garder) {
  // Both transactions are moved into locals first. The members are then empty, so a later call
  // from the destructor or from ApresInterruption does not end the same work twice, even if this
  // one throws halfway.
  std::unique_ptr<TTransactionEcriture> compta = std::move(FBlocCompta), immo = std::move(FBlocImmo);
  if (Garder) {
    // Accounting is committed first: if that fails, the register is not committed, so no kept
    // asset refers to an account whose creation was lost.
    if (compta) compta->Valider();
    if (immo) immo->Valider();
    return;
  }
  // Undone, then every table that cached rows of the undone work is read again.
  try {
    // A failure while undoing the accounting side must not leave the register's transaction open,
    // so that one is undone before the error goes up.
    if (compta) compta->Annuler();
  } catch (...) {
    if (immo) immo->Annuler();
    throw;
  }
  if (immo) immo->Annuler();
  std::vector<TKELTable*> tables;
  // The importer's own tables exist only once AvantImportation has created them; a refusal before
  // that point finds these pointers empty.
  for (const auto* t : {&TableCession, &TableRegroupement_Immo, &TableSection, &TableImmoManFis, &TableImmoManEco})
    if (*t) tables.push_back(t->get());
  TDataModuleBDDCompta& c = DataModuleBDDCompta();
  // The account and journal tables belong to the accounting data module and may be absent or
  // closed, hence the two tests.
  for (TKELTable* t : {c.TableCOMPTE(), c.TableJOURNAL()})
    if (t != nullptr && t->Active()) tables.push_back(t);
  if (!tables.empty()) KELBdd::RafraichirTables(tables);
  DataModuleBDDImmo().Rafraichir();
  // The accounts and journals that were counted have just been undone with the rest, so the totals
  // must not announce them.
  FComptesCrees = FJournauxCrees = 0;
}

void TImportationImmoVelta::ApresInterruption() {
  // After a normal end both members are already empty and nothing is undone here. The count that
  // follows needs a live connection, which an interruption before the dossier was opened may not
  // have provided.
  if (FBlocImmo || FBlocCompta) TerminerBlocs(false);
  if (DataModuleBDDImmo().DatabaseD_IMMO().Connected()) FApres = LireContenu();
}

void TImportationImmoVelta::AvantImportation() {
  FEchecs = FEnregistrements = FComptesCrees = FJournauxCrees = FLignesCR = 0;
  FPartiel = false;
  if (!SelectionnerDossier()) return;
  // Both counts start equal, so a refusal before the first write reports an unchanged register
  // without counting again.
  FAvant = FApres = LireContenu();
  // The file read once before anything is written: its records, and its damaged lines (a lone CR, control bytes).
  int32_t enregistrements = 0;
  std::vector<std::string> endommagees;
  FLigneCoupee = 0;
  {
    TLecteurIN lecteur(FFichier);
    // Keeps a lone CR inside the line so that it can be detected below. CRIsoleDansLigne gives the
    // same answer to the base loop, and the two readings must agree for the line numbers to match.
    lecteur.SetCRIsoleDansLigne(true);
    std::string ligne;
    while (lecteur.LireLigne(ligne)) {
      // Blank lines are neither records nor damage. The tests below form one chain, so a damaged
      // line is listed once and is not counted as a record.
      if (ligne.empty()) continue;
      if (ContientCRIsole(ligne)) {
        ++FLignesCR;
        endommagees.push_back(Format("ligne %d: %s", lecteur.NumeroLigne(), MessageCRIsole));
      } else if (ContientCaracteresControle(ligne)) {
        // A line that holds control bytes is refused again by RecupererLigne when the records are
        // read; this first pass only needs to know of it before the wipe.
        endommagees.push_back(Format("ligne %d: %s", lecteur.NumeroLigne(), MessageCaracteresControle));
      } else if (lecteur.DerniereLigneSansFin() && lecteur.NumeroLigne() > 1 && LigneIncomplete(ligne)) {
        // The writers end every line: a last line without its end and shorter than its record was cut.
        FLigneCoupee = lecteur.NumeroLigne();
        endommagees.push_back(Format("ligne %d: %s", lecteur.NumeroLigne(), MessageLigneCoupee));
      } else if (ligne[0] == '1' || ligne[0] == '2' || ligne[0] == '4' || ligne[0] == '5') {
        // Counted by the first character alone, without checking the content: the aim is to know
        // whether the file holds anything for the register at all.
        ++enregistrements;
      }
    }
  }
  // The wipe and the records in one transaction of each database the records write into: kept only once the whole
  // file was read without a refused line (ApresImportation).
  FBlocImmo = std::make_unique<TTransactionEcriture>(DataModuleBDDImmo().DatabaseD_IMMO());
  FBlocCompta = std::make_unique<TTransactionEcriture>(DataModuleBDDCompta().DatabaseD_COMPTA());
  // A file without a record of the register, or, on a store that cannot undo a write (no transaction to offer),
  // a damaged file: refused before anything is written.
  const bool annulable = FBlocImmo->Ouverte();
  // With a transaction available, a damaged file still goes on: its bad lines are refused one by
  // one during the reading, the list names them all, and everything is undone at the end. A file
  // with nothing but damaged lines has zero records and stops here on either kind of store.
  if (enregistrements == 0 || (!annulable && !endommagees.empty())) {
    TerminerBlocs(false);
    ImportNonAutorise = true;
    for (const std::string& l : endommagees) ListeErr.push_back(l);
    ListeErr.push_back(endommagees.empty() ? std::string(MessageSansEnregistrement)
                                           : MessageRefus(static_cast<int32_t>(endommagees.size())));
    return;
  }
  // The wipe comes after both transactions are opened, so that a later refusal brings the old rows
  // back. It also matters for disposals, which are appended without looking for an existing row.
  if (FEffacementImmo)
    for (const char* table : {"CESSION", "IMMOBILISATIONS", "REGROUPEMENT_IMMO", "SECTION", "IMMO_MANUELLES_FIS",
                              "IMMO_MANUELLES", "PARAMS"})
      KELBdd::ExecuterSQL("DB_D_IMMO", std::string("DELETE * FROM ") + table);

  // The tables are opened after the wipe. One kept from an earlier call is refreshed instead,
  // because the SQL deletes did not pass through it and it may still hold the old rows.
  const auto ouvrir = [](std::unique_ptr<TKELTable>& Table, const char* Nom, const char* Index) {
    if (Table)
      KELBdd::RafraichirTables({Table.get()});
    else
      Table = KELBdd::CreerTable("DB_D_IMMO", Nom, Index, true, mcPartiel);
  };
  ouvrir(TableCession, "CESSION", "PrimaryKey");
  ouvrir(TableRegroupement_Immo, "REGROUPEMENT_IMMO", "PrimaryKey");
  ouvrir(TableSection, "SECTION", "PrimaryKey");
  // The NUM_AN index takes the asset number and the year, in the order ImporterPlanManuel passes
  // them to FindKey.
  ouvrir(TableImmoManFis, "IMMO_MANUELLES_FIS", "NUM_AN");
  ouvrir(TableImmoManEco, "IMMO_MANUELLES", "NUM_AN");

  // ValeurCode turns an empty code into "0000", so the wiped tables need that row back. Without it
  // the first asset lacking a grouping would create one labelled "Regroupement 0000" instead of
  // "Rien".
  if (FEffacementImmo) {
    TKELTable& reg = *TableRegroupement_Immo;
    EcrireLigne(reg, [&] {
      reg.Append();
      reg.FieldByName("CODE_REG").SetAsString("0000");
      reg.FieldByName("LIB_REG").SetAsString("Rien");
    });
    TKELTable& sec = *TableSection;
    EcrireLigne(sec, [&] {
      sec.Append();
      sec.FieldByName("CODE_SEC").SetAsString("0000");
      sec.FieldByName("LIB_SEC").SetAsString("Rien");
    });
    // The wipe went through plain SQL, so the data module's own tables have to be read again
    // before assets are searched in them.
    DataModuleBDDImmo().Rafraichir();
  }
}

void TImportationImmoVelta::RecupererLigne(std::string& Ligne) {
  try {
    // Tested before the kind of the line, so a damaged line counts as a failure even when its
    // first character matches no record.
    if (ContientCaracteresControle(Ligne)) throw EGestion(MessageCaracteresControle);
    // The cut line was found by AvantImportation, and NumLgn must follow the same numbering. It is
    // refused whole, even if its first fields could still be read.
    if (FLigneCoupee != 0 && NumLgn == FLigneCoupee) throw EGestion(MessageLigneCoupee);
    switch (Ligne[0]) {
      case '1': ImporterImmobilisation(Ligne); break;
      case '2': ImporterParametres(Ligne); break;
      case '4': ImporterPlanManuel(Ligne); break;
      case '5': ImporterLibelle(Ligne); break;
      default: return;  // the dossier record was applied before the records; anything else is no record here
    }
    // Reached only when the record was written completely. The default branch returns earlier, so
    // a dossier record does not count as a record of the register.
    ++FEnregistrements;
  } catch (...) {
    // The failure is counted, then passed on to the base loop, which reports it and goes on with
    // the next line.
    ++FEchecs;
    throw;
  }
}

void TImportationImmoVelta::ApresImportation() {
  // A refused line (the base loop's own refusals counted too), or no record of the register at all: nothing
  // of the file is kept.
  const int32_t refusees = std::max(FEchecs + FLignesCR, NbLgnErreur);
  // The larger of the two counts is used, not their sum, because they can cover the same lines: 3
  // failed records and 1 line with a lone CR against 4 errors in the base loop give 4, not 8.
  if (refusees > 0 || FEnregistrements == 0) {
    // After the undo the register is counted again, so FApres shows what is really there and not
    // what the records had written.
    if (FBlocImmo && FBlocImmo->Ouverte()) {
      TerminerBlocs(false);
      FApres = LireContenu();
      ImportNonAutorise = true;
      ListeErr.push_back(refusees > 0 ? MessageRefus(refusees) : std::string(MessageSansEnregistrement));
      return;
    }
    // Nothing to undo on this store: the rest of the file is in the register, which the refusal says.
    FPartiel = true;
  }
  TDataModuleBDDImmo& immo = DataModuleBDDImmo();
  // The coefficients are worked out in a last pass over the whole register, since an asset's mode,
  // duration and date may still change until its last record: the closing fields replace the
  // duration, and a plan line may create an asset.
  immo.Rafraichir();
  TKELTable& table = *immo.TableIMMOBILISATIONS();
  for (table.First(); !table.Eof(); table.Next()) {
    EcrireLigne(table, [&] {
      table.Edit();
      table.FieldByName("IM_ECO_COEFF")
          .SetAsCurrency(CoefficientDegressif(table.FieldByName("IM_ECO_MODE").AsString(),
                                              table.FieldByName("IM_ECO_DUR").AsCurrency(),
                                              table.FieldByName("IM_ECO_DATE").AsDateTime()));
      table.FieldByName("IM_FIS_COEFF")
          .SetAsCurrency(CoefficientDegressif(table.FieldByName("IM_FIS_MODE").AsString(),
                                              table.FieldByName("IM_FIS_DUR").AsCurrency(),
                                              table.FieldByName("IM_FIS_DATE").AsDateTime()));
    });
  }
  // Counted before the commit: if the count throws, the transactions are still held by the
  // importer and can be undone.
  FApres = LireContenu();
  TerminerBlocs(true);
  // The kept rows stay, but the import is still marked as refused. The message names at least one
  // line, even when the partial state comes from having read no record.
  if (FPartiel) {
    ImportNonAutorise = true;
    ListeErr.push_back(MessageRefusPartiel(std::max(refusees, 1)));
  }
}

// ---- Accounts and codes ---------------------------------------------------------------------------------------------

std::string TImportationImmoVelta::CompteImmo(const std::string& Valeur, bool Completer) {
  // An asset without such an account keeps none: padding an empty code would invent account "0000...".
  if (Valeur.empty()) return Valeur;
  // Padding is asked for with the accounts of an asset and with the default accounts; an account
  // given by the parameters record is used at the length it has in the file.
  const std::string code = Completer ? CompleterZerosCompte(Valeur) : Valeur;
  TKELTable& compte = *DataModuleBDDCompta().TableCOMPTE();
  if (compte.FindKey({Variant(code)})) return code;
  EcrireLigne(compte, [&] {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(code);
    compte.FieldByName("CPT_CATEG").SetAsString("G");
    compte.FieldByName("CPT_LIB").SetAsString("Compte n°" + code);
  });
  // Incremented after the row is posted, so a creation that failed is not counted.
  ++FComptesCrees;
  return code;
}

// Returns the normalised code to store in the asset, after making sure its row exists. The default
// label, such as "Section A_B", can be replaced by a later label record.
std::string TImportationImmoVelta::CodeImmo(const std::string& Valeur, bool Regroupement) {
  const std::string code = ValeurCode(Valeur);
  TKELTable& table = Regroupement ? *TableRegroupement_Immo : *TableSection;
  if (table.FindKey({Variant(code)})) return code;
  EcrireLigne(table, [&] {
    table.Append();
    table.FieldByName(Regroupement ? "CODE_REG" : "CODE_SEC").SetAsString(code);
    table.FieldByName(Regroupement ? "LIB_REG" : "LIB_SEC")
        .SetAsString((Regroupement ? "Regroupement " : "Section ") + code);
  });
  return code;
}

// ---- Record "2": the parameters ----------------------------------------------------------------------------------

void TImportationImmoVelta::ImporterParametres(const std::string& Ligne) {
  const TStructureIN s = IMMO_ENREG_TYPE_2;
  TKELTable& params = *DataModuleBDDImmo().TablePARAMS();
  EcrireLigne(params, [&] {
    // The table is treated as holding a single row: it is created when the table is empty,
    // otherwise the current row is changed, after moving to the first one if the cursor stands at
    // either end.
    if (KELBdd::EstTableVide(params)) {
      params.Append();
    } else {
      if (params.Eof() || params.Bof()) params.First();
      params.Edit();
    }
    for (int i = 1; i < static_cast<int>(s.size()); ++i) {
      const TChamp& champ = s[i];
      // Three fields of the layout have no column and are passed over: IMR_PREG, IMR_PDEF and
      // IMR_PINT.
      if (champ.Dest.empty()) continue;
      std::string v;
      ExtraireChamp(Ligne, i, s, v, FConversionOEM, true);
      const std::string_view nom = champ.Src;
      if (nom == "IMR_PJAL") {
        // The journal is looked up and created only for the default code; a code given by the file
        // is stored as it stands.
        if (v.empty()) {
          v = kJournalImmo;
          TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
          if (!journal.FindKey({Variant(v)})) {
            EcrireLigne(journal, [&] {
              journal.Append();
              journal.FieldByName("JNL_CODE").SetAsString(kJournalImmo);
              journal.FieldByName("JNL_LIB").SetAsString("Transfert immobilisations");
              journal.FieldByName("JNL_NATURE").SetAsString("4");
              journal.FieldByName("JNL_TYPE").SetAsString("P");
            });
            ++FJournauxCrees;
          }
        }
      } else {
        // The default depends on which of the four account fields is empty. It is padded by
        // CompteImmo, which also creates the account when the dossier does not have it.
        const char* defaut = nom == "IMR_PCIID"   ? "681110"
                             : nom == "IMR_PCICD" ? "681120"
                             : nom == "IMR_PCIIC" ? "675100"
                                                  : "675200";
        v = v.empty() ? CompteImmo(defaut, true) : CompteImmo(v, false);
      }
      params.FieldByName(std::string(champ.Dest)).SetAsString(v);
    }
  });
}

// ---- Record "1": an asset and its disposals ---------------------------------------------------------------------------

void TImportationImmoVelta::ImporterImmobilisation(const std::string& Ligne) {
  const TStructureIN s = IMMO_ENREG_TYPE_1;
  // Reads one field by its index in the layout. The other methods call ExtraireChamp directly;
  // here so many fields are read that the shared arguments are kept in one place.
  const auto lire = [&](int Indice, bool Conversion) {
    std::string v;
    ExtraireChamp(Ligne, Indice, s, v, FConversionOEM, Conversion);
    return v;
  };
  TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  // Every field is read in the file's code page (OEM): a label, a supplier's name or a code read any other
  // way would lose its accents.
  const std::string cle = lire(1, true);
  const std::string& numero = cle;
  // Used twice per record. The first writing posts the row, so the second has to find it again by
  // its number. The search also finds an asset that a plan line created before this record.
  const auto editer = [&] {
    if (immo.FindKey({Variant(cle)}))
      immo.Edit();
    else
      immo.Append();
  };

  EcrireLigne(immo, [&] {
    editer();
    // The fields are taken in layout order, and that order matters: the mode (index 16) is written
    // before the duration (index 19), so that a duration of "00" can replace it.
    for (int i = 1; i <= kDernierChampImmo; ++i) {
      const TChamp& champ = s[i];
      const std::string_view nom = champ.Src;
      std::string v = lire(i, true);
      // This field has no column in the layout, so it must be handled before the test that skips
      // such fields. Anything but an empty value or "N" marks the quantity as negative.
      if (nom == "IMT_SQTE") {
        immo.FieldByName("IM_NEG").SetAsBoolean(!v.empty() && v != "N");
        continue;
      }
      if (champ.Dest.empty()) continue;
      TField& colonne = immo.FieldByName(std::string(champ.Dest));
      // By default an asset is its own structure: IM_STRUCT takes its number. The last field of
      // the record can name another one in the second writing.
      if (nom == "IMT_CLE") {
        immo.FieldByName("IM_STRUCT").SetAsString(v);
        immo.FieldByName("IM_STRUCT_TYPE").SetAsBoolean(true);
      } else if (nom == "IMT_NPC" || nom == "IMT_NPCA" || nom == "IMT_NPCD" || nom == "IMT_NPCC") {
        v = CompteImmo(v, true);
      } else if (nom == "IMT_REG" || nom == "IMT_SEC") {
        v = CodeImmo(v, nom == "IMT_REG");
      } else if (nom == "IMT_DEN" || nom == "IMT_DDA" || nom == "IMT_DD2") {
        EcrireDate(colonne, v);
        continue;
      } else if (nom == "IMT_MDE" || nom == "IMT_MD2") {
        if (v.empty()) v = "N";
      } else if (nom == "IMT_DUR" || nom == "IMT_DU2") {
        // A zero duration switches the matching plan, economic or fiscal, to mode "N", whatever
        // mode the line gave just before.
        if (v == "00") immo.FieldByName(nom == "IMT_DUR" ? "IM_ECO_MODE" : "IM_FIS_MODE").SetAsString("N");
      } else if (nom == "IMT_TAU" || nom == "IMT_TA2") {
        v = ValeurTaux(v);
      } else if (nom == "IMT_DEVISE") {
        if (v != "F" && v != "E") v = "F";
      } else if (nom == "IMT_VEN" || nom == "IMT_TVA" || nom == "IMT_BASE" || nom == "IMT_ANT" ||
                 nom == "IMT_BS2" || nom == "IMT_AN2" || nom == "IMT_VOR") {
        // These amounts are mandatory: an empty one raises EConvertError, which cancels the
        // asset's row and refuses the record before its disposals are read.
        v = ValeurMontant(v);
      }
      EcrireTexte(colonne, v);
    }
    // An empty origin is stored as "1". The value is settled here once, and the loop over the
    // closing fields leaves it alone.
    const std::string origine = lire(kChampOrigine, true);
    EcrireTexte(immo.FieldByName("IM_INTIT_ORIG_INT"), origine.empty() ? std::string("1") : origine);
  });

  // Each disposal is posted on its own: a failing group keeps the asset and the groups before it.
  TKELTable& cession = *TableCession;
  for (int g = 0; g < 5; ++g) {
    // Index of the group's date; the other fields are offsets from it. For g = 2 it is 41 + 2 * 9
    // = 59, which is IMT_DTE3.
    const int d = kPremierGroupe + g * kTailleGroupe;
    const std::string date = lire(d, true);
    // Eight zeros mark an unused group. The loop goes on, so a group after a gap is still read.
    if (date == "00000000") continue;
    EcrireLigne(cession, [&] {
      cession.Append();
      EcrireDate(cession.FieldByName("CE_DATE"), date);
      cession.FieldByName("CE_CODE_AMORT").SetAsBoolean(lire(d + 1, true) == "O");
      cession.FieldByName("CE_VAL_VENT").SetAsString(ValeurMontant(lire(d + 2, true)));
      const std::string quantite = lire(d + 5, true);
      // A blank quantity is allowed and becomes "0", unlike the sale value above, which must be a
      // number. The result goes into both quantity columns.
      const std::string qte = quantite.empty() ? std::string("0") : ValeurMontant(quantite);
      cession.FieldByName("CE_DEJ_CED").SetAsString(qte);
      cession.FieldByName("CE_CESSION").SetAsString(qte);
      std::string devise = lire(d + 8, true);
      if (devise.empty()) devise = "F";
      cession.FieldByName("CE_MON_CESSION").SetAsString(devise);
      cession.FieldByName("CE_MON_VAL_VENT").SetAsString(devise);
      // Ties the disposal to the asset posted just before, through the same key.
      cession.FieldByName("IM_NUM").SetAsString(numero);
    });
  }

  // The fields at the end of the record change their columns only when the line holds them.
  EcrireLigne(immo, [&] {
    editer();
    for (int i = kPremierChampFin; i < static_cast<int>(s.size()); ++i) {
      const std::string v = lire(i, true);
      // Skipping empty values protects what the first writing stored: a record without a decimal
      // duration keeps the one from IMT_DUR.
      if (v.empty() || i == kChampOrigine) continue;
      const std::string_view nom = s[i].Src;
      TField& colonne = immo.FieldByName(std::string(s[i].Dest));
      // A duration with decimals replaces the two-digit one already written in the same column.
      if (nom == "IMT_AN_ECO_VIRG" || nom == "IMT_AN_FIS_VIRG") {
        colonne.SetAsString(ValeurMontant(v));
      } else if (nom == "IMT_PROF") {
        colonne.SetAsBoolean(v == "O");
      } else if (nom == "IMT_VEH_DATE") {
        EcrireDate(colonne, v);
        immo.FieldByName("IM_VEH_PART").SetAsBoolean(true);
      } else if (nom == "IMT_TX_ECO_4DEC" || nom == "IMT_TX_FIS_4DEC") {
        // The rate is written without a separator, its last four digits being decimals: "00333333"
        // gives 333333 / 10000, or 33,3333. It replaces the shorter rate stored by the first
        // writing.
        colonne.SetAsString(FloatToStr(StrToFloat(ValeurMontant(v)) / 10000));
      } else if (nom == "IMT_STRUCT") {
        colonne.SetAsString(v);
        // True when the structure named is the asset itself. The two are compared as text: for
        // asset "000012", "000012" gives true and "000010" gives false.
        immo.FieldByName("IM_STRUCT_TYPE").SetAsBoolean(v == immo.FieldByName("IM_NUM").AsString());
      } else {
        colonne.SetAsString(v);
      }
    }
  });
}

// ---- Record "4": one year of a manual plan ---------------------------------------------------------------------------

void TImportationImmoVelta::ImporterPlanManuel(const std::string& Ligne) {
  const TStructureIN s = IMMO_ENREG_TYPE_4;
  std::string numero, ordre, annee, montant;
  ExtraireChamp(Ligne, 1, s, numero, FConversionOEM, true);
  ExtraireChamp(Ligne, 2, s, ordre, FConversionOEM, true);
  ExtraireChamp(Ligne, 3, s, annee, FConversionOEM, true);
  ExtraireChamp(Ligne, 6, s, montant, FConversionOEM, true);
  // "F" selects the fiscal plan; any other value goes to the economic one.
  const bool fiscal = ordre == "F";
  TKELTable& plan = fiscal ? *TableImmoManFis : *TableImmoManEco;
  TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  // A plan line that cannot be written is refused as any record: the file is then not read whole.
  {
    int32_t an = 0;
    int64_t centiemes = 0;
    // Year and amount are both checked before the plan table is touched, so a bad value leaves no
    // row to cancel.
    if (!TryStrToInt(Trim(annee), an)) throw EConvertError(Format("'%s' n'est pas une année correcte", annee));
    if (!TryStrToInt64(Trim(montant), centiemes))
      throw EConvertError(Format("'%s' n'est pas un montant correct", montant));
    EcrireLigne(plan, [&] {
      // One row per asset and year: a second line for the same pair replaces the amount instead of
      // adding a row.
      if (plan.FindKey({Variant(numero), Variant(an)}))
        plan.Edit();
      else
        plan.Append();
      plan.FieldByName("IM_NUM").SetAsString(numero);
      plan.FieldByName("IMM_AN").SetAsInteger(an);
      // The amount is a whole number of hundredths and the raw currency value counts
      // ten-thousandths, hence the factor of 100: "000000012345" gives 12345, then 1234500, which
      // is 123,45.
      plan.FieldByName("IMM_DOT").SetAsCurrency(Currency::DepuisBrut(centiemes * 100));
    });
    // A plan may come before its asset in the file. A minimal asset is then created in manual mode
    // "M" for the plan concerned, and an asset record read later completes it. The mode of an
    // asset that already exists is not changed here.
    if (!immo.FindKey({Variant(numero)}))
      EcrireLigne(immo, [&] {
        immo.Append();
        immo.FieldByName("IM_NUM").SetAsString(numero);
        immo.FieldByName(fiscal ? "IM_FIS_MODE" : "IM_ECO_MODE").SetAsString("M");
      });
  }
}

// ---- Record "5": a label ---------------------------------------------------------------------------------------------

void TImportationImmoVelta::ImporterLibelle(const std::string& Ligne) {
  const TStructureIN s = IMMO_ENREG_TYPE_5;
  std::string type, code, libelle;
  ExtraireChamp(Ligne, 1, s, type, FConversionOEM, true);
  ExtraireChamp(Ligne, 2, s, code, FConversionOEM, true);
  ExtraireChamp(Ligne, 3, s, libelle, FConversionOEM, true);
  // Inner blanks become underscores as in ValeurCode, so the label of "A B" reaches the row "A_B"
  // that an asset may have created.
  code = StringReplace(code, " ", "_", rfReplaceAll);
  const bool regroupement = type == "0";
  TKELTable& table = regroupement ? *TableRegroupement_Immo : *TableSection;
  EcrireLigne(table, [&] {
    // Label and asset records may come in either order. A row created by CodeImmo has its default
    // label replaced here, and a row added here is later found by CodeImmo, which leaves its label
    // as it is.
    if (table.FindKey({Variant(code)})) {
      table.Edit();
    } else {
      table.Append();
      table.FieldByName(regroupement ? "CODE_REG" : "CODE_SEC").SetAsString(code);
    }
    table.FieldByName(regroupement ? "LIB_REG" : "LIB_SEC").SetAsString(libelle);
  });
}

}  // namespace kel

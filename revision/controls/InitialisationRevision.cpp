// The move of the revision date (see InitialisationRevision.h).
#include "revision/controls/InitialisationRevision.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "revision/ReportANouveauRapprochementTVA.h"
#include "revision/controls/ReconstructionBalance.h"
#include "revision/controls/SimulationReportANouveau.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// Moves the revision date and resets, or carries into N+1, the data tied to it.
// EtatOptionsInitialisation, ControlerNouvelleDate and the message functions serve the choice and
// its confirmation; InitialiserRevision then applies the options it is given without checking them
// again. It works mostly through direct SQL on two databases, accounting by default and revision
// when that alias is passed. CopierAssistantsNp1 describes each assistant table to CopierNp1,
// which creates the N+1 rows. The order of the steps matters, since later ones build on what
// earlier ones erased.
const char* const AliasCpt = "DB_D_COMPTA";
const char* const AliasRev = "DB_D_REVISION";

void Sql(const std::string& Requete, const char* Alias = AliasCpt) { KELBdd::ExecuterSQL(Alias, Requete); }

// Writes a field's value as SQL text so that a row can be inserted again from its own columns.
// Null stays NULL instead of becoming 0 or an empty text, and a type not listed is written as
// quoted text.
std::string Litteral(const TField& F) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  if (F.IsNull()) return "NULL";
  switch (F.DataType()) {
    case ftBoolean: return sql.Booleen(F.AsBoolean());
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: return std::to_string(F.AsLargeInt());
    case ftFloat:
    case ftCurrency:
    case ftBCD: return KELValSQL::Double(F.AsFloat());
    case ftDate:
    case ftTime:
    case ftDateTime: return sql.DateHeure(F.AsDateTime());
    default: return sql.Texte(F.AsString());
  }
}

// The N rows of a year-end assistant's table that have no N+1 copy yet (their code is no row's origin), each
// inserted with the columns copied and the values fixed by the caller; Garder leaves a row out.
struct TCopieNp1 {
  const char* Table;
  const char* Code;
  // Flag column: FALSE or null marks a row of N, and each copy is written with TRUE.
  const char* Np1;
  // Column in which a copy keeps the code of the N row it came from; this link is what prevents a
  // second copy.
  const char* Origine;
  bool OrigineTexte;   // the origin column is a text
  bool NouveauCode;    // the code is not a counter: the next number is given
  // A column may be named only once among Colonnes, Fixes and the code, flag and origin columns,
  // because all of them end up in the same INSERT.
  std::vector<const char*> Colonnes;
  // The values are SQL literals inserted as they stand, so a text would have to arrive already
  // quoted.
  std::vector<std::pair<const char*, std::string>> Fixes;
};

// Collects the codes already copied, builds one INSERT for each remaining N row, then runs them
// all. Calling it again adds nothing for a row whose copy still exists.
void CopierNp1(const TCopieNp1& C, const std::function<bool(TKELQuery&)>& Garder = {}) {
  // Origins are kept as trimmed text, so number and text columns compare the same way with the row
  // codes below.
  std::set<std::string> copiees;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           AliasRev, Format("SELECT %s FROM %s WHERE %s IS NOT NULL", C.Origine, C.Table, C.Origine));
       !q->Eof(); q->Next())
    copiees.insert(Trim(q->Fields()[0]->AsString()));
  // MAX over an empty table is null, so numbering then starts at 1; with a highest code of 7 the
  // copies get 8, 9 and so on.
  int64_t prochain = 0;
  if (C.NouveauCode) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRev, Format("SELECT MAX(%s) AS DERNIER FROM %s", C.Code, C.Table));
    if (!q->Eof() && !q->Fields()[0]->IsNull()) prochain = q->Fields()[0]->AsLargeInt();
  }
  // The statements wait until the reading is over, so the table does not gain rows while the query
  // on it is being walked.
  std::vector<std::string> inserts;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete(AliasRev, Format("SELECT * FROM %s WHERE (%s = FALSE) OR (%s IS NULL)", C.Table, C.Np1, C.Np1));
       !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName(C.Code).AsString());
    // A row left out here uses up no number, since the counter only advances further down.
    if (copiees.count(code) != 0 || (Garder && !Garder(*q))) continue;
    std::string noms, valeurs;
    // Names and values grow together, which keeps each value at the same position as its column.
    auto ajouter = [&](const std::string& n, const std::string& v) {
      noms += (noms.empty() ? "" : ", ") + n;
      valeurs += (valeurs.empty() ? "" : ", ") + v;
    };
    if (C.NouveauCode) ajouter(C.Code, std::to_string(++prochain));
    for (const char* c : C.Colonnes) ajouter(c, Litteral(q->FieldByName(c)));
    for (const auto& [n, v] : C.Fixes) ajouter(n, v);
    ajouter(C.Np1, "TRUE");
    // The code is quoted only for a text origin column; a numeric one receives the bare number.
    ajouter(C.Origine, C.OrigineTexte ? KELValSQLJet::Instance().Texte(code) : code);
    inserts.push_back(Format("INSERT INTO %s (%s) VALUES (%s)", C.Table, noms, valeurs));
  }
  for (const std::string& i : inserts) Sql(i, AliasRev);
}

// Copies keep the accounts, labels and rates of the N row. For invoices and bank charges the
// amounts restart at 0 and the transfer flag at FALSE, so the copy does not pass for one already
// transferred.
void CopierAssistantsNp1() {
  CopierNp1({"TRANSFERT_CHARGE", "TC_CODE", "TC_NP1", "TC_ORIGINE", true, true,
             {"TC_LIB", "TC_TYPE_CALCUL", "TC_QTE", "TC_PU", "TC_CPT_ORI", "TC_MT_FORCE", "TC_POURCENTAGE", "TC_TX_TVA", "TC_CPT_CRE",
              "TC_MT_TVA_FORCE"},
             {}});
  CopierNp1({"CHARGE_CONSTATE_AVANCE", "CCA_CODE", "CCA_REV_NP1", "CCA_ORIGINE", false, false,
             {"CCA_LIB", "CCA_CPT_REGUL", "CCA_MODE", "CPT_CODE", "CCA_CODE_TVA", "CCA_DATE_TVA_VALIDE", "CCA_TAUX_TVA"},
             {{"LE_CODE", "-1"}}});
  // The end of the exercise is split up because the filter below passes it to DATESERIAL as year,
  // month and day.
  int af = 0, mf = 0, jf = 0;
  DecodeDate(FinExercice(), af, mf, jf);
  CopierNp1({"FAC_ECRITURE", "FAC_CODE", "FAC_REV_NP1", "FAC_ORIGINE", false, false,
             {"FAC_CPT_HT", "FAC_CPT_TIERS", "FAC_CPT_TTC", "FAC_CPT_TVA", "FAC_TX_TVA", "FAC_LIB_TIERS", "FAC_LIB_ECR", "FAC_DATE",
              "FAC_MONNAIE", "EA_CODE_NATURE", "FAC_CODE_TVA", "FAC_DATE_TVA_VALIDE"},
             {{"FAC_MT_HT", "0"}, {"FAC_MT_TVA", "0"}, {"FAC_MT_TTC", "0"}, {"FAC_TRANSFERT", "FALSE"}, {"ECR_CODE", "0"}, {"LE_CODE", "0"}}},
            [&](TKELQuery& q) {
              const TField& le = q.FieldByName("LE_CODE");
              // An invoice with no linked entry line is always kept. Otherwise the line is looked
              // up in the accounting database, separate from the one holding the invoice: with an
              // exercise ending 31/12/2024, a line dated 05/01/2025 leaves the invoice out, while
              // one dated 31/12/2024, or no longer found, lets it be copied.
              if (le.IsNull() || le.AsInteger() < 1) return true;
              std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
                  AliasCpt, Format("SELECT COUNT(LE_CODE) AS NB_ENREG FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                                   "LIGNE_ECRITURE.ECR_CODE WHERE LE_CODE = %d AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) > "
                                   "DATESERIAL(%d, %d, %d))",
                                   le.AsInteger(), af, mf, jf));
              return n->Eof() || n->Fields()[0]->AsInteger() == 0;
            });
  CopierNp1({"AGIOS", "AG_CODE", "AG_REV_NP1", "AG_ORIGINE", true, true,
             {"AG_CPT_BQ", "AG_LIB_CPT_BQ", "AG_LIB_ECR", "AG_CPT_DEB", "AG_CPT_TVA", "AG_TX_TVA", "AG_TYPE"},
             {{"AG_MT_HT", "0"}, {"AG_MT_TVA", "0"}, {"AG_MT_TTC", "0"}, {"AG_TRANSFERT", "FALSE"}}});
}

}  // namespace

// Take F = 31/12/2024, R = 30/09/2024 and no AccesEntreprise. D = 30/11/2024 gives Effacement and
// DAZ but no Simulation; D = 31/03/2025 gives Simulation and DAZ but no Effacement, as R and D lie
// on either side of F. D = 0 turns everything off.
TEtatOptionsInitialisation EtatOptionsInitialisation(TDateTime R, TDateTime D, bool AccesEntreprise, bool RSUPAutorise,
                                                     bool SimulationsExistent, bool DeuxVisasCoches) {
  const TDateTime F = FinExercice();
  TEtatOptionsInitialisation e;
  // AccesEntreprise rules out erasing within N only; when both dates are after F it is not
  // consulted.
  e.Effacement = D != 0 && ((R <= F && D <= F && !AccesEntreprise) || (R > F && D > F));
  e.VisaSupervision = e.Effacement && RSUPAutorise;
  e.Simulation = D != 0 && D > F && !AccesEntreprise;
  // Unlike Simulation, the warning also needs the current date to be past F already.
  e.AvertissementSimulation = D != 0 && D > F && R > F && SimulationsExistent && !DeuxVisasCoches;
  e.DAZ = D != 0 && R < D;
  return e;
}

// Reading stops at the second journal, which is enough to know that the choice is not unique.
std::string JournalRevisionPropose() {
  std::vector<std::string> journaux;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasCpt, Format("SELECT JNL_CODE FROM JOURNAL WHERE (JNL_NATURE = %d)", 5));
       !q->Eof() && journaux.size() < 2; q->Next())
    journaux.push_back(q->FieldByName("JNL_CODE").AsString());
  return journaux.size() == 1 ? journaux.front() : std::string();
}

// The day of D plays no part: 10/06/2024 and 30/06/2024 give the same answer.
bool ArchiveExisteMois(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasCpt, Format("SELECT COUNT(ARC_CODE) AS NB_ENREG FROM ARCHIVAGE WHERE (ARC_ANNEE = %d) AND (ARC_MOIS = %d)", a, m));
  return !q->Eof() && q->Fields()[0]->AsInteger() > 0;
}

bool ArchiveManquanteDateRevision() {
  const TDateTime r = DateRevision();
  // Dates after the end of the exercise are not excluded, so a revision date in N+1 is also
  // checked for its archive.
  if (r == FinExercice() || r < DebutExercice()) return false;
  return !ArchiveExisteMois(r);
}

// Date is filled as soon as the text parses, even if a later check refuses it, so the caller must
// go by the result and not by Date.
TRefusNouvelleDate ControlerNouvelleDate(const std::string& Texte, TDateTime& Date) {
  if (Trim(JournalRevision()).empty()) {
    KelMessageDlg::Afficher("Veuillez renseigner un code journal de révision !", mtWarning, mbOKSeul);
    return TRefusNouvelleDate::Journal;
  }
  if (!TryStrToDate(Trim(Texte), Date)) {
    KelMessageDlg::Afficher("Veuillez saisir une date correcte !", mtWarning, mbOKSeul);
    return TRefusNouvelleDate::Date;
  }
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  TErreurEcriture code = ControlerDateEcriture(j, m, a, true, "");
  // Lifted before the lock test, so that a date in N+1 still goes through it.
  if (code == eeSupN) code = eeOk;
  // The lock counts only in client access mode, and a date equal to the lock date passes.
  if (code == eeOk && DataModuleBDDCommun().ModeAccesClient() && BlocageEntrepriseActif() && Date < DateBlocageEntreprise())
    code = eePeriodeBloque;
  if (code != eeOk) AfficherErreurEcriture(code);
  return code == eeOk ? TRefusNouvelleDate::Aucun : TRefusNouvelleDate::Date;
}

std::string MessageInitialisationDAZ(bool ApresFinExercice) {
  std::string m =
      "Attention, vous avez coché l'option \"Initialisation des montants des DAZ\", les DAZ suivants\r\n auront leurs montants "
      "initialisés pour la nouvelle date de révision sans aucune\r\n possibilité de procéder à une récupération :\r\n    - Agios à "
      "payer (B)\r\n    - Factures non parvenues (C/D)\r\n    - Factures non parvenues - Immobilisations (C/D/I)\r\n    - Avoirs non "
      "parvenus (C/D)\r\n    - Avoirs non parvenus - Immobilisations (C/D/I)\r\n    - Sommes dues aux fournisseurs (C/D)\r\n    - "
      "Sommes dues aux fournisseurs - Immobilisations (C/D/I)\r\n    - Sommes dues par les fournisseurs (C/D)\r\n    - Sommes dues par "
      "les fournisseurs - Immobilisations (C/D/I)\r\n    - Charges constatées d'avance (C/D)\r\n    - Charges à payer (C/D)\r\n";
  if (ApresFinExercice) m += "    - Charges mixtes (C/D)\r\n";
  for (const char* l : {"    - Factures à établir (E)", "    - Avoirs à établir (E)", "    - Sommes dues aux clients (E)",
                        "    - Sommes dues par les clients (E)", "    - Produits à recevoir (E)", "    - Produits constatés d'avance (E)",
                        "    - Stocks (F)"})
    m += std::string(l) + "\r\n";
  return m + "\r\nNous vous conseillons d'effectuer une sauvegarde. Voulez-vous continuer ?";
}

std::string MessageConfirmationInitialisation(const TOptionsInitialisation& O) {
  std::string lignes;
  // The table fixes the order of the lines shown. BloquerClient and PublierDossierWeb have no
  // entry, so they never appear in the confirmation.
  const std::pair<bool, const char*> cas[] = {{O.NotesCompte, "     - L'initialisation des notes de compte"},
                                              {O.NotesCalcul, "     - L'initialisation des notes de calcul de compte"},
                                              {O.NotesSynthese, "     - L'initialisation des notes de synthèse"},
                                              {O.NotesCycle, "     - L'initialisation des notes de cycle"},
                                              {O.VisaRevision, "     - L'initialisation des visas"},
                                              {O.VisaSupervision, "     - L'initialisation des visas de supervision"},
                                              {O.DAZ, "     - L'initialisation des montants des DAZ"},
                                              {O.SimulationReport, "     - La simulation de l'écriture d'à-nouveau"},
                                              {O.SimulationExtournes, "     - La simulation des extournes"}};
  for (const auto& [coche, ligne] : cas)
    if (coche) lignes += std::string(ligne) + "\r\n";
  if (lignes.empty()) return "Confirmez-vous le changement de date de révision ?";
  return "Attention, vous allez déclencher : \r\n\r\n" + lignes + "\r\nVoulez-vous continuer ?";
}

// R, D and F are read once at the start, so every test below still compares with the old date even
// after the new one is stored.
void InitialiserRevision(const TOptionsInitialisation& O) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& parametre = *compta.TablePARAMETRE();
  const TDateTime R = DateRevision();
  const TDateTime D = O.NouvelleDate;
  const TDateTime F = FinExercice();
  const bool np1 = D > F;
  // These three suffixes select the exercise throughout: with F = 31/12/2024, D = 31/03/2025
  // targets value 10, DN_NP1 and BAL_REV_NP1, while D = 30/11/2024 targets 0, DN_N and BAL_REV.
  const std::string exercice = np1 ? "10" : "0";
  const std::string note = np1 ? "P1" : "";
  const std::string visa = np1 ? "_NP1" : "";

  // The flag of a simulated opening entry out of date.
  Sql("UPDATE PARAMETRE SET PAR_INIT_ECR_SIMU = \"F\"");

  // Simulated entries, opening and reversal alike, are removed whatever options were ticked; the
  // simulations further down create them afresh if asked for.
  if (ExisteEcrituresSimulation()) {
    SupprimerEcrituresReference("SIMU_REP", true, false, true);
    SupprimerEcrituresReference("SIMU_EXT", true, false, true);
  } else if (R > F && D <= F) {
    // Reached when the date returns from N+1 to N and no simulated entry exists: the N+1 visas are
    // cleared even if no visa box was ticked.
    Sql("UPDATE BALANCE SET BAL_REV_NP1 = \"N\", COL_CODE_REV_NP1 = \"\", COL_CODE_SUP_NP1 = \"\"");
    Sql("UPDATE CYCLE_VAL_SURV SET CYC_CODE_VAL_NP1 = \"\", CYC_CODE_SURV_NP1 = \"\"");
  }
  // A note with NC_SUS or NC_PER set survives unless NC_REG is set too: NC_SUS alone keeps it,
  // NC_SUS with NC_REG deletes it. The calculation notes below follow the same rule.
  if (O.NotesCompte)
    Sql("DELETE * FROM NOTES_COMPTE WHERE ((NC_SUS = FALSE AND NC_PER = FALSE) OR (NC_SUS = TRUE AND NC_REG = TRUE) OR (NC_PER = TRUE "
        "AND NC_REG = TRUE)) AND (NC_TYP = 0) AND (NC_EXE = " + exercice + ")");
  if (O.NotesCalcul)
    Sql("DELETE * FROM NOTES_CAL_COMPTE WHERE ((NCC_SUS = FALSE AND NCC_PER = FALSE) OR (NCC_SUS = TRUE AND NCC_REG = TRUE) OR (NCC_PER "
        "= TRUE AND NCC_REG = TRUE)) AND (NCC_EXE = " + exercice + ")");
  if (O.NotesSynthese) Sql("UPDATE DESTINATAIRE_NOTE SET DN_N" + note + " = NULL");
  if (O.NotesCycle) {
    Sql("UPDATE NOTES_CYCLE SET NOTE_CYCLE_N" + note + " = NULL");
    // The UPDATE bypasses the open table, which would otherwise go on showing the erased notes.
    if (TKELTable* t = compta.TableNOTES_CYCLE(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
  }
  if (O.VisaRevision) {
    Sql("UPDATE BALANCE SET COL_CODE_REV" + visa + " = NULL");
    Sql("UPDATE CYCLE_VAL_SURV SET CYC_CODE_VAL" + visa + " = \"\", CYC_CODE_SURV" + visa + " = \"\"");
    Sql("UPDATE BALANCE SET BAL_REV" + visa + " = \"N\"");
  }
  if (O.VisaSupervision) Sql("UPDATE BALANCE SET COL_CODE_SUP" + visa + " = NULL");

  // The year-end assistants.
  if (O.DAZ) {
    // For N+1 the copied rows are deleted outright, as CopierAssistantsNp1 makes them again below;
    // for N each assistant resets its own data.
    if (np1) {
      // Must come before the next DELETE: the subquery finds the archive rows through the N+1 rows
      // of TRANSFERT_CHARGE, which are about to go.
      Sql("DELETE FROM TC_ARCHIVAGE WHERE TC_CODE IN (SELECT TC_CODE FROM TRANSFERT_CHARGE WHERE (TC_NP1 = TRUE))", AliasRev);
      Sql("DELETE * FROM TRANSFERT_CHARGE WHERE (TC_NP1 = TRUE)", AliasRev);
      Sql("DELETE * FROM CHARGE_CONSTATE_AVANCE WHERE (CCA_REV_NP1 = TRUE)", AliasRev);
      Sql("DELETE * FROM FAC_ECRITURE WHERE (FAC_REV_NP1 = TRUE)", AliasRev);
      Sql("DELETE * FROM AGIOS WHERE (AG_REV_NP1 = TRUE)", AliasRev);
      // Stocks have no N+1 rows of their own here, only a column, so the amount is set to 0 and
      // the row stays.
      Sql("UPDATE STOCK_SAISIE SET MT_NP1 = 0", AliasRev);
    } else {
      InitialiserChargesConstateesAvance();
      InitialiserFacturesEtAvoirs();
      InitialiserAgiosAPayer();
      InitialiserStocks();
    }
  }
  // The copy is made on entering N+1 or after the deletions above. A move within N+1 without DAZ
  // keeps the existing copies and whatever was entered in them. It has to follow the deletions:
  // old copies still present would count as done and their rows would be skipped.
  if (np1 && (R <= F || O.DAZ)) CopierAssistantsNp1();
  {
    // The braces end the life of this object before the simulations start.
    TReportANouveauRapprochementTVA tva("DAZ : Rapprochement de TVA", false);
    // Nothing is carried over for VAT unless the verification succeeds; the N+1 variant also
    // requires the opening entry simulation to be ticked.
    if (tva.Verification()) {
      if (np1 && O.SimulationReport)
        tva.InitialiserRevisionNp1(D);
      else
        tva.InitialiserRevision(D);
    }
  }

  if (O.SimulationReport) SimulerReportANouveau();
  if (O.SimulationExtournes) SimulerExtournes(true);

  // With an unchanged date the erasures above still apply, but the stored date and what hangs on
  // it are left alone.
  if (D != R) {
    parametre.Edit();
    parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(D);
    parametre.Post();
    Sql("UPDATE PARAMETRE SET PAR_DER_ETAT_PLAQ = \"\"");
    TGenerationES::EffacerPeriodesModele();
    // Called after the Post, so the new date is already stored when the publication runs.
    if (O.PublierDossierWeb) O.PublierDossierWeb(D);
  }
  if (O.BloquerClient) {
    parametre.Edit();
    // The outer test is on whether the option holds a value, the inner one on the value itself:
    // false writes 0 and so replaces an earlier lock date.
    parametre.FieldByName("PAR_DATE_BLOC_ENT").SetAsDateTime(*O.BloquerClient ? D : 0);
    parametre.Post();
  }
  // These two calls come last, when PARAMETRE, the visas and the simulated entries have all
  // received their final values.
  compta.MAJParametres();
  ReconstruireBalanceDossier();
}

}  // namespace kel

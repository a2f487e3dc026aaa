// Deletion, reversal and change checks of stored entries (see the header for what they guarantee).
//
// The deletion runs its checks first and writes nothing before they all passed. Its line step prepares every
// line (balance movement removed, audit row made ready) before it deletes any; the deletion itself goes
// through the data module's entry and line tables, so that the tables the generators read stay in step with
// the database. What happened is then read back from the database: the lines that are gone get their audit
// rows and lose their analytic rows and their lettering; the lines still there get their balance movement
// back and keep their header. The lettering waits for that reading because undoing a whole group also
// unletters other entries' lines: a deletion that fails must leave them as they were.
#include "entries/engine/SuppressionEcriture.h"

#include <cmath>
#include <memory>
#include <vector>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MajBalance.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "entries/engine/SupprimerEcritureORI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Entries, lines, due dates, journals, accounts and audit rows are read and written through this
// alias. The assistants' generation marks and annexes go through AliasRevision, so a write block
// on the accounting database does not cover them.
constexpr const char* AliasCompta = "DB_D_COMPTA";
constexpr const char* AliasRevision = "DB_D_REVISION";

const KELValSQL& SQL() { return KELValSQLJet::Instance(); }

// Built on the first call and shared by the whole program. DefinirServicesSuppression swaps its
// content, so what was set stays in force until the next call replaces it.
TServicesSuppression& Services() {
  static TServicesSuppression services;
  return services;
}

// A provider set in the services wins over the data module's connection. The result can be null
// when no web copy is connected, so callers test it before any web statement.
TKELDataBase* BaseCopieWeb() {
  if (Services().CopieWeb) return Services().CopieWeb();
  return outils_ecriture::CopieWebDossierConnectee();
}

// The query opened on its first row.
std::unique_ptr<TKELQuery> Lire(const std::string& Requete) {
  // The query runs on the accounting database and is handed over with its first row current.
  // Callers therefore test Eof() and loop with Next(), without calling First() again. An empty
  // result is not an error here; each caller decides what it means.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasCompta, Requete);
  q->First();
  return q;
}

std::string Texte(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).AsString(); }
int32_t Entier(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).AsInteger(); }
Currency Montant(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).AsCurrency(); }
// A null date is read as 0, which the checks below treat as "no date": an entry whose ECR_DATE_VAL
// is null or 0 counts as not validated.
TDateTime LaDate(TKELQuery& Q, const char* Champ) {
  const TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsDateTime();
}

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }
bool Confirmer(const std::string& Question) {
  return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
}

// Never returns: it raises EGestion. Callers can read the query's fields right after the Eof()
// test without an else branch.
[[noreturn]] void EcritureNonTrouvee(int32_t EcrCode) { throw EGestion(Format("Ecriture %d non trouvée !", EcrCode)); }

// Gives the last day of the month, leap years included: (2024, 2) gives 29/02/2024. The month
// checks compare this day with a limit date, so an entry is judged by the end of its month and not
// by the days of its lines.
TDateTime FinDeMois(int32_t Annee, int32_t Mois) { return EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois)); }

// Supplies the first word of the blocked-journal message. A value other than ojSaisie and
// ojModification reads as a deletion.
const char* LibelleOperation(TOperationJournal Operation) {
  switch (Operation) {
    case ojSaisie: return "Saisie";
    case ojModification: return "Modification";
    default: return "Suppression";
  }
}

// The column holds either a collaborator's code, which the message names, or the marker "#PAS",
// for which the message gives no name. The caller has already ruled out an empty value.
void MessageBloquee(const std::string& Collaborateur) {
  if (Collaborateur == "#PAS")
    Avertir("Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été bloquée !");
  else
    Avertir(Format("Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été bloquée par le "
                   "collaborateur %s !",
                   Collaborateur.c_str()));
}

// Unlike the blocking column, the name may be empty here, since validation is decided by
// ECR_DATE_VAL and not by the collaborator's code.
void MessageValidee(const std::string& Collaborateur) {
  if (!Collaborateur.empty())
    Avertir(Format("Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été validée par le "
                   "collaborateur %s !",
                   Collaborateur.c_str()));
  else
    Avertir("Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été validée !");
}

void MessageEnCours(const std::string& Session) {
  Avertir(Format("L'écriture est déjà en cours de modification par %s!", Session.c_str()));
}

// The collaborator may override supervision: the right "RSUP", or supervised entry on.
bool SupervisionLevee() { return AutoriserFonction("RSUP") || SaisieSuperviseeActive(); }

// ---- The line step of the deletion --------------------------------------------------------------------------

// One line as the deletion prepared it.
struct TLigneSupprimee {
  // The values are copied while the row still exists. Lettering, analytic rows, audit and balance
  // are dealt with after the deletion, when the line can no longer be read from the database.
  int32_t LE_CODE = 0;
  std::string CPT_CODE;
  Currency LE_DEB_PIV;
  Currency LE_CRE_PIV;
  TDateTime Date = 0;
  // Set once the balance update has returned. A line whose update raised keeps false, so the
  // recovery step does not add back an amount that was never taken off.
  bool BalanceRetiree = false;
  // Its lettering code (trimmed, empty when not lettered) and whether that lettering is partial.
  std::string LE_LET;
  bool LettragePartiel = false;
  // The INSERT of its ECRITURE_SUPPRIMEE row; empty for a simulation entry.
  std::string Audit;
};

// Builds the audit statement from the current row of the joined entry and line query without
// running it. SupprimerLignes runs it after the deletion, and just for lines that are really gone.
std::string InsertionAudit(TKELQuery& Q, TDateTime Aujourdhui, const std::string& Collaborateur) {
  // Four short readers turn a field into its SQL text: t for texts, d for dates, n for integers, m
  // for amounts. Texts go through the SQL helper so that a quote in a label does not break the
  // statement.
  const auto t = [&](const char* c) { return SQL().Texte(Texte(Q, c)); };
  const auto d = [&](const char* c) { return SQL().LaDate(LaDate(Q, c)); };
  const auto n = [&](const char* c) { return std::to_string(Entier(Q, c)); };
  const auto m = [&](const char* c) { return KELValSQL::Monnaie(Montant(Q, c)); };
  // The values are matched to the columns by position alone. A column added here needs its value
  // at the same rank below, and its field in the SELECT of SupprimerLignes, which this function
  // reads.
  return "INSERT INTO ECRITURE_SUPPRIMEE (ES_DATE_SUPPR, ES_COL_SUPPR, ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_EXT, "
         "ECR_REF, JNL_CODE, ECR_GED, ECR_IVOLTA, ECR_DATE_VAL, ECR_COL_VAL, ECR_DATE_SAI, ECR_COL_SAI, ECR_STATUT, "
         "ECR_DATE_VALEUR_IVOLTE, ECR_NUM_FEC, LE_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, "
         "LE_REGL, LE_QTE, UN_CODE, LE_PIECE, LE_FACTURE, LE_LIB, ECR_DATE_ORG, ECR_COL_ORG, LE_QTE2, UN_CODE2) "
         "VALUES (" +
         SQL().LaDate(Aujourdhui) + ", " + SQL().Texte(Collaborateur) + ", " + n("ECR_CODE") + ", " + n("ECR_ANNEE") +
         ", " + n("ECR_MOIS") + ", " + SQL().Booleen(Q.FieldByName("ECR_EXT").AsBoolean()) + ", " + t("ECR_REF") +
         ", " + t("JNL_CODE") + ", " + t("ECR_GED") + ", " + d("ECR_IVOLTA") + ", " + d("ECR_DATE_VAL") + ", " +
         t("ECR_COL_VAL") + ", " + d("ECR_DATE_SAI") + ", " + t("ECR_COL_SAI") + ", " + n("ECR_STATUT") + ", " +
         d("ECR_DATE_VALEUR_IVOLTE") + ", " + t("ECR_NUM_FEC") + ", " + n("LE_CODE") + ", " + n("LE_JOUR") + ", " +
         n("LE_ORDRE") + ", " + t("CPT_CODE") + ", " + m("LE_DEB_PIV") + ", " + m("LE_CRE_PIV") + ", " + t("LE_REGL") +
         ", " + m("LE_QTE") + ", " + t("UN_CODE") + ", " + t("LE_PIECE") + ", " + t("LE_FACTURE") + ", " +
         t("LE_LIB") + ", " + d("ECR_DATE_ORG") + ", " + t("ECR_COL_ORG") + ", " + m("LE_QTE2") + ", " +
         t("UN_CODE2") + ")";
}

// Undoes the lettering of a deleted line on its account: a partial lettering for this line alone, otherwise
// the whole group (the group's other lines, which remain, lose it).
void DelettrerLigne(const TLigneSupprimee& L) {
  // Works from the copy in L, as the line itself has already been deleted. The account is needed
  // too, because the lettering is undone within one account.
  TLettrage lettrage(L.CPT_CODE, Currency(), -1, 0);
  if (L.LettragePartiel)
    lettrage.DelettrerLignePartiel(L.LE_CODE);
  else
    lettrage.DelettrerGroupe(L.LE_LET, false);
}

// The codes of the lines the entry still has in the database.
std::vector<int32_t> LignesRestantes(int32_t EcrCode) {
  // Asks the database and not the data module's tables, which may not show lines written by
  // another connection. An empty result is the proof SupprimerLignes needs that the whole entry
  // went.
  std::vector<int32_t> codes;
  std::unique_ptr<TKELQuery> q = Lire(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", EcrCode));
  for (; !q->Eof(); q->Next()) codes.push_back(Entier(*q, "LE_CODE"));
  return codes;
}

bool Contient(const std::vector<int32_t>& Codes, int32_t Code) {
  for (int32_t c : Codes)
    if (c == Code) return true;
  return false;
}

// Deletes the entry's lines through the data module's tables (the line table lists the lines of the entry the
// entry table stands on), inside one write block.
void SupprimerLignesTables(int32_t EcrCode) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& ecritures = *compta.TableECRITURE();
  TKELTable& lignes = *compta.TableLIGNE_ECRITURE();
  // An entry the table cannot find is not an error at this point. Its lines are still in the
  // database and SupprimerLignesNonVues deletes them by code.
  if (!ecritures.FindKey({Variant(EcrCode)}, true)) return;
  TKELDataBase& base = compta.DatabaseD_COMPTA();
  // The block makes the deletions go together: an exception on the third line of five also brings
  // back the first two, and is then passed on to SupprimerLignes.
  base.DebutBlocTransactionnel(true);
  try {
    lignes.First();
    // There is no Next() in this loop. It advances because the deletion takes the current line out
    // of the table, until none is left.
    while (!lignes.Eof()) {
      // The line table follows the entry table's current row. If that row moved during the loop,
      // the next deletion would hit another entry's line, so the position is checked before each
      // one.
      if (ecritures.FieldByName("ECR_CODE").AsInteger() != EcrCode) EcritureNonTrouvee(EcrCode);
      KELBdd::SupprimerEnreg(lignes);
    }
  } catch (...) {
    base.AnnulerBlocTransactionnel();
    throw;
  }
  base.FinBlocTransactionnel();
}

// Lines the tables did not show (written by another connection since they were loaded) are deleted by their
// codes, and the tables are then read again.
void SupprimerLignesNonVues(int32_t EcrCode, const std::vector<TLigneSupprimee>& Lignes) {
  // Read after the deletion through the tables. The loop deletes just the lines prepared
  // beforehand: a line added to the entry since then has no audit text and no balance movement
  // removed, so it is left, and the later reading reports the deletion as incomplete.
  const std::vector<int32_t> restantes = LignesRestantes(EcrCode);
  bool relire = false;
  for (const TLigneSupprimee& l : Lignes) {
    if (!Contient(restantes, l.LE_CODE)) continue;
    KELBdd::ExecuterSQL(AliasCompta, Format("DELETE * FROM LIGNE_ECRITURE WHERE (LE_CODE = %d)", l.LE_CODE));
    relire = true;
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The tables are read again only if a line was deleted behind their back; otherwise they already
  // match the database.
  if (relire) KELBdd::RafraichirTables({compta.TableECRITURE(), compta.TableLIGNE_ECRITURE()});
}

// The line step: eeOk when every line went, eeFichier otherwise (see the file comment for what is then kept).
TErreurEcriture SupprimerLignes(int32_t EcrCode, const std::string& Reference, const TProgressionSuppression& Progression,
                                bool MajBalance, bool IgnorerRazVisasNp1) {
  // Entries with exactly one of these two references are simulations: their lines are deleted
  // without an audit row, but their balance movement is still removed when MajBalance asks for it.
  const bool simulation = Reference == "SIMU_REP" || Reference == "SIMU_EXT";
  // Keeps the day and drops the time, which a TDateTime holds as its fraction: 45000.75 becomes
  // 45000. Read once, so that all the audit rows of one deletion carry the same date.
  const TDateTime aujourdhui = std::floor(Now());
  const std::string collaborateur = CodeCollaborateur();
  // The prepared lines and the balance object are declared outside the try block because the
  // second part needs them, above all when the first part failed halfway.
  std::vector<TLigneSupprimee> lignes;
  TMajBalance balance(AliasCompta);
  bool ok = true;
  try {
    // The columns serve both the preparation below and InsertionAudit. The inner join repeats the
    // header's values on each line, as an audit row holds both.
    std::unique_ptr<TKELQuery> q = Lire(Format(
        "SELECT ECRITURE.ECR_CODE, LE_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, CPT_CODE, ECR_EXT, ECR_REF, JNL_CODE, "
        "ECR_GED, ECR_IVOLTA, ECR_DATE_VAL, ECR_COL_VAL, ECR_DATE_SAI, ECR_COL_SAI, ECR_STATUT, "
        "ECR_DATE_VALEUR_IVOLTE, ECR_NUM_FEC, ECR_DATE_ORG, ECR_COL_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_LET, LE_ORDRE, "
        "LE_REGL, LE_QTE, UN_CODE, LE_PIECE, LE_FACTURE, LE_LIB, LE_LET_PARTIEL, LE_QTE2, UN_CODE2 FROM "
        "LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE "
        "LIGNE_ECRITURE.ECR_CODE = %d",
        EcrCode));
    const int32_t total = q->RecordCount();
    // Read once before the loop, while the web copy still holds the entry. The answer depends on
    // the entry and not on the line.
    const bool ignorerSynchro = IgnorerSynchroBalance(EcrCode);
    for (int32_t numero = 1; !q->Eof(); q->Next(), ++numero) {
      // Called with the total first, then the line's number counted from 1, before that line is
      // prepared. A standard exception from the callback ends in the catch below with no line
      // deleted yet, and the balance movements already removed are put back further down.
      if (Progression) Progression(total, numero);
      TLigneSupprimee l;
      l.LE_CODE = Entier(*q, "LE_CODE");
      l.CPT_CODE = Texte(*q, "CPT_CODE");
      l.LE_DEB_PIV = Montant(*q, "LE_DEB_PIV");
      l.LE_CRE_PIV = Montant(*q, "LE_CRE_PIV");
      // The header gives year and month, the line gives the day: 2024, 3 and 17 make 17/03/2024.
      // The same date is used to remove the movement and to put it back, so both touch the same
      // period.
      l.Date = EncodeDate(Entier(*q, "ECR_ANNEE"), Entier(*q, "ECR_MOIS"), Entier(*q, "LE_JOUR"));
      l.LE_LET = Trim(Texte(*q, "LE_LET"));
      l.LettragePartiel = q->FieldByName("LE_LET_PARTIEL").AsBoolean();
      if (!simulation) l.Audit = InsertionAudit(*q, aujourdhui, collaborateur);
      // The line is stored before its balance is touched. If the update raises, the line is
      // already known, with BalanceRetiree still false.
      lignes.push_back(l);
      if (MajBalance) {
        // Removing a movement means posting its opposite: a line with 100 in debit and 0 in credit
        // posts -100 and 0.
        balance.MAJBalance(l.CPT_CODE, -l.LE_DEB_PIV, -l.LE_CRE_PIV, l.Date, ignorerSynchro, IgnorerRazVisasNp1, true,
                           true);
        lignes.back().BalanceRetiree = true;
      }
    }
    // Reached only when all the lines are prepared. The tables go first, then the lines they did
    // not show; the other way round, the tables would still list rows that no longer exist.
    SupprimerLignesTables(EcrCode);
    SupprimerLignesNonVues(EcrCode, lignes);
  } catch (const std::exception& e) {
    // The exception stops here on purpose: the part below must run even after a failure, to put
    // the balance back for the lines that remain.
    KELLog::Ecrire("SupprimerEcriture", Format("Ecriture %d : %s", EcrCode, e.what()));
    ok = false;
  }

  // What is really gone decides the rest; a failure from here on is only reported.
  try {
    // From here on this list decides, not the absence of an exception: a deletion that raised
    // nothing but left a line is reported as eeFichier.
    const std::vector<int32_t> restantes = LignesRestantes(EcrCode);
    if (!restantes.empty()) ok = false;
    TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
    // Reference resets and audit rows share one block, so they are kept or undone together.
    base.DebutBlocTransactionnel(true);
    try {
      if (restantes.empty()) {
        // Due dates, lines and forced amounts can point to this entry by its code. The links are
        // set back to 0 once no line is left; as long as one remains the entry still exists and
        // they stay valid.
        for (const char* requete : {"UPDATE ECHEANCE SET ECH_VAL_ECR = 0 WHERE (ECH_VAL_ECR = %d)",
                                    "UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = 0 WHERE (LE_VAL_ECR = %d)",
                                    "UPDATE CLT_MT_FORCE_ECHEANCE SET MFE_VAL_ECR = 0 WHERE (MFE_VAL_ECR = %d)",
                                    "UPDATE FOURN_MT_FORCE_ECHEANCE SET FMFE_VAL_ECR = 0 WHERE (FMFE_VAL_ECR = %d)"})
          KELBdd::ExecuterSQL(AliasCompta, Format(requete, EcrCode));
      }
      for (const TLigneSupprimee& l : lignes)
        if (!l.Audit.empty() && !Contient(restantes, l.LE_CODE)) KELBdd::ExecuterSQL(AliasCompta, l.Audit);
    } catch (...) {
      base.AnnulerBlocTransactionnel();
      throw;
    }
    base.FinBlocTransactionnel();
    // Each prepared line takes one of two paths: gone, it loses its analytic rows; still there, it
    // gets back what was taken, with the original signs. A line with 100 in debit that posted -100
    // now posts +100.
    for (const TLigneSupprimee& l : lignes) {
      if (!Contient(restantes, l.LE_CODE))
        SupprimerAnalytiqueLigne(l.LE_CODE);
      else if (l.BalanceRetiree)
        balance.MAJBalance(l.CPT_CODE, l.LE_DEB_PIV, l.LE_CRE_PIV, l.Date, IgnorerSynchroBalance(EcrCode),
                           IgnorerRazVisasNp1, false, false);
    }
    // A lettering that cannot be undone is reported; the rest of what the gone lines need still runs.
    try {
      // Remembers whether a lettering was undone. Undoing a group changes lines of other entries
      // too, so the line table is read again once after the loop, and not at all when nothing
      // changed.
      bool lettrageModifie = false;
      for (const TLigneSupprimee& l : lignes) {
        if (l.LE_LET.empty() || Contient(restantes, l.LE_CODE)) continue;
        DelettrerLigne(l);
        lettrageModifie = true;
      }
      if (lettrageModifie) KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
    } catch (const std::exception& e) {
      // Caught here and not by the outer handler, so that a lettering failure does not prevent the
      // web copy from being cleaned. The result is still eeFichier.
      KELLog::Ecrire("SupprimerEcriture", Format("Ecriture %d : %s", EcrCode, e.what()));
      ok = false;
    }
    // The web rows go only when the dossier keeps no line of the entry. The statement removes
    // lines, splits and due dates at once; the left joins let lines without splits or due dates be
    // deleted as well. The web header is left to SupprimerEntete.
    if (TKELDataBase* web = BaseCopieWeb(); web != nullptr && restantes.empty())
      // The copy's tables are named in upper case, and the server tells table names apart by their case.
      KELBdd::ExecuterSQL(*web, Format("delete ECHEANCE, ANALYTIQUE, LIGNE_ECRITURE from ECRITURE inner join "
                                       "((LIGNE_ECRITURE left join ANALYTIQUE on LIGNE_ECRITURE.le_code = "
                                       "ANALYTIQUE.le_code) left join ECHEANCE on LIGNE_ECRITURE.le_code = "
                                       "ECHEANCE.le_code) on ECRITURE.ecr_code = LIGNE_ECRITURE.ecr_code where "
                                       "ECRITURE.ecr_code_mdb = %d",
                                       EcrCode));
  } catch (const std::exception& e) {
    KELLog::Ecrire("SupprimerEcriture", Format("Ecriture %d : %s", EcrCode, e.what()));
    ok = false;
  }
  // SupprimerEcriture deletes the header on eeOk alone, so any failure logged above keeps the
  // header in place.
  return ok ? eeOk : eeFichier;
}

// The header step: clears the ">" references to this one, deletes the ECRITURE row through the entry table
// and its web copy.
void SupprimerEntete(int32_t EcrCode, const std::string& Reference) {
  // With the reference "FA12", entries whose reference is ">FA12" have it emptied. Without the
  // test, an empty reference would clear the entries whose reference is just ">".
  if (!Reference.empty())
    KELBdd::ExecuterSQL(AliasCompta, "UPDATE ECRITURE SET ECR_REF = \"\" WHERE ECR_REF = " + SQL().Texte(">" + Reference));
  TKELTable& ecritures = *DataModuleBDDCompta().TableECRITURE();
  // Both tests are needed before deleting: the key must be found, and the table must really stand
  // on this entry, otherwise another header would be deleted.
  if (!ecritures.FindKey({Variant(EcrCode)}, true) || ecritures.FieldByName("ECR_CODE").AsInteger() != EcrCode)
    EcritureNonTrouvee(EcrCode);
  KELBdd::SupprimerEnreg(ecritures);
  // The web copy knows the entry by its dossier code, in ECR_CODE_MDB. Its pending synchronisation
  // record goes too, otherwise EcritureSynchroEnAttente would go on answering true for a deleted
  // entry.
  if (TKELDataBase* web = BaseCopieWeb()) {
    KELBdd::ExecuterSQL(*web, Format("DELETE FROM ECRITURE WHERE (ECR_CODE_MDB = %d)", EcrCode));
    KELBdd::ExecuterSQL(*web, Format("delete from SYNCHRO_ENREG where (se_fonc_code = \"CCOR\") and "
                                     "(se_commentaire = \"%d\")",
                                     EcrCode));
  }
}

// The assistant behind a reference: first one whose reference prefix (its final "*" dropped) equals it, else
// the first whose prefix occurs in it. Assistants without reference match nothing.
bool TrouverAssistant(const std::string& Reference, TCodeORI& Code) {
  // A prefix "AB*" is compared as "AB"; one without a final star is taken as it is. The work is
  // done on a copy, so the assistants' table is not changed.
  const auto prefixe = [](const TEnregORI& e) {
    std::string p = e.RefEcr;
    if (!p.empty() && p.back() == '*') p.pop_back();
    return p;
  };
  // Exact matches are looked for over the whole table first. In a single pass, an assistant with
  // the prefix "AB" placed before one with "ABC" would wrongly take the reference "ABC".
  for (const TEnregORI& e : TableORI()) {
    if (!prefixe(e).empty() && prefixe(e) == Reference) {
      Code = e.Code;
      return true;
    }
  }
  for (const TEnregORI& e : TableORI()) {
    const std::string p = prefixe(e);
    // The empty prefix must be ruled out, since find() locates an empty string in any text and the
    // first assistant without reference would match everything.
    if (!p.empty() && Reference.find(p) != std::string::npos) {
      Code = e.Code;
      return true;
    }
  }
  return false;
}

void RazControleAssistant(const std::string& Reference, TDateTime DateEcriture) {
  // The starting value is never used as an answer: the function returns when no assistant is
  // found, and TrouverAssistant sets the code when it answers true.
  TCodeORI code = coImmobilisation;
  if (!TrouverAssistant(Reference, code)) return;
  // COG_PERIODE_N is true for an entry dated on or before the end of the financial year, false for
  // a later one, so the marks of the other period are kept.
  KELBdd::ExecuterSQL(AliasRevision,
                      Format("UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_GEN = \"\", COG_DATE_GEN = 0, COG_COLLAB_VISA = "
                             "\"\", COG_DATE_VISA = 0 WHERE COG_CODE_ORI = %d AND COG_PERIODE_N = %s",
                             static_cast<int>(code), SQL().Booleen(DateEcriture <= FinExercice()).c_str()));
}

}  // namespace

// The record is replaced as a whole. A member left empty falls back to the normal behaviour:
// BaseCopieWeb uses the data module's connection, and EcritureModifiable calls the ordinary
// journal check.
void DefinirServicesSuppression(TServicesSuppression Valeur) { Services() = std::move(Valeur); }

// ---- Deletion ------------------------------------------------------------------------------------------------

TErreurEcriture SupprimerEcriture(int32_t EcrCode, bool Forcer, bool Interactif,
                                  const TProgressionSuppression& Progression, bool MajBalance, bool ProposerExtourne,
                                  bool RazControleORI, bool IgnorerRazVisasNp1) {
  // A negative code, such as the -1 of a search that found nothing, means there is nothing to
  // delete and counts as a success.
  if (EcrCode < 0) return eeOk;
  std::unique_ptr<TKELQuery> q = Lire(Format(
      "SELECT MAX(LE_JOUR) AS JOUR, ECR_MOIS, ECR_ANNEE, JNL_CODE, ECR_REF FROM ECRITURE LEFT JOIN LIGNE_ECRITURE ON "
      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_CODE = %d GROUP BY JNL_CODE, ECR_ANNEE, "
      "ECR_MOIS, ECR_REF",
      EcrCode));
  // No row means no header with this code. The left join keeps a header without lines in the
  // result, with a null JOUR, which is the next case.
  if (q->Eof()) return eeEcritureInexistante;
  const std::string reference = Trim(Texte(*q, "ECR_REF"));
  // A header without lines has no date to check, so it is deleted at once. The answer is still
  // eeEcritureInexistante, and SupprimerEcrituresReference relies on that to go on with the next
  // entry.
  if (q->FieldByName("JOUR").IsNull()) {
    SupprimerEntete(EcrCode, reference);
    return eeEcritureInexistante;
  }
  const std::string journal = Texte(*q, "JNL_CODE");
  const int32_t annee = Entier(*q, "ECR_ANNEE");
  const int32_t mois = Entier(*q, "ECR_MOIS");
  // The entry is dated by its latest line: lines on 3 and 17 March 2024 make 17/03/2024. The
  // period checks below use this date.
  const TDateTime dateEcriture = EncodeDate(annee, mois, Entier(*q, "JOUR"));
  // Closes the query before the checks and writes that follow; the values still needed have been
  // copied.
  q.reset();

  // This check and the supervision check apply even with Forcer. The journal, blocking, open-form
  // and validation checks are the ones it lifts.
  if (dateEcriture <= DateEditionDefinitive()) return eeInfDateEdDef;
  if (EcritureCompteSupervise(EcrCode, true)) return eeCptSurpervise;
  if (!Forcer && JournalBloqueALaDate(journal, ojSuppression, true, dateEcriture)) {
    if (ProposerExtourne) {
      // December moves to January of the next year: an entry of December 2024 is offered a
      // reversal on 01/01/2025.
      const TDateTime moisSuivant = mois == 12 ? EncodeDate(annee + 1, 1, 1) : EncodeDate(annee, mois + 1, 1);
      // The reversal is offered only if it can be stored there: the journal is open on that day,
      // and the day is within the next financial year and not after the revision date. The journal
      // is tested without a message, as the user has just seen the one for the original date.
      if (!JournalBloqueALaDate(journal, ojSuppression, false, moisSuivant) && moisSuivant <= FinExerciceNPlus(1) &&
          moisSuivant <= DateRevision() &&
          Confirmer("L'écriture déjà générée est sur un journal bloqué, souhaitez-vous extourner cette écriture au "
                    "1er jour du mois suivant ?"))
        return ExtournerEcriture(EcrCode, moisSuivant);
    }
    return eeJournalBloque;
  }
  if (!Forcer && EcritureBloquee(EcrCode, true)) return eeEcritureBloquee;
  // An entry another session has open in its entry form is left to it.
  if (!Forcer) {
    const std::string session = LireEcritureEnCours(EcrCode, false);
    // A mark left by the user's own session does not stop the deletion.
    if (!session.empty() && session != Trim(CodeSessionDossier())) {
      MessageEnCours(session);
      return eeEcritureVerrouillee;
    }
  }
  if (!Forcer && EcritureValidee(EcrCode, false)) {
    // A validated entry is not deleted without Forcer. Outside interactive use it is reversed
    // without a question; the date 0 asks ExtournerEcriture to keep the entry's own date. The
    // result returned is then that of the reversal.
    if (!Interactif) return ExtournerEcriture(EcrCode, 0);
    if (Confirmer("Cette écriture a été validée, souhaitez-vous l'extourner ?")) return ExtournerEcriture(EcrCode, 0);
    return eeEcritureValidee;
  }

  const TErreurEcriture resultat = SupprimerLignes(EcrCode, reference, Progression, MajBalance, IgnorerRazVisasNp1);
  // An entry keeps its header, and its assistant its generation mark, as long as a line of it remains.
  if (resultat != eeOk) return resultat;
  // The reset needs all four conditions: the caller asks for it, the assistants' application is
  // running, the call is interactive and the reference contains "DAZ".
  if (RazControleORI && AppliEnCours().count(aORI) != 0 && Interactif && reference.find("DAZ") != std::string::npos)
    RazControleAssistant(reference, dateEcriture);
  // The header goes last, once the lines are known to be gone, since the line step reads the
  // header's columns and finds the lines through it.
  SupprimerEntete(EcrCode, reference);
  return eeOk;
}

bool SupprimerEcrituresReference(const std::string& Reference, bool Forcer, bool CoteFinExercice,
                                 bool IgnorerRazVisasNp1) {
  // A blank reference is refused because the search could otherwise select entries that simply
  // have none.
  if (Trim(Reference).empty()) throw EGestion("Référence d'écriture non renseignée !");
  // Holds the code of the last entry reported as having no lines. It starts at -1, a value the
  // loop never handles, because -1 ends it.
  int32_t sansLignes = -1;
  // The search starts afresh after each deletion instead of walking a list, so the loop ends when
  // no entry answers to the reference any more.
  for (int32_t code = ChercherEcritureParReference(Reference, CoteFinExercice); code != -1;
       code = ChercherEcritureParReference(Reference, CoteFinExercice)) {
    TErreurEcriture resultat =
        SupprimerEcriture(code, Forcer, true, nullptr, true, false, true, IgnorerRazVisasNp1);
    if (resultat == eeOk) continue;
    // A header left without lines is deleted by the call: the run goes on with the entries that follow it (an
    // entry found again after that is a refusal).
    if (resultat == eeEcritureInexistante && code != sansLignes) {
      // If code 40 comes back as nonexistent, it is noted and the search goes on. If 40 is found
      // again straight after, it was not removed, and the run stops instead of looping for ever.
      sansLignes = code;
      continue;
    }
    // A blocked journal has already been announced by JournalBloqueALaDate, so a second message is
    // not shown. Entries deleted before the refusal stay deleted.
    if (resultat != eeJournalBloque) AfficherErreurEcriture(resultat);
    return false;
  }
  return true;
}

void SupprimerAnnexesAssistant(TCodeORI CodeORI, const std::string& Reference) {
  // CAO_NP1 limits the deletion to the period the revision stands in. A blank Reference adds no
  // condition, so all the assistant's annexes of that period go.
  std::string requete = Format("DELETE * FROM CENTRAL_ANNEXE_ORI WHERE (CODE_ORI = %d) AND (CAO_NP1 = %s)",
                               static_cast<int>(CodeORI), SQL().Booleen(RevisionApresFinExercice()).c_str());
  if (!Trim(Reference).empty()) requete += " AND (ECR_REF = " + SQL().Texte(Reference) + ")";
  KELBdd::ExecuterSQL(AliasRevision, requete);
}

bool SupprimerEcrituresAssistant(const std::string& FctCode) {
  TSupprimerEcritureORI suppression;
  return suppression.SupprimerEcriture(FctCode);
}

bool SupprimerGenerationAssistant(TCodeORI CodeORI) {
  TEnregORI assistant;
  ObtenirORI(CodeORI, assistant);
  // The annexes describe the entries: they go with their entries, never on the user's No nor for an entry refused.
  std::vector<std::string> references;
  {
    // The references are listed before the deletion, and just those that have an entry now.
    // Afterwards, a listed reference without an entry can then only mean that its entry went in
    // between; a reference that had none from the start is left alone.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasRevision, Format("SELECT DISTINCT ECR_REF FROM CENTRAL_ANNEXE_ORI WHERE (CODE_ORI = %d) AND (CAO_NP1 = %s)",
                              static_cast<int>(CodeORI), SQL().Booleen(RevisionApresFinExercice()).c_str()));
    for (; !q->Eof(); q->Next()) {
      const std::string ref = Trim(q->FieldByName("ECR_REF").AsString());
      if (!ref.empty() && ChercherEcritureParReference(ref, true) != -1) references.push_back(ref);
    }
  }
  if (SupprimerEcrituresAssistant(assistant.FctCode)) {
    SupprimerAnnexesAssistant(CodeORI, "");
    // The assistant's generation of the period is gone: its generation and visa marks go with it (its entries
    // carry "ORI_" references, which the reset of the entry-by-entry deletion does not recognise).
    KELBdd::ExecuterSQL(AliasRevision,
                        Format("UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_GEN = \"\", COG_DATE_GEN = 0, COG_COLLAB_VISA = "
                               "\"\", COG_DATE_VISA = 0 WHERE COG_CODE_ORI = %d AND COG_PERIODE_N = %s",
                               static_cast<int>(CodeORI), SQL().Booleen(!RevisionApresFinExercice()).c_str()));
    return true;
  }
  // Reached when the deletion was refused or stopped partway. If the entry of reference A went and
  // that of B was refused, A's annexes are deleted, B's are kept, and the answer stays false.
  for (const std::string& ref : references)
    if (ChercherEcritureParReference(ref, true) == -1) SupprimerAnnexesAssistant(CodeORI, ref);
  return false;
}

// ---- Reversal -------------------------------------------------------------------------------------------------

TErreurEcriture ExtournerEcriture(int32_t EcrCode, TDateTime LaDate) {
  std::unique_ptr<TKELQuery> q = Lire(Format(
      "SELECT ECR_REF, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECRITURE.ECR_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, "
      "LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, LE_LIB, CPT_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (ECRITURE.ECR_CODE = %d) ",
      EcrCode));
  // The inner join returns nothing for a header without lines, so such an entry raises here just
  // like an unknown code.
  if (q->Eof()) EcritureNonTrouvee(EcrCode);
  // The parameter LaDate hides the helper of the same name in this function. With 0, the date
  // comes from the first row read, and its day is then used for all the lines of the reversal.
  const TDateTime date =
      LaDate != 0 ? LaDate : EncodeDate(Entier(*q, "ECR_ANNEE"), Entier(*q, "ECR_MOIS"), Entier(*q, "LE_JOUR"));
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(date, annee, mois, jour);
  // An entry "FA12" gives "EXT-FA12". The same text is given to the original at the end.
  const std::string reference = "EXT-" + Trim(Texte(*q, "ECR_REF"));
  const std::string monnaie = Texte(*q, "ECR_MON");

  TGenererEcriture generateur;
  // The reversal goes into the same journal and currency as the original; an entry without a
  // currency takes the dossier's.
  TErreurEcriture resultat =
      generateur.InitEcriture(annee, static_cast<uint8_t>(mois), monnaie.empty() ? MonnaieDossier() : monnaie[0],
                              Texte(*q, "JNL_CODE"), true, reference, "", TStatutEcriture::tseSaisie, -1, 0);
  // Stops at the first line refused, keeping its error as the result.
  for (; resultat == eeOk && !q->Eof(); q->Next())
    resultat = generateur._AjouterLigne(static_cast<uint8_t>(jour), "", "", Texte(*q, "LE_LIB"),
                                        Montant(*q, "LE_CRE_ORG"), Montant(*q, "LE_DEB_ORG"), Texte(*q, "CPT_CODE"), "",
                                        1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", "");
  if (resultat == eeOk) resultat = generateur.Valider(true);
  if (resultat != eeOk) {
    // A reversal that could not be stored whole is not left half-written.
    if (generateur.GetNbLignes() >= 0) generateur.Annuler();
    return resultat;
  }
  // Done last, once the reversal is stored, so that a failed one leaves the original's reference
  // as it was. Both entries then share the reference, and the original no longer answers to its
  // old one.
  ModifierReferenceEcriture(EcrCode, reference);
  return eeOk;
}

void ModifierReferenceEcriture(int32_t EcrCode, const std::string& Reference) {
  KELBdd::ExecuterSQL(AliasCompta,
                      Format("UPDATE ECRITURE SET ECR_REF = %s WHERE ECR_CODE = %d", SQL().Texte(Reference).c_str(), EcrCode));
}

// ---- Checks ----------------------------------------------------------------------------------------------------

bool EcritureModifiable(int32_t EcrCode) {
  // The refusals are tested in a fixed order and the first that applies is shown: blocked,
  // validated, open in a session, then the limits of client access. No entry is reserved here;
  // ReserverEcriture does that.
  std::unique_ptr<TKELQuery> q =
      Lire(Format("SELECT ECR_COL_BLOQUE, ECR_DATE_VAL, ECR_COL_VAL, ECR_ENCOURS, ECR_ANNEE, ECR_MOIS, JNL_CODE FROM "
                  "ECRITURE WHERE (ECR_CODE = %d)",
                  EcrCode));
  if (q->Eof()) EcritureNonTrouvee(EcrCode);
  if (const std::string bloque = Trim(Texte(*q, "ECR_COL_BLOQUE")); !bloque.empty()) {
    MessageBloquee(bloque);
    return false;
  }
  if (LaDate(*q, "ECR_DATE_VAL") != 0) {
    MessageValidee(Trim(Texte(*q, "ECR_COL_VAL")));
    return false;
  }
  // Any session mark refuses the change, the user's own included, unlike in SupprimerEcriture.
  if (const std::string session = Trim(Texte(*q, "ECR_ENCOURS")); !session.empty()) {
    MessageEnCours(session);
    return false;
  }
  if (DataModuleBDDCommun().ModeAccesClient()) {
    const TDateTime finMois = FinDeMois(Entier(*q, "ECR_ANNEE"), Entier(*q, "ECR_MOIS"));
    // The end of the month is compared: an entry of March is refused when the limit is 31/03 or
    // later, and accepted when it is 30/03.
    if (BlocageEntrepriseActif() && finMois <= DateBlocageEntreprise()) {
      Avertir("Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
              DateToStr(DateBlocageEntreprise()));
      return false;
    }
    // A replacement set in the services is asked instead of the ordinary check, not in addition to
    // it.
    if (Services().JournalInterditAccesEntreprise ? Services().JournalInterditAccesEntreprise(Texte(*q, "JNL_CODE"), true)
                                                  : JournalInterditAccesEntreprise(Texte(*q, "JNL_CODE"), true))
      return false;
  }
  return true;
}

bool EcritureBloquee(int32_t EcrCode, bool AfficherMessage) {
  std::unique_ptr<TKELQuery> q = Lire(Format("SELECT ECR_COL_BLOQUE FROM ECRITURE WHERE (ECR_CODE = %d)", EcrCode));
  if (q->Eof()) EcritureNonTrouvee(EcrCode);
  const std::string bloque = Trim(Texte(*q, "ECR_COL_BLOQUE"));
  if (bloque.empty()) return false;
  if (AfficherMessage) MessageBloquee(bloque);
  return true;
}

bool EcritureValidee(int32_t EcrCode, bool AfficherMessage) {
  std::unique_ptr<TKELQuery> q =
      Lire(Format("SELECT ECR_DATE_VAL, ECR_COL_VAL FROM ECRITURE WHERE (ECR_CODE = %d)", EcrCode));
  if (q->Eof()) EcritureNonTrouvee(EcrCode);
  if (LaDate(*q, "ECR_DATE_VAL") == 0) return false;
  if (AfficherMessage) MessageValidee(Trim(Texte(*q, "ECR_COL_VAL")));
  return true;
}

bool EcritureCompteSupervise(int32_t EcrCode, bool AfficherMessage) {
  // Tested before anything is read, so a collaborator who may override supervision gets false even
  // for a code that does not exist, where others get an exception.
  if (SupervisionLevee()) return false;
  std::unique_ptr<TKELQuery> q =
      Lire(Format("SELECT ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE (ECR_CODE = %d)", EcrCode));
  if (q->Eof()) EcritureNonTrouvee(EcrCode);
  const TDateTime finMois = FinDeMois(Entier(*q, "ECR_ANNEE"), Entier(*q, "ECR_MOIS"));
  // A month that ends after the revision date is not subject to supervision.
  if (finMois > DateRevision()) return false;
  const bool exerciceN = finMois <= FinExercice();
  q = Lire(Format("SELECT COL_CODE_SUP, COL_CODE_SUP_NP1 FROM LIGNE_ECRITURE INNER JOIN BALANCE ON "
                  "LIGNE_ECRITURE.CPT_CODE = BALANCE.CPT_CODE WHERE (LIGNE_ECRITURE.ECR_CODE = %d)",
                  EcrCode));
  for (; !q->Eof(); q->Next()) {
    // Supervision of the following year refuses the entry whatever its period. Supervision of the
    // current year counts only for a month ending within that year. One supervised account among
    // the lines is enough.
    const bool supervise = !Trim(Texte(*q, "COL_CODE_SUP_NP1")).empty() ||
                           (exerciceN && !Trim(Texte(*q, "COL_CODE_SUP")).empty());
    if (!supervise) continue;
    if (AfficherMessage) Avertir("Vous ne pouvez pas modifier ou supprimer cette écriture car un compte a été supervisé !");
    return true;
  }
  return false;
}

bool CompteSupervise(const std::string& Compte) {
  if (SupervisionLevee()) return false;
  std::unique_ptr<TKELQuery> q =
      Lire("SELECT COL_CODE_SUP, COL_CODE_SUP_NP1 FROM BALANCE WHERE CPT_CODE = " + SQL().Texte(Compte));
  // No entry date is involved here: supervision for either year is enough. An account missing from
  // the balance counts as not supervised.
  return !q->Eof() && (!Trim(Texte(*q, "COL_CODE_SUP")).empty() || !Trim(Texte(*q, "COL_CODE_SUP_NP1")).empty());
}

bool CompteSuperviseNp1(const std::string& Compte) {
  if (SupervisionLevee()) return false;
  std::unique_ptr<TKELQuery> q = Lire("SELECT COL_CODE_SUP_NP1 FROM BALANCE WHERE CPT_CODE = " + SQL().Texte(Compte));
  return !q->Eof() && !Trim(Texte(*q, "COL_CODE_SUP_NP1")).empty();
}

TDateTime DateBlocageJournal(const std::string& Journal) {
  const std::string requete = "SELECT JNL_DATE_BLOQ FROM JOURNAL WHERE JNL_CODE = " + SQL().Texte(Journal);
  // Read for every entry the generator starts: one row by key, without a query dataset. A value that is
  // neither empty nor a date-time is read through a query's date field, as it always was.
  const TEnregistrementLu ligne = KELBdd::LireEnregistrement(AliasCompta, requete);
  if (!ligne.Trouve) throw EGestion(Format("Journal \"%s\" non trouvé !", Journal.c_str()));
  const Variant& date = ligne.Valeur("JNL_DATE_BLOQ");
  // A null date means the journal was never blocked. The 0 returned is read that way by
  // JournalBloqueALaDate.
  if (date.EstNull()) return 0;
  if (date.Est<VarDate>()) return date.Lire<VarDate>().Valeur;
  std::unique_ptr<TKELQuery> q = Lire(requete);
  if (q->Eof()) throw EGestion(Format("Journal \"%s\" non trouvé !", Journal.c_str()));
  return LaDate(*q, "JNL_DATE_BLOQ");
}

bool JournalBloqueALaDate(const std::string& Journal, TOperationJournal Operation, bool AfficherMessage,
                          TDateTime LaDate) {
  const TDateTime blocage = DateBlocageJournal(Journal);
  // The blocking date itself is included: with a block up to 31/03, an entry of 31/03 is refused
  // and one of 01/04 passes.
  if (blocage == 0 || blocage < LaDate) return false;
  if (AfficherMessage)
    Avertir(Format("%s impossible !\r\nJournal bloqué jusqu'au %s.", LibelleOperation(Operation),
                   DateToStr(blocage).c_str()));
  return true;
}

// ---- Edit lock ------------------------------------------------------------------------------------------------

std::string LireEcritureEnCours(int32_t EcrCode, bool AfficherMessage) {
  std::unique_ptr<TKELQuery> q = Lire(Format("SELECT ECR_ENCOURS FROM ECRITURE WHERE ECR_CODE = %d", EcrCode));
  // An unknown entry gives an empty text, as if it were free, whereas the other checks raise.
  // SupprimerEcriture compares the result with its own session's code.
  const std::string session = q->Eof() ? std::string() : Trim(Texte(*q, "ECR_ENCOURS"));
  if (AfficherMessage && !session.empty()) MessageEnCours(session);
  return session;
}

void ReserverEcriture(int32_t EcrCode) {
  if (EcrCode <= 0) return;
  // The mark is written whatever it held before, so a caller that must respect another session
  // reads it first with LireEcritureEnCours.
  KELBdd::ExecuterSQL(AliasCompta, Format("UPDATE ECRITURE SET ECR_ENCOURS = %s  WHERE ECR_CODE = %d",
                                          SQL().Texte(CodeSessionDossier()).c_str(), EcrCode));
}

void LibererEcriture(int32_t EcrCode) {
  const std::string session = SQL().Texte(CodeSessionDossier());
  // The code -1 frees all the entries this session holds. Any other code frees that entry, and
  // only if the mark is this session's, so another user's reservation is never lifted.
  if (EcrCode == -1)
    KELBdd::ExecuterSQL(AliasCompta, Format("UPDATE ECRITURE SET ECR_ENCOURS = \"\" WHERE ECR_ENCOURS = %s", session.c_str()));
  else
    KELBdd::ExecuterSQL(AliasCompta, Format("UPDATE ECRITURE SET ECR_ENCOURS = \"\" WHERE ECR_CODE = %d AND ECR_ENCOURS = %s",
                                            EcrCode, session.c_str()));
}

// ---- Web copy --------------------------------------------------------------------------------------------------

bool EcritureSynchroEnAttente(int32_t EcrCode) {
  TKELDataBase* web = BaseCopieWeb();
  // Without a connected web copy the answer is false. The entry's code is kept as text in the
  // comment column of the synchronisation record.
  return web != nullptr &&
         KELBdd::ExisteClause(*web, "SYNCHRO_ENREG",
                              Format("WHERE (SE_FONC_CODE = \"CCOR\") AND (SE_COMMENTAIRE = \"%d\")", EcrCode));
}

bool EcritureDansCopieWeb(int32_t EcrCode) {
  TKELDataBase* web = BaseCopieWeb();
  return web != nullptr && KELBdd::ExisteValeur(*web, "ECRITURE", "ECR_CODE_MDB", EcrCode);
}

bool IgnorerSynchroBalance(int32_t EcrCode) {
  // False only for an entry already present in the web copy with no synchronisation waiting. An
  // entry absent from it, one still waiting, or no web copy at all gives true.
  return !(EcritureDansCopieWeb(EcrCode) && !EcritureSynchroEnAttente(EcrCode));
}

// A value out of range becomes 0 and not the nearest bound: 10 stays 10, but 11 and -1 both give
// 0.
int32_t LimiterNiveau(int32_t Valeur) { return Valeur >= 0 && Valeur <= 10 ? Valeur : 0; }

}  // namespace kel

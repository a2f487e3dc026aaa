// The client task dialog's logic (see NoteEcr.h).
#include "dossier/web/NoteEcr.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_KELMail.h"

namespace kel {

namespace {

// Prepares one client task for an accounting entry, a bank statement or the whole dossier, then
// saves it to the local TACHE table and to its web copy. AfficherFeuille fills the fields and
// either saves at once or hands the object to the installed window, whose saving goes through
// EnregistrerTache. CodeKelBanque different from 0 switches the object to bank mode, which also
// publishes the statement to the web and can mail the client. TaCode carries the state between the
// steps: below 1 the saving inserts a task, otherwise it updates the one with that code. The
// window function is kept in one static variable, shared by the install functions and
// AfficherFeuille.
TFenetreNoteEcr& FenetreNote() {
  static TFenetreNoteEcr fenetre;
  return fenetre;
}

// A text as the web copy's literal (see the header). The copy's tables are named as its structure file names
// them (upper case): the server tells table names apart by their case.
std::string LitteralWebTache(const std::string& Texte) { return EntreGuillemetsDoubles(Texte); }

// A text as a Jet literal of the local databases.
std::string LitteralLocalTache(const std::string& Texte) { return EntreGuillemetsDoubles(Texte); }

std::string MontantWebTache(double Valeur) {
  // Two decimals are what the statements carry; the point whatever the format settings.
  std::string texte = Format("%.2f", Valeur);
  for (char& c : texte)
    if (c == ',') c = '.';
  return texte;
}

std::unique_ptr<TKELTable> TableTaches() { return KELBdd::CreerTable("DB_D_COMPTA", "TACHE", "PrimaryKey"); }

}  // namespace

// The order is part of the contract: AfficherFeuille takes index 0 as the default subject of an
// entry and index 7 as that of a bank statement. New subjects must not shift these two. The list
// is built at the first call and handed out by reference.
const std::vector<std::string>& TNoteEcr::Sujets() {
  static const std::vector<std::string> sujets = {"Ecriture incorrecte",
                                                  "Ecriture à supprimer",
                                                  "Numéro de compte erroné",
                                                  "Numéro de pièce incorrect ou manquant",
                                                  "Débit à la place de crédit",
                                                  "Crédit à la place de débit",
                                                  "Plan comptable",
                                                  "Lignes de relevés bancaires non affectés"};
  return sujets;
}

// Both codes at 0 must stop here: tasks of a bank statement and of the whole dossier are stored
// with ECR_CODE 0, so a search on 0 could return one of them. A task of the whole dossier is
// therefore created anew at each opening. When both codes are set, the statement wins.
int32_t TNoteEcr::CodeTacheExistante() const {
  if (CodeEcr == 0 && CodeKelBanque == 0) return 0;
  if (ModeBanque()) return KELBdd::RecupererValeurChampInteger("DB_D_COMPTA", "TACHE", "KEL_CODE", CodeKelBanque, "TA_CODE");
  return KELBdd::RecupererValeurChampInteger("DB_D_COMPTA", "TACHE", "ECR_CODE", CodeEcr, "TA_CODE");
}

std::string TNoteEcr::SujetLignesNonAffectees() const {
  auto q = KELBdd::CreerRequete(
      "DB_TEMP",
      "SELECT COUNT(*) AS NB FROM TMP_KEL WHERE (TMP_CPT = '' OR TMP_CPT = NULL) AND TMP_NATM = \"O\" ");
  return Format("%d lignes de relevés bancaires non affectées", q->FieldByName("NB").AsInteger());
}

// The bank's name is looked up in three steps: BQE_DOM, then BQE_LIB when the first is blank, then
// the raw bank, branch and account codes when no BANQUE row matches or both names are blank. The
// text is thus not left without a way to recognise the account.
std::string TNoteEcr::LibelleReleve() const {
  auto q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      Format("SELECT KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, KEL_PERD, KEL_PERF FROM KEL_BANQUE WHERE (KEL_CODE = %d)",
             CodeKelBanque));
  const std::string etab = q->FieldByName("KEL_BQBAN").AsString();
  const std::string guichet = q->FieldByName("KEL_BQGUI").AsString();
  const std::string compte = q->FieldByName("KEL_BQCPT").AsString();
  std::string banque;
  {
    // The bank is searched with the cabinet and the dossier as well as its three codes, because
    // the common database is keyed by them too and another dossier may hold the same account.
    auto b = KELBdd::CreerRequete(
        "DB_C_COMMUN",
        Format("SELECT BQE_DOM, BQE_LIB FROM BANQUE WHERE BQE_ETAB = %s AND BQE_GUICHET = %s AND BQE_CPT = %s AND "
               "CAB_CODE = %s AND DOS_CODE = %s",
               LitteralLocalTache(etab), LitteralLocalTache(guichet), LitteralLocalTache(compte),
               LitteralLocalTache(CodeCabinetEnCours()), LitteralLocalTache(CodeDossierEnCours())));
    if (!b->IsEmpty()) {
      banque = Trim(b->FieldByName("BQE_DOM").AsString());
      if (banque.empty()) banque = Trim(b->FieldByName("BQE_LIB").AsString());
    }
  }
  if (banque.empty()) banque = Format("%s %s %s", etab, guichet, compte);
  return Format("%s, relevé du %s au %s sur journal %s.", banque, q->FieldByName("KEL_PERD").AsString(),
                q->FieldByName("KEL_PERF").AsString(), q->FieldByName("KEL_JNL").AsString());
}

// The box is shown in both cases, but it can be used only when the dossier has an address. Without
// one Email is forced to false, so a stored preference cannot trigger a message. AfficherFeuille
// calls this for a statement shown in the window, and a silent saving thus sends no mail.
void TNoteEcr::PreparerEmail() {
  if (!Trim(EmailDossier()).empty()) {
    EmailActif = true;
    // A parameter table without the column (the older bases' rows hold fewer options) reads as unchecked.
    const TField* choix = DataModuleBDDCompta().TablePARAMETRE()->FindField("PAR_MAIL_KEL_BANQUE");
    Email = choix != nullptr && !choix->IsNull() && choix->AsBoolean();
  } else {
    Email = false;
    EmailActif = false;
  }
  EmailVisible = true;
}

void TNoteEcr::EmailClick(bool Coche) {
  Email = Coche;
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  // Nowhere to keep the choice in a parameter table without the column: it holds for this request only.
  if (parametre.FindField("PAR_MAIL_KEL_BANQUE") == nullptr) return;
  // The table has to be in edit state before the field is set, and Post writes the choice at once.
  // It stays stored even if the dialog is then cancelled.
  parametre.Edit();
  parametre.FieldByName("PAR_MAIL_KEL_BANQUE").SetAsBoolean(Coche);
  parametre.Post();
}

// The result tells only whether the window closed with OK. A silent saving also returns false, so
// a caller passing Afficher as false must not read it as a failure: an error there comes as an
// exception.
bool TNoteEcr::AfficherFeuille(const std::string& Titre, int32_t Ecr_Code, int32_t Bqe_Code,
                               std::function<void()> SurValider, bool Afficher) {
  // The two codes are set before anything else because CodeTacheExistante and ModeBanque read
  // them. The flags are reset as well, since the same object may be shown again for another entry.
  CodeEcr = Ecr_Code;
  CodeKelBanque = Bqe_Code;
  Caption = Titre;
  EmailVisible = false;
  EmailActif = false;
  Email = false;
  Correction = false;
  SurValiderTache = std::move(SurValider);
  TaCode = CodeTacheExistante();
  if (TaCode < 1) {
    CorrectionVisible = false;
    if (!ModeBanque()) {
      Sujet = Sujets()[0];
      Note.clear();
    } else {
      // A new statement task is stored without an entry code, so a later search by ECR_CODE does
      // not find it in place of an entry's own task.
      CodeEcr = 0;
      Sujet = Sujets()[7];
      // The count of unallocated lines comes from the temporary table TMP_KEL and is read only for
      // a displayed window. A silent saving keeps the fixed subject of the list.
      if (Afficher) {
        Sujet = SujetLignesNonAffectees();
        PreparerEmail();
      }
      Note = LibelleReleve();
    }
  } else {
    auto table = TableTaches();
    if (!table->FindKey({Variant(TaCode)})) throw EGestion(Format("Tache %d introuvable !", TaCode));
    // The correction box belongs to an existing entry task: it is hidden for a new one and for a
    // bank statement, where Correction stays false and the saving writes TA_TERMINE as false.
    CorrectionVisible = !ModeBanque();
    // The stored subject in both modes: a task saved without the window keeps its own subject.
    Sujet = table->FieldByName("TA_SUJET").AsString();
    // In a displayed statement the stored subject is replaced by the current count of unallocated
    // lines, while the note below stays the one saved earlier.
    if (!ModeBanque()) {
      Correction = table->FieldByName("TA_TERMINE").AsBoolean();
    } else if (Afficher) {
      Sujet = SujetLignesNonAffectees();
      PreparerEmail();
    }
    Note = table->FieldByName("TA_NOTE").AsString();
  }
  if (!Afficher) {
    EnregistrerTache();
    return false;
  }
  if (!FenetreNote()) {
    KELLog::Signaler("Notes de la tâche : aucune fenêtre pour la saisie, la tâche n'est pas enregistrée.");
    return false;
  }
  return FenetreNote()(*this) == mrOk;
}

// The copy is replaced rather than merged: in each block the rows of this statement are deleted
// and then inserted again, so publishing twice does not double them. The lines and the bank
// details go in two separate blocks, and a failure in the second leaves the first one already
// ended.
void TNoteEcr::PublierReleve(TKELDataBase& Web) {
  auto lignes = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT KEL_LI_CODE, KEL_LI_LIB, KEL_LI_DAT, KEL_LI_LIBCPLT, KEL_LI_CRE, KEL_LI_DEB, KEL_LI_PIE, "
             "KEL_LI_NOTE, KEL_LI_OPE, KEL_LI_GED FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = %d AND KEL_LI_CPT = '' AND "
             "KEL_LI_NATM = \"O\"",
             CodeKelBanque));
  if (!lignes->IsEmpty()) {
    TBlocEcriture bloc = TBlocEcriture::SurBase(Web, false);
    KELBdd::ExecuterSQL(Web, Format("delete from KEL_BANQUE_INFO where kel_code = %d", CodeKelBanque));
    for (lignes->First(); !lignes->Eof(); lignes->Next()) {
      // Each text passes through the literal function here, inside the insert, so a label holding
      // a double quote stays one value of the list.
      auto texte = [&](const char* Champ) { return LitteralWebTache(lignes->FieldByName(Champ).AsString()); };
      KELBdd::ExecuterSQL(
          Web, Format("insert into KEL_BANQUE_INFO (kel_lib, kel_libcplt, kel_date, kel_piece, kel_li_code, kel_code, "
                      "kel_cre, kel_deb, kel_note, kel_li_ope, kel_li_ged) values(%s, %s, %s, %s, %d, %d, %s, %s, %s, "
                      "%s, %s)",
                      texte("KEL_LI_LIB"), texte("KEL_LI_LIBCPLT"),
                      KELBdd::TDateTimeToStr(Web, lignes->FieldByName("KEL_LI_DAT").AsDateTime()), texte("KEL_LI_PIE"),
                      lignes->FieldByName("KEL_LI_CODE").AsInteger(), CodeKelBanque,
                      MontantWebTache(lignes->FieldByName("KEL_LI_CRE").AsFloat()),
                      MontantWebTache(lignes->FieldByName("KEL_LI_DEB").AsFloat()), texte("KEL_LI_NOTE"),
                      texte("KEL_LI_OPE"), texte("KEL_LI_GED")));
    }
    bloc.Terminer();
  }
  auto releve = KELBdd::CreerRequete(
      "DB_C_COMPTA", Format("SELECT KEL_CODE, KEL_BQBAN, KEL_BQGUI , KEL_IBAN, KEL_SWIFT, KEL_BQCPT, KEL_BQRIB FROM "
                            "KEL_BANQUE WHERE KEL_CODE = %d ",
                            CodeKelBanque));
  // The bank details are published only when exactly one statement row answers the code. Otherwise
  // the details already on the web stay as they are.
  if (releve->RecordCount() != 1) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(Web, false);
  KELBdd::ExecuterSQL(Web, Format("delete from KEL_BANQUE_RELEVE where kel_code = %d", CodeKelBanque));
  auto texte = [&](const char* Champ) { return LitteralWebTache(releve->FieldByName(Champ).AsString()); };
  KELBdd::ExecuterSQL(Web, Format("insert into KEL_BANQUE_RELEVE (kel_code, bqr_etab, bqr_guichet, bqr_iban, bqr_swift, "
                                  "bqr_cpt, bqr_rib) values(%d, %s, %s, %s, %s, %s, %s)",
                                  releve->FieldByName("KEL_CODE").AsInteger(), texte("KEL_BQBAN"), texte("KEL_BQGUI"),
                                  texte("KEL_IBAN"), texte("KEL_SWIFT"), texte("KEL_BQCPT"), texte("KEL_BQRIB")));
  bloc.Terminer();
}

// The order is the callback, the statement's publication, the local row, the web row, then the
// mail. Each step runs only if the previous ones did not throw, so a failed publication leaves no
// local task and a client is mailed only about a task present on both sides.
void TNoteEcr::EnregistrerTache() {
  if (SurValiderTache) SurValiderTache();
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  if (ModeBanque()) PublierReleve(web);
  auto table = TableTaches();
  // The subject as the task's column keeps it, so that the web copy gets the very text kept here.
  size_t longueur = LongueurMaxSujet;
  // The shorter of the two limits applies: a column of 50 cuts the subject at 50, a column of 100
  // leaves the limit at 64. A column without a usable size also leaves 64.
  if (const TField* colonne = table->FindField("TA_SUJET"); colonne != nullptr && colonne->Size() > 0)
    longueur = std::min(longueur, static_cast<size_t>(colonne->Size()));
  const std::string sujet = utf8::Milieu(Sujet, 0, longueur);
  if (TaCode >= 1) {
    if (!table->FindKey({Variant(TaCode)})) throw EGestion(Format("Tache %d introuvable !", TaCode));
    // The former values are read before Edit, because they are what the local row gets back if the
    // web update is refused.
    const std::string ancienSujet = table->FieldByName("TA_SUJET").AsString();
    const std::string ancienneNote = table->FieldByName("TA_NOTE").AsString();
    const bool ancienTermine = table->FieldByName("TA_TERMINE").AsBoolean();
    table->Edit();
    table->FieldByName("TA_SUJET").SetAsString(sujet);
    table->FieldByName("TA_NOTE").SetAsString(Note);
    // The question is asked only for a task marked as corrected. Yes clears the mark, so the task
    // is open again on both sides; any other answer saves it as still finished.
    if (Correction && KelMessageDlg::Afficher("Voulez-vous que le client soit informé à nouveau de votre remarque ?",
                                              mtWarning, mbYesNo) == mrYes) {
      Correction = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    table->FieldByName("TA_TERMINE").SetAsBoolean(Correction);
    table->Post();
    try {
      KELBdd::ExecuterSQL(web,
                          Format("update TACHE set ta_sujet = %s, ta_note = %s, ta_termine = %d where (ta_code = %d)",
                                 LitteralWebTache(sujet), LitteralWebTache(Note), Correction ? 1 : 0, TaCode));
    } catch (...) {
      // The client still sees the former task: the local row goes back to it, so both sides agree.
      try {
        // The row is searched again before it is restored, as the cursor's place after the failed
        // step is not relied upon.
        if (table->FindKey({Variant(TaCode)})) {
          table->Edit();
          table->FieldByName("TA_SUJET").SetAsString(ancienSujet);
          table->FieldByName("TA_NOTE").SetAsString(ancienneNote);
          table->FieldByName("TA_TERMINE").SetAsBoolean(ancienTermine);
          table->Post();
        }
      } catch (const std::exception& e) {
        // A failure of the restoring is logged and goes no further, so that the throw below still
        // passes on the web error, which is the cause the caller needs.
        KELLog::Signaler(Format("Notes de la tâche : la tâche %d n'a pas pu être rétablie : %s", TaCode, e.what()));
      }
      throw;
    }
  } else {
    // The whole part of the date value is the day, so the time is dropped: 45000.75 becomes 45000.
    // Both rows get this same variable and cannot fall on two days around midnight.
    const TDateTime aujourdhui = std::floor(Now());
    KELBdd::AjouterEnreg(*table, -1);
    table->FieldByName("TA_DATE_CREATION").SetAsDateTime(aujourdhui);
    table->FieldByName("TA_SUJET").SetAsString(sujet);
    table->FieldByName("TA_NOTE").SetAsString(Note);
    table->FieldByName("TA_TERMINE").SetAsBoolean(false);
    table->FieldByName("TA_AVANCEMENT").SetAsInteger(0);
    table->FieldByName("TA_CATEGORIE").SetAsString("Client");
    table->FieldByName("ECR_CODE").SetAsInteger(CodeEcr);
    table->FieldByName("KEL_CODE").SetAsInteger(CodeKelBanque);
    table->Post();
    // The former value, below 1 in this branch, is kept because TaCode takes the new code before
    // the web insert is tried. The code can be read only after Post, and the web row must carry
    // the same one.
    const int32_t sansTache = TaCode;
    TaCode = table->FieldByName("TA_CODE").AsInteger();
    try {
      KELBdd::ExecuterSQL(web, Format("insert into TACHE (ta_code, ta_date_creation, ta_sujet, ta_note, ta_termine, "
                                      "ecr_code, ta_categorie, kel_code) values(%d, %s, %s, %s, %d, %d, %s, %d)",
                                      TaCode, KELBdd::TDateTimeToStr(web, aujourdhui), LitteralWebTache(sujet),
                                      LitteralWebTache(Note), 0, CodeEcr, LitteralWebTache("Client"), CodeKelBanque));
    } catch (...) {
      // The client would never see a task kept only here, and OK clicked again would only update a web row
      // that does not exist: the local row goes, so that the next saving writes the task on both sides.
      try {
        if (table->FindKey({Variant(TaCode)})) table->Delete();
      } catch (const std::exception& e) {
        KELLog::Signaler(Format("Notes de la tâche : la tâche %d n'a pas pu être retirée : %s", TaCode, e.what()));
      }
      // With the former value back, the next saving enters the insert branch again instead of
      // updating a row that was just removed.
      TaCode = sansTache;
      throw;
    }
  }
  // The mail comes last and its failure is only logged: the task is already saved on both sides,
  // and an exception here would make the caller believe that it was not. The address is read
  // again, so one emptied in the meantime sends nothing.
  if (ModeBanque() && Email) {
    const std::string adresse = Trim(EmailDossier());
    if (!adresse.empty() && !TKELMail::EnvoyerMAPI(adresse, sujet, Note, std::string()))
      KELLog::Signaler("Notes de la tâche : le message au client n'a pas pu être préparé.");
  }
}

// An empty function uninstalls the window. From then on AfficherFeuille called with Afficher logs
// a message and returns false without saving.
void DefinirFenetreNoteEcr(TFenetreNoteEcr Fenetre) { FenetreNote() = std::move(Fenetre); }
bool FenetreNoteEcrInstallee() { return static_cast<bool>(FenetreNote()); }

}  // namespace kel

// The bank-statement desk's rules (see BureauReleves.h).
#include "accounting/bank/BureauReleves.h"

#include <algorithm>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/ExportKELBanque.h"
#include "accounting/bank/OutilsBanque.h"
#include "accounting/bank/U_KELQonto.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELListes.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Values placed in a query's text go through this quoting; numbers are formatted with %d instead.
std::string BurLit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
// This reader and the three after it turn a null column into an empty or zero value, so callers
// need no null test. Where null must differ from 0, as for KEL_AVANC, the field is tested
// directly.
std::string BurTexte(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }
int32_t BurEntier(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }
TDateTime BurDate(const TField& F) { return F.IsNull() ? 0 : F.AsDateTime(); }
Currency BurMontant(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

// Codes 4 and 7 with "," give "4,7". An empty list gives an empty text, which would make "IN ()"
// invalid SQL: callers test for emptiness first.
std::string BurJoindre(const std::vector<int32_t>& Codes, const std::string& Sep) {
  std::string r;
  for (size_t i = 0; i < Codes.size(); ++i) r += (i > 0 ? Sep : "") + std::to_string(Codes[i]);
  return r;
}

// Same form as the Bqe_Cpt column built by RequeteBureau, and also the key by which two accounts
// are compared when merging or grouping.
std::string BurCleCompte(const std::string& Ban, const std::string& Gui, const std::string& Cpt) {
  return Ban + "." + Gui + "." + Cpt;
}

// Returned by ControlerFusion when the statement's code is among the tasks, that is when an
// information request is pending on it.
const char* const BurMsgDemandeInfo =
    "Impossible d'effectuer cette opération !\r\nUne demande d'information a été envoyée sur i-Praxova.";
// Left open at the end: the holder's identity is appended to it.
const char* const BurMsgVerrou = "Impossible d'effectuer cette opération !\r\nCe relevé est en cours d'utilisation par ";

}  // namespace

// ---- Holds and requests --------------------------------------------------------------------------------------

std::string IdentiteBureauReleves() {
  // The machine name is part of the identity, so the same user on two machines counts as two
  // holders.
  return KELSysteme::ObtenirNomOrdinateur() + "@" + KELSysteme::ObtenirNomUtilisateur();
}

namespace {
// KEL_UTI_CODE holds 30 characters: a hold is written under the identity cut there (on a character, never
// inside one), and the user's own hold is known again by that cut form.
std::string IdentiteVerrou() { return utf8::Debut(IdentiteBureauReleves(), 30); }
}  // namespace

// Tells whether someone else holds the statement. A blank holder means it is free. The user's own
// hold is recognised in both forms: a 35-character identity is stored as its first 30, and
// comparing the full form alone would lock users out of their own statements.
bool VerrouEtranger(const std::string& Detenteur) {
  const std::string d = Trim(Detenteur);
  return !d.empty() && d != Trim(IdentiteVerrou()) && d != IdentiteBureauReleves();
}

// An empty result covers two cases, a free statement and a code that no longer exists.
std::string LireUtilisateurReleve(int32_t Code) {
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT KEL_UTI_CODE FROM KEL_BANQUE WHERE KEL_CODE = %d", Code));
  q->First();
  return q->Eof() ? std::string() : BurTexte(q->FieldByName("KEL_UTI_CODE"));
}

// Returns the held statements among the codes, the user's own holds included; callers pass the
// holder to VerrouEtranger to tell them apart. A code absent from the map is free.
std::map<int32_t, std::string> ChargerRelevesUtilises(const std::vector<int32_t>& Codes) {
  std::map<int32_t, std::string> r;
  if (Codes.empty()) return r;
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT KEL_CODE, KEL_UTI_CODE FROM KEL_BANQUE WHERE (KEL_CODE IN (%s)) "
                                                      "AND (KEL_UTI_CODE <> \"\")",
                                                      BurJoindre(Codes, ",")));
  for (q->First(); !q->Eof(); q->Next()) r[BurEntier(q->FieldByName("KEL_CODE"))] = BurTexte(q->FieldByName("KEL_UTI_CODE"));
  return r;
}

// Takes or releases the hold without looking at who has it, so the caller must check first. The
// query is created unopened because its parameters have to be set before it runs.
void PoserVerrouReleve(int32_t Code, bool Poser) {
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                Poser ? "UPDATE KEL_BANQUE SET KEL_UTI_CODE = :UTI, KEL_UTI_DATE_HEURE = :DH WHERE KEL_CODE = :CODE"
                                      : "UPDATE KEL_BANQUE SET KEL_UTI_CODE = \"\", KEL_UTI_DATE_HEURE = NULL WHERE KEL_CODE = :CODE",
                                false);
  if (Poser) {
    q->ParamByName("UTI").SetAsString(IdentiteVerrou());
    q->ParamByName("DH").SetAsDateTime(Now());
  }
  // This parameter is in both texts, whereas UTI and DH exist just in the one that takes the hold.
  q->ParamByName("CODE").SetAsInteger(Code);
  q->ExecSQL();
}

// The statements with a pending information request. Merging, grouping and deletion receive this
// set and leave those statements alone.
std::set<int32_t> ChargerTaches() {
  std::set<int32_t> r;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT KEL_CODE FROM TACHE WHERE KEL_CODE > 0");
  for (q->First(); !q->Eof(); q->Next()) r.insert(BurEntier(q->FieldByName("KEL_CODE")));
  return r;
}

// Removes the request from the dossier's own base first, then from the web copy when there is one.
void SupprimerDemandeInformation(int32_t Code) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM TACHE WHERE KEL_CODE = %d", Code));
  // The dossier's second database has an engine only for a dossier published on the web.
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  // Without an engine or a connection the local deletion is the whole job, and this is no error.
  if (web.Moteur() == nullptr || !web.Connected()) return;
  // Each text has a single %d, filled with the statement's code; SYNCHRO_ENREG holds that code in
  // SE_REQUETE rather than KEL_CODE.
  for (const char* r : {"DELETE FROM TACHE WHERE KEL_CODE = %d", "DELETE FROM KEL_BANQUE_INFO WHERE KEL_CODE = %d",
                        "DELETE FROM KEL_BANQUE_VENTILE WHERE KEL_CODE = %d", "DELETE FROM SYNCHRO_ENREG WHERE SE_REQUETE = %d"})
    KELBdd::ExecuterSQL(web, Format(r, Code));
}

// ---- The list --------------------------------------------------------------------------------------------------

std::string ChampTriBureau(int Colonne) {
  // Appended after the chosen column so that rows with the same value come in a steady order:
  // firm, dossier, latest period first, file name.
  const std::string suite = "CAB_CODE, DOS_CODE, KEL_PERD DESC, KEL_NOMFIC";
  // The column number picks one of these fixed texts, so nothing typed by the user reaches the
  // ORDER BY. A number without a case gets the default order.
  switch (Colonne) {
    case 1: return suite;
    case 2: return "DOS_CODE, CAB_CODE, KEL_PERD DESC, KEL_NOMFIC";
    case 4: return "KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, " + suite;
    case 5: return "KEL_JNL, " + suite;
    // The one order that starts with the period, ascending; the common ending would repeat
    // KEL_PERD, hence a text of its own.
    case 6: return "KEL_PERD, CAB_CODE, DOS_CODE, KEL_NOMFIC";
    case 7: return "KEL_PERF, " + suite;
    case 8: return "KEL_SLDD, " + suite;
    case 9: return "KEL_SLDF, " + suite;
    case 10: return "KEL_AVANC, " + suite;
    case 11: return "KEL_TRANSFERT, " + suite;
    case 13: return "KEL_NOMFIC, CAB_CODE, DOS_CODE, KEL_PERD DESC";
    case 14: return "KEL_CODE, " + suite;
    default: return suite;
  }
}

// Builds the list's query from the filter. The firm and dossier conditions are present in each
// query; the transfer state and the journal are added when asked for.
std::string RequeteBureau(const TFiltreBureau& Filtre) {
  std::string conditions;
  // KEL_TRANSFERT is a date and 0 stands for not transferred, which is why statements are inserted
  // with 0 rather than null: neither comparison would match a null.
  if (Filtre.Transfert == vtEviterTransferes) conditions = "WHERE (KEL_TRANSFERT = 0)";
  else if (Filtre.Transfert == vtUniquementTransferes) conditions = "WHERE (KEL_TRANSFERT <> 0)";
  // "£¤" is no dossier code: without a dossier the list is empty rather than every statement of the firm.
  const std::string dossier = Filtre.Dossier.empty() ? "£¤" : Filtre.Dossier;
  // WHERE is written here when no transfer condition came first, else AND. The journal condition
  // below can then use AND without a test.
  conditions += (conditions.empty() ? " WHERE " : " AND ") +
                Format("(CAB_CODE = %s) and  (DOS_CODE = %s)", BurLit(Filtre.Cabinet), BurLit(dossier));
  if (!Filtre.Journal.empty()) conditions += " AND KEL_JNL = " + BurLit(Filtre.Journal);
  return "SELECT KEL_CODE, DOS_CODE, CAB_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, "
         "KEL_AVANC, KEL_TRANSFERT, KEL_NOMFIC, KEL_IBAN, KEL_UTI_CODE, " +
         ConstruireConcatSQL({"KEL_BQBAN", "\".\"", "KEL_BQGUI", "\".\"", "KEL_BQCPT"}) + " AS Bqe_Cpt FROM KEL_BANQUE " +
         conditions + " ORDER BY " + ChampTriBureau(Filtre.ColonneTri);
}

// Reloads the firm's accounts from the dossiers whose DOS_APPLI contains C. The list is emptied
// before the loop because Trouver searches it while it is being filled. The order by BQE_CODE
// decides which dossier counts as the first for a shared account.
void TBanquesCabinet::Charger(const std::string& Cabinet) {
  FBanques.clear();
  auto q = KELBdd::CreerRequete("DB_C_COMMUN",
                                "SELECT BANQUE.BQE_ETAB, BANQUE.BQE_GUICHET, BANQUE.BQE_CPT, BANQUE.DOS_CODE, BANQUE.CAB_CODE, "
                                "BANQUE.BQE_LIB, BANQUE.BQE_IBAN FROM BANQUE INNER JOIN DOSSIER ON ((BANQUE.DOS_CODE = "
                                "DOSSIER.DOS_CODE) AND (BANQUE.CAB_CODE = DOSSIER.CAB_CODE)) WHERE DOSSIER.DOS_APPLI LIKE \"*C*\" "
                                "AND DOSSIER.CAB_CODE = " +
                                    BurLit(Cabinet) + " ORDER BY BANQUE.BQE_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TBanqueCabinet b{BurTexte(q->FieldByName("BQE_ETAB")), BurTexte(q->FieldByName("BQE_GUICHET")), BurTexte(q->FieldByName("BQE_CPT")),
                     BurTexte(q->FieldByName("DOS_CODE")), BurTexte(q->FieldByName("CAB_CODE")), BurTexte(q->FieldByName("BQE_LIB")),
                     BurTexte(q->FieldByName("BQE_IBAN"))};
    // One row per account: the first dossier holding it.
    if (Trouver(b.Ban, b.Gui, b.Cpt) == nullptr) FBanques.push_back(std::move(b));
  }
}

// Compares the three parts exactly, without trimming. The pointer aims into FBanques: do not keep
// it across Charger or any addition, which may move the elements.
const TBanqueCabinet* TBanquesCabinet::Trouver(const std::string& Ban, const std::string& Gui, const std::string& Cpt) const {
  for (const TBanqueCabinet& b : FBanques)
    if (b.Ban == Ban && b.Gui == Gui && b.Cpt == Cpt) return &b;
  return nullptr;
}

// As Charger keeps one row per account, null here does not prove that the dossier lacks the
// account: another dossier may have been kept for it. AffecterReleves asks the BANQUE table before
// it concludes.
const TBanqueCabinet* TBanquesCabinet::TrouverDossier(const std::string& Ban, const std::string& Gui, const std::string& Cpt,
                                                      const std::string& Cab, const std::string& Dos) const {
  for (const TBanqueCabinet& b : FBanques)
    if (b.Ban == Ban && b.Gui == Gui && b.Cpt == Cpt && b.Cab == Cab && b.Dos == Dos) return &b;
  return nullptr;
}

// The dossier is part of the search, unlike in Trouver, so an IBAN shared by two dossiers gives
// the label of the statement's own one, provided its row was kept.
const TBanqueCabinet* TBanquesCabinet::TrouverIBAN(const std::string& Iban, const std::string& Dos, const std::string& Cab) const {
  for (const TBanqueCabinet& b : FBanques)
    if (b.Iban == Iban && b.Dos == Dos && b.Cab == Cab) return &b;
  return nullptr;
}

// Reads the filtered statements and adds to each the label of its account, looked up in the
// accounts already loaded rather than by one query per row.
std::vector<TReleveBureau> ChargerRelevesBureau(const TFiltreBureau& Filtre, const TBanquesCabinet& Banques) {
  std::vector<TReleveBureau> r;
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", RequeteBureau(Filtre));
  for (q->First(); !q->Eof(); q->Next()) {
    TReleveBureau l;
    l.Code = BurEntier(q->FieldByName("KEL_CODE"));
    l.Dos = BurTexte(q->FieldByName("DOS_CODE"));
    l.Cab = BurTexte(q->FieldByName("CAB_CODE"));
    l.Ban = BurTexte(q->FieldByName("KEL_BQBAN"));
    l.Gui = BurTexte(q->FieldByName("KEL_BQGUI"));
    l.Cpt = BurTexte(q->FieldByName("KEL_BQCPT"));
    l.Jnl = BurTexte(q->FieldByName("KEL_JNL"));
    l.Perd = BurDate(q->FieldByName("KEL_PERD"));
    l.Perf = BurDate(q->FieldByName("KEL_PERF"));
    l.Sldd = BurMontant(q->FieldByName("KEL_SLDD"));
    l.Sldf = BurMontant(q->FieldByName("KEL_SLDF"));
    // Null becomes -1, the value for a statement not validated. Reading it through BurEntier would
    // give 0, which means validated with no line allocated.
    l.Avanc = q->FieldByName("KEL_AVANC").IsNull() ? -1 : q->FieldByName("KEL_AVANC").AsInteger();
    l.Transfert = BurDate(q->FieldByName("KEL_TRANSFERT"));
    l.NomFic = BurTexte(q->FieldByName("KEL_NOMFIC"));
    l.Iban = BurTexte(q->FieldByName("KEL_IBAN"));
    l.Utilisateur = BurTexte(q->FieldByName("KEL_UTI_CODE"));
    l.BqeCpt = BurCleCompte(l.Ban, l.Gui, l.Cpt);
    const TBanqueCabinet* b = nullptr;
    // The account's three parts are tried first, then the IBAN if they are empty or unknown. When
    // both fail the label stays empty and the row is still listed.
    if (!l.Ban.empty()) b = Banques.Trouver(l.Ban, l.Gui, l.Cpt);
    if (b == nullptr && !l.Iban.empty()) b = Banques.TrouverIBAN(l.Iban, l.Dos, l.Cab);
    if (b != nullptr) l.BqeLib = b->Lib;
    r.push_back(std::move(l));
  }
  return r;
}

// ---- Commands ----------------------------------------------------------------------------------------------------

TEtatCommandes ActualiserBoutons(const TContexteCommandes& C) {
  TEtatCommandes e;
  // Everything starts visible and enabled, and the steps below take away or give back. Their order
  // matters, since a later line overrides an earlier one.
  std::fill(std::begin(e.Visible), std::end(e.Visible), true);
  std::fill(std::begin(e.Actif), std::end(e.Actif), true);
  for (TCommandeBureau b : {cbSelectionTous, cbDeselectionTous, cbModifier, cbEditionNonAffectes, cbEditionCheques, cbTransferer,
                            cbParametrage, cbFusionner, cbFusionMois, cbOutils})
    e.Visible[b] = !C.Rapprochement;
  // Picking a statement belongs to the reconciliation mode, and the commands hidden just above
  // belong to the normal one.
  e.Visible[cbSelectionner] = C.Rapprochement;
  const TCommandeBureau dossier[] = {cbSelectionner, cbModifier,  cbEditionNonAffectes, cbEditionCheques,
                                     cbDossierEnCours, cbTransferer, cbSupprimer, cbSelectionTous,
                                     cbDeselectionTous, cbFusionner, cbFusionMois};
  if (C.LigneCourante) {
    // With a current row these commands still need an open dossier, apart from cbSelectionner,
    // which works without one.
    for (TCommandeBureau b : dossier) e.Actif[b] = C.DossierOuvert || b == cbSelectionner;
    for (TCommandeBureau b : {cbEditions, cbAffecterDossier, cbChangerSoldes, cbMarquerTransfere}) e.Actif[b] = true;
  } else {
    for (TCommandeBureau b : {cbSupprimer, cbAffecterDossier, cbSelectionTous, cbDeselectionTous, cbEditions, cbChangerSoldes,
                              cbModifier, cbEditionNonAffectes, cbEditionCheques, cbTransferer, cbSelectionner,
                              cbMarquerTransfere, cbFusionner, cbFusionMois})
      e.Actif[b] = false;
    // Stays enabled on an empty list; otherwise a filter that shows nothing could not be changed
    // by this command.
    e.Actif[cbDossierEnCours] = true;
  }
  // Must come after the two branches, which would enable the merges again: on replicated common
  // data merging is off, even with a row and an open dossier.
  if (C.CommunsReplique) e.Actif[cbFusionner] = e.Actif[cbFusionMois] = false;
  // Copies the final state of cbFusionner, so it has to stay below every line that changes it.
  e.Actif[cbFusionDates] = e.Actif[cbFusionner];
  e.Actif[cbBqeDossier] = true;
  e.Visible[cbBqeDossier] = C.DroitTDBQ;
  e.Actif[cbRecupJedeclare] = C.DroitCRRJ;
  // These three are hidden in client access mode; cbRecupJedeclare also depends on its right, but
  // for being enabled rather than visible.
  e.Visible[cbRecupJedeclare] = e.Visible[cbRecupSycomore] = e.Visible[cbDossierEnCours] = !C.ModeAccesClient;
  e.Visible[cbFiltreDossier] = !C.ModeAccesClient && !C.DossierEnCoursCoche;
  // Hides the settings when there is neither an open dossier nor the right. It can take visibility
  // away but does not give it back, so the reconciliation rule above still holds.
  if (!C.DossierOuvert && !C.DroitTPRB) e.Visible[cbParametrage] = false;
  return e;
}

// Sums up the ticked rows in one pass. Codes and Dossiers run in parallel: the same index names a
// statement and its dossier.
TSelectionReleves ObtenirRelevesSelectionnes(const std::vector<TReleveBureau>& Releves, const std::string& DossierOuvert) {
  TSelectionReleves s;
  for (const TReleveBureau& r : Releves) {
    if (!r.Select) continue;
    s.Codes.push_back(r.Code);
    s.Dossiers.push_back(r.Dos);
    if (r.Dos != DossierOuvert && r.Dos != "???") s.PasOKpourSupp = true;
    if (r.Dos != DossierOuvert) s.AutreReleve = true;
    if (r.Valide()) s.DejaVentil = true;
  }
  return s;
}

// ---- Automatic posting -------------------------------------------------------------------------------------------

void TComptabilisationAuto::ComptabilisationReleve(int32_t CodeRel, int32_t Pourcent, bool Silencieuse) {
  // Decides whether one statement may be posted automatically and, if so, queues it. Nothing is
  // posted here: TransfertReleve does that for the whole queue.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT PAR_COMPTA_AUTO_RELEVE, PAR_COMPTA_POURCENTAGE_AUTO, CPT_CODE_VENTIL_AUTO, "
                                "PAR_SAISIE_ENC_CLIENT, PAR_SAISIE_ENC_FOURN FROM PARAMETRE_COMPTA");
  q->First();
  if (q->Eof()) return;
  const auto vrai = [&](const char* Champ) { return !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean(); };
  // Receipts and payments with VAT on receipts need the user's distribution, unless the dossier makes it.
  if (Silencieuse && (vrai("PAR_SAISIE_ENC_CLIENT") || vrai("PAR_SAISIE_ENC_FOURN")) && !ParametreDossierActif("PAR_REP_AUTO"))
    return;
  // "O" takes the threshold and the waiting account from the dossier, "C" from the firm's
  // settings; another value means no automatic posting.
  const std::string mode = Trim(BurTexte(q->FieldByName("PAR_COMPTA_AUTO_RELEVE")));
  double seuil = 0;
  std::string attente;
  if (mode == "O") {
    seuil = q->FieldByName("PAR_COMPTA_POURCENTAGE_AUTO").IsNull() ? 0 : q->FieldByName("PAR_COMPTA_POURCENTAGE_AUTO").AsFloat();
    attente = Trim(BurTexte(q->FieldByName("CPT_CODE_VENTIL_AUTO")));
  } else if (mode == "C") {
    TKELTable* cab = DataModuleBDDCompta().TableCABINET_PARAMETRE();
    // The firm's settings need an open table with a current row, and the firm's own switch must be
    // on; without these the statement is passed over silently.
    if (cab == nullptr || !cab->Active() || cab->Eof()) return;
    if (cab->FieldByName("CAB_COMPTA_AUTO_RELEVE").IsNull() || !cab->FieldByName("CAB_COMPTA_AUTO_RELEVE").AsBoolean()) return;
    seuil = cab->FieldByName("CAB_COMPTA_POURCENTAGE_AUTO").IsNull() ? 0 : cab->FieldByName("CAB_COMPTA_POURCENTAGE_AUTO").AsFloat();
    attente = Trim(BurTexte(cab->FieldByName("CPT_CODE_VENTIL_AUTO")));
  } else {
    return;
  }
  // Strictly above: with a threshold of 80, 80 is refused and 81 accepted. With a threshold of 0,
  // a statement not validated (-1) or with no line allocated (0) stays out.
  if (!(Pourcent > seuil)) return;
  if (!Silencieuse) {
    // Confirmer, when set, answers in place of the dialog, which lets a caller run this without a
    // window.
    const bool oui = Confirmer ? Confirmer()
                               : AfficherMessage("Le pourcentage d’affectation est supérieur au pourcentage minimum de "
                                                 "comptabilisation automatique, souhaitez-vous transférer ce relevé en comptabilité ?",
                                                 mtConfirmation, mbYesNo) == mrYes;
    if (!oui) {
      // A refusal ends the whole run, not just this statement: ComptabiliserRelevesEnAttente tests
      // the flag before going on.
      StopTransfertReleves = true;
      return;
    }
  }
  // Remembers the yes. The loop passes this flag as Silencieuse for the next statements, so the
  // question is put once per run.
  ConfirmationComptabilisationAuto = true;
  CompteAttente = attente;
  // Without a configured waiting account the transfer uses 471, completed to the dossier's account
  // length, and the account is created when the chart lacks it.
  if (CompteAttente.empty()) {
    CompteAttente = CompleterZerosCompte("471");
    // The chart holds the collective accounts too (CPT_COL).
    auto c = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM COMPTE WHERE CPT_CODE = \"471\"");
    c->First();
    if (c->Eof() || BurEntier(c->FieldByName("NB")) == 0) CreerCompte("471", "Rééquilibrage d'écriture");
  }
  FListeRelevesAtransferer.push_back(CodeRel);
}

// Sends the queued statements to Transferer when one is set, else to the export itself. An empty
// queue does nothing.
void TComptabilisationAuto::TransfertReleve(bool Silence) {
  if (!FListeRelevesAtransferer.empty()) {
    if (Transferer) {
      Transferer(FListeRelevesAtransferer, CompteAttente, Silence);
    } else {
      TExportKELBanque e;
      e.ListeRB = FListeRelevesAtransferer;
      e.CptAtt = CompteAttente;
      e.Silencieux = Silence;
      e.Executer();
    }
  }
  // Emptied after the transfer, so that a second call does not post the same statements again.
  FListeRelevesAtransferer.clear();
}

// Runs the automatic posting over the list. The queue and both flags are reset first, since they
// are members and would carry over the answers of an earlier run.
void TComptabilisationAuto::ComptabiliserRelevesEnAttente(const std::vector<TReleveBureau>& Releves) {
  FListeRelevesAtransferer.clear();
  StopTransfertReleves = false;
  ConfirmationComptabilisationAuto = false;
  for (const TReleveBureau& r : Releves) {
    // A refusal can come just before the first yes, later statements being silent. The queue is
    // therefore empty when the loop stops here, and the transfer below does nothing.
    if (StopTransfertReleves) break;
    if (r.Transfere()) continue;
    ComptabilisationReleve(r.Code, r.Avanc, ConfirmationComptabilisationAuto);
  }
  TransfertReleve(false);
}

// ---- Merging -----------------------------------------------------------------------------------------------------

std::string ControlerFusion(const std::vector<int32_t>& Codes, const std::set<int32_t>& Taches, const std::string& Cab,
                            const std::string& Dos) {
  // Gives the reason why the selection cannot be merged, or an empty text when it can. The checks
  // stop at the first failure, so one message is returned even if several apply.
  if (Codes.size() < 2) return "La sélection d'au moins deux relevés est nécessaire !";
  // The holds are read once for the selection. It cannot be empty here, as at least two codes were
  // required above.
  const std::map<int32_t, std::string> verrous = ChargerRelevesUtilises(Codes);
  bool premier = true, valide = false;
  std::string compte, journal;
  for (int32_t code : Codes) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, "
                                                        "KEL_AVANC, KEL_TRANSFERT FROM KEL_BANQUE WHERE KEL_CODE = %d",
                                                        code));
    q->First();
    // A statement deleted since the list was loaded is passed over. FusionnerReleves skips it too,
    // and returns the number it really found.
    if (q->Eof()) continue;
    const bool v = !q->FieldByName("KEL_AVANC").IsNull() && q->FieldByName("KEL_AVANC").AsInteger() != -1;
    const std::string c = BurCleCompte(BurTexte(q->FieldByName("KEL_BQBAN")), BurTexte(q->FieldByName("KEL_BQGUI")),
                                    BurTexte(q->FieldByName("KEL_BQCPT")));
    const std::string j = BurTexte(q->FieldByName("KEL_JNL"));
    // The first statement found is the reference for validation, account and journal; each
    // following one is compared with it, not with its neighbour.
    if (premier) {
      premier = false;
      valide = v;
      compte = c;
      journal = j;
    }
    // The whole part of the date is tested: 0, or a null read as 0, means not transferred.
    if (static_cast<int64_t>(BurDate(q->FieldByName("KEL_TRANSFERT"))) != 0)
      return "Des relevés transférés sont sélectionnés. Leur désélection est nécessaire pour réaliser la fusion.";
    if (v != valide) return "La sélection contient des fichiers validés et non validés !";
    if (BurTexte(q->FieldByName("DOS_CODE")) != Dos || BurTexte(q->FieldByName("CAB_CODE")) != Cab)
      return "Les dossiers sélectionnés doivent appartenir au dossier en cours !";
    if (c != compte) return "Les relevés sélectionnés doivent être associés au même compte !";
    if (j != journal) return "Le Journal des relevés sélectionnés doit être identique !";
    if (Taches.count(code) > 0) return BurMsgDemandeInfo;
    const auto v2 = verrous.find(code);
    // The user's own hold does not prevent the merge; another holder is named in the message.
    if (v2 != verrous.end() && VerrouEtranger(v2->second)) return BurMsgVerrou + v2->second;
  }
  return "";
}

// Works out the share of lines already dealt with, as a whole percentage, from the lines stored in
// the dossier's base.
int32_t CalculerAvancementReleve(int32_t Code) {
  const auto compter = [](const std::string& Requete) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
    q->First();
    return q->Eof() ? 0 : BurEntier(*q->Fields()[0]);
  };
  const int32_t ventil = compter(Format("SELECT COUNT(*) AS VENTIL FROM KEL_BANQUE_LIGNE WHERE ((KEL_LI_CPT <> \"\") OR "
                                        "((KEL_LI_CPT = \"\") AND (KEL_LI_NATM = \"I\")) OR ((KEL_LI_DEBM = 0) AND (KEL_LI_CREM = 0))) "
                                        "AND (KEL_CODE = %d)",
                                        Code));
  const int32_t total = compter(Format("SELECT COUNT(*) AS LI_TOT FROM KEL_BANQUE_LIGNE  WHERE (KEL_CODE = %d)", Code));
  // No line at all is not 0 percent but -1, the value for a statement not validated; it also keeps
  // the division from a zero total.
  if (total == 0) return -1;
  // 7 lines of 9 give 77, the fraction being dropped, so 100 is reached just when no line is left.
  // The 64-bit product avoids overflow on large counts.
  return static_cast<int32_t>(static_cast<int64_t>(ventil) * 100 / total);
}

// Merges the statements into the first one found, whose code survives, and returns how many were
// found. The content of the others is appended, their lines are moved when the group is validated,
// then their rows are deleted. Call ControlerFusion first, or take the group from
// RegrouperRelevesParMois: account, journal and holds are not checked again here.
int32_t FusionnerReleves(const std::vector<int32_t>& Codes, bool Valide) {
  // Headers lie in one base and lines in the other, hence two write blocks, both ended at the very
  // bottom once everything is written.
  TBlocEcriture blocC = TBlocEcriture::SurBase(BaseBanque("DB_C_COMPTA"), true);
  TBlocEcriture blocD = TBlocEcriture::SurBase(BaseBanque("DB_D_COMPTA"), true);
  std::string contenu;
  int32_t garde = 0, lot = 0, nombre = 0;
  TDateTime perd = 0, perf = 0;
  Currency sldd, sldf;
  std::vector<int32_t> absorbes;
  for (int32_t code : Codes) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT KEL_CONTENU, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF FROM "
                                                        "KEL_BANQUE WHERE KEL_CODE = %d",
                                                        code));
    q->First();
    if (q->Eof()) continue;
    ++nombre;
    // Each content must begin on a line of its own, else the last record of one statement would
    // run into the first of the next.
    if (!contenu.empty() && contenu.back() != '\n') contenu += "\r\n";
    std::string texte = BurTexte(q->FieldByName("KEL_CONTENU"));
    std::replace(texte.begin(), texte.end(), '\'', ' ');
    const TDateTime d = BurDate(q->FieldByName("KEL_PERD")), f = BurDate(q->FieldByName("KEL_PERF"));
    if (garde == 0) {
      // A closing NUL on the first content would end up in the middle of the joined text.
      if (!texte.empty() && texte.back() == '\0') texte.pop_back();
      contenu += texte;
      garde = code;
      perd = d;
      perf = f;
      sldd = BurMontant(q->FieldByName("KEL_SLDD"));
      sldf = BurMontant(q->FieldByName("KEL_SLDF"));
      auto m = KELBdd::CreerRequete("DB_D_COMPTA",
                                    Format("SELECT MAX(KEL_LI_LOT) AS LOTMAX FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = %d", code));
      m->First();
      // The highest batch number of the kept statement; moved batches are numbered after it so
      // that they do not mix with its own.
      lot = m->Eof() ? 0 : BurEntier(m->FieldByName("LOTMAX"));
      continue;
    }
    // The opening balance goes with the earliest start and the closing balance with the latest
    // end, whatever the order of the codes. If February is kept and January absorbed, the period
    // starts on 01/01 with January's opening balance and keeps February's end and closing balance.
    if (d < perd) {
      perd = d;
      sldd = BurMontant(q->FieldByName("KEL_SLDD"));
    }
    if (f > perf) {
      perf = f;
      sldf = BurMontant(q->FieldByName("KEL_SLDF"));
    }
    if (Valide) {
      auto l = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT KEL_CODE, KEL_LI_LOT, KEL_LI_CODE, KEL_LI_ORDRE FROM "
                                                          "KEL_BANQUE_LIGNE WHERE KEL_CODE = %d ORDER BY KEL_LI_LOT, KEL_LI_ORDRE",
                                                          code));
      l->First();
      if (l->Eof()) {
        // No line yet: the allocation will turn its content into lines of the kept statement.
        std::string marque;
        // Each line gets one "$" in front; a line that already has it is left alone, so a content
        // marked before is not marked twice.
        for (const std::string& ligne : LignesMemo(texte)) marque += (marque.empty() ? "" : "\r\n") + (ligne[0] == '$' ? ligne : "$" + ligne);
        texte = marque;
      } else {
        std::vector<std::pair<int32_t, int32_t>> deplacements;
        for (; !l->Eof(); l->Next()) {
          // A line of order 0 opens a new batch. If the kept statement stops at batch 3, absorbed
          // batches 1 and 5 become 4 and 5. The numbering relies on the sort by batch then order
          // and on a line of order 0 in each batch; the orders themselves do not change.
          if (BurEntier(l->FieldByName("KEL_LI_ORDRE")) == 0) ++lot;
          deplacements.emplace_back(BurEntier(l->FieldByName("KEL_LI_CODE")), lot);
        }
        // The query is closed before the updates, which change the very table and column it
        // selects on. That is why the moves were collected first.
        l.reset();
        for (const auto& [ligne, nouveauLot] : deplacements)
          KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE KEL_BANQUE_LIGNE SET KEL_CODE = %d, KEL_LI_LOT = %d WHERE KEL_LI_CODE = %d",
                                                    garde, nouveauLot, ligne));
      }
    }
    contenu += texte;
    // Just the statements really read are listed, so the deletion below cannot reach one whose
    // content was not taken.
    absorbes.push_back(code);
  }
  // With a single statement found there is nothing to store, and its row is left as it was.
  if (garde != 0 && !absorbes.empty()) {
    // The kept statement is stored before the absorbed ones go, so that no failure can lose their content.
    auto u = KELBdd::CreerRequete("DB_C_COMPTA",
                                  std::string("UPDATE KEL_BANQUE SET KEL_CONTENU = :CONTENU, KEL_PERD = :PERD, KEL_PERF = :PERF, "
                                              "KEL_SLDD = :SLDD, KEL_SLDF = :SLDF") +
                                      (Valide ? ", KEL_AVANC = :AVANC" : "") + " WHERE KEL_CODE = :CODE",
                                  false);
    u->ParamByName("CONTENU").SetAsString(contenu);
    u->ParamByName("PERD").SetAsDateTime(perd);
    u->ParamByName("PERF").SetAsDateTime(perf);
    u->ParamByName("SLDD").SetAsCurrency(sldd);
    u->ParamByName("SLDF").SetAsCurrency(sldf);
    // Counted after the lines have moved to the kept code, so the percentage covers the merged
    // statement and not just its former lines.
    if (Valide) u->ParamByName("AVANC").SetAsInteger(CalculerAvancementReleve(garde));
    u->ParamByName("CODE").SetAsInteger(garde);
    u->ExecSQL();
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("DELETE FROM KEL_BANQUE WHERE KEL_CODE IN (%s)", BurJoindre(absorbes, ",")));
  }
  blocD.Terminer();
  blocC.Terminer();
  return nombre;
}

std::vector<TGroupeMois> RegrouperRelevesParMois(const std::string& Cab, const std::string& Dos, const std::set<int32_t>& Taches) {
  // Longest text of a group's codes joined with ";": a code cut in the middle would name another statement.
  constexpr size_t LongueurCodes = 1024;
  using TCle = std::tuple<std::string, std::string, std::string, int64_t, bool>;
  // The key puts together account, month and validation state. Its value is a list of pieces, each
  // with its codes and the length of their joined text. The map's order also fixes the order of
  // the report, by account number first.
  std::map<TCle, std::vector<std::pair<std::vector<int32_t>, size_t>>> groupes;
  // Takes the statements neither transferred nor held by anyone, the user included. Sorting by
  // code puts the lowest first in each group, and that is the one FusionnerReleves keeps.
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "SELECT KEL_CODE, KEL_BQCPT, KEL_BQBAN, KEL_BQGUI, KEL_PERD, KEL_PERF, KEL_IBAN, KEL_AVANC FROM "
                                "KEL_BANQUE WHERE (KEL_TRANSFERT = 0) AND (CAB_CODE = " +
                                    BurLit(Cab) + ") AND (DOS_CODE = " + BurLit(Dos) +
                                    ") AND ((KEL_UTI_CODE = \"\") OR (KEL_UTI_CODE IS NULL)) ORDER BY KEL_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t code = BurEntier(q->FieldByName("KEL_CODE"));
    if (Taches.count(code) > 0) continue;
    int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
    DecodeDate(BurDate(q->FieldByName("KEL_PERD")), ad, md, jd);
    DecodeDate(BurDate(q->FieldByName("KEL_PERF")), af, mf, jf);
    // A statement that runs over two months belongs to neither and is not merged.
    if (ad != af || md != mf) continue;
    const bool valide = !q->FieldByName("KEL_AVANC").IsNull() && q->FieldByName("KEL_AVANC").AsInteger() != -1;
    // The month is keyed by the day number of its first day, which converts back to the date shown
    // in the report.
    const TCle cle{BurTexte(q->FieldByName("KEL_BQCPT")), BurTexte(q->FieldByName("KEL_BQBAN")), BurTexte(q->FieldByName("KEL_BQGUI")),
                   static_cast<int64_t>(EncodeDate(ad, md, 1)), valide};
    auto& morceaux = groupes[cle];
    const std::string texte = std::to_string(code);
    // The 1 stands for the ";" before the new code. With six-digit codes the 146th brings the text
    // to 1021 characters and fits; the 147th opens a new piece, which becomes a group of its own
    // and is merged separately.
    if (morceaux.empty() || morceaux.back().second + 1 + texte.size() > LongueurCodes) morceaux.push_back({{}, 0});
    auto& [codes, longueur] = morceaux.back();
    longueur += (codes.empty() ? 0 : 1) + texte.size();
    codes.push_back(code);
  }
  std::vector<TGroupeMois> r;
  // The tuple holds account, bank, branch, while the group is filled in the order bank, branch,
  // account: hence the indexes 1, 2, 0.
  for (const auto& [cle, morceaux] : groupes)
    for (const auto& [codes, longueur] : morceaux)
      r.push_back({std::get<1>(cle), std::get<2>(cle), std::get<0>(cle), static_cast<TDateTime>(std::get<3>(cle)), std::get<4>(cle),
                   codes});
  return r;
}

// Merges each monthly group and returns a readable report, two entries per group: the sentence and
// a blank line.
std::vector<std::string> FusionnerParMois(const std::string& Cab, const std::string& Dos, const std::set<int32_t>& Taches) {
  std::vector<std::string> rapport;
  for (const TGroupeMois& g : RegrouperRelevesParMois(Cab, Dos, Taches)) {
    // A group of one has nothing to merge; it is still reported, with the number 0.
    const int32_t nombre = g.Codes.size() >= 2 ? FusionnerReleves(g.Codes, g.Valide) : 0;
    const std::string s = nombre >= 2 ? "s" : "";
    int a = 0, m = 0, j = 0;
    DecodeDate(g.Mois, a, m, j);
    // The month's last day is the day before the first of the next one. December moves to the next
    // year: for 12/2023, 01/01/2024 less one day gives 31/12/2023.
    const TDateTime fin = (m == 12 ? EncodeDate(a + 1, 1, 1) : EncodeDate(a, m + 1, 1)) - 1;
    rapport.push_back(std::to_string(nombre) + " relevé" + s + " " + (g.Valide ? "validé" : "non-validé") + s + " fusionné" + s +
                      " pour le compte bancaire " + BurCleCompte(g.Ban, g.Gui, g.Cpt) + " entre le " +
                      FormatDateTime("dd/mm/yyyy", g.Mois) + " et le " + FormatDateTime("dd/mm/yyyy", fin));
    rapport.push_back("");
  }
  // Reached when there was no group at all, not when the groups held a single statement.
  if (rapport.empty()) rapport.push_back("Aucun relevé fusionné");
  return rapport;
}

// ---- Maintenance -------------------------------------------------------------------------------------------------

std::vector<std::string> ControlerDoublonsLignes(const std::string& Dossier) {
  // Receives just the lines that are moved. Lines deleted as exact copies are not shown to the
  // user but sent as information.
  std::vector<std::string> rapport;
  // Copies of one position are made neighbours by the statement and line code after batch and order.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT * FROM KEL_BANQUE_LIGNE WHERE KEL_LI_LOT in (SELECT DISTINCT(KEL_LI_LOT) FROM "
                                "KEL_BANQUE_LIGNE GROUP BY KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE HAVING COUNT(CONCAT(KEL_CODE, "
                                "KEL_LI_LOT, KEL_LI_ORDRE)) > 1) ORDER BY KEL_LI_LOT, KEL_LI_ORDRE, KEL_CODE, KEL_LI_CODE");
  // What is needed of a line to be moved is copied here, because the query is closed before the
  // table is changed.
  struct TDeplace {
    int32_t Ligne, Code, Lot;
    TDateTime Date;
    std::string Lib;
  };
  std::vector<int32_t> copies;
  std::vector<TDeplace> deplaces;
  std::string clePrec, signaturePrec;
  bool premier = true;
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t code = BurEntier(q->FieldByName("KEL_CODE")), lot = BurEntier(q->FieldByName("KEL_LI_LOT"));
    // The position of a line: statement, batch, order. The query selects by batch number alone, so
    // it also returns lines of other statements with that number; their different key keeps them
    // from being taken for duplicates.
    const std::string cle = Format("%d;%d;%d", code, lot, BurEntier(q->FieldByName("KEL_LI_ORDRE")));
    std::string signature;
    for (int i = 0; i < q->FieldCount(); ++i) {
      const TField& f = *q->Fields()[i];
      // The line's own code is unique and must stay out of the signature, else no two lines would
      // ever be equal.
      if (UpperCase(f.FieldName()) == "KEL_LI_CODE") continue;
      signature += (f.IsNull() ? std::string() : f.AsString()) + ";";
    }
    // Same position as the line before: equal in all the other columns, it is a copy to delete;
    // different in any, it is a true line to move. The signature is set just when the position
    // changes, so the comparison is with the first line there, which keeps its place.
    if (!premier && cle == clePrec) {
      if (signature == signaturePrec) copies.push_back(BurEntier(q->FieldByName("KEL_LI_CODE")));
      else deplaces.push_back({BurEntier(q->FieldByName("KEL_LI_CODE")), code, lot, BurDate(q->FieldByName("KEL_LI_DAT")),
                               BurTexte(q->FieldByName("KEL_LI_LIB"))});
    } else {
      signaturePrec = signature;
    }
    premier = false;
    clePrec = cle;
  }
  // The reading is closed before the deletions in the same table.
  q.reset();
  if (!copies.empty()) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM KEL_BANQUE_LIGNE WHERE KEL_LI_CODE IN (%s)", BurJoindre(copies, ", ")));
    TErreurInattendue::EnvoyerInformation(Format("Présence de doublons dans le dossier \"%s\" sur la table KEL_BANQUE_LIGNE. Supprimés "
                                         "à l'ouverture par le contrôle de doublon",
                                         Dossier));
  }
  // When nothing has to be moved the report is empty, even if copies were deleted.
  if (deplaces.empty()) return rapport;
  TErreurInattendue::EnvoyerInformation(Format("Présence de doublons dans le dossier \"%s\" sur la table KEL_BANQUE_LIGNE. Reclassés à "
                                       "l'ouverture par le contrôle de doublon",
                                       Dossier));
  rapport.push_back("Les lignes de relevé suivantes on été modifiées :  ");
  std::vector<std::string> majs;
  std::string comptePrec;
  // Each line of a batch goes after the others: the orders are counted from the highest one of the batch.
  std::map<std::pair<int32_t, int32_t>, int32_t> derniers;
  // Prepares the updates and the report without writing anything yet.
  for (const TDeplace& d : deplaces) {
    const auto cle = std::make_pair(d.Code, d.Lot);
    // The highest order is read once per batch and then counted in memory, the updates being still
    // to come. In a batch that ends at 4, two moved lines get 5 and 6; reading the table for each
    // would give 5 twice.
    if (derniers.count(cle) == 0) {
      auto m = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT MAX(KEL_LI_ORDRE) AS MAX_ORDRE FROM KEL_BANQUE_LIGNE WHERE "
                                                          "KEL_LI_LOT = %d AND KEL_CODE = %d",
                                                          d.Lot, d.Code));
      m->First();
      derniers[cle] = m->Eof() ? 0 : BurEntier(m->FieldByName("MAX_ORDRE"));
    }
    majs.push_back(Format("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_ORDRE = %d WHERE KEL_LI_CODE = %d", ++derniers[cle], d.Ligne));
    auto r = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL FROM KEL_BANQUE WHERE "
                                                        "KEL_CODE = %d",
                                                        d.Code));
    r->First();
    if (!r->Eof()) {
      const std::string compte = BurCleCompte(BurTexte(r->FieldByName("KEL_BQBAN")), BurTexte(r->FieldByName("KEL_BQGUI")),
                                           BurTexte(r->FieldByName("KEL_BQCPT")));
      // The account's heading is written when it differs from the previous line's, so neighbouring
      // lines share one.
      if (compte != comptePrec)
        rapport.push_back("- Compte bancaire : " + compte + " sur le journal " + BurTexte(r->FieldByName("KEL_JNL")) + ", ");
      comptePrec = compte;
    }
    rapport.push_back("    - Une ligne de relevé au " + FormatDateTime("dd/mm/yyyy", d.Date) + " avec pour libellé \"" + d.Lib +
                      "\" à été reclassée à la dernière place du lot lui correspondant.");
  }
  // The updates run together in one write block, after all the reading.
  TBlocEcriture bloc = TBlocEcriture::SurBase(BaseBanque("DB_D_COMPTA"), true);
  for (const std::string& m : majs) KELBdd::ExecuterSQL("DB_D_COMPTA", m);
  bloc.Terminer();
  return rapport;
}

// Deletes the statements with their lines and returns one report line for each that had to be
// left. The documents attached to the deleted lines are handed to LibererDocument at the end.
std::vector<std::string> SupprimerReleves(const std::vector<int32_t>& Codes, const std::set<int32_t>& Taches,
                                          const std::function<void(int64_t DocId)>& LibererDocument, TAttente* Attente) {
  std::vector<std::string> rapport;
  std::vector<int64_t> documents;
  // The holds are read once, before the write blocks open; one taken by another user during the
  // loop is not seen.
  const std::map<int32_t, std::string> verrous = ChargerRelevesUtilises(Codes);
  TBlocEcriture blocC = TBlocEcriture::SurBase(BaseBanque("DB_C_COMPTA"), true);
  TBlocEcriture blocD = TBlocEcriture::SurBase(BaseBanque("DB_D_COMPTA"), true);
  const bool replique = CommunsRepliques();
  if (Attente != nullptr) Attente->SetValeurMax(static_cast<int>(Codes.size()));
  int pas = 0;
  for (int32_t code : Codes) {
    // The progress counts skipped statements too, so the bar reaches its maximum.
    if (Attente != nullptr) Attente->SetPosition(++pas);
    const auto v = verrous.find(code);
    // A pending request or another user's hold protects the statement. It is named by account and
    // period in the report, and the loop goes on with the others.
    if (Taches.count(code) > 0 || (v != verrous.end() && VerrouEtranger(v->second))) {
      auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                    Format("SELECT KEL_BQCPT, KEL_PERD, KEL_PERF FROM KEL_BANQUE WHERE KEL_CODE = %d", code));
      q->First();
      if (!q->Eof())
        rapport.push_back("* Relevé du compte " + BurTexte(q->FieldByName("KEL_BQCPT")) + " du " +
                          FormatDateTime("dd/mm/yyyy", BurDate(q->FieldByName("KEL_PERD"))) + " au " +
                          FormatDateTime("dd/mm/yyyy", BurDate(q->FieldByName("KEL_PERF"))) + " *");
      continue;
    }
    // On replicated common data a statement has its own code here and another at the origin, and
    // the dossier's lines are deleted under the origin's. Without replication, or when
    // KEL_CODE_REPLICA is 0 or null, both are the same.
    int32_t origine = code;
    if (replique) {
      auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT KEL_CODE_REPLICA FROM KEL_BANQUE WHERE KEL_CODE = %d", code));
      q->First();
      if (!q->Eof() && BurEntier(q->FieldByName("KEL_CODE_REPLICA")) != 0) origine = BurEntier(q->FieldByName("KEL_CODE_REPLICA"));
      ExecuterSQLCommunsEtOrigine("DB_C_COMPTA", Format("DELETE FROM KEL_BANQUE WHERE (KEL_CODE = %d)", origine), true);
    }
    {
      // The attached documents must be collected before the lines are deleted, since the link
      // exists in the lines alone. The inner scope closes the query before that deletion.
      auto g = KELBdd::CreerRequete(
          "DB_D_COMPTA", Format("SELECT KEL_LI_GED FROM KEL_BANQUE_LIGNE WHERE ((KEL_CODE = %d) AND (KEL_LI_GED <> \"\"))", origine));
      for (g->First(); !g->Eof(); g->Next())
        if (const std::string ged = BurTexte(g->FieldByName("KEL_LI_GED")); EstLienPaniere(ged) && NumeroDocumentPaniere(ged) >= 0)
          documents.push_back(NumeroDocumentPaniere(ged));
    }
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM KEL_BANQUE_LIGNE WHERE (KEL_CODE = %d)", origine));
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("DELETE FROM KEL_BANQUE WHERE (KEL_CODE = %d)", code));
  }
  blocC.Terminer();
  blocD.Terminer();
  // Released once both write blocks have ended: if a deletion fails with an exception, no document
  // is let go while its line may still exist. The function may be left empty, and the links are
  // then simply dropped.
  if (LibererDocument)
    for (int64_t d : documents) LibererDocument(d);
  return rapport;
}

// Moves statements to the given dossier and returns how many were moved. A statement can be left
// out for a missing row, a refused password, an account the user does not want created or a period
// already there; the loop then goes on with the next.
int32_t AffecterReleves(const std::vector<int32_t>& Codes, const std::string& Cab, const std::string& Dos,
                        TBanquesCabinet& Banques) {
  // Owners whose password was accepted or refused during this call, so that ten statements of one
  // dossier ask once.
  std::set<std::string> donnes, refuses;
  int32_t faits = 0;
  DataModuleKELBank().RafraichirTableKELBanqueCommune();
  for (int32_t code : Codes) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT CAB_CODE, DOS_CODE, KEL_CODE_REPLICA, KEL_BQBAN, KEL_BQGUI, "
                                                        "KEL_BQCPT, KEL_PERD, KEL_SLDD FROM KEL_BANQUE WHERE KEL_CODE = %d",
                                                        code));
    q->First();
    if (q->Eof()) continue;
    const std::string cab = BurTexte(q->FieldByName("CAB_CODE")), dos = BurTexte(q->FieldByName("DOS_CODE"));
    const std::string ban = BurTexte(q->FieldByName("KEL_BQBAN")), gui = BurTexte(q->FieldByName("KEL_BQGUI")),
                      cpt = BurTexte(q->FieldByName("KEL_BQCPT"));
    const int32_t replica = BurEntier(q->FieldByName("KEL_CODE_REPLICA"));
    const TDateTime perd = BurDate(q->FieldByName("KEL_PERD"));
    const Currency sldd = BurMontant(q->FieldByName("KEL_SLDD"));
    // The row's values were copied above, so the query can be closed before the dialogs and the
    // update.
    q.reset();
    // The separator cannot be taken for part of a code, so firm A1 with dossier 2 and firm A with
    // dossier 12 give different keys.
    const std::string proprietaire = cab + "\x01" + dos;
    if (refuses.count(proprietaire) > 0) continue;
    if (dos != "???" && donnes.count(proprietaire) == 0 && DossierAvecMDP(cab, dos)) {
      bool accepte = false;
      // Three attempts at most; cancelling the entry ends them at once and counts as a refusal.
      for (int essai = 0; essai < 3 && !accepte; ++essai) {
        std::string mdp;
        if (!DemanderMotDePasse("Dossier : \"" + dos + "\" " + NomDossierCode(cab, dos), "Veuillez saisir le mot de passe du dossier",
                                mdp))
          break;
        // The entry is put in capitals before the check, so its case does not matter.
        accepte = VerifierMDPDossier(cab, dos, UpperCase(mdp));
        if (!accepte) AfficherMessage("Mot de passe incorrect ! 3 essais maximum !", mtWarning, mbOKSeul);
      }
      if (!accepte) {
        refuses.insert(proprietaire);
        continue;
      }
      donnes.insert(proprietaire);
    }
    // The loaded list is tried first, and the table is queried just when it does not answer: the
    // list keeps one dossier per account and may have dropped this one.
    bool compteExiste = Banques.TrouverDossier(ban, gui, cpt, Cab, Dos) != nullptr;
    if (!compteExiste) {
      auto c = KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT COUNT(*) AS BNQ FROM BANQUE WHERE DOS_CODE = %s AND BQE_ETAB = %s "
                                                          "AND BQE_GUICHET = %s AND BQE_CPT = %s AND CAB_CODE = %s",
                                                          BurLit(Dos), BurLit(ban), BurLit(gui), BurLit(cpt), BurLit(Cab)));
      c->First();
      compteExiste = !c->Eof() && BurEntier(c->FieldByName("BNQ")) > 0;
    }
    // The account is created in the dossier just with the user's yes; another answer leaves the
    // statement where it is.
    if (!compteExiste &&
        AfficherMessage(Format("Le compte bancaire : %s du relevé n'existe pas dans le dossier %s !\r\nL'affectation créera ce "
                               "compte dans le dossier.\r\nVoulez-vous continuer ?",
                               BurCleCompte(ban, gui, cpt), Dos),
                        mtWarning, mbYesNo) != mrYes)
      continue;
    // A statement with the same account, start date and opening balance in the target dossier is
    // taken as the same one, and the move is refused with a message.
    auto p = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CODE FROM KEL_BANQUE WHERE KEL_BQBAN = :BAN AND KEL_BQGUI = :GUI AND "
                                                 "KEL_BQCPT = :CPT AND KEL_PERD = :PERD AND KEL_SLDD = :SLDD AND CAB_CODE = :CAB AND "
                                                 "DOS_CODE = :DOS",
                                  false);
    p->ParamByName("BAN").SetAsString(ban);
    p->ParamByName("GUI").SetAsString(gui);
    p->ParamByName("CPT").SetAsString(cpt);
    p->ParamByName("PERD").SetAsDateTime(perd);
    p->ParamByName("SLDD").SetAsCurrency(sldd);
    p->ParamByName("CAB").SetAsString(Cab);
    p->ParamByName("DOS").SetAsString(Dos);
    p->Open();
    p->First();
    if (!p->Eof()) {
      AfficherMessage("Un relevé avec ce compte bancaire est déjà présent à cette période !", mtError, mbOKSeul);
      continue;
    }
    p.reset();
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("UPDATE KEL_BANQUE SET DOS_CODE = %s, CAB_CODE = %s WHERE (KEL_CODE = %d)", BurLit(Dos),
                                              BurLit(Cab), code));
    // At the origin the statement is known by its replica code, and by its own code when that is
    // 0.
    if (CommunsRepliques())
      ExecuterSQLCommunsEtOrigine("DB_C_COMPTA", Format("UPDATE KEL_BANQUE SET DOS_CODE = %s, CAB_CODE = %s WHERE (KEL_CODE = %d) ",
                                                        BurLit(Dos), BurLit(Cab), replica != 0 ? replica : code),
                                  true);
    ++faits;
    // Created after the statement has moved, so a refusal above leaves no unused account behind.
    if (!compteExiste) {
      const std::string lib = "Banque - " + ban + " " + gui + " " + cpt;
      KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO BANQUE (BQE_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, CAB_CODE, "
                                                "DOS_CODE) VALUES (%d, %s, %s, %s, %s, %s, %s)",
                                                ProchainCode("DB_C_COMMUN", "BANQUE", "BQE_CODE"), BurLit(lib), BurLit(ban), BurLit(gui), BurLit(cpt), BurLit(Cab), BurLit(Dos)));
      // Added to the loaded list as well, so the next statement of this account finds it and does
      // not ask again.
      Banques.Ajouter({ban, gui, cpt, Dos, Cab, lib, ""});
    }
  }
  // The module's table is refreshed before the loop and again here, so that it shows the new
  // dossiers.
  DataModuleKELBank().RafraichirTableKELBanqueCommune();
  return faits;
}

namespace {

// The inner join leaves out accounts whose dossier no longer exists; the three searches for shared
// accounts use it, so they agree on what counts.
const char* const JointureBanquesDossiers =
    " FROM BANQUE INNER JOIN DOSSIER ON ((BANQUE.DOS_CODE = DOSSIER.DOS_CODE) AND (BANQUE.CAB_CODE = DOSSIER.CAB_CODE))";

// Used both for the set of shared accounts and for the rows compared with it; the two must be
// built the same way to match.
std::string CleCompteDuplique(const std::string& Ban, const std::string& Gui, const std::string& Cpt) {
  return Trim(Ban + "-" + Gui + "-" + Cpt);
}

// Accounts found in more than one joined row. An empty account number is left out, else accounts
// without one would be grouped together.
std::set<std::string> ComptesDupliques() {
  std::set<std::string> r;
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", std::string("SELECT BQE_ETAB, BQE_GUICHET, BQE_CPT") + JointureBanquesDossiers +
                                                   " WHERE BQE_CPT <> \"\" GROUP BY BQE_ETAB, BQE_GUICHET, BQE_CPT HAVING COUNT(*) > 1");
  for (q->First(); !q->Eof(); q->Next())
    r.insert(CleCompteDuplique(BurTexte(q->FieldByName("BQE_ETAB")), BurTexte(q->FieldByName("BQE_GUICHET")),
                               BurTexte(q->FieldByName("BQE_CPT"))));
  return r;
}

std::string LigneDossierDuplique(TKELQuery& Q) {
  return "     " + BurTexte(Q.FieldByName("CAB_CODE")) + " - " + BurTexte(Q.FieldByName("DOS_CODE")) + " - " +
         BurTexte(Q.FieldByName("DOS_RS"));
}

}  // namespace

// Counts the distinct shared accounts, not the dossiers that hold them.
int32_t CompterComptesDupliques() { return static_cast<int32_t>(ComptesDupliques().size()); }

std::vector<std::string> DetailComptesDupliques() {
  // With no shared account the second query, which reads the accounts of every dossier, is not
  // run.
  const std::set<std::string> dupliques = ComptesDupliques();
  std::vector<std::string> r;
  if (dupliques.empty()) return r;
  // The account keys are compared here rather than in an IN list of concatenations, which each engine writes
  // its own way.
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", std::string("SELECT BQE_ETAB, BQE_GUICHET, BQE_CPT, DOSSIER.DOS_CODE, DOSSIER.DOS_RS, "
                                                           "DOSSIER.CAB_CODE") +
                                                   JointureBanquesDossiers + " ORDER BY BQE_ETAB, BQE_GUICHET, BQE_CPT");
  std::string precedent;
  bool premier = true;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string ban = BurTexte(q->FieldByName("BQE_ETAB")), gui = BurTexte(q->FieldByName("BQE_GUICHET")),
                      cpt = BurTexte(q->FieldByName("BQE_CPT"));
    const std::string cle = CleCompteDuplique(ban, gui, cpt);
    if (dupliques.count(cle) == 0) continue;
    // The heading is written when the account changes, which needs the rows sorted by the same
    // three columns.
    if (premier || cle != precedent) r.push_back("Etablissement: " + ban + "  Guichet: " + gui + "  N° Compte: " + cpt);
    premier = false;
    precedent = cle;
    r.push_back(LigneDossierDuplique(*q));
  }
  return r;
}

std::vector<std::string> ComptesDupliquesDossier(const std::string& Cab, const std::string& Dos) {
  // Works in three steps: the IBANs present more than once, those among them that this dossier
  // holds, then the dossiers that hold each of these.
  std::set<std::string> partages;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", std::string("SELECT BQE_IBAN") + JointureBanquesDossiers +
                                                     " WHERE (BQE_IBAN <> \"\") GROUP BY BQE_IBAN HAVING COUNT(*) > 1");
    for (q->First(); !q->Eof(); q->Next()) partages.insert(BurTexte(q->FieldByName("BQE_IBAN")));
  }
  std::vector<std::string> ibans;
  // Nothing shared anywhere means nothing shared by this dossier, so the second query is spared.
  if (!partages.empty()) {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT DISTINCT(BQE_IBAN) FROM BANQUE WHERE ((DOS_CODE = %s) AND (CAB_CODE = %s) "
                                                        "AND (BQE_IBAN <> \"\"))",
                                                        BurLit(Dos), BurLit(Cab)));
    for (q->First(); !q->Eof(); q->Next())
      if (const std::string i = BurTexte(*q->Fields()[0]); partages.count(i) > 0) ibans.push_back(i);
  }
  std::vector<std::string> r;
  std::string precedent;
  // The IBANs are asked for in groups of 50 to keep the IN list short: 120 of them make three
  // queries, of 50, 50 and 20. The list is never empty, as the loop does not start without an
  // IBAN.
  for (size_t debut = 0; debut < ibans.size(); debut += 50) {
    std::string liste;
    for (size_t i = debut; i < std::min(ibans.size(), debut + 50); ++i) liste += (i > debut ? "," : "") + BurLit(ibans[i]);
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", std::string("SELECT BQE_IBAN, DOSSIER.DOS_CODE, DOSSIER.DOS_RS, DOSSIER.CAB_CODE") +
                                                     JointureBanquesDossiers + " WHERE BQE_IBAN IN (" + liste + ") ORDER BY BQE_IBAN");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string iban = BurTexte(q->FieldByName("BQE_IBAN"));
      // A DISTINCT list puts each IBAN in a single group, so its heading is written once even
      // across queries.
      if (r.empty() || iban != precedent) r.push_back("IBAN: " + iban);
      precedent = iban;
      r.push_back(LigneDossierDuplique(*q));
    }
  }
  return r;
}

// Deletes the lines whose statement is not among this dossier's. Headers and lines lie in two
// bases, so the codes are compared in memory rather than by a join.
void PurgerLignesOrphelines(const std::string& Cab, const std::string& Dos) {
  std::set<int32_t> releves;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CODE FROM KEL_BANQUE WHERE (CAB_CODE = " + BurLit(Cab) +
                                                     ") AND (DOS_CODE = " + BurLit(Dos) + ")");
    for (q->First(); !q->Eof(); q->Next()) releves.insert(BurEntier(q->FieldByName("KEL_CODE")));
  }
  // The codes are gathered before any deletion, the query reading the table that is about to
  // shrink.
  std::vector<int32_t> orphelins;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DISTINCT KEL_CODE FROM KEL_BANQUE_LIGNE");
    for (q->First(); !q->Eof(); q->Next())
      if (releves.count(BurEntier(q->FieldByName("KEL_CODE"))) == 0) orphelins.push_back(BurEntier(q->FieldByName("KEL_CODE")));
  }
  for (int32_t c : orphelins) KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = %d", c));
}

// Marks the statement as transferred today without posting anything. A date other than 0 is what
// the list's filter and the merging check look at.
void MarquerCommeTransfere(int32_t Code) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  // DATESERIAL receives year, month and day, so the time of day is dropped and no date format is
  // involved.
  const std::string r = Format("UPDATE KEL_BANQUE SET KEL_TRANSFERT = DATESERIAL(%d,%d,%d) WHERE KEL_CODE = %d", a, m, j, Code);
  KELBdd::ExecuterSQL("DB_C_COMPTA", r);
  if (CommunsRepliques()) ExecuterSQLCommunsEtOrigine("DB_C_COMPTA", r, true);
}

int32_t AffecterRelevesNonAffectes(const TBanquesCabinet& Banques, const std::function<void(int Position, int Maximum)>& Progression) {
  // Works by distinct account rather than by statement: many statements of one account need a
  // single search and a single update.
  std::vector<std::tuple<std::string, std::string, std::string>> comptes;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_BQBAN, KEL_BQGUI, KEL_BQCPT FROM KEL_BANQUE WHERE DOS_CODE = \"???\" "
                                                 "GROUP BY KEL_BQBAN, KEL_BQGUI, KEL_BQCPT");
    for (q->First(); !q->Eof(); q->Next())
      comptes.emplace_back(BurTexte(q->FieldByName("KEL_BQBAN")), BurTexte(q->FieldByName("KEL_BQGUI")), BurTexte(q->FieldByName("KEL_BQCPT")));
  }
  int32_t faits = 0;
  const int nombre = static_cast<int>(comptes.size());
  int vus = 0;
  // A first call at 0 gives the caller the maximum before the work starts; the later calls go from
  // 1 to that number, unknown accounts included.
  if (Progression) Progression(0, nombre);
  for (const auto& [ban, gui, cpt] : comptes) {
    if (Progression) Progression(++vus, nombre);
    const TBanqueCabinet* b = Banques.Trouver(ban, gui, cpt);
    // An account held by no loaded dossier is left as it is, to be assigned by hand with
    // AffecterReleves.
    if (b == nullptr) continue;
    const std::string r = Format("UPDATE KEL_BANQUE SET DOS_CODE = %s, CAB_CODE = %s WHERE (KEL_BQBAN = %s) AND (KEL_BQGUI = %s) "
                                 "AND (KEL_BQCPT = %s)",
                                 BurLit(b->Dos), BurLit(b->Cab), BurLit(ban), BurLit(gui), BurLit(cpt));
    KELBdd::ExecuterSQL("DB_C_COMPTA", r);
    if (CommunsRepliques()) ExecuterSQLCommunsEtOrigine("DB_C_COMPTA", r, true);
    // Counts accounts, not statements: one account with five statements adds 1.
    ++faits;
  }
  return faits;
}

// ---- Import and retrieval ---------------------------------------------------------------------------------------

bool EstFichierReleveCFONB(const std::string& Fichier) {
  // Judges by the first line alone. A file that cannot be opened or is empty is no statement file.
  std::ifstream f(Fichier, std::ios::binary);
  std::string ligne;
  if (!f || !std::getline(f, ligne)) return false;
  // A UTF-8 byte order mark would push the record code three bytes to the right.
  if (ligne.compare(0, 3, "\xEF\xBB\xBF") == 0) ligne.erase(0, 3);
  // The record must begin with 01 followed by a digit; the length test comes first so that the
  // third character can be read.
  return ligne.size() >= 3 && ligne.compare(0, 2, "01") == 0 && ligne[2] >= '0' && ligne[2] <= '9';
}

namespace {

// The history folder of a statement file: "Historique/RELEVE/<year>_<month of the file's last change>" under its
// folder, created when missing.
std::filesystem::path RepertoireArchiveReleve(const std::string& Fichier) {
  namespace fs = std::filesystem;
  const fs::path source(Fichier);
  struct stat etat {};
  // Falls back on the present moment when the file's state cannot be read, so a month is found in
  // any case.
  const std::time_t t = ::stat(Fichier.c_str(), &etat) == 0 ? etat.st_mtime : std::time(nullptr);
  std::tm date{};
  localtime_r(&t, &date);
  // tm_year counts from 1900 and tm_mon from 0: for March 2024 they are 124 and 2, which gives
  // "2024_03".
  const fs::path dossier = source.parent_path() / "Historique" / "RELEVE" / Format("%d_%.2d", date.tm_year + 1900, date.tm_mon + 1);
  std::error_code e;
  // The folder is tested again after the attempt instead of trusting the call's result: if another
  // machine created it in between, that is a success.
  if (!fs::is_directory(dossier, e)) fs::create_directories(dossier, e);
  if (!fs::is_directory(dossier, e)) throw EGestion(Format("Impossible de créer le répertoire \"%s\" !", dossier.string()));
  return dossier;
}

}  // namespace

// Copies the file into its history folder, then removes the original, and returns the copy's path.
// The source goes last, so a failed copy leaves it in place.
std::string ArchiverFichierReleve(const std::string& Fichier, TDateTime Maintenant) {
  namespace fs = std::filesystem;
  const fs::path source(Fichier);
  const fs::path dossier = RepertoireArchiveReleve(Fichier);
  int a = 0, m = 0, j = 0, h = 0, n = 0, sec = 0, ms = 0;
  DecodeDate(Maintenant, a, m, j);
  DecodeTime(Maintenant, h, n, sec, ms);
  // For 5 March 2024 at 14:07 the prefix is "#202403051407-", so a folder sorted by name is also
  // in order of archiving.
  const std::string prefixe = Format("#%.4d%.2d%.2d%.2d%.2d-", a, m, j, h, n);
  // A file of that name archived in the same minute is kept: this one takes the next free number.
  fs::path cible = dossier / (prefixe + source.filename().string());
  std::error_code e;
  // The numbers start at 2: "x.dat", then "x_2.dat". An error while testing the name ends the loop
  // and is reported just below.
  for (int i = 2; fs::exists(cible, e) && !e; ++i)
    cible = dossier / (prefixe + source.stem().string() + "_" + std::to_string(i) + source.extension().string());
  // copy_options::none refuses an existing target, so a file that appeared since the test is not
  // overwritten.
  if (e || !fs::copy_file(source, cible, fs::copy_options::none, e) || e)
    throw EGestion(Format("Le fichier \"%s\" n'a pas pu être archivé dans le répertoire \"%s\" !", Fichier, dossier.string()));
  // Once archived the file leaves the reception folder, else it would be added again by the next retrieval.
  if (!fs::remove(source, e) || e)
    throw EGestion(Format("Le fichier \"%s\" a été archivé mais n'a pas pu être retiré du répertoire \"%s\" !", Fichier,
                          source.parent_path().string()));
  return cible.string();
}

std::string ArchiverFichierReleve(const std::string& Fichier) { return ArchiverFichierReleve(Fichier, Now()); }

// For callers that do not need the count when an exception interrupts the run.
int32_t IntegrerRepertoireReception(const std::string& Repertoire, bool AjoutLigne) {
  int32_t n = 0;
  return IntegrerRepertoireReception(Repertoire, AjoutLigne, n);
}

// Adds the statement files of the reception folder and archives each one. The count goes through a
// reference so that the caller still knows how many were done if a later file throws.
int32_t IntegrerRepertoireReception(const std::string& Repertoire, bool AjoutLigne, int32_t& Ajoutes) {
  namespace fs = std::filesystem;
  int32_t& n = Ajoutes;
  n = 0;
  // The .dat files are all treated before the .RLV ones. A folder that cannot be read gives an
  // empty list and the result 0.
  for (const char* masque : {"*.dat", "*.RLV"}) {
    std::vector<std::string> fichiers;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(Repertoire, ec))
      if (e.is_regular_file() && CorrespondMasque(e.path().filename().string(), masque)) fichiers.push_back(e.path().string());
    // The order of a directory listing is undefined; sorting makes the statements enter in the
    // order of their names.
    std::sort(fichiers.begin(), fichiers.end());
    for (const std::string& f : fichiers) {
      // The file may have gone since the listing. One that does not look like a statement stays in
      // the folder, untouched.
      if (!fs::exists(f) || !EstFichierReleveCFONB(f)) continue;
      // A file whose history folder cannot be made is not added: it stays to be added later.
      RepertoireArchiveReleve(f);
      DataModuleKELBank().AjoutReleve(f, AjoutLigne, trTousReleves, false, nullptr);
      // Archived right after being added and before it is counted: Ajoutes thus covers files both
      // added and out of the folder.
      ArchiverFichierReleve(f);
      ++n;
    }
  }
  return n;
}

TDateTime DebutPeriodeService(const std::string& Dossier, TDateTime Aujourdhui) {
  // The latest end read from the column itself: an aggregate loses the column's date type on some engines.
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_PERF FROM KEL_BANQUE WHERE DOS_CODE = " + BurLit(Dossier) +
                                                   " AND KEL_PERF IS NOT NULL ORDER BY KEL_PERF DESC");
  // Just the first row is read; the descending sort makes it the latest end.
  q->First();
  // The next period starts the day after: an end on 31/03/2024 gives 01/04/2024. The whole part is
  // taken so that a time of day does not remain in the result.
  if (!q->Eof() && static_cast<int64_t>(BurDate(q->FieldByName("KEL_PERF"))) > 0)
    return static_cast<TDateTime>(static_cast<int64_t>(BurDate(q->FieldByName("KEL_PERF"))) + 1);
  int a = 0, m = 0, j = 0;
  DecodeDate(Aujourdhui, a, m, j);
  // Without an earlier statement the period starts on the first day of the month two months back.
  // On 15/01/2024 the month becomes -1, then 11 of the year before: 01/11/2023.
  m -= 2;
  if (m < 1) {
    m += 12;
    --a;
  }
  return EncodeDate(a, m, 1);
}

// Writes the service's movements as statements, one per run of neighbouring movements on the same
// account, and returns their number. The list must come grouped by account: a split account would
// give several statements.
int32_t EnregistrerMouvementsService(const std::vector<TMouvementQonto>& Mouvements) {
  int32_t ecrits = 0;
  size_t i = 0;
  while (i < Mouvements.size()) {
    const TMouvementQonto& premier = Mouvements[i];
    const std::string cle = BurCleCompte(premier.BQBAN, premier.BQGUI, premier.BQCPT);
    std::string contenu;
    TDateTime debut = 0, fin = 0;
    size_t k = i;
    // k runs to the first movement of another account. The first one matches its own key, so k
    // ends above i and the outer loop moves on.
    for (; k < Mouvements.size() && BurCleCompte(Mouvements[k].BQBAN, Mouvements[k].BQGUI, Mouvements[k].BQCPT) == cle; ++k) {
      const TMouvementQonto& m = Mouvements[k];
      TDateTime jour = 0;
      TryStrToDate(m.DATE, jour);
      // The same date is written twice in the line, in the second and third fields.
      const std::string j = FormatDateTime("ddmmyy", jour);
      if (!contenu.empty()) contenu += "\r\n";
      // The service's texts may hold ";" or line breaks: kept inside their fields, the amounts stay in theirs.
      contenu += "05;" + j + ";" + j + ";" + ChampMemo(m.LIBELLE) + ";;0;0;" + MontantMemo(m.DEBIT) + ";" + MontantMemo(m.CREDIT) + ";;" +
                 ChampMemo(m.LIBELLE_CPLT) + ";";
      // The period goes from the first movement of the run to the last one, not from the smallest
      // date to the largest, so the movements must come in date order.
      if (k == i) debut = jour;
      fin = jour;
    }
    std::string journal;
    {
      // The journal is the one set on the account in the current dossier; it stays empty if the
      // account is not there, and the statement is written all the same.
      auto j = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT JNL_CODE FROM BANQUE WHERE CAB_CODE = " + BurLit(CodeCabinetEnCours()) +
                                                       " AND DOS_CODE = " + BurLit(CodeDossierEnCours()) + " AND BQE_ETAB = " +
                                                       BurLit(premier.BQBAN) + " AND BQE_GUICHET = " + BurLit(premier.BQGUI) +
                                                       " AND BQE_CPT = " + BurLit(premier.BQCPT));
      j->First();
      if (!j->Eof()) journal = BurTexte(j->FieldByName("JNL_CODE"));
    }
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "INSERT INTO KEL_BANQUE (KEL_CODE, KEL_CONTENU, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, "
                                  "KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_JNL, KEL_TRANSFERT) VALUES (:CODE, :CONTENU, :CAB, :DOS, "
                                  ":BAN, :GUI, :CPT, :PERD, :PERF, :SLDD, :SLDF, :JNL, :TRANSF)",
                                  false);
    q->ParamByName("CODE").SetAsInteger(ProchainCode("DB_C_COMPTA", "KEL_BANQUE", "KEL_CODE"));
    q->ParamByName("CONTENU").SetAsString(contenu);
    q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
    q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
    q->ParamByName("BAN").SetAsString(premier.BQBAN);
    q->ParamByName("GUI").SetAsString(premier.BQGUI);
    q->ParamByName("CPT").SetAsString(premier.BQCPT);
    q->ParamByName("PERD").SetAsDateTime(debut);
    q->ParamByName("PERF").SetAsDateTime(fin);
    // Both balances come from the first movement of the run, which carries the opening and the
    // closing balance.
    q->ParamByName("SLDD").SetAsCurrency(premier.SOLDE_DEBUT);
    q->ParamByName("SLDF").SetAsCurrency(premier.SOLDE_FIN);
    q->ParamByName("JNL").SetAsString(journal);
    // Written as 0 rather than left null: the list and the monthly grouping look for KEL_TRANSFERT
    // = 0, which a null would not satisfy.
    q->ParamByName("TRANSF").SetAsDateTime(0);
    q->ExecSQL();
    ++ecrits;
    i = k;
  }
  return ecrits;
}

TControleQuotidien ControleQuotidienBureau() {
  TControleQuotidien c;
  TKELTable* cab = DataModuleBDDCompta().TableCABINET_PARAMETRE();
  // Without the firm's settings there is nowhere to note the day, so the control is not run and
  // the result is returned as constructed.
  if (cab == nullptr || !cab->Active() || cab->Eof()) return c;
  // The day of the last control, as the desk writes it ("dd/mm/yyyy hh:nn:ss") or as a store that keeps the text
  // as a date gives it back ("yyyy-mm-dd hh:nn:ss"): either way the control runs once a day.
  const std::string derniere = BurTexte(cab->FieldByName("CAB_DER_CTRL_KELBANQ")).substr(0, 10);
  if (derniere == FormatDateTime("dd/mm/yyyy", Now()) || derniere == FormatDateTime("yyyy-mm-dd", Now())) return c;
  // The day is noted before the control is made, so a second opening on the same day stops at the
  // test above.
  cab->Edit();
  cab->FieldByName("CAB_DER_CTRL_KELBANQ").SetAsString(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()));
  cab->Post();
  c.Fait = true;
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT FROM PARAMETRES_APPLICATION");
  q->First();
  // A missing row or a null counts as false, so callers need not test for either.
  const auto vrai = [&](const char* Champ) { return !q->Eof() && !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean(); };
  // Both settings are reversed: true means the user no longer wants the window. Without a settings
  // row both windows are therefore shown.
  c.AfficherDoublons = !vrai("PAR_KEL_BQ_DOUBLON");
  c.AfficherAffecterDossiers = !vrai("PAR_KEL_BQ_AFFECT");
  DataModuleKELBank().SupprimerAnciensUtilisateurs();
  return c;
}

}  // namespace kel

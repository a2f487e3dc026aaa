// The review of the web work before its integration (see RecupEcrWeb.h).
#include "dossier/web/RecupEcrWeb.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "accounting/Analytique.h"
#include "accounting/ControleCompteSaisi.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/web/NoteEcr.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "dossier/web/IntegrationWebFenetres.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_PlanClassement.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Gathers what the client did in the web copy (entries, account changes, bank allocations,
// deletion requests) and lets the user choose what is to be integrated. AfficherFeuille resets the
// state, Charger fills it step by step behind a waiting box, then the installed window works on
// the object. The choices live in sets of codes such as ListeEcr, ListeRef and ListeSupEcrCoche,
// which the loading fills in advance and the selection methods change. Valider checks these
// choices and asks for confirmation; the adapter classes at the end pass them on as a result. The
// order matters in the loading: open tasks are read first because they hide entries, and a
// journal's lines are loaded before they can be selected.
TFenetreRevueRecupEcrWeb& FenetreRecup() {
  static TFenetreRevueRecupEcrWeb fenetre;
  return fenetre;
}

const char* const TableBanqueRecup = "TMP_RECUP_KEL_BANQUE";

// An integer read from a text the web wrote; 0 for anything else.
int32_t EntierRecup(const std::string& Texte) {
  // The whole text must be a number: " 42 " gives 42, but "42a" gives 0 because the reading stops
  // before the end. A plus sign or a value too large for 32 bits gives 0 as well.
  // ChargerSuppressions relies on this to pass over unusable codes.
  const std::string t = Trim(Texte);
  int32_t valeur = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), valeur);
  return erreur == std::errc() && fin == t.data() + t.size() ? valeur : 0;
}

// The note as stored: a trailing NUL character left by the web side is not part of it.
std::string NoteSansNul(std::string Note) {
  if (!Note.empty() && Note.back() == '\0') Note.pop_back();
  return Note;
}

// The star marks a line whose LE_LETP1 is set: "AB" with 1 is shown as "AB*". The web lines and
// the local lines of the deletion page share this form.
std::string LetAffRecup(const std::string& Let, int32_t LetP1) { return LetP1 != 0 ? Let + "*" : Let; }

bool QuestionRecup(const std::string& Texte) { return KelMessageDlg::Afficher(Texte, mtWarning, mbYesNo) == mrYes; }
void AvertirRecup(const std::string& Texte) { KelMessageDlg::Afficher(Texte, mtWarning, mbOKSeul); }

// The waiting box is optional, so Charger can run without one.
void EtapeAttenteRecup(TAttente* Attente, const std::string& Texte) {
  if (Attente) Attente->SetTexte(Texte);
}

// A code outside the list gives an empty text. AfficherCompteWeb therefore compares the raw codes
// and not these labels.
std::string CentralisationRecup(const std::string& Code) {
  if (Code == "*") return "Tous";
  if (Code == "R") return "Aucun";
  if (Code == "A") return "Achat";
  if (Code == "V") return "Vente";
  if (Code == "T") return "Trésorerie";
  if (Code == "O") return "OD";
  return {};
}

}  // namespace

// ---- Lines ----------------------------------------------------------------------------------------------

std::string TLigneEcrWeb::LE_LET_AFF() const { return LetAffRecup(LE_LET, LE_LETP1); }
std::string TLigneEcrWeb::LE_DATE_AFF() const { return LE_DATE > 0 ? DateToStr(LE_DATE) : std::string(); }

// ---- Life -----------------------------------------------------------------------------------------------

TRecupEcrWeb::TRecupEcrWeb() { FDeplacerParEcriture = !GestionAnalytiqueActive(); }

TRecupEcrWeb::~TRecupEcrWeb() {
  // An exception leaving a destructor would end the program, so a failed cleanup is swallowed
  // here. The link is released first, as this does not depend on the temporary database.
  try {
    LibererIVarko();
    SupprimerTableTemporaire();
  } catch (const std::exception&) {
    // The temporary database may be closed already: the table goes with it.
  }
}

TKELDataBase& TRecupEcrWeb::Web() const { return DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(); }

void TRecupEcrWeb::SetRecupTextRelance(bool Valeur) {
  FRecupTextRelance = Valeur;
  FPanneauRelance = Valeur;
}

// The link is opened at the first request and then reused. It is kept only once it is connected
// and has received the dossier's code, so a failed attempt leaves nothing behind and the next call
// tries again. Callers must accept a null result: client mode, no dialogue created, or connection
// refused. The pointer belongs to this object and ends with LibererIVarko.
TIVarkoQuib* TRecupEcrWeb::IVarko() {
  if (!FIVarko && !DataModuleBDDCommun().ModeAccesClient()) {
    std::unique_ptr<TIVarkoQuib> lien = CreerDialogueQuibClient<TIVarkoQuib>(false);
    if (lien) {
      if (lien->Connecter()) {
        lien->DefinirCodeDossier(IdentifiantDossierGED(), std::string());
        FIVarko = std::move(lien);
      } else {
        KelMessageDlg::Afficher("Impossible de se connecter a iVarko !", mtError, mbOKSeul);
      }
    }
  }
  return FIVarko.get();
}

void TRecupEcrWeb::LibererIVarko() { FIVarko.reset(); }

// ---- Temporary bank table -------------------------------------------------------------------------------

void TRecupEcrWeb::SupprimerTableTemporaire() {
  if (KELBdd::ExisteTable("DB_TEMP", TableBanqueRecup))
    KELBdd::ExecuterSQL("DB_TEMP", std::string("DROP TABLE ") + TableBanqueRecup);
}

void TRecupEcrWeb::CreerTableTemporaire() {
  // A table left by an earlier review would make the CREATE fail. Starting from a new one also
  // empties it, which RemplirTableBanque needs since it only appends.
  SupprimerTableTemporaire();
  // TMP_KEL_CODE is a counter, so it records the order of insertion. LignesBanque sorts on it to
  // keep each statement's heading, lines and splits together, and the account changes use it as
  // the row's key.
  KELBdd::ExecuterSQL("DB_TEMP",
                      "CREATE TABLE TMP_RECUP_KEL_BANQUE (TMP_KEL_CODE COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                      "KEL_LI_CODE INTEGER, KEL_DATE DATETIME, KEL_LIB VARCHAR(90), KEL_LIBCPLT VARCHAR(250), "
                      "KEL_PIECE VARCHAR(8), KEL_NOTE VARCHAR(250), KEL_CRE DOUBLE, KEL_DEB DOUBLE, KEL_CPT VARCHAR "
                      "(13), KEL_VENTILE BIT, KEL_CODE INTEGER, KEL_LI_GED VARCHAR (32))");
  DataModuleBDDCommun().RafraichirDBTemp();
}

// ---- Showing and loading --------------------------------------------------------------------------------

void TRecupEcrWeb::PreparerChargement() {
  // These sets only grow during the loading, so they are emptied here and not in the loading
  // methods. An entry found unbalanced in an earlier run would otherwise stay refused after its
  // correction.
  CreerTableTemporaire();
  FListeEcrDesequilibree.clear();
  FListeTache.clear();
  FListeEcrTache.clear();
  ListeEcr.clear();
}

bool TRecupEcrWeb::AfficherFeuille() {
  PreparerChargement();
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Chargement en cours...");
  // The loading runs inside Executer, with the box passed in so that Charger can change its text.
  // The window is looked for only afterwards, when the data is complete.
  attente.SurTraitement = [this](TAttente* Sender) { Charger(Sender); };
  attente.Executer();
  if (!FenetreRecup()) {
    KELLog::Signaler("Intégration des données i-Praxova : aucune fenêtre pour la revue, rien n'est intégré.");
    return false;
  }
  return FenetreRecup()(*this);
}

// Runs the loading steps in their required order. The open tasks come before the journals because
// both the journal list and the lines leave out entries found in FListeTache.
void TRecupEcrWeb::Charger(TAttente* Attente) {
  FTexteAutres.clear();
  if (NbOperationsWebEnAttente("CRBQ") > 0)
    FTexteAutres += " - Des opérations de rapprochement bancaire ont été effectuées sous i-Volta.\n";
  if (NbOperationsWebEnAttente("CLET") > 0)
    FTexteAutres += " - Des opérations de lettrage ont été effectuées sous i-Volta.\n";
  FTexteAutres += " - A l'intégration, une synchronisation du lettrage et du rapprochement bancaire sera effectuée.";

  EtapeAttenteRecup(Attente, "Chargement des taches clientes...");
  ChargerTaches();
  EtapeAttenteRecup(Attente, "Chargement des écritures...");
  // Cleared before the connection is tested, so that a dossier without its web copy shows no
  // journals instead of those of an earlier loading.
  FJournaux.clear();
  FJournalCourant.clear();
  FLignes.clear();
  if (DossierWebConnecte(true)) {
    ChargerJournaux();
    if (!FJournaux.empty()) {
      FListeRuptureTrait.clear();
      // Each journal is loaded and then selected, because SelectionnerJournal works on the lines
      // held in FLignes. ListeEcr thus starts with all the entries that can be integrated, over
      // all the journals. The loop holds references into FJournaux, so the methods called here
      // must not change that list.
      for (const auto& [code, type] : FJournaux) {
        ChargerEcrituresJournal(code);
        SelectionnerJournal();
      }
      // The loop leaves the last journal in FLignes; the first one is loaded again so that the
      // review opens on it.
      ChargerEcrituresJournal(FJournaux.front().first);
    }
    EtapeAttenteRecup(Attente, "Chargement des modifications de comptes...");
    ChargerModificationsComptes();
    EtapeAttenteRecup(Attente, "Chargement des écritures à supprimer...");
    ChargerSuppressions();
  }
  EtapeAttenteRecup(Attente, "Chargement des relevés bancaires...");
  ChargerReleves();
}

void TRecupEcrWeb::ChargerTaches() {
  // Only unfinished tasks tied to an entry count. Their entries are hidden from the review until
  // the client has dealt with them, and tasks with ECR_CODE 0 concern no entry.
  auto q = KELBdd::CreerRequete(Web(), "SELECT * FROM TACHE WHERE (ECR_CODE <> 0) AND (TA_TERMINE = 0)");
  for (q->First(); !q->Eof(); q->Next()) FListeTache.insert(q->FieldByName("ECR_CODE").AsInteger());
}

// A journal enters the list through its first waiting entry without an open task. One whose
// waiting entries all have open tasks does not appear. The join gives one row per entry, hence the
// test that keeps each code once, in the order of the query.
void TRecupEcrWeb::ChargerJournaux() {
  auto q = KELBdd::CreerRequete(Web(),
                                "select ecr_code, JOURNAL.jnl_code, jnl_type from JOURNAL inner join ECRITURE on "
                                "JOURNAL.jnl_code = ECRITURE.jnl_code where (ecr_code_mdb = 0) or (ecr_code_mdb is "
                                "null) order by JOURNAL.jnl_code");
  for (q->First(); !q->Eof(); q->Next()) {
    if (FListeTache.count(q->FieldByName("ecr_code").AsInteger())) continue;
    const std::string code = q->FieldByName("jnl_code").AsString();
    const bool connu = std::any_of(FJournaux.begin(), FJournaux.end(), [&](const auto& j) { return j.first == code; });
    if (!connu) FJournaux.emplace_back(code, q->FieldByName("jnl_type").AsString());
  }
}

// Throws for a code that is not in FJournaux, so ChargerEcrituresJournal can be called only for a
// journal that ChargerJournaux has listed.
std::string TRecupEcrWeb::TypeJournalCharge(const std::string& JnlCode) const {
  for (const auto& [code, type] : FJournaux)
    if (code == JnlCode) return type;
  throw EGestion(Format("Code journal \"%s\" non trouvé lors de l'intégration !", JnlCode));
}

std::string TRecupEcrWeb::IndiceBlocage() const {
  return FDateBlocage > 0 ? Format("Date de blocage du journal %s", DateToStr(FDateBlocage)) : std::string();
}

// Replaces the displayed lines and their analytic lines with those of one journal. It also adds to
// FListeRuptureTrait and FListeEcrDesequilibree, which keep what the journals loaded before have
// put there.
void TRecupEcrWeb::ChargerEcrituresJournal(const std::string& JnlCode) {
  FDateBlocage = DateBlocageJournal(JnlCode);
  const std::string type = TypeJournalCharge(JnlCode);
  FJournalCourant = JnlCode;
  // In a journal of type "P" the lines follow their day. In the others the day is replaced by 1,
  // so entries of the 3rd and the 15th of one month rank equally and are then ordered by entry
  // code and line order.
  const std::string ordre = type == "P" ? "ORDER BY DATE(CONCAT(ECR_ANNEE, '-', ECR_MOIS, '-', LE_JOUR)) ASC"
                                        : "ORDER BY DATE(CONCAT(ECR_ANNEE, '-', ECR_MOIS, '-', 1)) ASC";
  auto q = KELBdd::CreerRequete(
      Web(),
      "SELECT LIGNE_ECRITURE.ECR_CODE, LE_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, JNL_CODE, LE_ORDRE, LE_PIECE, CPT_CODE, "
      "LE_LIB, LE_LET, LE_LETP1, LE_DEB_PIV, LE_CRE_PIV, ECR_EXT, TVA_CODE, DATE(CONCAT(ECR_ANNEE, '-', ECR_MOIS, '-', "
      "LE_JOUR)) AS LE_DATE, ECR_GED, LE_GED, ECR_NOTE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
      "LIGNE_ECRITURE.ECR_CODE WHERE ((ECR_CODE_MDB = 0) OR (ECR_CODE_MDB IS NULL)) AND (JNL_CODE = :JNL_CODE) " +
          ordre + ", ECRITURE.ECR_CODE, LE_ORDRE",
      false);
  // The journal code is passed as a parameter, so the query is created closed and opened only once
  // the value is set.
  q->ParamByName("JNL_CODE").SetAsString(JnlCode);
  q->Open();
  FLignes.clear();
  std::vector<int32_t> debuts;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneEcrWeb l;
    l.ECR_CODE = q->FieldByName("ECR_CODE").AsInteger();
    if (FListeTache.count(l.ECR_CODE)) continue;  // an entry with an open task is not shown
    l.LE_CODE = q->FieldByName("LE_CODE").AsInteger();
    l.ECR_ANNEE = q->FieldByName("ECR_ANNEE").AsInteger();
    l.ECR_MOIS = q->FieldByName("ECR_MOIS").AsInteger();
    l.LE_JOUR = q->FieldByName("LE_JOUR").AsInteger();
    l.JNL_CODE = q->FieldByName("JNL_CODE").AsString();
    l.LE_PIECE = q->FieldByName("LE_PIECE").AsString();
    l.CPT_CODE = q->FieldByName("CPT_CODE").AsString();
    l.TVA_CODE = q->FieldByName("TVA_CODE").AsString();
    l.LE_LIB = q->FieldByName("LE_LIB").AsString();
    l.LE_LET = q->FieldByName("LE_LET").AsString();
    l.LE_LETP1 = q->FieldByName("LE_LETP1").AsInteger();
    l.LE_DEB_PIV = Currency::DepuisDouble(q->FieldByName("LE_DEB_PIV").AsFloat());
    l.LE_CRE_PIV = Currency::DepuisDouble(q->FieldByName("LE_CRE_PIV").AsFloat());
    l.ECR_EXT = q->FieldByName("ECR_EXT").AsInteger() != 0;
    // A day that does not exist in its month gives a null date in the query. LE_DATE is then left
    // alone, and LE_DATE_AFF shows an empty text for a value that is not above 0.
    if (!q->FieldByName("LE_DATE").IsNull()) l.LE_DATE = q->FieldByName("LE_DATE").AsDateTime();
    l.ECR_GED = q->FieldByName("ECR_GED").AsString();
    l.LE_GED = q->FieldByName("LE_GED").AsString();
    l.ECR_NOTE = q->FieldByName("ECR_NOTE").AsString();
    // The document link is taken from the entry for journals of type "P" only; the lines of other
    // journals pass an empty link.
    l.TMP_GED = TypeLienDocument(true, type == "P" ? l.ECR_GED : std::string(), std::string());
    // Notes the index of each line whose entry differs from the previous kept line: entries 7, 7,
    // 9 give indexes 0 and 2. Indexes are kept rather than addresses because FLignes may move its
    // content as it grows.
    if (FLignes.empty() || FLignes.back().ECR_CODE != l.ECR_CODE)
      debuts.push_back(static_cast<int32_t>(FLignes.size()));
    FLignes.push_back(std::move(l));
  }
  for (int32_t i : debuts) {
    // The first line of each entry is where the display draws its separation. The balance is
    // checked here too, once per start and not once per line, since every check is a query on the
    // web copy.
    FListeRuptureTrait.insert(FLignes[static_cast<size_t>(i)].LE_CODE);
    ControlerEquilibreEcriture(FLignes[static_cast<size_t>(i)].ECR_CODE);
  }

  // The analytic lines of the journal's lines, with the display text of their section in the dossier.
  FAnalytique.clear();
  auto a = KELBdd::CreerRequete(
      Web(),
      "SELECT ANALYTIQUE.LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV FROM ANALYTIQUE INNER JOIN "
      "(LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) ON ANALYTIQUE.LE_CODE = "
      "LIGNE_ECRITURE.LE_CODE WHERE (JNL_CODE = :JNL_CODE) ORDER BY ANALYTIQUE.LE_CODE, ANA_CODE",
      false);
  a->ParamByName("JNL_CODE").SetAsString(JnlCode);
  a->Open();
  for (a->First(); !a->Eof(); a->Next()) {
    TLigneAnalytiqueWeb l;
    l.LE_CODE = a->FieldByName("LE_CODE").AsInteger();
    l.ANA_N1 = a->FieldByName("ANA_N1").AsString();
    l.ANA_N2 = a->FieldByName("ANA_N2").AsString();
    l.ANA_N3 = a->FieldByName("ANA_N3").AsString();
    l.SEC_LIB = LibelleCompletSectionAna(l.ANA_N1, l.ANA_N2, l.ANA_N3, false);
    // An analytic line carries its amount on one side, so adding the two columns gives it
    // whichever side that is: debit 0 and credit 120.50 give 120.50.
    l.ANA_MONTANT =
        Currency::DepuisDouble(a->FieldByName("ANA_DEB_PIV").AsFloat() + a->FieldByName("ANA_CRE_PIV").AsFloat());
    FAnalytique.push_back(std::move(l));
  }
}

// Searches only the analytic lines of the journal loaded last; a line of another journal gives an
// empty list.
std::vector<TLigneAnalytiqueWeb> TRecupEcrWeb::AnalytiqueLigne(int32_t LeCode) const {
  std::vector<TLigneAnalytiqueWeb> r;
  for (const TLigneAnalytiqueWeb& l : FAnalytique)
    if (l.LE_CODE == LeCode) r.push_back(l);
  return r;
}

// Sums the entry in the web copy itself and not in FLignes, so the result does not depend on what
// is displayed. It only adds to the set: an entry marked once stays refused until
// PreparerChargement empties the set.
void TRecupEcrWeb::ControlerEquilibreEcriture(int32_t EcrCode) {
  auto q = KELBdd::CreerRequete(Web(), Format("SELECT SUM(LE_DEB_PIV) AS SOMME_DEBIT, SUM(LE_CRE_PIV) AS SOMME_CREDIT "
                                              "FROM LIGNE_ECRITURE WHERE ECR_CODE = %d",
                                              EcrCode));
  // The sums compared as amounts: a float's last bits never make an entry unbalanced.
  const Currency debit = Currency::DepuisDouble(q->FieldByName("SOMME_DEBIT").AsFloat());
  const Currency credit = Currency::DepuisDouble(q->FieldByName("SOMME_CREDIT").AsFloat());
  if (debit != credit) FListeEcrDesequilibree.insert(EcrCode);
}

void TRecupEcrWeb::ChargerModificationsComptes() {
  // All the account changes are accepted at the start: each one is put into ListeRef as it is
  // read, and the user then excludes what is not wanted.
  ListeRef.clear();
  FOperations.clear();
  auto q = KELBdd::CreerRequete(Web(),
                                "SELECT DISTINCT SE_COMMENTAIRE, SE_FONC_CODE FROM SYNCHRO_ENREG WHERE SE_FONC_CODE = "
                                "\"CPLC\" ORDER BY MID(SE_COMMENTAIRE, 1, 1)");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string fonction = q->FieldByName("SE_FONC_CODE").AsString();
    // A new group opens when the function code changes from the last group. The query returns the
    // single code "CPLC", so there is one group at most, and none when no change is waiting.
    if (FOperations.empty() || FOperations.back().SE_FONC_CODE != fonction) {
      TGroupeOperationsSynchro g;
      g.SE_FONC_CODE = fonction;
      g.Caption = fonction == "CPLC" ? "Opérations de modifications sur le plan comptable" : "";
      FOperations.push_back(std::move(g));
    }
    TOperationSynchro op;
    op.SE_COMMENTAIRE = q->FieldByName("SE_COMMENTAIRE").AsString();
    // The account follows the separator. The skip uses the separator's own length because it takes
    // more than one byte in UTF-8: in "C§401000" it is found at 1, and the account "401000" starts
    // at 3. Without a separator the caption shows an empty account.
    const size_t p = op.SE_COMMENTAIRE.find("§");
    const std::string reste =
        p == std::string::npos ? std::string() : op.SE_COMMENTAIRE.substr(p + std::string("§").size());
    op.Caption = "Compte : \"" + reste + "\"";
    ListeRef.insert(op.SE_COMMENTAIRE);
    FOperations.back().Operations.push_back(std::move(op));
  }
}

bool TRecupEcrWeb::OperationSurCompte(const std::string& SE_COMMENTAIRE) {
  return !SE_COMMENTAIRE.empty() && SE_COMMENTAIRE[0] == 'C';
}

// Reads the account in the web copy and sets a mark for each value that differs from the local
// chart. The marks mean something only when LocalTrouve is true: for an account not yet in the
// dossier there is nothing to compare with. An account not found on the web returns with Trouve
// not set.
TCompteWebCompare TRecupEcrWeb::AfficherCompteWeb(const std::string& SE_COMMENTAIRE) const {
  TCompteWebCompare c;
  const size_t p = SE_COMMENTAIRE.find("§");
  const std::string code = p == std::string::npos ? std::string() : SE_COMMENTAIRE.substr(p + std::string("§").size());
  auto q =
      KELBdd::CreerRequete(Web(),
                           "SELECT CPT_CODE, CPT_LIB, CPT_REGROUP_EC, CPT_JNL_CENTR, CPT_LETTRABLE, CPT_COMPTE_REF, "
                           "TVA_CODE, CPT_NIV_REL FROM COMPTE WHERE CPT_CODE = :CPT_CODE",
                           false);
  q->ParamByName("CPT_CODE").SetAsString(code);
  q->Open();
  if (q->IsEmpty()) return c;
  c.Trouve = true;
  c.CPT_CODE = q->FieldByName("CPT_CODE").AsString();
  c.CPT_LIB = q->FieldByName("CPT_LIB").AsString();
  c.TVA_CODE = q->FieldByName("TVA_CODE").AsString();
  c.CPT_COMPTE_REF = q->FieldByName("CPT_COMPTE_REF").AsString();
  c.CPT_REGROUP_EC = q->FieldByName("CPT_REGROUP_EC").AsString();
  const std::string centr = q->FieldByName("CPT_JNL_CENTR").AsString();
  c.Centralisation = CentralisationRecup(centr);
  const std::string lettrable = q->FieldByName("CPT_LETTRABLE").AsString();
  c.Lettrable = lettrable == "O" ? "Oui" : "Non";
  const int32_t niveau = q->FieldByName("CPT_NIV_REL").AsInteger();
  c.CPT_NIV_REL = std::to_string(niveau);
  c.NiveauRelanceVisible = EstCompteTiers(c.CPT_CODE);
  std::unique_ptr<TKELTable> local = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey");
  local->Open();
  if (local->FindKey({Variant(c.CPT_CODE)})) {
    c.LocalTrouve = true;
    c.LibModifie = local->FieldByName("CPT_LIB").AsString() != c.CPT_LIB;
    c.RegroupModifie = local->FieldByName("CPT_REGROUP_EC").AsString() != c.CPT_REGROUP_EC;
    c.TvaModifie = local->FieldByName("TVA_CODE").AsString() != c.TVA_CODE;
    c.CompteRefModifie = local->FieldByName("CPT_COMPTE_REF").AsString() != c.CPT_COMPTE_REF;
    // The stored values are compared, not the displayed ones: everything other than "O" is
    // displayed as "Non", so two different codes can look alike and still be marked as changed.
    c.LettrableModifie = local->FieldByName("CPT_LETTRABLE").AsString() != lettrable;
    c.CentralisationModifie = local->FieldByName("CPT_JNL_CENTR").AsString() != centr;
    c.NiveauRelanceModifie = local->FieldByName("CPT_NIV_REL").AsInteger() != niveau;
  }
  return c;
}

// Each "CIRB" row names a statement that the client has sent back: SE_REQUETE holds its code and
// SE_COMMENTAIRE the text used for its heading. The temporary table is filled only when there is
// at least one.
void TRecupEcrWeb::ChargerReleves() {
  FOperationsBanque.clear();
  auto q = KELBdd::CreerRequete(Web(),
                                "SELECT SE_REQUETE,  SE_COMMENTAIRE FROM SYNCHRO_ENREG WHERE SE_FONC_CODE = \"CIRB\"");
  for (q->First(); !q->Eof(); q->Next())
    FOperationsBanque.emplace(EntierRecup(q->FieldByName("SE_REQUETE").AsString()),
                              q->FieldByName("SE_COMMENTAIRE").AsString());
  if (!FOperationsBanque.empty()) RemplirTableBanque();
}

// Builds the rows of the bank page in display order: a heading for the statement, then each bank
// line followed by its splits. The table must have just been created by CreerTableTemporaire,
// since nothing is deleted here. The splits are read first into a map, which avoids one web query
// per bank line.
void TRecupEcrWeb::RemplirTableBanque() {
  struct TVentile {
    std::string KEL_PIECE, KEL_LIB, KEL_CPT, KEL_LIBCPLT, KEL_NOTE;
    TDateTime KEL_DATE = 0;
    double KEL_CRE = 0, KEL_DEB = 0;
    int32_t KEL_CODE = 0;
  };
  // The split table is small and read once, keyed by the bank line of each row. A web copy made before the
  // split rows carried their line has no split to give: its lines come plain.
  std::multimap<int32_t, TVentile> ventiles;
  {
    auto v = KELBdd::CreerRequete(Web(), "SELECT * FROM KEL_BANQUE_VENTILE");
    // The field is looked up once and then follows the cursor, so reading it in the loop gives the
    // current row's line. When the column does not exist the pointer is null and the loop does not
    // start.
    const TField* ligneVentile = v->FindField("KEL_LI_CODE");
    for (v->First(); ligneVentile != nullptr && !v->Eof(); v->Next()) {
      TVentile r;
      r.KEL_PIECE = v->FieldByName("KEL_PIECE").AsString();
      r.KEL_LIB = v->FieldByName("KEL_LIB").AsString();
      r.KEL_CPT = v->FieldByName("KEL_CPT").AsString();
      r.KEL_LIBCPLT = v->FieldByName("KEL_LIBCPLT").AsString();
      r.KEL_NOTE = v->FieldByName("KEL_NOTE").AsString();
      if (!v->FieldByName("KEL_DATE").IsNull()) r.KEL_DATE = v->FieldByName("KEL_DATE").AsDateTime();
      r.KEL_CRE = v->FieldByName("KEL_CRE").AsFloat();
      r.KEL_DEB = v->FieldByName("KEL_DEB").AsFloat();
      r.KEL_CODE = v->FieldByName("KEL_CODE").AsInteger();
      ventiles.emplace(ligneVentile->AsInteger(), std::move(r));
    }
  }
  std::unique_ptr<TKELTable> table = KELBdd::CreerTable("DB_TEMP", TableBanqueRecup, "");
  // Appends one row of any of the three kinds. A date of 0 is left null in the table, which
  // LignesBanque tests before it reads the value.
  auto ajouter = [&](int32_t LiCode, TDateTime Date, const std::string& Piece, const std::string& Lib,
                     const std::string& Cpt, double Cre, double Deb, const std::string& LibCplt,
                     const std::string& Note, int32_t KelCode, const std::string& Ged, bool Ventile) {
    table->Append();
    table->FieldByName("KEL_LI_CODE").SetAsInteger(LiCode);
    if (Date > 0) table->FieldByName("KEL_DATE").SetAsDateTime(Date);
    table->FieldByName("KEL_PIECE").SetAsString(Piece);
    table->FieldByName("KEL_LIB").SetAsString(Lib);
    table->FieldByName("KEL_CPT").SetAsString(Cpt);
    table->FieldByName("KEL_CRE").SetAsFloat(Cre);
    table->FieldByName("KEL_DEB").SetAsFloat(Deb);
    table->FieldByName("KEL_LIBCPLT").SetAsString(LibCplt);
    table->FieldByName("KEL_NOTE").SetAsString(Note);
    table->FieldByName("KEL_CODE").SetAsInteger(KelCode);
    table->FieldByName("KEL_LI_GED").SetAsString(Ged);
    table->FieldByName("KEL_VENTILE").SetAsBoolean(Ventile);
    table->Post();
  };
  auto info = KELBdd::CreerRequete(Web(), "SELECT * FROM KEL_BANQUE_INFO");
  // A web copy made before the lines carried the client's account has none to give.
  const TField* compteInfo = info->FindField("KEL_CPT");
  int32_t precedent = 0;
  // Needed beside the previous code: a first statement with code 0 would equal the initial value
  // and get no heading.
  bool premier = true;
  for (info->First(); !info->Eof(); info->Next()) {
    const int32_t kelCode = info->FieldByName("KEL_CODE").AsInteger();
    auto operation = FOperationsBanque.find(kelCode);
    if (operation == FOperationsBanque.end()) continue;  // a statement not sent back for recovery
    // The heading has line code 0, no amounts, and the operation's text as its label. Statements
    // 12, 12, 15 give a heading, two lines, a heading and one line. Rows of statements not sent
    // back were passed over above and do not touch the previous code.
    if (premier || kelCode != precedent) ajouter(0, 0, "", operation->second, "", 0, 0, "", "", kelCode, "", false);
    premier = false;
    precedent = kelCode;
    const int32_t liCode = info->FieldByName("KEL_LI_CODE").AsInteger();
    // The bare number "1234" becomes "PANIERE;1234", the form that other document links of the web
    // copy use; a reference that is already complete or empty is left as it is.
    std::string ged = info->FieldByName("KEL_LI_GED").AsString();
    // A bare number is a basket document.
    if (!Trim(ged).empty() && KELChaine::EstUnEntier(ged) && Trim(ged).find(' ') == std::string::npos)
      ged = "PANIERE;" + Trim(ged);
    const TDateTime date = info->FieldByName("KEL_DATE").IsNull() ? 0 : info->FieldByName("KEL_DATE").AsDateTime();
    // The range holds the splits of this bank line and is empty when it has none. A line with
    // splits is stored with KEL_VENTILE true, which makes CompteBanqueModifiable refuse a change
    // of its account.
    const auto [debut, fin] = ventiles.equal_range(liCode);
    ajouter(liCode, date, info->FieldByName("KEL_PIECE").AsString(), info->FieldByName("KEL_LIB").AsString(),
            compteInfo ? compteInfo->AsString() : std::string(), info->FieldByName("KEL_CRE").AsFloat(),
            info->FieldByName("KEL_DEB").AsFloat(), info->FieldByName("KEL_LIBCPLT").AsString(),
            info->FieldByName("KEL_NOTE").AsString(), kelCode, ged, debut != fin);
    for (auto it = debut; it != fin; ++it) {
      const TVentile& r = it->second;
      // A split row keeps the line code and the document of its bank line but has its own account
      // and amounts. Its KEL_VENTILE is false, so its account can be changed.
      ajouter(liCode, r.KEL_DATE, r.KEL_PIECE, r.KEL_LIB, r.KEL_CPT, r.KEL_CRE, r.KEL_DEB, r.KEL_LIBCPLT, r.KEL_NOTE,
              kelCode, ged, false);
    }
  }
}

// Gives an empty list when the table does not exist, so the page can be read before a loading. The
// rows are read afresh at each call and show the accounts changed by ValiderCompteBanque.
std::vector<TLigneBanqueRecup> TRecupEcrWeb::LignesBanque() const {
  std::vector<TLigneBanqueRecup> lignes;
  if (!KELBdd::ExisteTable("DB_TEMP", TableBanqueRecup)) return lignes;
  auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT * FROM TMP_RECUP_KEL_BANQUE ORDER BY TMP_KEL_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneBanqueRecup l;
    l.TMP_KEL_CODE = q->FieldByName("TMP_KEL_CODE").AsInteger();
    l.KEL_LI_CODE = q->FieldByName("KEL_LI_CODE").AsInteger();
    if (!q->FieldByName("KEL_DATE").IsNull()) l.KEL_DATE = q->FieldByName("KEL_DATE").AsDateTime();
    l.KEL_LIB = q->FieldByName("KEL_LIB").AsString();
    l.KEL_LIBCPLT = q->FieldByName("KEL_LIBCPLT").AsString();
    l.KEL_PIECE = q->FieldByName("KEL_PIECE").AsString();
    l.KEL_NOTE = q->FieldByName("KEL_NOTE").AsString();
    l.KEL_CPT = q->FieldByName("KEL_CPT").AsString();
    l.KEL_LI_GED = q->FieldByName("KEL_LI_GED").AsString();
    l.KEL_CRE = q->FieldByName("KEL_CRE").AsFloat();
    l.KEL_DEB = q->FieldByName("KEL_DEB").AsFloat();
    l.KEL_VENTILE = q->FieldByName("KEL_VENTILE").AsBoolean();
    l.KEL_CODE = q->FieldByName("KEL_CODE").AsInteger();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Lists the local entries whose deletion the client has asked for, line by line, and decides for
// each entry whether it may go. The codes come from the web requests, while the lines are read
// from the local database.
void TRecupEcrWeb::ChargerSuppressions() {
  // Set before the loop because ErreurSuppression reads it when it looks for supervised accounts.
  FSuperviseur = AutoriserFonctionDossier(CodeCollaborateur(), "RSUP", CodeDossierEnCours());
  ListeSupEcrCoche.clear();
  FSuppressions.clear();
  auto q = KELBdd::CreerRequete(Web(), "select se_commentaire from SYNCHRO_ENREG where se_fonc_code=\"CCOR\"");
  // The page is shown as soon as a request exists, even if its entry is no longer in the dossier
  // and the list stays empty.
  FOngletSuppression = !q->IsEmpty();
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t code = EntierRecup(q->FieldByName("se_commentaire").AsString());
    if (code <= 0) continue;
    auto e = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT JOURNAL.JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DATE_BLOQ, ECRITURE.ECR_CODE, ECR_ANNEE, "
               "ECR_MOIS, ECR_COL_BLOQUE, ECR_DATE_VAL, ECR_COL_VAL, LE_CODE, LE_JOUR, LE_ORDRE, LE_LIB, LE_DEB_PIV, "
               "LE_CRE_PIV, LIGNE_ECRITURE.CPT_CODE, LE_PIECE, TVA_CODE, ECR_GED, LE_GED, LE_LET, LE_LETP1, ECR_EXT "
               "FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE "
               "ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_CODE = %d ORDER BY "
               "JOURNAL.JNL_CODE, ECRITURE.ECR_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, "
               "LIGNE_ECRITURE.LE_ORDRE",
               code));
    if (e->IsEmpty()) continue;
    // The same entry asked twice is listed once.
    if (std::any_of(FSuppressions.begin(), FSuppressions.end(),
                    [&](const TLigneSupEcr& l) { return l.ECR_CODE == code; }))
      continue;
    // The verdict is worked out on the entry's first line and copied to all the others, so that
    // any line can give the reason. The repeated checks would also cost queries for each line.
    int32_t erreur = -1;
    bool premiere = true;
    for (e->First(); !e->Eof(); e->Next()) {
      TLigneSupEcr l;
      l.JNL_CODE = e->FieldByName("JNL_CODE").AsString();
      l.JNL_LIB = e->FieldByName("JNL_LIB").AsString();
      l.JNL_NATURE = e->FieldByName("JNL_NATURE").AsInteger();
      l.JNL_TYPE = e->FieldByName("JNL_TYPE").AsString();
      if (!e->FieldByName("JNL_DATE_BLOQ").IsNull()) l.JNL_DATE_BLOQ = e->FieldByName("JNL_DATE_BLOQ").AsDateTime();
      l.ECR_CODE = e->FieldByName("ECR_CODE").AsInteger();
      l.ECR_ANNEE = e->FieldByName("ECR_ANNEE").AsInteger();
      l.ECR_MOIS = e->FieldByName("ECR_MOIS").AsInteger();
      l.ECR_COL_BLOQUE = e->FieldByName("ECR_COL_BLOQUE").AsString();
      l.LE_CODE = e->FieldByName("LE_CODE").AsInteger();
      l.LE_JOUR = e->FieldByName("LE_JOUR").AsInteger();
      l.LE_ORDRE = e->FieldByName("LE_ORDRE").AsInteger();
      l.LE_LIB = e->FieldByName("LE_LIB").AsString();
      l.LE_DEB_PIV = Currency::DepuisDouble(e->FieldByName("LE_DEB_PIV").AsFloat());
      l.LE_CRE_PIV = Currency::DepuisDouble(e->FieldByName("LE_CRE_PIV").AsFloat());
      l.CPT_CODE = e->FieldByName("CPT_CODE").AsString();
      l.LE_PIECE = e->FieldByName("LE_PIECE").AsString();
      l.TVA_CODE = e->FieldByName("TVA_CODE").AsString();
      l.ECR_EXT = e->FieldByName("ECR_EXT").AsBoolean();
      // The place of the document depends on the journal: on the entry for type "P", on the line
      // for type "B", none for the others. The reference is kept only when EstLienGED accepts it.
      const std::string ged = l.JNL_TYPE == "P"   ? e->FieldByName("ECR_GED").AsString()
                              : l.JNL_TYPE == "B" ? e->FieldByName("LE_GED").AsString()
                                                  : std::string();
      if (EstLienGED(ged)) l.REF_GED = ged;
      l.LE_LET_AFF = LetAffRecup(e->FieldByName("LE_LET").AsString(), e->FieldByName("LE_LETP1").AsBoolean() ? 1 : 0);
      // A date that cannot exist, such as 31 February, is stored as 0 instead of stopping the
      // loading.
      if (!TryEncodeDate(l.ECR_ANNEE, l.ECR_MOIS, l.LE_JOUR, l.DateEcr)) l.DateEcr = 0;
      if (premiere) {
        const TDateTime dateVal =
            e->FieldByName("ECR_DATE_VAL").IsNull() ? 0 : e->FieldByName("ECR_DATE_VAL").AsDateTime();
        erreur = ErreurSuppression(l, dateVal);
        // Entries that may be deleted start ticked, and the user unticks those to be kept. A
        // refused entry stays unticked, and BasculerSuppression does not let it in.
        if (erreur == 0) ListeSupEcrCoche.insert(code);
      }
      l.ErreurEcriture = erreur;
      l.DebutEcr = premiere;
      premiere = false;
      FSuppressions.push_back(std::move(l));
    }
  }
}

// Returns the first obstacle to a deletion, or eeOk. The order decides which reason the user
// reads: final edition, journal lock, locked entry, validated entry, supervised accounts. The last
// test needs another query and is skipped for a supervisor or when supervised entry is active.
int32_t TRecupEcrWeb::ErreurSuppression(const TLigneSupEcr& Premiere, TDateTime EcrDateVal) {
  try {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT MAX(LE_JOUR) AS MAX_LE_JOUR FROM LIGNE_ECRITURE WHERE "
                                                        "(ECR_CODE = %d)",
                                                        Premiere.ECR_CODE));
    // The entry is dated by its latest line: lines of the 3rd and the 28th are tested with the
    // 28th. An impossible date makes EncodeDate throw.
    const TDateTime date = EncodeDate(Premiere.ECR_ANNEE, Premiere.ECR_MOIS, q->FieldByName("MAX_LE_JOUR").AsInteger());
    // The limit day itself is closed: an entry dated on the day of the final edition is refused,
    // and so is one dated on the journal's lock date.
    if (DateEditionDefinitive() >= date) return eeInfDateEdDef;
    if (date <= Premiere.JNL_DATE_BLOQ) return eeJournalBloque;
    if (!Trim(Premiere.ECR_COL_BLOQUE).empty()) return eeEcritureBloquee;
    if (EcrDateVal > 0) return eeEcritureValidee;
    if (!FSuperviseur && !SaisieSuperviseeActive()) {
      auto s = KELBdd::CreerRequete(
          "DB_D_COMPTA",
          Format("SELECT COUNT(LIGNE_ECRITURE.CPT_CODE) AS NB_CPT_SUPERVISE FROM LIGNE_ECRITURE INNER JOIN BALANCE ON "
                 "LIGNE_ECRITURE.CPT_CODE = BALANCE.CPT_CODE WHERE (ECR_CODE = %d) AND (COL_CODE_SUP <> \"\")",
                 Premiere.ECR_CODE));
      if (s->FieldByName("NB_CPT_SUPERVISE").AsInteger() > 0) return eeCptSurpervise;
    }
    return eeOk;
  } catch (const std::exception&) {
    // Any exception gives this code, a failed query included, so an entry that could not be
    // checked is refused rather than ticked.
    return eeDateIncorrecte;
  }
}

// ---- Selection ------------------------------------------------------------------------------------------

bool TRecupEcrWeb::EcritureIntegrable(int32_t EcrCode) {
  const int32_t longueur = LongueurCompteDossier();
  if (longueur <= 0) return true;
  bool integrable = true;
  auto q = KELBdd::CreerRequete(Web(), Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", EcrCode));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    if (EstCompteTiers(code) || !KELChaine::EstUnEntier(code)) continue;
    if (static_cast<int32_t>(code.size()) != longueur) {
      // The loop goes on after a wrong code, so that the message can name all of them. The codes
      // add up from one entry to the next, and the selection methods therefore empty the set
      // before they start.
      FLstLongCpt.insert(code);
      integrable = false;
    }
  }
  return integrable;
}

std::string TRecupEcrWeb::MessageLongueurComptes() const {
  if (FLstLongCpt.empty()) return {};
  if (FLstLongCpt.size() == 1) return Format("La longueur du comptes \"%s\" est incorrecte !", *FLstLongCpt.begin());
  std::string codes;
  for (const std::string& c : FLstLongCpt) codes += c + "\n";
  return Format("La longueur des comptes suivants est incorrecte ! %s%s", "\n", codes);
}

// Inverts the choice of each entry given. An entry already chosen is removed without further
// checks; one to be added must be balanced, have accounts of the right length and have no task
// from this review. The first obstacle is shown and the loop goes on to the next entry.
void TRecupEcrWeb::BasculerSelectionEcriture(const std::vector<int32_t>& Ecritures) {
  FLstLongCpt.clear();
  for (int32_t ecr : Ecritures) {
    if (FListeEcrDesequilibree.count(ecr)) {
      AvertirRecup("Cette écriture est déséquilibrée, elle n'est pas intégrable.");
    } else if (ListeEcr.count(ecr)) {
      ListeEcr.erase(ecr);
    } else if (!EcritureIntegrable(ecr)) {
      AvertirRecup("Cette écriture n'est pas intégrable. " + MessageLongueurComptes());
    } else if (FListeEcrTache.count(ecr)) {
      AvertirRecup("Une tâche est associée à cette écriture !");
    } else {
      ListeEcr.insert(ecr);
    }
  }
}

// Adds the entries of the displayed journal without any message, so that Charger can use it for
// every journal. What it refuses for account length stays in FLstLongCpt for the caller to report.
void TRecupEcrWeb::SelectionnerJournal() {
  FLstLongCpt.clear();
  int32_t precedente = 0;
  for (const TLigneEcrWeb& l : FLignes) {
    // The lines of an entry follow each other, so comparing with the previous code tests the entry
    // once instead of once per line.
    if (l.ECR_CODE == precedente) continue;
    precedente = l.ECR_CODE;
    // Entries already chosen are passed over before the account check, which spares a web query
    // for each of them.
    if (FListeEcrDesequilibree.count(l.ECR_CODE) || ListeEcr.count(l.ECR_CODE)) continue;
    if (EcritureIntegrable(l.ECR_CODE) && !FListeEcrTache.count(l.ECR_CODE)) ListeEcr.insert(l.ECR_CODE);
  }
}

void TRecupEcrWeb::SelectionnerJournalAvecMessage() {
  SelectionnerJournal();
  // FLstLongCpt is emptied and filled by the call above, so the message concerns this journal
  // only. Entries left out because of their balance or a task do not trigger it.
  if (!FLstLongCpt.empty())
    AvertirRecup("Toutes les écritures du journal ne sont pas intégrables. " + MessageLongueurComptes());
}

void TRecupEcrWeb::DeselectionnerJournal() {
  for (const TLigneEcrWeb& l : FLignes) ListeEcr.erase(l.ECR_CODE);
}

// A task can be offered only for a balanced entry that is not chosen for integration. The user has
// to deselect an entry before writing to the client about it.
bool TRecupEcrWeb::TacheClientVisible(int32_t EcrCode) const {
  return !FListeEcrDesequilibree.count(EcrCode) && !ListeEcr.count(EcrCode);
}

int32_t TRecupEcrWeb::EcritureVoisine(const std::vector<int32_t>& Ecritures, int32_t Ligne, bool Avant) {
  const int32_t n = static_cast<int32_t>(Ecritures.size());
  if (n == 0) return -1;
  Ligne = std::clamp(Ligne, 0, n - 1);
  const int32_t ecr = Ecritures[static_cast<size_t>(Ligne)];
  if (Avant) {
    while (Ligne > 0 && Ecritures[static_cast<size_t>(Ligne)] == ecr) --Ligne;
    return Ligne;
  }
  while (Ligne < n - 1 && Ecritures[static_cast<size_t>(Ligne)] == ecr) ++Ligne;
  return Ligne;
}

// ---- Tasks, notes, documents ----------------------------------------------------------------------------

bool TRecupEcrWeb::TacheClient(TPageRecupEcrWeb Page, int32_t EcrCode) {
  std::string titre;
  int32_t ecr = 0;
  if (Page == TPageRecupEcrWeb::Journaux) {
    titre = "Note concernant l'écriture";
    ecr = EcrCode;
  } else if (Page == TPageRecupEcrWeb::Comptes) {
    titre = "Note concernant les opérations de synchronisation";
  }
  TNoteEcr note;
  const bool enregistree = note.AfficherFeuille(titre, ecr, 0, nullptr, true);
  // FListeEcrTache holds the tasks written during this review, while FListeTache holds those found
  // open at the loading. The entry stays on display but can no longer be selected.
  if (enregistree && ecr > 0) FListeEcrTache.insert(ecr);
  return enregistree;
}

// Acts only on an entry whose task was written in this review, and the question is asked only
// then. The entry can be selected again afterwards.
void TRecupEcrWeb::SupprimerTache(int32_t EcrCode) {
  if (!FListeEcrTache.count(EcrCode) || !QuestionRecup("Supprimer la tâche associée à l'écriture ? ")) return;
  FListeEcrTache.erase(EcrCode);
  // The star after DELETE is the form of the local Jet database; the web copy's statement is
  // written without it. The web row is deleted only when the copy can be reached.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE * FROM TACHE WHERE ECR_CODE = %d", EcrCode));
  if (DossierWebConnecte(true)) KELBdd::ExecuterSQL(Web(), Format("delete from TACHE where ecr_code = %d", EcrCode));
}

// Trims each line of the note and keeps the breaks between them, then trims the whole: "  a \n b "
// becomes "a\nb". The last trim removes empty lines at the start and at the end.
std::string TRecupEcrWeb::TexteNote(const std::string& ECR_NOTE) {
  const std::string note = NoteSansNul(ECR_NOTE);
  std::string texte;
  size_t debut = 0;
  while (true) {
    const size_t fin = note.find('\n', debut);
    if (debut > 0) texte += "\n";
    texte += Trim(note.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return Trim(texte);
}

// A note made of a single NUL character counts as empty. One made only of spaces counts as filled,
// although TexteNote would give an empty text for it.
bool TRecupEcrWeb::NoteNonVide(const std::string& ECR_NOTE) { return !NoteSansNul(ECR_NOTE).empty(); }

// Returns -1 both when the line has no basket document and when its reference cannot be read. Only
// the second case warns the user, with the reference shown.
int64_t TRecupEcrWeb::DocumentIVarkoEcriture(const TLigneEcrWeb& Ligne) {
  if (Ligne.TMP_GED != 2) return -1;
  const int64_t numero = NumeroDocumentPaniere(Ligne.ECR_GED);
  if (numero < 0) {
    AvertirRecup(Format("La référence I-Varko de cette écriture n'est pas valide ! \"%s\"", Ligne.ECR_GED));
    return -1;
  }
  return numero;
}

// An empty text means that there is nothing to open: no document, an unreadable reference, or no
// link. IVarko is called only once the number is known, so no connection is opened for a line
// without a document.
std::string TRecupEcrWeb::ExtraireDocumentIVarko(const TLigneEcrWeb& Ligne) {
  const int64_t numero = DocumentIVarkoEcriture(Ligne);
  if (numero < 0) return {};
  TIVarkoQuib* lien = IVarko();
  return lien ? lien->ExtraireDocument(numero) : std::string();
}

// Only marks the entry; the document itself is not touched here. A marked entry is also passed
// over by ControlerPlansClassement, so dropping its link lifts the need for a filing plan.
void TRecupEcrWeb::SupprimerLienIVarko(int32_t EcrCode) {
  if (QuestionRecup(
          "Supprimer le lien avec le document I-Varko ? L'écriture sera intégrée sans le lien vers le document."))
    ListeSupIVarko.insert(EcrCode);
}

void TRecupEcrWeb::RetablirLienIVarko(int32_t EcrCode) {
  if (QuestionRecup("Rétablir le lien vers le document I-Varko ? ")) ListeSupIVarko.erase(EcrCode);
}

// ---- Chart-of-accounts operations -----------------------------------------------------------------------

void TRecupEcrWeb::AffecterEtatOperations(size_t Groupe, bool Inclure) {
  if (Groupe >= FOperations.size()) return;
  TGroupeOperationsSynchro& g = FOperations[Groupe];
  g.Inclus = Inclure;
  for (TOperationSynchro& op : g.Operations) {
    op.Incluse = Inclure;
    if (Inclure)
      ListeRef.insert(op.SE_COMMENTAIRE);
    else
      ListeRef.erase(op.SE_COMMENTAIRE);
  }
}

void TRecupEcrWeb::RecupererTout(size_t Groupe) {
  if (QuestionRecup("Etes-vous sûr de vouloir récupérer toutes ces opérations ?")) AffecterEtatOperations(Groupe, true);
}

void TRecupEcrWeb::ExclureTout(size_t Groupe) {
  if (QuestionRecup("Etes-vous sûr de vouloir exclure toutes ces opérations ?")) AffecterEtatOperations(Groupe, false);
}

// Changes one operation and ListeRef; the group's own flag is left as it was. Indexes out of range
// are ignored.
void TRecupEcrWeb::RecupererUne(size_t Groupe, size_t Operation) {
  if (Groupe >= FOperations.size() || Operation >= FOperations[Groupe].Operations.size()) return;
  TOperationSynchro& op = FOperations[Groupe].Operations[Operation];
  op.Incluse = true;
  ListeRef.insert(op.SE_COMMENTAIRE);
}

void TRecupEcrWeb::ExclureUne(size_t Groupe, size_t Operation) {
  if (Groupe >= FOperations.size() || Operation >= FOperations[Groupe].Operations.size()) return;
  TOperationSynchro& op = FOperations[Groupe].Operations[Operation];
  op.Incluse = false;
  // Two operations of one text are one reference: it leaves the list with the first one excluded.
  ListeRef.erase(op.SE_COMMENTAIRE);
}

// ---- Bank lines -----------------------------------------------------------------------------------------

bool TRecupEcrWeb::CompteBanqueModifiable(int32_t TmpKelCode) const {
  for (const TLigneBanqueRecup& l : LignesBanque())
    if (l.TMP_KEL_CODE == TmpKelCode) return !l.KEL_VENTILE;
  return false;
}

// A blank account is accepted without a check and clears the allocation. Otherwise the typed text
// must pass the entry check and name an account of the local chart. False means that the table was
// not changed.
bool TRecupEcrWeb::ValiderCompteBanque(int32_t TmpKelCode, const std::string& Compte) {
  if (!CompteBanqueModifiable(TmpKelCode)) return false;
  TTexteCompteSaisi saisi(Trim(Compte));
  if (!saisi.Texte().empty()) {
    // The entry account check over the local chart (collective accounts, forbidden characters, the code
    // completed to the dossier's length...); the allocation recovery needs an account the dossier has.
    std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey");
    comptes->Open();
    if (!ControleCompteSaisi(saisi, comptes.get(), "", false, false, nullptr, 0)) return false;
    // After the check, a table in insert or edit state means that an account was about to be
    // written. The review must not create one, so the change is cancelled and the account reported
    // as not found.
    if (comptes->State() == dsInsert || comptes->State() == dsEdit) {
      comptes->Cancel();
      AvertirRecup(Format("Compte \"%s\" non trouvé !", Trim(saisi.Texte())));
      return false;
    }
  }
  // Read after the check, because the check may have completed the typed text: the completed code
  // is the one to store.
  const std::string code = Trim(saisi.Texte());
  auto q = KELBdd::CreerRequete(
      "DB_TEMP", Format("UPDATE TMP_RECUP_KEL_BANQUE SET KEL_CPT = :KEL_CPT WHERE TMP_KEL_CODE = %d", TmpKelCode),
      false);
  q->ParamByName("KEL_CPT").SetAsString(code);
  q->ExecSQL();
  return true;
}

// Gives the statements back to the client: the recovery requests are deleted from the web copy and
// the statements' tasks are opened again on both sides, with the same statement for each database.
void TRecupEcrWeb::Retransmettre() {
  if (!QuestionRecup("Êtes-vous sur de vouloir annuler la récupération et retransmettre la demande ?")) return;
  KELBdd::ExecuterSQL(Web(), "DELETE FROM SYNCHRO_ENREG WHERE SE_FONC_CODE = \"CIRB\"");
  // An empty list would give "IN ()", which is not valid SQL. Statements 12 and 15 give "IN (12,
  // 15)".
  if (!FOperationsBanque.empty()) {
    std::string codes;
    for (const auto& [code, note] : FOperationsBanque) codes += (codes.empty() ? "" : ", ") + std::to_string(code);
    const std::string requete = " UPDATE TACHE SET TA_TERMINE = 0 " + Format("WHERE KEL_CODE IN (%s)", codes);
    KELBdd::ExecuterSQL(Web(), requete);
    KELBdd::ExecuterSQL("DB_D_COMPTA", requete);
  }
  // With the map empty, TexteConfirmation no longer announces the recovery of bank allocations.
  FOperationsBanque.clear();
}

// ---- Deletions ------------------------------------------------------------------------------------------

std::string TRecupEcrWeb::LibelleErreurSuppression(int32_t Code) {
  if (Code == eeInfDateEdDef) return "Ecriture validée par l'édition définitive !";
  return LibelleErreurEcriture(static_cast<TErreurEcriture>(Code));
}

// Returns whether the tick was changed. Unticking is always possible; ticking needs an entry of
// the list without an error. Message set to false keeps a refusal silent, which suits a change
// applied to many entries.
bool TRecupEcrWeb::BasculerSuppression(int32_t EcrCode, bool Message) {
  if (ListeSupEcrCoche.erase(EcrCode)) return true;
  auto ligne = std::find_if(FSuppressions.begin(), FSuppressions.end(),
                            [&](const TLigneSupEcr& l) { return l.ECR_CODE == EcrCode; });
  if (ligne == FSuppressions.end()) return false;
  if (ligne->ErreurEcriture == 0) {
    ListeSupEcrCoche.insert(EcrCode);
    return true;
  }
  if (Message)
    AvertirRecup("Vous ne pouvez pas selectionner cette écriture car sa suppression est interdite.\n" +
                 LibelleErreurSuppression(ligne->ErreurEcriture));
  return false;
}

// Says what will happen to the request. An unticked entry is not merely ignored: Valider puts it
// into ListeSupEcrNonCoche, and its deletion is cancelled on the web.
std::string TRecupEcrWeb::AfficherEtatSuppression(int32_t EcrCode) const {
  std::string texte;
  auto ligne = std::find_if(FSuppressions.begin(), FSuppressions.end(),
                            [&](const TLigneSupEcr& l) { return l.ECR_CODE == EcrCode; });
  if (ligne == FSuppressions.end()) return texte;
  if (ligne->ErreurEcriture != 0)
    texte = Format("Ecriture non supprimable. %s", LibelleErreurSuppression(ligne->ErreurEcriture)) + "\n";
  texte += ListeSupEcrCoche.count(EcrCode) ? "Cette écriture sera supprimée de Ledgora."
                                           : "La suppression sera annulée dans i-Praxova.";
  return texte;
}

// ---- "&Intégrer" ----------------------------------------------------------------------------------------

bool TRecupEcrWeb::ControlerPlansClassement() {
  if (ListeEcr.empty()) return true;
  const bool modeAuto = PlanClassementModeAuto("CSAI");
  const int32_t idPlan = ArbogedIdPlanClassement("CSAI");
  auto q = KELBdd::CreerRequete(Web(),
                                "SELECT ECR_CODE, JNL_CODE, ECR_GED FROM ECRITURE WHERE ((ECR_CODE_MDB = 0) OR "
                                "(ECR_CODE_MDB IS NULL)) AND (ECR_GED LIKE 'PANIERE;%') ORDER BY JNL_CODE, ECR_CODE");
  std::string journal;
  int32_t idJournal = -1;
  bool complet = true;
  for (q->First(); !q->Eof() && complet; q->Next()) {
    const int32_t ecr = q->FieldByName("ECR_CODE").AsInteger();
    if (!ListeEcr.count(ecr) || ListeSupIVarko.count(ecr)) continue;
    const std::string jnl = q->FieldByName("JNL_CODE").AsString();
    // The rows come sorted by journal, so the plan is looked up once for each run of the same
    // code.
    if (jnl != journal) {
      journal = jnl;
      idJournal = DataModuleBDDCompta().ArbogedIdJournal(jnl);
    }
    if (idJournal < 0 && !(modeAuto && idPlan >= 0)) complet = false;
  }
  if (complet) return true;
  std::string texte = std::string("L'intégration des écritures de i-Praxova n'est pas réalisable. ") + "\n" +
                      "Les écritures sélectionnées comportent des documents IVarko et le paramétrage des plans de "
                      "classements n'est pas complet. " +
                      "\n\n";
  if (DataModuleBDDCommun().ModeAccesClient())
    texte += std::string("Veuillez contactez votre cabinet pour configurer les plans ") + "de classements !";
  else
    texte += std::string("Avant de pouvoir réaliser cette opération vous devez ") +
             "configurer les plans de classements " + "\n" +
             " - soit au niveau des journaux (Menu Fichier->Journaux->onglet Docora), " + "\n" +
             " - soit au niveau de la fonction \"CSAI, saisie d'écriture\" (Menu Fichier->Paramétrage" +
             "->Docora->Fonctions)";
  AvertirRecup(texte);
  return false;
}

// Compares the dates of the chosen web entries with the lock dates of the local journals. The lock
// dates are read into a map first, which avoids a local query for each web line. The set gives
// each journal once, sorted by code.
std::vector<std::string> TRecupEcrWeb::JournauxBloques() {
  std::map<std::string, TDateTime> blocages;
  {
    auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_DATE_BLOQ FROM JOURNAL");
    for (j->First(); !j->Eof(); j->Next())
      if (!j->FieldByName("JNL_DATE_BLOQ").IsNull())
        blocages[j->FieldByName("JNL_CODE").AsString()] = j->FieldByName("JNL_DATE_BLOQ").AsDateTime();
  }
  std::set<std::string> bloques;
  auto q = KELBdd::CreerRequete(Web(),
                                "SELECT ECRITURE.ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER "
                                "JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                                "((ECR_CODE_MDB = 0) OR (ECR_CODE_MDB IS NULL)) ORDER BY JNL_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    if (!ListeEcr.count(q->FieldByName("ECR_CODE").AsInteger())) continue;
    const std::string jnl = q->FieldByName("JNL_CODE").AsString();
    auto b = blocages.find(jnl);
    if (b == blocages.end() || b->second <= 0) continue;
    TDateTime date = 0;
    // Every line is tested, so one line within the locked period is enough. With a lock on 31
    // March, a line of 31 March blocks the journal and one of 1 April does not. A line whose date
    // cannot be built does not block it here.
    if (TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                      q->FieldByName("LE_JOUR").AsInteger(), date) &&
        date <= b->second)
      bloques.insert(jnl);
  }
  return {bloques.begin(), bloques.end()};
}

// Describes the current choices without changing them. ListeSupEcrNonCoche has to be up to date,
// which is why Valider rebuilds it just before the call.
std::string TRecupEcrWeb::TexteConfirmation() const {
  std::string texte = "Cette opération va : \n";
  if (!ListeEcr.empty())
    texte += Format("- récupérer %d écriture(s) sélectionnée(s)", static_cast<int>(ListeEcr.size())) + "\n";
  if (!FOperationsBanque.empty()) texte += "- récupérer l'affectation des relevés de banques\n";
  if (!ListeRef.empty()) texte += "- récupérer les modifications de comptes sélectionnées\n";
  texte += "- récupérer les éventuelles opérations de rapprochement bancaire et de lettrage";
  if (FRecupTextRelance) texte += "\n- récupérer les textes de relances";
  if (ListeSupEcrCoche.size() == 1)
    texte += "\n- supprimer 1 écriture";
  else if (ListeSupEcrCoche.size() > 1)
    texte += Format("\n- supprimer %d écritures", static_cast<int>(ListeSupEcrCoche.size()));
  if (ListeSupEcrNonCoche.size() == 1)
    texte += "\n- annulation de 1 suppression d'écriture dans i-Praxova";
  else if (ListeSupEcrNonCoche.size() > 1)
    texte += Format("\n- annulation de %d suppressions d'écritures dans i-Praxova",
                    static_cast<int>(ListeSupEcrNonCoche.size()));
  return texte + "\nEtes-vous sûr de vouloir continuer ?";
}

// Runs the last checks, from those that forbid the integration to the question put to the user.
// True means that the caller may go on with the integration, which is not done here; false leaves
// the review as it was so that the choices can be corrected.
bool TRecupEcrWeb::Valider() {
  if (!ControlerPlansClassement()) return false;
  const std::vector<std::string> bloques = JournauxBloques();
  if (!bloques.empty()) {
    std::string codes;
    for (const std::string& j : bloques) codes += j + " ";
    AvertirRecup(
        bloques.size() == 1
            ? Format("Une ou plusieurs écritures ne peuvent pas etre intégrées sur le journal %s.", codes)
            : Format("Une ou plusieurs écritures ne peuvent pas etre intégrées sur les journaux suivant: %s.", codes));
    return false;
  }
  // Rebuilt at each attempt, since the user may have changed the ticks after a refusal.
  // FSuppressions has one item per line, and the set keeps each entry once.
  ListeSupEcrNonCoche.clear();
  for (const TLigneSupEcr& l : FSuppressions)
    if (!ListeSupEcrCoche.count(l.ECR_CODE)) ListeSupEcrNonCoche.insert(l.ECR_CODE);
  if (!QuestionRecup(TexteConfirmation())) return false;
  // Reached only after the user has agreed. The task written here has ecr_code 0: it concerns the
  // dossier as a whole, and ChargerTaches, which leaves out code 0, hides no entry because of it.
  if (!FListeEcrDesequilibree.empty()) {
    int annee = 0, mois = 0, jour = 0;
    DecodeDate(Now(), annee, mois, jour);
    KELBdd::ExecuterSQL(Web(), Format("insert into TACHE (ta_date_creation, ta_sujet, ta_note, ta_termine, ecr_code, "
                                      "ta_categorie) values(%s, \"%s\", \"%s\", %d, %d, \"%s\")",
                                      Format("DATE('%d-%d-%d')", annee, mois, jour), "Dossier i-Praxova déséquilibré",
                                      "Une analyse du dossier doit être effectuée.", 0, 0, "Client"));
  }
  return true;
}

// An empty function removes the window. AfficherFeuille then still loads the data, but logs a
// message and returns false.
void DefinirFenetreRevueRecupEcrWeb(TFenetreRevueRecupEcrWeb Fenetre) { FenetreRecup() = std::move(Fenetre); }
bool FenetreRevueRecupEcrWebInstallee() { return static_cast<bool>(FenetreRecup()); }

namespace {

// Presents the review's link under the interface that the integration expects and passes each call
// on. It holds a reference and does not own the link, so it must be dropped before the link is
// released.
class TLienIVarkoRevue : public ILienIVarko {
public:
  explicit TLienIVarkoRevue(TIVarkoQuib& Lien) : lien_(Lien) {}
  int32_t TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom) override {
    return lien_.TransfertDocumentEnGed(DocID, ArbogedID, DateDoc, Nom);
  }
  std::string MessageErreurComplet() const override { return lien_.MessageErreurComplet(); }
  // Gives the address of the wrapped link, so that IVarko below can tell whether the adapter still
  // matches the current one.
  const TIVarkoQuib* Lien() const { return &lien_; }

private:
  TIVarkoQuib& lien_;
};

// Joins the review to the integration, which sees only the interface. One TRecupEcrWeb is kept
// from AfficherFeuille until LibererIVarko, so that the choices and the link stay available after
// the window has closed.
class TFenetreRecupEcrWebRevue : public IFenetreRecupEcrWeb {
public:
  void SetRecupTextRelance(bool Valeur) override { relance_ = Valeur; }
  bool AfficherFeuille() override {
    // The former review goes first, with its link and its temporary table, before the new one
    // creates a table of the same name.
    LibererIVarko();
    logique_ = std::make_unique<TRecupEcrWeb>();
    // The reminder-text option is kept in this object because it may be set before the review
    // exists; it is handed over before the loading starts.
    logique_->SetRecupTextRelance(relance_);
    return logique_->AfficherFeuille();
  }
  // Copies the choices, so the result stays valid after the review is gone. It must be read before
  // LibererIVarko: without a review it returns a default result.
  TResultatRecupEcrWeb Resultat() const override {
    TResultatRecupEcrWeb r;
    if (!logique_) return r;
    r.ListeEcr = logique_->ListeEcr;
    r.ListeRef = logique_->ListeRef;
    r.ListeSupEcrCoche = logique_->ListeSupEcrCoche;
    r.ListeSupEcrNonCoche = logique_->ListeSupEcrNonCoche;
    r.ListeSupIVarko = logique_->ListeSupIVarko;
    r.RecupTextRelance = logique_->RecupTextRelance();
    return r;
  }
  ILienIVarko* IVarko() override {
    TIVarkoQuib* lien = logique_ ? logique_->IVarko() : nullptr;
    if (!lien) return nullptr;
    // The adapter is reused while the link is the same and rebuilt when the review has opened
    // another one. The pointer returned belongs to this object and must not be kept beyond
    // LibererIVarko.
    if (!lien_ || lien_->Lien() != lien) lien_ = std::make_unique<TLienIVarkoRevue>(*lien);
    return lien_.get();
  }
  void LibererIVarko() override {
    // The adapter refers to a link owned by the review, so it is dropped before it. This call ends
    // the whole review and not only the link: the choices and the temporary table go as well.
    lien_.reset();
    if (logique_) logique_->LibererIVarko();
    logique_.reset();
  }

private:
  bool relance_ = false;
  std::unique_ptr<TRecupEcrWeb> logique_;
  // Declared after the review, so it is also destroyed before it at the end of the program.
  std::unique_ptr<TLienIVarkoRevue> lien_;
};

}  // namespace

// Returns the same object at each call. It lives until the program ends, so the caller must not
// delete it, and a reminder-text option set once stays in force for the next reviews.
IFenetreRecupEcrWeb* FenetreRecupEcrWebRevue() {
  static TFenetreRecupEcrWebRevue revue;
  return &revue;
}

}  // namespace kel

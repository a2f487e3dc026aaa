// The integration of the web work (see IntegrationWebDonnees.h).
#include "dossier/web/IntegrationWebDonnees.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/web/ControleRecupWeb.h"
#include "dossier/web/IntegrationWeb.h"
#include "dossier/web/RecuperationCptKELBanque.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELListes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/AffichageListeErreurs.h"

namespace kel {

namespace {

// The function-local static is built on the first call, so the window may be installed from any
// start-up code without depending on the order in which globals are initialised. It is handed out
// by reference because DefinirFenetreRecupEcrWeb assigns through it.
TFenetreRecupEcrWeb& FenetreRecupInstallee() {
  static TFenetreRecupEcrWeb fenetre;
  return fenetre;
}
TFabriqueProgressionRecupEcrWeb& FabriqueProgressionInstallee() {
  static TFabriqueProgressionRecupEcrWeb fabrique;
  return fabrique;
}
TServicesIntegrationWeb& ServicesIntegrationInstalles() {
  static TServicesIntegrationWeb services;
  return services;
}

std::string LitteralDonneesWeb(const std::string& Texte) { return EntreGuillemetsDoubles(Texte); }

// Strips trailing spaces only, so leading blanks still count and a text made only of spaces
// becomes empty. Comparisons go through it so that padding is not taken for a change: "Dupont  "
// equals "Dupont".
std::string SansBlancsFinDonneesWeb(const std::string& Texte) {
  const auto fin = Texte.find_last_not_of(' ');
  return fin == std::string::npos ? std::string() : Texte.substr(0, fin + 1);
}

// Drops the time of day, so that dates can serve as integer keys: 45000.0 and 45000.75 both give
// 45000.
int32_t JourDonneesWeb(TDateTime Date) { return static_cast<int32_t>(std::floor(Date)); }

// The dossier's value of a field as a literal of its own SQL.
std::string LitteralChampLocalWeb(TField& Champ, TField& Web) {
  // Null is settled before the switch, so a null web value becomes NULL whatever the column's
  // kind.
  if (Web.IsNull()) return "NULL";
  switch (Champ.DataType()) {
    case ftBoolean: return Web.AsInteger() != 0 ? "TRUE" : "FALSE";
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: return Format("%d", Web.AsInteger());
    case ftDate: case ftTime: case ftDateTime: {
      int a = 0, m = 0, j = 0;
      DecodeDate(Web.AsDateTime(), a, m, j);
      // The fraction of the day is rounded to whole seconds, then split. With 0.75, 64800 seconds
      // give 64800 / 3600 = 18 hours, 0 minutes and 0 seconds. Truncating instead could lose a
      // second when the fraction is stored slightly low.
      const double heure = Web.AsDateTime() - std::floor(Web.AsDateTime());
      const int secondes = static_cast<int>(std::lround(heure * 86400.0));
      return Format("DATESERIAL(%d, %d, %d) + TIMESERIAL(%d, %d, %d)", a, m, j, secondes / 3600, (secondes / 60) % 60,
                    secondes % 60);
    }
    default: return EntreGuillemetsDoubles(Web.AsString());
  }
}

// A web field differs from the dossier's, by the dossier field's kind.
bool ChampDifferentWeb(TField& Local, TField& Web) {
  // The dossier field decides how to compare, since the web may hold the same value under another
  // type: a boolean is read there as an integer, where any non-zero value is true.
  switch (Local.DataType()) {
    case ftBoolean: return (Web.AsInteger() != 0) != Local.AsBoolean();
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: return Web.AsInteger() != Local.AsInteger();
    case ftDate: case ftTime: case ftDateTime:
      // Two nulls are equal, and a null against a date is a difference. Settling this first keeps
      // a null from being compared as if it were a real date.
      if (Web.IsNull() || Local.IsNull()) return Web.IsNull() != Local.IsNull();
      // Half a second of tolerance, because LitteralChampLocalWeb writes whole seconds. Under a
      // strict comparison, a web time with a fraction of a second would look changed on every run.
      return std::fabs(Web.AsDateTime() - Local.AsDateTime()) > 0.5 / 86400.0;
    default: return SansBlancsFinDonneesWeb(Web.AsString()) != SansBlancsFinDonneesWeb(Local.AsString());
  }
}

}  // namespace

void DefinirFenetreRecupEcrWeb(TFenetreRecupEcrWeb Fenetre) { FenetreRecupInstallee() = std::move(Fenetre); }
bool FenetreRecupEcrWebInstallee() { return static_cast<bool>(FenetreRecupInstallee()); }
// Null when no window is installed, which Executer takes as having no operator. The caller gets a
// plain pointer and does not delete the window; it only calls LibererIVarko once done.
IFenetreRecupEcrWeb* FenetreRecupEcrWeb() { return FenetreRecupInstallee() ? FenetreRecupInstallee()() : nullptr; }

void DefinirFenetreProgressionRecupEcrWeb(TFabriqueProgressionRecupEcrWeb Fabrique) {
  FabriqueProgressionInstallee() = std::move(Fabrique);
}
std::unique_ptr<IProgressionRecupEcrWeb> CreerProgressionRecupEcrWeb() {
  // With no factory, or a factory that returns null, the base class itself is used as the progress
  // display. The result is therefore never null and callers need not test it.
  if (FabriqueProgressionInstallee())
    if (auto fenetre = FabriqueProgressionInstallee()()) return fenetre;
  return std::make_unique<IProgressionRecupEcrWeb>();
}

void DefinirServicesIntegrationWeb(TServicesIntegrationWeb Services) { ServicesIntegrationInstalles() = std::move(Services); }

// Each wait object runs its step through a callback that captures this, so the integration object
// must stay in place while they can run. RecupererTiersDossierMySQL also drives the position of
// the wait object it is called from.
TIntegrationDonneesWeb::TIntegrationDonneesWeb()
    : AttenteRecupererTiersDossierMySQL("AttenteRecupererTiersDossierMySQL"),
      AttenteRecupererTachesDossierMySQL("AttenteRecupererTachesDossierMySQL") {
  AttenteRecupererTiersDossierMySQL.SetTexte("Synchronisation des tiers...");
  AttenteRecupererTiersDossierMySQL.SurTraitement = [this](TAttente*) { RecupererTiersDossierMySQL(); };
  AttenteRecupererTachesDossierMySQL.SetTexte("Intégration en cours...");
  AttenteRecupererTachesDossierMySQL.SurTraitement = [this](TAttente*) { RecupererTachesDossierMySQL(); };
}

TIntegrationDonneesWeb::~TIntegrationDonneesWeb() = default;

TKELDataBase& TIntegrationDonneesWeb::Web() const { return DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(); }

// Runs the whole exchange: tasks, "CSAI" journal rows, the reviewed integration if anything is
// pending, then third parties. False means that the copy is not connected, the operator declined
// or cancelled, or no window was there to review the work. Having nothing to integrate still gives
// true.
bool TIntegrationDonneesWeb::Executer() {
  if (!DossierWebConnecte(true)) {
    AfficherMessage("Le dossier doit être publié sur le web !", mtError, mbOKSeul);
    return false;
  }
  // Counting first avoids opening the wait display when the web copy has no task.
  if (KELBdd::CompterNbEnregRequete(Web(), "SELECT * FROM TACHE") > 0) AttenteRecupererTachesDossierMySQL.Executer();
  TJournalSynchroWeb journal(Web());
  // Done before any question is put, so these rows stay applied even if the operator then answers
  // no or cancels the review window.
  journal.RejouerSaisies();
  const bool textes = TextesRelanceModifies();

  bool resultat = true;
  if (journal.EcrituresEnAttente() || journal.OperationsEnAttente() || textes) {
    // When ForcerIntegration is set, the test stops there and the question is not shown. The
    // review window still opens and can still be cancelled.
    if (!ForcerIntegration &&
        AfficherMessage(Format("Dossier \"%s\" : \r\nVoulez-vous intégrer les données i-Praxova maintenant ?", NomDossier()),
                        mtConfirmation, mbYesNo) != mrYes) {
      resultat = false;
    } else if (IFenetreRecupEcrWeb* fenetre = FenetreRecupEcrWeb()) {
      // Releases the window's link however this branch is left, by cancellation or exception
      // included. It must outlive the call to Integrer, which uses the link returned by IVarko().
      struct TLiberation {
        IFenetreRecupEcrWeb& Fenetre;
        ~TLiberation() { Fenetre.LibererIVarko(); }
      } liberation{*fenetre};
      // Must come before AfficherFeuille, so that the window knows when it opens whether changed
      // letter texts are on offer.
      fenetre->SetRecupTextRelance(textes);
      resultat = fenetre->AfficherFeuille();
      if (resultat) {
        const TResultatRecupEcrWeb choix = fenetre->Resultat();
        std::unique_ptr<IProgressionRecupEcrWeb> progression = CreerProgressionRecupEcrWeb();
        progression->SetPositionBarreEcritures(0);
        progression->SetPositionBarreLet(0);
        progression->SetPositionBarreRapp(0);
        progression->SetIntituleLettrage("Synchronisation du lettrage...");
        progression->SetIntituleRapp("Synchronisation du rapprochement bancaire...");
        IProgressionRecupEcrWeb& p = *progression;
        // The callback holds references to locals of this block, so Executer has to finish it
        // before returning. The balance and the checks below also count on the integration being
        // over.
        progression->Executer([&] { Integrer(choix, fenetre->IVarko(), p); });
        if (const TServicesIntegrationWeb services = ServicesIntegrationInstalles(); services.RecupererAffectationsBanque)
          services.RecupererAffectationsBanque();
        // The balance is rebuilt once the entries and the journal are in, since both can change
        // the lines it is computed from. An installed service takes precedence; otherwise
        // TMajBalance does it directly.
        if (const TServicesCompta services = ServicesComptaEnCours(); services.CreerBalance)
          services.CreerBalance();
        else
          TMajBalance().CreerBalance();
        if (ModePublicationIVolte() == 0)
          ControlerIntegrationWeb(TControleRecupWeb::ObtenirDerniereEcritureWeb(), false);
      }
    } else {
      // Nobody to review the web work: nothing of it is taken.
      KELLog::Signaler(Format("Dossier \"%s\" : données i-Praxova en attente, non intégrées sans opérateur", NomDossier()));
      resultat = false;
    }
  } else if (ForcerIntegration) {
    // Said only on a forced run, where someone asked for the integration explicitly. An ordinary
    // run with nothing pending stays silent, and both return true.
    AfficherMessage("Aucune donnée à intégrer !", mtInformation, mbOKSeul);
  }
  // Reached on each path past the connection test, even after a refusal, and without effect on the
  // returned value. Coming after the entries, it finds the accounts they brought along already in
  // the chart and creates only those still lacking.
  AttenteRecupererTiersDossierMySQL.Executer();
  return resultat;
}

// ---- Tasks -----------------------------------------------------------------------------------------------------------

void TIntegrationDonneesWeb::RecupererTachesDossierMySQL() {
  std::unique_ptr<TKELTable> locales = KELBdd::CreerTable("DB_D_COMPTA", "TACHE", "PrimaryKey");
  // A task is left out as soon as either text matches. One whose subject or note is NULL is left
  // out too, because SQL does not hold <> true against NULL.
  auto web = KELBdd::CreerRequete(Web(), Format("SELECT * FROM TACHE WHERE (TA_SUJET <> %s) AND (TA_NOTE <> %s)",
                                                LitteralDonneesWeb("Ecriture déséquilibrée"),
                                                LitteralDonneesWeb("Cette écriture est déséquilibrée et doit être contrôlée.")));
  for (web->First(); !web->Eof(); web->Next()) {
    const int32_t code = web->FieldByName("TA_CODE").AsInteger();
    if (!locales->FindKey({Variant(code)})) {
      // The task keeps the code it has on the web: both sides name it by the same TA_CODE.
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO TACHE (TA_CODE, TA_CATEGORIE) VALUES (%d, \"Client\")", code));
      // The row was added by a separate SQL statement, so the open table must be refreshed before
      // it can be found. The second FindKey also places the cursor on the new row, which the
      // comparisons below read; going on without it would compare against another task.
      KELBdd::RafraichirTables({locales.get()});
      if (!locales->FindKey({Variant(code)})) throw EGestion(Format("Tâche %d introuvable après son ajout", code));
    }
    std::vector<std::string> affectations;
    for (const char* nom : {"TA_DATE_CREATION", "TA_SUJET", "TA_NOTE", "TA_TERMINE", "TA_AVANCEMENT", "ECR_CODE", "KEL_CODE"}) {
      // A column absent on either side is skipped, and only differing ones are collected. A task
      // finished on the web may thus give just "TA_TERMINE = TRUE, TA_AVANCEMENT = 100".
      TField* local = locales->FindField(nom);
      TField* valeur = web->FindField(nom);
      if (local && valeur && ChampDifferentWeb(*local, *valeur))
        affectations.push_back(Format("%s = %s", nom, LitteralChampLocalWeb(*local, *valeur)));
    }
    // The category is not read from the web: it is set to "Client" for every task handled here,
    // including one that already existed under another category.
    if (SansBlancsFinDonneesWeb(locales->FieldByName("TA_CATEGORIE").AsString()) != "Client")
      affectations.push_back("TA_CATEGORIE = \"Client\"");
    // Besides saving a write, this avoids an UPDATE with an empty SET list, which is not valid
    // SQL.
    if (affectations.empty()) continue;
    std::string liste;
    for (const std::string& a : affectations) liste += (liste.empty() ? "" : ", ") + a;
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE TACHE SET %s WHERE (TA_CODE = %d)", liste, code));
  }
}

// ---- Third parties -----------------------------------------------------------------------------------------------

namespace {

// These columns serve both to fill a new third party and to compare an existing one, so a column
// added here takes part in both. They are handled as text. CPT_CODE is absent because it is the
// key used for pairing.
const char* const ChampsTiersWeb[] = {"TIER_RS",     "TIER_NUM_VOIE", "TIER_NAT_VOIE", "TIER_HAMEAU",   "TIER_CPLT",
                                      "TIER_POSTAL", "TIER_BUREAU",   "TIER_TEL",      "TIER_FAX",      "TIER_INSEE",
                                      "TIER_SIREN",  "TIER_NIC",      "TIER_APE",      "TIER_CEE",      "TIER_FRP",
                                      "TIER_CDI",    "TIER_REF",      "TIER_REGL",     "TIER_PROFESSION", "TIER_PRENOM",
                                      "TIER_ADR_EMAIL", "TIER_PAYS"};

// The account of a web third party the dossier's chart lacks: the web account, else one named after the
// third party.
void CreerCompteTiersWeb(TKELDataBase& Web, std::unique_ptr<TKELQuery>& ComptesWeb, const std::string& Compte,
                         const std::string& RaisonSociale) {
  if (KELBdd::ExisteValeur("DB_D_COMPTA", "COMPTE", "CPT_CODE", Compte)) return;
  // The web accounts are queried at the first missing account only, and the caller keeps the
  // result for the following ones. A run where no account is missing never reads them.
  if (!ComptesWeb)
    ComptesWeb = KELBdd::CreerRequete(Web, "select cpt_code, cpt_lib, cpt_regroup_ec, cpt_jnl_centr, cpt_lettrable, "
                                           "cpt_interdit_saisie, cpt_compte_ref, tva_code from COMPTE");
  std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey");
  comptes->Append();
  comptes->FieldByName("CPT_CODE").SetAsString(Compte);
  bool trouve = false;
  for (ComptesWeb->First(); !ComptesWeb->Eof(); ComptesWeb->Next()) {
    if (ComptesWeb->FieldByName("cpt_code").AsString() != Compte) continue;
    trouve = true;
    for (const char* nom : {"CPT_LIB", "CPT_REGROUP_EC", "CPT_JNL_CENTR", "CPT_LETTRABLE", "CPT_INTERDIT_SAISIE",
                            "CPT_COMPTE_REF", "TVA_CODE"}) {
      TField* local = comptes->FindField(nom);
      TField* web = ComptesWeb->FindField(nom);
      if (!local || !web) continue;
      // Null is carried over as null rather than as an empty text. Booleans come from the web as
      // integers and need converting; other kinds go through their text form.
      if (web->IsNull())
        local->Clear();
      else if (local->DataType() == ftBoolean)
        local->SetAsBoolean(web->AsInteger() != 0);
      else
        local->SetAsString(web->AsString());
    }
    break;
  }
  if (!trouve) comptes->FieldByName("CPT_LIB").SetAsString(RaisonSociale);
  // Covers both a web account with no label and a third party with no name: the account is posted
  // with a single space rather than an empty label.
  if (comptes->FieldByName("CPT_LIB").AsString().empty()) comptes->FieldByName("CPT_LIB").SetAsString(" ");
  // The category is worked out from the account code, not copied from the web, so it is filled
  // even when the web has no such account.
  comptes->FieldByName("CPT_CATEG").SetAsString(std::string(1, TypeCompte(Compte)));
  comptes->Post();
  // The shared table was not the one written through, so it is refreshed if open, for the new
  // account to show there.
  if (TKELTable* compte = DataModuleBDDCompta().TableCOMPTE(); compte && compte->Active()) KELBdd::RafraichirTables({compte});
}

}  // namespace

void TIntegrationDonneesWeb::RecupererTiersDossierMySQL() {
  FCompteRenduTiers.clear();
  struct TTiersLocal {
    int32_t Code;
    std::string Compte;
  };
  std::vector<TTiersLocal> locaux;
  {
    // Sorted by account then code, as the web query is, so that third parties sharing an account
    // are paired in the same order on both sides.
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TIER_CODE, CPT_CODE FROM TIERS ORDER BY CPT_CODE, TIER_CODE");
    for (q->First(); !q->Eof(); q->Next())
      locaux.push_back({q->FieldByName("TIER_CODE").AsInteger(), q->FieldByName("CPT_CODE").AsString()});
  }
  std::set<int32_t> apparies;
  std::unique_ptr<TKELQuery> comptesWeb;
  std::unique_ptr<TKELTable> tiers = KELBdd::CreerTable("DB_D_COMPTA", "TIERS", "PrimaryKey");
  auto web = KELBdd::CreerRequete(Web(), "SELECT * FROM TIERS ORDER BY CPT_CODE, TIER_CODE");
  AttenteRecupererTiersDossierMySQL.SetValeurMax(KELBdd::CompterNbEnregRequete(Web(), "SELECT * FROM TIERS"));
  AttenteRecupererTiersDossierMySQL.SetPosition(0);
  int ajoutes = 0, modifies = 0, position = 0;
  std::vector<std::string> lignes;
  for (web->First(); !web->Eof(); web->Next()) {
    AttenteRecupererTiersDossierMySQL.SetPosition(++position);
    const std::string compte = web->FieldByName("CPT_CODE").AsString();
    const std::string raisonSociale = web->FieldByName("TIER_RS").AsString();
    int32_t code = 0;
    // Takes the first dossier third party of the same account not yet paired in this run. If an
    // account has codes 3 and 7 here and three rows on the web, the first row goes to 3, the
    // second to 7, and the third is added. A code of 0 means that none was left.
    for (const TTiersLocal& l : locaux)
      if (l.Compte == compte && !apparies.count(l.Code)) {
        code = l.Code;
        break;
      }
    if (code == 0) {
      // The account comes first, so that the new third party does not name one the chart lacks.
      CreerCompteTiersWeb(Web(), comptesWeb, compte, raisonSociale);
      tiers->Append();
      tiers->FieldByName("CPT_CODE").SetAsString(compte);
      for (const char* nom : ChampsTiersWeb)
        if (TField* valeur = web->FindField(nom); valeur && tiers->FindField(nom)) tiers->FieldByName(nom).SetAsString(valeur->AsString());
      tiers->Post();
      // The dossier's table gives the code on posting, so it can be read only after Post.
      code = tiers->FieldByName("TIER_CODE").AsInteger();
      lignes.push_back(Format("Ajout du tiers \"%s\" pour le compte \"%s\"", raisonSociale, compte));
      ++ajoutes;
    } else {
      if (!tiers->FindKey({Variant(code)})) continue;
      std::string affectations;
      for (const char* nom : ChampsTiersWeb) {
        TField* local = tiers->FindField(nom);
        TField* valeur = web->FindField(nom);
        if (!local || !valeur || SansBlancsFinDonneesWeb(local->AsString()) == SansBlancsFinDonneesWeb(valeur->AsString()))
          continue;
        affectations += Format("%s%s = %s", affectations.empty() ? "" : ", ", nom, EntreGuillemetsDoubles(valeur->AsString()));
      }
      if (!affectations.empty()) {
        // Only the columns that differ are written, so the others keep the value the dossier has.
        KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE TIERS SET %s WHERE (TIER_CODE = %d)", affectations, code));
        lignes.push_back(Format("Modification du tiers \"%s\" pour le compte \"%s\"", raisonSociale, compte));
        ++modifies;
      }
    }
    apparies.insert(code);
  }
  // With nothing added or changed there is no report, and FCompteRenduTiers stays empty as cleared
  // at the start.
  if (lignes.empty()) return;
  FCompteRenduTiers = {"Compte rendu de la synchronisation des tiers:", "", Format("%d tiers ajouté(s)", ajoutes),
                       Format("%d tiers modifié(s)", modifies), ""};
  FCompteRenduTiers.insert(FCompteRenduTiers.end(), lignes.begin(), lignes.end());
  TListeErreurs liste;
  for (const std::string& l : FCompteRenduTiers) liste.Ajouter(l);
  AfficherListeErreurs("Contrôle de la synchronisation des tiers", liste);
}

// ---- Reminder-letter texts --------------------------------------------------------------------------------------

bool TIntegrationDonneesWeb::TextesRelanceModifies() {
  // The dossier's texts may be RTF while the web's are compared as they stand, so the former are
  // reduced to trimmed plain text. A mere difference of formatting is then not seen as a change.
  std::map<int32_t, std::array<std::string, 3>> locales;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT LET_CODE, LET_TXT_HAUT, LET_TXT_BAS, LET_LIB FROM LETTRE");
    for (q->First(); !q->Eof(); q->Next())
      locales[q->FieldByName("LET_CODE").AsInteger()] = {Trim(RTFEnTexte(q->FieldByName("LET_TXT_HAUT").AsString())),
                                                        Trim(RTFEnTexte(q->FieldByName("LET_TXT_BAS").AsString())),
                                                        Trim(RTFEnTexte(q->FieldByName("LET_LIB").AsString()))};
  }
  auto web = KELBdd::CreerRequete(Web(), "SELECT * FROM LETTRE ORDER BY LET_CODE");
  for (web->First(); !web->Eof(); web->Next()) {
    const auto local = locales.find(web->FieldByName("LET_CODE").AsInteger());
    // A letter unknown to the dossier is ignored: RecupererTextesRelance only updates existing
    // letters and could not bring it in.
    if (local == locales.end()) continue;
    const std::array<std::string, 3> textes = {Trim(web->FieldByName("LET_TXT_HAUT").AsString()),
                                               Trim(web->FieldByName("LET_TXT_BAS").AsString()),
                                               Trim(web->FieldByName("LET_LIB").AsString())};
    // A letter with all three texts blank on the web does not count as modified, however much the
    // dossier holds for it.
    const bool renseigne = !textes[0].empty() || !textes[1].empty() || !textes[2].empty();
    if (renseigne && textes != local->second) return true;
  }
  return false;
}

void TIntegrationDonneesWeb::RecupererTextesRelance() {
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  // All the letters are updated in one transaction: a failure on one cancels those already
  // written, then the exception goes on to the caller. The open table is refreshed only after the
  // commit.
  base.DebutBlocTransactionnel(false);
  try {
    auto web = KELBdd::CreerRequete(Web(), "SELECT * FROM LETTRE ");
    for (web->First(); !web->Eof(); web->Next()) {
      const std::string haut = Trim(web->FieldByName("LET_TXT_HAUT").AsString());
      const std::string bas = Trim(web->FieldByName("LET_TXT_BAS").AsString());
      // A web letter with neither top nor bottom text is passed over, which keeps it from wiping
      // the dossier's own texts.
      if (haut.empty() && bas.empty()) continue;
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LETTRE SET LET_TXT_HAUT = %s, LET_TXT_BAS = %s, LET_LIB = %s WHERE LET_CODE = %d",
                                                EntreGuillemetsDoubles(haut), EntreGuillemetsDoubles(bas),
                                                EntreGuillemetsDoubles(Trim(web->FieldByName("LET_LIB").AsString())),
                                                web->FieldByName("LET_CODE").AsInteger()));
    }
  } catch (...) {
    base.AnnulerBlocTransactionnel();
    throw;
  }
  base.FinBlocTransactionnel();
  if (TKELTable* lettre = DataModuleBDDCompta().TableLETTRE(); lettre && lettre->Active()) KELBdd::RafraichirTables({lettre});
}

// ---- The integration procedure ------------------------------------------------------------------------------------

void TIntegrationDonneesWeb::Integrer(const TResultatRecupEcrWeb& Choix, ILienIVarko* LienIVarko,
                                      IProgressionRecupEcrWeb& Progression) {
  {
    // Declared before the object that borrows it, so it is destroyed after it: ecritures.Depot is
    // a plain pointer and must not outlive the store.
    std::unique_ptr<IDepotDocumentsWeb> depot = CreerDepotDocumentsWeb(LienIVarko);
    TIntegrationEcrituresWeb ecritures(Web());
    ecritures.ListeSupIVarko = Choix.ListeSupIVarko;
    ecritures.Depot = depot.get();
    ecritures.Progression = &Progression;
    ecritures.Integrer(Choix.ListeEcr);
    FErreursEcritures = ecritures.Erreurs();
    // Entries that failed are shown but do not stop the run; the steps below still go on for the
    // rest.
    if (!FErreursEcritures.empty()) {
      TListeErreurs liste;
      for (const std::string& l : FErreursEcritures) liste.Ajouter(l);
      AfficherListeErreurs("Contrôles", liste);
    }
  }
  if (Choix.RecupTextRelance) RecupererTextesRelance();
  TJournalSynchroWeb journal(Web());
  // A journal statement that fails raises out of here, so the lettering and reconciliation below
  // are not reached. Both compare the two sides in full, so a later run picks up what was missed.
  journal.Appliquer({Choix.ListeRef, Choix.ListeSupEcrCoche, Choix.ListeSupEcrNonCoche});
  // Has to follow the entries: web lines are matched through LE_CODE_MDB, which the integration
  // fills in, and those still at 0 are not read.
  SynchroniserLettrage(Progression);
  SynchroniserRapprochement(Progression);
}

// ---- Lettering ------------------------------------------------------------------------------------------------

void TIntegrationDonneesWeb::SynchroniserLettrage(IProgressionRecupEcrWeb& Progression) {
  // Holds line and letter together, so a web line is skipped only if the dossier has that very
  // letter on it.
  std::set<std::pair<int32_t, std::string>> locales;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT LE_CODE, LE_LET FROM LIGNE_ECRITURE WHERE (LE_LET <> \"\")");
    Progression.SetIntituleLettrage("Synchronisation du lettrage...");
    Progression.SetPositionBarreLet(0);
    Progression.SetMaxBarreLet(KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (LE_LET <> \"\")"));
    int position = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      locales.emplace(q->FieldByName("LE_CODE").AsInteger(), q->FieldByName("LE_LET").AsString());
      Progression.SetPositionBarreLet(++position);
    }
  }
  const std::string requete = "SELECT LE_CODE_MDB, LE_LET, LE_LETP1 FROM LIGNE_ECRITURE WHERE ((LE_CODE_MDB <> 0) AND (LE_LET <> \"\"))";
  auto web = KELBdd::CreerRequete(Web(), requete);
  Progression.SetIntituleLettrage("Récupération du lettrage...");
  Progression.SetPositionBarreLet(0);
  Progression.SetMaxBarreLet(KELBdd::CompterNbEnregRequete(Web(), requete));
  int position = 0;
  bool ecrit = false;
  for (web->First(); !web->Eof(); web->Next()) {
    Progression.SetPositionBarreLet(++position);
    const int32_t code = web->FieldByName("LE_CODE_MDB").AsInteger();
    const std::string lettre = web->FieldByName("LE_LET").AsString();
    if (locales.count({code, lettre})) continue;
    // A line lettered in the dossier keeps its own letter.
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_ECRITURE SET LE_LET = %s, LE_LETP1 = %s WHERE (LE_CODE = %d) AND "
                                              "((LE_LET = \"\") OR (LE_LET IS NULL))",
                                              EntreGuillemetsDoubles(lettre),
                                              web->FieldByName("LE_LETP1").AsInteger() != 0 ? "TRUE" : "FALSE", code));
    ecrit = true;
  }
  if (ecrit)
    if (TKELTable* lignes = DataModuleBDDCompta().TableLIGNE_ECRITURE(); lignes && lignes->Active()) KELBdd::RafraichirTables({lignes});
}

// ---- Bank reconciliation ----------------------------------------------------------------------------------------

void TIntegrationDonneesWeb::SynchroniserRapprochement(IProgressionRecupEcrWeb& Progression) {
  const bool archives = DebutExerciceNMoins(1) != 0;
  // The marks must be in before the statements are handled, because RattachementsReleveWeb finds a
  // statement's lines by their reconciliation date. In the other order, lines reconciled on the
  // web would not be attached to it.
  SynchroniserMarquesRapprochement(Progression, "LIGNE_ECRITURE", "LE_CODE", "LE_RAPP",
                                   "SELECT LE_CODE_MDB, LE_RAPP FROM LIGNE_ECRITURE WHERE ((LE_CODE_MDB <> 0) AND (LE_RAPP <> 0))");
  if (archives)
    SynchroniserMarquesRapprochement(Progression, "HISTO_LIGNE_ECRITURE", "HLE_CODE", "HLE_RAPP",
                                     "SELECT HLE_CODE, HLE_RAPP FROM HISTO_LIGNE_ECRITURE WHERE (HLE_RAPP <> 0)");
  SynchroniserRelevesRapprochement(Progression, archives);
  if (TKELTable* lignes = DataModuleBDDCompta().TableLIGNE_ECRITURE(); lignes && lignes->Active()) KELBdd::RafraichirTables({lignes});
}

void TIntegrationDonneesWeb::SynchroniserMarquesRapprochement(IProgressionRecupEcrWeb& Progression, const std::string& Table,
                                                              const std::string& Code, const std::string& Marque,
                                                              const std::string& RequeteWeb) {
  std::set<std::pair<int32_t, int32_t>> locales;
  {
    const std::string requete = Format("SELECT %s, %s FROM %s WHERE (%s <> 0)", Code, Marque, Table, Marque);
    Progression.SetIntituleRapp("Synchronisation du rapprochement bancaire...");
    Progression.SetPositionBarreRapp(0);
    Progression.SetMaxBarreRapp(KELBdd::CompterNbEnregRequete("DB_D_COMPTA", requete));
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
    int position = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      // Keys hold the day only, so a mark that differs merely by its time is taken as already
      // present.
      if (!q->FieldByName(Marque).IsNull())
        locales.emplace(q->FieldByName(Code).AsInteger(), JourDonneesWeb(q->FieldByName(Marque).AsDateTime()));
      Progression.SetPositionBarreRapp(++position);
    }
  }
  Progression.SetIntituleRapp("Récupération du rapprochement bancaire...");
  Progression.SetPositionBarreRapp(0);
  Progression.SetMaxBarreRapp(KELBdd::CompterNbEnregRequete(Web(), RequeteWeb));
  auto web = KELBdd::CreerRequete(Web(), RequeteWeb);
  // Web lines of LIGNE_ECRITURE carry the dossier's code in LE_CODE_MDB, whereas the archived
  // lines are matched by the same HLE_CODE on both sides. A web line with LE_CODE_MDB = 40
  // therefore updates the dossier line with LE_CODE = 40.
  const std::string colonneWeb = Table == "LIGNE_ECRITURE" ? "LE_CODE_MDB" : Code;
  int position = 0;
  for (web->First(); !web->Eof(); web->Next()) {
    Progression.SetPositionBarreRapp(++position);
    TField& date = web->FieldByName(Marque);
    if (date.IsNull()) continue;
    const int32_t code = web->FieldByName(colonneWeb).AsInteger();
    if (locales.count({code, JourDonneesWeb(date.AsDateTime())})) continue;
    int a = 0, m = 0, j = 0;
    DecodeDate(date.AsDateTime(), a, m, j);
    // A line reconciled in the dossier keeps its own date; an empty mark may be held as 0 or as null.
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE %s SET %s = DATESERIAL(%d, %d, %d) WHERE ((%s = %d) AND ((%s = 0) OR (%s IS NULL)))",
                                              Table, Marque, a, m, j, Code, code, Marque, Marque));
  }
}

namespace {

// The statements attaching the lines reconciled on a statement's date to it, by reconciliation mode.
// Written with subqueries rather than joined updates, which not every engine of the dossier runs.
std::vector<std::string> RattachementsReleveWeb(int32_t Mode, int32_t RbqCode, int a, int m, int j, const std::string& Compte,
                                                bool Archives) {
  const std::string date = Format("DATESERIAL(%d, %d, %d)", a, m, j);
  const std::string compte = EntreGuillemetsDoubles(Compte);
  struct TCote {
    const char* Lignes;
    const char* Rapp;
    const char* Entete;
    const char* CodeEntete;
  };
  // Gives one statement for the current lines, plus one for the archived lines when Archives is
  // set. The two tables differ only in the names listed here.
  std::vector<TCote> cotes{{"LIGNE_ECRITURE", "LE_RAPP", "ECRITURE", "ECR_CODE"}};
  if (Archives) cotes.push_back({"HISTO_LIGNE_ECRITURE", "HLE_RAPP", "HISTO_ECRITURE", "HE_CODE"});
  std::vector<std::string> requetes;
  for (const TCote& c : cotes) {
    // The date is compared for equality with a whole day, which is also the form in which
    // SynchroniserMarquesRapprochement writes the marks.
    const std::string debut = Format("UPDATE %s SET RBQ_CODE = %d WHERE (%s = %s) AND ", c.Lignes, RbqCode, c.Rapp, date);
    if (Mode == 1) {
      // In this mode the value held as the statement's account is matched against the journal
      // code, so all lines of that journal's entries with the date are attached, whatever their
      // account.
      requetes.push_back(debut + Format("(%s IN (SELECT %s FROM %s WHERE JNL_CODE = %s))", c.CodeEntete, c.CodeEntete, c.Entete, compte));
    } else if (Mode == 0) {
      requetes.push_back(debut + Format("(CPT_CODE = %s)", compte));
    } else {
      // Treasury journals whose counterpart is the statement's account: their other accounts; the other
      // journals: that account.
      const std::string tresorerie = Format("((JOURNAL.JNL_CF0 = %s) AND (JOURNAL.JNL_NATURE = 3) AND (JOURNAL.JNL_TYPE = 'B'))", compte);
      // Left open on a final AND: each use below adds its own journal condition and closes the
      // parenthesis. Journals with JNL_NATURE = 0 are excluded from both.
      const std::string entetes = Format("SELECT %s.%s FROM %s INNER JOIN JOURNAL ON JOURNAL.JNL_CODE = %s.JNL_CODE WHERE "
                                         "(JOURNAL.JNL_NATURE <> 0) AND ",
                                         c.Entete, c.CodeEntete, c.Entete, c.Entete);
      // With account 512, an entry in a treasury journal whose JNL_CF0 is 512 gives its 401 and
      // 411 lines, while an entry in another journal gives its 512 line. COALESCE matters when
      // JNL_CF0 is NULL: the condition could then be NULL, NOT would leave it NULL, and the
      // journal would fall on neither side.
      requetes.push_back(debut + Format("(((CPT_CODE <> %s) AND (%s IN (%s%s))) OR ((CPT_CODE = %s) AND (%s IN (%sNOT COALESCE(%s, FALSE)))))",
                                        compte, c.CodeEntete, entetes, tresorerie, compte, c.CodeEntete, entetes, tresorerie));
    }
  }
  return requetes;
}

}  // namespace

void TIntegrationDonneesWeb::SynchroniserRelevesRapprochement(IProgressionRecupEcrWeb& Progression, bool Archives) {
  struct TReleve {
    std::string Compte;
    int32_t Jour;
  };
  std::vector<TReleve> locaux;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CPT_CODE, RBQ_DATE FROM RELEVE_BQ");
    for (q->First(); !q->Eof(); q->Next())
      locaux.push_back({q->FieldByName("JNL_CPT_CODE").AsString(), JourDonneesWeb(q->FieldByName("RBQ_DATE").AsDateTime())});
  }
  const std::string requete = "SELECT * FROM RELEVE_BQ WHERE RBQ_ENCOURS = 0";
  Progression.SetIntituleRapp("Récupération des relevés de rapprochement bancaire...");
  Progression.SetPositionBarreRapp(0);
  Progression.SetMaxBarreRapp(KELBdd::CompterNbEnregRequete(Web(), requete));
  auto web = KELBdd::CreerRequete(Web(), requete);
  std::unique_ptr<TKELTable> releves;
  const int32_t mode = ModeRapprochementBancaire();
  int position = 0;
  for (web->First(); !web->Eof(); web->Next()) {
    Progression.SetPositionBarreRapp(++position);
    const std::string compte = web->FieldByName("JNL_CPT_CODE").AsString();
    const TDateTime date = web->FieldByName("RBQ_DATE").AsDateTime();
    bool present = false;
    // A statement is recognised by its account and day, not by its code or balance. One already in
    // the dossier is left untouched, even if its balance differs on the web.
    for (const TReleve& r : locaux)
      if (r.Compte == compte && r.Jour == JourDonneesWeb(date)) present = true;
    if (present) continue;
    if (!releves) releves = KELBdd::CreerTable("DB_D_COMPTA", "RELEVE_BQ", "PrimaryKey");
    releves->Append();
    releves->FieldByName("JNL_CPT_CODE").SetAsString(compte);
    releves->FieldByName("RBQ_DATE").SetAsDateTime(date);
    releves->FieldByName("RBQ_SOLDE").SetAsFloat(web->FieldByName("RBQ_SOLDE").AsFloat());
    releves->Post();
    // The code is given on posting and read back at once, because the lines are attached to the
    // statement through it.
    const int32_t code = releves->FieldByName("RBQ_CODE").AsInteger();
    // Remembered so that a second web row for the same account and day is not added again in this
    // run.
    locaux.push_back({compte, JourDonneesWeb(date)});
    int a = 0, m = 0, j = 0;
    DecodeDate(date, a, m, j);
    for (const std::string& r : RattachementsReleveWeb(mode, code, a, m, j, compte, Archives)) KELBdd::ExecuterSQL("DB_D_COMPTA", r);
  }
}

// ---- Installation ---------------------------------------------------------------------------------------------

void InstallerIntegrationDonneesWeb() {
  // Starts from the services already in place and changes one of them, since DefinirServicesCompta
  // is given the whole set. Starting from an empty one would drop the others.
  TServicesCompta services = ServicesComptaEnCours();
  // A new object serves each call, so reports and error lists do not carry over from one dossier
  // or run to the next.
  services.IntegrerDonneesIVolta = [](bool ForcerIntegration) {
    TIntegrationDonneesWeb integration;
    integration.ForcerIntegration = ForcerIntegration;
    return integration.Executer();
  };
  DefinirServicesCompta(std::move(services));
  InstallerRecuperationCptKELBanque();
}

}  // namespace kel

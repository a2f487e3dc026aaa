// Balance and general-ledger agreement, the exercise result and the SIREN check (see U_ControleBalanceGL.h).
#include "dossier/U_ControleBalanceGL.h"

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "data/KELBdd.h"
#include "data/TKELDALException.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KelMessageDlg.h"

namespace kel {

namespace {

constexpr const char* AliasDossier = "DB_D_COMPTA";

// The four sums of BALANCE, and the ledger's two up to the end of N, in the server's and the files' forms.
constexpr const char* BalanceServeur =
    "SELECT SUM(CAST(BAL_DEB_N AS DECIMAL(18, 2))) AS DEB_N, SUM(CAST(BAL_CRE_N AS DECIMAL(18, 2))) AS CRE_N, "
    "SUM(CAST(BAL_DEB_NP1 AS DECIMAL(18, 2))) AS DEB_NP1, SUM(CAST(BAL_CRE_NP1 AS DECIMAL(18, 2))) AS CRE_NP1 "
    "FROM BALANCE";
constexpr const char* BalanceFichier =
    "SELECT SUM(INT(BAL_DEB_N * 100 + 0.5)) / 100 AS DEB_N, SUM(INT(BAL_CRE_N * 100 + 0.5)) / 100 AS CRE_N, "
    "SUM(INT(BAL_DEB_NP1 * 100 + 0.5)) / 100 AS DEB_NP1, SUM(INT(BAL_CRE_NP1 * 100 + 0.5)) /100 AS CRE_NP1 "
    "FROM BALANCE";
constexpr const char* GrandLivreServeur =
    "SELECT SUM(CAST(LE_DEB_PIV AS DECIMAL(18, 2))) AS DEB_N, SUM(CAST(LE_CRE_PIV AS DECIMAL(18, 2))) AS CRE_N "
    "FROM LIGNE_ECRITURE AS L INNER JOIN ECRITURE AS E ON E.ECR_CODE = L.ECR_CODE "
    "WHERE DATESERIAL(E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR) <= DATESERIAL(%d, %d, %d)";
constexpr const char* GrandLivreFichier =
    "SELECT SUM(INT(L.LE_DEB_PIV * 100 + 0.5)) / 100 AS DEB_N, SUM(INT(L.LE_CRE_PIV * 100 + 0.5)) / 100 AS CRE_N "
    "FROM LIGNE_ECRITURE AS L INNER JOIN ECRITURE AS E ON E.ECR_CODE = L.ECR_CODE "
    "WHERE DATESERIAL(E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR) <= DATESERIAL(%d, %d, %d)";

TKELDataBase& BaseDeLAlias(const std::string& Alias) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(Alias);
  if (base == nullptr) throw TKELDALException::CreateFmt("Base de données \"%s\" manquante !", Alias);
  return *base;
}

// The server form for a database on the dossier server (the open dossier's when it lives there); the file
// form for the engines of files. A private connection to a dossier held in files (the background control's)
// is also a file engine: it gets the file form, since a cast to DECIMAL(18, 2) rounds nothing there and the
// totals would then be compared unrounded.
bool FormeServeur(const TKELDataBase& Base) {
  if (Base.Moteur() == nullptr) return false;
  const std::string moteur = Base.Moteur()->NomMoteur();
  return moteur != "Jet" && moteur != "SQLite";
}

Currency Montant(TKELQuery& Requete, const char* Champ) {
  TField& champ = Requete.FieldByName(Champ);
  return champ.IsNull() ? Currency() : KELFormater::ArrondiMonnetaire(champ.AsCurrency());
}

TTotauxControleBalanceGL TotauxBalance(TKELDataBase& Base) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Base, FormeServeur(Base) ? BalanceServeur : BalanceFichier);
  requete->First();
  if (requete->Eof()) return {};
  return {Montant(*requete, "DEB_N"), Montant(*requete, "CRE_N"), Montant(*requete, "DEB_NP1"),
          Montant(*requete, "CRE_NP1")};
}

// FinN: the end of exercise N, read on the main thread (the context belongs to it).
TTotauxControleBalanceGL TotauxGrandLivre(TKELDataBase& Base, TDateTime FinN) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(FinN, annee, mois, jour);
  std::unique_ptr<TKELQuery> requete =
      KELBdd::CreerRequete(Base, Format(FormeServeur(Base) ? GrandLivreServeur : GrandLivreFichier, annee, mois, jour));
  requete->First();
  const Currency inutilise = Currency::DepuisEntier(-1);
  if (requete->Eof()) return {Currency(), Currency(), inutilise, inutilise};
  return {Montant(*requete, "DEB_N"), Montant(*requete, "CRE_N"), inutilise, inutilise};
}

TResultatControleBalanceGL Comparer(const TTotauxControleBalanceGL& GrandLivre,
                                    const TTotauxControleBalanceGL& Balance) {
  if (GrandLivre.DEB_N != GrandLivre.CRE_N) return trgbGLDesequilibre;
  if (Balance.DEB_N != Balance.CRE_N) return trbgBalanceDesequilibreeSurN;
  if (Balance.DEB_NP1 != Balance.CRE_NP1) return trbgBalanceDesequilibreeSurNp1;
  if (Balance.DEB_N == GrandLivre.DEB_N || Balance.CRE_N == GrandLivre.CRE_N) return trbgOK;
  return trbgBalanceEtGlDifferent;
}

// Nobody else works in the open dossier: the balance may be rebuilt.
bool SeulDansLeDossier() {
  return !TConnexionDossier::VerifierUtilisateursConnectes(false, true, CodeCabinetEnCours(), CodeDossierEnCours(),
                                                           false, true);
}

// The rebuild also makes the accounting module's exercise result stale.
void RecreerBalance() { TMajBalance().CreerBalance(); }

// ---- The background control ----------------------------------------------------------------------------------

// The running control: its thread, its database object (made and freed on the main thread) and what it
// found. Joined at the latest when the process ends, so that no thread is left running.
struct TControleEnFond {
  std::mutex Verrou;
  std::thread Thread;
  std::unique_ptr<TKELDataBase> Base;
  std::optional<TResultatControleBalanceGL> Resultat;
  ~TControleEnFond() {
    if (Thread.joinable()) Thread.join();
  }
};

TControleEnFond& ControleEnFond() {
  static TControleEnFond controle;
  return controle;
}

}  // namespace

// ---- KELControleBalanceGL -----------------------------------------------------------------------------------

TTotauxControleBalanceGL KELControleBalanceGL::ObtenirTotauxBalance(const std::string& Alias) {
  return TotauxBalance(BaseDeLAlias(Alias));
}

TTotauxControleBalanceGL KELControleBalanceGL::ObtenirTotauxGrandLivre(const std::string& Alias) {
  return TotauxGrandLivre(BaseDeLAlias(Alias), FinExercice());
}

bool KELControleBalanceGL::EstBalanceEquilibree() {
  const TTotauxControleBalanceGL b = ObtenirTotauxBalance(AliasDossier);
  return (b.DEB_N - b.CRE_N) + (b.DEB_NP1 - b.CRE_NP1) == Currency();
}

bool KELControleBalanceGL::EstGLEquilibre() {
  const TTotauxControleBalanceGL g = ObtenirTotauxGrandLivre(AliasDossier);
  return g.DEB_N == g.CRE_N;
}

TResultatControleBalanceGL KELControleBalanceGL::ControlerSoldeBalanceEtGL(const std::string& DataBase) {
  const TTotauxControleBalanceGL grandLivre = ObtenirTotauxGrandLivre(DataBase);
  return Comparer(grandLivre, ObtenirTotauxBalance(DataBase));
}

bool KELControleBalanceGL::CorrigerDesequilibre() {
  const TTotauxControleBalanceGL grandLivre = ObtenirTotauxGrandLivre(AliasDossier);
  TTotauxControleBalanceGL balance = ObtenirTotauxBalance(AliasDossier);
  if (grandLivre.DEB_N != grandLivre.CRE_N) {
    KelMessageDlg::Afficher(
        "Votre grand-livre n'est pas équilibré. Veuillez lancer une analyse afin de corriger le déséquilibre.", mtError,
        mbOKSeul);
    return false;
  }
  const auto desequilibree = [](const TTotauxControleBalanceGL& b) {
    return b.DEB_N != b.CRE_N || b.DEB_NP1 != b.CRE_NP1;
  };
  if (desequilibree(balance)) {
    bool corrigee = false;
    if (SeulDansLeDossier()) {
      RecreerBalance();
      balance = ObtenirTotauxBalance(AliasDossier);
      corrigee = !desequilibree(balance);
    }
    if (!corrigee) {
      KelMessageDlg::Afficher(
          "Votre balance n'est pas équilibrée. Veuillez lancer une analyse afin de corriger le déséquilibre.", mtError,
          mbOKSeul);
      return false;
    }
  }
  // Compared with the totals first read, as the rebuild above only balanced the balance.
  if (balance.DEB_N == grandLivre.DEB_N || balance.CRE_N == grandLivre.CRE_N) return true;
  if (SeulDansLeDossier()) {
    RecreerBalance();
    const TTotauxControleBalanceGL g = ObtenirTotauxGrandLivre(AliasDossier);
    const TTotauxControleBalanceGL b = ObtenirTotauxBalance(AliasDossier);
    if (b.DEB_N == g.DEB_N && b.CRE_N == g.CRE_N) return true;
  }
  KelMessageDlg::Afficher(
      "Il existe une différence entre la balance et le grand livre. Veuillez lancer une analyse afin de corriger le "
      "déséquilibre.",
      mtError, mbOKSeul);
  return false;
}

std::string KELControleBalanceGL::ObtenirTexteErreur(TResultatControleBalanceGL Resultat) {
  switch (Resultat) {
    case trbgOK: return "Balance et Grand-Livre équilibré";
    case trbgBalanceDesequilibreeSurN: return "La balance est déséquilibrée sur N";
    case trbgBalanceDesequilibreeSurNp1: return "La balance est déséquilibrée sur N+1";
    case trgbGLDesequilibre: return "Le Grand-Livre est déséquilibré";
    case trbgBalanceEtGlDifferent: return "Le solde de balance est différent de celui du Grand-Livre";
    case trbgBalancePublieeDifferent: return "Balance de la base publiée différente de celle de KEL Compta";
    case trbgGLPublieDifferent: return "Grand-Livre de la base publiée différent de celui de KEL Compta";
  }
  return "";
}

void KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule() {
  if (!DataModuleBDDCompta().DesequilibreBalanceOuverture) return;
  // One control at a time: the running one (and its correction) ends before the dossier is read again.
  AttendreControle();

  // Everything the thread needs from the context and the registry is read here, on the main thread.
  auto base = std::make_unique<TKELDataBase>();
  const std::string alias = AliasConnexionThread("DB_THREAD_CTRL_EQUILIBRE");
  base->SetName(alias);
  base->SetDatabaseName(alias);
  base->CreerMoteur(TypeMoteurDossier());
  std::string motDePasse;
  if (TKELDataBase* dossier = TKELDataBase::ChercherDataBase(AliasDossier))
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(dossier->Moteur())) motDePasse = jet->MotDePasse();
  const std::string fichier = RepDossierCompta() + "/D_COMPTA.MDB";
  const std::string cabinet = CodeCabinetEnCours();
  const std::string codeDossier = CodeDossierEnCours();
  const TDateTime finN = FinExercice();

  TControleEnFond& controle = ControleEnFond();
  std::lock_guard<std::mutex> garde(controle.Verrou);
  controle.Base = std::move(base);
  controle.Resultat.reset();
  controle.Thread = std::thread([&controle, base = controle.Base.get(), fichier, motDePasse, cabinet, codeDossier,
                                 finN] {
    std::optional<TResultatControleBalanceGL> resultat;
    try {
      InitBDD(base, fichier, false, motDePasse, cabinet, codeDossier);
      const TTotauxControleBalanceGL grandLivre = TotauxGrandLivre(*base, finN);
      resultat = Comparer(grandLivre, TotauxBalance(*base));
    } catch (const std::exception& e) {
      KELLog::Signaler("Contrôle balance/GL (En cours d'exécution) : " + MessageException(e));
    }
    try {
      base->Close();
    } catch (const std::exception& e) {
      KELLog::Ecrire("KELControleBalanceGL.ControlerSoldeBalanceEtGLSortiModule", MessageException(e));
    }
    if (resultat && *resultat != trbgOK)
      TErreurInattendue::EnvoyerInformation("Contrôle balance/GL (En cours d'exécution) : " +
                                            ObtenirTexteErreur(*resultat));
    std::lock_guard<std::mutex> verrou(controle.Verrou);
    controle.Resultat = resultat;
  });
}

void KELControleBalanceGL::AttendreControle() {
  TControleEnFond& controle = ControleEnFond();
  std::thread thread;
  {
    std::lock_guard<std::mutex> garde(controle.Verrou);
    thread = std::move(controle.Thread);
  }
  if (thread.joinable()) thread.join();
  std::unique_ptr<TKELDataBase> base;
  std::optional<TResultatControleBalanceGL> resultat;
  {
    std::lock_guard<std::mutex> garde(controle.Verrou);
    base = std::move(controle.Base);
    resultat = std::exchange(controle.Resultat, std::nullopt);
  }
  // Freed here, on the main thread that made it; the thread closed its connection.
  base.reset();
  if (!resultat || *resultat == trbgOK || !DataModuleBDDCompta().DossierOuvert()) return;
  try {
    CorrigerDesequilibre();
  } catch (const std::exception& e) {
    KELLog::Signaler("Contrôle balance/GL : " + NomClasseException(e) + " : " + MessageException(e));
  }
}

bool KELControleBalanceGL::ControleEnCours() {
  TControleEnFond& controle = ControleEnFond();
  std::lock_guard<std::mutex> garde(controle.Verrou);
  return controle.Base != nullptr;
}

// ---- Exercise result ----------------------------------------------------------------------------------------

Currency ResultatExercice(bool Revision) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  const bool revision = Revision && EstSituationIntermediaire();
  if (compta.ResultatAJour && compta.ResultatRevision == revision) return compta.DernierResultat;
  const std::string suffixe = revision ? "_REV" : "";
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasDossier, Format("SELECT SUM(BAL_DEB_N%s - BAL_CRE_N%s) AS SOLDE FROM BALANCE WHERE (CPT_CODE LIKE \"6*\") "
                           "OR (CPT_CODE LIKE \"7*\") OR (CPT_CODE LIKE \"8*\")",
                           suffixe, suffixe));
  requete->First();
  const TField* solde = requete->Eof() ? nullptr : &requete->FieldByName("SOLDE");
  compta.DernierResultat = solde == nullptr || solde->IsNull() ? Currency() : solde->AsCurrency();
  compta.ResultatRevision = revision;
  compta.ResultatAJour = true;
  return compta.DernierResultat;
}

// ---- SIREN --------------------------------------------------------------------------------------------------

bool KELVerificationSignaletique::SirenIDSP(const std::string& CodeCabinet, const std::string& CodeDossier) {
  std::string siren;
  if (DossierOuvert() && CodeCabinet == CodeCabinetEnCours() && CodeDossier == CodeDossierEnCours()) {
    siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
  } else {
    const KELValSQL& sql = KELValSQLJet::Instance();
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_SIREN FROM DOSSIER WHERE (CAB_CODE = " + sql.Texte(CodeCabinet) +
                           ") AND (DOS_CODE = " + sql.Texte(CodeDossier) + ")");
    requete->First();
    if (!requete->Eof()) siren = requete->FieldByName("DOS_SIREN").AsString();
  }
  for (const char c : siren)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

}  // namespace kel

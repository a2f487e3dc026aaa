// Balance and general-ledger agreement, the exercise result and the SIREN check (see U_ControleBalanceGL.h).
#include "dossier/U_ControleBalanceGL.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/TKELDALException.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

using outils_dossier::AliasDossier;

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

// The server form for a database on the dossier server (the open dossier's when it lives there); the file
// form for the engines of files. A private connection to a dossier held in files (the background control's)
// is also a file engine: it gets the file form, since a cast to DECIMAL(18, 2) rounds nothing there and the
// totals would then be compared unrounded.
bool FormeServeur(const TKELDataBase& Base) {
  if (Base.Moteur() == nullptr) return false;
  const std::string moteur = Base.Moteur()->NomMoteur();
  return moteur != "Jet" && moteur != "SQLite";
}

Currency MontantArrondi(TKELQuery& Requete, const char* Champ) {
  TField& champ = Requete.FieldByName(Champ);
  return champ.IsNull() ? Currency() : KELFormater::ArrondiMonnetaire(champ.AsCurrency());
}

TTotauxControleBalanceGL TotauxBalance(TKELDataBase& Base) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Base, FormeServeur(Base) ? BalanceServeur : BalanceFichier);
  requete->First();
  if (requete->Eof()) return {};
  return {MontantArrondi(*requete, "DEB_N"), MontantArrondi(*requete, "CRE_N"), MontantArrondi(*requete, "DEB_NP1"),
          MontantArrondi(*requete, "CRE_NP1")};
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
  return {MontantArrondi(*requete, "DEB_N"), MontantArrondi(*requete, "CRE_N"), inutilise, inutilise};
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

// The rebuild also makes the accounting module's exercise result stale. Said in the report of a run without
// operator, as every repair of the dossier is.
void RecreerBalance() {
  TMajBalance().CreerBalance();
  KelMessageDlg::Afficher("La balance a été recalculée à partir des écritures.", mtInformation, mbOKSeul);
}

// The waiting account, and the label of the line that balances an entry: those the interchange import gives
// an entry that does not balance, so that such lines are found in one place whatever made them.
constexpr const char* CompteAttente = "471";
constexpr const char* LibelleReequilibrage = "Rééquilibrage d'écriture";

void CreerCompteAttenteSiAbsent() {
  TKELTable& compte = *DataModuleBDDCompta().TableCOMPTE();
  if (compte.FindKey({Variant(std::string(CompteAttente))})) return;
  try {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(CompteAttente);
    compte.FieldByName("CPT_CATEG").SetAsString(std::string(1, TypeCompte(CompteAttente)));
    compte.FieldByName("CPT_LETTRABLE").SetAsString("N");
    compte.FieldByName("CPT_LIB").SetAsString("Compte d'attente");
    compte.FieldByName("CPT_COL").SetAsBoolean(false);
    KELBdd::ValiderEnreg(compte);
  } catch (...) {
    compte.Cancel();
    throw;
  }
}

// Entries whose lines do not balance, which no posting leaves but an update cut short does (a run killed, or
// stopped by a full disk, between two lines of an entry): each gets one more line on the waiting account for
// its gap, on the day of its last line, so that no amount already stored is lost and the gap shows on that
// account. One information message lists them. Returns how many entries were completed.
int32_t EquilibrerEcrituresIncompletes() {
  struct TEcart {
    int32_t Code, Annee, Mois, Jour, Ordre;
    std::string Journal;
    Currency Pivot, Origine;  // debit minus credit
  };
  std::vector<TEcart> ecarts;
  {
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
        AliasDossier,
        "SELECT E.ECR_CODE, E.ECR_ANNEE, E.ECR_MOIS, E.JNL_CODE, SUM(L.LE_DEB_PIV) AS DEB_PIV, SUM(L.LE_CRE_PIV) AS "
        "CRE_PIV, SUM(L.LE_DEB_ORG) AS DEB_ORG, SUM(L.LE_CRE_ORG) AS CRE_ORG, MAX(L.LE_JOUR) AS JOUR, "
        "MAX(L.LE_ORDRE) AS ORDRE FROM ECRITURE AS E INNER JOIN LIGNE_ECRITURE AS L ON E.ECR_CODE = L.ECR_CODE "
        "GROUP BY E.ECR_CODE, E.ECR_ANNEE, E.ECR_MOIS, E.JNL_CODE ORDER BY E.ECR_CODE");
    for (requete->First(); !requete->Eof(); requete->Next()) {
      TKELQuery& q = *requete;
      const Currency pivot = MontantArrondi(q, "DEB_PIV") - MontantArrondi(q, "CRE_PIV");
      const Currency origine = MontantArrondi(q, "DEB_ORG") - MontantArrondi(q, "CRE_ORG");
      if (pivot == Currency() && origine == Currency()) continue;
      const TField& ordre = q.FieldByName("ORDRE");
      ecarts.push_back({q.FieldByName("ECR_CODE").AsInteger(), q.FieldByName("ECR_ANNEE").AsInteger(),
                        q.FieldByName("ECR_MOIS").AsInteger(), q.FieldByName("JOUR").AsInteger(),
                        ordre.IsNull() ? 0 : ordre.AsInteger(), q.FieldByName("JNL_CODE").AsString(), pivot,
                        origine});
    }
  }
  if (ecarts.empty()) return 0;

  CreerCompteAttenteSiAbsent();
  const KELValSQL& sql = KELValSQLJet::Instance();
  // Debit minus credit as the two amounts of the line that cancels it.
  const auto cotes = [](Currency Ecart) {
    return Ecart > Currency() ? std::pair{Currency(), Ecart} : std::pair{-Ecart, Currency()};
  };
  std::string compteRendu = Format("%d écriture(s) déséquilibrée(s) complétée(s) par une ligne \"%s\" sur le "
                                   "compte %s :",
                                   static_cast<int32_t>(ecarts.size()), LibelleReequilibrage, CompteAttente);
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), false);
    for (const TEcart& e : ecarts) {
      const auto [debitPivot, creditPivot] = cotes(e.Pivot);
      const auto [debitOrigine, creditOrigine] = cotes(e.Origine);
      KELBdd::ExecuterSQL(
          AliasDossier,
          Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                 "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES (%d, %d, %d, %s, %s, %s, %s, %s, %s, 1)",
                 e.Code, e.Ordre + 1, std::max(e.Jour, 1), sql.Texte(CompteAttente), sql.Texte(LibelleReequilibrage),
                 KELValSQL::Monnaie(debitOrigine), KELValSQL::Monnaie(creditOrigine), KELValSQL::Monnaie(debitPivot),
                 KELValSQL::Monnaie(creditPivot)));
      compteRendu += Format("\r\n- écriture n°%d du journal \"%s\" de %2.2d/%d : %s au %s", e.Code, e.Journal, e.Mois,
                            e.Annee, KELFormater::Nombre(e.Pivot > Currency() ? e.Pivot : -e.Pivot, ktcMonnetaire),
                            e.Pivot > Currency() ? "crédit" : "débit");
    }
    bloc.Terminer();
  }
  if (TKELTable* lignes = DataModuleBDDCompta().TableLIGNE_ECRITURE()) KELBdd::RafraichirTables({lignes});
  KelMessageDlg::Afficher(compteRendu, mtInformation, mbOKSeul);
  return static_cast<int32_t>(ecarts.size());
}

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
  return TotauxBalance(KELBdd::ObtenirBase(Alias));
}

TTotauxControleBalanceGL KELControleBalanceGL::ObtenirTotauxGrandLivre(const std::string& Alias) {
  return TotauxGrandLivre(KELBdd::ObtenirBase(Alias), FinExercice());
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
  TTotauxControleBalanceGL grandLivre = ObtenirTotauxGrandLivre(AliasDossier);
  TTotauxControleBalanceGL balance = ObtenirTotauxBalance(AliasDossier);
  const auto desequilibree = [](const TTotauxControleBalanceGL& b) {
    return b.DEB_N != b.CRE_N || b.DEB_NP1 != b.CRE_NP1;
  };
  // An unbalanced ledger, or a balance that is (its rebuild would carry the gap of an entry of N+1 over),
  // can only come from an entry left incomplete: completed first, when nobody else works in the dossier, so
  // that the checks below find what the entries now say.
  if ((grandLivre.DEB_N != grandLivre.CRE_N || desequilibree(balance)) && SeulDansLeDossier() &&
      EquilibrerEcrituresIncompletes() > 0)
    grandLivre = ObtenirTotauxGrandLivre(AliasDossier);
  if (grandLivre.DEB_N != grandLivre.CRE_N) {
    KelMessageDlg::Afficher(
        "Votre grand-livre n'est pas équilibré. Veuillez lancer une analyse afin de corriger le déséquilibre.", mtError,
        mbOKSeul);
    return false;
  }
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

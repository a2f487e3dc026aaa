// Where a dossier lives (see the header).
#include "dossier/DossiersSQL.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "data/KELBdd.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

using dal::Joindre;

TKELDataBase& BaseCommun() { return DataModuleBDDCommun().DatabaseC_COMMUN(); }

// The file name upper-cased, ".MDB" added when it has no extension.
std::string NomNormalise(const std::string& Fichier) {
  std::string nom = UpperCase(dal::ExtraireNomFichier(Fichier));
  if (nom.find('.') == std::string::npos) nom += ".MDB";
  return nom;
}

bool EstBaseDossierCompta(const std::string& Nom) {
  return Nom == "D_COMPTA.MDB" || Nom == "D_IMMO.MDB" || Nom == "D_REVISION.MDB";
}

// The environment chosen by "/CONFIG:" has its commons on a MySQL server.
bool EnvironnementCommunsSQL() {
  if (!KELParametre::Existe("/CONFIG:")) return false;
  try {
    const TKELEnvironnement env = TEnvironnementKEL::GetInstance().RecupererEnvironnement(KELParametre::Lire("/CONFIG:", ':'));
    return !Trim(env.SrvSQLCommuns).empty() && TKELDataBase::ObtenirTypeMoteur(env.SrvSQLCommuns).Genre() == gmMySQL;
  } catch (const EGestion&) {
    return false;
  }
}


// The end of the commons' synchronisation block never hides the error that ended its statements.
void FinirBlocCommun(TKELDataBase& Commun) {
  try {
    Commun.FinBlocSynchronisation();
  } catch (const std::exception& e) {
    KELLog::Ecrire("MarquerDossierMigre", MessageException(e));
  }
}

}  // namespace

std::unique_ptr<TKELDataBase> ConnexionServeurDossiers() {
  const std::string adresse = Trim(ParametrageCommun().AdrSrvDossiers);
  std::unique_ptr<TKELDataBase> base = std::make_unique<TKELDataBase>();
  base->CreerMoteur(TTypeMoteurKEL::MySQL());
  TConfigurationMoteur config;
  ConfigurerServeurMySQL(config, adresse);
  base->Moteur()->Configurer(config);
  return base;
}

namespace {

// Where the commons really are, whatever program runs: the payroll alone answers "not on SQL" to its own
// features, but an accounting it opens (or looks for) is still held where the commons put it.
bool CommunsReellementSurSQL() {
  TKELDataBase& commun = BaseCommun();
  if (commun.Moteur() != nullptr) return MoteurEstSQL(commun);
  const std::string adresse = ParametrageCommun().AdrSrvDonnees;
  if (Trim(adresse).empty()) return EnvironnementCommunsSQL();
  return TKELDataBase::ObtenirTypeMoteur(adresse).Genre() == gmMySQL;
}

}  // namespace

bool CommunsSurSQL() {
  if (AppliEnCours() == TAppli{aPaie}) return false;
  return CommunsReellementSurSQL();
}

bool MoteurEstSQL(TKELDataBase& Base) {
  TKELDAL* moteur = Base.Moteur();
  if (moteur == nullptr) throw EGestion("Le moteur de la base de donnée sélectionné n'est pas initialisé !");
  if (dynamic_cast<TKELMoteurMySQL*>(moteur) != nullptr) return true;
  if (auto* service = dynamic_cast<IKELMoteurWebService*>(moteur))
    return Base.Connected() && service->GetBaseMySQL();
  return false;
}

bool DossierExisteSurServeur(const std::string& CodeDossier) {
  if (!CommunsReellementSurSQL() || Trim(ParametrageCommun().AdrSrvDossiers).empty()) return false;
  if (CodeDossier.empty()) {
    if (!DossierOuvert()) throw EGestion("La récupération du moteur est impossible lorsque le dossier est fermé !");
    return MoteurEstSQL(DataModuleBDDCompta().DatabaseD_COMPTA());
  }
  TKELDataBase& commun = BaseCommun();
  if (commun.Moteur() != nullptr && commun.Moteur()->NomMoteur() == "WS")
    return commun.Moteur()->BaseDeDonneesExiste(
        NomBaseMoteur(commun.Moteur(), "D_COMPTA.MDB", CodeCabinetEnCours(), CodeDossier));
  std::unique_ptr<TKELDataBase> serveur = ConnexionServeurDossiers();
  return serveur->Moteur()->BaseDeDonneesExiste(
      NomBaseMoteur(serveur->Moteur(), "D_COMPTA.MDB", CodeCabinetEnCours(), CodeDossier));
}

bool PaieSurServeur() { return false; }

bool BaseDossierSurServeur(const std::string& Fichier, const std::string& CodeDossier) {
  if (EstBaseDossierCompta(NomNormalise(Fichier))) return DossierExisteSurServeur(CodeDossier);
  return PaieSurServeur();
}

std::string CheminBaseFichier(const std::string& Fichier, const std::string& CodeCabinet,
                              const std::string& CodeDossier) {
  const std::string nom = NomNormalise(Fichier);
  const TParametrageCommun& p = ParametrageCommun();
  const std::string repertoire = NomRepertoireDossier(CodeCabinet, CodeDossier);
  if (EstBaseDossierCompta(nom)) return Joindre(Joindre(p.RepCompta, repertoire), nom);
  if (nom == "C_PAIEVR.MDB" || nom == "C_GRVR.DB" || nom == "C_PLAQVR.DB")
    return Joindre(RepertoireAppDataUtilisateur(false), nom);
  if (nom.starts_with("C_")) return Joindre(p.RepCommun, nom);
  if (nom == "D_DSN.MDB" || nom.starts_with("D_PAIE")) return Joindre(Joindre(p.RepPaie, repertoire), nom);
  throw Exception(Format("Impossible d'identifier le chemin de la base de données \"%s\" !", Fichier));
}

bool BaseExiste(const std::string& Fichier, const std::string& CodeCabinet, const std::string& CodeDossier) {
  const std::string nom = NomNormalise(Fichier);
  const auto fichierPresent = [&] { return KELFichier::Existe(CheminBaseFichier(nom, CodeCabinet, CodeDossier)); };
  if (nom == "C_PAIEVR.MDB" || nom == "C_GRVR.DB" || nom == "C_PLAQVR.DB") return fichierPresent();
  TKELDataBase& commun = BaseCommun();
  const bool service = commun.Moteur() != nullptr && commun.Moteur()->NomMoteur() == "WS";
  if (nom.starts_with("C_") || service) {
    if (commun.Moteur() == nullptr || commun.Moteur()->NomMoteur() == "Jet") return fichierPresent();
    return commun.Moteur()->BaseDeDonneesExiste(NomBaseMoteur(commun.Moteur(), nom, CodeCabinet, CodeDossier));
  }
  if (!CommunsReellementSurSQL()) return fichierPresent();
  if (EstBaseDossierCompta(nom)) return DossierExisteSurServeur(CodeDossier) || fichierPresent();
  return PaieSurServeur() || fichierPresent();
}

TTypeMoteurKEL TypeMoteurDossier(const std::string& CodeDossier, const TAppli& Appli) {
  const TTypeMoteurKEL type = TKELDataBase::ObtenirTypeMoteur(ParametrageCommun().AdrSrvDossiers);
  if (type.Genre() != gmMySQL) return type;
  const TAppli& applis = Appli.empty() ? AppliEnCours() : Appli;
  const TParametrageCommun& p = ParametrageCommun();
  const std::string repertoire = NomRepertoireDossier(CodeCabinetEnCours(), CodeDossier);
  std::string reference;
  if (applis.count(aCompta) != 0) {
    reference = Joindre(Joindre(p.RepCompta, repertoire), "D_COMPTA.MDB");
  } else if (applis.count(aPaie) != 0) {
    TStringList fichiers;
    KELFichier::Chercher(Joindre(p.RepPaie, repertoire), "D_PAIE*.MDB", fichiers);
    std::sort(fichiers.begin(), fichiers.end());
    if (!fichiers.empty()) reference = Joindre(Joindre(p.RepPaie, repertoire), dal::ExtraireNomFichier(fichiers.back()));
  } else {
    throw EGestion("Impossible d'identifier le type de moteur à utiliser !");
  }
  if (!reference.empty() && BaseExiste(reference, CodeCabinetEnCours(), CodeDossier) &&
      !BaseDossierSurServeur(reference, CodeDossier))
    return TTypeMoteurKEL::Jet();
  return TTypeMoteurKEL::MySQL();
}

bool NomSchemaSQLValide(const std::string& Nom) {
  return !Nom.empty() && std::all_of(Nom.begin(), Nom.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

void SupprimerSchemaDossier(const std::string& CodeDossier) {
  std::unique_ptr<TKELDataBase> serveur = ConnexionServeurDossiers();
  const std::string schema = NomBaseMoteur(serveur->Moteur(), "D_COMPTA", CodeCabinetEnCours(), CodeDossier);
  if (!NomSchemaSQLValide(schema)) throw EGestion(Format("Nom de base de données \"%s\" incorrect !", schema));
  dynamic_cast<TKELMoteurMySQL&>(*serveur->Moteur()).MySQLDataBase().Executer("DROP DATABASE IF EXISTS `" + schema + "`;");
}

std::string CheminRapportCreationSQL(const std::string& CodeDossier) {
  return Joindre(KELChemin::GetCheminTempUtilisateur(), CodeDossier + "-" + "RapportMigration.log");
}

void CreerDossierSQL(const std::string& CodeDossier) {
  const std::string chemin = CheminRapportCreationSQL(CodeDossier);
  std::ofstream rapport(chemin, std::ios::binary | std::ios::trunc);
  const auto ligne = [&](const std::string& Texte) { rapport << Texte << "\r\n"; };
  ligne("Création du dossier SQL le " + DateTimeToStr(Now()) + " par le collaborateur " + CodeCollaborateur());
  ligne("Application en cours : " + KELSysteme::ObtenirNomExecutable());
  const std::string parametres = Trim(KELParametre::ObtenirChaineMasquee());
  if (!parametres.empty()) ligne("Chaine de paramètre passée :" + parametres);
  ligne(std::string(37, '-'));
  ligne("Exception levé en cours de processus :");
  try {
    std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
    if (!connexion) throw EGestion("Impossible de dialoguer avec Praxova !");
    const TCompteSysteme compte = CompteSystemeSQL();
    if (!connexion->ConnectMaintenance(compte.Utilisateur, compte.MotDePasse, ParametrageCommun().AdrSrvDossiers))
      throw EGestion("Erreur connexion Quib : " + connexion->MessageErreurComplet());
    const std::string base = NomBaseMoteur(BaseCommun().Moteur(), "D_COMPTA", CodeCabinetEnCours(), CodeDossier);
    if (!NomSchemaSQLValide(base)) throw EGestion(Format("Nom de base de données \"%s\" incorrect !", base));
    if (!connexion->CreerBaseDeDonneesSQL(base, Joindre(RepertoireBase(), "compta.ini"),
                                          Joindre(RepertoireBase(), "compta.sql")))
      throw EGestion("Erreur de création de dossier : " + connexion->MessageErreurComplet());
    MarquerDossierMigre(CodeCabinetEnCours(), CodeDossier);
  } catch (const std::exception& e) {
    ligne("Exception levée : " + MessageException(e));
  }
  ligne(std::string(36, '-'));
  ligne("Les 30 dernières lignes du tracés : ");
  TStringList trace;
  KELLog::RetournerFinTracer(trace, 30);
  for (const std::string& l : trace) ligne(l);
  ligne(std::string(36, '-'));
  ligne("Fin du tracé");
  rapport.close();
  if (!KELFichier::Existe(ParametrageCommun().RepCommun + "/RapportMigrationDossier.kel")) {
    std::error_code ec;
    std::filesystem::remove(chemin, ec);
  }
}

void MarquerDossierMigre(const std::string& CodeCabinet, const std::string& CodeDossier) {
  if (!DossierExisteSurServeur(CodeDossier)) return;
  TKELDataBase& commun = BaseCommun();
  commun.DebutBlocSynchronisation(Joindre(ParametrageCommun().RepCommun, "C_COMMUN.MDB"), "", RepertoireBase(),
                                  "DB_C_COMMUN.STRUCT");
  try {
    const KELValSQL& sql = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_MIGRE = TRUE WHERE (CAB_CODE = " + sql.Texte(CodeCabinet) +
                                           ") AND (DOS_CODE = " + sql.Texte(CodeDossier) + ")");
  } catch (...) {
    FinirBlocCommun(commun);
    throw;
  }
  FinirBlocCommun(commun);
}

}  // namespace kel

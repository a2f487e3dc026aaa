// The procedural data API: database objects and connections, MySQL database creation, web dossier
// sessions, statement files, Jet column lengths and host:port texts.
#include "data/KELBdd.h"


#include "data/KELBddJet.h"
#include "data/KELDALOutils.h"
#include "data/TKELDataSet.h"
#include "data/TMoteurDAO.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// The rows of a SELECT or SHOW run on Base, on the first row (the opening connects Base).
std::unique_ptr<TKELQuery> OuvrirRequete(TKELDataBase& Base, const std::string& Requete) {
  return KELBdd::CreerRequete(Base, Requete, true);
}

// The structure file of a server or service connection: the given name, else "DB_<name>.STRUCT".
std::string FichierStructConnexion(const std::string& NomFicStruct, const std::string& NomConnexion) {
  return NomFicStruct.empty() ? Format("DB_%s.STRUCT", NomConnexion) : NomFicStruct;
}

// The name of a database to create, lower-cased. It goes between back quotes into a statement that the
// engine still rewrites as Jet SQL, and that rewriting knows nothing of back quotes: only letters, digits and
// "_" can pass through both unchanged, so anything else is refused rather than escaped.
std::string NomBaseACreer(const std::string& Base) {
  const std::string nom = LowerCase(Base);
  bool valide = !nom.empty();
  for (const char c : nom) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) valide = false;
  }
  if (!valide) throw TKELDALException::CreateFmt("Nom de base de données \"%s\" incorrect !", Base);
  return nom;
}

}  // namespace

// ---- Database objects ------------------------------------------------------------------------------------

std::unique_ptr<TKELDataBase> KELBdd::CreerConnexion(const std::string& DataBase, const std::string& Nom,
                                                     bool Ouvrir, const std::string& Mdp,
                                                     const std::string& RepFichStruct, const std::string& FichStruct,
                                                     const std::string& Utilisateur) {
  auto base = std::make_unique<TKELDataBase>();
  base->SetDatabaseName(Nom);
  base->SetRepertoireStructure(RepFichStruct);
  if (!FichStruct.empty()) {
    base->SetNomFichierStruct(FichStruct);
  } else {
    const std::string fichier = dal::ExtraireNomFichier(DataBase);
    base->SetNomFichierStruct("DB_" + fichier.substr(0, fichier.find('.')));
  }
  base->CreerMoteur(TKELDataBase::ObtenirTypeMoteur(DataBase), DataBase, Mdp, Nom, "", Utilisateur);
  KELLog::Ecrire("CreerDataBase", "\n" + DataBase);
  if (Ouvrir) {
    base->Open();
    KELLog::Ecrire("CreerDataBase", "Base ouverte");
  }
  return base;
}

std::unique_ptr<TKELDataBase> KELBdd::CreerConnexionMariaDB(const std::string& NomConnexion,
                                                            const std::string& HostConnexion,
                                                            const std::string& PortConnexion,
                                                            const std::string& UtilConnexion,
                                                            const std::string& MdpConnexion,
                                                            const std::string& RepBase,
                                                            const std::string& NomFicStruct, bool Connecter) {
  const int32_t port = KELChaine::ConvertirEnEntier(PortConnexion, true);
  auto base = std::make_unique<TKELDataBase>();
  base->SetRepertoireStructure(RepBase);
  base->CreerMoteur(TTypeMoteurKEL::MySQL(), HostConnexion, MdpConnexion, NomConnexion, "", UtilConnexion);
  // CreerMoteur derives the schema from a location; a connection names it exactly, with its port, so the
  // engine is configured again with the whole exact set.
  TConfigurationMoteur exacte;
  exacte.MotDePasse = MdpConnexion;
  exacte.Serveur = HostConnexion;
  exacte.Port = port;
  exacte.NomBase = NomConnexion;
  exacte.Utilisateur = UtilConnexion;
  base->Moteur()->Configurer(exacte);
  base->SetNomFichierStruct(FichierStructConnexion(NomFicStruct, NomConnexion));
  if (Connecter) base->SetConnected(true);
  return base;
}

std::unique_ptr<TKELDataBase> KELBdd::CreerConnexionWebService(const std::string& UrlConnexion,
                                                               const std::string& NomConnexion,
                                                               const std::string& RepBase,
                                                               const std::string& NomFicStruct, bool Connecter) {
  auto base = std::make_unique<TKELDataBase>();
  base->SetRepertoireStructure(RepBase);
  base->CreerMoteur(TTypeMoteurKEL::WebService(), UrlConnexion, "", NomConnexion);
  TConfigurationMoteur exacte;
  exacte.Url = UrlConnexion;
  exacte.NomBase = NomConnexion;
  base->Moteur()->Configurer(exacte);
  if (auto* distant = dynamic_cast<IKELTimeOutWebService*>(base->Moteur())) distant->SetTimeOut(tmLong);
  base->SetNomFichierStruct(FichierStructConnexion(NomFicStruct, NomConnexion));
  if (Connecter) base->SetConnected(true);
  return base;
}

TKELDataBase& KELBdd::ObtenirDataBase(const std::string& Base) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(Base);
  if (base == nullptr) throw TKELDALException::CreateFmt("Base de données \"%s\" manquante !", Base);
  if (base->Moteur() == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur d'attribué pour %s !", base->Name());
  }
  if (base->Moteur()->NomMoteur() != "Jet") throw TKELDALException("Moteur ne correspond pas à un moteur Jet !");
  return *base;
}

TKELDataBase& KELBdd::ObtenirBase(const std::string& Base) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(Base);
  if (base == nullptr) throw TKELDALException::CreateFmt("Base de données \"%s\" manquante !", Base);
  return *base;
}

// ---- MySQL database creation --------------------------------------------------------------------------------

std::string KELBdd::CreerBase(TKELDataBase& PourCreation, TKELDataBase* Destination, const std::string& Base,
                              const std::string& FichierSQL) {
  std::string erreurs;
  ExecuterSQL(PourCreation, Format("CREATE DATABASE `%s` CHARACTER SET latin1;", NomBaseACreer(Base)));
  if (!FichierSQL.empty()) ExecuterRequeteFichier(Destination, FichierSQL, erreurs);
  return erreurs;
}

// ---- Sessions of a web dossier ------------------------------------------------------------------------------

int32_t KELBdd::CompterNbUtilisateurConnecteDossierWeb(TKELDataBase& Base) {
  int32_t nb = OuvrirRequete(Base, "SELECT COUNT(*) AS NB FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = "
                                   "\"PROCESSLIST\"")
                   ->FieldByName("NB")
                   .AsInteger();
  if (nb <= 0) {
    // A server whose information schema has no process list.
    nb = 0;
    const std::unique_ptr<TKELQuery> processus = OuvrirRequete(Base, "SHOW PROCESSLIST");
    const std::string enSommeil = UpperCase(std::string("Sleep"));
    for (; !processus->Eof(); processus->Next()) {
      if (processus->FieldByName("db").AsString() == Base.DatabaseName() &&
          UpperCase(processus->FieldByName("command").AsString()) != enSommeil) {
        ++nb;
      }
    }
    return nb;
  }
  return OuvrirRequete(Base, "SELECT COUNT(*) AS NB FROM INFORMATION_SCHEMA.PROCESSLIST WHERE DB = " +
                                 KELValSQLJet::Instance().Texte(Base.DatabaseName()) +
                                 " AND COMMAND <> \"Sleep\"")
      ->FieldByName("NB")
      .AsInteger();
}

bool KELBdd::UtilisateurEstConnecteWeb(TKELDataBase& Base) { return CompterNbUtilisateurConnecteDossierWeb(Base) > 1; }

// ---- Statements ---------------------------------------------------------------------------------------------

void KELBdd::ExecuterSQL(TKELDataBase& Base, const std::string& Requete) {
  KELLog::Ecrire("ExecuterSQL (KEL)", Base.DatabaseName() + "|" + Requete);
  if (Base.Moteur() == nullptr) throw TKELDALException::CreateFmt("Aucun moteur d'attribué pour %s !", Base.Name());
  // The rows it writes are not those the record cache holds any more.
  Base.OublierTablesEcritesEnCache(Requete);
  Base.Moteur()->EnvoyerRequete(Requete);
}

void KELBdd::ExecuterRequeteFichier(TKELDataBase* Base, const std::string& Fichier, std::string& Erreurs) {
  if (Base == nullptr) throw Exception("\"KELDataBase\" non renseignée !");
  Erreurs.clear();
  const std::string chemin = KELFichier::TrouverSansCasse(Fichier);
  if (!KELFichier::Existe(chemin)) {
    Erreurs = Format("Fichier \"%s\" non trouvé !", Fichier);
    return;
  }
  if (!Base->Connected()) Base->SetConnected(true);
  if (Base->Moteur() == nullptr) throw TKELDALException::CreateFmt("Aucun moteur d'attribué pour %s !", Base->Name());
  std::string requete;
  for (const std::string& brute : KELFichier::DecouperLignes(KELFichier::LireFichier(chemin))) {
    const std::string ligne = Trim(brute);
    if (ligne.empty() || ligne.starts_with("--")) continue;
    requete += requete.empty() ? ligne : " " + ligne;
    if (!requete.ends_with(";")) continue;
    try {
      Base->Moteur()->EnvoyerRequete(requete);
    } catch (const std::exception& e) {
      if (!Erreurs.empty()) Erreurs += "\r\n";
      Erreurs += MessageException(e);
    }
    requete.clear();
  }
}

// ---- Jet maintenance ------------------------------------------------------------------------------------------

void KELBdd::LibererMoteur(std::unique_ptr<TMoteurDAO>& Moteur) {
  // The engine holds no connection and runs no thread of its own: once it is destroyed, the files its
  // databases opened are let go (each closed with its database), and nothing is left to wait for.
  Moteur.reset();
}

int32_t KELBdd::RecupererLongueurChamp(const std::string& CheminBase, const std::string& Table,
                                       const std::string& Champ) {
  std::unique_ptr<TMoteurDAO> moteur = KELBddJet::CreerMoteur();
  try {
    std::unique_ptr<TBaseDAO> base = moteur->OpenDataBase(CheminBase);
    const int32_t taille = base->TailleChamp(Table, Champ);
    base->Close();
    base.reset();
    LibererMoteur(moteur);
    return taille;
  } catch (...) {
    LibererMoteur(moteur);
    throw;
  }
}

// ---- Host and port ------------------------------------------------------------------------------------------

bool SeparerHotePort(const std::string& Texte, std::string& Hote, int32_t& Port, int32_t PortDefaut) {
  const size_t p = Texte.find(':');
  if (p == std::string::npos) {
    Hote = Texte;
    Port = PortDefaut;
    return true;
  }
  Hote = Texte.substr(0, p);
  return TryStrToInt(Texte.substr(p + 1), Port);
}

}  // namespace kel

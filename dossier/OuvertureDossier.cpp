// The dossier opening and closing front door (see OuvertureDossier.h).
#include "dossier/OuvertureDossier.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "data/KELDALOutils.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

namespace fs = std::filesystem;
using dal::Joindre;

TServicesOuverture& ServicesOuverture() {
  static TServicesOuverture services;
  return services;
}

bool Contient(const TAppli& Appli, TTypeAppli A) { return Appli.count(A) != 0; }

bool MoteurDe(const TKELDataBase& Base, const char* Nom) {
  return Base.Moteur() != nullptr && Base.Moteur()->NomMoteur() == Nom;
}

// The dossier folder, made when missing (one level only: the root must exist).
void CreerRepertoireDossier(const std::string& Repertoire) {
  if (dal::RepertoireExiste(Repertoire)) return;
  std::error_code ec;
  if (!fs::create_directory(Repertoire, ec) && !dal::RepertoireExiste(Repertoire))
    throw EGestion(Format("Impossible de créer le répertoire \"%s\" !", Repertoire));
}

// Copies a template to a missing file; never over an existing one. False when nothing was copied.
bool CopierModele(const std::string& Modele, const std::string& Fichier) {
  // Copied under a name of this process, then linked under the file's name only when none exists: two runs
  // starting on a new dossier never write into the same file, nor open one half copied.
  std::error_code ec;
  const fs::path copie = fs::path(Fichier).parent_path() / ("." + fs::path(Fichier).filename().string() + ".~kelmodele-" +
                                                             std::to_string(::getpid()));
  if (!fs::copy_file(KELFichier::TrouverSansCasse(Modele), copie, fs::copy_options::overwrite_existing, ec) || ec) {
    fs::remove(copie, ec);
    return false;
  }
  fs::create_hard_link(copie, Fichier, ec);
  std::error_code ignoree;
  // A file system without links: put in place by a rename, unless another run made the file meanwhile.
  if (ec && ec != std::errc::file_exists && !fs::exists(Fichier, ignoree)) fs::rename(copie, Fichier, ec);
  const bool faite = !ec;
  fs::remove(copie, ignoree);
  return faite;
}

// A new dossier file of a protected dossier receives the dossier password and the fixed Jet password.
void ProtegerNouveauFichier(const std::string& CodeCabinet, const std::string& CodeDossier, const std::string& Fichier) {
  if (DossierOuvert() || !DossierAvecMDP(CodeCabinet, CodeDossier)) return;
  TransfererMDPDossierDansBDD(Fichier, "", LireMDPDossier(CodeCabinet, CodeDossier));
  ChangerMDPBaseJet(Fichier, "", MotDePasseJetDossier());
}

// The commons' synchronisation block of a SQL-hosted commons, ended whatever happens. Its mirror is the
// commons file a migrated firm may still hold; without that file there is no mirror and the block does
// nothing (the engine alone would refuse a block without mirror, and no dossier would ever open).
class TBlocSynchronisation {
public:
  TBlocSynchronisation(TKELDataBase& Base, const std::string& Miroir) : FBase(Base) {
    FBase.DebutBlocSynchronisation(Miroir, "", RepertoireBase(), "DB_C_COMMUN.STRUCT");
  }
  ~TBlocSynchronisation() {
    try {
      FBase.FinBlocSynchronisation();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TBlocSynchronisation", MessageException(e));
    }
  }
  TBlocSynchronisation(const TBlocSynchronisation&) = delete;
  TBlocSynchronisation& operator=(const TBlocSynchronisation&) = delete;

private:
  TKELDataBase& FBase;
};

}  // namespace

void DefinirServicesOuverture(TServicesOuverture Valeur) { ServicesOuverture() = std::move(Valeur); }
TServicesOuverture ServicesOuvertureEnCours() { return ServicesOuverture(); }

// ---- Commons ---------------------------------------------------------------------------------------------------------

void OuvrirCommun(const std::string& CodeCabinet, const std::string& CodeCollaborateur, const TAppli& Appli) {
  // The openings other modules installed (booklet, payroll) are kept; the ones of this layer are set here.
  TOuverturesCommuns ouvertures = OuverturesCommunsEnCours();
  ouvertures.OuvrirCommunGeneral = [](const std::string& Cabinet, const std::string& Collab, const TAppli& Applis,
                                      TAttente& Attente) {
    DataModuleBDDCommun().OuvrirCommunGeneral(Cabinet, Collab, Applis, &Attente);
  };
  ouvertures.OuvrirCommunCompta = [](TAttente&) { DataModuleBDDCompta().OuvrirCommun(false); };
  ouvertures.OuvrirCommunGuideRevision = [](TAttente&) { DataModuleBDDGuideRev().OuvrirCommun(); };
  DefinirOuverturesCommuns(std::move(ouvertures));
  TAttenteOuvrirCommun attente(CodeCabinet, CodeCollaborateur, Appli);
  attente.OuvertureCommun();
}

// ---- Dossier opening --------------------------------------------------------------------------------------------------

void OuvrirDossierGeneral(const std::string& CodeDossier, const TAppli& Appli, bool Script, bool OuvrirDossierIVolta,
                          bool LeverErreurSiPasOuvert, bool VerifierReparerCompacterSiBesoin,
                          bool AutoriserCreationSQL) {
  if (DossierOuvert() && CodeDossierEnCours() != CodeDossier)
    throw EGestion(Format("Le dossier \"%s\" ne peut être ouvert car le dossier \"%s\" est déjà actif !", CodeDossier,
                          CodeDossierEnCours()));
  if (Appli.empty()) throw EGestion("Impossible d'ouvrir le dossier aucune application active !");

  TKELDataBase& commun = DataModuleBDDCommun().DatabaseC_COMMUN();
  const TParametrageCommun& p = ParametrageCommun();
  {
    std::unique_ptr<TBlocSynchronisation> bloc;
    // A payroll process never has its commons on SQL: it creates no dossier schema and mirrors nothing.
    if (CommunsSurSQL()) {
      if (MoteurDe(commun, "MySQL")) {
        const bool repertoire =
            dal::RepertoireExiste(Joindre(p.RepCompta, NomRepertoireDossier(CodeCabinetEnCours(), CodeDossier)));
        const bool surServeur = ServicesOuverture().DossierExisteSurServeur ? ServicesOuverture().DossierExisteSurServeur(CodeDossier)
                                                                   : DossierExisteSurServeur(CodeDossier);
        bool migre = false;
        TKELTable& dossiers = *DataModuleBDDCommun().TableDOSSIER();
        if (dossiers.FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossier)}))
          migre = dossiers.FieldByName("DOS_MIGRE").AsBoolean();
        if (!repertoire || (migre && !surServeur && AutoriserCreationSQL)) {
          if (ServicesOuverture().CreerDossierSQL)
            ServicesOuverture().CreerDossierSQL(CodeDossier);
          else
            CreerDossierSQL(CodeDossier);
        }
      }
      bloc = std::make_unique<TBlocSynchronisation>(commun, Joindre(p.RepCommun, "C_COMMUN.MDB"));
    }

    if (Contient(Appli, aCompta) || Contient(Appli, aImmo) || Contient(Appli, aPlaq) || Contient(Appli, aORI)) {
      if (DataModuleBDDCompta().OuvrirDossier(CodeDossier, Script, VerifierReparerCompacterSiBesoin, false,
                                              OuvrirDossierIVolta)) {
        if (Contient(Appli, aImmo) && ServicesModuleImmo().OuvrirDossier)
          ServicesModuleImmo().OuvrirDossier(VerifierReparerCompacterSiBesoin);
        if (Contient(Appli, aORI)) DataModuleBDDGuideRev().OuvrirDossier(VerifierReparerCompacterSiBesoin);
      } else {
        FermerDossierGeneral({}, false);
      }
      if (MoteurDe(commun, "Jet")) InitialiserFichiersDossier(CodeCabinetEnCours(), CodeDossier);
    }
  }

  if (MoteurDe(DataModuleBDDCompta().DatabaseD_COMPTA(), "MySQL")) {
    const TCompteSysteme compte = ConnexionCollaborateur().CompteSysteme();
    if (!KELGestionBddSQL::ConnexionMariaDB(compte.Utilisateur, compte.MotDePasse, p.AdrSrvDossiers)) {
      const std::string message =
          "Le système de gestion de base de données du serveur des dossiers doit être en MariaDB !";
      KelMessageDlg::Afficher(message, mtError, mbOKSeul);
      throw EFinProcessus(message, 1);
    }
  }

  if (Contient(Appli, aPaie)) {
    const bool ouvert = ServicesOuverture().OuvrirDossierPaie &&
                        ServicesOuverture().OuvrirDossierPaie(CodeDossier, Script, VerifierReparerCompacterSiBesoin);
    if (!ouvert) FermerDossierGeneral({}, true);
  }

  if (LeverErreurSiPasOuvert && !DossierOuvert()) throw EGestion("Impossible d'ouvrir le dossier !");
  // Without a message loop nobody would end the application: the run ends here with exit code 1.
  if (DataModuleBDDCommun().ModeAccesClient() && !DossierOuvert())
    throw EFinProcessus("Impossible d'ouvrir le dossier !", 1);
}

bool OuvrirBaseDossier(const std::string& CodeCabinet, const std::string& CodeDossier, const std::string& Racine,
                       const std::string& Fichier, TKELDataBase* Base, bool Script,
                       bool VerifierReparerCompacterSiBesoin) {
  (void)VerifierReparerCompacterSiBesoin;
  const std::string repertoire = Joindre(Racine, NomRepertoireDossier(CodeCabinet, CodeDossier));
  std::string fichier = Joindre(repertoire, Fichier);
  std::string modele = Fichier;
  if (Fichier == "D_PAIE") {
    const std::string millesime = ServicesOuverture().MillesimePaie ? ServicesOuverture().MillesimePaie() : std::string();
    if (millesime.empty()) throw EGestion("Millesime de \"Paie\" non indiqué ! Ouverture du dossier impossible !");
    fichier = Joindre(repertoire, "D_PAIE" + millesime + ".MDB");
    modele = "D_PAIE.MDB";
  }
  if (Base != nullptr && (MoteurDe(*Base, "Jet") || MoteurDe(*Base, "MySQL"))) {
    CreerRepertoireDossier(repertoire);
    if (MoteurDe(*Base, "Jet") && !KELFichier::Existe(KELFichier::TrouverSansCasse(fichier))) {
      CopierModele(Joindre(RepertoireBase(), modele), fichier);
      if (Fichier == "D_COMPTA.MDB" || Fichier == "D_PAIE") ProtegerNouveauFichier(CodeCabinet, CodeDossier, fichier);
    }
  }
  if (!DossierOuvert()) DataModuleBDDCommun().InitialiserDossier(CodeDossier, true);
  return InitBDDDossier(CodeCabinet, CodeDossier, Base, fichier, Script);
}

void InitialiserFichiersDossier(const std::string& CodeCabinet, const std::string& CodeDossier) {
  const std::string repertoire = Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier(CodeCabinet, CodeDossier));
  for (const char* nom : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"}) {
    const std::string fichier = Joindre(repertoire, nom);
    if (KELFichier::Existe(KELFichier::TrouverSansCasse(fichier))) continue;
    CreerRepertoireDossier(repertoire);
    // A failed copy is not reported: the next opening of that database says what is missing.
    CopierModele(Joindre(RepertoireBase(), nom), fichier);
    if (std::string(nom) == "D_COMPTA.MDB") ProtegerNouveauFichier(CodeCabinet, CodeDossier, fichier);
  }
}

// ---- Closing ---------------------------------------------------------------------------------------------------------

void FermerDossierGeneral(const TAppli& Appli, bool GererAvancement) {
  const TAppli appli = Appli.empty() ? AppliEnCours() : Appli;
  if (Contient(appli, aCompta)) DataModuleBDDCompta().FermerDossier(Contient(appli, aORI) && GererAvancement);
  if (Contient(appli, aImmo) && ServicesModuleImmo().FermerDossier) ServicesModuleImmo().FermerDossier();
  if (Contient(appli, aORI)) DataModuleBDDGuideRev().FermerDossier();
  if (Contient(appli, aPaie) && ServicesOuverture().FermerDossierPaie) ServicesOuverture().FermerDossierPaie();
  DataModuleBDDCommun().ReinitialiserDossier();
  if (ServicesOuverture().FermerAssistantIA) ServicesOuverture().FermerAssistantIA();
}

void FermerCommun(const TAppli& AppliDemandee, TAttente* Attente) {
  // A copy: closing the commons empties the running application set, which the caller may have passed.
  const TAppli Appli = AppliDemandee;
  const char* const methode = "procedure FermerCommun(Appli: TAppli);";
  if (Attente != nullptr) {
    Attente->SetValeurMax(Contient(Appli, aPaie) ? 2 : 4);
    Attente->SetPosition(0);
  }
  const auto avancer = [Attente] {
    if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
  };
  bool communComptaFerme = false;
  const auto fermerCommunCompta = [&] {
    if (communComptaFerme) return;
    communComptaFerme = true;
    KELLog::Ecrire(methode, "Compta");
    DataModuleBDDCompta().FermerCommun();
  };

  avancer();
  KELLog::Ecrire(methode, "Début");
  KELLog::Ecrire(methode, "Communs");
  DataModuleBDDCommun().FermerCommun();
  if (Contient(Appli, aCompta) || Contient(Appli, aImmo)) {
    avancer();
    fermerCommunCompta();
  }
  if (Contient(Appli, aPlaq)) {
    avancer();
    KELLog::Ecrire(methode, "Plaquette");
    fermerCommunCompta();
    if (ServicesOuverture().FermerCommunPlaquette) ServicesOuverture().FermerCommunPlaquette();
  }
  if (Contient(Appli, aORI)) {
    avancer();
    KELLog::Ecrire(methode, "GuideRev");
    fermerCommunCompta();
    DataModuleBDDGuideRev().FermerCommun();
  }
  if (Contient(Appli, aPaie)) {
    avancer();
    KELLog::Ecrire(methode, "Paie");
    fermerCommunCompta();
    if (ServicesOuverture().FermerCommunPaie) ServicesOuverture().FermerCommunPaie();
  }
}

void FermerDossierEtCommun(const TAppli& Appli, bool GererAvancement) {
  // Taken before the commons forget the running application set.
  const TAppli appli = Appli.empty() ? AppliEnCours() : Appli;
  FermerDossierGeneral(appli, GererAvancement);
  FermerCommun(appli, nullptr);
}

}  // namespace kel

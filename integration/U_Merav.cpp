// The main block of the batch program and its two modes (see U_Merav.h for what a run guarantees).
//
// Every line a person reads to learn what the run did is written into the run report; the exit code only
// says whether the run did its job. Values of the command line reach SQL only as SQL text literals.
#include "integration/U_Merav.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "accounting/lettering/InstallationLettrage.h"
#include "assets/engine/U_UtilsImmo.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "data/migration/TMiseAJourBase.h"
#include "data/remote/web/TPosteErreurInattendueWeb.h"
#include "data/remote/web/TWebPostService.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/U_ExceptionsNonGerees.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/web/AccesEntreprise.h"
#include "dossier/web/IntegrationWebDonnees.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/DemarrageModules.h"
#include "yearend/payroll/DemarragePaie.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "integration/OutilsIntegrationInternes.h"
#include "integration/U_PlaquetteMerav.h"
#include "integration/U_RapportTraitement.h"
#include "integration/interchange/U_Importation.h"
#include "platformlink/avancement/U_AvancementCompta.h"

namespace kel {

namespace {

// The applications the commons are opened and closed for.
const TAppli AppliTraitement = {aCompta, aImmo, aORI};

using outils_integration::Litteral;

// The first mandatory switch check, which needs no database: false (with its lines) when one is missing.
bool ParametresObligatoiresPresents() {
  const std::string cabinet = KELParametre::Lire("/CABINET=", '=', ' ');
  const std::string dossier = KELParametre::Lire("/DOSSIER=", '=', ' ');
  const std::string repertoire = KELParametre::Lire("/REP", '=', ' ');
  if (!cabinet.empty() && !dossier.empty() && !repertoire.empty()) return true;
  if (!KELParametre::Lire("/FICHIER_LOG", '=', ' ').empty()) {
    if (cabinet.empty()) EcrireRapport("Paramètre \"/CABINET=\" manquant");
    if (dossier.empty()) EcrireRapport("Paramètre \"/DOSSIER=\" manquant");
    if (repertoire.empty()) EcrireRapport("Paramètre \"/REP=\" manquant");
    EcrireRapport("Opération abandonnée.");
  } else {
    KelMessageDlg::Afficher("Un des paramètres obligatoires est manquant : \r\nCabinet (/CABINET=)\r\nDossier "
                            "(/DOSSIER=)\r\nRépertoire (/REP=) \r\nOpération abandonnée.",
                            mtError, mbOKSeul);
  }
  return false;
}

bool ExisteDansCommun(const std::string& Table, const std::string& Clause) {
  return KELBdd::ExisteClause("DB_C_COMMUN", Table, "WHERE " + Clause);
}

std::string ClauseDossier(const std::string& CodeCabinet, const std::string& CodeDossier) {
  return "CAB_CODE = " + Litteral(CodeCabinet) + " AND DOS_CODE = " + Litteral(CodeDossier);
}

// Step 12, commons on a server: a dossier code already used by another firm stops the run.
bool DossierPresentSurAutreCabinet(const TEtatTraitement& E) {
  std::unique_ptr<TKELQuery> requete =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_CODE, DOS_CODE FROM DOSSIER WHERE DOS_CODE = " +
                                              Litteral(E.CodeDossier) + " AND CAB_CODE <> " + Litteral(E.CodeCabinet));
  if (requete->IsEmpty()) return false;
  EcrireRapport(Format("Importation du dossier impossible !\r\nCe dossier est déjà présent sur le cabinet \"%s\".",
                       requete->FieldByName("CAB_CODE").AsString()));
  return true;
}

// A firm or dossier code that would lead a path built from it out of its folder (the report's, the dossier's):
// the refusal's text, empty for a code that is fine.
std::string RefusCodes(const std::string& CodeCabinet, const std::string& CodeDossier) {
  for (const auto& [nature, code] : {std::pair{"du cabinet", &CodeCabinet}, std::pair{"du dossier", &CodeDossier}})
    if (code->find_first_of("/\\") != std::string::npos || code->find("..") != std::string::npos)
      return Format("%sLe code %s \"%s\" est refusé : un code ne contient ni \"/\", ni \"\\\", ni \"..\". Opération "
                    "abandonnée.",
                    PrefixeErreur, nature, *code);
  return std::string();
}

// The run's lock on its dossier (VerrouillerDossier), released when it goes.
struct TVerrouDossier {
  int Fd = -1;
  TVerrouDossier() = default;
  TVerrouDossier(const TVerrouDossier&) = delete;
  TVerrouDossier& operator=(const TVerrouDossier&) = delete;
  ~TVerrouDossier() {
    if (Fd >= 0) ::close(Fd);
  }
};

// One run at a time on a dossier: a kernel lock (flock) on a file of the dossiers' folder named after the
// dossier's folder, held from here to the end of the run and released by the system however the run ends. The
// file holds nothing and stays: only the lock tells. Another user's file is locked through a read-only opening.
// False, with its line, when another run holds it or it cannot be taken.
bool VerrouillerDossier(TVerrouDossier& Verrou, const TEtatTraitement& E) {
  const std::string racine = dal::SansSeparateurFinal(RepertoireDossiers());
  const std::string chemin = dal::CheminLocal(
      dal::Joindre(racine, ".~kel-" + NomRepertoireDossier(E.CodeCabinet, E.CodeDossier) + ".verrou"));
  std::error_code ec;
  if (!racine.empty()) std::filesystem::create_directories(dal::CheminLocal(racine), ec);
  int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EACCES) fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    EcrireRapport(Format("%sLe dossier \"%s\" du cabinet \"%s\" n'est pas traité : le fichier \"%s\", qui assure "
                         "qu'un seul traitement à la fois travaille sur ce dossier, ne peut être ouvert (%s).",
                         PrefixeErreur, E.CodeDossier, E.CodeCabinet, chemin, RaisonEchecFichier(errno)));
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int erreur = errno;
    ::close(fd);
    if (erreur == EWOULDBLOCK)
      EcrireRapport(Format("%sLe dossier \"%s\" du cabinet \"%s\" est traité en ce moment par un autre traitement : "
                           "ce traitement s'arrête sans rien y faire ; relancez-le une fois l'autre terminé.",
                           PrefixeErreur, E.CodeDossier, E.CodeCabinet));
    else
      EcrireRapport(Format("%sLe dossier \"%s\" du cabinet \"%s\" n'est pas traité : le fichier \"%s\" ne peut être "
                           "verrouillé (%s).",
                           PrefixeErreur, E.CodeDossier, E.CodeCabinet, chemin, RaisonEchecFichier(erreur)));
    return false;
  }
  Verrou.Fd = fd;
  return true;
}

// Reads the switches into the run state (start-up step 2); "/IDDOC=" is kept as text, converted inside the
// guard so that a bad value is a report line.
std::string LireParametres(TEtatTraitement& E) {
  E.FichierUnique = false;
  E.RepertoireSource = KELParametre::Lire("/REP", '=', ' ');
  E.TypeMethode = KELParametre::Lire("/TYPEMET=", '=', ' ');
  E.NomDocument = KELParametre::Lire("/NOMDOC=", '=', ' ');
  const std::string idDocument = KELParametre::Lire("/IDDOC=", '=', ' ');
  E.FichierATraiter = KELParametre::Lire("/FICHIER=", '=', ' ');
  E.DateDocument = Now();
  if (E.RepertoireSource.empty()) E.RepertoireSource = KELChemin::CheminBureau();
  E.CodeCabinet = KELParametre::Lire("/CABINET=", '=', ' ');
  E.CodeDossier = KELParametre::Lire("/DOSSIER=", '=', ' ');
  E.FichierLog = KELParametre::Lire("/FICHIER_LOG", '=', ' ');
  // No report is built from a refused code: the refusal goes to standard error (Derouler).
  if (E.FichierLog.empty() && RefusCodes(E.CodeCabinet, E.CodeDossier).empty())
    E.FichierLog = dal::Joindre(dal::SansSeparateurFinal(E.RepertoireSource),
                                NomRepertoireDossier(E.CodeCabinet, E.CodeDossier) + "Rapport.log");
  return idDocument;
}

// Steps 6 to 13 and the mode; the exit code. CommunInitialise tells the caller what to close.
int Derouler(TEtatTraitement& E, const std::string& IdDocument, bool& CommunInitialise, TVerrouDossier& Verrou) {
  E.IdDocument = IdDocument.empty() ? 0 : StrToInt(IdDocument);
  if (const std::string refus = RefusCodes(E.CodeCabinet, E.CodeDossier); !refus.empty()) {
    EcrireRapport(refus);
    return 1;
  }
  if (!ParametresObligatoiresPresents()) return 1;

  CommunInitialise = true;
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.SetModeSilencieux(true);
  commun.InitialiserCommun();
  if (!VerifierParametres()) return 1;
  if (!VerrouillerDossier(Verrou, E)) return 1;

  E.DossierTrouve = false;
  const std::string collaborateur = KELParametre::Lire("/UTIL=", '=', ' ');
  VerifierCollaborateurSansOperateur(collaborateur);
  OuvrirCommun(E.CodeCabinet, collaborateur, AppliTraitement);
  E.Poursuivre = !DossierProtegeParMotDePasse(E.CodeCabinet, E.CodeDossier);
  if (!E.DossierTrouve) return 1;
  if (!E.Poursuivre) {
    EcrireRapport(Format("Le dossier \"%s\" du cabinet \"%s\" n'a pas été traité car il est protégé par un mot de "
                         "passe !",
                         E.CodeDossier, E.CodeCabinet));
    return 1;
  }
  if (!CommunsSansServeur() && DossierPresentSurAutreCabinet(E)) return 1;

  NettoyerRestaurationsInterrompues();
  NettoyerEffacementsInterrompus();
  if (E.TypeMethode.empty())
    RecupererRepertoire();
  else
    TraiterFichierUnique();
  return E.EchecTraitement ? 1 : 0;
}

void EcrireInterruption(const std::exception& Erreur) {
  EcrireRapport(Format("%sTraitement interrompu : %s (%s)", PrefixeErreur, MessageErreurImport(Erreur),
                       NomClasseException(Erreur)));
}

}  // namespace

TEtatTraitement& EtatTraitement() {
  static TEtatTraitement etat;
  return etat;
}

bool VerifierParametres() {
  if (!ParametresObligatoiresPresents()) return false;
  const TEtatTraitement& e = EtatTraitement();
  if (!ExisteDansCommun("CABINET", "CAB_CODE = " + Litteral(e.CodeCabinet))) {
    EcrireRapport(Format("%sLe cabinet \"%s\" est introuvable.", PrefixeErreur, e.CodeCabinet));
    return false;
  }
  if (!ExisteDansCommun("DOSSIER", ClauseDossier(e.CodeCabinet, e.CodeDossier))) {
    EcrireRapport(Format("%sLe dossier \"%s\" est introuvable sur le cabinet \"%s\".", PrefixeErreur, e.CodeDossier,
                         e.CodeCabinet));
    return false;
  }
  return true;
}

bool DossierProtegeParMotDePasse(const std::string& CodeCabinet, const std::string& CodeDossier) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_MDP FROM DOSSIER WHERE " + ClauseDossier(CodeCabinet, CodeDossier));
  if (requete->IsEmpty()) {
    EcrireRapport(Format("Cabinet : \"%s\" et dossier : \"%s\" non trouvé !", CodeCabinet, CodeDossier));
    return false;
  }
  EtatTraitement().DossierTrouve = true;
  return !requete->FieldByName("DOS_MDP").AsString().empty();
}

void RecupererRepertoire() {
  TEtatTraitement& e = EtatTraitement();
  e.ListeFichiersDossier.clear();
  e.RazCompta = KELParametre::Lire("/RAZCOMPTA", '=', ' ') == "O";
  e.RazImmo = KELParametre::Lire("/RAZIMMO", '=', ' ') == "O";
  if (CommunsSansServeur()) {
    // The base and its logs go with its data: what the steps of an interrupted recovery had done goes with them.
    const auto supprimer = [&](const char* Base, const char* Ligne) {
      bool supprimee = false;
      if (!EffacerBaseDossier(Base, supprimee)) return false;
      if (supprimee) EcrireRapport(Ligne);
      return true;
    };
    bool efface = true;
    if (e.RazCompta)
      efface = supprimer("D_COMPTA.MDB", "Suppression des informations comptables du dossier.") &&
               supprimer("D_REVISION.MDB", "Suppression des informations de révision du dossier.");
    if (efface && e.RazImmo) efface = supprimer("D_IMMO.MDB", "Suppression des informations d'immobilisations du dossier.");
    // A base that could not be removed still holds what was to be cleared: nothing is imported on top of it.
    if (!efface) {
      e.EchecTraitement = true;
      return;
    }
  }
  if (!PreparerRecuperation()) {
    e.EchecTraitement = true;
    return;
  }
  RecupererEtapesRepertoire();
  CopierFichiersDossier();
  e.ListeFichiersDossier.clear();
}

void TraiterFichierUnique() {
  TEtatTraitement& e = EtatTraitement();
  e.ErreurTraitement = false;
  // A run that cannot integrate its file says so before the dossier is opened, so that it changes nothing.
  if (e.FichierATraiter.empty()) {
    EcrireRapport(std::string(PrefixeErreur) + "Paramètre \"/FICHIER=\" manquant : aucun fichier à intégrer.");
    e.EchecTraitement = true;
    return;
  }
  if (!KELFichier::Existe(e.FichierATraiter)) {
    EcrireRapport(Format("%sFichier \"%s\" introuvable : rien n'a été intégré.", PrefixeErreur, e.FichierATraiter));
    e.EchecTraitement = true;
    return;
  }
  e.FichierUnique = true;
  e.NomFichier = dal::ExtraireNomFichier(e.FichierATraiter);
  e.ExtensionFichier = dal::ExtraireExtension(e.NomFichier);
  const TEtapeFichier etape = EtapeFichierUnique(e.NomFichier, e.ExtensionFichier);
  if (etape == TEtapeFichier::Aucune) {
    EcrireRapport(Format("%sFichier \"%s\" d'un type qu'aucune étape ne traite (attendus : un nom finissant par IN "
                         "ou IM sans extension, INTDOS.TXT, .TRS, .TXT, .CSV, .VRS) : rien n'a été intégré.",
                         PrefixeErreur, e.FichierATraiter));
    e.EchecTraitement = true;
    return;
  }
  if (!PreparerRecuperation()) {
    e.EchecTraitement = true;
    return;
  }
  switch (etape) {
    case TEtapeFichier::TiersINTDOS: RecupererTiersINTDOS(); break;
    case TEtapeFichier::FichierIN: RecupererFichierIN(); break;
    case TEtapeFichier::FichierIM: RecupererFichierIM(); break;
    case TEtapeFichier::FichierTRS: RecupererFichierTRS(); break;
    case TEtapeFichier::InterfaceGenerique: RecupererInterfaceGenerique(); break;
    case TEtapeFichier::Sauvegarde: RestaurerSauvegarde(); break;
    case TEtapeFichier::Aucune: break;
  }
  if (e.TypeMethode == "I") ClasserDocumentSource();
}

int ExecuterMerav(int argc, const char* const argv[]) {
  // The modules' start-up sections in their fixed order (parameter line, common set-up, management unit,
  // payroll module); their end sections run in reverse order when the run is over.
  DefinirLigneCommande(argc, argv);
  TDemarrageModules& demarrage = DemarragePaie();
  demarrage.Demarrer();
  ActiverInterceptionExceptions();
  // The CA the accounting service's and the web platform's certificates must chain to, before any call.
  TWebPostService::AppliquerReglageFichierCA();
  // Unexpected errors of the run are reported to the web platform over the HTTP client.
  TErreurInattendue::DefinirPoste(std::make_shared<TPosteErreurInattendueWeb>());
  // Every base the run opens is brought to its script's version first.
  InstallerMiseAJourBase();
  // The dossier close feeds the practice progress table when the dossier asks for it.
  InstallerAvancementCompta();
  // Lettering with a gap posts its counterpart entry, tells the e-invoicing platform of the supplier invoices it
  // settles; a dossier opened without partial lettering loses its partial letterings, in its web copy too.
  InstallerLettrage();
  // A company-access run without a session logs in with "/LOGIN=" and "/MDPC=", else stops.
  InstallerAccesEntreprise();
  // The dossier opening brings the work done in its web copy back (no operator: only what needs no review).
  InstallerIntegrationDonneesWeb();
  // An application set holding the booklet opens and closes its bases with the commons.
  InstallerCommunsPlaquette();
  // The fixed-asset database opens and closes with the dossier; the invoice proposals number their assets.
  InstallerServicesImmo();
  // The booklet's commands, and its grouping engine behind the key figures of the progress table.
  InstallerPlaquette();

  // A run starts from a clean state, whatever an earlier run of the process left in it.
  TEtatTraitement& e = EtatTraitement();
  e = TEtatTraitement();
  const std::string idDocument = LireParametres(e);
  if (e.FichierLog.empty()) {
    // A refused code names no report (LireParametres): its refusal goes to standard error alone.
    std::cerr << RefusCodes(e.CodeCabinet, e.CodeDossier) << std::endl;
    demarrage.Terminer();
    return 1;
  }
  int code = 0;
  {
    TSessionRapport session(e.FichierLog);
    // Nobody could learn what a run without its report did: it does nothing (its line is on standard error).
    if (!session.Ecrivable()) {
      code = 1;
    } else {
      EcrireRapport(Format("Début du traitement pour le dossier \"%s\" du cabinet \"%s\"", e.CodeDossier, e.CodeCabinet));
      e.Debut = Now();
      bool communInitialise = false;
      // Held until the dossier and the commons are closed, whatever ends the run.
      TVerrouDossier verrou;
      // An exception becomes the report's interruption line and exit code 1; false then.
      const auto garder = [&](const std::function<void()>& Action) {
        try {
          Action();
          return true;
        } catch (const EFinProcessus& erreur) {
          // Its message is in the report already.
          code = erreur.CodeSortie();
        } catch (const std::exception& erreur) {
          EcrireInterruption(erreur);
          TExceptionsNonGerees::GetInstance().Consigner(erreur);
          code = 1;
        } catch (...) {
          EcrireRapport(std::string(PrefixeErreur) + "Traitement interrompu : erreur inconnue (?)");
          code = 1;
        }
        return false;
      };
      const auto lignesDeFin = [&] {
        e.Fin = Now();
        EcrireRapport("Fin du traitement");
        const double duree = e.Fin - e.Debut;
        EcrireRapport("Durée totale: " + FormatDateTime(FormatSettings().LongTimeFormat,
                                                        duree - static_cast<double>(static_cast<int64_t>(duree))));
      };
      garder([&] {
        try {
          code = Derouler(e, idDocument, communInitialise, verrou);
        } catch (...) {
          // The closing runs before the handler writes its line; a second failure there adds nothing. What the run
          // noted of its steps stays for the next run.
          if (communInitialise) {
            communInitialise = false;
            try {
              FermerDossierEtCommun(AppliTraitement, true);
            } catch (...) {
            }
          }
          throw;
        }
      });
      // Nothing of the balance control runs after the report's last lines.
      KELControleBalanceGL::AttendreControle();
      lignesDeFin();
      if (communInitialise) {
        // The run has ended: the notes of the files it imported go once its report says so (a run killed between the
        // two leaves them, and the next one does not import those files again, saying so), then the dossier and the
        // commons close; a failure there is said after the lines of the end, which follow it again.
        if (!garder([] {
              TerminerEtapesRecuperation();
              FermerDossierEtCommun(AppliTraitement, true);
            }))
          lignesDeFin();
      }
      // The marks of the run's sessions went with them; the next run of the process starts without the choice.
      TConnexionDossier::AttendreImport(false);
      KELControleBalanceGL::AttendreControle();
      // A report that lost lines does not tell what the run did.
      if (!session.Complet()) code = 1;
    }
  }
  demarrage.Terminer();
  return code;
}

}  // namespace kel

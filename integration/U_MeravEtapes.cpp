// The steps of the batch run: preparing a recovery (dossier row and folder, opening and clearing of the
// dossier), each importer run on its file with its error list carried into the run report, the copy of the
// remaining source files into the dossier folder, and the one-file kinds that need a window.
//
// Every step reads and sets the run state (U_Merav.h) and writes into the run report. File names of the
// source folder are found without regard to letter case, as the original file system found them, also when
// a copy overwrites a file of the dossier folder. A window that would wait for an operator is run through
// KELModal, which without one answers Cancel at once with a report line naming the window; the step then
// sets ErreurTraitement as a Cancel does. The invoicing window (".TRS"), the generic interface window
// (".TXT", ".CSV") and the restore window (".VRS") have their logic without Qt: without an operator their step
// does the window's work on its defaults instead, each question a report line with the answer taken. Main
// thread only; exceptions are not caught here (but for the ASCII fixed-asset import's, reported as an
// interrupted import): they reach the main block's guard once the step's own objects are freed.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/validation/ControleComptes.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "integration/U_ImportTiers.h"
#include "integration/U_ImportationImmo.h"
#include "integration/U_ImportationImmoASCII.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "integration/OutilsIntegrationInternes.h"
#include "integration/U_IntDestinataire.h"
#include "integration/U_Merav.h"
#include "integration/U_RapportTraitement.h"
#include "integration/facturation/U_ImportLUMO.h"
#include "integration/generique/U_EffacementGenerique.h"
#include "integration/generique/U_InterfaceGeneriqueExec.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/sauvegarde/F_RestaureLogique.h"
#include "integration/sauvegarde/U_Restaure.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "ui/KELModal.h"

namespace kel {

namespace {

const TAppli AppliDossier = {aCompta, aImmo, aORI};

using outils_integration::Litteral;

std::string NomDossierSource() {
  const TEtatTraitement& e = EtatTraitement();
  return NomRepertoireDossier(e.CodeCabinet, e.CodeDossier);
}

// A file of the source folder, found without regard to letter case.
std::string FichierSource(const std::string& Nom) {
  return KELFichier::TrouverSansCasse(dal::Joindre(dal::SansSeparateurFinal(EtatTraitement().RepertoireSource), Nom));
}

// The file a step imports: the one-file mode's file, else its file of the source folder.
std::string FichierEtape(const std::string& Nom) {
  const TEtatTraitement& e = EtatTraitement();
  return e.FichierUnique ? e.FichierATraiter : FichierSource(Nom);
}

// Copies a file over the same-named file of the destination, whatever the letter case of that one.
bool CopierEcrasant(const std::string& Source, const std::string& Destination) {
  std::error_code erreur;
  return std::filesystem::copy_file(Source, KELFichier::TrouverSansCasse(Destination),
                                    std::filesystem::copy_options::overwrite_existing, erreur);
}

// The database of the dossier exists: its file in the dossier's folder, or, on server commons, the open
// dossier's database.
bool BaseExiste(const std::string& Base) {
  const TEtatTraitement& e = EtatTraitement();
  const std::string fichier = KELFichier::TrouverSansCasse(
      dal::Joindre(dal::Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier(e.CodeCabinet, e.CodeDossier)), Base));
  return KELFichier::Existe(fichier) || (!CommunsSansServeur() && DossierOuvert());
}

// Every line of the shared error list behind the error prefix; ErreurTraitement when there is one.
void CopierErreurs() {
  TEtatTraitement& e = EtatTraitement();
  for (const std::string& ligne : e.Erreurs.Lignes()) EcrireRapport(PrefixeErreur + ligne);
  if (!e.Erreurs.EstVide()) e.ErreurTraitement = true;
}

// The counts line of a step whose importer writes no summary of its own: the lines it read (those in error
// are the report's lines just above).
void EcrireComptesLignes(int32_t Lues) { EcrireRapport(Format("Compte rendu : %d ligne(s) lue(s).", Lues)); }

// The importer protocol: file, no reset, the shared list, run. A refused or interrupted import means the
// run did not do its job. The accounting importer reports its failed lines in its own summary; the others
// keep them in their own list, whose lines ("ligne %d: ...") join the shared one here, so that no failed
// line is missing from the report. The last of them, on an interrupted run, is the interruption's own, which
// its "Import interrompu" line already reports.
void Importer(TImportation& Importation, const std::string& Fichier, bool AjouterLignesEnEchec) {
  TEtatTraitement& e = EtatTraitement();
  Importation.SetFichier(Fichier);
  Importation.SetRAZ(false);
  Importation.SetErreurs(&e.Erreurs);
  Importation.Executer();
  bool interrompu = Importation.ImportRefuse();
  for (const std::string& ligne : e.Erreurs.Lignes())
    if (ligne.rfind("Import interrompu", 0) == 0) interrompu = true;
  if (AjouterLignesEnEchec) {
    const TStringList& lignes = Importation.ListeErreurs();
    const size_t nombre = interrompu && !lignes.empty() ? lignes.size() - 1 : lignes.size();
    for (size_t i = 0; i < nombre; ++i) e.Erreurs.Ajouter(lignes[i]);
  }
  if (interrompu) e.EchecTraitement = true;
  CopierErreurs();
  // The importers without a summary of their own: how many lines the step read, and how many of them failed.
  if (AjouterLignesEnEchec && !Importation.ImportRefuse() && !interrompu)
    EcrireComptesLignes(Importation.NumeroLigne());
  // The process is ending (the accounting service is gone): the run goes to its end, its lines written.
  if (Importation.FinProcessus()) std::rethrow_exception(Importation.FinProcessus());
}

// An interchange step: when its file exists, the report line naming it, then the importer protocol; false when
// nothing was imported (no file, or one the run cannot read).
template <class TImportateur>
bool RecupererInterchange(const std::string& NomFichier, const std::string& Debut, const std::string& Fin,
                          bool AjouterLignesEnEchec, const std::function<void(TImportateur&)>& Options = nullptr,
                          const std::function<void(TImportateur&)>& Apres = nullptr) {
  const std::string fichier = FichierEtape(NomFichier);
  if (!KELFichier::Existe(fichier)) return false;
  EcrireRapport(Debut + fichier + Fin);
  // A file the run may not read (another account's, a file of the system) or that is no plain file (a pipe,
  // which the reader would wait on for ever) is not imported, and the run did not do its job: the report says
  // which file and why.
  std::string raison;
  if (const int fd = ::open(KELFichier::TrouverSansCasse(fichier).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
    struct stat infos {};
    if (::fstat(fd, &infos) == 0 && !S_ISREG(infos.st_mode)) raison = "ce n'est pas un fichier ordinaire";
    ::close(fd);
  } else {
    raison = RaisonEchecFichier(errno);
  }
  if (!raison.empty()) {
    EcrireRapport(Format("%sLe fichier \"%s\" ne peut pas être lu (%s) : il n'a pas été importé.", PrefixeErreur,
                         fichier, raison));
    EtatTraitement().ErreurTraitement = true;
    EtatTraitement().EchecTraitement = true;
    return false;
  }
  TImportateur importation;
  if (Options) Options(importation);
  Importer(importation, fichier, AjouterLignesEnEchec);
  if (Apres) Apres(importation);
  return true;
}

void SupprimerDansDossier(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }

void RafraichirTablesCompta() {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  std::vector<TKELTable*> tables;
  for (TKELTable* t : {compta.TableCOMPTE(), compta.TableBALANCE(), compta.TableECRITURE(), compta.TableARCHIVAGE()})
    if (t != nullptr) tables.push_back(t);
  KELBdd::RafraichirTables(tables);
}

const std::string SuppressionComptes = "DELETE FROM COMPTE WHERE CPT_CODE <> " + Litteral("40") +
                                       " AND CPT_CODE <> " + Litteral("41");

// The windows of the one-file kinds that this program does not build: they stand for the window in the
// modal run, so that without an operator the answer is Cancel at once with a line naming the window.
class TFenetreNonConstruite : public IFormeModale {
public:
  explicit TFenetreNonConstruite(std::string Nom) : FNom(std::move(Nom)) {}
  std::string NomForme() const override { return FNom; }
  int ExecuterModal() override { return mrCancel; }

private:
  std::string FNom;
};

// A window closed by Cancel sets ErreurTraitement; its file was not integrated, so the run did not do its job.
void ExecuterFenetre(const std::string& Nom) {
  TFenetreNonConstruite fenetre(Nom);
  if (KELModal::Executer(fenetre) != mrCancel) return;
  EtatTraitement().ErreurTraitement = true;
  EtatTraitement().EchecTraitement = true;
}

}  // namespace

std::string RepertoireDossiers() {
  const std::string racine = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreGlobale() + "\\Repertoires", "WinLedra");
  return racine.empty() ? ParametrageCommun().RepCompta : racine;
}

std::string CheminDossier() { return dal::Joindre(dal::SansSeparateurFinal(RepertoireDossiers()), NomDossierSource()); }

TEtapeFichier EtapeFichierUnique(const std::string& NomFichier, const std::string& ExtensionFichier) {
  if (NomFichier == "INTDOS.TXT") return TEtapeFichier::TiersINTDOS;
  const std::string extension = UpperCase(ExtensionFichier);
  if (extension.empty()) {
    const std::string nom = UpperCase(NomFichier);
    const std::string fin = nom.size() >= 2 ? nom.substr(nom.size() - 2) : std::string();
    if (fin == "IN") return TEtapeFichier::FichierIN;
    if (fin == "IM") return TEtapeFichier::FichierIM;
    return TEtapeFichier::Aucune;
  }
  if (extension == ".TRS") return TEtapeFichier::FichierTRS;
  if (extension == ".TXT" || extension == ".CSV") return TEtapeFichier::InterfaceGenerique;
  if (extension == ".VRS") return TEtapeFichier::Sauvegarde;
  return TEtapeFichier::Aucune;
}

bool EstFichierSauvegarde() { return UpperCase(EtatTraitement().ExtensionFichier) == ".VRS"; }

void NettoyerRestaurationsInterrompues() {
  std::vector<std::string> dossiers = {CheminDossier(),
                                       dal::Joindre(ParametrageCommun().RepCompta, NomDossierSource())};
  if (dossiers[1] == dossiers[0]) dossiers.pop_back();
  bool defaite = false;
  for (const std::string& dossier : dossiers)
    if (dal::RepertoireExiste(dossier) && TRestaure::NettoyerRestaurationsAbandonnees(dal::CheminLocal(dossier)))
      defaite = true;
  if (defaite)
    EcrireRapport(Format("La restauration du dossier \"%s\" a été interrompue : ses fichiers et sa fiche ont été "
                         "remis comme avant la restauration.",
                         EtatTraitement().CodeDossier));
}

bool PreparerRecuperation() {
  const TEtatTraitement& e = EtatTraitement();
  const std::string f = NomDossierSource();
  const bool fichierDossier = KELFichier::Existe(FichierSource(f + "in")) ||
                              KELFichier::Existe(FichierSource(f + "im")) ||
                              KELFichier::Existe(FichierSource(f + "IMMO.txt"));
  if (!fichierDossier && (e.FichierATraiter.empty() || !KELFichier::Existe(e.FichierATraiter))) {
    EcrireRapport("Récupération impossible, aucun fichier IN ou IM ou Immo.txt trouvé !");
    return false;
  }
  // A run that imports an accounting file waits for the dossier's import from the dossier's opening on.
  const bool importIN = e.FichierUnique ? EtapeFichierUnique(e.NomFichier, e.ExtensionFichier) == TEtapeFichier::FichierIN
                                        : KELFichier::Existe(FichierSource(f + "in"));
  if (importIN) TConnexionDossier::AttendreImport(true);
  if (!EstFichierSauvegarde()) {
    CreerDossierSiAbsent();
    const std::string chemin = CheminDossier();
    if (!dal::RepertoireExiste(chemin) || KELChemin::CheminEstRelatif(chemin))
      std::filesystem::create_directories(dal::CheminLocal(chemin));
  }
  ViderDonneesDossier();
  return true;
}

void CreerDossierSiAbsent() {
  const TEtatTraitement& e = EtatTraitement();
  if (KELBdd::ExisteClause("DB_C_COMMUN", "DOSSIER",
                           "WHERE CAB_CODE = " + Litteral(e.CodeCabinet) + " AND DOS_CODE = " + Litteral(e.CodeDossier)))
    return;
  EcrireRapport(Format("Création du dossier %s pour le cabinet %s", e.CodeDossier, e.CodeCabinet));
  TKELTable& dossier = *DataModuleBDDCommun().TableDOSSIER();
  dossier.Append();
  dossier.FieldByName("CAB_CODE").SetAsString(e.CodeCabinet);
  dossier.FieldByName("DOS_CODE").SetAsString(e.CodeDossier);
  dossier.FieldByName("DOS_MON_EX0").SetAsString("E");
  if (!CommunsSansServeur()) dossier.FieldByName("DOS_MIGRE").SetAsBoolean(true);
  dossier.Post();
}

void ViderDonneesDossier() {
  if (EstFichierSauvegarde()) return;
  const TEtatTraitement& e = EtatTraitement();
  const auto ouvrir = [&] { OuvrirDossierGeneral(e.CodeDossier, AppliDossier, true, true, true, true, true); };
  if (!CommunsSansServeur()) {
    ouvrir();
    if (e.RazCompta && BaseExiste("D_COMPTA.MDB")) {
      SupprimerDansDossier(SuppressionComptes);
      KELRelationsCompta::SupprimerEcritureNNp1(true);
      KELRelationsCompta::SupprimerEcritureHisto(true);
      SupprimerDansDossier("DELETE FROM ARCHIVAGE");
      RafraichirTablesCompta();
    }
    if (e.RazImmo) {
      KELRelationsCompta::ToutSupprimer("DB_D_IMMO", "IMMOBILISATIONS");
      if (TKELTable* immobilisations = DataModuleBDDImmo().TableIMMOBILISATIONS())
        KELBdd::RafraichirTables({immobilisations});
    }
    return;
  }
  if (e.RazCompta && BaseExiste("D_COMPTA.MDB")) {
    const std::string chemin = CheminDossier();
    EcrireRapport(
        Format("Copie du D_Compta.mdb du répertoire %s dans le répertoire %s.", e.RepertoireSource, chemin));
    const std::string source = FichierSource("D_COMPTA.mdb");
    if (KELFichier::Existe(source)) CopierEcrasant(source, dal::Joindre(chemin, "D_Compta.mdb"));
  }
  ouvrir();
  if (e.RazCompta) {
    SupprimerDansDossier(SuppressionComptes);
    SupprimerDansDossier("DELETE FROM BALANCE");
    // The entries go with their lines, due dates and analytic rows: the store holds no cascading relation
    // that a plain statement would follow, and lines left behind would join the next entries given the
    // same codes.
    KELRelationsCompta::ToutSupprimer("DB_D_COMPTA", "ECRITURE");
    SupprimerDansDossier("DELETE FROM ARCHIVAGE");
    RafraichirTablesCompta();
  }
}

namespace {

// The record of the accounting import under way, in the dossier's folder: the file, when it started, then what
// the dossier holds of it, rewritten in place each time entries are stored. The run holds it locked (flock)
// while it imports, so that another run tells an import under way from one a killed run left. It goes when
// the step ends, in any way; the one a killed run leaves is found by the next run on the dossier
// (SignalerImportInterrompu).
const char* const NomSuiviImport = ".~kelimport-en-cours";
const char* const FormatCompteurs = "Ecritures=%010d;Lignes=%010d;Ligne=%010d\n";

class TSuiviImport {
public:
  explicit TSuiviImport(const std::string& Fichier) : FChemin(dal::CheminLocal(dal::Joindre(CheminDossier(), NomSuiviImport))) {
    // Locked before it is emptied, never waited for: a record another run holds is that run's import under
    // way (TenuAilleurs); a file another run removed between the opening and the lock is made again.
    FFd = VerrouillerFichierExclusif(FChemin, 0600, FTenuAilleurs);
    if (FTenuAilleurs) return;
    if (FFd < 0 || ::ftruncate(FFd, 0) != 0) {
      if (FFd >= 0) ::close(FFd);
      FFd = -1;
      KELLog::Signaler("Suivi de l'import impossible à écrire : " + FChemin);
      return;
    }
    const std::string entete = "Fichier=" + Fichier + "\nDebut=" + FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + "\n";
    FPosition = static_cast<off_t>(entete.size());
    if (::write(FFd, entete.data(), entete.size()) != static_cast<ssize_t>(entete.size())) FPosition = -1;
    Noter(0, 0, 0);
  }
  ~TSuiviImport() {
    if (FFd < 0) return;
    // Removed while still locked: a run that waits for the lock finds no file, or a new one.
    ::unlink(FChemin.c_str());
    ::close(FFd);
  }
  TSuiviImport(const TSuiviImport&) = delete;
  TSuiviImport& operator=(const TSuiviImport&) = delete;
  // Another run holds the record: it imports into the dossier now.
  bool TenuAilleurs() const { return FTenuAilleurs; }
  // This run holds it: the dossier's import is this run's.
  bool Tenu() const { return FFd >= 0; }
  // The counters have a fixed width: rewritten in place, in one write.
  void Noter(int32_t Ecritures, int32_t Lignes, int32_t Ligne) {
    if (FFd < 0 || FPosition < 0) return;
    const std::string compteurs = Format(FormatCompteurs, Ecritures, Lignes, Ligne);
    if (::pwrite(FFd, compteurs.data(), compteurs.size(), FPosition) != static_cast<ssize_t>(compteurs.size()))
      FPosition = -1;
  }

private:
  std::string FChemin;
  int FFd = -1;
  off_t FPosition = 0;
  bool FTenuAilleurs = false;
};

// The count of the accounting imports done into the dossier, in its folder: each run that imports adds one
// while it still holds the import. A run that finds it changed between its start and the moment it holds the
// import has had another run import into the dossier meanwhile: two runs started together import one file.
const char* const NomImportsFaits = ".~kelimport-nombre";

std::string CheminImportsFaits() { return dal::CheminLocal(dal::Joindre(CheminDossier(), NomImportsFaits)); }

int64_t LireImportsFaits() {
  const std::string chemin = CheminImportsFaits();
  if (!KELFichier::Existe(chemin)) return 0;
  long long nombre = 0;
  return std::sscanf(KELFichier::LireFichier(chemin).c_str(), "%lld", &nombre) == 1 ? nombre : 0;
}

// Written beside, then renamed over: a run reading it at its start reads one count or the other.
void AjouterImportFait() {
  const std::string chemin = CheminImportsFaits(), temporaire = chemin + Format(".%d", static_cast<int>(::getpid()));
  const std::string texte = std::to_string(LireImportsFaits() + 1) + "\n";
  const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool ecrit = ::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
  ::close(fd);
  if (!ecrit || ::rename(temporaire.c_str(), chemin.c_str()) != 0) ::unlink(temporaire.c_str());
}

// The accounting interchange file this run imports, "" when none.
std::string FichierINDuTraitement() {
  const TEtatTraitement& e = EtatTraitement();
  if (!e.TypeMethode.empty()) return e.FichierATraiter;
  return FichierSource(NomDossierSource() + "in");
}

bool MemeFichier(const std::string& A, const std::string& B) {
  std::error_code ec;
  return !A.empty() && !B.empty() &&
         std::filesystem::weakly_canonical(dal::CheminLocal(A), ec) == std::filesystem::weakly_canonical(dal::CheminLocal(B), ec);
}

}  // namespace

void SignalerImportInterrompu() {
  EtatTraitement().ImportsAuDebut = LireImportsFaits();
  const std::string chemin = dal::CheminLocal(dal::Joindre(CheminDossier(), NomSuiviImport));
  if (!KELFichier::Existe(chemin)) return;
  // The record of a run still importing is locked by it: that run is under way, its record stays.
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  const bool enCours = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  std::string fichier, debut;
  int32_t ecritures = 0, lignes = 0, ligne = 0;
  for (const std::string& l : KELFichier::DecouperLignes(KELFichier::LireFichier(chemin))) {
    if (l.rfind("Fichier=", 0) == 0) fichier = l.substr(8);
    else if (l.rfind("Debut=", 0) == 0) debut = l.substr(6);
    else if (std::sscanf(l.c_str(), "Ecritures=%d;Lignes=%d;Ligne=%d", &ecritures, &lignes, &ligne) != 3) ecritures = 0;
  }
  if (enCours) {
    ::close(fd);
    EcrireRapport(Format("%sL'import du fichier \"%s\" commencé le %s est en cours dans un autre traitement : il a "
                         "enregistré %d écriture(s) dans le dossier jusqu'ici.",
                         PrefixeAvertissement, fichier, debut, ecritures));
    return;
  }
  std::error_code ec;
  std::filesystem::remove(chemin, ec);
  ::close(fd);
  if (ecritures <= 0) return;
  std::string texte = Format("%sL'import du fichier \"%s\" commencé le %s a été interrompu : il a laissé %d écriture(s) "
                             "(%d lignes d'écritures) dans le dossier, jusqu'à la ligne %d du fichier.",
                             PrefixeAvertissement, fichier, debut, ecritures, lignes, ligne);
  if (MemeFichier(fichier, FichierINDuTraitement()))
    texte += " Ce traitement importe à nouveau ce fichier : ces écritures y seront en double.";
  EcrireRapport(texte);
}

void RecupererFichierIN() {
  const std::string fichier = FichierEtape(NomDossierSource() + "in");
  std::unique_ptr<TSuiviImport> suivi;
  if (KELFichier::Existe(fichier)) suivi = std::make_unique<TSuiviImport>(fichier);
  TEtatTraitement& e = EtatTraitement();
  // Another run imported into the dossier since this one started: it held the dossier while this one waited.
  const bool importeAilleurs =
      suivi && suivi->Tenu() && e.ImportsAuDebut >= 0 && LireImportsFaits() != e.ImportsAuDebut;
  if (suivi && (suivi->TenuAilleurs() || importeAilleurs)) {
    // One import at a time into a dossier, and one of the runs started together: a run finding the import held
    // by another, or done by another since it started, is kept out as the other's session would keep it. Its
    // sessions stay marked as waiting for the import, so that the run importing is not refused by them.
    EcrireRapport("Récupération du IN (fichier " + fichier + ")");
    EcrireRapport(std::string(PrefixeErreur) +
                  "Impossible d'importer le dossier, un autre utilisateur est connecté sur ce dossier !");
    e.ErreurTraitement = true;
    e.EchecTraitement = true;
    return;
  }
  if (suivi) {
    // The dossier's tables were read when it opened: what a run that imported meanwhile wrote (its accounts,
    // journals, entries) is read again now that this one holds the import, or its accounts would be made twice.
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    std::vector<TKELTable*> tables;
    for (TKELTable* t : {compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL(), compta.TableBALANCE(),
                         compta.TableECRITURE(), compta.TableARCHIVAGE()})
      if (t != nullptr && t->Active()) tables.push_back(t);
    KELBdd::RafraichirTables(tables);
  }
  // While this run holds the import, the sessions of the runs waiting for it (refused, or to be) do not refuse it.
  struct TImportTenu {
    explicit TImportTenu(bool Tenu) : FTenu(Tenu) {
      if (FTenu) TConnexionDossier::DefinirImportTenu(true);
    }
    ~TImportTenu() {
      if (FTenu) TConnexionDossier::DefinirImportTenu(false);
    }
    bool FTenu;
  } tenu(suivi && suivi->Tenu());
  bool refuse = false;
  const bool importe = RecupererInterchange<TImportationComptaVelta>(
      NomDossierSource() + "in", "Récupération du IN (fichier ", ")", false,
      [&suivi](TImportationComptaVelta& Importation) {
        if (suivi)
          Importation.SurEcrituresEnregistrees = [&suivi](int32_t Ecritures, int32_t Lignes, int32_t Ligne) {
            suivi->Noter(Ecritures, Lignes, Ligne);
          };
      },
      [&refuse](TImportationComptaVelta& Importation) { refuse = Importation.ImportRefuse(); });
  if (refuse) return;
  // Imported (or tried): counted while the import is still held; this run waits for the import no more.
  if (importe && suivi && suivi->Tenu()) AjouterImportFait();
  TConnexionDossier::AttendreImport(false);
}

void RecupererFichierIM() {
  RecupererInterchange<TImportationImmoVelta>(NomDossierSource() + "im", "Récupération du IM (fichier ", ").",
                                              true);
}

void RecupererImmoASCII() {
  TEtatTraitement& e = EtatTraitement();
  const std::string fichier = FichierEtape(NomDossierSource() + "IMMO.txt");
  if (!KELFichier::Existe(fichier)) return;
  EcrireRapport("Récupération du fichier immobilisations ASCII (fichier " + fichier + ").");
  TImportationImmoASCII importation;
  importation.SetFichier(fichier);
  // The lines the import could not read cost themselves: each is a report line, the others are imported.
  const auto lignesRefusees = [&] {
    for (const std::string& ligne : importation.LignesRefusees()) EcrireRapport(PrefixeErreur + ligne);
    if (!importation.LignesRefusees().empty()) e.ErreurTraitement = true;
  };
  try {
    importation.RecuperationASCII(false);
    lignesRefusees();
    EcrireComptesLignes(importation.NumeroLigne());
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& erreur) {
    // The window would show the failure and close: without one, the report says where the import stopped,
    // as an interrupted interchange import does, and the run did not do its job.
    lignesRefusees();
    EcrireRapport(Format("%sImport interrompu (ligne %d) : %s", PrefixeErreur, importation.NumeroLigne(),
                         MessageException(erreur)));
    e.ErreurTraitement = true;
    e.EchecTraitement = true;
  }
}

void RecupererTiersINTDOS() {
  // The importer leaves the dossier's own record alone unless asked: that option stays off here.
  RecupererInterchange<TInterfImportTiersVELTA>("INTDOS.txt", "Récupération des informations Tiers (fichier ", ").",
                                                true, [](TInterfImportTiersVELTA& I) { I.SetCreerComptes(true); });
}

void RecupererDestinataires() {
  TEtatTraitement& e = EtatTraitement();
  const std::string fichier = FichierSource("INTDEST.txt");
  if (!KELFichier::Existe(fichier)) return;
  EcrireRapport("Récupération des informations des destinataires (fichier " + fichier + ").");
  TFormIntDestinataire destinataires;
  // The list is not cleared by this import: only the lines it adds are its own, the earlier steps' ones
  // were reported by their steps.
  const size_t debut = e.Erreurs.Lignes().size();
  destinataires.Importer(fichier, e.Erreurs);
  const TStringList& lignes = e.Erreurs.Lignes();
  for (size_t i = debut; i < lignes.size(); ++i) EcrireRapport(PrefixeErreur + lignes[i]);
  TLecteurIN lecteur(fichier);
  lecteur.SetCRIsoleDansLigne(true);
  std::string ligne;
  int32_t lues = 0;
  while (lecteur.LireLigne(ligne))
    if (!ligne.empty()) ++lues;
  EcrireComptesLignes(lues);
}

void CopierFichiersDossier() {
  TEtatTraitement& e = EtatTraitement();
  const std::string f = NomDossierSource();
  e.ListeFichiersDossier.clear();
  KELFichier::Chercher(e.RepertoireSource, f + "I*.*", e.ListeFichiersDossier);
  const std::string destination = CheminDossier() + "/";
  EcrireRapport(Format("Copie des fichiers du répertoire %s", e.RepertoireSource));
  for (const std::string& fichier : e.ListeFichiersDossier) {
    const std::string extension = LowerCase(dal::ExtraireExtension(fichier));
    if (extension == ".mdb" || extension == ".ldb" || extension == ".log") continue;
    const std::string nom = dal::ExtraireNomFichier(fichier);
    CopierEcrasant(fichier, destination + nom);
    EcrireRapport(Format("    - Fichier %s dans le répertoire %s", nom, destination));
  }
}

void RecupererFichierTRS() {
  TEtatTraitement& e = EtatTraitement();
  if (!KELFichier::Existe(e.FichierATraiter) || !VerifierDossierNonBloque(true, true)) return;
  // The step and its file, as every step's first line says them.
  EcrireRapport("Récupération de l'export de facturation (fichier " + e.FichierATraiter + ").");
  if (KELModal::OperateurPresent()) {
    ExecuterFenetre("FormImportLUMO");
    CopierErreurs();
    return;
  }
  // Nobody to check the settings: the window's "&Ok" on the stored ones, for the file the run was given.
  TImportLUMO fenetre;
  fenetre.EditFicEmet = e.FichierATraiter;
  EcrireRapport("Fenêtre \"FormImportLUMO\" sans opérateur : \"&Ok\" sur les réglages enregistrés.");
  const int resultat = fenetre.ButtonOkClick();
  // The window's error list is the run's: it empties it and leaves its own lines there.
  e.Erreurs.Vider();
  for (const std::string& ligne : fenetre.ListeErreurs.Lignes()) e.Erreurs.Ajouter(ligne);
  const bool nonIntegre = fenetre.EcritureDansFichier && resultat != mrYes;
  if (resultat == mrNone || resultat == mrCancel) e.ErreurTraitement = true;
  // A file refused (blocking errors, entries before the exercise, an import refused or interrupted) or left
  // in an open window: the run did not do its job.
  if (resultat == mrNone || resultat == mrCancel || fenetre.ErreursBloq || fenetre.ImportRefuse || nonIntegre)
    e.EchecTraitement = true;
  CopierErreurs();
}

namespace {

// The generic interface window without an operator: the run does what a user pressing "&Importer" on the
// window's defaults would do, each question in the report with the answer taken. The file was asked for,
// so the import question is answered Yes; nothing is erased without a person ("Ne pas effacer" twice), and
// the erase window's warnings are answered as the sink answers them (a closed or validated exercise stops
// the run); conversion errors are reported and the import goes on without the lines refused.
class TInterfaceGeneriqueBatch : public TInterfaceGeneriqueExec {
public:
  using TInterfaceGeneriqueExec::TInterfaceGeneriqueExec;
  bool EffacementRefuse = false;
  bool ImportEnEchec = false;

protected:
  int Confirmer(const std::string& Message) override {
    EcrireMessageJournal(Message, mtConfirmation);
    EcrireReponseSansOperateur(mrYes);
    return mrYes;
  }
  int ExecuterEffacement() override {
    Effacement.Preparer();
    Effacement.ChoixN = TEffacementGenerique::NePasEffacer;
    Effacement.ChoixAnterieurs = TEffacementGenerique::NePasEffacer;
    EcrireRapport(Format("%s : \"Ne pas effacer\" (exercice en cours), \"Ne pas effacer\" (exercices antérieurs)",
                         TEffacementGenerique::Caption));
    if (Effacement.EffacerDonnees()) return mrOk;
    EffacementRefuse = true;
    return mrCancel;
  }
  int ExecuterErreursConversion() override {
    for (const std::string& ligne : FormErreurs.Liste().Lignes()) EcrireRapport(PrefixeErreur + ligne);
    EcrireRapport("Erreurs de conversion : Continuer (réponse sans opérateur), les lignes en erreur sont ignorées");
    FErreursConversion = true;
    return mrOk;
  }
  void AfficherErreurs() override {}
  void ImporterIN(TImportationComptaVelta& Importation) override {
    Importation.Executer();
    bool interrompu = Importation.ImportRefuse();
    for (const std::string& ligne : FormErreurs.Liste().Lignes())
      if (ligne.rfind("Import interrompu", 0) == 0) interrompu = true;
    ImportEnEchec = interrompu;
  }
  // The print's rows as report lines: the accounts outside the dossier's reference chart.
  void ControlerComptes() override {
    if (!TControleComptes::Actif()) return;
    TControleComptes controle;
    controle.Executer();
    if (controle.Lignes().empty()) return;
    EcrireRapport(controle.Titre());
    for (const TLigneControleCompte& ligne : controle.Lignes())
      EcrireRapport(PrefixeAvertissement + ligne.Code + " " + ligne.Libelle);
  }

public:
  bool ErreursConversion() const { return FErreursConversion; }

private:
  bool FErreursConversion = false;
};

}  // namespace

void RecupererInterfaceGenerique() {
  TEtatTraitement& e = EtatTraitement();
  if (!KELFichier::Existe(e.FichierATraiter)) return;
  EcrireRapport("Récupération du " + e.ExtensionFichier + " (fichier " + e.FichierATraiter + ").");
  if (!VerifierDossierNonBloque(true, true)) return;
  if (KELModal::OperateurPresent()) {
    ExecuterFenetre("FormInterfGeneriqueExec");
    CopierErreurs();
    return;
  }
  TEffacementGenerique effacement;
  TInterfaceGeneriqueBatch fenetre(effacement);
  fenetre.PredefinirChemin(e.FichierATraiter);
  // No interface, or an import stopped before its end (the window would stay open and nobody closes it
  // but by its title bar): the file was not integrated.
  const bool fait = fenetre.Afficher() && fenetre.Importer() == TInterfaceGeneriqueExec::ImportFerme &&
                    fenetre.ValideInterface && !fenetre.EffacementRefuse && !fenetre.ImportEnEchec;
  for (const std::string& ligne : fenetre.FormErreurs.Liste().Lignes())
    if (!ligne.empty()) e.Erreurs.Ajouter(ligne);
  CopierErreurs();
  if (fenetre.ErreursConversion()) e.ErreurTraitement = true;
  if (!fait) {
    e.ErreurTraitement = true;
    e.EchecTraitement = true;
  }
}

void RestaurerSauvegarde() {
  TEtatTraitement& e = EtatTraitement();
  if (!KELFichier::Existe(e.FichierATraiter)) return;
  EcrireRapport("Restauration du dossier (fichier " + e.FichierATraiter + ").");
  if (KELModal::OperateurPresent()) {
    ExecuterFenetre("FormRestaure");
    return;
  }
  // Nobody to answer the window: it runs on its defaults, and only into the dossier the run was given.
  TRestaurationDossier restauration;
  restauration.Dialogues.ChoixCode = [&e](TChoixCodeDossierRestauration& Choix) {
    if (Trim(Choix.CodeRecepteur) != e.CodeDossier) {
      EcrireRapport(Format("%sLa sauvegarde est celle du dossier \"%s\" : sans opérateur, elle n'est restaurée que "
                           "dans ce dossier, et non dans le dossier \"%s\" du traitement.",
                           PrefixeErreur, Choix.CodeRecepteur, e.CodeDossier));
      return static_cast<int>(mrCancel);
    }
    return Choix.Valider() ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
  };
  restauration.Dialogues.MotDePasseArchive = [](std::string&) {
    EcrireRapport(
        Format("%sL'archive est protégée par un mot de passe : elle ne peut être restaurée sans opérateur.", PrefixeErreur));
    return false;
  };
  restauration.Dialogues.MotDePasseDossier = [](const std::string&, const std::string&) {
    EcrireRapport(
        Format("%sLe dossier est protégé par un mot de passe : il ne peut être restauré sans opérateur.", PrefixeErreur));
    return false;
  };
  TRestaurationDossier::TIssue issue = TRestaurationDossier::riErreur;
  try {
    issue = restauration.Executer(e.FichierATraiter);
  } catch (const std::exception& erreur) {
    restauration.Message = MessageException(erreur);
  }
  switch (issue) {
    case TRestaurationDossier::riEffectuee: EcrireRapport("Restauration du dossier effectuée."); return;
    case TRestaurationDossier::riErreur:
      EcrireRapport(std::string(PrefixeErreur) + "Restauration du dossier impossible : " + restauration.Message);
      break;
    case TRestaurationDossier::riRefusee:
    case TRestaurationDossier::riAnnulee:
      EcrireRapport(std::string(PrefixeErreur) + "Restauration du dossier non effectuée.");
      break;
  }
  e.ErreurTraitement = true;
  e.EchecTraitement = true;
}

void ClasserDocumentSource() {
  TEtatTraitement& e = EtatTraitement();
  if (e.TypeMethode != "I" || e.ErreurTraitement) return;
  std::unique_ptr<TKELQuery> plan = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT ARBOGED_ID FROM PLAN_CLASSEMENT WHERE FONC_CODE = " + Litteral("CSAI"));
  if (plan->IsEmpty() || plan->FieldByName("ARBOGED_ID").AsInteger() == -1) return;
  const int32_t noeud = plan->FieldByName("ARBOGED_ID").AsInteger();
  const auto echec = [&e](const std::string& Raison) {
    EcrireRapport(Format("%sLe document source %lld n'a pas été classé : %s", PrefixeErreur,
                         static_cast<long long>(e.IdDocument), Raison));
    e.EchecTraitement = true;
  };
  std::unique_ptr<TIVarkoQuib> depot = CreerDialogueQuibClient<TIVarkoQuib>(true);
  if (!depot) {
    echec("aucun composant client sur ce poste.");
    return;
  }
  depot->Connecter();
  depot->DefinirCodeDossier(e.CodeDossier, "");
  try {
    depot->ReserverDocument(e.IdDocument);
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception&) {
    // Reserved by someone else or left reserved by an earlier run: released, and the filing goes on.
    depot->LibererDocument(e.IdDocument);
  }
  const int32_t document = depot->TransfertDocumentEnGed(e.IdDocument, noeud, e.DateDocument, e.NomDocument);
  if (document == 0) depot->LibererDocument(e.IdDocument);
  if (document <= 0)
    echec(Format("le dépôt n'a pas donné d'identifiant de document (réponse %d).", document));
}

}  // namespace kel

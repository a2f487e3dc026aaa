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
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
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

// Copies a file over the same-named file of the destination, whatever the letter case of that one; on a failure,
// Raison says why in words.
bool CopierEcrasant(const std::string& Source, const std::string& Destination, std::string& Raison) {
  std::error_code erreur, ec;
  const std::string destination = KELFichier::TrouverSansCasse(Destination);
  std::filesystem::copy_file(Source, destination, std::filesystem::copy_options::overwrite_existing, erreur);
  // The library refuses a destination that is no plain file without saying which kind it is.
  if (erreur) Raison = RaisonEchecFichier(std::filesystem::is_directory(destination, ec) ? EISDIR : erreur.value());
  return !erreur;
}
bool CopierEcrasant(const std::string& Source, const std::string& Destination) {
  std::string raison;
  return CopierEcrasant(Source, Destination, raison);
}

// The database of the dossier exists: its file in the dossier's folder, or, on server commons, the open
// dossier's database.
bool BaseExiste(const std::string& Base) {
  const TEtatTraitement& e = EtatTraitement();
  const std::string fichier = KELFichier::TrouverSansCasse(
      dal::Joindre(dal::Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier(e.CodeCabinet, e.CodeDossier)), Base));
  return KELFichier::Existe(fichier) || (!CommunsSansServeur() && DossierOuvert());
}

// A reader refused the last line of a file cut in it: the file came short of what was written, so the run did
// not do its job.
void SignalerFichierCoupe(const std::string& Ligne) {
  if (Ligne.find(MessageLigneCoupee) == std::string::npos) return;
  EtatTraitement().EchecTraitement = true;
  EtatTraitement().FichierCoupe = true;
}

// Every line of the shared error list behind the error prefix; ErreurTraitement when there is one.
void CopierErreurs() {
  TEtatTraitement& e = EtatTraitement();
  for (const std::string& ligne : e.Erreurs.Lignes()) {
    EcrireRapport(PrefixeErreur + ligne);
    SignalerFichierCoupe(ligne);
  }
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
// True when the import ran to its end, neither refused nor interrupted.
bool Importer(TImportation& Importation, const std::string& Fichier, bool AjouterLignesEnEchec,
              bool ComptesLignes = true) {
  TEtatTraitement& e = EtatTraitement();
  Importation.SetFichier(Fichier);
  Importation.SetRAZ(false);
  Importation.SetErreurs(&e.Erreurs);
  Importation.Executer();
  bool interruption = false;
  for (const std::string& ligne : e.Erreurs.Lignes())
    if (ligne.rfind("Import interrompu", 0) == 0) interruption = true;
  const bool interrompu = interruption || Importation.ImportRefuse();
  if (AjouterLignesEnEchec) {
    // A refused import keeps every line of its list (its refusal last); an interrupted one has its
    // interruption's line there too, reported by the shared list.
    const TStringList& lignes = Importation.ListeErreurs();
    const size_t nombre = interruption && !lignes.empty() ? lignes.size() - 1 : lignes.size();
    for (size_t i = 0; i < nombre; ++i) e.Erreurs.Ajouter(lignes[i]);
  }
  if (interrompu) e.EchecTraitement = true;
  CopierErreurs();
  // The importers without a summary of their own: how many lines the step read, and how many of them failed.
  if (AjouterLignesEnEchec && ComptesLignes && !interrompu) EcrireComptesLignes(Importation.NumeroLigne());
  // The process is ending (the accounting service is gone): the run goes to its end, its lines written.
  if (Importation.FinProcessus()) std::rethrow_exception(Importation.FinProcessus());
  return !interrompu;
}

// A step's file that its importer did not take (unreadable, or refused whole): it does not replace the dossier
// folder's copy of the file (CopierFichiersDossier).
std::string CheminCompare(const std::string& Fichier) {
  std::error_code ec;
  return std::filesystem::weakly_canonical(dal::CheminLocal(KELFichier::TrouverSansCasse(Fichier)), ec).string();
}

void NoterFichierNonImporte(const std::string& Fichier) {
  EtatTraitement().FichiersNonImportes.push_back(CheminCompare(Fichier));
}

// A file the run may not read (another account's, a file of the system) or that is no plain file (a pipe,
// which a reader would wait on for ever) is not imported, and the run did not do its job: the report says
// which file and why, after the step's line naming it. True when the file can be read.
bool FichierLisible(const std::string& Fichier) {
  std::string raison;
  if (const int fd = ::open(dal::CheminLocal(KELFichier::TrouverSansCasse(Fichier)).c_str(),
                            O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      fd >= 0) {
    struct stat infos {};
    if (::fstat(fd, &infos) == 0 && !S_ISREG(infos.st_mode)) raison = "ce n'est pas un fichier ordinaire";
    ::close(fd);
  } else {
    raison = RaisonEchecFichier(errno);
  }
  if (raison.empty()) return true;
  EcrireRapport(Format("%sLe fichier \"%s\" ne peut pas être lu (%s) : il n'a pas été importé.", PrefixeErreur,
                       Fichier, raison));
  EtatTraitement().ErreurTraitement = true;
  EtatTraitement().EchecTraitement = true;
  NoterFichierNonImporte(Fichier);
  return false;
}

// A file whose dossier record named another dossier than the run's went into that one (created for it when
// missing): the report says where, as the run's first line names the run's dossier.
void SignalerDossierDuFichier(const std::string& Dossier, bool Cree) {
  if (Dossier.empty()) return;
  const TEtatTraitement& e = EtatTraitement();
  EcrireRapport(Cree ? Format("%sLe fichier désigne le dossier \"%s\" : ce dossier a été créé pour le cabinet \"%s\" et "
                              "le fichier y a été importé, et non dans le dossier \"%s\" du traitement.",
                              PrefixeAvertissement, Dossier, e.CodeCabinet, e.CodeDossier)
                     : Format("%sLe fichier désigne le dossier \"%s\" du cabinet \"%s\" : il y a été importé, et non "
                              "dans le dossier \"%s\" du traitement.",
                              PrefixeAvertissement, Dossier, e.CodeCabinet, e.CodeDossier));
}

// A file whose mark says UTF-8 and whose text is of a code page, for a reader that takes UTF-8 past its mark: not
// imported (its text would be stored invalid), and the run did not do its job. True when the file can be read.
bool EncodageLisible(const std::string& Fichier) {
  if (!TLecteurIN::MarqueUTF8NonUTF8(Fichier)) return true;
  EcrireRapport(PrefixeErreur + MessageFichierUTF8(KELFichier::TrouverSansCasse(Fichier), AttenduANSI));
  EtatTraitement().ErreurTraitement = true;
  EtatTraitement().EchecTraitement = true;
  NoterFichierNonImporte(Fichier);
  return false;
}

// An interchange step: when its file exists, the report line naming it, then the importer protocol; false when
// nothing was imported (no file, or one the run cannot read).
// Avant, when given, runs once the file is known readable: false, nothing is imported.
template <class TImportateur>
bool RecupererInterchange(const std::string& NomFichier, const std::string& Debut, const std::string& Fin,
                          bool AjouterLignesEnEchec, const std::function<void(TImportateur&)>& Options = nullptr,
                          const std::function<void(TImportateur&)>& Apres = nullptr,
                          const std::function<bool()>& Avant = nullptr) {
  const std::string fichier = FichierEtape(NomFichier);
  if (!KELFichier::Existe(fichier)) return false;
  EcrireRapport(Debut + fichier + Fin);
  if (!FichierLisible(fichier)) return false;
  if (Avant && !Avant()) return false;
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

namespace {

// The bases of the dossier's folder a clearing removes, and the logs the store keeps beside a base.
const char* const BasesEffacables[] = {"D_COMPTA.MDB", "D_REVISION.MDB", "D_IMMO.MDB"};
const char* const SuffixesJournal[] = {"-journal", "-wal", "-shm"};
// A base moved aside by a clearing, until it is removed.
const char* const SuffixeEffacement = ".~effacement";

// The folders a dossier's bases are found in: the dossiers' root's, and the configuration's dossier folder's.
std::vector<std::string> DossiersDesBases() {
  std::vector<std::string> dossiers = {CheminDossier(), dal::Joindre(ParametrageCommun().RepCompta, NomDossierSource())};
  if (dossiers[1] == dossiers[0]) dossiers.pop_back();
  return dossiers;
}

// The entries of a folder whose name is Nom, any letter case.
std::vector<std::string> EntreesSansCasse(const std::string& Dossier, const std::string& Nom) {
  std::vector<std::string> trouves;
  std::error_code ec;
  for (const auto& entree : std::filesystem::directory_iterator(dal::CheminLocal(Dossier), ec))
    if (UpperCase(entree.path().filename().string()) == UpperCase(Nom)) trouves.push_back(entree.path().string());
  std::sort(trouves.begin(), trouves.end());
  return trouves;
}

bool Supprimer(const std::string& Fichier, std::string& Raison) {
  if (::unlink(Fichier.c_str()) == 0 || errno == ENOENT) return true;
  Raison = RaisonEchecFichier(errno);
  return false;
}

}  // namespace

bool EffacerBaseDossier(const std::string& Base, bool& Supprimee) {
  Supprimee = false;
  TEtatTraitement& e = EtatTraitement();
  const auto echec = [&](const std::string& Fichier, const std::string& Raison) {
    EcrireRapport(Format("%sLe fichier \"%s\" ne peut être supprimé (%s) : les informations du dossier ne sont pas "
                         "effacées, rien n'est importé.",
                         PrefixeErreur, Fichier, Raison));
    e.ErreurTraitement = true;
    e.EchecTraitement = true;
    return false;
  };
  for (const std::string& fichier : EntreesSansCasse(CheminDossier(), Base)) {
    const std::string cote = fichier + SuffixeEffacement;
    if (::rename(fichier.c_str(), cote.c_str()) != 0) return echec(fichier, RaisonEchecFichier(errno));
    std::string raison;
    for (const char* suffixe : SuffixesJournal)
      if (!Supprimer(fichier + suffixe, raison)) return echec(fichier + suffixe, raison);
    if (!Supprimer(cote, raison)) return echec(cote, raison);
    Supprimee = true;
  }
  return true;
}

void NettoyerEffacementsInterrompus() {
  for (const std::string& dossier : DossiersDesBases()) {
    if (!dal::RepertoireExiste(dossier)) continue;
    for (const char* base : BasesEffacables) {
      // A clearing killed once its base was moved aside: the clearing is finished, its logs with it.
      for (const std::string& cote : EntreesSansCasse(dossier, std::string(base) + SuffixeEffacement)) {
        const std::string fichier = cote.substr(0, cote.size() - std::strlen(SuffixeEffacement));
        std::string raison;
        bool fait = true;
        for (const char* suffixe : SuffixesJournal) fait = Supprimer(fichier + suffixe, raison) && fait;
        fait = Supprimer(cote, raison) && fait;
        EcrireRapport(fait ? Format("%sL'effacement de la base \"%s\" par un traitement interrompu est achevé : la base "
                                    "qu'il avait mise de côté (\"%s\") est supprimée.",
                                    PrefixeAvertissement, fichier, cote)
                           : Format("%sL'effacement de la base \"%s\" par un traitement interrompu n'a pu être achevé "
                                    "(%s).",
                                    PrefixeAvertissement, fichier, raison));
      }
      // A log without its base: a base made in its place would take it in.
      if (!EntreesSansCasse(dossier, base).empty()) continue;
      for (const char* suffixe : SuffixesJournal)
        for (const std::string& journal : EntreesSansCasse(dossier, std::string(base) + suffixe)) {
          const std::string cote = journal + ".~orphelin-" + FormatDateTime("yyyymmdd-hhnnss", Now());
          if (::rename(journal.c_str(), cote.c_str()) == 0)
            EcrireRapport(Format("%sLe journal \"%s\" a été trouvé sans sa base : il est mis de côté sous le nom \"%s\", "
                                 "afin que la base créée à sa place ne le reprenne pas.",
                                 PrefixeAvertissement, journal, cote));
          else
            EcrireRapport(Format("%sLe journal \"%s\" a été trouvé sans sa base et ne peut être mis de côté (%s).",
                                 PrefixeErreur, journal, RaisonEchecFichier(errno)));
        }
    }
  }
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
  // What a killed run left in the dossier, now that its base is open (and cleared, when asked).
  if (!EstFichierSauvegarde()) SignalerImportInterrompu();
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
      // What an interrupted run had noted of its steps went with the data.
      SupprimerDansDossier("DELETE FROM SUIVI_RECUPERATION");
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
    SupprimerDansDossier("DELETE FROM SUIVI_RECUPERATION");
    RafraichirTablesCompta();
  }
}

namespace {

// The record of the fixed-asset import (IM) under way, in the dossier's folder, which replaces the register in one
// store transaction: a run killed in it leaves the register as it was, and the record says that the file was not
// imported (or, on a store without transactions, "Annulable=0", that the register is replaced in part). It only
// serves the next run's report: nothing is decided by it.
const char* const NomSuiviImportImmo = ".~kelimport-immo-en-cours";
// A file whose interrupted import left entries, when the file or the dossier changed since.
const char* const MessageImportInterrompuGarde =
    "Le fichier n'est pas importé : le fichier ou les écritures du dossier ont changé depuis l'import interrompu de ce "
    "fichier, dont les écritures ne peuvent plus être distinguées des autres ; elles y seraient en double. Pour "
    "l'importer, effacez d'abord les données comptables du dossier (récupération du répertoire avec /RAZCOMPTA=O) ou "
    "restaurez une sauvegarde du dossier faite avant l'import interrompu.";

// ---- What the run notes in the dossier's accounting base ------------------------------------------------------
//
// The table SUIVI_RECUPERATION of the dossier's accounting base holds, each row written in the same transaction as
// what it notes, so that no kill can part them:
// - "IMPORT": the accounting import under way (the file, when it started, the highest entry codes before it, then the
//   entries of the file the dossier holds, written in the transaction of each group of entries it stores). It goes
//   when the import ends, in the transaction that notes the step done; one a killed run left tells the next run what
//   the dossier holds of the file, counted there, which that run removes before importing the file again.
// - "IN" (interchange file) or "GENERIQUE" (generic file): the run's file imported whole, noted until the run ends, so
//   that a run killed after its import does not import the file twice when it is run again.
// A clearing of the accounting data takes them with it; a restored backup brings its own.
const char* const EtapeImportEnCours = "IMPORT";
const char* const EtapeFichierIN = "IN";
const char* const EtapeFichierGenerique = "GENERIQUE";

TKELDataBase& BaseSuivi() { return DataModuleBDDCompta().DatabaseD_COMPTA(); }
void ExecuterSuivi(const std::string& Requete) { KELBdd::ExecuterSQL(BaseSuivi(), Requete); }

// A file's size and the checksum of its bytes, as text: a file changed since shows another (the same bytes written
// again do not). Empty for a file that cannot be read or is no plain file.
std::string EtatFichier(const std::string& Fichier) {
  const std::string chemin = dal::CheminLocal(KELFichier::TrouverSansCasse(Fichier));
  // Only a plain file is read (a pipe would be waited on for ever).
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return std::string();
  std::ifstream flux(chemin, std::ios::binary);
  if (!flux) return std::string();
  uLong somme = crc32(0L, Z_NULL, 0);
  unsigned long long taille = 0;
  std::vector<char> tampon(1 << 16);
  while (flux) {
    flux.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
    const std::streamsize lus = flux.gcount();
    if (lus <= 0) break;
    somme = crc32(somme, reinterpret_cast<const Bytef*>(tampon.data()), static_cast<uInt>(lus));
    taille += static_cast<unsigned long long>(lus);
  }
  if (flux.bad()) return std::string();
  return Format("%llu;crc32=%08lx", taille, static_cast<unsigned long>(somme));
}

// Which file a row is about: the checksum of its canonical path (the base may not keep every character of a path).
std::string IdentiteChemin(const std::string& Fichier) {
  const std::string chemin = CheminCompare(Fichier);
  return Format("chemin=%08lx", static_cast<unsigned long>(crc32(crc32(0L, Z_NULL, 0),
                                                                 reinterpret_cast<const Bytef*>(chemin.data()),
                                                                 static_cast<uInt>(chemin.size()))));
}
// A file as a row keeps it: its content, then its path.
std::string EtatSuivi(const std::string& Fichier) { return EtatFichier(Fichier) + ";" + IdentiteChemin(Fichier); }
bool MemeChemin(const std::string& Etat, const std::string& Fichier) {
  const std::string identite = ";" + IdentiteChemin(Fichier);
  return Etat.size() >= identite.size() && Etat.compare(Etat.size() - identite.size(), identite.size(), identite) == 0;
}

// A date of a row, kept as digits (yyyymmddhhnnss), which no engine takes for a date of its own; read back as the
// report writes dates.
std::string Horodatage(TDateTime Date) { return FormatDateTime("yyyymmddhhnnss", Date); }
std::string DateHorodatage(const std::string& Texte) {
  if (Texte.size() != 14) return Texte;
  return Texte.substr(6, 2) + "/" + Texte.substr(4, 2) + "/" + Texte.substr(0, 4) + " " + Texte.substr(8, 2) + ":" +
         Texte.substr(10, 2) + ":" + Texte.substr(12, 2);
}

struct TLigneSuivi {
  bool Presente = false;
  std::string Fichier, Etat, Debut;
  int64_t Marque = -1, MarqueHisto = -1;
  int32_t Ecritures = 0, Lignes = 0, Ligne = 0;
  // The entries the dossier held once the group being stored was committed (the same when none was).
  int32_t EnCours = 0;
};

TLigneSuivi LireSuivi(const char* Etape) {
  TLigneSuivi l;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT * FROM SUIVI_RECUPERATION WHERE SR_ETAPE = " + Litteral(Etape));
  if (q->IsEmpty()) return l;
  const auto entier = [&q](const char* Champ, int64_t Defaut) {
    return q->FieldByName(Champ).IsNull() ? Defaut : static_cast<int64_t>(q->FieldByName(Champ).AsFloat());
  };
  l.Presente = true;
  l.Fichier = q->FieldByName("SR_FICHIER").AsString();
  l.Etat = q->FieldByName("SR_ETAT").AsString();
  l.Debut = DateHorodatage(q->FieldByName("SR_DEBUT").AsString());
  l.Marque = entier("SR_MARQUE", -1);
  l.MarqueHisto = entier("SR_MARQUE_HISTO", -1);
  l.Ecritures = static_cast<int32_t>(entier("SR_ECRITURES", 0));
  l.Lignes = static_cast<int32_t>(entier("SR_LIGNES", 0));
  l.Ligne = static_cast<int32_t>(entier("SR_LIGNE", 0));
  l.EnCours = static_cast<int32_t>(entier("SR_EN_COURS", l.Ecritures));
  return l;
}

std::string ClauseEtape(const char* Etape) { return " WHERE SR_ETAPE = " + Litteral(Etape); }

void EcrireLigneSuivi(const char* Etape, const TLigneSuivi& L) {
  ExecuterSuivi("DELETE FROM SUIVI_RECUPERATION" + ClauseEtape(Etape));
  ExecuterSuivi(Format("INSERT INTO SUIVI_RECUPERATION (SR_ETAPE, SR_FICHIER, SR_ETAT, SR_DEBUT, SR_MARQUE, "
                       "SR_MARQUE_HISTO, SR_ECRITURES, SR_LIGNES, SR_LIGNE, SR_EN_COURS) VALUES (%s, %s, %s, %s, %lld, "
                       "%lld, %d, %d, %d, %d)",
                       Litteral(Etape), Litteral(L.Fichier), Litteral(L.Etat), Litteral(L.Debut),
                       static_cast<long long>(L.Marque), static_cast<long long>(L.MarqueHisto), L.Ecritures, L.Lignes,
                       L.Ligne, L.EnCours));
}

// The highest code of Table's key now, 0 for none.
int64_t CodeMaximum(const char* Table, const char* Cle) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT MAX(%s) AS MARQUE FROM %s", Cle, Table));
  return q->IsEmpty() || q->FieldByName("MARQUE").IsNull() ? 0 : static_cast<int64_t>(q->FieldByName("MARQUE").AsFloat());
}

// The accounting import of the run's file, noted in the base of the dossier its entries go into while it runs (the
// row "IMPORT"), in the transaction of each write of entries: the first makes the row, so that it is in the dossier the
// file's dossier record chose.
class TSuiviImport {
public:
  // What tells this import's entries from the others (the highest codes before it, below the entries an interrupted
  // import of the same file left, which go first), the file as it is now, and Ecritures, the entries of the file the
  // dossier holds now (those an interrupted import of it left).
  TSuiviImport(const std::string& Fichier, const TEtatTraitement::TImportInterrompu& Interrompu, int32_t Ecritures)
      : FFichier(Fichier), FEtat(EtatSuivi(Fichier)), FDebut(Horodatage(Now())) {
    Suivre(Interrompu, Ecritures);
  }
  TSuiviImport(const TSuiviImport&) = delete;
  TSuiviImport& operator=(const TSuiviImport&) = delete;
  // The import starts in the dossier open now (the one the file's dossier record opened): its marks.
  void Suivre(const TEtatTraitement::TImportInterrompu& Interrompu, int32_t Ecritures) {
    FMarque = CodeMaximum("ECRITURE", "ECR_CODE");
    FMarqueHisto = CodeMaximum("HISTO_ECRITURE", "HE_CODE");
    if (Interrompu.Present) {
      FMarque = std::min(FMarque, Interrompu.Marque);
      if (Interrompu.MarqueHisto >= 0) FMarqueHisto = std::min(FMarqueHisto, Interrompu.MarqueHisto);
    }
    FEcritures = FEnCours = Ecritures;
    FLignes = FLigne = 0;
    FEcrite = false;
  }
  // What the dossier holds of the file now.
  void Noter(int32_t Ecritures, int32_t Lignes, int32_t Ligne) {
    FEcritures = FEnCours = Ecritures, FLignes = Lignes, FLigne = Ligne;
    Ecrire();
  }
  // Before a write that makes it EnCours entries, in its transaction when it has one: until Noter follows, the
  // dossier holds either count.
  void NoterEnCours(int32_t EnCours) {
    FEnCours = EnCours;
    Ecrire();
  }
  // The import has ended (done, refused, or stopped by an error its report tells): the row goes; with Etape, in the
  // same transaction, the file is noted imported whole until the run ends.
  void Terminer(const char* Etape) {
    TTransactionEcriture ecriture(BaseSuivi());
    ExecuterSuivi("DELETE FROM SUIVI_RECUPERATION" + ClauseEtape(EtapeImportEnCours));
    if (Etape != nullptr) {
      TLigneSuivi l;
      l.Fichier = FFichier;
      l.Etat = FEtat;
      l.Debut = Horodatage(EtatTraitement().Debut);
      EcrireLigneSuivi(Etape, l);
    }
    ecriture.Valider();
  }

private:
  // The row: made whole the first time in the dossier, in one transaction (a level of the one under way, if any), over
  // the row an interrupted import left; then its counts, in one statement (a store without transactions included).
  void Ecrire() {
    if (FEcrite) {
      ExecuterSuivi(Format("UPDATE SUIVI_RECUPERATION SET SR_ECRITURES = %d, SR_LIGNES = %d, SR_LIGNE = %d, SR_EN_COURS = "
                           "%d",
                           FEcritures, FLignes, FLigne, FEnCours) +
                    ClauseEtape(EtapeImportEnCours));
      return;
    }
    TLigneSuivi l;
    l.Fichier = FFichier;
    l.Etat = FEtat;
    l.Debut = FDebut;
    l.Marque = FMarque;
    l.MarqueHisto = FMarqueHisto;
    l.Ecritures = FEcritures, l.Lignes = FLignes, l.Ligne = FLigne, l.EnCours = FEnCours;
    TTransactionEcriture ecriture(BaseSuivi());
    EcrireLigneSuivi(EtapeImportEnCours, l);
    ecriture.Valider();
    FEcrite = true;
  }

  std::string FFichier, FEtat, FDebut;
  int64_t FMarque = -1, FMarqueHisto = -1;
  int32_t FEcritures = 0, FLignes = 0, FLigne = 0, FEnCours = 0;
  bool FEcrite = false;  // the row is this import's in the dossier open
};

// The accounting interchange file this run imports, "" when none.
std::string FichierINDuTraitement() {
  const TEtatTraitement& e = EtatTraitement();
  if (!e.TypeMethode.empty()) return e.FichierATraiter;
  return FichierSource(NomDossierSource() + "in");
}

// What a record of the IM import holds; false when there is none. The record is removed once read.
struct TSuiviLu {
  std::string Fichier, Debut;
  std::string Texte;  // the record as it was
};

bool LireSuiviImport(const char* Nom, TSuiviLu& Lu) {
  const std::string chemin = dal::CheminLocal(dal::Joindre(CheminDossier(), Nom));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return false;
  Lu.Texte = KELFichier::LireFichier(chemin);
  for (const std::string& l : KELFichier::DecouperLignes(Lu.Texte)) {
    if (l.rfind("Fichier=", 0) == 0) Lu.Fichier = l.substr(8);
    else if (l.rfind("Debut=", 0) == 0) Lu.Debut = l.substr(6);
  }
  std::filesystem::remove(chemin, ec);
  return true;
}

// The record file of the IM import, for the next run's report: written in the dossier's folder while the import
// runs, removed when it ends. One that cannot be written leaves the report without its line, nothing else.
class TSuiviImportImmo {
public:
  TSuiviImportImmo(const std::string& Fichier, bool Annulable)
      : FChemin(dal::CheminLocal(dal::Joindre(CheminDossier(), NomSuiviImportImmo))) {
    const std::string texte = "Fichier=" + Fichier + "\nDebut=" + FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + "\n" +
                              (Annulable ? "Annulable=1\n" : "Annulable=0\n");
    const int fd = ::open(FChemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    FEcrit = fd >= 0 && ::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
    if (fd >= 0) ::close(fd);
    if (!FEcrit) KELLog::Signaler("Suivi de l'import impossible à écrire : " + FChemin);
  }
  ~TSuiviImportImmo() {
    if (FEcrit) ::unlink(FChemin.c_str());
  }
  TSuiviImportImmo(const TSuiviImportImmo&) = delete;
  TSuiviImportImmo& operator=(const TSuiviImportImmo&) = delete;

private:
  std::string FChemin;
  bool FEcrit = false;
};

// The row an interrupted import left in the dossier open: of Fichier, the file this run imports (the row kept until
// the step has counted and removed what it left, ImportInterrompuDuFichier set), or of another file (said, with the
// dossier it went into and what the user can do, and removed).
void PrendreImportInterrompu(const std::string& Fichier) {
  const TLigneSuivi lu = LireSuivi(EtapeImportEnCours);
  if (!lu.Presente) return;
  if (!Fichier.empty() && MemeChemin(lu.Etat, Fichier)) {
    TEtatTraitement::TImportInterrompu& interrompu = EtatTraitement().ImportInterrompuDuFichier;
    interrompu.Present = true;
    interrompu.Marque = lu.Marque;
    interrompu.MarqueHisto = lu.MarqueHisto;
    interrompu.Ecritures = lu.Ecritures;
    interrompu.EnCours = lu.EnCours;
    interrompu.Fichier = lu.Etat;
    interrompu.Nom = lu.Fichier;
    interrompu.Debut = lu.Debut;
    return;
  }
  ExecuterSuivi("DELETE FROM SUIVI_RECUPERATION" + ClauseEtape(EtapeImportEnCours));
  if (lu.Ecritures <= 0 && lu.EnCours <= 0) return;
  EcrireRapport(Format("%sL'import du fichier \"%s\" commencé le %s a été interrompu : il a laissé %d écriture(s) (%d "
                       "lignes d'écritures) dans le dossier \"%s\", jusqu'à la ligne %d du fichier. Ce traitement "
                       "n'importe pas ce fichier : ces écritures restent dans le dossier ; importé à nouveau par un "
                       "traitement de ce dossier, il les y mettrait en double. Pour le reprendre en entier, effacez "
                       "d'abord les données comptables du dossier (récupération du répertoire avec /RAZCOMPTA=O) ou "
                       "restaurez une sauvegarde du dossier faite avant cet import.",
                       PrefixeAvertissement, lu.Fichier, lu.Debut, lu.Ecritures, lu.Lignes, CodeDossierEnCours(), lu.Ligne));
}

}  // namespace

void SignalerImportInterrompu() {
  TEtatTraitement& e = EtatTraitement();
  TSuiviLu immo;
  // A record without its header was left by a run stopped as it made it, before the import began: nothing to say.
  if (LireSuiviImport(NomSuiviImportImmo, immo) && !immo.Fichier.empty()) {
    if (immo.Texte.find("Annulable=0") == std::string::npos)
      EcrireRapport(Format("%sL'import des immobilisations du fichier \"%s\" commencé le %s a été interrompu : il "
                           "n'a rien laissé dans le dossier, dont les immobilisations restent telles qu'avant lui.",
                           PrefixeAvertissement, immo.Fichier, immo.Debut));
    else
      EcrireRapport(Format("%sL'import des immobilisations du fichier \"%s\" commencé le %s a été interrompu : la "
                           "base de ce dossier ne permettant pas de l'annuler, les immobilisations du dossier n'en sont "
                           "remplacées qu'en partie ; importez à nouveau ce fichier.",
                           PrefixeAvertissement, immo.Fichier, immo.Debut));
  }
  if (!DossierOuvert()) return;
  const std::string nom = dal::ExtraireNomFichier(e.FichierATraiter);
  const TEtapeFichier etape = EtapeFichierUnique(nom, dal::ExtraireExtension(nom));
  std::string fichier;
  if (!e.TypeMethode.empty() && etape == TEtapeFichier::InterfaceGenerique)
    fichier = e.FichierATraiter;
  else if (e.TypeMethode.empty() || etape == TEtapeFichier::FichierIN)
    fichier = FichierINDuTraitement();
  if (!fichier.empty() && !KELFichier::Existe(fichier)) fichier.clear();
  PrendreImportInterrompu(fichier);
}

namespace {

// The codes of the entries (Table, its key Cle) above Marque; nothing when Marque is unknown.
TStringList CodesAuDessus(const char* Table, const char* Cle, int64_t Marque) {
  TStringList codes;
  if (Marque < 0) return codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT %s FROM %s WHERE %s > %lld", Cle, Table, Cle, static_cast<long long>(Marque)));
  for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->FieldByName(Cle).AsString());
  return codes;
}

int32_t Compter(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

// What the interrupted import of this run's file left in the dossier, counted there.
struct TLaisseParLImport {
  TStringList Ecritures, Historique;
  int32_t Lignes = 0;
  int32_t Nombre() const { return static_cast<int32_t>(Ecritures.size() + Historique.size()); }
};

TLaisseParLImport LaisseParLImport(const TEtatTraitement::TImportInterrompu& Interrompu) {
  TLaisseParLImport l;
  l.Ecritures = CodesAuDessus("ECRITURE", "ECR_CODE", Interrompu.Marque);
  l.Historique = CodesAuDessus("HISTO_ECRITURE", "HE_CODE", Interrompu.MarqueHisto);
  l.Lignes = Compter(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE > %lld",
                            static_cast<long long>(Interrompu.Marque)));
  if (Interrompu.MarqueHisto >= 0)
    l.Lignes += Compter(Format("SELECT COUNT(*) FROM HISTO_LIGNE_ECRITURE WHERE HE_CODE > %lld",
                               static_cast<long long>(Interrompu.MarqueHisto)));
  return l;
}

// The entries counted by LaisseParLImport removed with their lines, due dates and analytic rows, in one
// transaction with the row that counts them; the tables read again and the balance rebuilt.
void RetirerEcrituresInterrompues(TSuiviImport& Suivi) {
  TEtatTraitement::TImportInterrompu& interrompu = EtatTraitement().ImportInterrompuDuFichier;
  if (!interrompu.Present) return;
  const TLaisseParLImport laisse = LaisseParLImport(interrompu);
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  {
    // On a store without transactions, until the row says none, the dossier holds them or none.
    Suivi.Noter(laisse.Nombre(), laisse.Lignes, 0);
    Suivi.NoterEnCours(0);
    TTransactionEcriture suppression(base);
    for (const auto& [table, codes] : {std::pair{"ECRITURE", &laisse.Ecritures}, std::pair{"HISTO_ECRITURE", &laisse.Historique}})
      for (size_t debut = 0; debut < codes->size(); debut += 500)
        KELRelationsCompta::SuppressionEnCascade(
            base, table, TStringList(codes->begin() + debut, codes->begin() + std::min(codes->size(), debut + 500)));
    Suivi.Noter(0, 0, 0);
    suppression.Valider();
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  std::vector<TKELTable*> tables;
  for (TKELTable* t : {compta.TableECRITURE(), compta.TableLIGNE_ECRITURE(), compta.TableBALANCE()})
    if (t != nullptr && t->Active()) tables.push_back(t);
  if (!tables.empty()) KELBdd::RafraichirTables(tables);
  // The balance held their amounts.
  TMajBalance().CreerBalance();
  interrompu.Present = false;
  EcrireRapport(Format("Suppression des %d écriture(s) laissées par l'import interrompu du fichier, qui est importé à "
                       "nouveau en entier.",
                       laisse.Nombre()));
}

// The interrupted import of this run's file, before the import: its line, with what the dossier holds of it; false,
// the run failed and the row kept for the next run, when the file changed or the dossier holds another count of
// entries above its mark than the row says (entries added since, by a person): those cannot be told from this file's,
// and the file is not imported. None left (removed by a person) is no obstacle. Laisse: the entries it left.
bool ReprendreImportInterrompu(const std::string& Fichier, int32_t& Laisse) {
  TEtatTraitement& e = EtatTraitement();
  TEtatTraitement::TImportInterrompu& interrompu = e.ImportInterrompuDuFichier;
  Laisse = 0;
  if (!interrompu.Present) return true;
  const TLaisseParLImport laisse = LaisseParLImport(interrompu);
  const int32_t n = laisse.Nombre();
  std::string texte = Format("%sL'import du fichier \"%s\" commencé le %s a été interrompu : il a laissé %d écriture(s) "
                             "(%d lignes d'écritures) dans le dossier \"%s\".",
                             PrefixeAvertissement, interrompu.Nom, interrompu.Debut, n, laisse.Lignes, CodeDossierEnCours());
  const bool memeFichier = !interrompu.Fichier.empty() && interrompu.Fichier == EtatSuivi(Fichier);
  if (n > 0 && (!memeFichier || (n != interrompu.Ecritures && n != interrompu.EnCours))) {
    EcrireRapport(texte);
    EcrireRapport(std::string(PrefixeErreur) + MessageImportInterrompuGarde);
    // They stay in the dossier, whose balance the killed run had not brought to them.
    TMajBalance().CreerBalance();
    interrompu.Present = false;
    e.ErreurTraitement = true;
    e.EchecTraitement = true;
    return false;
  }
  texte += n > 0 ? " Ce traitement importe à nouveau ce fichier : ces écritures en sont d'abord supprimées."
                 : " Ce traitement importe à nouveau ce fichier.";
  EcrireRapport(texte);
  Laisse = n;
  if (n == 0) interrompu.Present = false;
  return true;
}

// The run's file noted imported whole in the dossier (Etape) by a run stopped before its end: Fait when it is the same
// file as now (the run does not import it again); Change when it is the same path with other content.
struct TFichierFait {
  bool Fait = false, Change = false;
  std::string Debut;
};

TFichierFait FichierFait(const char* Etape, const std::string& Fichier) {
  TFichierFait f;
  const TLigneSuivi l = LireSuivi(Etape);
  if (!l.Presente || !MemeChemin(l.Etat, Fichier)) return f;
  f.Debut = l.Debut;
  f.Fait = l.Etat == EtatSuivi(Fichier);
  f.Change = !f.Fait;
  return f;
}

// What a killed run of the same file did, said before the step's work: false when the file was imported whole.
bool ImporterFichierFait(const char* Etape, const std::string& Fichier) {
  const TEtatTraitement& e = EtatTraitement();
  const TFichierFait fait = FichierFait(Etape, Fichier);
  if (e.TypeMethode.empty()) {
    if (fait.Fait)
      EcrireRapport(Format("%sLa récupération du dossier commencée le %s a été interrompue après l'étape \"%s\" "
                           "(fichier %s) : cette étape était faite, elle n'est pas refaite ; ce traitement reprend à "
                           "l'étape suivante.",
                           PrefixeAvertissement, fait.Debut, "Récupération du IN", Fichier));
    else if (fait.Change)
      EcrireRapport(Format("%sLa récupération du dossier commencée le %s a été interrompue après l'étape \"%s\" "
                           "(fichier %s) : ce fichier a changé depuis ; cette étape, faite sur le fichier tel qu'il "
                           "était alors, est refaite sur le fichier tel qu'il est maintenant.",
                           PrefixeAvertissement, fait.Debut, "Récupération du IN", Fichier));
  } else if (fait.Fait) {
    EcrireRapport(Format("%sLe traitement commencé le %s a été interrompu après avoir importé en entier le fichier \"%s\" "
                         "dans le dossier \"%s\" : ce fichier n'est pas importé à nouveau ; ce traitement reprend "
                         "après son import.",
                         PrefixeAvertissement, fait.Debut, Fichier, CodeDossierEnCours()));
  } else if (fait.Change) {
    EcrireRapport(Format("%sLe traitement commencé le %s a été interrompu après avoir importé en entier le fichier \"%s\" "
                         "dans le dossier \"%s\" : ce fichier a changé depuis ; il est importé tel qu'il est maintenant, "
                         "les écritures de son import d'alors restant dans le dossier.",
                         PrefixeAvertissement, fait.Debut, Fichier, CodeDossierEnCours()));
  }
  return !fait.Fait;
}

}  // namespace

void TerminerEtapesRecuperation() {
  if (!DossierOuvert()) return;
  ExecuterSuivi("DELETE FROM SUIVI_RECUPERATION WHERE SR_ETAPE IN (" + Litteral(EtapeFichierIN) + ", " +
                Litteral(EtapeFichierGenerique) + ")");
}

void RecupererFichierIN() {
  const std::string fichier = FichierEtape(NomDossierSource() + "in");
  TEtatTraitement& e = EtatTraitement();
  if (!KELFichier::Existe(fichier)) return;
  // A killed run of this file imported it whole: not again.
  if (!ImporterFichierFait(EtapeFichierIN, fichier)) return;
  const bool echecAvant = e.EchecTraitement;
  const size_t nonImportes = e.FichiersNonImportes.size();
  e.FichierCoupe = false;
  std::unique_ptr<TSuiviImport> suivi;
  // While this run holds the import, the sessions of the runs waiting for it (refused, or to be) do not refuse it.
  struct TImportTenu {
    TImportTenu() { TConnexionDossier::DefinirImportTenu(true); }
    ~TImportTenu() { TConnexionDossier::DefinirImportTenu(false); }
  } tenu;
  bool refuse = false;
  // The file imported whole into the dossier its record names, by a run stopped before its end; or its interrupted
  // import there, which cannot be told apart (its row kept for the next run).
  bool dejaFait = false, garder = false;
  // The file's dossier record opened another dossier: the import, what it notes, and what a killed run left of it go
  // there.
  const auto dossierDuFichier = [&]() -> bool {
    if (!suivi) return true;
    e.ImportInterrompuDuFichier = {};
    if (!ImporterFichierFait(EtapeFichierIN, fichier)) {
      dejaFait = true;
      return false;
    }
    PrendreImportInterrompu(fichier);
    int32_t laisse = 0;
    if (!ReprendreImportInterrompu(fichier, laisse)) {
      garder = true;
      return false;
    }
    suivi->Suivre(e.ImportInterrompuDuFichier, laisse);
    RetirerEcrituresInterrompues(*suivi);
    return true;
  };
  const bool importe = RecupererInterchange<TImportationComptaVelta>(
      NomDossierSource() + "in", "Récupération du IN (fichier ", ")", false,
      [&suivi, &dossierDuFichier](TImportationComptaVelta& Importation) {
        if (!suivi) return;
        Importation.SurEcrituresEnregistrees = [&suivi](int32_t Ecritures, int32_t Lignes, int32_t Ligne) {
          suivi->Noter(Ecritures, Lignes, Ligne);
        };
        Importation.SurEcrituresAEnregistrer = [&suivi](int32_t Ecritures) { suivi->NoterEnCours(Ecritures); };
        Importation.SurDossierDuFichierOuvert = dossierDuFichier;
      },
      [&refuse](TImportationComptaVelta& Importation) {
        refuse = Importation.ImportRefuse();
        SignalerDossierDuFichier(Importation.DossierDuFichier(), Importation.DossierDuFichierCree());
      },
      // What an interrupted import of this file left goes first; when it cannot be told from the dossier's other
      // entries, the file is not imported.
      [&] {
        int32_t laisse = 0;
        if (!ReprendreImportInterrompu(fichier, laisse)) {
          NoterFichierNonImporte(fichier);
          return false;
        }
        suivi = std::make_unique<TSuiviImport>(fichier, e.ImportInterrompuDuFichier, laisse);
        RetirerEcrituresInterrompues(*suivi);
        return true;
      });
  if (dejaFait) {
    // In that dossier already: the run goes on as after its import.
    e.EchecTraitement = echecAvant;
    TConnexionDossier::AttendreImport(false);
    return;
  }
  // Refused whole (nothing of it read): it does not replace the dossier folder's copy of the IN file last imported.
  if (refuse) NoterFichierNonImporte(fichier);
  // A file cut in its last line was imported but for that line: the import is done.
  const bool echec = e.EchecTraitement && !echecAvant && !e.FichierCoupe;
  if (suivi && !garder)
    suivi->Terminer(importe && !refuse && !echec && e.FichiersNonImportes.size() == nonImportes ? EtapeFichierIN : nullptr);
  // This run waits for the import no more.
  TConnexionDossier::AttendreImport(false);
}

void RecupererFichierIM() {
  const std::string fichier = FichierEtape(NomDossierSource() + "im");
  if (!KELFichier::Existe(fichier)) return;
  EcrireRapport("Récupération du IM (fichier " + fichier + ").");
  if (!FichierLisible(fichier)) return;
  // Kept while the import runs: a run killed in it leaves the record, which the next run on the dossier reports.
  const TKELDAL* moteur = DossierOuvert() ? DataModuleBDDImmo().DatabaseD_IMMO().Moteur() : nullptr;
  const bool annulable = moteur == nullptr || moteur->TransactionEcritureDisponible();
  TSuiviImportImmo suivi(fichier, annulable);
  TImportationImmoVelta importation;
  const bool importe = Importer(importation, fichier, true, false);
  SignalerDossierDuFichier(importation.DossierDuFichier(), importation.DossierDuFichierCree());
  if (!importe && !importation.ImportPartiel()) {
    NoterFichierNonImporte(fichier);
    return;
  }
  // An empty file imports nothing.
  if (importation.NumeroLigne() == 0) {
    EcrireComptesLignes(0);
    return;
  }
  const TImportationImmoVelta::TContenu& avant = importation.ContenuAvant();
  const TImportationImmoVelta::TContenu& apres = importation.ContenuApres();
  // What the register held and holds now: a file cut short shows here, by what it removed.
  EcrireRapport(Format("Compte rendu : %d ligne(s) lue(s) ; les immobilisations du dossier sont remplacées par celles "
                       "du fichier : %d immobilisation(s) (%d avant), %d cession(s) (%d avant), %d regroupement(s) (%d "
                       "avant), %d section(s) (%d avant), %d année(s) de plans manuels (%d avant), paramètres %s ; %d "
                       "compte(s) et %d journal(aux) créé(s).",
                       importation.NumeroLigne(), apres.Immobilisations, avant.Immobilisations, apres.Cessions,
                       avant.Cessions, apres.Regroupements, avant.Regroupements, apres.Sections, avant.Sections,
                       apres.PlansManuels, avant.PlansManuels,
                       apres.Parametres > 0   ? "remplacés"
                       : avant.Parametres > 0 ? "supprimés (le fichier n'en contient pas)"
                                              : "absents",
                       importation.ComptesCrees(), importation.JournauxCrees()));
  // A file that brings no asset empties the register: said apart, as a file cut after its first lines would.
  if (apres.Immobilisations == 0 && avant.Immobilisations > 0)
    EcrireRapport(Format("%sLe fichier ne contient aucune immobilisation : les %d immobilisation(s) du dossier sont "
                         "supprimées.",
                         PrefixeAvertissement, avant.Immobilisations));
}

void RecupererImmoASCII() {
  TEtatTraitement& e = EtatTraitement();
  const std::string fichier = FichierEtape(NomDossierSource() + "IMMO.txt");
  if (!KELFichier::Existe(fichier)) return;
  EcrireRapport("Récupération du fichier immobilisations ASCII (fichier " + fichier + ").");
  if (!FichierLisible(fichier) || !EncodageLisible(fichier)) return;
  TImportationImmoASCII importation;
  importation.SetFichier(fichier);
  // The file goes in whole or not at all: its refused lines are report lines, then the refusal.
  const auto lignesRefusees = [&] {
    for (const std::string& ligne : importation.LignesRefusees()) EcrireRapport(PrefixeErreur + ligne);
    if (!importation.LignesRefusees().empty()) e.ErreurTraitement = true;
  };
  // What the import wrote: the assets are added, or written over where a record stands for one of the dossier,
  // and the loans and contracts replaced.
  const auto compteRendu = [&] {
    const TImportationImmoASCII::TBilan& b = importation.Bilan();
    EcrireRapport(Format("Compte rendu : %d ligne(s) lue(s) ; %d immobilisation(s) ajoutée(s), %d remplacée(s) ; %d "
                         "cession(s) ajoutée(s) ; %d emprunt(s) ajouté(s), %d remplacé(s) ; %d contrat(s) de crédit-bail "
                         "ou de location financière ajouté(s), %d remplacé(s).",
                         importation.NumeroLigne(), b.ImmobilisationsAjoutees, b.ImmobilisationsRemplacees, b.Cessions,
                         b.EmpruntsAjoutes, b.EmpruntsRemplaces, b.ContratsAjoutes, b.ContratsRemplaces));
  };
  try {
    importation.RecuperationASCII(false);
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& erreur) {
    // The window would show the failure and close: without one, the report says where the import stopped, as an
    // interrupted interchange import does, and the run did not do its job. What it wrote is undone.
    lignesRefusees();
    EcrireRapport(Format("%sImport interrompu (ligne %d) : %s", PrefixeErreur, importation.NumeroLigne(),
                         MessageErreurImport(erreur)));
    e.ErreurTraitement = true;
    e.EchecTraitement = true;
    NoterFichierNonImporte(fichier);
    return;
  }
  lignesRefusees();
  if (importation.Refuse()) {
    const int32_t refusees = static_cast<int32_t>(importation.LignesRefusees().size());
    EcrireRapport(PrefixeErreur + (importation.Partiel() ? TImportationImmoASCII::MessageRefusPartiel(refusees)
                                                         : TImportationImmoASCII::MessageRefus(refusees)));
    e.EchecTraitement = true;
    if (!importation.Partiel()) {
      NoterFichierNonImporte(fichier);
      return;
    }
  }
  compteRendu();
}

void RecupererTiersINTDOS() {
  // The importer leaves the dossier's own record alone unless asked: that option stays off here.
  RecupererInterchange<TInterfImportTiersVELTA>(
      "INTDOS.txt", "Récupération des informations Tiers (fichier ", ").", true,
      [](TInterfImportTiersVELTA& I) { I.SetCreerComptes(true); },
      [](TInterfImportTiersVELTA& I) {
        // Beside the lines read, what the file did to the dossier's third parties.
        EcrireRapport(Format("Tiers : %d ajouté(s), %d complété(s).", I.ProprietairesAjoutes(), I.ProprietairesCompletes()));
      });
}

void RecupererDestinataires() {
  TEtatTraitement& e = EtatTraitement();
  const std::string fichier = FichierSource("INTDEST.txt");
  if (!KELFichier::Existe(fichier)) return;
  EcrireRapport("Récupération des informations des destinataires (fichier " + fichier + ").");
  if (!FichierLisible(fichier) || !EncodageLisible(fichier)) return;
  TFormIntDestinataire destinataires;
  // The list is not cleared by this import: only the lines it adds are its own, the earlier steps' ones
  // were reported by their steps.
  const size_t debut = e.Erreurs.Lignes().size();
  const int32_t ajoutes = destinataires.Importer(fichier, e.Erreurs);
  const TStringList& lignes = e.Erreurs.Lignes();
  for (size_t i = debut; i < lignes.size(); ++i) {
    EcrireRapport(PrefixeErreur + lignes[i]);
    SignalerFichierCoupe(lignes[i]);
  }
  TLecteurIN lecteur(fichier);
  lecteur.SetCRIsoleDansLigne(true);
  std::string ligne;
  int32_t lues = 0;
  while (lecteur.LireLigne(ligne))
    if (!ligne.empty()) ++lues;
  // A known recipient is left as it is (its line above): only the new ones are added.
  EcrireRapport(Format("Compte rendu : %d ligne(s) lue(s) ; %d destinataire(s) ajouté(s).", lues, ajoutes));
}

namespace {

// The files of the source folder the recovery leaves, each with its line: a second file whose name differs from a
// step's file by letter case alone (the step imports one of them; the other is not imported, nor copied over the
// imported one's copy), and a backup of the dossier, which only a run of that file restores.
void SignalerFichiersLaisses() {
  const TEtatTraitement& e = EtatTraitement();
  const std::string f = NomDossierSource();
  std::error_code ec;
  std::vector<std::string> noms;
  for (const auto& entree : std::filesystem::directory_iterator(dal::CheminLocal(e.RepertoireSource), ec))
    if (entree.is_regular_file(ec)) noms.push_back(entree.path().filename().string());
  std::sort(noms.begin(), noms.end());
  const std::string source = dal::SansSeparateurFinal(e.RepertoireSource);
  for (const std::string& etape : {f + "in", f + "im", f + "IMMO.txt", std::string("INTDOS.txt"), std::string("INTDEST.txt")}) {
    const std::string importe = FichierSource(etape);
    if (!KELFichier::Existe(importe)) continue;
    for (const std::string& nom : noms) {
      const std::string fichier = dal::Joindre(source, nom);
      if (UpperCase(nom) != UpperCase(etape) || CheminCompare(fichier) == CheminCompare(importe)) continue;
      EcrireRapport(Format("%sLe fichier \"%s\" n'est pas importé : son nom ne diffère que par la casse de celui du "
                           "fichier \"%s\", que la récupération importe à sa place.",
                           PrefixeAvertissement, fichier, importe));
      NoterFichierNonImporte(fichier);
    }
  }
  for (const std::string& nom : noms)
    if (UpperCase(dal::ExtraireExtension(nom)) == ".VRS" && UpperCase(nom).rfind(UpperCase(f), 0) == 0)
      EcrireRapport(Format("%sLa sauvegarde \"%s\" n'est pas restaurée : la récupération du répertoire ne restaure "
                           "aucune sauvegarde ; un traitement de ce seul fichier la restaure (/TYPEMET= et /FICHIER=).",
                           PrefixeAvertissement, dal::Joindre(source, nom)));
}

}  // namespace

void RecupererEtapesRepertoire() {
  SignalerFichiersLaisses();
  // The IN file is noted imported in the dossier's base until the recovery ends (RecupererFichierIN): a recovery
  // killed after it does not import it again. The other steps give the same data done again: the IM file replaces
  // the register, the ASCII file writes over the assets it finds, the third parties and recipients already there are
  // left or completed.
  RecupererFichierIN();
  RecupererFichierIM();
  RecupererImmoASCII();
  RecupererTiersINTDOS();
  RecupererDestinataires();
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
    // The dossier folder keeps the copy of the file last imported: a file this run did not import leaves it.
    if (std::find(e.FichiersNonImportes.begin(), e.FichiersNonImportes.end(), CheminCompare(fichier)) !=
        e.FichiersNonImportes.end()) {
      EcrireRapport(Format("    - Fichier %s non copié dans le répertoire %s : il n'a pas été importé", nom, destination));
      continue;
    }
    std::string raison;
    if (!CopierEcrasant(fichier, destination + nom, raison)) {
      EcrireRapport(Format("%sLe fichier %s n'a pas pu être copié dans le répertoire %s (%s).", PrefixeErreur, nom,
                           destination, raison));
      e.ErreurTraitement = true;
      e.EchecTraitement = true;
      continue;
    }
    EcrireRapport(Format("    - Fichier %s dans le répertoire %s", nom, destination));
  }
}

void RecupererFichierTRS() {
  TEtatTraitement& e = EtatTraitement();
  if (!KELFichier::Existe(e.FichierATraiter) || !VerifierDossierNonBloque(true, true)) return;
  // The step and its file, as every step's first line says them.
  EcrireRapport("Récupération de l'export de facturation (fichier " + e.FichierATraiter + ").");
  if (!FichierLisible(e.FichierATraiter)) return;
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
  TSuiviImport* Suivi = nullptr;
  // The conversion's lines the report holds already (an import run empties the list before its own lines).
  size_t LignesEcrites = 0;
  bool AvecBalance() const { return InterfaceCourante() != nullptr && InterfaceCourante()->AvecBalance(); }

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
    for (const std::string& ligne : FormErreurs.Liste().Lignes()) {
      EcrireRapport(PrefixeErreur + ligne);
      SignalerFichierCoupe(ligne);
    }
    LignesEcrites = FormErreurs.Liste().Lignes().size();
    FErreursConversion = true;
    // A balance taken over without some of its lines would be wrong as a whole: it is not imported.
    if (AvecBalance()) {
      EcrireRapport("Erreurs de conversion : Annuler (réponse sans opérateur), une balance reprise sans toutes ses "
                    "lignes serait fausse : le fichier n'est pas importé");
      return mrCancel;
    }
    EcrireRapport("Erreurs de conversion : Continuer (réponse sans opérateur), les lignes en erreur sont ignorées");
    return mrOk;
  }
  void AfficherErreurs() override {}
  void ImporterIN(TImportationComptaVelta& Importation) override {
    // What an interrupted import of this file left goes now that the file is converted (counted and told when the
    // step took the import).
    if (Suivi != nullptr) RetirerEcrituresInterrompues(*Suivi);
    // What the dossier holds of the file, noted in its base for the next run should this one be killed.
    if (Suivi != nullptr) {
      Importation.SurEcrituresEnregistrees = [this](int32_t Ecritures, int32_t Lignes, int32_t Ligne) {
        Suivi->Noter(Ecritures, Lignes, Ligne);
      };
      Importation.SurEcrituresAEnregistrer = [this](int32_t Ecritures) { Suivi->NoterEnCours(Ecritures); };
    }
    // A balance is imported whole or not at all: a line the import refuses undoes what the others wrote.
    std::unique_ptr<TTransactionEcriture> balance;
    if (AvecBalance()) balance = std::make_unique<TTransactionEcriture>(DataModuleBDDCompta().DatabaseD_COMPTA());
    Importation.Executer();
    bool interrompu = Importation.ImportRefuse();
    for (const std::string& ligne : FormErreurs.Liste().Lignes())
      if (ligne.rfind("Import interrompu", 0) == 0) interrompu = true;
    if (balance) {
      if (interrompu || Importation.NombreLignesErreur() > 0 || !Importation.ListeErreurs().empty()) {
        // A store without transactions (the remote service) keeps what was sent: the report says so.
        (balance->Ouverte() ? BalanceAnnulee : BalancePartielle) = true;
        balance->Annuler();
        interrompu = true;
      } else {
        balance->Valider();
      }
    }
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

public:
  // The import of a balance refused a line: nothing of it was kept (or, on a store that cannot undo, the rest).
  bool BalanceAnnulee = false;
  bool BalancePartielle = false;

private:
  bool FErreursConversion = false;
};

}  // namespace

void RecupererInterfaceGenerique() {
  TEtatTraitement& e = EtatTraitement();
  if (!KELFichier::Existe(e.FichierATraiter)) return;
  EcrireRapport("Récupération du " + e.ExtensionFichier + " (fichier " + e.FichierATraiter + ").");
  if (!FichierLisible(e.FichierATraiter) || !VerifierDossierNonBloque(true, true)) return;
  if (KELModal::OperateurPresent()) {
    ExecuterFenetre("FormInterfGeneriqueExec");
    CopierErreurs();
    return;
  }
  // A killed run of this file imported it whole: not again.
  if (!ImporterFichierFait(EtapeFichierGenerique, e.FichierATraiter)) return;
  // What an interrupted import of this file left: told with what the dossier holds of it; the file changed since, or
  // entries added to the dossier, it cannot be told from this file's entries.
  int32_t laisse = 0;
  if (!ReprendreImportInterrompu(e.FichierATraiter, laisse)) return;
  // Noted in the dossier's base while the file is imported: a run killed in it leaves the row, which the next run on
  // the dossier reports, with what tells the entries of this import from the others (the highest entry codes before
  // it) and the file as it is now; the entries an interrupted import of it left are the dossier's until they are
  // removed, once the file is converted.
  TSuiviImport suivi(e.FichierATraiter, e.ImportInterrompuDuFichier, laisse);
  TEffacementGenerique effacement;
  TInterfaceGeneriqueBatch fenetre(effacement);
  fenetre.Suivi = &suivi;
  fenetre.PredefinirChemin(e.FichierATraiter);
  // No interface, or an import stopped before its end (the window would stay open and nobody closes it
  // but by its title bar): the file was not integrated.
  const bool fait = fenetre.Afficher() && fenetre.Importer() == TInterfaceGeneriqueExec::ImportFerme &&
                    fenetre.ValideInterface && !fenetre.EffacementRefuse && !fenetre.ImportEnEchec;
  const TStringList& liste = fenetre.FormErreurs.Liste().Lignes();
  for (size_t i = fenetre.ValideInterface ? 0 : std::min(fenetre.LignesEcrites, liste.size()); i < liste.size(); ++i)
    if (!liste[i].empty()) e.Erreurs.Ajouter(liste[i]);
  if (fenetre.BalanceAnnulee)
    e.Erreurs.Ajouter("La balance n'est pas importée : l'import en a refusé des lignes, rien n'en est gardé dans le "
                      "dossier.");
  if (fenetre.BalancePartielle)
    e.Erreurs.Ajouter("La balance n'est pas importée en entier : l'import en a refusé des lignes ; la base de ce "
                      "dossier ne permettant pas d'annuler l'import, les autres lignes sont dans le dossier.");
  CopierErreurs();
  if (fenetre.ErreursConversion()) e.ErreurTraitement = true;
  if (!fait) {
    e.ErreurTraitement = true;
    e.EchecTraitement = true;
  }
  // What was left of an interrupted import and not removed (the file not converted) stays noted for the next run.
  if (!e.ImportInterrompuDuFichier.Present) suivi.Terminer(fait ? EtapeFichierGenerique : nullptr);
}

void RestaurerSauvegarde() {
  TEtatTraitement& e = EtatTraitement();
  if (!KELFichier::Existe(e.FichierATraiter)) return;
  EcrireRapport("Restauration du dossier (fichier " + e.FichierATraiter + ").");
  if (!FichierLisible(e.FichierATraiter)) return;
  if (KELModal::OperateurPresent()) {
    ExecuterFenetre("FormRestaure");
    return;
  }
  // Nobody to answer the window: it runs on its defaults, and only into the dossier the run was given. A code the
  // run refuses ends the restore there, its refusal said: the window would go on with no dossier chosen, and
  // refuse that again in words that name none.
  struct TChoixRefuse {};
  TRestaurationDossier restauration;
  restauration.Dialogues.ChoixCode = [&e](TChoixCodeDossierRestauration& Choix) {
    if (Trim(Choix.CodeRecepteur) != e.CodeDossier) {
      EcrireRapport(Format("%sLa sauvegarde est celle du dossier \"%s\" : sans opérateur, elle n'est restaurée que "
                           "dans ce dossier, et non dans le dossier \"%s\" du traitement.",
                           PrefixeErreur, Choix.CodeRecepteur, e.CodeDossier));
      throw TChoixRefuse();
    }
    if (Choix.Valider()) return static_cast<int>(mrOk);
    // Its refusal is said when the code is another firm's; the archive that names no dossier is said here.
    if (Trim(Choix.CodeRecepteur).empty() || Choix.DossierEmetteur.empty())
      EcrireRapport(Format("%sLa sauvegarde ne nomme pas le dossier qu'elle contient : elle ne peut être restaurée sans "
                           "opérateur.",
                           PrefixeErreur));
    throw TChoixRefuse();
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
  } catch (const TChoixRefuse&) {
    issue = TRestaurationDossier::riRefusee;
  } catch (const std::exception& erreur) {
    restauration.Message = MessageException(erreur);
  }
  switch (issue) {
    case TRestaurationDossier::riEffectuee: EcrireRapport("Restauration du dossier effectuée."); return;
    case TRestaurationDossier::riErreur:
      EcrireRapport(std::string(PrefixeErreur) + "Restauration du dossier impossible : " + restauration.Message);
      break;
    case TRestaurationDossier::riRefusee:
    case TRestaurationDossier::riGardee:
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

// The driver of the suite's document management (TDocora): one instance per operation, created, used for
// one operation and freed. It reaches the document management through three channels: the sibling
// document-management program driven by request files (U_DemandeGED.h), for everything that shows that
// program's windows and to keep its record of the client dossier up to date; the client component's
// document-store link (TRecupKELGed), for filing; and, in web-client access mode, the web platform.
//
// The program is started from an argument list, never through a shell; the password switch is masked in
// every trace (KELExecuter). One exchange holds an exclusive advisory lock on "Demande.xml.lock", beside the
// request file, from the clean-up of the response folder to the reading of the answers: two programs of one
// user and environment share the request file and the response folder, and without the lock one could read
// the other's answers. The lock is released when the driver is freed or the next exchange starts.
//
// Main thread only; drivers of one process are never used in parallel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/LancementProgrammes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"
#include "platformlink/U_DemandeGED.h"
#include "ui/KELModal.h"

namespace kel {

class TRecupKELGed;
class TListeErreurs;

// The executable names of the document-management installation (folder RepertoireExecutablesGED).
inline constexpr const char* ExecutableGED = "Docora.exe";
inline constexpr const char* ExecutableLanceurGED = "DocoraDocument.exe";
inline constexpr const char* ExecutableScannerGED = "DocoraScanner.exe";

// What the driver asks of the payroll library, which stands above this one; installed by the payroll
// module's start-up step (yearend/payroll/DemarragePaie.h). Without them payroll periods are unknown (zero).
struct TServicesPaieGED {
  // The current payroll year.
  std::function<int32_t()> MillesimePaie;
  // The social year of 12 months of a payroll year.
  std::function<TPeriode(int32_t Annee)> AnneeSociale;
  // The highest payroll year found in a dossier's payroll folder, 0 when none.
  std::function<int32_t(const std::string& Repertoire)> DernierMillesimePaie;
  // Makes that year the payroll data module's current one.
  std::function<void(int32_t Annee)> DefinirMillesimePaie;
};
void DefinirServicesPaieGED(TServicesPaieGED Services);
const TServicesPaieGED& ServicesPaieGED();

// The firm-client company chooser: the companies the collaborator may use that have a production code, in
// a list; the first line is selected. Its window is installed by the program with windows; without it, as in
// the batch run, nobody answers and the chooser is cancelled (KELModal).
class TFormListeSocieteQUIB : public IFormeModale {
public:
  static constexpr const char* Caption = "Liste sociétés";
  struct TLigne {
    std::string Code;
    std::string Nom;
  };
  using TFenetre = std::function<int(TFormListeSocieteQUIB& Forme)>;
  static void DefinirFenetre(TFenetre Fenetre);
  static bool FenetreInstallee();

  // Reads the companies through the connection link, shows the window: true when closed with OK.
  bool AfficherFeuille();
  // OK: the selected line's code becomes the accounting data module's CodeSocieteQuib.
  void BitBtnOKClick();

  std::vector<TLigne> Lignes;
  int Selection = -1;

  std::string NomForme() const override { return "FormListeSocieteQUIB"; }
  int ExecuterModal() override;
};

namespace ged {

// A classification node: its identifier and path.
struct TPlanClas {
  int32_t ArbogedID = -1;
  std::string ArbogedCH;
};
using TListePlanClas = std::vector<TPlanClas>;

// One document card of the document management (distinct from the basket model's documents).
class TDocument : public TStructFicRep {
public:
  const std::string& Cycles() const { return FCycles; }
  // Adds a review-cycle letter after the last lower letter met from the end ("AB" + "B" gives "ABB"); a
  // letter with no lower letter before it is not added unless the text is empty.
  void AjouterCycle(char Cycle);

private:
  std::string FCycles;
};

class TListeDocument {
public:
  void Ajouter(std::unique_ptr<TDocument> Document) { FDocuments.push_back(std::move(Document)); }
  int Count() const { return static_cast<int>(FDocuments.size()); }
  TDocument& Lire(int Index) { return *FDocuments.at(static_cast<size_t>(Index)); }
  // Exchange sort by ARBOGED_CH, byte order, equal values keeping their order.
  void TrierParPlanClass();
  // A card of the list has the same DAA_ID text.
  bool DocumentExiste(const TDocument& Document) const;

private:
  std::vector<std::unique_ptr<TDocument>> FDocuments;
};

}  // namespace ged

class TDocora {
public:
  TDocora();
  ~TDocora();
  TDocora(const TDocora&) = delete;
  TDocora& operator=(const TDocora&) = delete;

  // ---- Driver ----
  TAction& AjouterAction(TValAction Valeur) { return FActions.Ajouter(Valeur); }
  const TListeAction& Actions() const { return FActions; }
  // Runs the exchange of the actions: nothing when the settings fail their checks; in web-client access mode
  // the platform's document management opens in the browser instead. ModeWin: the program is left running.
  void Executer(bool ModeWin);
  // Opens the stored document DaaID.
  void OuvrirDocument();
  void Initialiser();

  // ---- Client dossier synchronisation ----
  void AjouterActionClient(bool AvecBanque, bool ForcerCreerModif);
  TValTypeMAJ TypeMiseAJourClient(bool ForcerCreerModif) const;
  void AjouterActionsBanque(bool ForcerCreerModif);
  void AjouterActionsExercice();
  void AjouterActionsDestinataires();
  void CreerTousLesDossiers(bool OuvrirLesDossier, const std::string& DosCode, bool BqeSeules);

  // ---- Filing ----
  int32_t ArchiverDocumentsManu(int32_t _ArbogedID, const std::vector<std::string>& Documents,
                                TExerciceGED ExerciceGED, TDateTime DateGed, bool AfficherMessage,
                                bool DansAutreDossier);
  int32_t ArchiverDocumentsAuto(int32_t _ArbogedID, const std::string& _ArbogedCH,
                                const std::vector<std::string>& Documents, TExerciceGED ExerciceGED,
                                TDateTime DateGed, bool AfficherMessage);
  std::vector<int32_t> ArchiverMultiDocuments(const std::vector<std::string>& Documents, int32_t _ArbogedID,
                                              const std::string& _ArbogedCH, TExerciceGED ExerciceGED,
                                              const std::string& Criteres, bool SupprimerPrefixe);
  void ArchiverListeFichiersDansPlanClasAuto(TStringList& ListeResultat, const TStringList& ListeInfos,
                                             TExerciceGED ExerciceGED, bool AfficherMessage);
  void ApprendrePlanClassement(const std::string& CodePlan);

  // ---- Interactive operations ----
  bool ChoisirPlanClassement(std::string& _ArbogedCh, int32_t& _ArbogedID, bool NiveauDossier);
  void OuvrirDossierGED(int32_t _ArbogedID);
  void OuvrirDossierGEDAvecCriteres(const std::string& InfoCriteres, TExerciceGED ExerciceGED);
  void PreviewListeDocument(const TStringList& ListeDoc);
  bool RecupererDocument();
  void RecupererMultiDocuments(TStringList& ListeDoc, bool AvecExtention);
  bool CreerDocumentModele(int32_t _ArbogedID, TValModele Modele, TExerciceGED ExerciceGED);
  bool RecupDaaIdModele(int32_t& _DaaId);
  bool CreerDocumentModeleAuto(int32_t& _DaaId, int32_t DaaIdModele, int32_t Arboged_DaaId, TExerciceGED ExerciceGED,
                               bool AfficherMessage);
  void CreerListeDocumentsModeleAuto(TStringList& ListeResultat, const TStringList& ListeInfos,
                                     TExerciceGED ExerciceGED, bool AfficherMessage);
  void ChercherDocParPlanClas(const ged::TListePlanClas& ListePlanClass, ged::TListeDocument& ListeDocument);

  // ---- Periods ----
  TPeriode PeriodeExerciceGED(TExerciceGED Exercice) const;
  TExerciceGED ExerciceDeLaDate(TDateTime Date) const;
  std::string IdentifiantDossier() const;
  bool ErreurIgnoree(const std::string& Numero) const;
  bool DossierPaieSeule() const;

  // ---- Checks ----
  bool VerifierConnexion() const;
  bool VerifierUtilisateur() const;
  bool VerifierFichier(const std::string& Fichier) const;
  bool VerifierParametres() const;

  // ---- Responses ----
  TStringList ListerReponses() const;
  bool ReponseEnErreur(const std::string& NomFichier) const;
  void LireErreurReponse(const std::string& Fichier, TStringList& Liste) const;
  bool AfficherErreursReponses(const std::string& NomFichier) const;
  void AfficherBilanArchivage() const;

  // Settings and results.
  std::string CheminProg, User, Pass, Serveur, Base, FichierDemande, RepertoireReponse, CodeCabinet, CodeDossier,
      RSDossier, AdrCodeEnCours;
  std::string ArbogedCH;
  std::string DocNom;
  int32_t ArbogedID = -1;
  int32_t DaaID = -1;
  bool CtrlCodeDossier = true;
  bool DossierOuvertGED = false;
  bool DocCrypte = false;
  bool DossierOK = true;
  TStringList LstErreurIgnore;
  TStringList LstErreur;

private:
  void PreparerEchange();
  void LancerProgramme(bool ModeWin);
  void AjouterActionBanque(TValTypeMAJ TypeMAJ, const std::vector<std::string>& Ligne);
  void SynchroniserDossier(bool BqeSeules, bool DosCodeDonne);
  int32_t ArchiverDocuments(int32_t _ArbogedID, const std::string& _ArbogedCH, const std::vector<std::string>& Documents,
                            TExerciceGED ExerciceGED, TDateTime DateGed, bool AfficherMessage, bool DansAutreDossier,
                            bool Auto);
  int32_t ArchiverDocumentsWeb(const std::vector<std::string>& Documents, int32_t ArbogedID);
  std::string CodeExerciceArchivage(TRecupKELGed& Lien, TExerciceGED ExerciceGED, TDateTime DateGed,
                                    TListeErreurs& Erreurs);
  std::string CodeExerciceFinPeriode(TRecupKELGed& Lien, TExerciceGED ExerciceGED);
  void LireReponseDocument(TValAction Action, const std::string& NomFichier, bool ErreurDuFichierSeul,
                           bool AfficherErreurs);
  void LireReponseMultiDocuments(TStringList& Liste, bool AvecExtention);
  void ReinitialiserResultats();

  TListeAction FActions;
  int FVerrou = -1;
};

// ---- Configuration routines ----
// 2: the suite's document management is configured for the environment; anything else: none.
uint8_t TypeProgrammeGED(bool Recharger);
void DefinirTypeProgrammeGED(uint8_t Valeur);
// RepertoireExecutablesGED(Recharger), the folder of the document-management executables, is the dossier
// library's (dossier/LancementProgrammes.h), shared with the start of the document-management executor.
// The full path of an executable of that folder (the bare name when the folder is empty).
std::string CheminExecutableGED(const std::string& Executable, bool Recharger);
// The document-management program exists; warns otherwise.
bool VerifierInstallationGED();

}  // namespace kel

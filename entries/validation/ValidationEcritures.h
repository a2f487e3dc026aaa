// The validation of a dossier's entries up to a month, without windows: the window (entries/validation/qt) fills
// the options from its controls and runs it; a test runs it alone. Validation locks the entries: each one not
// yet validated up to the end of the month receives today's date, the validating collaborator and an order
// number; lines without a piece receive an automatic one; outside multi-currency dossiers, entries spread
// over several days are first rebuilt so that each day balances; the hash chain is written last, whatever
// happened before it.
//
// Questions and messages go through the message box (a test installs its own dialog). The peers this
// library does not carry are reached through TServicesValidation: the backup archive and its name, filing a
// backup in the document store, the checks of the dossier's web copy and the publication to the web platform.
// The backup and the publication are the backup library's (integration/sauvegarde), which a program running
// the validation installs at its start-up (InstallerServicesValidation, integration/sauvegarde/ServicesValidation.h);
// by default the backup is filed through the document store's automatic filing and a dossier without connected
// web copy has nothing to check.
//
// Order numbers are read as numbers (ECR_NUM_FEC is a text column: its greatest text is not its greatest
// number once numbers reach 10). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TServicesValidation {
  // Writes the backup archive of the open dossier (accounting, fixed assets, year-end) into Fichier, as the SQL
  // dump when Dump, enciphered with MotDePasse when it is not empty, with Commentaire; false when it failed,
  // the backup having said why; the backup writes its own row of the firm's action log. Without it no backup
  // can be made: a validation asked to back up stops.
  std::function<bool(const std::string& Fichier, bool Dump, const std::string& MotDePasse,
                     const std::string& Commentaire)>
      SauvegarderDossier;
  // The archive's name carrying the label Nom (the backup's naming rule), the folder of CheminFichier kept.
  // Without it the archive keeps the name CheminFichier.
  std::function<std::string(const std::string& Nom, const std::string& CheminFichier)> NomSauvegarde;
  // Files the backup archive under the document-store node (path, id); true when filed. Default: the
  // document store's automatic filing under that node.
  std::function<bool(const std::string& Fichier, const std::string& Chemin, int32_t Id)> ClasserSauvegardeGED;
  // When the dossier's web copy is connected: false when the run must stop (copy in use, client entries not
  // retrieved, web-integration balance refused), the messages shown already. Default: true.
  std::function<bool()> ControlerCopieWeb;
  // Publishes the dossier to the web platform when it is web-enabled, with the publication mode and the value
  // date (the dossier's web update, nothing when its web copy is not connected). Without it nothing is
  // published; a trace line says so.
  std::function<void(int32_t Mode, TDateTime DateValeur)> PublierDossierWeb;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesValidation(TServicesValidation Services);
TServicesValidation ServicesValidationEnCours();

struct TOptionsValidation {
  // The month edit: year and month of the last month validated; both 0 for an empty edit.
  int32_t Annee = 0;
  int32_t Mois = 0;
  bool ValiderOD = false;
  bool Sauvegarder = false;
  int32_t ModeSauvegarde = 1;  // 0 document store, 1 folder
  std::string Repertoire;      // the backup folder (without final separator)
  std::string CheminGED;       // the document-store node
  int32_t IdGED = 0;
  bool CompatibleAccessVisible = false;  // the dossier lives on a database server
  bool CompatibleAccess = false;
  std::string NomSauvegarde;
  std::string Commentaire;
  std::string CompteContrepartie;  // default counterpart account of the day split
};

enum class TResultatValidation {
  Termine,   // the run went through (also with no entry to validate): the window closes with OK
  Refuse,    // a check or the backup stopped it: the window stays open
  Decline,   // the count question was answered No: the window stays open
};

class TValidationEcritures {
public:
  explicit TValidationEcritures(TOptionsValidation Options);
  ~TValidationEcritures();

  // The whole run of the OK button.
  TResultatValidation Executer();
  // The account control, run once the options are checked (the window shows its print there); its verdict
  // does not stop the run.
  std::function<void()> SurControleComptes;

  // ---- Steps, public for the window and the tests --------------------------------------------------------
  // The pre-checks, stopping at the first failure (its warning shown); true when all pass.
  bool PreControles();
  // Fills the multi-day entries; false when some exist and the counterpart account does not.
  bool RechercherEcrituresMultiJours();
  // The numbering and stamping; false when declined or stopped.
  bool NumeroterEtTamponner();
  // The day split of the multi-day entries found.
  void EclaterAuJour();
  // The backup; false when it failed or was abandoned (messages shown).
  bool Sauvegarder();

  const std::vector<int32_t>& EcrituresMultiJours() const { return FMultiJours; }
  bool SauvegardePasFaite() const { return FSauvegardePasFaite; }
  // The lines the day split listed ("Equilibrage au jour de %d écritures" first), empty when nothing split.
  const TStringList& CompteRenduEclatement() const { return FCompteRenduEclatement; }

  // The notice shown by the window, and the label of the period.
  static std::string TexteAvertissement();
  // The message of an entry error raised during the split (with the generator's first line, or the period).
  static std::string MessageErreurEcriture(const std::string& Texte, int32_t Jour, int32_t Mois, int32_t Annee,
                                           const std::string& Journal, bool AvecLigne);

private:
  struct TEcritureMultiJ {
    int32_t Code = 0;
    std::string JnlCF0;
    int32_t JnlNature = 0;
    std::string JnlLibContr;
    int32_t Annee = 0;
    int32_t Mois = 0;
    std::string Journal;
  };
  void EclaterEcriture(const TEcritureMultiJ& E, int32_t& CompteurPiece, std::set<std::string>& Periodes,
                       TStringList& RequetesRapp);

  TOptionsValidation FOptions;
  std::string FClausesSQLSupplementaires;
  bool FSauvegardePasFaite = true;
  std::vector<int32_t> FMultiJours;
  std::vector<TEcritureMultiJ> FMultiJoursDetail;
  TStringList FCompteRenduEclatement;
};

}  // namespace kel

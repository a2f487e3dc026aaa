// The windows the integration of the web work shows, as this library sees them: the review window of the
// web work (its result lists and its document-deposit link) and the progress window of the integration
// procedure. A program with windows installs them (dossier/web/qt); without them (the batch program) nobody
// reviews the web work, so a run that would need the review takes nothing, and the procedure runs without
// progress display. No Qt here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// What the collaborator took in the review window.
struct TResultatRecupEcrWeb {
  std::set<int32_t> ListeEcr;             // web ECR_CODE of the entries to integrate
  std::set<std::string> ListeRef;         // "CPLC" references (SE_COMMENTAIRE) to apply
  std::set<int32_t> ListeSupEcrCoche;     // local entries whose deletion asked on the web is accepted
  std::set<int32_t> ListeSupEcrNonCoche;  // local entries copied back into the web copy instead
  std::set<int32_t> ListeSupIVarko;       // web entries integrated without their basket document
  bool RecupTextRelance = false;          // the reminder-letter texts are taken too
};

// The review window's document-deposit link (outside company access): moves a basket document into the
// document store; the new document id, 0 or below on failure.
class ILienIVarko {
public:
  virtual ~ILienIVarko() = default;
  virtual int32_t TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom) = 0;
  // The link's full error message after a failed transfer.
  virtual std::string MessageErreurComplet() const = 0;
};

// The review window, one shared instance kept between runs.
class IFenetreRecupEcrWeb {
public:
  virtual ~IFenetreRecupEcrWeb() = default;
  // Set before the window is shown.
  virtual void SetRecupTextRelance(bool Valeur) = 0;
  // Loads the web work and shows the window modally; true when the collaborator validated it.
  virtual bool AfficherFeuille() = 0;
  // The lists of the last validation (and RecupTextRelance read back).
  virtual TResultatRecupEcrWeb Resultat() const = 0;
  // The document-deposit link, null when the window holds none.
  virtual ILienIVarko* IVarko() = 0;
  // Called when the run leaves the window.
  virtual void LibererIVarko() = 0;
};

// Returns the shared review window, made on first call; null: none (no operator).
using TFenetreRecupEcrWeb = std::function<IFenetreRecupEcrWeb*()>;
void DefinirFenetreRecupEcrWeb(TFenetreRecupEcrWeb Fenetre);
bool FenetreRecupEcrWebInstallee();
IFenetreRecupEcrWeb* FenetreRecupEcrWeb();

// The progress window of the integration procedure. The base class is the run without a window: the bars
// are only stored and Executer runs the procedure at once.
class IProgressionRecupEcrWeb {
public:
  virtual ~IProgressionRecupEcrWeb() = default;
  virtual void SetPositionBarreEcritures(int Valeur) { FPositionEcritures = Valeur; }
  virtual void SetMaxBarreEcritures(int Valeur) { FMaxEcritures = Valeur; }
  virtual void SetPositionBarreLet(int Valeur) { FPositionLet = Valeur; }
  virtual void SetMaxBarreLet(int Valeur) { FMaxLet = Valeur; }
  virtual void SetPositionBarreRapp(int Valeur) { FPositionRapp = Valeur; }
  virtual void SetMaxBarreRapp(int Valeur) { FMaxRapp = Valeur; }
  virtual void SetIntituleLettrage(const std::string& Valeur) { FIntituleLettrage = Valeur; }
  virtual void SetIntituleRapp(const std::string& Valeur) { FIntituleRapp = Valeur; }
  int PositionBarreEcritures() const { return FPositionEcritures; }
  int MaxBarreEcritures() const { return FMaxEcritures; }
  int PositionBarreLet() const { return FPositionLet; }
  int MaxBarreLet() const { return FMaxLet; }
  int PositionBarreRapp() const { return FPositionRapp; }
  int MaxBarreRapp() const { return FMaxRapp; }
  const std::string& IntituleLettrage() const { return FIntituleLettrage; }
  const std::string& IntituleRapp() const { return FIntituleRapp; }
  // Shows the window and runs SurTraitement inside it.
  virtual void Executer(const std::function<void()>& SurTraitement) { SurTraitement(); }

private:
  int FPositionEcritures = 0, FMaxEcritures = 0, FPositionLet = 0, FMaxLet = 0, FPositionRapp = 0, FMaxRapp = 0;
  std::string FIntituleLettrage, FIntituleRapp;
};

// Makes the progress window of one run; empty: the base class.
using TFabriqueProgressionRecupEcrWeb = std::function<std::unique_ptr<IProgressionRecupEcrWeb>()>;
void DefinirFenetreProgressionRecupEcrWeb(TFabriqueProgressionRecupEcrWeb Fabrique);
std::unique_ptr<IProgressionRecupEcrWeb> CreerProgressionRecupEcrWeb();

}  // namespace kel

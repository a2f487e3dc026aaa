// The checks of the EDI-TDFC window before a generation writes anything: the settings typed in the window,
// the dossier's facts, the chosen states and recipients, and the key figures the run computed into
// TMP_REGROUP_CC. Each failed check shows its message through the program's message box and names the
// control (and the page) the window moves to; questions answered No fail as well. Nothing is written. No
// windows here; main thread (the message box asks there).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One grouping of the key-figures table: its text and its amounts of the filed period and the one before.
struct TChiffreCleControle {
  std::string Texte;
  Currency N, N1;
};
using TChiffresClesControle = std::map<std::string, TChiffreCleControle>;

// The key-figures table of the temporary database (empty when the run computed none).
TChiffresClesControle LireChiffresClesControle();

// The forms years this release accepts, the one that asks the N-1 question and the layout year from which
// the forms year is asked again.
struct TMillesimesTDFC {
  int32_t Premier = 2025, Dernier = 2026;
  int32_t Anterieur = 2025;
  int32_t SeuilMiseEnPage = 2026;
};

// What the checks read: the window's controls, the dossier's facts and the run's lists.
struct TSaisieControlesTDFC {
  std::string CtrlEDI;  // control mode: "M", "E", empty for a normal run
  std::string Millesime, RefFiscale, RefFiscaleCVAE, EMailDossier, AdresseEMailOrigine, NumOrigineDeclaration;
  std::string Siret;
  bool CheminCreationExiste = true;
  bool DepotProvisoire = false;
  std::string DateDepotProvisoire;  // as typed, "  /  /    " when blank
  bool FiscaleNormale = true, SocieteMembre = false, SocieteTete = false;
  bool AttestationOG = false, CompteRenduMission = false, ExamenConformite = false;
  bool ExamenConformiteAnterieur = false;  // the ECF year choice is "De l'exercice antérieur (N-1)"
  bool CVAEAnterieur = false, P2257Anterieur = false;
  bool ActivationContinuer = false;
  std::vector<std::string> EtatsTransmis;  // TDFC codes, in list order
  size_t NbDestinataires = 0;
  std::string TypesDestinataires;  // the chosen recipients' kind letters ("D" DGI, "O" OGA ...)
  // Dossier facts.
  TDateTime FinExercice = 0, DebutExerciceN1 = 0, Aujourdhui = 0;
  std::string PlanReference;  // PR_CODE
  char Imposition = 'R';      // DOS_IMP, 'S' corporate tax
  bool SocieteIntegree = false, TeteGroupe = false;
  std::string BlocageEDI = "0";  // PAR_BLOCAGE_EDI
  std::string IdOGA;             // PAR_ID_OGA
  int32_t AnneeMiseEnPage2050 = 0;  // newest installed layout year of "2050-1"
  std::function<bool(TDateTime)> EcrituresNonValidees;  // unvalidated entries up to a date
  TChiffresClesControle ChiffresCles;
  TMillesimesTDFC Millesimes;
};

// The controls a failed check sends the window to.
enum class TControleTDFC {
  Aucun, Millesime, RefFiscale, RefFiscaleCVAE, EMailDossier, NumOrigine, Etats, CheminCreation,
  DateDepotProvisoire, Siret, Destinataires, FiscaleNormale
};
enum class TPageTDFC { Aucune, Information, Destination, Etats };

struct TEchecControleTDFC {
  std::string Message;
  TControleTDFC Controle = TControleTDFC::Aucun;
  TPageTDFC Page = TPageTDFC::Aucune;
};

struct TResultatControlesTDFC {
  bool Passe = true;
  std::vector<TEchecControleTDFC> Echecs;  // in the order shown
  bool RemettreEMail = false;              // the e-mail field goes back to AdresseEMailOrigine
};

// Runs every check in order; in control mode passes at once.
TResultatControlesTDFC ControlerAvantGenerationTDFC(const TSaisieControlesTDFC& S);

// The prefix of a tax-obligation reference (its non-digit characters among the first ten) and the
// reference's own format check; and the prefix the dossier requires ("" when any will do) with its text.
std::string PrefixeRefFiscale(const std::string& Ref);
bool RefFiscaleBienFormee(const std::string& Ref);
std::string PrefixeRefFiscaleAttendu(const std::string& Plan, char Imposition, std::string* Texte = nullptr);

// The reference the window shows at opening: a stored "ISGROUPE..." shown as "IS..."; an empty one takes the
// default of the chart and taxation.
std::string RefFiscaleAffichee(const std::string& Stockee, const std::string& Plan, char Imposition);

}  // namespace kel

// The booklet generation run of the generation screen without its widgets: the periods of the options panel,
// the form-year warning, the list of documents built from the selected states (TMP_ETATS_SEL renumbered
// first), the engine's set-up, the run itself with its guards (whether the 2025 chart applies recorded before the
// engine, the spreadsheet link pointed at the temporary database before the preview), and the
// anti-money-laundering birth dates carried to every month after the preview.
//
// What the run shows (warnings, the errors window, the controls, the preview) is the screen's, through
// IEcranGeneration; the document store and the spreadsheet application are given to each run (none: a
// document of the store is not found, a spreadsheet is not opened).
//
// Guarantees: the renumbering runs in one level of the temporary database. However a run ends, its flag is
// reset and the files it fetched from the document store are deleted. Values reach SQL only as quoted
// literals.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "booklet/engine/U_Controles.h"
#include "booklet/screen/U_ControlesChoixEnch.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class IApplicationExcel;
class TAttente;
class TGenerationES;

// ---- Periods --------------------------------------------------------------------------------------------
// Period N (2 to 5) ticked: the dossier's exercise N-(N-1) when period 1 is exercise N and that exercise is
// known, else the period before moved back twelve months.
TPeriode PeriodeCochee(int32_t Numero, const TPeriode& Periode1, const TPeriode& Precedente);
// Period 1: the exercise's start, and the revision date when the exercise starts before it, else the end.
TPeriode PeriodeInitiale();
// The periods ticked at opening: 1 + the previous years kept, at most 5.
int32_t NombrePeriodesInitiales();
// "Pour une déclaration anticipée <year - 1>, veuillez utiliser le millésime précédent !", or empty.
std::string AvertissementMillesime(const std::string& Millesime, TDateTime Aujourdhui, TDateTime FinExerciceN,
                                   const std::string& PlanReference);

// ---- Documents --------------------------------------------------------------------------------------------
struct TOptionsGeneration {
  std::string Millesime;
  bool Npc = false;  // the 2025 chart applies at the start of period 1
  bool PageDeGarde = false, Sommaire = false;
  std::string NomPageDeGarde, NomSommaire;  // layout names without ".vre"
  uint8_t Langue = 0;
  TPeriodes Periodes{};
  int32_t NbPeriodes = 1;
  bool Analytique = false;
  std::string Sections[3];
  bool CentraliserG = true;
  std::string Regroupement;
};

// A document of the store written to a local file: its path, empty when it cannot be had.
using TRecupererDocumentGED = std::function<std::string(const std::string& Numero)>;

struct TDocumentsPlaquette {
  TStringList NomEtats, ListeEtats, ListeEtaCodeSel, ListeRegroup, ListeInfosRegroup, Erreurs;
  // The comment files of the documents that keep their state's layout, by document.
  TStringList Commentaires;
  int32_t PremierPagine = 0;
  // The TES_ORDRE of the selection row of each document from the first paginated one (a state not found has no
  // document, so the rows after it are not the documents' positions).
  std::vector<int32_t> Ordres;
  // Files fetched from the document store, deleted when the run ends.
  TStringList FichiersGed;
  // The spreadsheet link was opened for a document.
  bool ExcelConnecte = false;
};

// TES_ORDRE made 0, 1, 2 ... in its order (ties kept in key order).
void RenumeroterSelection();
// The documents of the selected states. A state no base knows raises "Etat ayant le code "%s" non trouvé !";
// a document not found is one line "* Etat "%s" non trouvé !" of Erreurs; an unknown kind of document raises
// ""%s", type d'état non connu !". Stamps: the cover page's and the summary's cleared when not printed.
// Attente, when given, shows each step ("Sommaire", "Initialisation...", each state's label) and the rows done.
TDocumentsPlaquette ConstruireListeDocuments(const TOptionsGeneration& Options, TStringList& TamponSommaire,
                                             const TRecupererDocumentGED& Ged, IApplicationExcel* Excel,
                                             TAttente* Attente = nullptr);
// The dossier's detail files carried over to the form year (after 2011): a detail statement of the list whose
// file of the year before exists in the dossier folder and whose file of the form year does not gets a copy
// (none is overwritten). The files written.
TStringList ReporterFichiersDetail(const TStringList& EtaCodes, int32_t Millesime, bool Npc);
// The balance of the run: the three account ranges, or the analytic path; the periods, centralisation,
// grouping, euros and year.
void PreparerMoteur(TGenerationES& G, const TOptionsGeneration& Options);
// EC_REPRISE set on the birth dates of the anti-money-laundering file, whose month-0 value is copied to
// every month 1 to 12.
void ReporterDatesNaissanceLCB();

// ---- The run -----------------------------------------------------------------------------------------------
class IEcranGeneration {
public:
  virtual ~IEcranGeneration() = default;
  virtual void Avertir(const std::string& Message) = 0;
  // The dossier's account-control check before the engine runs: its report shows when it finds anomalies,
  // and the run goes on whatever it finds.
  virtual void ControlerComptes() = 0;
  // The errors window: true for "&Continuer" (offered only when Continuable).
  virtual bool AfficherErreurs(const TStringList& Lignes, bool Continuable) = 0;
  // The controls window over a controls run; true for "&Continuer".
  virtual bool AfficherControles(const TResultatControlesPlaquette& Resultat) = 0;
  // The preview of the documents; true when its "Actualiser" asks for a new run. DernierDocument: the label
  // of the document shown last; Positionner: open on the document shown last.
  virtual bool Previsualiser(const TDocumentsPlaquette& Documents, bool Positionner, std::string& DernierDocument) = 0;
  // The run is over, its preview closed and not asked again.
  virtual void GenerationTerminee() {}
};

class TLancementGeneration {
public:
  TLancementGeneration(IEcranGeneration& Ecran, TGenerationES& Generation);

  // "&Valider": nothing while a run is under way; one run (and the new run the preview asks for).
  void Valider(const TOptionsGeneration& Options, TStringList& TamponSommaire);
  bool GenerationEnCours() const { return FGenerationEnCours; }
  bool ForcerPassage() const { return FForcerPassage; }
  // The latest controls run found a blocking control; the states that have controls.
  bool ControleBloquant() const { return FControleBloquant; }
  const TStringList& EtatsAvecControle() const { return FEtatsAvecControle; }
  // The latest controls run (its failed controls and dictionaries), for the print of one state's controls.
  const TTraitementControles& Controles() const { return FControles; }
  // The preview's print button: the controls run again on the last generation; true when the user continues.
  bool ControlerAvantImpression();

  TRecupererDocumentGED Ged;
  IApplicationExcel* Excel = nullptr;
  // "Afficher tous les contrôles".
  bool AfficherTousLesControles = false;
  // The first preview of the next run opens on the page shown last (the offer of the screen's opening).
  bool PositionnementAutomatique = false;

private:
  void LancementTraitement(const TOptionsGeneration& Options, TStringList& TamponSommaire, bool Positionner);
  IEcranGeneration& E;
  TGenerationES& G;
  bool LancerControles();
  bool FGenerationEnCours = false, FForcerPassage = false, FControleBloquant = false;
  TTraitementControles FControles;
  TStringList FInfosRegroup, FEtatsAvecControle;
  TOptionsGeneration FOptions;
  TStringList FFichiersGedASupp;
};

}  // namespace kel

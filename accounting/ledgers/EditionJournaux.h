// The journals print: journal by journal and month by month, every entry line of a period with its month totals,
// the running totals carried from the start of the exercise and, when asked, one summary row per account for each
// journal month (the centralisation).
//
// TEditionJournaux holds the options the selection window copies before each run and prepares the memory table
// the report walks (TableJournaux: one row per printed line, in the order of IndexDefaut or IndexPiece) with the
// carry-forward table of the journal months before the print start (TableReport). The lines are read in one pass
// per journal type ("P", then "B"); the centralisation sums come from one grouped query per preparation and the
// analytic split is read once, both kept by their key. The report, its CSV file and the rewrite of a dot-matrix
// text export live in JournauxRapport.cpp. Main thread; no Qt here (the windows hand their preview and printer
// through SurSortie).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_ParametresEdition.h"

namespace kel {

class TAttente;
class TKELQuery;
class TMemTable;
class TQuickRep;
class TRapportJournaux;

enum TTypeEcriture : uint8_t { teValidees, teNonValidees, teToutes };

// One centralisation key of a journal month.
struct TTotalCptCentra {
  std::string CPT_CODE, CPT_LIB;
  Currency SUM_DEB_PIV, SUM_CRE_PIV;
};

// The codes of a list of journals as the selection window builds it: each code between double quotes (inner
// quotes doubled), joined by ","; EGestion "Liste de journaux incorrecte : ..." for any other text, so that the
// list never enters a statement as it stands.
std::vector<std::string> CodesJournauxEnListe(const std::string& Liste);
// The codes chosen in list mode ("VT;AC;") as the print's list ("\"VT\",\"AC\"").
std::string JournauxEnListeDepuis(const std::vector<std::string>& Codes);

// The checks of the selection window, in their order: the message of the first that fails, empty when all pass.
struct TSaisieJournaux {
  TDateTime Deb = 0, Fin = 0;
  bool ParBorne = true;
  std::string JnlDeb, JnlFin;
  std::string Liste;  // the print's list in list mode
};
std::string ControlerSaisieJournaux(const TSaisieJournaux& Saisie);
// The preview's own limit: the end may not pass the start of N plus 36 months.
bool FinApresNPlus3(TDateTime Fin);

class TEditionJournaux {
public:
  TEditionJournaux();
  ~TEditionJournaux();
  TEditionJournaux(const TEditionJournaux&) = delete;
  TEditionJournaux& operator=(const TEditionJournaux&) = delete;

  // ---- Options, kept between runs --------------------------------------------------------------------------
  std::string CodeJournalDeb, CodeJournalFin = "ZZZZ";
  std::string JournauxEnListe;
  bool JnlParBorne = true;
  std::string DateEditionDeb, DateEditionFin;  // "dd/mm/yyyy"
  // 0 "Avec centralisation", 1 "Sans centralisation", 2 "Centralisation seulement".
  int32_t Centralisation = 0;
  bool SansJnlSituation = false, CtrlCaisse = false, AvecAnalytique = false, AvecSaisieLibre = false,
       ClasserNumPiece = false;
  TTypeEcriture EcritureValide = teToutes;
  TImpresPrevue ChoixJ = ipPrevue;
  bool JnlCloture = false, EditionDef = false;
  bool RienAEditer() const { return FRienAEditer; }
  static constexpr const char* FctCode = "CEPJ";

  // Prepares the print inside the wait window, then prints (ipImpres) or previews (ipPrevue) it through SurSortie;
  // ipRien only prepares. "Journaux : il n'y a aucune écriture à éditer !" when nothing was found. True, also for
  // an empty print; false after an error (shown by the wait window).
  bool ExecuterJournaux();
  // The preparation alone (what the wait window runs); raises on failure.
  void AttenteSurTraitement(TAttente* Attente);

  // The print memory table and the carry-forward table, as the last preparation left them.
  TMemTable& TableJournaux() { return *FTable; }
  TMemTable& TableReport() { return *FReport; }

  TQuickRep& QuickRep();
  std::function<void(TQuickRep& Rapport, TImpresPrevue Choix)> SurSortie;
  // The CSV export of the preview's button, written whole then handed to the desktop opener: the path
  // written, empty when the write failed.
  std::string ExporterCSV();
  // Rewrites "JMatSortie.txt" of the user's temporary folder into "JMatCorrige.txt" with the dot-matrix tags;
  // false on any error.
  bool ModifEditionJournaux();

  TDateTime Debut() const;
  TDateTime Fin() const;

private:
  struct TLigneSource;
  struct TCentra {
    std::string Compte, Categ, Collectif;
    Currency Debit, Credit;
  };
  struct TAna {
    std::string N1, N2, N3;
    Currency DebPiv, CrePiv, DebOrg, CreOrg;
  };
  void CreerTables();
  std::string ConditionJournaux(const std::string& Colonne) const;
  std::string RequeteLignes(const std::string& TypeJournal, TDateTime DebutLecture) const;
  void ChargerCentralisation();
  void ChargerAnalytique();
  void ChargerJournaux(TKELQuery& Lignes, TAttente* Attente);
  void AjouterLigneDetail(const TLigneSource& L, TAttente* Attente);
  void AjouterCentralisation(const std::string& Jnl, int32_t Nature, const std::string& LibJnl, int32_t Annee,
                             int32_t Mois, TAttente* Attente);
  void AjouterReport(const std::string& Jnl, int32_t Annee, int32_t Mois, Currency Debit, Currency Credit);
  void Attendre(TAttente* Attente, const std::string& Texte);

  std::unique_ptr<TMemTable> FTable, FReport;
  std::unique_ptr<TRapportJournaux> FRapport;
  bool FRienAEditer = false, FHisto = false;
  bool FCentraChargee = false, FAnaChargee = false;
  std::map<std::tuple<std::string, int32_t, int32_t>, std::vector<TCentra>> FCentra;
  std::map<int32_t, std::vector<TAna>> FAna;
  friend class TRapportJournaux;
};

}  // namespace kel

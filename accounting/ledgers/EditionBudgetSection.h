// The budget by section edition without windows.
//
// TEditionBudgetSection compares, for each budget section (BUDGET_SECTION) of a range, the budget of the
// exercise, the budget of a period and the amounts booked in that period (current or archived entries), with the
// difference and two ratios, optionally account by account for the sections budgeted per account, and with totals
// for the sections of charges, of products and mixed ones. It builds TMP_BUDGET in the temporary database and
// prints it; the preview's CSV button writes exactly what the run printed.
//
// TSelectionEditionBudget holds the rules of the selection window: the list of exercises N+2 .. N-9, the checks
// of the period ("MM/YYYY" pairs) and of the section range, the document-name codes, and the accounts of classes
// 6 and 7 left without section. Main thread; no Qt here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TMasqueDocument;
class TQRExportCSV;
class TQuickRep;

class TEditionBudgetSection {
public:
  TEditionBudgetSection();
  ~TEditionBudgetSection();
  TEditionBudgetSection(const TEditionBudgetSection&) = delete;
  TEditionBudgetSection& operator=(const TEditionBudgetSection&) = delete;

  static constexpr const char* FctCode = "CBGT";
  static constexpr const char* Titre = "Edition des budgets par section";
  static constexpr const char* SectionMin = "    ";
  static constexpr const char* SectionMax = "zzzzzzzzzzzzzzzz";

  TDateTime FPerDeb = 0, FPerFin = 0, FDateDebutExercice = 0, FDateFinExercice = 0;
  // Compared after removing surrounding blanks, bounds included.
  std::string SectionDeb = SectionMin, SectionFin = SectionMax;
  bool FEditDet = false, FEditTot = false;
  // Leave out the sections and accounts whose two budgets add up to zero.
  bool FImprimeComptesMouv = false;

  // Builds TMP_BUDGET; whether it has rows. Empty and Message: "Il n'y a aucune donnée à imprimer pour cette
  // sélection." (the editions list asks for none).
  bool ExecuterSection(bool Message = true);
  TQuickRep& QuickRep();
  // The collector of the current run (null before the first run and after LibererExport).
  TQRExportCSV* QRExportCSV() { return FExport.get(); }
  // The preview's "Export au format CSV": the title, period and heading lines on top of the first export of the
  // run, then the file under the title; the path written, empty when the write failed or nothing ran.
  std::string ExporterCSV();
  // The form hidden: the collector goes.
  void LibererExport();

private:
  struct TRapport;
  void AttenteSurTraitement();
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
  std::unique_ptr<TQRExportCSV> FExport;
};

struct TExerciceBudget {
  TDateTime Debut = 0, Fin = 0;
  std::string Libelle;  // "31/12/2025 (N+1)", "31/12/2024 (N )", "31/12/2023 (N-1)"
};

class TSelectionEditionBudget {
public:
  // N+2, N+1, then N, N-1 ... as long as the dossier has them.
  static std::vector<TExerciceBudget> Exercices();
  // "MM/YYYY" of a date.
  static std::string MoisAnnee(TDateTime Date);

  // The selection as the window shows it.
  std::string PeriodeDeb, PeriodeFin;
  std::string SectionDeb = TEditionBudgetSection::SectionMin, SectionFin = TEditionBudgetSection::SectionMax;
  // Start of the exercise last chosen in the list (the current exercise at first).
  TDateTime DebutReference = 0;
  TDateTime DatePerDeb = 0, DatePerFin = 0;

  TSelectionEditionBudget();
  // Checks the period and the range and gives the edition its period and exercise; true on failure, after a
  // warning.
  bool ControlerSaisie(TEditionBudgetSection& Edition);
  // The document-name codes of the validated selection.
  void RenseignerMasqueDocument(TMasqueDocument& Masque) const;
  // "Compte X non affecté." for each account of classes 6 and 7 without section.
  static std::vector<std::string> ComptesNonAffectes();
};

}  // namespace kel

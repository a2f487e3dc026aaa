// Payroll groupings: named formulas (REGROUPEMENT of the firm's payroll base, else of the delivered one) that
// add up payroll amounts over a calculation period. The payroll tokens of a formula (record fields of the
// activity, its employee and establishment, variable elements, the period's dates) are replaced by numbers,
// period by period with "@PERIODE" or for the latest period with a value with "@DERNIEREPERIODE"; the
// arithmetic is the shared evaluator's, whose unreadable operands are other groupings ("R[code]") or payslip
// tokens read over the caller's payslip lines. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

class TCalculRegroupementPaie {
public:
  TCalculRegroupementPaie();
  ~TCalculRegroupementPaie();
  TCalculRegroupementPaie(const TCalculRegroupementPaie&) = delete;
  TCalculRegroupementPaie& operator=(const TCalculRegroupementPaie&) = delete;

  // The temporary table ExecuterCalcul fills when CreerTablePhysique.
  std::string NomTable;
  std::vector<std::string> ListeRegroupementPaie;
  TPeriode PeriodeCalc{};
  bool CreerTablePhysique = false;
  // The payslip lines (the extraction's columns, ordered by activity then rubric); the caller's.
  TMemTable* LignesBulletin = nullptr;

  // The formula's value for the activity (-1: each activity of the lines in turn); ListeActAncCode maps an
  // activity to the code its records are read under. With AfficherErreur a failing evaluation shows "Erreur
  // dans la formule "%s"." and gives 0; otherwise the error propagates. GererNP1: the following year's base
  // may be read.
  Currency CalculerFormule(const std::string& Fml, int32_t ActiviteCode,
                           const std::map<int32_t, int32_t>* ListeActAncCode, bool AfficherErreur, bool GererNP1);
  // The grouping's value, computed once per calculator; EGestion "Le code regroupement de paie "%s" n'existe
  // pas !".
  Currency CalculerRegroupement(const std::string& RegCode);
  // Every grouping of the list, then the table when asked.
  bool ExecuterCalcul();
  // The values computed by CalculerRegroupement, by code.
  const std::map<std::string, Currency>& Resultats() const { return FCache; }

private:
  struct TBornes {
    int32_t AnneeDeb, PeriodeDeb, AnneeFin, PeriodeFin;
  };
  TBornes Bornes() const;
  Currency Evaluer(const std::string& Texte, bool AfficherErreur);
  std::string ChampsRemplaces(const std::string& Fml, int32_t Activite, int32_t Annee, bool GererNP1, bool& Jetons) const;
  std::string VariablesRemplacees(const std::string& Fml, int32_t Activite, int32_t AnneeDeb, int32_t PeriodeDeb,
                                  int32_t AnneeFin, int32_t PeriodeFin, bool& Jetons) const;
  std::string DatesRemplacees(const std::string& Fml, int32_t AnneeDeb, int32_t PeriodeDeb, int32_t AnneeFin,
                              int32_t PeriodeFin) const;
  Currency ValeurPeriode(const std::string& Texte, int32_t Activite, int32_t Annee, int32_t Periode, bool Jetons);
  int32_t CodeLu(int32_t Activite) const;

  std::map<std::string, Currency> FCache;
  TPeriode FPeriodeEnCours{};
  int32_t FActiviteEnCours = -1;
  const std::map<int32_t, int32_t>* FListeActAncCode = nullptr;
};

}  // namespace kel

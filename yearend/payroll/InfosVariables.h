// What a payroll variable is worth at a month of a payroll year, level by level: the rubric itself, the
// firm's general variables, a fund's variables, a collective agreement's (the firm's own or the delivered
// one); and what the rubrics are: families, entry flags, formula, whether the firm defines them.
//
// The rubrics come from the delivered rubric cache of the commons folder ("CacheRUBRIQUE.KEL" and
// "CacheLIGNE_RUBRIQUE.KEL", data/KELFichierCache.h, written by the Base folder's generator from the delivered
// reference base) overlaid with the firm's own rubrics; the values in force are read once per (year, month)
// asked and kept until Init or the module's end. One shared module (ModuleInfosVariables), freed when the
// payroll commons close, so that a value written is read anew after the next opening. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELFichierCache.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;

// The information of one variable. Elements 1 to 10: base, rate and amount on the employee's side, the same
// on the employer's side, then elements 7 to 10; ZeroNull[i] while element i + 1 holds no value.
struct TInfosVariable {
  int32_t VarCode = 0;
  int32_t VarExcedentRetPrev = 3;
  int32_t BaseCotis = 0, VarNbrJoursPss = 0;
  std::string VarLib, VarLibMemo, VarCodePopulation, VarCodeOption, VarTypeBase, VarIdPas;
  char VarNat = ' ';
  std::array<Currency, 10> Montants{};
  std::array<bool, 10> ZeroNull{true, true, true, true, true, true, true, true, true, true};
  bool CRDS = false, TCPP = false, ForfaitSocial = false, ForfaitSocial16 = false, RegleDixieme = false,
       RegleMaintien = false;
  std::array<std::string, 6> GriCode;
  std::array<std::string, 2> RubsTot;
  TDateTime VarDateRatDeb = 0, VarDateRatFin = 0, VarDateVersOrigine = 0;
};

// How a rubric is entered: its kind (RUB_SAI_TYPE) and which elements are typed.
struct TSAIVar {
  std::string FixeTemp;
  bool BaseSal = false, TxSal = false, MtSal = false, BasePat = false, TxPat = false, MtPat = false;
};

class TModuleInfosVariables {
public:
  // Reads the rubric cache of the commons folder and the firm's rubrics, pay plans and families; the
  // payroll commons must be open. A missing "CacheRUBRIQUE.KEL" raises "Le fichier contenant les rubriques
  // "%s" est inexistant ou introuvable".
  TModuleInfosVariables();
  ~TModuleInfosVariables();
  TModuleInfosVariables(const TModuleInfosVariables&) = delete;
  TModuleInfosVariables& operator=(const TModuleInfosVariables&) = delete;

  // Forgets every month read.
  void Init();
  void ChargerRubriques();

  TInfosVariable InfosRubrique(int32_t CodeVar) const;
  TInfosVariable InfosVariableGenerale(int32_t CodeVar, int32_t Millesime, int32_t Periode);
  // EGestion "La caisse "%s" n'existe pas !" for a fund the firm does not have.
  TInfosVariable InfosVariableCaisse(int32_t CodeVar, int32_t Millesime, int32_t Periode, const std::string& TbCode);
  // The firm's agreement first, then the delivered one (whose fund-level values are the delivered ones for a
  // "#" fund, the firm's otherwise); EGestion "Le paramètre conventionnel "%s" n'existe pas !".
  TInfosVariable InfosVariableConventionnelle(int32_t CodeVar, int32_t Millesime, int32_t Periode,
                                              const std::string& ParamConv, const std::string& TbCode);

  // The establishment's value: its agreement's (ParamConv, else the establishment's own agreement), else its
  // fund's (the fund of its fund line of the variable), else the general one; then, unless NiveauSuperieur,
  // its own row of the period (when VariablesNivEtab is null or holds the code) and its label. EGestion
  // "Variables d'établissement indisponibles sans dossier ouvert !"; a year whose base is not connected gives
  // the code and its label only. TbCode is not used.
  TInfosVariable InfosVariableEtablissement(int32_t CodeVar, int32_t Millesime, int32_t Periode,
                                            const std::string& EtabCode, const std::string& ParamConv,
                                            const std::string& TbCode, const std::set<int32_t>* VariablesNivEtab,
                                            bool NiveauSuperieur);
  // The activity's: its establishment's with the activity's agreement, then, unless NiveauSuperieur, the
  // activity's own row of the period (when VariablesNivAct is null or holds the code). EGestion "Variables
  // d'activités indisponibles sans dossier ouvert !".
  TInfosVariable InfosVariableActivite(int32_t CodeVar, int32_t Millesime, int32_t Periode, int32_t Activite,
                                       const std::set<int32_t>* VariablesNivEtab,
                                       const std::set<int32_t>* VariablesNivAct, bool NiveauSuperieur);
  // "0" followed by " + F3[<rubric>]" for each rubric the establishment marks in VARIABLE_BRUT_ETAB: restored
  // salary, else elements not assigned; and, independently, minimum contribution base.
  std::string RetournerFormuleSalaireRetablit(const std::string& EtaCode);
  std::string RetournerFormuleEltNonAffAbs(const std::string& EtaCode);
  std::string RetournerFormuleBaseMinCot(const std::string& EtaCode);
  // Forgets the establishment of the formulas.
  void ReinitialiserVariableFormule();
  // The dossier closes: the formulas and the agreements kept are forgotten.
  void FermerDossier();
  // With B and a dossier open, the agreements of the dossier's establishments (ETABLISSEMENT.PC_CODE when not
  // empty) and the establishment and agreement of each activity are read once and kept, until the next call;
  // without, they are read at each question.
  void ParamConvEnCache(bool B);
  bool ParamConvEnCache() const { return FParamConvEnCache; }

  bool TrouverRubrique(int32_t RubCode) const;
  // A column of the rubric's row (the firm's over the delivered one); empty for an unknown rubric or a NULL.
  std::string ChampRubrique(int32_t RubCode, const std::string& Champ) const;
  std::string FormuleRubrique(int32_t RubCode) const;
  // "FAM=VAL" of each family of the rubric, quoted, joined by ",".
  std::string FamillesRubrique(int32_t RubCode) const;
  // Familles: conditions "FAM=VAL" joined by ","; "FAM=V*" for any value beginning with V; empty: true.
  bool RubriqueEstDansFamilles(int32_t RubCode, const std::string& Familles) const;
  // The codes of the rubrics that satisfy the conditions, joined by ";".
  std::string ListeRubriquesFamilles(const std::string& Familles) const;
  std::string ValeursFamille(const std::string& Famille) const;
  TSAIVar SAIRubrique(int32_t RubCode) const;
  // The rubric lines of the cache, in line order.
  std::vector<TLigneLue> LignesRubrique(int32_t RubCode) const;
  bool EstRubriquePerso(int32_t RubCode) const;
  std::string TrouverBDDRubrique(int32_t RubCode) const;
  bool EstPlanPaiePerso(const std::string& PpCode) const;
  std::string TrouverBDDPlanPaie(const std::string& PpCode) const;

private:
  struct TPeriodeEnCache;
  TPeriodeEnCache& Periode(int32_t Annee, int32_t Mois);
  void AppliquerGenerale(TInfosVariable& Infos, int32_t CodeVar, TPeriodeEnCache& P) const;
  void AppliquerCaisse(TInfosVariable& Infos, int32_t CodeVar, const std::string& TbCode, TPeriodeEnCache& P) const;
  // Year and month of a period of a payroll year (the shift of that year counted).
  static void MoisDeLaPeriode(int32_t Millesime, int32_t Periode, int32_t& Annee, int32_t& Mois);

  std::map<int32_t, TLigneLue> FRubriques;
  std::map<int32_t, std::vector<TLigneLue>> FLignes;
  // Family rows in reading order: rubric, family, value.
  std::vector<std::tuple<int32_t, std::string, std::string>> FFamillesRubriques;
  std::map<std::string, std::string> FFamilles;
  std::set<int32_t> FRubriquesPerso;
  std::set<std::string> FPlansPerso;
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<TPeriodeEnCache>> FPeriodes;
  void CalculerFormules(const std::string& EtaCode);
  // The establishment's value in the year's base Alias, with the agreement given (none: fund or general).
  TInfosVariable Etablissement(const std::string& Alias, int32_t CodeVar, int32_t Millesime, int32_t Periode,
                               const std::string& EtabCode, const std::string& Convention,
                               const std::set<int32_t>* VariablesNivEtab, bool NiveauSuperieur);
  bool FEtabConnu = false;
  bool FParamConvEnCache = false;
  std::map<std::string, std::string> FListeInfosEta;
  std::map<int32_t, std::pair<std::string, std::string>> FListeInfosAct;
  std::string FEtabCodeEnCours, FFormuleSalaireRetablit = "0", FFormuleEltNonAffAbs = "0", FFormuleBaseMinCot = "0";
};

// The shared module, created on first call (the payroll commons open).
TModuleInfosVariables& ModuleInfosVariables();
// Whether it exists.
bool ModuleInfosVariablesExiste();
// Frees it (the payroll commons' closing).
void LibererModuleInfosVariables();

}  // namespace kel

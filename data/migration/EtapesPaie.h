// The update steps of the payroll bases: the dossier's payroll base of a year ("D_PAIE" + year + ".MDB", in
// the dossier's folder), the firm's payroll commons ("C_PAIE.MDB") and what they read of the delivered payroll
// reference base (alias "DB_C_PAIEVR").
//
// Each step lives for one "EXE=" line of an update script; Param is the path of the base being updated.
// A step bound to a year reads it from the four characters before the first "." of the file name (a
// non-number raises before anything is written) and does nothing on another year. The dossier steps connect
// a database object of their own ("DB_MAJ_D_PAIE" unless said) through InitBDDDossier with the codes of the
// folder (a refusal: EGestion "Erreur de connexion à la base %s !"), or through InitBDD where said, and free it
// at the end; nothing is written in a write block, so what a failing step wrote before stays.
// The producers of the payslip recomputation queue append to TMP_RECALCUL of "DB_TEMP" (OutilsPaie.h).
#pragma once

#include "data/migration/TExecuterDB.h"

namespace kel {

// ---- The annual declaration (DADS-U, N4DS) of the dossier and firm payroll bases -----------------------------

// Links each generation to the activities, establishments and fee records it covers (once), the "D"
// generations to the declaration tables, and the firm's log rows of the year to their generation.
class TMajDadsCode : public TExecuter {
public:
  void Executer() override;
};

// Per generation without any: one apprenticeship-tax and training row per establishment.
class TMajDadsTaxeEtab : public TExecuter {
public:
  void Executer() override;
};

// Firm base: the unlinked marks -1 and -2 of the log of generated declarations.
class TMajDADSCodeC_PAIE : public TExecuter {
public:
  void Executer() override;
};

// Fiscal and social rows of the activities a generation does not cover deleted.
class TMajNettoyageDFS : public TExecuter {
public:
  void Executer() override;
};

// Defaults and the 44 code conversions of N4DS V01X06 on the activities and period codes.
class TMajN4DSV01X06D_PAIE : public TExecuter {
public:
  void Executer() override;
};

// Firm base: the N4DS V01X06 conversion of the period codes.
class TMajN4DSV01X06C_PAIE : public TExecuter {
public:
  void Executer() override;
};

// ---- Funds and bordereaux ------------------------------------------------------------------------------------

// The Alsace-Moselle health bordereau's rubrics of each establishment made again from the firm's.
class TMajRubCaisseALS_MO : public TExecuter {
public:
  void Executer() override;
};

// Standard bordereau rubrics missing from an establishment that has the type added.
class TMajCaisseDossier : public TExecuter {
public:
  void Executer() override;
};

// 2011: the MORNAY pension and D&O provident bordereaux split.
class TMajMornayDossier : public TExecuter {
public:
  void Executer() override;
};

// After 2012: URSSAF bordereaux of a superseded SIRET take the new fund's identity.
class TMajURSSAFDossier : public TExecuter {
public:
  void Executer() override;
};

// Firm base: "#" on the posting accounts of the rubrics that carry none.
class TMajTrfComptable : public TExecuter {
public:
  void Executer() override;
};

// ---- Variables and contribution flags ------------------------------------------------------------------------

// "D_PAIE2010.MDB": the forfait social flag of January carried to the fixed rows of the year.
class TMAJForfaitSociale2010 : public TExecuter {
public:
  void Executer() override;
};

// "D_PAIE2011.MDB": variable 23 (point value) of each establishment and month.
class TMajValeurPoint : public TExecuter {
public:
  void Executer() override;
};

// The paid-leave rules of the rubrics, once, while no variable carries one.
class TMAJCocheCP : public TExecuter {
public:
  void Executer() override;
};

// 2012: the paid-leave rules of January carried to the later periods.
class TMajcoche10emeMaintien : public TExecuter {
public:
  void Executer() override;
};

// After 2011: the TCPP flag becomes the forfait social flag.
class TMAJSupprTCPP_D_PAIE : public TExecuter {
public:
  void Executer() override;
};

// Firm base: the same, carried forward to January 2012.
class TMAJSupprTCPP_C_PAIE : public TExecuter {
public:
  void Executer() override;
};

// After 2011: the CRDS flag of provident, mutual and supplementary pension rubrics.
class TMajD_PAIE_CRDS2012 : public TExecuter {
public:
  void Executer() override;
};

// Firm base: the same, carried forward to January 2012.
class TMajC_PAIE_CRDS2012 : public TExecuter {
public:
  void Executer() override;
};

// ---- Employees, activities and grids -------------------------------------------------------------------------

// The employee code of the seniority bonuses from their activity.
class TMajBonification : public TExecuter {
public:
  void Executer() override;
};

// Through the base being opened ("DB_D_PAIE"): the date of entry into the establishment from the hiring date.
class TMajDateAncienneteEtablissement : public TExecuter {
public:
  void Executer() override;
};

// The six status category conversions.
class TMajStatutCategConv : public TExecuter {
public:
  void Executer() override;
};

// Firm base: the grids that duplicate delivered ones deleted.
class TMajGrilleC_PAIE : public TExecuter {
public:
  void Executer() override;
};

// Firm base: seniority and age thresholds lowered by one, once.
class TMajLgnGrilleDesc1 : public TExecuter {
public:
  void Executer() override;
};

// ---- Payroll commons references ------------------------------------------------------------------------------

// Posting parameters of every firm and delivered rubric in PARAM_OD_DUCS.
class TMajParamOD : public TExecuter {
public:
  void Executer() override;
};

// The URSSAF and ASSEDIC DUCS labels of the firm replaced by the delivered ones.
class TMajLibelleDUCS : public TExecuter {
public:
  void Executer() override;
};

// The firm's active public holidays that the delivered base has for every year deleted.
class TNettoyageJFPerso : public TExecuter {
public:
  void Executer() override;
};

// Does nothing (kept for the scripts that name it).
class TTransfertRubrique : public TExecuter {
public:
  void Executer() override;
};

// Does nothing (kept for the scripts that name it).
class TTransfertRubriqueC_PAIE : public TExecuter {
public:
  void Executer() override;
};

// ---- Collective-agreement hours ------------------------------------------------------------------------------

// Firm base: references to elements 4 and 5 of rubric 2551 moved to variable 33.
class TMajConvCollC_Paie : public TExecuter {
public:
  void Executer() override;
};

// The activities' hours and the employer figures of rubric 2551 moved to variable 33.
class TMajConvCollD_Paie : public TExecuter {
public:
  void Executer() override;
};

// ---- Move to the monthly social declaration ------------------------------------------------------------------

// The DADS-U codes of the activities converted to DSN values, once.
class TMajDADSUDSN : public TExecuter {
public:
  void Executer() override;
};

// The DSN identifiers copied from the previous year's base.
class TMajID_DSN : public TExecuter {
public:
  void Executer() override;
};

// The contract start date of the activities that have none.
class TMajACT_DATE_DEB_CONTRAT : public TExecuter {
public:
  void Executer() override;
};

// After 2012: the head count of 31 December of the previous year.
class TMajEffectifURSSAF : public TExecuter {
public:
  void Executer() override;
};

// From 2015: the Alsace-Moselle bordereaux become URSSAF ones.
class TMajSupprAlsMo : public TExecuter {
public:
  void Executer() override;
};

// ---- Payslip recalculation lists -----------------------------------------------------------------------------

// 2015 payslips queued for rubrics 7561 and 7515.
class TMaj7561 : public TExecuter {
public:
  void Executer() override;
};

// 2016 payslips with rubric 2120 or 2122 queued.
class TMajAF2016 : public TExecuter {
public:
  void Executer() override;
};

// 2016 payslips of the LODEOM rubrics queued.
class TMajLODEOM2016 : public TExecuter {
public:
  void Executer() override;
};

// 2016 payslips with rubric 2462 or 2463 queued.
class TMajLODEOM2016SansAf : public TExecuter {
public:
  void Executer() override;
};

// ---- Dossier parameter corrections ---------------------------------------------------------------------------

// Hardship rows linked to the employee's activities, with their dates.
class TMajPenibilite : public TExecuter {
public:
  void Executer() override;
};

// Dated rows of Easter Monday, Ascension Thursday and Whit Monday deleted.
class TNettoyageJFDossier : public TExecuter {
public:
  void Executer() override;
};

// Through the base being opened ("DB_D_PAIE"): the dates of the parameter-sheet changes from their periods.
class TMajDateGestionCaisses : public TExecuter {
public:
  void Executer() override;
};

// The base type of the parameter-sheet rubrics copied to the variables they generated.
class TMajTypeBase : public TExecuter {
public:
  void Executer() override;
};

// ---- Recomputation queue producers ---------------------------------------------------------------------------

// 2017: payslips of activities entered in 2017 with rubric 2260 or 2264.
class TMajRecalculExoACCRE : public TExecuter {
public:
  void Executer() override;
};

// 2019: payslips with rubric 153 whose third amount is not 0.
class TMaj7560 : public TExecuter {
public:
  void Executer() override;
};

// 2019: payslips with rubric 4996.
class TMajHSDefiscalisee : public TExecuter {
public:
  void Executer() override;
};

// 2019: October and November payslips of rubric 2561 or 2571.
class TMajFillonOct2019 : public TExecuterDB {
public:
  void Executer() override;
};

// 2019: the same whose rubric 7563 has a zero fourth amount.
class TMajFillonDec2019 : public TExecuterDB {
public:
  void Executer() override;
};

// 2020: every payslip of a period.
class TMajAbattFillon2020 : public TExecuterDB {
public:
  void Executer() override;
};

// ---- Regularisations of 2020 and 2021 ------------------------------------------------------------------------

// 2020: payslips with rubric 5030 queued for rubrics 7631 to 7640.
class TMajReguleCOVID : public TExecuterDB {
public:
  void Executer() override;
};

// 2020: past rates of parameterised rubrics frozen as variables, then payslips with rubric 5030 queued.
class TMajRegulePlafondOC : public TExecuterDB {
public:
  void Executer() override;
};

// 2021: payslips of periods 1 and 2 with rubric 1829 queued for the OC rubrics.
class TMajReguleOC : public TExecuterDB {
public:
  void Executer() override;
};

// 2020: the COVID exemption lines 2999, 2998 and 2989.
class TMajExoCovidEff2020 : public TExecuter {
public:
  void Executer() override;
};

// 2021: the exemption months of each establishment moved into variables 2988.
class TMajPerExoCovid2021 : public TExecuter {
public:
  void Executer() override;
};

// 2020: payslips of each establishment's exemption periods queued.
class TMajEditionExoCovidEff2020 : public TExecuter {
public:
  void Executer() override;
};

// ---- Payroll data --------------------------------------------------------------------------------------------

// 2017: forfait-social rate of surplus contributions copied into the parameter versions.
class TMajReintegrationExeFP : public TExecuter {
public:
  void Executer() override;
};

// The year of the CICE details, and their periods moved back for a shifted payroll.
class TMajCICE2018 : public TExecuter {
public:
  void Executer() override;
};

// The dates of the parameter versions moved to the first day of their month.
class TMajDatesContratsOC : public TExecuterDB {
public:
  void Executer() override;
};

// The active absence-reason period codes copied for the web payroll service.
class TMajMotifAbsISolda : public TExecuterDB {
public:
  void Executer() override;
};

// 2019, with a 2018 base: the head count of 31 December marked -1.
class TMajCalculEffectifMoyen : public TExecuterDB {
public:
  void Executer() override;
};

// 2019: the merger of the two complementary pension schemes.
class TMajFussionAA : public TExecuterDB {
public:
  void Executer() override;
};

// Firm base: rubric 2561 added to every payroll plan.
class TMajFillonPerso : public TExecuterDB {
public:
  void Executer() override;
};

// 2019: reduction and apprentice-exemption lines split into URSSAF and pension parts.
class TMajSeparationLBFillon2019 : public TExecuterDB {
public:
  void Executer() override;
};

// The levy-liability flags of the establishments from the payslip rubrics.
class TMajRadioBoxTaxeAssujettissement : public TExecuter {
public:
  void Executer() override;
};

// ---- Wage mass -----------------------------------------------------------------------------------------------

// 2022: the wage mass of January.
class TMajMasseSalariale : public TExecuterDB {
public:
  void Executer() override;
};

// 2024: the wage mass of December 2023.
class TMajCalculMasseSalariale012024 : public TExecuter {
public:
  void Executer() override;
};

// 2022: payslips with rubric 110 queued for rubric 7561.
class TMajFillonRemInfSmic : public TExecuter {
public:
  void Executer() override;
};

// Registers every payroll step by its class name.
void EnregistrerEtapesPaie();

}  // namespace kel

// The rules of the manual depreciation plans (see PlanManuel.h).
#include "assets/maintenance/PlanManuel.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Reads, checks and writes the yearly rows of an asset's manual depreciation plan, for the fiscal
// or the economic side. The side picks both the plan table and the FIS or ECO part of the asset's
// column names, so the same code serves the two. A caller first loads the asset's figures with
// LireImmoPlan, then passes that structure on to compute totals or save a row. A year passes
// ControlerAnneePlan before it is inserted, and refusals are shown to the user here, the return
// value telling the caller only whether to go on.
std::string TablePlan(TFisEco FisEco) { return FisEco == feFis ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES"; }
std::string Cote(TFisEco FisEco) { return FisEco == feFis ? "FIS" : "ECO"; }

// Binds NUM and opens at once, so the statement must hold :NUM and no other parameter. Statements
// that also filter on a year build their query themselves.
std::unique_ptr<TKELQuery> Requete(const std::string& Sql, const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasImmo, Sql, false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  return q;
}

// An exercise from July 2023 to June 2024 gives 2024: the year of its last day stands for the
// whole exercise.
int32_t AnneeFinExercice() {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  return a;
}

}  // namespace

TImmoPlan LireImmoPlan(const std::string& ImNum, TFisEco FisEco) {
  const std::string c = Cote(FisEco);
  // The fields are read below by position, so the order of this column list and the indexes 0 to 9
  // must change together. Format needs one side code for each of the ten columns.
  std::unique_ptr<TKELQuery> q = Requete(
      Format("SELECT IM_%s_MODE, IM_UO_%s, IM_%s_BASE, IM_%s_AMPRA, IM_AMPRA_DEPREC_%s, IM_PRAT_UO_%s, IM_TOTAL_UO_%s, "
             "IM_%s_DUR, IM_ANNUEL_UO_%s, IM_UO_AUTO_%s FROM IMMOBILISATIONS WHERE IM_NUM = :NUM",
             c, c, c, c, c, c, c, c, c, c),
      ImNum);
  if (q->Eof()) throw EGestion(Format("Immobilisation \"%s\" non trouvée !", ImNum));
  TImmoPlan i;
  i.ImNum = ImNum;
  const std::string mode = Trim(q->Fields()[0]->AsString());
  // The unit column counts only when the mode is M: there "ANNUITES" gives annuities and any other
  // text units of production. With another mode the plan is tuoAutres whatever the unit says.
  i.Mode = mode != "M" ? tuoAutres : Trim(q->Fields()[1]->AsString()) == "ANNUITES" ? tuoAnnuite : tuoUnite;
  i.Base = q->Fields()[2]->AsCurrency();
  i.Ampra = q->Fields()[3]->AsCurrency();
  i.Deprec = q->Fields()[4]->AsCurrency();
  i.PratUO = q->Fields()[5]->AsCurrency();
  i.TotalUO = q->Fields()[6]->AsCurrency();
  i.Duree = q->Fields()[7]->AsCurrency();
  i.AnnuelUO = q->Fields()[8]->AsCurrency();
  // A flag never filled in counts as no.
  i.Duplication = !q->Fields()[9]->IsNull() && q->Fields()[9]->AsBoolean();
  return i;
}

// Totals start from the amounts held on the asset itself, then add the plan rows from AnneeEnCours
// on; rows of earlier years are not added. With a base of 10000, Ampra 3000, Deprec 500 and rows
// of 2000 and 1500, Dotations is 7000 and ResteBase 3000.
TTotauxPlan CalculerTotauxPlan(const TImmoPlan& Immo, TFisEco FisEco, int32_t AnneeEnCours) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasImmo, "SELECT IMM_DOT, IMM_MT_UO FROM " + TablePlan(FisEco) + " WHERE IM_NUM = :NUM AND IMM_AN >= :AN", false);
  q->ParamByName("NUM").SetAsString(Immo.ImNum);
  q->ParamByName("AN").SetAsInteger(AnneeEnCours);
  q->Open();
  TTotauxPlan t;
  t.Dotations = Immo.Ampra + Immo.Deprec;
  t.Unites = Immo.PratUO;
  for (q->First(); !q->Eof(); q->Next()) {
    t.Dotations += q->FieldByName("IMM_DOT").AsCurrency();
    t.Unites += q->FieldByName("IMM_MT_UO").AsCurrency();
  }
  // Both remainders are signed: they go below zero when the plan spreads more than the asset has.
  t.ResteUnites = Immo.TotalUO - t.Unites;
  t.ResteBase = Immo.Base - t.Dotations;
  return t;
}

int32_t AnneeProposee(const std::string& ImNum, TFisEco FisEco) {
  std::unique_ptr<TKELQuery> q =
      Requete("SELECT MAX(IMM_AN) AS DERNIERE FROM " + TablePlan(FisEco) + " WHERE IM_NUM = :NUM", ImNum);
  // MAX over no rows still returns one row, holding null, so the null test is the one that detects
  // an empty plan.
  if (q->Eof() || q->FieldByName("DERNIERE").IsNull()) return AnneeFinExercice();
  return q->FieldByName("DERNIERE").AsInteger() + 1;
}

// Checks run in the order format, duplicate, range, and the first that fails shows its warning. 0
// can serve as the refusal because no accepted year is below 1900; the bounds 1900 and 2500
// themselves are accepted.
int32_t ControlerAnneePlan(const std::string& Texte, const std::string& ImNum, TFisEco FisEco) {
  // Four characters that are not all digits are refused as a wrong length is.
  bool chiffres = Texte.size() == 4;
  for (char c : Texte) chiffres = chiffres && std::isdigit(static_cast<unsigned char>(c));
  if (!chiffres) {
    Avertissement("L'année saisie est incorrecte (elle doit être composées de 4 caractères numériques)");
    return 0;
  }
  // Cannot throw: the text is four digits by now.
  const int32_t annee = std::stoi(Texte);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "SELECT IMM_AN FROM " + TablePlan(FisEco) + " WHERE IM_NUM = :NUM AND IMM_AN = :AN", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->ParamByName("AN").SetAsInteger(annee);
  q->Open();
  if (!q->Eof()) {
    Avertissement(Format("L'année %s à dèja été saisie ", Texte));
    return 0;
  }
  if (annee < 1900) {
    Avertissement("L'année doit être supérieure à 1900 ");
    return 0;
  }
  if (annee > 2500) {
    Avertissement("L'année doit être inférieure à 2500 ");
    return 0;
  }
  return annee;
}

// The check must precede the insert, since it is what keeps a second row for the same year out of
// the plan here.
bool AjouterAnneePlan(const std::string& Texte, const std::string& ImNum, TFisEco FisEco) {
  const int32_t annee = ControlerAnneePlan(Texte, ImNum, FisEco);
  if (annee == 0) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "INSERT INTO " + TablePlan(FisEco) + " (IM_NUM, IMM_AN, IMM_MT_UO, IMM_DOT) VALUES (:NUM, :AN, 0, 0)", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->ParamByName("AN").SetAsInteger(annee);
  q->ExecSQL();
  return true;
}

// Finds the highest year within the allowed span, then deletes that single row, so a plan is
// shortened from its end one year per call.
bool SupprimerDerniereAnnee(const std::string& ImNum, TFisEco FisEco, bool ToutesAnnees, int32_t AnneeEnCours) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "SELECT MAX(IMM_AN) AS DERNIERE FROM " + TablePlan(FisEco) + " WHERE IM_NUM = :NUM AND IMM_AN >= :AN", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  // -1 lies below every year that can be added, which lifts the limit. Without ToutesAnnees, a
  // plan holding 2021 to 2023 counts as empty when AnneeEnCours is 2024, and nothing is deleted.
  q->ParamByName("AN").SetAsInteger(ToutesAnnees ? -1 : AnneeEnCours);
  q->Open();
  if (q->Eof() || q->FieldByName("DERNIERE").IsNull()) {
    Avertissement("Plan d'amortissement vide !");
    return false;
  }
  const int32_t derniere = q->FieldByName("DERNIERE").AsInteger();
  q = KELBdd::CreerRequete(AliasImmo, "DELETE FROM " + TablePlan(FisEco) + " WHERE IM_NUM = :NUM AND IMM_AN = :AN", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->ParamByName("AN").SetAsInteger(derniere);
  q->ExecSQL();
  return true;
}

bool LignePlanModifiable(int32_t Annee, int32_t AnneeEnCours, bool SaisieAnteriorite) {
  return Annee >= AnneeEnCours || SaisieAnteriorite;
}

Currency UnitesDepuisDotation(Currency Dotation, Currency Base, Currency TotalUO) {
  // A zero base would divide by zero; no units are derived then. Otherwise an allowance of 2500 on
  // a base of 10000 with 80000 total units gives 0.25 × 80000 = 20000.
  if (Base == Currency()) return Currency();
  return KELFormater::ArrondiMonnetaire(Dotation.EnDouble() / Base.EnDouble() * TotalUO.EnDouble());
}

void EnregistrerLignePlan(const TImmoPlan& Immo, TFisEco FisEco, int32_t Annee, Currency Unites, Currency Dotation,
                          bool DotationSaisie) {
  // In units of production only the units are handed on, and CalculerPlanUO takes over from there.
  // The typed Dotation matters only when DotationSaisie is set, and Unites only when it is not.
  if (Immo.Mode == tuoUnite) {
    const Currency unites = DotationSaisie ? UnitesDepuisDotation(Dotation, Immo.Base, Immo.TotalUO) : Unites;
    CalculerPlanUO(Immo.ImNum, FisEco == feFis, Annee, unites, false);
    return;
  }
  // For the other modes both figures are stored as given and DotationSaisie plays no part. An
  // update adds no row: the year must already be in the plan.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "UPDATE " + TablePlan(FisEco) + " SET IMM_DOT = :DOT, IMM_MT_UO = :UO WHERE IM_NUM = :NUM AND IMM_AN = :AN",
      false);
  q->ParamByName("DOT").SetAsCurrency(Dotation);
  q->ParamByName("UO").SetAsCurrency(Unites);
  q->ParamByName("NUM").SetAsString(Immo.ImNum);
  q->ParamByName("AN").SetAsInteger(Annee);
  q->ExecSQL();
}

bool CalculerPlan(const std::string& ImNum, TFisEco FisEco, const TQuestion& Question) {
  // Any existing row, whatever its year, triggers the question; an empty plan is filled without
  // asking. The answer comes before ChargerPlanManuel, so a No leaves the rows untouched.
  std::unique_ptr<TKELQuery> q = Requete("SELECT IM_NUM FROM " + TablePlan(FisEco) + " WHERE IM_NUM = :NUM", ImNum);
  if (!q->Eof() && !Question(Format("Des données ont été trouvées pour l'immobilisation \"%s\".", ImNum) +
                             "\r\nSouhaitez-vous les mettre à jour ?")) {
    Information("Opération abandonnée !");
    return false;
  }
  ChargerPlanManuel(ImNum, FisEco == feFis, false);
  return true;
}

bool FermeturePlanPossible(const TTotauxPlan& Totaux, const TQuestion& Question) {
  // Only an exact zero closes silently. A base of 10000 with 10200 spread leaves -200 and asks as
  // well, while units left over never hold the window open.
  if (Totaux.ResteBase == Currency()) return true;
  return Question("Le total des dotations n'est pas égal à la base d'amortissement ! Etes vous sûr de vouloir fermer ?");
}

}  // namespace kel

// The value-added cap on the dossier's data (see DonneesPlafondVACET.h).
#include "yearend/cet/DonneesPlafondVACET.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {

namespace {

// Turns the dossier's dates, stored inputs and tax figures into the tabs, the relief and the
// booked share of the value-added cap. OngletsPlafondVA derives a mode and tabs from the dates,
// OngletAnneeNPlafondVA reduces a tab to the flag AnneeN, and that flag selects the columns which
// the reads and writes use. CalculerPlafondVA receives the months and the minimum as arguments, so
// it can work on values not yet stored, whereas CalculPartDegrevementCET first reads them back
// from CET_PLAF_VA. All the tables queried directly here are in the database named by this
// constant.
constexpr const char* BasePVA = "DB_D_REVISION";

// A null amount (an empty sum, a column never set) is 0.
Currency MontantPVA(const TField& Champ) { return Champ.IsNull() ? Currency() : Champ.AsCurrency(); }

// The table given its row when it has none, as the host window seeds it.
void AssurerLigne() {
  // The writers below issue UPDATEs without a WHERE, which would change nothing in an empty table
  // and would change every row of a longer one. Inserting only when the count is 0 keeps both
  // cases out.
  if (KELBdd::CompterNbEnregTable(BasePVA, "CET_PLAF_VA") == 0) KELBdd::ExecuterSQL(BasePVA, "INSERT INTO CET_PLAF_VA (CPV_PRORATA_N) VALUES (12)");
}

}  // namespace

// Only the calendar years count. An exercise from 1 July 2023 to 30 June 2024 revised on 31
// December 2023 gives yF - yR = 1, hence one tab 2023 on the N-1 columns. Revised on 30 June 2024,
// it gives the tabs 2023 and 2024, with 2024 selected.
TOngletsPlafondVA OngletsPlafondVA(TDateTime Debut, TDateTime Fin, TDateTime Revision) {
  TOngletsPlafondVA o;
  const int32_t yD = KELDateHeure::Annee(Debut), yR = KELDateHeure::Annee(Revision), yF = KELDateHeure::Annee(Fin);
  if (yD > yF) {
    o.Aucun = true;
    return o;
  }
  // Tested before the gap between yF and yR, so an exercise inside one calendar year stays on the
  // N columns whatever the revision year.
  if (yD == yF) {
    o.Mode = TPV_N;
    o.Onglets = {std::to_string(yR)};
    o.ColonneMasquer = 3;
  } else if (yF - yR == 1) {
    o.Mode = TPV_N_1;
    o.Onglets = {std::to_string(yR)};
    o.ColonneMasquer = 4;
  } else {
    o.Mode = TPV_LesDeux;
    o.Onglets = {std::to_string(yF - 1), std::to_string(yR)};
    o.Selection = 1;
    o.ColonneMasquer = 0;
  }
  return o;
}

TOngletsPlafondVA OngletsDossierPlafondVA() { return OngletsPlafondVA(DebutExercice(), FinExercice(), DateRevision()); }

// Relies on the tab order set by OngletsPlafondVA: with two tabs, index 0 is the end year minus 1.
// The final return covers a Mode outside the enumeration.
bool OngletAnneeNPlafondVA(TCET_PLAFOND_VA Mode, int Onglet) {
  switch (Mode) {
    case TPV_N: return true;
    case TPV_N_1: return false;
    case TPV_LesDeux: return Onglet != 0;
  }
  return true;
}

// The result is joined into SQL text as an identifier, which cannot be a bound parameter, so
// Racine must come from the code and not from user input.
std::string ColonnePlafondVA(const std::string& Racine, bool AnneeN) { return Racine + (AnneeN ? "_N" : "_N_1"); }

TSaisiesPlafondVA LireSaisiesPlafondVA(bool AnneeN) {
  TSaisiesPlafondVA s;
  const auto c = [&](const char* R) { return ColonnePlafondVA(R, AnneeN); };
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BasePVA, "SELECT " + c("CPV_PRORATA") + " AS PRO, " + c("CPV_VA_PRO") + " AS VAP, " + c("CPV_COTIS_MINI") + " AS MINI, " +
                c("CPV_CPT_CRE") + " AS CRE, " + c("CPV_CPT_DEB") + " AS DEB FROM CET_PLAF_VA");
  q->First();
  if (q->Eof()) return s;
  // Months never entered are the edits' default of 12: a row seeded with the months of the exercise alone would
  // otherwise show 0 months of value added, hence no cap and the whole CFE as relief.
  s.MoisExercice = q->FieldByName("PRO").IsNull() ? 12 : q->FieldByName("PRO").AsInteger();
  s.MoisVA = q->FieldByName("VAP").IsNull() ? 12 : q->FieldByName("VAP").AsInteger();
  s.CotisationMini = MontantPVA(q->FieldByName("MINI"));
  // Trimming makes an account of spaces count as empty, which lets ComptePlafondVA fall back on
  // the default.
  s.CompteCredit = Trim(q->FieldByName("CRE").AsString());
  s.CompteDebit = Trim(q->FieldByName("DEB").AsString());
  return s;
}

// Both months go in one UPDATE, so a caller changing one must pass the current value of the other.
// On an empty table, writing year N-1 leaves year N with the 12 months of the seeded row.
void EcrireMoisPlafondVA(bool AnneeN, int32_t MoisExercice, int32_t MoisVA) {
  AssurerLigne();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BasePVA, "UPDATE CET_PLAF_VA SET " + ColonnePlafondVA("CPV_PRORATA", AnneeN) + " = :P, " + ColonnePlafondVA("CPV_VA_PRO", AnneeN) + " = :V",
      false);
  q->ParamByName("P").SetAsInteger(MoisExercice);
  q->ParamByName("V").SetAsInteger(MoisVA);
  q->ExecSQL();
}

void EcrireCotisationMiniPlafondVA(bool AnneeN, Currency Montant) {
  AssurerLigne();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BasePVA, "UPDATE CET_PLAF_VA SET " + ColonnePlafondVA("CPV_COTIS_MINI", AnneeN) + " = :M", false);
  q->ParamByName("M").SetAsCurrency(Montant);
  q->ExecSQL();
  // Before any post an empty minimum of either year becomes 0.
  for (bool n : {true, false})
    KELBdd::ExecuterSQL(BasePVA, "UPDATE CET_PLAF_VA SET " + ColonnePlafondVA("CPV_COTIS_MINI", n) + " = 0 WHERE " +
                                  ColonnePlafondVA("CPV_COTIS_MINI", n) + " IS NULL");
}

void EcrireComptePlafondVA(bool AnneeN, bool Credit, const std::string& Compte) {
  AssurerLigne();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BasePVA, "UPDATE CET_PLAF_VA SET " + ColonnePlafondVA(Credit ? "CPV_CPT_CRE" : "CPV_CPT_DEB", AnneeN) + " = :C", false);
  q->ParamByName("C").SetAsString(Compte);
  q->ExecSQL();
}

std::string CompteParDefautPlafondVA(bool Credit) {
  return LireValeurDossierCompte(TableParametresCET, Credit ? "CET_PARAM_IMPOT_TP" : "CET_PARAM_PROD_RECEV", nullptr, FiltreParametresCET());
}

// This read can write: the default account is stored the first time it is used, so a later change
// of the default in CET_PARAM does not move a year that already has its account. An empty default
// is not stored, and the lookup is made again at the next call.
std::string ComptePlafondVA(bool AnneeN, bool Credit) {
  const TSaisiesPlafondVA s = LireSaisiesPlafondVA(AnneeN);
  const std::string stocke = Credit ? s.CompteCredit : s.CompteDebit;
  if (!stocke.empty()) return stocke;
  const std::string defaut = CompteParDefautPlafondVA(Credit);
  if (!defaut.empty()) EcrireComptePlafondVA(AnneeN, Credit, defaut);
  return defaut;
}

// The roots keep the order of the arrays, and a root held by two columns appears twice.
std::vector<std::string> RacinesComptesPlafondVA(bool Credit) {
  static const char* const credit[] = {"CET_PARAM_DEGREV_IMPOT", "CET_PARAM_PROD_DIV", "CET_PARAM_IMPOT_TP"};
  static const char* const debit[] = {"CET_PARAM_PROD_RECEV", "CET_PARAM_AUTRE_IMPOT_ASSIMIL"};
  std::vector<std::string> racines;
  const TFiltreCabinet f = FiltreParametresCET();
  const auto ajouter = [&](const char* Colonne) {
    const std::string r = Trim(LireValeurDossierTexte(TableParametresCET, Colonne, nullptr, f));
    if (!r.empty()) racines.push_back(r);
  };
  if (Credit)
    for (const char* c : credit) ajouter(c);
  else
    for (const char* c : debit) ajouter(c);
  return racines;
}

// Gathers the CFE, the reductions and the CVAE row first, since the totals, the cap and the relief
// are each computed from the preceding results.
TCalculPlafondVA CalculerPlafondVA(bool AnneeN, int32_t AnneeFiscale, int32_t MoisVA, Currency CotisationMini, Currency VASansLigne,
                                   bool Recap) {
  TCalculPlafondVA r;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BasePVA, "SELECT SUM(" + std::string(AnneeN ? "CET_PVA_ROLE_N" : "CET_PVA_ROLE_N_1") + ") AS CFE FROM CET_ETABLISSEMENT");
    q->First();
    if (!q->Eof()) r.CFE = MontantPVA(q->FieldByName("CFE"));
  }
  r.ReducCFE = TotalJustificationsPlafondVA(ColonnePlafondVA("CPV_REDUC_CFE", AnneeN));
  r.ReducCVAE = TotalJustificationsPlafondVA(ColonnePlafondVA("CPV_REDUC_CVAE", AnneeN));
  // Set before the query so that it stands when CET_CVAE has no row; a row replaces it, even with
  // null amounts, which count as 0.
  r.VA = VASansLigne;
  {
    // CET_CVAE uses its own suffixes: N1 is year N here, not year N-1, so ColonnePlafondVA cannot
    // build these names.
    const std::string s = AnneeN ? "N1" : "N2";
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BasePVA, "SELECT CVAE_CA_" + s + " AS CA, CVAE_VA_" + s + " AS VA, CVAE_COTIS_TOT_" + s + " AS COTIS FROM CET_CVAE");
    q->First();
    if (!q->Eof()) {
      r.VAConnue = true;
      r.VA = ValeurAjouteeRetenuePlafondVA(MontantPVA(q->FieldByName("CA")), MontantPVA(q->FieldByName("VA")));
      r.CVAE = MontantPVA(q->FieldByName("COTIS"));
    }
  }
  r.VADouzeMois = ValeurAjouteeDouzeMoisPlafondVA(r.VA, MoisVA);
  r.TotalCFE = r.CFE - r.ReducCFE;
  r.TotalCVAE = r.CVAE - r.ReducCVAE;
  r.TotalCET = r.TotalCFE + r.TotalCVAE;
  r.Taux = Currency::DepuisDouble(LireTauxParametreCET(TableParametresCET, ColonneTauxPlafondVA(AnneeFiscale)));
  // The rate is a percentage, hence the division by 100: a value added of 1,200,000 at a rate of 3
  // gives a cap of 36,000.
  r.Plafond = Currency::DepuisDouble(r.VADouzeMois.EnDouble() * r.Taux.EnDouble() / 100.0);
  r.Degrevement = DegrevementPlafondVA(r.TotalCET, r.Plafond, CotisationMini, r.TotalCFE, Recap);
  return r;
}

// With two tabs, each title covers its own calendar year. For an exercise started on 1 July 2023,
// ending and revised on 30 June 2024, the first tab reads "Dégrèvement 2023" and the second a
// provision running from 1 January 2024, not from the exercise start.
std::string TitreDegrevementPlafondVA(TCET_PLAFOND_VA Mode, int Onglet, TDateTime Debut, TDateTime Fin, TDateTime Revision) {
  if (Mode == TPV_LesDeux && Onglet == 0) return "Dégrèvement " + std::to_string(KELDateHeure::Annee(Fin) - 1);
  const std::string annee = std::to_string(KELDateHeure::Annee(Revision));
  if (TrenteEtUnDecembreCET(Revision)) return "Dégrèvement " + annee;
  const TDateTime debut = Mode == TPV_LesDeux ? EncodeDate(KELDateHeure::Annee(Fin), 1, 1) : Debut;
  return "Provision " + annee + " du " + DateToStr(debut) + " au " + DateToStr(Revision);
}

bool MoisExerciceVisiblesPlafondVA(TCET_PLAFOND_VA Mode, int Onglet) { return !(Mode == TPV_LesDeux && Onglet == 0); }

// The accounts are taken as stored, without the default lookup of ComptePlafondVA, so they are
// empty until an account has been written for that year. The months of the exercise scale only the
// final relief: 1,200 over 9 months gives 900. Without a row the months are 0, and so is the
// share.
TPartStockeePlafondVA CalculPartDegrevementCET(bool AnneeN, int32_t AnneeFiscale) {
  const TSaisiesPlafondVA s = LireSaisiesPlafondVA(AnneeN);
  const TCalculPlafondVA c = CalculerPlafondVA(AnneeN, AnneeFiscale, s.MoisVA, s.CotisationMini);
  TPartStockeePlafondVA p;
  p.CompteDebit = s.CompteDebit;
  p.CompteCredit = s.CompteCredit;
  if (c.Degrevement.Montant > Currency())
    p.Part = Currency::DepuisDouble(c.Degrevement.Montant.EnDouble() * s.MoisExercice / 12.0);
  return p;
}

}  // namespace kel

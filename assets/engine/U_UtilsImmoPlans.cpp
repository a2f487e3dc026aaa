// Units-of-production plans and plan computations (see U_UtilsImmo.h). The plan rows are written through a
// table object of their own; the module's manual table is refreshed afterwards on every way out, so the windows
// and the depreciation run see the new rows.
#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/CalculDotation.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/OutilsImmoInternes.h"
#include "assets/engine/TauxAmortissement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

using namespace immo;

namespace {

// Ends the loop of CalculerPlanUO when the rest of the base falls too slowly, or not at all
// because the yearly amount rounds to zero.
constexpr int32_t NbMaxDotations = 200;

// Puts FIS or ECO into a column name, so one body serves both plans: "IM_%s_BASE" becomes
// IM_FIS_BASE or IM_ECO_BASE.
std::string Colonne(const char* Modele, bool Fiscal) { return Format(Modele, Fiscal ? "FIS" : "ECO"); }

const char* TableManuelle(bool Fiscal) { return Fiscal ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES"; }

TKELTable& TableManuelleModule(bool Fiscal) {
  return Fiscal ? *DataModuleBDDImmo().TableIMMO_MANUELLES_FIS() : *DataModuleBDDImmo().TableIMMO_MANUELLES();
}

// The asset's row, read on a query of its own; EGestion when it is not stored.
std::unique_ptr<TKELQuery> LigneImmo(const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasImmo, "SELECT * FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  if (q->Eof()) throw EGestion(Format("Immobilisation \"%s\" non trouvée !", ImNum));
  return q;
}

// The manual table of a plan, opened for writing; the module's copy is refreshed when it goes.
class TPlanManuelEcrit {
public:
  explicit TPlanManuelEcrit(bool Fiscal)
      : FFiscal(Fiscal), FTable(KELBdd::CreerTable(AliasImmo, TableManuelle(Fiscal), "PrimaryKey", true, mcComplet)) {}
  // The writing table is released before the refresh, so the module's table is read again once the
  // writer is done with it. Nothing may escape from here: an exception leaving a destructor ends
  // the program.
  ~TPlanManuelEcrit() {
    FTable.reset();
    try {
      KELBdd::RafraichirTables({&TableManuelleModule(FFiscal)});
    } catch (...) {
      // The writing's own outcome is what the caller receives; the next refresh reads the rows.
    }
  }
  // Not copyable: each object owns its table and makes one refresh at its end.
  TPlanManuelEcrit(const TPlanManuelEcrit&) = delete;
  TPlanManuelEcrit& operator=(const TPlanManuelEcrit&) = delete;

  TKELTable& Table() { return *FTable; }

  // Deletes the asset's rows whose year passes the test.
  template <class F>
  void Supprimer(const std::string& ImNum, F&& Garder) {
    TKELTable& t = *FTable;
    for (t.First(); !t.Eof();) {
      // Garder returns true for the years to keep, so a row goes when it returns false. Deleting
      // already brings the next row under the cursor; calling Next as well would skip one.
      if (MemeImmo(t, ImNum) && !Garder(t.FieldByName("IMM_AN").AsInteger()))
        t.Delete();
      else
        t.Next();
    }
  }

  void Ajouter(const std::string& ImNum, int32_t Annee, Currency Dotation, Currency UO) {
    TKELTable& t = *FTable;
    t.Append();
    t.FieldByName("IM_NUM").SetAsString(ImNum);
    t.FieldByName("IMM_AN").SetAsInteger(Annee);
    t.FieldByName("IMM_DOT").SetAsCurrency(Dotation);
    t.FieldByName("IMM_MT_UO").SetAsCurrency(UO);
    KELBdd::ValiderOuAnnulerEnreg(t);
  }

private:
  bool FFiscal;
  std::unique_ptr<TKELTable> FTable;
};

}  // namespace

// Works in two ways. With a non-zero Base the figures are those passed in, and the exercises
// already elapsed are counted. With a zero Base they are read from the asset's row, Automatique
// included, and the plan starts at the given year without elapsed exercises.
void CalculerPlanUO(const std::string& ImNum, bool Fiscal, int32_t Annee, bool Annuites, Currency Base,
                    Currency UOAnnuelle, Currency TotalUO, Currency Ampra, Currency AmpraDeprec, bool Automatique,
                    bool DepuisOrigine) {
  (void)Annuites;
  const int32_t annee = Annee == 0 ? immo::Annee(FinExercice()) : Annee;
  std::unique_ptr<TKELQuery> ligne = LigneImmo(ImNum);
  const TMemTable& im = *ligne;
  Currency base = Base, uoAnnuelle = UOAnnuelle, total = TotalUO, ampra = Ampra, deprec = AmpraDeprec;
  bool automatique = Automatique;
  // Read from the stored asset in both cases, since no parameter carries the units already used.
  const Currency pratiques = im.FieldByName(Colonne("IM_PRAT_UO_%s", Fiscal)).AsCurrency();
  int32_t ecoules = 0;
  if (Base != Currency()) {
    const TDateTime date = LireDate(im, Colonne("IM_%s_DATE", Fiscal));
    const std::string mode = im.FieldByName(Colonne("IM_%s_MODE", Fiscal)).AsString();
    ecoules = NombreExercicesEcoules(mode == "D", DebutExercice(), date);
  } else {
    const std::string unite = Trim(im.FieldByName(Colonne("IM_UO_%s", Fiscal)).AsString());
    base = im.FieldByName(Colonne("IM_%s_BASE", Fiscal)).AsCurrency();
    total = im.FieldByName(Colonne("IM_TOTAL_UO_%s", Fiscal)).AsCurrency();
    ampra = im.FieldByName(Colonne("IM_%s_AMPRA", Fiscal)).AsCurrency();
    deprec = im.FieldByName(Colonne("IM_AMPRA_DEPREC_%s", Fiscal)).AsCurrency();
    automatique = im.FieldByName(Colonne("IM_UO_AUTO_%s", Fiscal)).AsBoolean();
    // When the unit is the annuity, one unit is used per year whatever the caller passed, so the
    // yearly share is the base divided by the total number of annuities.
    if (unite == "ANNUITES")
      uoAnnuelle = Currency::DepuisEntier(1);
    else if (uoAnnuelle == Currency())
      uoAnnuelle = im.FieldByName(Colonne("IM_ANNUEL_UO_%s", Fiscal)).AsCurrency();
  }
  // Without a total the yearly share cannot be told: nothing is written.
  if (total == Currency())
    throw EGestion(Format("Le total des unités d'oeuvre de l'immobilisation \"%s\" doit être supérieur à zéro !", ImNum));

  // Created only once the asset and the total have been checked, so a refused computation leaves
  // the earlier rows in place.
  TPlanManuelEcrit plan(Fiscal);
  // An automatic plan keeps the years before annee and rewrites everything from there on;
  // otherwise only the row of annee is replaced.
  plan.Supprimer(ImNum, [&](int32_t An) { return automatique ? An < annee : An != annee; });
  // For a base of 10000, 300 units a year and a total of 1000, the yearly amount is 3000.
  Currency annuelle = Arrondi(Reel(base) * Reel(uoAnnuelle) / Reel(total));
  if (!automatique) {
    plan.Ajouter(ImNum, annee, annuelle, uoAnnuelle);
    return;
  }
  // From the origin, the whole base and all the units are spread. Otherwise the depreciation
  // already taken and the units already used come off first.
  Currency resteBase = DepuisOrigine ? base : base - ampra - deprec;
  Currency resteUO = DepuisOrigine ? total : total - pratiques;
  const int32_t anneeFin = immo::Annee(FinExercice());
  TKELTable& t = plan.Table();
  // Rows from the current exercise on that survived the deletion lie before annee, which happens
  // when the plan restarts in a later year. Their amounts and units are already planned, so they
  // must not be spread twice.
  for (t.First(); !t.Eof(); t.Next())
    if (MemeImmo(t, ImNum) && t.FieldByName("IMM_AN").AsInteger() >= anneeFin) {
      resteBase -= t.FieldByName("IMM_DOT").AsCurrency();
      resteUO -= t.FieldByName("IMM_MT_UO").AsCurrency();
    }
  const int32_t premiere = annee - ecoules;
  // Elapsed exercises get zero rows. The index runs on from them, so the first computed amount
  // falls on annee: with 2 elapsed, the zero rows are for annee - 2 and annee - 1.
  for (int32_t i = 0; i < ecoules; ++i) plan.Ajouter(ImNum, premiere + i, Currency(), Currency());
  int32_t i = ecoules;
  while (resteBase > Currency() && i < NbMaxDotations) {
    Currency unites = uoAnnuelle;
    // The last row takes exactly what is left of both the base and the units. With 10000, 3000 a
    // year and 1000 units, the rows are 3000 three times with 300 units each, then 1000 with 100.
    if (resteBase <= annuelle) {
      annuelle = resteBase;
      unites = resteUO;
    }
    plan.Ajouter(ImNum, premiere + i, annuelle, unites);
    resteUO -= unites;
    resteBase -= annuelle;
    ++i;
  }
  // The limit includes the zero rows of elapsed exercises. The rows written before it was reached
  // are kept.
  if (i >= NbMaxDotations)
    KelMessageDlg::Afficher(Format("Le nombre maximum de dotations a été atteint (%d) !", NbMaxDotations), mtWarning,
                            mbOKSeul);
}

// The zero Base makes the full version read the asset's row, so the other zeros and the false for
// Automatique have no effect. UOAnnuelle still counts unless it is zero or the unit is the
// annuity.
void CalculerPlanUO(const std::string& ImNum, bool Fiscal, int32_t Annee, Currency UOAnnuelle, bool DepuisOrigine) {
  CalculerPlanUO(ImNum, Fiscal, Annee, false, Currency(), UOAnnuelle, Currency(), Currency(), Currency(), false,
                 DepuisOrigine);
}

int32_t NombreDotationsPlan(const std::string& ImNum, bool Fiscal) {
  std::unique_ptr<TKELQuery> ligne = LigneImmo(ImNum);
  // The duration is rounded to whole years: 3.4 counts as 3.
  const auto duree = static_cast<int32_t>(std::nearbyint(ligne->FieldByName(Colonne("IM_%s_DUR", Fiscal)).AsFloat()));
  const TDateTime date = LireDate(*ligne, Colonne("IM_%s_DATE", Fiscal));
  TDateTime x = DebutExercice();
  // Walks back from the current exercise to the start of the one that holds the date. Where no
  // earlier exercise is known, it steps back one year from the last start found. The bound on k
  // keeps a very old or empty date from looping without end.
  for (int32_t k = 1; x > date && k < 20000; ++k) {
    const TDateTime connu = DebutExerciceNMoins(k);
    x = connu != 0 ? connu : MemeJourAnnees(x, -1);
  }
  const std::string mode = Trim(ligne->FieldByName(Colonne("IM_%s_MODE", Fiscal)).AsString());
  // A straight-line plan that begins inside an exercise spills over into one more: 5 years started
  // three months after the opening take 6 amounts, but 5 when started on the opening day.
  return mode == "L" && date > x ? duree + 1 : duree;
}

void ChargerPlanManuel(const std::string& ImNum, bool Fiscal, bool Retrospectif) {
  std::unique_ptr<TKELQuery> ligne = LigneImmo(ImNum);
  const TMemTable& im = *ligne;
  KELBdd::RafraichirTables({&TableManuelleModule(Fiscal)});
  const int32_t n = NombreDotationsPlan(ImNum, Fiscal);
  const std::string mode = Trim(im.FieldByName(Colonne("IM_%s_MODE", Fiscal)).AsString());
  // Units of production have their own computation, which deletes and writes the rows itself, so
  // nothing below applies to them.
  if (mode == "M") {
    CalculerPlanUO(ImNum, Fiscal, immo::Annee(FinExercice()), false, im.FieldByName(Colonne("IM_%s_BASE", Fiscal)).AsCurrency(),
                   im.FieldByName(Colonne("IM_ANNUEL_UO_%s", Fiscal)).AsCurrency(),
                   im.FieldByName(Colonne("IM_TOTAL_UO_%s", Fiscal)).AsCurrency(),
                   im.FieldByName(Colonne("IM_%s_AMPRA", Fiscal)).AsCurrency(),
                   im.FieldByName(Colonne("IM_AMPRA_DEPREC_%s", Fiscal)).AsCurrency(), true, false);
    return;
  }
  const TDateTime date = LireDate(im, Colonne("IM_%s_DATE", Fiscal));
  // Capped at the length of the plan: an asset that started 8 exercises ago with 5 amounts gets 5
  // zero rows, not 8.
  const int32_t ecoules = std::min(NombreExercicesEcoules(mode == "D", DebutExercice(), date), n);
  const int32_t annee = immo::Annee(ExerciceDe(date).Fin);
  TPlanManuelEcrit plan(Fiscal);
  // The rows the plan is made of replace the asset's earlier rows (which the run would read back instead).
  plan.Supprimer(ImNum, [](int32_t) { return false; });
  TListeMontants dotations;
  {
    // The table is declared before the computation that holds a pointer to it, so it is destroyed
    // after it. The block closes both before the new rows are written, which is why the amounts
    // are copied out.
    std::unique_ptr<TKELTable> table = KELBdd::CreerTable(AliasImmo, "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
    table->FindKey({Variant(ImNum)});
    // The run must not see the rows just removed: the module's table is read again first.
    KELBdd::RafraichirTables({&TableManuelleModule(Fiscal)});
    TCalculImmo calcul(ImNum, FinExercice(), MonnaieDossier(), true, 0, true, Retrospectif, false, 40);
    calcul.SetDataSet(table.get());
    calcul.Executer();
    (Fiscal ? calcul.ImmoFiscal() : calcul.ImmoEco()).Dotation.Copier(dotations);
  }
  // One year counter serves both loops, so the computed amounts follow the zero rows without a
  // gap: 2 elapsed and 3 amounts fill five consecutive years. No units are recorded, as these
  // modes do not use any.
  int32_t an = annee;
  for (int32_t i = 0; i < ecoules; ++i) plan.Ajouter(ImNum, an++, Currency(), Currency());
  for (int32_t i = 0; i < dotations.Count(); ++i) plan.Ajouter(ImNum, an++, dotations.LMontants(i), Currency());
}

// Reads the plan's figures from the stored asset and leaves the computation to
// CumulDotationsAnterieuresPlan. The 30 % flag is passed on for the fiscal plan only.
Currency CumulDotationsAnterieures(const std::string& ImNum, bool Fiscal) {
  std::unique_ptr<TKELQuery> ligne = LigneImmo(ImNum);
  const TMemTable& im = *ligne;
  return CumulDotationsAnterieuresPlan(
      ImNum, Trim(im.FieldByName(Colonne("IM_%s_MODE", Fiscal)).AsString()),
      im.FieldByName(Colonne("IM_%s_BASE", Fiscal)).AsCurrency(), im.FieldByName(Colonne("IM_%s_AMPRA", Fiscal)).AsCurrency(),
      LireDate(im, Colonne("IM_%s_DATE", Fiscal)), im.FieldByName(Colonne("IM_%s_DUR", Fiscal)).AsFloat(),
      im.FieldByName(Colonne("IM_%s_TAUX", Fiscal)).AsFloat(), im.FieldByName(Colonne("IM_%s_COEFF", Fiscal)).AsCurrency(),
      Fiscal && im.FieldByName("IM_30PCTS").AsBoolean());
}

// Rebuilds the plan from the figures given, without reading stored plan rows. For a mode other
// than L or D no plan is built, and the result is zero.
Currency CumulDotationsAnterieuresPlan(const std::string& ImNum, const std::string& Mode, Currency Base, Currency Ampra,
                                       TDateTime Date, double Duree, double Taux, Currency Coeff, bool Majoration30) {
  Currency base = Base, ampra = Ampra;
  const TPeriode exercice = ExerciceDe(Date);
  TListeMontants dotations;
  TListeSorties sorties;
  Currency vnc = base;
  if (Mode == "L") {
    const int32_t nombre = NombreExercicesEcoules(false, DebutExercice() - 1, Date);
    CalculPlanLineaire(dotations, sorties, base, Currency(), exercice.Deb, ImNum, exercice.Fin, Date, nombre, Duree, Taux,
                       Currency(), ampra, vnc);
  } else if (Mode == "D") {
    const int32_t nombre = NombreExercicesEcoules(true, DebutExercice(), Date);
    CalculPlanDegressif(dotations, sorties, base, Currency(), exercice.Deb, ImNum, Majoration30, exercice.Fin, Date,
                        nombre, Duree, Taux, Coeff, Currency(), ampra, vnc);
  }
  const int32_t ecoules = NombreExercicesEcoules(Mode == "D", DebutExercice(), Date);
  if (ecoules <= 0) return Currency();
  Currency cumul;
  // The sum stops at the shorter of the two counts, so a plan that ended after 5 amounts adds up 5
  // even when 8 exercises have elapsed. Each amount is rounded before it is added, which makes the
  // total match a sum of rounded yearly amounts.
  for (int32_t i = 0; i < std::min(ecoules, dotations.Count()); ++i)
    cumul += KELFormater::ArrondiMonnetaire(dotations.LMontants(i));
  return cumul;
}

// The fiscal depreciation a straight-line plan would have reached by now, less what was actually
// taken, and never below zero. If the first three amounts are 2000 each and 2 exercises have
// elapsed, the plan reaches 6000: 5000 taken gives 1000, 7000 taken gives 0.
Currency AmortissementMinimum(const std::string& ImNum) {
  TKELTable& table = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (!table.Active()) table.Open();
  // The shared table is searched only when it is not already on the asset. A search moves its
  // cursor, and the position is not restored. An unknown asset gives zero.
  if (table.IsEmpty() || table.FieldByName("IM_NUM").AsString() != ImNum)
    if (!table.FindKey({Variant(ImNum)})) return Currency();
  Currency base = table.FieldByName("IM_FIS_BASE").AsCurrency();
  const Currency pratique = table.FieldByName("IM_FIS_AMPRA").AsCurrency();
  Currency ampra = pratique;
  const Currency duree = table.FieldByName("IM_FIS_DUR").AsCurrency();
  const TDateTime date = LireDate(table, "IM_FIS_DATE");
  const int32_t ecoules = NombreExercicesEcoules(false, DebutExercice() - 1, date);
  const TPeriode exercice = ExerciceDe(date);
  TListeMontants dotations;
  TListeSorties sorties;
  Currency vnc = base;
  // The rate is derived from the duration as straight line, whatever mode the asset's fiscal plan
  // uses. The extra exercise brings the current one into the plan and into the sum below.
  CalculPlanLineaire(dotations, sorties, base, Currency(), exercice.Deb, ImNum, exercice.Fin, date, ecoules + 1,
                     Reel(duree), Reel(TauxAmortissement('L', Currency(), duree)), Currency(), ampra, vnc);
  Currency cumul;
  for (int32_t i = 0; i < std::min(ecoules + 1, dotations.Count()); ++i) cumul += dotations.LMontants(i);
  return Max0(cumul - pratique);
}

}  // namespace kel

// The depreciation run of one asset (see CalculImmo.h).
#include "assets/engine/CalculImmo.h"

#include <algorithm>
#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/OutilsImmoInternes.h"
#include "assets/engine/TauxAmortissement.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

using namespace immo;

namespace {

Currency ChampMontant(const TMemTable& T, const char* Champ) { return T.FieldByName(Champ).AsCurrency(); }
double ChampReel(const TMemTable& T, const char* Champ) { return T.FieldByName(Champ).AsFloat(); }
std::string ChampTexte(const TMemTable& T, const char* Champ) { return T.FieldByName(Champ).AsString(); }
bool ChampDrapeau(const TMemTable& T, const char* Champ) { return T.FieldByName(Champ).AsBoolean(); }
// An empty date comes back as 0, which later comparisons read as earlier than a normal date. An
// exit without a date therefore passes the stop-date test in LireSorties.
TDateTime ChampDate(const TMemTable& T, const char* Champ) {
  const TField& f = T.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsDateTime();
}

// The quantity's share of an amount; 0 for an asset without quantity (no share can be told).
Currency Part(double Quantite, Currency Total, double QuantiteTotale) {
  // The zero test avoids a division by zero. Multiplying before dividing keeps the rounding to one
  // step: 3 units out of 10 on 1 000.00 give 300.00.
  return QuantiteTotale == 0 ? Currency() : Arrondi(Quantite * Reel(Total) / QuantiteTotale);
}

}  // namespace

// Trim makes a text of blanks count as empty, and so raise the error. The comparison is
// case-sensitive: a lower-case "m" is a sale.
TTypeSortie TypeSortieCession(const std::string& Type) {
  const std::string type = Trim(Type);
  if (type.empty()) throw EGestion("Le type de sortie n'est pas indiqué !");
  if (type == "M") return tcRebut;
  if (type == "R") return TcRetourPatrimoine;
  return tcVente;
}

// Nothing is read here. The options without a parameter (FFiscalUni, FPrendreSortie,
// FSupprimerSortieAnt, FPrendreDotMin) start from the defaults in the class and must be set before
// Executer to have an effect.
TCalculImmo::TCalculImmo(const std::string& ImNum, TDateTime DateArret, char Monnaie, bool Previsionnelle,
                         int32_t NbrOccurences, bool Conversion, bool CalculRetrospectif, bool SurAmort40Pct,
                         int32_t SurAmortTaux)
    : FImNum(ImNum),
      FDateArret(DateArret),
      FNbDotations(NbrOccurences),
      FSurAmortTaux(SurAmortTaux),
      FPrevisionnelle(Previsionnelle),
      FConversion(Conversion),
      FCalculRetrospectif(CalculRetrospectif),
      FSurAmort40Pct(SurAmort40Pct),
      FMonnaie(Monnaie) {}

// Converts an amount read after Convertir has run, such as a sale price or a manual allowance. It
// works because Convertir leaves MonnaieImmo at the stored currency, so the test still tells how
// the tables are expressed.
Currency TCalculImmo::VersMonnaie(const TEnregImmo& R, Currency Valeur) const {
  if (R.MonnaieImmo == FMonnaie || !FConversion) return Valeur;
  return ConvertirFrancEuro(FMonnaie, Valeur, 0);
}

// The order matters. Exits are shared out on converted amounts, the plan needs the exits, the
// impairment needs the first allowance of the plan, and the signs are changed last because the
// earlier steps compare and cap positive amounts.
void TCalculImmo::Executer() {
  DataSetImmo = FDataSet != nullptr ? FDataSet : DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (!DataSetImmo->Active()) DataSetImmo->Open();
  // Both records start empty because LireSorties adds to running totals and PlanManuel appends to
  // the list of allowances; values left from an earlier run would be counted twice.
  FEnregFis = TEnregImmo();
  FEnregEco = TEnregImmo();
  Charger(FEnregFis, true);
  if (!FFiscalUni) Charger(FEnregEco, false);
  if (FEnregFis.MonnaieImmo != FMonnaie && FConversion) {
    Convertir(FEnregFis);
    Convertir(FEnregEco);
  }
  // QteRestante is set only in LireSorties. When exits are not taken it stays 0, and the
  // impairment step below is then not entered.
  if (FPrendreSortie) {
    LireSorties(FEnregFis);
    if (!FFiscalUni) LireSorties(FEnregEco);
  }
  // Must come before Depreciation, which reads the first allowance and the AmortPrat of each exit
  // from the plan computed here.
  CalculerPlan(FEnregFis, true, false);
  if (!FFiscalUni) CalculerPlan(FEnregEco, false, false);
  if (FEnregFis.ValeurActuelle != Currency() && FEnregFis.QteRestante > 0) Depreciation(FEnregFis, true);
  if (!FFiscalUni && FEnregEco.ValeurActuelle != Currency() && FEnregEco.QteRestante > 0)
    Depreciation(FEnregEco, false);
  // Runs after Depreciation, which can replace both the exits and the first allowance, and before
  // DeplacerSortiesExercice, which lowers the TotValSortie used here as a ceiling.
  PartsSorties(FEnregEco);
  PartsSorties(FEnregFis);
  if (RevisionApresFinExercice()) {
    DeplacerSortiesExercice(FEnregFis);
    DeplacerSortiesExercice(FEnregEco);
  }
  if (FEnregFis.Negative) {
    Negativer(FEnregFis);
    Negativer(FEnregEco);
  }
}

// Fills one record from the current row. The lambda picks the fiscal or economic column; quantity,
// value, currency and the like come from columns common to both plans, which is why Executer can
// test the currency and the sign on the fiscal record alone.
void TCalculImmo::Charger(TEnregImmo& R, bool Fiscal) {
  const TMemTable& t = *DataSetImmo;
  const auto plan = [Fiscal](const char* Fis, const char* Eco) { return Fiscal ? Fis : Eco; };
  R.ImNum = FImNum;
  R.Ampra = Arrondi(ChampReel(t, plan("IM_FIS_AMPRA", "IM_ECO_AMPRA")));
  R.AmpraDeprec = Arrondi(ChampReel(t, plan("IM_AMPRA_DEPREC_FIS", "IM_AMPRA_DEPREC_ECO")));
  R.Base = R.BaseOrigine = ChampMontant(t, plan("IM_FIS_BASE", "IM_ECO_BASE"));
  R.Duree = ChampMontant(t, plan("IM_FIS_DUR", "IM_ECO_DUR"));
  R.DateDebut = ChampDate(t, plan("IM_FIS_DATE", "IM_ECO_DATE"));
  R.Annee = Annee(R.DateDebut);
  R.Mode = ChampTexte(t, plan("IM_FIS_MODE", "IM_ECO_MODE"));
  R.Taux = ChampMontant(t, plan("IM_FIS_TAUX", "IM_ECO_TAUX"));
  R.Coeff = ChampMontant(t, plan("IM_FIS_COEFF", "IM_ECO_COEFF"));
  R.Major = Fiscal && ChampDrapeau(t, "IM_30PCTS");
  R.MtDotFisManuel = Fiscal && FPrendreDotMin ? ChampMontant(t, "IM_MTDOT_FIS") : Currency();
  // The condition groups as (not fiscal, or flag set): the economic plan always takes the residual
  // value, the fiscal one only when IM_DED_VR_FIS is set. The DecompXxx fields below follow the
  // same pattern with IM_DECOMP_FIS.
  R.ValResiduelle = !Fiscal || ChampDrapeau(t, "IM_DED_VR_FIS") ? ChampMontant(t, "IM_RESIDUELLE") : Currency();
  if (!Fiscal || ChampDrapeau(t, "IM_DECOMP_FIS")) {
    R.DecompMethode = ChampTexte(t, "IM_DECOMP_METHODE");
    R.DecompDate = ChampDate(t, "IM_DECOMP_DATE");
    R.DecompBaseOrig = ChampMontant(t, plan("IM_DECOMP_BASE_ORIG_FIS", "IM_DECOMP_BASE_ORIG"));
    R.DecompAmpraOrig = ChampMontant(t, plan("IM_DECOMP_AMPRA_ORIG_FIS", "IM_DECOMP_AMPRA_ORIG"));
    R.DecompAmpraDeprecOrig = ChampMontant(t, plan("IM_DECOMP_AMPRA_DEPREC_ORIG_FIS", "IM_DECOMP_AMPRA_DEPREC_ORIG"));
    R.DecompAmpra = ChampMontant(t, plan("IM_DECOMP_AMPRA_FIS", "IM_DECOMP_AMPRA"));
    R.DecompAmpraDeprec = ChampMontant(t, plan("IM_DECOMP_AMPRA_DEPREC_FIS", "IM_DECOMP_AMPRA_DEPREC"));
    R.DecompMode = ChampTexte(t, plan("IM_DECOMP_MODE_FIS", "IM_DECOMP_MODE"));
    R.DecompDuree = ChampMontant(t, plan("IM_DECOMP_DUREE_FIS", "IM_DECOMP_DUREE"));
    R.DecompCoeff = ChampMontant(t, plan("IM_DECOMP_COEFF_FIS", "IM_DECOMP_COEFF"));
    R.DecompTaux = ChampMontant(t, plan("IM_DECOMP_TAUX_FIS", "IM_DECOMP_TAUX"));
  }
  R.Negative = ChampDrapeau(t, "IM_NEG");
  R.Qte = ChampReel(t, "IM_QTE");
  R.CrCode = ChampTexte(t, "CR_CODE");
  R.Section1 = ChampTexte(t, "SEC_N1");
  R.Section2 = ChampTexte(t, "SEC_N2");
  R.Section3 = ChampTexte(t, "SEC_N3");
  R.Valeur = ChampMontant(t, "IM_VAL");
  R.ValVenale = ChampMontant(t, "IM_VENALE");
  R.ValUsage = ChampMontant(t, "IM_USAGE");
  // The higher of the two values is kept. Zero means that no current value was given, and Executer
  // then skips the impairment instead of writing the asset down to nothing.
  R.ValeurActuelle = R.ValVenale + R.ValUsage != Currency() ? std::max(R.ValVenale, R.ValUsage) : Currency();
  R.Prev = ChampDrapeau(t, "IM_PREV");
  R.MinAmort = ChampDrapeau(t, "IM_CODEAMOR") ? ChampMontant(t, "IM_MTMINI") : Currency();
  R.AmpraSuramort = Arrondi(ChampReel(t, "IM_AMPRA_SURAMORT_40PCT"));
  const std::string monnaie = ChampTexte(t, "IM_MONNAIE");
  // A row without a currency is taken as being in euros.
  R.MonnaieImmo = monnaie.empty() ? 'E' : monnaie[0];
  R.DateEntree = ChampDate(t, "IM_DATE");
  R.MtTVA = ChampMontant(t, "IM_TVA");
  R.DedVRFis = ChampDrapeau(t, "IM_DED_VR_FIS");
  R.ImmoStructure = ChampDrapeau(t, "IM_STRUCT_TYPE");
  R.VNCOrigine = R.Base - R.Ampra - R.AmpraDeprec;
  R.VNC = R.VNCOrigine;
  R.AmpraGlobal = KELFormater::ArrondiMonnetaire(R.Ampra + R.AmpraDeprec);
  R.Depreciation = Currency();
}

void TCalculImmo::Convertir(TEnregImmo& R) {
  const auto c = [this](Currency& Valeur) { Valeur = ConvertirFrancEuro(FMonnaie, Valeur, 0); };
  for (Currency* v : {&R.Valeur, &R.Ampra, &R.AmpraDeprec, &R.Base, &R.BaseOrigine, &R.MinAmort, &R.MtTVA, &R.ValVenale,
                      &R.ValUsage, &R.DecompBaseOrig, &R.DecompAmpraOrig, &R.DecompAmpraDeprecOrig, &R.DecompAmpra,
                      &R.DecompAmpraDeprec,
                      // Every amount the plan mixes with the base is in the result's currency too.
                      &R.ValResiduelle, &R.MtDotFisManuel, &R.AmpraSuramort})
    c(*v);
  // Totals are rebuilt from the converted parts rather than converted themselves, so they agree to
  // the cent. Two amounts of 10.00 francs become 1.52 euros each, 3.04 together, while 20.00
  // francs converted at once would give 3.05.
  R.AmpraGlobal = R.Ampra + R.AmpraDeprec;
  R.ValeurActuelle = R.ValVenale + R.ValUsage != Currency() ? std::max(R.ValVenale, R.ValUsage) : Currency();
  R.VNCOrigine = R.Base - R.Ampra - R.AmpraDeprec;
  R.VNC = R.VNCOrigine;
}

// Reads the exits of the asset in table order and accumulates their value, base share, quantity
// and share of the opening depreciation. R must already be loaded and converted, since each share
// is taken from its amounts.
void TCalculImmo::LireSorties(TEnregImmo& R) {
  R.Sorties.ToutSupprimer();
  TKELTable& cessions = *DataModuleBDDImmo().TableCESSIONS();
  if (!cessions.Active()) cessions.Open();
  {
    const std::string numero = FImNum;
    // The filter lives as long as this block, so it is also lifted when TypeSortieCession throws
    // on an exit without a kind.
    TFiltreLecture filtre(cessions, [numero](TMemTable& T) { return MemeImmo(T, numero); });
    for (cessions.First(); !cessions.Eof(); cessions.Next()) {
      // A forecast also counts the exits dated after the stop date.
      const TDateTime date = ChampDate(cessions, "CE_DATE");
      // A row dated before the plan's start counts as the others (the exit did take place).
      if (!FPrevisionnelle && date > FDateArret) continue;
      const double q = ChampReel(cessions, "CE_DEJ_CED");
      const Currency partValeur = Part(q, R.Valeur, R.Qte);
      const Currency partBase = Part(q, R.Base, R.Qte);
      Currency f = partValeur;
      // Code "V" takes the amount entered on the exit row; other codes use the quantity's share of
      // the asset's value.
      if (Trim(ChampTexte(cessions, "CE_CODE")) == "V") f = VersMonnaie(R, ChampMontant(cessions, "CE_CESSION"));
      // The exits together may not exceed the asset's value. With a value of 1 000, 800 already
      // out and a new exit of 300, f is cut to 200 and the total stops at 1 000.
      if (R.Valeur < R.TotValSortie + f) {
        f = R.Valeur - R.TotValSortie;
        R.TotValSortie = R.Valeur;
        R.TotValBaseSortie = R.Valeur;
      } else {
        R.TotValSortie += f;
        R.TotValBaseSortie += partBase;
      }
      const Currency a = Part(q, R.Ampra, R.Qte);
      R.PartAmpraDebEx = R.Ampra < a + R.PartAmpraDebEx ? R.Ampra : R.PartAmpraDebEx + a;
      R.TotQteSortie += q;
      // Once the whole quantity is out, the exact total replaces the sum of rounded shares. For
      // 100.00 over three units sold one by one, 33.33 three times would leave 99.99.
      if (R.TotQteSortie == R.Qte) R.PartAmpraDebEx = R.Ampra;
      R.Sorties.Ajouter(date, Reel(f), ChampDrapeau(cessions, "CE_CODE_AMORT"),
                        TypeSortieCession(ChampTexte(cessions, "CE_TYPE_CESSION")), cessions.FieldByName("CE_NUM").AsInteger(),
                        false);
    }
  }
  R.QteRestante = R.Qte - R.TotQteSortie;
}

// Computes one plan into R: it chooses the base, duration and rate, hands them to the calculator
// for the method, then copies the results back. Depreciation calls it a second time, with
// AnneeSuivante set, on a copy of the record.
bool TCalculImmo::CalculerPlan(TEnregImmo& R, bool Fiscal, bool AnneeSuivante) {
  const std::string mode = Trim(R.Mode);
  if (mode.empty()) {
    // No method: the plan cannot be told, which is an error of this asset.
    KelMessageDlg::Afficher(Format("Erreur sur l'immobilisation \"%s\" (%s)", FImNum,
                                   std::string(Fiscal ? "le mode d'amortissement fiscal n'est pas indiqué"
                                                      : "le mode d'amortissement économique n'est pas indiqué")),
                            mtError, mbOKSeul);
    throw EAbort("Opération abandonnée");
  }
  // The calculators work on a copy of the exits because ValeurCedee may be rescaled below, and
  // R.Sorties must keep the amounts as read. Only the computed fields are copied back afterwards.
  TListeSorties s;
  R.Sorties.Copier(s);
  Currency b = R.Base;
  char m = mode[0];
  double t = Reel(R.Taux);
  double d = Reel(R.Duree);
  TDateTime arret = FDateArret;
  TDateTime debut = R.DateDebut;
  TDateTime exercice = 0;
  // A retrospective run ignores the requested stop date and stops at the end of the period found
  // for the plan's own start.
  if (FCalculRetrospectif) {
    TPeriode p;
    PeriodeMillesimeDate(true, p, R.DateDebut);
    exercice = p.Deb;
    arret = p.Fin;
  }
  // The new plan of an impairment starts after the exercise, so after any stop date: it is computed all the
  // same, as in a forecast, or the later allowances would stay those of the plan before the impairment.
  if (!(arret >= R.DateDebut || FPrevisionnelle || AnneeSuivante)) return false;

  // An impaired plan, or one changed prospectively, starts again from its net value over the duration left.
  if (R.AmpraDeprec != Currency() || Trim(R.DecompMethode) == "P") {
    // The net value becomes the new base, so the duration and the rate have to be worked out again
    // to match it. With 720 days elapsed on a 5-year plan, 720 / 360 = 2 years are used and 3
    // remain.
    b = R.VNCOrigine;
    const TDateTime debutExercice = DebutExercice();
    if (debutExercice > R.DateDebut)
      d = Reel(R.Duree) - KELDateHeure::NbJours(R.DateDebut, debutExercice - 1) / 360.0;
    else if (debutExercice < R.DateDebut)
      d = d - 1;
    else
      d = Reel(R.Duree);
    if (debut < debutExercice) debut = debutExercice;
    if (d > 0) {
      if (AnneeSuivante) d -= 1;
      t = TauxAmortissementBrut(m, R.Coeff, d);
    } else {
      // With no duration left, the remaining value is written off in one year at 100 %.
      d = 1;
      t = 100;
    }
    // Exits were valued against the original base and must follow the reduced one. With a base of
    // 1 000 and a net value of 400, an exit of 100 counts for 40. A zero base gives 0 rather than
    // a division by zero.
    for (int32_t i = 0; i < s.Count(); ++i)
      s[i].ValeurCedee = R.Base == Currency() ? 0 : s[i].ValeurCedee * Reel(R.VNCOrigine) / Reel(R.Base);
  }
  // The residual value is not depreciated, so it leaves both the base and the net value: 10 000
  // with 1 000 residual is spread as 9 000. It is added back to the net value once the plan is
  // computed.
  if (R.ValResiduelle != Currency()) {
    R.VNC -= R.ValResiduelle;
    b -= R.ValResiduelle;
  }
  if (FCalculRetrospectif) R.VNC = b;

  if (FSurAmort40Pct) {
    const Currency coutSupplementaire = ChampMontant(*DataSetImmo, "IM_VO_COUT_SUPPL");
    // When an additional cost is stored, only its excess over the original base counts, never
    // below zero. With 12 000 against 10 000 and a rate of 40, the base is 2 000 and b is 800.
    const Currency base = Max0(coutSupplementaire > Currency() ? coutSupplementaire - R.BaseOrigine : R.BaseOrigine);
    b = Currency::DepuisDouble(Quatre(Reel(base) / 100 * FSurAmortTaux));
    R.VNC = b - R.AmpraSuramort;
    R.Ampra = Currency();
    CalculPlanSurAmort40Pct(R.Dotation, s, b, FSurAmortTaux, true, exercice, FImNum, arret, debut, FNbDotations, d,
                            R.MinAmort, R.Ampra, R.VNC);
    // Leaves before the manual plan is looked for and before results are copied back, so R.Sorties
    // stays as LireSorties filled it.
    return true;
  }

  if (m == 'D' || m == 'L') {
    TKELTable& manuelles =
        Fiscal ? *DataModuleBDDImmo().TableIMMO_MANUELLES_FIS() : *DataModuleBDDImmo().TableIMMO_MANUELLES();
    if (!manuelles.Active()) manuelles.Open();
    bool existe = false;
    {
      // The block ends the filter before PlanManuel sets its own on the same table.
      const std::string numero = FImNum;
      TFiltreLecture filtre(manuelles, [numero](TMemTable& T) { return MemeImmo(T, numero); });
      existe = !manuelles.IsEmpty();
    }
    // Only m changes; mode keeps the stored letter, so the scrapping total below is still summed
    // for a D or L asset that has manual rows.
    if (existe) m = 'M';
  }
  // A method letter other than D, L or M matches no branch and leaves the list of allowances as it
  // was.
  if (m == 'D')
    CalculPlanDegressif(R.Dotation, s, b, R.MtDotFisManuel, exercice, FImNum, R.Major, arret, debut, FNbDotations, d,
                        t, R.Coeff, R.MinAmort, R.Ampra, R.VNC);
  else if (m == 'L')
    CalculPlanLineaire(R.Dotation, s, b, R.MtDotFisManuel, exercice, FImNum, arret, debut, FNbDotations, d, t,
                       R.MinAmort, R.Ampra, R.VNC);
  else if (m == 'M')
    PlanManuel(R, Fiscal);

  // Results are matched by position, so the calculators must neither reorder nor remove exits in
  // s.
  for (int32_t i = 0; i < R.Sorties.Count() && i < s.Count(); ++i) {
    TSortie& sortie = R.Sorties[i];
    sortie.AmortPrat = s[i].AmortPrat;
    sortie.AmortPratDebEx = s[i].AmortPratDebEx;
    sortie.VNCSortie = s[i].VNCSortie;
    sortie.AmortRebut = s[i].AmortRebut;
    sortie.AmortissementEcoPratiquer = s[i].AmortissementEcoPratiquer;
  }
  R.MtMAR = Currency();
  if (mode != "N" && mode != "M")
    for (int32_t i = 0; i < R.Sorties.Count(); ++i)
      if (R.Sorties[i].TypeSortie == tcRebut) R.MtMAR += KELFormater::ArrondiMonnetaire(R.Sorties[i].AmortRebut);
  const bool revisionApres = RevisionApresFinExercice();
  // Done after MtMAR is summed, so that total still includes the exits removed here. The loop runs
  // backwards because each removal shifts the entries that follow.
  if (revisionApres && FSupprimerSortieAnt) {
    const TDateTime suivant = DebutExerciceNPlus(1);
    for (int32_t i = R.Sorties.Count() - 1; i >= 0; --i)
      if (R.Sorties[i].DateSortie < suivant) R.Sorties.Supprimer(i);
  }
  if (R.ValResiduelle != Currency()) R.VNC += R.ValResiduelle;
  // Computed again because R.Ampra may have changed since loading; PlanManuel adds earlier years
  // to it in a revision.
  R.AmpraGlobal = R.Ampra + R.AmpraDeprec;
  if (revisionApres && DateFinPlan(Reel(R.Duree), debut) < DateRevision() && R.QteRestante != 0)
    R.AmpraGlobal -= R.MtMAR;
  return true;
}

// Builds the allowances from the rows entered by hand, one per year, each reduced to the elapsed
// part of the exercise and limited to the net value left.
void TCalculImmo::PlanManuel(TEnregImmo& R, bool Fiscal) {
  int32_t limite = FNbDotations;
  const TDateTime finExercice = FinExercice();
  int32_t compteur = 1;
  if (finExercice < R.DateDebut) {
    const int32_t k = NombreExercicesAVenir(finExercice, R.DateDebut);
    // Zero allowances stand for the exercises before the plan starts, so the first entry still
    // belongs to the exercise of the stop date.
    for (int32_t i = 0; i < k; ++i) R.Dotation.Ajouter(Currency());
    compteur = k;
  }
  int y = 0, mois = 0, jour = 0;
  DecodeDate(FDateArret, y, mois, jour);
  int reference = y;
  const bool revisionApres = RevisionApresFinExercice();
  // A revision after the year end needs the year before as well. With a stop date in 2024 and one
  // allowance asked for, the rows of 2023 and 2024 are both listed.
  if (revisionApres && limite <= 1) {
    reference = y - 1;
    limite += 1;
  }
  TKELTable& manuelles =
      Fiscal ? *DataModuleBDDImmo().TableIMMO_MANUELLES_FIS() : *DataModuleBDDImmo().TableIMMO_MANUELLES();
  if (!manuelles.Active()) manuelles.Open();
  const std::string numero = FImNum;
  TFiltreLecture filtre(manuelles, [numero](TMemTable& T) { return MemeImmo(T, numero); });
  if (manuelles.IsEmpty()) {
    // One zero entry keeps the list from being empty, which PartsSorties would take as no plan at
    // all.
    R.Dotation.Ajouter(Currency());
    return;
  }
  const TDateTime suivantDeb = DebutExerciceNPlus(1), suivantFin = FinExerciceNPlus(1);
  for (manuelles.First(); !manuelles.Eof() && (limite == 0 || compteur <= limite); manuelles.Next()) {
    const int an = manuelles.FieldByName("IMM_AN").AsInteger();
    int j = jour;
    // A stop date of 29 February falls on the 28th in an ordinary year, since EncodeDate needs a
    // day that exists.
    if (mois == 2 && j > 28) j = JoursDuMois(an, 2);
    TDateTime deb = DebutExercice(), fin = finExercice, borne = FDateArret;
    TDateTime date = 0;
    // A year outside 1 to 9999 leaves the date at 0, which cannot fall in the next exercise, so
    // the current exercise's bounds apply.
    if (an >= 1 && an <= 9999) date = EncodeDate(an, mois, std::min(j, JoursDuMois(an, mois)));
    if (revisionApres && date >= suivantDeb && date <= suivantFin) {
      deb = suivantDeb;
      fin = suivantFin;
      borne = DateRevision();
    }
    const int32_t jours = KELDateHeure::NbJours(deb, fin);
    // Shares the yearly amount by days: 1 200 with 180 days elapsed out of 360 gives 600. An
    // exercise of zero days keeps the stored amount and avoids dividing by zero.
    Currency a = jours == 0 ? ChampMontant(manuelles, "IMM_DOT")
                            : Arrondi(ChampReel(manuelles, "IMM_DOT") * KELDateHeure::NbJours(deb, borne) / jours);
    if (an >= reference) {
      a = VersMonnaie(R, a);
      // The allowance cannot take the net value below what is left: with 300 remaining, an entry
      // of 500 is cut to 300 and later rows give 0.
      a = std::min(a, R.VNC);
      R.Dotation.Ajouter(a);
      R.VNC -= a;
      if (revisionApres && an < y) R.Ampra += a;
    } else {
      // Cancels the increment at the end of the loop, so years before the reference do not use up
      // the number of allowances asked for.
      --compteur;
      if (revisionApres) R.Ampra += a;
    }
    if (limite != 0) ++compteur;
  }
}

// Measures the gap between book value and current value, then reruns CalculerPlan on the copy c
// from the next exercise. R receives the results only where an impairment is found.
void TCalculImmo::Depreciation(TEnregImmo& R, bool Fiscal) {
  TEnregImmo c = R;
  const TDateTime debutExercice = DebutExercice();
  double sv = 0;
  Currency sa;
  for (int32_t i = 0; i < R.Sorties.Count(); ++i) {
    const TSortie& s = R.Sorties[i];
    // Only exits between the start of the exercise and the stop date reduce the value being
    // tested.
    if (s.DateSortie < debutExercice || s.DateSortie > FDateArret) continue;
    sv += s.ValeurCedee;
    sa += s.AmortPrat;
  }
  const Currency a1 = Trim(R.Mode) != "N" && R.Dotation.Count() > 0 ? R.Dotation.LMontants(0) : Currency();
  // r is the part of the asset still held: 2 500 given up on a base of 10 000 leaves 0.75. The
  // opening amounts are multiplied by it so that they concern only what remains.
  const double r = sv == 0 || R.BaseOrigine == Currency() ? 1 : Quatre(1 - sv / Reel(R.BaseOrigine));
  // Example without exits: base 10 000, opening depreciation 4 000, allowance 1 000 and current
  // value 3 000 give an impairment of 10 000 - 4 000 - 1 000 - 3 000 = 2 000.
  const Currency depreciation = Arrondi(Reel(R.BaseOrigine) * r - Reel(R.Ampra) * r - Reel(R.AmpraDeprec) * r -
                                        Reel(a1 - sa) - Reel(R.ValeurActuelle));
  // A current value at or above the book value is no impairment: the plan stays as it is.
  if (depreciation <= Currency()) return;
  R.Depreciation = depreciation;
  c.BaseOrigine = Arrondi(Reel(R.BaseOrigine) * r);
  c.VNCOrigine = R.ValeurActuelle;
  c.ValeurActuelle = Currency();
  c.Ampra = Arrondi(Reel(R.Ampra) * r) + (a1 - sa);
  // The non-zero AmpraDeprec is what sends CalculerPlan into its branch for impaired plans, where
  // VNCOrigine, here the current value, becomes the base.
  c.AmpraDeprec = Arrondi(Reel(R.AmpraDeprec) * r) + depreciation;
  c.VNC = c.VNCOrigine;
  c.DateDebut = JourSeul(FinExercice()) + 1;
  // Method "N" has no allowances to recompute, so only the impairment amount is recorded.
  if (Trim(R.Mode) == "N") return;
  if (CalculerPlan(c, Fiscal, true)) {
    R.Sorties = c.Sorties;
    R.MtMAR = c.MtMAR;
    c.Dotation.Copier(R.Dotation);
  }
  // The current exercise carries its own allowance plus the impairment, 1 000 + 2 000 = 3 000 in
  // the example above. The entry that stood first is then removed, which keeps the list at its
  // length.
  R.Dotation.Inserer(0, a1 + depreciation);
  R.VNC = c.VNC;
  if (R.Dotation.Count() > 1) R.Dotation.Supprimer(1);
}

void TCalculImmo::PartsSorties(TEnregImmo& R) {
  // Protects the read of the first allowance below. It is also where the economic record stops
  // when only the fiscal plan was computed.
  if (R.Dotation.Count() == 0) return;
  R.PartSortie = Currency();
  R.MARSortie = Currency();
  if (R.Sorties.Count() > 0) {
    if (R.QteRestante > 0) {
      for (int32_t i = 0; i < R.Sorties.Count(); ++i) {
        const TSortie& s = R.Sorties[i];
        if (R.Negative) {
          R.PartSortie -= s.AmortPrat;
          R.MARSortie -= s.AmortRebut;
        } else {
          R.PartSortie += s.AmortPrat;
          R.MARSortie += s.AmortRebut;
        }
      }
    } else {
      // When nothing remains, the whole allowance of the exercise belongs to the exits, so it is
      // taken directly instead of adding up the parts.
      R.PartSortie = R.Dotation.LMontants(0);
      for (int32_t i = 0; i < R.Sorties.Count(); ++i) R.MARSortie += R.Sorties[i].AmortRebut;
      if (R.Negative) {
        R.PartSortie = -R.PartSortie;
        R.MARSortie = -R.MARSortie;
      }
    }
  }
  // The depreciation carried by the exits may not exceed the value that left. TotValSortie must
  // still be positive at this point, hence the call before Negativer.
  R.PartSortie = KELFormater::ArrondiMonnetaire(std::min(R.PartSortie, R.TotValSortie));
  R.MARSortie = KELFormater::ArrondiMonnetaire(R.MARSortie);
}

// For a revision dated after the year end, moves the exits made before the next exercise out of
// the current totals and into the SurN ones. Like LireSorties it reads the exit rows again,
// because CalculerPlan may have removed those exits from R.Sorties.
void TCalculImmo::DeplacerSortiesExercice(TEnregImmo& R) {
  // Without a quantity no share can be computed; an economic record that was not loaded also
  // leaves here.
  if (R.Qte == 0) return;
  TKELTable& cessions = *DataModuleBDDImmo().TableCESSIONS();
  if (!cessions.Active()) cessions.Open();
  const std::string numero = FImNum;
  const TDateTime suivant = DebutExerciceNPlus(1);
  const TDateTime revision = DateRevision();
  double deplacee = 0;
  bool trouvee = false;
  {
    TFiltreLecture filtre(cessions, [numero](TMemTable& T) { return MemeImmo(T, numero); });
    for (cessions.First(); !cessions.Eof(); cessions.Next()) {
      const TDateTime date = ChampDate(cessions, "CE_DATE");
      const double q = ChampReel(cessions, "CE_DEJ_CED");
      // As when the exits were read, a row dated before the plan's start counts as the others.
      if (FPrevisionnelle || date < suivant) {
        Currency f = Part(q, R.Valeur, R.Qte);
        if (Trim(ChampTexte(cessions, "CE_CODE")) == "V") f = VersMonnaie(R, ChampMontant(cessions, "CE_CESSION"));
        const Currency partBase = Part(q, R.Base, R.Qte);
        if (f + R.TotValSortie <= R.Valeur) {
          R.TotValSortie -= f;
          R.TotValBaseSortie -= partBase;
          R.TotValSortieSurN += f;
        } else {
          R.TotValSortie -= R.Valeur;
          R.TotValSortieSurN += R.Valeur;
          R.TotValBaseSortie -= R.Valeur;
        }
        const Currency a = Part(q, R.Ampra, R.Qte);
        R.PartAmpraDebEx -= a + R.PartAmpraDebEx <= R.Ampra ? a : R.Ampra;
        R.TotQteSortie -= q;
        R.TotQteSortieSurN += q;
        if (R.TotQteSortie >= R.Qte) R.PartAmpraDebEx -= R.Ampra;
        R.MtMAR = Currency();
        deplacee += q;
      } else if (date <= revision) {
        const Currency a = Part(q, R.Ampra, R.Qte);
        R.PartAmpraDebEx = R.Ampra < a + R.PartAmpraDebEx ? R.Ampra : a;
        trouvee = true;
      }
    }
  }
  // With no exit between the next exercise's start and the revision date, the asset is restated
  // for the quantity left: 4 units moved out of 10 on a value of 10 000 take off 4 000 and leave 6
  // 000.
  if (!trouvee && R.Qte > deplacee) {
    R.Valeur -= Arrondi(deplacee * (Reel(R.Valeur) / R.Qte));
    R.BaseOrigine -= Arrondi(deplacee * (Reel(R.BaseOrigine) / R.Qte));
  }
  R.PartAmpraDebEx = Max0(R.PartAmpraDebEx);
}

// Changes signs in place, so it must run once and last. PartSortie and MARSortie are not in the
// list because PartsSorties has already given them their sign; quantities stay positive.
void TCalculImmo::Negativer(TEnregImmo& R) {
  for (Currency* v : {&R.Ampra, &R.AmpraDeprec, &R.Valeur, &R.Base, &R.BaseOrigine, &R.TotValSortie, &R.PartAmpraDebEx,
                      &R.AmpraGlobal, &R.MtMAR, &R.VNC, &R.VNCOrigine, &R.TotValBaseSortie})
    *v = -*v;
  for (int32_t i = 0; i < R.Dotation.Count(); ++i) R.Dotation.EMontants(i, -R.Dotation.LMontants(i));
}

void DotationsImmobilisation(const std::string& ImNum, TListeMontants& Dotations, TDateTime& DateDebut, int32_t Plan,
                             bool CalculRetrospectif, TDateTime DateArret) {
  std::unique_ptr<TKELTable> table = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
  // FindKey also positions the table on the asset, which the run relies on since it reads the
  // current row.
  if (!table->FindKey({Variant(ImNum)})) throw EGestion("Immobilisation  non trouvée !");
  TCalculImmo calcul(table->FieldByName("IM_NUM").AsString(), DateArret, MonnaieDossier(), false, 0, true,
                     CalculRetrospectif, false, 40);
  // Only the pointer is kept, so the table must stay alive until Executer returns; here both are
  // local to the function.
  calcul.SetDataSet(table.get());
  calcul.Executer();
  // A Plan other than 0 selects the economic record, which is filled because FFiscalUni keeps its
  // default of false.
  const TEnregImmo& plan = Plan == 0 ? calcul.ImmoFiscal() : calcul.ImmoEco();
  plan.Dotation.Copier(Dotations);
  DateDebut = plan.DateDebut;
}

}  // namespace kel

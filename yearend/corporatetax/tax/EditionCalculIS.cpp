// What the corporate-tax computation print shows (see EditionCalculIS.h).
#include "yearend/corporatetax/tax/EditionCalculIS.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/tax/CalculIS.h"
#include "yearend/corporatetax/tax/EcritureIS.h"

namespace kel {

namespace {

// The table name is joined into the text because a query parameter can't stand for a table;
// callers pass the fixed names chosen in ResultatEditionCalculIS. A missing row is an error,
// whereas a row with a null N gives 0.
Currency N(const std::string& Table, const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT N FROM " + Table + " WHERE REG_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non trouvé !", Code));
  return q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
}

// A loss is shown as 0: -500 gives 0 and 500 stays 500.
Currency Positif(Currency M) { return M > Currency() ? M : Currency(); }
Currency Zero(Currency M) { return M == MontantNonRenseigne ? Currency() : M; }

std::string TauxImprime(double T) { return FloatToStr(T); }

}  // namespace

bool ExisteLigneCalculImpot() {
  return KELBdd::CompterNbEnregRequete(kAliasRevisionDossierIS, "SELECT CALC_TAUX FROM CALCUL_IMPOT") > 0;
}

// Drops the variant's table, computes its two groupings into it, then reads them back with N. Both
// results are reset first, so an exception on the way does not leave the figures of an earlier
// variant in Edition.
void ResultatEditionCalculIS(TEtatCalculIS Etat, const TOptionsEditionCalculIS& Options, TEditionCalculIS& Edition) {
  Edition.ResultatFiscal = Currency();
  Edition.ChiffreAffaires = Currency();
  const std::string table = Etat == TEtatCalculIS::ecis2058A   ? "TMP_ED_IS_2058A"
                            : Etat == TEtatCalculIS::eics2033B ? "TMP_ED_IS_2033B"
                                                               : "TMP_ED_IS_MERE";
  // Removes the table of an earlier run, so that the values read below come from this computation.
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), table);
  std::string resultat;
  TGenerationES g;
  g.FNomTable = table;
  if (Etat == TEtatCalculIS::eicsMere) {
    resultat = "BIC_2058RG_RESFIS";
    g.FListeRegroup = {resultat, "BIC_2058RG_HV"};
  } else {
    // The 2058-A bis result needs both conditions, a member of an integrated group and the option;
    // otherwise the ordinary result is taken. The 2033-B is tested first and ignores the option.
    resultat = Etat == TEtatCalculIS::eics2033B                                    ? "RS_RESULTAT_FISCAL"
               : (EstFilialeIntegree() && Options.Utilisation2058ABis) ? "C58AB_RF"
                                                                                   : "RESULTAT_FISCAL";
    g.FListeRegroup = {resultat, "CA"};
    // The result and the turnover as the accounts give them, on a balanced balance: a value entered under their own
    // codes is not taken in their place.
    g.IgnorerExtraComptable1Niveau = true;
    if (g.CreationTableBalArc() != nullptr) g.CreationTableBalArc()->Equilibrer = true;
  }
  TPeriodes p{};
  // One period is filled, from the start of the exercise to the revision date, or to the end of
  // the exercise when no revision date is set.
  p[0] = {DebutExercice(), DateRevision() == 0 ? FinExercice() : DateRevision()};
  g.SetPeriodes(p);
  g.FMillesime = NumeroMillesimeCerfaIS();
  g.Executer();
  if (Etat == TEtatCalculIS::eicsMere) {
    Edition.LibelleResultat = "Résultat fiscal du groupe";
    Edition.ResultatFiscal = Positif(N(table, resultat));
    Edition.ChiffreAffaires = N(table, "BIC_2058RG_HV");
    return;
  }
  Edition.LibelleResultat = "Résultat fiscal";
  if (Etat == TEtatCalculIS::ecis2058A) {
    // A stored result is shown with its sign, while a computed one goes through Positif: -800
    // stored shows -800, -800 computed shows 0. The turnover still comes from the table, which is
    // why the computation runs before this test.
    const Currency stocke = LireValeurExtraComptable("BIC_2058A_RF_XNXO", 0, -1);
    if (stocke != MontantNonRenseigne) {
      Edition.ResultatFiscal = stocke;
      Edition.ChiffreAffaires = N(table, "CA");
      return;
    }
  }
  Edition.ResultatFiscal = Positif(N(table, resultat));
  Edition.ChiffreAffaires = N(table, "CA");
}

// Fills the five lines in their fixed order, then the total, then the contribution that depends on
// that total. The order must hold, since ContributionSocialeIS reads Edition.Total and
// Edition.Abattement.
void LignesEditionCalculIS(TEtatCalculIS Etat, const TOptionsEditionCalculIS& Options, TBaremeCalculIS Bareme,
                           TEditionCalculIS& Edition) {
  using B = TBaremeCalculIS;
  auto& l = Edition.Lignes;
  // The base is rounded before the tax is computed, so the printed amount follows from the printed
  // base. An unset base becomes 0. Taux3 selects the display of AfficherTauxIS for the text, while
  // the computation keeps the full rate.
  const auto ligne = [](TLigneEditionCalculIS& L, const char* Libelle, double Taux, Currency Base, bool Taux3 = false) {
    L.Libelle = Libelle;
    L.Taux = Taux3 ? AfficherTauxIS(Taux) : TauxImprime(Taux);
    L.Base = Base == MontantNonRenseigne ? Currency() : ArrondirEuroIS(Base);
    L.Montant = MontantLigneIS(L.Base, Taux);
  };
  ligne(l[0], "Autre impôt à taux particulier", LireTauxIS("CALC_TAUX1"),
        Options.BasesRenseignees ? Options.BaseAutreImpot : LireMontantIS("CALC_BASE1"));
  // A group parent has its own base in the row; the rate is shared by all variants.
  ligne(l[1], "Taux réduit", LireTauxIS("CALC_TAUX2"),
        Etat == TEtatCalculIS::eicsMere ? LireMontantIS("CALC_BASE2_GROUPE") : LireMontantIS("CALC_BASE2"));
  ligne(l[2], Bareme == B::tbc2019 ? "Taux normal 31" : "Taux normal 33.33", LireTauxIS("CALC_TAUX3"), LireMontantIS("CALC_BASE3"), true);
  // Hiding a line affects the print alone: it is still filled, and its amount still enters the
  // total below. These comparisons rely on the scales being declared in chronological order.
  l[2].Imprimee = Bareme >= B::tbc2016 && Bareme <= B::tbc2019;
  // The label follows the scale, but the rate and the amount come from the computation row, so a
  // rate changed there does not alter the label.
  ligne(l[3], Bareme == B::tbc2021 ? "Taux normal 26.5" : Bareme == B::tbcAPartir2022 ? "Taux normal 25" : "Taux normal 28",
        LireTauxIS("CALC_TAUX4"), LireMontantIS("CALC_BASE4"));
  l[3].Imprimee = Bareme != B::tbc2016;
  // Bases given by the caller are used as they are. Otherwise the row's base is taken and, when it
  // is unset or 0 and the regime is not "RN", the long-term base entered by the user replaces it.
  Currency spe = Options.BasePlusValues;
  if (!Options.BasesRenseignees) {
    spe = Zero(LireMontantIS("CALC_BASE_SPE"));
    if (spe == Currency() && RegimeFiscalDossier() != "RN") spe = LireMontantIS("CALC_BASE_LONG_TERM_SAISIE");
  }
  ligne(l[4], "Plus-values à long terme", LireTauxIS("CALC_TAUX_SPE"), spe);
  Edition.Total = Currency();
  // Each amount is rounded before it is added, so the total is the sum of whole-euro lines: 100.40
  // and 200.40 give 300, where rounding their sum would give 301.
  for (const TLigneEditionCalculIS& x : l) Edition.Total += ArrondirEuroIS(x.Montant);
  Edition.Assiette = Edition.Total;
  Edition.Abattement = Zero(LireMontantIS("CALC_ABAT"));
  const double taux = LireTauxIS("CALC_TAUX");
  Edition.TauxContribution = TauxImprime(taux);
  // The last two arguments receive the results: the tax left after the allowance and the
  // contribution on it.
  ContributionSocialeIS(Edition.Total, Edition.Abattement, taux, Edition.ImpotApresAbattement, Edition.Contribution);
}

}  // namespace kel

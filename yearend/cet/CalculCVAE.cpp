// The CVAE computation and the CET_CVAE row (see CalculCVAE.h).
#include "yearend/cet/CalculCVAE.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {

namespace {

using I128 = __int128;

// Montant throws this text, so an overflow anywhere in CalculerCVAE ends it before it returns, and
// the caller has no result to pass to EnregistrerCotisationsCVAE.
const char* const MessageDepassement = "Dépassement de capacité dans le calcul de la CVAE : aucun montant n'est enregistré.";
const char* const AliasDossierCVAE = "DB_D_REVISION";

// Raw units per euro. An amount has four decimals, so 0.375 is held as 3750 and one euro as 10000.
constexpr int64_t E = Currency::Echelle;

// Sums and products are formed in 128 bits and come back to 64 bits here, so the range is tested
// on the exact value before it is narrowed.
Currency Montant(I128 Brut) {
  if (Brut > INT64_MAX || Brut < INT64_MIN) throw EGestion(MessageDepassement);
  return Currency::DepuisBrut(static_cast<int64_t>(Brut));
}

// The value Num / Den (in the currency's raw units) rounded half away from zero to a whole euro.
Currency Euros(I128 Num, I128 Den) {
  // The sign is moved to Num because the rounding below compares with a positive divisor. A
  // negative month count such as "-3" can bring a negative Den.
  if (Den < 0) {
    Num = -Num;
    Den = -Den;
  }
  // C++ division truncates toward zero, so the half is added by hand. For 2.50 euros, Num is 25000
  // and d is 10000: q is 2, r is 5000, twice r reaches d and q becomes 3. For -2.50 the same steps
  // give -3.
  const I128 d = Den * E;
  I128 q = Num / d;
  I128 r = Num % d;
  if (r < 0) r = -r;
  if (2 * r >= d) q += Num < 0 ? -1 : 1;
  return Montant(q * E);
}

Currency R(Currency c) { return Euros(c.Brut(), 1); }
Currency Plus(Currency a, Currency b) { return Montant(I128(a.Brut()) + b.Brut()); }
Currency Moins(Currency a, Currency b) { return Montant(I128(a.Brut()) - b.Brut()); }
// R(x × Taux / 100), Taux a percentage with four decimals.
Currency Pourcentage(Currency x, Currency Taux) { return Euros(I128(x.Brut()) * Taux.Brut(), I128(100) * E); }
// Fixes a rate read as a double to four decimals, so that Pourcentage then works on integers
// alone.
Currency Taux(double t) { return Currency::DepuisDouble(t); }

Currency Eur(int64_t e) { return Currency::DepuisEntier(e); }

// The integer a month edit holds; false for anything else (an empty edit included).
bool Mois(const std::string& Texte, int32_t& m) { return TryStrToInt(Trim(Texte), m); }

}  // namespace

// From 2024 the minimum is 0, which CalculerCVAE reads as no minimum at all.
Currency CotisationMinimumCVAE(int32_t Annee) {
  if (Annee < 2021) return Eur(250);
  if (Annee <= 2022) return Eur(125);
  if (Annee == 2023) return Eur(63);
  return Currency();
}

Currency AbattementCVAE(int32_t Annee) {
  if (Annee < 2021) return Eur(1000);
  if (Annee <= 2022) return Eur(500);
  if (Annee == 2023) return Eur(250);
  if (Annee == 2025 || Annee == 2028) return Eur(125);
  if (Annee == 2029) return Eur(63);
  if (Annee >= 2030) return Currency();
  return Eur(188);  // 2024, 2026, 2027
}

TCalculCVAE CalculerCVAE(const TEntreesCVAE& Entrees) {
  TCalculCVAE calcul;
  for (size_t k = 0; k < 3; ++k) {
    const TColonneCVAE& c = Entrees.Colonnes[k];
    TResultatCVAE& r = calcul.Colonnes[k];
    const int32_t y = c.Annee;

    int32_t m = 0;
    // An empty, non-numeric or zero month leaves CARef at 0, which further down means no abatement
    // and no minimum contribution. Otherwise the turnover is brought to 12 months: 300,000 over 9
    // months gives 400,000.
    if (Mois(c.MoisCARef, m) && m != 0) r.CARef = Euros(I128(R(c.CA).Brut()) * 12, m);

    const Currency va = R(c.VA);
    // True lifts the ceiling; it does not apply one.
    if (Entrees.LimitVA) {
      r.VARetenu = va;
    } else {
      // The ceiling rests on the turnover of the period, not on the one brought to 12 months.
      // 7,600,000 still takes 80 % and gives 6,080,000, while 8,000,000 takes 85 % and gives
      // 6,800,000.
      const Currency plafond = Euros(I128(R(c.CA).Brut()) * (c.CA <= Eur(7600000) ? 80 : 85), 100);
      r.VARetenu = va <= plafond ? va : plafond;
    }

    const Currency cagr = R(c.CAGR);
    // A group turnover below 7,630,000 is ignored and the company's own CARef sets the rate.
    const Currency baseTaux = Entrees.DossierGroupe && cagr >= Eur(7630000) ? cagr : r.CARef;
    r.TauxImposition = CalculTauxCVAE(y, R(baseTaux));
    // The rate is a percentage: 1,000,000 at 0.28 gives 2,800.
    r.Cotisation = Pourcentage(r.VARetenu, r.TauxImposition);

    // The test looks at the company's own CARef even when the group turnover set the rate. Exactly
    // 2,000,000 already loses the abatement.
    if (r.CARef == Currency() || r.CARef >= Eur(2000000)) {
      r.Abattement = Currency();
    } else {
      const Currency a = AbattementCVAE(y);
      // Capped at the contribution so that CotisApAbatt does not fall below zero: in 2024 a
      // contribution of 150 takes an abatement of 150, not 188.
      r.Abattement = a <= r.Cotisation ? a : r.Cotisation;
    }
    r.CotisApAbatt = Moins(r.Cotisation, r.Abattement);
    // This amount can be negative when the deductions exceed the contribution. It is not floored
    // here; CotisationTotale is, but CotisTotal and CotisTotStockee keep the sign.
    r.CotisExoReduc = Moins(Moins(Moins(r.CotisApAbatt, R(c.CFE)), R(c.EXO)), R(c.RED));

    if (r.CARef < Eur(500000) || (r.CotisExoReduc == Currency() && Entrees.VAIntegrExo)) {
      r.CotisMini = Currency();
    } else {
      const Currency mini = CotisationMinimumCVAE(y);
      r.CotisMini = r.CotisExoReduc < mini ? mini : Currency();
      // The three columns share one message, so a later column that meets this test replaces the
      // text set by an earlier one.
      if (y >= 2024 && y <= 2026 && r.CotisExoReduc < Eur(63))
        calcul.MessageCotisationMin = "Le montant de la cotisation après Exo et Réduc de " + CurrToStr(r.CotisExoReduc) +
                                      "€, calculée au titre de l'année " + std::to_string(y) + " étant inférieur à " + "63" +
                                      "€, n'est pas à devoir.";
    }
    // A CotisMini of 0 stands for "no minimum applies". In 2023, 40 after deductions gives a
    // minimum of 63 and b is 63, while 80 gives no minimum and b stays 80.
    const Currency b = r.CotisMini != Currency() ? r.CotisMini : r.CotisExoReduc;

    // A year without a rate in the map leaves the additional tax at 0.
    const auto taxe = Entrees.TauxTaxeAdd.find(y);
    if (taxe != Entrees.TauxTaxeAdd.end() && Entrees.GestionTaxeAdd) r.TaxeAdd = Pourcentage(b, Taux(taxe->second));
    // The fees on the contribution alone, kept apart for CotisTotStockee, which leaves out the
    // additional tax. With b 10,000, a tax of 346 and fees of 1 %, FraisGestion is 103 but
    // fraisSurB is 100, so 10,100 is stored.
    Currency fraisSurB;
    if (y < 2023) {
      const Currency t = Taux(Entrees.TauxFraisGestion);
      r.FraisGestion = Pourcentage(Plus(b, r.TaxeAdd), t);
      fraisSurB = Pourcentage(b, t);
    }
    if (Entrees.GestionContribComplementaire && y == 2025)
      r.ContribComplementaire = Pourcentage(r.CotisExoReduc, Taux(Entrees.TauxContribComplementaire));
    r.CotisTotal = Plus(Plus(Plus(b, r.TaxeAdd), r.FraisGestion), r.ContribComplementaire);

    // MoisPeriode has two entries, so the third column must not enter this block; its period
    // results stay 0.
    if (k < 2) {
      r.CotisationTotale = r.CotisTotal < Currency() ? Currency() : r.CotisTotal;
      r.CotisTotStockee = Plus(b, fraisSurB);
      // A month text that cannot be read gives a share of 0, not the full amount. A total of 1,200
      // over 9 months gives 900.
      if (k == 0 || Entrees.AffichageProratiserN_1) {
        int32_t p = 0;
        r.PartCotisPer = Mois(Entrees.MoisPeriode[k], p) ? Euros(I128(p) * r.CotisationTotale.Brut(), 12) : Currency();
      } else {
        r.PartCotisPer = r.CotisationTotale;
      }
      // At most one of the two results is non-zero. With a share of 900, an instalment of 400
      // leaves 500 to pay, one of 1,000 leaves 100 prepaid, and one of 900 leaves both at 0.
      const Currency d = Moins(r.PartCotisPer, c.AcompteVerse);
      if (d > Currency()) {
        r.ChargePayer = R(d);
      } else {
        r.ChargeConstAva = R(-d);
      }
    }
  }
  return calcul;
}

std::string TexteTauxImpositionCVAE(Currency T) {
  // The comparison is made on the raw integer, so no floating-point error can miss the one rate
  // that needs more than two decimals.
  return FloatToStrFixe(T.EnDouble(), T == Currency::DepuisBrut(3750) ? 4 : 2);
}

// ---- The dossier's data ---------------------------------------------------------------------------------------

namespace {

// The month columns are absent on purpose of use: a null there must stay null, since TexteMois
// turns it into an empty text.
const char* const ColonnesMontantsCVAE[] = {
    "CVAE_VA_N1",         "CVAE_VA_N2",         "CVAE_VA_N3",         "CVAE_CA_N1",          "CVAE_CA_N2",
    "CVAE_CA_N3",         "CVAE_CAGR_N1",       "CVAE_CAGR_N2",       "CVAE_CAGR_N3",        "CVAE_CFE_N1",
    "CVAE_CFE_N2",        "CVAE_CFE_N3",        "CVAE_EXO_N1",        "CVAE_EXO_N2",         "CVAE_EXO_N3",
    "CVAE_REDUC_SUPP_N1", "CVAE_REDUC_SUPP_N2", "CVAE_REDUC_SUPP_N3", "CVAE_TAXE_ADD_N1",    "CVAE_TAXE_ADD_N2",
    "CVAE_TAXE_ADD_N3",   "CVAE_ACOMPTE_VER_N1", "CVAE_ACOMPTE_VER_N2", "CVAE_COTIS_TOT_N1", "CVAE_COTIS_TOT_N2"};

std::string TexteMois(TKELQuery& q, const std::string& Champ) {
  return q.FieldByName(Champ).IsNull() ? std::string() : std::to_string(q.FieldByName(Champ).AsInteger());
}

}  // namespace

TEntreesCVAE LireEntreesCVAE(bool AffichageProratiserN_1) {
  TEntreesCVAE e;
  e.AffichageProratiserN_1 = AffichageProratiserN_1;
  const int32_t an = KELDateHeure::Annee(FinExercice());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossierCVAE, "SELECT * FROM CET_CVAE");
  q->First();
  const bool ligne = !q->Eof();
  for (int k = 0; k < 3; ++k) {
    TColonneCVAE& c = e.Colonnes[k];
    c.Annee = an - k;
    // The year is set before this test, so a dossier without a row still gets dated columns for
    // the year tables.
    if (!ligne) continue;
    const std::string n = std::to_string(k + 1);
    const auto mt = [&](const char* Prefixe) { return q->FieldByName(std::string(Prefixe) + n).AsCurrency(); };
    c.VA = mt("CVAE_VA_N");
    c.CA = mt("CVAE_CA_N");
    c.CAGR = mt("CVAE_CAGR_N");
    c.CFE = mt("CVAE_CFE_N");
    c.EXO = mt("CVAE_EXO_N");
    c.RED = mt("CVAE_REDUC_SUPP_N");
    if (k < 2) {
      c.AcompteVerse = mt("CVAE_ACOMPTE_VER_N");
      e.MoisPeriode[k] = TexteMois(*q, "CVAE_PRORATA_N" + n);
    }
    c.MoisCARef = TexteMois(*q, "CVAE_CA_REF_PRO_N" + n);
  }
  e.GestionTaxeAdd = GestionTaxeAdditionnelleCET();
  e.GestionContribComplementaire = LireBooleenParametreCET("CET_GESTION_CONTRIB_COMPLEMENTAIRE");
  e.LimitVA = LimitationVACET();
  e.VAIntegrExo = LireBooleenParametreCET("CET_VA_INTEGR_EXO");
  e.DossierGroupe = EstMereGroupe() || EstFilialeGroupe();
  // Rows without a year are skipped, and if a year appears twice the row read last wins.
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete("DB_C_REVISION", "SELECT CTA_MILLESIME, CTA_TAXE FROM CET_TAXE_ADD");
  for (t->First(); !t->Eof(); t->Next())
    if (!t->FieldByName("CTA_MILLESIME").IsNull())
      e.TauxTaxeAdd[t->FieldByName("CTA_MILLESIME").AsInteger()] = t->FieldByName("CTA_TAXE").AsFloat();
  e.TauxFraisGestion = LireTauxParametreCET("CET_PARAM", "CET_FRAIS_GESTION");
  e.TauxContribComplementaire = LireTauxParametreCET("CET_PARAM", "CET_TAUX_CONTRIB_COMPLEMENTAIRE");
  return e;
}

void EnregistrerCotisationsCVAE(const TCalculCVAE& Calcul) {
  // There is no WHERE because the table holds a single row. On an empty table this changes
  // nothing, as no row is created here.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossierCVAE, "UPDATE CET_CVAE SET CVAE_COTIS_TOT_N1 = :N1, CVAE_COTIS_TOT_N2 = :N2", false);
  q->ParamByName("N1").SetAsCurrency(Calcul.Colonnes[0].CotisTotStockee);
  q->ParamByName("N2").SetAsCurrency(Calcul.Colonnes[1].CotisTotStockee);
  q->ExecSQL();
  CompleterZerosCVAE();
}

void EnregistrerNbMoisCVAE(const std::array<std::string, 3>& MoisCARef, const std::array<std::string, 2>& MoisPeriode) {
  const auto entier = [](const std::string& Texte) {
    int32_t m = 0;
    return Mois(Texte, m) ? m : 0;
  };
  // The UPDATE below would touch nothing in an empty table, so the row must exist first.
  if (KELBdd::CompterNbEnregTable(AliasDossierCVAE, "CET_CVAE") == 0) CreerLigneCVAE();
  KELBdd::ExecuterSQL(AliasDossierCVAE,
                      Format("UPDATE CET_CVAE SET CVAE_PRORATA_N2 = %d, CVAE_PRORATA_N1 = %d, CVAE_CA_REF_PRO_N3 = %d, "
                             "CVAE_CA_REF_PRO_N2 = %d, CVAE_CA_REF_PRO_N1 = %d",
                             entier(MoisPeriode[1]), entier(MoisPeriode[0]), entier(MoisCARef[2]), entier(MoisCARef[1]),
                             entier(MoisCARef[0])));
  CompleterZerosCVAE();
}

void CompleterZerosCVAE() {
  // One statement per column, so that a null in one column does not affect an amount filled in
  // another.
  for (const char* c : ColonnesMontantsCVAE)
    KELBdd::ExecuterSQL(AliasDossierCVAE, Format("UPDATE CET_CVAE SET %s = 0 WHERE %s IS NULL", c, c));
}

bool ArretActiviteDossierCVAE() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  q->First();
  // A dossier that is not found counts as still active.
  return !q->Eof() && q->FieldByName("DOS_ARRET_ACTIVITE").AsInteger() != 0;
}

void CreerLigneCVAE() {
  // The count makes repeated calls harmless and keeps the single row that the UPDATE statements
  // without WHERE rely on.
  if (KELBdd::CompterNbEnregTable(AliasDossierCVAE, "CET_CVAE") == 0)
    KELBdd::ExecuterSQL(AliasDossierCVAE, "INSERT INTO CET_CVAE (CVAE_PRORATA_N1) VALUES (12)");
}

}  // namespace kel

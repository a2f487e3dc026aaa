/*
 * Computes the yearly tax rows of the company's vehicles and writes them to TMP_TVTS. The exercise
 * start and the revision date give up to three calendar-year periods; CalculerTVTS recreates the
 * table, loads the vehicles into memory and passes those not marked NonTVS to a single TCalcul.
 * That object cuts each stay into yearly slices, prices every slice and writes it at once, keeping
 * the same row in Lignes so that a slice with a known key updates it instead of adding another.
 * The pass over replaced vehicles must come last: it searches the finished rows and corrects both
 * memory and table.
 */
#include "yearend/vehicletaxes/CalculTVTS.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"

namespace kel {

using namespace tvts;

// The periods are whole calendar years, counted from the year the exercise begins in, and a period
// that starts after the revision date is set to 0. With an exercise from 1 July 2023 and a
// revision date of 30 June 2024, the first period is the whole of 2023, the second runs from 1
// January to 30 June 2024 and the third is 0/0. Callers test for 0 to know that a period does not
// exist.
TPeriodesTVTS CalculerPeriodesTVTS(TDateTime DebutExercice, TDateTime DateRevision) {
  TPeriodesTVTS p;
  const int32_t y = AnneeDe(DebutExercice);
  p.DateRevTravail = DateRevision;
  p.DateReference = PremierJanvier(y);
  p.Deb1 = PremierJanvier(y);
  p.Fin1 = TrenteEtUnDecembre(y);
  p.Deb2 = PremierJanvier(y + 1);
  p.Fin2 = TrenteEtUnDecembre(y + 1);
  p.Deb3 = PremierJanvier(y + 2);
  p.Fin3 = TrenteEtUnDecembre(y + 2);
  if (DateRevision < p.Deb3) {
    p.Deb3 = p.Fin3 = 0;
    p.Fin2 = DateRevision;
    if (DateRevision < p.Deb2) {
      p.Deb2 = p.Fin2 = 0;
      p.Fin1 = DateRevision;
    }
  } else if (DateRevision > p.Deb3 && DateRevision < p.Fin3) {
    p.Fin3 = DateRevision;
  }
  return p;
}

TPeriodesTVTS PeriodesTVTSDossier() { return CalculerPeriodesTVTS(DebutExercice(), DateRevision()); }

// The text goes as it stands into the CREATE TABLE of CalculerTVTS. Ecrire names the same columns
// in its INSERT and UPDATE, so a column renamed or removed here must change there too, and a
// narrower TEXT width needs the matching cut in CalculerLigne or Ecrire.
const char* ColonnesTMP_TVTS() {
  return "TMP_TVTS_CODE COUNTER, TMP_TVTS_DEB DATE, TMP_TVTS_FIN DATE, TMP_TVTS_DATE_DEB_EDITION DATE, "
         "TMP_TVTS_DATE_FIN_EDITION DATE, TMP_TVTS_COM BIT, TMP_TVTS_SAL BIT, TMP_TVTS_CO2 INTEGER, TMP_TVTS_CV INTEGER, "
         "TMP_TVTS_BI BIT, TMP_TVTS_IMMAT TEXT(10), TMP_TVTS_MARQUE TEXT(20), TMP_TVTS_ORG TEXT(40), "
         "TMP_TVTS_GENRE TEXT(40), TMP_TVTS_CAR TEXT(40), TMP_TVTS_DCI DATE, TMP_TVTS_DEX DATE, TMP_TVTS_REMP TEXT(10), "
         "TMP_TVTS_ENERGIE TEXT(10), TMP_TVTS_CLASSE TEXT(1), TMP_TVTS_TARIFAIR DOUBLE, TMP_TVTS_WLTP BIT, "
         "TMP_TVTS_ESSIEUX TEXT(20), TMP_TVTS_POIDS DOUBLE, TMP_TVTS_MARCHANDISE BIT, TMP_TVTS_DATE_PREMIER DATE, "
         "TMP_TVTS_EXONERE BIT, TMP_TVTS_MOTIF_EXONERATION INTEGER, TMP_TVTS_SYS_SUSP_PNEU BIT, TMP_TVTS_RAIL_ROUTE BIT, "
         "TMP_TVTS_DATE_PREMIER_FRANCE DATE, TMP_TVTS_DATE_DEB_TAX_CO2 DATE, TMP_TVTS_FEX DATE, TMP_TVTS_DUR INTEGER, "
         "TMP_TVTS_KMS INTEGER, TMP_TVTS_TARIF DOUBLE, TMP_TVTS_ABAT DOUBLE, TMP_TVTS_NB_JOUR INTEGER, "
         "TMP_TVTS_NB_JOUR_CO2 INTEGER, TMP_TVTS_TARIF_AIR_TOTAL DOUBLE, TMP_TVTS_TARIF_JOUR_CO2 DOUBLE, "
         "TMP_TVTS_MONTANT_TOTAL DOUBLE, TMP_TVTS_DATE_DEB_LOC DATE, TMP_TVTS_DATE_FIN_LOC DATE, "
         "TMP_TVTS_PROP_AFF_ENT DOUBLE, TMP_TVTS_PROP_AFF_ENT_CO2 DOUBLE, TMP_TVTS_EST_PERIODE_USAGE BIT";
}

namespace {

// One vehicle of TVTS, as the computation reads it.
struct TVehicule {
  std::string Immat, Marque, Genre, Carrosserie, Organisme, Remplace, Energie, Essieux, Classe;
  int32_t Puissance = 0, CO2 = 0, Kms = 0, Motif = 0;
  bool Bi = false, Salarie = false, Communautaire = false, NonTVS = false, WLTP = false, Marchandise = false,
       Exonere = false, Suspension = false, RailRoute = false, PeriodeUsage = false, Superethanol = false;
  // Up to five entry/exit pairs, matched by index; 0 stands for an empty date. An exit of 0 means
  // the stay runs on to the revision date.
  TDateTime Ent[5] = {}, Sor[5] = {};
  TDateTime DCI = 0, DatePremierFrance = 0;
  double Poids = 0;
  // A rental is recognised solely by a non-blank organisme. The choice changes how stays are
  // sliced, which dates the row keeps and when an exemption applies.
  bool Loue() const { return !Trim(Organisme).empty(); }
};

// One row of TMP_TVTS.
struct TLigneTmp {
  int32_t Code = 0;
  TDateTime Deb = 0, Fin = 0, DebEdition = 0, FinEdition = 0;
  bool Com = false, Sal = false, Bi = false, WLTP = false, Marchandise = false, Exonere = false, Suspension = false,
       RailRoute = false, PeriodeUsage = false;
  int32_t CO2 = 0, CV = 0, Motif = 0, Dur = 0, Kms = 0, NbJour = 0, NbJourCO2 = 0;
  std::string Immat, Marque, Org, Genre, Car, Remp, Energie, Classe, Essieux;
  TDateTime DCI = 0, DEX = 0, DatePremier = 0, DatePremierFrance = 0, DateDebTaxCO2 = 0, FEX = 0, DebLoc = 0, FinLoc = 0;
  double Poids = 0;
  Currency TarifAir, Tarif, Abat, TarifAirTotal, TarifJourCO2, MontantTotal, PropAffEnt, PropAffEntCO2;
};

bool Booleen(const TField& F) { return !F.IsNull() && F.AsBoolean(); }
int32_t Entier(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }
// Null and anything below 1 both become 0, so the rest of the computation has one single mark for
// "no date" to test.
TDateTime Date(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = F.AsDateTime();
  return d < 1 ? 0 : d;
}

// The whole table is loaded before any row is computed. The TVTS_CODE order fixes the order of the
// inserts and so the codes given to the rows.
std::vector<TVehicule> LireVehicules() {
  std::vector<TVehicule> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TVTS ORDER BY TVTS_CODE");
  for (; !q->Eof(); q->Next()) {
    TVehicule v;
    const auto t = [&](const char* C) { return q->FieldByName(C).AsString(); };
    v.Immat = t("TVTS_IMMAT");
    v.Marque = t("TVTS_MARQUE");
    v.Genre = t("TVTS_GENRE");
    v.Carrosserie = t("TVTS_CARROSSERIE");
    v.Organisme = t("TVTS_ORGANISME");
    v.Remplace = t("TVTS_REMPLACE");
    v.Energie = t("TVTS_ENERGIE");
    v.Essieux = t("TVTS_ESSIEUX");
    v.Classe = t("TVTS_CLASSE");
    v.Puissance = Entier(q->FieldByName("TVTS_PUISSANCE"));
    v.CO2 = Entier(q->FieldByName("TVTS_CO2"));
    v.Kms = Entier(q->FieldByName("TVTS_KMS"));
    v.Motif = Entier(q->FieldByName("TVTS_MOTIF_EXONERATION"));
    v.Bi = Booleen(q->FieldByName("TVTS_BICARBURANT"));
    v.Salarie = Booleen(q->FieldByName("TVTS_SALARIE"));
    v.Communautaire = Booleen(q->FieldByName("TVTS_COMMUNAUTAIRE"));
    v.NonTVS = Booleen(q->FieldByName("TVTS_NONTVS"));
    v.WLTP = Booleen(q->FieldByName("TVTS_WLTP"));
    v.Marchandise = Booleen(q->FieldByName("TVTS_MARCHANDISE"));
    v.Exonere = Booleen(q->FieldByName("TVTS_EXONERE"));
    v.Suspension = Booleen(q->FieldByName("TVTS_SYS_SUSP_PNEU"));
    v.RailRoute = Booleen(q->FieldByName("TVTS_RAIL_ROUTE"));
    v.PeriodeUsage = Booleen(q->FieldByName("TVTS_EST_PERIODE_USAGE"));
    v.Superethanol = Booleen(q->FieldByName("TVTS_SUPERETHANOL"));
    for (int i = 0; i < 5; ++i) {
      v.Ent[i] = Date(q->FieldByName(Format("TVTS_ENT%d", i + 1)));
      v.Sor[i] = Date(q->FieldByName(Format("TVTS_SOR%d", i + 1)));
    }
    v.DCI = Date(q->FieldByName("TVTS_DATE_PREMIER"));
    v.DatePremierFrance = Date(q->FieldByName("TVTS_DATE_PREMIER_FRANCE"));
    const TField& poids = q->FieldByName("TVTS_POIDS");
    v.Poids = poids.IsNull() ? 0 : poids.AsFloat();
    r.push_back(std::move(v));
  }
  return r;
}

// One usage record of a goods vehicle: the ranges at full rate, at rail-road rate and exempt. A
// range whose start is 0 is absent.
struct TUsage {
  TDateTime DebPlein = 0, FinPlein = 0, DebRail = 0, FinRail = 0, DebExo = 0, FinExo = 0;
};

std::vector<TUsage> LireUsages(const std::string& Immat) {
  std::vector<TUsage> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT * FROM TVTS_DATE_USAGE WHERE TVTS_IMMAT = " + Lit(Immat) + " ORDER BY TDU_CODE");
  for (; !q->Eof(); q->Next())
    r.push_back({Date(q->FieldByName("TDU_DATE_DEB_TARIF_PLEIN")), Date(q->FieldByName("TDU_DATE_FIN_TARIF_PLEIN")),
                 Date(q->FieldByName("TDU_DATE_DEB_TARIF_RAIL")), Date(q->FieldByName("TDU_DATE_FIN_TARIF_RAIL")),
                 Date(q->FieldByName("TDU_DATE_DEB_TARIF_EXO")), Date(q->FieldByName("TDU_DATE_FIN_TARIF_EXO"))});
  return r;
}

// A count of days as a share of the year: 1 for exactly 365, else count / days of the year, four decimals.
Currency Proportion(int32_t Nb, int32_t JoursAnnee) {
  if (Nb == 365) return Currency::DepuisEntier(1);
  return KELFormater::ArrondiDecimal(ProduitQuotient(Currency::DepuisEntier(1), Nb, JoursAnnee), 4);
}

using TCle = std::tuple<TDateTime, TDateTime, bool, bool, int32_t, int32_t, bool, std::string>;

// Holds the state of one complete run: the rows, their keys, the last code given and the tariffs
// already read. It keeps a reference to the periods, which must outlive it, and a pointer to the
// current vehicle that is meaningful only during Vehicule.
class TCalcul {
public:
  explicit TCalcul(const TPeriodesTVTS& P) : P(P) {}

  // Usage records, read for goods vehicles alone, take the place of the entry and exit dates when
  // there are some. Otherwise the first stay is processed even with no entry date, which
  // AjouterPeriode turns into the start of the first period; the four others need an entry date.
  void Vehicule(const TVehicule& V) {
    Veh = &V;
    // Cleared for each vehicle, because CalculerLigne reads it and would otherwise see the ranges
    // of the previous one.
    Usage = TUsage();
    const std::vector<TUsage> usages = V.Marchandise ? LireUsages(V.Immat) : std::vector<TUsage>();
    if (!usages.empty()) {
      for (const TUsage& u : usages) {
        // Must be set before the three calls: CalculerLigne compares each slice with all the
        // ranges of this record.
        Usage = u;
        if (u.DebPlein != 0) AjouterPeriode(u.DebPlein, u.FinPlein);
        if (u.DebRail != 0) AjouterPeriode(u.DebRail, u.FinRail);
        if (u.DebExo != 0) AjouterPeriode(u.DebExo, u.FinExo);
      }
      return;
    }
    AjouterPeriode(V.Ent[0], V.Sor[0]);
    for (int i = 1; i < 5; ++i)
      if (V.Ent[i] != 0) AjouterPeriode(V.Ent[i], V.Sor[i]);
  }

  // The final pass over the replaced vehicles, then nothing is left to write.
  void TraiterVehiculesRemplaces();

  std::vector<TLigneTmp> Lignes;

private:
  const TPeriodesTVTS& P;
  const TVehicule* Veh = nullptr;
  TUsage Usage;
  // Holds positions in Lignes and not pointers, since the vector may move its rows as it grows.
  std::map<TCle, size_t> Index;
  int32_t DernierCode = 0;
  std::map<int32_t, TTarifTVTS> Tarifs;  // by year; absent years are remembered as a row of vintage 0

  TDateTime DebK(int k) const { return k == 1 ? P.Deb1 : k == 2 ? P.Deb2 : P.Deb3; }
  TDateTime FinK(int k) const { return k == 1 ? P.Fin1 : k == 2 ? P.Fin2 : P.Fin3; }

  // Clips the stay to the start of the first period and to the revision date, then produces one
  // slice per calendar year. An owned vehicle entered on 15 September 2023, with a revision date
  // of 30 June 2024, gives a 2023 slice and a 2024 slice. A stay that ended in a year before the
  // first period never enters the loop.
  void AjouterPeriode(TDateTime Debut, TDateTime Fin) {
    if (Debut < P.Deb1) Debut = P.Deb1;
    if (Fin == 0 || Fin > P.DateRevTravail) Fin = P.DateRevTravail;
    const bool parDebut = Veh->Loue() || Veh->PeriodeUsage;
    while (AnneeDe(Debut) <= AnneeDe(Fin)) {
      const int k = (P.Deb1 <= Debut && Debut <= P.Fin1) ? 1 : (P.Deb2 <= Debut && Debut <= P.Fin2) ? 2 : 3;
      // A slice outside the three periods (after the revision date) has no row.
      if (FinK(k) != 0) {
        // Rented vehicles and those with usage periods keep their own start date, the period start
        // being passed beside it. The others are given the whole period, and CalculerLigne finds
        // their real start from the entry date.
        if (parDebut && DebK(k) <= Debut && Debut <= FinK(k)) CalculerLigne(Debut, FinK(k), Fin, DebK(k));
        else CalculerLigne(DebK(k), FinK(k), Fin, 0);
      }
      int a = 0, m = 0, j = 0;
      DecodeDate(Debut, a, m, j);
      if (Veh->Loue()) {
        Debut = PremierJanvier(a + 1);
      } else {
        // An owned vehicle moves on to the same day of the next year, 29 February becoming 28
        // February.
        const int jours = DaysInAMonth(a + 1, m);
        Debut = EncodeDate(a + 1, m, j > jours ? jours : j);
        // Without this step back to 1 January the last, partial year would be priced from a date
        // after the revision date: 15 September 2024 becomes 1 January 2024 when the revision date
        // is 30 June 2024.
        if (P.DateRevTravail < Debut) Debut = PremierJanvier(a + 1);
      }
    }
  }

  // Each year is read once per run. A missing year is first created through AjoutNewTarif and read
  // again; if it is still absent, the result is null and the caller writes no row for that year.
  // The pointer stays valid while other years are added, as a map does not move its elements.
  const TTarifTVTS* Tarif(int32_t Annee) {
    auto t = Tarifs.find(Annee);
    if (t == Tarifs.end()) {
      TTarifTVTS lu;
      if (!LireTarifTVTS(Annee, lu) && AjoutNewTarif(Annee)) LireTarifTVTS(Annee, lu);
      t = Tarifs.emplace(Annee, lu).first;
    }
    return t->second.Millesime == 0 ? nullptr : &t->second;
  }

  // A missing row or an empty tariff gives an amount of 0, not an error.
  Currency WltpTarif(int32_t Millesime, int32_t CO2) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_REVISION",
        Format("SELECT WLTP_TARIF FROM PARAM_TARIF_WLTP WHERE WLTP_MIL = %d AND WLTP_TAUX = %d", Millesime, CO2));
    if (q->Eof() || q->FieldByName("WLTP_TARIF").IsNull()) return Currency();
    return q->FieldByName("WLTP_TARIF").AsCurrency();
  }

  // Widens the overall extent with the full rental dates, but counts only the days that fall
  // inside the first period. A rental that does not overlap that period changes nothing.
  void CumulerLocation(TDateTime Entree, TDateTime Sortie, TDateTime& ExtD, TDateTime& ExtF, int32_t& Nb) const {
    if (!(Sortie > P.Deb1 && Entree < P.Fin1)) return;
    if (ExtD == 0) {
      ExtD = Entree;
      ExtF = Sortie;
    }
    if (Entree < ExtD) ExtD = Entree;
    if (Sortie > ExtF) ExtF = Sortie;
    Nb += JoursEntre(std::max(Entree, P.Deb1), std::min(Sortie, P.Fin1));
  }

  void CalculerLigne(TDateTime Debut, TDateTime FinPeriode, TDateTime Fin, TDateTime DebutPeriode);
  void Ecrire(TLigneTmp& L, bool Nouvelle);
};

// Prices one slice. The descriptive fields are filled only when the key is new; the amounts and
// day counts are computed each time and then written. DebutPeriode is 0 when the slice starts with
// its period.
void TCalcul::CalculerLigne(TDateTime Debut, TDateTime FinPeriode, TDateTime Fin, TDateTime DebutPeriode) {
  const TVehicule& v = *Veh;
  const TDateTime debutRecu = Debut;
  const TBaremeCalculCO2TVTS bareme = RecupererAnneeCalcul(AnneeDe(FinPeriode));
  TDateTime S = Debut;
  TDateTime E = FinPeriode;
  // The exit date shortens the slice only in the year it falls in. For a vehicle leaving in March
  // 2024, the 2023 slice still runs to the end of its period.
  if (AnneeDe(FinPeriode) == AnneeDe(Fin)) E = Fin;
  const TTarifTVTS* tarif = Tarif(AnneeDe(E));
  if (tarif == nullptr) return;

  const TCle cle{S, E, v.Communautaire, v.Salarie, v.CO2, v.Puissance, v.Bi, v.Immat};
  const auto trouve = Index.find(cle);
  const bool nouvelle = trouve == Index.end();
  if (nouvelle) {
    TLigneTmp l;
    l.Fin = E;
    // A rented vehicle's row spans the period and keeps the rental in DebLoc and FinLoc, while an
    // owned one has its own dates in Deb and Fin. TraiterVehiculesRemplaces relies on this
    // difference to find the dates to compare.
    if (v.Loue()) {
      l.Deb = DebutPeriode;
      l.DebEdition = DebutPeriode;
      l.DebLoc = S;
      l.FinLoc = E;
    } else {
      l.DebEdition = DebutPeriode != 0 ? DebutPeriode : S;
      l.Deb = S;
    }
    l.FinEdition = FinPeriode;
    l.Com = v.Communautaire;
    l.Sal = v.Salarie;
    l.Bi = v.Bi;
    l.Immat = v.Immat;
    l.DatePremier = v.DCI;
    // Cut to the width of the column, TEXT(20) here and TEXT(40) for the organisme.
    l.Marque = utf8::Debut(v.Marque, 20);
    l.Genre = v.Genre;
    l.Car = v.Carrosserie;
    l.DCI = v.DCI;
    l.Org = utf8::Debut(v.Organisme, 40);
    l.Remp = v.Remplace;
    l.DEX = v.Ent[0];
    l.FEX = v.Sor[0];
    l.Kms = v.Kms;
    l.Energie = v.Energie;
    l.Classe = v.Classe;
    l.WLTP = v.WLTP;
    l.Poids = v.Poids;
    l.Essieux = v.Essieux;
    l.Marchandise = v.Marchandise;
    l.Motif = v.Motif;
    l.Suspension = v.Suspension;
    l.PeriodeUsage = v.PeriodeUsage;
    l.DatePremierFrance = v.DatePremierFrance;
    l.CO2 = v.CO2;
    l.CV = v.Puissance;
    // The superethanol reduction applies to the figure the tariff is expected to rest on: CO2 for
    // vehicles priced by emissions, otherwise the power. Only the row is changed, so the key built
    // from the vehicle remains the same for later slices.
    if (bareme != tbc2020 && bareme != tbc2024 && v.Superethanol) {
      if ((l.WLTP && v.CO2 < 269) ||
          (v.Communautaire && l.DEX > EncodeDate(2005, 12, 31) && l.DCI > EncodeDate(2004, 5, 31)))
        l.CO2 = CalculerAbattementCO2Super(v.CO2);
      else
        l.CV = CalculerAbattementCV(v.Puissance);
    }
    // With usage periods, the rail-road rate or the exemption needs both the vehicle's flag and a
    // slice lying entirely inside the matching range; a slice that sticks out by one day gets
    // neither.
    if (v.PeriodeUsage) {
      l.RailRoute = S >= Usage.DebRail && E <= Usage.FinRail && Usage.DebRail != 0 && v.RailRoute;
      l.Exonere = S >= Usage.DebExo && E <= Usage.FinExo && Usage.DebExo != 0 && v.Exonere;
    } else {
      l.RailRoute = v.RailRoute;
      l.Exonere = v.Exonere;
    }
    if (v.Loue()) {
      TDateTime extD = 0, extF = 0;
      int32_t nb = 0;
      for (int i = 0; i < 5; ++i)
        if (i == 0 || v.Ent[i] != 0) CumulerLocation(v.Ent[i], v.Sor[i], extD, extF, nb);
      // For a rental, the entry and exit dates of the row become the overall extent of the rentals
      // found, replacing those of the first one.
      if (extD != 0) l.DEX = extD;
      if (extF != 0) l.FEX = extF;
      l.Dur = nb;
    }
    // Recorded before the push, while the size is still the position the new row will take.
    Index.emplace(cle, Lignes.size());
    Lignes.push_back(std::move(l));
  }
  // Taken after the push, which may have moved the vector's storage. It must not be held across
  // another push.
  TLigneTmp& l = Lignes[nouvelle ? Lignes.size() - 1 : trouve->second];

  const int32_t anneeRecue = AnneeDe(debutRecu);
  const int32_t joursAnnee = JoursEntre(PremierJanvier(anneeRecue), TrenteEtUnDecembre(anneeRecue));
  int32_t nbJour = 0, nbJourCO2 = 0;
  Currency montant, montantCO2, montantTotal, t, ta;
  TDateTime debutGarde = 0, dateCO2 = 0;

  // The real start of the row: the entry date, or the first registration when it is later. A rented vehicle's row
  // already starts on its rental, which the earliest rental of the year must not move back.
  const auto debutReel = [&]() {
    if (!v.Loue() && AnneeDe(l.DEX) == anneeRecue) S = l.DEX;
    if (AnneeDe(l.DCI) == anneeRecue && l.DCI > (v.Loue() ? S : l.DEX)) S = l.DCI;
    nbJour = JoursEntre(S, E);
  };

  if (l.Marchandise) {
    if (l.Exonere) {
      nbJour = JoursEntre(debutRecu, E);
    } else {
      t = TarifEssieu(*tarif, l.Genre, l.Essieux, l.Poids, l.Suspension);
      // Rail-road transport pays a quarter of the axle tariff: 400 becomes 100, and 73 days of 365
      // then give 20.
      montant = l.RailRoute ? ProduitQuotient(t, 1, 4) : t;
      debutReel();
      montantTotal = Produit(Proportion(nbJour, joursAnnee), montant);
    }
  } else {
    debutReel();
    const int32_t co2 = l.CO2;
    const bool bi = l.Bi, pasDiesel = l.Energie != "D";
    // By default the CO2 tax runs from first registration. The chain below postpones it by two or
    // three years for some vehicles with Bi set, and the first test that matches decides. With a
    // registration on 10 May 2021, a CO2 of 90 and an energy other than "D", the CO2 tax starts on
    // 10 May 2024.
    dateCO2 = l.DCI;
    if (anneeRecue < 2025) {
      if (l.DCI >= EncodeDate(2020, 3, 1) && bi && pasDiesel && co2 > 60 && co2 <= 120) dateCO2 = AjouterAnnees(l.DCI, 3);
      else if (l.DCI < EncodeDate(2020, 3, 1) && bi && pasDiesel && co2 > 50 && co2 <= 100) dateCO2 = AjouterAnnees(l.DCI, 3);
      else if (l.DCI < EncodeDate(2018, 1, 1) && bi && pasDiesel && co2 >= 101 && co2 <= 110) dateCO2 = AjouterAnnees(l.DCI, 2);
      else if (l.DCI < EncodeDate(2018, 1, 1) && l.Energie != "E" && bi && co2 <= 100) dateCO2 = AjouterAnnees(l.DCI, 2);
    }
    // When the CO2 start falls inside the slice, only the days from that date count for CO2, while
    // the air tariff keeps all of nbJour. S moves to the same date, which also makes "apres" false
    // below, so the remaining days are taxed.
    if (dateCO2 > S && dateCO2 < E) {
      nbJourCO2 = JoursEntre(dateCO2, E);
      debutGarde = S;
      S = dateCO2;
    } else {
      nbJourCO2 = JoursEntre(S, E);
    }
    // An exempt owned vehicle is charged nothing. An exempt rented one escapes only up to 30 days:
    // at 31 days it is priced like the others.
    if (!(l.Exonere && (!v.Loue() || nbJour <= 30))) {
      const int32_t mil = tarif->Millesime;
      const auto hybrideExonere = [&]() {
        if (anneeRecue >= 2025) return false;
        const TDateTime d2018 = EncodeDate(2018, 1, 1);
        // True when the CO2 tax starts after the first day of a slice that was not split, so the
        // whole slice is still within the postponement and its CO2 tariff is 0.
        const bool apres = dateCO2 > S;
        if (mil >= 2020 && l.WLTP && bi && pasDiesel && co2 <= 60) return true;
        if (mil >= 2020 && l.WLTP && l.DCI >= EncodeDate(2020, 3, 1) && co2 <= 120 && bi && pasDiesel && apres) return true;
        if (l.FEX != 0 && l.FEX < dateCO2) return true;
        if (mil >= 2018 && bi && pasDiesel && co2 <= 50) return true;
        if (l.DCI >= d2018 && mil >= 2018 && bi && pasDiesel && co2 <= 100 && apres) return true;
        if (l.DCI < d2018 && mil >= 2018 && bi && pasDiesel && co2 >= 101 && co2 <= 110 && apres) return true;
        if (l.DCI < d2018 && mil >= 2018 && bi && pasDiesel && l.WLTP && co2 >= 51 && co2 <= 120 && apres) return true;
        if (l.DCI < d2018 && mil >= 2018 && bi && pasDiesel && co2 >= 51 && co2 <= 100 && apres) return true;
        if (l.DCI < d2018 && bi && l.Energie != "E" && co2 <= 110 && apres) return true;
        return false;
      };
      // From vintage 2021 the tariff of a WLTP vehicle is already the amount for a full year: read
      // by gram from the WLTP table under tbc2020, by thresholds under the other scales. Under
      // tbc2020, a CO2 of 269 or more falls through to the branches below.
      if (mil >= 2021 && l.WLTP && (co2 < 269 || bareme != tbc2020)) {
        if ((co2 <= 21 && bareme == tbc2020) || hybrideExonere()) t = Currency();
        else if (bareme != tbc2020) t = TarifCO2(*tarif, co2, SeuilsCO2Wltp2024, true, bareme);
        else t = WltpTarif(mil, co2);
        montantCO2 = t;
      } else if (l.Com && l.DEX > EncodeDate(2005, 12, 31) && l.DCI > EncodeDate(2004, 5, 31)) {
        if (hybrideExonere()) {
          t = Currency();
        } else {
          const TSeuilsTVTS& seuils = (mil == 2020 && l.WLTP) ? SeuilsCO2Wltp2020
                                      : mil > 2017              ? SeuilsCO2Depuis2018
                                                                : SeuilsCO2Avant2018;
          t = TarifCO2(*tarif, co2, seuils, false, bareme);
        }
        // Under tbc2020 the threshold tariff is a rate per gram, so a rate of 4.50 at 110 g gives
        // 495 for a full year. Under the other scales it is already the amount. The row keeps t
        // itself, before this product.
        montantCO2 = bareme == tbc2020 ? ProduitQuotient(t, co2, 1) : t;
      } else {
        if (bi && ((co2 < 111 && Now() < dateCO2) || (l.FEX != 0 && l.FEX < dateCO2))) t = Currency();
        else t = TarifPuissance(*tarif, l.CV, bareme);
        montantCO2 = t;
      }
      // The two parts have separate shares of the year: the CO2 amount uses nbJourCO2 and the air
      // amount nbJour.
      montantTotal = Produit(Proportion(nbJourCO2, joursAnnee), montantCO2);
      // The class counts only from vintage 2020, and the vintages before 2018 use the earlier set
      // of dates.
      if (mil >= 2020) ta = TarifAir(*tarif, l.Energie, DatesAir2015(), l.Classe, bareme, l.DCI);
      else if (mil >= 2018) ta = TarifAir(*tarif, l.Energie, DatesAir2015(), "", bareme, l.DCI);
      else ta = TarifAir(*tarif, l.Energie, DatesAir2011(), "", bareme, l.DCI);
      montant = ta;
      montantTotal += Produit(Proportion(nbJour, joursAnnee), montant);
    }
  }

  // A passenger vehicle with nothing to pay is shown as exempt under these two scales, even when
  // its own flag is not set.
  if (montantTotal == Currency() && (bareme == tbc2020 || bareme == tbc2024) && !l.Marchandise) l.Exonere = true;
  l.DateDebTaxCO2 = (debutGarde != 0 && dateCO2 > debutGarde && E > dateCO2) ? dateCO2 : 0;
  l.PropAffEnt = Proportion(nbJour, joursAnnee);
  l.PropAffEntCO2 = l.Marchandise ? Currency() : Proportion(nbJourCO2, joursAnnee);
  if (l.Marchandise) nbJourCO2 = 0;
  Currency a;
  // For an employee's vehicle the coefficient is a percentage chosen by the kilometres: with 25,
  // an amount of 1000 becomes 250. For the others it stays 0 in the row and plays no part.
  if (l.Sal) {
    a = CoefficientKilometres(*tarif, l.Kms);
    montantTotal = ProduitQuotient(Produit(montantTotal, a), 1, 100);
    l.TarifAirTotal = KELFormater::ArrondiDecimal(ProduitQuotient(Produit(Produit(l.PropAffEnt, montant), a), 1, 100), 2);
    l.TarifJourCO2 =
        KELFormater::ArrondiDecimal(ProduitQuotient(Produit(Produit(l.PropAffEntCO2, montantCO2), a), 1, 100), 2);
  } else {
    // For a goods vehicle the "air" total carries the axle tax, and the CO2 total is 0 because its
    // share was set to 0 above.
    l.TarifAirTotal = KELFormater::ArrondiDecimal(Produit(l.PropAffEnt, montant), 2);
    l.TarifJourCO2 = KELFormater::ArrondiDecimal(Produit(l.PropAffEntCO2, montantCO2), 2);
  }
  // Not rounded to two decimals here, unlike the two parts, so their sum can differ slightly from
  // it.
  l.MontantTotal = montantTotal;
  l.NbJourCO2 = nbJourCO2;
  l.NbJour = nbJour;
  l.Abat = a;
  l.Tarif = t;
  l.TarifAir = ta;
  Ecrire(l, nouvelle);
}

// These are the columns that pricing can change. A new row is inserted with them and its
// descriptive columns; a known row has only these rewritten, so its descriptive columns keep their
// first values.
void TCalcul::Ecrire(TLigneTmp& L, bool Nouvelle) {
  const std::vector<std::pair<const char*, std::string>> calcules = {
      {"TMP_TVTS_EXONERE", LitBool(L.Exonere)},
      {"TMP_TVTS_DATE_DEB_TAX_CO2", LitDate(L.DateDebTaxCO2)},
      {"TMP_TVTS_PROP_AFF_ENT", LitMontant(L.PropAffEnt)},
      {"TMP_TVTS_PROP_AFF_ENT_CO2", LitMontant(L.PropAffEntCO2)},
      {"TMP_TVTS_TARIF_AIR_TOTAL", LitMontant(L.TarifAirTotal)},
      {"TMP_TVTS_TARIF_JOUR_CO2", LitMontant(L.TarifJourCO2)},
      {"TMP_TVTS_MONTANT_TOTAL", LitMontant(L.MontantTotal)},
      {"TMP_TVTS_NB_JOUR_CO2", std::to_string(L.NbJourCO2)},
      {"TMP_TVTS_NB_JOUR", std::to_string(L.NbJour)},
      {"TMP_TVTS_ABAT", LitMontant(L.Abat)},
      {"TMP_TVTS_TARIF", LitMontant(L.Tarif)},
      {"TMP_TVTS_TARIFAIR", LitMontant(L.TarifAir)}};
  if (!Nouvelle) {
    std::string sets;
    for (const auto& [c, v] : calcules) sets += std::string(sets.empty() ? "" : ", ") + c + " = " + v;
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        Format("UPDATE TMP_TVTS SET %s WHERE TMP_TVTS_CODE = %d", sets, L.Code));
    return;
  }
  // Genre and carrosserie are cut to 40 characters only here; the row in memory keeps the full
  // text, which the axle tariff search uses.
  std::vector<std::pair<const char*, std::string>> v = {
      {"TMP_TVTS_DEB", LitDate(L.Deb)},
      {"TMP_TVTS_FIN", LitDate(L.Fin)},
      {"TMP_TVTS_DATE_DEB_EDITION", LitDate(L.DebEdition)},
      {"TMP_TVTS_DATE_FIN_EDITION", LitDate(L.FinEdition)},
      {"TMP_TVTS_COM", LitBool(L.Com)},
      {"TMP_TVTS_SAL", LitBool(L.Sal)},
      {"TMP_TVTS_CO2", std::to_string(L.CO2)},
      {"TMP_TVTS_CV", std::to_string(L.CV)},
      {"TMP_TVTS_BI", LitBool(L.Bi)},
      {"TMP_TVTS_IMMAT", Lit(L.Immat)},
      {"TMP_TVTS_MARQUE", Lit(L.Marque)},
      {"TMP_TVTS_ORG", Lit(L.Org)},
      {"TMP_TVTS_GENRE", Lit(utf8::Debut(L.Genre, 40))},
      {"TMP_TVTS_CAR", Lit(utf8::Debut(L.Car, 40))},
      {"TMP_TVTS_DCI", LitDate(L.DCI)},
      {"TMP_TVTS_DEX", LitDate(L.DEX)},
      {"TMP_TVTS_REMP", Lit(L.Remp)},
      {"TMP_TVTS_ENERGIE", Lit(L.Energie)},
      {"TMP_TVTS_CLASSE", Lit(L.Classe)},
      {"TMP_TVTS_WLTP", LitBool(L.WLTP)},
      {"TMP_TVTS_ESSIEUX", Lit(L.Essieux)},
      {"TMP_TVTS_POIDS", LitReel(L.Poids)},
      {"TMP_TVTS_MARCHANDISE", LitBool(L.Marchandise)},
      {"TMP_TVTS_DATE_PREMIER", LitDate(L.DatePremier)},
      {"TMP_TVTS_MOTIF_EXONERATION", std::to_string(L.Motif)},
      {"TMP_TVTS_SYS_SUSP_PNEU", LitBool(L.Suspension)},
      {"TMP_TVTS_RAIL_ROUTE", LitBool(L.RailRoute)},
      {"TMP_TVTS_DATE_PREMIER_FRANCE", LitDate(L.DatePremierFrance)},
      {"TMP_TVTS_FEX", LitDate(L.FEX)},
      {"TMP_TVTS_DUR", std::to_string(L.Dur)},
      {"TMP_TVTS_KMS", std::to_string(L.Kms)},
      {"TMP_TVTS_DATE_DEB_LOC", LitDate(L.DebLoc)},
      {"TMP_TVTS_DATE_FIN_LOC", LitDate(L.FinLoc)},
      {"TMP_TVTS_EST_PERIODE_USAGE", LitBool(L.PeriodeUsage)}};
  v.insert(v.end(), calcules.begin(), calcules.end());
  // Given before the insert and kept in the row, because later updates and deletions find it in
  // the table by this code. Codes start at 1 in each run.
  L.Code = ++DernierCode;
  std::string colonnes = "TMP_TVTS_CODE", valeurs = std::to_string(L.Code);
  for (const auto& [c, x] : v) {
    colonnes += std::string(", ") + c;
    valeurs += ", " + x;
  }
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "INSERT INTO TMP_TVTS (" + colonnes + ") VALUES (" + valeurs + ")");
}

// For each row that names a replaced vehicle, shortens that vehicle's row to the day before the
// newcomer's entry, or deletes it when that day falls in another year than the row's start. Thus a
// newcomer entered on 1 January removes the replaced vehicle's row for that year.
void TCalcul::TraiterVehiculesRemplaces() {
  // The rows in the order of the key index TMP_TVTS_CLE.
  std::vector<size_t> ordre(Lignes.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  const auto cle = [&](size_t i) {
    const TLigneTmp& l = Lignes[i];
    return std::make_tuple(l.Deb, l.Fin, l.Com, l.Sal, l.CO2, l.CV, l.Bi, l.Immat, l.Code);
  };
  // Sorted once, before any end date changes. The order matters, since only the first matching row
  // is corrected; the code settles equal keys.
  std::sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return cle(a) < cle(b); });
  // Deleted rows are only flagged, because erasing them from Lignes would shift the positions held
  // in ordre.
  std::vector<bool> supprimee(Lignes.size(), false);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (size_t ir : ordre) {
    const TLigneTmp& r = Lignes[ir];
    const std::string remp = Trim(r.Remp);
    if (remp.empty() || supprimee[ir]) continue;
    const TDateTime d = r.Deb;
    const TDateTime x = r.DEX - 1;
    std::optional<size_t> q;
    for (size_t iq : ordre)
      if (!supprimee[iq] && Trim(Lignes[iq].Immat) == remp && Lignes[iq].Deb >= d && Lignes[iq].Fin <= r.Fin) {
        q = iq;
        break;
      }
    if (!q) continue;
    TLigneTmp& l = Lignes[*q];
    const bool loue = !Trim(l.Org).empty();
    const TDateTime qs = loue ? l.DebLoc : l.Deb, qe = loue ? l.FinLoc : l.Fin;
    const int32_t c = JoursEntre(qs, x);
    if (AnneeDe(x) == AnneeDe(d)) {
      // Already rounded totals are reduced in proportion to the days: 100 over 365 days, cut to
      // 73, becomes 20. A result of 0 tells the code below to leave that total and its day count
      // as they are.
      const Currency air = (l.NbJour > 0 && c < l.NbJour)
                               ? KELFormater::ArrondiDecimal(ProduitQuotient(l.TarifAirTotal, c, l.NbJour), 2)
                               : Currency();
      const Currency co2 = (l.NbJourCO2 > 0 && c < l.NbJourCO2)
                               ? KELFormater::ArrondiDecimal(ProduitQuotient(l.TarifJourCO2, c, l.NbJourCO2), 2)
                               : Currency();
      // A replaced vehicle that had already left by that day keeps its row unchanged.
      if (qe > x) {
        l.Fin = x;
        if (air != Currency()) {
          l.TarifAirTotal = air;
          l.NbJour = c;
        }
        if (co2 != Currency()) {
          l.TarifJourCO2 = co2;
          l.NbJourCO2 = c;
        }
        if (air != Currency() || co2 != Currency()) l.MontantTotal = air + co2;
        KELBdd::ExecuterSQL(temp, Format("UPDATE TMP_TVTS SET TMP_TVTS_FIN = %s, TMP_TVTS_TARIF_AIR_TOTAL = %s, "
                                         "TMP_TVTS_NB_JOUR = %d, TMP_TVTS_TARIF_JOUR_CO2 = %s, TMP_TVTS_NB_JOUR_CO2 = %d, "
                                         "TMP_TVTS_MONTANT_TOTAL = %s WHERE TMP_TVTS_CODE = %d",
                                         LitDate(l.Fin), LitMontant(l.TarifAirTotal), l.NbJour, LitMontant(l.TarifJourCO2),
                                         l.NbJourCO2, LitMontant(l.MontantTotal), l.Code));
      }
    } else {
      supprimee[*q] = true;
      KELBdd::ExecuterSQL(temp, Format("DELETE FROM TMP_TVTS WHERE TMP_TVTS_CODE = %d", l.Code));
    }
  }
}

}  // namespace

// Each call starts again from an empty table, so the rows of an earlier run do not survive. The
// periods are expected in the form CalculerPeriodesTVTS gives them.
void CalculerTVTS(const TPeriodesTVTS& Periodes) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_TVTS");
  KELBdd::ExecuterSQL(temp, std::string("CREATE TABLE TMP_TVTS (") + ColonnesTMP_TVTS() + ")");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_TVTS (TMP_TVTS_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX TMP_TVTS_CLE ON TMP_TVTS (TMP_TVTS_DEB, TMP_TVTS_FIN, TMP_TVTS_COM, "
                            "TMP_TVTS_SAL, TMP_TVTS_CO2, TMP_TVTS_CV, TMP_TVTS_BI, TMP_TVTS_IMMAT)");
  DataModuleBDDCommun().RafraichirDBTemp();

  const std::vector<TVehicule> vehicules = LireVehicules();
  TCalcul calcul(Periodes);
  {
    // Groups the inserts and updates of all the vehicles into one transaction on the temporary
    // database.
    TTransactionEcriture bloc(temp);
    try {
      for (const TVehicule& v : vehicules)
        if (!v.NonTVS) calcul.Vehicule(v);
    } catch (...) {
      // The rows written so far stay for the screens; the failure reaches the wait window.
      bloc.Valider();
      throw;
    }
    bloc.Valider();
  }
  // Run once every vehicle has its rows, since a replaced vehicle may come after its replacement
  // in TVTS_CODE order. A failure above skips this pass.
  calcul.TraiterVehiculesRemplaces();
}

}  // namespace kel

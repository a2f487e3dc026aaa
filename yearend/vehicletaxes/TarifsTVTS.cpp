/*
 * Loads and saves the yearly tariffs, picks the rate that applies to a vehicle and words the
 * captions of the scales. LireTarifTVTS fills a TTarifTVTS with one amount per column, and the
 * Tarif functions turn a vehicle's characteristics into a column name that they look up through
 * Montant. RecupererAnneeCalcul maps a year to its scale, and both the CO2 computation and the CO2
 * captions branch on that value. The remaining functions maintain the tables PARAM_TARIF_TVTS and
 * PARAM_TARIF_WLTP, which are linked by the vintage number, and fill in missing pollutant classes
 * in TVTS.
 */
#include "yearend/vehicletaxes/TarifsTVTS.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"

namespace kel {

using namespace tvts;

// Each entry is the first whole value of a band, so a band runs from its entry to the next entry
// minus 1: here 21 to 60, then 61 to 100, and the last is open from 251. A value below the first
// entry is not taxed. The order must stay ascending, since the searches stop at the first entry
// above the value.
const TSeuilsTVTS SeuilsCO2Avant2018 = {21, 61, 101, 121, 141, 161, 201, 251};
const TSeuilsTVTS SeuilsCO2Depuis2018 = {21, 61, 101, 121, 141, 161, 201, 251};
const TSeuilsTVTS SeuilsCO2Wltp2020 = {21, 51, 121, 151, 171, 191, 231, 271};
const TSeuilsTVTS SeuilsCO2Wltp2024 = {15, 56, 64, 96, 116, 136, 156, 176};
const TSeuilsTVTS SeuilsCO2Nedc2024 = {13, 46, 53, 80, 96, 113, 129, 146};
const TSeuilsTVTS SeuilsCO2Wltp2025 = {10, 51, 59, 91, 111, 131, 151, 171};
const TSeuilsTVTS SeuilsCO2Nedc2025 = {8, 42, 49, 75, 92, 108, 125, 141};
const TSeuilsTVTS SeuilsCO2Wltp2026 = {5, 46, 54, 86, 106, 126, 146, 166};
const TSeuilsTVTS SeuilsCO2Nedc2026 = {4, 38, 45, 71, 88, 104, 121, 137};
// These two tables have seven entries where the earlier CO2 tables have eight, which is why
// TarifCO2 passes 6 instead of 7 for them.
const TSeuilsTVTS SeuilsCO2Wltp2027 = {41, 49, 81, 101, 121, 141, 161};
const TSeuilsTVTS SeuilsCO2Nedc2027 = {34, 41, 67, 84, 100, 117, 133};
// The first value of bands 2 to 5; unlike the CO2 tables, there is no entry for the start of band
// 1.
const TSeuilsTVTS SeuilsKilometres = {15001, 25001, 35001, 45001};
const TSeuilsTVTS SeuilsPoidsEssieu = {12, 16, 20, 27, 33, 38, 39};

// Four limits separate five bands. TarifAir compares with a strict "less than", so a vehicle dated
// exactly on a limit belongs to the later band.
TDatesAirTVTS DatesAir2011() {
  return {EncodeDate(1997, 1, 1), EncodeDate(2001, 1, 1), EncodeDate(2006, 1, 1), EncodeDate(2011, 1, 1)};
}
TDatesAirTVTS DatesAir2015() {
  return {EncodeDate(2001, 1, 1), EncodeDate(2006, 1, 1), EncodeDate(2011, 1, 1), EncodeDate(2015, 1, 1)};
}

// This list drives the loading, the copying to a new vintage and the saving of the amounts. A
// column left out of it is not loaded by LireTarifTVTS, and Montant then throws for it. The vector
// is built once, on the first call.
const std::vector<std::string>& ColonnesMontantTarifTVTS() {
  static const std::vector<std::string> colonnes = [] {
    std::vector<std::string> c;
    for (int i = 1; i <= 8; ++i) c.push_back(Format("TARIF_BAR1_%d", i));
    for (int i = 1; i <= 5; ++i) c.push_back(Format("TARIF_BAR2_%d", i));
    for (int i = 1; i <= 5; ++i) c.push_back(Format("TARIF_BAR3_%d", i));
    for (int i = 1; i <= 5; ++i) {
      c.push_back(Format("TARIF_BAR4_%dE", i));
      c.push_back(Format("TARIF_BAR4_%dD", i));
    }
    for (int i = 1; i <= 13; ++i) c.push_back(Format("TARIF_BAR5_%d", i));
    for (int i = 1; i <= 13; ++i) c.push_back(Format("TARIF_BAR5_%dS", i));
    return c;
  }();
  return colonnes;
}

// An unknown column throws instead of giving 0, so a wrongly built name cannot pass for a zero
// tariff.
Currency TTarifTVTS::Montant(const std::string& Colonne) const {
  const auto m = Montants.find(Colonne);
  if (m == Montants.end()) throw EGestion(Format("Le champ \"%s\" n'existe pas dans la table des tarifs !", Colonne));
  return m->second;
}

bool LireTarifTVTS(int32_t Millesime, TTarifTVTS& Tarif) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT * FROM PARAM_TARIF_TVTS WHERE TARIF_MIL = %d", Millesime));
  // Without a row the caller's Tarif is left untouched; it is reset only once the vintage is known
  // to exist.
  if (q->Eof()) return false;
  Tarif = TTarifTVTS();
  Tarif.Millesime = q->FieldByName("TARIF_MIL").AsInteger();
  Tarif.PeriodeDebut = q->FieldByName("TARIF_PER_DEB").IsNull() ? 0 : q->FieldByName("TARIF_PER_DEB").AsInteger();
  Tarif.PeriodeFin = q->FieldByName("TARIF_PER_FIN").IsNull() ? 0 : q->FieldByName("TARIF_PER_FIN").AsInteger();
  for (const std::string& c : ColonnesMontantTarifTVTS()) {
    const TField& f = q->FieldByName(c);
    // A NULL amount is stored as zero, not skipped, so that Montant finds each listed column after
    // a successful read.
    Tarif.Montants[c] = f.IsNull() ? Currency() : f.AsCurrency();
  }
  return true;
}

bool TarifsTVTSRenseignes() {
  return !KELBdd::CreerRequete("DB_C_REVISION", "SELECT TARIF_MIL FROM PARAM_TARIF_TVTS")->Eof();
}

namespace {

Currency Bar1(const TTarifTVTS& T, size_t n) { return T.Montant(Format("TARIF_BAR1_%d", static_cast<int>(n))); }

}  // namespace

// Marginal scale: each gram is charged at the rate of the band it falls in, and the band totals
// are added up. High is the number of bands that have an upper limit; the one after them is open.
// With SeuilsCO2Wltp2024 and 60 g, band 1 covers 15 to 55, so 41 grams at rate 1, and band 2 takes
// the last 5 grams at rate 2.
Currency TarifProgressifCO2(const TTarifTVTS& T, int32_t CO2, const TSeuilsTVTS& Seuils, int32_t High) {
  if (Seuils.empty() || CO2 < Seuils[0]) return Currency();
  Currency total;
  // Starting one below the first threshold makes haut - bas count that threshold's own gram: a CO2
  // of exactly Seuils[0] is charged for 1 gram.
  int32_t bas = Seuils[0] - 1;
  for (int32_t n = 1; n <= High + 1; ++n) {
    int32_t haut = CO2;
    bool derniere = true;
    // The band is closed at its upper limit only if the CO2 goes beyond it; otherwise haut stays
    // at the CO2 value and this is the last band.
    if (n <= High && static_cast<size_t>(n) < Seuils.size() && Seuils[n] - 1 < CO2) {
      haut = Seuils[n] - 1;
      derniere = false;
    }
    total += ProduitQuotient(Bar1(T, n), haut - bas, 1);
    bas = haut;
    if (derniere) break;
  }
  return total;
}

// From tbc2024 on the tables are chosen here from WLTP and the Seuils argument is ignored. The
// older scales leave the switch and return a single rate for the whole band: with
// SeuilsCO2Depuis2018, 130 g is below 141 and gives TARIF_BAR1_4.
Currency TarifCO2(const TTarifTVTS& T, int32_t CO2, const TSeuilsTVTS& Seuils, bool WLTP, TBaremeCalculCO2TVTS Bareme) {
  switch (Bareme) {
    case tbc2024: return TarifProgressifCO2(T, CO2, WLTP ? SeuilsCO2Wltp2024 : SeuilsCO2Nedc2024, 7);
    case tbc2025: return TarifProgressifCO2(T, CO2, WLTP ? SeuilsCO2Wltp2025 : SeuilsCO2Nedc2025, 7);
    case tbc2026: return TarifProgressifCO2(T, CO2, WLTP ? SeuilsCO2Wltp2026 : SeuilsCO2Nedc2026, 7);
    case tbcAPartir2027: return TarifProgressifCO2(T, CO2, WLTP ? SeuilsCO2Wltp2027 : SeuilsCO2Nedc2027, 6);
    case tbc2020:
    case tbc2023: break;
  }
  // The search below reads entries 1 to 7, so a shorter table gives zero instead of an access out
  // of range.
  if (Seuils.size() < 8 || CO2 < Seuils[0]) return Currency();
  for (size_t n = 1; n < 8; ++n)
    if (CO2 < Seuils[n]) return Bar1(T, n);
  return Bar1(T, 8);
}

// Under tbc2020 the column of the band is the complete tariff. Under the other scales each column
// is a supplement added to those of the lower bands. For 8 CV the first case gives TARIF_BAR3_3
// alone, the second the sum of columns 1, 2 and 3.
Currency TarifPuissance(const TTarifTVTS& T, int32_t CV, TBaremeCalculCO2TVTS Bareme) {
  if (Bareme == tbc2020) {
    if (CV < 4) return T.Montant("TARIF_BAR3_1");
    if (CV < 7) return T.Montant("TARIF_BAR3_2");
    if (CV < 11) return T.Montant("TARIF_BAR3_3");
    if (CV < 16) return T.Montant("TARIF_BAR3_4");
    return T.Montant("TARIF_BAR3_5");
  }
  Currency r = T.Montant("TARIF_BAR3_1");
  if (CV >= 4) r += T.Montant("TARIF_BAR3_2");
  if (CV >= 7) r += T.Montant("TARIF_BAR3_3");
  if (CV >= 11) r += T.Montant("TARIF_BAR3_4");
  if (CV >= 16) r += T.Montant("TARIF_BAR3_5");
  return r;
}

Currency TarifAir(const TTarifTVTS& T, const std::string& Energie, const TDatesAirTVTS& Dates, const std::string& Classe,
                  TBaremeCalculCO2TVTS Bareme, TDateTime DCI) {
  // The comparison relies on the enumerators being declared in chronological order. From this
  // scale on only the class matters: energy, dates and DCI are ignored, and the first three "E"
  // columns hold the tariffs of classes E, 1 and A. Another class gives zero.
  if (Bareme >= tbc2024) {
    if (Classe == "E") return T.Montant("TARIF_BAR4_1E");
    if (Classe == "1") return T.Montant("TARIF_BAR4_2E");
    if (Classe == "A") return T.Montant("TARIF_BAR4_3E");
    return Currency();
  }
  if (Energie != "E" && Energie != "D") return Currency();
  // Band 5 is the default, for a date on or after the last limit. With DatesAir2015, a diesel "D"
  // dated 10/05/2008 is first below the limit of 2011, so it takes TARIF_BAR4_3D. A DCI of 0 falls
  // in band 1.
  int bande = 5;
  for (int i = 0; i < 4; ++i)
    if (DCI < Dates[i]) {
      bande = i + 1;
      break;
    }
  return T.Montant(Format("TARIF_BAR4_%d%s", bande, Energie));
}

// Finds one of thirteen bands from the kind, the axles and the weight; 0 means no tax. The axle
// texts must match exactly. For kind I, a text other than "4 et plus" or "3" counts as the first
// band from 12 t, and kind III looks at the weight alone. Kind II with "2" axles and 34 t gives
// band 10, read from TARIF_BAR5_10, or TARIF_BAR5_10S with the suspension flag.
Currency TarifEssieu(const TTarifTVTS& T, const std::string& Genre, const std::string& Essieux, double Poids,
                     bool Suspension) {
  int bande = 0;
  if (Genre == "I") {
    if (Essieux == "4 et plus") bande = Poids >= 27 ? 4 : Poids >= 12 ? 3 : 0;
    else if (Poids >= 12) bande = Essieux == "3" ? 2 : 1;
  } else if (Genre == "III") {
    if (Poids >= 16) bande = 5;
  } else if (Genre == "II") {
    if (Essieux == "1") bande = Poids >= 20 ? 7 : Poids >= 12 ? 6 : 0;
    else if (Essieux == "2") bande = Poids >= 39 ? 11 : Poids >= 33 ? 10 : Poids >= 27 ? 9 : Poids >= 12 ? 8 : 0;
    else if (Essieux == "3 et plus") bande = Poids >= 38 ? 13 : Poids >= 12 ? 12 : 0;
  }
  if (bande == 0) return Currency();
  return T.Montant(Format("TARIF_BAR5_%d%s", bande, Suspension ? "S" : ""));
}

// 15000 km is still in band 1 and 15001 in band 2; from 45001 the loop finds nothing and band 5
// applies.
Currency CoefficientKilometres(const TTarifTVTS& T, int32_t Kms) {
  for (size_t i = 0; i < SeuilsKilometres.size(); ++i)
    if (Kms < SeuilsKilometres[i]) return T.Montant(Format("TARIF_BAR2_%d", static_cast<int>(i + 1)));
  return T.Montant("TARIF_BAR2_5");
}

TBaremeCalculCO2TVTS RecupererAnneeCalcul(int32_t Annee) {
  // Years before 2020 share this scale as well; what changes among them is the threshold table
  // handed to TarifCO2.
  if (Annee <= 2023) return tbc2020;
  if (Annee == 2024) return tbc2024;
  if (Annee == 2025) return tbc2025;
  if (Annee == 2026) return tbc2026;
  return tbcAPartir2027;
}

int32_t CalculerAbattementCO2Super(int32_t TauxCo2) {
  // Above 250 there is no reduction at all, so the result jumps: 250 becomes 150 but 251 stays
  // 251.
  if (TauxCo2 > 250) return TauxCo2;
  const int64_t r = KELFormater::Arrondi(TauxCo2 - TauxCo2 * 0.4);
  return r < 0 ? 0 : static_cast<int32_t>(r);
}

int32_t CalculerAbattementCV(int32_t CV) {
  // Same shape for the horsepower: 12 becomes 10, 13 stays 13, and 1 becomes 0 rather than
  // negative.
  if (CV > 12) return CV;
  return CV - 2 < 0 ? 0 : CV - 2;
}

// Fills a vintage from the closest earlier one. RowDejaInsere tells whether the row already exists
// and so chooses between UPDATE and INSERT. The result concerns only the row of PARAM_TARIF_TVTS:
// it is false when no earlier vintage exists, even if WLTP rows were copied.
bool AjoutNewTarif(int32_t Millesime, bool RowDejaInsere) {
  bool ecrit = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_REVISION", Format("SELECT * FROM PARAM_TARIF_TVTS WHERE TARIF_MIL < %d ORDER BY TARIF_MIL DESC", Millesime));
    if (!q->Eof()) {
      const int32_t m = q->FieldByName("TARIF_MIL").AsInteger();
      const auto annee = [&](const char* Champ) {
        // The period years move by the gap between the two vintages: copying 2025 into 2027 turns
        // 2025 into 2027 and 2026 into 2028. A NULL year stays NULL.
        const TField& f = q->FieldByName(Champ);
        return f.IsNull() ? std::string("NULL") : std::to_string(f.AsInteger() + (Millesime - m));
      };
      std::vector<std::pair<std::string, std::string>> valeurs = {{"TARIF_PER_DEB", annee("TARIF_PER_DEB")},
                                                                  {"TARIF_PER_FIN", annee("TARIF_PER_FIN")}};
      for (const std::string& c : ColonnesMontantTarifTVTS()) {
        // The axle tariffs are not carried over: an UPDATE leaves those columns as they are and an
        // INSERT does not mention them.
        if (c.rfind("TARIF_BAR5_", 0) == 0) continue;
        const TField& f = q->FieldByName(c);
        valeurs.emplace_back(c, f.IsNull() ? std::string("NULL") : LitMontant(f.AsCurrency()));
      }
      std::string sql;
      if (RowDejaInsere) {
        for (const auto& [c, v] : valeurs) sql += (sql.empty() ? "" : ", ") + c + " = " + v;
        sql = Format("UPDATE PARAM_TARIF_TVTS SET %s WHERE TARIF_MIL = %d", sql, Millesime);
      } else {
        std::string colonnes = "TARIF_MIL", litteraux = std::to_string(Millesime);
        for (const auto& [c, v] : valeurs) {
          colonnes += ", " + c;
          litteraux += ", " + v;
        }
        sql = "INSERT INTO PARAM_TARIF_TVTS (" + colonnes + ") VALUES (" + litteraux + ")";
      }
      KELBdd::ExecuterSQL("DB_C_REVISION", sql);
      ecrit = true;
    }
  }
  // A vintage that already has its WLTP rows keeps them: a year that no earlier vintage can fill comes back here on
  // every computation, and its rows would be copied again each time.
  const bool wltpPresents =
      !KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT WLTP_MIL FROM PARAM_TARIF_WLTP WHERE WLTP_MIL = %d", Millesime))->Eof();
  // WLTP rows are copied only for vintages from 2022 on.
  if (Millesime > 2021 && !wltpPresents) {
    std::unique_ptr<TKELQuery> w = KELBdd::CreerRequete(
        "DB_C_REVISION",
        Format("SELECT WLTP_MIL FROM PARAM_TARIF_WLTP WHERE WLTP_MIL < %d ORDER BY WLTP_MIL DESC", Millesime));
    if (!w->Eof()) {
      // The descending sort puts the closest earlier vintage first. Only that one is copied,
      // because taking all earlier rows would give the same rate several tariffs.
      const int32_t mw = w->FieldByName("WLTP_MIL").AsInteger();
      std::unique_ptr<TKELQuery> lignes =
          KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT * FROM PARAM_TARIF_WLTP WHERE WLTP_MIL = %d", mw));
      for (; !lignes->Eof(); lignes->Next()) {
        const TField& taux = lignes->FieldByName("WLTP_TAUX");
        const TField& tarif = lignes->FieldByName("WLTP_TARIF");
        KELBdd::ExecuterSQL("DB_C_REVISION",
                            Format("INSERT INTO PARAM_TARIF_WLTP (WLTP_MIL, WLTP_TAUX, WLTP_TARIF) VALUES (%d, %s, %s)",
                                   Millesime, taux.IsNull() ? std::string("NULL") : std::to_string(taux.AsInteger()),
                                   tarif.IsNull() ? std::string("NULL") : LitMontant(tarif.AsCurrency())));
      }
    }
  }
  return ecrit;
}

// Returns the message for the first zero amount, or an empty text when the scales are filled in.
// Not required are the eighth CO2 rate, which the seven-rate scale from 2027 does not use, the
// first kilometre coefficient, and the air and axle tariffs.
std::string VerifierBaremes(const TTarifTVTS& T) {
  for (int n = 1; n <= 7; ++n)
    if (T.Montant(Format("TARIF_BAR1_%d", n)) == Currency()) return "Un paramètre du barème 1 n'est pas renseigné !";
  for (int n = 2; n <= 5; ++n)
    if (T.Montant(Format("TARIF_BAR2_%d", n)) == Currency()) return "Un paramètre du barème 2 n'est pas renseigné !";
  for (int n = 1; n <= 5; ++n)
    if (T.Montant(Format("TARIF_BAR3_%d", n)) == Currency()) return "Un paramètre du barème 3 n'est pas renseigné !";
  return std::string();
}

// A null Colonnes saves all the amounts, otherwise only the named ones; the period years are
// written in both cases. The check covers T as a whole, so T must hold the amounts of scales 1 to
// 3 even when few columns are saved.
void EnregistrerTarifTVTS(const TTarifTVTS& T, const std::set<std::string>* Colonnes) {
  const std::string message = VerifierBaremes(T);
  if (!message.empty()) throw EGestion(message);
  if (T.Millesime < 1 || T.Millesime > 9999) throw EGestion("Le millésime doit être compris entre 1 et 9999 !");
  // The assignments are built before the INSERT below, so a column absent from T throws before an
  // empty vintage row has been created.
  std::string sets = Format("TARIF_PER_DEB = %d, TARIF_PER_FIN = %d", T.PeriodeDebut, T.PeriodeFin);
  for (const std::string& c : ColonnesMontantTarifTVTS())
    if (Colonnes == nullptr || Colonnes->count(c) > 0) sets += ", " + c + " = " + LitMontant(T.Montant(c));
  TTarifTVTS existant;
  // A new vintage is inserted with its number alone; the UPDATE that follows then serves new and
  // existing rows alike.
  if (!LireTarifTVTS(T.Millesime, existant))
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO PARAM_TARIF_TVTS (TARIF_MIL) VALUES (%d)", T.Millesime));
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("UPDATE PARAM_TARIF_TVTS SET %s WHERE TARIF_MIL = %d", sets, T.Millesime));
}

void SupprimerTarifTVTS(int32_t Millesime) {
  // WLTP rows left behind would be found by AjoutNewTarif if the vintage were created again, and
  // it would then keep them instead of copying fresh ones.
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("DELETE FROM PARAM_TARIF_WLTP WHERE WLTP_MIL = %d", Millesime));
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("DELETE FROM PARAM_TARIF_TVTS WHERE TARIF_MIL = %d", Millesime));
}

void CorrigerDebutPeriodes() {
  std::vector<int32_t> millesimes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_REVISION", "SELECT TARIF_MIL, TARIF_PER_DEB FROM PARAM_TARIF_TVTS WHERE TARIF_MIL > 2017");
    for (; !q->Eof(); q->Next()) {
      const TField& deb = q->FieldByName("TARIF_PER_DEB");
      const int32_t m = q->FieldByName("TARIF_MIL").AsInteger();
      // A start year that is missing or earlier than the vintage is replaced by the vintage
      // itself; a later one is kept. The vintages are collected first so that the query is closed
      // before the table is updated. A second run finds nothing left to change.
      if (deb.IsNull() || deb.AsInteger() < m) millesimes.push_back(m);
    }
  }
  for (int32_t m : millesimes)
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("UPDATE PARAM_TARIF_TVTS SET TARIF_PER_DEB = %d WHERE TARIF_MIL = %d", m, m));
}

std::vector<std::pair<int32_t, Currency>> TarifsWltp(int32_t Millesime) {
  std::vector<std::pair<int32_t, Currency>> r;
  // Sorted by rate, so the pairs come back in ascending CO2 order; a NULL rate or tariff reads as
  // 0.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION", Format("SELECT WLTP_TAUX, WLTP_TARIF FROM PARAM_TARIF_WLTP WHERE WLTP_MIL = %d ORDER BY WLTP_MIL, WLTP_TAUX", Millesime));
  for (; !q->Eof(); q->Next())
    r.emplace_back(q->FieldByName("WLTP_TAUX").IsNull() ? 0 : q->FieldByName("WLTP_TAUX").AsInteger(),
                   q->FieldByName("WLTP_TARIF").IsNull() ? Currency() : q->FieldByName("WLTP_TARIF").AsCurrency());
  return r;
}

// Only changes a tariff that exists: false means there is no row for this vintage and rate, and
// none is created. An empty text is stored as 0, and a text that is not a whole number throws
// before the database is touched.
bool EcrireTarifWltp(int32_t Millesime, int32_t Taux, const std::string& Texte) {
  const std::string t = Trim(Texte);
  int32_t tarif = 0;
  if (!t.empty() && !TryStrToInt(t, tarif))
    throw EGestion(Format("\"%s\" n'est pas une valeur entière correcte !", t));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION", Format("SELECT WLTP_TAUX FROM PARAM_TARIF_WLTP WHERE WLTP_MIL = %d AND WLTP_TAUX = %d", Millesime, Taux));
  if (q->Eof()) return false;
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("UPDATE PARAM_TARIF_WLTP SET WLTP_TARIF = %d WHERE WLTP_MIL = %d AND WLTP_TAUX = %d",
                                              tarif, Millesime, Taux));
  return true;
}

// Gives a class to the passenger vehicles that have none; goods vehicles and classes already
// entered are left alone. The new classes are gathered first, then written together after the
// reading query has been closed.
void CompleterClassesPolluants() {
  struct TVehicule {
    int32_t Code;
    std::string Classe;
  };
  std::vector<TVehicule> classes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TVTS_CODE, TVTS_MARCHANDISE, TVTS_CLASSE, TVTS_DATE_PREMIER, TVTS_ENERGIE, TVTS_CO2, "
                         "TVTS_WLTP, TVTS_BICARBURANT FROM TVTS ORDER BY TVTS_CODE");
    const TDateTime d2011 = EncodeDate(2011, 1, 1);
    for (; !q->Eof(); q->Next()) {
      if (!q->FieldByName("TVTS_MARCHANDISE").IsNull() && q->FieldByName("TVTS_MARCHANDISE").AsBoolean()) continue;
      if (!Trim(q->FieldByName("TVTS_CLASSE").AsString()).empty()) continue;
      const TDateTime dci = q->FieldByName("TVTS_DATE_PREMIER").IsNull() ? 0 : q->FieldByName("TVTS_DATE_PREMIER").AsDateTime();
      const std::string energie = Trim(q->FieldByName("TVTS_ENERGIE").AsString());
      const int32_t co2 = q->FieldByName("TVTS_CO2").IsNull() ? 0 : q->FieldByName("TVTS_CO2").AsInteger();
      const bool wltp = !q->FieldByName("TVTS_WLTP").IsNull() && q->FieldByName("TVTS_WLTP").AsBoolean();
      const bool bi = !q->FieldByName("TVTS_BICARBURANT").IsNull() && q->FieldByName("TVTS_BICARBURANT").AsBoolean();
      // "A" is the fallback. A bi-fuel vehicle of energy "A" gets "E" up to 120 g under WLTP but
      // only up to 100 g otherwise, so 110 g gives "E" or "A" depending on that flag. A missing
      // CO2 counts as 0 and passes both limits.
      std::string classe = "A";
      if (dci >= d2011 && energie == "E") classe = "1";
      else if (energie == "A" && co2 <= 120 && wltp && bi) classe = "E";
      else if (energie == "A" && co2 <= 100 && bi) classe = "E";
      classes.push_back({q->FieldByName("TVTS_CODE").AsInteger(), classe});
    }
  }
  // No transaction is opened when there is nothing to write.
  if (classes.empty()) return;
  TTransactionEcriture bloc(BaseAlias("DB_D_REVISION"));
  for (const TVehicule& v : classes)
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE TVTS SET TVTS_CLASSE = %s WHERE TVTS_CODE = %d", Lit(v.Classe), v.Code));
  bloc.Valider();
}

// ---- Captions ----

namespace {

std::string Entre(int32_t Bas, int32_t Haut) {
  return Format("Supérieur à %d et inférieur ou égal à %d", Bas, Haut);
}

// Band captions of a band-rate table: "Supérieur à S1−1 et inférieur ou égal à S2−1" .. "Supérieur à S8−1".
TLibellesCO2TVTS LibellesBandes(const TSeuilsTVTS& S) {
  // SeuilsCO2Depuis2018 gives "Supérieur à 20 et inférieur ou égal à 60" first and "Supérieur à
  // 250" last. S must not be empty, as its last entry is read unconditionally.
  TLibellesCO2TVTS l;
  for (size_t n = 0; n + 1 < S.size(); ++n) l.Bandes[n] = Entre(S[n] - 1, S[n + 1] - 1);
  l.Bandes[S.size() - 1] = Format("Supérieur à %d", S.back() - 1);
  return l;
}

// Marginal scale: the fixed first band below S1, then one caption per rate from S1.
TLibellesCO2TVTS LibellesProgressifs(const TSeuilsTVTS& S) {
  // SeuilsCO2Wltp2024 gives "Inférieure ou égale à 14", then "De 15 à 55", and ends with "A partir
  // de 176". With the seven entries of 2027 only seven captions are set after the first band.
  TLibellesCO2TVTS l;
  l.PremiereBande = Format("Inférieure ou égale à %d", S[0] - 1);
  for (size_t n = 0; n + 1 < S.size(); ++n) l.Bandes[n] = Format("De %d à %d", S[n], S[n + 1] - 1);
  l.Bandes[S.size() - 1] = Format("A partir de %d", S.back());
  return l;
}

// Repeats the table choice made in TarifCO2; a new scale has to be added in both places or the
// captions will no longer describe the computation. The default branch is meant for 2027 onwards,
// and both callers handle tbc2020 before coming here.
const TSeuilsTVTS& SeuilsProgressifs(TBaremeCalculCO2TVTS B, bool WLTP) {
  switch (B) {
    case tbc2024: return WLTP ? SeuilsCO2Wltp2024 : SeuilsCO2Nedc2024;
    case tbc2025: return WLTP ? SeuilsCO2Wltp2025 : SeuilsCO2Nedc2025;
    case tbc2026: return WLTP ? SeuilsCO2Wltp2026 : SeuilsCO2Nedc2026;
    default: return WLTP ? SeuilsCO2Wltp2027 : SeuilsCO2Nedc2027;
  }
}

}  // namespace

TLibellesCO2TVTS LibellesBaremeCO2(int32_t Millesime) {
  const TBaremeCalculCO2TVTS b = RecupererAnneeCalcul(Millesime);
  // Vintages up to 2023 are worded as bands, later ones as a marginal scale, in line with the two
  // ways TarifCO2 computes.
  if (b != tbc2020) return LibellesProgressifs(SeuilsProgressifs(b, false));
  // Before 2018 the computation applies the eight bands of SeuilsCO2Avant2018 from 21 g/km: the captions say so.
  return LibellesBandes(Millesime < 2018 ? SeuilsCO2Avant2018 : SeuilsCO2Depuis2018);
}

TLibellesCO2TVTS LibellesBaremeWltp(int32_t Millesime) {
  const TBaremeCalculCO2TVTS b = RecupererAnneeCalcul(Millesime);
  if (b != tbc2020) return LibellesProgressifs(SeuilsProgressifs(b, true));
  TLibellesCO2TVTS l;
  l.Bandes = {Entre(20, 50),  Entre(50, 120),  Entre(120, 150), Entre(150, 170),
              Entre(170, 190), Entre(190, 230), Entre(230, 250), "Supérieur à 250"};
  return l;
}

std::array<std::string, 5> LibellesBaremeKilometres() {
  return {"Inférieur à 15 000", "Supérieur à 15 000 et inférieur ou égal à 25 000",
          "Supérieur à 25 000 et inférieur ou égal à 35 000", "Supérieur à 35 000 et inférieur ou égal à 45 000",
          "Supérieur à 45 000"};
}

std::array<std::string, 5> LibellesBaremePuissance(int32_t Millesime) {
  if (Millesime < 2012)
    return {"Inférieure ou égale à 4", "De 5 à 7", "De 8 à 11", "De 12 à 16", "Supérieure à 16"};
  // These captions follow the limits 4, 7, 11 and 16 tested in TarifPuissance: "De 4 à 6" stands
  // for CV >= 4 and CV < 7.
  return {"Inférieure ou égale à 3", "De 4 à 6", "De 7 à 10", "De 11 à 15", "Supérieure à 15"};
}

std::array<std::string, 5> LibellesBaremeAir(int32_t Millesime) {
  // The first set of captions matches the limits of DatesAir2011 and the second those of
  // DatesAir2015. They are fixed texts, so a change of dates there must be repeated here.
  if (Millesime < 2018)
    return {"Inférieure ou égale à 1996", "De 1997 à 2000", "De 2001 à 2005", "De 2006 à 2010", "À compter de 2011"};
  return {"Jusqu'au 31 décembre 2000", "De 2001 à 2005", "De 2006 à 2010", "De 2011 à 2014", "À compter de 2015"};
}

std::pair<std::string, std::string> LibellesPeriodeMillesime(int32_t Millesime) {
  if (Millesime <= 2016) return {"Soit pour la période du 1er Octobre", "au 30 Septembre"};
  // 2017 is the vintage between the two calendars: it opens in October like the earlier ones and
  // closes in December like the later ones.
  if (Millesime == 2017) return {"Soit pour la période du 1er Octobre", "au 31 Décembre"};
  return {"Soit pour la période du 1er Janvier", "au 31 Décembre"};
}

}  // namespace kel

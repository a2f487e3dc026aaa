/*
 * Computes the vehicle taxes of the open dossier and turns them into the entry "ORI_RTVT" and a
 * set of extra-accounting amounts. The periods and the amounts typed by hand are stored in
 * TVTS_CALCULE, the computed rows are summed from TMP_TVTS, and what is already booked comes from
 * the account analysis kept under the reference. The order matters: periods saved, taxes computed,
 * account analysis prepared, and only then the amounts to book, where a typed amount replaces the
 * computed one. Generating the extra-accounting amounts recomputes TMP_TVTS for other periods, so
 * the usual state is restored on the way out.
 */
#include "yearend/vehicletaxes/AssistantTVTS.h"

#include <map>
#include <memory>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"

namespace kel {

using namespace tvts;

namespace {

// One key for three uses: the reference of the entry, the search for an earlier entry, and the
// account analysis filled by PreparerAnalyseComptesChargeTVTS. Changing it would cut the code off
// from the entries already booked.
const char* const ReferenceTVTS = "ORI_RTVT";

// Decides both how a column is read and how its literal is written, so the Lire and Lit helpers
// below must keep relying on the same test.
bool EstTexte(const TField& F) {
  return F.DataType() == ftString || F.DataType() == ftWideString || F.DataType() == ftMemo ||
         F.DataType() == ftFixedChar;
}

// A value of TVTS_CALCULE, whose columns hold numbers or texts depending on the file's layout.
std::optional<Currency> LireMontant(const TField& F) {
  // No value means "nothing typed", which is not the same as zero: a stored 0 replaces the
  // computed amount. Empty or unreadable text also counts as nothing typed.
  if (F.IsNull()) return std::nullopt;
  if (!EstTexte(F)) return F.AsCurrency();
  std::string t = Trim(F.AsString());
  if (t.empty()) return std::nullopt;
  // "1 234.50" becomes "1234,50", the form given to TryStrToCurr.
  t = StringReplace(StringReplace(t, " ", "", rfReplaceAll), ".", ",", rfReplaceAll);
  Currency c;
  if (!TryStrToCurr(t, c)) return std::nullopt;
  return c;
}
// 0 stands for an absent date, whether the column is NULL, holds a number below 1 or holds an
// empty or unreadable text.
TDateTime LireDate(const TField& F) {
  if (F.IsNull()) return 0;
  if (!EstTexte(F)) return F.AsFloat() < 1 ? 0 : F.AsFloat();
  const std::string t = Trim(F.AsString());
  TDateTime d = 0;
  if (t.empty()) return 0;
  if (TryStrToDate(t, d)) return d;
  double n = 0;
  // A text that is not a date may still be a serial day number with either decimal sign. The "0"
  // written by LitDateColonne ends here and comes back as 0.
  return TryStrToFloat(StringReplace(t, ".", ",", rfReplaceAll), n) && n >= 1 ? n : 0;
}
std::string LitMontantColonne(const TField& F, const std::optional<Currency>& M) {
  if (!M) return "NULL";
  return EstTexte(F) ? Lit(CurrToStr(*M)) : LitMontant(*M);
}
// An absent date is written as 0 or "0" according to the column type, not as NULL; LireDate reads
// both back as 0.
std::string LitDateColonne(const TField& F, TDateTime D) {
  if (EstTexte(F)) return D == 0 ? Lit("0") : Lit(DateToStr(D));
  return LitReel(D);
}

// The same index means the same period in these four arrays. The ES columns hold the typed amounts
// of the axle tax, the plain MOD ones those of the passenger vehicle tax.
const char* const ColonnesDeb[3] = {"TVTS_CAL_DEB1", "TVTS_CAL_DEB2", "TVTS_CAL_DEB3"};
const char* const ColonnesFin[3] = {"TVTS_CAL_FIN1", "TVTS_CAL_FIN2", "TVTS_CAL_FIN3"};
const char* const ColonnesMod[3] = {"TVTS_CAL_MOD1", "TVTS_CAL_MOD2", "TVTS_CAL_MOD3"};
const char* const ColonnesEsMod[3] = {"TVTS_CAL_ES_MOD1", "TVTS_CAL_ES_MOD2", "TVTS_CAL_ES_MOD3"};

// The table is used as a single row: readers take the first one and the updates have no WHERE.
// Writers also need this query for its column types, even when it returns no row.
std::unique_ptr<TKELQuery> RequeteCalcule() {
  return KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TVTS_CALCULE");
}

// Counts a row only if it lies wholly within the period, bounds included: for January to June, a
// row running from January to December is left out. Condition is pasted into the SQL as it stands.
Currency Somme(const std::string& Condition, TDateTime Debut, TDateTime Fin) {
  // An absent period (no end) holds no row.
  if (Fin == 0) return Currency();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT SUM(TMP_TVTS_MONTANT_TOTAL) AS TOTAL FROM TMP_TVTS WHERE TMP_TVTS_DEB >= %s AND TMP_TVTS_FIN <= %s AND %s",
             LitDate(Debut), LitDate(Fin), Condition));
  // A SUM over no rows still returns one row, holding NULL, hence the second test.
  if (q->Eof() || q->FieldByName("TOTAL").IsNull()) return Currency();
  return Currency::DepuisDouble(q->FieldByName("TOTAL").AsFloat());
}

TFiltreCabinet FiltreTVTS() { return {"TVTS_UTIL_NPC", DossierSousNPC(), true}; }

}  // namespace

TCalculeTVTS LireCalculeTVTS() {
  TCalculeTVTS c;
  std::unique_ptr<TKELQuery> q = RequeteCalcule();
  if (q->Eof()) return c;
  for (int i = 0; i < 3; ++i) {
    c.Deb[i] = LireDate(q->FieldByName(ColonnesDeb[i]));
    c.Fin[i] = LireDate(q->FieldByName(ColonnesFin[i]));
    c.Mod[i] = LireMontant(q->FieldByName(ColonnesMod[i]));
    c.EsMod[i] = LireMontant(q->FieldByName(ColonnesEsMod[i]));
  }
  c.ModDeja = LireMontant(q->FieldByName("TVTS_CAL_MODDEJA"));
  c.EsModDeja = LireMontant(q->FieldByName("TVTS_CAL_ES_MODDEJA"));
  return c;
}

// Writes all eight amounts at once, so the caller must pass a complete structure: an amount left
// without value is erased in the table. The dates in C are ignored.
void EcrireMontantsManuelsTVTS(const TCalculeTVTS& C) {
  std::unique_ptr<TKELQuery> q = RequeteCalcule();
  std::string sets;
  const auto ajouter = [&](const char* Col, const std::optional<Currency>& M) {
    sets += std::string(sets.empty() ? "" : ", ") + Col + " = " + LitMontantColonne(q->FieldByName(Col), M);
  };
  for (int i = 0; i < 3; ++i) ajouter(ColonnesMod[i], C.Mod[i]);
  ajouter("TVTS_CAL_MODDEJA", C.ModDeja);
  for (int i = 0; i < 3; ++i) ajouter(ColonnesEsMod[i], C.EsMod[i]);
  ajouter("TVTS_CAL_ES_MODDEJA", C.EsModDeja);
  // The UPDATE below would touch nothing in an empty table, so a blank row is created first.
  if (q->Eof()) {
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS_CALCULE (TVTS_CAL_MOD1) VALUES (NULL)");
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TVTS_CALCULE SET " + sets);
}

// Typed amounts hold only for the periods they were typed for, so a change of any of the six dates
// also clears the amounts named in vider.
void EnregistrerPeriodesTVTS(const TPeriodesTVTS& P) {
  const TDateTime deb[3] = {P.Deb1, P.Deb2, P.Deb3}, fin[3] = {P.Fin1, P.Fin2, P.Fin3};
  std::unique_ptr<TKELQuery> q = RequeteCalcule();
  std::string dates;
  for (int i = 0; i < 3; ++i) {
    dates += std::string(dates.empty() ? "" : ", ") + ColonnesDeb[i] + " = " + LitDateColonne(q->FieldByName(ColonnesDeb[i]), deb[i]);
    dates += std::string(", ") + ColonnesFin[i] + " = " + LitDateColonne(q->FieldByName(ColonnesFin[i]), fin[i]);
  }
  const std::string vider = ", TVTS_CAL_MOD1 = NULL, TVTS_CAL_MOD2 = NULL, TVTS_CAL_MOD3 = NULL, TVTS_CAL_MODDEJA = NULL";
  if (q->Eof()) {
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS_CALCULE (TVTS_CAL_MOD1) VALUES (NULL)");
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TVTS_CALCULE SET " + dates + vider);
    return;
  }
  // With unchanged dates nothing is written. Without this exit, each call of
  // InitialiserPeriodesTVTS would wipe the typed amounts.
  bool egales = true;
  for (int i = 0; i < 3 && egales; ++i)
    egales = LireDate(q->FieldByName(ColonnesDeb[i])) == deb[i] && LireDate(q->FieldByName(ColonnesFin[i])) == fin[i];
  if (egales) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TVTS_CALCULE SET " + dates + vider);
}

// This total and the three after it split TMP_TVTS by the employee flag and the goods flag, so no
// row is counted in two of them.
Currency TotalTaxeEssieuSociete(TDateTime Debut, TDateTime Fin) {
  return Somme("TMP_TVTS_SAL = " + LitBool(false) + " AND TMP_TVTS_MARCHANDISE = " + LitBool(true), Debut, Fin);
}
Currency TotalTaxeEssieuSalarie(TDateTime Debut, TDateTime Fin) {
  return Somme("TMP_TVTS_SAL = " + LitBool(true) + " AND TMP_TVTS_MARCHANDISE = " + LitBool(true), Debut, Fin);
}
Currency TotalTvsSociete(TDateTime Debut, TDateTime Fin) {
  return Somme("TMP_TVTS_SAL = " + LitBool(false) + " AND TMP_TVTS_MARCHANDISE = " + LitBool(false) +
                   " AND TMP_TVTS_EXONERE = " + LitBool(false),
               Debut, Fin);
}
Currency TotalTvsSalarie(TDateTime Debut, TDateTime Fin) {
  return Somme("TMP_TVTS_SAL = " + LitBool(true) + " AND TMP_TVTS_MARCHANDISE = " + LitBool(false) +
                   " AND TMP_TVTS_EXONERE = " + LitBool(false),
               Debut, Fin);
}

// An excess below 1 is dropped: 0.99 over the allowance gives 0, exactly 1 stays 1, and a total
// under the allowance gives 0 rather than a negative amount.
Currency ReliquatSalariesTVTS(Currency TotalSalaries) {
  const Currency c = TotalSalaries - AbattementSalariesTVTS;
  return c < Currency::DepuisEntier(1) ? Currency() : c;
}

// The allowance reduces only the employee share of the passenger vehicle tax, and is deducted from
// the total of the period given; the axle tax is a plain sum.
Currency MontantTaxePeriode(bool Essieu, TDateTime Debut, TDateTime Fin) {
  if (Essieu) return TotalTaxeEssieuSociete(Debut, Fin) + TotalTaxeEssieuSalarie(Debut, Fin);
  return TotalTvsSociete(Debut, Fin) + ReliquatSalariesTVTS(TotalTvsSalarie(Debut, Fin));
}

std::string LireParametreTVTS(const std::string& Colonne) {
  return LireValeurDossierTexte("TVTS_PARAM", Colonne, nullptr, FiltreTVTS());
}
std::string LireParametreCabinetTVTS(const std::string& Colonne) {
  return LireValeurCabinetTexte("TVTS_PARAM", Colonne, nullptr, FiltreTVTS());
}
// Only the root list columns are checked. A list equal to the firm's own, spaces at the ends
// aside, is accepted without a check.
void ControlerParametreTVTS(const std::string& Colonne, const std::string& Valeur) {
  const std::string v = Trim(Valeur);
  if (Colonne.rfind("TVTS_RAC_", 0) == 0 && v != Trim(LireParametreCabinetTVTS(Colonne))) ControlerListeRacines(v, Colonne);
}
void EcrireParametreTVTS(const std::string& Colonne, const std::string& Valeur) {
  // Checked before writing, so an exception from the check leaves the stored value as it was.
  ControlerParametreTVTS(Colonne, Valeur);
  EcrireValeurDossierTexte("TVTS_PARAM", Colonne, Trim(Valeur), FiltreTVTS());
}

// Loads the analysis that DejaComptabiliseTVTS and CalculerMontantsAComptabiliser read under the
// same reference, so it must run before them. The returned lists keep their line breaks; only the
// joined copy is normalised.
TRacinesTVTS PreparerAnalyseComptesChargeTVTS() {
  const auto racines = [](const char* Colonne) {
    std::string r = LireParametreTVTS(Colonne);
    // A trailing NUL character would otherwise end up in the middle of the joined list.
    if (!r.empty() && r.back() == '\0') r.pop_back();
    return r;
  };
  TRacinesTVTS r{racines("TVTS_RAC_CHARGE"), racines("TVTS_RAC_CHARGE_MARCHANDISE")};
  std::string liste = r.Tourisme + ";" + r.Marchandises;
  // "\r\n" is replaced first so that one line end gives one separator: "6351\r\n6352" becomes
  // "6351;6352" and not "6351;;6352".
  liste = StringReplace(StringReplace(StringReplace(liste, "\r\n", ";", rfReplaceAll), "\n", ";", rfReplaceAll), "\r", ";", rfReplaceAll);
  MAJEntrerTable(ReferenceTVTS, liste);
  return r;
}

// Missing tariffs only cause a warning; the computation runs in either case.
void LancerCalculTVTS(const TPeriodesTVTS& Periodes, bool AvertirTarifs) {
  if (AvertirTarifs && !TarifsTVTSRenseignes())
    AfficherMessage("Paramétrage des tarifs non effectué !", mtWarning, mbOKSeul);
  CalculerTVTS(Periodes);
}

TEtatTVTS InitialiserPeriodesTVTS(bool AvertirTarifs) {
  TEtatTVTS e;
  e.Periodes = PeriodesTVTSDossier();
  // Saved before anything else because CalculerMontantsAComptabiliser takes its dates from
  // TVTS_CALCULE, not from the periods held in memory.
  EnregistrerPeriodesTVTS(e.Periodes);
  LancerCalculTVTS(e.Periodes, AvertirTarifs);
  e.Racines = PreparerAnalyseComptesChargeTVTS();
  return e;
}

Currency DejaComptabiliseTVTS(const std::string& Racines) { return CalculerTotalTmpORI(ReferenceTVTS, "TMP_N", "", Racines); }

// Relies on stored periods, an up-to-date TMP_TVTS and a prepared account analysis. A typed amount
// wins even when it is 0, in which case the sum is not queried at all. RacinesTourisme chooses
// between filtering the booked passenger tax by its roots and passing an empty list; the axle side
// uses its own roots in both cases.
TMontantsTVTS CalculerMontantsAComptabiliser(const TRacinesTVTS& Racines, bool RacinesTourisme) {
  const TCalculeTVTS c = LireCalculeTVTS();
  TMontantsTVTS m;
  for (int i = 0; i < 3; ++i) {
    m.Tourisme[i] = c.Mod[i] ? *c.Mod[i] : MontantTaxePeriode(false, c.Deb[i], c.Fin[i]);
    m.Essieu[i] = c.EsMod[i] ? *c.EsMod[i] : MontantTaxePeriode(true, c.Deb[i], c.Fin[i]);
  }
  m.TourismeDeja = c.ModDeja ? *c.ModDeja : CalculerTotalTmpORI(ReferenceTVTS, "TMP_N", "", RacinesTourisme ? Racines.Tourisme : "");
  m.EssieuDeja = c.EsModDeja ? *c.EsModDeja : CalculerTotalTmpORI(ReferenceTVTS, "TMP_N", "", Racines.Marchandises);
  return m;
}

// Message is set only on refusal. There is nothing to generate when, for both taxes, the three
// periods add up exactly to what is booked, as with 600 + 400 + 0 against 1000; a difference on
// one tax is enough to go on.
bool VerificationPourGenerationAutomatique(const TRacinesTVTS& Racines, std::string& Message) {
  const TMontantsTVTS m = CalculerMontantsAComptabiliser(Racines, false);
  if (DateRevision() == 0) {
    Message = "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
    return false;
  }
  if (Trim(JournalRevision()).empty()) {
    Message = "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";
    return false;
  }
  if (m.Tourisme[0] + m.Tourisme[1] + m.Tourisme[2] - m.TourismeDeja == Currency() &&
      m.Essieu[0] + m.Essieu[1] + m.Essieu[2] - m.EssieuDeja == Currency()) {
    Message = "Il n'y a pas d'écriture à générer !";
    return false;
  }
  return true;
}

// Reads the TMP_TVTS rows that start exactly on DateDebut, so CalculerTVTS must have run just
// before for a period starting that day.
void CreerExtraComptables(TGenererEcritureAssistant& Generateur, int32_t Periode, TDateTime DateDebut) {
  const int32_t annee = AnneeDe(DateDebut);
  const TBaremeCalculCO2TVTS bareme = RecupererAnneeCalcul(annee);
  TTarifTVTS tarif;
  const bool avecTarif = LireTarifTVTS(annee, tarif);
  std::map<std::string, Currency> v;
  for (const char* c : {"TVSVEWLTP", "TVSVEEDC", "TVSVEPF", "TVSVEEH", "TVSVEEXO", "TVSVEEXOEDC"}) v[c] = Currency();
  const Currency un = Currency::DepuisEntier(1);
  Currency co2Sal, co2Soc, polSal, polSoc;
  const TDateTime d2006 = EncodeDate(2006, 1, 1), d2004 = EncodeDate(2004, 6, 1), d2018 = EncodeDate(2018, 1, 1);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      "SELECT * FROM TMP_TVTS WHERE TMP_TVTS_DEB = " + LitDate(DateDebut) + " ORDER BY TMP_TVTS_CODE");
  for (; !q->Eof(); q->Next()) {
    // These readers turn NULL into false, 0 or a zero amount, so an incomplete row does not stop
    // the loop. A missing date therefore comes before every date limit below.
    const auto b = [&](const char* C) { return !q->FieldByName(C).IsNull() && q->FieldByName(C).AsBoolean(); };
    const auto d = [&](const char* C) { return q->FieldByName(C).IsNull() ? 0.0 : q->FieldByName(C).AsDateTime(); };
    const auto n = [&](const char* C) { return q->FieldByName(C).IsNull() ? 0 : q->FieldByName(C).AsInteger(); };
    const auto m = [&](const char* C) {
      return q->FieldByName(C).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(C).AsFloat());
    };
    const bool exonere = b("TMP_TVTS_EXONERE");
    // Goods vehicles feed only the TEVE, TERR and TEMT codes and leave the loop turn here; the
    // passenger vehicle counts below never see them.
    if (b("TMP_TVTS_MARCHANDISE")) {
      if (exonere) continue;
      const std::string genre = Trim(q->FieldByName("TMP_TVTS_GENRE").AsString());
      const int64_t poids = KELFormater::Arrondi(q->FieldByName("TMP_TVTS_POIDS").IsNull() ? 0.0 : q->FieldByName("TMP_TVTS_POIDS").AsFloat());
      std::string suffixe;
      // The weight is compared once rounded: for genre "I", 26 gives INMI and 27 gives SUMI; for
      // "II" the change comes at 39. Any other genre is left out of the counts and of the amounts.
      if (genre == "I") suffixe = poids < 27 ? "INMI" : "SUMI";
      else if (genre == "II") suffixe = poids < 39 ? "INEA" : "SUEA";
      else if (genre == "III") suffixe = "RQ";
      else continue;
      v["TEVE" + suffixe] += un;
      // Counted in addition to TEVE, not instead of it: a rail-road vehicle of genre "I" and
      // weight 20 adds one to both TEVEINMI and TERRINMI.
      if (b("TMP_TVTS_RAIL_ROUTE")) v["TERR" + suffixe] += un;
      v["TEMT" + suffixe] += m("TMP_TVTS_MONTANT_TOTAL");
      continue;
    }
    const bool wltp = b("TMP_TVTS_WLTP"), bi = b("TMP_TVTS_BI"), com = b("TMP_TVTS_COM"), sal = b("TMP_TVTS_SAL");
    const int32_t co2 = n("TMP_TVTS_CO2");
    const TDateTime dex = d("TMP_TVTS_DEX"), dci = d("TMP_TVTS_DCI");
    if (wltp) v["TVSVEWLTP"] += un;
    const bool faible = Trim(q->FieldByName("TMP_TVTS_ENERGIE").AsString()) == "A" && !bi &&
                        ((wltp && co2 <= 120) || (!wltp && dex >= d2018 && co2 <= 100) || (!wltp && dex >= d2004 && co2 <= 110));
    bool marquee = false;
    // The low-emission test matters only under the tbc2020 and tbc2024 scales. A vehicle retained
    // that way without being exempt is also counted in one of the two codes of the next block.
    if (exonere || (faible && (bareme == tbc2020 || bareme == tbc2024))) {
      v["TVSVEEXO"] += un;
      if (Trim(q->FieldByName("TMP_TVTS_CLASSE").AsString()) == "E") {
        v["TVSVEEH"] += un;
        // Keeps a vehicle counted in TVSVEEH from being counted again in TVSVEEXOEDC.
        marquee = true;
      }
    }
    if (!exonere) {
      // Each vehicle that is not exempt goes to exactly one of TVSVEEDC and TVSVEPF. With either
      // date missing, the first test fails and it goes to TVSVEPF.
      if (com && dex >= d2006 && dci >= d2004 && !wltp) v["TVSVEEDC"] += un;
      else v["TVSVEPF"] += un;
      (sal ? co2Sal : co2Soc) += m("TMP_TVTS_TARIF_JOUR_CO2");
      (sal ? polSal : polSoc) += m("TMP_TVTS_TARIF_AIR_TOTAL");
    }
    const int32_t kms = n("TMP_TVTS_KMS");
    // Without mileage the rate alone decides. With mileage, the year's tariff must exist and give
    // a coefficient other than zero: 5000 km in a year without tariff makes the vehicle untaxed,
    // hence counted in TVSVEEXOEDC unless already marked.
    const bool taxeCO2 = m("TMP_TVTS_TARIF") != Currency() && !exonere &&
                         (kms == 0 || (avecTarif && CoefficientKilometres(tarif, kms) != Currency()));
    if (!taxeCO2 && !marquee) v["TVSVEEXOEDC"] += un;
  }
  // The allowance is used up by the employees' CO2 part first, and only the rest reduces their air
  // part. Taking an allowance of 1000 for illustration, 700 of CO2 gives 0 due and leaves 300, so
  // 450 of air tax leaves 150 due.
  Currency reste = AbattementSalariesTVTS - co2Sal;
  if (reste < Currency()) reste = Currency();
  v["TVSMTEDC"] = ReliquatSalariesTVTS(co2Sal) + co2Soc;
  Currency polDue;
  if (polSal > Currency()) {
    polDue = polSal - reste;
    if (polDue < un) polDue = Currency();
  }
  v["TVSMTEPA"] = polDue + polSoc;
  // All 23 codes are sent even when nothing was counted, since the map returns zero for a code it
  // lacks. A code added in the loop must also be listed here or it is not sent.
  for (const char* c : {"TVSVEWLTP", "TVSVEEDC", "TVSVEPF", "TVSVEEH", "TVSVEEXO", "TVSMTEDC", "TVSMTEPA", "TVSVEEXOEDC",
                        "TEVEINMI", "TEVESUMI", "TEVEINEA", "TEVESUEA", "TEVERQ", "TERRINMI", "TERRSUMI", "TERRINEA",
                        "TERRSUEA", "TERRRQ", "TEMTINMI", "TEMTSUMI", "TEMTINEA", "TEMTSUEA", "TEMTRQ"})
    Generateur._AjouterExtraComptable(c, 0, Periode, v[c], "", false, false);
}

// Returns the number of the entry carrying the reference, or 0 in place of any value that is not a
// valid number.
int32_t EcritureTVTS() {
  const int32_t code = ChercherEcritureParReference(ReferenceTVTS, true);
  return code > 0 ? code : 0;
}

// Only an unattended run returns a result; the interactive paths return a null pointer, even after
// a refusal.
std::unique_ptr<TORIGenRetour> GenererEcrituresTVTS(const TOptionsGenerationTVTS& O) {
  std::unique_ptr<TORIGenRetour> retour;
  // Whatever stops the run, the periods come back from the exercise and the computation with them.
  struct TRetablir {
    // Needed because the extra-accounting part leaves TMP_TVTS computed for other periods. It runs
    // on every return and when an exception unwinds the function; it must not let one out itself,
    // since an exception leaving a destructor ends the program.
    ~TRetablir() {
      try {
        InitialiserPeriodesTVTS(false);
      } catch (const std::exception&) {
        // The failure that left the run is the one reported.
      }
    }
  } retablir;
  // Unattended, the reason travels in the returned object; otherwise it is shown and retour stays
  // null.
  const auto arreter = [&](const std::string& Message) {
    if (O.GenAuto) {
      retour = std::make_unique<TORIGenRetour>(true);
      retour->ListMsgGen->push_back(Message);
    } else {
      AfficherMessage(Message, mtWarning, mbOKSeul);
    }
  };

  // The periods are not saved here, although the amounts are read with the dates of TVTS_CALCULE:
  // InitialiserPeriodesTVTS must have stored them beforehand.
  TPeriodesTVTS p = PeriodesTVTSDossier();
  LancerCalculTVTS(p, !O.GenAuto);
  const TRacinesTVTS racines = PreparerAnalyseComptesChargeTVTS();
  const TMontantsTVTS m = CalculerMontantsAComptabiliser(racines);
  const TDateTime revision = DateRevision();
  if (revision == 0) {
    arreter("Avant d'utiliser cette fonction, vous devez renseigner la date de révision !");
    return retour;
  }
  if (Trim(JournalRevision()).empty()) {
    arreter("Avant d'utiliser cette fonction, vous devez renseigner le journal de révision !");
    return retour;
  }
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(revision, annee, mois, jour);
  TGenererEcritureAssistant gen;
  gen.InitEcriture(annee, mois, MonnaieExercice(0), JournalRevision(), true, ReferenceTVTS);
  const std::string charge = LireValeurDossierCompte("TVTS_PARAM", "TVTS_PARAM_CHARGE", nullptr, FiltreTVTS());
  const std::string chargeEssieu = LireValeurDossierCompte("TVTS_PARAM", "TVTS_PARAM_CHARGE_MARCHANDISE", nullptr, FiltreTVTS());
  const std::string aPayer = LireValeurDossierCompte("TVTS_PARAM", "TVTS_PARAM_APAYER", nullptr, FiltreTVTS());
  // Earliest end date for the first two periods to be booked. For a calendar exercise 2024 revised
  // in March 2025 the limit is 01/01/2025, so a period ending on 31/12/2024 is skipped.
  const TDateTime limite = RevisionApresFinExercice() ? FinExercice() + 1 : DebutExercice();

  if (O.Ecritures) {
    const TCalculeTVTS c = LireCalculeTVTS();
    const auto lignes = [&](bool Essieu, const std::array<Currency, 3>& Periodes, Currency Deja) {
      for (int k = 0; k < 3; ++k) {
        const TDateTime fin = c.Fin[k];
        if (fin == 0) continue;
        Currency montant;
        if (k == 0) {
          // What is already booked is deducted from the first period only: 1000 due with 400
          // booked gives a line of 600. The two others are booked at their full rounded amount.
          if (Currency::DepuisEntier(KELFormater::Arrondi(Periodes[0])) - Deja == Currency() || fin < limite) continue;
          montant = Currency::DepuisEntier(KELFormater::Arrondi(Periodes[0] - Deja));
        } else {
          montant = Currency::DepuisEntier(KELFormater::Arrondi(Periodes[k]));
          if (montant == Currency() || (k == 1 && fin < limite)) continue;
        }
        if (montant == Currency()) continue;
        const std::string libelle = (Essieu ? std::string("Taxe à l'essieu ") : std::string("TVS. ")) +
                                    std::to_string(AnneeDe(fin)) + " à payer ";
        // Each period gives a pair of lines, the charge on the debit and the tax payable on the
        // credit for the same amount, so the entry balances whichever periods are skipped.
        gen.AjouterLigne(jour, "", libelle, montant, Currency(), Essieu ? chargeEssieu : charge, "", 0, "", "", -1);
        gen.AjouterLigne(jour, "", libelle, Currency(), montant, aPayer, taoChargeAPayer, coTVTS, montant, false, 0, 0, "",
                         0, "", false, "");
      }
    };
    lignes(false, m.Tourisme, m.TourismeDeja);
    lignes(true, m.Essieu, m.EssieuDeja);
    // Gives the generator the number of the entry already carrying the reference, or -1 when there
    // is none.
    const int32_t ancienne = ChercherEcritureParReference(ReferenceTVTS, true);
    gen.NumeroEcritureEuro = ancienne > 0 ? ancienne : -1;
  }

  if (O.ExtraComptables) {
    // When the revision does not fall after the exercise end, the first period is stretched to 31
    // December and sent as period 0. The entry amounts were read earlier, so recomputing TMP_TVTS
    // here does not change them.
    if (!RevisionApresFinExercice()) {
      p.Fin1 = TrenteEtUnDecembre(AnneeDe(p.Fin1));
      p.DateRevTravail = p.Fin1;
      CalculerTVTS(p);
      CreerExtraComptables(gen, 0, p.Deb1);
    }
    // Moves on to the next period, sent below as period 10. Without a second period it is the full
    // year after Fin1: 31/12/2024 gives 01/01/2025 to 31/12/2025. Otherwise it starts at Deb2 and
    // runs to the end of the year of Fin2.
    if (p.Deb2 == 0) {
      const int32_t a = AnneeDe(p.Fin1) + 1;
      p.Deb1 = PremierJanvier(a);
      p.Fin1 = TrenteEtUnDecembre(a);
    } else {
      p.Deb1 = p.Deb2;
      p.Fin1 = TrenteEtUnDecembre(AnneeDe(p.Fin2));
    }
    // The remaining periods move up one place. This must come after Deb2 and Fin2 have been used
    // above, and the third is cleared only once copied.
    p.Deb2 = p.Deb3;
    p.Fin2 = p.Fin3;
    p.Deb3 = p.Fin3 = 0;
    p.DateRevTravail = p.Fin1;
    CalculerTVTS(p);
    CreerExtraComptables(gen, 10, p.Deb1);
  }

  gen.SetFctCode("RTVT");
  gen.SousTitre = "TVS à payer";
  gen.SetTitreRapprochement("Rapprochement TVS");
  // The unattended run takes precedence over the reconciliation, and the preview is what remains
  // when neither is asked for.
  if (O.GenAuto) {
    retour = gen.GenererSansPrevisualisation(O.SaisieAnaAuto);
  } else if (O.Rapprochement) {
    gen.Rapprocher(nroEcriture, coTVTS);
  } else {
    gen.Previsualiser();
  }
  return retour;
}

}  // namespace kel

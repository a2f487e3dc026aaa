// The payroll helpers shared by the payroll data module and the update steps (see OutilsPaie.h).
#include "yearend/payroll/OutilsPaie.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/InfosVariables.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

const KELValSQL& SQL() { return KELValSQLJet::Instance(); }

// The whole part of a TDateTime is the day and the fraction the time, so 45000.75 becomes 45000.
TDateTime JourSeul(TDateTime Valeur) { return std::floor(Valeur); }

int32_t MoisDe(TDateTime Valeur) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Valeur, a, m, j);
  return m;
}

}  // namespace

// The year is the last four characters before the first dot of the file name: "PAIE2023.MDB" gives
// 2023. A shorter name is converted whole, and what remains must read as an integer.
int32_t MillesimeFichierPaie(const std::string& Fichier) {
  const std::string nom = fs::path(Fichier).filename().string();
  const size_t point = nom.find('.');
  const std::string avant = nom.substr(0, point == std::string::npos ? nom.size() : point);
  return StrToInt(avant.size() >= 4 ? avant.substr(avant.size() - 4) : avant);
}

// Only the file name is changed, so a folder that also contains the year keeps it:
// "2023/PAIE2023.MDB" gives "PAIE2022.MDB" in the same "2023" folder.
std::string FichierPaieAnneePrecedente(const std::string& Fichier) {
  const int32_t annee = MillesimeFichierPaie(Fichier);
  const fs::path chemin(Fichier);
  std::string nom = chemin.filename().string();
  RemplacerChaine(nom, std::to_string(annee), std::to_string(annee - 1), true);
  return (chemin.parent_path() / nom).string();
}

// With shifted payroll, period 1 is December of the previous year and each later period is the
// month before its number: for 2024, period 1 gives 12/2023 and period 2 gives 1/2024. Periode is
// expected in 1..12 and is not checked.
void AnneeMoisPeriode(int32_t Periode, int32_t Annee, bool Decale, int32_t& AnneeMois, int32_t& Mois) {
  if (!Decale) {
    AnneeMois = Annee;
    Mois = Periode;
  } else if (Periode == 1) {
    AnneeMois = Annee - 1;
    Mois = 12;
  } else {
    AnneeMois = Annee;
    Mois = Periode - 1;
  }
}

// Inverse of AnneeMoisPeriode for the month alone: when shifted, December gives 1, January 2 and
// November 12. The caller must know that the date lies in the payroll year.
int32_t PeriodeDuMois(int32_t Mois, bool Decale) {
  if (!Decale) return Mois;
  return Mois == 12 ? 1 : Mois + 1;
}

// Both bounds are dates without a time. Shifted period 1 of 2024 runs from 1 to 31 December 2023.
void DatesPeriode(int32_t Periode, int32_t Annee, bool Decale, TDateTime& Debut, TDateTime& Fin) {
  int32_t annee = 0, mois = 0;
  AnneeMoisPeriode(Periode, Annee, Decale, annee, mois);
  Debut = EncodeDate(annee, mois, 1);
  Fin = EncodeDate(annee, mois, KELDateHeure::NbJoursMois(mois, annee));
}

// Gives the first and last payroll periods worked in the year. The two results are independent: -1
// in Derniere means the person left before the year, -1 in Premiere that they arrive after it, so
// both need testing. Shifted, for 2024, an entry on 15 January 2024 gives Premiere 2 and a leaving
// date of 10 December 2023 gives Derniere 1.
void PeriodesActivite(TDateTime Sortie, TDateTime Entree, int32_t Annee, bool Decale, int32_t& Premiere,
                      int32_t& Derniere) {
  const TDateTime debut = Decale ? EncodeDate(Annee - 1, 12, 1) : EncodeDate(Annee, 1, 1);
  const TDateTime fin = Decale ? EncodeDate(Annee, 11, 30) : EncodeDate(Annee, 12, 31);
  // Times are dropped because the bounds are midnights: an entry at 14:00 on the last day would
  // otherwise count as after the year.
  Sortie = JourSeul(Sortie);
  Entree = JourSeul(Entree);
  // Zero means no leaving date and must be tested first, as it is also lower than debut and would
  // give -1.
  if (Sortie == 0)
    Derniere = 12;
  else if (Sortie < debut)
    Derniere = -1;
  else if (Sortie >= fin)
    Derniere = 12;
  else
    Derniere = PeriodeDuMois(MoisDe(Sortie), Decale);
  // An entry date of zero falls in this case too and gives period 1.
  if (Entree <= debut)
    Premiere = 1;
  else if (Entree > fin)
    Premiere = -1;
  else
    Premiere = PeriodeDuMois(MoisDe(Entree), Decale);
}

// Avancement holds one character per period. The result follows the last 'F' or 'V', even if
// earlier positions hold something else: "FFV" gives 4, an empty text 1, and a closed twelfth
// period 0, for no period left.
int32_t PeriodeEnCours(const std::string& Avancement) {
  int32_t derniere = 0;
  for (int32_t p = 1; p <= 12 && p <= static_cast<int32_t>(Avancement.size()); ++p)
    if (Avancement[p - 1] == 'F' || Avancement[p - 1] == 'V') derniere = p;
  return derniere == 12 ? 0 : derniere + 1;
}

// Turns PeriodeEnCours back into the last closed period: 4 gives 3, 1 gives 0 (none closed) and
// the special 0 gives 12. An unknown establishment raises EGestion rather than passing for one
// with nothing closed.
int32_t DernierePeriodeCloturee(const std::string& EtaCode, const std::string& Alias) {
  auto q = KELBdd::CreerRequete(Alias, "SELECT ETA_AVANC FROM ETABLISSEMENT WHERE ETA_CODE = " + SQL().Texte(EtaCode));
  if (q->Eof()) throw EGestion(Format("Etablissement \"%s\" non trouvé !", EtaCode));
  const int32_t suivante = PeriodeEnCours(q->FieldByName("ETA_AVANC").AsString());
  return suivante == 0 ? 12 : suivante - 1;
}

int32_t PeriodeEnCoursEtablissement(const std::string& EtaCode, const std::string& Alias) {
  const int32_t derniere = DernierePeriodeCloturee(EtaCode, Alias);
  return derniere == 12 ? 0 : derniere + 1;
}

// A parameter table without a row counts as not shifted.
bool PaieDecalee(const std::string& Alias) {
  auto q = KELBdd::CreerRequete(Alias, "SELECT PAR_PAIE_DECAL FROM " + NomTableParametre(Alias));
  return !q->Eof() && q->FieldByName("PAR_PAIE_DECAL").AsBoolean();
}

// ---- TGestJourFerie -----------------------------------------------------------------------------------

TDateTime TGestJourFerie::ObtenirDatePaques(int32_t Annee) {
  // The Gregorian computus (Meeus/Jones/Butcher).
  const int a = Annee % 19, b = Annee / 100, c = Annee % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
  // All divisions are integer ones and the truncation is part of the method. For 2024: a = 10, b =
  // 20, d = 5, g = 6, h = 4.
  const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
  // Continuing 2024: l = 5, m = 0, and 4 + 5 + 114 = 123 gives month 3 and day 30 + 1, hence 31
  // March.
  const int mois = (h + l - 7 * m + 114) / 31, jour = (h + l - 7 * m + 114) % 31 + 1;
  return EncodeDate(Annee, mois, jour);
}
// The movable holidays are day offsets from Easter Sunday, one unit of TDateTime being one day.
// From 31 March 2024 they give 29 March, 1 April, 9 May and 20 May.
TDateTime TGestJourFerie::ObtenirDateVendrediSaint(int32_t Annee) { return ObtenirDatePaques(Annee) - 2; }
TDateTime TGestJourFerie::ObtenirDateLundiPaques(int32_t Annee) { return ObtenirDatePaques(Annee) + 1; }
TDateTime TGestJourFerie::ObtenirDateJeudiAscension(int32_t Annee) { return ObtenirDatePaques(Annee) + 39; }
TDateTime TGestJourFerie::ObtenirDateLundiPentecote(int32_t Annee) { return ObtenirDatePaques(Annee) + 50; }

// ---- TParamPaie -----------------------------------------------------------------------------------------

bool TParamPaie::TypeRubrique(int32_t RubCode, const std::string& Familles) {
  // Takes a single "family=value" pair, split at the first "=", so a value may itself contain one.
  // Without "=", the whole text is the family and the value searched for is empty.
  const size_t egal = Familles.find('=');
  const std::string famille = Familles.substr(0, egal);
  const std::string valeur = egal == std::string::npos ? std::string() : Familles.substr(egal + 1);
  auto q = KELBdd::CreerRequete("DB_C_PAIEVR", Format("SELECT RUB_CODE FROM FAMILLE_RUBRIQUE WHERE RUB_CODE = %d AND "
                                                      "FAM_CODE = %s AND FR_VALEUR = %s",
                                                      RubCode, SQL().Texte(famille), SQL().Texte(valeur)));
  return !q->Eof();
}

std::string TParamPaie::FamillesRubrique(int32_t RubCode) { return ModuleInfosVariables().FamillesRubrique(RubCode); }

std::string TParamPaie::ListeRubriques(const std::string& Familles) {
  return ModuleInfosVariables().ListeRubriquesFamilles(Familles);
}

// ---- Recomputation queue ----------------------------------------------------------------------------------

const char* const SQLCreationTMP_RECALCUL =
    "CREATE TABLE TMP_RECALCUL (REC_IDX COUNTER, BUL_CODE INTEGER, BUL_PERIODE BYTE, BUL_DEB DATE, BUL_FIN DATE, "
    "BUL_DATE_REGL DATE, ACT_CODE INTEGER, ETA_CODE CHAR(4), RUB_RECALCULER MEMO, RUB_BORNE INTEGER, MILLESIME "
    "INTEGER)";
const char* const SQLIndexTMP_RECALCUL = "CREATE UNIQUE INDEX PrimaryKey ON TMP_RECALCUL(REC_IDX) WITH PRIMARY";

// The lambda holds Formule by reference, which is sound because the other overload calls it only
// before returning.
void AjouterFileRecalcul(TKELQuery& Requete, int32_t Millesime, const std::string& Formule) {
  AjouterFileRecalcul(Requete, Millesime, [&](TKELQuery&) { return Formule; });
}

// Queues one recomputation per remaining row of Requete, from its current position to the end,
// where it is left. Rows already queued are kept, so successive calls add up.
void AjouterFileRecalcul(TKELQuery& Requete, int32_t Millesime,
                         const std::function<std::string(TKELQuery&)>& Formule) {
  // The queue is unknown to the temporary database's structure: its statements go straight to the engine.
  TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  if (!KELBdd::ExisteTable("DB_TEMP", "TMP_RECALCUL")) {
    KELBdd::ExecuterSQL(*temp, SQLCreationTMP_RECALCUL);
    KELBdd::ExecuterSQL(*temp, SQLIndexTMP_RECALCUL);
  }
  DataModuleBDDCommun().RafraichirDBTemp();
  // Rows are written by statement, one each: the table is the temporary database's own, unknown to its
  // structure file, and the engine numbers REC_IDX in the order of the writes.
  auto entier = [&](const char* Champ) {
    // A null field is written as NULL, since reading it as an integer would lose the difference
    // from a real value.
    const TField& f = Requete.FieldByName(Champ);
    return f.IsNull() ? std::string("NULL") : std::to_string(f.AsInteger());
  };
  auto date = [&](const char* Champ) {
    const TField& f = Requete.FieldByName(Champ);
    return f.IsNull() ? std::string("NULL") : SQL().DateHeure(f.AsDateTime());
  };
  for (; !Requete.Eof(); Requete.Next()) {
    const TField& eta = Requete.FieldByName("ETA_CODE");
    // Formule is called with the query on the row being written, so it may read its fields but
    // must not move it. RUB_BORNE starts at 0 for every row.
    KELBdd::ExecuterSQL(*temp, Format("INSERT INTO TMP_RECALCUL (BUL_CODE, BUL_PERIODE, BUL_DEB, BUL_FIN, BUL_DATE_REGL, "
                                          "ACT_CODE, ETA_CODE, RUB_RECALCULER, RUB_BORNE, MILLESIME) VALUES (%s, %s, %s, %s, "
                                          "%s, %s, %s, %s, 0, %d)",
                                          entier("BUL_CODE"), entier("BUL_PERIODE"), date("BUL_DEB"), date("BUL_FIN"),
                                          date("BUL_DATE_REGL"), entier("ACT_CODE"),
                                          eta.IsNull() ? std::string("NULL") : SQL().Texte(eta.AsString()),
                                          SQL().Texte(Formule(Requete)), Millesime));
  }
}

std::vector<std::string> ChampsLignePaie(const std::string& Ligne) {
  // Starting with one field means an empty line gives one empty field, and "a;;b;" gives "a", "",
  // "b", "". There is no quoting, so a field cannot contain ";".
  std::vector<std::string> champs(1);
  for (char c : Ligne) {
    if (c == ';')
      champs.emplace_back();
    else if (c != '\r' && c != '\n')
      champs.back() += c;
  }
  return champs;
}

// Rewrites an amount typed with the system's separators into one with a "." decimal and no
// grouping: with a decimal comma, "1 234,56" gives "1234.56". Other characters pass through, so
// the result is not necessarily a number.
std::string TexteMontantPaie(const std::string& Texte) {
  const TFormatSettings& reglages = FormatSettings();
  // The French system's thousands separator is the non-breaking space (0xA0 of the ANSI page, read as UTF-8).
  static const std::string insecable = "\xC2\xA0";
  std::string t;
  for (size_t i = 0; i < Texte.size(); ++i) {
    const char c = Texte[i];
    // The non-breaking space takes two bytes, so it is compared as a pair and the extra increment
    // skips its second byte.
    if (Texte.compare(i, insecable.size(), insecable) == 0) {
      ++i;
      continue;
    }
    // If both separators are the same character it is taken as the decimal one, otherwise the
    // decimals would merge into the whole part.
    if (c == ' ' || (c == reglages.ThousandSeparator && c != reglages.DecimalSeparator)) continue;
    t += c == reglages.DecimalSeparator ? '.' : c;
  }
  return t;
}

// Works on a copy, so the program's shared settings stay unchanged; it matches the "." that
// TexteMontantPaie writes.
TFormatSettings ReglagesMontantPaie() {
  TFormatSettings point = FormatSettings();
  point.DecimalSeparator = '.';
  return point;
}

}  // namespace kel

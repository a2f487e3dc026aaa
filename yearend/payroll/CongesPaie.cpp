/*
 * Fills a work table in the temporary database and turns it, row by row, into paid-leave days, day
 * values, charge rates and provisions. CreerTablesTravailCP builds the tables,
 * ChargerSalariesPeriode puts in the employees, CalculerSalaires computes the rows, and the
 * Supprimer functions prune afterwards. State passes between these steps through the tables
 * themselves: the counters are first written by SQL, then TLigneCP loads the whole row, the old or
 * new method works on it in memory, and one UPDATE puts it back. The payroll base is read under
 * its alias, and TBasculePaie moves the payroll module to another dossier or year while the rows
 * are computed.
 */
#include "yearend/payroll/CongesPaie.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFichier.h"
#include "yearend/payroll/BulletinsPaie.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/EntretienDossierPaie.h"
#include "yearend/payroll/InfosVariables.h"
#include "yearend/payroll/LienPaie.h"
#include "yearend/payroll/OutilsPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"

namespace kel {

namespace {

const KELValSQL& SqlConges() { return KELValSQLJet::Instance(); }
const char* const BaseTemp = "DB_TEMP";
// Writes go through the base itself: its work tables are not in the structure files.
TKELDataBase& Tmp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// The alias of the open payroll year's base when it is connected; empty otherwise.
std::string BaseOuverte() {
  // An exception while the base name is worked out gives the same empty answer as a base that is
  // not connected, so callers have a single case to test before they build a query.
  std::string alias;
  try {
    alias = NomBaseMillesimePaie(MillesimePaie(), true);
  } catch (const std::exception&) {
    return "";
  }
  return DataModuleBDDPaie().BaseDPaieConnecte(alias) ? alias : "";
}

// The establishment the dossier's own settings are read at and its current period (12 once the year is
// done); false without any establishment.
bool EtablissementDuDossier(const std::string& Alias, std::string& EtaCode, int32_t& Periode) {
  // The three choices are tried in order and each code is looked up in ETABLISSEMENT first, so the
  // code returned is one the payroll base really holds.
  const auto existe = [&](const std::string& Code) {
    return !KELBdd::CreerRequete(Alias, "SELECT ETA_CODE FROM ETABLISSEMENT WHERE ETA_CODE = " + SqlConges().Texte(Code))->Eof();
  };
  const std::string dossier = DataModuleBDDCommun().EnregDossier().DOS_CODE;
  if (existe("#DOS")) {
    EtaCode = "#DOS";
  } else if (!dossier.empty() && existe(dossier)) {
    EtaCode = dossier;
  } else {
    auto q = KELBdd::CreerRequete(Alias, "SELECT ETA_CODE FROM ETABLISSEMENT ORDER BY ETA_CODE");
    if (q->Eof()) return false;
    EtaCode = q->FieldByName("ETA_CODE").AsString();
  }
  Periode = PeriodeEnCoursEtablissement(EtaCode, Alias);
  // A period outside 1 to 12 means there is no current month to read: 0 or 13 both become 12.
  if (Periode < 1 || Periode > 12) Periode = 12;
  return true;
}

// Montants[0] is element 1 of the variable. Without a connected base or an establishment the
// result is 0, which neither NouvelleMethodeCP (expects 1) nor ActiviteHorsGestionCP (expects 2)
// takes for a yes.
double ElementVariableDossier(int32_t Variable, int32_t ActCode) {
  const std::string alias = BaseOuverte();
  std::string eta;
  int32_t periode = 12;
  if (alias.empty() || !EtablissementDuDossier(alias, eta, periode)) return 0;
  return InfosVariablePaieCourte(Variable, ActCode, periode, eta, MillesimePaie()).Montants[0].EnDouble();
}

// Starts with a space and WHERE, so it must be the last piece of a statement. The two codes are
// the primary key of the work tables, hence at most one row is touched.
std::string CleLigne(const std::string& EtaCode, const std::string& SalCode) {
  return " WHERE ETA_CODE = " + SqlConges().Texte(EtaCode) + " AND SAL_CODE = " + SqlConges().Texte(SalCode);
}

std::string Reel(double Valeur) { return KELValSQL::Double(Valeur); }

// "Salarié "<name> <first name>" (<code>)" of the wait window.
std::string TexteSalarie(const std::string& Nom, const std::string& Prenom, const std::string& Code) {
  return "Salarié \"" + Nom + " " + Prenom + "\" (" + Code + ")";
}

double Rubrique(int32_t RubCode, int32_t Colonne, int32_t ActCode, const std::string& EtaCode, const std::string& SalCode,
                int32_t Annee, int32_t Periode) {
  return ValeurRubriqueMt(RubCode, Colonne, ActCode, EtaCode, SalCode, Annee, Periode).EnDouble();
}

// The order counts: LireCompteursCP pairs these suffixes by index with columns 1, 2 and 3 of
// rubric 9979. With the seven stems below they also make the 21 figure columns of the new layout,
// such as TMP_JOURS_ACQ_N, so a changed name has to be changed in the hand-written SQL too.
const char* const SuffixesNouvelleMethode[] = {"_ENCOURS", "_N", "_NM1"};
const char* const ChiffresNouvelleMethode[] = {"TMP_JOURS_ACQ", "TMP_PROV_ACQ", "TMP_PRORATA_ACQ", "TMP_JOURS_PRIS",
                                               "TMP_PROV_PRIS", "TMP_COUT_JOURS", "TMP_MT_JOURS"};
// The fifteen day and provision figures a row without paid leave has at 0.
const char* const ColonnesSansCP[] = {
    "TMP_JOURS_ACQ_ENCOURS", "TMP_JOURS_PRIS_ENCOURS", "TMP_PROV_ACQ_ENCOURS", "TMP_COUT_JOURS_ENCOURS",
    "TMP_MT_JOURS_ENCOURS",  "TMP_JOURS_ACQ_N",        "TMP_JOURS_PRIS_N",     "TMP_COUT_JOURS_N",
    "TMP_MT_JOURS_N",        "TMP_PROV_ACQ_N",         "TMP_PROV_PRIS_N",      "TMP_JOURS_ACQ_NM1",
    "TMP_JOURS_PRIS_NM1",    "TMP_PROV_ACQ_NM1",       "TMP_PROV_PRIS_NM1"};

// The two layouts share only the identity columns at the start and the time-off columns at the
// end. Code written for one method therefore names columns the other table lacks, and the method
// given here must be the one passed later to the loading, the computation and the clean-up.
std::string ColonnesTableTravail(TMethodeRecup Methode) {
  const std::string debut = "SAL_CODE CHAR(6), ACT_CODE INTEGER, ETA_CODE CHAR(6), TMP_NOM CHAR(30), TMP_PRENOM CHAR(30)";
  const std::string fin = ", TMP_J_RTT DOUBLE, TMP_J_RC DOUBLE";
  if (Methode == TMethodeRecup::tAncienneMethode)
    return debut + ", TMP_JPEC DOUBLE, TMP_JPEC_ACQ DOUBLE, TMP_BASEPEC DOUBLE, TMP_SALAIRE_BRUT DOUBLE, TMP_EXTRA_PEC BIT, "
                   "TMP_JPP DOUBLE, TMP_JPP_ACQ DOUBLE, TMP_BASEPP DOUBLE, TMP_EXTRA_PP BIT, TMP_PCT_CS DOUBLE, TMP_PCT_CF "
                   "DOUBLE, TMP_RUB INTEGER, TMP_PER INTEGER, TMP_PJ_PP DOUBLE, TMP_PJ_PEC DOUBLE, TMP_GEST_CALC INTEGER" +
           fin;
  std::string colonnes = debut + ", TMP_PERIODE_ENCOURS CHAR(30), TMP_PERIODE_N CHAR(30), TMP_PERIODE_NM1 CHAR(30), "
                                 "TMP_PCT_CS DOUBLE, TMP_PCT_CF DOUBLE, TMP_SALAIRE_BRUT DOUBLE, TMP_BASE_SAL DOUBLE";
  for (const char* suffixe : SuffixesNouvelleMethode)
    for (const char* chiffre : ChiffresNouvelleMethode) colonnes += Format(", %s%s DOUBLE", chiffre, suffixe);
  return colonnes + fin;
}

// Gives ", LB_MT_1 DOUBLE, LB_MT_2 DOUBLE" and so on up to 10. The leading comma means that
// another column has to come before it.
std::string MontantsConges(const char* Prefixe) {
  std::string texte;
  for (int n = 1; n <= 10; ++n) texte += Format(", %s%d DOUBLE", Prefixe, n);
  return texte;
}

}  // namespace

bool NouvelleMethodeCP() { return ElementVariableDossier(61, 0) == 1; }

bool ActiviteHorsGestionCP(int32_t ActCode) { return ElementVariableDossier(63, ActCode) == 2; }

std::string TableTravailCP(int32_t Genre) {
  switch (Genre) {
    case 1: return "TMP_CP_ORI";
    case 2: return "TMP_RTT_ORI";
    case 3: return "TMP_REM_ORI";
    default: return "TMP_CP_PAIE";
  }
}

// The table names are fixed, so a new run for a kind discards the rows of the previous one, and
// TMP_BULL_COTISATIONS is shared by all kinds. Each table is dropped before its CREATE TABLE,
// which would fail on a name already there.
void CreerTablesTravailCP(TMethodeRecup Methode, int32_t Genre) {
  const std::string table = TableTravailCP(Genre);
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(BaseTemp, table);
  // A failure here used to be shown and passed over, the assistants then computing on missing tables: it
  // now stops the caller.
  try {
    DataModuleBDDCommun().RafraichirDBTemp();
    KELBdd::DetruireTableTemp(BaseTemp, "TMP_BULL_COTISATIONS");
    KELBdd::ExecuterSQL(Tmp(), "CREATE TABLE TMP_BULL_COTISATIONS (BUL_CODE_AUTO COUNTER, BUL_MONNAIE CHAR(1), BUL_CODE "
                              "INTEGER, BUL_PERIODE BYTE, ACT_CODE INTEGER" +
                                  MontantsConges("LB_MT_") +
                                  ", BUL_GRP INTEGER, BUL_REG INTEGER, RUB_CODE INTEGER, LB_CODE INTEGER, SAL_CODE CHAR(6), "
                                  "ETA_CODE CHAR(4), PP_CODE CHAR(4), LB_LIB CHAR(32)" +
                                  MontantsConges("LB_ORG_MT_") +
                                  ", MILLESIME INTEGER, LB_CRDS BIT, LB_FORF_SOC BIT, LB_LIB_MEMO MEMO, LB_ID_PAS CHAR(18), "
                                  "CONSTRAINT PrimaryKey PRIMARY KEY (BUL_CODE_AUTO))");
    KELBdd::ExecuterSQL(Tmp(), "CREATE TABLE " + table + " (" + ColonnesTableTravail(Methode) +
                                  ", CONSTRAINT PrimaryKey PRIMARY KEY (ETA_CODE, SAL_CODE))");
    DataModuleBDDCommun().RafraichirDBTemp();
  } catch (const std::exception&) {
    throw EGestion("Erreur dans le traitement.");
  }
}

void ChargerSalariesPeriode(const std::string& Table, int32_t Periode, int32_t Annee, TMethodeRecup Methode,
                            const std::string& EtaFin, const std::string& EtaDeb, const std::string& SalFin,
                            const std::string& SalDeb, TAttente* Attente) {
  const std::string alias = BaseOuverte();
  // Without a connected payroll base nothing is loaded and no error is raised: the work table
  // simply stays as it was.
  if (alias.empty()) return;
  TDateTime debut = 0, fin = 0;
  DatesPeriode(Periode, Annee, PaieDecalee(alias), debut, fin);
  // Only the last day of the period is used: an employee counts when one of his activities covers
  // that day, even if he came or left during the month.
  const std::string jour = SqlConges().LaDate(fin);
  struct TSalarie {
    std::string Sal, Eta, Nom, Prenom;
    int32_t Act;
  };
  // The list is read to its end before the first write, and the wait window can then name each
  // employee as his row is handled.
  std::vector<TSalarie> salaries;
  for (auto q = KELBdd::CreerRequete(
           alias, "SELECT SALARIE.SAL_CODE, ACTIVITE.ETA_CODE, ACTIVITE.ACT_CODE, SALARIE.SAL_NOM_MAR, SALARIE.SAL_PRE FROM "
                  "SALARIE, ACTIVITE WHERE ACTIVITE.SAL_CODE = SALARIE.SAL_CODE AND SALARIE.SAL_CODE >= " +
                      SqlConges().Texte(SalDeb) + " AND SALARIE.SAL_CODE <= " + SqlConges().Texte(SalFin.empty() ? "zzzzzz" : SalFin) +
                      " AND " + FiltreEtablissements(EtaDeb, EtaFin, "ACTIVITE") +
                      "AND ACTIVITE.ACT_DATE_ENT <= " + jour +
                      " AND (ACTIVITE.ACT_DATE_SOR IS NULL OR ACTIVITE.ACT_DATE_SOR = 0 OR ACTIVITE.ACT_DATE_SOR >= " + jour +
                      ") ORDER BY SALARIE.SAL_CODE, ACTIVITE.ETA_CODE, ACTIVITE.ACT_CODE");
       !q->Eof(); q->Next()) {
    // The ORDER BY puts the activities of one employee in one establishment next to each other, so
    // comparing with the last element is enough to find duplicates. Activities 1 and 3 in the same
    // establishment leave one entry, with activity 3.
    TSalarie s{q->FieldByName("SAL_CODE").AsString(), q->FieldByName("ETA_CODE").AsString(),
               q->FieldByName("SAL_NOM_MAR").AsString(), q->FieldByName("SAL_PRE").AsString(),
               q->FieldByName("ACT_CODE").AsInteger()};
    // Once each employee and establishment: the last of his activities there.
    if (!salaries.empty() && salaries.back().Sal == s.Sal && salaries.back().Eta == s.Eta)
      salaries.back() = s;
    else
      salaries.push_back(s);
  }
  if (Attente != nullptr) Attente->SetTitre("Informations salariés");
  for (const TSalarie& s : salaries) {
    if (Attente != nullptr) Attente->SetTexte(TexteSalarie(s.Nom, s.Prenom, s.Sal));
    const std::string cle = CleLigne(s.Eta, s.Sal);
    // A row already there is updated, not inserted again, since the key would refuse a duplicate.
    // Columns the UPDATE below does not name keep their values, which matters to the old method:
    // its computation fills in bases, acquired days and rates only where they are still 0.
    if (KELBdd::CreerRequete(BaseTemp, "SELECT SAL_CODE FROM " + Table + cle)->Eof())
      KELBdd::ExecuterSQL(Tmp(), "INSERT INTO " + Table + " (ETA_CODE, SAL_CODE) VALUES (" + SqlConges().Texte(s.Eta) + ", " +
                                    SqlConges().Texte(s.Sal) + ")");
    std::string valeurs = "TMP_NOM = " + SqlConges().Texte(s.Nom) + ", TMP_PRENOM = " + SqlConges().Texte(s.Prenom);
    if (Methode == TMethodeRecup::tAncienneMethode) {
      valeurs += Format(", ACT_CODE = %d", s.Act);
    } else {
      // ACT_CODE is not set for the new method here; LireCompteursCP writes it later, during the
      // computation.
      valeurs += ", TMP_PERIODE_ENCOURS = '', TMP_PERIODE_N = '', TMP_PERIODE_NM1 = '', TMP_PCT_CS = 0, TMP_PCT_CF = 0, "
                 "TMP_BASE_SAL = 0, TMP_SALAIRE_BRUT = 0";
      // These columns start at 0 and not NULL because SupprimerSalariesSansCP adds them up in SQL,
      // where a single NULL makes the whole sum NULL and the row would escape the deletion.
      for (const char* colonne : ColonnesSansCP) valeurs += Format(", %s = 0", colonne);
    }
    KELBdd::ExecuterSQL(Tmp(), "UPDATE " + Table + " SET " + valeurs + cle);
  }
}

void LireCompteursCPAncienneMethode(const std::string& Table, const std::string& EtaCode, const std::string& SalCode,
                                    int32_t ActCode, int32_t Periode, int32_t Annee) {
  const std::string cle = CleLigne(EtaCode, SalCode);
  auto q = KELBdd::CreerRequete(BaseTemp, "SELECT TMP_JPEC FROM " + Table + cle);
  // Does nothing when the row is missing or already has days in TMP_JPEC, so a second computation
  // does not overwrite a counter in place. TMP_JPP may come out negative: 20 days acquired and 22
  // taken give -2, which JoursAcquisAncienneMethode then takes off the current period.
  if (q->Eof() || q->FieldByName("TMP_JPEC").AsFloat() != 0) return;
  const auto mt = [&](int32_t Colonne) { return Rubrique(9953, Colonne, ActCode, EtaCode, SalCode, Annee, Periode); };
  KELBdd::ExecuterSQL(Tmp(), "UPDATE " + Table + " SET TMP_JPP = " + Reel(mt(1) - mt(2)) + ", TMP_JPEC = " + Reel(mt(3)) + cle);
}

void LireCompteursCP(const std::string& Table, const std::string& EtaCode, const std::string& SalCode, int32_t ActCode,
                     int32_t Periode, int32_t Annee) {
  const auto mt = [&](int32_t Rub, int32_t Colonne) {
    return Rubrique(Rub, Colonne, ActCode, EtaCode, SalCode, Annee, Periode);
  };
  // Rubric 9973 has priority for the days being acquired, and 9953 column 3 serves only when it is
  // 0: 12.5 and 10 give 12.5, while 0 and 10 give 10. The days taken have no such second source.
  const double acquisEnCours = mt(9973, 1);
  std::string valeurs = Format("ACT_CODE = %d", ActCode) + ", TMP_JOURS_ACQ_ENCOURS = " +
                        Reel(acquisEnCours != 0 ? acquisEnCours : mt(9953, 3)) +
                        ", TMP_JOURS_PRIS_ENCOURS = " + Reel(mt(9973, 2)) + ", TMP_JOURS_ACQ_NM1 = " + Reel(mt(9963, 1)) +
                        ", TMP_JOURS_PRIS_NM1 = " + Reel(mt(9963, 2)) + ", TMP_JOURS_ACQ_N = " + Reel(mt(9953, 1)) +
                        ", TMP_JOURS_PRIS_N = " + Reel(mt(9953, 2));
  for (int32_t i = 0; i < 3; ++i)
    valeurs += Format(", TMP_PRORATA_ACQ%s = ", SuffixesNouvelleMethode[i]) + Reel(mt(9979, i + 1));
  KELBdd::ExecuterSQL(Tmp(), "UPDATE " + Table + " SET " + valeurs + CleLigne(EtaCode, SalCode));
}

// Writes straight into the table, so it must not run between the moment a TLigneCP reads the row
// and its Ecrire, which would put the old counters back. Only the rest in hours is converted and
// rounded: 24 hours give 3 days, 25 hours give 4. The RTT figure is stored as read.
void LireCompteursRTT(const std::string& Table, const std::string& EtaCode, const std::string& SalCode, int32_t ActCode,
                      int32_t Periode, int32_t Annee) {
  const double rtt = Rubrique(9964, 4, ActCode, EtaCode, SalCode, Annee, Periode);
  // Compensatory rest is counted in hours on the payslip: 7 hours a day.
  const double rc = std::round(Rubrique(9965, 4, ActCode, EtaCode, SalCode, Annee, Periode) / 7);
  KELBdd::ExecuterSQL(Tmp(), "UPDATE " + Table + " SET TMP_J_RTT = " + Reel(rtt) + ", TMP_J_RC = " + Reel(rc) +
                                CleLigne(EtaCode, SalCode));
}

// With JPEC 10 and JPP -2 the result is 8; with JPP 5 it stays 10, as a positive balance of the
// previous period is not added. With JPEC 0, JPP is ignored: 8 months at 2.5 days give 20.
double JoursAcquisAncienneMethode(double JPEC, double JPP, int32_t MoisPresence, double JoursParMois) {
  if (JPEC != 0) return JPP < 0 ? JPEC + JPP : JPEC;
  return MoisPresence * JoursParMois;
}

// A base of 30000 and 30 days give 30000 / 10 / 30 = 100 a day. The test on both values avoids a
// division by zero; negative days pass through and give a negative value, which the caller has to
// deal with.
double ValeurJourAncienneMethode(double Base, double JoursAcquis) {
  return Base != 0 && JoursAcquis != 0 ? Base / 10 / JoursAcquis : 0;
}

int32_t JoursDeCalculSalaire(double JoursParMois) { return JoursParMois == 2.5 ? 26 : 22; }

// The product is rounded once, at the end: 3 days left at 33.333 make 99.999, stored as 100.00.
// More days taken than acquired give a negative amount, such as (5 - 7) x 100 = -200.
double MontantJoursRestants(double Acquis, double Pris, double ValeurJour) {
  return KELFormater::ArrondiMonnetaire((Acquis - Pris) * ValeurJour).EnDouble();
}

namespace {

// The row's columns, read once and written back in one statement.
class TLigneCP {
public:
  // Takes a snapshot of the row, so whatever SQL writes to it must come before the construction or
  // be copied in by hand. When the row does not exist the map stays empty, and the later UPDATE
  // matches nothing.
  TLigneCP(const std::string& Table, const std::string& Eta, const std::string& Sal) : FTable(Table), FCle(CleLigne(Eta, Sal)) {
    auto q = KELBdd::CreerRequete(BaseTemp, "SELECT * FROM " + Table + FCle);
    if (q->Eof()) return;
    for (int i = 0; i < q->FieldCount(); ++i) {
      const TField& f = *q->Fields()[i];
      // The key and the text columns are kept out because the map holds only numbers. The
      // TMP_PERIODE_ labels go through the Textes argument of Ecrire instead.
      if (f.FieldName() != "SAL_CODE" && f.FieldName() != "ETA_CODE" && f.FieldName() != "TMP_NOM" &&
          f.FieldName() != "TMP_PRENOM" && f.FieldName().rfind("TMP_PERIODE_", 0) != 0)
        FValeurs[f.FieldName()] = f.DataType() == ftBoolean ? (f.AsBoolean() ? 1 : 0) : f.AsFloat();
      // Booleans are handled as 0 or 1 like the other figures; their names are remembered so that
      // Ecrire gives them a boolean literal and not a number.
      if (f.DataType() == ftBoolean) FBooleens.insert(f.FieldName());
    }
  }
  // An unknown name is added to the map at 0 and then goes into the UPDATE, so only columns of the
  // table's own layout may be used, even for a mere read.
  double& operator[](const std::string& Colonne) { return FValeurs[Colonne]; }
  // Writes back every column in the map, changed or not, so a value put in the table since the row
  // was read is overwritten. Textes holds ready-made assignments without a trailing comma and
  // comes first.
  void Ecrire(const std::string& Textes = std::string()) {
    std::string valeurs = Textes;
    for (const auto& [colonne, valeur] : FValeurs)
      valeurs += (valeurs.empty() ? "" : ", ") + colonne + " = " +
                 (FBooleens.count(colonne) != 0 ? SqlConges().Booleen(valeur != 0) : Reel(valeur));
    KELBdd::ExecuterSQL(Tmp(), "UPDATE " + FTable + " SET " + valeurs + FCle);
  }

private:
  std::string FTable, FCle;
  std::map<std::string, double> FValeurs;
  std::set<std::string> FBooleens;
};

// The payroll module on another dossier or year for a computation, put back as it was on leaving.
class TBasculePaie {
public:
  // Runs on normal exit and on an exception alike. It must let nothing out: a destructor is
  // noexcept by default, and an exception leaving it would end the program.
  ~TBasculePaie() {
    if (!FBascule) return;
    try {
      Ouvrir(FCodeAvant, FAnneeAvant, FAttente);
    } catch (const std::exception&) {
      // Leaving on an error already raised: that one is reported.
    }
  }
  // Attente: the caller's wait window, in which the payroll commons open again (both ways); null when none.
  void Basculer(const std::string& Code, int32_t Annee, TAttente* Attente) {
    // Call it once per object: a second call would record the switched dossier as the one to go
    // back to. The wait window is kept for the return trip and so has to outlive the object.
    FCodeAvant = DataModuleBDDCommun().EnregDossier().DOS_CODE;
    FAnneeAvant = MillesimePaie();
    FAttente = Attente;
    // Set before the opening, so that a failure halfway through Ouvrir still brings the former
    // dossier back.
    FBascule = true;
    Ouvrir(Code, Annee, Attente);
  }

private:
  // The order is to be kept: the dossier is closed before the commons and opened after them, and
  // the year is set once the commons are open but before the dossier opens.
  static void Ouvrir(const std::string& Code, int32_t Annee, TAttente* Attente) {
    TDataModuleBDDPaie& paie = DataModuleBDDPaie();
    paie.FermerDossier();
    paie.FermerCommun();
    paie.OuvrirCommun(Attente);
    paie.FMillesime = Annee;
    DataModuleBDDCommun().InitialiserDossier(Code, false);
    paie.OuvrirDossier(Code, true, false);
  }
  bool FBascule = false;
  std::string FCodeAvant;
  int32_t FAnneeAvant = 0;
  TAttente* FAttente = nullptr;
};

// Periode and Annee are the point at which counters are read, while R holds the bounds of the
// acquisition periods; they can differ. CalculerSalaires fills the structure by position, so
// swapping the two integers would still compile.
struct TContexteCalcul {
  std::string Table;
  int32_t Periode = 0, Annee = 0;
  TRecupMts Mode = TRecupMts::tProvision;
  TPerRefCP R;
};

// The UPDATE has no WHERE: every row of PROVCP_CPT takes the flag, and each employee computed in
// salary mode sets it again.
void PositionnerGestionCalcul(bool Jours26) {
  KELBdd::ExecuterSQL("DB_D_REVISION", std::string("UPDATE PROVCP_CPT SET PROVCP_GEST_CALC = ") + (Jours26 ? "1" : "0"));
}

void CalculerLigneAncienneMethode(const TContexteCalcul& C, TMemTable& Lignes, const std::string& Eta, const std::string& Sal,
                                  int32_t Act) {
  const double e1 = InfosVariablePaieCourte(60, 0, C.Periode, Eta, C.Annee).Montants[0].EnDouble();
  // The counters go into the table first because the TLigneCP built on the next line reads them
  // from there.
  LireCompteursCPAncienneMethode(C.Table, Eta, Sal, Act, C.Periode, C.Annee);
  TLigneCP l(C.Table, Eta, Sal);
  bool extrapoler = true;
  if (C.Mode == TRecupMts::tSalaire) {
    const int32_t d = JoursDeCalculSalaire(e1);
    l["TMP_GEST_CALC"] = d == 26 ? 1 : 0;
    PositionnerGestionCalcul(d == 26);
    // In this method a 0 means "not filled in yet": a base already present is kept, and the same
    // test protects the rates and acquired days further down.
    if (l["TMP_BASEPEC"] == 0) {
      // The row is saved before the call, which works with the table by name. The two counters are
      // then read again from the table, so that the final Ecrire does not replace them with the
      // values of the first snapshot.
      l.Ecrire();
      l["TMP_BASEPEC"] = DernierSalaireMensuelAncienneMethode(C.Table, Sal, Eta, C.Periode, C.Annee, Act).EnDouble();
      TLigneCP compteurs(C.Table, Eta, Sal);
      l["TMP_JPP"] = compteurs["TMP_JPP"];
      l["TMP_JPEC"] = compteurs["TMP_JPEC"];
      l["TMP_EXTRA_PEC"] = 0;
      l["TMP_BASEPP"] = 0;
      l["TMP_JPP_ACQ"] = 0;
      l["TMP_PJ_PEC"] = l["TMP_BASEPEC"] != 0 ? l["TMP_BASEPEC"] / d : 0;
    }
    // The base is the divisor of both rates, so they are left alone when it is 0. Charges of 1170
    // on a base of 2600 give 45 percent.
    if (l["TMP_BASEPEC"] != 0) {
      if (l["TMP_PCT_CS"] == 0)
        l["TMP_PCT_CS"] = ChargesPeriode(Sal, Eta, "S", Act, C.Annee, C.Periode).EnDouble() / l["TMP_BASEPEC"] * 100;
      if (l["TMP_PCT_CF"] == 0)
        l["TMP_PCT_CF"] = ChargesPeriode(Sal, Eta, "F", Act, C.Annee, C.Periode).EnDouble() / l["TMP_BASEPEC"] * 100;
    }
    l.Ecrire();
    return;
  }
  const TPerRefCP& r = C.R;
  // Shared by all the sums below, each of which leaves its own counts in it, so the order of the
  // steps matters: the days of the current period are worked out before the sum for the previous
  // period replaces the counts, and the rates come last.
  TCompteursPeriodes compteurs;
  int32_t n1 = 0;
  double b1 = 0, b2 = 0;
  if (l["TMP_BASEPEC"] == 0) {
    l["TMP_BASEPEC"] =
        SommeRemunerationPeriodes(Sal, Eta, Act, r.MD_PEC, r.PD_PEC, r.MF_PEC, r.PF_PEC, false, extrapoler, compteurs).EnDouble();
    // Kept aside because the next sum replaces the counts, and the estimate of the previous base
    // needs the number of periods of this one.
    n1 = compteurs.NbPeriodes;
    l["TMP_EXTRA_PEC"] = extrapoler ? 1 : 0;
    b1 = BaseBruteSSPeriode(Lignes, r.MD_PEC, r.PD_PEC, r.PF_PEC, r.MF_PEC).EnDouble();
  }
  if (l["TMP_JPEC_ACQ"] == 0)
    l["TMP_JPEC_ACQ"] = JoursAcquisAncienneMethode(l["TMP_JPEC"], l["TMP_JPP"], compteurs.NbPeriodes - compteurs.NbAvantEntree, e1);
  if (l["TMP_BASEPP"] == 0) {
    l["TMP_BASEPP"] =
        SommeRemunerationPeriodes(Sal, Eta, Act, r.MD_PP, r.PD_PP, r.MF_PP, r.PF_PP, false, extrapoler, compteurs).EnDouble();
    if (l["TMP_EXTRA_PP"] == 0) l["TMP_EXTRA_PP"] = extrapoler ? 1 : 0;
    // Without pay in the previous period, its base is estimated from the current one in proportion
    // to the periods: 24000 over 12 periods gives 10000 for 5.
    if (l["TMP_BASEPP"] == 0 && extrapoler && n1 != 0) l["TMP_BASEPP"] = l["TMP_BASEPEC"] / n1 * compteurs.NbPeriodes;
    b2 = BaseBruteSSPeriode(Lignes, r.MD_PP, r.PD_PP, r.PF_PP, r.MF_PP).EnDouble();
  }
  // Periods before the employee's entry earn no days: 12 periods, 2 of them before entry, at 2.5
  // days a month make 25.
  if (l["TMP_JPP_ACQ"] == 0) l["TMP_JPP_ACQ"] = (compteurs.NbPeriodes - compteurs.NbAvantEntree) * e1;
  // The rates over the period whose base is known, the base scaled to the periods employed.
  const auto taux = [&](const char* Colonne, const char* Type, bool Precedente) {
    if (l[Colonne] != 0) return;
    TCompteursPeriodes& c = compteurs;
    const double charges =
        Precedente ? SommeChargesPeriodes(Sal, Eta, Type, Act, r.MD_PP, r.PD_PP, r.MF_PP, r.PF_PP, extrapoler, c).EnDouble()
                   : SommeChargesPeriodes(Sal, Eta, Type, Act, r.MD_PEC, r.PD_PEC, r.MF_PEC, r.PF_PEC, extrapoler, c).EnDouble();
    double base = Precedente ? b2 : b1;
    // Scales a base made of the payslips found up to the periods employed. With 12 periods, 2
    // before entry, 5 payslips and a base of 10000, it becomes 10 / 5 x 10000 = 20000, and charges
    // of 9000 then give 45 percent. No payslip leaves the base as it is, which also avoids
    // dividing by zero.
    if (c.NbBulletins > 0) base = static_cast<double>(c.NbPeriodes - c.NbAvantEntree) / c.NbBulletins * base;
    l[Colonne] = base != 0 ? charges / base * 100 : 0;
  };
  // The previous period serves for the rates only when the current one has no base. With neither
  // base, the rates keep the values they had.
  if (l["TMP_BASEPEC"] == 0 && l["TMP_BASEPP"] != 0) {
    taux("TMP_PCT_CS", "S", true);
    taux("TMP_PCT_CF", "F", true);
  } else if (l["TMP_BASEPEC"] != 0) {
    taux("TMP_PCT_CS", "S", false);
    taux("TMP_PCT_CF", "F", false);
  }
  l["TMP_PJ_PP"] = ValeurJourAncienneMethode(l["TMP_BASEPP"], l["TMP_JPP_ACQ"]);
  l["TMP_PJ_PEC"] = ValeurJourAncienneMethode(l["TMP_BASEPEC"], l["TMP_JPEC_ACQ"]);
  // A negative number of days would give a negative day value, for instance 3000 / 10 / -5 = -60,
  // so the base and the value are cleared while the days themselves stay visible.
  if (l["TMP_JPP_ACQ"] < 0) {
    l["TMP_BASEPP"] = 0;
    l["TMP_PJ_PP"] = 0;
  }
  l.Ecrire();
}

void CalculerLigneNouvelleMethode(const TContexteCalcul& C, TMemTable& Lignes, const std::string& Eta, const std::string& Sal,
                                  int32_t Act, const std::string& Libelles) {
  LireCompteursCP(C.Table, Eta, Sal, Act, C.Periode, C.Annee);
  TLigneCP l(C.Table, Eta, Sal);
  const bool salaire = C.Mode == TRecupMts::tSalaire;
  // The two calls differ by one flag and give two bases with separate uses: the cost of a day is
  // taken from TMP_BASE_SAL, the charge rates from TMP_SALAIRE_BRUT.
  l["TMP_BASE_SAL"] = BaseSalaireCP(Eta, Sal, salaire, false, Act, C.R).EnDouble();
  l["TMP_SALAIRE_BRUT"] = BaseSalaireCP(Eta, Sal, salaire, true, Act, C.R).EnDouble();
  if (salaire) {
    // Here the divisor is element 4 of the variable, used as it is, with 26 in its place when it
    // is 0. A base of 2600 then gives 100 a day.
    double d = InfosVariablePaieCourte(60, 0, C.Periode, Eta, C.Annee).Montants[3].EnDouble();
    if (d == 0) d = 26;
    PositionnerGestionCalcul(d == 26);
    l["TMP_COUT_JOURS_ENCOURS"] = l["TMP_BASE_SAL"] != 0 ? l["TMP_BASE_SAL"] / d : 0;
    if (l["TMP_SALAIRE_BRUT"] != 0) {
      l["TMP_PCT_CS"] = ChargesPeriode(Sal, Eta, "S", Act, C.Annee, C.Periode).EnDouble() / l["TMP_SALAIRE_BRUT"] * 100;
      l["TMP_PCT_CF"] = ChargesPeriode(Sal, Eta, "F", Act, C.Annee, C.Periode).EnDouble() / l["TMP_SALAIRE_BRUT"] * 100;
    }
    // Salary mode stops here: the amounts of days left and the provisions are written back as they
    // were loaded.
    l.Ecrire(Libelles);
    return;
  }
  const TPerRefCP& r = C.R;
  const Currency b = BaseBruteSSPeriode(Lignes, r.MD_PEC, r.PD_PEC, r.PF_PEC, r.MF_PEC);
  l["TMP_PCT_CS"] = TauxChargesPeriode(Lignes, r.MD_PEC, r.PD_PEC, false, b, r.PF_PEC, r.MF_PEC);
  l["TMP_PCT_CF"] = TauxChargesPeriode(Lignes, r.MD_PEC, r.PD_PEC, true, b, r.PF_PEC, r.MF_PEC);
  const auto jour = [&](int32_t Rub) { return ValeurRubriqueMt10(Rub, Act, C.Periode, Eta, Sal, C.Annee).EnDouble(); };
  l["TMP_COUT_JOURS_ENCOURS"] = jour(9008);
  l["TMP_COUT_JOURS_N"] = jour(9007);
  l["TMP_COUT_JOURS_NM1"] = jour(9006);
  // The costs of a day must be set before this loop, which multiplies the days left in each of the
  // three periods by the cost of that same period.
  for (const char* s : SuffixesNouvelleMethode)
    l[std::string("TMP_MT_JOURS") + s] =
        MontantJoursRestants(l[std::string("TMP_JOURS_ACQ") + s], l[std::string("TMP_JOURS_PRIS") + s],
                             l[std::string("TMP_COUT_JOURS") + s]);
  // Reads at the end of the current acquisition period, whereas the day counters and costs follow
  // C.Periode and C.Annee. The two agree unless a situation date or the return to period 12 has
  // moved the reading point.
  const auto rub = [&](int32_t Rub, int32_t Colonne) {
    return ValeurRubriqueMt(Rub, Colonne, Act, Eta, Sal, r.MF_PEC, r.PF_PEC).EnDouble();
  };
  const auto provision = [](double Valeur, double Jour) { return KELFormater::ArrondiMonnetaire(Valeur * Jour).EnDouble(); };
  l["TMP_PROV_ACQ_ENCOURS"] = provision(rub(9973, 1), l["TMP_COUT_JOURS_ENCOURS"]);
  l["TMP_PROV_PRIS_ENCOURS"] = provision(rub(9973, 2), l["TMP_COUT_JOURS_ENCOURS"]);
  // Rubric 9953 column 3 replaces 9973 only when both amounts are 0, so days taken without any
  // acquired are enough to keep the figures of 9973.
  if (l["TMP_PROV_ACQ_ENCOURS"] == 0 && l["TMP_PROV_PRIS_ENCOURS"] == 0)
    l["TMP_PROV_ACQ_ENCOURS"] = provision(rub(9953, 3), l["TMP_COUT_JOURS_ENCOURS"]);
  l["TMP_PROV_ACQ_N"] = provision(rub(9953, 1), l["TMP_COUT_JOURS_N"]);
  l["TMP_PROV_PRIS_N"] = provision(rub(9953, 2), l["TMP_COUT_JOURS_N"]);
  l["TMP_PROV_ACQ_NM1"] = provision(rub(9963, 1), l["TMP_COUT_JOURS_NM1"]);
  l["TMP_PROV_PRIS_NM1"] = provision(rub(9963, 2), l["TMP_COUT_JOURS_NM1"]);
  l.Ecrire(Libelles);
}

}  // namespace

void CalculerSalaires(const std::string& CodeDossierPaie, const std::string& Table, int32_t Genre, TDateTime DateSituation,
                      TRecupMts Mode, TMethodeRecup Methode, const TPerRefCP& R, const std::string& EtaFin,
                      const std::string& EtaDeb, const std::string& SalFin, TAttente* Attente) {
  if (Attente != nullptr) {
    Attente->SetTitre("Informations salaires");
    Attente->SetTexte("Calculs en cours...");
    Attente->SetPosition(0);
    Attente->SetValeurMax(0);
  }
  // The range goes from the start of the previous acquisition period to the end of the current
  // one, since the row computations draw on both from this one table. It is loaded before any
  // switch of the payroll module.
  CreerTableBulletins("TMP_BULL_COTISATIONS", R.PD_PP, R.MD_PP, R.PF_PEC, R.MF_PEC, MonnaieDossier(), EtaDeb, EtaFin, "",
                      SalFin, 0, true);
  TContexteCalcul c{Table, R.PF_PEC, R.MF_PEC, Mode, R};
  if (DateSituation != 0) {
    c.Periode = PeriodePaieDate(DateSituation);
    c.Annee = MillesimePaieDate(DateSituation);
  }
  // Declared at function level so that the switch lasts through the whole row loop and is undone
  // on every way out, exceptions included.
  TBasculePaie bascule;
  const std::string ouvert = DataModuleBDDCommun().EnregDossier().DOS_CODE;
  // Two cases call for a switch: another dossier, or a shifted payroll read beyond the open year,
  // such as 2024 while 2023 is open. The file is checked first, so that the open dossier is not
  // closed for one that cannot be found.
  if ((c.Annee > MillesimePaie() && TPeriodesDePaie::PaieDecalee()) || CodeDossierPaie != ouvert) {
    if (KELFichier::Existe(FichierPaieDossier(CodeDossierPaie, c.Annee))) {
      bascule.Basculer(CodeDossierPaie, c.Annee, Attente);
    } else {
      c.Periode = 12;
      c.Annee = MillesimePaie();
    }
  }
  // The labels depend only on the periods, so they are built once and added to each row's UPDATE.
  // The old layout has no such columns.
  std::string libelles;
  if (Methode == TMethodeRecup::tNouvelleMethode) {
    std::string enCours, n, nm1;
    LibellesPeriodesCP(R, enCours, n, nm1);
    libelles = "TMP_PERIODE_ENCOURS = " + SqlConges().Texte(enCours) + ", TMP_PERIODE_N = " + SqlConges().Texte(n) +
               ", TMP_PERIODE_NM1 = " + SqlConges().Texte(nm1);
  }
  struct TRang {
    std::string Eta, Sal, Nom, Prenom;
  };
  // The rows are listed before the loop because the loop rewrites the very table they come from.
  std::vector<TRang> lignes;
  for (auto q = KELBdd::CreerRequete(BaseTemp, "SELECT ETA_CODE, SAL_CODE, TMP_NOM, TMP_PRENOM FROM " + Table +
                                                   " ORDER BY SAL_CODE, ETA_CODE");
       !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("ETA_CODE").AsString(), q->FieldByName("SAL_CODE").AsString(),
                      q->FieldByName("TMP_NOM").AsString(), q->FieldByName("TMP_PRENOM").AsString()});
  if (Attente != nullptr) Attente->SetValeurMax(static_cast<int>(lignes.size()));
  for (const TRang& rang : lignes) {
    const std::string& eta = rang.Eta;
    const std::string& sal = rang.Sal;
    // The activity is looked up again at the reading period, which may not be the one the
    // employees were loaded for.
    const int32_t act = ActiviteSalariePeriode(sal, eta, c.Periode, c.Annee);
    auto bulletins = KELBdd::CreerRequete(BaseTemp, "SELECT * FROM TMP_BULL_COTISATIONS WHERE SAL_CODE = " + SqlConges().Texte(sal) +
                                                        " ORDER BY ACT_CODE, RUB_CODE");
    if (Genre == 2) LireCompteursRTT(Table, eta, sal, act, c.Periode, c.Annee);
    if (Methode == TMethodeRecup::tAncienneMethode)
      CalculerLigneAncienneMethode(c, *bulletins, eta, sal, act);
    else
      CalculerLigneNouvelleMethode(c, *bulletins, eta, sal, act, libelles);
    if (Attente != nullptr) {
      Attente->SetTitre("Informations salaires");
      Attente->SetTexte(TexteSalarie(rang.Nom, rang.Prenom, sal));
      Attente->SetPosition(Attente->Position() + 1);
    }
  }
}

void SupprimerSalariesSansCP(const std::string& Table, TMethodeRecup Methode, int32_t Variante) {
  std::string condition;
  if (Methode == TMethodeRecup::tAncienneMethode) {
    condition = "TMP_JPEC = 0 AND TMP_JPP = 0";
  } else if (Variante == 2) {
    // Days and amounts are netted together: 25 acquired, 25 taken and 2000 against 2000 give 0 and
    // the row goes, while 25 against 20 with 2000 against 1600 gives 405 and it stays.
    condition = "(TMP_JOURS_ACQ_NM1 - TMP_JOURS_PRIS_NM1) + (TMP_PROV_ACQ_NM1 - TMP_PROV_PRIS_NM1) = 0";
  } else {
    for (const char* colonne : ColonnesSansCP) condition += (condition.empty() ? "" : " + ") + std::string(colonne);
    condition += " = 0";
  }
  KELBdd::ExecuterSQL(Tmp(), "DELETE FROM " + Table + " WHERE " + condition);
}

// Relies on ACT_CODE. The old method has it from the loading, but the new one only once
// CalculerSalaires has run, so the call must come after that. Rows whose ACT_CODE is still NULL
// are kept.
void SupprimerActivitesHorsGestionCP(const std::string& Table) {
  std::set<int32_t> activites;
  for (auto q = KELBdd::CreerRequete(BaseTemp, "SELECT DISTINCT ACT_CODE FROM " + Table + " WHERE ACT_CODE IS NOT NULL");
       !q->Eof(); q->Next())
    activites.insert(q->FieldByName("ACT_CODE").AsInteger());
  // The variable is read once per activity, not per row, and all the rows of an excluded activity
  // go in one statement.
  for (int32_t act : activites)
    if (ActiviteHorsGestionCP(act)) KELBdd::ExecuterSQL(Tmp(), Format("DELETE FROM %s WHERE ACT_CODE = %d", Table, act));
}

void SupprimerSalariesSortis(int32_t Periode, int32_t Annee) {
  const std::string alias = BaseOuverte();
  if (alias.empty()) return;
  TDateTime debut = 0, fin = 0;
  DatesPeriode(Periode, Annee, PaieDecalee(alias), debut, fin);
  // The exit reasons that keep an employee leaving on the period's last day, each a whole code.
  const std::set<std::string> motifsGardes = {"902", "904", "070", "112", "114"};
  std::vector<std::string> partis;
  std::vector<std::string> salaries;
  for (auto q = KELBdd::CreerRequete(alias, "SELECT SAL_CODE FROM SALARIE ORDER BY SAL_CODE"); !q->Eof(); q->Next())
    salaries.push_back(q->FieldByName("SAL_CODE").AsString());
  for (const std::string& sal : salaries) {
    // Stays false for an employee with no activity, or whose activities all start later and have
    // no end, so his provision rows are kept.
    bool parti = false;
    for (auto q = KELBdd::CreerRequete(alias, "SELECT ACT_DATE_ENT, ACT_DATE_SOR, ACT_MOTIF_FIN FROM ACTIVITE WHERE SAL_CODE = " +
                                                  SqlConges().Texte(sal) + " ORDER BY ACT_DATE_ENT DESC");
         !q->Eof(); q->Next()) {
      const TDateTime entree = q->FieldByName("ACT_DATE_ENT").AsDateTime();
      const TDateTime sortie = q->FieldByName("ACT_DATE_SOR").AsDateTime();
      // One activity in force beyond the last day is enough to keep the employee, whatever his
      // other activities say, so the search stops there.
      if (entree <= fin && (sortie == 0 || sortie > fin)) {
        parti = false;
        break;
      }
      // An activity that starts after the period, not yet ended, tells nothing of the employee at its end.
      if (sortie == 0) continue;
      // Trimmed because the reason is compared as a whole code, and padding would make "902 "
      // differ from "902".
      const std::string motif = Trim(q->FieldByName("ACT_MOTIF_FIN").AsString());
      // For a period ending on 31 March, an exit on the 30th counts as gone whatever the reason;
      // one on the 31st counts as gone unless its reason is in the list.
      parti = sortie < fin || (sortie == fin && motifsGardes.count(motif) == 0);
    }
    if (parti) partis.push_back(sal);
  }
  // The employees come from the payroll base but the deletion is made in the revision base, where
  // every PROVCP_SAL row with the employee's code goes, whatever the establishment.
  for (const std::string& sal : partis)
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PROVCP_SAL WHERE PROVCP_CODE_SAL = " + SqlConges().Texte(sal));
}

}  // namespace kel

// The payroll regularisation steps of 2020 and 2021 and the payroll data steps (see EtapesPaie.h).
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "data/KELListesDonnees.h"
#include "data/migration/EtapeFillon2011.h"
#include "data/migration/EtapesPaie.h"
#include "data/migration/OutilsEtapesPaie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

using namespace paie;

namespace {

// Corrects payroll dossiers after the fact: it rewrites payslip lines, variables, contract
// parameters and establishment flags, and queues payslips for recalculation. Many steps apply to a
// single year and return before opening anything when the file is of another one. The usual path
// is to read with a query, collect rows or finished SQL in memory, then run the statements once
// reading is over, since they often touch the tables being read. Recalculation steps pass a
// payslip selection and a text of assignments such as B8[7010]:= B8[7010]. The closing function
// registers the steps under their names.
const char* const AliasReg = "DB_MAJ_D_PAIE";

// Drops the time of day so that dates compare as whole days. A null becomes 0, which the callers
// treat as "no date".
TDateTime JourLu(const TField& Champ) { return Champ.IsNull() ? 0.0 : std::floor(Champ.AsDateTime()); }
// A null amount counts as zero, both in sums and in comparisons.
Currency MontantLu(const TField& Champ) { return Champ.IsNull() ? Currency() : Champ.AsCurrency(); }

// The rubrics of the complementary organisations: TYPCAISSE of the delivered base is PREVOYANCE, MUTUELLE or
// RETRAITE_SUP.
std::vector<int32_t> RubriquesOC() {
  return Entiers("DB_C_PAIEVR", "SELECT RUB_CODE FROM FAMILLE_RUBRIQUE WHERE FAM_CODE = \"TYPCAISSE\" AND FR_VALEUR IN "
                                "(\"PREVOYANCE\", \"MUTUELLE\", \"RETRAITE_SUP\")");
}

// The payslips of a period joined with their lines of a rubric: one row per line.
std::string BulletinsParLigne(const std::string& Ou) {
  // A payslip with two matching lines comes out twice. Ou is appended after an AND, so a condition
  // containing OR needs its own parentheses; it can use the aliases A, B and LB.
  return "SELECT B.ACT_CODE, A.ETA_CODE, B.BUL_CODE, B.BUL_PERIODE, B.BUL_DEB, B.BUL_FIN, B.BUL_DATE_REGL FROM BULLETIN B, "
         "ACTIVITE A, LIGNE_BULLETIN LB WHERE B.ACT_CODE = A.ACT_CODE AND LB.BUL_CODE = B.BUL_CODE AND " + Ou +
         " ORDER BY B.BUL_CODE, LB.LB_CODE";
}

// Each line of the format with the rubric code in place of %0:d, each followed by CR LF.
std::string FormuleConstruite(const std::vector<int32_t>& Rubriques, const std::vector<std::string>& Formats) {
  // The rubric is the outer loop, so the lines of one rubric stay together. Rubrics 1 and 2 with
  // formats F and G give F1, G1, F2, G2.
  std::string texte;
  for (int32_t r : Rubriques)
    for (std::string ligne : Formats) {
      // ligne is a copy, so the next rubric starts again from the untouched format.
      RemplacerChaine(ligne, "%0:d", std::to_string(r), true);
      texte += ligne + "\r\n";
    }
  return texte;
}

// The year is taken from the payroll file's own name or path in Param, not from today's date.
bool DeLAnnee(const std::string& Param, int32_t Annee) { return MillesimeFichierPaie(Param) == Annee; }

}  // namespace

// ---- Regularisations of 2020 and 2021 -------------------------------------------------------------------------

void TMajReguleCOVID::Executer() {
  // Queues the 2020 payslips that have a line of rubric 5030 and a period other than 0.
  if (!DeLAnnee(Param, 2020)) return;
  TBaseEtape base(AliasReg, Param);
  std::vector<std::string> lignes;
  // Builds ten lines, from B0[7631]:= B0[7631] to B0[7640]:= B0[7640].
  for (int32_t r = 7631; r <= 7640; ++r) lignes.push_back(Format("B0[%d]:= B0[%d]", r, r));
  MettreEnFile(AliasReg, BulletinsParLigne("LB.RUB_CODE = 5030 AND B.BUL_PERIODE <> 0"), 2020, Lignes(lignes), true);
}

// Writes into VARIABLE the rates that earlier payslips of 2020 used for contract rubrics, then
// queues payslips for recalculation. The variables go in first, and existing ones are kept.
void TMajRegulePlafondOC::Executer() {
  if (!DeLAnnee(Param, 2020)) return;
  TBaseEtape base(AliasReg, Param);
  for (const std::string& eta : Textes(AliasReg, "SELECT ETA_CODE FROM ETABLISSEMENT ORDER BY ETA_CODE")) {
    // The current period is specific to each establishment; the query takes only payslips of
    // periods before it.
    const int32_t periode = PeriodeEnCoursEtablissement(eta, AliasReg);
    std::vector<std::string> insertions;
    // Keys (activity, rubric, period) already planned. The join can return a key several times,
    // for instance once per row of FICHE_PARAM_EVO.
    std::set<std::tuple<int32_t, int32_t, int32_t>> vues;
    for (auto q = Requete(AliasReg, Format("SELECT A.ACT_CODE, FPR.FPR_RUB_CODE, B.BUL_PERIODE, LB.LB_MT_2, LB.LB_MT_5, "
                                           "FPR.FPR_BASE_COTIS, FPR.FPR_CRDS, FPR.FPR_FORF_SOC, FPR.FPR_TYPE_BASE, "
                                           "FPR.FPR_EXCEDENT_RETPREV, FPR.FPR_LIB_RUB, FPE.FPE_TAUX_FORF_SOC, "
                                           "FPE.FPE_DATE_DEBUT, FPE.FPE_DATE_FIN FROM LIGNE_BULLETIN LB, BULLETIN B, "
                                           "ACTIVITE A, FICHE_PARAM_RUBRIQUE FPR, FICHE_PARAM_EVO FPE WHERE LB.BUL_CODE = "
                                           "B.BUL_CODE AND B.ACT_CODE = A.ACT_CODE AND FPR.FPR_RUB_CODE = LB.RUB_CODE AND "
                                           "FPE.FPR_ID = FPR.FPR_ID AND B.BUL_PERIODE < %d AND A.ETA_CODE = %s ORDER BY "
                                           "A.ACT_CODE, B.BUL_PERIODE",
                                           periode, Txt(eta)));
         !q->Eof(); q->Next()) {
      const int32_t per = q->FieldByName("BUL_PERIODE").AsInteger();
      // Keeps the month passed to EncodeDate within 1 to 12.
      if (per < 1 || per > 12) continue;
      const TDateTime jour = EncodeDate(2020, per, 1);
      const TDateTime fin = JourLu(q->FieldByName("FPE_DATE_FIN"));
      // The parameter row must be in force on the first of the month, and an end of 0 means
      // open-ended. A row running from 15 March to 30 June is refused for March and accepted for
      // April, May and June. The test precedes the insertion into vues; otherwise an expired row
      // could take the key of the valid one.
      if (JourLu(q->FieldByName("FPE_DATE_DEBUT")) > jour || (fin != 0 && fin < jour)) continue;
      const int32_t act = q->FieldByName("ACT_CODE").AsInteger(), rub = q->FieldByName("FPR_RUB_CODE").AsInteger();
      // insert both tests and records the key, so the count is run once per new key. The count
      // finds variables already in the base; vues covers those planned in this run, which are not
      // written yet.
      if (!vues.insert({act, rub, per}).second ||
          Compter(AliasReg, Format("SELECT VAR_CODE FROM VARIABLE WHERE VAR_PERIODE = %d AND VAR_CODE = %d AND ACT_CODE = %d",
                                   per, rub, act)) > 0)
        continue;
      const int32_t excedent = q->FieldByName("FPR_EXCEDENT_RETPREV").AsInteger();
      const Currency taux = MontantLu(q->FieldByName("FPE_TAUX_FORF_SOC"));
      // Nulls are carried over as SQL NULL instead of 0.
      auto entier = [&](const char* Nom) {
        return q->FieldByName(Nom).IsNull() ? std::string("NULL") : std::to_string(q->FieldByName(Nom).AsInteger());
      };
      auto montant = [&](const char* Nom) {
        return q->FieldByName(Nom).IsNull() ? std::string("NULL") : KELValSQL::Monnaie(q->FieldByName(Nom).AsCurrency());
      };
      // LB_MT_2 becomes the employee rate and LB_MT_5 the employer rate. VAR_ELT_9 receives the
      // social levy rate only if that rate is not zero and FPR_EXCEDENT_RETPREV is 1; otherwise it
      // is NULL.
      insertions.push_back(Format(
          "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_NAT, VAR_CRDS, VAR_FORF_SOC, VAR_TX_SAL, "
          "VAR_TX_PAT, VAR_ORIGINE, VAR_ELT_9, VAR_EXCEDENT_RETPREV, VAR_TYPE_BASE, VAR_LIB, VAR_BASE_COTIS) VALUES (\"\", "
          "%d, %d, %d, \"F\", %s, %s, %s, %s, \"P\", %s, %s, %s, %s, %s)",
          act, rub, per, Bool(q->FieldByName("FPR_CRDS").AsBoolean()), Bool(q->FieldByName("FPR_FORF_SOC").AsBoolean()),
          montant("LB_MT_2"), montant("LB_MT_5"),
          taux != Currency() && excedent == 1 ? KELValSQL::Monnaie(taux) : std::string("NULL"), entier("FPR_EXCEDENT_RETPREV"),
          q->FieldByName("FPR_TYPE_BASE").IsNull() ? std::string("NULL") : Txt(q->FieldByName("FPR_TYPE_BASE").AsString()),
          Txt(q->FieldByName("FPR_LIB_RUB").AsString()), entier("FPR_BASE_COTIS")));
    }
    // Runs after the query's loop, which reads VARIABLE through Compter while it builds the list.
    for (const std::string& sql : insertions) Exec(AliasReg, sql);
  }
  MettreEnFile(AliasReg, BulletinsParLigne("LB.RUB_CODE = 5030 AND B.BUL_PERIODE <> 0"), 2020,
               FormuleConstruite(RubriquesOC(), {"B8[%0:d]:= B8[%0:d]"}), true);
}

// Queues payslips of periods 1 and 2 of 2021 that have a line of rubric 1829 with a non-zero
// LB_MT_3.
void TMajReguleOC::Executer() {
  if (!DeLAnnee(Param, 2021)) return;
  TBaseEtape base(AliasReg, Param);
  // Two lines per rubric. The first copies B1 into B10; the second, like the six fixed lines added
  // below, assigns an element to itself.
  std::string formule = FormuleConstruite(RubriquesOC(), {"B10[%0:d]:= B1[%0:d]", "B8[%0:d]:= B8[%0:d]"});
  for (const char* ligne : {"B7[7010]:= B7[7010]", "B7[7012]:= B7[7012]", "B8[7010]:= B8[7010]", "B8[7012]:= B8[7012]",
                            "B10[7010]:= B10[7010]", "B10[7012]:= B10[7012]"})
    formule += std::string(ligne) + "\r\n";
  MettreEnFile(AliasReg, BulletinsParLigne("LB.RUB_CODE = 1829 AND LB.LB_MT_3 <> 0 AND B.BUL_PERIODE IN (1, 2)"), 2021,
               formule, true);
}

// Adds to the payslips of 2020 an exemption line that carries, with the sign reversed, the total
// of rubric 7099, 7098 or 7089.
void TMajExoCovidEff2020::Executer() {
  if (!DeLAnnee(Param, 2020)) return;
  TBaseEtape base(AliasReg, Param);
  // Pairs (payslip, exemption rubric) already there, so that a second run does not add the line
  // again.
  std::set<std::pair<int32_t, int32_t>> existantes;
  for (auto q = Requete(AliasReg, "SELECT BUL_CODE, RUB_CODE FROM LIGNE_BULLETIN WHERE RUB_CODE IN (2989, 2998, 2999)");
       !q->Eof(); q->Next())
    existantes.emplace(q->FieldByName("BUL_CODE").AsInteger(), q->FieldByName("RUB_CODE").AsInteger());
  std::map<std::pair<int32_t, int32_t>, Currency> totaux;  // (rubric, payslip) -> MTT
  for (auto q = Requete(AliasReg, "SELECT BUL_CODE, RUB_CODE, LB_MT_1, LB_MT_2, LB_MT_3, LB_MT_4, LB_MT_5 FROM LIGNE_BULLETIN "
                                  "WHERE RUB_CODE IN (7089, 7098, 7099)");
       !q->Eof(); q->Next()) {
    // The five amounts of a line are added up, nulls as zero. A line that sums to zero is skipped
    // before the map is touched, since operator[] would create an entry for it.
    Currency somme;
    for (const char* champ : {"LB_MT_1", "LB_MT_2", "LB_MT_3", "LB_MT_4", "LB_MT_5"}) somme += MontantLu(q->FieldByName(champ));
    if (somme == Currency()) continue;
    totaux[{q->FieldByName("RUB_CODE").AsInteger(), q->FieldByName("BUL_CODE").AsInteger()}] += somme;
  }
  // Source rubric to the rubric and label of the line to create. The query returns just these
  // three sources, so at() below finds its key.
  const std::map<int32_t, std::pair<int32_t, const char*>> cibles = {
      {7099, {2999, "Exonération COVID 1"}}, {7098, {2998, "Exonération COVID 2"}}, {7089, {2989, "Exonération COVID 3"}}};
  for (const auto& [cle, total] : totaux) {
    const auto& [cible, libelle] = cibles.at(cle.first);
    // The two keys are in opposite order: cle is (rubric, payslip), existantes is (payslip,
    // rubric).
    if (existantes.count({cle.second, cible}) != 0) continue;
    Exec(AliasReg, Format("INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_6, LB_LIB) VALUES (%d, %d, %s, %s)", cle.second,
                          cible, KELValSQL::Monnaie(-total), Txt(libelle)));
  }
}

// Moves the exemption range from the establishment to variable 2988, one per payroll period,
// derived from the totals of rubric 7088 on the payslips.
void TMajPerExoCovid2021::Executer() {
  if (!DeLAnnee(Param, 2021)) return;
  TBaseEtape base(AliasReg, Param);
  // -1 in either bound means that no range is set, and such an establishment is left out.
  const std::vector<std::string> etablissements = Textes(
      AliasReg, "SELECT ETA_CODE FROM ETABLISSEMENT WHERE ETA_EXO_COVID_DEB <> -1 AND ETA_EXO_COVID_FIN <> -1 ORDER BY ETA_CODE");
  // Also avoids building an IN list with nothing in it.
  if (etablissements.empty()) return;
  const std::string liste = Liste(etablissements);
  std::set<std::pair<std::string, int32_t>> existantes;
  for (auto q = Requete(AliasReg, "SELECT ETA_CODE, VAR_PERIODE FROM VARIABLE WHERE VAR_CODE = 2988 AND ETA_CODE IN " + liste);
       !q->Eof(); q->Next())
    existantes.emplace(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("VAR_PERIODE").AsInteger());
  std::vector<std::string> ordres;
  std::string precedent;
  bool premier = true;
  for (auto q = Requete(AliasReg, "SELECT A.ETA_CODE, B.BUL_PERIODE, SUM(LB.LB_MT_1) AS M1, SUM(LB.LB_MT_2) AS M2, "
                                  "SUM(LB.LB_MT_4) AS M3, SUM(LB.LB_MT_5) AS M4 FROM LIGNE_BULLETIN LB, BULLETIN B, ACTIVITE "
                                  "A WHERE LB.BUL_CODE = B.BUL_CODE AND B.ACT_CODE = A.ACT_CODE AND LB.RUB_CODE = 7088 AND "
                                  "A.ETA_CODE IN " + liste + " GROUP BY A.ETA_CODE, B.BUL_PERIODE ORDER BY A.ETA_CODE, "
                                  "B.BUL_PERIODE");
       !q->Eof(); q->Next()) {
    const std::string eta = q->FieldByName("ETA_CODE").AsString();
    const int32_t periode = q->FieldByName("BUL_PERIODE").AsInteger();
    // The rows are sorted by establishment, so its reset is queued once, ahead of its periods. The
    // -1 values take it out of the selection above on a later run. premier covers a first code
    // that is empty and therefore equal to the initial precedent.
    if (premier || eta != precedent)
      ordres.push_back("UPDATE ETABLISSEMENT SET ETA_EXO_COVID_DEB = -1, ETA_EXO_COVID_FIN = -1 WHERE ETA_CODE = " + Txt(eta));
    premier = false;
    precedent = eta;
    // debut and fin are the first and last of M1 to M4 that are not zero. With 0, 100, 0 and 50
    // they are 2 and 4; gaps are ignored, and four zeros give 0 and 0. M3 and M4 come from LB_MT_4
    // and LB_MT_5, as LB_MT_3 is not summed.
    int32_t debut = 0, fin = 0;
    for (int32_t mois = 1; mois <= 4; ++mois)
      if (MontantLu(q->FieldByName("M" + std::to_string(mois))) != Currency()) {
        if (debut == 0) debut = mois;
        fin = mois;
      }
    // An existing variable is corrected in place; otherwise one is created at establishment level,
    // with activity 0.
    if (existantes.count({eta, periode}) != 0)
      ordres.push_back(Format("UPDATE VARIABLE SET VAR_ELT_9 = %d, VAR_ELT_10 = %d WHERE ETA_CODE = %s AND VAR_PERIODE = %d "
                              "AND VAR_CODE = 2988",
                              debut, fin, Txt(eta), periode));
    else
      ordres.push_back(Format("INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_ELT_9, VAR_ELT_10) VALUES "
                              "(%s, 0, 2988, %d, %d, %d)",
                              Txt(eta), periode, debut, fin));
  }
  // The orders run in the sequence collected, each establishment's reset before its variables.
  for (const std::string& sql : ordres) Exec(AliasReg, sql);
}

// Queues payslips of 2020 for recalculation where the establishment declares an exemption period
// but the matching rubric has no total in LB_MT_7.
void TMajEditionExoCovidEff2020::Executer() {
  if (!DeLAnnee(Param, 2020)) return;
  TBaseEtape base(AliasReg, Param);
  std::set<std::pair<std::string, int32_t>> sansMontant;  // (establishment, rubric) whose LB_MT_7 sum is 0
  // An establishment without a line of the rubric yields no group, so it is not in sansMontant and
  // is not handled. The null test on LB_MT_10 is explicit because a null compared with 1 would
  // drop the line.
  for (auto q = Requete(AliasReg, "SELECT A.ETA_CODE, LB.RUB_CODE, SUM(LB.LB_MT_7) AS TOTAL FROM LIGNE_BULLETIN LB, BULLETIN "
                                  "B, ACTIVITE A WHERE LB.BUL_CODE = B.BUL_CODE AND B.ACT_CODE = A.ACT_CODE AND LB.RUB_CODE "
                                  "IN (7099, 7098, 7089) AND (LB.LB_MT_10 IS NULL OR LB.LB_MT_10 <> 1) GROUP BY A.ETA_CODE, "
                                  "LB.RUB_CODE");
       !q->Eof(); q->Next())
    if (MontantLu(q->FieldByName("TOTAL")) == Currency())
      sansMontant.emplace(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("RUB_CODE").AsInteger());
  // Links a rubric to the establishment column that holds its choice, and that choice to payroll
  // periods.
  struct TRegle {
    int32_t Rubrique;
    const char* Colonne;
    bool ExigeDefini;
    std::vector<std::vector<int32_t>> Periodes;  // by the column's value
  };
  // The column's value is the index into the lists: ETA_EXO_COVID_19_JUIN_SEPT = 2 gives periods
  // 6, 7 and 8.
  const TRegle regles[] = {{7099, "ETA_PER_EXO_COVID_19", false, {{2, 3, 4}, {2, 3, 4, 5}, {5}}},
                           {7098, "ETA_EXO_COVID_19_JUIN_SEPT", true, {{6}, {6, 7}, {6, 7, 8}, {6, 7, 8, 9}, {9}}},
                           {7089, "ETA_EXO_COVID_19_OCT_DEC", true, {{10}, {10, 11}, {10, 11, 12}, {12}}}};
  std::vector<std::pair<std::string, std::set<int32_t>>> travaux;
  for (auto q = Requete(AliasReg, "SELECT ETA_CODE, ETA_PER_EXO_COVID_19, ETA_EXO_COVID_19_JUIN_SEPT, ETA_EXO_COVID_19_OCT_DEC "
                                  "FROM ETABLISSEMENT ORDER BY ETA_CODE");
       !q->Eof(); q->Next()) {
    const std::string eta = q->FieldByName("ETA_CODE").AsString();
    // A set merges the periods of the three rules, so one selection per establishment is enough.
    std::set<int32_t> periodes;
    for (const TRegle& r : regles) {
      if (sansMontant.count({eta, r.Rubrique}) == 0 || q->FieldByName(r.Colonne).IsNull()) continue;
      const int32_t valeur = q->FieldByName(r.Colonne).AsInteger();
      if (r.ExigeDefini && valeur == -1) continue;
      // Guards the index: a value outside the list adds no period.
      if (valeur >= 0 && valeur < static_cast<int32_t>(r.Periodes.size()))
        periodes.insert(r.Periodes[valeur].begin(), r.Periodes[valeur].end());
    }
    if (!periodes.empty()) travaux.emplace_back(eta, periodes);
  }
  for (const auto& [eta, periodes] : travaux) {
    // Some payroll plans are excluded. Payslips without a plan are kept by the IS NULL test, as
    // NOT IN is not true for a null.
    auto q = Requete(AliasReg, SelectionBulletins(Format("A.ETA_CODE = %s AND B.BUL_PERIODE IN %s AND (B.PP_CODE IS NULL OR "
                                                         "B.PP_CODE NOT IN (\"AUD1\", \"D1\", \"D2\", \"DB\", \"DQ\", \"DR\", "
                                                         "\"MSAD\", \"MSADQ\", \"PI\", \"GRMS\", \"V3D\"))",
                                                         Txt(eta), Liste(std::vector<int32_t>(periodes.begin(), periodes.end())))));
    if (q->Eof()) continue;
    // The text depends on each payslip's period: 2 to 5 use 7099, 6 to 9 use 7098 and the others,
    // here 10 to 12, use 7089. These bounds must stay in step with the lists in regles.
    AjouterFileRecalcul(*q, 2020, [](TKELQuery& Ligne) {
      const int32_t p = Ligne.FieldByName("BUL_PERIODE").AsInteger();
      const int32_t rub = p >= 2 && p <= 5 ? 7099 : p >= 6 && p <= 9 ? 7098 : 7089;
      return Lignes({Format("B7[%d]:= B7[%d]", rub, rub), Format("B8[%d]:= B8[%d]", rub, rub),
                     Format("B9[%d]:= B9[%d]", rub, rub)});
    });
  }
}

// ---- Payroll data -------------------------------------------------------------------------------------------------

void TMajReintegrationExeFP::Executer() {
  // Puts the social levy rate found in the 2017 variables back into the contract parameters that
  // have none.
  if (!DeLAnnee(Param, 2017)) return;
  TBaseEtape base(AliasReg, Param);
  const bool decale = PaieDecalee(AliasReg);
  std::vector<std::string> ordres;
  // For each activity, rubric and rate, only the latest period is used.
  for (auto q = Requete(AliasReg, "SELECT ACT_CODE, VAR_CODE, VAR_ELT_9, MAX(VAR_PERIODE) AS PER FROM VARIABLE WHERE "
                                  "VAR_EXCEDENT_RETPREV = 1 AND VAR_ORIGINE = \"P\" AND VAR_ELT_9 <> 0 AND VAR_PERIODE > 0 "
                                  "GROUP BY ACT_CODE, VAR_CODE, VAR_ELT_9");
       !q->Eof(); q->Next()) {
    const int32_t per = q->FieldByName("PER").AsInteger();
    // With shifted payroll, a period pays the month before it: period 3 stands for February,
    // period 5 for April. Otherwise period and month are the same.
    const int32_t mois = decale ? (per < 2 ? 12 : per - 1) : per;
    const int32_t jours = KELDateHeure::NbJoursMois(mois, 2017);
    // The parameter row must overlap the month: it starts by the last day and ends on or after the
    // first, or has no end. For February 2017 the bounds are the 28th and the 1st. Rates already
    // entered are kept by the IS NULL test.
    ordres.push_back(Format(
        "UPDATE FICHE_PARAM_EVO SET FPE_TAUX_FORF_SOC = %s WHERE FPE_TAUX_FORF_SOC IS NULL AND FPE_DATE_DEBUT <= %s AND "
        "(FPE_DATE_FIN >= %s OR FPE_DATE_FIN = 0 OR FPE_DATE_FIN IS NULL) AND FPR_ID IN (SELECT FPR.FPR_ID FROM "
        "FICHE_PARAM_RUBRIQUE FPR, FICHE_PARAM_ACTIVITE FPA, FICHE_PARAM FP WHERE FPR.FP_ID = FP.FP_ID AND FPA.FP_ID = "
        "FP.FP_ID AND FPA.ACT_CODE = %d AND FPR.FPR_RUB_CODE = %d AND FPR.FPR_EXCEDENT_RETPREV = 1)",
        KELValSQL::Monnaie(q->FieldByName("VAR_ELT_9").AsCurrency()), Date(EncodeDate(2017, mois, jours)),
        Date(EncodeDate(2017, mois, 1)), q->FieldByName("ACT_CODE").AsInteger(), q->FieldByName("VAR_CODE").AsInteger()));
  }
  for (const std::string& sql : ordres) Exec(AliasReg, sql);
}

// Stamps the CICE details with their year and, for shifted payroll, moves them back one period.
void TMajCICE2018::Executer() {
  const int32_t annee = MillesimeFichierPaie(Param);
  TBaseEtape base(AliasReg, Param);
  Exec(AliasReg, Format("UPDATE CICE_DETAIL SET CD_MILLESIME = %d WHERE CD_MILLESIME = 0 OR CD_MILLESIME IS NULL", annee));
  // The shift is left out if payroll is not shifted, or if details of the previous year exist.
  if (!PaieDecalee(AliasReg) || Compter(AliasReg, Format("SELECT CD_CODE FROM CICE_DETAIL WHERE CD_MILLESIME = %d", annee - 1)) > 0)
    return;
  // Must come before the general shift, which would turn period 1 into 0. For a 2018 file, period
  // 1 becomes period 12 of 2017; those rows then carry another year, and the next update passes
  // over them. Period 5 of 2018 simply becomes 4.
  Exec(AliasReg, Format("UPDATE CICE_DETAIL SET CD_MILLESIME = %d, CD_PERIODE = 12 WHERE CD_MILLESIME = %d AND CD_PERIODE = 1",
                        annee - 1, annee));
  Exec(AliasReg, Format("UPDATE CICE_DETAIL SET CD_PERIODE = CD_PERIODE - 1 WHERE CD_MILLESIME = %d AND CD_PERIODE > 0", annee));
}

// Brings the start and end dates of contract parameters to the first of their month.
// TMajRegulePlafondOC compares such dates with the first of a month, so a row that started on 15
// March covers March once moved to the 1st.
void TMajDatesContratsOC::Executer() {
  TBaseEtape base(AliasReg, Param);
  std::vector<std::string> ordres;
  for (auto q = Requete(AliasReg, "SELECT FPE_ID, FPE_DATE_DEBUT, FPE_DATE_FIN FROM FICHE_PARAM_EVO ORDER BY FPE_ID"); !q->Eof();
       q->Next())
    for (const char* champ : {"FPE_DATE_DEBUT", "FPE_DATE_FIN"}) {
      const TDateTime d = JourLu(q->FieldByName(champ));
      int a = 0, m = 0, j = 0;
      DecodeDate(d, a, m, j);
      // No date, or a date already on the first, needs no update; a second run therefore writes
      // nothing.
      if (d == 0 || j == 1) continue;
      ordres.push_back(Format("UPDATE FICHE_PARAM_EVO SET %s = %s WHERE FPE_ID = %d", champ, Date(EncodeDate(a, m, 1)),
                              q->FieldByName("FPE_ID").AsInteger()));
    }
  for (const std::string& sql : ordres) Exec(AliasReg, sql);
}

// Lists in PARAM_PERIODE_ISOLDA the codes of active periods, taken from the firm's base and then
// from the dossier.
void TMajMotifAbsISolda::Executer() {
  TBaseEtape base(AliasReg, Param, TConnexion::Dossier,
                  "TMajMotifAbsISolda.Execute() : Erreur de connexion à la base dossier \"" + Param + "\"");
  // The count is made again for each code, after the previous inserts, so a code active in both
  // bases is added once.
  for (const char* source : {"DB_C_PAIE", AliasReg})
    for (const std::string& code : Textes(source, "SELECT PAP_CODE FROM PARAM_PERIODE WHERE PAP_ACTIF = TRUE ORDER BY PAP_CODE"))
      if (Compter(AliasReg, "SELECT PAP_CODE FROM PARAM_PERIODE_ISOLDA WHERE PAP_CODE = " + Txt(code)) == 0)
        Exec(AliasReg, "INSERT INTO PARAM_PERIODE_ISOLDA (PAP_CODE) VALUES (" + Txt(code) + ")");
}

// Sets PAR_EFF_3112_URSSAF to -1 in 2019 dossiers that have a 2018 payroll file in the same
// folder.
void TMajCalculEffectifMoyen::Executer() {
  if (!DeLAnnee(Param, 2019)) return;
  const std::string anterieure = (std::filesystem::path(Param).parent_path() / "D_PAIE2018.MDB").string();
  // The name is looked up without regard to case, so a file written in lower case is also found.
  if (!KELFichier::Existe(KELFichier::TrouverSansCasse(anterieure))) return;
  TBaseEtape base(AliasReg, Param);
  Exec(AliasReg, "UPDATE " + NomTableParametre(AliasReg) + " SET PAR_EFF_3112_URSSAF = -1");
}

// Prepares a 2019 dossier that follows a 2018 one for the merged retirement rubrics: it adds the
// missing fund lines, then compares individual rates and sets variable 7951 if they differ.
void TMajFussionAA::Executer() {
  if (!DeLAnnee(Param, 2019)) return;
  std::string anterieure = Param;
  RemplacerChaine(anterieure, "D_PAIE2019.MDB", "D_PAIE2018.MDB", false);
  // If the replacement changed nothing, the path is still the 2019 file itself and the existence
  // test would prove nothing.
  if (anterieure == Param || !KELFichier::Existe(anterieure)) return;
  TBaseEtape base(AliasReg, Param);
  const std::vector<int32_t> generales = Entiers("DB_C_PAIEVR", "SELECT RUB_CODE FROM LIGNE_CAISSE WHERE TB_CODE = "
                                                                "\"#RET_GEN\" AND LD_CODE IN (\"CEG\", \"CET\", \"COT_SUP\")");
  // The groups are read completely first, because lines are then added to LIGNE_CAISSE.
  std::vector<std::tuple<std::string, std::string, std::string>> groupes;
  for (auto q = Requete(AliasReg, "SELECT DISTINCT ETA_CODE, BDX_CODE, TB_CODE FROM LIGNE_CAISSE ORDER BY ETA_CODE, BDX_CODE, "
                                  "TB_CODE");
       !q->Eof(); q->Next())
    groupes.emplace_back(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("BDX_CODE").AsString(),
                         q->FieldByName("TB_CODE").AsString());
  for (const auto& [eta, bdx, tb] : groupes) {
    // A group is compared by bordereau type if it has one, otherwise by bordereau code.
    const bool parType = !tb.empty();
    std::vector<std::string> bordereaux;
    for (auto q = Requete(AliasReg, "SELECT BDX_CODE, TB_CODE FROM BORDEREAUX WHERE BDX_TYPE = \"R\" AND ETA_CODE = " + Txt(eta));
         !q->Eof(); q->Next())
      bordereaux.push_back(q->FieldByName(parType ? "TB_CODE" : "BDX_CODE").AsString());
    // The group must be the establishment's one and only type "R" bordereau. With two of them, or
    // with a single one that does not match the group, no rubric is added.
    if (bordereaux.size() != 1 || bordereaux.front() != (parType ? tb : bdx)) continue;
    // As in the other fund steps, a rubric the establishment already has under any bordereau is
    // not added.
    for (int32_t rub : generales)
      if (Compter(AliasReg, Format("SELECT RUB_CODE FROM LIGNE_CAISSE WHERE ETA_CODE = %s AND RUB_CODE = %d", Txt(eta), rub)) == 0)
        Exec(AliasReg, Format("INSERT INTO LIGNE_CAISSE (ETA_CODE, RUB_CODE, BDX_CODE, TB_CODE) VALUES (%s, %d, %s, %s)", Txt(eta),
                              rub, Txt(bdx), Txt(tb)));
  }
  // The %s receives the list of rubrics; the same text serves for both sets of rates.
  const char* const taux = "SELECT ETA_CODE, ACT_CODE, VAR_CODE, VAR_TX_SAL, VAR_TX_PAT FROM VARIABLE WHERE VAR_CODE IN %s AND "
                           "(VAR_TX_SAL IS NOT NULL OR VAR_TX_PAT IS NOT NULL)";
  auto t1 = Requete(AliasReg, Format(taux, "(4400, 4401, 4403, 4404, 4405, 4406, 4407)"));
  // Without an individual rate in this first set there is nothing to compare.
  if (t1->Eof()) return;
  const std::string eta1 = t1->FieldByName("ETA_CODE").AsString();
  const int32_t act1 = t1->FieldByName("ACT_CODE").AsInteger();
  // The second set is read for the establishment and activity of t1's first row, so the two rates
  // belong to the same employee activity.
  auto t2 = Requete(AliasReg, Format(taux, "(4300, 4302, 4304, 4305, 4307, 4315, 4323, 4333)") +
                                  Format(" AND ETA_CODE = %s AND ACT_CODE = %d ORDER BY ETA_CODE, ACT_CODE", Txt(eta1), act1));
  // A missing row counts as a difference. Nulls are read as zero, so a null and a 0 rate are
  // equal.
  const bool differe = t2->Eof() || MontantLu(t2->FieldByName("VAR_TX_SAL")) != MontantLu(t1->FieldByName("VAR_TX_SAL")) ||
                       MontantLu(t2->FieldByName("VAR_TX_PAT")) != MontantLu(t1->FieldByName("VAR_TX_PAT"));
  if (!differe) return;
  std::string eta = eta1;
  // The variable may have been stored without an establishment; it is then taken from the
  // activity.
  if (eta.empty()) {
    const std::vector<std::string> lue = Textes(AliasReg, Format("SELECT ETA_CODE FROM ACTIVITE WHERE ACT_CODE = %d", act1));
    if (!lue.empty()) eta = lue.front();
  }
  TGestionVariable variables(AliasReg);
  // Set before MAJVariable is called, so that the call runs with this setting.
  variables.FSaisieRapide = false;
  variables.MAJVariable(act1, 7951, 1, 1, eta, "F", "", "1", false, 'A', "");
}

// Adds rubric 2561 to each payroll plan of the firm. It works on DB_C_PAIE directly and does not
// depend on a year.
void TMajFillonPerso::Executer() {
  for (const std::string& plan : Textes("DB_C_PAIE", "SELECT PP_CODE FROM PLAN_PAIE ORDER BY PP_CODE"))
    Exec("DB_C_PAIE", "INSERT INTO LIGNE_PLAN_PAIE (PP_CODE, RUB_CODE) VALUES (" + Txt(plan) + ", 2561)");
}

namespace {

// -(Base × Taux / 100) to four decimals, half to even.
Currency PartRetraite(Currency Base, Currency Taux) {
  // Both carry four decimals: the product carries eight, of which four are dropped after the division by 100.
  const __int128 produit = static_cast<__int128>(Base.Brut()) * Taux.Brut();
  // The raw values are amounts times 10,000, so the divisor is 1,000,000. Base 1000 at 6.01 gives
  // 10,000,000 × 60,100 / 1,000,000 = 601,000, that is 60.10, returned as -60.10.
  const __int128 diviseur = static_cast<__int128>(Currency::Echelle) * 100;
  __int128 quotient = produit / diviseur, reste = produit % diviseur;
  // The remainder takes the sign of the product in C++; the comparison with the divisor needs its
  // absolute value.
  if (reste < 0) reste = -reste;
  const bool negatif = produit < 0;
  // On an exact half the quotient moves only if it is odd: 0.5 stays 0 and 1.5 becomes 2, in units
  // of the fourth decimal. For a negative product the step goes away from zero as well.
  if (2 * reste > diviseur || (2 * reste == diviseur && quotient % 2 != 0)) quotient += negatif ? -1 : 1;
  // The sign is reversed last, after rounding, as the share is stored as a deduction.
  return Currency::DepuisBrut(-static_cast<int64_t>(quotient));
}

}  // namespace

void TMajSeparationLBFillon2019::Executer() {
  if (!DeLAnnee(Param, 2019)) return;
  TBaseEtape base(AliasReg, Param, TConnexion::Simple);
  std::map<std::pair<int32_t, int32_t>, std::tuple<Currency, Currency, Currency>> parts;  // (payslip, rubric) -> MT 1, 3, 7
  // The rows come in LB_CODE order and emplace does not overwrite, so the first line of each
  // payslip and rubric is the one kept.
  for (auto q = Requete(AliasReg, "SELECT BUL_CODE, RUB_CODE, LB_MT_1, LB_MT_3, LB_MT_7 FROM LIGNE_BULLETIN WHERE (RUB_CODE = "
                                  "7460 AND LB_MT_7 <> 0) OR (RUB_CODE = 7461 AND (LB_MT_1 <> 0 OR LB_MT_3 <> 0)) ORDER BY "
                                  "LB_CODE");
       !q->Eof(); q->Next())
    parts.emplace(std::make_pair(q->FieldByName("BUL_CODE").AsInteger(), q->FieldByName("RUB_CODE").AsInteger()),
                  std::make_tuple(MontantLu(q->FieldByName("LB_MT_1")), MontantLu(q->FieldByName("LB_MT_3")),
                                  MontantLu(q->FieldByName("LB_MT_7"))));
  // The lines to split are held in memory, because the loop below updates and adds rows in the
  // same table.
  struct TLigne {
    int32_t Code, Bulletin, Rubrique;
    Currency Mt1, Mt2, Mt3, Mt6;
  };
  std::vector<TLigne> lignes;
  for (auto q = Requete(AliasReg, "SELECT LB.LB_CODE, LB.BUL_CODE, LB.RUB_CODE, LB.LB_MT_1, LB.LB_MT_2, LB.LB_MT_3, LB.LB_MT_6 "
                                  "FROM LIGNE_BULLETIN LB, BULLETIN B WHERE LB.BUL_CODE = B.BUL_CODE AND B.BUL_PERIODE <> 0 "
                                  "AND ((LB.RUB_CODE = 2561 AND LB.LB_MT_6 <> 0) OR LB.RUB_CODE = 4995) AND LB.BUL_CODE NOT "
                                  "IN (SELECT BUL_CODE FROM LIGNE_BULLETIN WHERE RUB_CODE = 2563 AND LB_MT_6 <> 0) AND "
                                  "LB.BUL_CODE NOT IN (SELECT BUL_CODE FROM LIGNE_BULLETIN WHERE RUB_CODE = 4997 AND LB_MT_3 "
                                  "<> 0) ORDER BY LB.BUL_CODE, LB.RUB_CODE");
       !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("LB_CODE").AsInteger(), q->FieldByName("BUL_CODE").AsInteger(),
                      q->FieldByName("RUB_CODE").AsInteger(), MontantLu(q->FieldByName("LB_MT_1")),
                      MontantLu(q->FieldByName("LB_MT_2")), MontantLu(q->FieldByName("LB_MT_3")),
                      MontantLu(q->FieldByName("LB_MT_6"))});
  auto monnaie = [](Currency C) { return KELValSQL::Monnaie(C); };
  for (const TLigne& l : lignes) {
    if (l.Rubrique == 2561) {
      const auto part = parts.find({l.Bulletin, 7460});
      // Without a retirement part the line stays whole and keeps its label.
      if (part == parts.end()) continue;
      const Currency r = std::get<2>(part->second);
      // The total is preserved: an amount of 300 with a part of 60 becomes 240 here and 60 on the
      // new line.
      Exec(AliasReg, Format("UPDATE LIGNE_BULLETIN SET LB_LIB = %s, LB_MT_6 = %s WHERE LB_CODE = %d",
                            Txt("Réduction Fillon URSSAF"), monnaie(l.Mt6 - r), l.Code));
      Exec(AliasReg, Format("INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_LIB, LB_MT_6) VALUES (%d, 2563, %s, %s)",
                            l.Bulletin, Txt("Réduction Fillon retraite"), monnaie(r)));
    } else {
      const auto part = parts.find({l.Bulletin, 7461});
      if (part == parts.end()) continue;
      // The retirement rate is the sum of LB_MT_1 and LB_MT_3 of rubric 7461; the amount is
      // recomputed from the line's base.
      const Currency t = std::get<0>(part->second) + std::get<1>(part->second);
      const Currency p = PartRetraite(l.Mt1, t);
      // Base 1000, rate 10 and amount -100 with t = 6 give p = -60. This line keeps rate 4 and
      // amount -40; the new one has base 1000, rate 6 and amount -60.
      Exec(AliasReg, Format("UPDATE LIGNE_BULLETIN SET LB_LIB = %s, LB_MT_2 = %s, LB_MT_3 = %s WHERE LB_CODE = %d",
                            Txt("Exonération apprenti URSSAF"), monnaie(l.Mt2 - t), monnaie(l.Mt3 - p), l.Code));
      Exec(AliasReg, Format("INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_LIB, LB_MT_1, LB_MT_2, LB_MT_3) VALUES (%d, "
                            "4997, %s, %s, %s, %s)",
                            l.Bulletin, Txt("Exonération apprenti retraite"), monnaie(l.Mt1), monnaie(t), monnaie(p)));
    }
  }
}

// Derives the establishments' tax flags from the rubrics that actually appear on their payslips.
void TMajRadioBoxTaxeAssujettissement::Executer() {
  TBaseEtape base(AliasReg, Param);
  // A single establishment with the four flags set stops the whole step, so flags already entered
  // that way are not reset.
  if (Compter(AliasReg, "SELECT ETA_CODE FROM ETABLISSEMENT WHERE ETA_ASS_TAXE_CPF_CDD = TRUE AND ETA_ASS_TAXE_FORMA_PRO = TRUE "
                        "AND ETA_ASS_TAXE_CONSTRUCTION = TRUE AND ETA_ASS_TAXE_APPRENTISSAGE = TRUE") > 0)
    return;
  // Clears the flags first, so that those without a payslip line end up FALSE.
  // ETA_ASS_TAXE_SUPP_APPRENTISSAGE has no entry in drapeaux and stays FALSE.
  Exec(AliasReg, "UPDATE ETABLISSEMENT SET ETA_ASS_TAXE_CPF_CDD = FALSE, ETA_ASS_TAXE_FORMA_PRO = FALSE, "
                 "ETA_ASS_TAXE_CONSTRUCTION = FALSE, ETA_ASS_TAXE_APPRENTISSAGE = FALSE, ETA_ASS_TAXE_SUPP_APPRENTISSAGE = FALSE");
  const std::map<int32_t, const char*> drapeaux = {{4920, "ETA_ASS_TAXE_FORMA_PRO"},
                                                   {4921, "ETA_ASS_TAXE_APPRENTISSAGE"},
                                                   {4922, "ETA_ASS_TAXE_CONSTRUCTION"},
                                                   {4945, "ETA_ASS_TAXE_CPF_CDD"}};
  std::vector<std::string> ordres;
  for (auto q = Requete(AliasReg, "SELECT DISTINCT LB.RUB_CODE, A.ETA_CODE FROM LIGNE_BULLETIN LB, BULLETIN B, ACTIVITE A WHERE "
                                  "LB.BUL_CODE = B.BUL_CODE AND B.ACT_CODE = A.ACT_CODE AND LB.RUB_CODE IN (4920, 4921, 4922, "
                                  "4945) ORDER BY A.ETA_CODE");
       !q->Eof(); q->Next())
    ordres.push_back(Format("UPDATE ETABLISSEMENT SET %s = TRUE WHERE ETA_CODE = %s",
                            drapeaux.at(q->FieldByName("RUB_CODE").AsInteger()), Txt(q->FieldByName("ETA_CODE").AsString())));
  for (const std::string& sql : ordres) Exec(AliasReg, sql);
}

// ---- Registration -----------------------------------------------------------------------------------------------

void EnregistrerEtapesPaie() {
  // Each class is registered under a text equal to its own name. The compiler checks the class but
  // not the text, so a new or renamed step needs both kept alike by hand.
  TExecuter::Enregistrer<TMajFillon2011>("TMajFillon2011");
  TExecuter::Enregistrer<TMajDadsCode>("TMajDadsCode");
  TExecuter::Enregistrer<TMajDadsTaxeEtab>("TMajDadsTaxeEtab");
  TExecuter::Enregistrer<TMajDADSCodeC_PAIE>("TMajDADSCodeC_PAIE");
  TExecuter::Enregistrer<TMajNettoyageDFS>("TMajNettoyageDFS");
  TExecuter::Enregistrer<TMajN4DSV01X06D_PAIE>("TMajN4DSV01X06D_PAIE");
  TExecuter::Enregistrer<TMajN4DSV01X06C_PAIE>("TMajN4DSV01X06C_PAIE");
  TExecuter::Enregistrer<TMajRubCaisseALS_MO>("TMajRubCaisseALS_MO");
  TExecuter::Enregistrer<TMajCaisseDossier>("TMajCaisseDossier");
  TExecuter::Enregistrer<TMajMornayDossier>("TMajMornayDossier");
  TExecuter::Enregistrer<TMajURSSAFDossier>("TMajURSSAFDossier");
  TExecuter::Enregistrer<TMajTrfComptable>("TMajTrfComptable");
  TExecuter::Enregistrer<TMAJForfaitSociale2010>("TMAJForfaitSociale2010");
  TExecuter::Enregistrer<TMajValeurPoint>("TMajValeurPoint");
  TExecuter::Enregistrer<TMAJCocheCP>("TMAJCocheCP");
  TExecuter::Enregistrer<TMajcoche10emeMaintien>("TMajcoche10emeMaintien");
  TExecuter::Enregistrer<TMAJSupprTCPP_D_PAIE>("TMAJSupprTCPP_D_PAIE");
  TExecuter::Enregistrer<TMAJSupprTCPP_C_PAIE>("TMAJSupprTCPP_C_PAIE");
  TExecuter::Enregistrer<TMajD_PAIE_CRDS2012>("TMajD_PAIE_CRDS2012");
  TExecuter::Enregistrer<TMajC_PAIE_CRDS2012>("TMajC_PAIE_CRDS2012");
  TExecuter::Enregistrer<TMajBonification>("TMajBonification");
  TExecuter::Enregistrer<TMajDateAncienneteEtablissement>("TMajDateAncienneteEtablissement");
  TExecuter::Enregistrer<TMajStatutCategConv>("TMajStatutCategConv");
  TExecuter::Enregistrer<TMajGrilleC_PAIE>("TMajGrilleC_PAIE");
  TExecuter::Enregistrer<TMajLgnGrilleDesc1>("TMajLgnGrilleDesc1");
  TExecuter::Enregistrer<TMajParamOD>("TMajParamOD");
  TExecuter::Enregistrer<TMajLibelleDUCS>("TMajLibelleDUCS");
  TExecuter::Enregistrer<TNettoyageJFPerso>("TNettoyageJFPerso");
  TExecuter::Enregistrer<TTransfertRubrique>("TTransfertRubrique");
  TExecuter::Enregistrer<TTransfertRubriqueC_PAIE>("TTransfertRubriqueC_PAIE");
  TExecuter::Enregistrer<TMajConvCollC_Paie>("TMajConvCollC_Paie");
  TExecuter::Enregistrer<TMajConvCollD_Paie>("TMajConvCollD_Paie");
  TExecuter::Enregistrer<TMajDADSUDSN>("TMajDADSUDSN");
  TExecuter::Enregistrer<TMajID_DSN>("TMajID_DSN");
  TExecuter::Enregistrer<TMajACT_DATE_DEB_CONTRAT>("TMajACT_DATE_DEB_CONTRAT");
  TExecuter::Enregistrer<TMajEffectifURSSAF>("TMajEffectifURSSAF");
  TExecuter::Enregistrer<TMajSupprAlsMo>("TMajSupprAlsMo");
  TExecuter::Enregistrer<TMaj7561>("TMaj7561");
  TExecuter::Enregistrer<TMajAF2016>("TMajAF2016");
  TExecuter::Enregistrer<TMajLODEOM2016>("TMajLODEOM2016");
  TExecuter::Enregistrer<TMajLODEOM2016SansAf>("TMajLODEOM2016SansAf");
  TExecuter::Enregistrer<TMajPenibilite>("TMajPenibilite");
  TExecuter::Enregistrer<TNettoyageJFDossier>("TNettoyageJFDossier");
  TExecuter::Enregistrer<TMajDateGestionCaisses>("TMajDateGestionCaisses");
  TExecuter::Enregistrer<TMajTypeBase>("TMajTypeBase");
  TExecuter::Enregistrer<TMajRecalculExoACCRE>("TMajRecalculExoACCRE");
  TExecuter::Enregistrer<TMaj7560>("TMaj7560");
  TExecuter::Enregistrer<TMajHSDefiscalisee>("TMajHSDefiscalisee");
  TExecuter::Enregistrer<TMajFillonOct2019>("TMajFillonOct2019");
  TExecuter::Enregistrer<TMajFillonDec2019>("TMajFillonDec2019");
  TExecuter::Enregistrer<TMajAbattFillon2020>("TMajAbattFillon2020");
  TExecuter::Enregistrer<TMajReguleCOVID>("TMajReguleCOVID");
  TExecuter::Enregistrer<TMajRegulePlafondOC>("TMajRegulePlafondOC");
  TExecuter::Enregistrer<TMajReguleOC>("TMajReguleOC");
  TExecuter::Enregistrer<TMajExoCovidEff2020>("TMajExoCovidEff2020");
  TExecuter::Enregistrer<TMajPerExoCovid2021>("TMajPerExoCovid2021");
  TExecuter::Enregistrer<TMajEditionExoCovidEff2020>("TMajEditionExoCovidEff2020");
  TExecuter::Enregistrer<TMajReintegrationExeFP>("TMajReintegrationExeFP");
  TExecuter::Enregistrer<TMajCICE2018>("TMajCICE2018");
  TExecuter::Enregistrer<TMajDatesContratsOC>("TMajDatesContratsOC");
  TExecuter::Enregistrer<TMajMotifAbsISolda>("TMajMotifAbsISolda");
  TExecuter::Enregistrer<TMajCalculEffectifMoyen>("TMajCalculEffectifMoyen");
  TExecuter::Enregistrer<TMajFussionAA>("TMajFussionAA");
  TExecuter::Enregistrer<TMajFillonPerso>("TMajFillonPerso");
  TExecuter::Enregistrer<TMajSeparationLBFillon2019>("TMajSeparationLBFillon2019");
  TExecuter::Enregistrer<TMajRadioBoxTaxeAssujettissement>("TMajRadioBoxTaxeAssujettissement");
  TExecuter::Enregistrer<TMajMasseSalariale>("TMajMasseSalariale");
  TExecuter::Enregistrer<TMajCalculMasseSalariale012024>("TMajCalculMasseSalariale012024");
  TExecuter::Enregistrer<TMajFillonRemInfSmic>("TMajFillonRemInfSmic");
}

}  // namespace kel

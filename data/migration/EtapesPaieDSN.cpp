// The payroll steps of the move to the monthly declaration, the recalculation lists and queue producers, the
// dossier parameter corrections and the wage mass (see EtapesPaie.h).
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "data/KELListesDonnees.h"
#include "data/migration/EtapesPaie.h"
#include "data/migration/OutilsEtapesPaie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

using namespace paie;

namespace {

// Alias of the base being stepped. Requete and Exec find their base by alias, so a step must keep
// its TBaseEtape object alive for as long as it runs SQL under this name.
const char* const AliasDPaie = "DB_MAJ_D_PAIE";
const char* const AliasNM1 = "DB_MAJ_D_PAIE_NM1";

// A null date reads as 0, which the steps below treat as "no date". The floor drops the time of
// day, so two dates can be compared with == and shifted by whole days.
TDateTime DateLue(const TField& Champ) { return Champ.IsNull() ? 0.0 : std::floor(Champ.AsDateTime()); }

// "Colonne" falls on the day Jour (stored date-times of that day, whatever their time).
std::string LeJour(const std::string& Colonne, TDateTime Jour) {
  // The range is half-open, so the column needs no date function: for day 42370, a stored 42370.75
  // matches and 42371.0 does not. A null column matches no day.
  return Format("(%s >= %s AND %s < %s)", Colonne, Date(Jour), Colonne, Date(Jour + 1));
}

// The previous year's base connected under AliasNM1 when its file exists (null otherwise).
std::unique_ptr<TBaseEtape> BaseAnneePrecedente(const std::string& Param) {
  // The existence test and the connection use the same resolved path. Callers must test the
  // returned pointer before querying AliasNM1 and keep it for the whole of their reading.
  const std::string fichier = KELFichier::TrouverSansCasse(FichierPaieAnneePrecedente(Param));
  if (!KELFichier::Existe(fichier)) return nullptr;
  return std::make_unique<TBaseEtape>(AliasNM1, fichier, TConnexion::Simple);
}

std::string TableParametre(const std::string& Alias) { return NomTableParametre(Alias); }

}  // namespace

// ---- Move to the monthly social declaration ------------------------------------------------------------------

void TMajDADSUDSN::Executer() {
  // The presence of SAL_ID_DSN marks a base that has already been moved, and the step then stops.
  // The condition 1 = 0 returns the column list without reading a row. The guard matters because
  // the code conversions are not repeatable: a second pass would swap the values 1 and 2 of
  // ACT_CDD_MOTIF back.
  TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
  if (Requete(AliasDPaie, "SELECT * FROM SALARIE WHERE 1 = 0")->Fields().FindField("SAL_ID_DSN") != nullptr) return;
  // One rewrite of a column value. Ancien and Nouveau are ready-made SQL literals: text columns go
  // through Txt, while the numbers of ACT_CDD_MOTIF are given bare.
  struct TConversion {
    const char* Colonne;
    std::string Ancien, Nouveau;
  };
  // The order counts, since each row is a separate UPDATE that sees the result of those before it.
  // ACT_CDD_MOTIF swaps 1 and 2 through the holding value 9999: 2 becomes 9999, 1 becomes 2, then
  // 9999 becomes 1. Without the holding value both groups would merge and could not be told apart
  // again.
  const TConversion conversions[] = {
      {"ACT_TEF", Txt("02"), Txt("01")},          {"ACT_TEF", Txt("01"), Txt("03")},
      {"ACT_TEF", Txt("00"), Txt("99")},          {"ACT_CONTRAT_TRAVAIL", Txt("90"), Txt("99")},
      {"ACT_CONTRAT_TRAVAIL", Txt("31"), Txt("")}, {"ACT_INTITULE_CONTRAT_TVL", Txt("30"), Txt("82")},
      {"ACT_CDD_MOTIF", "2", "9999"},              {"ACT_CDD_MOTIF", "1", "2"},
      {"ACT_CDD_MOTIF", "9999", "1"},              {"ACT_CDD_MOTIF", "3", "11"},
      {"ACT_CDD_MOTIF", "4", "-1"},                {"ACT_MOD_EX_TVL", Txt("90"), Txt("99")},
      {"ACT_CODE_STATUT_EMP", Txt("03"), Txt("06")}, {"ACT_CODE_STATUT_EMP", Txt("01"), Txt("")},
      {"ACT_CODE_STATUT_EMP", Txt("02"), Txt("")}};
  for (const TConversion& c : conversions)
    Exec(AliasDPaie, Format("UPDATE ACTIVITE SET %s = %s WHERE %s = %s", c.Colonne, c.Nouveau, c.Colonne, c.Ancien));
}

// Carries the DSN identifiers of the previous year's base over to the matching rows of the current
// one. With no previous base there is nothing to copy and the step ends without writing.
void TMajID_DSN::Executer() {
  MillesimeFichierPaie(Param);
  TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
  std::unique_ptr<TBaseEtape> precedente = BaseAnneePrecedente(Param);
  if (!precedente) return;
  // One table to carry over, with the columns that pair a row of last year with a row of this
  // year.
  struct TCopie {
    const char* Table;
    const char* Identifiant;
    std::vector<const char*> Cle;   // compared as they are
    const char* Jour;               // compared by day, or null
    const char* ClePrimaire;        // the key of the current base's rows
  };
  // An employee is paired on code and birth date, so a code now held by someone born on another
  // day inherits nothing. An activity is paired on employee, establishment and entry day, not on
  // ACT_CODE.
  const TCopie copies[] = {{"ETABLISSEMENT", "ETA_ID_DSN", {"ETA_CODE"}, nullptr, "ETA_CODE"},
                           {"SALARIE", "SAL_ID_DSN", {"SAL_CODE"}, "SAL_DATE_NAISS", "SAL_CODE"},
                           {"ACTIVITE", "ACT_ID_DSN", {"SAL_CODE", "ETA_CODE"}, "ACT_DATE_ENT", "ACT_CODE"},
                           {"LIEU_TRAVAIL", "LT_ID_DSN", {"LT_CODE"}, nullptr, "LT_CODE"},
                           {"BORDEREAUX", "PREV_ID_DSN", {"ETA_CODE", "BDX_CODE"}, nullptr, nullptr}};
  for (const TCopie& c : copies) {
    // The filter on the identifier leaves out the previous rows that have none, whether stored as
    // 0 or as null, so the copy never writes an empty identifier.
    for (auto q = Requete(AliasNM1, Format("SELECT * FROM %s WHERE %s <> 0", c.Table, c.Identifiant)); !q->Eof(); q->Next()) {
      // Only rows still without an identifier are filled. A repeated run therefore changes nothing
      // already set, and when several previous rows pair with the same current row, the first one
      // read wins.
      std::string ou = Format("(%s = 0 OR %s IS NULL)", c.Identifiant, c.Identifiant);
      for (const char* champ : c.Cle) {
        const TField& f = q->FieldByName(champ);
        // The field type read from the previous base decides the literal: text is quoted by Txt,
        // anything else is written as an integer.
        ou += Format(" AND %s = %s", champ, f.DataType() == ftString ? Txt(f.AsString()) : std::to_string(f.AsInteger()));
      }
      if (c.Jour != nullptr) ou += " AND " + LeJour(c.Jour, DateLue(q->FieldByName(c.Jour)));
      Exec(AliasDPaie, Format("UPDATE %s SET %s = %d WHERE %s", c.Table, c.Identifiant,
                              q->FieldByName(c.Identifiant).AsInteger(), ou));
    }
  }
}

// Fills the contract start date of the activities that have none. An activity that follows another
// without a gap takes over the start of the earlier one; otherwise its own entry date is used.
void TMajACT_DATE_DEB_CONTRAT::Executer() {
  const int32_t annee = MillesimeFichierPaie(Param);
  TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
  std::unique_ptr<TBaseEtape> precedente = BaseAnneePrecedente(Param);
  // The year of the payroll base being opened; a step run outside the opening works on its own base's year.
  const int32_t millesime = MillesimePaie() != 0 ? MillesimePaie() : annee;
  struct TActivite {
    int32_t Code;
    std::string Salarie, Nic, Siren, MotifDebut;
    TDateTime Entree, DebutContrat;
  };
  // The activities are loaded in full before the loop, which updates the same table.
  std::vector<TActivite> activites;
  // Sorting by entry date puts a predecessor before its successor, so a start date travels along a
  // chain: if A starts on 1 February, B follows it and C follows B, then B receives A's start and
  // C reads it from B. The LEFT JOIN keeps an activity whose establishment is missing, so that it
  // still gets a date.
  for (auto q = Requete(AliasDPaie, "SELECT A.ACT_CODE, A.SAL_CODE, A.ACT_MOTIF_DEBUT, A.ACT_DATE_ENT, A.ACT_DATE_DEB_CONTRAT, "
                                    "E.ETA_NIC, E.ETA_SIREN FROM ACTIVITE A LEFT JOIN ETABLISSEMENT E ON A.ETA_CODE = "
                                    "E.ETA_CODE WHERE A.ACT_ANC_CODE = 0 ORDER BY A.ACT_DATE_ENT, A.ACT_DATE_SOR");
       !q->Eof(); q->Next())
    activites.push_back({q->FieldByName("ACT_CODE").AsInteger(), q->FieldByName("SAL_CODE").AsString(),
                         q->FieldByName("ETA_NIC").AsString(), q->FieldByName("ETA_SIREN").AsString(),
                         q->FieldByName("ACT_MOTIF_DEBUT").AsString(), DateLue(q->FieldByName("ACT_DATE_ENT")),
                         DateLue(q->FieldByName("ACT_DATE_DEB_CONTRAT"))});
  for (const TActivite& a : activites) {
    // Read again: an earlier contract of this run may be this very row's predecessor, already written.
    if (DateLue(Requete(AliasDPaie, Format("SELECT ACT_DATE_DEB_CONTRAT FROM ACTIVITE WHERE ACT_CODE = %d", a.Code))
                    ->FieldByName("ACT_DATE_DEB_CONTRAT")) != 0)
      continue;
    // -1 means "nothing found yet"; 0 could not serve, because it already stands for an absent
    // date.
    TDateTime debut = -1;
    if (a.MotifDebut != "001" && a.MotifDebut != "089") {
      // The predecessor must have left on the day before this entry, and the year of that day
      // picks the base to search. For a 2016 base, an entry on 1 March 2016 looks at 29 February
      // in the current base, while an entry on 1 January 2016 looks at 31 December 2015 in the
      // previous one. Any other year, or a missing previous base, leaves source null and the entry
      // date is used.
      const TDateTime veille = a.Entree - 1;
      int annneeVeille = 0, m = 0, j = 0;
      DecodeDate(veille, annneeVeille, m, j);
      const char* source = millesime == annneeVeille ? AliasDPaie
                           : (millesime == annneeVeille + 1 && precedente) ? AliasNM1
                                                                           : nullptr;
      if (source != nullptr) {
        // The establishment is matched on ETA_NIC and ETA_SIREN instead of ETA_CODE, so the same
        // query works on either base. The IS NULL branches are needed because SQL's NOT IN and <>
        // are not true for a null, which would drop the predecessors that have no end motive or no
        // administrative situation.
        auto q = Requete(source, Format("SELECT A.ACT_DATE_DEB_CONTRAT, A.ACT_DATE_ENT FROM ACTIVITE A, ETABLISSEMENT E WHERE "
                                        "A.ETA_CODE = E.ETA_CODE AND A.SAL_CODE = %s AND E.ETA_NIC = %s AND E.ETA_SIREN = %s "
                                        "AND %s AND (A.ACT_MOTIF_FIN IS NULL OR A.ACT_MOTIF_FIN NOT IN (\"008\", \"010\", "
                                        "\"012\", \"018\", \"096\", \"134\", \"136\", \"138\")) AND A.ACT_ID_DSN <> 0 AND "
                                        "(A.ACT_SITUATION_ADMIN IS NULL OR A.ACT_SITUATION_ADMIN <> \"42\")",
                                        Txt(a.Salarie), Txt(a.Nic), Txt(a.Siren), LeJour("A.ACT_DATE_SOR", veille)));
        if (!q->Eof()) {
          const TDateTime precedent = DateLue(q->FieldByName("ACT_DATE_DEB_CONTRAT"));
          // A predecessor without a contract start of its own is taken as the start of the chain,
          // through its entry date.
          debut = precedent != 0 ? precedent : DateLue(q->FieldByName("ACT_DATE_ENT"));
        }
      }
    }
    if (debut < 0) debut = a.Entree;
    Exec(AliasDPaie, Format("UPDATE ACTIVITE SET ACT_DATE_DEB_CONTRAT = %s WHERE ACT_CODE = %d", Date(debut), a.Code));
  }
}

namespace {

// Distinct employees of the base with an activity entered on or before 31 December of Annee and not left
// before that day.
int32_t CompterSalariesPresents(const std::string& Base, int32_t Annee) {
  // DISTINCT counts an employee with several activities once. An activity still running may hold
  // either null or 0 as its leaving date, so both are accepted beside the comparison.
  const std::string fin = Date(EncodeDate(Annee, 12, 31));
  return Compter(Base, Format("SELECT DISTINCT S.SAL_CODE FROM SALARIE S, ACTIVITE A WHERE S.SAL_CODE = A.SAL_CODE AND "
                              "A.ACT_DATE_ENT <= %s AND (A.ACT_DATE_SOR IS NULL OR A.ACT_DATE_SOR = 0 OR A.ACT_DATE_SOR >= "
                              "%s)",
                              fin, fin));
}

}  // namespace

// Fills the headcount at 31 December of the year before the base's year, so a 2015 base counts the
// employees present on 31 December 2014. Bases up to 2012 are left alone.
void TMajEffectifURSSAF::Executer() {
  const int32_t annee = MillesimeFichierPaie(Param);
  if (annee <= 2012) return;
  TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
  int32_t effectif = 0;
  // With a shifted payroll the count is made in the current base, otherwise in the previous
  // year's. If that base does not exist, effectif stays at 0 and 0 is what gets written.
  if (PaieDecalee(AliasDPaie)) {
    effectif = CompterSalariesPresents(AliasDPaie, annee - 1);
  } else if (std::unique_ptr<TBaseEtape> precedente = BaseAnneePrecedente(Param)) {
    effectif = CompterSalariesPresents(AliasNM1, annee - 1);
  }
  // Restricting the update to null keeps a headcount already entered, including one of 0.
  Exec(AliasDPaie, Format("UPDATE %s SET PAR_EFF_3112_URSSAF = %d WHERE PAR_EFF_3112_URSSAF IS NULL",
                          TableParametre(AliasDPaie), effectif));
}

// From 2015 on, folds #URS_ALSMO into URSSAF: the BORDEREAUX rows are kept and moved to the other
// code, while the LIGNE_CAISSE rows are deleted.
void TMajSupprAlsMo::Executer() {
  if (MillesimeFichierPaie(Param) < 2015) return;
  TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
  Exec(AliasDPaie, "UPDATE BORDEREAUX SET TB_CODE = \"URSSAF\" WHERE TB_CODE = \"#URS_ALSMO\"");
  Exec(AliasDPaie, "DELETE FROM LIGNE_CAISSE WHERE TB_CODE = \"#URS_ALSMO\"");
}

// ---- Recalculation lists and queue producers ---------------------------------------------------------------------

namespace {

// The whole definition of a recalculation step. The steps below fill it by position, so the order
// of the fields must not change without changing every one of them.
struct TProducteur {
  int32_t Annee;
  TConnexion Connexion;
  bool SiLignes;
  std::string Selection;
  std::vector<std::string> Formule;
};

void Produire(const std::string& Param, const TProducteur& P) {
  if (MillesimeFichierPaie(Param) != P.Annee) return;
  TBaseEtape base(AliasDPaie, Param, P.Connexion);
  MettreEnFile(AliasDPaie, SelectionBulletins(P.Selection), P.Annee, Lignes(P.Formule), P.SiLignes);
}

// Turns each element into an assignment to itself, so "B7[868]" gives "B7[868]:= B7[868]".
std::vector<std::string> Identites(const std::vector<std::string>& Elements) {
  std::vector<std::string> lignes;
  for (const std::string& e : Elements) lignes.push_back(e + ":= " + e);
  return lignes;
}

}  // namespace

void TMaj7561::Executer() {
  Produire(Param, {2015, TConnexion::Simple, false,
                   "B.BUL_PERIODE <> 0 AND (NOT " + ALigne("RUB_CODE = 7561 AND LB_MT_6 > 0") + " OR " +
                       ALigne("RUB_CODE IN (2513, 2515, 2462, 2517, 2480, 2473)") + ")",
                   {"B0[7561]:= B0[7561]", "B7[7515]:= B6[2515]", "B8[7515]:= B6[2462]", "B9[7515]:= B6[2513]",
                    "B10[7515]:= B6[2517]", "B6[7515]:= B6[2480]", "B5[7515]:= B6[2473]", "B4[7515]:= B6[2474]",
                    "B3[7515]:= B6[2475]", "B2[7515]:= B6[2476]", "B1[7515]:= B6[2463]"}});
}

void TMajAF2016::Executer() {
  Produire(Param, {2016, TConnexion::Simple, false, "B.BUL_PERIODE > 0 AND " + ALigne("RUB_CODE IN (2120, 2122)"),
                   {"B0[7561]:= B0[7561]", "B4[7562]:= B4[7562]"}});
}

// The second branch works on the activity and not on the slip: one VARIABLE row 2560 with a
// non-zero base brings in all the activity's slips of a period above 0, whatever period that row
// belongs to.
void TMajLODEOM2016::Executer() {
  Produire(Param, {2016, TConnexion::Simple, false,
                   "B.BUL_PERIODE > 0 AND (" + ALigne("RUB_CODE IN (550, 571, 572, 573, 325, 257, 326, 327, 328, 356)") +
                       " OR B.ACT_CODE IN (SELECT ACT_CODE FROM VARIABLE WHERE VAR_CODE = 2560 AND VAR_BASE_SAL <> 0))",
                   {"B0[7462]:= B0[7462]", "B0[7561]:= B0[7561]", "B4[7562]:= B4[7562]"}});
}

void TMajLODEOM2016SansAf::Executer() {
  Produire(Param, {2016, TConnexion::Simple, false, "B.BUL_PERIODE > 0 AND " + ALigne("RUB_CODE IN (2462, 2463)"),
                   {"B0[7462]:= B0[7462]"}});
}

// The entry date is a condition on the activity, so an employee who entered in 2016 is left out
// even if the 2017 slips carry rubric 2260 or 2264.
void TMajRecalculExoACCRE::Executer() {
  Produire(Param, {2017, TConnexion::Simple, false,
                   "A.ACT_DATE_ENT >= " + Date(EncodeDate(2017, 1, 1)) + " AND " + ALigne("RUB_CODE IN (2260, 2264)"),
                   {"B0[7515]:= B0[7515]"}});
}

void TMaj7560::Executer() {
  Produire(Param, {2019, TConnexion::Simple, false, "B.BUL_PERIODE <> 0 AND " + ALigne("RUB_CODE = 153 AND LB_MT_3 <> 0"),
                   {"B0[7560]:= B0[7560]"}});
}

void TMajHSDefiscalisee::Executer() {
  Produire(Param, {2019, TConnexion::Simple, false, "B.BUL_PERIODE <> 0 AND " + ALigne("RUB_CODE = 4996"),
                   {"B7[4996]:= B7[4996]", "B8[4996]:= B8[4996]"}});
}

namespace {
// Formula and selection shared by the two steps below; a change here affects both.
const std::vector<std::string> FormuleFillon2019 = {"B9[7562]:= B9[7562]", "B9[2561]:= B9[2561]", "B9[2571]:= B9[2571]",
                                                    "B4[7563]:= B4[7563]"};
// ALigne runs here during static initialisation, whose order between source files is unspecified,
// so it must not come to depend on a global object built in another one.
const std::string SelectionFillon2019 = "B.BUL_PERIODE IN (10, 11) AND " + ALigne("RUB_CODE IN (2561, 2571)");
}  // namespace

void TMajFillonOct2019::Executer() {
  Produire(Param, {2019, TConnexion::Simple, true, SelectionFillon2019, FormuleFillon2019});
}

void TMajFillonDec2019::Executer() {
  Produire(Param, {2019, TConnexion::Simple, true,
                   SelectionFillon2019 + " AND " + ALigne("RUB_CODE = 7563 AND LB_MT_4 = 0"), FormuleFillon2019});
}

// The only condition on the slips is a non-zero period, so the whole 2020 base is queued. It is
// also the one producer here that connects with TConnexion::Dossier.
void TMajAbattFillon2020::Executer() {
  Produire(Param, {2020, TConnexion::Dossier, true, "B.BUL_PERIODE <> 0",
                   Identites({"B7[868]", "B7[872]", "B7[873]", "B7[861]", "B7[862]", "B7[863]", "B7[864]", "B7[866]",
                              "B7[867]", "B10[7567]", "B1[7562]", "B8[7567]", "B7[2020]", "B7[9050]"})});
}

// ---- Dossier parameter corrections ---------------------------------------------------------------------------

void TMajPenibilite::Executer() {
  TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
  const int32_t millesime = MillesimePaie() != 0 ? MillesimePaie() : MillesimeFichierPaie(Param);
  // The rows as they stood before the step: the linking below never refreshes this copy.
  std::set<std::tuple<std::string, std::string, int32_t>> chargees;
  for (auto q = Requete(AliasDPaie, "SELECT PEN_CODE, TMP_SAL_CODE, ACT_CODE FROM PENIBILITE"); !q->Eof(); q->Next())
    chargees.emplace(q->FieldByName("PEN_CODE").AsString(), q->FieldByName("TMP_SAL_CODE").AsString(),
                     q->FieldByName("ACT_CODE").AsInteger());
  struct TLien {
    std::string Code, Libelle, Salarie;
    int32_t Activite;
  };
  std::vector<TLien> liens;
  // The join gives one link for each activity of the employee, and employees without an activity
  // drop out. The links are read to the end before the loop, which writes to PENIBILITE.
  for (auto q = Requete(AliasDPaie, "SELECT DISTINCT P.PEN_CODE, P.PEN_LIBELLE, P.TMP_SAL_CODE, A.ACT_CODE FROM PENIBILITE "
                                    "P, ACTIVITE A WHERE P.TMP_SAL_CODE = A.SAL_CODE ORDER BY P.PEN_CODE, P.TMP_SAL_CODE, "
                                    "A.ACT_CODE");
       !q->Eof(); q->Next())
    liens.push_back({q->FieldByName("PEN_CODE").AsString(), q->FieldByName("PEN_LIBELLE").AsString(),
                     q->FieldByName("TMP_SAL_CODE").AsString(), q->FieldByName("ACT_CODE").AsInteger()});
  for (const TLien& l : liens) {
    if (chargees.count({l.Code, l.Salarie, 0}) != 0)
      Exec(AliasDPaie, Format("UPDATE PENIBILITE SET ACT_CODE = %d WHERE TMP_SAL_CODE = %s AND PEN_CODE = %s", l.Activite,
                              Txt(l.Salarie), Txt(l.Code)));
    else
      Exec(AliasDPaie, Format("INSERT INTO PENIBILITE (PEN_CODE, PEN_LIBELLE, ACT_CODE, TMP_SAL_CODE) VALUES (%s, %s, %d, "
                              "%s)",
                              Txt(l.Code), Txt(l.Libelle), l.Activite, Txt(l.Salarie)));
    // The activity code comes from the join above, so this query has a row and is read without an
    // Eof test.
    auto a = Requete(AliasDPaie, Format("SELECT ACT_DATE_ENT, ACT_DATE_SOR FROM ACTIVITE WHERE ACT_CODE = %d", l.Activite));
    const TDateTime premierJanvier = EncodeDate(millesime, 1, 1);
    const TDateTime entree = DateLue(a->FieldByName("ACT_DATE_ENT"));
    // The start is held within the payroll year: for 2016, an entry on 3 May 2014 gives 1 January
    // 2016, while an entry on 11 April 2016 is kept. An activity with no leaving date gets 0 as
    // its end.
    const TDateTime debut = entree < premierJanvier ? premierJanvier : entree;
    const TDateTime fin = DateLue(a->FieldByName("ACT_DATE_SOR"));
    Exec(AliasDPaie, Format("UPDATE PENIBILITE SET PEN_DATE_DEBUT = %s, PEN_DATE_FIN = %s WHERE ACT_CODE = %d", Date(debut),
                            Date(fin), l.Activite));
  }
}

// Deletes from the dossier the movable holidays that TGestJourFerie can compute, and keeps the
// other dated days. Rows whose JF_ANNEE is 0 are not read and so stay.
void TNettoyageJFDossier::Executer() {
  TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
  // The days are collected first because the deletions act on the table being read.
  std::vector<std::tuple<int32_t, int32_t, int32_t>> jours;
  for (auto q = Requete(AliasDPaie, "SELECT JF_ANNEE, JF_MOIS, JF_JOUR FROM JOUR_FERIE WHERE JF_ANNEE <> 0 ORDER BY JF_ANNEE, "
                                    "JF_MOIS, JF_JOUR");
       !q->Eof(); q->Next())
    jours.emplace_back(q->FieldByName("JF_ANNEE").AsInteger(), q->FieldByName("JF_MOIS").AsInteger(),
                       q->FieldByName("JF_JOUR").AsInteger());
  for (const auto& [annee, mois, jour] : jours) {
    const TDateTime d = EncodeDate(annee, mois, jour);
    // Each row is compared with the holidays of its own year: in 2016, 28 March (Easter Monday) is
    // deleted and 1 May is kept.
    if (d == TGestJourFerie::ObtenirDateLundiPaques(annee) || d == TGestJourFerie::ObtenirDateJeudiAscension(annee) ||
        d == TGestJourFerie::ObtenirDateLundiPentecote(annee))
      Exec(AliasDPaie, Format("DELETE FROM JOUR_FERIE WHERE JF_ANNEE = %d AND JF_MOIS = %d AND JF_JOUR = %d", annee, mois, jour));
  }
}

// Converts the start and end periods of FICHE_PARAM_EVO into dates. The rows are reached through
// DB_D_PAIE, which this step does not connect itself, so that alias must already be open.
void TMajDateGestionCaisses::Executer() {
  bool decale = false;
  {
    // This connection serves only to read whether the payroll is shifted, and the block ends it
    // before the work under the other alias begins.
    TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
    decale = PaieDecalee(AliasDPaie);
  }
  const int32_t annee = MillesimeFichierPaie(Param);
  std::vector<std::tuple<int32_t, int32_t, int32_t>> evolutions;
  for (auto q = Requete("DB_D_PAIE", "SELECT FPE_ID, FPE_PERIODE_DEBUT, FPE_PERIODE_FIN FROM FICHE_PARAM_EVO ORDER BY FPE_ID");
       !q->Eof(); q->Next())
    evolutions.emplace_back(q->FieldByName("FPE_ID").AsInteger(), q->FieldByName("FPE_PERIODE_DEBUT").AsInteger(),
                            q->FieldByName("FPE_PERIODE_FIN").AsInteger());
  // Gives the first day of the month a period falls in; the shift can move a period into another
  // month or year, which is why both come back from AnneeMoisPeriode.
  auto premierJour = [&](int32_t Periode) {
    int32_t a = 0, m = 0;
    AnneeMoisPeriode(Periode, annee, decale, a, m);
    return EncodeDate(a, m, 1);
  };
  // An end period of 0 means open-ended and is stored as date 0, since it has no month to convert.
  // A real end is stored as the first day of its last month, not the last day.
  for (const auto& [id, debut, fin] : evolutions)
    Exec("DB_D_PAIE", Format("UPDATE FICHE_PARAM_EVO SET FPE_DATE_DEBUT = %s, FPE_DATE_FIN = %s WHERE FPE_ID = %d",
                             Date(premierJour(debut)), fin == 0 ? std::string("0") : Date(premierJour(fin)), id));
}

// Copies the base type set on a parameter sheet's rubric to the matching variables of the
// activities attached to that sheet, over the periods of each evolution. Only the month of the
// evolution dates is used, so an end stored as the first of its month still covers that month.
void TMajTypeBase::Executer() {
  TBaseEtape base(AliasDPaie, Param);
  const bool decale = PaieDecalee(AliasDPaie);
  std::vector<std::string> misesAJour;
  // Within an activity and rubric the rows come in order of start date, and the updates run in
  // that same order. Where two evolutions overlap, the later one therefore decides the type.
  for (auto q = Requete(AliasDPaie, "SELECT FPA.ACT_CODE, FPR.FPR_RUB_CODE, FPE.FPE_DATE_DEBUT, FPE.FPE_DATE_FIN, "
                                    "FPR.FPR_TYPE_BASE FROM FICHE_PARAM_RUBRIQUE FPR, FICHE_PARAM_EVO FPE, "
                                    "FICHE_PARAM_ACTIVITE FPA, ACTIVITE A WHERE FPE.FPR_ID = FPR.FPR_ID AND FPA.FP_ID = "
                                    "FPR.FP_ID AND A.ACT_CODE = FPA.ACT_CODE AND FPR.FPR_TYPE_BASE IS NOT NULL AND "
                                    "FPR.FPR_TYPE_BASE <> \"\" ORDER BY A.ETA_CODE, FPR.FPR_RUB_CODE, FPA.ACT_CODE, "
                                    "FPE.FPE_DATE_DEBUT");
       !q->Eof(); q->Next()) {
    int a = 0, m = 0, j = 0;
    DecodeDate(DateLue(q->FieldByName("FPE_DATE_DEBUT")), a, m, j);
    const int32_t premiere = PeriodeDuMois(m, decale);
    const TDateTime fin = DateLue(q->FieldByName("FPE_DATE_FIN"));
    DecodeDate(fin, a, m, j);
    // The test on fin is needed because date 0 decodes as 30 December 1899, whose month would
    // otherwise pass for a real end. An open-ended evolution runs to period 12.
    const int32_t derniere = fin == 0 ? 12 : PeriodeDuMois(m, decale);
    // The filter on VAR_ORIGINE limits the change to variables of origin "P"; the others keep
    // their type.
    misesAJour.push_back(Format("UPDATE VARIABLE SET VAR_TYPE_BASE = %s WHERE ACT_CODE = %d AND VAR_CODE = %d AND "
                                "VAR_PERIODE >= %d AND VAR_PERIODE <= %d AND VAR_ORIGINE = \"P\"",
                                Txt(q->FieldByName("FPR_TYPE_BASE").AsString()), q->FieldByName("ACT_CODE").AsInteger(),
                                q->FieldByName("FPR_RUB_CODE").AsInteger(), premiere, derniere));
  }
  for (const std::string& sql : misesAJour) Exec(AliasDPaie, sql);
}

// ---- Wage mass -----------------------------------------------------------------------------------------------

namespace {

// The wage mass of period P over the employments present at D (and meeting Condition when given), written on
// every row of the parameter table of Destination.
void EcrireMasseSalariale(const std::string& Source, const std::string& Destination, int32_t P, TDateTime D,
                          const std::string& Condition) {
  const std::string present = Format("(A.ACT_DATE_SOR >= %s OR A.ACT_DATE_SOR = 0)", Date(D));
  Currency masse;
  // This count only decides whether a mass is computed: at least one present activity must have
  // contract 04 or 05. The sum then covers the present activities whatever their contract. If the
  // count is 0, the mass stays at zero and is still written, replacing any earlier figure.
  if (Compter(Source, "SELECT A.ACT_CODE FROM ACTIVITE A WHERE A.ACT_CONTRAT_TRAVAIL IN (\"04\", \"05\") AND " + present) > 0) {
    auto q = Requete(Source, Format("SELECT SUM(LB.LB_MT_1) AS MASSE FROM LIGNE_BULLETIN LB, BULLETIN B, ACTIVITE A WHERE "
                                    "LB.BUL_CODE = B.BUL_CODE AND B.ACT_CODE = A.ACT_CODE AND LB.RUB_CODE IN (2100, 2141, "
                                    "2243, 2344, 2360, 2364) AND B.BUL_PERIODE = %d AND %s%s",
                                    P, present, Condition.empty() ? std::string() : " AND " + Condition));
    // A SUM over no rows returns one row holding null, so testing Eof alone would not be enough.
    if (!q->Eof() && !q->FieldByName("MASSE").IsNull()) masse = q->FieldByName("MASSE").AsCurrency();
  }
  Exec(Destination, Format("UPDATE %s SET PAR_MASSE_SALARIALE_M1 = %s", TableParametre(Destination), KELValSQL::Monnaie(masse)));
}

// One text per establishment, in which the character at position p, counted from 1, is the state
// of period p.
std::vector<std::string> Avancements(const std::string& Alias) {
  return Textes(Alias, "SELECT ETA_AVANC FROM ETABLISSEMENT ORDER BY ETA_CODE");
}

}  // namespace

// Writes the wage mass of period 1 in a 2022 base, provided period 1 is the last one marked F or V
// in every establishment.
void TMajMasseSalariale::Executer() {
  const int32_t annee = MillesimeFichierPaie(Param);
  if (annee != 2022) return;
  TBaseEtape base(AliasDPaie, Param);
  const std::vector<std::string> avancements = Avancements(AliasDPaie);
  if (avancements.empty()) return;
  for (const std::string& avancement : avancements) {
    int32_t derniere = 0;
    // Searches backwards for the last period marked F or V, and the min keeps the index inside a
    // text shorter than 12. "F00000000000" gives 1 and goes on; "FF0000000000" gives 2, an empty
    // text gives 0, and either one ends the step for the whole base.
    for (int32_t p = std::min<int32_t>(12, static_cast<int32_t>(avancement.size())); p >= 1 && derniere == 0; --p)
      if (avancement[p - 1] == 'F' || avancement[p - 1] == 'V') derniere = p;
    if (derniere != 1) return;
  }
  TDateTime debut = 0, fin = 0;
  DatesPeriode(1, annee, PaieDecalee(AliasDPaie), debut, fin);
  EcrireMasseSalariale(AliasDPaie, AliasDPaie, 1, debut, "");
}

// Takes the wage mass of period 12 of 2023 from the previous base and writes it in the 2024 one.
// Unlike the steps above, which do without a missing previous base, this one throws EGestion.
void TMajCalculMasseSalariale012024::Executer() {
  if (MillesimeFichierPaie(Param) != 2024) return;
  TBaseEtape base(AliasDPaie, Param);
  std::string anterieur = Param;
  RemplacerChaine(anterieur, "2024.", "2023.", false);
  if (!KELFichier::Existe(KELFichier::TrouverSansCasse(anterieur)))
    throw EGestion(Format("Erreur de connexion à la base %s !", anterieur));
  TBaseEtape precedente(AliasNM1, KELFichier::TrouverSansCasse(anterieur));
  // A single period marked F or V in any establishment stops the step, so the mass is written only
  // while the year has not been started.
  for (const std::string& avancement : Avancements(AliasDPaie))
    if (avancement.find_first_of("FV") != std::string::npos) return;
  auto effectif = Requete(AliasDPaie, "SELECT PAR_EFF_3112_URSSAF FROM " + TableParametre(AliasDPaie));
  // A headcount of 10 counts as small and 11 does not; with no parameter row the dossier is not
  // treated as small. Small dossiers leave contract titles 64 and 65 out of the sum, and the IS
  // NULL branch keeps the activities that have no title.
  const bool petite = !effectif->Eof() && effectif->FieldByName("PAR_EFF_3112_URSSAF").AsInteger() <= 10;
  EcrireMasseSalariale(AliasNM1, AliasDPaie, 12, EncodeDate(2023, 12, 1),
                       petite ? "(A.ACT_INTITULE_CONTRAT_TVL IS NULL OR A.ACT_INTITULE_CONTRAT_TVL NOT IN (\"64\", \"65\"))"
                              : "");
}

// Builds its own SELECT instead of going through Produire, because joining LIGNE_BULLETIN
// multiplies the rows: a slip with two lines of rubric 110 is queued twice.
void TMajFillonRemInfSmic::Executer() {
  if (MillesimeFichierPaie(Param) != 2022) return;
  TBaseEtape base(AliasDPaie, Param, TConnexion::Simple);
  // One queue row per line of rubric 110, through the shared queue procedure: the table is made only when the
  // temporary database has none, so an earlier producer's list of this run is kept.
  MettreEnFile(AliasDPaie,
               "SELECT B.ACT_CODE, A.ETA_CODE, B.BUL_CODE, B.BUL_PERIODE, B.BUL_DEB, B.BUL_FIN, B.BUL_DATE_REGL FROM "
               "BULLETIN B, ACTIVITE A, LIGNE_BULLETIN LB WHERE B.ACT_CODE = A.ACT_CODE AND LB.BUL_CODE = B.BUL_CODE AND "
               "LB.RUB_CODE = 110 AND B.BUL_PERIODE <> 0 ORDER BY B.BUL_CODE, LB.LB_CODE",
               2022, "B6[7561]:= B6[7561]", true);
}

}  // namespace kel

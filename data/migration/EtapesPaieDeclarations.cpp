// The payroll steps of the annual declaration and of the funds and bordereaux (see EtapesPaie.h).
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "data/U_KELTable.h"
#include "data/migration/EtapesPaie.h"
#include "data/migration/OutilsEtapesPaie.h"
#include "dossier/ConnexionObligatoire.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELNombres.h"
#include "foundation/log/U_KELLog.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

using namespace paie;

namespace {

// Brings payroll databases up to date for the annual declaration and for the funds and bordereaux,
// one step per class, each with its work in Executer. Most steps open the file named by Param
// under an alias through a TBaseEtape that lives until the method returns; the free functions
// Requete, Exec and Compter then reach it by that alias. Models and reference lists are read
// through the aliases DB_C_PAIE and DB_C_PAIEVR. Several steps first test whether their result is
// already there, so that a second run adds nothing. Some rely on rows that another step has
// written, above all TMajNettoyageDFS and TMajDadsCode.
const char* const MajDPaie = "DB_MAJ_D_PAIE";
const char* const MajCPaie = "DB_MAJ_C_PAIE";

// The 44 conversions of the N4DS V01X06 period and situation codes, in their order.
const std::pair<const char*, const char*> ConversionsN4DS[] = {
    {"04", "110"}, {"05", "112"}, {"06", "114"}, {"07", "507"}, {"08", "107"}, {"09", "100"}, {"10", "100"},
    {"11", "105"}, {"12", "501"}, {"13", "202"}, {"14", "203"}, {"30", "100"}, {"31", "401"}, {"32", "205"},
    {"33", "205"}, {"34", "521"}, {"35", "601"}, {"36", "100"}, {"37", "100"}, {"38", "301"}, {"39", "602"},
    {"40", "100"}, {"41", "100"}, {"42", "100"}, {"43", "106"}, {"44", "106"}, {"45", "100"}, {"46", "107"},
    {"47", "109"}, {"48", "204"}, {"49", "100"}, {"51", "520"}, {"52", "201"}, {"53", "100"}, {"54", "501"},
    {"55", "501"}, {"56", "413"}, {"57", "501"}, {"58", "206"}, {"59", "206"}, {"60", "100"}, {"61", "519"},
    {"62", "701"}, {"63", "206"}};

// Runs one UPDATE per pair. The old codes have two digits and the new ones three, so a converted
// row cannot match a later pair: "04" becomes "110" and stays there. A code outside the table is
// left as it is. Table and Colonne go into the SQL unquoted and must be plain identifiers.
void ConvertirCodesN4DS(const std::string& Alias, const std::string& Table, const std::string& Colonne) {
  for (const auto& [ancien, nouveau] : ConversionsN4DS)
    Exec(Alias, Format("UPDATE %s SET %s = %s WHERE %s = %s", Table, Colonne, Txt(nouveau), Colonne, Txt(ancien)));
}

// A row of DADS_GENERATION held in memory, so that callers can run other statements without
// keeping its query open.
struct TGeneration {
  int32_t Code = 0;
  std::string TypeDest, NatDecl;
};

// Reads the whole list before returning. The order by DADS_CODE matters to TMajDadsCode, where a
// later generation overwrites what an earlier one wrote.
std::vector<TGeneration> Generations(const std::string& Alias) {
  std::vector<TGeneration> v;
  for (auto q = Requete(Alias, "SELECT DADS_CODE, DADS_TYPE_DEST, DADS_NAT_DECL FROM DADS_GENERATION ORDER BY DADS_CODE");
       !q->Eof(); q->Next())
    v.push_back({q->FieldByName("DADS_CODE").AsInteger(), q->FieldByName("DADS_TYPE_DEST").AsString(),
                 q->FieldByName("DADS_NAT_DECL").AsString()});
  return v;
}

// "H023" and the like are compared on bordereaux other than the annual declaration's.
std::string HorsDADSU() { return "(TB_CODE IS NULL OR TB_CODE <> \"#DADSU\")"; }

}  // namespace

// ---- Annual declaration -----------------------------------------------------------------------------------

void TMajDadsCode::Executer() {
  // Gives each generation its activities, establishments and fees, then carries its code into the
  // tables that refer to it, in the dossier and in the firm's base.
  TBaseEtape base(MajDPaie, Param);
  std::string cabinet, dossier;
  // Cabinet and dossier codes come out of Param; they pick this dossier's rows in GENERATION_DADSU
  // further down.
  ExtraireCabinetDossier(Param, cabinet, dossier);
  for (const TGeneration& g : Generations(MajDPaie)) {
    const std::string duCode = Format(" WHERE DADS_CODE = %d", g.Code);
    // The three tables are filled together or not at all: a single row for this code in one of
    // them means the generation has already been set up, and none of the three is touched.
    if (Compter(MajDPaie, "SELECT DADS_CODE FROM DADS_GEN_ACTIVITE" + duCode) == 0 &&
        Compter(MajDPaie, "SELECT DADS_CODE FROM DADS_GEN_ETABLISSEMENT" + duCode) == 0 &&
        Compter(MajDPaie, "SELECT DADS_CODE FROM DADS_GEN_HONORAIRE" + duCode) == 0) {
      // The first pair spells out its type so that the braced list can be deduced. With
      // {"ACTIVITE", "ACT"} and code 7 the text becomes INSERT INTO DADS_GEN_ACTIVITE (DADS_CODE,
      // ACT_CODE) SELECT 7, ACT_CODE FROM ACTIVITE WHERE ACT_DADSU_EXCLURE = FALSE.
      for (const auto& [table, prefixe] : {std::pair<const char*, const char*>{"ACTIVITE", "ACT"},
                                           {"ETABLISSEMENT", "ETA"},
                                           {"HONORAIRE", "HN"}})
        Exec(MajDPaie, Format("INSERT INTO DADS_GEN_%s (DADS_CODE, %s_CODE) SELECT %d, %s_CODE FROM %s WHERE "
                              "%s_DADSU_EXCLURE = FALSE",
                              table, prefixe, g.Code, prefixe, table, prefixe));
    }
    // These updates have no WHERE, so they cover whole tables. With two generations of type "D",
    // say codes 3 and 8, the rows end with 8 because Generations sorts by code.
    if (g.TypeDest == "D")
      for (const char* table : {"OPS_ACTIVITE", "BONIFICATION", "MONTANT_ISOLE", "MONTANT_HONORAIRE"})
        Exec(MajDPaie, Format("UPDATE %s SET DADS_CODE = %d", table, g.Code));
    // Swaps the marker -1, or -2 for nature "04", for the real code. TMajDADSCodeC_PAIE writes the
    // same markers in place of nulls, and a row whose code is still null is not matched here. Once
    // replaced, the marker is gone and a further generation of the same nature no longer finds
    // that row.
    const int32_t annee = MillesimeFichierPaie(Param);
    Exec("DB_C_PAIE", Format("UPDATE GENERATION_DADSU SET GD_DADS_CODE = %d WHERE CAB_CODE = %s AND DOS_CODE = %s AND "
                             "GD_MILLESIME = %d AND GD_DADS_CODE = %d",
                             g.Code, Txt(cabinet), Txt(dossier), annee, g.NatDecl == "04" ? -2 : -1));
  }
}

// Copies the tax choices and amounts of each establishment into DADS_TAXE_ETABLISSEMENT, once per
// generation: 2 generations and 3 establishments give 6 rows.
void TMajDadsTaxeEtab::Executer() {
  TBaseEtape base(MajDPaie, Param);
  for (const TGeneration& g : Generations(MajDPaie)) {
    // One existing row is enough to skip the generation, which keeps values already entered and
    // prevents duplicates on a second run.
    if (Compter(MajDPaie, Format("SELECT DADS_CODE FROM DADS_TAXE_ETABLISSEMENT WHERE DADS_CODE = %d", g.Code)) > 0)
      continue;
    for (auto e = Requete(MajDPaie, "SELECT * FROM ETABLISSEMENT ORDER BY ETA_CODE"); !e->Eof(); e->Next()) {
      // The three lambdas hold a reference to the query, so they read whichever row it stands on
      // at the time of the call.
      auto champ = [&](const char* Nom) -> TField& { return e->FieldByName(Nom); };
      // A null stays a null in the copy instead of turning into 0. The explicit std::string gives
      // both branches of the conditional the same type.
      auto entier = [&](const char* Nom) { return champ(Nom).IsNull() ? std::string("NULL") : std::to_string(champ(Nom).AsInteger()); };
      auto montant = [&](const char* Nom) { return champ(Nom).IsNull() ? std::string("NULL") : KELValSQL::Monnaie(champ(Nom).AsCurrency()); };
      Exec(MajDPaie,
           Format("INSERT INTO DADS_TAXE_ETABLISSEMENT (DADS_CODE, ETA_CODE, DTE_CODE_TAXE_APP, DTE_CODE_FMT_PROF, "
                  "DTE_TA_CHOIX, DTE_FC_CHOIX, DTE_TA_MTT, DTE_FC_CDD_MTT, DTE_FC_MTT) VALUES (%d, %s, %s, %s, %s, %s, "
                  "%s, %s, %s)",
                  g.Code, Txt(champ("ETA_CODE").AsString()), Txt(champ("ETA_CODE_TAXE_APP").AsString()),
                  Txt(champ("ETA_CODE_FMT_PROF").AsString()), entier("ETA_TA_CHOIX"), entier("ETA_FC_CHOIX"),
                  montant("ETA_TA_MTT"), montant("ETA_FC_CDD_MTT"), montant("ETA_FC_MTT")));
    }
  }
}

// Marks the firm's rows that have no generation code yet. The two conditions on GD_NAT_DECL
// exclude each other, so their order is free, and codes already set are kept. TMajDadsCode later
// looks for these same -1 and -2.
void TMajDADSCodeC_PAIE::Executer() {
  TBaseEtape base(MajCPaie, Param, TConnexion::Simple);
  Exec(MajCPaie, "UPDATE GENERATION_DADSU SET GD_DADS_CODE = -1 WHERE GD_DADS_CODE IS NULL AND GD_NAT_DECL <> \"04\"");
  Exec(MajCPaie, "UPDATE GENERATION_DADSU SET GD_DADS_CODE = -2 WHERE GD_DADS_CODE IS NULL AND GD_NAT_DECL = \"04\"");
}

// Deletes the DADS_FISCALE_SOCIALE lines of activities that a generation does not cover. Coverage
// is read from DADS_GEN_ETABLISSEMENT and DADS_GEN_ACTIVITE, which TMajDadsCode fills: for a
// generation with no rows there, each activity counts as uncovered and loses its lines.
void TMajNettoyageDFS::Executer() {
  TBaseEtape base(MajDPaie, Param);
  std::vector<std::pair<std::string, int32_t>> activites;
  // The sort by establishment keeps the activities of one establishment together, which the loop
  // below needs to query each establishment once per generation.
  for (auto q = Requete(MajDPaie, "SELECT ETA_CODE, ACT_CODE FROM ACTIVITE ORDER BY ETA_CODE, ACT_CODE"); !q->Eof(); q->Next())
    activites.emplace_back(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("ACT_CODE").AsInteger());
  for (const TGeneration& g : Generations(MajDPaie)) {
    bool etablissementCouvert = false;
    std::string etablissement;
    for (size_t i = 0; i < activites.size(); ++i) {
      const auto& [eta, act] = activites[i];
      // The test on i is needed because etablissement starts empty: a first activity with an empty
      // ETA_CODE would otherwise look already checked.
      if (i == 0 || eta != etablissement) {
        etablissement = eta;
        etablissementCouvert = Compter(MajDPaie, Format("SELECT DADS_CODE FROM DADS_GEN_ETABLISSEMENT WHERE DADS_CODE = "
                                                        "%d AND ETA_CODE = %s",
                                                        g.Code, Txt(eta))) > 0;
      }
      // Both the establishment and the activity must belong to the generation. The second count is
      // not run when the establishment is missing. If generation 5 holds E1 and activity 1, then
      // E1/1 is kept, while E1/2 and E2/3 lose their lines.
      const bool couverte =
          etablissementCouvert &&
          Compter(MajDPaie, Format("SELECT DADS_CODE FROM DADS_GEN_ACTIVITE WHERE DADS_CODE = %d AND ACT_CODE = %d",
                                   g.Code, act)) > 0;
      if (!couverte)
        Exec(MajDPaie, Format("DELETE FROM DADS_FISCALE_SOCIALE WHERE DADS_CODE = %d AND ACT_CODE = %d", g.Code, act));
    }
  }
}

// Fills and recodes the dossier's activity data for N4DS V01X06. Several updates read columns that
// later ones rewrite, so their order is part of the result.
void TMajN4DSV01X06D_PAIE::Executer() {
  TBaseEtape base(MajDPaie, Param);
  // Null and empty text are different values in SQL, so both have to be tested.
  auto estVide = [](const std::string& Colonne) { return "(" + Colonne + " IS NULL OR " + Colonne + " = \"\")"; };
  // Each entry pairs a situation code with a ready-made IN list of professional statuses,
  // parentheses included. No status appears in two lists.
  const std::pair<const char*, const char*> situations[] = {
      {"40", "(\"02\", \"03\", \"09\", \"10\", \"11\", \"12\", \"69\", \"71\", \"72\", \"73\", \"74\", \"77\", \"78\", \"79\")"},
      {"42", "(\"34\", \"40\", \"41\", \"42\", \"43\", \"44\")"},
      {"43", "(\"58\", \"36\", \"52\", \"53\", \"54\", \"55\", \"56\", \"60\", \"61\", \"62\", \"63\", \"64\", \"65\", "
             "\"66\", \"67\", \"68\", \"70\", \"75\", \"88\", \"89\")"}};
  for (const auto& [code, statuts] : situations)
    Exec(MajDPaie, Format("UPDATE ACTIVITE SET ACT_SITUATION_ADMIN = %s WHERE %s AND ACT_STATUT_PROF IN %s", Txt(code),
                          estVide("ACT_SITUATION_ADMIN"), statuts));
  // Has to follow the loop: it gives "10" to whatever the three lists left empty. Run first, it
  // would leave them nothing to fill.
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_SITUATION_ADMIN = \"10\" WHERE " + estVide("ACT_SITUATION_ADMIN"));
  // This update and the next read ACT_CARACT_ACTIVITE "01" and "02", values that are replaced by
  // "90" further down. An activity with an empty mode and characteristic "01" gets mode "10" here
  // and characteristic "90" afterwards; in the reverse order the "01" would already be lost.
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_MOD_EX_TVL = \"10\" WHERE " + estVide("ACT_MOD_EX_TVL") +
                     " AND ACT_CARACT_ACTIVITE = \"01\"");
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_MOD_EX_TVL = \"20\" WHERE " + estVide("ACT_MOD_EX_TVL") +
                     " AND ACT_CARACT_ACTIVITE = \"02\"");
  // Comes after the two updates above, so that "90" goes to rows whose characteristic gave no
  // better value.
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_MOD_EX_TVL = \"90\" WHERE ACT_MOD_EX_TVL IS NULL");
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_CARACT_ACTIVITE = \"90\" WHERE ACT_CARACT_ACTIVITE NOT IN (\"04\", \"05\", "
                 "\"06\", \"07\", \"08\", \"90\")");
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_INTITULE_CONTRAT_TVL = \"90\" WHERE ACT_CONTRAT_TRAVAIL IN (\"01\", \"02\", \"28\")");
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_TEF = \"00\" WHERE ACT_TEF IN (\"\", \"#\")");
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_CP_CODE = \"01\" WHERE ACT_CP_CODE NOT IN (\"00\", \"01\")");
  // IS NULL is tested apart because IN never matches a null.
  Exec(MajDPaie, "UPDATE SALARIE SET SAL_NB_ENF = \"99\" WHERE SAL_NB_ENF IS NULL OR SAL_NB_ENF IN (\"\", \"90\")");
  // Only ACT_REG_RISQ_MALADIE is tested, but the three risk columns are written together from the
  // basic scheme.
  Exec(MajDPaie, "UPDATE ACTIVITE SET ACT_REG_RISQ_MALADIE = ACT_REG_BASE_OBLIG, ACT_REG_RISQ_ACC = ACT_REG_BASE_OBLIG, "
                 "ACT_REG_RISQ_VIEIL_PP = ACT_REG_BASE_OBLIG WHERE " + estVide("ACT_REG_RISQ_MALADIE"));
  ConvertirCodesN4DS(MajDPaie, "PARAM_PERIODE", "PAP_DADSU_CODE");
  ConvertirCodesN4DS(MajDPaie, "EVENEMENT_ACTIVITE", "PAP_DADSU_CODE");
  ConvertirCodesN4DS(MajDPaie, "SITUATION_PARTICULIERE", "SP_TYPE");
}

// The firm's counterpart of the dossier step: here the period parameters alone are converted.
void TMajN4DSV01X06C_PAIE::Executer() {
  TBaseEtape base(MajCPaie, Param, TConnexion::Simple);
  ConvertirCodesN4DS(MajCPaie, "PARAM_PERIODE", "PAP_DADSU_CODE");
}

// ---- Funds and bordereaux -----------------------------------------------------------------------------------

void TMajRubCaisseALS_MO::Executer() {
  // Replaces the "#URS_ALSMO" lines of each establishment that has some with the firm's list of
  // rubrics.
  TBaseEtape base(MajDPaie, Param);
  const std::vector<int32_t> rubriques =
      Entiers("DB_C_PAIE", "SELECT RUB_CODE FROM LIGNE_CAISSE WHERE TB_CODE = \"#URS_ALSMO\" ORDER BY RUB_CODE");
  // Textes has returned the complete list before the first DELETE, so removing lines of the same
  // table does not disturb the loop.
  for (const std::string& eta :
       Textes(MajDPaie, "SELECT DISTINCT ETA_CODE FROM LIGNE_CAISSE WHERE TB_CODE = \"#URS_ALSMO\" ORDER BY ETA_CODE")) {
    // The try block sits inside the loop: an error is logged and the next establishment is still
    // handled.
    try {
      Exec(MajDPaie, "DELETE FROM LIGNE_CAISSE WHERE TB_CODE = \"#URS_ALSMO\" AND ETA_CODE = " + Txt(eta));
      for (int32_t rub : rubriques)
        Exec(MajDPaie, Format("INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES (%s, \"#URS_ALSMO\", %d)",
                              Txt(eta), rub));
    } catch (const std::exception& e) {
      KELLog::Signaler(e.what());
    }
  }
}

// Adds the rubrics the firm has since attached to a bordereau type, for establishments that
// already use that type. It deletes nothing.
void TMajCaisseDossier::Executer() {
  TBaseEtape base(MajDPaie, Param);
  for (const std::string& type : Textes("DB_C_PAIE", "SELECT TB_CODE FROM TYPE_BORDEREAU ORDER BY TB_CODE")) {
    // Only types whose code starts with '#' are carried over to the dossier.
    if (type.empty() || type[0] != '#') continue;
    const std::vector<int32_t> rubriques =
        Entiers("DB_C_PAIE", "SELECT RUB_CODE FROM LIGNE_CAISSE WHERE TB_CODE = " + Txt(type) + " ORDER BY RUB_CODE");
    for (const std::string& eta : Textes(MajDPaie, "SELECT DISTINCT ETA_CODE FROM LIGNE_CAISSE WHERE TB_CODE = " +
                                                       Txt(type) + " ORDER BY ETA_CODE"))
      for (int32_t rub : rubriques) {
        // The test is on establishment and rubric, without the type. If E1 already has rubric 4400
        // under "#A", it does not get it again under "#B"; when both types could supply a rubric,
        // the first in TB_CODE order does.
        if (Compter(MajDPaie, Format("SELECT RUB_CODE FROM LIGNE_CAISSE WHERE ETA_CODE = %s AND RUB_CODE = %d", Txt(eta),
                                     rub)) > 0)
          continue;
        Exec(MajDPaie, Format("INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES (%s, %s, %d)", Txt(eta),
                              Txt(type), rub));
        KELLog::Signaler(Format("Ajout de rubrique de caisse : %s, %s, %d", eta, type, rub));
      }
  }
}

namespace {

// The firm's rubrics of Type added to the establishment where its (establishment, rubric) key is missing.
void AjouterRubriquesCaisse(const std::string& Eta, const std::string& Type) {
  // Unlike TMajCaisseDossier, this does not ask that the establishment already have a line of
  // Type, which a bordereau just created would not have.
  for (int32_t rub : Entiers("DB_C_PAIE", "SELECT RUB_CODE FROM LIGNE_CAISSE WHERE TB_CODE = " + Txt(Type) +
                                              " ORDER BY RUB_CODE")) {
    // A rubric held under another type also counts as present, so stale lines must be removed
    // before this runs.
    if (Compter(MajDPaie, Format("SELECT RUB_CODE FROM LIGNE_CAISSE WHERE ETA_CODE = %s AND RUB_CODE = %d", Txt(Eta),
                                 rub)) > 0)
      continue;
    Exec(MajDPaie,
         Format("INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES (%s, %s, %d)", Txt(Eta), Txt(Type), rub));
  }
}

// Copies the bordereau Source of the establishment as Code, every column but the four new ones taken from it.
void CopierBordereau(const std::string& Eta, const std::string& Source, const std::string& Code,
                     const std::string& Agrement, const std::string& Type, const std::string& Libelle) {
  auto source = Requete(MajDPaie, Format("SELECT * FROM BORDEREAUX WHERE ETA_CODE = %s AND BDX_CODE = %s", Txt(Eta),
                                         Txt(Source)));
  // With no source row there is nothing to copy, and the function ends without a log entry.
  if (source->Eof()) return;
  // Establishment and code identify a bordereau. If an establishment has two sources for the same
  // new Code, the first is copied and the second stops here.
  if (Compter(MajDPaie, Format("SELECT BDX_CODE FROM BORDEREAUX WHERE ETA_CODE = %s AND BDX_CODE = %s", Txt(Eta),
                               Txt(Code))) > 0) {
    KELLog::Signaler(Format("Le bordereau \"%s\" existe déjà pour l'etablissement \"%s\"", Source, Eta));
    return;
  }
  std::unique_ptr<TKELTable> table = KELBdd::CreerTable(MajDPaie, "BORDEREAUX", "PrimaryKey");
  KELBdd::AjouterEnreg(*table, -1);
  // Columns listed here take the new value; the lookup below tries this map before the source row.
  const std::map<std::string, std::string> nouvelles = {
      {"BDX_CODE", Trim(Code)}, {"BDX_NUM_AGR", Trim(Agrement)}, {"TB_CODE", Trim(Type)}, {"BDX_LIB", Trim(Libelle)}};
  // Walks the fields of the destination, so columns are copied without being named one by one. A
  // column absent from the source is logged and not set.
  for (int i = 0; i < table->Fields().Count(); ++i) {
    TField& champ = *table->Fields()[i];
    const auto nouvelle = nouvelles.find(champ.FieldName());
    if (nouvelle != nouvelles.end()) {
      champ.SetAsString(nouvelle->second);
    } else if (TField* lu = source->Fields().FindField(champ.FieldName())) {
      champ.SetValue(lu->Value());
    } else {
      KELLog::Signaler("Le champ \"" + champ.FieldName() + "\" n'existe pas dans la table BORDEREAUX du dossier \"" +
                       RepertoireDossierEnCours() + "\"");
    }
  }
  KELBdd::ValiderOuAnnulerEnreg(*table);
}

}  // namespace

// Splits bordereaux by agreement number, for 2011 files only: each H023 or G025 bordereau gets a
// copy under a new code and number, then the provident ones are retyped and relabelled.
void TMajMornayDossier::Executer() {
  if (MillesimeFichierPaie(Param) != 2011) return;
  TBaseEtape base(MajDPaie, Param);
  // H023 or H025 already present means the split has been done. Going on would turn the G023
  // copies back into H023 and prefix the labels a second time.
  if (Compter(MajDPaie, "SELECT BDX_CODE FROM BORDEREAUX WHERE BDX_NUM_AGR IN (\"H023\", \"H025\")") > 0) return;
  // Frees G023 before the split: existing G023 bordereaux become H023, then the first entry of
  // scissions copies each H023 as a new bordereau that carries G023.
  Exec(MajDPaie, "UPDATE BORDEREAUX SET BDX_NUM_AGR = \"H023\" WHERE BDX_NUM_AGR = \"G023\" AND " + HorsDADSU());
  std::vector<std::tuple<std::string, int32_t, std::string>> lignes;
  for (auto q = Requete(MajDPaie, "SELECT ETA_CODE, RUB_CODE, TB_CODE FROM LIGNE_CAISSE"); !q->Eof(); q->Next())
    lignes.emplace_back(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("RUB_CODE").AsInteger(),
                        q->FieldByName("TB_CODE").AsString());
  // Drops lines whose rubric the firm does not list under that type. This must precede
  // AjouterRubriquesCaisse, which skips a rubric as soon as the establishment has it under any
  // type.
  for (const auto& [eta, rub, type] : lignes)
    if (Compter("DB_C_PAIE", Format("SELECT RUB_CODE FROM LIGNE_CAISSE WHERE TB_CODE = %s AND RUB_CODE = %d", Txt(type),
                                    rub)) == 0)
      Exec(MajDPaie, Format("DELETE FROM LIGNE_CAISSE WHERE ETA_CODE = %s AND RUB_CODE = %d", Txt(eta), rub));
  // Agrement selects the sources; the other four members describe the copy.
  struct TScission {
    const char *Agrement, *Code, *NouvelAgrement, *Type, *Libelle;
  };
  const TScission scissions[] = {{"H023", "MORNAY_RT", "G023", "#MORNAY_RT", "MORNAY retraite"},
                                 {"G025", "DO_PREV", "H025", "#DO_PREV", "D&O IPRIAC/CARCEPT prévoyance"}};
  for (const TScission& s : scissions) {
    // The sources are gathered before copying because CopierBordereau adds rows to the very table
    // being read.
    std::vector<std::pair<std::string, std::string>> sources;
    for (auto q = Requete(MajDPaie, Format("SELECT DISTINCT BDX_CODE, ETA_CODE FROM BORDEREAUX WHERE BDX_NUM_AGR = %s "
                                           "AND %s ORDER BY ETA_CODE, BDX_CODE",
                                           Txt(s.Agrement), HorsDADSU()));
         !q->Eof(); q->Next())
      sources.emplace_back(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("BDX_CODE").AsString());
    for (const auto& [eta, code] : sources) {
      CopierBordereau(eta, code, s.Code, s.NouvelAgrement, s.Type, s.Libelle);
      AjouterRubriquesCaisse(eta, s.Type);
    }
  }
  // Read after the split, so that it takes in both the H023 originals and the new H025 copies.
  // They become type "I" and a label X becomes "Prevoyance X".
  std::vector<std::tuple<std::string, std::string, std::string>> prevoyance;
  for (auto q = Requete(MajDPaie, "SELECT ETA_CODE, BDX_CODE, BDX_LIB FROM BORDEREAUX WHERE BDX_NUM_AGR IN (\"H023\", "
                                  "\"H025\") AND " + HorsDADSU());
       !q->Eof(); q->Next())
    prevoyance.emplace_back(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("BDX_CODE").AsString(),
                            q->FieldByName("BDX_LIB").AsString());
  for (const auto& [eta, code, libelle] : prevoyance)
    Exec(MajDPaie, Format("UPDATE BORDEREAUX SET BDX_TYPE = \"I\", BDX_LIB = %s WHERE ETA_CODE = %s AND BDX_CODE = %s",
                          Txt("Prevoyance " + libelle), Txt(eta), Txt(code)));
}

// Replaces the address and identifiers of URSSAF bodies whose SIRET has changed on the dossier's
// "U" bordereaux, using the list in DB_C_PAIEVR.
void TMajURSSAFDossier::Executer() {
  std::vector<std::pair<std::string, std::string>> remplaces;  // (old SIRET, new SIRET), in reading order
  for (auto q = Requete("DB_C_PAIEVR", "SELECT LU_SIRET, LU_ANC_SIRET FROM LISTE_URSSAF WHERE LU_ANC_SIRET <> \"\"");
       !q->Eof(); q->Next()) {
    std::string anciens = q->FieldByName("LU_ANC_SIRET").AsString();
    // One field may hold several old numbers, one per line. With the carriage returns gone, '\n'
    // is the single separator.
    RemplacerChaine(anciens, "\r", "", true);
    size_t debut = 0;
    // For "A\nB", fin is 1 then 3, giving "A" and "B"; debut is then 4 and the loop ends. A
    // trailing newline yields an empty piece, which is dropped.
    while (debut <= anciens.size()) {
      const size_t fin = std::min(anciens.find('\n', debut), anciens.size());
      const std::string ligne = Trim(anciens.substr(debut, fin - debut));
      if (!ligne.empty()) remplaces.emplace_back(ligne, q->FieldByName("LU_SIRET").AsString());
      debut = fin + 1;
    }
  }
  if (MillesimeFichierPaie(Param) <= 2012) return;
  TKELDataBase base;
  base.SetName(MajDPaie);
  base.SetDatabaseName(MajDPaie);
  ConnecterBaseObligatoire(base, Param, false);
  // Closes the base on each way out, exceptions included. Declared after base, it is destroyed
  // before it, so its reference is still valid.
  struct TFermeture {
    TKELDataBase& B;
    ~TFermeture() { B.Close(); }
  } fermeture{base};
  // The full number is SIREN followed by NIC, the form in which the list gives the old numbers.
  std::vector<std::string> sirets;
  for (auto q = Requete(MajDPaie, "SELECT BDX_SIREN, BDX_NIC FROM BORDEREAUX WHERE BDX_TYPE = \"U\""); !q->Eof(); q->Next())
    sirets.push_back(q->FieldByName("BDX_SIREN").AsString() + q->FieldByName("BDX_NIC").AsString());
  std::set<std::string> faits;
  for (const std::string& siret : sirets) {
    const auto paire = std::find_if(remplaces.begin(), remplaces.end(), [&](const auto& p) { return p.first == siret; });
    // The insert runs only when a replacement exists, and fails for a number already handled: the
    // UPDATE below changes all bordereaux with that number at once.
    if (paire == remplaces.end() || !faits.insert(siret).second) continue;
    auto u = Requete("DB_C_PAIEVR", "SELECT * FROM LISTE_URSSAF WHERE LU_SIRET = " + Txt(paire->second));
    if (u->Eof()) continue;
    const std::string nouveau = u->FieldByName("LU_SIRET").AsString();
    // The number is cut back into 9 and 5 characters: "12345678900012" gives "123456789" and
    // "00012". The size test avoids substr(9), which throws on a shorter text; the NIC is then
    // empty.
    Exec(MajDPaie, Format("UPDATE BORDEREAUX SET BDX_LIB = %s, BDX_ADR1 = %s, BDX_ADR2 = %s, BDX_CP = %s, BDX_VILLE = %s, "
                          "BDX_SIREN = %s, BDX_NIC = %s, BDX_NUM_PAYEUR = %s WHERE BDX_SIREN = %s AND BDX_NIC = %s",
                          Txt(u->FieldByName("LU_LIB").AsString()), Txt(u->FieldByName("LU_ADRESSE_1").AsString()),
                          Txt(u->FieldByName("LU_ADRESSE_2").AsString()), Txt(u->FieldByName("LU_CP").AsString()),
                          Txt(u->FieldByName("LU_VILLE").AsString()), Txt(nouveau.substr(0, 9)),
                          Txt(nouveau.size() > 9 ? nouveau.substr(9, 5) : std::string()),
                          Txt(u->FieldByName("LU_NNE").AsString()), Txt(siret.substr(0, 9)),
                          Txt(siret.size() > 9 ? siret.substr(9, 5) : std::string())));
  }
}

// Works directly on DB_C_PAIE and opens no file. The second statement spares rubrics 2100 to 4999,
// 5080 to 5081, 5200 to 5202, 5220 and 5222 to 5224, so 5221 does receive its "#".
void TMajTrfComptable::Executer() {
  // "#" is written only if debit and credit are both empty, so an account entered on either side
  // protects the pair. Rubric 5050 falls in 5000 to 5079 and qualifies; 5090 and 9950 do not.
  Exec("DB_C_PAIE", "UPDATE PARAM_OD_DUCS SET POD_SAL_DEB = \"#\", POD_SAL_CRE = \"#\" WHERE POD_SAL_DEB = \"\" AND "
                    "POD_SAL_CRE = \"\" AND ((RUB_CODE >= 2010 AND RUB_CODE <= 2099) OR (RUB_CODE >= 5000 AND RUB_CODE "
                    "<= 5079) OR (RUB_CODE >= 5100 AND RUB_CODE <= 5199) OR (RUB_CODE >= 7000 AND RUB_CODE <= 8179) OR "
                    "(RUB_CODE >= 9000 AND RUB_CODE <= 9009) OR (RUB_CODE >= 9040 AND RUB_CODE <= 9049) OR RUB_CODE > "
                    "9950)");
  // The four windows of rubrics left out of the employer part, joined by AND.
  Exec("DB_C_PAIE", "UPDATE PARAM_OD_DUCS SET POD_CHG_DEB = \"#\", POD_CHG_CRE = \"#\" WHERE POD_CHG_DEB = \"\" AND "
                    "POD_CHG_CRE = \"\" AND (RUB_CODE < 2100 OR RUB_CODE >= 5000) AND (RUB_CODE <= 5079 OR RUB_CODE >= "
                    "5082) AND (RUB_CODE <= 5199 OR RUB_CODE >= 5203) AND (RUB_CODE <= 5219 OR RUB_CODE = 5221 OR "
                    "RUB_CODE > 5224)");
}

}  // namespace kel

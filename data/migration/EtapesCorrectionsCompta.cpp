// The steps that rewrite data of a dossier's accounting base held in an older form, and the corrections of
// its settings (see EtapesDossierCompta.h).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/TKELDAL.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/migration/EtapesDossierCompta.h"
#include "data/migration/OutilsEtapesDossier.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Each step here rewrites stored data of a dossier base or corrects one of its settings. Typically
// it opens its own connection to the base named by Param under a private alias, tests whether
// there is work to do, reads what it needs inside an inner scope and writes once that query is
// closed. The basket step goes through the DAO object DB() instead, and the "WL2" step uses the
// "DB_D_REVISION" and "DB_D_COMPTA" aliases. The early returns carry much of the meaning: they are
// what keeps a step from overwriting a value already set or repeating work already done.
constexpr const char* AliasCorrections = "DB_MAJ_D_COMPTA";
// The most account codes one statement of TMajCptChampLibre names.
constexpr size_t ComptesParInstruction = 150;

// The flags of the basket check folded into Statut and Verif of Table, when the column Panier is there.
void ReplierVerifPaniere(TExecuterDB& Etape, const std::string& Table, const std::string& Panier,
                         const std::string& Statut, const std::string& Verif) {
  // The statements below name Panier, so a layout without that column has to leave here before any
  // of them is sent.
  if (Etape.IndiceChamp(Table, Panier) == -1) return;
  const std::string condition = Format(" WHERE %s = \"O\" OR %s = \"N\"", Panier, Panier);
  // "O" and "N" both give status 6, and a row with any other value, null included, is left alone.
  // Panier itself does not change, so the second update finds the same rows: a row at "N" ends
  // with Statut 6 and Verif "N".
  Etape.DB()->Execute(Format("UPDATE %s SET %s = 6", Table, Statut) + condition);
  if (Etape.IndiceChamp(Table, Verif) != -1)
    Etape.DB()->Execute(Format("UPDATE %s SET %s = %s", Table, Verif, Panier) + condition);
}

// Sets Colonne to TRUE on the accounts of Comptes, naming at most ComptesParInstruction of them a statement.
void MarquerComptes(TKELDataBase& Base, const std::set<std::string>& Comptes, const std::string& Colonne) {
  // Codes pile up in the list and are sent each time 150 are reached, which bounds the length of a
  // statement. With 320 accounts, the statements name 150, 150 and 20 of them.
  std::string liste;
  size_t nombre = 0;
  const auto envoyer = [&] {
    // An empty IN () is not valid SQL. This is met when the set is empty, and also when its size
    // is a multiple of 150, as the last call then has nothing left to send.
    if (nombre == 0) return;
    KELBdd::ExecuterSQL(Base, "UPDATE COMPTE SET " + Colonne + " = TRUE WHERE CPT_CODE IN (" + liste + ")");
    liste.clear();
    nombre = 0;
  };
  for (const std::string& compte : Comptes) {
    liste += (liste.empty() ? "" : ", ") + LitteralTexteEtape(compte);
    if (++nombre == ComptesParInstruction) envoyer();
  }
  // Sends the remainder that never reached a full batch; without it the last accounts would stay
  // unmarked.
  envoyer();
}

// One text column to fill and the former check boxes that feed it, each with the code it becomes.
// The order of Cases is a priority, since the reader stops at the first checked box.
struct TGroupeImmeuble {
  const char* Cible;
  std::vector<std::pair<const char*, const char*>> Cases;
};

// Moving a line changes the result when several boxes of a group are checked: with IMM_BN and
// IMM_RZ both set, IMM_BN comes first and the column receives "9". Several boxes may share one
// code, as those that become "AU" do.
const std::vector<TGroupeImmeuble>& GroupesImmeuble() {
  static const std::vector<TGroupeImmeuble> groupes = {
      {"IMM_DEDUCTION_SPE",
       {{"IMM_BN", "9"}, {"IMM_RZ", "10"}, {"IMM_BA", "1"}, {"IMM_SZ", "2"}, {"IMM_SI", "3"}, {"IMM_CG", "5"},
        {"IMM_CASI", "4"}, {"IMM_CASS", "6"}, {"IMM_CATS", "7"}, {"IMM_CALD", "8"}}},
      {"IMM_DEDUCTION_AMORT",
       {{"IMM_PERR", "1"}, {"IMM_RC", "2"}, {"IMM_RR", "4"}, {"IMM_BEN", "7"}, {"IMM_RCZ", "3"}, {"IMM_RRZ", "5"},
        {"IMM_BON", "6"}}},
      {"IMM_NATURE_A",
       {{"IMM_URB", "U"}, {"IMM_RUR", "R"}, {"IMM_APP", "AP"}, {"IMM_IMMREP", "IR"}, {"IMM_MAI", "M"},
        {"IMM_PAR", "P"}, {"IMM_SEC", "AU"}, {"IMM_MON", "AU"}, {"IMM_ESP", "AU"}, {"IMM_NUE", "AU"},
        {"IMM_AUT", "AU"}}},
      {"IMM_NATURE_B", {{"IMM_BAT", "B"}, {"IMM_NBA", "NB"}}},
  };
  return groupes;
}

// Serves both the accounting and the payroll step: the alias selects the connection as well as the
// name of the parameter table. It only ever fills an empty PAR_MDP.
void CopierMDPDossier(TExecuter& Etape, const std::string& Alias) {
  TBaseEtapeDossier etape(Alias);
  ConnecterBaseEtapeDossier(etape.Base, Etape.Param);
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Etape.Param, cabinet, dossier);
  if (!DossierAvecMDP(cabinet, dossier)) return;
  // The stored (scrambled) value, copied as it is: never deciphered nor shown.
  const std::string stocke = LireMDPDossier(cabinet, dossier);
  const std::string table = NomTableParametre(Alias);
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT PAR_MDP FROM " + table);
    // A value already in the base wins, so a second run changes nothing. A parameter table without
    // a row gets past this test, but the UPDATE then has no row to touch.
    if (!q->Eof() && !q->FieldByName("PAR_MDP").AsString().empty()) return;
  }
  // Must stay alive until the statement has run, because the text of that statement contains the
  // stored value.
  KELLog::TTraceSuspendue sansTrace;
  KELBdd::ExecuterSQL(etape.Base, "UPDATE " + table + " SET PAR_MDP = " + LitteralTexteEtape(stocke));
}

// The engine is either MySQL itself, known by its name, or a web service that is asked whether the
// base behind it is MySQL. A base without an engine counts as not MySQL.
bool MoteurSurMySQL(TKELDataBase& Base) {
  TKELDAL* moteur = Base.Moteur();
  if (moteur == nullptr) return false;
  if (moteur->NomMoteur() == "MySQL") return true;
  auto* service = dynamic_cast<IKELMoteurWebService*>(moteur);
  return service != nullptr && service->GetBaseMySQL();
}

}  // namespace

// ---- Data held in an older form ----------------------------------------------------------------------------

void TMajSuppChampsECR_HE_VERIF_PANIERE::Executer() {
  // Only a file base has the DAO objects this step reads its tables' definitions from.
  if (DB() == nullptr)
    throw EExecuterDB(Format("TMajSuppChampsECR_HE_VERIF_PANIERE : la base \"%s\" n'est pas un fichier ouvert.", Param));
  // Current and history entries are tested separately, so one table may be folded while the other,
  // lacking the column, is skipped.
  ReplierVerifPaniere(*this, "ECRITURE", "ECR_VERIF_PANIERE", "ECR_STATUT", "ECR_VERIF");
  ReplierVerifPaniere(*this, "HISTO_ECRITURE", "HE_VERIF_PANIERE", "HE_STATUT", "HE_VERIF");
}

// Moves the archive row held under code 0 to a code of its own. The insert leaves ARC_CODE out and
// counts on the base to number the row; that number must not be 0, as the DELETE picks its target
// by ARC_CODE = 0.
void TMajTableArchivage::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  std::string valeurs;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        etape.Base, "SELECT ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM, CPT_CODE FROM ARCHIVAGE "
                    "WHERE ARC_CODE = 0");
    if (q->Eof()) return;
    // The values are joined in this order, each followed by a comma, and CPT_CODE closes the list.
    // The order has to match the column list of the INSERT below.
    for (const char* nombre : {"ARC_MOIS", "ARC_ANNEE", "ARC_DEB", "ARC_CRE", "ARC_DEB_CUM", "ARC_CRE_CUM"})
      valeurs += LitteralNombreOuNul(q->FieldByName(nombre)) + ", ";
    valeurs += LitteralTexteOuNul(q->FieldByName("CPT_CODE"));
  }
  // Written again before the old row goes: a failing insert loses nothing.
  KELBdd::ExecuterSQL(etape.Base, "INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, "
                                  "ARC_CRE_CUM, CPT_CODE) VALUES (" + valeurs + ")");
  KELBdd::ExecuterSQL(etape.Base, "DELETE FROM ARCHIVAGE WHERE ARC_CODE = 0");
}

void TMajTableInfosModele::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  std::string valeurs;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(etape.Base, "SELECT MOD_CODE, IM_INFO FROM INFOS_MODELE WHERE IM_CODE = 0");
    if (q->Eof()) return;
    valeurs = LitteralNombreOuNul(q->FieldByName("MOD_CODE")) + ", " + LitteralTexteOuNul(q->FieldByName("IM_INFO"));
  }
  // The key is a plain integer here: the new code follows the highest. Written again before the old row goes.
  const int32_t code =
      KELBdd::CreerRequete(etape.Base, "SELECT MAX(IM_CODE) AS DERNIER FROM INFOS_MODELE")->FieldByName("DERNIER").AsInteger() + 1;
  // The row at 0 is still in the table when the highest code is read, so there is always a
  // maximum: with 41 as the highest the new code is 42, and with the row at 0 alone it is 1.
  KELBdd::ExecuterSQL(etape.Base, Format("INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (%d, %s)", code, valeurs));
  KELBdd::ExecuterSQL(etape.Base, "DELETE FROM INFOS_MODELE WHERE IM_CODE = 0");
}

void TMajModel2021::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // The "*" is the Jet wildcard, so any text starting with "SELECTION=C2900" goes, whatever
  // follows it.
  for (const char* code : {"C2900", "C2901", "C2902"})
    KELBdd::ExecuterSQL(etape.Base, Format("DELETE FROM INFOS_MODELE WHERE IM_INFO LIKE \"SELECTION=%s*\"", code));
}

// Marks on the accounts themselves which free fields their lines use. Nothing is done unless the
// entry settings exist and have PS_CHAMP_LIBRE1_GESTION on.
void TMajCptChampLibre::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  TKELDataBase& base = etape.Base;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT PS_CHAMP_LIBRE1_GESTION FROM PARAMETRE_SAISIE");
    if (q->Eof() || !DrapeauEtape(q->FieldByName("PS_CHAMP_LIBRE1_GESTION"))) return;
  }
  // DISTINCT works on the pair of account and field value, so an account comes back once for each
  // different value. The sets reduce that to one mention, across history and current lines
  // together.
  std::set<std::string> libre1, libre2;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        base, "SELECT DISTINCT CPT_CODE, HLE_CHAMP_LIBRE2 FROM HISTO_LIGNE_ECRITURE WHERE HLE_CHAMP_LIBRE1 <> \"\" OR "
              "HLE_CHAMP_LIBRE2 <> \"\"");
    for (; !q->Eof(); q->Next()) {
      if (q->FieldByName("HLE_CHAMP_LIBRE2").AsString().empty()) continue;
      libre1.insert(q->FieldByName("CPT_CODE").AsString());
      libre2.insert(q->FieldByName("CPT_CODE").AsString());
    }
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        base, "SELECT DISTINCT CPT_CODE, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE WHERE LE_CHAMP_LIBRE1 <> \"\" OR "
              "LE_CHAMP_LIBRE2 <> \"\"");
    for (; !q->Eof(); q->Next()) {
      libre1.insert(q->FieldByName("CPT_CODE").AsString());
      if (!q->FieldByName("LE_CHAMP_LIBRE2").AsString().empty()) libre2.insert(q->FieldByName("CPT_CODE").AsString());
    }
  }
  // The flags are only ever raised: an account in neither set keeps whatever it had.
  MarquerComptes(base, libre1, "CPT_CH_LIBRE1");
  MarquerComptes(base, libre2, "CPT_CH_LIBRE2");
}

void TMaj27772018::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // The first day is included, and a dividend without a payment date does not match. The rate is a
  // constant, so running the statement again gives the same rows the same value.
  KELBdd::ExecuterSQL(etape.Base,
                      "UPDATE DIVIDENDE SET DIV_PRVT_SOCIAUX = 17.2 WHERE DIV_PAIEMENT >= DATESERIAL(2018, 1, 1)");
}

void TMajConversionInfosImmeubles::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // Statements are collected during the read and run after the query is closed, so IMMEUBLE is not
  // modified under its own open cursor.
  std::vector<std::string> mises;
  {
    // All columns are asked for because the layout varies: naming a box the table lacks would make
    // the whole query fail, whereas FindField can report it as absent.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT * FROM IMMEUBLE ORDER BY IMM_CODE");
    for (; !q->Eof(); q->Next()) {
      std::string affectations;
      // Each group yields at most one assignment, thanks to the break at its first checked box, so
      // no column is set twice in one UPDATE. A building with IMM_BN and IMM_RUR checked gets
      // IMM_DEDUCTION_SPE = "9" and IMM_NATURE_A = "R".
      for (const TGroupeImmeuble& groupe : GroupesImmeuble()) {
        for (const auto& [caseACocher, code] : groupe.Cases) {
          // A layout without the box has it unchecked.
          const TField* champ = q->FindField(caseACocher);
          if (champ == nullptr || !DrapeauEtape(*champ)) continue;
          affectations += std::string(affectations.empty() ? "" : ", ") + groupe.Cible + " = " + LitteralTexteEtape(code);
          break;
        }
      }
      // With no box checked there is no assignment to write, and an UPDATE with an empty SET would
      // be refused.
      if (!affectations.empty())
        mises.push_back(Format("UPDATE IMMEUBLE SET %s WHERE IMM_CODE = %d", affectations,
                               q->FieldByName("IMM_CODE").AsInteger()));
    }
  }
  for (const std::string& mise : mises) KELBdd::ExecuterSQL(etape.Base, mise);
}

void TMajMdpParamCompta::Executer() { CopierMDPDossier(*this, "DB_MAJ_D_COMPTA"); }

void TMajMdpParamPaie::Executer() { CopierMDPDossier(*this, "DB_MAJ_D_PAIE"); }

// ---- Settings and corrections -------------------------------------------------------------------------------

void TMajDoublonDossierAnnuel::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  std::vector<int32_t> codes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT PED_CODE, PED_NOM FROM PARAM_EDITION_DA");
    // The length is counted in characters, not in UTF-8 bytes, so accents do not shorten the
    // limit: a name of 125 characters stays and one of 126 is deleted.
    for (; !q->Eof(); q->Next())
      if (utf8::Longueur(q->FieldByName("PED_NOM").AsString()) > 125) codes.push_back(q->FieldByName("PED_CODE").AsInteger());
  }
  for (const int32_t code : codes)
    KELBdd::ExecuterSQL(etape.Base, Format("DELETE FROM PARAM_EDITION_DA WHERE PED_CODE = %d", code));
}

void TMajCabinetReciprocite::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Param, cabinet, dossier);
  // Both tests are needed, since a comparison with "" is not true for a null. Rows that already
  // name a firm are not touched.
  KELBdd::ExecuterSQL(etape.Base, "UPDATE COMPTE_RECIPROQUE SET CR_CAB_PARA = " + LitteralTexteEtape(cabinet) +
                                      " WHERE CR_CAB_PARA IS NULL OR CR_CAB_PARA = \"\"");
}

void TMajTransfertCRCodeDetailCRPointage::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  // Looks up CR_NUM by CR_CODE, so the details can be matched without a query for each. If a code
  // came twice, emplace would keep the first number read.
  std::map<int32_t, int32_t> numeros;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT CR_CODE, CR_NUM FROM COMPTE_RECIPROQUE");
    for (; !q->Eof(); q->Next())
      numeros.emplace(q->FieldByName("CR_CODE").AsInteger(), q->FieldByName("CR_NUM").AsInteger());
  }
  std::vector<std::string> mises;
  {
    // One UPDATE per distinct code is enough, as it reaches all the detail rows carrying that
    // code.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT DISTINCT CR_CODE FROM DETAIL_CR_POINTAGE");
    for (; !q->Eof(); q->Next()) {
      const auto trouve = numeros.find(q->FieldByName("CR_CODE").AsInteger());
      // Details whose code has no account in COMPTE_RECIPROQUE keep the CR_NUM they have.
      if (trouve == numeros.end()) continue;
      mises.push_back(Format("UPDATE DETAIL_CR_POINTAGE SET CR_NUM = %d WHERE CR_CODE = %d", trouve->second, trouve->first));
    }
  }
  // Grouped in one write block, so that where the engine has transactions a failure undoes all
  // these updates together.
  DansBlocEcriture(etape.Base, [&] {
    for (const std::string& mise : mises) KELBdd::ExecuterSQL(etape.Base, mise);
  });
}

void TMajGestLettragePartiel::Executer() {
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Param, cabinet, dossier);
  // A firm without a row in CABINET_PARAMETRE is treated as one that does not allow partial
  // lettering, as is any value other than "O".
  bool defautCabinet = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT CAB_LET_PARTIEL FROM CABINET_PARAMETRE WHERE CAB_CODE = " + LitteralTexteEtape(cabinet));
    defautCabinet = !q->Eof() && q->FieldByName("CAB_LET_PARTIEL").AsString() == "O";
  }
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  const std::string lecture = "SELECT TMP_PAR_LET_PARTIEL FROM PARAMETRE_COMPTA";
  // The script may still be making the saved column.
  EssayerLecture([&] { KELBdd::CreerRequete(etape.Base, lecture); });
  bool sauve = false;
  {
    // The attempt above only waits for the column and drops its result; this second read is the
    // one that supplies the value.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, lecture);
    if (q->Eof()) return;
    sauve = DrapeauEtape(q->FieldByName("TMP_PAR_LET_PARTIEL"));
  }
  // "C" is written when the dossier's saved flag agrees with the firm's setting, otherwise the
  // dossier's own answer. Firm on gives "C" for a saved true and "N" for false; firm off gives "O"
  // for true and "C" for false.
  const char* valeur = defautCabinet ? (sauve ? "C" : "N") : (sauve ? "O" : "C");
  // Only null and the older "1" and "0" are replaced. The letters written here fall outside the
  // condition, so a later run or a choice made since is preserved.
  KELBdd::ExecuterSQL(etape.Base, Format("UPDATE PARAMETRE_COMPTA SET PAR_LET_PARTIEL = \"%s\" WHERE PAR_LET_PARTIEL IS "
                                         "NULL OR PAR_LET_PARTIEL = \"1\" OR PAR_LET_PARTIEL = \"0\"",
                                         valeur));
}

void TMajControlePAR_MON_EX1::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT PAR_MON_EX1, PAR_DEB_EX1 FROM PARAMETRE_COMPTA");
    // "E" is written only if the setting is empty and the first year has a start date; a date of 0
    // counts as no date, just like a null.
    if (q->Eof() || !q->FieldByName("PAR_MON_EX1").AsString().empty() || q->FieldByName("PAR_DEB_EX1").IsNull() ||
        q->FieldByName("PAR_DEB_EX1").AsDateTime() == 0)
      return;
  }
  KELBdd::ExecuterSQL(etape.Base, "UPDATE PARAMETRE_COMPTA SET PAR_MON_EX1 = \"E\"");
}

void TMajCorrectionKELQueryBuilder::Executer() {
  TBaseEtapeDossier etape(AliasCorrections);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  TKELDataBase& base = etape.Base;
  if (!MoteurSurMySQL(base)) return;
  // The lower bound is included and the upper one is not, so entries typed on the upper day itself
  // are left out.
  const std::string saisies = "SELECT ECR_CODE FROM ECRITURE WHERE ECR_DATE_SAI >= DATESERIAL(2023, 6, 1) AND "
                              "ECR_DATE_SAI < DATESERIAL(2023, 7, 31)";
  // The server's own form of 30 December 1899: a date literal of that day is the empty date there.
  const std::string zero = "\"1899-12-30 00:00:00\"";
  // The flag resets concern only entries typed within the period, while the date corrections
  // further down cover the whole tables.
  DansBlocEcriture(base, [&] {
    for (const char* drapeau : {"LE_LETP1", "LE_LET_PARTIEL", "LE_CONV"})
      KELBdd::ExecuterSQL(base, Format("UPDATE LIGNE_ECRITURE SET %s = FALSE WHERE %s = TRUE AND ECR_CODE IN (%s)",
                                       drapeau, drapeau, saisies));
    KELBdd::ExecuterSQL(base, "UPDATE ECRITURE SET ECR_EXT = FALSE WHERE ECR_EXT = TRUE AND ECR_DATE_SAI >= "
                              "DATESERIAL(2023, 6, 1) AND ECR_DATE_SAI < DATESERIAL(2023, 7, 31)");
    for (const auto& [table, date] : std::vector<std::pair<const char*, const char*>>{
             {"LIGNE_ECRITURE", "LE_ANC"}, {"LIGNE_ECRITURE", "LE_RAPP"}, {"LIGNE_ECRITURE", "LE_DATE_TVA"},
             {"ECRITURE", "ECR_IVOLTA"}, {"ECRITURE", "ECR_DATE_VAL"}})
      KELBdd::ExecuterSQL(base, Format("UPDATE %s SET %s = 0 WHERE %s = %s", table, date, date, zero));
    // These columns hold a null where the ones above hold the zero date; both forms end up as 0.
    for (const auto& [table, champ] : std::vector<std::pair<const char*, const char*>>{
             {"LIGNE_ECRITURE", "LE_DATE_LET"}, {"ECRITURE", "ECR_TRANS"}, {"ECRITURE", "ECR_DATE_VALEUR_IVOLTE"}})
      KELBdd::ExecuterSQL(base, Format("UPDATE %s SET %s = 0 WHERE %s IS NULL", table, champ, champ));
  });
}

void TMajExtraComptableWL2::Executer() {
  // An existing "WL2" row ends the step whatever its amount, which protects a figure already
  // entered and prevents a second row on a later run.
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT IS_REF FROM IMPOT_SOCIETE WHERE IS_REF = \"WL2\"") > 0)
    return;
  Currency montant;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = \"BIC_2058A_WL2\"");
    if (q->Eof()) return;
    montant = q->FieldByName("EC_V0").AsCurrency();
  }
  // A default Currency is zero, so only a strictly positive amount is carried over; zero and
  // negative ones create no row.
  if (!(montant > Currency())) return;
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      "INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_LIB, IS_MT_SAIS) VALUES (\"WL2\", \"2058-A  \", "
                      "\"Ligne reprise de l'extracomptable\", " + KELValSQL::Monnaie(montant) + ")");
}

}  // namespace kel

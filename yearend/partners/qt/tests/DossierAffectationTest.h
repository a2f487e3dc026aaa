// The dossier of the result-allocation tests: a real dossier with the booklet bases, accounts of 8 characters, an
// OD journal, the chart accounts of the worked figure, every grouping of the allocation a constant formula (the
// profit 1000, "RESULTAT" too), and the questions answered Yes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "reports/U_QuickRep.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/AffectationResultat.h"

namespace kel::test {

// Gives T as a complete SQL text literal, its quotes included, which is why the statements below
// concatenate the result with no quotes of their own.
inline std::string L(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

class TDossierAffectationTest : public TDossierOuvertMagasinTest {
 protected:
  TDossierAffectationTest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  explicit TDossierAffectationTest(TAppli Applis) : TDossierOuvertMagasinTest(Applis) {}
  // When the base class could not open the dossier, this returns with nothing installed, so a test
  // has to check Ouvert() before it touches the data.
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
    DataModuleBDDPlaq().OuvrirCommun(false);
    // Set only once the booklet bases are installed and opened, since the destructor releases the
    // booklet module on this flag alone.
    Plaquette = true;
    Messages = RepondreAuxQuestions(mrYes);
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    parametre.Edit();
    // The length matches the eight-character accounts inserted below.
    parametre.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    parametre.FieldByName("PAR_CPT_ECART_CRE").SetAsString("758");
    parametre.FieldByName("PAR_CPT_ECART_DEB").SetAsString("658");
    parametre.Post();
    // Called after the Post, so that the parameters are updated from the stored row and not from
    // one still being edited.
    DataModuleBDDCompta().MAJParametres();
    for (const char* t : {"AR_PARAM", "AFFECT_RESULTAT", "AFFECT_RESULTAT_DET"}) Rev(std::string("DELETE FROM ") + t);
    for (const char* t : {"LIGNE_DIVIDENDE", "DIVIDENDE", "ASSOCIE", "EXTRA_COMPTABLE"}) Compta(std::string("DELETE FROM ") + t);
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 5)");
    // These are the short accounts of Parametres() filled with zeros to eight characters: '120'
    // stands for 12000000, '4421' for 44210000.
    for (const char* c : {"12000000", "11000000", "11900000", "12900000", "44210000", "10610000", "10680000", "45510000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte %s', FALSE)", c, c));
    // The rows above were written and deleted by direct SQL, behind the open table objects, which
    // have to be refreshed to show them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(),
                              DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
    // The groupings of the allocation: constant formulas, the profit 1000.
    for (const std::string& c : RegroupementsAR()) Regroupement(c, c == "AR_RESULT_EXE" ? "1000" : "0");
    Regroupement("RESULTAT", "1000");
  }
  // Runs even after a SetUp that stopped early: the dialogue is reset in every case, the booklet
  // module released only if it was opened.
  ~TDossierAffectationTest() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Plaquette) LibererDataModuleBDDPlaq();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // Deletes the code before inserting it, so a test can call this again to replace a formula set
  // by SetUp. Both grouping tables are then refreshed, because the SQL bypasses them.
  static void Regroupement(const std::string& Code, const std::string& Formule) {
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = " + L(Code));
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(),
                        Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) VALUES (%s, "
                               "%s, '', %s, FALSE)",
                               L(Code), L(Formule), L("Libellé " + Code)));
    KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  }
  // Date goes into the statement as it stands, so the caller passes a finished SQL date literal.
  // The call adds a row without removing an earlier one; SetUp empties the table for each test.
  static void Parametres(const std::string& Date) {
    Rev("INSERT INTO AR_PARAM (AR_DATE_ECR, AR_JNL, AR_RESULT_EX_BEN, AR_RESULT_EX_PER, AR_RAN_CRE, AR_RAN_DEB, AR_IMP_TAXE_ASS, "
        "AR_IMP_TAXE_ASS_2019) VALUES (" +
        Date + ", 'OD', '120', '129', '110', '119', '4421', '4421')");
  }
  // Returns one string per entry line, its fields separated by "|", or an empty list for an
  // unknown reference. The order is that of the account codes, not of entry: 11000000 comes before
  // 12000000 whichever was written first.
  static std::vector<std::string> Ecriture(const std::string& Ref) {
    return LignesRequete("SELECT LIGNE_ECRITURE.CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON "
                         "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE ECR_REF = " +
                             L(Ref) + " ORDER BY LIGNE_ECRITURE.CPT_CODE",
                         "DB_D_COMPTA");
  }
  bool Plaquette = false;
  // Null until SetUp has passed its Ouvert() check.
  std::shared_ptr<TDialogueReponses> Messages;
};

// The footer's date and time follow the dossier's print-date setting: shown with "O", left blank with "N"; the
// setting is put back as it was.
inline void DatePiedSelonReglage(TQuickRep& Rapport, const std::function<std::string(TQuickRep&)>& Texte) {
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  const std::string avant = p.FieldByName("PAR_AFF_DATE_EDITION").AsString();
  // Stores the setting, then updates the parameters, so that the next rendering works with the new
  // value.
  const auto regler = [&p](const std::string& Valeur) {
    p.Edit();
    p.FieldByName("PAR_AFF_DATE_EDITION").SetAsString(Valeur);
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  };
  for (const char* reglage : {"O", "N"}) {
    regler(reglage);
    // Texte is called once per setting and has to render the report afresh each time; a text kept
    // from the "O" pass would fail the "N" pass.
    const std::string t = Texte(Rapport);
    // The whole text is searched, not the footer alone, so the report must not show today's date
    // elsewhere. EXPECT lets a failed comparison continue to the line that restores the setting.
    EXPECT_EQ(t.find(DateToStr(Now())) != std::string::npos, *reglage == 'O') << reglage << "\n" << t;
  }
  regler(avant);
}

}  // namespace kel::test

// The fixture of the subscriptions and spreadings tests: a real dossier (exercise 2024 in euros, revision at its
// end in the journal "OD", accounts of eight characters) opened for the accounting and the year-end assistants on
// each store, every message and question of the message box kept (questions answered Yes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/spreadings/AboRepart.h"

namespace kel::test_abo {

// Prepares the dossier in which the subscription and spreading tests run, and gives them short
// ways to write a record and read its due dates back. SetUp sets the year-end parameters, then
// adds journals and accounts by SQL; a test writes a record with Fiche, has TAboRepart build the
// schedule and compares the text returned by Echeances. Amounts and dates are built with C and D,
// the latter taking day, month, year: D(31, 3, 2024) is 31 March 2024.
inline Currency C(double Montant) { return Currency::DepuisDouble(Montant); }
inline TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }

class TAboRepartTest : public TDossierOuvertMagasinTest {
protected:
  TAboRepartTest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there is nothing to prepare; the tests repeat this check because
    // returning from SetUp does not stop their body from running.
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
    for (const char* compte : {"40100000", "41100000", "61300000", "62600000", "70600000", "48860000", "48870000",
                               "44566000", "44571000", "48600000", "48700000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", compte, compte));
    // The rows above went in by SQL, past the table objects, which are refreshed so that code
    // reading through them finds the new journals and accounts.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  void TearDown() override {
    // Withdraws the automatic Yes before the base teardown, so that it does not outlive the test.
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }

  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_REVISION") {
    return LignesRequete(Requete, Alias);
  }

  // A record written to the dossier.
  static TFicheAboRepart Fiche(const std::string& Code, int32_t Type, double Montant, TDateTime Deb, TDateTime Fin,
                               int32_t Periodicite, const std::string& Jour = "") {
    TFicheAboRepart f;
    f.Code = Code;
    f.Lib = "Fiche " + Code;
    f.Tiers = Type == tarRepartition ? "F0001" : "F0002";
    f.Type = Type;
    f.Montant = C(Montant);
    f.Deb = Deb;
    f.Fin = Fin;
    f.Periodicite = Periodicite;
    f.Jnl = "HA";
    f.Jour = Jour;
    // Writes the record alone: a test calls AttenteCreationDetailSurTraitement afterwards to
    // create the due dates. A blank Jour puts them on the last day of the month.
    TAboRepart::EcrireFiche(f);
    return f;
  }
  // The record's lines as "dd/mm/yyyy|amount".
  static std::vector<std::string> Echeances(const std::string& Code) {
    std::vector<std::string> r;
    // A monthly due date of 149.2 reads "31/10/2024|149.2", without padding zeros.
    for (const TEcheanceAbo& e : TAboRepart::LireEcheances(Code))
      r.push_back(DateToStr(e.Date) + "|" + KELValSQL::Monnaie(e.Montant));
    return r;
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

}  // namespace kel::test_abo

// The small dossier of the revision workspace's tests, on the store the parameterised test asks for: cycles A
// "Capitaux", B "Tiers", C "Charges" and Z "Vide" (no account); general accounts 101000 (A, revised), 445660
// (C), 512000 (B, revised and supervised by ANNE); collectives 401000 and 411000 (no balance row); customers
// C001 (under 411000, 700 debit), C002 (no collective, revised and supervised), C003 (under 411000, revised,
// settled 100/100) and supplier F001 (under 401000, 300 credit), all in B. Exercise 2024, revision at its end,
// collaborator "JD".
#pragma once

#include <string>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"

namespace kel {

class TDossierBalanceTest : public TDossierOuvertMagasinTest {
protected:
  // The revision database too, as the accounting program opens it.
  TDossierBalanceTest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"COMPTE", "BALANCE", "CYCLE_VAL_SURV", "NOTES_COMPTE", "NOTES_CAL_COMPTE", "ARCHIVAGE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    for (const char* c : {"\"A\", \"Capitaux\"", "\"B\", \"Tiers\"", "\"C\", \"Charges\"", "\"Z\", \"Vide\""})
      Sql(std::string("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES (") + c + ")", "DB_C_COMPTA");
    Rafraichir(Compta().TableCYCLE());
    struct Compte {
      const char *Code, *Lib, *Categ, *Col;
      bool Collectif;
    };
    for (const Compte& c : {Compte{"101000", "Capital", "G", "", false}, Compte{"401000", "Fournisseurs", "G", "", true},
                            Compte{"411000", "Clients", "G", "", true}, Compte{"445660", "TVA déductible", "G", "", false},
                            Compte{"512000", "Banque", "G", "", false}, Compte{"C001", "Client Un", "C", "411000", false},
                            Compte{"C002", "Client Deux", "C", "", false}, Compte{"C003", "Client Trois", "C", "411000", false},
                            Compte{"F001", "Fournisseur Un", "F", "401000", false}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", \"%s\", %s)",
                 c.Code, c.Lib, c.Categ, c.Col, c.Collectif ? "TRUE" : "FALSE"));
    Balance("101000", "G", "A", 0, 1000, "O", "PAUL", "");
    Balance("445660", "G", "C", 20, 0, "N", "", "");
    Balance("512000", "G", "B", 600, 70, "O", "PAUL", "ANNE");
    Balance("C001", "C", "B", 700, 0, "N", "", "");
    Balance("C002", "C", "B", 50, 0, "O", "PAUL", "ANNE");
    Balance("C003", "C", "B", 100, 100, "O", "PAUL", "");
    Balance("F001", "F", "B", 0, 300, "N", "", "");
    Rafraichir(Compta().TableBALANCEBrute());
    Revision(EncodeDate(2024, 12, 31));
    DataModuleBDDCommun().SetCollaborateur("JD");
  }
  void TearDown() override {
    if (Ouvert()) DataModuleBDDCommun().SetCollaborateur("");
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  static void Rafraichir(TKELTable* Table) {
    if (Table != nullptr && Table->Active()) KELBdd::RafraichirTables({Table});
  }
  static void Balance(const char* Code, const char* Categ, const char* Cycle, int Debit, int Credit, const char* Rev,
                      const char* ColRev, const char* ColSup) {
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_N_REV, BAL_CRE_N_REV, "
               "BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_NP1_REV, BAL_CRE_NP1_REV, BAL_REV, COL_CODE_REV, COL_CODE_SUP, "
               "BAL_REV_NP1, COL_CODE_REV_NP1, COL_CODE_SUP_NP1) VALUES (\"%s\", \"%s\", \"%s\", %d, %d, %d, %d, 0, 0, 0, 0, "
               "\"%s\", \"%s\", \"%s\", \"N\", \"\", \"\")",
               Code, Categ, Cycle, Debit, Credit, Debit, Credit, Rev, ColRev, ColSup));
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Revision(TDateTime D) {
    Parametre("PAR_REV_DATE", Variant(VarDate{D}));
    Compta().MAJParametres();
  }
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  // "BAL_REV|COL_CODE_REV|COL_CODE_SUP" of the account (N), or of N+1.
  static std::string Visas(const std::string& Code, bool NP1 = false) {
    const char* s = NP1 ? "_NP1" : "";
    return Lignes(Format("SELECT BAL_REV%s, COL_CODE_REV%s, COL_CODE_SUP%s FROM BALANCE WHERE CPT_CODE = '%s'", s, s, s, Code)).at(0);
  }
};

}  // namespace kel

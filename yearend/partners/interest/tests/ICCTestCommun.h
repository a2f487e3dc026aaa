// The dossier of the interest tests: exercise 2024 (366 days) revised at its end, the revision journal "OD", the
// booklet bases, the managed accounts and the rows of the interest tables written by statement.
#pragma once

#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Prepares the dossier for the interest tests and gives them one-line writers for its tables.
// SetUp opens the dossier through the base fixture, installs the booklet bases, sets the revision
// date, then empties the interest tables, so a test computes on its own rows only. The static
// helpers build SQL text and run it at once, on the ledger, the dossier's revision base or the
// firm's. Derived fixtures call this SetUp first and test Ouvert() before adding rows.
class TDossierICCTest : public TDossierOuvertMagasinTest {
 protected:
  TDossierICCTest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier nothing below can run; FPlaquette then stays false and the
    // destructor releases nothing.
    if (!Ouvert()) return;
    // The booklet bases: the reference rates and the groupings of the add-backs.
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
    DataModuleBDDPlaq().OuvrirCommun(false);
    FPlaquette = true;
    Revision(EncodeDate(2024, 12, 31));
    for (const char* t : {"ICC_GESINT", "ICC_MVTS", "ICC_CAPSOC", "ICC_PARAM"}) Rev(std::string("DELETE FROM ") + t);
    // ICC_PARAM exists in both revision bases: the dossier's row is cleared above, the firm's
    // here.
    for (const char* t : {"ICC_TAUXDEDMAX", "ICC_PARAM"}) KELBdd::ExecuterSQL("DB_C_REVISION", std::string("DELETE FROM ") + t);
  }
  ~TDossierICCTest() override {
    if (FPlaquette) LibererDataModuleBDDPlaq();
  }
  // Can be called again within a test to move the date, for instance to 31 March 2025, past the
  // exercise end.
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // The result is a complete SQL date literal, so the statements insert it without quotes.
  static std::string D(int A, int M, int J) { return KELValSQLJet::Instance().LaDate(EncodeDate(A, M, J)); }
  static void Gere(const std::string& Cpt, bool Dirigeant, double Taux) {
    Rev(Format("INSERT INTO ICC_GESINT (ICC_GI_CPT, ICC_GI_DIR, ICC_GI_TAUX) VALUES (\"%s\", %s, %s)", Cpt,
               Dirigeant ? "TRUE" : "FALSE", KELValSQL::Double(Taux)));
  }
  static void Mvt(const std::string& Cpt, int A, int M, int J, double Deb, double Cre, const std::string& Lib = "Mvt") {
    Rev(
        Format("INSERT INTO ICC_MVTS (ICC_GI_CPT, ICC_MVT_DATE, ICC_MVT_LIB, ICC_MVT_DEB, ICC_MVT_CRE) VALUES (\"%s\", %s, "
               "\"%s\", %s, %s)",
               Cpt, D(A, M, J), Lib, KELValSQL::Double(Deb), KELValSQL::Double(Cre)));
  }
  // Lib is the amount paid up by this row, not a running total: 1000 issued with 400 paid, then a
  // row with 600 alone, makes the 1000 fully paid up from the second date.
  static void Capital(int A, int M, int J, double Aug, double Dim, double Lib) {
    Rev(Format("INSERT INTO ICC_CAPSOC (ICC_CS_DATE, ICC_CS_AUG, ICC_CS_DIM, ICC_CS_LIB) VALUES (%s, %s, %s, %s)", D(A, M, J),
               KELValSQL::Double(Aug), KELValSQL::Double(Dim), KELValSQL::Double(Lib)));
  }
  static void TauxMax(int A, int M, int J, double Taux) {
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (%s, %s)",
                                                D(A, M, J), KELValSQL::Double(Taux)));
  }
  // A ledger line of an entry of its own.
  static void Ligne(const std::string& Jnl, int A, int M, int J, const std::string& Cpt, double Deb, double Cre,
                    const std::string& Lib) {
    // Static, so codes keep rising across calls, from 5001; the same number serves as entry code
    // and line code.
    static int code = 5000;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", %d, %d, \"\")",
                  code, Jnl, A, M));
    Compta(Format(
        "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
        "(%d, %d, 0, %d, \"%s\", \"%s\", %s, %s)",
        code, code, J, Cpt, Lib, KELValSQL::Double(Deb), KELValSQL::Double(Cre)));
  }

 private:
  bool FPlaquette = false;
};

}  // namespace kel

// The collective accounts view's table on the workspace's small dossier (collectives 401000 and 411000; C001,
// C003 under 411000, C002 without collective, F001 under 401000), on each file store: the rows in printing
// order, the unattached accounts only under an existing "40"/"41", the VAT subtotals of a supplier collective,
// a general collective with its type header, an account attached to a code that is no collective left out,
// a label with quotes kept whole, the amounts at the revision date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "revision/workspace/CollectifsBalance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class CollectifsBalance : public TDossierBalanceTest {
protected:
  // "niveau|type|collectif|compte|libellé|débit|crédit|solde N" of each row.
  static std::vector<std::string> Lignes(bool Revision = false) {
    ConstruireTableCollectifs(Revision, nullptr);
    std::vector<std::string> r;
    for (const TLigneCollectif& l : LireTableCollectifs())
      r.push_back(Format("%d|%s|%s|%s|%s|%s|%s|%s", l.Niveau, l.TypeCol, l.ColCode, l.CptCode, l.CptLib,
                         FloatToStr(l.Debit.EnDouble()), FloatToStr(l.Credit.EnDouble()), FloatToStr(l.SoldeN.EnDouble())));
    return r;
  }
  static void Compte(const char* Code, const char* Lib, const char* Categ, const char* Col, bool Collectif, const char* Tva = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL, CPT_TYPE_TVA) VALUES (\"%s\", %s, "
               "\"%s\", \"%s\", %s, \"%s\")",
               Code, KELValSQLJet::Instance().Texte(Lib), Categ, Col, Collectif ? "TRUE" : "FALSE", Tva));
  }
};

TEST_P(CollectifsBalance, LignesDansLOrdreDImpression) {
  EXPECT_EQ(TypeCollectif("F001"), "40");
  EXPECT_EQ(TypeCollectif("411000"), "41");
  EXPECT_EQ(TypeCollectif("455000"), "");
  EXPECT_EQ(NombreComptesCollectifs(), 4);
  // No "41" collective: C002 is not printed.
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"1|40|401000||Fournisseurs|0|300|-300", "2|40|401000|F001|Fournisseur Un|0|300|-300",
                                                "1|41|411000||Clients|800|100|700", "2|41|411000|C001|Client Un|700|0|700",
                                                "2|41|411000|C003|Client Trois|100|100|0"}));

  // "41" exists: its type header with every customer collective's total, C002 under "Non affectés"; a supplier
  // collective of both VAT kinds ends with its two subtotals; a general collective under its type header, no
  // subtotal; an account attached to a plain account left out; a label with quotes whole.
  Compte("41", "Clients \"divers\"", "G", "", true);
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\" WHERE CPT_CODE = \"F001\"");
  Compte("F002", "Fournisseur Deux", "F", "401000", false, "D");
  Balance("F002", "F", "B", 0, 50, "N", "", "");
  Compte("455000", "Associés", "G", "", true);
  Compte("455100", "Associé A", "G", "455000", false);
  Balance("455100", "G", "A", 0, 1200, "N", "", "");
  Compte("512100", "Caisse", "G", "512000", false);
  Balance("512100", "G", "B", 10, 0, "N", "", "");
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"1|40|401000||Fournisseurs|0|350|-350",
                                                "2|40|401000|F001|Fournisseur Un|0|300|-300",
                                                "2|40|401000|F002|Fournisseur Deux|0|50|-50",
                                                "3|40|401000|TVA encaissement||0|300|-300",
                                                "3|40|401000|TVA débits||0|50|-50",
                                                "0|41|||Clients \"divers\"|850|100|750",
                                                "1|41|41||Non affectés|50|0|50",
                                                "2|41|41|C002|Client Deux|50|0|50",
                                                "1|41|411000||Clients|800|100|700",
                                                "2|41|411000|C001|Client Un|700|0|700",
                                                "2|41|411000|C003|Client Trois|100|100|0",
                                                "0||||Collectifs généraux|0|1200|-1200",
                                                "1||455000||Associés|0|1200|-1200",
                                                "2||455000|455100|Associé A|0|1200|-1200"}));

  // At the revision date the revised amounts.
  Sql("UPDATE BALANCE SET BAL_DEB_N_REV = 40 WHERE CPT_CODE = \"C001\"");
  const std::vector<std::string> rev = Lignes(true);
  EXPECT_NE(std::find(rev.begin(), rev.end(), "2|41|411000|C001|Client Un|40|0|40"), rev.end());
  // No collective at all: no row.
  Sql("UPDATE COMPTE SET CPT_COL = FALSE");
  EXPECT_TRUE(Lignes().empty());
}

KEL_INSTANCIER_MAGASINS(CollectifsBalance);

}  // namespace
}  // namespace kel

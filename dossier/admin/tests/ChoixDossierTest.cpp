// The firm dossier chooser's list on real commons: the firm's dossiers only, those that left hidden until all
// are asked for, the name search with "contient", the search by the sort column, the choice of an empty list.
#include <gtest/gtest.h>

#include "data/U_KELQuery.h"
#include "dossier/admin/ChoixDossier.h"
#include "dossier/tests/DossierOuvertTest.h"

using namespace kel;

namespace {

class ChoixDossier : public TDossierOuvertTest {
protected:
  // Some name parts are missing values (no title, no first name), which count as empty: the engines'
  // concatenation of a missing value alone would give a missing name.
  ChoixDossier() {
    Sql("UPDATE DOSSIER SET DOS_RS = 'Zebre', DOS_TITRE = 'SARL', DOS_PRENOM = NULL WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM) VALUES ('1', 'A2', NULL, 'Martin', "
        "'Alice')", "DB_C_COMMUN");
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM, DOS_DAT_SORTIE) VALUES ('1', 'B3', '', "
        "'Bartin Sorti', '', DATESERIAL(2023, 12, 31))", "DB_C_COMMUN");
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM) VALUES ('2', 'C4', '', "
        "'Autre cabinet martin', '')", "DB_C_COMMUN");
  }
  static std::string Liste(TChoixDossierCabinet& c) {
    std::string r;
    TKELQuery& q = c.Requete();
    for (q.First(); !q.Eof(); q.Next())
      r += (r.empty() ? "" : ",") + q.FieldByName("DOS_CODE").AsString() + ":" + q.FieldByName("RSDOS").AsString();
    q.First();
    return r;
  }
};

TEST_F(ChoixDossier, DossiersDuCabinetFiltresEtTries) {
  TChoixDossierCabinet c("1");
  EXPECT_EQ(c.LignesSQL().at(2), "WHERE CAB_CODE = \"1\"");
  c.Rafraichir();
  EXPECT_EQ(Liste(c), "A2:Martin Alice,D1:SARL Zebre");  // trimmed names; the one that left is hidden
  c.AfficherTous = true;
  c.Rafraichir();
  EXPECT_EQ(Liste(c), "A2:Martin Alice,B3:Bartin Sorti,D1:SARL Zebre");

  c.Contient = true;
  c.Recherche = "ARt";  // anywhere in the name, case ignored
  c.Rafraichir();
  EXPECT_EQ(Liste(c), "A2:Martin Alice,B3:Bartin Sorti");

  // A title click replaces the sort line, empties the search; the search then reads the sort column.
  c.Contient = false;
  c.Trier(TChoixDossierCabinet::ctNom);
  EXPECT_EQ(c.Recherche, "");
  EXPECT_EQ(c.LongueurRecherche(), 30);
  EXPECT_EQ(c.LignesSQL().at(3), "ORDER BY " + TChoixDossierCabinet::ExpressionNom());
  EXPECT_EQ(Liste(c), "B3:Bartin Sorti,A2:Martin Alice,D1:SARL Zebre");
  ASSERT_TRUE(c.Localiser("mar"));
  EXPECT_EQ(c.DossierChoisi(), "A2");
  EXPECT_FALSE(c.Localiser("A2"));  // a code is not a name
  c.Trier(TChoixDossierCabinet::ctCode);
  ASSERT_TRUE(c.Localiser("d"));
  EXPECT_EQ(c.DossierChoisi(), "D1");
}

TEST_F(ChoixDossier, CabinetSansDossierVisible) {
  Sql("UPDATE DOSSIER SET DOS_DAT_SORTIE = DATESERIAL(2024, 1, 31) WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  TChoixDossierCabinet c("1");
  c.Rafraichir();
  EXPECT_EQ(c.DossierChoisi(), "");
  c.AfficherTous = true;
  c.Rafraichir();
  EXPECT_EQ(c.DossierChoisi(), "A2");
  // A firm code is a quoted text.
  TChoixDossierCabinet injection("1\" OR \"1\"=\"1");
  injection.AfficherTous = true;
  injection.Rafraichir();
  EXPECT_EQ(injection.DossierChoisi(), "");
}

}  // namespace

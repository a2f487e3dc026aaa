// The print of the reciprocal accounts on two SQLite dossiers: one line of a three-line lot with its lot total,
// the two ledgers side by side (five lines against two give five rows, the right side on the first two), a blank
// comment printing nothing, the refusals (nothing to print, an incomplete line, a parallel dossier refused with
// detail).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yearend/reciprocal/EditionComparaison.h"
#include "yearend/reciprocal/tests/DossiersParallelesTest.h"

namespace kel {
namespace {

class EditionComparaisonTest : public TDossiersParallelesTest {
protected:
  EditionComparaisonTest() {
    Compte("D1", "41100000", "Client D2");
    Compte("D1", "41200000", "Client bis");
    Compte("D1", "41300000", "Client ter");
    Compte("D2", "40100000", "Fournisseur D1", "F");
    for (int j = 1; j <= 5; ++j) Ligne("D1", "OD", 2024, 3, j, "41100000", 10 * j, 0, "P" + std::to_string(j));
    Ligne("D2", "OD", 2024, 3, 1, "40100000", 0, 10, "P1");
    Ligne("D2", "OD", 2024, 3, 2, "40100000", 0, 20, "P2");
    Ligne("D1", "OD", 2024, 4, 1, "41200000", 7, 0);
    for (const char* cpt : {"41100000", "41200000", "41300000"}) {
      TLigneComparaison l;
      l.Lot = 1;
      l.Cpt = cpt;
      l.CabPara = "1";
      l.DosPara = "D2";
      l.CptPara = "40100000";
      l.Commentaire = std::string(cpt) == "41100000" ? "   " : "";
      Comp.Ajouter(l);
    }
  }
  static std::string Rang(const std::vector<std::string>& R) {
    std::string t;
    for (size_t i = 0; i < R.size(); ++i) t += (i == 0 ? "" : "|") + R[i];
    return t;
  }
  TComparaisonComptes Comp{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};
};

TEST_F(EditionComparaisonTest, UneLigneDUnLotEtDetailCoteACote) {
  ASSERT_EQ(Comp.Lignes.size(), 3u);
  TOptionsEditionComparaison o;
  o.Ligne = Comp.Lignes[1].Code;  // 41200000, balance 7 against -30
  o.Commentaires = true;
  const TEditionTableau une = EditionComparaison(Comp, o);
  ASSERT_EQ(une.Lignes.size(), 2u);
  EXPECT_EQ(Rang(une.Lignes[0]), "D1|41200000|Client bis|7,00|-23,00|D2|40100000|Fournisseur D1|-30,00");
  EXPECT_EQ(Rang(une.Lignes[1]), "||Total par lot|7,00|-23,00||||-30,00");

  // With entry detail: the line of 41100000 (comment of blanks: nothing printed), five rows beside two.
  o.Ligne = Comp.Lignes[0].Code;
  o.Detail = true;
  const TEditionTableau d = EditionComparaison(Comp, o);
  ASSERT_EQ(d.Lignes.size(), 1u + 5u + 1u);
  EXPECT_EQ(d.Lignes[1][0], "01/03/2024");
  EXPECT_EQ(d.Lignes[1][7], "01/03/2024");
  EXPECT_EQ(d.Lignes[2][12], "20,00");
  EXPECT_EQ(d.Lignes[3][7], "");
  EXPECT_EQ(d.Lignes[3][12], "");
  EXPECT_EQ(d.Lignes[5][4], "50,00");
  EXPECT_EQ(d.Lignes[5][5], "");  // a zero amount is not printed
  EXPECT_EQ(d.Lignes.back()[3], "Total par lot");

  // The whole comparison: each lot total counts every line once.
  o = TOptionsEditionComparaison();
  const TEditionTableau tout = EditionComparaison(Comp, o);
  ASSERT_EQ(tout.Lignes.size(), 4u);
  EXPECT_EQ(Rang(tout.Lignes[3]), "||Total par lot|157,00|67,00||||-90,00");
}

TEST_F(EditionComparaisonTest, Refus) {
  TOptionsEditionComparaison o;
  EXPECT_EQ(RefusEditionComparaison(Comp, o), "");
  // A parallel dossier the collaborator may not open: refused with detail or notes only.
  Sql("INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"PAUL\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"\", \"RIEN\")", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  DataModuleBDDCommun().SetNbCollaborateurs(1);
  const std::string avant = DataModuleBDDCommun().Collaborateur();
  DataModuleBDDCommun().SetCollaborateur("PAUL");
  EXPECT_EQ(RefusEditionComparaison(Comp, o), "");
  o.Detail = true;
  EXPECT_EQ(RefusEditionComparaison(Comp, o), "Vous n'avez pas les droits pour accéder à certains dossiers, l'édition est donc impossible");
  o.Detail = false;
  o.Notes = true;
  EXPECT_EQ(RefusEditionComparaison(Comp, o), "Vous n'avez pas les droits pour accéder à certains dossiers, l'édition est donc impossible");
  DataModuleBDDCommun().SetCollaborateur(avant);
  DataModuleBDDCommun().SetNbCollaborateurs(0);
  // An incomplete line, and nothing to print.
  Comp.Lignes[2].CptPara.clear();
  EXPECT_EQ(RefusEditionComparaison(Comp, o), "Edition impossible, une ligne de comparaison n'est pas complétée !");
  Comp.Lignes.front().CptPara.clear();
  EXPECT_EQ(RefusEditionComparaison(Comp, o), "Aucune donnée à imprimer");
}

}  // namespace
}  // namespace kel

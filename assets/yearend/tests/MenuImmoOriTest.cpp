// The rules of the fixed-asset year-end tool on a real dossier on each store: the tree in both orders (the
// groups, a structure with its members and their images after disposals, an asset in progress under its own
// group, the building stopped on a faulty row with the nodes before it kept), the search by code and label, the
// figures of an account (its ledger balance beside the register's entry value, no tolerance) and of a type (the
// asset in progress counted with the owned ones, the allowances only on request), and the generated entry looked
// for on the side of the exercise end the revision works on.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/MenuImmoOri.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

using namespace test_immo;

class TMenuImmoOriTest : public TMaintenanceTest {
protected:
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Sortie(int Code, const std::string& Num, double Qte) {
    Sql(Format("INSERT INTO CESSION (CE_NUM, IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_DATE, CE_MON_VAL_VENT, "
               "CE_MON_CESSION, CE_TYPE_CESSION) VALUES (%d, '%s', 'Q', 0, %s, DATESERIAL(2024, 6, 30), 'E', 'E', 'V')",
               Code, Num, KELValSQL::Monnaie(C(Qte))));
  }
  static std::vector<std::string> Arbre(const TArbreImmo& A) {
    std::vector<std::string> v;
    for (const TNoeudImmo& n : A.Noeuds) v.push_back(Format("%d|%s|%s|%d", n.Niveau, n.Libelle, n.Texte, n.Image));
    return v;
  }
  // A structure S1 disposed of whole (its head and member S1A) but for member S1B, partly; an asset in progress;
  // a leased asset.
  static void Registre() {
    Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_LIB", "Ligne"}});
    Actif("S1A", {{"IM_STRUCT", "S1"}, {"IM_QTE", 2.0}, {"IM_LIB", "Presse"}});
    Actif("S1B", {{"IM_STRUCT", "S1"}, {"IM_QTE", 2.0}, {"IM_LIB", "Tour"}});
    Actif("EC1", {{"IM_STRUCT_TYPE", true}, {"IM_NPCI", "23150000"}, {"IM_LIB", "Atelier"}});
    Actif("CB1", {{"IM_STRUCT_TYPE", true}, {"IM_INTIT_ORIG_INT", 3}, {"IM_LIB", "Camion"}});
    Sortie(1, "S1", 1);
    Sortie(2, "S1A", 2);
    Sortie(3, "S1B", 1);
  }
};

TEST_P(TMenuImmoOriTest, ArbreDansLesDeuxOrdres) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"21540000\", \"Matériel\", FALSE)");
  Registre();
  const TArbreImmo parStructure = ConstruireArbreImmo(ttStructure);
  EXPECT_EQ(parStructure.Erreur, "");
  EXPECT_FALSE(parStructure.ImmobilisationsSeules);
  EXPECT_EQ(Arbre(parStructure), (std::vector<std::string>{
                                     "0|Immobilisations||0", "1|S1 - Ligne|S1|5", "2|S1A - Presse|S1A|7",
                                     "2|S1B - Tour|S1B|6", "0|Immobilisations en cours||0", "1|EC1 - Atelier|EC1|4",
                                     "0|Crédits-Bails||1", "1|CB1 - Camion|CB1|4"}));
  const TArbreImmo parCompte = ConstruireArbreImmo(ttCompte);
  EXPECT_EQ(parCompte.Erreur, "");
  EXPECT_EQ(Arbre(parCompte), (std::vector<std::string>{
                                  "0|Immobilisations||0", "1|21540000 - Matériel||-1", "2|S1 - Ligne|S1|5",
                                  "2|S1A - Presse|S1A|7", "2|S1B - Tour|S1B|6", "0|Immobilisations en cours||0",
                                  "1|23150000 - ||-1", "2|EC1 - Atelier|EC1|4", "0|Crédits-Bails||1",
                                  "1|21540000 - Matériel||-1", "2|CB1 - Camion|CB1|4"}));

  // Owned assets only: the single group.
  Sql("DELETE FROM IMMOBILISATIONS WHERE IM_NUM IN ('EC1', 'CB1')");
  EXPECT_TRUE(ConstruireArbreImmo(ttStructure).ImmobilisationsSeules);
  EXPECT_TRUE(ConstruireArbreImmo(ttCompte).ImmobilisationsSeules);

  // A member numbered as its structure, an asset without account: the building stops there, the nodes before stay.
  Actif("S2", {{"IM_STRUCT", "S2"}, {"IM_NPCI", ""}});
  const TArbreImmo faute = ConstruireArbreImmo(ttStructure);
  EXPECT_EQ(faute.Erreur, "Erreur de structure sur l'immobilisation \"S2\" !");
  EXPECT_EQ(faute.Noeuds.size(), 4u);
  const TArbreImmo sansCompte = ConstruireArbreImmo(ttCompte);
  EXPECT_EQ(sansCompte.Erreur, "Absence de numéro de compte sur l'immobilisation \"S2\" !");
  EXPECT_EQ(sansCompte.Noeuds.size(), 1u);
}

TEST(MenuImmoOri, RechercheParCodeEtParLibelle) {
  const std::vector<std::string> l = {"Immobilisations", "A1 - Machine", "A10 - Presse", "B1 - Prélèvement",
                                      "A11 - Tour"};
  struct TCas {
    bool ParCode;
    const char* Texte;
    int Compteur, Attendu, CompteurApres;
  };
  for (const TCas& c : std::vector<TCas>{{true, "a1", 0, 1, 0},
                                         {true, "a1", 2, 4, 2},
                                         {true, "a1", 7, 4, 2},
                                         {true, "IMMO", 0, 0, 0},
                                         {true, "Z", 3, 0, 3},
                                         {false, "pr", 1, 3, 1},
                                         {false, "pr", 9, 3, 1},
                                         {false, "inconnu", 0, 0, 0},
                                         {false, "", 0, 0, 0}}) {
    SCOPED_TRACE(Format("%s %d", c.Texte, c.Compteur));
    int compteur = c.Compteur;
    EXPECT_EQ(c.ParCode ? ChercherNoeudParCode(l, c.Texte, compteur) : ChercherNoeudParLibelle(l, c.Texte, compteur),
              c.Attendu);
    EXPECT_EQ(compteur, c.CompteurApres);
  }
  int compteur = 0;
  EXPECT_EQ(ChercherNoeudParCode({}, "A", compteur), -1);
  EXPECT_EQ(DureeAnneesMois(5.5), (std::pair<std::string, std::string>{"05", "06"}));
  EXPECT_EQ(DureeAnneesMois(10), (std::pair<std::string, std::string>{"10", "00"}));
  for (const auto& [mode, libelle] : std::vector<std::pair<std::string, std::string>>{
           {"L", "Linéaire"}, {"D", "Dégressif"}, {"M", "Unité O."}, {"", "Non Amort."}, {"X", "Non Amort."}})
    EXPECT_EQ(LibelleModeEco(mode), libelle);
}

TEST_P(TMenuImmoOriTest, ChiffresDuCompteEtDuType) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_NOTA) VALUES (\"21540000\", \"Matériel\", FALSE, \"Vu\")");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"OD\", 2024, 3)");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(1, 1, 1, 2, \"21540000\", 9500, 0)");
  Actif("A1", {{"IM_VAL", 6000.0}, {"IM_ECO_BASE", 6000.0}, {"IM_FIS_BASE", 6000.0}, {"IM_STRUCT_TYPE", true}});
  Actif("A2", {{"IM_VAL", 4000.0}, {"IM_ECO_BASE", 4000.0}, {"IM_FIS_BASE", 4000.0}, {"IM_STRUCT_TYPE", true}});
  Actif("EC1", {{"IM_STRUCT_TYPE", true}, {"IM_NPCI", "23150000"}, {"IM_QTE", 3.0}});
  Actif("CB1", {{"IM_STRUCT_TYPE", true}, {"IM_INTIT_ORIG_INT", 3}});

  const TInfosCompte c = CalculerInfosCompte("21540000", "Immobilisations");
  EXPECT_TRUE(c.Trouve);
  EXPECT_EQ(c.Intitule, "Matériel");
  EXPECT_EQ(c.Solde, C(9500));
  EXPECT_EQ(c.Infos[iiValeurEntree], C(10000));
  EXPECT_EQ(c.Infos[iiNombre], C(2));
  EXPECT_EQ(c.Infos[iiDotExercice], C(2000));
  EXPECT_EQ(c.Infos[iiDotAcquisitions], C(2000));
  EXPECT_EQ(c.Infos[iiVNC], C(8000));
  // The leasing group takes only the leased asset of the account; an account absent from the chart, without lines.
  EXPECT_EQ(CalculerInfosCompte("21540000", "Crédits-Bails").Infos[iiNombre], C(1));
  const TInfosCompte absent = CalculerInfosCompte("23150000", "Immobilisations en cours");
  EXPECT_FALSE(absent.Trouve);
  EXPECT_EQ(absent.Solde, Currency());
  EXPECT_EQ(absent.Infos[iiNombre], C(1));

  // The asset in progress counts with the owned assets; without the request no allowance is computed.
  const TInfosImmo leger = CalculerInfosType(0, false);
  EXPECT_EQ(leger[iiNombre], C(3));
  EXPECT_EQ(leger[iiQteImmobilisee], C(5));
  EXPECT_EQ(leger[iiDotExercice], Currency());
  Sortie(1, "EC1", 1);
  const TInfosImmo complet = CalculerInfosType(0, true);
  EXPECT_EQ(complet[iiQteSortie], C(1));
  EXPECT_EQ(complet[iiQteRestante], C(4));
  EXPECT_GT(complet[iiDotExercice], C(2000));
  EXPECT_EQ(CalculerInfosType(1, false)[iiNombre], C(1));
  EXPECT_EQ(CalculerInfosType(2, false)[iiNombre], Currency());
}

TEST_P(TMenuImmoOriTest, EcritureGenereeDuCoteDeLaFinDExercice) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
  auto ecriture = [](int Code, int Annee, const char* Reference) {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", %d, 12, "
                  "\"%s\")",
                  Code, Annee, Reference));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) "
                  "VALUES (%d, %d, 1, 31, \"68110000\", 100, 0)",
                  Code, Code));
  };
  // Another assistant's entry is not the transfer's; the transfer's of the next exercise is on the other side.
  ecriture(1, 2024, "ORI_RSUB");
  ecriture(2, 2025, "ORI_IGEC_NORMALE");
  EXPECT_FALSE(ExisteEcritureGeneree());
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2025, 3, 31));
  p.Post();
  EXPECT_TRUE(ExisteEcritureGeneree());
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
  p.Post();
  ecriture(3, 2024, "ORI_IGEC_NORMALE");
  EXPECT_TRUE(ExisteEcritureGeneree());
}

}  // namespace
KEL_INSTANCIER_MAGASINS(TMenuImmoOriTest);
}  // namespace kel

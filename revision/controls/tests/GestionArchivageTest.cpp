// The balance archives by exercise: the months listed under "N/N+1" and under an earlier exercise (the closing
// month of the exercise before left out of each), the choices offered by the number of exercises kept, and the
// deletion of two months (both tables, one balance rebuild), or of none when a statement fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "revision/controls/GestionArchivage.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Swaps the balance rebuild service for a counter, so the tests can tell how many rebuilds a
// deletion asks for without running one.
class GestionArchivage : public TDossierOuvertMagasinTest {
protected:
  GestionArchivage() {
    if (!Ouvert()) return;
    for (const char* t : {"ARCHIVAGE", "ARCHIVAGE_ANALYTIQUE"}) Sql(Format("DELETE FROM %s", t));
    // Exercise 1 is 2023, exercise 2 is 2022 and exercise 3 has no start date. With a history of
    // 3, the first test still gets just two earlier exercises, N-1 and N-2.
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
    Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
    Parametre("PAR_DEB_EX3", Variant(VarNull{}));
    Parametre("PAR_ARCH_HISTO", Variant(std::string("3")));
    // The current services are copied before the change, and the copy in Avant is what the
    // destructor puts back. This matters because the new CreerBalance captures this and must not
    // outlive the fixture.
    const TServicesCompta avant = ServicesComptaEnCours();
    Avant = avant;
    TServicesCompta s = avant;
    s.CreerBalance = [this] { ++Reconstructions; };
    DefinirServicesCompta(s);
  }
  ~GestionArchivage() override { DefinirServicesCompta(Avant); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  // Gives a month two rows in ARCHIVAGE, one per account, and one in ARCHIVAGE_ANALYTIQUE. The row
  // counts expected below rest on this: two months make four ARCHIVAGE rows.
  static void Archive(int Mois, int Annee) {
    for (const char* c : {"401000", "512000"})
      Sql(Format("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (%d, %d, '%s', 10, 0)", Mois,
                 Annee, c));
    Sql(Format("INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_MOIS, ARC_ANA_ANNEE, ANA_N1, ANA_N2, ANA_N3, CPT_CODE, ARC_ANA_DEB, "
               "ARC_ANA_CRE) VALUES (%d, %d, 'A', '', '', '601000', 5, 0)",
               Mois, Annee));
  }
  // Joins the keys in the order received, with a space after each. A key is the month then the
  // year without padding, so March 2024 reads 32024.
  static std::string Texte(const std::vector<TMoisArchive>& Mois) {
    std::string t;
    for (const TMoisArchive& m : Mois) t += m.Cle() + " ";
    return t;
  }
  TServicesCompta Avant;
  int Reconstructions = 0;
};

TEST_P(GestionArchivage, MoisParExerciceEtSuppression) {
  for (const auto& [m, a] : {std::pair{3, 2024}, {6, 2024}, {12, 2024}, {3, 2025}, {3, 2023}, {12, 2023}, {12, 2022}, {6, 2022}})
    Archive(m, a);
  EXPECT_EQ(ExercicesArchivage(), (V{"N/N+1", "N-1", "N-2"}));
  // The closing month of the exercise before is left out; N+1 is in.
  EXPECT_EQ(Texte(ArchivesExercice(0)), "32024 62024 122024 32025 ");
  // 12/2023 was inserted too but shows in neither list 0 nor list 1, as it closes 2023; 12/2022 is
  // likewise missing from lists 1 and 2.
  EXPECT_EQ(Texte(ArchivesExercice(1)), "32023 ");
  EXPECT_EQ(Texte(ArchivesExercice(2)), "62022 ");

  EXPECT_FALSE(SupprimerArchives({}));
  EXPECT_EQ(Reconstructions, 0);
  EXPECT_TRUE(SupprimerArchives({{3, 2024}, {12, 2024}}));
  EXPECT_EQ(Texte(ArchivesExercice(0)), "62024 32025 ");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ARCHIVAGE_ANALYTIQUE WHERE ARC_ANA_ANNEE = 2024", "DB_D_COMPTA"), V{"1"});
  // Two months deleted in one call ask for a single rebuild.
  EXPECT_EQ(Reconstructions, 1);
}

TEST_P(GestionArchivage, EchecSansArchiveAMoitieSupprimee) {
  Archive(6, 2024);
  Archive(9, 2024);
  // With the analytic table gone, the deletion of June fails. The June rows of ARCHIVAGE must then
  // still be there, and those of September too.
  Sql("DROP TABLE ARCHIVAGE_ANALYTIQUE");
  try {
    SupprimerArchives({{6, 2024}, {9, 2024}});
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Erreur survenue pendant la suppression de l'archivage du mois de 6/2024");
  }
  EXPECT_EQ(Texte(ArchivesExercice(0)), "62024 92024 ");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ARCHIVAGE", "DB_D_COMPTA"), V{"4"});
  EXPECT_EQ(Reconstructions, 0);
}

TEST_P(GestionArchivage, ExercicesOffertsSelonLHistorique) {
  // A history of 1 offers one earlier exercise beside N/N+1; a null one, below, offers none.
  Parametre("PAR_ARCH_HISTO", Variant(std::string("1")));
  EXPECT_EQ(ExercicesArchivage(), (V{"N/N+1", "N-1"}));
  Parametre("PAR_ARCH_HISTO", Variant(VarNull{}));
  EXPECT_EQ(ExercicesArchivage(), V{"N/N+1"});
}

KEL_INSTANCIER_MAGASINS(GestionArchivage);

}  // namespace
}  // namespace kel

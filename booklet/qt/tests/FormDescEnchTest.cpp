// The chain prints offscreen: the list of a chain read back from its PDF, an empty description warned
// "Aucune information à éditer !" and not printed, a state neither base holds shown and not printed.
#include <gtest/gtest.h>

#include <string>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormDescEnch.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class FormDescEnch : public TPlaquetteTest {};

TEST_P(FormDescEnch, ListeVideEtErreur) {
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES ('D1', 'Détail', 'd1.vre', TRUE)");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('CH', 'Plaquette')");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (1, 'CH', 'D1', 1)");
  TFormEditionEnch liste;
  ASSERT_TRUE(liste.ImprimerListeEnch("CH", 2024, false));
  EXPECT_EQ(liste.FctCode, "QGEN");
  const std::string pdf = Chemin("liste.pdf");
  ExporterQuickRepPDF(*liste.QuickRep(), pdf);
  const std::string texte = test::TextePDF(pdf);
  for (const char* attendu : {"Edition de la liste des états d'un enchainement", "CH - Plaquette", "Nom de l'état",
                              "Fichier VRE", "D1", "Détail", "d1.vre", "Standard"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;

  // The detail state has no grouping: nothing to describe.
  TFormDescEnch description;
  EXPECT_FALSE(description.ImprimerEnch("CH", 2024, false));
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucune information à éditer !"});
  EXPECT_EQ(description.QuickRep(), nullptr);
  Messages.clear();
  EXPECT_FALSE(description.ImprimerEtat("ABSENT", 2024, false));
  EXPECT_EQ(Messages, std::vector<std::string>{"Etat \"ABSENT\" non trouvé !"});
  // The state alone is printed, saying it has no grouping.
  ASSERT_TRUE(description.ImprimerEtat("D1", 2024, false));
  ExporterQuickRepPDF(*description.QuickRep(), pdf);
  EXPECT_NE(test::TextePDF(pdf).find("Aucun code regroupement trouvé !"), std::string::npos);
}

KEL_INSTANCIER_MAGASINS(FormDescEnch);

}  // namespace
}  // namespace kel

// The chain prints offscreen: the list of a chain read back from its PDF, loaded in the wait window, an empty
// description warned "Aucune information à éditer !" and not printed, a state neither base holds shown and not
// printed, the EDI zone code of a year-of-forms state's grouping under the state's heading.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormDescEnch.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class FormDescEnch : public TPlaquetteTest {};

TEST_P(FormDescEnch, ListeVideEtErreur) {
  std::vector<std::string> attente;
  const test::TTextesAttenteNotes notees(attente);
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
  // The page's head and foot: the exercise, the dossier, the firm; the foot's line carries the firm, the print's
  // date and time (shown as the firm's setting asks) and the page.
  for (const std::string& attendu : {"Du " + DateToStr(DebutExercice()) + " au " + DateToStr(FinExercice()),
                                     Trim(Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str()))})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  // The loading ran in the wait window, which named the state.
  EXPECT_EQ(attente, (std::vector<std::string>{"Patientez... / Traitement en cours...",
                                                "Patientez... / Traitement de l'état : Détail"}));
  {
    struct TDateEditionAffichee {
      TContexteEdition Avant = ContexteEdition();
      TDateEditionAffichee() { ContexteEdition().AfficherDateEdition = [] { return true; }; }
      ~TDateEditionAffichee() { ContexteEdition() = Avant; }
    } dateAffichee;
    ASSERT_TRUE(liste.ImprimerListeEnch("CH", 2024, false));
    ExporterQuickRepPDF(*liste.QuickRep(), pdf);
    const std::string avecDate = test::TextePDF(pdf);
    const size_t page = avecDate.find("Page - 1");
    ASSERT_NE(page, std::string::npos) << avecDate;
    const size_t debutPied = avecDate.rfind('\n', page) + 1;
    const std::string pied = avecDate.substr(debutPied, page - debutPied);
    EXPECT_EQ(pied.rfind(RaisonSocialeCabinet(), 0), 0u) << pied;
    EXPECT_NE(pied.find(DateToStr(Now())), std::string::npos) << pied;
    EXPECT_NE(pied.find("- "), std::string::npos) << pied;
  }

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

// A year-of-forms state's print carries, on each grouping's row, the EDI zone code of its year column.
TEST_P(FormDescEnch, CodeTDFCImprime) {
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  Regroupement("CA", "", "", "Chiffre d'affaires");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL, ETA_MIL) VALUES ('M1', 'Bilan', "
                          "'m1.vre', FALSE, TRUE)");
  KELBdd::ExecuterSQL(vr, "INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, PT_NATURE, "
                          "PT_PARAM, PT_CONTROLE) VALUES (2024, '2050', 'FL', 'CA', 'N', '', '')");
  const std::string etats = ParametrageCommun().RepEtat;
  std::filesystem::create_directories(etats + "/2024");
  EcrireFond(etats + "/2024/m1.vre", {}, {}, {"N;CA"}, "2050 (VERSION=07)");
  TFormDescEnch description;
  ASSERT_TRUE(description.ImprimerEtat("M1", 2024, false));
  const std::string pdf = Chemin("description.pdf");
  ExporterQuickRepPDF(*description.QuickRep(), pdf);
  const std::string texte = test::TextePDF(pdf);
  // Under the state's heading, one row: the grouping, its label, the zone code and the year column, in order.
  const size_t ca = texte.find("Chiffre d'affaires");
  ASSERT_NE(ca, std::string::npos) << texte;
  EXPECT_LT(texte.find("Bilan (Standard)"), ca) << texte;
  const size_t fl = texte.find("FL", ca);
  ASSERT_NE(fl, std::string::npos) << texte;
  EXPECT_NE(texte.find('N', fl), std::string::npos);
  EXPECT_NE(texte.find("Code TDFC"), std::string::npos);
}

KEL_INSTANCIER_MAGASINS(FormDescEnch);

}  // namespace
}  // namespace kel

// The state lists and key figures of the EDI-TDFC window on the real run: lists built from booklet rows, an
// optional state drawn in green, the legends, a state's comment, the moves and their two refusals; the key
// figures of an SCI and a BNC dossier computed by the grouping engine, hidden or blank as their chart asks,
// the formula errors handed to the error-list window.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "dossier/DataModuleBDDCommun.h"
#include "edi/qt/ChiffresClesEDITDFC.h"
#include "edi/qt/ListesEtatsEDITDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class CadresEDITDFC : public TRunTDFCTest {
protected:
  CadresEDITDFC() {
    GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQPERS.STRUCT").string(), Chemin("prog/Base"));
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), Chemin("commun/C_PLAQPERS.MDB"));
    std::filesystem::create_directories(Chemin("etats/2025"));
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.PR_CODE = "BIC";
    d.DOS_IMP = 'S';
    d.DOS_REG_FISC = "RN";
    G.ListeTypeDest = "D";
  }
  ~CadresEDITDFC() override { TCadreChiffresClesTDFC::AfficherErreurs = FAffichage; }
  void Etat(const char* Code, const char* Vre, bool Optionnel, const char* Commentaire, const char* TDFC = "") {
    Sql(Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_TDFC, ETA_IF, ETA_IMP, ETA_RF, PR_CODE, ETA_EDI, "
               "ETA_INDICE, ETA_TYPE_REPETABILITE, ETA_TYPE_DEST, ETA_COMMENTAIRE, ETA_DETAIL, ETA_OPTIONNEL) VALUES "
               "('%s', 'Etat %s', '%s', '%s', '*', '*', '*', '*', TRUE, '0', 'N', 'D', '%s', FALSE, '%s')",
               Code, Code, Vre, TDFC, Commentaire, Optionnel ? "1" : "0"),
        "DB_C_PLAQVR");
    std::ofstream(Chemin(std::string("etats/2025/") + Vre)) << "";
  }
  static std::vector<std::string> Lignes(QListWidget* L) {
    std::vector<std::string> r;
    for (int i = 0; i < L->count(); ++i) r.push_back(L->item(i)->text().toStdString());
    return r;
  }
  // Whether a line shows green text.
  static bool Vert(QListWidget* L, int Ligne) {
    const QImage image = L->viewport()->grab().toImage();
    const QRect r = L->visualItemRect(L->item(Ligne));
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.green() > c.red() + 60 && c.green() > c.blue() + 60) return true;
      }
    return false;
  }
  std::function<void(const TStringList&)> FAffichage = TCadreChiffresClesTDFC::AfficherErreurs;
};

TEST_F(CadresEDITDFC, ListesDesEtats) {
  Etat("C2050", "2050-1.VRE", false, "Actif du bilan");
  Etat("C2051", "2051-1.VRE", true, "Passif du bilan");
  Etat("C2052", "2052-1.VRE", false, "");
  G.ConstruireListesEtats();
  TCadreListesEtatsTDFC cadre(G);
  cadre.resize(700, 400);
  cadre.show();
  cadre.RemplirListesCerfas();
  QApplication::processEvents();
  EXPECT_EQ(Lignes(cadre.ListBoxCerfasSelect), (std::vector<std::string>{"Etat C2050", "Etat C2052"}));
  EXPECT_EQ(Lignes(cadre.ListBoxCerfasDeSelect), std::vector<std::string>{"Etat C2051"});
  EXPECT_EQ(cadre.LegendeTransmis->text().toStdString(), "(Obligatoires / <span style=\"color:#008000\">Optionnels</span>)");
  // The optional state in green, a mandatory one not.
  EXPECT_TRUE(Vert(cadre.ListBoxCerfasDeSelect, 0));
  EXPECT_FALSE(Vert(cadre.ListBoxCerfasSelect, 0));
  // A click shows the state's comment.
  QListWidget* disponibles = cadre.ListBoxCerfasDeSelect;
  QTest::mouseClick(disponibles->viewport(), Qt::LeftButton, {}, disponibles->visualItemRect(disponibles->item(0)).center());
  EXPECT_EQ(cadre.CommentaireDisponibles->text().toStdString(), "Passif du bilan");

  // "<" with nothing selected refuses; with the line selected it moves it.
  disponibles->clearSelection();
  Messages.clear();
  QTest::mouseClick(cadre.BitBtnSelect, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a aucun état de sélectionné !"});
  disponibles->item(0)->setSelected(true);
  QTest::mouseClick(cadre.BitBtnSelect, Qt::LeftButton);
  EXPECT_EQ(cadre.ListBoxCerfasSelect->count(), 3);
  ASSERT_EQ(G.ListeEtatTransmis.size(), 3u);
  EXPECT_TRUE(G.ListeEtatEnvoyable.empty());
  // Two lines back with ">", then everything with ">>", then nothing left to move.
  cadre.ListBoxCerfasSelect->item(0)->setSelected(true);
  cadre.ListBoxCerfasSelect->item(2)->setSelected(true);
  QTest::mouseClick(cadre.BitBtnDeSelect, Qt::LeftButton);
  EXPECT_EQ(Lignes(cadre.ListBoxCerfasSelect), std::vector<std::string>{"Etat C2051"});
  EXPECT_EQ(Lignes(disponibles), (std::vector<std::string>{"Etat C2050", "Etat C2052"}));
  QTest::mouseClick(cadre.BitBtnTTDeSelect, Qt::LeftButton);
  EXPECT_EQ(disponibles->count(), 3);
  Messages.clear();
  QTest::mouseClick(cadre.BitBtnTTDeSelect, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a aucun cerfa à transférer !"});
  QTest::mouseClick(cadre.BitBtnToutSelect, Qt::LeftButton);
  EXPECT_EQ(G.ListeEtatTransmis.size(), 3u);
}

// The CVAE and 2257 frames take the foot of the transmitted list's room while one of their forms is transmitted;
// the list shortens by their heights and the available list keeps its own.
TEST_F(CadresEDITDFC, CadresSousLaListeTransmise) {
  Etat("C2050", "2050-1.VRE", false, "");
  Etat("C2033E", "2033E-1.VRE", false, "", "2033E");
  Etat("C2257", "2257-1.VRE", false, "", "2257");
  G.ConstruireListesEtats();
  TCadreListesEtatsTDFC cadre(G);
  QGroupBox cvae("CVAE"), p2257("2257");
  cadre.PlacerCadres(&cvae, &p2257);
  cadre.resize(700, 520);
  cadre.show();
  struct TCas {
    std::vector<std::string> Transmis;
    int Hauteur, HautCVAE, Haut2257;  // -1: hidden
  } cas[] = {{{"2050"}, 433, -1, -1},
             {{"2050", "2033E"}, 369, 400, -1},
             {{"2050", "2257"}, 369, -1, 400},
             {{"2033E", "2257"}, 305, 336, 400},
             {{}, 433, -1, -1}};
  for (const TCas& c : cas) {
    while (!G.ListeEtatTransmis.empty())
      TGenerationTDFC::DeplacerEtat(G.ListeEtatTransmis, G.ListeEtatEnvoyable, G.ListeEtatTransmis.size() - 1);
    for (const std::string& t : c.Transmis)
      for (size_t i = 0; i < G.ListeEtatEnvoyable.size(); ++i)
        if (G.ListeEtatEnvoyable[i].second.TDFC == t) {
          TGenerationTDFC::DeplacerEtat(G.ListeEtatEnvoyable, G.ListeEtatTransmis, i);
          break;
        }
    cadre.RemplirListesCerfas();
    QApplication::processEvents();
    const std::string nom = c.Transmis.empty() ? std::string("aucun") : c.Transmis.back();
    const QRect liste = cadre.ListBoxCerfasSelect->geometry();
    EXPECT_EQ(liste.height(), c.Hauteur) << nom;
    EXPECT_EQ(cadre.ListBoxCerfasDeSelect->height(), 433) << nom;
    for (auto [cadreAnnee, haut] : {std::pair<QGroupBox*, int>{&cvae, c.HautCVAE}, {&p2257, c.Haut2257}}) {
      EXPECT_EQ(cadreAnnee->isVisible(), haut >= 0) << nom;
      if (haut < 0) continue;
      EXPECT_EQ(cadreAnnee->y(), haut) << nom;
      // Under the list, as wide as it, within the column.
      EXPECT_GE(cadreAnnee->y(), liste.bottom()) << nom;
      EXPECT_EQ(cadreAnnee->width(), liste.width()) << nom;
      EXPECT_LE(cadreAnnee->geometry().bottom(), cadre.ColonneTransmis->height()) << nom;
    }
  }
}

TEST_F(CadresEDITDFC, ChiffresCles) {
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_LIB) VALUES ('72CA8RE35', '100', 'a'), ('72CBARE35', '20', 'b'), "
      "('72C_REVENUS', '0', 'c'), ('TOTAL_CHARGES', '1+', 'd'), ('TOTAL_PRODUITS', '30', 'e'), ('RESULTAT', '4', 'f')",
      "DB_C_PLAQVR");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  TStringList erreurs;
  TCadreChiffresClesTDFC::AfficherErreurs = [&](const TStringList& E) { erreurs = E; };
  TCadreChiffresClesTDFC cadre(G);
  cadre.show();
  cadre.Calculer();
  EXPECT_EQ(cadre.title().toStdString(), " Chiffres clés ");
  EXPECT_EQ(cadre.MontantCA->text().toStdString(), "");
  // An SCI shows its balance total, empty.
  EXPECT_TRUE(cadre.MontantBilan->isVisible());
  EXPECT_EQ(cadre.MontantBilan->text().toStdString(), "");
  EXPECT_EQ(cadre.MontantResultatFiscal->Montant(), Currency::DepuisEntier(120));
  EXPECT_NE(cadre.MontantResultatFiscal->text().toStdString(), "");
  EXPECT_EQ(cadre.MontantProduits->Montant(), Currency::DepuisEntier(30));
  // The failed formula is listed, beside the groupings the booklet lacks.
  EXPECT_TRUE(std::any_of(erreurs.begin(), erreurs.end(), [](const std::string& l) { return l.rfind("1+", 0) == 0; }));
  EXPECT_TRUE(std::any_of(erreurs.begin(), erreurs.end(),
                          [](const std::string& l) { return l.rfind("Regroupement \"CRM_DES\" non trouvé !", 0) == 0; }));

  // A BNC dossier hides the balance total and the accounting result.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BNC";
  cadre.Calculer();
  EXPECT_FALSE(cadre.MontantBilan->isVisible());
  EXPECT_FALSE(cadre.LabelResultat->isVisible());
  EXPECT_TRUE(cadre.MontantResultatFiscal->isVisible());
}

}  // namespace
}  // namespace kel

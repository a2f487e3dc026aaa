// The viewer of a collective's attached accounts on an open dossier, offscreen: the accounts the memory balance
// holds under "0" + code (one attached account without movement left out, an account of another collective
// never shown), labels cut at 30 characters, the collective's own balances below, TMP_VISU_COL read back, a
// second fill after the balance changed, and the message of a double-click on an empty grid.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/balances/qt/F_VisuDetailCollectif.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class VisuDetailCollectif : public TDossierOuvertMagasinTest {
protected:
  VisuDetailCollectif() {
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM COMPTE");
    for (const auto& [code, collectif, libelle] :
         {std::tuple{"401100", "401000", "Fournisseur Alpha"}, {"401200", "401000", "Fournisseur au nom bien plus long que trente"},
          {"401300", "401000", "Sans mouvement"}, {"411100", "411000", "Client"}})
      KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CPT_COL, CPT_ACT) "
                                                     "VALUES ('") + code + "', '" + libelle + "', FALSE, '" + collectif +
                                             "', 'N')");
    Balance.Ecrire(Balance.Ajouter("0401100"), 0, Currency::DepuisEntier(120), cdcCredit);
    Balance.Ecrire(Balance.Ajouter("0401100"), 1, Currency::DepuisEntier(80), cdcCredit);
    Balance.Ecrire(Balance.Ajouter("0401200"), 0, Currency::DepuisEntier(30), cdcDebit);
    Balance.Ecrire(Balance.Ajouter("0411100"), 0, Currency::DepuisEntier(999), cdcDebit);
    Balance.Ecrire(Balance.Ajouter("401000"), 0, Currency::DepuisEntier(90), cdcCredit);
    Balance.Ecrire(Balance.Ajouter("401000"), 1, Currency::DepuisEntier(80), cdcCredit);
  }
  ~VisuDetailCollectif() override { KelMessageDlg::DefinirRedirectionMessages({}); }
  static V Texte(const QTableWidget& Grille) {
    V lignes;
    for (int r = 0; r < Grille.rowCount(); ++r) {
      std::string l;
      for (int c = 0; c < 4; ++c) l += (c ? "|" : "") + Grille.item(r, c)->text().toStdString();
      lignes.push_back(l);
    }
    return lignes;
  }
  TTableMemBalArc Balance;
  V Messages;
};

TEST_P(VisuDetailCollectif, ComptesDuCollectifEtTotaux) {
  TFormVisuDetailCollectif fenetre;
  fenetre.FTableMemBalArc = &Balance;
  fenetre.FCptCode = "401000";
  fenetre.show();
  EXPECT_EQ(fenetre.windowTitle().toStdString(), "Visualisation des comptes composant le collectif \"401000\"");
  EXPECT_EQ(Texte(*fenetre.Grille),
            (V{"401100|Fournisseur Alpha|-120,00|-80,00", "401200|Fournisseur au nom bien plus l|30,00|0,00"}));
  EXPECT_EQ(fenetre.LabelsTotaux[0]->text().toStdString(), "-90,00");
  EXPECT_EQ(fenetre.LabelsTotaux[1]->text().toStdString(), "-80,00");
  EXPECT_EQ(fenetre.Grille->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, N, NM1 FROM TMP_VISU_COL ORDER BY CPT_CODE", "DB_TEMP"),
            (V{"401100|-120|-80", "401200|30|0"}));

  // The balance computed again (as after the ledger): a second fill shows it.
  Balance.Ecrire(Balance.IndexOf("0401200"), 0, Currency::DepuisEntier(45), cdcDebit);
  fenetre.Remplir();
  EXPECT_EQ(fenetre.Grille->item(1, 2)->text().toStdString(), "45,00");
  EXPECT_TRUE(Messages.empty());
  fenetre.close();
}

TEST_P(VisuDetailCollectif, CollectifSansCompte) {
  TFormVisuDetailCollectif fenetre;
  fenetre.FTableMemBalArc = &Balance;
  fenetre.FCptCode = "408000";
  fenetre.show();
  EXPECT_EQ(fenetre.Grille->rowCount(), 0);
  EXPECT_EQ(fenetre.LabelsTotaux[0]->text().toStdString(), "0,00");
  fenetre.DoubleClic();
  EXPECT_EQ(Messages.back(), "Aucun compte à visualiser !");
  QTest::mouseClick(fenetre.BitBtnFermer, Qt::LeftButton);
  EXPECT_FALSE(fenetre.isVisible());
}

KEL_INSTANCIER_MAGASINS(VisuDetailCollectif);

}  // namespace
}  // namespace kel

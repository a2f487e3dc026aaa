// The viewer of a collective's attached accounts on an open dossier, offscreen: the accounts the memory balance
// holds under "0" + code (one attached account without movement left out, an account of another collective
// never shown), labels cut at 30 characters, the collective's own balances below, TMP_VISU_COL read back, a
// second fill after the balance changed, and the message of a double-click on an empty grid; the revision ledger
// of a row through a stand-in installed for the case: its account and options, the computation run again and
// the grid filled again after it, nothing without a ledger or while one is shown, its refusal of an account
// without movement and a failing computation shown as messages.
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/balances/qt/F_VisuDetailCollectif.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/tests/GrandLivreRevisionDouble.h"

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
  // A ledger stand-in (its SansMouvement refuses as the ledger does for an account without a balance row).
  void InstallerGrandLivre(bool DejaOuvert = false) {
    GrandLivre.emplace();
    GrandLivre->Ouvert = DejaOuvert;
  }
  size_t NbOuvertures() const { return GrandLivre ? GrandLivre->Comptes.size() : 0; }
  // The viewer on the collective 401000, shown, the ledger's after-work counted.
  void Montrer(TFormVisuDetailCollectif& Fenetre) {
    Fenetre.FTableMemBalArc = &Balance;
    Fenetre.FCptCode = "401000";
    Fenetre.Recalculer = [this] {
      ++Recalculs;
      // As an entry keyed in the ledger on 401200 would leave the computation.
      Balance.Ecrire(Balance.IndexOf("0401200"), 0, Currency::DepuisEntier(75), cdcDebit);
      Balance.Ecrire(Balance.IndexOf("401000"), 0, Currency::DepuisEntier(45), cdcCredit);
    };
    Fenetre.show();
  }
  static void DoubleClic(QTableWidget& Grille, int Ligne) {
    const QPoint centre = Grille.visualItemRect(Grille.item(Ligne, 1)).center();
    QTest::mouseClick(Grille.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(Grille.viewport(), Qt::LeftButton, {}, centre);
  }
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
  std::optional<test::TGrandLivreRevisionDouble> GrandLivre;
  int Recalculs = 0;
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
  // The amounts in the theme's colours, in the grid and below it.
  const QColor negatif = CouleurQt(KELUtilsTheme::ObtenirCouleurMontantNegatif()),
               positif = CouleurQt(KELUtilsTheme::ObtenirCouleurMontantPositif());
  EXPECT_EQ(fenetre.Grille->item(0, 2)->foreground().color(), negatif);
  EXPECT_EQ(fenetre.Grille->item(1, 2)->foreground().color(), positif);
  EXPECT_EQ(fenetre.Grille->item(1, 3)->foreground().color(), positif);
  EXPECT_EQ(fenetre.LabelsTotaux[0]->palette().color(QPalette::WindowText), negatif);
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
  EXPECT_EQ(fenetre.LabelsTotaux[0]->palette().color(QPalette::WindowText), CouleurQt(KELUtilsTheme::ObtenirCouleurMontantPositif()));
  // A double-click on the empty grid, as the user makes it.
  QTest::mouseDClick(fenetre.Grille->viewport(), Qt::LeftButton, {}, fenetre.Grille->viewport()->rect().center());
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Aucun compte à visualiser !");
  Messages.clear();
  fenetre.DoubleClic();
  EXPECT_EQ(Messages.back(), "Aucun compte à visualiser !");
  QTest::mouseClick(fenetre.BitBtnFermer, Qt::LeftButton);
  EXPECT_FALSE(fenetre.isVisible());
}

// A double-click on a row opens its account's ledger with entry allowed; the figures come back computed again.
TEST_P(VisuDetailCollectif, GrandLivreDuCompte) {
  InstallerGrandLivre();
  TFormVisuDetailCollectif fenetre;
  Montrer(fenetre);
  ASSERT_EQ(fenetre.Grille->rowCount(), 2);
  DoubleClic(*fenetre.Grille, 1);
  ASSERT_EQ(NbOuvertures(), 1u);
  EXPECT_EQ(GrandLivre->Comptes[0], "401200");
  const TOptionsGrandLivreRevision& o = GrandLivre->Options[0];
  EXPECT_TRUE(o.AccesZoneSaisie);
  EXPECT_FALSE(o.SelectionLigne);
  EXPECT_FALSE(o.FermerEchap);
  EXPECT_FALSE(o.TableauBord);
  EXPECT_EQ(Recalculs, 1);
  EXPECT_EQ(Texte(*fenetre.Grille),
            (V{"401100|Fournisseur Alpha|-120,00|-80,00", "401200|Fournisseur au nom bien plus l|75,00|0,00"}));
  EXPECT_EQ(fenetre.LabelsTotaux[0]->text().toStdString(), "-45,00");
  EXPECT_EQ(fenetre.Grille->currentRow(), 1);
  EXPECT_TRUE(Messages.empty());

  // Without a computation to run again, the grid is only filled again.
  fenetre.Recalculer = nullptr;
  DoubleClic(*fenetre.Grille, 0);
  ASSERT_EQ(NbOuvertures(), 2u);
  EXPECT_EQ(GrandLivre->Comptes[1], "401100");
  EXPECT_EQ(fenetre.Grille->rowCount(), 2);
  fenetre.close();
}

// No ledger in the program, or one already shown: a double-click on a row opens nothing and says nothing.
TEST_P(VisuDetailCollectif, SansGrandLivre) {
  for (const bool installe : {false, true}) {
    GrandLivre.reset();
    if (installe) InstallerGrandLivre(true);
    TFormVisuDetailCollectif fenetre;
    Montrer(fenetre);
    DoubleClic(*fenetre.Grille, 0);
    EXPECT_EQ(NbOuvertures(), 0u) << installe;
    EXPECT_EQ(Recalculs, 0) << installe;
    EXPECT_TRUE(Messages.empty()) << installe;
    fenetre.close();
  }
}

// The ledger's refusal of an account without movement is shown, and nothing is computed again; a computation
// that fails after the ledger is shown too, over the figures the viewer had.
TEST_P(VisuDetailCollectif, RefusEtEchec) {
  InstallerGrandLivre();
  GrandLivre->SansMouvement = "401100";
  TFormVisuDetailCollectif fenetre;
  Montrer(fenetre);
  DoubleClic(*fenetre.Grille, 0);
  EXPECT_EQ(NbOuvertures(), 0u);
  EXPECT_EQ(Recalculs, 0);
  EXPECT_EQ(Messages, V{"Aucun mouvement pour le compte \"401100\" !"});

  fenetre.Recalculer = [] { throw EGestion("Calcul impossible !"); };
  DoubleClic(*fenetre.Grille, 1);
  EXPECT_EQ(NbOuvertures(), 1u);
  EXPECT_EQ(Messages.back(), "Calcul impossible !");
  EXPECT_EQ(fenetre.Grille->item(1, 2)->text().toStdString(), "30,00");
  fenetre.close();
}

KEL_INSTANCIER_MAGASINS(VisuDetailCollectif);

}  // namespace
}  // namespace kel

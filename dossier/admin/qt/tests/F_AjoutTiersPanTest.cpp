// The third party from a SIREN window offscreen on the open dossier "D1", the register on the tests' HTTPS
// platform: a company found gives the account and the banner, OK records it; a failing service shows its
// banner and the third party is typed by hand, a wrong account prefix refused; a sale always records in the
// dossier.
#include <QTest>

#include <gtest/gtest.h>

#include "accounting/PlanComptable.h"
#include "data/U_KELTable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "dossier/admin/qt/F_AjoutTiersPan.h"
#include "accounting/qt/F_ModifCompte.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "dossier/DroitsCollaborateur.h"

using namespace kel;

namespace {

class FenetreAjoutTiers : public TDossierOuvertTest {
protected:
  FenetreAjoutTiers() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetreAjoutTiers() override {
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  std::unique_ptr<TKELInfoApiEntreprise> Api() { return std::make_unique<TKELInfoApiEntreprise>(Plateforme.Adresse()); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  test::TPlateformeWebTest Plateforme;
};

TEST_F(FenetreAjoutTiers, EntrepriseTrouveeEtEnregistree) {
  Plateforme.RepondreToujours(200, R"([{"RaisonSociale":"BOULANGERIE DU PONT NEUF","Ville":"Lyon","Adr_Numero":"4",
    "Adr_Type":"RUE","Adr_Libelle":"DES LILAS","APE":"1071C","Num_Intracom":""}])");
  TFormAjoutTiersPan f(Api());
  f.Preparer("732829320123", true, "0102030405", "a@b.fr", "", "");
  f.show();
  EXPECT_EQ(f.Tiers().Siren, "732829320");
  EXPECT_EQ(f.EditCompte->text(), "FBDPN");  // four words, too long joined: the initials
  EXPECT_EQ(f.GrilleTiers->rowCount(), 1);
  EXPECT_EQ(f.GrilleTiers->item(0, 2)->text(), "4 RUE DES LILAS");
  EXPECT_NE(f.LabelBandeau->text().toStdString().find("Le Siren \"732829320\" a été trouvé."), std::string::npos);
  EXPECT_NE(f.LabelBandeau->text().toStdString().find("INSEE"), std::string::npos);
  EXPECT_TRUE(f.RadioFrance->isChecked());
  EXPECT_FALSE(f.RadioCommun->isEnabled());  // web mode: the dossier only
  QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  // Not a collective: the entry tools' chart (collectives left out) sees the new account.
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_COL FROM COMPTE WHERE CPT_CODE = 'FBDPN'"),
            std::vector<std::string>{"BOULANGERIE DU PONT NEUF|False"});
  EXPECT_EQ(Lignes("SELECT TIER_SIREN, TIER_BUREAU, TIER_NAT_VOIE, TIER_NUM_VOIE, TIER_TEL FROM TIERS WHERE CPT_CODE = 'FBDPN'"),
            std::vector<std::string>{"732829320|Lyon|RUE DES LILAS|4|0102030405"});
}

TEST_F(FenetreAjoutTiers, ServiceEnPanneSaisieALaMain) {
  Plateforme.RepondreToujours(503, "indisponible", "text/plain");
  TFormAjoutTiersPan f(Api());
  f.Preparer("732829320", false, "", "", "", "");
  f.show();
  EXPECT_NE(f.LabelBandeau->text().toStdString().find("Le service semble indisponible"), std::string::npos);
  EXPECT_EQ(f.GrilleTiers->rowCount(), 0);
  f.EditCompte->setText("X1");
  QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Vous devez saisir un compte fournisseur ou client !");
  EXPECT_TRUE(f.isVisible());
  f.EditCompte->setText("cmanuel");
  QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(f.Tiers().NomCompte, "CMANUEL");
  EXPECT_TRUE(f.RadioDossier->isChecked());  // a sale: the dossier
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = 'CMANUEL'"), std::vector<std::string>{"MANUEL"});
  EXPECT_TRUE(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = 'CMANUEL'", "DB_C_COMPTA").empty());
}

// The associated account: one of the chart taken as it is; one absent created through the account window,
// whose code is taken on OK, the edit emptied when it is cancelled; the candidates follow purchase or sale and
// leave collectives and other classes out, the chooser "..." validating its choice; OK stores the one taken
// on the third party's account. The account edit's search offers the customer accounts for a sale, and the
// account chosen brings what the chart and TIERS hold of it.
TEST_F(FenetreAjoutTiers, CompteHTAssocieChoisiOuCree) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('607000', 'Achats', '6', FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('608000', 'Collectif', '6', TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('706000', 'Ventes', '7', FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('218000', 'Materiel', '2', FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_COMPTE_REF) VALUES ('CLIENT1', 'Client', 'C', FALSE, "
      "'706000')");
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_SIREN, TIER_BUREAU) VALUES ('CLIENT1', 'Client SA', '552100554', 'Lyon')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('FMARTIN', 'Martin', 'F', FALSE)");
  // The chooser's rows, then the one to take.
  std::vector<std::string> proposes;
  const auto choisir = [&proposes](const char* Code) {
    proposes.clear();
    test::QuandModal([&proposes, Code](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      TMemTable& t = *c->DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) proposes.push_back(t.FieldByName("CPT_CODE").AsString());
      ASSERT_TRUE(t.Locate("CPT_CODE", {Variant(std::string(Code))}, 0));
      QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
    });
  };
  std::vector<std::string> ouverts;
  bool accepter = true;
  TModifCompte::DefinirFenetreCompte([&](TModifCompte& Modif, TModifCompte::TOnglet Onglet) {
    TKELTable& t = *Modif.FTableCompte;
    ouverts.push_back(t.FieldByName("CPT_CODE").AsString() + "|" + t.FieldByName("CPT_CATEG").AsString() + "|" +
                      std::to_string(Onglet));
    if (!accepter) return false;
    t.FieldByName("CPT_LIB").SetAsString("Fournitures");
    t.Post();
    return true;
  });
  struct Retrait {
    ~Retrait() { TModifCompte::DefinirFenetreCompte(nullptr); }
  } retrait;
  TFormAjoutTiersPan f(Api());
  f.Preparer("", true, "", "", "FDUPONT", "");
  f.show();
  const auto candidats = [&f] {
    TKELTable& t = *f.TableCandidats();
    if (!t.Active()) t.Open();
    std::vector<std::string> codes;
    for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("CPT_CODE").AsString());
    return codes;
  };
  EXPECT_EQ(candidats(), (std::vector<std::string>{"218000", "607000"}));

  f.EditCompteHT->setText("607000");
  f.QuitterCompteHT();
  EXPECT_EQ(f.Tiers().CompteHT, "607000");
  EXPECT_TRUE(ouverts.empty());
  f.EditCompteHT->setText("6061");
  f.QuitterCompteHT();
  EXPECT_EQ(ouverts, std::vector<std::string>{"6061|6|0"});
  EXPECT_EQ(f.Tiers().CompteHT, "6061");
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_CATEG FROM COMPTE WHERE CPT_CODE = '6061'"), std::vector<std::string>{"Fournitures|6"});
  accepter = false;
  f.EditCompteHT->setText("6062");
  f.QuitterCompteHT();
  EXPECT_EQ(f.EditCompteHT->text(), "");
  EXPECT_EQ(f.Tiers().CompteHT, "");
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = '6062'").empty());
  choisir("218000");
  QTest::mouseClick(f.BtnCompteHT, Qt::LeftButton);
  EXPECT_EQ(proposes, (std::vector<std::string>{"218000", "6061", "607000"}));
  EXPECT_EQ(f.Tiers().CompteHT, "218000");

  f.EditCompteHT->setText("6061");
  f.EditIntitule->setText("Dupont");
  QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(Lignes("SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = 'FDUPONT'"), std::vector<std::string>{"6061"});

  TFormAjoutTiersPan vente(Api());
  vente.Preparer("", false, "", "", "CDURAND", "");
  TKELTable& t = *vente.TableCandidats();
  t.Open();
  std::vector<std::string> codes;
  for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("CPT_CODE").AsString());
  EXPECT_EQ(codes, std::vector<std::string>{"706000"});
  vente.show();
  choisir("CLIENT1");
  QTest::mouseClick(vente.BtnChercheCompte, Qt::LeftButton);
  EXPECT_EQ(proposes, std::vector<std::string>{"CLIENT1"});  // customers only
  EXPECT_EQ(vente.Tiers().NomCompte, "CLIENT1");
  // An account of the chart brings its label, associated account and recorded third party.
  EXPECT_EQ(vente.EditIntitule->text() + "|" + vente.EditCompteHT->text() + "|" + vente.EditRS->text() + "|" +
                vente.EditSiren->text() + "|" + vente.EditVille->text(),
            "Client|706000|Client SA|552100554|Lyon");

  // Without a window registered by the program, the chart's own account window opens; cancelled, nothing is
  // created.
  TModifCompte::DefinirFenetreCompte(nullptr);
  bool fenetreCompte = false;
  test::QuandModal([&fenetreCompte](QWidget* w) {
    fenetreCompte = qobject_cast<TFormModifCompte*>(w) != nullptr;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  vente.EditCompteHT->setText("7099");
  vente.QuitterCompteHT();
  EXPECT_TRUE(fenetreCompte);
  EXPECT_EQ(vente.EditCompteHT->text(), "");
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = '7099'").empty());
}

// The intra-EU number in its "France" part: a key typed is taken as it is, one that is no number gives the
// computed key; a new SIREN computes its number and takes the first company the register lists for it, what
// was typed in the other edits kept; leaving it unchanged asks nothing.
TEST_F(FenetreAjoutTiers, CleEtSirenSaisis) {
  Plateforme.RepondreToujours(200, R"([{"RaisonSociale":"BOULANGERIE","Ville":"Lyon","Num_Intracom":""}])");
  TFormAjoutTiersPan f(Api());
  f.Preparer("732829320", true, "", "", "", "");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));  // the edits are told when the focus leaves them
  ASSERT_EQ(f.Tiers().NumIntracom, "FR44732829320");
  const auto taper = [](QLineEdit* e, const char* Texte) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, Texte);
    QTest::keyClick(e, Qt::Key_Tab);
  };
  taper(f.EditCle, "7");
  EXPECT_EQ(f.Tiers().NumIntracom, "FR07732829320");
  taper(f.EditCle, "AB");
  EXPECT_EQ(f.Tiers().NumIntracom, "FR44732829320");
  EXPECT_EQ(f.EditCle->text(), "44");

  Plateforme.RepondreToujours(200, R"([{"RaisonSociale":"MARTIN SA","Ville":"Nantes","Num_Intracom":""}])");
  Plateforme.Oublier();
  taper(f.EditTel, "0607080910");
  taper(f.EditSiren, "552100554");
  EXPECT_EQ(f.Tiers().Siren, "552100554");
  EXPECT_EQ(f.Tiers().NumIntracom, "FR96552100554");
  EXPECT_EQ(f.LabelSirenFrance->text() + "|" + f.EditCle->text(), "552100554|96");
  EXPECT_TRUE(f.RadioFrance->isChecked());
  const auto requetes = Plateforme.Requetes();
  ASSERT_EQ(requetes.size(), 1u);
  EXPECT_NE((requetes[0].Chemin + requetes[0].Requete + requetes[0].Corps).find("552100554"), std::string::npos);
  EXPECT_EQ(f.EditRS->text() + "|" + f.EditVille->text() + "|" + f.EditTel->text(), "MARTIN SA|Nantes|0607080910");
  EXPECT_EQ(f.GrilleTiers->item(0, 0)->text(), "MARTIN SA");
  taper(f.EditSiren, "552100554");
  EXPECT_EQ(Plateforme.Requetes().size(), 1u);
  taper(f.EditSiren, "");
  EXPECT_EQ(f.Tiers().Siren, "");
  EXPECT_EQ(f.Tiers().NumIntracom, "");
  EXPECT_EQ(Plateforme.Requetes().size(), 1u);  // no SIREN: nothing to look up
}

// The caller's third party shown again over the company taken, then forgotten: a second call empties it all.
TEST_F(FenetreAjoutTiers, TiersPotentielRestaure) {
  Plateforme.RepondreToujours(200, R"([{"RaisonSociale":"BOULANGERIE","Ville":"Lyon","Num_Intracom":""}])");
  TFormAjoutTiersPan f(Api());
  f.Preparer("732829320", true, "0102030405", "a@b.fr", "", "FR99732829320");
  f.show();
  ASSERT_EQ(f.EditRS->text(), "BOULANGERIE");
  f.ButtonTiersPotentielClick();
  EXPECT_EQ((f.EditRS->text() + "|" + f.EditVille->text() + "|" + f.EditCompte->text() + "|" + f.EditSiren->text() + "|" +
                f.EditTel->text() + "|" + f.EditMail->text() + "|" + f.EditCle->text())
                .toStdString(),
            "|||732829320|0102030405|a@b.fr|99");
  EXPECT_EQ(f.Tiers().NumIntracom, "FR99732829320");
  f.ButtonTiersPotentielClick();
  EXPECT_EQ((f.EditSiren->text() + "|" + f.EditTel->text()).toStdString() + "|" + f.Tiers().NumIntracom, "||");
}

// The lookup runs under its wait window. In component mode a purchase may be recorded in the commons only with
// the collaborator's right "TTIE"; a sale never.
TEST_F(FenetreAjoutTiers, AttenteEtEnregistrementCommunSelonLeDroit) {
  struct TUtils : KELQuibClientCOM::KELUtils {
    bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
    std::shared_ptr<KELQuibClientCOM::StringArray> getSiretDossierFromSiren(const std::string&, const std::string&,
                                                                            const std::string&, const std::string&) override {
      return std::make_shared<KELQuibClientCOM::StringArray>(KELQuibClientCOM::StringArray{"73282932000015"});
    }
    std::shared_ptr<KELQuibClientCOM::KELInfoEntreprise> getInfoDossierFromSiret(const std::string&) override {
      auto i = std::make_shared<KELQuibClientCOM::KELInfoEntreprise>();
      i->RaisonSociale = "MEUNERIE";
      return i;
    }
  };
  test::TComposantQuibTest composant;
  composant.Fabrique->Utils = [] { return std::make_shared<TUtils>(); };
  const auto droit = [](bool Accorde) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TTIE'", "DB_C_COMMUN");
    if (Accorde) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TTIE')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  };
  std::vector<std::string> attentes;
  const test::TTextesAttenteNotes notees(attentes);
  droit(true);
  {
    TFormAjoutTiersPan f(std::make_unique<TKELInfoApiEntreprise>(aaCOM));
    f.Preparer("732829320", true, "", "", "", "");
    EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Chargement des informations..."});
    EXPECT_EQ(f.EditRS->text(), "MEUNERIE");
    EXPECT_TRUE(f.RadioCommun->isEnabled());
  }
  {
    TFormAjoutTiersPan f(std::make_unique<TKELInfoApiEntreprise>(aaCOM));
    f.Preparer("732829320", false, "", "", "", "");  // a sale
    EXPECT_FALSE(f.RadioCommun->isEnabled());
  }
  droit(false);
  TFormAjoutTiersPan f(std::make_unique<TKELInfoApiEntreprise>(aaCOM));
  f.Preparer("732829320", true, "", "", "", "");
  EXPECT_FALSE(f.RadioCommun->isEnabled());
  EXPECT_TRUE(f.RadioDossier->isChecked());
}

}  // namespace

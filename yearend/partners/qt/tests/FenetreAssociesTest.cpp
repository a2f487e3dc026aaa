// The partner card offscreen on its real engine, on the file stores: the identity kept by person type, the account
// edits' roots and zeros, the foreign company's withholding rate, the deletions refused or declined, the limit of
// 299 partners, a new partner left empty, the average balances typed as 0, and the synchronisation mode ended by the
// unlock key.
#include <QApplication>
#include <QInputDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "structures/U_BaseLivree.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/partners/GestionAssocie.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "reports/ui/U_FenetreModification.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/partners/Usufruitiers.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_SaisieUsufruitier.h"

namespace kel {
namespace {

class FenetreAssocies : public TDossierOuvertMagasinTest {
protected:
  // The revision base too: the building-tax returns' cells are read there.
  FenetreAssocies() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
    FPlaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  ~FenetreAssocies() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
    if (FPlaq) FPlaq->Close();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static int32_t Associe(const std::string& Valeurs) {
    return KELBdd::ExecuterSQLInsert("DB_D_COMPTA",
                                     "INSERT INTO ASSOCIE (ASS_RS, ASS_PRENOM, ASS_DATN, ASS_NUM_CPT, ASS_MORALE, ASS_SIRET) VALUES (" + Valeurs + ")", true);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::unique_ptr<TKELDataBase> FPlaq;
};

TEST_P(FenetreAssocies, IdentiteComptesEtRetenue) {
  ASSERT_TRUE(Ouvert());
  const int32_t code = Associe("\"Durand\", \"Paul\", DATESERIAL(1980, 1, 2), \"45700000\", FALSE, \"\"");
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([this](TFormGestionAssocie& c) {
    EXPECT_EQ(c.EditNom->text(), "Durand");
    EXPECT_EQ(c.EditDateNaissance->text(), "02/01/1980");
    // A dividend account under 455 (not 4551) is refused on leaving; 4551 is completed with zeros and stored.
    c.Onglets->setCurrentWidget(c.PageSuite);
    c.EditCompte->setText("4550");
    EXPECT_FALSE(c.QuitterCompte(false));
    EXPECT_EQ(Reponses->Messages.back(), MsgCompteDividendeIncorrect);
    c.EditCompte->setText("4551");
    EXPECT_TRUE(c.QuitterCompte(false));
    EXPECT_EQ(c.EditCompte->text(), "45510000");
    // A current account under 451 passes although the message names 455 only.
    c.EditCompteCourant->setText("451");
    EXPECT_TRUE(c.QuitterCompte(true));
    // The foreign company's legal rate: 12.8 for a natural person; no withholding: 0.
    c.RetenueAutre[1]->click();
    EXPECT_EQ(c.EditTauxAutre->text(), "12,80");
    c.RetenueAutre[0]->click();
    EXPECT_EQ(c.EditTauxAutre->text(), "0,00");
    // A legal person keeps neither first name nor tax number: the warning first, then its SIRET asked.
    c.EditSpi->setText("0000000000000");
    Reponses->Reponses = {mrOk};
    c.CheckBoxMorale->click();
    EXPECT_EQ(Reponses->Messages.back(), "Attention ! La modification du type de l'associé impliquera une regénération des extra-comptables.");
    c.RetenueAutre[1]->click();
    EXPECT_EQ(c.EditTauxAutre->text(), "30,00");
    c.RetenueAutre[0]->click();
    EXPECT_FALSE(c.ValiderAssocie());
    EXPECT_EQ(Reponses->Messages.back(), "Siret non renseigné !");
    c.Onglets->setCurrentWidget(c.PageSignaletique);
    // The SIRET takes digits and letters only, the letters in upper case.
    QTest::keyClicks(c.EditSiret, "12 3-4a");
    EXPECT_EQ(c.EditSiret->text(), "1234A");
    c.EditSiret->setText("12345678900011");
    EXPECT_TRUE(c.ValiderAssocie());
    c.close();
  });
  carte.AfficherFeuille();
  EXPECT_TRUE(carte.AssModifie);
  EXPECT_EQ(LignesRequete(Format("SELECT ASS_MORALE, ASS_PRENOM, ASS_SPI, ASS_SIRET, ASS_NUM_CPT, ASS_NUM_CPT_ICC FROM ASSOCIE WHERE ASS_CODE = %d", code)),
            (std::vector<std::string>{"True|||12345678900011|45510000|45100000"}));
}

// A checked edit left with a character the tax filings refuse: told, the focus back on it; the shares left: the
// partner stored at once.
TEST_P(FenetreAssocies, SaisieQuitteeControleeEtPartsEnregistrees) {
  ASSERT_TRUE(Ouvert());
  const int32_t code = Associe("\"Durand\", \"Paul\", DATESERIAL(1980, 1, 2), \"45700000\", FALSE, \"\"");
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([this, code](TFormGestionAssocie& c) {
    ASSERT_TRUE(test::DonnerFocus(c.EditVoie));
    QTest::keyClicks(c.EditVoie, "rue ");
    QTest::sendKeyEvent(QTest::Click, c.EditVoie, Qt::Key_unknown, QString::fromUtf8("€"), Qt::NoModifier);
    EXPECT_EQ(c.EditVoie->text(), QString::fromUtf8("rue €"));
    QTest::keyClick(c.EditVoie, Qt::Key_Tab);
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "Attention!, il y a des caractères non autorisés.");
    EXPECT_TRUE(test::AttendreFocus(c.EditVoie));
    c.EditVoie->setText("rue Haute");
    ASSERT_TRUE(test::DonnerFocus(c.EditNbPart));
    c.EditNbPart->selectAll();
    QTest::keyClicks(c.EditNbPart, "12");
    QTest::keyClick(c.EditNbPart, Qt::Key_Tab);
    EXPECT_EQ(LignesRequete(Format("SELECT ASS_NBPART, ASS_NATV FROM ASSOCIE WHERE ASS_CODE = %d", code)),
              (std::vector<std::string>{"12|rue Haute"}));
    EXPECT_TRUE(c.BtnUsufruit->isEnabled());
    c.close();
  });
  carte.AfficherFeuille();
}

// A legal person of a property company whose accountant is not filled: its 2072 professional address recovered
// and stored as soon as the card shows it, the partners the card opens on included.
TEST_P(FenetreAssocies, AdressesProRecupereesALOuverture) {
  ASSERT_TRUE(Ouvert());
  const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  struct TRetour {
    std::string Plan;
    ~TRetour() { DataModuleBDDCommun().EnregDossier().PR_CODE = Plan; }
  } retour{plan};
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  const int32_t code = Associe("\"Alpha SARL\", \"\", NULL, \"45700000\", TRUE, \"12345678900011\"");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA81°003SIRET', 0, '123456789')");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA81°003COMPNOM', 0, 'Cabinet X')");
  TFormGestionAssocie carte;
  carte.Associe = code;
  test::QuandModalDe<TFormGestionAssocie>([](TFormGestionAssocie& c) {
    EXPECT_EQ(c.EditsPro[0][0]->text(), "Cabinet X");
    c.close();
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete(Format("SELECT ASS_NOM_COMP FROM ASSOCIE WHERE ASS_CODE = %d", code)), std::vector<std::string>{"Cabinet X"});
}

// The building-tax mode: the identity, address and shares the declaration needs and its panel (the years of the
// returns naming the partner), the other checks skipped (no dividend account asked); the mode ends with the card.
TEST_P(FenetreAssocies, ModeDeclarationTVVI) {
  ASSERT_TRUE(Ouvert());
  const int32_t code = Associe("\"Durand\", \"Paul\", DATESERIAL(1980, 1, 2), \"\", FALSE, \"\"");
  for (const char* c : {"2024_P2_CODE_ASSO", "2023_P1_CODE_ASSO", "2024_P3_CODE_ASSO", "2024_IM1_REF"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO TVVI_CERFA (TVVI_CODE, TVVI_VALEUR) VALUES (\"%s\", %d)", c, code));
  TFormGestionAssocie carte;
  carte.AppelTVVI = true;
  test::QuandModalDe<TFormGestionAssocie>([](TFormGestionAssocie& c) {
    EXPECT_FALSE(c.Onglets->isTabVisible(c.Onglets->indexOf(c.PageSuite)));
    EXPECT_TRUE(c.EditSpi->isHidden());
    EXPECT_TRUE(c.EditInsee->isHidden());
    EXPECT_FALSE(c.EditLieuHam->isHidden());
    EXPECT_EQ(c.EditAnneesTVVI->text(), "2023;2024");
    // The declaration's shares take three decimals at most.
    c.EditNbPart->clear();
    QTest::keyClicks(c.EditNbPart, "2,1234");
    EXPECT_EQ(c.EditNbPart->text(), "2,123");
    c.EditNbPart->clear();
    c.EditLieuHam->setText("Le Moulin");
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
  });
  carte.AfficherFeuille();
  EXPECT_FALSE(carte.AppelTVVI);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(LignesRequete(Format("SELECT ASS_LIEU_HAM FROM ASSOCIE WHERE ASS_CODE = %d", code)), std::vector<std::string>{"Le Moulin"});
  // Outside that mode the same partner is asked its dividend account, and the panel is gone.
  test::QuandModalDe<TFormGestionAssocie>([this](TFormGestionAssocie& c) {
    EXPECT_TRUE(c.Onglets->isTabVisible(c.Onglets->indexOf(c.PageSuite)));
    EXPECT_TRUE(c.EditLieuHam->isHidden());
    EXPECT_FALSE(c.ValiderAssocie());
    EXPECT_EQ(Reponses->Messages.back(), "Le numéro de compte comptable est vide.\r\nVeuillez saisir un numéro de compte comptable");
    c.EditCompte->setText("45700000");
    c.close();
  });
  carte.AfficherFeuille();
}

TEST_P(FenetreAssocies, SuppressionsEtNombreMaximal) {
  ASSERT_TRUE(Ouvert());
  const int32_t dividende = Associe("\"A-Dividende\", \"Jean\", DATESERIAL(1970, 5, 5), \"45700000\", FALSE, \"\"");
  const int32_t usufruitier = Associe("\"B-Usufruitier\", \"Anne\", DATESERIAL(1971, 5, 5), \"45700000\", FALSE, \"\"");
  const int32_t nupro = Associe("\"C-NuPro\", \"Luc\", DATESERIAL(1972, 5, 5), \"45700000\", FALSE, \"\"");
  Sql(Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE) VALUES (1, 1, %d)", dividende));
  Sql(Format("INSERT INTO USUFRUITIER (ASS_CODE, USU_CODE_NUPRO, USU_NBPART) VALUES (%d, %d, 10)", usufruitier, nupro));
  Sql(Format("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, \"A\", \"%d\")", nupro));
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([&](TFormGestionAssocie& c) {
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Impossible de supprimer un associé utilisé dans la distribution des dividendes !");
    QTest::mouseClick(c.BtnSuivant, Qt::LeftButton);
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Impossible de supprimer un associé utilisé en tant qu'usufruitier !");
    // The bare owner can go; "Non" keeps it with its building link.
    QTest::mouseClick(c.BtnSuivant, Qt::LeftButton);
    EXPECT_EQ(c.EditNom->text(), "C-NuPro");
    EXPECT_EQ(c.LabelNuePropriete->text(), "10,0000");
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM LISTE_IMMEUBLE_ENTITE"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM USUFRUITIER"), (std::vector<std::string>{"1"}));
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM LISTE_IMMEUBLE_ENTITE"), (std::vector<std::string>{"0"}));
    // The usufruct of its shares goes with it.
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM USUFRUITIER"), (std::vector<std::string>{"0"}));
    // 299 partners: no more; a new one left without name and first name goes without a word.
    for (int i = 0; i < NbMaxAssocies - 3; ++i) Associe(Format("\"Z%03d\", \"X\", DATESERIAL(1970, 1, 1), \"45700000\", FALSE, \"\"", i));
    QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(c.TableAssocie().State(), dsInsert);
    EXPECT_EQ(c.EditCompte->text(), "45700000");
    const size_t messages = Reponses->Messages.size();
    c.close();
    EXPECT_EQ(Reponses->Messages.size(), messages);
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ASSOCIE"), (std::vector<std::string>{std::to_string(NbMaxAssocies - 1)}));
  Associe("\"Le dernier\", \"X\", DATESERIAL(1970, 1, 1), \"45700000\", FALSE, \"\"");
  test::QuandModalDe<TFormGestionAssocie>([this](TFormGestionAssocie& c) {
    QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Vous avez atteint le nombre maximale d'associé");
    c.close();
  });
  carte.AfficherFeuille();
}

TEST_P(FenetreAssocies, SoldesMoyensEtSynchronisation) {
  ASSERT_TRUE(Ouvert());
  Associe("\"Durand\", \"Paul\", DATESERIAL(1980, 1, 2), \"45700000\", FALSE, \"\"");
  Sql("UPDATE ASSOCIE SET ASS_NUM_CPT_ICC = \"45510000\", ASS_INFO_RSI = 1");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0, EC_V1) VALUES (\"SMA45510000\", 0, 1500.5, 1200)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_ASSOCIE_QUIB").SetAsBoolean(true);
  p.Post();
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([](TFormGestionAssocie& c) {
    EXPECT_TRUE(c.Synchronisation());
    EXPECT_FALSE(c.EditNom->isEnabled());
    EXPECT_FALSE(c.BitBtnAjouter->isVisibleTo(&c));
    EXPECT_EQ(c.EditSoldeN->text(), "1500,50");
    EXPECT_TRUE(c.EditSoldeN->isEnabled());
    // Both balances typed as 0 leave the stored ones.
    c.EditSoldeN->setText("0");
    c.EditSoldeN1->setText("0");
    // The unlock key ends the synchronisation for the dossier.
    QTest::keyClick(&c, ToucheDeverrouillage() == 0x7B ? Qt::Key_F12 : Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(c.EditNom->isEnabled());
    EXPECT_TRUE(c.BitBtnAjouter->isVisibleTo(&c));
    c.close();
  });
  carte.AfficherFeuille();
  EXPECT_FALSE(SynchronisationAssocies());
  EXPECT_EQ(LignesRequete("SELECT EC_V0, EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SMA45510000'"), (std::vector<std::string>{"1500,5|1200"}));
}

// The usufructuary card: what was typed on the shown usufructuary is saved before "&Chercher..." shows another; the
// usufructuaries are gone through by name; a legal person treated as a private individual shows neither holding nor result category; a partner-usufructuary's
// tax status stays the partner's.
TEST_P(FenetreAssocies, UsufruitierChercherEtStatutsDeLaPersonneMorale) {
  ASSERT_TRUE(Ouvert());
  const int32_t nupro = Associe("\"A-NuPro\", \"Luc\", DATESERIAL(1972, 5, 5), \"45700000\", FALSE, \"\"");
  const int32_t autre = Associe("\"C-Holding\", \"\", NULL, \"45700000\", TRUE, \"12345678900011\"");
  Sql(Format("UPDATE ASSOCIE SET ASS_NBPART = 100 WHERE ASS_CODE = %d", nupro));
  for (const auto& [usu, nom, prenom] : {std::tuple{10, "Bernard", "Léa"}, std::tuple{11, "Martin", "Jean"}})
    Sql(Format("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_MORALE, USU_NOM, USU_PRENOM, USU_NBPART, "
               "USU_DATN, USU_NUM_CPT) VALUES (%d, %d, 0, 0, FALSE, '%s', '%s', 10, DATESERIAL(1950, 1, 1), '45700000')",
               usu, nupro, nom, prenom));
  Sql(Format("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_MORALE, USU_NBPART) VALUES (12, %d, 0, %d, TRUE, 5)",
             nupro, autre));
  TFormSaisieUsufritier carte;
  carte.Associe = nupro;
  carte.NbPartAss = 100;
  carte.Usufruitier = 10;
  test::QuandModalDe<TFormSaisieUsufritier>([](TFormSaisieUsufritier& u) {
    ASSERT_EQ(u.EditNom->text(), "Bernard");
    u.EditVoieDebut->setText("rue Neuve");
    test::QuandModal([](QWidget* w) {
      auto* d = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(d, nullptr);
      d->setTextValue("Martin Jean");
      d->accept();
    });
    QTest::mouseClick(u.BitBtnChercher, Qt::LeftButton);
    EXPECT_EQ(u.EditNom->text(), "Martin");
    // An own legal person treated as a private individual.
    u.CheckBoxMorale->click();
    u.CheckBoxParticulier->click();
    EXPECT_TRUE(u.CheckBoxHolding->isHidden());
    EXPECT_TRUE(u.Resultat[0]->isHidden());
    u.CheckBoxParticulier->click();
    EXPECT_FALSE(u.Resultat[0]->isHidden());
    u.CheckBoxMorale->click();
    // The partner-usufructuary: its statuses are read from the partner, not typed here.
    // The card goes through its usufructuaries by name: the one before Martin is C-Holding.
    QTest::mouseClick(u.BtnPrecedent, Qt::LeftButton);
    ASSERT_EQ(u.EditNom->text(), "C-Holding");
    EXPECT_FALSE(u.CheckBoxParticulier->isEnabled());
    EXPECT_FALSE(u.Resultat[1]->isEnabled());
    u.close();
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT USU_ADRESSE_DEB FROM USUFRUITIER WHERE USU_CODE = 10"), std::vector<std::string>{"rue Neuve"});
}

// From the partner card's shares: the list, then the card of the usufructuaries of that bare owner.
TEST_P(FenetreAssocies, UsufruitiersDepuisLaFicheDeLAssocie) {
  ASSERT_TRUE(Ouvert());
  const int32_t nupro = Associe("\"A-NuPro\", \"Luc\", DATESERIAL(1972, 5, 5), \"45700000\", FALSE, \"\"");
  Sql(Format("UPDATE ASSOCIE SET ASS_NBPART = 100 WHERE ASS_CODE = %d", nupro));
  const int32_t autre = Associe("\"B-Autre\", \"Eve\", DATESERIAL(1975, 5, 5), \"45700000\", FALSE, \"\"");
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([&](TFormGestionAssocie& c) {
    ASSERT_EQ(c.EditNom->text(), "A-NuPro");
    EXPECT_TRUE(c.BtnUsufruit->isEnabled());
    test::QuandModalDe<TFormGestionUsufruitier>([&](TFormGestionUsufruitier& l) {
      EXPECT_EQ(l.windowTitle(), QString::fromUtf8("Usufruitier(s) de l'associé A-NuPro Luc"));
      EXPECT_TRUE(l.LabelAucun->isVisibleTo(&l));
      // No usufructuary: the card opens on a blank one, and closing it at once writes nothing.
      test::QuandModalDe<TFormSaisieUsufritier>([](TFormSaisieUsufritier& u) {
        EXPECT_EQ(u.Liste().size(), 1u);
        u.close();
      });
      QTest::mouseClick(l.BitBtnUsufruitiers, Qt::LeftButton);
      EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM USUFRUITIER"), (std::vector<std::string>{"0"}));
      test::QuandModalDe<TFormSaisieUsufritier>([&](TFormSaisieUsufritier& u) {
        // An own usufructuary: every check that fails says so, one after the other.
        u.EditNom->setText("Durand");
        u.CheckBoxMorale->click();
        u.EditCompte->clear();
        EXPECT_FALSE(u.EnregistrerUsufruitierCourant());
        const size_t n = Reponses->Messages.size();
        ASSERT_GE(n, 2u);
        EXPECT_EQ(Reponses->Messages[n - 2], "Le siret doit être renseigné !");
        EXPECT_EQ(Reponses->Messages[n - 1], "Le numéro de compte comptable est vide.\r\nVeuillez saisir un numéro de compte comptable");
        u.CheckBoxMorale->click();
        u.EditPrenom->setText("Anne");
        u.EditDateNaissance->setText("03/04/1950");
        u.EditVoieDebut->setText("rue X");
        u.EditCodePostalDebut->setText("75001");
        u.EditCompte->setText("4551");
        EXPECT_TRUE(u.QuitterCompte(false));
        EXPECT_EQ(u.EditCompte->text(), "45510000");
        u.EditNbPart->setText("60");
        EXPECT_TRUE(u.EnregistrerUsufruitierCourant());
        // The other bare owner's partner, by selection: its link and shares only; beyond 100 shares refused.
        test::QuandModal([](QWidget* w) {
          auto* d = qobject_cast<QInputDialog*>(w);
          ASSERT_NE(d, nullptr);
          d->setTextValue("B-Autre Eve");
          d->accept();
        });
        u.ActionAjoutSelection->trigger();
        ASSERT_EQ(u.Liste().size(), 2u);
        EXPECT_FALSE(u.EditNom->isEnabled());
        EXPECT_EQ(u.EditNom->text(), "B-Autre");
        u.EditNbPart->setText("41");
        EXPECT_FALSE(u.EnregistrerUsufruitierCourant());
        EXPECT_EQ(Reponses->Messages.back(), MsgPlafondUsufruit);
        u.EditNbPart->setText("40");
        EXPECT_TRUE(u.EnregistrerUsufruitierCourant());
        u.close();
      });
      QTest::mouseClick(l.BitBtnUsufruitiers, Qt::LeftButton);
      ASSERT_EQ(l.Grille->rowCount(), 2);
      l.close();
    });
    QTest::mouseClick(c.BtnUsufruit, Qt::LeftButton);
    EXPECT_EQ(c.LabelNuePropriete->text(), "100,0000");
    c.close();
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete(Format("SELECT ASS_CODE, USU_NOM, USU_ADRESSE_DEB, USU_CP_DEB, USU_NUM_CPT, USU_NBPART FROM USUFRUITIER "
                                 "WHERE USU_CODE_NUPRO = %d ORDER BY USU_CODE",
                                 nupro)),
            (std::vector<std::string>{"0|Durand|rue X|75001|45510000|60", std::to_string(autre) + "|||||40"}));

  // Deleting: "Non" keeps the usufructuary and its building link; the last one gone closes the card.
  const std::string propre = LignesRequete("SELECT MIN(USU_CODE) FROM USUFRUITIER").at(0);
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, \"U\", \"" + propre + "\")");
  TFormSaisieUsufritier u;
  u.Associe = nupro;
  u.NbPartAss = 100;
  test::QuandModalDe<TFormSaisieUsufritier>([this](TFormSaisieUsufritier& w) {
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(w.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(w.Liste().size(), 2u);
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM LISTE_IMMEUBLE_ENTITE"), (std::vector<std::string>{"1"}));
    Reponses->Reponses = {mrYes, mrYes};
    QTest::mouseClick(w.BitBtnSupprimer, Qt::LeftButton);
    QTest::mouseClick(w.BitBtnSupprimer, Qt::LeftButton);
  });
  u.AfficherFeuille();
  EXPECT_EQ(u.Usufruitier, 0);
  EXPECT_EQ(LignesRequete("SELECT (SELECT COUNT(*) FROM USUFRUITIER) + (SELECT COUNT(*) FROM LISTE_IMMEUBLE_ENTITE)"),
            (std::vector<std::string>{"0"}));
}

// A layout of the form year holding one data field of code Code.
void LayoutAvecRubrique(const std::string& Fichier, const std::string& Code) {
  TListeBandes bandes;
  auto* bande = new TCBande;
  bande->SetTypeBande(tbHautDePage);
  bande->SetBounds({0, 0, 800, 600});
  bandes.Ajoute(bande, true);
  TListeComposants composants;
  auto* r = new TCRubrique;
  r->SetBounds({20, 10, 220, 30});
  r->SetCode(Code);
  composants.Ajoute(r);
  bandes.TrouverComposantsEnfants(composants);
  TEnregHeader entete = TEnregHeader::Nouveau();
  entete.DefinirNomEtat("2072");
  EnregistrerFeuilleVRE(Fichier, entete, bandes, {});
  composants.DetruireComposants();
  for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
}

// The "SCI" box's preview of a natural person's 2072 pages: refused while its occurrence is not among the 2072 values,
// the question's Cancel showing nothing, then its page with the repeated field numbered by the occurrence.
TEST_P(FenetreAssocies, Apercu2072DUnAssocieDeSCI) {
  ASSERT_TRUE(Ouvert());
  const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  const std::string repEtat = ParametrageCommun().RepEtat;
  struct TRetour {
    std::string Plan, Rep;
    ~TRetour() {
      DataModuleBDDCommun().EnregDossier().PR_CODE = Plan;
      ParametrageCommun().RepEtat = Rep;
      LibererDataModuleBDDPlaq();
    }
  } retour{plan, repEtat};
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  ParametrageCommun().RepEtat = Chemin("etats");
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  const std::string annee = Chemin("etats") + "/" + std::to_string(a);
  std::filesystem::create_directories(annee);
  std::ofstream(annee + "/2050-1.vre") << "x";
  LayoutAvecRubrique(annee + "/2072SCA2-1.VRE", "72CA21#NOM");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES ('C2072SCA2_A01_P1', "
                                     "'Annexe 2 - associés', '2072SCA2-1.VRE', FALSE)");
  Associe("\"Durand\", \"Paul\", DATESERIAL(1980, 1, 2), \"45700000\", FALSE, \"\"");
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([&](TFormGestionAssocie& c) {
    c.Onglets->setCurrentWidget(c.PageSuite);
    ASSERT_TRUE(c.BtnCerfaCourant->isVisible());
    EXPECT_EQ(c.BtnCerfaCourant->text().toStdString(), Format("CERFA 2072 - Millésime %d", a));
    EXPECT_EQ(c.BtnCerfaPrecedent->text().toStdString(), Format("CERFA 2072 - Millésime %d", a - 1));
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "Associé non trouvé ! Assurez-vous de générer les extra comptables avant d'éditer les CERFA "
                                         "(Associés - Créer extra comptable)");
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA21°001NOM', 0, 'Durand')");
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA21°001PRE', 0, 'Paul')");
    Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('72CA21°001NAI', 0, %d)",
               static_cast<int>(EncodeDate(1980, 1, 2))));
    Reponses->Reponses = {mrCancel};
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back().rfind("Voulez-vous visualiser l'imprimé de ", 0), 0u);
    EXPECT_TRUE(c.Previsualisation2072().ListeEtats().empty());
    std::vector<std::string> codes;
    test::QuandModalDe<TFormPrev>([&codes](TFormPrev& p) {
      for (int d = 0; d < p.ListeImpressionVRE().Count(); ++d) {
        TListeComposants& cs = p.ListeImpressionVRE().Elements(d).IVRE->Composants();
        for (int k = 1; k <= cs.NbComposants(); ++k)
          if (auto* r = dynamic_cast<TCRubrique*>(cs.LComposant(k))) codes.push_back(r->Code());
      }
      p.close();
    });
    Reponses->Reponses = {mrOk};
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    EXPECT_EQ(c.Previsualisation2072().NomEtats(), std::vector<std::string>{"Annexe 2 - associés"});
    EXPECT_EQ(codes, std::vector<std::string>{"72CA21°001NOM"}) << Reponses->Messages.back();
    c.close();
  });
  carte.AfficherFeuille();
}

// The second page of the annex is a detail page: its groupings come from the statement's own list and are computed
// with the others, its detail file of the form year is read into the detail editor before it prints; a page's
// button runs its instructions, and a refresh hands the page's dynamic calculations to the groupings' calculator.
TEST_P(FenetreAssocies, Apercu2072PageDeDetailBoutonsEtCalculs) {
  ASSERT_TRUE(Ouvert());
  const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  const std::string repEtat = ParametrageCommun().RepEtat;
  struct TRetour {
    std::string Plan, Rep;
    ~TRetour() {
      DataModuleBDDCommun().EnregDossier().PR_CODE = Plan;
      ParametrageCommun().RepEtat = Rep;
      LibererDataModuleBDDPlaq();
    }
  } retour{plan, repEtat};
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  // The booklet bases as installed: the groupings' calculator reads the delivered one through its module.
  FPlaq->Close();
  FPlaq.reset();
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
  DataModuleBDDPlaq().OuvrirCommun(false);
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  const std::string annee = Chemin("etats") + "/" + std::to_string(a);
  std::filesystem::create_directories(annee);
  std::ofstream(annee + "/2050-1.vre") << "x";
  LayoutAvecRubrique(annee + "/2072SCA2-1.VRE", "72CA21#NOM");
  LayoutAvecRubrique(annee + "/2072SCA2_DET1-1.VRE", "LIBELLE");
  std::ofstream(annee + "/2072SCA2_DET1-1.det", std::ios::binary)
      << "(Libelle)LIBELLE TEXT (60);(Montant)MONTANT DOUBLE\r\nImmeuble A;1200,50\r\n";
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES ('C2072SCA2_A01_P1', "
                                     "'Annexe 2 - associés', '2072SCA2-1.VRE', FALSE)");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES ('C2072SCA2_A01_P2', "
                                     "'Annexe 2 - suite', '2072SCA2_DET1-1.VRE', TRUE)");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_BASE, ER_NIVEAU, ER_ORDRE) VALUES "
                                     "('C2072SCA2_A01_P2', 'LOYERS_2072', '', 2, 1)");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_LIB) VALUES ('LOYERS_2072', '250', 'Loyers')");
  Associe("\"Durand\", \"Paul\", DATESERIAL(1980, 1, 2), \"45700000\", FALSE, \"\"");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA21°001NOM', 0, 'Durand')");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA21°001PRE', 0, 'Paul')");
  Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('72CA21°001NAI', 0, %d)", static_cast<int>(EncodeDate(1980, 1, 2))));
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('72CA1NBPAGE', 0, 5)");
  using V = std::vector<std::string>;
  V regroupements, detail, messages;
  std::string fichierDetail;
  Currency calcul;
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([&](TFormGestionAssocie& c) {
    c.Onglets->setCurrentWidget(c.PageSuite);
    test::QuandModalDe<TFormPrev>([&](TFormPrev& p) {
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT REG_CODE, N FROM TMP_REGROUP ORDER BY REG_CODE"); !q->Eof(); q->Next())
        regroupements.push_back(q->FieldByName("REG_CODE").AsString() + "|" + q->FieldByName("N").AsString());
      // The detail page shown: its file is the editor's.
      p.SelectionnerEtat(1, true);
      fichierDetail = FormModifEtatDetail().Editeur().FFichierDet();
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT LIBELLE, MONTANT FROM TMP_ED ORDER BY VRE_NUM"); !q->Eof(); q->Next())
        detail.push_back(q->FieldByName("LIBELLE").AsString() + "|" + q->FieldByName("MONTANT").AsString());
      TCModification& feuille = c.ModificationFDP2072().Feuille();
      TCBouton bouton;
      bouton.Instructions = "@AFFICHER(Lisez la notice)";
      feuille.SurClickBoutons(bouton);
      messages.push_back(Reponses->Messages.back());
      TCCalculDyna somme;
      somme.SetCode("N;TOTAL_2072");
      somme.SetEnDecimal(1450.5);
      feuille.ListeCalculDynas().Ajoute(&somme);
      feuille.SurRafraichissement(feuille);
      calcul = c.GenerationES2072().CalculerRegroupement(0, "TOTAL_2072");
      // A calculation whose answer column is no period: said, the window goes on.
      TCCalculDyna mauvais;
      mauvais.SetCode("X;TOTAL_2072");
      feuille.ListeCalculDynas().ToutEffacer();
      feuille.ListeCalculDynas().Ajoute(&mauvais);
      feuille.SurRafraichissement(feuille);
      messages.push_back(Reponses->Messages.back());
      feuille.ListeCalculDynas().ToutEffacer();
      p.close();
    });
    Reponses->Reponses = {mrOk};
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    EXPECT_EQ(c.Previsualisation2072().NomEtats(), (V{"Annexe 2 - associés", "Annexe 2 - suite"}));
    c.close();
  });
  carte.AfficherFeuille();
  EXPECT_EQ(regroupements, (V{"LOYERS_2072|250"}));
  EXPECT_EQ(fichierDetail, annee + "/2072SCA2_DET1-1.det");
  EXPECT_EQ(detail, (V{"Immeuble A|1200,5"}));
  EXPECT_EQ(calcul, Currency::DepuisDouble(1450.5));
  EXPECT_EQ(messages, (V{"Lisez la notice", "Rubrique \"X;TOTAL_2072\" incorrecte !"}));
}

// A legal person's legal form shows its INSEE wording under it; the later pages are headed by the partner; the help
// hints of the accounts and of the "non associé" status (outside property companies) are on their controls.
TEST_P(FenetreAssocies, FormeJuridiqueEnteteEtAides) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB, EDI_LIB_INSEE) VALUES "
                                     "('5499', 'SRL', 'SARL', 'Société à responsabilité limitée')");
  const int32_t code = Associe("\"Holding\", \"\", NULL, \"45700000\", TRUE, \"12345678900011\"");
  Sql(Format("UPDATE ASSOCIE SET ASS_TITRE = \"SRL\" WHERE ASS_CODE = %d", code));
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([](TFormGestionAssocie& c) {
    EXPECT_EQ(c.LabelTitre->text(), "SARL");
    EXPECT_EQ(c.LabelInsee->text(), QString::fromUtf8("Société à responsabilité limitée"));
    EXPECT_EQ(c.LabelEnteteSuite->text(), "SARL Holding");
    EXPECT_TRUE(c.EditCompte->toolTip().contains(QString::fromUtf8("« Affectation du résultat »")));
    EXPECT_TRUE(c.EditCompteCourant->toolTip().contains("Date de paiement ICC"));
    EXPECT_TRUE(c.CheckBoxNonAssocie->toolTip().contains("IFU 2561"));
    c.close();
  });
  carte.AfficherFeuille();
}

// The first partner of an empty register is offered as an individual entrepreneur with the dossier's SIRET, but not
// in the building-tax mode, where the box is not shown: nothing the user did not see is stored.
TEST_P(FenetreAssocies, PremierAssocieEntrepreneurIndividuelHorsModeTVVI) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET STA_CODE = '1000', DOS_SIREN = '123456789', DOS_NIC = '00011'");
  TFormGestionAssocie carte;
  test::QuandModalDe<TFormGestionAssocie>([](TFormGestionAssocie& c) {
    EXPECT_TRUE(c.CheckBoxIndividuel->isChecked());
    EXPECT_EQ(c.EditIndivSiret->text(), "12345678900011");
    c.close();  // name and first name empty: the row is dropped
  });
  carte.AfficherFeuille();
  EXPECT_TRUE(LignesRequete("SELECT ASS_CODE FROM ASSOCIE").empty());
  carte.AppelTVVI = true;
  test::QuandModalDe<TFormGestionAssocie>([](TFormGestionAssocie& c) {
    EXPECT_FALSE(c.CheckBoxIndividuel->isChecked());
    c.EditNom->setText("Durand");
    c.EditPrenom->setText("Paul");
    c.EditDateNaissance->setText("02/01/1980");
    c.close();
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT ASS_RS, ASS_INDIV, ASS_INDIV_SIRET FROM ASSOCIE"), std::vector<std::string>{"Durand|False|"});
}

// The usufructuary card's "..." choosers: the dividend account among the chart's 451, 4551 and 457 accounts, the
// conventional rate (only while "Taux conventionnel" is chosen) from the rates list; both stored with the usufructuary.
TEST_P(FenetreAssocies, UsufruitierChoixDuCompteEtDuTauxConventionnel) {
  ASSERT_TRUE(Ouvert());
  const int32_t nupro = Associe("\"A-NuPro\", \"Luc\", DATESERIAL(1972, 5, 5), \"45700000\", FALSE, \"\"");
  for (const char* c : {"40100000", "45100000", "45510000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  TFormSaisieUsufritier u;
  u.Associe = nupro;
  u.NbPartAss = 100;
  test::QuandModalDe<TFormSaisieUsufritier>([](TFormSaisieUsufritier& w) {
    w.EditNom->setText("Durand");
    w.EditPrenom->setText("Anne");
    w.EditDateNaissance->setText("03/04/1950");
    w.EditNbPart->setText("10");
    EXPECT_TRUE(w.EditCompte->toolTip().contains(QString::fromUtf8("« Affectation du résultat »")));
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& ch) {
      EXPECT_EQ(ch.DataSetGrille()->RecordCount(), 2);
      QTest::mouseClick(ch.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnCompte, Qt::LeftButton);
    EXPECT_EQ(w.EditCompte->text(), "45100000");
    EXPECT_FALSE(w.BtnTauxAutre->isEnabled());
    w.RetenueAutre[2]->click();
    ASSERT_TRUE(w.BtnTauxAutre->isEnabled());
    test::QuandModal([](QWidget* d) {
      auto* dialogue = qobject_cast<QInputDialog*>(d);
      ASSERT_NE(dialogue, nullptr);
      dialogue->setTextValue("12,50");
      dialogue->accept();
    });
    QTest::mouseClick(w.BtnTauxAutre, Qt::LeftButton);
    EXPECT_EQ(w.EditTauxAutre->text(), "12,50");
    w.close();
  });
  u.AfficherFeuille();
  EXPECT_EQ(LignesRequete(Format("SELECT USU_NOM, USU_NUM_CPT, USU_RETENU_AUTRE, USU_RETTX_AUTRE FROM USUFRUITIER WHERE USU_CODE_NUPRO = %d",
                                 nupro)),
            std::vector<std::string>{"Durand|45100000|2|12,5"});
  // The legal rate is the law's at every showing (12.8 for a natural person), whatever the row kept; closing
  // untouched stores nothing.
  Sql(Format("UPDATE USUFRUITIER SET USU_RETENU_AUTRE = 1, USU_RETTX_AUTRE = 5 WHERE USU_CODE_NUPRO = %d", nupro));
  test::QuandModalDe<TFormSaisieUsufritier>([](TFormSaisieUsufritier& w) {
    EXPECT_EQ(w.EditTauxAutre->text(), "12,80");
    w.close();
  });
  u.AfficherFeuille();
  EXPECT_EQ(LignesRequete(Format("SELECT USU_RETTX_AUTRE FROM USUFRUITIER WHERE USU_CODE_NUPRO = %d", nupro)), std::vector<std::string>{"5"});
}

KEL_INSTANCIER_MAGASINS(FenetreAssocies);

}  // namespace
}  // namespace kel

// The share capital assistant and the partners assistant offscreen on their real engines (file stores, the booklet
// base's capital grouping): the figures derived as they are typed and generated through the preview, the question on
// closing, the partners assistant opened from the capital's and its shares read back; the partners assistant's menus
// by the dossier's forms, the "31/65" mark, the total of shares stored only when changed, and its generations.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <string>
#include <tuple>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_Commentaire.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELRegistre.h"
#include "yearend/partners/GestionAssocie.h"
#include "yearend/partners/RecupAssociesPlaquette.h"
#include "yearend/partners/qt/F_ASCapitalSocial.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_EditionAssocieListe.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/GenerateursAssocies.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

Currency E(int64_t N) { return Currency::DepuisEntier(N); }

class AssistantsAssocies : public TPlaquetteTest {
protected:
  AssistantsAssocies() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    // The assistants' preview proposes the writing, answered by the operator.
    AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& Edition) { Edition.ProposerGeneration(); };
    if (!Ouvert()) return;
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'OD', 4)");
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice());
    p.Post();
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
  }
  ~AssistantsAssocies() override {
    test::RetirerFenetresQt();
    AfficherEditionEcrituresAssistant = nullptr;
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Associe(int32_t Code, const char* Nom, int Parts, bool Marque = false) {
    Sql(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_REP3165, ASS_NON_ASSOCIE) VALUES "
               "(%d, FALSE, '%s', 'P%d', %d, %s, FALSE)",
               Code, Nom, Code, Parts, Marque ? "TRUE" : "FALSE"));
  }
  static std::vector<std::string> Extra(const std::string& Condition) {
    return Lignes("SELECT EC_CODE, EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE " + Condition + " ORDER BY EC_CODE");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

// The end amount from the capital's grouping and the end number stored; issued 100 at 10 gives the start amount
// 4,000 and the start number 400; a start amount typed that disagrees stays through later changes; the generation,
// confirmed in the preview, writes the figures at month 0 in EC_V0. The partners' total and the gap show only with
// partners' shares.
TEST_P(AssistantsAssocies, CapitalSocialSaisiEtGenere) {
  ASSERT_TRUE(Ouvert());
  Regroupement("CAPITAL_SOCIAL", "5000");
  ExtraComptable("SNBACTIONS", 0, "", "500");
  TFormASCapitalSocial f;
  f.Initialisation();
  EXPECT_EQ(f.Periode, 0);
  EXPECT_EQ(f.MoisExtra, 0);
  EXPECT_EQ(f.LabelMtFin->Montant(), E(5000));
  EXPECT_EQ(f.EditNbFin->Montant(), E(500));
  EXPECT_EQ(f.LabelValFin->Montant(), E(10));
  EXPECT_EQ(f.EditMtDebEx->Montant(), E(5000));
  EXPECT_TRUE(f.LabelTotalAssocies->isHidden());
  EXPECT_TRUE(f.LabelEcart->isHidden());
  EXPECT_FALSE(f.ModeModif);

  f.EditNbEmises->setText("100");
  f.EditValEmises->setText("10");
  EXPECT_EQ(f.LabelMtEmises->Montant(), E(1000));
  EXPECT_EQ(f.EditMtDebEx->Montant(), E(4000));
  EXPECT_EQ(f.LabelNbDeb->Montant(), E(400));
  EXPECT_EQ(f.LabelValDeb->Montant(), E(10));
  EXPECT_TRUE(f.ModeModif);
  // The start amount typed: only its nominal value follows; then a redemption leaves it as typed.
  f.EditMtDebEx->setText("3000");
  EXPECT_EQ(f.LabelValDeb->Montant(), Currency::DepuisDouble(7.5));
  f.EditNbRemb->setText("20");
  f.EditValRemb->setText("10");
  EXPECT_EQ(f.Capital().MtDebEx, E(3000));
  EXPECT_EQ(f.LabelNbDeb->Montant(), E(420));
  EXPECT_EQ(f.LabelMtRemb->Montant(), E(200));

  f.Generer();
  EXPECT_FALSE(f.ModeModif);
  EXPECT_TRUE(f.BitBtnCreer->isEnabled());
  EXPECT_EQ(Extra("EC_CODE LIKE 'SCA%' OR EC_CODE = 'SNBACTIONS' OR EC_CODE LIKE 'SCI%NOMINAL%'"),
            (std::vector<std::string>{"SCA13|0|3000", "SCA21|0|100", "SCA22|0|10", "SCA31|0|20", "SCA32|0|10", "SCI_NOMINAL_AUG|0|10",
                                      "SCINOMINAL|0|7,1429", "SNBACTIONS|0|500"}));

  // Partners' shares: the total and the gap shown.
  Associe(1, "Durand", 450);
  f.Initialisation();
  EXPECT_FALSE(f.LabelTotalAssocies->isHidden());
  EXPECT_EQ(f.LabelTotalAssocies->Montant(), E(450));
  EXPECT_EQ(f.LabelEcart->Montant(), E(50));
}

// Closing after a change asks: Cancel keeps the window, No closes and writes nothing. "&Associés..." opens the
// partners assistant, whose total of shares comes back as the end number without counting as a change.
TEST_P(AssistantsAssocies, CapitalSocialFermetureEtAssocies) {
  ASSERT_TRUE(Ouvert());
  Regroupement("CAPITAL_SOCIAL", "5000");
  Associe(1, "Durand", 40);
  {
    // Without the right "CGAS" the partners stay closed.
    TFormASCapitalSocial sans;
    test::QuandModalDe<TFormASCapitalSocial>([](TFormASCapitalSocial& w) {
      EXPECT_FALSE(w.BitBtnAssocies->isEnabled());
      w.close();
    });
    sans.AfficherFeuille();
  }
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CGAS'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CGAS')");
  ChargerSecuritesEnMemoire();
  TFormASCapitalSocial f;
  bool vu = false;
  test::QuandModalDe<TFormASCapitalSocial>([&](TFormASCapitalSocial& w) {
    vu = true;
    ASSERT_TRUE(w.BitBtnAssocies->isEnabled());
    test::QuandModalDe<TFormAssocie>([](TFormAssocie& a) {
      EXPECT_EQ(a.DBGridAssocie->rowCount(), 1);
      a.EditMonnaieNbParts->setText("250");
      a.EditMonnaieNbParts->Valider();
      a.QuitterNbParts();
      a.close();
    });
    w.BitBtnAssocies->click();
    EXPECT_EQ(w.EditNbFin->Montant(), E(250));
    EXPECT_FALSE(w.ModeModif);
    w.EditNbEmises->setText("5");
    ASSERT_TRUE(w.ModeModif);
    Reponses->Reponses = {mrCancel};
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), MsgModifsCapitalFermer);
    Reponses->Reponses = {mrNo};
    w.close();
  });
  f.AfficherFeuille();
  EXPECT_TRUE(vu);
  EXPECT_FALSE(f.ModeModif);
  EXPECT_TRUE(Extra("EC_CODE LIKE 'SCA%'").empty());
  EXPECT_EQ(Extra("EC_CODE = 'SNBACTIONS'"), std::vector<std::string>{"SNBACTIONS|0|250"});
}

// The captions of the generations by the dossier's chart, taxation and regime; a property company's columns.
TEST_P(AssistantsAssocies, MenusSelonLesDeclarations) {
  ASSERT_TRUE(Ouvert());
  Associe(1, "Durand", 10);
  const struct {
    const char *Plan, Imp, *Regime, *M3165, *M2059, *Les2;
    bool DateSortie;
  } cas[] = {
      {"BIC", 'R', "RS", "Associés 2031Bis...", "Associés 2033F (+10%)...", "Associés 2031Bis... / 2033F...", false},
      {"BIC", 'S', "RN", "Associés 2065Bis...", "Associés 2059F (+10%)...", "Associés 2065Bis... / 2059F...", false},
      {"AGR", 'R', "RN", "Associés 2143Ver...", "Associés 2153 (+10%)...", "Associés 2143Ver... / 2153...", false},
      {"AGR", 'S', "RS", "Associés 2065Bis...", "Associés 2033F (+10%)...", "Associés 2065Bis... / 2033F...", false},
      {"SCM", 'R', "RN", "Associés 2036 Page 2...", "Associés 2059F (+10%)...", "Associés 2036 Page 2... / 2059F...", false},
      {"NOT", 'R', "RS", "Associés 2035 suite...", "Associés 2035F (+10%)...", "Associés 2035 suite... / 2035F...", false},
      {"XYZ", 'R', "RS", "Associés 2031Bis / 2065Bis", "Associés 2059F / 2033F (associés + 10%)",
       "Associés 2059F / 2033F / 2031Bis / 2065Bis", false},
      {"SCI", 'R', "RS", "Générer tous les associés 2072...", "Modifier l'associé en cours 2072...", nullptr, true},
  };
  for (const auto& c : cas) {
    DataModuleBDDCommun().EnregDossier().PR_CODE = c.Plan;
    DataModuleBDDCommun().EnregDossier().DOS_IMP = c.Imp;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = c.Regime;
    TFormAssocie f;
    f.Initialisation();
    EXPECT_EQ(f.MenuItem3165->text().toStdString(), c.M3165) << c.Plan << c.Imp;
    EXPECT_EQ(f.MenuItem2059F->text().toStdString(), c.M2059) << c.Plan << c.Imp;
    EXPECT_EQ(f.MenuItem33593165->isVisible(), c.Les2 != nullptr) << c.Plan;
    if (c.Les2) EXPECT_EQ(f.MenuItem33593165->text().toStdString(), c.Les2) << c.Plan << c.Imp;
    EXPECT_EQ(f.DBGridAssocie->isColumnHidden(TFormAssocie::colDateSortie), !c.DateSortie) << c.Plan;
  }
}

// Without partners the generations and prints are disabled and the prints do nothing; with them the list previews. Space toggles the mark,
// stores it and moves on; on the last row it stays. The total of shares left unchanged writes nothing; changed, its
// row is made once then updated.
TEST_P(AssistantsAssocies, MarqueEtTotalDesParts) {
  ASSERT_TRUE(Ouvert());
  {
    TFormAssocie vide;
    vide.Initialisation();
    EXPECT_FALSE(vide.CBoutonExtraCpt->isEnabled());
    EXPECT_FALSE(vide.CBoutonListeEdition->isEnabled());
    vide.EditerListe(true);
    EXPECT_EQ(vide.EditionListe(), nullptr);
    EXPECT_TRUE(Reponses->Messages.empty());
  }
  Associe(1, "Bernard", 10);
  Associe(2, "Durand", 20, true);
  TFormAssocie f;
  f.Initialisation();
  EXPECT_TRUE(f.CBoutonExtraCpt->isEnabled());
  ASSERT_EQ(f.AssocieCourant(), 1);
  QTest::keyClick(f.DBGridAssocie, Qt::Key_Space);
  EXPECT_EQ(f.AssocieCourant(), 2);
  QTest::keyClick(f.DBGridAssocie, Qt::Key_Space);
  EXPECT_EQ(f.AssocieCourant(), 2);
  EXPECT_EQ(Lignes("SELECT ASS_CODE, ASS_REP3165 FROM ASSOCIE ORDER BY ASS_CODE"), (std::vector<std::string>{"1|True", "2|False"}));
  EXPECT_EQ(f.DBGridAssocie->item(0, TFormAssocie::colRep3165)->data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // With partners the list print previews them.
  f.MenuItemSansAssSansPart->trigger();
  ASSERT_TRUE(f.EditionListe());
  EXPECT_TRUE(f.EditionListe()->Previsualise());

  f.QuitterNbParts();
  EXPECT_TRUE(Extra("EC_CODE = 'SNBACTIONS'").empty());
  for (const char* nb : {"100", "120"}) {
    f.EditMonnaieNbParts->setText(nb);
    f.EditMonnaieNbParts->Valider();
    f.QuitterNbParts();
  }
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_REPRISE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SNBACTIONS'"),
            std::vector<std::string>{"0|True|120"});
  // Locked (partners kept by the client file), the edit opens to Ctrl with the reserved key only: F2 on a local
  // desktop, not F12.
  f.EditMonnaieNbParts->SetEnabled(false);
  QTest::keyClick(&f, Qt::Key_F12, Qt::ControlModifier);
  EXPECT_FALSE(f.EditMonnaieNbParts->isEnabled());
  QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(f.EditMonnaieNbParts->isEnabled());
  // The same from the grid, where the focus is at opening.
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.EditMonnaieNbParts->SetEnabled(false);
  f.DBGridAssocie->setFocus();
  QTest::keyClick(f.DBGridAssocie, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(f.EditMonnaieNbParts->isEnabled());
}

// The generations of the window: the lists and the ten per cent confirmed then written from the preview; without a
// total of shares the ten per cent are refused with their message; a property company's question names the values
// already there. The hidden run of the generator returns what the window's generations wrote.
TEST_P(AssistantsAssocies, GenerationsDeLaFenetre) {
  ASSERT_TRUE(Ouvert());
  Associe(1, "Durand", 60, true);
  TFormAssocie f;
  f.Initialisation();
  Reponses->Messages.clear();
  f.Generer2059F();
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{MsgCreerExtras, MsgNbPartsNonRenseigne}));
  EXPECT_TRUE(Extra("EC_CODE LIKE 'S65%'").empty());

  ExtraComptable("SNBACTIONS", 0, "", "100");
  f.Generer33593165();
  EXPECT_EQ(Lignes("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S65G10'"), std::vector<std::string>{"Durand P1"});
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S65PP01PAR'"), std::vector<std::string>{"60"});
  EXPECT_FALSE(f.AssocieModifie);

  // Hidden: the same values, the result of a writing.
  Sql("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'S65%'");
  std::unique_ptr<TORIGenRetour> r = TOGEASSOCIES(false).Generer();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(Lignes("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S65G10'"), std::vector<std::string>{"Durand P1"});

  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  f.Initialisation();
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f.Generer3165();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{MsgCreerExtras});
  ExtraComptable("72CA21°001NOM", 0, "Durand", "0");
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f.Generer3165();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{MsgAvertissement2072Menu});
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f.Generer2059F();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous allez créer les extra-comptables 2072 pour l'associé \r\n\"Durand P1\"\r\n Etes-vous sûr ?"});
}

// "Associés 2031Bis..." confirmed writes the partner lists and their detail blocks at once, no preview shown
// (the sixth partner on the continuation pages); unattended, the form's result is the lists', never the detail's.
TEST_P(AssistantsAssocies, ListesEtDetailDesAssociesEcritsSansApercu) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  for (int32_t i = 1; i <= 6; ++i) Associe(i, Format("Nom%d", i).c_str(), 10, true);
  int apercus = 0;
  AfficherEditionEcrituresAssistant = [&apercus](TEditionEcrituresAssistant&) { ++apercus; };
  TFormAssocie f;
  f.Initialisation();
  ASSERT_EQ(f.MenuItem3165->text().toStdString(), "Associés 2031Bis...");
  f.MenuItem3165->trigger();
  EXPECT_EQ(apercus, 0);
  const auto lib = [](const std::string& Code) {
    const std::vector<std::string> v = Lignes("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = '" + Code + "'");
    return v.empty() ? std::string("absent") : v.front();
  };
  EXPECT_EQ(lib("S31B011"), "Nom1 P1");
  EXPECT_EQ(lib("31B°002011"), "Nom6 P6");
  EXPECT_EQ(lib("PP0101"), "Nom1");
  EXPECT_EQ(lib("PP°0020101"), "Nom6");

  // A general chart in the normal regime under income tax has no list to write: the unattended result says so
  // though the detail blocks are written.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "GEN";
  Sql("DELETE FROM EXTRA_COMPTABLE");
  TFormAssocie h;
  h.Initialisation();
  h.GenAuto = true;
  h.Attente3165SurTraitement();
  EXPECT_EQ(lib("PP0101"), "Nom1");
  ASSERT_NE(h.ORIGenRetour(), nullptr);
  EXPECT_FALSE(h.ORIGenRetour()->Generee);
  EXPECT_EQ(apercus, 0);
}

// A property company's annex generated for every partner, then for the legal person alone from "Modifier l'associé en
// cours 2072...": the holding's usufructuary, a natural person, takes its own row of the natural persons' part again,
// never the row of the natural person before it; the annex counts stay those of the full run.
TEST_P(AssistantsAssocies, Modification2072DUnAssocieEtSonUsufruitier) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_NOMJF, ASS_PRENOM, ASS_DATN, ASS_NBPART, ASS_NON_ASSOCIE) VALUES "
      "(1, FALSE, 'Dupont', 'Martin', 'Jean', DATESERIAL(1970, 5, 6), 60, FALSE)");
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_SIRET, ASS_NBPART, ASS_NON_ASSOCIE) VALUES "
      "(2, TRUE, 'Holding SA', '12345678900011', 40, FALSE)");
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NBPART, ASS_NON_ASSOCIE) VALUES (3, FALSE, 'Petit', 'Luc', 10, FALSE)");
  Sql("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_MORALE, USU_NOM, USU_PRENOM, USU_NBPART) "
      "VALUES (10, 2, 0, 0, FALSE, 'Durand', 'Paul', 40)");
  Sql("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_NBPART) VALUES (11, 3, 10, 0, 4)");
  ExtraComptable("SNBACTIONS", 0, "", "110");
  const auto lib = [](const std::string& Code) {
    const std::vector<std::string> v = Lignes("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = '" + Code + "'");
    return v.empty() ? std::string("absent") : v.front();
  };
  TFormAssocie f;
  f.Initialisation();
  f.MenuItem3165->trigger();
  ASSERT_EQ(lib("72CA21°001NOM"), "Martin");
  ASSERT_EQ(lib("72CA21°004NOM"), "Durand");
  ASSERT_EQ(lib("72CA81°001DEN"), "Holding SA");
  const std::vector<std::string> comptes = Extra("EC_CODE IN ('72CA2NBPAGE', '72CA8NBPAGE', 'SSCINBASSOC')");
  // The usufruct of the holding changes hands: Durand's row says so after the one-partner run.
  Sql("UPDATE USUFRUITIER SET USU_NBPART = 30 WHERE USU_CODE = 10");
  for (int r = 0; r < f.DBGridAssocie->rowCount() && f.AssocieCourant() != 2; ++r) f.DBGridAssocie->setCurrentCell(r, TFormAssocie::colRs);
  ASSERT_EQ(f.AssocieCourant(), 2);
  Reponses->Messages.clear();
  f.MenuItem2059F->trigger();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Vous allez créer les extra-comptables 2072 pour l'associé \r\n\"Holding SA \"\r\n Etes-vous sûr ?");
  // Martin's row is Martin's.
  EXPECT_EQ(lib("72CA21°001NOM"), "Martin");
  EXPECT_EQ(lib("72CA21°001MAR"), "Dupont");
  EXPECT_EQ(lib("72CA21°001PRE"), "Jean");
  EXPECT_EQ(lib("72CA21°001PP"), "X");
  EXPECT_EQ(lib("72CA21°001USU"), "absent");
  // Durand's row 004 written again, none after it.
  EXPECT_EQ(lib("72CA21°004NOM"), "Durand");
  EXPECT_EQ(lib("72CA21°004USU"), "X");
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA21°004USUNB'"), std::vector<std::string>{"30"});
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA81°001NPNB'"), std::vector<std::string>{"30"});
  EXPECT_TRUE(Extra("EC_CODE LIKE '72CA21°005%'").empty());
  EXPECT_EQ(Extra("EC_CODE IN ('72CA2NBPAGE', '72CA8NBPAGE', 'SSCINBASSOC')"), comptes);
}

// On an empty register the capital assistant offers the recovery from the booklet's values: the legal entity and
// natural persons of the 2065-bis lists (a married name to the name, the birth name kept apart, "Mlle" read "MLE"),
// the 2561 groups (a first name makes a natural person; a birth date day first with slashes or year first without
// gives the same date; a row that is no number is skipped), every one marked "31/65". Declined, nothing; a second
// run creates no duplicate.
TEST_P(AssistantsAssocies, RecuperationDesAssociesDeLaPlaquette) {
  ASSERT_TRUE(Ouvert());
  Regroupement("CAPITAL_SOCIAL", "0");
  Sql("INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('P', '3', 'MLE')", "DB_C_PLAQVR");
  for (const auto& [code, lib, v0] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"S65PM01DEN", "Holding Un", "0"}, {"S65PM01SIR", "12345678900011", "0"}, {"S65PM01PAR", "", "30"},
           {"S65PP01NOM", "Martin", "0"}, {"S65PP01PRE", "Anne", "0"}, {"S65PP01MAR", "Durand", "0"}, {"S65PP01TIT", "Mlle", "0"},
           {"S65PP01PAR", "", "10"}, {"65PP°0002NOM", "Petit", "0"}, {"65PP°0002PRE", "Luc", "0"},
           {"2561°001ZC", "Bernard", "0"}, {"2561°001ZD", "Paul", "0"}, {"2561°001AC", "02/01/1980", "0"},
           {"2561°002ZC", "Holding Deux", "0"}, {"2561°002CU", "98765432100022", "0"},
           {"2561°003ZC", "Chevalier", "0"}, {"2561°003ZD", "Eve", "0"}, {"2561°003AC", "19800102", "0"},
           {"2561°0X1ZC", "Fantome", "0"}})
    ExtraComptable(code, 0, lib, v0);
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CGAS'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CGAS')");
  ChargerSecuritesEnMemoire();
  const auto ouvrir = [this](int Reponse) {
    Reponses->Messages.clear();
    Reponses->Reponses = {Reponse};
    TFormASCapitalSocial f;
    test::QuandModalDe<TFormASCapitalSocial>([](TFormASCapitalSocial& w) { w.close(); });
    f.AfficherFeuille();
  };
  ouvrir(mrNo);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{MsgPremiereUtilisationAssocies(ContexteAssociesDossier())});
  EXPECT_TRUE(Lignes("SELECT ASS_CODE FROM ASSOCIE").empty());
  ouvrir(mrYes);
  const std::vector<std::string> attendu{
      "True|Holding Deux|||98765432100022|||0|True", "True|Holding Un|||12345678900011|||30|True",
      "False|Bernard|Paul|||02/01/1980||0|True",    "False|Chevalier|Eve|||02/01/1980||0|True",
      "False|Durand|Anne|Martin|||3|10|True",        "False|Petit|Luc|||||0|True"};
  const auto associes = [] {
    return Lignes("SELECT ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NOMJF, ASS_SIRET, ASS_DATN, ASS_TITRE, ASS_NBPART, ASS_REP3165 FROM ASSOCIE "
                  "ORDER BY ASS_MORALE DESC, ASS_RS");
  };
  EXPECT_EQ(associes(), attendu);
  // Once the register has partners nothing is asked; the recovery again creates nothing.
  ouvrir(mrYes);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(RecupererAssociesPlaquette(), 0);
  EXPECT_EQ(associes().size(), attendu.size());
}

namespace KQ = KELQuibClientCOM;

// The client file of the dossier: a related company and a related correspondent.
class TDossierClientTest : public KQ::Dossier {
public:
  int32_t getNbRelDossier() override { return 1; }
  std::shared_ptr<KQ::KELRelationDossier> getRelDossier(int32_t) override {
    return std::make_shared<KQ::KELRelationDossier>(KQ::KELRelationDossier{"7", "40"});
  }
  std::shared_ptr<KQ::Dossier> getdossierRelation(const std::string& AdrCode) override {
    auto d = std::make_shared<KQ::Dossier>();
    d->AdrId = AdrCode;
    d->Morale = true;
    d->JurCodeInsee = "5499";
    d->Nom = "Holding";
    d->SIRET = "12345678900011";
    d->Adresse1 = "12, rue X";
    d->CodePays = "FRANCE";
    return d;
  }
  int32_t getNbRelCorrespondant() override { return 1; }
  std::shared_ptr<KQ::KELRelationCorrespondant> getRelCorrespondant(int32_t) override {
    return std::make_shared<KQ::KELRelationCorrespondant>(KQ::KELRelationCorrespondant{"9", "60"});
  }
  std::shared_ptr<KQ::Correpondant> getcorrespondantRelation(const std::string& Id) override {
    auto c = std::make_shared<KQ::Correpondant>();
    c->Id = Id;
    c->CodeTitre = "Mlle";
    c->Nom = "Martin";
    c->Prenom = "Anne";
    c->DateNaissance = "19800102";
    c->Adresse1 = "rue Y";
    c->CodeInseeNaissance = "69123";
    return c;
  }
  std::string GetCodePays2(const std::string& Pays) override { return Pays.empty() ? std::string() : "FR"; }
};

class TConnexionClientTest : public KQ::KELConnexion {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool isMySQLAccessible(const std::string&) override { return true; }
  std::shared_ptr<KQ::Dossier> getDossierProduction(const std::string&, int32_t) override { return std::make_shared<TDossierClientTest>(); }
};

// A firm with the client-database component: the capital assistant takes the client file's partners over once
// asked (a company with its legal form and its address split, a correspondent "Mlle" read "MLE" with its birth date
// and the town code's last three characters), marks the dossier's partners as kept there, and then takes them again
// without asking and without duplicates; a partner no longer related keeps its row with 0 shares.
TEST_P(AssistantsAssocies, AssociesDuFichierClient) {
  ASSERT_TRUE(Ouvert());
  Regroupement("CAPITAL_SOCIAL", "0");
  Sql("INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('5499', '53', 'SARL')", "DB_C_PLAQVR");
  Sql("INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('P', '3', 'MLE')", "DB_C_PLAQVR");
  Associe(1, "Ancien", 30);
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CGAS'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CGAS')");
  ChargerSecuritesEnMemoire();
  struct TRetour {
    std::string Serveur = ParametrageCommun().QuibClientSQLServeur;
    char Quib = DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT;
    ~TRetour() {
      ParametrageCommun().QuibClientSQLServeur = Serveur;
      DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = Quib;
    }
  } retour;
  ParametrageCommun().QuibClientSQLServeur = "srv";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  test::TComposantQuibTest composant;
  composant.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(std::make_shared<TConnexionClientTest>()));
  const auto ouvrir = [this] {
    Reponses->Messages.clear();
    TFormASCapitalSocial f;
    test::QuandModalDe<TFormASCapitalSocial>([](TFormASCapitalSocial& w) { w.close(); });
    f.AfficherFeuille();
  };
  const auto associes = [] {
    return Lignes("SELECT ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_TITRE, ASS_NBPART, ASS_NUMV, ASS_NATV, ASS_PAYS, ASS_DATN, ASS_COMN_CODE, "
                  "ASS_REP3165 FROM ASSOCIE ORDER BY ASS_RS");
  };
  const std::vector<std::string> attendu{"False|Ancien|P1||0||||||False", "True|Holding||53|40|12|rue X|FR|||True",
                                         "False|Martin|Anne|3|60|0|rue Y||02/01/1980|123|True"};
  ouvrir();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{MsgRecupererAssociesQuib});
  EXPECT_EQ(associes(), attendu);
  EXPECT_TRUE(SynchronisationAssocies());
  ouvrir();
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(associes(), attendu);
}

// The client file knows the dossier (address 42), a company by its SIRET and one correspondent; nothing related yet.
class TDossierSansRelationTest : public KQ::Dossier {
public:
  int32_t getNbRelDossier() override { return 0; }
  int32_t getNbRelCorrespondant() override { return 0; }
  std::shared_ptr<KQ::Correpondant> getcorrespondantCivilite(const std::string& Nom, const std::string&, const std::string&,
                                                             const std::string&) override {
    if (Nom != "Connu") return nullptr;
    auto c = std::make_shared<KQ::Correpondant>();
    c->Id = "5";
    return c;
  }
  std::string GetLibPays(const std::string& Code) override { return Code == "FR" ? "France" : std::string(); }
};

class TConnexionCreationTest : public KQ::KELConnexion {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool isMySQLAccessible(const std::string&) override { return true; }
  std::shared_ptr<KQ::Dossier> getDossierProduction(const std::string&, int32_t) override { return std::make_shared<TDossierSansRelationTest>(); }
  std::shared_ptr<KQ::Dossier> getDossier(const std::string& Code) override {
    auto d = std::make_shared<KQ::Dossier>();
    d->Code = Code;
    d->AdrId = "42";
    return d;
  }
  std::shared_ptr<KQ::Dossier> getDossierParSIRET(const std::string& Siret) override {
    auto d = std::make_shared<KQ::Dossier>();
    d->AdrId = Siret == "111" ? "77" : "0";
    return d;
  }
};

// A firm with the component whose client file has no partner of the dossier: asked, the partners are created there
// by the script runner, not waited for: a company the client file knows by its SIRET only related, another created
// with its name's double quotes doubled (also in every other value), a natural person "MLE" sent "MLLE" with its
// birth date, a known correspondent only related; the dossier's partners are then kept in the client file.
TEST_P(AssistantsAssocies, AssociesCreesDansLeFichierClient) {
  ASSERT_TRUE(Ouvert());
  Regroupement("CAPITAL_SOCIAL", "0");
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_SIRET, ASS_NBPART, ASS_BUR, ASS_PAYS) VALUES (1, TRUE, 'Sté \"A\" #1', '222', 10.5, "
      "'Lyon\")', 'FR')");
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_SIRET, ASS_NBPART) VALUES (2, TRUE, 'Liée', '111', 20)");
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_TITRE, ASS_DATN, ASS_NBPART, ASS_NUMV, ASS_NATV) VALUES (3, FALSE, "
      "'Dupont', 'Léa', 'MLE', DATESERIAL(1980, 1, 2), 30, 12, 'rue X')");
  Sql("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_NBPART) VALUES (4, FALSE, 'Connu', 'Max', 40)");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CGAS'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CGAS')");
  ChargerSecuritesEnMemoire();
  struct TRetour {
    std::string Serveur = ParametrageCommun().QuibClientSQLServeur;
    char Quib = DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT;
    ~TRetour() {
      ParametrageCommun().QuibClientSQLServeur = Serveur;
      DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = Quib;
      KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST", "");
      RepertoireExecutablesGED(true);
    }
  } retour;
  ParametrageCommun().QuibClientSQLServeur = "srv";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  test::TComposantQuibTest composant;
  composant.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(std::make_shared<TConnexionCreationTest>()));
  // The stand-in runner records its arguments.
  const fs::path ged = fs::path(RepDossierCompta()).parent_path() / "ged";
  fs::create_directories(ged);
  const std::string recu = (ged / "recu.txt").string();
  std::ofstream((ged / "KELExecute.exe").string()) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " << recu << ".tmp && mv " << recu
                                                     << ".tmp " << recu << "\n";
  fs::permissions(ged / "KELExecute.exe", fs::perms::owner_all);
  // The client-database program installed there, the runner beside it.
  std::ofstream((ged / ExecutableClientSQL).string()) << "";
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST", "\"" + ged.string() + "/\"");
  ASSERT_EQ(RepertoireExecutablesGED(true), ged.string());

  Reponses->Messages.clear();
  {
    TFormASCapitalSocial f;
    test::QuandModalDe<TFormASCapitalSocial>([](TFormASCapitalSocial& w) { w.close(); });
    f.AfficherFeuille();
  }
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{MsgCreerAssociesQuib});
  EXPECT_TRUE(SynchronisationAssocies());
  std::ifstream in(FichierInstructionsKEL(), std::ios::binary);
  std::vector<std::string> lignes;
  for (std::string l; std::getline(in, l);) lignes.push_back(l.substr(0, l.find_last_not_of('\r') + 1));
  const auto contient = [&lignes](const std::string& L) { return std::find(lignes.begin(), lignes.end(), L) != lignes.end(); };
  ASSERT_GE(lignes.size(), 6u);
  EXPECT_EQ(lignes[0], "oAdr est un CLFicAdress");
  for (const char* l : {"oAdr:setRubrique(\"ADR_NOM\",\"Sté \"\"A\"\" \"\"1\")", "oAdr:setRubrique(\"ADR_VILLE\",\"Lyon\"\")\")",
                        "oAdr:setRubrique(\"PAYS_CODE\",\"France\")", "oRel:setRubrique(\"REL_M_NBPART\",10.5)",
                        "oRel:setRubrique(\"REL_ADR_ID\",77)", "oCor:setRubrique(\"TITRE_CODE\",\"MLLE\")",
                        "oCor:setRubrique(\"COR_DATE_NAISSANCE\",\"19800102\")", "oCor:setRubrique(\"COR_ADR1\",\"12 rue X\")",
                        "iCorId = oCor:addCorresp(42)", "oRel:setRubrique(\"REL_COR_ID\",5)"})
    EXPECT_TRUE(contient(l)) << l;
  EXPECT_FALSE(contient("oCor:setRubrique(\"COR_NOM\",\"Connu\")"));
  for (int i = 0; i < 1200 && !fs::exists(recu); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream r(recu);
  const std::string arguments((std::istreambuf_iterator<char>(r)), {});
  EXPECT_NE(arguments.find("[-IN=" + FichierInstructionsKEL() + "]"), std::string::npos) << arguments;
}

// The partners statement from the capital assistant: after a change the question comes first, Cancel stops it, No
// shows the statement without writing.
TEST_P(AssistantsAssocies, EtatDesAssociesDepuisLeCapital) {
  ASSERT_TRUE(Ouvert());
  Regroupement("CAPITAL_SOCIAL", "1000");
  Associe(1, "Durand", 10);
  const auto previsualisations = [] {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
      if (dynamic_cast<TFormPrevisuGen*>(w) && w->isVisible()) ++n;
    return n;
  };
  TFormASCapitalSocial f;
  f.Initialisation();
  f.EditNbEmises->setText("5");
  ASSERT_TRUE(f.ModeModif);
  Reponses->Messages.clear();
  Reponses->Reponses = {mrCancel};
  f.EditerEtatAssocies();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{MsgModifsCapitalEdition});
  EXPECT_EQ(previsualisations(), 0);
  EXPECT_TRUE(f.ModeModif);
  Reponses->Reponses = {mrNo};
  f.EditerEtatAssocies();
  EXPECT_EQ(previsualisations(), 1);
  EXPECT_FALSE(f.ModeModif);
  EXPECT_TRUE(Extra("EC_CODE LIKE 'SCA%'").empty());
}

// The partner card opened on the current partner: a change stored there marks the assistant, the grid shows it on
// the same partner; closing then asks, Cancel keeps the assistant open.
TEST_P(AssistantsAssocies, CarteDeLAssocie) {
  ASSERT_TRUE(Ouvert());
  for (const char* v : {"1, 'Bernard', 10", "2, 'Durand', 20"})
    Sql(std::string("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_NBPART, ASS_MORALE, ASS_PRENOM, ASS_DATN, ASS_NUM_CPT) VALUES (") + v +
        ", FALSE, 'P', DATESERIAL(1980, 1, 2), '45700000')");
  TFormAssocie f;
  bool vu = false;
  test::QuandModalDe<TFormAssocie>([&](TFormAssocie& w) {
    w.DBGridAssocie->setCurrentCell(1, TFormAssocie::colRs);
    test::QuandModalDe<TFormGestionAssocie>([&](TFormGestionAssocie& c) {
      vu = true;
      EXPECT_EQ(c.EditNom->text(), "Durand");
      c.EditNbPart->setText("25");
      EXPECT_TRUE(c.ValiderAssocie()) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
      c.close();
    });
    w.BitBtnAssocie->click();
    EXPECT_TRUE(w.AssocieModifie);
    EXPECT_EQ(w.AssocieCourant(), 2);
    EXPECT_EQ(w.DBGridAssocie->item(1, TFormAssocie::colNbPart)->text(), "25,00");
    Reponses->Messages.clear();
    Reponses->Reponses = {mrCancel};
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{MsgQuitterSansGenerer});
    Reponses->Reponses = {mrYes};
    w.close();
  });
  f.AfficherFeuille();
  EXPECT_TRUE(vu);
  EXPECT_EQ(Lignes("SELECT ASS_NBPART FROM ASSOCIE WHERE ASS_CODE = 2"), std::vector<std::string>{"25"});
}

// "Annexe Capital social...": the page of the statements folder previewed under its name, its groupings computed over
// the exercise up to the revision date into TMP_EXTRACPT.
TEST_P(AssistantsAssocies, AnnexeDuCapital) {
  ASSERT_TRUE(Ouvert());
  Regroupement("CAPITAL_SOCIAL", "1000");
  Regroupement("CA21", "100");
  struct TRetour {
    std::string Rep = ParametrageCommun().RepEtat;
    ~TRetour() { ParametrageCommun().RepEtat = Rep; }
  } retour;
  ParametrageCommun().RepEtat = Chemin("etats");
  fs::create_directories(Chemin("etats"));
  EcrireFond(Chemin("etats") + "/BIC_ANN_CAP_SOC.VRE", {"Capital social"}, {}, {"N;CA21"}, "", "ANNEXE.COM");
  TFormASCapitalSocial f;
  f.Initialisation();
  std::vector<std::string> calcules;
  bool vu = false;
  test::QuandModalDe<TFormPrev>([&](TFormPrev& p) {
    vu = true;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT REG_CODE, N FROM TMP_EXTRACPT"); !q->Eof(); q->Next())
      calcules.push_back(q->FieldByName("REG_CODE").AsString() + "|" + q->FieldByName("N").AsString());
    // The page's comment file cleared and its comment block gone.
    ASSERT_EQ(p.ListeImpressionVRE().Count(), 1);
    TImpressionVRE& etat = *p.ListeImpressionVRE().Elements(0).IVRE;
    EXPECT_EQ(etat.Header().FichierCom(), "");
    for (int i = 1; i <= etat.Composants().NbComposants(); ++i)
      EXPECT_EQ(dynamic_cast<TCCommentaire*>(etat.Composants().LComposant(i)), nullptr);
    p.close();
  });
  f.EditerAnnexe();
  EXPECT_TRUE(vu);
  ASSERT_TRUE(f.ApercuAnnexe());
  EXPECT_EQ(f.ApercuAnnexe()->NomEtats(), std::vector<std::string>{"Capital social"});
  EXPECT_EQ(f.ApercuAnnexe()->ListeEtats(), std::vector<std::string>{Chemin("etats") + "/BIC_ANN_CAP_SOC.VRE;DB_TEMP;TMP_EXTRACPT"});
  EXPECT_EQ(calcules, std::vector<std::string>{"CA21|100"});
}

KEL_INSTANCIER_MAGASINS(AssistantsAssocies);

}  // namespace
}  // namespace kel

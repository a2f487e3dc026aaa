// The declaration window of the tax on the market value of buildings offscreen on each store: the years and the
// provision boxes of an exercise across two years, the prorated amount and the side saved on closing, the refusals
// of the entry, the generation of the form 2746 with its layout documents (the preview itself is looked at, not
// shown), a regeneration's question, the commitment's single page, and the EDI payment's values.
#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "edi/qt/F_EDIPAYE.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/ui/U_Previsualisation.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_FormatVRE.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"
#include "yearend/tvvi/qt/F_GestionEntite.h"

namespace kel {
namespace {

TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency Mt(double V) { return Currency::DepuisDouble(V); }

// A layout page with one computed cell of the given code and formula.
void EcrirePageCalcul(const std::string& Fichier, const std::string& Code, const std::string& Regle) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  TListeBandes bandes;
  auto* b = new TCBande;
  b->SetTypeBande(tbDetail);
  b->Nom = "Page";
  b->SetBounds({20, 20, 768, 400});
  bandes.Ajoute(b, true);
  auto* calcul = new TCCalcul;
  calcul->SetCode(Code);
  calcul->SetRegle(Regle);
  calcul->SetBounds({40, 40, 200, 50});
  std::vector<std::unique_ptr<TCComposant>> enfants;
  b->ComposantsEnfants().Ajoute(calcul);
  enfants.emplace_back(calcul);
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  b->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
}

class FenetresTVVI : public TDossierOuvertMagasinTest {
protected:
  FenetresTVVI() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Avant = DataModuleBDDCommun().EnregDossier();
    InstallerExecuteurModalQt();
    for (const char* t : {"TVVI_CERFA", "TVVI_DECLARATION", "TVVI_PROVISION", "TVVI_PARAM"}) Rev(Format("DELETE FROM %s", t));
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM TVVI_PARAM");
    for (const char* t : {"IMMEUBLE", "ASSOCIE", "ENTITE"}) KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM %s", t));
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM JOURNAL WHERE JNL_CODE = \"OD\"");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    Exercice(D(1, 7, 2023), D(30, 6, 2024), D(30, 6, 2024));
    Reponses = test::RepondreAuxQuestions(mrYes);
  }
  void TearDown() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Ouvert()) DataModuleBDDCommun().EnregDossier() = Avant;
  }
  static void Exercice(TDateTime Debut, TDateTime Fin, TDateTime Revision) {
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = Debut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = Fin;
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(Revision);
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static std::vector<std::string> LignesRev(const std::string& Sql) { return LignesRequete(Sql, "DB_D_REVISION"); }
  static std::vector<std::string> Annees(const QComboBox& C) {
    std::vector<std::string> r;
    for (int i = 0; i < C.count(); ++i) r.push_back(C.itemText(i).toStdString());
    return r;
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
  TEnregDossier Avant;
};

// An exercise from July 2023 to June 2024 revised at its end: three years listed, 2024 selected, never generated,
// two boxes (2023 with its stored total, 2024 without row); the prorated amount of 5 months of 1000 is 417, a side
// opens the entry menu; the refusals of the entry; closing saves the months and the side, and the commitment row.
TEST_P(FenetresTVVI, AnneesEtProvisions) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX) VALUES (2023, 1000, 12, -1)");
  TFormAsTVVISaisie f;
  f.Preparer();
  EXPECT_EQ(f.windowTitle().toStdString(), "Taxe sur la valeur vénale des immeubles (TVVI) au 30/06/2024");
  EXPECT_EQ(Annees(*f.ComboBoxAnnee), (std::vector<std::string>{"2023", "2024", "2025"}));
  EXPECT_EQ(f.ComboBoxAnnee->currentText().toStdString(), "2024");
  EXPECT_EQ(f.LabelDeclaration->text().toStdString(), "Déclaration 2024 - Génération faite au --/--/----");
  EXPECT_FALSE(f.XPBitBtnApercu->isEnabled());
  EXPECT_FALSE(f.BitBtnGeneration->isEnabled());  // no building, partner or entity
  EXPECT_FALSE(f.LabelPremAnnee->isVisibleTo(&f));
  TGroupBoxProvision& b1 = *f.GroupBoxProvision[0];
  TGroupBoxProvision& b2 = *f.GroupBoxProvision[1];
  EXPECT_TRUE(b2.isVisibleTo(&f));
  EXPECT_FALSE(f.GroupBoxProvision[2]->isVisibleTo(&f));
  EXPECT_EQ(b1.LabelDate->text().toStdString(), "2023");
  EXPECT_EQ(b1.EditMonnaieProrata->Montant(), Mt(1000));
  EXPECT_TRUE(b1.RadioButtonChAPayer->isEnabled());
  EXPECT_FALSE(b2.RadioButtonChAPayer->isEnabled());
  EXPECT_EQ(b2.EditMonnaieProrata->Montant(), Currency());
  EXPECT_FALSE(f.CBoutonListeEcritures->isEnabled());
  b1.NumBerBoxMois->setValue(5);
  EXPECT_EQ(b1.EditMonnaieProrata->Montant(), Mt(417));
  QTest::mouseClick(b1.RadioButtonChConstAvance, Qt::LeftButton);
  EXPECT_EQ(b1.ChAPayerOuConstAvance(), 1);
  EXPECT_TRUE(f.CBoutonListeEcritures->isEnabled());

  // No account: each missing one told (in the wait window), nothing booked.
  {
    std::vector<std::string> attentes;
    test::TTextesAttenteNotes notees(attentes);
    f.MenuItemCreationEcr->trigger();
    EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  }
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Le compte de charge n'est pas renseigné !", "Le compte de charge à payer n'est pas renseigné !",
                                                          "Le compte de charge constaté d'avance n'est pas renseigné !"}));
  Reponses->Messages.clear();
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO TVVI_PARAM (TVVI_PARAM_CHARGE, TVVI_PARAM_APAYER, TVVI_PARAM_CONST_AVANCE, TVVI_UTIL_NPC) "
                                              "VALUES ('635', '4486', '486', %s)",
                                              DossierSousNPC() ? "TRUE" : "FALSE"));
  b1.NumBerBoxMois->setValue(0);
  f.MenuItemCreationEcr->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});

  b1.NumBerBoxMois->setValue(5);
  f.CheckBoxEngagement->setChecked(true);
  test::QuandModal([&](QWidget*) { QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton); });
  ExecuterModal(f);
  EXPECT_EQ(LignesRev("SELECT TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX FROM TVVI_PROVISION"),
            std::vector<std::string>{"2023|1000|5|1"});
  EXPECT_EQ(LignesRev("SELECT TVVI_DECL_ANNEE, TVVI_DECL_ENGAGEMENT FROM TVVI_DECLARATION"), std::vector<std::string>{"2024|True"});
}

// "Génération" with one building: the cells of the year and the five layout documents of the year's folder bound to
// TVVI_CERFA, the generation date of 15 May; the total computed by the last page written back and read into the
// year's box; a regeneration asks
// first and No leaves everything; the EDI payment gets the year's values; with the commitment only "2746 I".
TEST_P(FenetresTVVI, GenerationEtApercu) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_VAL) VALUES (1, 1, 250000)");
  // Layout pages of the test's own: the last one computes the tax and carries it into the year's total.
  const std::string repAvant = ParametrageCommun().RepEtat;
  const std::string rep = (std::filesystem::temp_directory_path() / ("etats_tvvi" + std::to_string(getpid()))).string();
  ParametrageCommun().RepEtat = rep;
  for (const char* page : {"27461-1", "27462-1", "27463-1", "27464-1"}) EcrirePageCalcul(rep + "/2024/" + page + ".VRE", "", "0");
  EcrirePageCalcul(rep + "/2024/27465-1.VRE", "REPORT=TVVI_VALEUR;#_TOTAL_TAXE", "7500");
  struct TRetablir {
    std::string Rep, Avant;
    ~TRetablir() {
      ParametrageCommun().RepEtat = Avant;
      std::filesystem::remove_all(Rep);
    }
  } retablir{rep, repAvant};
  TFormAsTVVISaisie f;
  std::vector<std::vector<std::string>> apercus;
  f.MontrerApercu = [&](TPrevisualisation& P) {
    apercus.push_back(P.NomEtats());
    ASSERT_TRUE(P.ChargerLesEtats());
    for (int d = 0; d < P.Moniteur().ListeImpressionVRE().Count(); ++d) {
      TListeComposants& composants = P.Moniteur().ListeImpressionVRE().Elements(d).IVRE->Composants();
      for (int c = 1; c <= composants.NbComposants(); ++c)
        if (auto* k = dynamic_cast<TCCalcul*>(composants.LComposant(c))) k->Calculer(true);
    }
  };
  f.Preparer();
  f.MillesimeLiasse = 2024;
  f.MajBoutons();
  ASSERT_TRUE(f.BitBtnGeneration->isEnabled());
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  ASSERT_EQ(apercus.size(), 1u);
  EXPECT_EQ(apercus[0], (std::vector<std::string>{"2746 I", "2746 II (P1)", "2746 III (P1)", "2746 IV (P1)", "2746 V"}));
  ASSERT_EQ(f.Previsualisation().ListeEtats().size(), 5u);
  EXPECT_NE(f.Previsualisation().ListeEtats()[0].find("/2024/27461-1.VRE;DB_D_REVISION;TVVI_CERFA"), std::string::npos)
      << f.Previsualisation().ListeEtats()[0];
  EXPECT_EQ(LignesRev("SELECT TVVI_TEXTE FROM TVVI_CERFA WHERE TVVI_CODE = '2024_TVVI_ANNEE'"), std::vector<std::string>{"2024"});
  EXPECT_EQ(f.LabelDeclaration->text().toStdString(), "Déclaration 2024 - Génération faite au 15/05/2024");
  EXPECT_TRUE(f.XPBitBtnApercu->isEnabled());
  EXPECT_EQ(f.GroupBoxProvision[1]->EditMonnaieTotal->Montant(), Mt(7500));
  EXPECT_TRUE(Reponses->Messages.empty());

  Reponses->Reponse = mrNo;
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Attention ! Il existe déjà une déclaration au titre de l'année 2024.\r\nEtes-vous sûr de vouloir regénérer ?"});
  EXPECT_EQ(apercus.size(), 1u);

  // The EDI payment of the generated year.
  ASSERT_TRUE(f.XPBitBtnGenerationEDI->isEnabled());
  bool paiement = false;
  f.MontrerEDIPAYE = [&](TFormEDIPAYE& E) {
    paiement = true;
    EXPECT_EQ(E.TypGen, "TVVI");
    EXPECT_EQ(E.MilEtat, 2024);
    EXPECT_EQ(E.DateDeb, "01/01/2024");
    EXPECT_EQ(E.DateFin, "31/12/2024");
    EXPECT_EQ(E.APayer, Mt(7500));
    EXPECT_EQ(E.DateGen, "15/05/2024");
  };
  QTest::mouseClick(f.XPBitBtnGenerationEDI, Qt::LeftButton);
  EXPECT_TRUE(paiement);

  // With the commitment only page I, whose regeneration keeps the identification cells only.
  Reponses->Reponse = mrYes;
  f.CheckBoxEngagement->setChecked(true);
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  ASSERT_EQ(apercus.size(), 2u);
  EXPECT_EQ(apercus[1], std::vector<std::string>{"2746 I"});
  EXPECT_EQ(LignesRev("SELECT TVVI_TEXTE FROM TVVI_CERFA WHERE TVVI_CODE = '2024_ID_CGI'"), std::vector<std::string>{"X"});
  EXPECT_TRUE(LignesRev("SELECT TVVI_CODE FROM TVVI_CERFA WHERE TVVI_CODE = '2024_TOTAL_TAXE'").empty());
}

// The entity window: an empty table starts a new entity of reference 1 and closing it empty stores nothing; after
// references 1, 2 and 5 a new one proposes 6; another's reference is refused and put back, 0 refused; a new
// entity stored only complete; the years it was declared in.
TEST_P(FenetresTVVI, EntitesInterposees) {
  if (!Ouvert()) GTEST_SKIP();
  {
    TFormGestionEntite f;
    test::QuandModal([&](QWidget*) {
      EXPECT_EQ(f.DBEditENT_REF->text().toStdString(), "1");
      EXPECT_FALSE(f.XPBitBtnRefImmeubles->isEnabled());
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.ShowModal();
    EXPECT_TRUE(LignesRequete("SELECT * FROM ENTITE", "DB_D_COMPTA").empty());
  }
  for (const auto& [code, ref] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 5}})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ENTITE (ENT_CODE, ENT_REF, ENT_RS, ENT_TITRE, ENT_NATV, ENT_CP, ENT_VILLE) "
                                              "VALUES (%d, %d, 'SCI %d', 'SCI', 'rue', '69003', 'LYON')",
                                              code, ref, ref));
  Rev("INSERT INTO TVVI_CERFA (TVVI_CODE, TVVI_VALEUR) VALUES ('2023EJ001_EJ01_REF', 2)");
  Rev("INSERT INTO TVVI_CERFA (TVVI_CODE, TVVI_VALEUR) VALUES ('2024EJ001_EJ02_REF', 2)");
  for (int i = 1; i <= 11; ++i)
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_VAL) VALUES (%d, %d, 1000)", i, i));
  TFormGestionEntite f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.DBEditENT_RS->text().toStdString(), "SCI 1");
    EXPECT_TRUE(f.XPBitBtnRefImmeubles->isEnabled());
    // "&Chercher...": the entity of the reference chosen, then back to the first.
    f.ChoisirEntite = [](std::string& Reference) {
      Reference = "5";
      return true;
    };
    QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
    EXPECT_EQ(f.DBEditENT_RS->text().toStdString(), "SCI 5");
    QTest::mouseClick(f.BitBtnPremier, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
    EXPECT_EQ(f.EditAnneeCerfa->text().toStdString(), "2023;2024");
    // Another entity's reference, then 0.
    f.DBEditENT_REF->setText("5");
    f.QuitterReference();
    EXPECT_EQ(f.DBEditENT_REF->text().toStdString(), "2");
    f.DBEditENT_REF->setText("0");
    f.QuitterReference();
    EXPECT_EQ(f.DBEditENT_REF->text().toStdString(), "0");
    f.DBEditENT_REF->setText("2");
    // "7;3;" ticks both; OK writes them in the buildings' order; an eleventh is refused.
    f.RefImmeubles = "7;3;";
    test::QuandModalDe<TFormSelectImmeubles>([&](TFormSelectImmeubles& s) {
      EXPECT_EQ(s.DBGrid->item(2, 0)->checkState(), Qt::Checked);
      EXPECT_EQ(s.DBGrid->item(6, 0)->checkState(), Qt::Checked);
      for (int r : {0, 1, 3, 4, 5, 7, 8, 9}) s.DBGrid->item(r, 0)->setCheckState(Qt::Checked);
      s.DBGrid->item(10, 0)->setCheckState(Qt::Checked);
      EXPECT_EQ(s.DBGrid->item(10, 0)->checkState(), Qt::Unchecked);
      QTest::mouseClick(s.BitBtnOk, Qt::LeftButton);
    });
    QTest::mouseClick(f.XPBitBtnRefImmeubles, Qt::LeftButton);
    EXPECT_EQ(f.EditRefImm->text().toStdString(), "1;2;3;4;5;6;7;8;9;10;");
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(f.DBEditENT_REF->text().toStdString(), "6");
    // A new entity without its name is refused on closing; completed, it is stored.
    QTest::keyClicks(f.DBEditENT_VILLE, "Paris");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.DBEditENT_RS->setText("SCI 6");
    f.Titre = "SCI";
    f.DBEditENT_NATV->setText("avenue");
    f.DBEditENT_CP->setText("75001");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Une entité avec cette référence existe déjà", "Une entité ne peut pas avoir 0 pour référence !",
                                      "La séléction maximum de 10 immeubles est atteinte !", "La raison sociale n’est pas renseignée !"}));
  EXPECT_EQ(LignesRequete("SELECT ENT_CODE, ENT_REF, ENT_RS, ENT_REF_IMM FROM ENTITE ORDER BY ENT_CODE", "DB_D_COMPTA"),
            (std::vector<std::string>{"1|1|SCI 1|", "2|2|SCI 2|1;2;3;4;5;6;7;8;9;10;", "3|5|SCI 5|", "4|6|SCI 6|"}));
}

// "&Supprimer..." on a new entity not stored yet: the base form's question, then back to the entity shown before,
// every stored one kept; on a table without entity, nothing to delete.
TEST_P(FenetresTVVI, SuppressionDUneEntiteNouvelle) {
  if (!Ouvert()) GTEST_SKIP();
  for (int ref : {1, 2})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ENTITE (ENT_CODE, ENT_REF, ENT_RS, ENT_TITRE, ENT_NATV, ENT_CP, ENT_VILLE) "
                                              "VALUES (%d, %d, 'SCI %d', 'SCI', 'rue', '69003', 'LYON')",
                                              ref, ref, ref));
  TFormGestionEntite f;
  test::QuandModal([&](QWidget*) {
    QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(f.CodeCourant(), -1);
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(f.DBEditENT_RS->text().toStdString(), "SCI 2");
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  EXPECT_EQ(LignesRequete("SELECT ENT_CODE FROM ENTITE ORDER BY ENT_CODE", "DB_D_COMPTA"), (std::vector<std::string>{"1", "2"}));

  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM ENTITE");
  Reponses->Messages.clear();
  TFormGestionEntite g;
  test::QuandModal([&](QWidget*) {
    QTest::mouseClick(g.BitBtnSupprimer, Qt::LeftButton);
    QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
  });
  g.ShowModal();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a plus d'enregistrement à supprimer !"});
}

// Enter in a field of the entity window closes it as "&Fermer" does (the entity stored), opening no chooser.
TEST_P(FenetresTVVI, EntiteEntreeFerme) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ENTITE (ENT_CODE, ENT_REF, ENT_RS, ENT_TITRE, ENT_NATV, ENT_CP, ENT_VILLE) "
                                     "VALUES (1, 1, 'SCI 1', 'SCI', 'rue', '69003', 'LYON')");
  TFormGestionEntite f;
  bool ferme = false;
  test::QuandModal([&](QWidget*) {
    ASSERT_TRUE(test::DonnerFocus(f.DBEditENT_VILLE));
    QTest::keyClicks(f.DBEditENT_VILLE, "X");
    test::TVeilleModale veille;
    QTest::keyClick(f.DBEditENT_VILLE, Qt::Key_Return);
    EXPECT_FALSE(veille.Vue());
    ferme = !f.isVisible();
    if (!ferme) f.close();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(ferme);
  EXPECT_EQ(LignesRequete("SELECT ENT_VILLE FROM ENTITE", "DB_D_COMPTA"), std::vector<std::string>{"LYONX"});
}

KEL_INSTANCIER_MAGASINS(FenetresTVVI);

}  // namespace
}  // namespace kel

// The partners' and buildings' prints on their real engines, offscreen on the file stores, each read back from its
// PDF: the partner list's variants, the shares and their distribution valued from the capital's grouping, the
// building lists, and the partners statement through its registered edition; the information of an empty print and
// no preview.
#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QImage>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/partners/EditionAssocieParts.h"
#include "yearend/partners/EditionImmeubleListe.h"
#include "yearend/partners/qt/F_EditionAsEtatAssocies.h"
#include "yearend/partners/qt/F_EditionAssocieListe.h"
#include "yearend/partners/qt/F_EditionAssocieParts.h"
#include "yearend/partners/qt/F_EditionAssocieUsufruitiersPart.h"
#include "yearend/partners/qt/F_EditionFeuillePresenceAG.h"
#include "yearend/partners/qt/F_EditionImmeubleListe.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "yearend/partners/qt/F_FeuillePresenceAG.h"
#include "yearend/partners/qt/F_Immeuble.h"
#include "yearend/partners/qt/F_GestionImmeuble.h"
#include "yearend/partners/qt/F_SaisieUsufruitier.h"
#include "yearend/partners/qt/Apercu2072.h"
#include "yearend/partners/qt/F_Saisie2072Adr.h"
#include "yearend/partners/Saisie2072Adr.h"
#include "yearend/partners/PagesApercu2072.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/partners/FeuillePresenceAG.h"

namespace kel {
namespace {

class EditionsAssociesQt : public TPlaquetteTest {
protected:
  EditionsAssociesQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    Sql("INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('M', 'M', 'Monsieur')", "DB_C_PLAQVR");
  }
  ~EditionsAssociesQt() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // The report's pages as text, each run of blanks as one.
  static std::string Texte(TQuickRep& Rapport) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("eass" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    std::string t;
    for (const std::string& p : test::PagesMotsPDF(pdf)) t += p;
    std::filesystem::remove(pdf);
    return t;
  }
  // The report's page size and its words where they print.
  static std::pair<test::TInfosPDF, std::vector<test::TMotPDF>> Disposition(TQuickRep& Rapport) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("eassb" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    auto r = std::make_pair(test::InfosPDF(pdf), test::MotsPDF(pdf));
    std::filesystem::remove(pdf);
    return r;
  }
  static const test::TMotPDF* Mot(const std::vector<test::TMotPDF>& Mots, const std::string& Texte) {
    for (const test::TMotPDF& m : Mots)
      if (m.Texte == Texte) return &m;
    return nullptr;
  }
  static bool Contient(const std::string& Texte, const std::string& Morceau) { return Texte.find(Morceau) != std::string::npos; }
  static int Previsualisations() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
      if (dynamic_cast<TFormPrevisuGen*>(w) && w->isVisible()) ++n;
    return n;
  }
  // The capital at the end of the exercise (its grouping) and the number of shares stored for the revision date.
  void Capital(const char* Montant, int Parts) {
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = 'CAPITAL_SOCIAL'");
    Regroupement("CAPITAL_SOCIAL", Montant);
    Sql("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SNBACTIONS'");
    ExtraComptable("SNBACTIONS", 0, "", std::to_string(Parts));
  }
  static void Associe(int32_t Code, const char* Nom, double Parts, const char* Autres = "", const char* Valeurs = "") {
    Sql(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_MORALE, ASS_RS, ASS_PRENOM, ASS_TITRE, ASS_NBPART, ASS_NON_ASSOCIE%s) VALUES (%d, FALSE, "
               "'%s', 'P%d', 'M', %.2f, FALSE%s)",
               Autres, Code, Nom, Code, Parts, Valeurs));
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// The layouts of the 2072 pages in a statements folder of the test, for the current year and the year before (the
// form year is the newest holding "2050-1"); the folder of the installation put back afterwards.
class Apercus2072 : public EditionsAssociesQt {
protected:
  Apercus2072() {
    if (!Ouvert()) return;
    FRepEtat = ParametrageCommun().RepEtat;
    ParametrageCommun().RepEtat = Chemin("etats");
    int m = 0, j = 0;
    DecodeDate(Now(), Annee, m, j);
    for (int a : {Annee - 1, Annee}) {
      const std::string d = Chemin("etats") + "/" + std::to_string(a);
      std::filesystem::create_directories(d);
      std::ofstream(d + "/2050-1.vre") << "x";
      EcrireFond(d + "/2072-page.VRE", {"Page 2072"}, {}, {"N;LOYER_IMM"});
    }
  }
  ~Apercus2072() override {
    if (Ouvert()) ParametrageCommun().RepEtat = FRepEtat;
  }
  static void Etat(const char* Code, const char* Libelle) {
    Sql(Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES ('%s', '%s', '2072-page.VRE', FALSE)", Code, Libelle),
        "DB_C_PLAQVR");
    RafraichirPlaquette();
  }
  int Annee = 0;

private:
  std::string FRepEtat;
};

TEST_P(EditionsAssociesQt, ListeDesAssocies) {
  ASSERT_TRUE(Ouvert());
  TFormEditionAssocieListe f;
  EXPECT_FALSE(f.AfficherFeuille(true));
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Aucun associé à éditer !"}));
  EXPECT_EQ(Previsualisations(), 0);
  Associe(1, "Durand", 10, ", ASS_NUMV, ASS_NATV, ASS_CP, ASS_BUR, ASS_PAYS, ASS_SPI", ", 0, 'rue Haute', '75001', 'Paris', 'ZZ', '1234567890123'");
  Associe(2, "Martin", 0, ", ASS_NUMV, ASS_NATV", ", 12, 'av. X'");
  Associe(3, "Absent", 4, ", ASS_NON_ASSOCIE", ", TRUE");
  Sql("UPDATE ASSOCIE SET ASS_NON_ASSOCIE = TRUE WHERE ASS_CODE = 3");
  ASSERT_TRUE(f.AfficherFeuille(true));
  EXPECT_EQ(Previsualisations(), 1);
  std::string t = Texte(f.Rapport());
  EXPECT_TRUE(Contient(t, "Liste des associés")) << t;
  EXPECT_TRUE(Contient(t, "AVEC les associés sans parts")) << t;
  EXPECT_TRUE(Contient(t, "Personne physique")) << t;
  EXPECT_TRUE(Contient(t, "Nom, prénom Durand P1")) << t;
  EXPECT_TRUE(Contient(t, "\nrue Haute")) << t;  // number 0: the street alone
  EXPECT_TRUE(Contient(t, "ZZ : Le code pays n'existe pas !")) << t;
  EXPECT_TRUE(Contient(t, "NIF/SPI 1234567890123")) << t;
  EXPECT_TRUE(Contient(t, "Nom, prénom Martin P2")) << t;
  EXPECT_TRUE(Contient(t, "12 av. X")) << t;
  EXPECT_FALSE(Contient(t, "Absent")) << t;
  EXPECT_FALSE(Contient(t, "Personne morale")) << t;
  ASSERT_TRUE(f.AfficherFeuille(false));
  t = Texte(f.Rapport());
  EXPECT_TRUE(Contient(t, "SANS les associés sans parts")) << t;
  EXPECT_TRUE(Contient(t, "Durand")) << t;
  EXPECT_FALSE(Contient(t, "Martin")) << t;
}

// 100 shares of Alpha, 30 and 20 of them in usufruct; 60 of Beta, 20 in usufruct of Alpha's first usufructuary and
// 10 of the partner Gamma; a capital of 3,000 for 200 shares: 15 a share.
TEST_P(EditionsAssociesQt, PartsEtRepartitionValoriseesAuNominal) {
  ASSERT_TRUE(Ouvert());
  TFormEditionAssocieParts parts;
  TFormEditionAssocieUsufruitiersPart repartition;
  EXPECT_FALSE(parts.AfficherFeuille());
  EXPECT_FALSE(repartition.AfficherFeuille());
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{MsgAucuneDonneeSelection, MsgAucuneDonneeSelection}));
  EXPECT_EQ(Previsualisations(), 0);
  Associe(1, "Alpha", 100);
  Associe(2, "Beta", 60);
  Associe(3, "Gamma", 40);
  const auto usufruit = [](int Code, int NuPro, int Orig, int Ass, const char* Nom, int N) {
    Sql(Format("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_MORALE, USU_NOM, USU_PRENOM, USU_NBPART) "
               "VALUES (%d, %d, %d, %d, FALSE, '%s', '%s', %d)",
               Code, NuPro, Orig, Ass, Nom, *Nom ? "J" : "", N));
  };
  usufruit(10, 1, 0, 0, "Usu", 30);
  usufruit(11, 1, 0, 0, "Autre", 20);
  usufruit(12, 2, 10, 0, "", 20);
  usufruit(13, 2, 0, 3, "", 10);
  Capital("3000", 200);
  Reponses->Messages.clear();
  ASSERT_TRUE(parts.AfficherFeuille());
  EXPECT_EQ(parts.ValeurCapitalNominal(), Currency::DepuisEntier(15));
  EXPECT_TRUE(Reponses->Messages.empty());  // 200 shares on both sides
  std::string t = Texte(parts.Rapport());
  EXPECT_TRUE(Contient(t, "Parts du capital des Associés et des Usufruitiers")) << t;
  EXPECT_TRUE(Contient(t, "Associé Monsieur Alpha P1 100 50,00 50,00 50,00 0,00 1 500,00 750,00 750,00 0,00")) << t;
  EXPECT_TRUE(Contient(t, "Usufruitier Autre J 20 10,00 0,00 0,00 20,00 300,00 0,00 0,00 300,00")) << t;
  EXPECT_TRUE(Contient(t, "Usufruitier Monsieur Gamma P3 10 5,00 0,00 0,00 10,00 150,00")) << t;
  EXPECT_TRUE(Contient(t, "Total des associés 200,00 100,00 120,00 80,00 80,00 3 000,00 1 800,00 1 200,00 1 200,00")) << t;
  const test::TInfosPDF infos = Disposition(parts.Rapport()).first;
  EXPECT_EQ(infos.Pages, 1);
  EXPECT_GT(infos.Largeur, infos.Hauteur);  // landscape
  ASSERT_TRUE(repartition.AfficherFeuille());
  t = Texte(repartition.Rapport());
  EXPECT_TRUE(Contient(t, "Répartition des parts des Associés et des Usufruitiers")) << t;
  EXPECT_TRUE(Contient(t, "Associé Monsieur Gamma P3 40,00 20,00 40,00 0,00 10,00 600,00 600,00 0,00 150,00")) << t;
  EXPECT_TRUE(Contient(t, "Usufruitier Usu J 0,00 0,00 50,00 0,00 0,00 0,00 750,00")) << t;  // one line for both bare owners
  // Printed twice: the totals start again from zero.
  Texte(repartition.Rapport());
  t = Texte(repartition.Rapport());
  EXPECT_TRUE(Contient(t, "Totalisation 200,00 100,00 120,00 80,00 80,00 3 000,00 1 800,00 1 200,00 1 200,00")) << t;
  // The shares of the capital differ: the information, then the print; no share in the capital: amounts 0.
  Capital("3000", 0);
  Reponses->Messages.clear();
  ASSERT_TRUE(parts.AfficherFeuille());
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{MsgPartsAssociesDifferentesCapital}));
  EXPECT_EQ(parts.ValeurCapitalNominal(), Currency());
  t = Texte(parts.Rapport());
  EXPECT_TRUE(Contient(t, "Associé Monsieur Alpha P1 100 50,00 50,00 50,00 0,00 0,00 0,00 0,00 0,00")) << t;
}

TEST_P(EditionsAssociesQt, ListesDesImmeubles) {
  ASSERT_TRUE(Ouvert());
  TFormEditionImmeubleListe liste;
  TFormEditionImmeubleEntites entites;
  EXPECT_FALSE(liste.AfficherFeuille());
  EXPECT_FALSE(entites.AfficherFeuille());
  EXPECT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Previsualisations(), 0);
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CP, IMM_BUR, IMM_ANN_ACQ) VALUES (1, 7, 0, 'rue Y', '69000', 'Lyon', 2010)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV) VALUES (2, 8, 4, 'quai Z')");
  ASSERT_TRUE(liste.AfficherFeuille());
  std::string t = Texte(liste.Rapport());
  EXPECT_TRUE(Contient(t, "Liste des immeubles")) << t;
  EXPECT_TRUE(Contient(t, "7 rue Y 69000 Lyon")) << t;
  EXPECT_TRUE(Contient(t, "2010")) << t;
  EXPECT_TRUE(Contient(t, "8 4 quai Z")) << t;
  // No link yet: nothing for the second print.
  Reponses->Messages.clear();
  EXPECT_FALSE(entites.AfficherFeuille());
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{MsgAucuneDonneeSelection}));
  Associe(1, "Alpha", 10);
  Sql("INSERT INTO TIERS_JG (TJG_CODE, TJG_RS, TJG_PRENOM) VALUES (5, 'Tiers', 'Tom')");
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (LIE_CODE, IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES ('1', 1, 'A', '1')");
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (LIE_CODE, IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES ('2', 1, 'T', '5')");
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (LIE_CODE, IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES ('3', 2, 'A', '99')");
  ASSERT_TRUE(entites.AfficherFeuille());
  t = Texte(entites.Rapport());
  EXPECT_TRUE(Contient(t, "Liste des immeubles en jouissance gratuite")) << t;
  // Two beneficiaries: the rank and address once, then a line each; a deleted partner: its nature alone.
  size_t n = 0;
  for (size_t p = t.find("7 rue Y 69000 Lyon"); p != std::string::npos; p = t.find("7 rue Y 69000 Lyon", p + 1)) ++n;
  EXPECT_EQ(n, 1u) << t;
  EXPECT_TRUE(Contient(t, "Associé Alpha P1")) << t;
  EXPECT_TRUE(Contient(t, "Tiers Tiers Tom")) << t;
  EXPECT_TRUE(Contient(t, "8 4 quai Z\nAssocié\n")) << t;
  // Both from the buildings window's "Editions...".
  TFormImmeuble fenetre;
  test::QuandModalDe<TFormImmeuble>([](TFormImmeuble& w) {
    EXPECT_TRUE(w.BitBtnEditions->isEnabled());
    w.ActionListeImmeubles->trigger();
    w.ActionListeJouissance->trigger();
    ASSERT_NE(w.EditionListe(), nullptr);
    ASSERT_NE(w.EditionEntites(), nullptr);
    EXPECT_TRUE(w.EditionListe()->Previsualise());
    EXPECT_TRUE(w.EditionEntites()->Previsualise());
    EXPECT_TRUE(Contient(Texte(w.EditionEntites()->Rapport()), "Tiers Tiers Tom"));
    w.close();
  });
  fenetre.AfficherFeuille();
}

TEST_P(EditionsAssociesQt, EtatDesAssociesParSonEditionEnregistree) {
  ASSERT_TRUE(Ouvert());
  EnregistrerEditionsAssocies();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsEtatAssocie");
  ASSERT_NE(e, nullptr);
  // No partner: no page.
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);
  e->Liberer();
  Capital("10000", 100);
  Associe(1, "Durand", 60, ", ASS_NUMV, ASS_NATV, ASS_CP, ASS_BUR", ", 0, 'rue A', '75001', 'Paris'");
  Associe(2, "Martin", 40);
  e->Preparer();
  auto* etat = dynamic_cast<TIQRAsEtatAssocie*>(e.get());
  ASSERT_NE(etat, nullptr);
  std::string t = Texte(etat->Edition()->Rapport());
  EXPECT_TRUE(Contient(t, "Liste des associés / actionnaires")) << t;
  EXPECT_TRUE(Contient(t, "Nombre de parts")) << t;
  EXPECT_TRUE(Contient(t, "Durand P1 rue A 60,00 6 000,00 60,00\n75001 Paris")) << t;
  EXPECT_TRUE(Contient(t, "Martin P2 40,00 4 000,00 40,00")) << t;
  EXPECT_TRUE(Contient(t, "Total fin exercice (Capital social) 100,00 10 000,00 100,00")) << t;
  EXPECT_FALSE(Contient(t, "Ecart")) << t;  // no gap: one line of totals
  EXPECT_FALSE(Contient(t, "Total des associés")) << t;
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  e->Liberer();
  // 90 shares against 100, in a company with shares: the gaps printed, the shares header of the shares.
  Sql("UPDATE ASSOCIE SET ASS_NBPART = 30 WHERE ASS_CODE = 2");
  Sql(Format("UPDATE DOSSIER SET STA_CODE = '1222' WHERE DOS_CODE = '%s'", CodeDossierEnCours().c_str()), "DB_C_COMMUN");
  e->Preparer();
  t = Texte(etat->Edition()->Rapport());
  EXPECT_TRUE(Contient(t, "Nb d'actions")) << t;
  EXPECT_TRUE(Contient(t, "Total des associés 90,00 9 000,00 90,00")) << t;
  EXPECT_TRUE(Contient(t, "Ecart 10,00 1 000,00")) << t;
  // A capital of 0: no amounts.
  Capital("0", 100);
  t = Texte(etat->Edition()->Rapport());
  EXPECT_TRUE(Contient(t, "Martin P2 30,00 30,00")) << t;
  e->Liberer();
  // A revision date in no known exercise: the print stops with its error rather than totals of 0.
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  const TDateTime revision = DateRevision();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(1990, 1, 1));
  p.Post();
  EXPECT_THROW(e->Preparer(), EGestion);
  e->Liberer();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(revision);
  p.Post();
}

TEST_P(EditionsAssociesQt, FeuilleDePresence) {
  ASSERT_TRUE(Ouvert());
  TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
  {
    // No partner: the empty grid, and nothing to print; the empty foot text replaced by the default one.
    TFormFeuillePresenceAG f;
    ASSERT_TRUE(f.AfficherFeuille());
    f.show();
    EXPECT_EQ(f.GrillePresence->model()->rowCount(), 0);
    EXPECT_EQ(parametres.FieldByName("PAR_FP_TEXTE").AsString(), std::string(TexteDefautFeuillePresence));
    QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{MsgAucunAssociePresence}));
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Aucun enregistrement à supprimer !");
    f.close();
  }
  Associe(1, "Durand", 60, ", ASS_NUMV, ASS_NATV", ", 0, 'rue A'");
  Associe(2, "Martin", 30);
  Associe(3, "Petit", 10);
  Sql(Format("UPDATE DOSSIER SET STA_CODE = '12225' WHERE DOS_CODE = '%s'", CodeDossierEnCours().c_str()), "DB_C_COMMUN");
  TFormFeuillePresenceAG f;
  ASSERT_TRUE(f.AfficherFeuille());
  f.show();
  EXPECT_EQ(f.LabelTitreActionnaires->text(), QString::fromUtf8("Total associés"));  // "12225": the wording of shares
  EXPECT_EQ(f.GrillePresence->model()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Nb parts détenues"));
  // A fourth line added: four lines, four mandates, all black.
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(f.LabelTotalActionnaires->text(), "4");
  EXPECT_EQ(f.LabelTotalMandats->text(), "4");
  EXPECT_FALSE(f.LabelTotalMandats->styleSheet().contains("red"));
  // The counts take digits only.
  f.EditPouvoirs->setFocus();
  f.EditPouvoirs->selectAll();
  QTest::keyClicks(f.EditPouvoirs, "3x");
  EXPECT_EQ(f.EditPouvoirs->text(), "3");
  f.EditFormulaires->clear();
  f.EditPouvoirs->setFocus();
  // A mandate set to 2: both totals red.
  TKELTable& t = f.TablePresence();
  t.First();
  t.Edit();
  t.FieldByName("PRE_NBMANDAT").SetAsInteger(2);
  t.Post();
  EXPECT_EQ(f.LabelTotalMandats->text(), "5");
  EXPECT_TRUE(f.LabelTotalActionnaires->styleSheet().contains("red"));
  EXPECT_TRUE(f.LabelTotalMandats->styleSheet().contains("red"));
  EXPECT_FALSE(f.LabelTotalDetenues->styleSheet().contains("red"));
  // No decision date: no print.
  Reponses->Messages.clear();
  QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{MsgAucuneDateDecision}));
  EXPECT_EQ(f.Edition(), nullptr);
  Sql("INSERT INTO DIVIDENDE (DIV_CODE, DIV_NBPART) VALUES (1, 100)");
  f.EditDateDecision->setText("30/06/2025");
  QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
  ASSERT_NE(f.Edition(), nullptr);
  EXPECT_EQ(f.EditFormulaires->text(), "0");  // an emptied count is 0
  EXPECT_EQ(LireDateDecisionPresence(), EncodeDate(2025, 6, 30));
  const std::string texte = Texte(f.Edition()->Rapport());
  EXPECT_TRUE(Contient(texte, "Assemblée générale ordinaire du 30/06/2025")) << texte;
  EXPECT_TRUE(Contient(texte, "Nb de parts")) << texte;
  EXPECT_TRUE(Contient(texte, "1 Durand P1 60,00 2 60,00\nrue A")) << texte;
  EXPECT_TRUE(Contient(texte, "Totaux 100,00 5 100,00")) << texte;
  // The street line right under the name (16 pixels, 12 points); the added line's empty name and address take no room.
  {
    const auto [infos, mots] = Disposition(f.Edition()->Rapport());
    EXPECT_LT(infos.Largeur, infos.Hauteur);
    const test::TMotPDF *nom = Mot(mots, "Durand"), *rue = Mot(mots, "rue");
    ASSERT_TRUE(nom && rue);
    EXPECT_NEAR(rue->Y0 - nom->Y0, 12, 1.5);
  }
  // The foot text wraps: read as one line.
  std::string pied = texte;
  std::replace(pied.begin(), pied.end(), '\n', ' ');
  EXPECT_TRUE(Contient(pied, "annexés trois pouvoir(s) et aucun formulaire(s) de vote par correspondance, arrêtée à cinq actionnaires "
                             "présents ou représentés, possédant ensemble cent parts ou actions.")) << texte;
  // "Par défaut" answered Yes puts the default text back over a typed one.
  f.Onglets->setCurrentWidget(f.PageTexte);
  EXPECT_EQ(f.BarrePied->RichEditValide(), f.RichEditPied);
  f.RichEditPied->setPlainText("Autre texte [NbActionnaires]");
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BitBtnDefaut, Qt::LeftButton);
  EXPECT_EQ(f.RichEditPied->toPlainText(), "Autre texte [NbActionnaires]");
  Reponses->Reponses = {mrYes};
  QTest::mouseClick(f.BitBtnDefaut, Qt::LeftButton);
  EXPECT_TRUE(f.RichEditPied->toPlainText().startsWith(QString::fromUtf8("Certifiée sincère")));
  // A company with shares: the shares headers of actions.
  Sql(Format("UPDATE DOSSIER SET STA_CODE = '1222' WHERE DOS_CODE = '%s'", CodeDossierEnCours().c_str()), "DB_C_COMMUN");
  EXPECT_TRUE(Contient(Texte(f.Edition()->Rapport()), "Nb Actions"));
  // A foot text over the stored size: closing asks; No keeps the window, Yes closes without writing it.
  const std::string stocke = parametres.FieldByName("PAR_FP_TEXTE").AsString();
  QString texteLong;
  for (int i = 0; i < 10000; ++i) texteLong += QString(99, 'a') + '\n';
  f.RichEditPied->setPlainText(texteLong + 'a');
  Reponses->Reponses = {mrNo};
  EXPECT_FALSE(f.close());
  EXPECT_EQ(Reponses->Messages.back(), MsgTexteTropLongPresence);
  Reponses->Reponses = {mrYes};
  EXPECT_TRUE(f.close());
  EXPECT_EQ(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_FP_TEXTE").AsString(), stocke);
}

// The shares typed in the grid with the decimal point key: the point types the comma.
// A refused store of the foot text is told and leaves the shared settings row as stored: the next store of the
// row by another feature does not carry the text along.
TEST_P(EditionsAssociesQt, FeuilleDePresenceTexteDePiedRefuse) {
  ASSERT_TRUE(Ouvert());
  TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
  TFormFeuillePresenceAG f;
  ASSERT_TRUE(f.AfficherFeuille());
  f.show();
  const std::string stocke = parametres.FieldByName("PAR_FP_TEXTE").AsString();
  f.RichEditPied->setPlainText("Texte refusé");
  const TMemTable::TDataSetNotifyEvent avant = parametres.BeforePost;
  parametres.BeforePost = [](TMemTable&) { throw Exception("Enregistrement verrouillé"); };
  Reponses->Messages.clear();
  QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
  parametres.BeforePost = avant;
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_TRUE(Contient(Reponses->Messages.back(), "Enregistrement verrouillé")) << Reponses->Messages.back();
  EXPECT_EQ(parametres.State(), dsBrowse);
  parametres.Edit();
  parametres.Post();
  parametres.Refresh();
  EXPECT_EQ(parametres.FieldByName("PAR_FP_TEXTE").AsString(), stocke);
}

TEST_P(EditionsAssociesQt, FeuilleDePresencePointDecimal) {
  ASSERT_TRUE(Ouvert());
  Associe(1, "Durand", 60);
  TFormFeuillePresenceAG f;
  ASSERT_TRUE(f.AfficherFeuille());
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.GrillePresence->setFocus();
  f.GrillePresence->setCurrentIndex(f.GrillePresence->model()->index(0, 6));
  QTest::keyClick(f.GrillePresence, Qt::Key_1);
  QWidget* editeur = QApplication::focusWidget();
  ASSERT_NE(editeur, f.GrillePresence);
  QTest::keyClicks(editeur, ".5");
  QTest::keyClick(editeur, Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid commits an editor's Enter on its next turn
  TKELTable& t = f.TablePresence();
  if (t.State() == dsEdit) t.Post();
  t.First();
  EXPECT_DOUBLE_EQ(t.FieldByName("PRE_NBACTION_REPRESENTE").AsFloat(), 1.5);
}

// The foot text formatted by its bar: numbered lines, a bulleted one two levels in, a red line in 20 points. The
// print keeps the marks, the indent and the colour (its words and its pixels read back); the stored RTF carries
// them, and a window opened again shows them.
TEST_P(EditionsAssociesQt, FeuilleDePresenceTexteDePiedMisEnForme) {
  ASSERT_TRUE(Ouvert());
  Associe(1, "Durand", 60);
  Sql("INSERT INTO DIVIDENDE (DIV_CODE, DIV_NBPART) VALUES (1, 100)");
  const auto couleur = TBoutonCouleur::DialogueCouleur;
  const auto taille = TBoutonTaille::DialogueTaille;
  TBoutonCouleur::DialogueCouleur = [](QWidget*, QColor& c) {
    c = QColor(255, 0, 0);
    return true;
  };
  TBoutonTaille::DialogueTaille = [](QWidget*, int& t) {
    t = 20;
    return true;
  };
  auto bouton = [](QWidget& f, const char* nom) {
    auto* b = f.findChild<TBoutonMiseEnPage*>(nom);
    EXPECT_NE(b, nullptr) << nom;
    return b;
  };
  // The blocks First to Last selected.
  auto selectionner = [](QTextEdit* e, int Premier, int Dernier) {
    QTextCursor c(e->document()->findBlockByNumber(Premier));
    const QTextBlock fin = e->document()->findBlockByNumber(Dernier);
    c.setPosition(fin.position() + fin.length() - 1, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
  };
  std::string pdf;
  {
    TFormFeuillePresenceAG f;
    ASSERT_TRUE(f.AfficherFeuille());
    f.show();
    f.Onglets->setCurrentWidget(f.PageTexte);
    f.EditPouvoirs->setText("2");
    f.EditDateDecision->setText("30/06/2025");
    f.RichEditPied->setPlainText("Premier point [NbPouvoirs]\nSecond point\nUne puce\nTexte rouge");
    selectionner(f.RichEditPied, 0, 1);
    QTest::mouseClick(bouton(f, "BitBtnNumeros"), Qt::LeftButton);
    selectionner(f.RichEditPied, 2, 2);
    QTest::mouseClick(bouton(f, "BitBtnNumeros"), Qt::LeftButton);
    // Bullets over a numbered line: it leaves the numbering for a list of bullets.
    QTest::mouseClick(bouton(f, "BitBtnPuces"), Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(bouton(f, "BitBtnRetraitPlus"), Qt::LeftButton);
    QTest::mouseClick(bouton(f, "BitBtnRetraitMoins"), Qt::LeftButton);
    EXPECT_TRUE(bouton(f, "BitBtnPuces")->isChecked());
    EXPECT_FALSE(bouton(f, "BitBtnNumeros")->isChecked());
    selectionner(f.RichEditPied, 3, 3);
    QTest::mouseClick(bouton(f, "BitBtnCouleur"), Qt::LeftButton);
    QTest::mouseClick(bouton(f, "BitBtnTaille"), Qt::LeftButton);
    EXPECT_FALSE(bouton(f, "BitBtnPuces")->isChecked());
    selectionner(f.RichEditPied, 0, 0);
    EXPECT_TRUE(bouton(f, "BitBtnNumeros")->isChecked());
    // One level less than none stays at the margin.
    QTest::mouseClick(bouton(f, "BitBtnRetraitMoins"), Qt::LeftButton);
    EXPECT_EQ(f.RichEditPied->document()->findBlockByNumber(0).blockFormat().leftMargin(), 0);

    QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
    ASSERT_NE(f.Edition(), nullptr);
    const std::string rtf = DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_FP_TEXTE").AsString();
    EXPECT_TRUE(Contient(rtf, "{\\colortbl;\\red255\\green0\\blue0;}")) << rtf;
    EXPECT_TRUE(Contient(rtf, "\\cf1")) << rtf;
    EXPECT_TRUE(Contient(rtf, "\\fs40")) << rtf;
    EXPECT_TRUE(Contient(rtf, "\\li720")) << rtf;
    EXPECT_TRUE(Contient(rtf, "{\\pntext 2.\\tab}")) << rtf;
    EXPECT_TRUE(Contient(rtf, "\\pnlvlblt")) << rtf;

    pdf = (std::filesystem::temp_directory_path() / ("eassp" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(f.Edition()->Rapport(), pdf);
    f.close();
  }
  TBoutonCouleur::DialogueCouleur = couleur;
  TBoutonTaille::DialogueTaille = taille;
  std::string texte;
  for (const std::string& p : test::PagesMotsPDF(pdf)) texte += p;
  EXPECT_TRUE(Contient(texte, "1. Premier point deux\n2. Second point\n\u2022 Une puce\nTexte rouge")) << texte;
  const auto mots = test::MotsPDF(pdf);
  const test::TMotPDF *premier = Mot(mots, "Premier"), *une = Mot(mots, "Une"), *rouge = Mot(mots, "rouge"),
                      *second = Mot(mots, "Second");
  ASSERT_TRUE(premier && une && rouge && second);
  // The list lines' text right of the marks; the bullet's two levels (720 twips: 36 points) further in.
  EXPECT_NEAR(une->X0 - premier->X0, 36, 1.5);
  EXPECT_NEAR(second->X0, premier->X0, 0.5);
  EXPECT_GT(rouge->Y1 - rouge->Y0, 1.5 * (second->Y1 - second->Y0));
  // Red pixels where the red line prints, none elsewhere on the page.
  const std::string image = pdf + "-img";
  ASSERT_EQ(std::system(("pdftoppm -r 50 -singlefile '" + pdf + "' '" + image + "'").c_str()), 0);
  const QImage page(QString::fromStdString(image + ".ppm"));
  ASSERT_FALSE(page.isNull());
  int rouges = 0, rougesHors = 0;
  const double echelle = 50.0 / 72;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb c = page.pixel(x, y);
      if (qRed(c) < 180 || qGreen(c) > 100 || qBlue(c) > 100) continue;
      const bool dedans = y >= (rouge->Y0 - 2) * echelle && y <= (rouge->Y1 + 2) * echelle;
      (dedans ? rouges : rougesHors) += 1;
    }
  EXPECT_GT(rouges, 20);
  EXPECT_EQ(rougesHors, 0);
  std::filesystem::remove(pdf);
  std::filesystem::remove(image + ".ppm");

  // Opened again: the stored text shows its lists, its indent and its colour.
  TFormFeuillePresenceAG g;
  ASSERT_TRUE(g.AfficherFeuille());
  g.show();
  const QTextDocument& d = *g.RichEditPied->document();
  ASSERT_EQ(d.blockCount(), 4);
  ASSERT_NE(d.findBlockByNumber(0).textList(), nullptr);
  EXPECT_EQ(d.findBlockByNumber(0).textList(), d.findBlockByNumber(1).textList());
  EXPECT_EQ(d.findBlockByNumber(0).textList()->format().style(), QTextListFormat::ListDecimal);
  ASSERT_NE(d.findBlockByNumber(2).textList(), nullptr);
  EXPECT_EQ(d.findBlockByNumber(2).textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(d.findBlockByNumber(2).blockFormat().leftMargin(), 48);
  EXPECT_EQ(d.findBlockByNumber(3).textList(), nullptr);
  QTextCursor c(d.findBlockByNumber(3));
  c.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(c.charFormat().fontPointSize(), 20);
  g.close();
}

// The 2072 address steps run by a page button's "@EXECUTER": the professional addresses of page 2 typed on an
// empty page; the usufruct holder of page 12 with its SIREN stored too long, a box and the birth date emptied, a
// 31st of February refused, then deleted; a parameter that is no page number stops before any form.
TEST_P(EditionsAssociesQt, SaisiesDesAdresses2072) {
  ASSERT_TRUE(Ouvert());
  EnregistrerSaisies2072Adr();
  TModificationFDP fdp;
  const auto lignes = [] { return LignesRequete("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE"); };
  test::QuandModalDe<TFormSaisie2072AdrAN8>([](TFormSaisie2072AdrAN8& f) {
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Saisie professionnel n° 002"));
    EXPECT_FALSE(f.BitBtnSupprimer->isEnabled());
    EXPECT_TRUE(f.Boite("EditPaysCompt")->isReadOnly());
    const auto* cadre = f.findChild<QGroupBox*>("GroupeCadre");
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->title(), "Adresses professionnelles");
    QTest::keyClicks(f.Boite("EditNomCompt"), "  Cabinet X ");
    QTest::keyClicks(f.Boite("EditCPCompt"), "750012");  // five characters at most
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  ExecuterActionChamp(fdp, "@EXECUTER(TSaisie2072Adr[°002])", 2025, 0);
  using V = std::vector<std::string>;
  EXPECT_EQ(lignes(), (V{"72CA81°002COMPCP|0|75001|", "72CA81°002COMPNOM|0|Cabinet X|"}));

  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA21°012UNOM', 0, 'Durand')");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA21°012USIR', 0, '12345678901')");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA21°012UFJ', 0, ' SARL ')");
  const std::string prenomLong(35, 'L');
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('72CA21°012UPRE', 0, '" + prenomLong + "')");
  Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('72CA21°012UNAIDT', 0, '', %d)",
             static_cast<int>(EncodeDate(1980, 1, 2))));
  test::QuandModalDe<TFormSaisie2072AdrAN5>([this](TFormSaisie2072AdrAN5& f) {
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Détenteur de l'usufruit - Associé n° 012"));
    EXPECT_EQ(f.NumPage, 12);
    EXPECT_TRUE(f.BitBtnSupprimer->isEnabled());
    EXPECT_EQ(f.Boite("EditNumSiren")->text(), "123456789");
    EXPECT_EQ(f.Boite("EditNomDetenteur")->text(), "Durand");
    EXPECT_EQ(f.MaskEditDateNaissance->text(), "02/01/1980");
    f.MaskEditDateNaissance->setText("31/02/1980");
    EXPECT_FALSE(f.ControlerDateNaissance());
    EXPECT_EQ(Reponses->Messages.back(), "Date invalide !");
    f.Boite("EditNomDetenteur")->clear();
    f.MaskEditDateNaissance->clear();
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  ExecuterActionChamp(fdp, "@EXECUTER(TSaisie2072AdrAN5[°012])", 2025, 0);
  // The emptied name keeps its row, the emptied date loses its own; the SIREN, shown cut to its nine figures, is
  // stored so; the title stored with spaces around it is stored trimmed, the first name longer than its box kept.
  EXPECT_EQ(lignes(), (V{"72CA21°012UFJ|0|SARL|", "72CA21°012UNOM|0||", "72CA21°012UPRE|0|" + prenomLong + "|",
                         "72CA21°012USIR|0|123456789|", "72CA81°002COMPCP|0|75001|", "72CA81°002COMPNOM|0|Cabinet X|"}));
  // "&Annuler" writes nothing; "&Supprimer" answered Yes deletes the page's rows, the other page's stay.
  test::QuandModalDe<TFormSaisie2072AdrAN5>([](TFormSaisie2072AdrAN5& f) {
    f.Boite("EditPrenom")->setText("Autre");
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  ExecuterActionChamp(fdp, "@EXECUTER(TSaisie2072AdrAN5[012])", 2025, 0);
  EXPECT_EQ(lignes().size(), 6u);
  Reponses->Reponses = {mrYes};
  test::QuandModalDe<TFormSaisie2072AdrAN5>([](TFormSaisie2072AdrAN5& f) { QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton); });
  ExecuterActionChamp(fdp, "@EXECUTER(TSaisie2072AdrAN5[°012])", 2025, 0);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer le détenteur de l'usufruit ?");
  EXPECT_EQ(lignes(), (V{"72CA81°002COMPCP|0|75001|", "72CA81°002COMPNOM|0|Cabinet X|"}));
  EXPECT_THROW(ExecuterActionChamp(fdp, "@EXECUTER(TSaisie2072Adr[°page])", 2025, 0), EConvertError);
  EXPECT_EQ(lignes().size(), 2u);
}

// The usufruct holder typed by the keyboard: its title chosen from the list of legal forms, headed "Titre"; a 31st
// of February left by Tab refused with the focus back on the date; a right date then stored as its serial number.
TEST_P(EditionsAssociesQt, DetenteurUsufruitAuClavier) {
  ASSERT_TRUE(Ouvert());
  EnregistrerSaisies2072Adr();
  TModificationFDP fdp;
  std::string titreColonne;
  bool focusRendu = false;
  test::QuandModalDe<TFormSaisie2072AdrAN5>([&](TFormSaisie2072AdrAN5& f) {
    EXPECT_FALSE(f.BitBtnSupprimer->isEnabled());
    test::QuandModalDe<TFormChoixEnreg>([&titreColonne](TFormChoixEnreg& ch) {
      const QAbstractItemModel& m = *ch.DBGrid->model();
      for (int k = 0; k < m.columnCount(); ++k)
        if (m.headerData(k, Qt::Horizontal).toString() != "Code") titreColonne = m.headerData(k, Qt::Horizontal).toString().toStdString();
      EXPECT_TRUE(ch.DataSetGrille()->Locate("EDI_CODE", {Variant(std::string("M"))}, {}));
      QTest::mouseClick(ch.BitBtnOK, Qt::LeftButton);
    });
    auto* bouton = f.findChild<QPushButton*>("BtnEditTitre");
    ASSERT_NE(bouton, nullptr);
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(f.Boite("EditTitre")->text(), "Monsieur");
    QTest::keyClicks(f.Boite("EditNomDetenteur"), "Durand");
    ASSERT_TRUE(test::DonnerFocus(f.MaskEditDateNaissance));
    f.MaskEditDateNaissance->home(false);
    QTest::keyClicks(f.MaskEditDateNaissance, "31021980");
    const size_t avant = Reponses->Messages.size();
    QTest::keyClick(f.MaskEditDateNaissance, Qt::Key_Tab);
    ASSERT_GT(Reponses->Messages.size(), avant);
    EXPECT_EQ(Reponses->Messages.back(), "Date invalide !");
    focusRendu = test::AttendreFocus(f.MaskEditDateNaissance);
    f.MaskEditDateNaissance->home(false);
    QTest::keyClicks(f.MaskEditDateNaissance, "02011980");
    QTest::keyClick(f.MaskEditDateNaissance, Qt::Key_Tab);
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  ExecuterActionChamp(fdp, "@EXECUTER(TSaisie2072AdrAN5[°003])", 2025, 0);
  EXPECT_EQ(titreColonne, "Titre");
  EXPECT_TRUE(focusRendu);
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE"),
            (std::vector<std::string>{"72CA21°003UFJ|Monsieur|", "72CA21°003UNAIDT||" + std::to_string(static_cast<int>(EncodeDate(1980, 1, 2))),
                                      "72CA21°003UNOM|Durand|"}));
}

KEL_INSTANCIER_MAGASINS(EditionsAssociesQt);

// The building of rank 7: its annex 1 pages found in the statements table (the others skipped), Cancel computing
// nothing, the year before previewed and the form year kept, a box edited on the page written back as its
// extra-accounting value, and the accounts-plan help looked for in the form year's folder.
TEST_P(Apercus2072, ApercuDesPagesDUnImmeuble) {
  ASSERT_TRUE(Ouvert());
  Regroupement("LOYER_IMM", "1200", "72CA1°007LOY", "Loyers");
  Etat("C2072CA1_I07_P1", "Annexe 1 - immeuble");
  Etat("C2072CA1_I07_P4", "Annexe 1 - suite");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CP, IMM_BUR) VALUES (1, 7, 3, 'rue Y', '69000', 'Lyon')");
  using V = std::vector<std::string>;
  V regroupements, ecrites, messages;
  TFormGestionImmeuble carte;
  test::QuandModalDe<TFormGestionImmeuble>([&](TFormGestionImmeuble& c) {
    EXPECT_EQ(c.BtnCerfaCourant->text().toStdString(), Format("CERFA 2072 - Millésime %d", Annee));
    EXPECT_EQ(c.IndiceImmeuble(), 7);
    Reponses->Reponses = {mrCancel};
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), MsgAvertissementCerfaImmeuble);
    EXPECT_TRUE(c.Apercu2072().Etats().empty());
    test::QuandModalDe<TFormPrev>([&](TFormPrev& p) {
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT REG_CODE, EXTRA_COMPTABLE, N FROM TMP_REGROUP"); !q->Eof();
           q->Next())
        regroupements.push_back(q->FieldByName("REG_CODE").AsString() + "|" + q->FieldByName("EXTRA_COMPTABLE").AsString() + "|" +
                                q->FieldByName("N").AsString());
      // Two boxes typed into, the second of a grouping not computed: the first is written, then the refusal.
      TCModification& feuille = c.Apercu2072().ModificationFDP().Feuille();
      TCRubrique loyer, absent;
      loyer.SetCode("N;LOYER_IMM");
      loyer.SetModifie(true);
      absent.SetCode("N;ABSENT");
      absent.SetModifie(true);
      feuille.ListeRubriques().Ajoute(&loyer);
      feuille.ListeRubriques().Ajoute(&absent);
      feuille.SurRafraichissement(feuille);
      feuille.ListeRubriques().ToutEffacer();
      messages.push_back(Reponses->Messages.back());
      ecrites = LignesRequete("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0, EC_V1, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA1%'");
      // The building's pages ask before a modified page is validated on closing.
      EXPECT_EQ(feuille.FermeOp, foDemander);
      p.close();
    });
    Reponses->Reponses = {mrOk};
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    EXPECT_EQ(c.Apercu2072().NomsEtats(), (V{"Annexe 1 - immeuble", "Annexe 1 - suite"}));
    EXPECT_EQ(c.Apercu2072().Millesime(), Annee);
    // The year before, for its preview only.
    test::QuandModalDe<TFormPrev>([](TFormPrev& p) { p.close(); });
    Reponses->Reponses = {mrOk};
    QTest::mouseClick(c.BtnCerfaPrecedent, Qt::LeftButton);
    EXPECT_EQ(c.Apercu2072().Millesime(), Annee - 1);
    EXPECT_EQ(c.MillesimeEnCours(), Annee);
    // The year before's layout gone: the preview fails, the form year is kept.
    std::filesystem::remove(Chemin("etats") + "/" + std::to_string(Annee - 1) + "/2072-page.VRE");
    const size_t avant = Reponses->Messages.size();
    Reponses->Reponses = {mrOk};
    QTest::mouseClick(c.BtnCerfaPrecedent, Qt::LeftButton);
    ASSERT_GT(Reponses->Messages.size(), avant + 1);
    EXPECT_EQ(Reponses->Messages.back().rfind("Ouverture du fichier impossible (", 0), 0u) << Reponses->Messages.back();
    EXPECT_EQ(c.MillesimeEnCours(), Annee);
    QTest::mouseClick(c.BtnAidePlan, Qt::LeftButton);
    messages.push_back(Reponses->Messages.back());
    c.close();
  });
  carte.AfficherFeuille();
  EXPECT_EQ(regroupements, (V{"LOYER_IMM|72CA1°007LOY|1200"}));
  EXPECT_EQ(ecrites, (V{"72CA1°007LOY|0||1200||"}));
  EXPECT_EQ(messages, (V{"Regroupement \"ABSENT\" non calculé !",
                         Chemin("etats") + "/" + std::to_string(Annee) + "/Aide2072IM.pdf  introuvable !"}));
}

// A building being added has no rank yet: refused before anything is opened.
TEST_P(Apercus2072, ImmeubleSansRang) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CP, IMM_BUR) VALUES (1, 7, 3, 'rue Y', '69000', 'Lyon')");
  TFormGestionImmeuble carte;
  test::QuandModalDe<TFormGestionImmeuble>([&](TFormGestionImmeuble& c) {
    QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(c.IndiceImmeuble(), -1);
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{MsgImmeubleNonTrouve2072}));
    EXPECT_TRUE(c.Apercu2072().Etats().empty());
    Reponses->Reponses = {mrNo};
    c.close();
  });
  carte.AfficherFeuille();
}

// A usufructuary of a property company, sought among the 2072 values by its birth name: not found, then Cancel,
// then its pages for five buildings (the continuation page too).
TEST_P(Apercus2072, ApercuDesPagesDUnUsufruitier) {
  ASSERT_TRUE(Ouvert());
  const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  struct TRetour {
    std::string Plan;
    ~TRetour() { DataModuleBDDCommun().EnregDossier().PR_CODE = Plan; }
  } retour{plan};
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCI";
  Regroupement("LOYER_IMM", "0");
  Etat("C2072SCA2_A07_P1", "Annexe 2 - usufruitier");
  Etat("C2072SCA2_A07_P2", "Annexe 2 - suite");
  Associe(1, "Alpha", 100);
  Sql(Format("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, USU_CODE_ORIG, ASS_CODE, USU_MORALE, USU_NOM, USU_NOMJF, USU_PRENOM, "
             "USU_DATN, USU_NBPART, USU_PARTICULIER) VALUES (10, 1, 0, 0, FALSE, 'Durand', 'Martin', 'Léa', %s, 10, FALSE)",
             KELValSQLJet::Instance().LaDate(EncodeDate(1980, 1, 2))));
  const auto occurrence = [](int N, const char* Nom) {
    const std::string r = Format("72CA21°%03d", N);
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('" + r + "UNOM', 0, '" + Nom + "')");
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('" + r + "UPRE', 0, 'Léa')");
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('" + r + "USU', 0, '1')");
    Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('%sUNAIDT', 0, %d)", r.c_str(),
               static_cast<int>(EncodeDate(1980, 1, 2))));
  };
  using V = std::vector<std::string>;
  TFormSaisieUsufritier carte;
  carte.Associe = 1;
  carte.NbPartAss = 100;
  carte.Usufruitier = 10;
  test::QuandModalDe<TFormSaisieUsufritier>([&](TFormSaisieUsufritier& c) {
    c.Onglets->setCurrentWidget(c.PageSuite);
    ASSERT_TRUE(c.BtnCerfaCourant->isVisible());
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), MsgUsufruitierNonTrouve2072);
    occurrence(2, "Durand");
    occurrence(7, "Martin");
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('72CA1NBPAGE', 0, 5)");
    Reponses->Reponses = {mrCancel};
    QTest::mouseClick(c.BtnCerfaCourant, Qt::LeftButton);
    EXPECT_EQ(c.NumUsufruitier(), 7);
    EXPECT_EQ(Reponses->Messages.back().rfind("Voulez-vous visualiser l'imprimé de ", 0), 0u) << Reponses->Messages.back();
    EXPECT_TRUE(c.Apercu2072().Etats().empty());
    // The page typed into is validated on closing only when the user says so.
    bool demande = false;
    test::QuandModalDe<TFormPrev>([&c, &demande](TFormPrev& p) {
      demande = c.Apercu2072().ModificationFDP().Feuille().FermeOp == foDemander;
      p.close();
    });
    Reponses->Reponses = {mrOk};
    QTest::mouseClick(c.BtnCerfaPrecedent, Qt::LeftButton);
    EXPECT_TRUE(demande);
    EXPECT_EQ(c.Apercu2072().NomsEtats(), (V{"Annexe 2 - usufruitier", "Annexe 2 - suite"}));
    EXPECT_EQ(c.Apercu2072().Indice(), 7);
    EXPECT_EQ(c.Apercu2072().Millesime(), Annee - 1);
    Reponses->Reponses = {mrNo};
    c.close();
  });
  carte.AfficherFeuille();
}

KEL_INSTANCIER_MAGASINS(Apercus2072);

}  // namespace
}  // namespace kel

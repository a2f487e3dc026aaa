// The assistants' small settings windows offscreen, on a dossier of each file store with the revision bases: the
// setting-account box over the firm's and the dossier's rows (a value equal to the firm's stored empty, an
// untouched box writes nothing, the association roots), the list of the assistants always shown written by any
// close, and the exercises of the non-moved accounts filter, which cannot be left with none ticked.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/CrochetsStyle.h"
#include "ui/D_Theme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "yearend/framework/ReglagesORI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_FiltreCompteNonMouv.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/framework/qt/GenerateursORI.h"
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {
namespace {

TCompteParamORI Reglage(const std::string& Colonne) {
  TCompteParamORI r;
  r.Table = "SUB_PARAM_COMPTE";
  r.Colonne = Colonne;
  return r;
}

class FenetresReglagesORI : public TDossierOuvertMagasinTest {
protected:
  FenetresReglagesORI() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  ~FenetresReglagesORI() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().PR_CODE = Plan;
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Sql(const std::string& Requete, const std::string& Alias) { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias) {
    return LignesRequete(Requete, Alias);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::string Plan;
};

TEST_P(FenetresReglagesORI, CompteDeReglageSurLaRacineDuCabinet) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  Sql("INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) VALUES (\"131\", \"777\", FALSE)",
      "DB_C_REVISION");
  Sql("INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) VALUES (\"1311\", \"\", FALSE)",
      "DB_D_REVISION");
  TGroupBoxChoixCptORI box("Subventions inscrites", "SUB_PARAM_COMPTE", "SPC_SUB_INSCRITE");
  box.Charger();
  EXPECT_EQ(box.LabelDefaut->text(), "131");
  EXPECT_EQ(box.EditCompte->text(), "13110000");
  // Untouched: nothing written.
  EXPECT_FALSE(box.Enregistrer());
  EXPECT_EQ(Lignes("SELECT SPC_SUB_INSCRITE FROM SUB_PARAM_COMPTE", "DB_D_REVISION"), std::vector<std::string>{"1311"});
  // The firm's account typed back: the dossier follows the firm again.
  box.EditCompte->setText("13100000");
  EXPECT_TRUE(box.Enregistrer());
  EXPECT_EQ(Lignes("SELECT SPC_SUB_INSCRITE FROM SUB_PARAM_COMPTE", "DB_D_REVISION"), std::vector<std::string>{""});
  box.Charger();
  EXPECT_EQ(box.EditCompte->text(), "13100000");
  box.EditCompte->setText("13120000");
  EXPECT_TRUE(box.Enregistrer());
  EXPECT_EQ(Lignes("SELECT SPC_SUB_INSCRITE FROM SUB_PARAM_COMPTE", "DB_D_REVISION"), std::vector<std::string>{"1312"});
  box.RetablirCptDefaut();
  EXPECT_EQ(box.EditCompte->text(), "131");
}

// The account chooser of the boxes and of the securities windows: on the account given, "OK" gives the row chosen
// and Cancel leaves the account as it was.
TEST_P(FenetresReglagesORI, ChoixDUnCompteDuPlan) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"50300000", "50310000", "50800000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Titres %s\", FALSE)", c, c), "DB_D_COMPTA");
  const std::string requete = "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE \"503*\" ORDER BY CPT_CODE";
  std::string compte = "50310000";
  test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& ch) {
    EXPECT_EQ(ch.DataSetGrille()->RecordCount(), 2);
    EXPECT_EQ(ch.windowTitle(), "Compte");
    ch.DataSetGrille()->First();
    QTest::mouseClick(ch.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(ChoisirCompteORI(requete, compte));
  EXPECT_EQ(compte, "50300000");
  test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& ch) { QTest::mouseClick(ch.BitBtnAnnuler, Qt::LeftButton); });
  EXPECT_FALSE(ChoisirCompteORI(requete, compte));
  EXPECT_EQ(compte, "50300000");
}

// The dark accounting theme for one scope, and back to no theme after it whatever happens.
struct TThemeSombre {
  TThemeSombre() {
    InstallerThemeQt();
    DataModuleTheme().AppliquerTheme(tasCompta, true, false);
  }
  ~TThemeSombre() {
    TEtatTheme::Reinitialiser();
    TGestionCouleur::AffecterCouleur();
    DefinirPaletteSysteme(nullptr);
    TDataModuleTheme::LibererInstance();
    QApplication::setPalette(QApplication::style()->standardPalette());
  }
  TThemeSombre(const TThemeSombre&) = delete;
  TThemeSombre& operator=(const TThemeSombre&) = delete;
};

// The box's look on a real form: the account's label beside the "..." button only while the box is wider than
// 300, and the account edit in the program's enabled or disabled edit colours as the box or its window is
// disabled, without a theme and under the dark one, where the style hooks must not undo it.
TEST_P(FenetresReglagesORI, CompteDeReglageLibelleEtCouleurs) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) VALUES (\"131\", \"777\", FALSE)",
      "DB_C_REVISION");
  Sql("INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) VALUES (\"1311\", \"\", FALSE)",
      "DB_D_REVISION");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"13110000\", \"Subventions d'Etat\", FALSE)", "DB_D_COMPTA");
  {
    QWidget fenetre;
    auto* box = new TGroupBoxChoixCptORI("Subventions inscrites", "SUB_PARAM_COMPTE", "SPC_SUB_INSCRITE", &fenetre);
    box->Charger();
    fenetre.resize(500, 200);
    fenetre.show();
    EXPECT_EQ(box->size(), QSize(384, 77));
    for (const int largeur : {384, 301, 300, 250, 384}) {
      box->resize(largeur, 77);
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(box->LabelLibelle->isVisible(), largeur > 300) << largeur;
      EXPECT_EQ(box->LabelLibelle->text(), "Subventions d'Etat") << largeur;
    }
    // Shown, it lies beside the button on the account's row, inside the box.
    const QRect libelle = box->LabelLibelle->geometry(), bouton = box->BoutonChoix->geometry();
    EXPECT_GT(libelle.left(), bouton.right());
    EXPECT_LT(libelle.top(), bouton.bottom());
    EXPECT_GT(libelle.width(), 0);
    EXPECT_LE(libelle.right(), box->width());
    // The edit in bold, 121 wide; typing refreshes the label at each key, before the edit is left.
    EXPECT_TRUE(box->EditCompte->font().bold());
    EXPECT_EQ(box->EditCompte->width(), 121);
    box->EditCompte->setFocus();
    box->EditCompte->selectAll();
    QTest::keyClicks(box->EditCompte, "1311000");
    EXPECT_EQ(box->LabelLibelle->text(), "");
    QTest::keyClick(box->EditCompte, '0');
    EXPECT_EQ(box->LabelLibelle->text(), "Subventions d'Etat");
  }

  const auto fond = [](const QWidget* w) { return w->palette().color(QPalette::Base); };
  const auto texte = [](const QWidget* w) { return w->palette().color(QPalette::Text); };
  struct TCas {
    const char* Nom;
    bool Sombre;
  };
  for (const TCas& c : {TCas{"sans thème", false}, TCas{"thème sombre", true}}) {
    std::optional<TThemeSombre> theme;
    if (c.Sombre) {
      theme.emplace();
      ASSERT_TRUE(TEtatTheme::EstThemeActif());
    }
    // Without a theme: white on black, and the panel grey with the disabled grey.
    const TCouleursEditStyle s = CouleursEditStyle();
    const QColor actif = c.Sombre ? CouleurQt(TGestionCouleur::AdapterCouleurTheme(s.Edit)) : QColor(255, 255, 255);
    const QColor texteActif = c.Sombre ? CouleurQt(s.TexteEdit) : QColor(0, 0, 0);
    const QColor inactif = c.Sombre ? CouleurQt(TGestionCouleur::AdapterCouleurTheme(s.EditDesactive)) : QColor(240, 240, 240);
    const QColor texteInactif = c.Sombre ? CouleurQt(s.TexteEditDesactive) : QColor(0x6D, 0x6D, 0x6D);
    {
      QWidget fenetre;
      auto* box = new TGroupBoxChoixCptORI("Subventions inscrites", "SUB_PARAM_COMPTE", "SPC_SUB_INSCRITE", &fenetre);
      box->Charger();
      fenetre.show();
      QLineEdit* edit = box->EditCompte;
      box->setEnabled(false);
      EXPECT_EQ(fond(edit), inactif) << c.Nom;
      EXPECT_EQ(texte(edit), texteInactif) << c.Nom;
      box->setEnabled(true);
      EXPECT_EQ(fond(edit), actif) << c.Nom;
      EXPECT_EQ(texte(edit), texteActif) << c.Nom;
      // The window disabled takes the box with it.
      fenetre.setEnabled(false);
      EXPECT_EQ(fond(edit), inactif) << c.Nom;
      EXPECT_EQ(texte(edit), texteInactif) << c.Nom;
      fenetre.setEnabled(true);
      EXPECT_EQ(fond(edit), actif) << c.Nom;
    }
  }
}

TEST_P(FenetresReglagesORI, RacinesDesPlansAssociatifs) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) VALUES (\"131\", \"777\", FALSE)",
      "DB_C_REVISION");
  Sql("INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) VALUES (\"19\", \"789\", FALSE)",
      "DB_D_REVISION");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "ASS";
  TCompteParamORI quote = Reglage("SPC_QUOTE_PART");
  TCompteParamORI inscrite = Reglage("SPC_SUB_INSCRITE");
  quote.Charger();
  inscrite.Charger();
  EXPECT_EQ(quote.LibelleDefaut(), "777 ou 789");
  EXPECT_EQ(inscrite.LibelleDefaut(), "131 ou 19");
  EXPECT_EQ(quote.RequeteChoix(),
            "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE \"777*\") OR (CPT_CODE LIKE \"789*\") ORDER BY CPT_CODE");
  EXPECT_EQ(inscrite.RequeteChoix(),
            "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE \"131*\") OR (CPT_CODE LIKE \"19*\") ORDER BY CPT_CODE");
  // The association's roots stay on its chart, even on a second load.
  quote.Charger();
  inscrite.Charger();
  EXPECT_EQ(Lignes("SELECT SPC_SUB_INSCRITE, SPC_QUOTE_PART FROM SUB_PARAM_COMPTE", "DB_D_REVISION"),
            std::vector<std::string>{"19|789"});

  // On a company chart the second load gives them up: 139 for the registered subsidy, the firm's for the
  // quote-part; the first load left them.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  TCompteParamORI q2 = Reglage("SPC_QUOTE_PART");
  TCompteParamORI i2 = Reglage("SPC_SUB_INSCRITE");
  q2.Charger();
  i2.Charger();
  EXPECT_EQ(q2.LibelleDefaut(), "777");
  EXPECT_EQ(q2.RequeteChoix(), "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE \"777*\") ORDER BY CPT_CODE");
  EXPECT_EQ(Lignes("SELECT SPC_SUB_INSCRITE, SPC_QUOTE_PART FROM SUB_PARAM_COMPTE", "DB_D_REVISION"),
            std::vector<std::string>{"19|789"});
  q2.Charger();
  i2.Charger();
  EXPECT_EQ(Lignes("SELECT SPC_SUB_INSCRITE, SPC_QUOTE_PART FROM SUB_PARAM_COMPTE", "DB_D_REVISION"),
            std::vector<std::string>{"139|"});
  EXPECT_EQ(q2.Compte, "77700000");
  EXPECT_EQ(i2.Compte, "13900000");
}

std::vector<std::string> Split(const std::string& Texte, char Sep) {
  std::vector<std::string> r(1);
  for (char c : Texte) {
    if (c == Sep) r.emplace_back();
    else r.back() += c;
  }
  return r;
}

std::string OriAff() {
  return DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ORI_AFF").AsString();
}

TEST_P(FenetresReglagesORI, AssistantsToujoursAffichesEcritsALaFermeture) {
  ASSERT_TRUE(Ouvert());
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_ORI_AFF").SetAsString("coEmprunt; coStocks;;");
    p.Post();
  }
  // Cycles as a dossier's opening assigns them.
  DefinirCyclesORI(coFactureARecevoirImmos, "CDG");
  DefinirCyclesORI(coAbonnementRepartition, "B");
  DefinirCyclesORI(coLiaisonExcel, "*");
  const std::vector<TORIAffiche> liste = LireORITjrsAffiche();
  ReinitialiserTableORI();
  std::vector<std::string> coches;
  for (const TORIAffiche& a : liste) {
    EXPECT_NE(a.CodeTexte, "coAvanceEtAcompte");
    if (a.Coche) coches.push_back(a.CodeTexte);
    if (a.CodeTexte == "coAbonnementRepartition") EXPECT_EQ(a.Cycles, " Tous");
    if (a.CodeTexte == "coLiaisonExcel") EXPECT_EQ(a.Cycles, "*");
    if (a.CodeTexte == "coFactureARecevoirImmos") EXPECT_EQ(a.Cycles, "C/D/G");
  }
  EXPECT_EQ(coches, (std::vector<std::string>{"coEmprunt", "coStocks"}));

  TFormListeORITjrsAffiche f;
  // Escape closes and still writes: one more ticked.
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormListeORITjrsAffiche*>(w);
    ASSERT_NE(p, nullptr);
    QTableWidget* g = p->AdvColumnGridORI;
    int ligne = -1;
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 3)->text() == "coAgios") ligne = r;
    ASSERT_GE(ligne, 0);
    g->setCurrentCell(ligne, 1);
    QTest::mouseClick(p->BtnSelection, Qt::LeftButton);
    QTest::keyClick(p, Qt::Key_Escape);
  });
  f.ShowModal();
  std::vector<std::string> ecrits;
  for (const std::string& c : Split(OriAff(), ';')) ecrits.push_back(c);
  std::sort(ecrits.begin(), ecrits.end());
  EXPECT_EQ(ecrits, (std::vector<std::string>{"", "coAgios", "coEmprunt", "coStocks"}));
  // Every one unticked, then "Fermer": the list is empty.
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormListeORITjrsAffiche*>(w);
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->BtnToutDeselectionner, Qt::LeftButton);
    QTest::mouseClick(p->BtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(OriAff(), "");
}

TEST_P(FenetresReglagesORI, FiltreDesComptesNonMouvementes) {
  ASSERT_TRUE(Ouvert());
  TFormFiltreCompteNonMouv f;
  test::QuandModal([this](QWidget* w) {
    auto* p = qobject_cast<TFormFiltreCompteNonMouv*>(w);
    ASSERT_NE(p, nullptr);
    for (QCheckBox* c : {p->CheckBoxN, p->CheckBoxNM1, p->CheckBoxNM2}) c->setChecked(false);
    QTest::mouseClick(p->BtnFermer, Qt::LeftButton);
    QTest::keyClick(p, Qt::Key_Escape);
    // Still there, the warning given twice.
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>(2, "Une année au moins doit être renseignée !"));
    p->CheckBoxNM1->setChecked(true);
    QTest::mouseClick(p->BtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  TFiltreCompteNonMouv lu;
  lu.Lire();
  EXPECT_FALSE(lu.N);
  EXPECT_TRUE(lu.NM1);
  EXPECT_FALSE(lu.NM2);
  // Shown again, it shows what was written.
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormFiltreCompteNonMouv*>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->CheckBoxN->isChecked());
    EXPECT_TRUE(p->CheckBoxNM1->isChecked());
    QTest::mouseClick(p->BtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

// Closed as shown, the filter writes nothing: a dossier that never set it (no row, or a row without the three
// values) keeps it unset, though the boxes show every year ticked.
TEST_P(FenetresReglagesORI, FiltreFermeSansChangementNEcritRien) {
  ASSERT_TRUE(Ouvert());
  const auto fermer = [] {
    test::QuandModal([](QWidget* w) {
      auto* p = qobject_cast<TFormFiltreCompteNonMouv*>(w);
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(p->CheckBoxN->isChecked() && p->CheckBoxNM1->isChecked() && p->CheckBoxNM2->isChecked());
      QTest::mouseClick(p->BtnFermer, Qt::LeftButton);
    });
    TFormFiltreCompteNonMouv f;
    f.ShowModal();
  };
  Sql("DELETE FROM AVANCEMENT", "DB_D_COMPTA");
  fermer();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM AVANCEMENT", "DB_D_COMPTA"), std::vector<std::string>{"0"});
  {
    TKELTable t;
    t.SetDatabaseName("DB_D_COMPTA");
    t.SetTableName("AVANCEMENT");
    t.Open();
    KELBdd::AjouterEnreg(t);
    t.Post();
  }
  const std::vector<std::string> avant =
      Lignes("SELECT AVA_CPT_NON_MOUV_N, AVA_CPT_NON_MOUV_NM1, AVA_CPT_NON_MOUV_NM2 FROM AVANCEMENT", "DB_D_COMPTA");
  fermer();
  EXPECT_EQ(Lignes("SELECT AVA_CPT_NON_MOUV_N, AVA_CPT_NON_MOUV_NM1, AVA_CPT_NON_MOUV_NM2 FROM AVANCEMENT", "DB_D_COMPTA"),
            avant);
}

// The charge-account analysis: lines ticked by double click and by the space bar, the roots left out hidden but
// still counted by a total without roots, the ticks saved at the close.
TEST_P(FenetresReglagesORI, AnalyseDesComptesDeCharges) {
  ASSERT_TRUE(Ouvert());
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  for (int e : {1, 2, 3}) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", 2024, %d, \"FAC\")", e,
               e + 2),
        "DB_D_COMPTA");
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, "
               "\"%s\", 5, %d, 0)",
               e * 10, e, e == 3 ? "625700" : "625100", e * 100),
        "DB_D_COMPTA");
  }
  TFormORI_AnaCptCharge f;
  f.MAJEntrerTable("ORI_RTVT", "6251;6257");
  f.RefORI = "ORI_RTVT";
  f.ComptesRacineARetirer = "6257";
  EXPECT_FALSE(f.DBGridTMP_ORI->isColumnHidden(6));
  EXPECT_TRUE(f.DBGridTMP_ORI->isColumnHidden(8));
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormORI_AnaCptCharge*>(w);
    ASSERT_NE(p, nullptr);
    QTableWidget* g = p->DBGridTMP_ORI;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(p->LigneARetirer, std::vector<int32_t>{30});
    EXPECT_EQ(p->Traits, std::vector<int>{0});
    EXPECT_EQ(g->horizontalHeaderItem(6)->text(), "31/12/2023");
    // N-1 on the first line, then N: the tick moves.
    emit g->cellDoubleClicked(0, 6);
    EXPECT_EQ(g->item(0, 6)->text(), "X");
    emit g->cellDoubleClicked(0, 7);
    EXPECT_EQ(g->item(0, 6)->text(), "");
    EXPECT_EQ(g->item(0, 7)->text(), "X");
    // The space bar ticks and moves down.
    g->setFocus();
    g->setCurrentCell(1, 7);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->item(1, 7)->text(), "X");
    EXPECT_EQ(p->LabelMonnaieTotN->text().toStdString(), "300,00");
    EXPECT_EQ(p->LabelTotalEnCours->text().toStdString(), "Total montant 31/12/2024");
    QTest::mouseClick(p->BtnFermer, Qt::LeftButton);
  });
  // The ticks are written back under a wait window.
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&attentes](TAttente& A) { return std::make_unique<test::TAttenteNotee>(A, &attentes, nullptr); });
  f.ShowModal();
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(attentes.size(), 1u);
  EXPECT_EQ(Lignes("SELECT ORC_LE_CODE, ORC_N_1, ORC_N FROM ORI_ANA_CPT_CHG WHERE ORC_CODE_ORI = \"ORI_RTVT\" ORDER BY ORC_LE_CODE",
                   "DB_D_REVISION"),
            (std::vector<std::string>{"10|False|True", "20|False|True", "30|False|False"}));
  // A hidden line ticked elsewhere still counts in a total asked without roots.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_ORI SET TMP_N = TRUE WHERE TMP_LE_CODE = 30");
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RTVT", "TMP_N", "", ""), Currency::DepuisEntier(600));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RTVT", "TMP_N", "", "6251"), Currency::DepuisEntier(300));
}

// Each line that begins an account is marked by a black rule along the top of its cells; the account column is bold.
TEST_P(FenetresReglagesORI, AnalyseTraitsDesComptes) {
  ASSERT_TRUE(Ouvert());
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
  }
  for (int e : {1, 2, 3}) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", 2024, %d, \"FAC\")", e,
               e + 2),
        "DB_D_COMPTA");
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, "
               "\"%s\", 5, %d, 0)",
               e * 10, e, e == 3 ? "625700" : "625100", e * 100),
        "DB_D_COMPTA");
  }
  TFormORI_AnaCptCharge f;
  f.MAJEntrerTable("ORI_RTVT", "625");
  f.RefORI = "ORI_RTVT";
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormORI_AnaCptCharge*>(w);
    ASSERT_NE(p, nullptr);
    QTableWidget* g = p->DBGridTMP_ORI;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(p->Traits, (std::vector<int>{0, 2}));
    const QImage image = g->viewport()->grab().toImage();
    for (int r = 0; r < 3; ++r) {
      SCOPED_TRACE(r);
      EXPECT_TRUE(g->item(r, 0)->font().bold());
      const QRect cellule = g->visualRect(g->model()->index(r, 3));
      const QColor haut = image.pixelColor(cellule.center().x() * image.width() / g->viewport()->width(),
                                           cellule.top() * image.height() / g->viewport()->height());
      EXPECT_EQ(haut == QColor(Qt::black), r != 1);
    }
    QTest::mouseClick(p->BtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
}

// The two total captions name the titles of the grid's two shown tick columns, in each layout; a layout that gives
// the columns no date keeps their own titles.
TEST_P(FenetresReglagesORI, AnalyseLibellesDesTotaux) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    TDateTime Revision;
    const char* Ref;
    const char* Precedent;
    const char* EnCours;
  };
  const TCas cas[] = {
      {EncodeDate(2024, 12, 31), "ORI_RTVT", "Total montant 31/12/2023", "Total montant 31/12/2024"},
      {EncodeDate(2025, 3, 31), "ORI_RTVT", "Total montant 31/12/2024", "Total montant 31/03/2025"},
      {EncodeDate(2025, 3, 31), "ORI_RTVS", "Total montant N-1", "Total montant N"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.Ref) + " " + DateToStr(c.Revision));
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(c.Revision);
    p.Post();
    TFormORI_AnaCptCharge f;
    f.MAJEntrerTable(c.Ref, "6");
    f.RefORI = c.Ref;
    test::QuandModal([&c](QWidget* w) {
      auto* p = qobject_cast<TFormORI_AnaCptCharge*>(w);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->LabelTotalPrecedent->text().toStdString(), c.Precedent);
      EXPECT_EQ(p->LabelTotalEnCours->text().toStdString(), c.EnCours);
      QTest::mouseClick(p->BtnFermer, Qt::LeftButton);
    });
    f.ShowModal();
  }
}

// A revision after the exercise's end: the mass generation loads each account's frames as the periodic window does,
// so an accrued charge ended within the exercise is deselected and generates nothing; one running on is generated.
TEST_P(FenetresReglagesORI, GenerationAutomatiqueApresLaFinDeLExercice) {
  ASSERT_TRUE(Ouvert());
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice() + 90);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  ASSERT_TRUE(RevisionApresFinExercice());
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)", "DB_D_COMPTA");
  for (const char* c : {"61300000", "40810000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"%s\", \"Compte\", FALSE, \"O\")", c), "DB_D_COMPTA");
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"61300000\", \"N\")", "DB_D_COMPTA");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Sql("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR) VALUES (1, 1)", "DB_D_REVISION");
  Sql("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)", "DB_D_REVISION");
  const KELValSQL& l = KELValSQLJet::Instance();
  const TDateTime fin = FinExercice();
  for (const auto& [code, debut, finElement] : std::vector<std::tuple<int, TDateTime, TDateTime>>{
           {1, fin - 59, fin - 30}, {2, fin - 29, fin + 30}})
    Sql(Format("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, "
               "CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (%d, \"61300000\", %d, -1, \"Element %d\", 300, %s, %s, "
               "\"40810000\", TRUE)",
               code, int{tcpChargeAPayer}, code, l.LaDate(debut), l.LaDate(finElement)),
        "DB_D_REVISION");
  TOGECPER g(true);
  std::unique_ptr<TORIGenRetour> r = g.Generer(tpCharge);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                   "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_RCHP_61300000\" ORDER BY L.LE_CODE",
                   "DB_D_COMPTA"),
            (std::vector<std::string>{"61300000|300|0|Element 2", "40810000|0|300|Element 2"}));
  EXPECT_EQ(Lignes("SELECT CPER_CODE, CPER_COCHER FROM CHARGE_PERIODIQUE ORDER BY CPER_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"1|False", "2|True"}));
}

// The mass generation of the periodic charges (every charge account of the list, ticked and generated; nothing to
// generate without one) and of the prepaid charges.
TEST_P(FenetresReglagesORI, GenerationAutomatiqueDesChargesPeriodiques) {
  ASSERT_TRUE(Ouvert());
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)", "DB_D_COMPTA");
  for (const char* c : {"61300000", "48600000", "70600000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"%s\", \"Compte\", FALSE, \"O\")", c), "DB_D_COMPTA");
  for (const char* c : {"61300000", "70600000"})
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"%s\", \"N\")", c), "DB_D_COMPTA");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Sql("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR) VALUES (1, 1)", "DB_D_REVISION");
  {
    TOGECPER g(true);
    std::unique_ptr<TORIGenRetour> r = g.Generer(tpCharge);
    ASSERT_TRUE(r && r->ListMsgGen);
    EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
    EXPECT_FALSE(r->Generee);
  }
  Sql("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", FALSE)", "DB_D_REVISION");
  Sql("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"70600000\", FALSE)", "DB_D_REVISION");
  for (const char* c : {"61300000", "70600000"})
    Sql(Format("INSERT INTO CHARGE_PERIODIQUE (CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
               "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (\"%s\", %d, -1, \"Loyer\", 1200, DATESERIAL(2024, 10, 1), "
               "DATESERIAL(2025, 9, 30), \"48600000\", TRUE)",
               c, c[0] == '6' ? int{tcpChargeConstateAvance} : int{tcpProduitConstateAvance}),
        "DB_D_REVISION");
  TOGECPER g(true);
  std::unique_ptr<TORIGenRetour> r = g.Generer(tpCharge);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_TRUE(r->GenerationEcriture);
  EXPECT_EQ(Lignes("SELECT ECR_REF FROM ECRITURE ORDER BY ECR_REF", "DB_D_COMPTA"), std::vector<std::string>{"ORI_RCHP_61300000"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CLST_COCHER FROM CHARGE_LISTE ORDER BY CPT_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"61300000|True", "70600000|False"}));

  // The prepaid charges' automatic generation: nothing selected, then one item.
  {
    TOGECCA cca(true);
    std::unique_ptr<TORIGenRetour> rien = cca.Generer(tcaChargeConstateAvance);
    ASSERT_TRUE(rien && rien->ListMsgGen);
    EXPECT_EQ(*rien->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
    EXPECT_FALSE(rien->Generee);
  }
  Sql("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_CPT_REGUL, CCA_MODE, CCA_MT_SAISIE, CCA_POURCENTAGE, "
      "CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1) VALUES (\"Assurance\", \"61300000\", \"48600000\", 0, 1200, 50, 0, 0, "
      "TRUE, FALSE)",
      "DB_D_REVISION");
  // The run goes through the wait window.
  std::vector<std::string> textes;
  TAttente::DefinirFabrique([&textes](TAttente& A) { return std::make_unique<test::TAttenteNotee>(A, nullptr, &textes); });
  TOGECCA cca(true);
  std::unique_ptr<TORIGenRetour> fait = cca.Generer(tcaChargeConstateAvance);
  TAttente::DefinirFabrique(nullptr);
  EXPECT_NE(std::find(textes.begin(), textes.end(), "Patientez... / Traitement en cours..."), textes.end());
  ASSERT_TRUE(fait);
  EXPECT_TRUE(fait->Generee);
  const auto lignes = [] {
    return Lignes("SELECT L.CPT_CODE, L.LE_DEB_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE "
                  "E.ECR_REF = \"ORI_RCCA\" ORDER BY L.LE_CODE",
                  "DB_D_COMPTA");
  };
  EXPECT_EQ(lignes(), (std::vector<std::string>{"48600000|600", "61300000|0"}));

  // An item without regularisation account: the entry is left as it was, and the run says why.
  Sql("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_CPT_REGUL, CCA_MODE, CCA_MT_SAISIE, CCA_POURCENTAGE, "
      "CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1) VALUES (\"Loyer\", \"61300000\", \"\", 0, 900, 100, 0, 0, TRUE, FALSE)",
      "DB_D_REVISION");
  std::unique_ptr<TORIGenRetour> refus = TOGECCA(true).Generer(tcaChargeConstateAvance);
  ASSERT_TRUE(refus && refus->ListMsgGen);
  EXPECT_FALSE(refus->Generee);
  EXPECT_EQ(*refus->ListMsgGen, std::vector<std::string>{"L'écriture n'est pas générée : ces éléments n'ont pas de compte de "
                                                         "régularisation :\r - Loyer (compte 61300000)"});
  EXPECT_EQ(lignes(), (std::vector<std::string>{"48600000|600", "61300000|0"}));
}

// Like the accounts' list opening, the mass generation first puts the items right: an item whose regularisation
// account is gone takes the dossier's, and one whose line moved to another account of the list follows it.
TEST_P(FenetresReglagesORI, GenerationAutomatiqueRepareLesElements) {
  ASSERT_TRUE(Ouvert());
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)", "DB_D_COMPTA");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"HA\", 1)", "DB_D_COMPTA");
  for (const char* c : {"61300000", "61500000", "48600000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"%s\", \"Compte\", FALSE, \"O\")", c), "DB_D_COMPTA");
  for (const char* c : {"61300000", "61500000"})
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"%s\", \"N\")", c), "DB_D_COMPTA");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Sql("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_CCA) VALUES (1, 1, \"48600000\")", "DB_D_REVISION");
  // The invoice line, booked on 615 since the item was made on 613.
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (50, \"HA\", 2024, 10, \"FAC\")", "DB_D_COMPTA");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (500, 50, \"61500000\", 1, "
      "1200, 0)",
      "DB_D_COMPTA");
  for (const char* c : {"61300000", "61500000"})
    Sql(Format("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"%s\", TRUE)", c), "DB_D_REVISION");
  Sql("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (1, \"61300000\", 0, 500, \"Loyer\", 0, DATESERIAL(2024, 10, 1), DATESERIAL(2025, 9, 30), "
      "\"48699999\", TRUE)",
      "DB_D_REVISION");
  TOGECPER g(true);
  std::unique_ptr<TORIGenRetour> r = g.Generer(tpCharge);
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_TRUE(r->Generee) << (r->ListMsgGen->empty() ? std::string() : r->ListMsgGen->front());
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPER_CPT_REGUL FROM CHARGE_PERIODIQUE", "DB_D_REVISION"),
            std::vector<std::string>{"61500000|48600000"});
  EXPECT_EQ(Lignes("SELECT E.ECR_REF, L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                   "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF LIKE \"ORI_RCHP*\" ORDER BY L.LE_CODE",
                   "DB_D_COMPTA"),
            (std::vector<std::string>{"ORI_RCHP_61500000|48600000|897,53|0", "ORI_RCHP_61500000|61500000|0|897,53"}));
}

KEL_INSTANCIER_MAGASINS(FenetresReglagesORI);

}  // namespace
}  // namespace kel

// The accounts-in-error window of the VAT control offscreen, on a small ledger analysed by the real engine: the
// tree by code and account with its node sums and totals (gap theoretical minus posted), the options and when
// they are open, the dossier options written at closing and read by the next run, the double click that
// corrects an entry (kept selected while in error, the row above once it left, closing when none is left); and
// its print read back from the PDF.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/qt/F_CoherenceTVA.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_ParamCompteTVA.h"
#include "vat/qt/F_SelectEditionControleTVA.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "vat/qt/F_ControleTVACompte.h"
#include "vat/qt/F_EditionControleTVA.h"
#include "vat/controls/tests/GrandLivreTVATest.h"

namespace kel {
namespace {

using F = TFormControleTVACompte;

// The control run without its windows, for a test that opens the accounts-in-error window itself.
struct TSansFenetres : IFenetresControleTVA {
  int AfficherErreursParametres(const std::vector<std::string>&) override { return mrOk; }
  void AfficherComptesEnErreur(TControleTVA&) override {}
};

class FenetreControleCompte : public TDossierOuvertMagasinTest {
protected:
  FenetreControleCompte() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const auto& [code, nature] : {std::pair{"VT", 2}, {"AC", 1}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", code, code, nature));
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T1\", 20, \"445660\", \"445710\")");
    for (const auto& [code, tva, type] : {std::tuple{"706000", "T1", "E"}, {"607000", "T1", "D"}, {"445710", "", ""},
                                          {"445660", "", ""}, {"401000", "", ""}, {"C1", "", "E"}})
      test::EcrireCompteTVA(code, tva, type);
    TDataModuleBDDCompta& d = DataModuleBDDCompta();
    KELBdd::RafraichirTables({d.TableJOURNAL(), d.TableTVA(), d.TableCOMPTE()});
    TKELTable& p = *d.TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_ECART_TVA").SetValue(Variant(1.0));
    p.Post();
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PARAM_TVA");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (TP_MASQUER_CONTROLE_CPT, TP_MASQUER_COMPTES_CHARGES) "
                                         "VALUES ('0', FALSE)");
    int j = 0;
    DecodeDate(DateRevision() != 0 ? DateRevision() : FinExercice(), FAnnee, FMois, j);
    TControleTVA::SetAfficherEcrInv(false);
    Ecriture(1, "VT", {{"C1", 1200, 0, ""}, {"706000", 0, 1000, "T1"}, {"445710", 0, 200, ""}});
  }
  ~FenetreControleCompte() override {
    test::RetirerFenetresQt();
    F::ModifierEcriture = nullptr;
    LibererCreerFiches();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  using TLigne = test::TLigneEcritureTVA;
  void Ecriture(int Code, const std::string& Journal, const std::vector<TLigne>& Lignes) {
    test::EcrireEcritureTVA(Code, Journal, FAnnee, FMois, Lignes);
  }
  // A sale whose VAT is Manque short.
  void Vente(int Code, double Manque) {
    Ecriture(Code, "VT", {{"C1", 1200 - Manque, 0, ""}, {"706000", 0, 1000, "T1"}, {"445710", 0, 200 - Manque, ""}});
  }
  // The tree as text: one line per item, indented by depth, with the pre-tax, theoretical and posted amounts.
  static std::vector<std::string> Arbre(const F& f) {
    std::vector<std::string> r;
    for (QTreeWidgetItemIterator it(f.AdvColumnGridDetail); *it != nullptr; ++it) {
      int profondeur = 0;
      for (QTreeWidgetItem* p = (*it)->parent(); p != nullptr; p = p->parent()) ++profondeur;
      r.push_back(std::string(static_cast<size_t>(profondeur) * 2, ' ') + (*it)->text(F::ccLibelle).toStdString() + "|" +
                  (*it)->text(F::ccHT).toStdString() + "|" + (*it)->text(F::ccTVATheorique).toStdString() + "|" +
                  (*it)->text(F::ccTVAComptabilisee).toStdString() + "|" + (*it)->text(F::ccDifference).toStdString());
    }
    return r;
  }
  static QTreeWidgetItem* LigneEcriture(const F& f, int EcrCode) {
    for (QTreeWidgetItemIterator it(f.AdvColumnGridDetail); *it != nullptr; ++it)
      if ((*it)->childCount() == 0 && (*it)->text(F::ccEcriture).toInt() == EcrCode) return *it;
    return nullptr;
  }
  int FAnnee = 0, FMois = 0;
};

TEST_P(FenetreControleCompte, ArbreOptionsEtParametres) {
  if (!Ouvert()) GTEST_SKIP();
  TFenetresControleTVAQt fenetres;
  TControleTVA controle(fenetres);
  // Nothing in error: the window shown by hand holds no row and both options are closed.
  {
    ASSERT_TRUE(controle.ControlerTVA(false, false));
    F f;
    test::QuandModal([](QWidget* w) {
      auto* e = qobject_cast<F*>(w);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->AdvColumnGridDetail->topLevelItemCount(), 0);
      EXPECT_FALSE(e->CheckBoxEviterInv->isEnabled());
      EXPECT_FALSE(e->CheckBoxMasquer6->isEnabled());
      QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille(controle, true);
  }
  // Two sales short, one on products only: the charge option stays closed.
  Vente(2, 50);
  Vente(3, 30);
  bool vue = false;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<F*>(w);
    ASSERT_NE(e, nullptr);
    vue = true;
    EXPECT_EQ(Arbre(*e), (std::vector<std::string>{"T1|2 000,00|400,00||", "  706000 - Compte 706000|2 000,00|400,00||",
                                                   "    2|1 000,00|200,00|150,00|-50,00", "    3|1 000,00|200,00|170,00|-30,00"}));
    EXPECT_EQ(e->LabelMonnaieHT->text().toStdString(), "2 000,00");
    EXPECT_EQ(e->LabelMonnaieTVAComptabilisee->text().toStdString(), "320,00");
    EXPECT_EQ(e->LabelMonnaieEcart->text().toStdString(), "80,00");  // theoretical minus posted
    EXPECT_TRUE(e->CheckBoxEviterInv->isEnabled());
    EXPECT_FALSE(e->CheckBoxMasquer6->isEnabled());
    EXPECT_NE(e->windowTitle().toStdString().find("Contrôle de TVA (comptes en erreurs) au "), std::string::npos);
    e->CheckBoxAffichage->click();
    QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
  });
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  EXPECT_TRUE(vue);
  // "Ne pas afficher..." ticked at closing: the next run shows the window only when forced.
  EXPECT_FALSE(AfficherControleEnFin());
  {
    test::TVeilleModale veille;
    EXPECT_TRUE(controle.ControlerTVA(false, false));
    EXPECT_FALSE(veille.Vue());
  }

  // A purchase short on a charge account: hiding the charge accounts refills without it and is stored.
  Ecriture(4, "AC", {{"607000", 100, 0, "T1"}, {"445660", 15, 0, ""}, {"401000", 0, 115, ""}});
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<F*>(w);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->CheckBoxAffichage->isChecked());
    ASSERT_TRUE(e->CheckBoxMasquer6->isEnabled());
    ASSERT_NE(LigneEcriture(*e, 4), nullptr);
    e->CheckBoxMasquer6->click();
    EXPECT_EQ(LigneEcriture(*e, 4), nullptr);
    EXPECT_NE(LigneEcriture(*e, 2), nullptr);
    e->CheckBoxAffichage->click();
    QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
  });
  ASSERT_TRUE(controle.ControlerTVA(true, false));
  EXPECT_TRUE(AfficherControleEnFin());
  F f;
  f.ChargerParametres();
  EXPECT_TRUE(f.FAfficherControle);
  EXPECT_FALSE(f.FAfficherComptes6);
}

TEST_P(FenetreControleCompte, CorrectionParDoubleClic) {
  if (!Ouvert()) GTEST_SKIP();
  Vente(2, 50);
  Vente(3, 30);
  TSansFenetres fenetres;
  TControleTVA controle(fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  std::vector<int> ouvertes;
  F::ModifierEcriture = [&](int32_t EcrCode, const std::string& CptCode) {
    ouvertes.push_back(EcrCode);
    EXPECT_EQ(CptCode, "706000");
    if (EcrCode == 2 && ouvertes.size() > 1) Vente(2, 0);
    if (EcrCode == 3 && ouvertes.size() > 2) Vente(3, 0);
  };
  int resultat = -1;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<F*>(w);
    ASSERT_NE(e, nullptr);
    const auto doubleClic = [e](QTreeWidgetItem* l) { emit e->AdvColumnGridDetail->itemDoubleClicked(l, 0); };
    // A node does nothing.
    doubleClic(e->AdvColumnGridDetail->topLevelItem(0));
    EXPECT_TRUE(ouvertes.empty());
    // Left in error: still selected; the account node folded by the user stays folded.
    e->AdvColumnGridDetail->topLevelItem(0)->child(0)->setExpanded(false);
    doubleClic(LigneEcriture(*e, 2));
    ASSERT_NE(LigneEcriture(*e, 2), nullptr);
    EXPECT_EQ(e->AdvColumnGridDetail->currentItem(), LigneEcriture(*e, 2));
    EXPECT_FALSE(e->AdvColumnGridDetail->topLevelItem(0)->child(0)->isExpanded());
    // Corrected: it leaves the list and the selection moves to the row left.
    doubleClic(LigneEcriture(*e, 2));
    EXPECT_EQ(LigneEcriture(*e, 2), nullptr);
    EXPECT_EQ(e->AdvColumnGridDetail->currentItem(), LigneEcriture(*e, 3));
    EXPECT_EQ(e->LabelMonnaieEcart->text().toStdString(), "30,00");
    // The last one corrected: the window closes by itself.
    doubleClic(LigneEcriture(*e, 3));
  });
  F f;
  f.AfficherFeuille(controle, true);
  resultat = f.result();
  EXPECT_EQ(ouvertes, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(resultat, mrOk);
}

TEST_P(FenetreControleCompte, Edition) {
  if (!Ouvert()) GTEST_SKIP();
  Vente(2, 50);
  Ecriture(4, "AC", {{"607000", 100, 0, "T1"}, {"445660", 15, 0, ""}, {"401000", 0, 115, ""}});
  TFenetresControleTVAQt fenetres;
  TControleTVA controle(fenetres);
  test::QuandModal([](QWidget* w) { QTest::mouseClick(qobject_cast<F*>(w)->BitBtnFermer, Qt::LeftButton); });
  ASSERT_TRUE(controle.ControlerTVA(true, false));
  controle.Erreurs().RemplirTableErreurs("", "", false, true);
  TFormEditionControleTVA e;
  e.Preparer(controle.Erreurs());
  const std::string pdf = Chemin("controle.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const test::TInfosPDF infos = test::InfosPDF(pdf);
  EXPECT_NEAR(infos.Largeur, 842, 2);
  EXPECT_NEAR(infos.Hauteur, 595, 2);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Contrôle de TVA : Comptes en erreurs\n"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("T1\n607000 - Compte 607000\nAC"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("100,00 20,00 15,00 -5,00\nTotal pour le compte 100,00 20,00\n706000 - Compte 706000\n"),
            std::string::npos)
      << pages[0];
  EXPECT_NE(pages[0].find("1 000,00 200,00 150,00 -50,00\nTotal pour le compte 1 000,00 200,00\n"
                          "Total pour le code de TVA 1 100,00 220,00\n"
                          "Total sur l'ensemble des comptes 1 100,00 220,00 165,00\nEcart 55,00"),
            std::string::npos)
      << pages[0];
}

// The return window runs the control first when asked, its grid forced, and goes on with the return.
TEST_P(FenetreControleCompte, AvantLaGenerationDUneDeclaration) {
  if (!Ouvert()) GTEST_SKIP();
  Vente(2, 50);
  TFormChoixDateCerfaTVA sans;
  test::QuandModal([&sans](QWidget*) {
    EXPECT_TRUE(sans.CheckBoxControlerTVA->isHidden());  // no windows given to the control
    QTest::mouseClick(sans.BitBtnAnnuler, Qt::LeftButton);
  });
  sans.GenererCerfa(nullptr);

  DefinirFenetresControleTVA(std::make_shared<TFenetresControleTVAQt>());
  TFormChoixDateCerfaTVA f;
  bool grille = false;
  // The return then computed shows its pages: noted and closed; the watch ends with the case.
  auto pages = std::make_shared<std::string>();
  auto veille = std::make_shared<bool>(true);
  test::QuandModal([&](QWidget*) {
    ASSERT_FALSE(f.CheckBoxControlerTVA->isHidden());
    EXPECT_FALSE(f.CheckBoxControlerTVA->isChecked());
    f.CheckBoxControlerTVA->click();
    test::QuandModal([&grille, pages, veille](QWidget* w) {
      auto* e = qobject_cast<F*>(w);
      ASSERT_NE(e, nullptr);
      grille = LigneEcriture(*e, 2) != nullptr;
      test::QuandModal([pages, veille](QWidget* p) {
        if (!*veille) return;
        *pages = dynamic_cast<TFormPrev*>(p) != nullptr ? "aperçu" : p->metaObject()->className();
        p->close();
      });
      QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  f.GenererCerfa(nullptr);
  *veille = false;
  DefinirFenetresControleTVA(nullptr);
  EXPECT_TRUE(grille);
  EXPECT_EQ(*pages, "aperçu");
}

// The consistency window on the same control: the collected tab by default, the deductible one asked for; its
// "Différence(s)..." opens the accounts in error for the side with the charge accounts shown on the deductible
// tab; the refresh runs the control again and sees a correction.
TEST_P(FenetreControleCompte, CoherenceEtDifferences) {
  if (!Ouvert()) GTEST_SKIP();
  Vente(2, 50);
  Ecriture(4, "AC", {{"607000", 100, 0, "T1"}, {"445660", 15, 0, ""}, {"401000", 0, 115, ""}});
  TSansFenetres sans;
  TControleTVA controle(sans);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  TFormCoherenceTVA f;
  std::vector<std::string> vus;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    // The two checks are headed by their titles.
    QStringList titres;
    for (const QLabel* l : f.findChildren<QLabel*>()) titres << l->text();
    EXPECT_TRUE(titres.contains(QString::fromUtf8("Vérification de la cohérence de la TVA facturée : Base HT * Taux")));
    EXPECT_TRUE(titres.contains(QString::fromUtf8("Vérification de la cohérence des soldes de TVA selon la déclaration")));
    EXPECT_EQ(f.TabControl->currentIndex(), 1);
    EXPECT_EQ(f.DBGridTMP_HT->rowCount(), 1);
    EXPECT_EQ(f.DBGridTMP_HT->item(0, TFormCoherenceTVA::ccDifference)->text().toStdString(), "5,00");
    EXPECT_EQ(f.LabelMonnaieTVADifference->text().toStdString(), "5,00");  // theoretical 20 minus posted 15
    EXPECT_EQ(f.LabelTotalTVACollectees->text().toStdString(), "Total TVA déductible comptabilisée");
    EXPECT_NE(f.LabelEcrErreurs->text().toStdString().find("Ecritures de charges en erreur"), std::string::npos);
    f.TabControl->setCurrentIndex(0);
    EXPECT_EQ(f.DBGridTMP_HT->item(0, TFormCoherenceTVA::ccCode)->text().toStdString(), "T1");
    EXPECT_EQ(f.DBGridTMP_HT->item(0, TFormCoherenceTVA::ccCompte)->text().toStdString(), "445710");
    EXPECT_EQ(f.DBGridTMP_HT->item(0, TFormCoherenceTVA::ccDifference)->text().toStdString(), "50,00");
    EXPECT_EQ(f.LabelMonnaieEcart->text().toStdString(), "50,00");
    f.TabControl->setCurrentIndex(1);
    test::QuandModal([&vus](QWidget* e) {
      auto* c = qobject_cast<F*>(e);
      ASSERT_NE(c, nullptr);
      for (int ecriture : {2, 4})
        if (LigneEcriture(*c, ecriture) != nullptr) vus.push_back(std::to_string(ecriture));
      QTest::mouseClick(c->BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.XPBitBtnDetail, Qt::LeftButton);
    // Corrected outside, then refreshed: back on the collected tab, nothing left to justify.
    Vente(2, 0);
    QTest::mouseClick(f.BitBtnRafraichir, Qt::LeftButton);
    EXPECT_EQ(f.TabControl->currentIndex(), 0);
    EXPECT_EQ(f.LabelMonnaieEcart->text().toStdString(), "0,00");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille(controle, true);
  EXPECT_EQ(vus, std::vector<std::string>{"4"});
}

// The consistency window's other commands: the inventory help shown with its box, the justification comment of the
// side stored from the rich-text editor and shown again, the consistency print opened on the active side, the
// returns window and settings windows (settings unchanged: no refresh; after the returns: refreshed).
// The action on the next modal window of type T (a window built before it may run the event loop first).
template <class T>
void QuandModalDe(std::function<void(QWidget*)> Action) {
  test::QuandModalDe<T>([Action](T& w) { Action(&w); });
}

TEST_P(FenetreControleCompte, CoherenceCommentaireEtCommandes) {
  if (!Ouvert()) GTEST_SKIP();
  TSansFenetres sans;
  TControleTVA controle(sans);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  TControleTVA::SetAfficherEcrInv(true);
  TFormCoherenceTVA f;
  std::vector<std::string> vus;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    EXPECT_TRUE(f.ContexteEviterEcrInv->isVisible());
    QTest::mouseClick(f.CheckBoxEviterEcrInv, Qt::LeftButton);
    EXPECT_FALSE(f.ContexteEviterEcrInv->isVisible());
    EXPECT_EQ(f.ContexteCoherenceHT->toolTip().toStdString().rfind("Vérification permettant de contrôler si la base HT", 0), 0u);
    // The comment, twice: the second time the editor starts from the stored text.
    for (const char* ajout : {"Ecart expliqué", "Vu "}) {
      QuandModalDe<TFormEditeurRTFEtendu>([&vus, ajout](QWidget* e) {
        auto* editeur = qobject_cast<TFormEditeurRTFEtendu*>(e);
        ASSERT_NE(editeur, nullptr);
        vus.push_back(editeur->windowTitle().toStdString() + "|" + editeur->WPRichText->toPlainText().toStdString());
        QTextCursor c = editeur->WPRichText->textCursor();
        c.movePosition(QTextCursor::Start);
        c.insertText(QString::fromUtf8(ajout));
        editeur->WPRichText->setTextCursor(c);
        editeur->done(QDialog::Accepted);
      });
      QTest::mouseClick(f.XPBitBtnCom, Qt::LeftButton);
    }
    // The print on the deductible side, inventory entries as the per-user option says.
    f.TabControl->setCurrentIndex(1);
    QuandModalDe<TFormSelectEditionControleTVA>([&vus](QWidget* e) {
      auto* s = qobject_cast<TFormSelectEditionControleTVA*>(e);
      ASSERT_NE(s, nullptr);
      vus.push_back(s->windowTitle().toStdString() + "|" + (s->RadioDeductible->isChecked() ? "D" : "C") + "|" +
                    (s->FEviterEcrInv ? "1" : "0"));
      QTest::mouseClick(s->BitBtnFermer, Qt::LeftButton);
    });
    f.MenuItemEdCoherenceTVA->trigger();
    QuandModalDe<TFormParamCompteTVA>([](QWidget* e) {
      static_cast<QDialog*>(e)->reject();
    });
    f.MenuItemParametrageComptes->trigger();
    EXPECT_EQ(f.TabControl->currentIndex(), 1);
    QuandModalDe<TFormAssistantTVA>([](QWidget* e) {
      static_cast<QDialog*>(e)->reject();
    });
    QTest::mouseClick(f.BitBtnDeclarations, Qt::LeftButton);
    EXPECT_EQ(f.TabControl->currentIndex(), 0);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille(controle, false);
  ASSERT_EQ(vus.size(), 3u) << (vus.empty() ? std::string() : vus.back());
  EXPECT_EQ(vus[0].substr(0, vus[0].find('|')), "Justification de l'écart (TVA collectée)");
  EXPECT_EQ(vus[1].substr(0, vus[1].find('\n')), "Justification de l'écart (TVA collectée)|Ecart expliqué");
  EXPECT_EQ(vus[2], "Edition du contrôle de cohérence de TVA|D|0");
  const std::string stocke = LignesRequete("SELECT TP_COM_COH_TVA_COL FROM PARAM_TVA", "DB_D_REVISION").at(0);
  EXPECT_EQ(Trim(RTFEnTexte(stocke)), "Vu Ecart expliqué");
}

KEL_INSTANCIER_MAGASINS(FenetreControleCompte);

}  // namespace
}  // namespace kel

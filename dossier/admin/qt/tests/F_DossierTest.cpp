// The dossier window offscreen on real commons (firm "1" with its open dossier D1): the list of the firm's
// dossiers and the rights that enable its buttons, a code not in the list refused, a store refused by its
// checks with the page and focus and the row kept as typed, a new dossier added (a code of another firm
// refused), a firm without dossier, the fiscal layout of an SCI, a platform-managed identity, the observations'
// limit and their page alone through the component, the banks page, and the deletion and the password
// through their dialogs.
#include <QApplication>
#include <QInputDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/admin/MotDePasseDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELValSQL.h"
#include "foundation/Conversions.h"
#include "dossier/admin/tests/PlateformeDossiersTest.h"
#include "ui/D_Theme.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "dossier/admin/qt/F_SaisieMDPDossier.h"
#include "dossier/admin/qt/F_SuppressionDossier.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/ChoixEnregTest.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

class FenetreDossier : public TDossierOuvertTest {
protected:
  FenetreDossier() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    for (const char* p : {"BIC", "SCI", "BNC", "CE"})
      Sql(Format("INSERT INTO PLAN_REFERENCE (PR_CODE, PR_LIB) VALUES ('%s', 'Plan %s')", p, p), "DB_C_COMMUN");
    Sql("UPDATE DOSSIER SET DOS_SIREN = '303265045', DOS_NIC = '00011', PR_CODE = 'BIC', DOS_REG = 'EM' WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI, DOS_SIREN, DOS_NIC, PR_CODE, DOS_REG) VALUES ('1', 'D2', "
        "'Deux', '', '552100554', '00013', 'BIC', 'ET')",
        "DB_C_COMMUN");
    Sql("UPDATE DOSSIER SET DOS_DEB_EX0 = " + KELValSQLJet::Instance().LaDate(EncodeDate(2025, 1, 1)) +
            ", DOS_FIN_EX0 = " + KELValSQLJet::Instance().LaDate(EncodeDate(2025, 12, 31)) + " WHERE DOS_CODE = 'D2'",
        "DB_C_COMMUN");
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS) VALUES ('2', 'D3', 'Autre cabinet')", "DB_C_COMMUN");
    Droits({"TOUV", "TDSU", "TDBQ"});
  }
  ~FenetreDossier() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Droits(const std::vector<std::string>& Codes) {
    for (const std::string& c : Codes) {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = '" + c + "'", "DB_C_COMMUN");
      Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + c + "')", "DB_C_COMMUN");
    }
    ChargerSecuritesEnMemoire();
  }
  static void Retirer(const std::string& Code) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = '" + Code + "'", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  static TContexteFenetreDossier ContexteOuvert() {
    const TParametrageCommun& p = ParametrageCommun();
    return {"1", "D1", true, false, false, p.RepCommun, p.RepCompta, p.RepPaie};
  }
  static std::string Colonne(const std::string& Code, const std::string& Nom) {
    return Lignes("SELECT " + Nom + " FROM DOSSIER WHERE DOS_CODE = '" + Code + "'", "DB_C_COMMUN").at(0);
  }
  static bool Existe(const std::string& Code) {
    return !Lignes("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = '" + Code + "'", "DB_C_COMMUN").empty();
  }
  static std::string Code(TFormDossier& f) { return f.TableDOSSIER().FieldByName("DOS_CODE").AsString(); }
  static void Taper(QLineEdit* e, const QString& Texte) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, Texte);
  }
  void Afficher(TFormDossier& f, TContexteFenetreDossier c = ContexteOuvert()) {
    f.ContexteFixe = true;
    f.Contexte = std::move(c);
    f.Afficher();
  }
  // The add dialog answered with a code (or cancelled with an empty one).
  static void CodeAjoute(const char* Valeur) {
    test::QuandModal([Valeur](QWidget* w) {
      auto* d = qobject_cast<TFormAjoutEnreg*>(w);
      ASSERT_NE(d, nullptr);
      if (*Valeur == '\0') {
        d->reject();
        return;
      }
      d->MaskEditClePrimaire->setFocus();
      QTest::keyClicks(d->MaskEditClePrimaire, Valeur);
      QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreDossier, ListeDroitsEtPosition) {
  TFormDossier f;
  Afficher(f);
  EXPECT_EQ(Code(f), "D1");  // no code asked: the open dossier
  EXPECT_EQ(f.ListeDossiers().RecordCount(), 2);  // the other firm's dossier is not listed
  EXPECT_TRUE(f.windowTitle().startsWith("Dossier - 1:D1"));
  EXPECT_TRUE(f.BtnEntete->isEnabled());
  EXPECT_FALSE(f.BtnSupprimer->isEnabled());  // the open dossier
  EXPECT_FALSE(f.BtnMotDePasse->isEnabled());  // a dossier is open
  EXPECT_EQ(f.ComboRegime->currentData().toString(), "EM");
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  ASSERT_EQ(Code(f), "D2");
  EXPECT_TRUE(f.BtnSupprimer->isEnabled());
  EXPECT_FALSE(f.BtnEntete->isEnabled());
  EXPECT_EQ(f.ComboRegime->currentData().toString(), "ET");
  EXPECT_FALSE(f.EditDebutEx->isReadOnly());  // no application data yet: the dates are free
  f.done(QDialog::Accepted);
  EXPECT_EQ(f.DosCode, "D1");  // a dossier is open: the close names it

  // Without the right to delete, then without the list's right.
  Retirer("TDSU");
  TFormDossier g;
  g.DosCode = "D2";
  Afficher(g);
  EXPECT_EQ(Code(g), "D2");
  EXPECT_FALSE(g.BtnSupprimer->isEnabled());
  g.done(QDialog::Accepted);
  Retirer("TOUV");
  TFormDossier h;
  Afficher(h);
  for (QPushButton* b : {h.BtnPremier, h.BtnSuivant, h.BtnAjouter, h.BtnChercher}) EXPECT_FALSE(b->isEnabled());
  EXPECT_EQ(h.ListeDossiers().RecordCount(), 1);  // the open dossier only
  h.done(QDialog::Accepted);

  TFormDossier i;
  i.DosCode = "D3";  // another firm's
  try {
    Afficher(i);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Dossier non trouvé \"D3\" !");
  }
}

TEST_F(FenetreDossier, ControlesAvantEnregistrement) {
  TFormDossier f;
  f.DosCode = "D2";
  Afficher(f);
  Taper(f.EditDebutEx, "01012025");
  Taper(f.EditFinEx, "31122025");
  Taper(f.Edit("DOS_RS"), "Deux revu");
  Taper(f.Edit("DOS_NIC"), "");
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Le SIREN et le NIC doivent être renseignés !");
  EXPECT_EQ(f.Onglets->currentWidget(), f.OngletFiscal);
  EXPECT_EQ(f.focusWidget(), f.Edit("DOS_SIREN"));
  EXPECT_EQ(Code(f), "D2");
  EXPECT_EQ(f.TableDOSSIER().State(), dsEdit);
  EXPECT_EQ(Colonne("D2", "DOS_RS"), "Deux");

  Taper(f.Edit("DOS_NIC"), "00013");
  Taper(f.EditDebutEx, "01022026");  // after the end
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "La date de fin d'exercice est inférieure au début d'exercice !");
  EXPECT_EQ(f.focusWidget(), f.EditFinEx);
  Taper(f.EditDebutEx, "31122025");  // start equal to end: accepted
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Code(f), "D1");
  EXPECT_EQ(Colonne("D2", "DOS_RS"), "Deux revu");
  EXPECT_EQ(Colonne("D2", "DOS_REG"), "ET");
  EXPECT_EQ(Colonne("D2", "PR_CODE"), "BIC");
  f.done(QDialog::Accepted);
}

TEST_F(FenetreDossier, AjoutEtCabinetSansDossier) {
  TFormDossier f;
  Afficher(f);
  CodeAjoute("d3");  // the other firm's code, typed in lower case
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Code déjà existant !");
  EXPECT_EQ(Code(f), "D1");
  CodeAjoute("n4");
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  ASSERT_EQ(f.TableDOSSIER().State(), dsInsert);
  EXPECT_EQ(Code(f), "N4");
  EXPECT_EQ(f.windowTitle(), "Dossier - 1:");
  EXPECT_EQ(f.ComboRegime->currentData().toString(), "EM");
  EXPECT_FALSE(f.EditDebutEx->isReadOnly());
  Taper(f.Edit("DOS_RS"), "Nouveau");
  Taper(f.Edit("DOS_SIREN"), "732829320");
  Taper(f.Edit("DOS_NIC"), "00074");
  Taper(f.EditDebutEx, "01012025");
  Taper(f.EditFinEx, "31122025");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT CAB_CODE, DOS_REG, DOS_MON_EX0, DOS_RS FROM DOSSIER WHERE DOS_CODE = 'N4'", "DB_C_COMMUN"),
            std::vector<std::string>{"1|EM|E|Nouveau"});

  // A firm without dossier: the add dialog at once, and giving it up closes the window.
  TFormDossier g;
  TContexteFenetreDossier c = ContexteOuvert();
  c.CodeCabinetEnCours = "3";
  c.CodeDossierEnCours = "";
  CodeAjoute("");
  Afficher(g, c);
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST_F(FenetreDossier, DispositionFiscaleEtIdentitePraxova) {
  Sql("UPDATE DOSSIER SET PR_CODE = 'SCI', DOS_IMP = 'R', DOS_GRP_NON_INTEGRE_FISC = False, ADR_CODE = 'P2', DOS_MAJADR = True "
      "WHERE DOS_CODE = 'D2'",
      "DB_C_COMMUN");
  TFormDossier f;
  f.DosCode = "D2";
  TContexteFenetreDossier c = ContexteOuvert();
  c.CabinetQuib = true;
  Afficher(f, c);
  EXPECT_TRUE(f.GroupeMembre->isVisibleTo(f.OngletFiscal));
  EXPECT_TRUE(f.Case("DOS_GRP_NON_INTEGRE_FISC")->isChecked());  // ticked and locked
  EXPECT_FALSE(f.Case("DOS_GRP_NON_INTEGRE_FISC")->isEnabled());
  for (QRadioButton* r : f.Choix("DOS_IMP")->findChildren<QRadioButton*>())
    if (r->text() == QString::fromUtf8("Société")) EXPECT_FALSE(r->isVisibleTo(f.OngletFiscal));
  EXPECT_FALSE(f.Choix("DOS_REG_FISC")->isVisibleTo(f.OngletFiscal));
  // The platform manages the identity; the address stays the dossier's own.
  EXPECT_TRUE(f.PanelPraxova->isVisibleTo(&f));
  EXPECT_FALSE(f.GroupeNom->isEnabled());
  EXPECT_FALSE(f.Edit("DOS_SIREN")->isEnabled());
  EXPECT_TRUE(f.Edit("DOS_NAT_VOIE")->isEnabled());
  QTest::mouseClick(f.Case("DOS_MAJADR"), Qt::LeftButton, {}, QPoint(4, f.Case("DOS_MAJADR")->height() / 2));
  EXPECT_FALSE(f.Edit("DOS_NAT_VOIE")->isEnabled());
  EXPECT_TRUE(f.Case("DOS_MAJADR")->isEnabled());
  // Back to a BIC chart: the group follows the imposition and the regime.
  f.ComboPlan->setCurrentIndex(f.ComboPlan->findData("BIC"));
  emit f.ComboPlan->activated(f.ComboPlan->currentIndex());
  EXPECT_EQ(f.TableDOSSIER().FieldByName("PR_CODE").AsString(), "BIC");
  EXPECT_FALSE(f.Case("DOS_GRP_SORTIE")->isVisibleTo(f.OngletFiscal));  // "Revenus"
  EXPECT_TRUE(f.Case("DOS_ETRANGER")->isVisibleTo(f.OngletFiscal));
  f.TableDOSSIER().Cancel();
  f.done(QDialog::Accepted);
}

TEST_F(FenetreDossier, ObservationsLimiteEtPageSeuleParLeComposant) {
  TDossier d;
  d.ObservationSeul = true;
  d.SetDosCode("D2");
  d.Form().ContexteFixe = true;
  d.Form().Contexte = ContexteOuvert();
  bool seule = false;
  test::QuandModal([&](QWidget* w) {
    auto& f = *qobject_cast<TFormDossier*>(w);
    EXPECT_TRUE(f.PanelHaut->isHidden());
    EXPECT_TRUE(f.BtnFermerObservations->isVisibleTo(&f));
    EXPECT_FALSE(f.Onglets->isTabVisible(f.Onglets->indexOf(f.OngletFiscal)));
    EXPECT_EQ(f.Onglets->currentWidget(), f.OngletObservations);
    seule = true;
    f.MemoObservations->setPlainText(QString(65000, 'a'));
    f.MemoObservations->setFocus();
    f.MemoObservations->moveCursor(QTextCursor::End);
    EXPECT_TRUE(Reponses->Messages.empty());
    QTest::keyClick(f.MemoObservations, 'b');
    QTest::mouseClick(f.BtnFermerObservations, Qt::LeftButton);
    if (f.isVisible()) {  // never hang: fail and leave
      ADD_FAILURE() << Reponses->Messages.back();
      f.done(QDialog::Rejected);
    }
  });
  EXPECT_TRUE(d.Executer());
  EXPECT_TRUE(seule);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Taille limite atteinte pour ce texte!"});
  EXPECT_EQ(d.Form().MemoObservations->toPlainText().size(), 65000);
  EXPECT_NE(Colonne("D2", "DOS_OBS").find("aaaa"), std::string::npos);
  EXPECT_EQ(d.DosCode(), "D1");

  // Once only: the next call shows every page.
  bool toutes = false;
  test::QuandModal([&](QWidget* w) {
    auto& f = *qobject_cast<TFormDossier*>(w);
    toutes = !f.PanelHaut->isHidden() && f.Onglets->isTabVisible(f.Onglets->indexOf(f.OngletFiscal));
    f.done(QDialog::Accepted);
  });
  EXPECT_TRUE(d.Executer());
  EXPECT_TRUE(toutes);
}

}  // namespace

namespace {

TEST_F(FenetreDossier, PageBanque) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (71, '1', 'D2', "
      "'Banque A', '30002', '00550', '0000157841Z')",
      "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (72, '1', 'D2', 'Banque B')", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (73, '1', 'D1', 'Banque du D1')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 71 WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  TFormDossier f;
  f.DosCode = "D2";
  Afficher(f);
  f.Onglets->setCurrentWidget(f.OngletBanque);
  TMemTable& banques = f.Banques().Table();
  ASSERT_EQ(banques.RecordCount(), 2);  // D2's only
  ASSERT_TRUE(banques.Locate("BQE_CODE", {Variant(int32_t(72))}, {}));
  QTest::mouseClick(f.BtnBqeDefaut, Qt::LeftButton);
  EXPECT_EQ(f.TableDOSSIER().State(), dsEdit);
  EXPECT_EQ(Colonne("D2", "BQE_CODE"), "71");  // stored with the record only
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Colonne("D2", "BQE_CODE"), "72");
  EXPECT_EQ(banques.RecordCount(), 1);  // D1's
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  ASSERT_TRUE(banques.Locate("BQE_CODE", {Variant(int32_t(72))}, {}));
  EXPECT_TRUE(banques.FieldByName("BQE_DEF").AsBoolean());
  f.done(QDialog::Accepted);

  Retirer("TDBQ");
  TFormDossier g;
  g.DosCode = "D2";
  Afficher(g);
  for (QPushButton* b : {g.BtnAjouterBqe, g.BtnModifierBqe, g.BtnSupprimerBqe}) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(g.BtnBqeDefaut->isEnabled());
  g.done(QDialog::Accepted);
}

TEST_F(FenetreDossier, SuppressionParSesDialogues) {
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI, DOS_MDP) VALUES ('1', 'D4', 'Quatre', '', '" +
          BrouillerMotDePasse("SECRET", CleMotDePasseDossier, false) + "')",
      "DB_C_COMMUN");
  TFormDossier f;
  f.DosCode = "D4";
  Afficher(f);
  ASSERT_TRUE(f.BtnSupprimer->isEnabled());
  // The masked password box cancelled: nothing said, nothing deleted.
  bool masque = false;
  test::QuandModal([&](QWidget* w) {
    auto* boite = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(boite, nullptr);
    masque = boite->textEchoMode() == QLineEdit::Password && boite->labelText() == "Veuillez saisir le mot de passe du dossier";
    boite->reject();
  });
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_TRUE(masque);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_TRUE(Existe("D4"));
  EXPECT_EQ(Code(f), "D4");

  // D2 has none: "OUI" in the confirmation, and the window goes to the first dossier.
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  ASSERT_EQ(Code(f), "D2");
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormSuppressionDossier*>(w);
    if (d == nullptr) {
      ADD_FAILURE() << "pas de confirmation";
      static_cast<QDialog*>(w)->reject();
      return;
    }
    // The keys themselves are the dialog's own test; here its answer travels back through the window.
    d->EditConfirmation->setText("OUI");
    if (!d->PanelPortee->isHidden()) d->RadioSupprimer->setChecked(true);
    emit d->EditConfirmation->textEdited("OUI");
    EXPECT_TRUE(d->BtnSuppression->isEnabled());
    d->BtnSuppression->click();
    if (d->isVisible()) d->reject();
  });
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_FALSE(Existe("D2"));
  EXPECT_EQ(Code(f), "D1");
  EXPECT_EQ(f.ListeDossiers().RecordCount(), 2);  // D1 and D4
  f.done(QDialog::Accepted);
}

TEST_F(FenetreDossier, MotDePasseDossierFerme) {
  const std::string source = TRegleMotDePasseDossier::FichiersDossier("1", "D1", "C").at(0);
  const fs::path rep = fs::path(ParametrageCommun().RepCompta) / NomRepertoireDossier("1", "D2");
  fs::create_directories(rep);
  fs::copy_file(source, rep / fs::path(source).filename());
  Sql("UPDATE DOSSIER SET DOS_APPLI = 'C', DOS_MON_EX0 = 'E' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  TFormDossier f;
  f.DosCode = "D2";
  TContexteFenetreDossier c = ContexteOuvert();
  c.CodeDossierEnCours = "";  // the window works with no dossier open
  Afficher(f, c);
  EXPECT_TRUE(f.EditDebutEx->isReadOnly());  // the dossier has its data: the dates are locked
  ASSERT_TRUE(f.BtnMotDePasse->isEnabled());
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieMDPDossier*>(w);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->EditNouveau, "abc");
    QTest::keyClicks(d->EditConfirmation, "abc");
    QTest::mouseClick(d->BtnValider, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnMotDePasse, Qt::LeftButton);
  EXPECT_EQ(Colonne("D2", "DOS_MDP"), TRegleMotDePasseDossier::FormeStockee("ABC"));
  EXPECT_TRUE(VerifierMDPDossier("1", "D2", "ABC"));
  EXPECT_EQ(f.TableDOSSIER().State(), dsBrowse);
  f.done(QDialog::Accepted);
}

// A payroll file that cannot take the new password: the change is told as not made, and the dossier row and
// its accounting file keep the former password, so that the dossier still opens with it.
TEST_F(FenetreDossier, MotDePasseNonReporteRienNEstChange) {
  const std::string source = TRegleMotDePasseDossier::FichiersDossier("1", "D1", "C").at(0);
  const fs::path rep = fs::path(ParametrageCommun().RepCompta) / NomRepertoireDossier("1", "D2");
  fs::create_directories(rep);
  const std::string compta = (rep / fs::path(source).filename()).string();
  fs::copy_file(source, compta);
  const fs::path paie = fs::path(ParametrageCommun().RepPaie) / NomRepertoireDossier("1", "D2");
  fs::create_directories(paie);
  std::ofstream(paie / "D_PAIE01.mdb") << "pas une base";
  const std::string secret = TRegleMotDePasseDossier::FormeStockee("secret");
  ASSERT_TRUE(TransfererMDPDossierDansBDD(compta, "", secret));
  Sql("UPDATE DOSSIER SET DOS_APPLI = 'CP', DOS_MDP = '" + secret + "' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  TFormDossier f;
  f.DosCode = "D2";
  TContexteFenetreDossier c = ContexteOuvert();
  c.CodeDossierEnCours = "";
  Afficher(f, c);
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormSaisieMDPDossier*>(w);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->EditAncien, "secret");
    QTest::keyClicks(d->EditNouveau, "neuf");
    QTest::keyClicks(d->EditConfirmation, "neuf");
    QTest::mouseClick(d->BtnValider, Qt::LeftButton);
  });
  Reponses->Messages.clear();
  QTest::mouseClick(f.BtnMotDePasse, Qt::LeftButton);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(),
            "Le mot de passe du dossier n'a pas été modifié : il n'a pas pu être reporté dans les bases suivantes :\r\n" +
                (paie / "D_PAIE01.mdb").string());
  EXPECT_EQ(Colonne("D2", "DOS_MDP"), secret);
  EXPECT_TRUE(VerifierMDPDossier("1", "D2", "SECRET"));
  {
    std::unique_ptr<TKELDataBase> base =
        KELBdd::CreerConnexion(compta, "MDP_LU", true, "", RepertoireBase(), "DB_D_COMPTA.STRUCT");
    EXPECT_EQ(Lignes("SELECT PAR_MDP FROM PARAMETRE_COMPTA", "MDP_LU"), std::vector<std::string>{secret});
  }
  EXPECT_EQ(f.TableDOSSIER().State(), dsBrowse);
  f.done(QDialog::Accepted);
}

}  // namespace

namespace {

TEST_F(FenetreDossier, EnteteDuDossierOuvert) {
  TFormDossier f;
  Afficher(f);
  ASSERT_TRUE(f.BtnEntete->isEnabled());
  const auto modifier = [](std::string& Vu) {
    test::QuandModal([&Vu](QWidget* w) {
      auto* e = qobject_cast<TFormEditeurRTFEtendu*>(w);
      if (e == nullptr) {
        ADD_FAILURE() << "pas d'éditeur";
        static_cast<QDialog*>(w)->reject();
        return;
      }
      Vu = e->windowTitle().toStdString() + "|" + e->WPRichText->toPlainText().toStdString();
      QTextCursor c = e->WPRichText->textCursor();
      c.movePosition(QTextCursor::Start);
      c.insertText("Cabinet ");
      e->WPRichText->setTextCursor(c);
      e->done(QDialog::Accepted);
    });
  };
  std::string vu;
  modifier(vu);
  QTest::mouseClick(f.BtnEntete, Qt::LeftButton);
  EXPECT_EQ(vu.substr(0, vu.find('\n')), "Entête|[NOM_DOSSIER]");  // an empty letterhead starts from the template
  const std::string entete = Colonne("D1", "DOS_ENTETE");
  EXPECT_NE(entete.find("Cabinet [NOM_DOSSIER]"), std::string::npos) << entete;
  modifier(vu);
  QTest::mouseClick(f.BtnEntete, Qt::LeftButton);
  EXPECT_EQ(vu.substr(0, vu.find('\n')), "Entête|Cabinet [NOM_DOSSIER]");  // the stored one next time
  f.done(QDialog::Accepted);
}

}  // namespace

namespace {

// Closing on a single taxable person whose key equals the dossier's: refused while the key is typed here,
// only said when the client platform manages it.
// The single taxable person's panel shows its legal form under "Assujetti unique à la TVA"; the group boxes and the
// free fields carry their context buttons.
TEST_F(FenetreDossier, FormeDeLAssujettiUniqueEtAides) {
  Sql("DELETE FROM STATUT WHERE STA_CODE = '9998'", "DB_C_COMMUN");
  Sql("INSERT INTO STATUT (STA_CODE, STA_LIB, STA_ABRG) VALUES ('9998', 'Groupe TVA', 'GTVA')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET DOS_TYPE_AU = 'A', DOS_STA_AU = '9998' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  TFormDossier f;
  f.DosCode = "D2";
  Afficher(f);
  EXPECT_EQ(f.LabelStatutAU->text().toStdString(), "Groupe TVA");
  EXPECT_NE(f.AideGroupe->toolTip().toStdString().find("\"Chiffre d'affaires de référence du groupe\""), std::string::npos);
  EXPECT_NE(f.AideGroupeAU->toolTip().toStdString().find("3310-P-AU"), std::string::npos);
  EXPECT_NE(f.AideChampsLibres->toolTip().toStdString().find("champs dynamiques"), std::string::npos);
  f.done(QDialog::Rejected);
}

TEST_F(FenetreDossier, FermetureAssujettiUnique) {
  Sql("UPDATE DOSSIER SET DOS_TYPE_AU = 'A', DOS_CEE = '40', DOS_CEE_AU = '40', ADR_CODE = 'P2' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  const std::string meme = "Le code CEE/intracommunautaire ne peut pas être le même que celui du dossier !";
  TFormDossier f;
  f.DosCode = "D2";
  Afficher(f);
  EXPECT_TRUE(f.PanelAssujetti->isVisibleTo(f.OngletFiscal));
  EXPECT_FALSE(f.PanelMembreAU->isVisibleTo(f.OngletFiscal));
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), meme);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.Onglets->currentWidget(), f.OngletFiscal);
  f.done(QDialog::Rejected);

  TFormDossier g;
  g.DosCode = "D2";
  TContexteFenetreDossier c = ContexteOuvert();
  c.CabinetQuib = true;
  Afficher(g, c);
  QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back().substr(0, meme.size()), meme);
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(g.result(), QDialog::Accepted);
}

}  // namespace

namespace {

TEST_F(FenetreDossier, Declaration2258DuDossierOuvert) {
  Sql("UPDATE DOSSIER SET DOS_IMP = 'S', DOS_GRP_TYPE = 'M' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  TFormDossier f;
  Afficher(f);
  TDBCheckBox* decl = f.Case("DOS_DECL_2258");
  ASSERT_TRUE(decl->isVisibleTo(f.OngletFiscal));  // a company on a BIC chart, in the accounting program
  f.Onglets->setCurrentWidget(f.OngletFiscal);
  QTest::mouseClick(decl, Qt::LeftButton, {}, QPoint(4, decl->height() / 2));
  EXPECT_TRUE(f.TableDOSSIER().FieldByName("DOS_DECL_2258").AsBoolean());
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '65%'"), std::vector<std::string>{"65DPP1|X"});
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Colonne("D1", "DOS_DECL_2258"), Lignes("SELECT DOS_DECL_2258 FROM DOSSIER WHERE DOS_CODE = 'D1' AND DOS_DECL_2258 = True",
                                                   "DB_C_COMMUN").at(0));
  f.done(QDialog::Accepted);
}

}  // namespace

namespace {

TEST_F(FenetreDossier, PlanCEHorsDossierOuvert) {
  TFormDossier f;
  f.DosCode = "D2";
  Afficher(f);
  f.ComboPlan->setCurrentIndex(f.ComboPlan->findData("CE"));
  emit f.ComboPlan->activated(f.ComboPlan->currentIndex());
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Le dossier doit être ouvert pour choisir le plan de référence \"CE\" !");
  EXPECT_EQ(Code(f), "D2");
  EXPECT_EQ(Colonne("D2", "PR_CODE"), "BIC");
  f.done(QDialog::Rejected);
}

}  // namespace

namespace {

TEST_F(FenetreDossier, ChoixFormeJuridiqueEtSocieteMere) {
  Sql("INSERT INTO STATUT (STA_CODE, STA_LIB, STA_ABRG) VALUES ('5499', 'Société à responsabilité limitée', 'SARL')", "DB_C_COMMUN");
  TFormDossier f;
  f.DosCode = "D2";
  Afficher(f);
  f.Onglets->setCurrentWidget(f.OngletFiscal);
  QTest::mouseClick(f.BtnMere, Qt::LeftButton);  // no parent in the firm
  EXPECT_EQ(Reponses->Messages.back(), "Aucun dossier n'a été défini comme dossier mère !");
  const auto choisir = test::ChoisirEnregistrement;
  Sql("UPDATE DOSSIER SET DOS_GRP_TYPE = 'M' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  choisir("DOS_CODE", "D1");
  QTest::mouseClick(f.BtnMere, Qt::LeftButton);
  EXPECT_EQ(f.Edit("DOS_GRP_MERE")->text(), "D1");
  choisir("STA_CODE", "5499");
  QTest::mouseClick(f.BtnStatut, Qt::LeftButton);
  EXPECT_EQ(f.LabelStatut->text(), QString::fromUtf8("Société à responsabilité limitée"));
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Colonne("D2", "STA_CODE") + "|" + Colonne("D2", "DOS_GRP_MERE"), "5499|D1");
  f.done(QDialog::Accepted);
}

}  // namespace

namespace {

// New exercise dates on a dossier with data: the analysis asked, the suite's analysis program started for
// the dossier; a program that cannot start is said and the dates stay stored.
TEST_F(FenetreDossier, AnalyseApresNouvellesDates) {
  Sql("UPDATE DOSSIER SET DOS_APPLI = 'C', DOS_MON_EX0 = 'E' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  fs::create_directories(fs::path(ParametrageCommun().RepCompta) / NomRepertoireDossier("1", "D2"));
  const std::string ancien = ParametrageCommun().RepProgramme;
  ParametrageCommun().RepProgramme = Chemin("prog");
  fs::create_directories(Chemin("prog"));
  TFormDossier f;
  f.DosCode = "D2";
  Afficher(f);
  ASSERT_TRUE(f.EditDebutEx->isReadOnly());
  f.Onglets->setCurrentWidget(f.OngletFiscal);
  QTest::mouseClick(f.BtnModifierDates, Qt::LeftButton);  // no accounting file yet: allowed
  ASSERT_FALSE(f.EditDebutEx->isReadOnly());
  Taper(f.EditFinEx, "30062026");
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Reponses->Messages.at(Reponses->Messages.size() - 2),
            "Les dates d'exercices ont été modifiées. Souhaitez-vous effectuer une analyse ?");
  EXPECT_NE(Reponses->Messages.back().find("mrvanalyse.exe"), std::string::npos) << Reponses->Messages.back();
  EXPECT_EQ(DateToStr(f.TableDOSSIER().FieldByName("DOS_FIN_EX0").AsDateTime()), "30/06/2026");
  EXPECT_TRUE(f.EditFinEx->isReadOnly());  // locked again

  const std::string recu = Chemin("analyse.txt");
  {
    std::ofstream script(Chemin("prog/mrvanalyse.exe"));
    script << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " << recu << "\n";
  }
  fs::permissions(Chemin("prog/mrvanalyse.exe"), fs::perms::owner_all);
  QTest::mouseClick(f.BtnModifierDates, Qt::LeftButton);
  Taper(f.EditFinEx, "31122026");
  const size_t avant = Reponses->Messages.size();
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Reponses->Messages.size(), avant + 1);  // the question only
  std::ifstream lu(recu);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>()), "[/CABINET=1]\n");
  ParametrageCommun().RepProgramme = ancien;
  f.done(QDialog::Accepted);
}

}  // namespace

namespace {

TEST_F(FenetreDossier, LibelleMariaDBDemandeUneFoisParDossier) {
  int questions = 0;
  TFormDossier f;
  f.CacheSQL = TCacheDossiersSQL([&](const std::string&, const std::string& Dos) {
    ++questions;
    return Dos == "D1";
  });
  TContexteFenetreDossier c = ContexteOuvert();
  c.CommunsSurSQL = true;
  Afficher(f, c);
  EXPECT_TRUE(f.LabelMariaDB->isVisibleTo(f.OngletSignaletique));
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  EXPECT_FALSE(f.LabelMariaDB->isVisibleTo(f.OngletSignaletique));
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_TRUE(f.LabelMariaDB->isVisibleTo(f.OngletSignaletique));
  EXPECT_EQ(questions, 2);
  f.done(QDialog::Accepted);
  TContexteFenetreDossier fichiers = ContexteOuvert();  // commons in files: no question at all
  TFormDossier g;
  g.CacheSQL = f.CacheSQL;
  Afficher(g, fichiers);
  EXPECT_FALSE(g.LabelMariaDB->isVisibleTo(g.OngletSignaletique));
  EXPECT_EQ(questions, 2);
  g.done(QDialog::Accepted);
}

}  // namespace

namespace {

// The fields checked on leaving them and the country emptied by its key; "&Paramètres..." through the
// component on the open dossier with the right of the accounting program.
TEST_F(FenetreDossier, ChampsQuittesPaysEtParametres) {
  Sql("INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('BE', 'BELGIQUE')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET DOS_PAYS = 'BE', DOS_TYPE_AU = 'A', DOS_CEE_AU = '41' WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  TFormDossier f;
  f.DosCode = "D2";
  Afficher(f);
  EXPECT_EQ(f.LabelPays->text(), "BELGIQUE");
  f.LabelPays->setFocus();
  QTest::keyClick(f.LabelPays, Qt::Key_A);  // other keys do nothing
  EXPECT_EQ(Colonne("D2", "DOS_PAYS"), "BE");
  QTest::keyClick(f.LabelPays, Qt::Key_Backspace);  // emptied and stored at once
  EXPECT_EQ(f.LabelPays->text(), "");
  EXPECT_EQ(Colonne("D2", "DOS_PAYS"), "");

  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));  // leaving a field needs the focus in the window
  f.Onglets->setCurrentWidget(f.OngletFiscal);
  Taper(f.Edit("DOS_SIREN_AU"), "552100554");  // the dossier's own SIREN
  f.Edit("DOS_CEE_AU")->setFocus();
  EXPECT_EQ(Reponses->Messages.back(), "Le code SIREN de la TVA assujetti ne peut pas être le même que le code SIREN du dossier !");
  f.Onglets->setCurrentWidget(f.OngletSignaletique);
  Taper(f.Edit("DOS_ADR_EMAIL_PAIE"), "paie@exemple.fr;pas une adresse;autre");
  const size_t avant = Reponses->Messages.size();
  f.Edit("DOS_TEL")->setFocus();
  EXPECT_EQ(Reponses->Messages.size(), avant + 1);  // the first bad address only
  f.TableDOSSIER().Cancel();
  f.done(QDialog::Rejected);

  Droits({"CPAR"});
  TDossier d;
  int actions = 0;
  d.SetSurParametrage([&] { ++actions; });
  d.Form().ContexteFixe = true;
  d.Form().Contexte = ContexteOuvert();
  test::QuandModal([&](QWidget* w) {
    auto& g = *qobject_cast<TFormDossier*>(w);
    EXPECT_TRUE(g.BitBtnParametre->isVisible());
    EXPECT_TRUE(g.BitBtnParametre->isEnabled());  // on the open dossier
    QTest::mouseClick(g.BitBtnParametre, Qt::LeftButton);
    g.done(QDialog::Accepted);
  });
  EXPECT_TRUE(d.Executer());
  EXPECT_EQ(actions, 1);
}

}  // namespace

namespace {

// A firm on the client platform: the list keeps the open dossier and the dossiers without platform code, and
// of the others only those the platform lets the collaborator open; a platform that does not answer filters
// nothing. A nomad client base offers no "&Ajouter..." while the navigator stays. A firm without the platform
// asks it nothing.
TEST_F(FenetreDossier, DossiersAutorisesParLaPlateforme) {
  Sql("UPDATE DOSSIER SET ADR_CODE = 'PX9' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  for (const char* d : {"5", "6"})
    Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, ADR_CODE) VALUES ('1', 'D%s', 'Plateforme', 'PX%s')", d, d),
        "DB_C_COMMUN");
  test::TPlateformeDossiersTest plateforme;
  plateforme.Connexion->Codes = {"PX6"};
  const auto liste = [](TFormDossier& f) {
    std::vector<std::string> codes;
    TMemTable& l = f.ListeDossiers();
    for (l.First(); !l.Eof(); l.Next()) codes.push_back(l.FieldByName("DOS_CODE").AsString());
    return codes;
  };
  TContexteFenetreDossier c = ContexteOuvert();
  c.CabinetQuib = true;
  {
    TFormDossier f;
    Afficher(f, c);
    EXPECT_EQ(liste(f), (std::vector<std::string>{"D1", "D2", "D6"}));
    EXPECT_EQ(plateforme.Connexion->Appels, std::vector<std::string>{"1 1"});
    EXPECT_FALSE(f.BtnAjouter->isEnabled());  // nomad base
    EXPECT_TRUE(f.BtnSuivant->isEnabled());
    f.done(QDialog::Rejected);
  }
  plateforme.Connexion->Accessible = false;
  plateforme.Production->Nomade = false;
  {
    TFormDossier f;
    Afficher(f, c);
    EXPECT_EQ(liste(f), (std::vector<std::string>{"D1", "D2", "D5", "D6"}));
    EXPECT_TRUE(f.BtnAjouter->isEnabled());
    f.done(QDialog::Rejected);
  }
  plateforme.Connexion->Accessible = true;
  plateforme.Connexion->Appels.clear();
  plateforme.Production->Nomade = true;
  TFormDossier f;
  Afficher(f);
  EXPECT_EQ(liste(f).size(), 4u);
  EXPECT_TRUE(plateforme.Connexion->Appels.empty());
  EXPECT_TRUE(f.BtnAjouter->isEnabled());
  f.done(QDialog::Rejected);
}

}  // namespace

namespace {

struct MoteurStyleTest : IMoteurStyle {
  bool StylesDisponibles() const override { return true; }
  bool ActiverStyle(const std::string&) override { return true; }
};

// Black observations shown with the dark theme are stored white, and black again with a light one; text
// that has nothing to change stays as it was. The tab is bold while the observations hold text, also as
// they are typed or emptied, and the tabs are drawn in both cases.
TEST_F(FenetreDossier, ObservationsSelonLeTheme) {
  const std::string noir = R"({\rtf1\ansi{\colortbl;\red0\green0\blue0;}\cf1 Client \'e0 relancer\par})";
  Sql("UPDATE DOSSIER SET DOS_OBS = " + KELValSQLJet::Instance().Texte(noir) + " WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  TEtatTheme::DefinirMoteur(std::make_shared<MoteurStyleTest>());
  struct Retour {
    ~Retour() { TEtatTheme::Reinitialiser(); }
  } retour;
  const auto montrer = [this](const char* Code, bool Sombre) {
    TEtatTheme::AppliquerTheme(tasCompta, Sombre, false);
    auto f = std::make_unique<TFormDossier>();
    f->DosCode = Code;
    Afficher(*f);
    f->grab();  // the tabs drawn by the window
    return f;
  };
  {
    auto f = montrer("D2", true);
    const std::string stocke = Colonne("D2", "DOS_OBS");
    EXPECT_NE(stocke.find(R"(\red255\green255\blue255;)"), std::string::npos) << stocke;
    EXPECT_EQ(stocke.find("red0\\green0"), std::string::npos);
    EXPECT_NE(stocke.find("Client"), std::string::npos);
    EXPECT_TRUE(f->ObservationsEnGras());
    EXPECT_NE(f->MemoObservations->toPlainText().toStdString().find("Client"), std::string::npos);
    f->done(QDialog::Rejected);
  }
  {
    auto f = montrer("D2", false);
    EXPECT_EQ(Colonne("D2", "DOS_OBS"), noir);
    f->done(QDialog::Rejected);
  }
  {
    auto f = montrer("D2", false);  // nothing to change: the same text
    EXPECT_EQ(Colonne("D2", "DOS_OBS"), noir);
    f->done(QDialog::Rejected);
  }
  TEtatTheme::Reinitialiser();
  auto f = montrer("D1", false);
  EXPECT_FALSE(f->ObservationsEnGras());
  f->Onglets->setCurrentWidget(f->OngletObservations);
  f->MemoObservations->setFocus();
  QTest::keyClicks(f->MemoObservations, "A voir");
  EXPECT_TRUE(f->ObservationsEnGras());
  // The bold tab is wider: the bar is laid out again, every tab still within it.
  f->grab();
  const QTabBar* barre = f->Onglets->tabBar();
  EXPECT_LE(barre->tabRect(barre->count() - 1).right(), barre->width()) << barre->width();
  f->MemoObservations->selectAll();
  QTest::keyClick(f->MemoObservations, Qt::Key_Delete);
  EXPECT_FALSE(f->ObservationsEnGras());
  f->grab();
  f->done(QDialog::Rejected);
}

}  // namespace

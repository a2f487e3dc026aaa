// The dossier bank window offscreen on real commons (dossier "D1" open): no call type refused, a bank added
// with an IBAN alone and its payment type read back, a complete RIB writing over a typed IBAN, a refused OK
// keeping the window and the row, a street and town of 32 characters kept whole, the mandate reference
// generated, the first-collection question answered No, the holder box, and the lock of a bank from the client
// platform lifted by Ctrl+F2.
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELCles.h"
#include "foundation/log/EGestion.h"
#include "dossier/admin/qt/F_GestionBanque.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/ChoixEnregTest.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

// Each test starts with bank 7 stored in the commons and an operator that answers in place of a
// person. Masque and Quib are copied into the window's context by Ouvrir, so a test sets them
// before calling it; a later change does not reach a window already open.
class FenetreBanque : public TDossierOuvertTest {
protected:
  FenetreBanque() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // Reponses already exists here, because default member initialisers run before the constructor
    // body. The dialogue and the fixture share the same object, so a test can read the messages
    // shown and change the next answer.
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_IBAN, BQE_RUM, BQE_SEPA_PRE) "
        "VALUES (7, '1', 'D1', 'Courant', 'FR7630006000011234567890189', 'D1-001', True)",
        "DB_C_COMMUN");
    // The two dates are written through the table as date values, so no date literal has to be
    // parsed. The second, 3 February 2025, is the one the first-collection box later shows as
    // 03/02/2025.
    std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_C_COMMUN", "BANQUE", "PrimaryKey");
    // An EXPECT is used because googletest's ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(t->FindKey({Variant(7)}));
    t->Edit();
    t->FieldByName("BQE_DATE_RUM").SetAsDateTime(EncodeDate(2025, 1, 10));
    t->FieldByName("BQE_DATE_FRST").SetAsDateTime(EncodeDate(2025, 2, 3));
    t->Post();
  }
  // The dialogue is set outside the fixture object, so it is withdrawn here; otherwise this test's
  // operator would go on answering after the test ends.
  ~FenetreBanque() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // ContexteFixe goes with a context supplied by the test; the test of the stored mask leaves it
  // unset and finds the context filled by the window. Only the listed context fields are assigned,
  // so others set by a test beforehand survive. Code stays 0 for an addition, and BqeCode is read
  // back after OK.
  void Ouvrir(TFormGestionBanque& f, TTypeAppel Type, int32_t Code = 0) {
    f.ContexteFixe = true;
    f.Contexte.TravailCompta = true;
    f.Contexte.DossierOuvert = true;
    f.Contexte.CodeDossierOuvert = "D1";
    f.Contexte.MasqueRUM = Masque;
    f.Contexte.CabinetQuib = Quib;
    f.TypeAppel = Type;
    f.DosCode = "D1";
    f.CabCode = "1";
    f.BqeCode = Code;
    f.Afficher();
  }
  // The text goes in as key presses, so the edit's own limits and conversions apply, as they would
  // not with setText. The old content is deleted first, and an empty Texte therefore simply leaves
  // the field empty.
  static void Saisir(TDBEdit* e, const QString& Texte) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, Texte);
  }
  // Reads the stored row, not the window's record, so an edit not yet posted does not show here.
  // If no row has this code, at(0) throws and the test fails. Nom is pasted into the SQL as is, so
  // it must be a plain column name.
  static std::string Colonne(int32_t Code, const std::string& Nom) {
    return Lignes("SELECT " + Nom + " FROM BANQUE WHERE BQE_CODE = " + std::to_string(Code), "DB_C_COMMUN").at(0);
  }
  // Yes is the answer unless a test replaces the list of answers before the click that asks.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  std::string Masque;
  bool Quib = false;
};

TEST_F(FenetreBanque, SansTypeAppelLaFenetreNeSOuvrePas) {
  TFormGestionBanque f;
  try {
    // Afficher is called directly because Ouvrir would set a call type.
    f.Afficher();
    ADD_FAILURE() << "no call type";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Aucun type d'appel spécifié pour la fiche Gestion Banque !");
  }
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FenetreBanque, AjoutAvecIBANSeulEtPrelevementRelu) {
  // Declared outside the block so that the key survives the first window. That window is destroyed
  // before the second opens, so what the second shows has to come from the stored row.
  int32_t code = 0;
  {
    TFormGestionBanque f;
    Ouvrir(f, taAjouterBqe);
    EXPECT_TRUE(f.Case("BQE_SEPA")->isChecked());
    EXPECT_TRUE(f.Case("BQE_SEPA_PRE")->isChecked());
    EXPECT_FALSE(f.CheckBoxFRSTEffect->isChecked());
    Saisir(f.Edit("BQE_LIB"), "Nouvelle (2)");
    Saisir(f.Edit("BQE_IBAN"), "fr7610107001011234567890129");
    // The button is found by its caption. If none matched, nothing would be clicked and the check
    // for "P" in the stored row would fail.
    for (QRadioButton* r : f.Choix("BQE_REGL")->findChildren<QRadioButton*>())
      if (r->text() == QString::fromUtf8("Prélèvement")) QTest::mouseClick(r, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), mrOk);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
    code = f.BqeCode;
    EXPECT_GT(code, 7);
    EXPECT_EQ(f.BqeLib, "Nouvelle (2)");
  }
  EXPECT_EQ(Colonne(code, "DOS_CODE"), "D1");
  EXPECT_EQ(Colonne(code, "BQE_IBAN"), "FR7610107001011234567890129");  // typed in upper case
  EXPECT_EQ(Colonne(code, "BQE_REGL"), "P");
  TFormGestionBanque f;
  Ouvrir(f, taModifierBqe, code);
  EXPECT_EQ(f.windowTitle(), "Modification de la Banque");
  // Compared both ways: the direct debit button must be checked and the others must not be.
  for (QRadioButton* r : f.Choix("BQE_REGL")->findChildren<QRadioButton*>())
    EXPECT_EQ(r->isChecked(), r->text() == QString::fromUtf8("Prélèvement")) << r->text().toStdString();
  EXPECT_EQ(f.Edit("BQE_LIB")->text(), "Nouvelle (2)");
}

// The street and the town take the 32 characters the window lets type: written whole into the commons, shown
// whole when the bank is opened again.
TEST_F(FenetreBanque, RueEtVilleDe32CaracteresGardeesEntieres) {
  // Both values are exactly 32 characters, asserted below so that an edit to them cannot weaken
  // the test. The street carries double quotes, which must also come back unchanged.
  const QString voie = "rue du Faubourg \"Saint-Honore\" B", ville = "SAINT-REMY-DE-PROVENCE CEDEX 013";
  ASSERT_EQ(voie.size(), 32);
  ASSERT_EQ(ville.size(), 32);
  int32_t code = 0;
  {
    TFormGestionBanque f;
    Ouvrir(f, taAjouterBqe);
    Saisir(f.Edit("BQE_LIB"), "Agence du Faubourg");
    Saisir(f.Edit("BQE_IBAN"), "FR7610107001011234567890129");
    QTabBar* barre = f.Onglets->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(f.Onglets->indexOf(f.OngletAdresse)).center());
    ASSERT_EQ(f.Onglets->currentWidget(), f.OngletAdresse);
    // The added X is the 33rd character; the edit must drop it and keep the first 32.
    Saisir(f.Edit("BQE_NAT_VOIE"), voie + "X");
    Saisir(f.Edit("BQE_BUREAU"), ville + "X");
    EXPECT_EQ(f.Edit("BQE_NAT_VOIE")->text().toStdString(), voie.toStdString());
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    // The list may be empty when this fails, so it is tested before back() is called.
    ASSERT_EQ(f.result(), mrOk) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
    code = f.BqeCode;
  }
  EXPECT_EQ(Colonne(code, "BQE_NAT_VOIE"), voie.toStdString());
  EXPECT_EQ(Colonne(code, "BQE_BUREAU"), ville.toStdString());
  TFormGestionBanque f;
  Ouvrir(f, taModifierBqe, code);
  EXPECT_EQ(f.Edit("BQE_NAT_VOIE")->text().toStdString(), voie.toStdString());
  EXPECT_EQ(f.Edit("BQE_BUREAU")->text().toStdString(), ville.toStdString());
}

TEST_F(FenetreBanque, RIBCompletEtOKRefuse) {
  TFormGestionBanque f;
  Ouvrir(f, taModifierBqe, 7);
  // A text that is no real IBAN, so that any rewriting by the window is easy to see.
  Saisir(f.Edit("BQE_IBAN"), "FR00TAPE");
  Saisir(f.Edit("BQE_ETAB"), "30006");
  Saisir(f.Edit("BQE_GUICHET"), "00001");
  Saisir(f.Edit("BQE_CPT"), "1234567890");
  EXPECT_EQ(f.Edit("BQE_IBAN")->text(), "FR00TAPE");  // 20 characters: the typed IBAN stays
  // The last character is typed without Saisir, which would clear the field first. It takes the
  // account from 10 to 11 characters and the whole from 5 + 5 + 10 = 20 to 21, which triggers the
  // key and the IBAN.
  QTest::keyClicks(f.Edit("BQE_CPT"), "1");
  const std::string cle = CalculerCleRIB("30006", "00001", "12345678901");
  EXPECT_EQ(f.StaticTextCleRIB->text().toStdString(), cle);
  EXPECT_EQ(f.Edit("BQE_IBAN")->text().toStdString(), CalculerIBAN("30006", "00001", "12345678901", cle));
  // A label emptied: refused, the window open and the row still being edited as typed.
  Saisir(f.Edit("BQE_LIB"), "");
  // Another page is brought forward so that the refusal has to return to the page holding the
  // label.
  f.Onglets->setCurrentWidget(f.OngletAdresse);
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "Le libellé est obligatoire !");
  EXPECT_TRUE(f.isVisible());
  // A result of 0 means the window has not been closed by either outcome.
  EXPECT_EQ(f.result(), 0);
  EXPECT_EQ(f.Onglets->currentWidget(), f.OngletRenseignement);
  EXPECT_EQ(f.TableBANQUE().State(), dsEdit);
  EXPECT_EQ(Colonne(7, "BQE_LIB"), "Courant");
  // The same window must accept OK once the label is back, which shows that the refusal left the
  // typed account number intact.
  Saisir(f.Edit("BQE_LIB"), "Courant");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(Colonne(7, "BQE_CPT"), "12345678901");
  EXPECT_EQ(f.BqeCptBanc, "12345678901");
}

TEST_F(FenetreBanque, RUMGenereeDepuisLeMasque) {
  // The dossier code and the day replace the bracketed parts, and a three-digit number follows: on
  // 15 March 2025 the result would be "D1-20250315-001".
  Masque = "[CODEDOSS]-[DATE]-";
  TFormGestionBanque f;
  Ouvrir(f, taAjouterBqe);
  ASSERT_TRUE(f.BtnGenRUM->isVisibleTo(&f));
  EXPECT_TRUE(f.BtnGenRUM->isEnabled());
  // A new bank opens with this box ticked, so the first click unticks it and the second restores
  // it.
  QTest::mouseClick(f.Case("BQE_SEPA_PRE"), Qt::LeftButton);  // no direct debit: no generation
  EXPECT_FALSE(f.BtnGenRUM->isEnabled());
  QTest::mouseClick(f.Case("BQE_SEPA_PRE"), Qt::LeftButton);
  ASSERT_TRUE(f.BtnGenRUM->isEnabled());
  QTest::mouseClick(f.BtnGenRUM, Qt::LeftButton);
  EXPECT_EQ(f.Edit("BQE_RUM")->text().toStdString(), "D1-" + FormatDateTime("yyyymmdd", Now()) + "-001");
  // With a reference in place, the button no longer offers another.
  EXPECT_FALSE(f.BtnGenRUM->isEnabled());
  // Without a mask the button is not offered.
  Masque.clear();
  // A second window is needed, since the first keeps the mask it was opened with.
  TFormGestionBanque g;
  Ouvrir(g, taAjouterBqe);
  EXPECT_FALSE(g.BtnGenRUM->isVisibleTo(&g));
}

// Shown as the program shows it, the window reads the mask from the dossier's PARAMETRE table: stored there, the
// generation is offered.
TEST_F(FenetreBanque, MasqueRUMLuDansLesParametresDuDossier) {
  // The current application is shared state reached by reference; it is put back as soon as the
  // window has been shown, so that later tests find it unchanged.
  const TAppli avant = AppliEnCours();
  AppliEnCours() = {aCompta};
  // The UPDATE that follows would change nothing in an empty table, so a row is added when there
  // is none.
  if (Lignes("SELECT COUNT(*) FROM PARAMETRE") == std::vector<std::string>{"0"}) Sql("INSERT INTO PARAMETRE (PAR_MASQUE_RUM) VALUES ('')");
  // The spaces around the mask are deliberate: the context must receive it trimmed.
  Sql("UPDATE PARAMETRE SET PAR_MASQUE_RUM = ' [CODEDOSS]-[DATE]- '");
  TFormGestionBanque f;
  // Ouvrir is avoided here because it fixes the context and would supply the mask itself.
  f.TypeAppel = taAjouterBqe;
  f.DosCode = "D1";
  f.CabCode = "1";
  f.Afficher();
  AppliEnCours() = avant;
  EXPECT_EQ(f.Contexte.MasqueRUM, "[CODEDOSS]-[DATE]-");
  ASSERT_TRUE(f.BtnGenRUM->isVisibleTo(&f));
  QTest::mouseClick(f.BtnGenRUM, Qt::LeftButton);
  EXPECT_EQ(f.Edit("BQE_RUM")->text().toStdString(), "D1-" + FormatDateTime("yyyymmdd", Now()) + "-001");
}

TEST_F(FenetreBanque, PremierPrelevementNonGardeLaCaseEtSaDate) {
  TFormGestionBanque f;
  Ouvrir(f, taModifierBqe, 7);
  // The box is ticked because bank 7 has a BQE_DATE_FRST.
  ASSERT_TRUE(f.CheckBoxFRSTEffect->isChecked());
  EXPECT_EQ(f.CheckBoxFRSTEffect->text(), QString::fromUtf8("1er prélèvement SEPA déjà effectué (03/02/2025)"));
  // The answer has to be in place before the click, as the question is asked during it.
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.CheckBoxFRSTEffect, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir remettre ce client en 1er prélévement SEPA ?");
  EXPECT_TRUE(f.CheckBoxFRSTEffect->isChecked());
  EXPECT_EQ(Reponses->Messages.size(), 1u);  // put back without asking again
  Reponses->Reponses = {mrYes};
  QTest::mouseClick(f.CheckBoxFRSTEffect, Qt::LeftButton);
  EXPECT_FALSE(f.CheckBoxFRSTEffect->isChecked());
  EXPECT_EQ(f.CheckBoxFRSTEffect->text(), QString::fromUtf8("1er prélèvement SEPA déjà effectué"));
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  // A date of 0 stands for no first collection, so unticking the box also cleared the date in the
  // record.
  EXPECT_EQ(TRegleBanqueDossier::DatePremierPrelevement(f.TableBANQUE()), 0);
  // No RUM: the box cannot be ticked.
  Saisir(f.Edit("BQE_RUM"), "");
  QTest::mouseClick(f.CheckBoxFRSTEffect, Qt::LeftButton);
  EXPECT_FALSE(f.CheckBoxFRSTEffect->isChecked());
  EXPECT_EQ(Reponses->Messages.back(), "Il est impossible d'avoir un premier prélèvement si aucun RUM n'est renseigné.");
}

// The signature date is typed as its digits, the edit giving the separators; emptied, the mandate lacks it.
TEST_F(FenetreBanque, DateDeSignatureSaisieSousSonMasque) {
  TFormGestionBanque f;
  Ouvrir(f, taModifierBqe, 7);
  TDBEdit* date = f.Edit("BQE_DATE_RUM");
  EXPECT_EQ(date->text(), "10/01/2025");
  date->setFocus();
  // The cursor goes to the start without selecting, and the digits then overwrite those under the
  // mask: 15032025 over 10/01/2025 gives 15/03/2025.
  date->home(false);
  QTest::keyClicks(date, "15032025");
  EXPECT_EQ(date->text(), "15/03/2025");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  ASSERT_EQ(f.result(), mrOk);
  // The first ten characters are the date; anything after them, such as a time, is ignored.
  EXPECT_EQ(Colonne(7, "BQE_DATE_RUM").substr(0, 10), "15/03/2025");

  // The row still carries the reference D1-001, which is what makes the signature date compulsory.
  TFormGestionBanque g;
  Ouvrir(g, taModifierBqe, 7);
  date = g.Edit("BQE_DATE_RUM");
  date->setFocus();
  date->selectAll();
  QTest::keyClick(date, Qt::Key_Delete);
  QTest::mouseClick(g.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "La date de signature du mandat SEPA doit-être renseignée car vous avez indiqué un RUM !");
  EXPECT_TRUE(g.isVisible());
}

TEST_F(FenetreBanque, TitulaireEtVerrouDeLaPlateforme) {
  // The lock is set up from two sides: the mark on the bank's row here and Quib in the context,
  // set before the window opens.
  Sql("UPDATE BANQUE SET BQE_TITULAIRE = 'M DUPONT', BQE_RECUP_QUIB = True WHERE BQE_CODE = 7", "DB_C_COMMUN");
  Quib = true;
  TFormGestionBanque f;
  Ouvrir(f, taModifierBqe, 7);
  // Unticked because a holder is stored. Ticking the box below hides the name, and OK then empties
  // the column.
  EXPECT_FALSE(f.CheckBoxTitulaire->isChecked());
  EXPECT_TRUE(f.Edit("BQE_TITULAIRE")->isVisibleTo(&f));
  EXPECT_FALSE(f.Edit("BQE_LIB")->isEnabled());
  EXPECT_FALSE(f.Edit("BQE_RUM")->isEnabled());
  // The lock is partial: this field stays open while the label and the reference are closed.
  EXPECT_TRUE(f.Edit("BQE_EMETTEUR")->isEnabled());
  QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(f.Edit("BQE_LIB")->isEnabled());
  EXPECT_TRUE(f.CheckBoxTitulaire->isEnabled());
  QTest::mouseClick(f.CheckBoxTitulaire, Qt::LeftButton);
  EXPECT_FALSE(f.Edit("BQE_TITULAIRE")->isVisibleTo(&f));
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Colonne(7, "BQE_TITULAIRE"), "");
}

// The journal chooser posts a new bank before it is validated: OK then takes it as added (no duplicate of
// itself, and copied into the commons the replica copies).
TEST_F(FenetreBanque, JournalChoisiAvantOKEnCreation) {
  InstallerExecuteurModalQt();
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('BQ', 'Banque', 3)");
  TFormGestionBanque f;
  // Set before Ouvrir, which leaves these two context fields alone.
  f.Contexte.CommunsRepliques = true;
  f.Contexte.RepCommun = Chemin("commun") + "/Replicas/RCommun";  // the replica copies the test's own commons
  Ouvrir(f, taAjouterBqe);
  Saisir(f.Edit("BQE_LIB"), "Agence BQ");
  Saisir(f.Edit("BQE_IBAN"), "FR7610107001011234567890129");
  // The choice is arranged before the click, because the click opens a modal chooser and returns
  // only once it has closed.
  test::ChoisirEnregistrement("JNL_CODE", "BQ");
  QTest::mouseClick(f.BtnJournal, Qt::LeftButton);
  EXPECT_EQ(f.Edit("JNL_CODE")->text(), "BQ");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.back();
  // Since the replica path leads back to the same commons, the copy lands beside the original: two
  // rows, both with the journal, where a bank that was not copied would give one.
  EXPECT_EQ(Lignes("SELECT JNL_CODE FROM BANQUE WHERE BQE_LIB = 'Agence BQ' ORDER BY BQE_CODE", "DB_C_COMMUN"),
            (std::vector<std::string>{"BQ", "BQ"}));  // the bank and its copy
}

// The EDI recipient: none of type "BQE" told, one chosen shown and stored, "Aucun" clearing it; Escape
// leaves the row as it was.
TEST_F(FenetreBanque, DestinataireEDIChoisiPuisAucun) {
  InstallerExecuteurModalQt();
  TFormGestionBanque f;
  Ouvrir(f, taModifierBqe, 7);
  QTabBar* barre = f.Onglets->tabBar();
  QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(f.Onglets->indexOf(f.OngletDestinataire)).center());
  ASSERT_EQ(f.Onglets->currentWidget(), f.OngletDestinataire);
  QTest::mouseClick(f.BtnDestinataire, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Aucun destinataire à affecter !");
  // Added while the window is open: the next click must find them without reopening it. The second
  // has another type and must stay out of the chooser.
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_TYPE, DEST_VILLE, DEST_TEL) VALUES ('B1', 'Banque Une', 'BQE', 'Lyon', '0102')", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_TYPE, DEST_VILLE, DEST_TEL) VALUES ('O1', 'Oga', 'OGA', 'Nice', '09')", "DB_C_COMPTA");
  // Registered before the click, since it has to run while the chooser is open. The ASSERT leaves
  // only this function, not the test.
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle().toStdString(), "Sélection ");
    EXPECT_EQ(c->DataSetGrille()->RecordCount(), 1);
    // Locate also moves to the row, so OK takes B1.
    EXPECT_TRUE(c->DataSetGrille()->Locate("DEST_CODE", {Variant("B1")}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnDestinataire, Qt::LeftButton);
  EXPECT_EQ(f.LabelDestNom->text(), "Banque Une");
  EXPECT_EQ(f.LabelDestVille->text(), "Lyon");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Colonne(7, "DEST_CODE"), "B1");
  // The bank stores only the recipient's code, so the telephone shown here has to be looked up
  // again from it.
  TFormGestionBanque g;
  Ouvrir(g, taModifierBqe, 7);
  g.Onglets->setCurrentWidget(g.OngletDestinataire);
  EXPECT_EQ(g.LabelDestTel->text(), "0102");
  QTest::mouseClick(g.BtnAucunDestinataire, Qt::LeftButton);
  EXPECT_EQ(g.LabelDestNom->text(), "");
  QTest::mouseClick(g.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Colonne(7, "DEST_CODE"), "");
  TFormGestionBanque h;
  Ouvrir(h, taModifierBqe, 7);
  Saisir(h.Edit("BQE_LIB"), "Change");
  QTest::keyClick(h.Edit("BQE_LIB"), Qt::Key_Escape);
  EXPECT_FALSE(h.isVisible());
  EXPECT_EQ(Colonne(7, "BQE_LIB"), "Courant");
}

}  // namespace

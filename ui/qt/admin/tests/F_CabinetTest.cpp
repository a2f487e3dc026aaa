// The firm record window offscreen on real commons: firm "1" and the open firm kept from deletion, a changed
// password stored scrambled on moving to the next firm, a short name refused with the row kept as typed, the
// portals excluding each other, a deletion asked first, the DSN identity filter of the Net-Entreprises
// names, and the duplication of another firm's settings.
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/SecuriteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "ui/qt/admin/F_Cabinet.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/payroll/GestionDsn.h"

using namespace kel;

namespace {

// Drives one TFormCabinet per window test with simulated clicks and keys, then compares the
// widgets with the CABINET rows of DB_C_COMMUN. The fixture adds firms "2" and "3" beside "1", and
// Preparer fixes the context before the window shows. Reponses answers the message boxes and
// records their texts, while a zero-delay timer answers the modal duplication window. Steps inside
// a test depend on their order, since the current row and earlier edits carry over. The DSN
// identity filter is also called directly, without a window.
class FenetreCabinet : public TDossierOuvertTest {
protected:
  FenetreCabinet() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("INSERT INTO CABINET (CAB_CODE, CAB_RS, CAB_TYPE, CAB_QUIB_CLIENT, CAB_ENVOIMAIL_RECEP) VALUES ('2', 'Deux', 'C', "
        "'O', 'x')", "DB_C_COMMUN");
    Sql("INSERT INTO CABINET (CAB_CODE, CAB_RS, CAB_TYPE, CAB_QUIB_CLIENT) VALUES ('3', 'Trois', 'E', 'O')", "DB_C_COMMUN");
  }
  // The dialogue is set by a static call and would outlive the test; clearing it keeps a later
  // test from being answered by this one's Reponses.
  ~FenetreCabinet() override { KelMessageDlg::DefinirDialogue(nullptr); }
  void Preparer(TFormCabinet& f) {
    f.ContexteFixe = true;
    // The values are matched by position, so reordering fields in the context type would change
    // their meaning here without necessarily failing to compile.
    f.Contexte = {true, false, true, false, Chemin("commun"), "1"};
    f.show();
  }
  // Reads the database rather than the window's table, so an edit not yet posted stays invisible
  // here; at(0) throws when the firm has no row.
  static std::string Colonne(const std::string& Code, const std::string& Nom) {
    return Lignes("SELECT " + Nom + " FROM CABINET WHERE CAB_CODE = '" + Code + "'", "DB_C_COMMUN").at(0);
  }
  static std::string Code(TFormCabinet& f) { return f.TableCABINET().FieldByName("CAB_CODE").AsString(); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreCabinet, NavigationMotsDePasseEtControles) {
  TFormCabinet f;
  Preparer(f);
  EXPECT_EQ(Code(f), "1");
  EXPECT_TRUE(f.Edit("CAB_RS")->isReadOnly());
  EXPECT_FALSE(f.BtnSupprimer->isEnabled());  // the reference firm, the open one, with a dossier

  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  ASSERT_EQ(Code(f), "2");
  EXPECT_FALSE(f.Edit("CAB_RS")->isReadOnly());
  EXPECT_TRUE(f.BtnSupprimer->isEnabled());
  // Only a password changed: moving on stores it scrambled.
  QTest::keyClicks(f.EditMDPWSSyco, "s3 cret");  // the blank is refused
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  EXPECT_EQ(Code(f), "3");
  // The expected value is scrambled here with the same key, from the text without its blank: "s3
  // cret" typed gives "s3cret".
  EXPECT_EQ(Colonne("2", "CAB_WS_SYCO_MDP_UTIL"), BrouillerMotDePasse("s3cret", CleMotDePasseCabinet, false));

  // A name of two characters within blanks is refused and the row keeps what was typed.
  f.Edit("CAB_RS")->setFocus();
  f.Edit("CAB_RS")->selectAll();
  QTest::keyClick(f.Edit("CAB_RS"), Qt::Key_Delete);
  QTest::keyClicks(f.Edit("CAB_RS"), " ab ");
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Code(f), "3");
  EXPECT_EQ(Reponses->Messages.back(), "La raison sociale doit être renseignée avec au moins trois caractères !");
  EXPECT_EQ(f.Onglets->currentWidget(), f.OngletSignaletique);
  // The refusal comes before the post: the window still holds the typed name in edit state while
  // the database keeps "Trois".
  EXPECT_EQ(f.TableCABINET().State(), dsEdit);
  EXPECT_EQ(Colonne("3", "CAB_RS"), "Trois");
  // Typing goes on after the refused text: " ab " plus "cd " gives " ab cd ", long enough, and
  // trimming leaves the inner blank.
  QTest::keyClicks(f.Edit("CAB_RS"), "cd ");
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Code(f), "2");
  EXPECT_EQ(Colonne("3", "CAB_RS"), "ab cd");  // stored trimmed
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FenetreCabinet, PortailsSuppressionEtFiltres) {
  TFormCabinet f;
  Preparer(f);
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  f.Case("CAB_WS_JDC")->click();
  f.Edit("CAB_WS_CPT_UTIL")->setFocus();
  QTest::keyClicks(f.Edit("CAB_WS_CPT_UTIL"), "dep ot@x");
  EXPECT_EQ(f.Edit("CAB_WS_CPT_UTIL")->text(), "depotx");
  QTest::keyClicks(f.EditMDPWSJdc, "jdc");
  Reponses->Reponses = {mrNo};
  // click() ticks the box before the answer is known, so a No must untick it again and leave the
  // first portal as it was.
  f.Case("CAB_WS_ASPONE")->click();
  EXPECT_TRUE(f.Case("CAB_WS_JDC")->isChecked());
  EXPECT_FALSE(f.Case("CAB_WS_ASPONE")->isChecked());
  f.Edit("CAB_NE_NOM")->setFocus();
  // Characters are sent one by one as event text, without a key code, so that "é" arrives as
  // itself. Of the nine, "2" and "_" are dropped.
  for (const QString& c : {QString("D"), QString("'"), QString("H"), QString::fromUtf8("é"), QString("r"), QString("2"),
                           QString("-"), QString("_"), QString("t")})
    QTest::sendKeyEvent(QTest::Click, f.Edit("CAB_NE_NOM"), Qt::Key_unknown, c, Qt::NoModifier);
  EXPECT_EQ(f.Edit("CAB_NE_NOM")->text(), QString::fromUtf8("D'Hér-t"));
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Colonne("2", "CAB_WS_JDC") + "|" + Colonne("2", "CAB_WS_ASPONE"), "True|False");

  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  ASSERT_EQ(Code(f), "3");
  // One No is queued for the first click; once it is used up, the second click gets the default
  // mrYes and the row goes.
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Êtes-vous sûr de vouloir supprimer le cabinet 3 ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CABINET WHERE CAB_CODE = '3'", "DB_C_COMMUN").at(0), "1");
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CABINET WHERE CAB_CODE = '3'", "DB_C_COMMUN").at(0), "0");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FenetreCabinet, DuplicationDesInformations) {
  Sql("UPDATE CABINET SET CAB_NE_NOM = 'Martin', CAB_TEL = '0102' WHERE CAB_CODE = '2'", "DB_C_COMMUN");
  // The target has a name to overwrite and an empty telephone to fill, so the copy is checked on
  // both.
  Sql("UPDATE CABINET SET CAB_NE_NOM = 'Ancien', CAB_TEL = '' WHERE CAB_CODE = '3'", "DB_C_COMMUN");
  TFormCabinet f;
  Preparer(f);
  QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
  ASSERT_EQ(Code(f), "3");
  // Dupliquer blocks until its modal window closes, so the answer is queued beforehand and runs
  // inside that window's event loop.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TFormCabinetDuplication*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->CheckSignaletique->isEnabled());
    d->CodeSource = "2";
    d->CheckSignaletique->setChecked(true);
    QTest::mouseClick(d->BtnOk, Qt::LeftButton);
  });
  f.Dupliquer();
  EXPECT_EQ(Colonne("3", "CAB_NE_NOM") + "|" + Colonne("3", "CAB_TEL") + "|" + Colonne("3", "CAB_RS"), "Martin|0102|Trois");

  // Towards firm "1" the identification is never copied.
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TFormCabinetDuplication*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->CheckSignaletique->isEnabled());
    QTest::mouseClick(d->BtnAnnuler, Qt::LeftButton);
  });
  f.Dupliquer();
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

TEST(IdentiteDSN, CaracteresAcceptes) {
  // An accepted character comes back unchanged, a refused one as 0. Code 8 is the backspace, which
  // must pass for typing to be corrected.
  for (char32_t c : {U'a', U'Z', U'é', U'Ç', U' ', U'-', U'\'', char32_t(8)}) EXPECT_EQ(TGestionDsn::VerifierCaracterePourIdentite(c), c);
  for (char32_t c : {U'2', U'_', U'@', U'.', U'/'}) EXPECT_EQ(TGestionDsn::VerifierCaracterePourIdentite(c), 0u);
}

}  // namespace

// The payroll assistants' windows left by every way out on a dossier whose rows they cannot show exactly (rates and
// amounts at four decimals, names in lower case, NULL first names): untouched or after a Tab walk they store nothing
// and ask nothing; a figure being typed is posted by each way out and then asked about; a figure typed with a comma or
// a point reads the same whatever the machine's settings, a letter is not taken; a cell changed writes its own column
// only.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "yearend/payrollassistants/qt/F_ASDetailPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASProvCP.h"
#include "yearend/payrollassistants/qt/F_ASRTTComp.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"
#include "yearend/payrollassistants/qt/tests/OutilsFenetresPaieTest.h"

namespace kel {
namespace {

using test::TSortie;

constexpr const char* QuestionEcriture = "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?";

class FermeturesPaie : public TDossierOuvertMagasinTest {
protected:
  FermeturesPaie() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrNo);
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    Remplir();
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // Rows whose values no two-decimal edit shows as they are, and NULL where a column may be NULL.
  static void Remplir() {
    for (const char* t : {"PROVCP_SAL", "PROVCP_CPT", "RTTCOMP_SAL", "RTTCOMP_CPT", "REM_A_PAYER_SAL", "REM_A_PAYER_CPT", "REM_CATEG", "REM_CATEG_SAL",
                          "ED_PLUS_PAYES"})
      Rev(std::string("DELETE FROM ") + t);
    Rev("INSERT INTO PROVCP_CPT (PROVCP_GEST_CALC, PROVCP_TAUX_CS, PROVCP_TAUX_CF) VALUES (0, 12.3456, 1.2345)");
    Rev("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE, PROVCP_DROITS, PROVCP_TAUX_CS, PROVCP_TAUX_CF, "
        "PROVCP_PROV) VALUES ('A', 'Dupont', NULL, 2000.1234, 2.5, 12.3456, 1.2345, 123.4567)");
    Rev("INSERT INTO RTTCOMP_CPT (RTTCOMP_GEST_CALC, RTTCOMP_TAUX_CS, RTTCOMP_TAUX_CF) VALUES (0, 12.3456, 1.2345)");
    Rev("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_SALAIRE, RTTCOMP_DROITS_RTT, RTTCOMP_DROITS_COMP, "
        "RTTCOMP_TAUX_CS, RTTCOMP_TAUX_CF, RTTCOMP_SALAIRE_BASE) VALUES ('#1', 'Martin', NULL, 2200.1234, 3.5, 1.25, 12.3456, 1.2345, 99.9999), "
        "('#2', 'Zola', 'Emile', 1000, 1, 0, 0, 0, 10)");
    Rev("INSERT INTO REM_A_PAYER_CPT (REM_TAUX_CS, REM_TAUX_CF) VALUES (12.345, 1.2345)");
    Rev("INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES ('E1', 'Dupont', NULL, 12.3456, 1.2345)");
    Rev("INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES ('PRIME', '6411', 'Primes', TRUE)");
    Rev("INSERT INTO REM_CATEG_SAL (REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT, REM_MONTANT_NM1, REM_PROVISION, REM_MONTANT_EST_SAISIE) VALUES "
        "('E1', 'PRIME', 100.1234, NULL, 7.77, FALSE)");
    Rev("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_PRENOM, EPP_REMUN, EPP_TOTAL, EPP_INCLURE) VALUES ('#00001', 'Durand', NULL, 1000.1234, "
        "1000.1234, TRUE)");
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static std::vector<std::string> Lignes(const std::string& Sql) { return LignesRequete(Sql, "DB_D_REVISION"); }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

// A window of the table: opened as its caller opens it, prepared and not yet shown.
struct TFenetrePaie {
  const char* Nom;
  std::function<std::unique_ptr<QDialog>()> Ouvrir;
  std::function<QPushButton*(QDialog&)> Fermer;
};

template <typename T> QPushButton* BoutonFermer(QDialog& W) { return static_cast<T&>(W).BtnFermer; }

std::vector<TFenetrePaie> FenetresPaie() {
  return {
      {"TFormASRemunAPayer",
       [] {
         auto f = std::make_unique<TFormASRemunAPayer>();
         EXPECT_TRUE(f->Preparer());
         return std::unique_ptr<QDialog>(std::move(f));
       },
       BoutonFermer<TFormASRemunAPayer>},
      {"TFormASRTTComp",
       [] {
         auto f = std::make_unique<TFormASRTTComp>();
         EXPECT_TRUE(f->Preparer());
         return std::unique_ptr<QDialog>(std::move(f));
       },
       BoutonFermer<TFormASRTTComp>},
      {"TFormASProvCP",
       [] {
         auto f = std::make_unique<TFormASProvCP>();
         EXPECT_TRUE(f->Preparer());
         return std::unique_ptr<QDialog>(std::move(f));
       },
       BoutonFermer<TFormASProvCP>},
      {"TFormASPlusPayes",
       [] {
         auto f = std::make_unique<TFormASPlusPayes>();
         EXPECT_TRUE(f->Preparer());
         return std::unique_ptr<QDialog>(std::move(f));
       },
       BoutonFermer<TFormASPlusPayes>},
      {"TFormASProvCPSalarie",
       [] {
         auto f = std::make_unique<TFormASProvCPSalarie>();
         EXPECT_TRUE(f->Preparer("A"));
         return std::unique_ptr<QDialog>(std::move(f));
       },
       BoutonFermer<TFormASProvCPSalarie>},
      {"TFormASRTTCompSalarie",
       [] {
         auto f = std::make_unique<TFormASRTTCompSalarie>();
         EXPECT_TRUE(f->Preparer("#1"));
         return std::unique_ptr<QDialog>(std::move(f));
       },
       BoutonFermer<TFormASRTTCompSalarie>},
      {"TFormASDetailPlusPayes",
       [] {
         auto f = std::make_unique<TFormASDetailPlusPayes>();
         const std::vector<std::string> code = LignesRequete("SELECT EPP_CODE FROM ED_PLUS_PAYES", "DB_D_REVISION");
         EXPECT_TRUE(!code.empty() && f->Preparer(std::stoi(code.front()), false));
         return std::unique_ptr<QDialog>(std::move(f));
       },
       BoutonFermer<TFormASDetailPlusPayes>},
  };
}

// Untouched, or after a Tab walk through every control, each way out stores nothing and asks nothing.
TEST_P(FermeturesPaie, SansChangementRienNEstEcrit) {
  ASSERT_TRUE(Ouvert());
  for (const TFenetrePaie& w : FenetresPaie())
    for (const bool tab : {false, true})
      for (const TSortie s : test::Sorties) {
        SCOPED_TRACE(std::string(w.Nom) + (tab ? ", Tab" : "") + ", " + test::NomSortie(s));
        Remplir();
        const std::vector<std::string> avant = test::ContenuPaie();
        Messages->Messages.clear();
        std::unique_ptr<QDialog> f = w.Ouvrir();
        test::Activer(*f);
        if (tab) test::ParcourirTab(*f);
        test::Sortir(*f, s, w.Fermer(*f));
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(test::Ecarts(avant, test::ContenuPaie()), std::vector<std::string>{});
        EXPECT_EQ(Messages->Messages, std::vector<std::string>{});
      }
}

// A rate typed and not left: every way out posts it first, then asks about the entry, whose No closes.
TEST_P(FermeturesPaie, UnTauxEnCoursDeSaisieEstPosteEtDemande) {
  ASSERT_TRUE(Ouvert());
  const struct {
    const char* Fenetre;
    const char* Requete;
  } cas[] = {{"TFormASRemunAPayer", "SELECT REM_TAUX_CS FROM REM_A_PAYER_CPT"},
             {"TFormASRTTComp", "SELECT RTTCOMP_TAUX_CS FROM RTTCOMP_CPT"},
             {"TFormASProvCP", "SELECT PROVCP_TAUX_CS FROM PROVCP_CPT"}};
  for (const auto& c : cas)
    for (const TSortie s : test::Sorties) {
      SCOPED_TRACE(std::string(c.Fenetre) + ", " + test::NomSortie(s));
      Remplir();
      Messages->Messages.clear();
      std::unique_ptr<QDialog> f;
      QPushButton* fermer = nullptr;
      for (const TFenetrePaie& w : FenetresPaie())
        if (std::string(w.Nom) == c.Fenetre) {
          f = w.Ouvrir();
          fermer = w.Fermer(*f);
        }
      test::Activer(*f);
      test::Taper(f->findChild<QWidget*>("TauxCS"), "20", false);
      test::Sortir(*f, s, fermer);
      EXPECT_FALSE(f->isVisible());
      EXPECT_EQ(Lignes(c.Requete), std::vector<std::string>{"20"});
      EXPECT_EQ(Messages->Messages, std::vector<std::string>{QuestionEcriture});
    }
}

// The settings of the machine that runs the program, set for the case and given back after it.
class TReglagesMachine {
public:
  explicit TReglagesMachine(bool Francais) : FAvant(QLocale()) {
    for (const char* v : {"LANG", "LC_ALL"}) {
      const char* a = std::getenv(v);
      FVariables.emplace_back(v, a ? std::optional<std::string>(a) : std::nullopt);
      ::setenv(v, Francais ? "fr_FR.UTF-8" : "C.UTF-8", 1);
    }
    QLocale::setDefault(Francais ? QLocale(QLocale::French, QLocale::France) : QLocale::c());
  }
  ~TReglagesMachine() {
    QLocale::setDefault(FAvant);
    for (const auto& [v, a] : FVariables)
      if (a) ::setenv(v.c_str(), a->c_str(), 1);
      else ::unsetenv(v.c_str());
  }

private:
  QLocale FAvant;
  std::vector<std::pair<std::string, std::optional<std::string>>> FVariables;
};

// "12,5" and "12.5" store 12,5 under the C and the French settings alike; a letter typed after the figure is not
// taken and the value stays; "45O" typed stores 45.
TEST_P(FermeturesPaie, NombresTapesQuelsQueSoientLesReglages) {
  ASSERT_TRUE(Ouvert());
  const struct {
    const char* Fenetre;
    const char* Edit;
    const char* Requete;
    bool Question;
  } cas[] = {{"TFormASRemunAPayer", "TauxCS", "SELECT REM_TAUX_CS FROM REM_A_PAYER_CPT", true},
             {"TFormASRTTComp", "TauxCF", "SELECT RTTCOMP_TAUX_CF FROM RTTCOMP_CPT", true},
             {"TFormASProvCP", "TauxCS", "SELECT PROVCP_TAUX_CS FROM PROVCP_CPT", true},
             {"TFormASRTTCompSalarie", "Salaire", "SELECT RTTCOMP_SALAIRE FROM RTTCOMP_SAL WHERE RTTCOMP_CODE_SAL = '#1'", false},
             {"TFormASProvCPSalarie", "TauxCF", "SELECT PROVCP_TAUX_CF FROM PROVCP_SAL", false},
             {"TFormASDetailPlusPayes", "EPP_REMUN", "SELECT EPP_REMUN FROM ED_PLUS_PAYES", false}};
  for (const bool francais : {false, true}) {
    const TReglagesMachine reglages(francais);
    for (const auto& c : cas)
      for (const char* tape : {"12,5", "12.5", "45O", "O"}) {
        SCOPED_TRACE(std::string(c.Fenetre) + "." + c.Edit + " \"" + tape + "\"" + (francais ? ", fr_FR" : ", C"));
        Remplir();
        const std::vector<std::string> avant = Lignes(c.Requete);
        Messages->Messages.clear();
        std::unique_ptr<QDialog> f;
        QPushButton* fermer = nullptr;
        for (const TFenetrePaie& w : FenetresPaie())
          if (std::string(w.Nom) == c.Fenetre) {
            f = w.Ouvrir();
            fermer = w.Fermer(*f);
          }
        test::Activer(*f);
        QWidget* e = f->findChild<QWidget*>(c.Edit);
        const bool lettre = std::string(tape) == "O";
        if (lettre) {
          // After the figure the edit holds.
          ASSERT_NE(e, nullptr);
          e->setFocus(Qt::TabFocusReason);
          QTest::keyClick(e, Qt::Key_End);
          QTest::keyClicks(e, tape);
          QTest::keyClick(e, Qt::Key_Tab);
        } else {
          test::Taper(e, tape);
        }
        QTest::mouseClick(fermer, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(Lignes(c.Requete), lettre ? avant : std::vector<std::string>{std::string(tape) == "45O" ? "45" : "12,5"});
        EXPECT_EQ(Messages->Messages, c.Question && !lettre ? std::vector<std::string>{QuestionEcriture} : std::vector<std::string>{});
      }
  }
}

// An employee's name changed in the remuneration grid writes his name only: his rates at four decimals and his NULL
// first name stay as stored; a rate cell opened on its four decimals and left as it was writes nothing.
TEST_P(FermeturesPaie, UneCelluleNEcritQueSaColonne) {
  ASSERT_TRUE(Ouvert());
  TFormASRemunAPayer f;
  ASSERT_TRUE(f.Preparer());
  test::Activer(f);
  ASSERT_EQ(f.GrilleSalaries->rowCount(), 1);
  f.GrilleSalaries->setFocus();
  f.GrilleSalaries->setCurrentCell(0, 1);
  test::TaperAuFocus("Durand");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The editor commits its text once the key is handled.
  QApplication::processEvents();
  const auto salarie = [] {
    std::vector<std::string> l;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF FROM REM_A_PAYER_SAL");
         !q->Eof(); q->Next())
      for (int i = 0; i < q->FieldCount(); ++i) l.push_back(q->Fields()[i]->IsNull() ? "<NULL>" : q->Fields()[i]->AsString());
    return l;
  };
  EXPECT_EQ(salarie(), (std::vector<std::string>{"Durand", "<NULL>", "12,3456", "1,2345"}));
  EXPECT_EQ(f.GrilleSalaries->item(0, 3)->text().toStdString(), "12,35");
  // The rate cell opened (F2) shows the stored rate whole; left by Enter unchanged, nothing is written.
  const std::vector<std::string> avant = test::ContenuPaie();
  f.GrilleSalaries->setCurrentCell(0, 3);
  QTest::keyClick(f.GrilleSalaries, Qt::Key_F2);
  auto* editeur = qobject_cast<QLineEdit*>(f.GrilleSalaries->indexWidget(f.GrilleSalaries->currentIndex()));
  ASSERT_NE(editeur, nullptr);
  EXPECT_EQ(editeur->text().toStdString(), "12,3456");
  QTest::keyClick(editeur, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(test::Ecarts(avant, test::ContenuPaie()), std::vector<std::string>{});
  Messages->Messages.clear();
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{QuestionEcriture});
}

KEL_INSTANCIER_MAGASINS(FermeturesPaie);

}  // namespace
}  // namespace kel

// The inventory-work control's window offscreen on a dossier of each file store: the rows of the tab shown, a
// double click on "Gen." of an empty assistant only explaining, one on a used one generating it (its result
// window shown), the space key switching the visa and moving on, the whole generation after its question, and a
// double click elsewhere opening the assistant.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"
#include "yearend/ori/AppelORI.h"

namespace kel {
namespace {

class TExecuteurNote : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return mrCancel;
  }
};

class FenetreControleTravauxInventaire : public TDossierOuvertMagasinTest {
protected:
  FenetreControleTravauxInventaire() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    KELModal::DefinirExecuteur(Executeur);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice());
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    for (const TEnregORI& e : TableORI()) {
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = '" + e.FctCode + "'");
      KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('" + e.FctCode + "')");
    }
    ChargerSecuritesEnMemoire();
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TRANSFERT_CHARGE (TC_CPT_ORI, TC_LIB) VALUES ('606100', 'EDF')");
  }
  ~FenetreControleTravauxInventaire() override {
    RetirerGenerateursORI();
    RetirerOuvreursORI();
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // The grid line of the assistant, -1 when not shown.
  static int Ligne(TFormControleTravauxInventaire& F, TCodeORI Code) {
    for (int l = 0; l < F.Grille->rowCount(); ++l)
      if (F.LigneGrille(l)->Code == Code) return l;
    return -1;
  }
  static void DoubleClic(TFormControleTravauxInventaire& F, int Ligne, int Colonne) {
    F.Grille->setCurrentCell(Ligne, Colonne);
    const QRect r = F.Grille->visualItemRect(F.Grille->item(Ligne, Colonne));
    // The view takes a double click on the cell it was pressed on.
    QTest::mousePress(F.Grille->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(F.Grille->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
  std::shared_ptr<TExecuteurNote> Executeur = std::make_shared<TExecuteurNote>();
};

TEST_P(FenetreControleTravauxInventaire, GenerationVisaEtOuverture) {
  ASSERT_TRUE(Ouvert());
  std::vector<TCodeORI> generes;
  for (TCodeORI c : {coChargeMixte, coChargeAPayer})
    EnregistrerGenerateurORI(c, [c, &generes](bool) {
      generes.push_back(c);
      auto r = std::make_unique<TORIGenRetour>(true);
      r->Generee = true;
      r->GenerationEcriture = true;
      std::vector<TResultatGenerationORI> v;
      v.push_back({"", std::move(r)});
      return v;
    });
  std::vector<TCodeORI> ouverts;
  EnregistrerOuvreurORI(coChargeMixte, [&ouverts](const TLancementORI& l) { ouverts.push_back(l.Code); });
  struct TLanceur : TAppelORI {
    void LancerAssistant(TCodeORI Code) override { LancerAssistantORI(Code, '*', "", false); }
  };
  DefinirAppelORI(std::make_shared<TLanceur>());
  struct TRetirer {
    ~TRetirer() { DefinirAppelORI(nullptr); }
  } retirer;

  TFormControleTravauxInventaire f;
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  EXPECT_EQ(Executeur->Formes, std::vector<std::string>{"FormControleTravauxInventaire"});
  EXPECT_TRUE(f.windowTitle().startsWith(QString::fromUtf8("Contrôles des travaux d'inventaire au ")));
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

  // Tab 2: the accrued charges, empty; "Gen." only explains.
  f.Onglets->setCurrentIndex(1);
  const int cap = Ligne(f, coChargeAPayer);
  ASSERT_GE(cap, 0);
  EXPECT_EQ(Ligne(f, coChargeMixte), -1);
  EXPECT_EQ(f.Grille->item(cap, TFormControleTravauxInventaire::ColGen)->text(), QString::fromUtf8("Non utilisé"));
  DoubleClic(f, cap, TFormControleTravauxInventaire::ColGen);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"L'DAZ n'est pas utilisé."});
  EXPECT_TRUE(generes.empty());

  // Tab 4: the mixed charges generated alone, the result window shown.
  f.Onglets->setCurrentIndex(3);
  int mixte = Ligne(f, coChargeMixte);
  ASSERT_GE(mixte, 0);
  Executeur->Formes.clear();
  DoubleClic(f, mixte, TFormControleTravauxInventaire::ColGen);
  EXPECT_EQ(generes, std::vector<TCodeORI>{coChargeMixte});
  EXPECT_EQ(Executeur->Formes, std::vector<std::string>{"FormErreurs"});
  TEnregORI e;
  ObtenirORI(coChargeMixte, e);
  EXPECT_EQ(f.Controle().ListeInformation(), std::vector<std::string>{e.Lib + " - Écritures générées"});

  // The space key: the visa on the current row, the next row current.
  mixte = Ligne(f, coChargeMixte);
  f.Grille->setCurrentCell(mixte, TFormControleTravauxInventaire::ColAssistant);
  f.Grille->setFocus();
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_FALSE(f.Grille->item(mixte, TFormControleTravauxInventaire::ColDateVisa)->text().isEmpty());
  if (mixte + 1 < f.Grille->rowCount()) EXPECT_EQ(f.Grille->currentRow(), mixte + 1);

  // A double click on the label opens the assistant through the launcher.
  DoubleClic(f, mixte, TFormControleTravauxInventaire::ColAssistant);
  EXPECT_EQ(ouverts, std::vector<TCodeORI>{coChargeMixte});

  // Every assistant after the question: only the used ones.
  Dialogue->Messages.clear();
  generes.clear();
  f.GenererTous(false);
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Voulez-vous générer les écritures comptables de l’ensemble des ORIs?"});
  EXPECT_EQ(generes, std::vector<TCodeORI>{coChargeMixte});
  // Answered No: nothing.
  Dialogue->Reponse = mrNo;
  generes.clear();
  f.GenererTous(true);
  EXPECT_TRUE(generes.empty());
}

// "Visu. Ecr." of a generated assistant whose reference carries several entries in the period: the program's
// chooser gets the reference and the period; with a single entry it is not asked.
TEST_P(FenetreControleTravauxInventaire, PlusieursEcrituresDUneReference) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> choix;
  DefinirChoixEcrituresORI([&choix](const std::string& Ref, bool PeriodeN) { choix.push_back(Ref + (PeriodeN ? " N" : " N+1")); });
  struct TRetirer {
    ~TRetirer() { DefinirChoixEcrituresORI(nullptr); }
  } retirer;
  int an = 0, mois = 0, jour = 0;
  DecodeDate(FinExercice(), an, mois, jour);
  for (int e : {901, 902}) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES "
                                              "(%d, \"OD\", %d, %d, \"ORI_RCHM\")",
                                              e, an, mois));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, "
                                              "LE_LIB) VALUES (%d, %d, \"606100\", 1, 10, 0, \"L\")",
                                              e * 10, e));
  }
  // The rows of the control made, the mixed charges' one generated.
  TControleTravauxInventaire().Remplir();
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_GEN = 'ADM' WHERE COG_CODE_ORI = %d",
                                              static_cast<int>(coChargeMixte)));
  TFormControleTravauxInventaire f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Recharger();
  f.Onglets->setCurrentIndex(3);
  const int mixte = Ligne(f, coChargeMixte);
  ASSERT_GE(mixte, 0);
  ASSERT_TRUE(f.LigneGrille(mixte)->Generee);
  DoubleClic(f, mixte, TFormControleTravauxInventaire::ColVisu);
  EXPECT_EQ(choix, std::vector<std::string>{"ORI_RCHM N"});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 902");
  DoubleClic(f, Ligne(f, coChargeMixte), TFormControleTravauxInventaire::ColVisu);
  EXPECT_EQ(choix.size(), 1u);
  EXPECT_TRUE(Dialogue->Messages.empty());
}

// The prints each tab offers: the extra-accounting input on the first (for a regime that has an extract), the
// annexes and their year on the second and third, none on the fourth; the year typed by keys, a year without
// "20" made "20" once typed.
TEST_P(FenetreControleTravauxInventaire, EditionsSelonLOngletEtMillesime) {
  ASSERT_TRUE(Ouvert());
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  const std::string plan = d.PR_CODE, regime = d.DOS_REG_FISC;
  struct TRemettre {
    TEnregDossier& D;
    std::string Plan, Regime;
    ~TRemettre() { D.PR_CODE = Plan, D.DOS_REG_FISC = Regime; }
  } remettre{d, plan, regime};
  const auto montres = [](TFormControleTravauxInventaire& F) {
    std::string r;
    for (QWidget* w : std::initializer_list<QWidget*>{F.BitBtnSaisieExtra, F.BitBtnExtraitLiasse, F.BitBtnAnnexeCAP, F.BitBtnAnnexeCCA,
                                                      F.BitBtnAnnexePAR, F.BitBtnAnnexePCA, F.EditMillesime})
      r += w->isHidden() ? '-' : 'x';
    return r;
  };
  d.PR_CODE = "BNC", d.DOS_REG_FISC = "SS";
  {
    TFormControleTravauxInventaire f;
    f.AfficherFeuille();
    EXPECT_EQ(f.EditionType, 9);
  }
  // A regime without extract: neither input nor extract.
  d.PR_CODE = "XYZ";
  TFormControleTravauxInventaire sans;
  sans.AfficherFeuille();
  EXPECT_FALSE(sans.EditionSaisieComp);
  EXPECT_EQ(montres(sans), "-------");

  d.PR_CODE = "BIC", d.DOS_REG_FISC = "RN";
  TFormControleTravauxInventaire f;
  f.AfficherFeuille();
  EXPECT_TRUE(f.EditionSaisieComp);
  EXPECT_EQ(f.EditionType, 2);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const std::vector<std::string> attendus{"xx-----", "-xxx--x", "-x--xxx", "-x-----"};
  for (int o = 0; o < 4; ++o) {
    f.Onglets->setCurrentIndex(o);
    EXPECT_EQ(montres(f), attendus[static_cast<size_t>(o)]) << o;
  }
  f.Onglets->setCurrentIndex(1);
  f.EditMillesime->setFocus();
  f.EditMillesime->selectAll();
  QTest::keyClicks(f.EditMillesime, "2026x");
  EXPECT_EQ(f.EditMillesime->text().toStdString(), "2026");
  EXPECT_EQ(f.MillesimeEnCours, 2026);
  f.EditMillesime->selectAll();
  QTest::keyClicks(f.EditMillesime, "19.9");
  QTest::keyClick(f.EditMillesime, Qt::Key_Return);
  EXPECT_EQ(f.EditMillesime->text().toStdString(), "20");
  EXPECT_EQ(f.MillesimeEnCours, 20);
}

KEL_INSTANCIER_MAGASINS(FenetreControleTravauxInventaire);

}  // namespace
}  // namespace kel

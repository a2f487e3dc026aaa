// The instalments window offscreen over a real dossier (exercise 2024), opened by the corporate-tax window's
// "Acompte IS 2571...": without a statement, a statement's instalments of year N and N+1, a generation with the
// real generator, the EDI payment handed to the payment window or refused, the label of a previous exercise
// that did not last twelve months, the pages 2571 previewed for real, the tele-declared date and the forecast
// print of "&Edition", the help marker of the 28 % box of 2017.
#include <gtest/gtest.h>

#include <QTest>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "edi/HistoriqueEDI.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"
#include "yearend/corporatetax/instalments/tests/PagesAcompteISTest.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISGestionAcompte.h"
#include "yearend/corporatetax/qt/F_ISGestionBaseAcompte.h"

namespace kel {
namespace {

class GestionAcompteFenetre : public TFormulaire2058ATest {
protected:
  GestionAcompteFenetre() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TFormulaire2058ATest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
    for (const char* alias : {"DB_D_REVISION", "DB_C_REVISION"}) Sql("DELETE FROM CALCUL_IMPOT", alias);
    Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
    Sql("DELETE FROM MODULE_DECLARATIF_ACOMPTE_IS", "DB_C_COMPTA");
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TX_CONTRIB, CALC_TX_REDUIT, CALC_TX_NORMAL_2022) VALUES ('3,3', '15', '25')", "DB_C_REVISION");
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TAUX, CALC_TAUX2, CALC_TAUX4) VALUES (3.3, 15, 25)", "DB_D_REVISION");
    for (const char* c : {"58ISIIG", "58ISIIH", "58ISIII", "58ISIIJ", "58ISIIK", "65C14", "65C11", "65C12", "65T28", "BIC_2058C_XV"})
      Regroupement(c, "0");
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    KELBdd::DetruireTableTemp(temp, "TMP_REGROUP_IS");
    KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REGROUP_IS (REG_CODE TEXT(255), N DOUBLE)");
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REGROUP_IS (REG_CODE, N) VALUES ('CA', 1000000)");
    DataModuleBDDCommun().RafraichirDBTemp();
    Siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
    DataModuleBDDCommun().EnregDossier().DOS_SIREN = "123456789";
    DefinirOuvrirPaiementEDIIS([this](QWidget*, const TPaiementEDIIS& P) { Paiements.push_back(P); });
  }
  void TearDown() override {
    if (!RepEtat.empty()) ParametrageCommun().RepEtat = RepEtat;
    DefinirOuvrirPaiementEDIIS(nullptr);
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().DOS_SIREN = Siren;
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Cle(const std::string& Code, const std::string& Valeur) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_VALEUR) VALUES (%s, %s)", L(Code), Valeur), "DB_D_REVISION");
  }
  static void Texte(const std::string& Code, const std::string& T) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_TEXTE) VALUES (%s, %s)", L(Code), L(T)), "DB_D_REVISION");
  }
  // A statement of 2024 whose tax is P × 25 %.
  static void Releve(const char* P) {
    Cle("BEN_TAUX4", P);
    Cle("TAUX_4", "25");
    Texte("DATE_DEB", "01/01/2024");
    Texte("DATE_FIN", "31/12/2024");
    Texte("DATE_RENVOIT", "15/04/2025");
  }
  // The instalments window opened by the corporate-tax window; Action runs in it.
  void Ouvrir(std::function<void(TFormISGestionAcompte&)> Action) {
    TFormISCalcul_IS f;
    f.FMontantXN = Currency::DepuisEntier(100000);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(f.MenuItemAcompteIS->isEnabled());
    bool vu = false;
    test::QuandModalDe<TFormISGestionAcompte>([&](TFormISGestionAcompte& G) {
      vu = true;
      if (!ApercuReel)
        G.MontrerApercu = [this](TPrevisualisation& P) {
          Apercus.push_back(P.NomEtats());
          Saisie = P.Moniteur().FenetreFDP != nullptr;
        };
      Action(G);
      QTest::mouseClick(G.XPBitBtnFermer, Qt::LeftButton);
    });
    f.MenuItemAcompteIS->trigger();
    EXPECT_TRUE(vu);
    f.close();
  }
  static std::string Item(TFormISGestionAcompte& G, int I) { return G.Acomptes[static_cast<size_t>(I)]->text().toStdString(); }

  std::string Siren, RepEtat;
  std::vector<TPaiementEDIIS> Paiements;
  // The pages shown (their names), and whether open to entry, unless the real preview runs.
  bool ApercuReel = false, Saisie = false;
  std::vector<std::vector<std::string>> Apercus;
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(GestionAcompteFenetre, SansReleve) {
  ASSERT_TRUE(Ouvert());
  Ouvrir([](TFormISGestionAcompte& G) {
    EXPECT_EQ(G.windowTitle(), "Gestion des acomptes impôt société");
    EXPECT_EQ(G.LabelInfoIS->text(), "Aucun relevé solde IS trouvé !");
    EXPECT_TRUE(G.XPBitBtnBaseACompte->isVisible());
    EXPECT_EQ(G.ComboBoxMillesime->count(), 2);
    EXPECT_EQ(G.ComboBoxMillesime->itemText(0), "2024");
    EXPECT_EQ(Item(G, 0), "Acompte IS au 15/03/2024 - Dernier acompte généré le --/--/---- DISP");
    EXPECT_FALSE(G.XPBitBtnGeneration->isEnabled());
    EXPECT_FALSE(G.LabelExNm1Diff12Mois->isVisible());
  });
}

// Without a statement, the bases window: an amount of N-2 without its start date keeps it open on that date;
// once dated, the bases are stored and the next instalment is generated from those of N-1.
TEST_P(GestionAcompteFenetre, BasesAcomptes) {
  ASSERT_TRUE(Ouvert());
  Ouvrir([this](TFormISGestionAcompte& G) {
    bool vu = false;
    test::QuandModalDe<TFormISGestionBaseAcompte>([&](TFormISGestionBaseAcompte& B) {
      vu = true;
      B.MaskEditNM1Debut->setText("01/01/2023");
      B.MaskEditNM1Fin->setText("31/12/2023");
      B.MaskEditNM2Debut->clear();
      B.MaskEditNM2Fin->clear();
      B.EditMonnaieNM1TR->SetMontant(Currency::DepuisEntier(30000));
      B.EditMonnaieNM1TN->SetMontant(Currency::DepuisEntier(100000));
      B.EditMonnaieNM2TN->SetMontant(Currency::DepuisEntier(5000));
      QTest::mouseClick(B.BitBtnFermer, Qt::LeftButton);
      EXPECT_TRUE(B.isVisible());
      EXPECT_EQ(Reponses->Messages.back(), "Il y a un montant présent, la date ne peux pas être vide !");
      EXPECT_EQ(QApplication::focusWidget(), B.MaskEditNM2Debut);
      B.MaskEditNM2Debut->setText("01/01/2022");
      B.MaskEditNM2Fin->setText("31/12/2022");
      QTest::mouseClick(B.BitBtnFermer, Qt::LeftButton);
      EXPECT_FALSE(B.isVisible());
    });
    QTest::mouseClick(G.XPBitBtnBaseACompte, Qt::LeftButton);
    EXPECT_TRUE(vu);
    EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V1, EC_V2 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('ORIISTR', 'ORIISTN') ORDER BY EC_CODE"),
              (V{"ORIISTN|100000|5000", "ORIISTR|30000|0"}));
    EXPECT_EQ(Lignes("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISDATEDEBNM2'"), V{"01/01/2022"});
    QTest::mouseClick(G.Acomptes[1], Qt::LeftButton);
    QTest::mouseClick(G.XPBitBtnGeneration, Qt::LeftButton);
    EXPECT_EQ(Lignes("SELECT IB_VALEUR FROM IS_BDX WHERE IB_CODE = 'BEN_TAUX2'", "DB_D_REVISION"), V{"30000"});
    EXPECT_EQ(Lignes("SELECT IB_VALEUR FROM IS_BDX WHERE IB_CODE = 'AIS_BASE_2_2'", "DB_D_REVISION"), V{"30000"});
  });
}

// Bases stored beyond the cents, the window left untouched, after a Tab through an amount or with the amount typed
// back as shown: they stay as stored (the amount edits show cents only).
TEST_P(GestionAcompteFenetre, BasesAQuatreDecimalesGardees) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1, EC_V2) VALUES ('ORIISTR', 0, 30000.4567, 0)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1, EC_V2) VALUES ('ORIISTN', 0, 12000.4567, 0)");
  for (const auto& [code, date] : {std::pair{"ORIISDATEDEBNM1", "01/01/2023"}, std::pair{"ORIISDATEFINNM1", "31/12/2023"}})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('") + code + "', 0, '" +
                                           date + "')");
  // 0: untouched; 1: a Tab through the amount; 2: the amount changed, then typed back as the window shows it.
  for (const int passe : {0, 1, 2}) {
    TFormISGestionBaseAcompte b;
    test::QuandModal([&](QWidget*) {
      TEditMonnaie* e = b.EditMonnaieNM1TR;
      const QString montre = e->text();
      if (passe > 0) e->setFocus();
      if (passe == 2) {
        for (const QString& t : {QString("7"), montre}) {
          e->selectAll();
          QTest::keyClicks(e, t);
        }
      }
      if (passe > 0) QTest::keyClick(e, Qt::Key_Tab);
      QTest::mouseClick(b.BitBtnFermer, Qt::LeftButton);
    });
    ExecuterModal(b);
    EXPECT_EQ(Lignes("SELECT EC_CODE, EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('ORIISTR', 'ORIISTN') ORDER BY EC_CODE"),
              (V{"ORIISTN|12000,4567", "ORIISTR|30000,4567"}))
        << passe;
  }
}

// A statement of 25,000 euros: nothing generated yet, then instalment 2 generated by the real generator; its EDI
// payment refused without its total, then handed over as "IS" number 2; year N+1 lists next year's dates.
TEST_P(GestionAcompteFenetre, GenerationEtPaiement) {
  ASSERT_TRUE(Ouvert());
  Releve("100000");
  Ouvrir([this](TFormISGestionAcompte& G) {
    EXPECT_EQ(G.LabelInfoIS->text(), QString::fromUtf8("Dernier relevé solde IS au 15/04/2025, montant IS : 25 000 €."));
    EXPECT_FALSE(G.XPBitBtnBaseACompte->isVisible());
    EXPECT_EQ(Item(G, 1), "Acompte IS au 15/06/2024 - Dernier acompte généré le --/--/----");
    QTest::mouseClick(G.Acomptes[1], Qt::LeftButton);
    EXPECT_TRUE(G.XPBitBtnGeneration->isEnabled());
    EXPECT_FALSE(G.XPBitBtnGenerationEDI->isEnabled());
    // Another user in the dossier: refused, the users shown.
    Sql("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE, UTI_MODULE) VALUES ('PC2@paul', " +
        KELValSQLJet::Instance().DateHeure(Now()) + ", 0)");
    QTest::mouseClick(G.XPBitBtnGeneration, Qt::LeftButton);
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_NE(Reponses->Messages.back().find("PC2@paul"), std::string::npos) << Reponses->Messages.back();
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IS_BDX WHERE IB_CODE = 'AIS_DATE_ACOMPTE_2'", "DB_D_REVISION"), V{"0"});
    Sql("DELETE FROM UTILISATEUR WHERE UTI_CODE = 'PC2@paul'");
    QTest::mouseClick(G.XPBitBtnGeneration, Qt::LeftButton);
    EXPECT_EQ(Lignes("SELECT IB_VALEUR FROM IS_BDX WHERE IB_CODE = 'AIS_BASE_4_2'", "DB_D_REVISION"), V{"100000"});
    EXPECT_EQ(Item(G, 1), "Acompte IS au 15/06/2024 - Dernier acompte généré le 15/06/2024 : 0 €");
    EXPECT_TRUE(G.Acomptes[1]->isChecked());
    ASSERT_TRUE(G.XPBitBtnGenerationEDI->isEnabled());
    QTest::mouseClick(G.XPBitBtnGenerationEDI, Qt::LeftButton);
    EXPECT_TRUE(Paiements.empty());
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "Clé de fusion AIS_TOTAL_2 non trouvé !");
    Cle("AIS_TOTAL_2", "6250");
    QTest::mouseClick(G.XPBitBtnGenerationEDI, Qt::LeftButton);
    ASSERT_EQ(Paiements.size(), 1U);
    EXPECT_EQ(Paiements[0].TypGen, "IS");
    EXPECT_EQ(Paiements[0].NumAc, "2");
    EXPECT_EQ(Paiements[0].APayer, Currency::DepuisEntier(6250));
    EXPECT_EQ(Paiements[0].DateGen + Paiements[0].DateDeb, "15/06/202401/01/2024");
    // The list refreshed after the payment has no instalment chosen.
    EXPECT_FALSE(G.XPBitBtnGenerationEDI->isEnabled());
    QTest::mouseClick(G.Acomptes[1], Qt::LeftButton);
    DataModuleBDDCommun().EnregDossier().DOS_SIREN = "12345678A";
    QTest::mouseClick(G.XPBitBtnGenerationEDI, Qt::LeftButton);
    EXPECT_EQ(Paiements.size(), 1U);
    EXPECT_EQ(Reponses->Messages.back(), "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !");
    G.ComboBoxMillesime->setCurrentIndex(1);
    EXPECT_EQ(Item(G, 0), "Acompte IS au 15/03/2025 - Dernier acompte généré le --/--/----");
    EXPECT_FALSE(G.XPBitBtnGeneration->isEnabled());
  });
}

// A previous exercise of 18 months: the label for year N, and for the first instalment only of year N+1.
TEST_P(GestionAcompteFenetre, ExercicePrecedentDeDixHuitMois) {
  ASSERT_TRUE(Ouvert());
  Releve("100000");
  TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
  t.Edit();
  t.FieldByName("PAR_DEB_EX1").SetValue(Variant(VarDate{EncodeDate(2022, 7, 1)}));
  t.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 12, 31)}));
  t.Post();
  Ouvrir([](TFormISGestionAcompte& G) {
    EXPECT_TRUE(G.LabelExNm1Diff12Mois->isVisible());
    G.ComboBoxMillesime->setCurrentIndex(1);
    EXPECT_FALSE(G.LabelExNm1Diff12Mois->isVisible());
    QTest::mouseClick(G.Acomptes[0], Qt::LeftButton);
    EXPECT_TRUE(G.LabelExNm1Diff12Mois->isVisible());
    QTest::mouseClick(G.Acomptes[1], Qt::LeftButton);
    EXPECT_FALSE(G.LabelExNm1Diff12Mois->isVisible());
  });
}

// The previous exercise's length in calendar months with their fraction: eleven whole months (February to
// December) are "different from 12 months", eleven and a half and twelve are not, thirteen are, and so are twelve
// months and five days (whose 30-day count of 365 is no year).
TEST_P(GestionAcompteFenetre, ExercicePrecedentLongueurEnMois) {
  ASSERT_TRUE(Ouvert());
  const struct {
    TDateTime Debut, Fin;
    bool Montre;
  } cas[] = {{EncodeDate(2023, 2, 1), EncodeDate(2023, 12, 31), true},
             {EncodeDate(2023, 1, 15), EncodeDate(2023, 12, 31), false},
             {EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), false},
             {EncodeDate(2022, 12, 1), EncodeDate(2023, 12, 31), true},
             {EncodeDate(2022, 12, 27), EncodeDate(2023, 12, 31), true}};
  for (const auto& c : cas) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_DEB_EX1").SetValue(Variant(VarDate{c.Debut}));
    t.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{c.Fin}));
    t.Post();
    bool montre = !c.Montre;
    Ouvrir([&montre](TFormISGestionAcompte& G) { montre = G.LabelExNm1Diff12Mois->isVisible(); });
    EXPECT_EQ(montre, c.Montre) << DateToStr(c.Debut);
  }
}

// The pages of instalment 1: generated, both open to entry; "Aperçu" through the real preview, "#" made 1 and the
// "REPORT=" cell storing the total, closed to entry. The date tele-declared for the first
// instalment of 2024 follows its item (a filing of 2023 under the same type is not one). "&Edition" prints the
// forecast of the year.
TEST_P(GestionAcompteFenetre, ApercuTeledeclarationEtRecapitulatif) {
  ASSERT_TRUE(Ouvert());
  Releve("100000");
  RepEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = Chemin("etats");
  const std::string annee = Chemin("etats") + "/" + std::to_string(AnneeLiasse("02/03/", Now()));
  test::EcrirePage2571(annee + "/2571_P1.VRE", {"IB_VALEUR;AIS_BASE_4_#", "IB_VALEUR;AIS_TAUX_4_#"},
                       {{"REPORT=IB_VALEUR;AIS_TOTAL_#", "[IB_VALEUR;AIS_BASE_4_#]*[IB_VALEUR;AIS_TAUX_4_#]/100"}});
  test::EcrirePage2571(annee + "/2571_P2.VRE", {"IB_VALEUR;AIS_PAYER_#"});
  EcrireReferenceObligationFiscale("IS", "ROF-IS");
  Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
  const std::string cab = L(CodeCabinetEnCours());
  Sql("INSERT INTO GEN_EDI_TDFC (CAB_CODE, DOS_CODE, GET_NUM, GET_MILLESIME, GET_ROF, GET_TYPE_DECL, GET_DATE) VALUES (" + cab +
          ", 'D1', 'A', 2023, 'ROF-IS', '1', " + KELValSQLJet::Instance().LaDate(EncodeDate(2023, 3, 12)) + ")",
      "DB_C_COMPTA");
  Sql("INSERT INTO GEN_EDI_TDFC (CAB_CODE, DOS_CODE, GET_NUM, GET_MILLESIME, GET_ROF, GET_TYPE_DECL, GET_DATE) VALUES (" + cab +
          ", 'D1', 'B', 2024, 'ROF-IS', '1', " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 10)) + ")",
      "DB_C_COMPTA");
  ApercuReel = true;
  Ouvrir([this](TFormISGestionAcompte& G) {
    EXPECT_EQ(G.MenuItemRecapPreviAcomptesIS1->text(), QString::fromUtf8("Récap. prévi. des acomptes IS 2024"));
    EXPECT_EQ(G.MenuItemRecapPreviAcomptesIS2->text(), QString::fromUtf8("Récap. prévi. des acomptes IS 2025"));
    QTest::mouseClick(G.Acomptes[0], Qt::LeftButton);
    EXPECT_FALSE(G.XPBitBtnApercu->isEnabled());
    std::vector<std::string> cles;
    bool saisie = false;
    const auto regarder = [&cles, &saisie](TFormPrev& P) {
      cles.clear();
      saisie = P.FenetreFDP != nullptr;
      TListeImpressionVRE& liste = P.ListeImpressionVRE();
      for (int i = 0; i < liste.Count(); ++i)
        for (int c = 1; c <= liste.Elements(i).IVRE->Composants().NbComposants(); ++c)
          if (auto* r = dynamic_cast<TCRubrique*>(liste.Elements(i).IVRE->Composants().LComposant(c))) cles.push_back(r->CleDeFusion());
      P.close();
    };
    // Generated: both pages, open to entry (the entry window is not run here).
    const auto reel = G.MontrerApercu;
    G.MontrerApercu = [this](TPrevisualisation& P) {
      Apercus.push_back(P.NomEtats());
      Saisie = P.Moniteur().FenetreFDP != nullptr;
    };
    QTest::mouseClick(G.XPBitBtnGeneration, Qt::LeftButton);
    ASSERT_EQ(Apercus.size(), 1U) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
    EXPECT_EQ(Apercus[0], (V{"2571_P1", "2571_P2"}));
    EXPECT_TRUE(Saisie);
    ASSERT_TRUE(G.XPBitBtnApercu->isEnabled());
    // "Aperçu" through the real preview: "#" made 1, the total stored by its "REPORT=" cell, no entry.
    G.MontrerApercu = reel;
    test::QuandModalDe<TFormPrev>(regarder);
    QTest::mouseClick(G.XPBitBtnApercu, Qt::LeftButton);
    EXPECT_EQ(cles, (V{"AIS_BASE_4_1", "AIS_TAUX_4_1", "AIS_PAYER_1"})) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
    EXPECT_FALSE(saisie);
    // The rule's operand made instalment 1's (else the cell fails), its value stored under AIS_TOTAL_1.
    EXPECT_EQ(Lignes("SELECT IB_VALEUR FROM IS_BDX WHERE IB_CODE = 'AIS_TOTAL_1'", "DB_D_REVISION"), V{"6250"});
    EXPECT_EQ(Item(G, 0), "Acompte IS au 15/03/2024 - Dernier acompte généré le 15/03/2024 : 6250 € / Télédéclaré le 10/03/2024");
    // The forecast of 2024 in its print window.
    bool vu = false;
    test::QuandModalDe<TFormPrevisuGen>([&vu](TFormPrevisuGen& P) {
      vu = true;
      P.close();
    });
    G.MenuItemRecapPreviAcomptesIS1->trigger();
    EXPECT_TRUE(vu);
    EXPECT_EQ(Lignes("SELECT IS_A_PAYER FROM TMP_IS_RECAP_ACOMPTE ORDER BY CODE_ACOMPTE", "DB_TEMP"), (V{"6250", "6250", "6250", "6250"}));
  });
}

// An exercise of 2017: the 28 % box is shown with its help marker, whose click shows why the box is there.
TEST_P(GestionAcompteFenetre, AideDuTaux28De2017) {
  ASSERT_TRUE(Ouvert());
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  const TDateTime debut = d.DOS_DEB_EX0, fin = d.DOS_FIN_EX0;
  d.DOS_DEB_EX0 = EncodeDate(2017, 1, 1);
  d.DOS_FIN_EX0 = EncodeDate(2017, 12, 31);
  Revision(EncodeDate(2017, 12, 31));
  std::string aide;
  Ouvrir([&aide](TFormISGestionAcompte& G) {
    ASSERT_TRUE(G.PanelTauxIS->isVisible());
    auto* marqueur = G.PanelTauxIS->findChild<QWidget*>("ContexteTxAmoindri28");
    ASSERT_NE(marqueur, nullptr);
    ASSERT_TRUE(marqueur->isVisible());
    QTest::mouseClick(marqueur, Qt::LeftButton);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<TFormHintFenetre*>(w); h && h->isVisible()) {
        aide = h->MemoHint->toPlainText().toStdString();
        h->close();
      }
  });
  d.DOS_DEB_EX0 = debut;
  d.DOS_FIN_EX0 = fin;
  EXPECT_EQ(aide, "Si la case \"Taux normal IS 28% (2017)\" est cochée, alors le calcul de l'IS proposera automatiquement une "
                  "valeur de résultat dans les bases au taux de 28% en 2017.\nEn effet le taux 28% n'est pas systématique pour "
                  "l'année 2017 et dépend si l'entreprise est une PME communautaire ou une entreprise \"Autre\".");
}

// A date of the bases that is no date: the window losing its activation to another (a message over it) does not
// leave the field and tells nothing; leaving it by Tab tells it and brings the focus back.
TEST_P(GestionAcompteFenetre, BasesDateIncorrecteQuittee) {
  ASSERT_TRUE(Ouvert());
  TFormISGestionBaseAcompte b;
  size_t avant = 0, apresActivation = 0, apresTab = 0;
  bool retour = false;
  test::QuandModal([&](QWidget*) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    b.MaskEditNM2Debut->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&b] { return b.MaskEditNM2Debut->hasFocus(); }, 5000));
    QTest::keyClick(b.MaskEditNM2Debut, Qt::Key_Home);
    QTest::keyClicks(b.MaskEditNM2Debut, "31022022");
    avant = Reponses->Messages.size();
    {
      QWidget autre;
      autre.setWindowModality(Qt::ApplicationModal);
      autre.show();
      autre.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&autre));
      apresActivation = Reponses->Messages.size();
    }
    b.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    ASSERT_TRUE(QTest::qWaitFor([&b] { return b.MaskEditNM2Debut->hasFocus(); }, 5000));
    QTest::keyClick(b.MaskEditNM2Debut, Qt::Key_Tab);
    apresTab = Reponses->Messages.size();
    retour = QTest::qWaitFor([&b] { return b.MaskEditNM2Debut->hasFocus(); }, 5000);
    b.MaskEditNM2Debut->clear();
    QTest::mouseClick(b.BitBtnFermer, Qt::LeftButton);
  });
  ExecuterModal(b);
  EXPECT_EQ(apresActivation, avant);
  EXPECT_EQ(apresTab, avant + 1);
  EXPECT_EQ(Reponses->Messages.back(), "La date est incorrecte !");
  EXPECT_TRUE(retour);
}

KEL_INSTANCIER_MAGASINS(GestionAcompteFenetre);

}  // namespace
}  // namespace kel

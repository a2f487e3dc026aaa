// The instalment window offscreen on a CA12 dossier: the month proposed before and after the instalments
// stored, the 3514 label and its one option, the months refused before anything is generated, the firm's VAT
// settings that cannot be read keeping the window open; on a SQLite dossier, the month that holds an
// instalment already (the warning's two answers), a generator's failure that keeps the window open, and the
// pages of a new instalment filled, its refund request and its payment entry on the journal chosen.
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tva/ApercusAcompteTVA.h"
#include "ui/qt/tva/F_AvertGenTVA.h"
#include "ui/qt/tva/F_ChoixDateAcompteTVA.h"
#include "ui/qt/tva/tests/DossierCA12Test.h"
#include "ui/qt/tva/tests/PageDeclarationTest.h"

namespace kel {
namespace {

class FenetreChoixDateAcompteTVA : public TDossierOuvertTest {
protected:
  FenetreChoixDateAcompteTVA() {
    InstallerExecuteurModalQt();
    Sql("UPDATE DOSSIER SET DOS_REG = \"ST\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
    int m = 0, j = 0;
    DecodeDate(DebutExercice(), FAnnee, m, j);
  }
  ~FenetreChoixDateAcompteTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    test::RetirerFenetresQt();
  }
  static void Acompte(int Annee, int Mois) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, TRUE, "
               "FALSE, 0)",
               Annee, Mois));
  }
  int FAnnee = 0;
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
};

TEST_F(FenetreChoixDateAcompteTVA, MoisProposes) {
  TFormChoixDateAcompteTVA f;
  const auto propose = [&f] {
    f.show();
    const std::string texte = f.MaskEditDate->text().toStdString();
    f.close();
    return texte;
  };
  EXPECT_EQ(propose(), Format("06/%d", FAnnee));
  EXPECT_EQ(f.windowTitle().toStdString(), "Génération d'un acompte");
  EXPECT_EQ(f.LabelAcompte->text().toStdString(), "Génération de l'acompte 3514");
  Acompte(FAnnee, 6);
  EXPECT_EQ(propose(), Format("11/%d", FAnnee));
  Acompte(FAnnee, 11);
  EXPECT_EQ(propose(), Format("06/%d", FAnnee + 1));
  f.show();
  EXPECT_TRUE(f.CheckBoxDispensePaiement->isVisible());
  EXPECT_FALSE(f.CheckBoxAnnexe3519->isVisible());
  f.close();
}

TEST_F(FenetreChoixDateAcompteTVA, MoisRefuses) {
  TFormChoixDateAcompteTVA f;
  struct {
    const char* Saisie;
    const char* Message;
  } cas[] = {{"072024", "Attention, le mois de génération doit correspondre uniquement au mois de juin et novembre !"},
             {"132024", "La date indiquée est incorrecte !"},
             {"002024", "La date indiquée est incorrecte !"}};
  for (const auto& c : cas) {
    Messages.clear();
    test::QuandModal([&f, &c](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, c.Saisie);
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      // Still open after the refusal.
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    EXPECT_FALSE(f.GenererAcompte());
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Saisie;
  }
  EXPECT_EQ(Lignes("SELECT CT_CODE FROM CERFA_TVA"), std::vector<std::string>{});
}

// Opened where the firm's VAT settings cannot be read (this dossier opens without them): the error is shown,
// nothing is generated and the window stays open until cancelled.
TEST_F(FenetreChoixDateAcompteTVA, ParametresIllisiblesGardentLaFenetre) {
  TFormChoixDateAcompteTVA f;
  test::QuandModal([&f, this](QWidget*) {
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, QString::fromStdString(Format("06%d", FAnnee)));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.GenererAcompte());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("DB_C_REVISION"), std::string::npos) << Messages[0];
  EXPECT_EQ(Lignes("SELECT CT_CODE FROM CERFA_TVA"), std::vector<std::string>{});
}

// The dossier with the firm's VAT settings open, the statements folder of the workspace holding page 3514A1 of
// the exercise's year, and the last annual return (box 57: 12 345,67, so a June instalment of 6 790). The page
// is previewed as the instalment is made.
class FenetreAcompteDejaStocke : public test::TDossierCA12Test {
protected:
  FenetreAcompteDejaStocke() : FRepertoire(ParametrageCommun().RepEtat) {}
  void SetUp() override {
    TDossierCA12Test::SetUp();
    if (!Ouvert()) return;
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    ParametrageCommun().RepEtat = Chemin("etats");
    test::EcrirePage3514(Chemin(Format("etats/%d/3514A1.vre", FAnnee)));
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, 12, FALSE, FALSE, 0)",
               FAnnee - 1));
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"57\", 12345.67)",
               LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0)));
  }
  ~FenetreAcompteDejaStocke() override { ParametrageCommun().RepEtat = FRepertoire; }
  // A page of the year in the statements folder; an index listing its boxes, or none.
  void Page(const std::string& Nom, const std::string& Contenu, const std::vector<std::string>& Codes) {
    ParametrageCommun().RepEtat = Chemin("etats");
    const std::string base = Chemin("etats") + "/" + std::to_string(FAnnee) + "/" + Nom;
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    std::ofstream(base + ".vre", std::ios::binary) << Contenu;
    if (Codes.empty()) return;
    std::string index;
    for (const std::string& c : Codes) index += "TCRUBRIQUE=" + c + "\r\n";
    std::ofstream(base + ".idx", std::ios::binary) << index;
  }
  // The June instalment as typed in: an amount, the credit and the payment date.
  void JuinStocke() const {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, 6, TRUE, FALSE, 0)",
               FAnnee));
    const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
    for (const std::string& l : {std::string("\"3514_MONTANT\", 2400, \"\""), std::string("\"CREDIT\", 400, \"\""),
                                 Format("\"DATE_SIGNATURE\", 0, \"15/07/%d\"", FAnnee)})
      Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA, LCT_TEXTE) VALUES (%s, %s)", ct, l));
  }
  static std::vector<std::string> LignesJuin() {
    return LignesRequete("SELECT LCT_REF, LCT_TVA, LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE CT_CODE IN (SELECT CT_CODE FROM "
                         "CERFA_TVA WHERE CT_ACOMPTE = TRUE AND CT_MOIS = 6) ORDER BY LCT_REF");
  }
  // The preview of the pages closed once it is the modal window.
  static void FermerApercu(int Essais) {
    test::QuandModal([Essais](QWidget* w) {
      if (auto* apercu = dynamic_cast<TFormPrev*>(w))
        apercu->close();
      else if (Essais > 0)
        FermerApercu(Essais - 1);
    });
  }
  // The warning, once it is the modal window, answered by that button (its box ticked first for "Regénérer");
  // then the pages' preview closed when one is awaited.
  static void Repondre(bool& Averti, QPushButton* TFormAvertGenTVA::*Bouton, int Essais, bool Apercu) {
    test::QuandModal([&Averti, Bouton, Essais, Apercu](QWidget* a) {
      auto* avert = qobject_cast<TFormAvertGenTVA*>(a);
      if (avert == nullptr) {
        if (Essais > 0) Repondre(Averti, Bouton, Essais - 1, Apercu);
        return;
      }
      Averti = true;
      if (Bouton == &TFormAvertGenTVA::BitBtnRegenerer) QTest::mouseClick(avert->CheckBoxConfirm, Qt::LeftButton);
      if (Apercu) FermerApercu(3);
      QTest::mouseClick(avert->*Bouton, Qt::LeftButton);
    });
  }
  // OK on June of the year, the warning answered by Bouton when one opens, the preview closed when one is
  // awaited; the window cancelled if still open.
  bool GenererJuin(TFormChoixDateAcompteTVA& f, QPushButton* TFormAvertGenTVA::*Bouton, bool& Averti, bool Apercu = true) {
    Averti = false;
    test::QuandModal([&f, &Averti, Bouton, Apercu, this](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, QString::fromStdString(Format("06%d", FAnnee)));
      if (Bouton != nullptr) Repondre(Averti, Bouton, 100, Apercu);
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    return f.GenererAcompte();
  }
  std::string FRepertoire;
};

// A month that holds an instalment already: the warning first; "Modifier" keeps what was typed, "Regénérer"
// (once its box is ticked) computes the instalment again from the last annual return.
TEST_P(FenetreAcompteDejaStocke, AvertissementEtSesDeuxReponses) {
  JuinStocke();
  const std::vector<std::string> stockees = LignesJuin();
  ASSERT_EQ(stockees, (std::vector<std::string>{"3514_MONTANT|2400|", "CREDIT|400|", Format("DATE_SIGNATURE|0|15/07/%d", FAnnee)}));
  const std::vector<std::string> acomptes = LignesRequete("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE");
  TFormChoixDateAcompteTVA f;
  bool averti = false;
  EXPECT_TRUE(GenererJuin(f, &TFormAvertGenTVA::BitBtnModifier, averti));
  EXPECT_TRUE(averti);
  // Kept, with the refund box the page shows.
  std::vector<std::string> gardees = stockees;
  gardees.insert(gardees.begin(), "16|0|");
  EXPECT_EQ(LignesJuin(), gardees);
  EXPECT_EQ(LignesRequete("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE"), acomptes);

  EXPECT_TRUE(GenererJuin(f, &TFormAvertGenTVA::BitBtnRegenerer, averti));
  EXPECT_TRUE(averti);
  // The date the header gives a new instalment: today.
  EXPECT_EQ(LignesJuin(), (std::vector<std::string>{"16|0|", "3514_MONTANT|6790|", "CREDIT|0|",
                                                    "DATE_SIGNATURE|0|" + FormatDateTime("dd/mm/yyyy", Now())}));
  EXPECT_EQ(LignesRequete("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE"), acomptes);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// A generator that fails (a page layout that is none) is no success: its message, the window still open, nothing
// stored, GenererAcompte false once cancelled; over a stored instalment, that one kept.
TEST_P(FenetreAcompteDejaStocke, EchecDuGenerateurGardeLaFenetre) {
  Page("3514A2", "pas une page", {});
  TFormChoixDateAcompteTVA f;
  bool averti = false;
  EXPECT_FALSE(GenererJuin(f, nullptr, averti, false));
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(LignesRequete("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE"), std::vector<std::string>{});
  Messages.clear();
  JuinStocke();
  const std::vector<std::string> stockees = LignesJuin();
  EXPECT_FALSE(GenererJuin(f, &TFormAvertGenTVA::BitBtnRegenerer, averti, false));
  EXPECT_TRUE(averti);
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(LignesJuin(), stockees);
}

// A new June instalment through the window: its page previewed under its name with its filling window, showing
// the amount computed; the refund button refused without an amount, then opening the refund request (the 3514
// page before the 3519 one) with it; the credit and the payment date typed; closing the page asks, then the
// journal chooser lists the treasury journals and the one chosen books the amount to pay from the entry's
// preview; the boxes typed are stored with the instalment.
TEST_P(FenetreAcompteDejaStocke, PagesSaisiesPuisEcritureSurLeJournalChoisi) {
  test::EcrirePage3519(Chemin(Format("etats/%d/3519R1.vre", FAnnee)));
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ1\", \"Banque 1\", 3, \"512000\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ2\", \"Banque 2\", 3, \"512100\")");
  for (const char* c : {"445800", "512000", "512100"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PARAM_TVA");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (TP_CPT_ACOMPTES) VALUES (\"445800\")");
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  struct TFin {
    ~TFin() {
      AfficherEditionEcrituresAssistant = nullptr;
      KelMessageDlg::DefinirDialogue(nullptr);
    }
  } fin;
  const auto boite = [](TCModification& Feuille, const std::string& Code) {
    TCChampDynamique* c = Feuille.ListeRubriques().Champ(Code);
    EXPECT_NE(c, nullptr) << Code;
    return c;
  };
  const auto taper = [&boite](TCModification& Feuille, const std::string& Code, const std::string& Valeur) {
    if (auto* r = dynamic_cast<TCRubrique*>(boite(Feuille, Code))) {
      r->SetEnChaine(Valeur);
      r->SetModifie(true);
    }
  };
  TFormChoixDateAcompteTVA f;
  std::vector<std::string> vus;
  test::QuandModal([&](QWidget*) {
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, QString::fromStdString(Format("06%d", FAnnee)));
    test::QuandModal([&](QWidget* w) {
      auto* apercu = dynamic_cast<TFormPrev*>(w);
      ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
      vus.push_back(apercu->NomEtats.at(0) + (apercu->FenetreFDP ? "|remplissage" : "|lecture"));
      TFormModificationFDP& feuille = f.ApercusAcompte().ModificationFDPAcompte().Feuille();
      test::QuandModal([&](QWidget* m) {
        ASSERT_EQ(m, &feuille);
        vus.push_back(boite(feuille, "TVA;3514_MONTANT")->EnChaine());
        const auto rembourser = [&feuille] {
          QTest::mouseClick(&feuille.Feuille(), Qt::LeftButton, Qt::NoModifier, feuille.RectAffiche({260, 300, 400, 325}).center());
        };
        rembourser();
        taper(feuille, "TVA;16", "300");
        test::QuandModal([&](QWidget* r) {
          auto* demande = dynamic_cast<TFormPrev*>(r);
          ASSERT_NE(demande, nullptr) << r->metaObject()->className();
          for (const std::string& n : demande->NomEtats) vus.push_back(n);
          vus.push_back(CurrToStr(TRegroupTVA::TVA("3519_DDRBST")));
          demande->close();
        });
        rembourser();
        taper(feuille, "TVA;CREDIT", "400");
        taper(feuille, "TEXTE;DATE_SIGNATURE", Format("15/07/%d", FAnnee));
        test::QuandModal([&](QWidget* j) {
          auto* choix = qobject_cast<TFormChoixJournal*>(j);
          ASSERT_NE(choix, nullptr) << j->metaObject()->className();
          std::string journaux;
          for (int i = 0; i < choix->ComboBoxJL->count(); ++i) journaux += choix->ComboBoxJL->itemText(i).toStdString() + " ";
          vus.push_back(journaux);
          choix->ComboBoxJL->setCurrentIndex(1);
          QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
        });
        feuille.close();
      });
      apercu->Interaction();
      apercu->close();
    });
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_TRUE(f.GenererAcompte());
  const std::string mois = Format("de 06/%d", FAnnee);
  EXPECT_EQ(vus, (std::vector<std::string>{"Avis d'acompte 3514 (1) " + mois + "|remplissage", "6790",
                                           "Avis d'acompte 3514 (1) " + mois, "Demande de remboursement 3519 (2) " + mois,
                                           "300", "BQ1 BQ2 "}));
  ASSERT_GE(reponses->Messages.size(), 2u);
  EXPECT_EQ(reponses->Messages[0], "Le montant de la demande de remboursement n'est pas renseigné !");
  EXPECT_EQ(reponses->Messages[1], "Le montant de l'acompte a changé.\r\nVoulez-vous créer l'écriture ?");
  EXPECT_EQ(LignesRequete(Format("SELECT ECRITURE.JNL_CODE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.CPT_CODE, "
                                 "LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV FROM ECRITURE INNER JOIN LIGNE_ECRITURE "
                                 "ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_REF = "
                                 "\"ORI_RTVA_ACOMPTE_07/%d\" ORDER BY LIGNE_ECRITURE.LE_ORDRE",
                                 FAnnee)),
            (std::vector<std::string>{"BQ2|7|15|445800|6390|0", "BQ2|7|15|512100|0|6390"}));
  EXPECT_EQ(LignesJuin(), (std::vector<std::string>{"16|300|", "3514_MONTANT|6790|", "3519_DDRBST|300|", "3519_NOM|0|",
                                                    "CREDIT|400|", Format("DATE_SIGNATURE|0|15/07/%d", FAnnee)}));
  EXPECT_EQ(LignesRequete("SELECT CT_COMPTA, CT_REMB FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE"), std::vector<std::string>{"True|N"});
}

INSTANTIATE_TEST_SUITE_P(SQLite, FenetreAcompteDejaStocke, ::testing::Values(TMagasin::SQLite), NomMagasin);

}  // namespace
}  // namespace kel

// The instalment window offscreen on a CA12 dossier: the month proposed before and after the instalments
// stored, the 3514 label and its one option, the months refused before anything is generated, the firm's VAT
// settings that cannot be read keeping the window open; on a SQLite dossier, the month that holds an
// instalment already (the warning's two answers), a generator's failure that keeps the window open, the
// pages of a new instalment filled, its refund request and its payment entry on the journal chosen, the pages on
// their plain layouts when none is installed (printed and read back), and the linked documents' buttons.
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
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
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/ApercusAcompteTVA.h"
#include "vat/qt/F_AvertGenTVA.h"
#include "vat/qt/F_ChoixDateAcompteTVA.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/qt/tests/DossierCA12Test.h"
#include "vat/qt/tests/ApercuTVATest.h"
#include "vat/qt/tests/PageDeclarationTest.h"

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
      // Opened with the whole proposed month selected, the focus on it.
      EXPECT_TRUE(test::AttendreFocus(f.MaskEditDate));
      EXPECT_TRUE(QTest::qWaitFor([&f] { return f.MaskEditDate->selectedText() == f.MaskEditDate->text(); }, test::DureeAttenteFocusMs))
          << f.MaskEditDate->selectedText().toStdString();
      // Typed over the selection, as a user does.
      QTest::keyClicks(f.MaskEditDate, c.Saisie);
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      // Refused, the month takes the focus back.
      EXPECT_TRUE(f.MaskEditDate->hasFocus()) << c.Saisie;
      // Still open after the refusal.
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    EXPECT_FALSE(f.GenererAcompte());
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Saisie;
  }
  EXPECT_EQ(Lignes("SELECT CT_CODE FROM CERFA_TVA"), std::vector<std::string>{});
}

// An agricultural annual dossier (CA12A): the 3525-Bis with its refund and nil options, March first, three
// months after the last instalment into the next year, and any month let through to the generator (which stops
// here on the firm's unreadable VAT settings).
TEST_F(FenetreChoixDateAcompteTVA, AcompteAgricole) {
  Sql("UPDATE DOSSIER SET DOS_REG = \"AST\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  DataModuleBDDCommun().EnregDossier().DOS_REG = "AST";
  TFormChoixDateAcompteTVA f;
  f.show();
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), Format("03/%d", FAnnee));
  EXPECT_EQ(f.LabelAcompte->text().toStdString(), "Génération de l'acompte 3525-Bis");
  EXPECT_FALSE(f.CheckBoxDispensePaiement->isVisible());
  EXPECT_TRUE(f.CheckBoxAnnexe3519->isVisible());
  EXPECT_TRUE(f.CheckBoxDeclaNeant->isVisible());
  f.close();
  Acompte(FAnnee, 12);
  test::QuandModal([&f, this](QWidget*) {
    EXPECT_EQ(f.MaskEditDate->text().toStdString(), Format("03/%d", FAnnee + 1));
    EXPECT_TRUE(test::AttendreFocus(f.MaskEditDate));
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.MaskEditDate->selectedText() == f.MaskEditDate->text(); },
                                test::DureeAttenteFocusMs));
    QTest::keyClicks(f.MaskEditDate, QString::fromStdString(Format("07%d", FAnnee + 1)));
    QTest::keyClick(f.MaskEditDate, Qt::Key_Return);
    if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.GenererAcompte());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("DB_C_REVISION"), std::string::npos) << Messages[0];
  EXPECT_EQ(f.MoisEnCours, 7);
  EXPECT_EQ(f.AnneeEnCours, FAnnee + 1);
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
    // The form's other pages installed without boxes (a page installed nowhere shows its plain layout's).
    for (const char* p : {"3514A2", "3519R1", "3519R2", "3519R3"}) test::EcrirePageVideTVA(Chemin(Format("etats/%d/%s.vre", FAnnee, p)));
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, 12, FALSE, FALSE, 0)",
               FAnnee - 1));
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"57\", 12345.67)",
               LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0)));
  }
  ~FenetreAcompteDejaStocke() override {
    ParametrageCommun().RepEtat = FRepertoire;
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // The questions answered by that button, every text kept; until the case ends.
  static std::shared_ptr<test::TOperateurReponses> Reponses(int Reponse) {
    auto reponses = std::make_shared<test::TOperateurReponses>(Reponse);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(reponses);
    return reponses;
  }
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
  // The box of that code on the filling window's page.
  static TCChampDynamique* Boite(TCModification& Feuille, const std::string& Code) {
    TCChampDynamique* c = Feuille.ListeRubriques().Champ(Code);
    EXPECT_NE(c, nullptr) << Code;
    return c;
  }
  // A value typed into that box.
  static void Taper(TCModification& Feuille, const std::string& Code, const std::string& Valeur) {
    if (auto* r = dynamic_cast<TCRubrique*>(Boite(Feuille, Code))) {
      r->SetEnChaine(Valeur);
      r->SetModifie(true);
    }
  }
  // A click on the button of that action where the page shown places it.
  static void Cliquer(TFormModificationFDP& Feuille, const std::string& Action) {
    TListeBandes& bandes = Feuille.FondDePage();
    for (int i = 1; i <= bandes.NbComposants(); ++i) {
      TListeComposants& enfants = bandes.LComposant(i)->ComposantsEnfants();
      for (int k = 1; k <= enfants.NbComposants(); ++k)
        if (auto* b = dynamic_cast<TCBouton*>(enfants.LComposant(k)); b && b->Instructions == Action) {
          QTest::mouseClick(&Feuille.Feuille(), Qt::LeftButton, Qt::NoModifier, Feuille.RectAffiche(b->BoundsRect()).center());
          return;
        }
    }
    ADD_FAILURE() << Action << " absent de la page";
  }
  // The June instalment generated through the window, Pages run on its preview, the window cancelled if still open.
  bool GenererJuinSurApercu(TFormChoixDateAcompteTVA& f, const std::function<void(TFormPrev&)>& Pages) {
    test::QuandModal([&f, &Pages, this](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, QString::fromStdString(Format("06%d", FAnnee)));
      test::QuandApercuTVA(Pages);
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    return f.GenererAcompte();
  }
  std::string FRepertoire;
};

// A month that holds an instalment already: the warning first; "Modifier" keeps what was typed (loaded, then
// stored, under their wait windows), "Regénérer" (once its box is ticked) computes the instalment again from the
// last annual return, only its storing waited for.
TEST_P(FenetreAcompteDejaStocke, AvertissementEtSesDeuxReponses) {
  std::vector<std::string> attentes;
  const test::TTextesAttenteNotes notes(attentes);
  JuinStocke();
  const std::vector<std::string> stockees = LignesJuin();
  ASSERT_EQ(stockees, (std::vector<std::string>{"3514_MONTANT|2400|", "CREDIT|400|", Format("DATE_SIGNATURE|0|15/07/%d", FAnnee)}));
  const std::vector<std::string> acomptes = LignesRequete("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE");
  TFormChoixDateAcompteTVA f;
  bool averti = false;
  EXPECT_TRUE(GenererJuin(f, &TFormAvertGenTVA::BitBtnModifier, averti));
  EXPECT_TRUE(averti);
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez... / Chargement de l'acompte...",
                                                "Patientez... / Enregistrement de l'acompte..."}));
  // Kept, with the refund box the page shows.
  std::vector<std::string> gardees = stockees;
  gardees.insert(gardees.begin(), "16|0|");
  EXPECT_EQ(LignesJuin(), gardees);
  EXPECT_EQ(LignesRequete("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE"), acomptes);

  attentes.clear();
  EXPECT_TRUE(GenererJuin(f, &TFormAvertGenTVA::BitBtnRegenerer, averti));
  EXPECT_TRUE(averti);
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez... / Enregistrement de l'acompte..."});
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
  const auto reponses = Reponses(mrYes);
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  struct TFin {
    ~TFin() { AfficherEditionEcrituresAssistant = nullptr; }
  } fin;
  TFormChoixDateAcompteTVA f;
  std::vector<std::string> vus;
  EXPECT_TRUE(GenererJuinSurApercu(f, [&](TFormPrev& apercu) {
    vus.push_back(apercu.NomEtats.at(0) + (apercu.FenetreFDP ? "|remplissage" : "|lecture"));
    TFormModificationFDP& feuille = f.ApercusAcompte().ModificationFDPAcompte().Feuille();
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      vus.push_back(Boite(feuille, "TVA;3514_MONTANT")->EnChaine());
      Cliquer(feuille, "@REMBOURSEMENT");
      Taper(feuille, "TVA;16", "300");
      test::QuandModal([&](QWidget* r) {
        auto* demande = dynamic_cast<TFormPrev*>(r);
        ASSERT_NE(demande, nullptr) << r->metaObject()->className();
        for (const std::string& n : demande->NomEtats) vus.push_back(n);
        vus.push_back(CurrToStr(TRegroupTVA::TVA("3519_DDRBST")));
        demande->close();
      });
      Cliquer(feuille, "@REMBOURSEMENT");
      Taper(feuille, "TVA;CREDIT", "400");
      Taper(feuille, "TEXTE;DATE_SIGNATURE", Format("15/07/%d", FAnnee));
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
    apercu.Interaction();
  }));
  const std::string mois = Format("de 06/%d", FAnnee);
  EXPECT_EQ(vus, (std::vector<std::string>{"Avis d'acompte 3514 (1) " + mois + "|remplissage", "6790",
                                           "Avis d'acompte 3514 (1) " + mois, "Avis d'acompte 3514 (2) " + mois,
                                           "Demande de remboursement 3519 (3) " + mois, "Demande de remboursement 3519 (4) " + mois,
                                           "Demande de remboursement 3519 (5) " + mois, "300", "BQ1 BQ2 "}));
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

// No instalment page installed: the June instalment's pages on their plain layouts, printed from the preview and
// read back (each titled with its name, the amount computed on its box's line, right of it); the credit and the
// payment date typed on the first page, the refund amount on the second, whose button opens the refund request
// on the 3519's plain pages; what was typed is stored.
TEST_P(FenetreAcompteDejaStocke, PagesSimplesSansModeleInstalle) {
  std::filesystem::remove_all(Chemin("etats"));
  std::filesystem::create_directories(Chemin("etats"));
  const std::string pdf = Chemin("acompte.pdf");
  ObtenirImprimantePDF(nullptr)->DefinirNomFichier(pdf);
  ObtenirImprimantePDF(nullptr)->DefinirMotDePasseUtilisateur("");
  const auto reponses = Reponses(mrNo);
  TFormChoixDateAcompteTVA f;
  std::vector<std::string> noms, demande;
  ASSERT_TRUE(GenererJuinSurApercu(f, [&](TFormPrev& apercu) {
    noms = apercu.NomEtats;
    apercu.ChoixAutoImpression = TChoixUtilImpression{cuiPDF};
    apercu.ClicImprimer();
    TFormModificationFDP& feuille = f.ApercusAcompte().ModificationFDPAcompte().Feuille();
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      Taper(feuille, "TVA;CREDIT", "400");
      Taper(feuille, "TEXTE;DATE_SIGNATURE", Format("15/07/%d", FAnnee));
      feuille.close();
    });
    apercu.Interaction();
    ASSERT_TRUE(apercu.SelectionnerEtat(1, true));
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      Taper(feuille, "TVA;16", "800");
      test::QuandModal([&](QWidget* r) {
        auto* remboursement = dynamic_cast<TFormPrev*>(r);
        ASSERT_NE(remboursement, nullptr) << r->metaObject()->className();
        demande = remboursement->NomEtats;
        remboursement->close();
      });
      Cliquer(feuille, "@REMBOURSEMENT");
      feuille.close();
    });
    apercu.Interaction();
  }));
  const std::string mois = Format(" de 06/%d", FAnnee);
  EXPECT_EQ(noms, (std::vector<std::string>{"Avis d'acompte 3514 (1)" + mois, "Avis d'acompte 3514 (2)" + mois}));
  EXPECT_EQ(demande, (std::vector<std::string>{"Avis d'acompte 3514 (1)" + mois, "Avis d'acompte 3514 (2)" + mois,
                                               "Demande de remboursement 3519 (3)" + mois, "Demande de remboursement 3519 (4)" + mois,
                                               "Demande de remboursement 3519 (5)" + mois}));
  // Each page closed asks before an entry; answered No, none is booked.
  EXPECT_EQ(reponses->Messages, std::vector<std::string>(2, "Le montant de l'acompte a changé.\r\nVoulez-vous créer l'écriture ?"));
  const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
  const auto Mot = [&mots](int Page, const std::string& Texte, double Apres = -1) -> const test::TMotPDF* {
    for (const test::TMotPDF& m : mots)
      if (m.Page == Page && m.Texte == Texte && m.X0 > Apres) return &m;
    return nullptr;
  };
  for (int page = 1; page <= 2; ++page) {
    const test::TMotPDF* titre = Mot(page, Format("3514A%d", page));
    ASSERT_NE(titre, nullptr) << page;
    EXPECT_LT(titre->Y0, 60) << page;
  }
  const test::TMotPDF* libelle = Mot(1, "3514_MONTANT");
  ASSERT_NE(libelle, nullptr);
  const test::TMotPDF* montant = Mot(1, "790,00", libelle->X1);
  ASSERT_NE(montant, nullptr);
  EXPECT_LT(std::abs((libelle->Y0 + libelle->Y1) / 2 - (montant->Y0 + montant->Y1) / 2), 2);
  EXPECT_NE(Mot(2, "16"), nullptr);
  EXPECT_EQ(Mot(3, "3514A1"), nullptr);
  const std::vector<std::string> stockees = LignesJuin();
  for (const std::string& l : {std::string("3514_MONTANT|6790|"), std::string("CREDIT|400|"), std::string("16|800|"),
                               std::string("3519_DDRBST|800|"), Format("DATE_SIGNATURE|0|15/07/%d", FAnnee),
                               Format("3514_DATE|0|06/%d", FAnnee), std::string("5|0|")})
    EXPECT_EQ(std::count(stockees.begin(), stockees.end(), l), 1) << l;
  EXPECT_EQ(LignesRequete("SELECT CT_EDITE, CT_COMPTA FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE"), std::vector<std::string>{"True|"});
}

// A linked document's button on the instalment page and on the refund request's page runs its action on that
// page's filling window with the instalment's year.
TEST_P(FenetreAcompteDejaStocke, DocumentLieDesPages) {
  const std::string action = "@LANCER($REPETATS\\$MILLESIME\\notice.pdf)";
  const auto PageNotice = [&action](const std::string& Fichier, const char* Code) {
    TListeBandes bandes;
    TCBande* fond = test::FondDePageTVA(bandes);
    test::BoitesEnColonneTVA(fond, {Code}, 180);
    auto* notice = new TCBouton;
    notice->Libelle = "Notice";
    notice->Instructions = action;
    notice->SetBounds({420, 300, 560, 325});
    fond->ComposantsEnfants().Ajoute(notice);
    test::EnregistrerPageTVA(Fichier, bandes);
  };
  const std::string a2 = Chemin(Format("etats/%d/3514A2.vre", FAnnee)), r1 = Chemin(Format("etats/%d/3519R1.vre", FAnnee));
  PageNotice(a2, "TVA;10");
  PageNotice(r1, "TVA;3519_DDRBST");
  std::vector<std::string> actions;
  TFormChoixDateAcompteTVA f;
  TFormChoixDateCerfaTVA::ExecuterActionChamp = [&actions, &f](TModificationFDP& FDP, const std::string& Action, int32_t Millesime) {
    const char* fenetre = &FDP == &f.ApercusAcompte().ModificationFDPAcompte()  ? "acompte"
                          : &FDP == &f.ApercusAcompte().ModificationFDPRemb() ? "remboursement"
                                                                               : "autre";
    actions.push_back(std::string(fenetre) + "|" + Action + "|" + std::to_string(Millesime));
  };
  struct TFin {
    ~TFin() { TFormChoixDateCerfaTVA::ExecuterActionChamp = nullptr; }
  } fin;
  const auto reponses = Reponses(mrNo);
  ASSERT_TRUE(GenererJuinSurApercu(f, [&](TFormPrev& apercu) {
    TFormModificationFDP& feuille = f.ApercusAcompte().ModificationFDPAcompte().Feuille();
    // The refund request from the first page, its 3519 page filled with its own window.
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      Taper(feuille, "TVA;16", "800");
      test::QuandModal([&](QWidget* r) {
        auto* demande = dynamic_cast<TFormPrev*>(r);
        ASSERT_NE(demande, nullptr) << r->metaObject()->className();
        TFormModificationFDP& remb = f.ApercusAcompte().ModificationFDPRemb().Feuille();
        ASSERT_TRUE(demande->SelectionnerEtat(2, true));
        test::QuandModal([&](QWidget* p) {
          ASSERT_EQ(p, &remb);
          Cliquer(remb, action);
          remb.close();
        });
        demande->Interaction();
        demande->close();
      });
      QTest::mouseClick(&feuille.Feuille(), Qt::LeftButton, Qt::NoModifier, feuille.RectAffiche({260, 300, 400, 325}).center());
      feuille.close();
    });
    apercu.Interaction();
    ASSERT_TRUE(apercu.SelectionnerEtat(1, true));
    test::QuandModal([&](QWidget* m) {
      ASSERT_EQ(m, &feuille);
      Cliquer(feuille, action);
      feuille.close();
    });
    apercu.Interaction();
  }));
  const std::string annee = std::to_string(FAnnee);
  EXPECT_EQ(actions, (std::vector<std::string>{"remboursement|" + action + "|" + annee, "acompte|" + action + "|" + annee}));
}

INSTANTIATE_TEST_SUITE_P(SQLite, FenetreAcompteDejaStocke, ::testing::Values(TMagasin::SQLite), NomMagasin);

}  // namespace
}  // namespace kel

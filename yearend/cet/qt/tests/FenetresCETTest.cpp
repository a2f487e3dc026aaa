// The CET windows offscreen on a real dossier (exercise 2022, accounts of eight characters): the settings window's
// values shown and written back on closing (the firm's values as null, a 0 kept), its switches, the treasury
// journal chosen among the treasury journals, the reset, and what a 2023 exercise hides.
#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include "foundation/Conversions.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/KELBdd.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/cet/qt/F_CETParam.h"
#include "yearend/cet/qt/F_CET_EditionCVAE.h"
#include "yearend/cet/qt/F_CET_Etablissement.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "dossier/context/ContexteDossier.h"
#include "yearend/cet/qt/F_ParamCetTaxeAdd.h"
#include "yearend/cet/qt/FrameCET_CVAE.h"
#include "yearend/cet/qt/F_CET_Acompte.h"
#include "dossier/DataModuleBDDCommun.h"
#include "yearend/cet/DeclarationsCVAE.h"
#include "yearend/cet/FormulairesCET.h"
#include "yearend/cet/qt/FrameCETCFE.h"
#include "yearend/cet/qt/F_CET.h"
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"
#include "yearend/cet/qt/F_CET_EditionPlafonVA.h"
#include "yearend/cet/qt/F_CET_Justificatif.h"
#include "yearend/cet/qt/F_CET_PlafonVAEtab.h"
#include "yearend/cet/qt/F_CET_EditionEtab.h"
#include "yearend/cet/qt/F_CET_RecupPaie.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "data/U_KELDAL.h"
#include "yearend/cet/qt/FrameCETPlafondVA.h"
#include "yearend/cet/Chargement1327CET.h"
#include "yearend/cet/Formulaires1327CET.h"
#include "yearend/cet/qt/FrameCETDegrevAct.h"
#include "yearend/cet/qt/F_CET_EditionDegrevAct.h"
#include "yearend/cet/qt/F_CET_EditionDegrevTemp.h"
#include "yearend/cet/qt/F_CET_Edition1447.h"
#include "yearend/cet/qt/F_CFE_Detail.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "foundation/KELFormater.h"
#include "edi/qt/F_EDIPAYE.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "foundation/log/EGestion.h"
#include "yearend/cet/tests/OutilsTestCET.h"
#include "assets/yearend/OutilsCloture.h"

namespace kel {
namespace {

// The footer's date and time follow the dossier's print-date setting: shown with "O", left blank with "N"; the
// setting is put back as it was.
void DatePiedSelonReglage(TQuickRep& Rapport, const std::function<std::string(TQuickRep&)>& Texte) {
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  const std::string avant = p.FieldByName("PAR_AFF_DATE_EDITION").AsString();
  const auto regler = [&p](const std::string& Valeur) {
    p.Edit();
    p.FieldByName("PAR_AFF_DATE_EDITION").SetAsString(Valeur);
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  };
  for (const char* reglage : {"O", "N"}) {
    regler(reglage);
    const std::string t = Texte(Rapport);
    EXPECT_EQ(t.find(DateToStr(Now())) != std::string::npos, *reglage == 'O') << reglage << "\n" << t;
  }
  regler(avant);
}

using namespace test_cet;

// A wait form that writes down the window each work runs in ("name|title|text") and runs the work at once; given
// back to the inline runs when the case ends.
class TAttentesNotees {
public:
  std::vector<std::string> Noms;
  TAttentesNotees() {
    TAttente::DefinirFabrique([this](TAttente& A) { return std::make_unique<TForm>(A, Noms); });
  }
  ~TAttentesNotees() { TAttente::DefinirFabrique(nullptr); }

private:
  struct TForm : IFormAttente {
    TForm(TAttente& A, std::vector<std::string>& N) : Attente(A), Noms(N) {}
    void AppliquerTitre(const std::string&) override {}
    void AppliquerTexte(const std::string&) override {}
    void AppliquerPosition(int) override {}
    void AppliquerValeurMax(int) override {}
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void ExecuterModal() override {
      Noms.push_back(Attente.Name() + "|" + Attente.Titre() + "|" + Attente.Texte());
      FErreur = Attente.LancerTraitement(&Attente);
    }
    bool Annule() const override { return false; }
    bool Erreur() const override { return FErreur; }
    TAttente& Attente;
    std::vector<std::string>& Noms;
    bool FErreur = false;
  };
};

// The message box of a case that looks at the kind of each message: every message kept with its kind.
class TDialogueGenres : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType Genre, TMsgDlgButtons, int) override {
    Messages.emplace_back(Message, Genre);
    return mrOk;
  }
  std::vector<std::pair<std::string, TMsgDlgType>> Messages;
};

class FenetresCET : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrYes);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Exercice(D(1, 1, 2022), D(31, 12, 2022));
    Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2021, CET_FRAIS_GESTION, CET_PARAM_CPT_ACPT, "
        "CET_PARAM_IMPOT_TP) VALUES (FALSE, 3.5, 2, 1, '447', '6354')");
    Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD) VALUES (TRUE)");
    for (const char* j : {"('BQ', 'Banque', '3')", "('CA', 'Caisse', '3')", "('OD', 'Opérations', '5')"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ") + j);
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('44710000', 'Acompte CVAE', FALSE)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  }
  ~FenetresCET() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(FenetresCET, ParametresAffichesEtEnregistresALaFermeture) {
  ASSERT_TRUE(Ouvert());
  TFormCETParam f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.windowTitle().toStdString(), "Paramétrage de la CET");
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_EQ(f.EditTauxPlafond[0]->Montant(), C(3.5));
    EXPECT_EQ(f.EditTauxPlafond[1]->Montant(), C(2));
    EXPECT_FALSE(f.GroupBoxFraisGestion->isHidden());
    EXPECT_TRUE(f.CheckBoxGroupe33->isHidden());
    EXPECT_FALSE(f.CheckBoxContribComplementaire->isEnabled());
    EXPECT_TRUE(f.CheckBoxTaxeAdd->isChecked());
    EXPECT_EQ(f.StaticTextRacineCVAE->text().toStdString(), "447");
    EXPECT_EQ(f.EditCompteCVAE->text().toStdString(), "44700000");
    EXPECT_EQ(f.GroupBoxComptes[0]->LabelDefaut->text().toStdString(), "6354");
    // The account typed: its label follows.
    f.EditCompteCVAE->setText("44710000");
    EXPECT_EQ(f.LabelLibCompteCVAE->text().toStdString(), "Acompte CVAE");
    f.EditTauxPlafond[1]->SetMontant(C(0));
    f.EditTauxPlafond[9]->SetMontant(C(1.25));
    f.CheckBoxLimitVA->setChecked(true);
    // The journal among the treasury journals only, stored at once.
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
      EXPECT_EQ(c.DataSetGrille()->RecordCount(), 2);
      c.DataSetGrille()->Last();
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.XPBitBtnChoixJnl, Qt::LeftButton);
    EXPECT_EQ(f.DBEditCET_JNL->text().toStdString(), "CA");
    EXPECT_EQ(LignesRev("SELECT CET_JNL FROM CET_PARAM"), std::vector<std::string>{"CA"});
    EXPECT_EQ(LignesRev("SELECT CET_TAUX_PLAF_DEPUIS_2021 FROM CET_PARAM"), std::vector<std::string>{""});
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(LignesRev("SELECT CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2021, CET_TAUX_PLAF_DEPUIS_2030, CET_FRAIS_GESTION, "
                      "CET_PARAM_CPT_ACPT, CET_PARAM_IMPOT_TP FROM CET_PARAM"),
            std::vector<std::string>{"|0|1,25||4471|"});
  EXPECT_TRUE(LimitationVACET());
  EXPECT_TRUE(GestionTaxeAdditionnelleCET());
  EXPECT_FALSE(LireBooleenParametreCET("CET_GESTION_CONTRIB_COMPLEMENTAIRE"));

  // Reset, then closed: the rates back to the firm's, hence null; a 2023 exercise hides the fees.
  Rev("UPDATE CET_PARAM SET CET_FRAIS_GESTION = 4, CET_FRAIS_GESTION_DEPUIS_2023 = 5");
  Exercice(D(1, 1, 2023), D(31, 12, 2023));
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.GroupBoxFraisGestion->isHidden());
    EXPECT_EQ(f.EditTauxPlafond[1]->Montant(), Currency());
    QTest::mouseClick(f.BitBtnCptDefaut, Qt::LeftButton);
    EXPECT_EQ(f.EditTauxPlafond[1]->Montant(), C(2));
    EXPECT_EQ(f.EditCompteCVAE->text().toStdString(), "447");
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  f.ShowModal();
  EXPECT_EQ(LignesRev("SELECT CET_TAUX_PLAF_DEPUIS_2021, CET_TAUX_PLAF_DEPUIS_2030, CET_FRAIS_GESTION, CET_FRAIS_GESTION_DEPUIS_2023, "
                      "CET_PARAM_CPT_ACPT FROM CET_PARAM"),
            std::vector<std::string>{"||||"});
}

// Opened and closed without a change, by each way out: the switches never set stay null (a null reads as the
// firm's default elsewhere; FALSE written over it would not).
TEST_P(FenetresCET, FermetureSansChangementLaisseLesInterrupteursNuls) {
  ASSERT_TRUE(Ouvert());
  const std::string sql = "SELECT CET_GESTION_TAXE_ADD, CET_IS_GROUPE_33, CET_LIMIT_VA, CET_VA_INTEGR_EXO FROM CET_PARAM";
  const std::vector<std::string> avant = LignesRev(sql);
  ASSERT_EQ(avant.size(), 1u);
  ASSERT_EQ(avant[0].substr(avant[0].find('|')), "|||");
  TFormCETParam f;
  for (int sortie = 0; sortie < 3; ++sortie) {
    test::QuandModal([&](QWidget*) {
      if (sortie == 0) QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
      else if (sortie == 1) QTest::keyClick(&f, Qt::Key_Escape);
      else f.close();
    });
    f.ShowModal();
    EXPECT_EQ(LignesRev(sql), avant) << sortie;
  }
  // A switch the user ticks is stored; the others keep their null.
  test::QuandModal([&](QWidget*) {
    f.CheckBoxVAIntegrExo->setChecked(true);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_TRUE(LireBooleenParametreCET("CET_VA_INTEGR_EXO"));
  EXPECT_EQ(LignesRev("SELECT CET_IS_GROUPE_33, CET_LIMIT_VA FROM CET_PARAM"), std::vector<std::string>{"|"});
}

// The Enter key moves to the next field from every field: an account box's edit (the boxes are made again at each
// opening), a check box (left as it was), an amount edit.
TEST_P(FenetresCET, ParametresEntreePasseAuChampSuivant) {
  ASSERT_TRUE(Ouvert());
  TFormCETParam f;
  for (int ouverture = 0; ouverture < 2; ++ouverture) {
    test::QuandModal([&](QWidget*) {
      const bool coche = f.CheckBoxLimitVA->isChecked();
      for (QWidget* w : std::initializer_list<QWidget*>{f.GroupBoxComptes[0]->EditCompte, f.GroupBoxComptes[6]->EditCompte,
                                                        f.CheckBoxLimitVA, f.EditCompteCVAE}) {
        ASSERT_TRUE(test::DonnerFocus(w)) << w->objectName().toStdString();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), w) << ouverture << " " << w->objectName().toStdString();
      }
      EXPECT_EQ(f.CheckBoxLimitVA->isChecked(), coche);
      EXPECT_TRUE(f.isVisible());
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.ShowModal();
  }
}

// A rate of 0, the dossier's or for want of any, shows as a zero, not as an empty field; left as shown, it is kept.
TEST_P(FenetresCET, ParametresTauxNulAffiche) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_PARAM SET CET_TAUX_PLAF_DEPUIS_2023 = 0");
  TFormCETParam f;
  test::QuandModal([&](QWidget*) {
    for (size_t i : {size_t(2), size_t(4)}) {
      EXPECT_EQ(f.EditTauxPlafond[i]->Montant(), Currency()) << i;
      EXPECT_FALSE(f.EditTauxPlafond[i]->text().trimmed().isEmpty()) << i;
    }
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(LignesRev("SELECT CET_TAUX_PLAF_DEPUIS_2023, CET_TAUX_PLAF_DEPUIS_2025 FROM CET_PARAM"), std::vector<std::string>{"0|"});
}

// The text of a report's PDF, blanks and line ends folded into single blanks.
std::string TexteRapport(TQuickRep& Rapport) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ecvae" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  const std::string t = test::TextePDF(pdf);
  std::filesystem::remove(pdf);
  std::string plie;
  for (char x : t)
    if ((x != ' ' && x != '\n') || (!plie.empty() && plie.back() != ' ')) plie += x == '\n' ? ' ' : x;
  return plie;
}

// The CVAE statement read back from its PDF: the three tax years, the relief capped by a contribution of 150, the
// rate of 2024, the provision of the two civil periods; no row: the message and nothing to print; the integrated
// print found by its class name.
TEST_P(FenetresCET, EditionDeLaCVAE) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 1, 2024), D(31, 12, 2024));
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
  p.FieldByName("PAR_DEB_EX1").SetAsDateTime(D(1, 1, 2023));
  p.FieldByName("PAR_FIN_EX1").SetAsDateTime(D(31, 12, 2023));
  p.Post();
  TFormCET_EditionCVAE vide;
  EXPECT_FALSE(vide.LancerEdition(diPrevu));
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], "Il n'y a aucune donnée à imprimer.");

  Rev("INSERT INTO CET_CVAE (CVAE_VA_N1, CVAE_CA_N1, CVAE_CA_REF_PRO_N1, CVAE_PRORATA_N1, CVAE_ACOMPTE_VER_N1, CVAE_VA_N2, "
      "CVAE_CA_N2, CVAE_CA_REF_PRO_N2, CVAE_PRORATA_N2, CVAE_CA_REF_PRO_N3) VALUES (750000, 1000000, 12, 12, 100, 0, 0, 12, 12, 12)");
  TFormCET_EditionCVAE e;
  ASSERT_TRUE(e.LancerEdition(diNeant));
  const std::string t = TexteRapport(e.Rapport());
  DatePiedSelonReglage(e.Rapport(), TexteRapport);
  for (const char* attendu : {"Edition de la Cotisation sur la Valeur Ajoutée des Entreprises (CVAE)", "Année d'imposition 2022 2023 2024",
                              "Exercice de référence Pas d'exercice du 01/01/2023 au 31/12/2023 du 01/01/2024 au 31/12/2024",
                              "Chiffre d'affaires de référence ramené à 12 mois le cas échéant 0,00 0,00 1 000 000,00",
                              "Taux d'imposition 0,00 0,00 0,02", "Cotisation 0 0 150", "Abattement 0 0 150",
                              "Cotisation après abattement 0 0 0", "Période civile N-1 Période civile N",
                              "Charge constatée d'avance 0 100"})
    EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
  EXPECT_EQ(t.find("du groupe"), std::string::npos) << t;
  EXPECT_EQ(t.find("Frais de gestion"), std::string::npos) << t;  // an exercise starting after 2022

  EnregistrerEditionsCET();
  std::unique_ptr<TIntegrationQR> i = CreerClasseIntegrationQR("TIQRCET_CVAE");
  ASSERT_NE(i, nullptr);
  i->Preparer();
  i->Executer();
  EXPECT_EQ(i->NbPagesEdition(), 1);
  i->Liberer();
}

// The temporary relief print: 2010 taxes of 12,000 against a theoretical tax of 10,000 give 1,000, of which 75 % for a
// calendar exercise 2011 revised on 31/12/2011 (column N only, 12 months); 10,600 fails the 10 % condition only; a
// theoretical tax of 0 gives -100 %; found by its class name; an empty table prints nothing.
TEST_P(FenetresCET, EditionDuDegrevementTransitoire) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 1, 2011), D(31, 12, 2011));
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2011));
  p.Post();
  Rev("DELETE FROM CET_DEGREV_TEMP");
  Rev("INSERT INTO CET_DEGREV_TEMP (CDT_CFE, CDT_CVAE, CDT_TP, CDT_PRORATA_N, CDT_CPT_DEB_N) VALUES (7000, 5000, 10000, 12, '44870000')");
  const auto texte = [] {
    TFormCET_EditionDegrevTemp e;
    EXPECT_TRUE(e.LancerEdition(diNeant));
    EXPECT_TRUE(e.Preparer());
    return TexteRapport(e.Rapport());
  };
  std::string t = texte();
  {
    TFormCET_EditionDegrevTemp e;
    ASSERT_TRUE(e.LancerEdition(diNeant));
    ASSERT_TRUE(e.Preparer());
    DatePiedSelonReglage(e.Rapport(), TexteRapport);
  }
  for (const char* attendu : {"Edition du dégrèvement transitoire", "Total CET 2010 12 000,00", "Total TP théorique 2010 10 000,00",
                              "Variation en valeur 2 000,00", "Variation en % 20,00",
                              "Montant du dégrèvement à provisionner est égal à (12 000,00 - 11 000,00) soit 1 000,00",
                              "Année d'imposition 2011", "Période de l'exercice 01/01/2011 au 31/12/2011", "Taux du dégrèvement transitoire 75,00 %",
                              "Cpt. à imputer débit 44870000", "Montant dégrèvement 750,00", "Part exercice 750,00"})
    EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
  EXPECT_EQ(t.find("Cpt. à imputer crédit"), std::string::npos) << t;  // both credit accounts empty
  EXPECT_EQ(t.find("Année d'imposition 2010"), std::string::npos) << t;  // no column N-1

  Rev("UPDATE CET_DEGREV_TEMP SET CDT_CVAE = 3600");
  t = texte();
  EXPECT_EQ(t.find("Le montant minimum de la variation doit être >= à 500 €"), std::string::npos) << t;
  EXPECT_NE(t.find("La différence de la variation doit être >= à 10%"), std::string::npos) << t;
  EXPECT_NE(t.find("Les conditions ne sont pas remplies, il n'y a pas de dégrèvement à provisionner."), std::string::npos) << t;
  Rev("UPDATE CET_DEGREV_TEMP SET CDT_TP = 0");
  EXPECT_NE(texte().find("Variation en % -100,00"), std::string::npos);

  EnregistrerEditionsCET();
  std::unique_ptr<TIntegrationQR> i = CreerClasseIntegrationQR("TIQRCETDegrevTemp");
  ASSERT_NE(i, nullptr);
  i->Preparer();
  i->Executer();
  EXPECT_EQ(i->NbPagesEdition(), 1);
  i->Liberer();
  Rev("DELETE FROM CET_DEGREV_TEMP");
  TFormCET_EditionDegrevTemp e;
  EXPECT_FALSE(e.LancerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucune donnée à imprimer.");
}

// The generator when every frame refuses: a success, one message per frame in the order cap, CVAE, relief, CFE, and
// nothing booked.
TEST_P(FenetresCET, GenerateurQuatreRefus) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CET_CVAE");
  std::unique_ptr<TORIGenRetour> r = TOGECET(false).Generer();
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_TRUE(r->Generee);
  ASSERT_EQ(r->ListMsgGen->size(), 4u) << ::testing::PrintToString(*r->ListMsgGen);
  const char* prefixes[] = {"Plafond VA - ", "CVAE - ", "Degrèvement - ", "CFE - "};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ((*r->ListMsgGen)[i].rfind(prefixes[i], 0), 0u) << (*r->ListMsgGen)[i];
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF LIKE 'ORI_%'"), std::vector<std::string>{"0"});
}

// The additional-tax grid: the rows by year; a row that keeps its year passes, "&Ajouter" proposes the year after
// the last; a year of 2010 or one already there is refused on closing and the window stays open; a valid row is
// stored with its rate typed with a point.
TEST_P(FenetresCET, GrilleDesTauxDeTaxeAdditionnelle) {
  ASSERT_TRUE(Ouvert());
  for (const char* v : {"(2023, 3.46)", "(2026, 3.46)", "(2024, 3.5)"})
    Cab(std::string("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES ") + v);
  TFormParamCetTaxeAdd f;
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(f.DBGridTaux->rowCount(), 3);
    EXPECT_EQ(f.DBGridTaux->item(1, 0)->text().toStdString(), "2024");
    EXPECT_EQ(f.DBGridTaux->item(1, 1)->text().toStdString(), "3,50");
    f.DBGridTaux->setCurrentCell(1, 0);
    f.DBGridTaux->item(1, 0)->setText("2029");
    f.DBGridTaux->item(1, 0)->setText("2024");
    EXPECT_EQ(f.MillesimModif, 2024);
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_TRUE(Reponses->Messages.empty());
    ASSERT_EQ(f.DBGridTaux->rowCount(), 4);
    EXPECT_EQ(f.DBGridTaux->item(3, 0)->text().toStdString(), "2027");
    EXPECT_EQ(f.MillesimModif, 0);
    f.DBGridTaux->item(3, 0)->setText("2010");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_EQ(Reponses->Messages[0], "Vous ne pouvez pas saisir une date inférieure à 2011 !");
    f.DBGridTaux->item(3, 0)->setText("2023");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "Il existe déjà un enregistrement pour cette année !");
    f.DBGridTaux->item(3, 0)->setText("2027");
    f.DBGridTaux->item(3, 1)->setText("3.75");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(LignesCab("SELECT CTA_MILLESIME, CTA_TAXE FROM CET_TAXE_ADD ORDER BY CTA_MILLESIME"),
            (std::vector<std::string>{"2023|3,46", "2024|3,5", "2026|3,46", "2027|3,75"}));
  // A stored row changed to another stored year: refused when the row is left.
  test::QuandModal([&](QWidget*) {
    f.DBGridTaux->setCurrentCell(1, 0);
    f.DBGridTaux->item(1, 0)->setText("2023");
    f.DBGridTaux->setCurrentCell(2, 0);
    EXPECT_EQ(Reponses->Messages.back(), "Il existe déjà un enregistrement pour cette année !");
    f.DBGridTaux->item(1, 0)->setText("2025");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(LignesCab("SELECT CTA_MILLESIME FROM CET_TAXE_ADD ORDER BY CTA_MILLESIME"),
            (std::vector<std::string>{"2023", "2025", "2026", "2027"}));
  // "&Supprimer" asks first: No keeps the row, Yes deletes it; Escape closes.
  test::QuandModal([&](QWidget*) {
    f.DBGridTaux->setCurrentCell(1, 0);
    Reponses->Reponse = mrNo;
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
    EXPECT_EQ(f.DBGridTaux->rowCount(), 4);
    Reponses->Reponse = mrYes;
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(f.DBGridTaux->rowCount(), 3);
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  f.ShowModal();
  EXPECT_EQ(LignesCab("SELECT CTA_MILLESIME FROM CET_TAXE_ADD ORDER BY CTA_MILLESIME"),
            (std::vector<std::string>{"2023", "2026", "2027"}));
}

// The establishments window: an empty table goes to the code dialog at once and closes when it is declined; "#DOS"
// shows the dossier's code and is refused at deletion; a code already there is refused; deleting an establishment
// takes its declaration rows and keeps the other one's; deleting the last one closes the window.
TEST_P(FenetresCET, FenetreDesEtablissements) {
  ASSERT_TRUE(Ouvert());
  {
    TFormCET_Etablissement f;
    test::QuandModalDe<TFormAjoutEnreg>([](TFormAjoutEnreg& d) { QTest::mouseClick(d.BitBtnCancel, Qt::LeftButton); });
    f.ShowModal();
    EXPECT_TRUE(LignesRev("SELECT CET_CODE_ETAB FROM CET_ETABLISSEMENT").empty());
  }
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB) VALUES ('#DOS', 'Siège'), ('A1', 'Dépôt'), ('A12', 'Atelier')");
  Rev("INSERT INTO CFE_1447 (CFE_CODE, CFE_TEXTE) VALUES ('KELA1_NB', 'x'), ('KELA12_NB', 'y')");
  TFormCET_Etablissement f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.StaticTextCode->text().toStdString(), CodeDossierEnCours());
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Vous ne pouvez pas supprimer l'établissement principal !");
    // A code already stored.
    test::QuandModalDe<TFormAjoutEnreg>([](TFormAjoutEnreg& d) {
      d.MaskEditClePrimaire->setText("A12");
      QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Code déjà existant !");
    EXPECT_EQ(f.StaticTextCode->text().toStdString(), "A12");  // the existing row shown, unchanged
    EXPECT_EQ(f.Edit("CET_RS_ETAB")->text().toStdString(), "Atelier");
    // A name typed is posted when the row is left.
    f.Edit("CET_RS_ETAB")->setFocus();
    f.Edit("CET_RS_ETAB")->end(false);
    QTest::keyClicks(f.Edit("CET_RS_ETAB"), " B");
    QTest::mouseClick(f.BitBtnPremier, Qt::LeftButton);
    EXPECT_EQ(LignesRev("SELECT CET_RS_ETAB FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = 'A12'"), std::vector<std::string>{"Atelier B"});
    // Enter in a field moves to the next one; the window stays open.
    f.Edit("CET_RS_ETAB")->setFocus();
    QTest::keyClick(f.Edit("CET_RS_ETAB"), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), f.Edit("CET_NUM_VOIE"));
    QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
    EXPECT_EQ(f.StaticTextCode->text().toStdString(), "A1");
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Voulez-vous supprimer l'établissement \"A1\" ?");
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(LignesRev("SELECT CET_CODE_ETAB FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB"), (std::vector<std::string>{"#DOS", "A12"}));
  EXPECT_EQ(LignesRev("SELECT CFE_CODE FROM CFE_1447"), std::vector<std::string>{"KELA12_NB"});
  // The last establishment deleted: the window closes itself.
  Rev("DELETE FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB <> 'A12'");
  TFormCET_Etablissement g;
  test::QuandModal([&](QWidget*) { QTest::mouseClick(g.BitBtnSupprimer, Qt::LeftButton); });
  g.ShowModal();
  EXPECT_TRUE(LignesRev("SELECT CET_CODE_ETAB FROM CET_ETABLISSEMENT").empty());
  EXPECT_TRUE(LignesRev("SELECT CFE_CODE FROM CFE_1447").empty());
}

// The justification grid driven with keys: a text that is no amount ("1,2,3", "12;5", ";") is refused with the
// amount controls' message and the line keeps its amount; an emptied amount is 0; an amount typed is kept, and
// closing stores what the lines show.
TEST_P(FenetresCET, JustificatifRefuseUnTexteQuiNEstPasUnMontant) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CET_PLAF_VA");
  Rev("INSERT INTO CET_PLAF_VA (CPV_REDUC_CFE_N) VALUES ('Taxe\t100,5')");
  TFormCET_Justificatif j;
  test::QuandModal([&](QWidget*) {
    const auto saisir = [&](const char* Texte) {
      j.DBGridCETJustification->setCurrentCell(0, 1);
      j.DBGridCETJustification->editItem(j.DBGridCETJustification->item(0, 1));
      auto* edit = j.DBGridCETJustification->viewport()->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, Texte);
      QTest::keyClick(edit, Qt::Key_Return);
      QApplication::processEvents();  // the editor's commit is queued
      // The closed editor goes, so that the next edit finds its own.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const char* faux : {"1,2,3", "12;5", ";"}) {
      Reponses->Messages.clear();
      saisir(faux);
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Attention: montant incorrect !"}) << faux;
      EXPECT_EQ(j.TotalJustif(), C(100.5)) << faux;
      EXPECT_EQ(j.DBGridCETJustification->item(0, 1)->text().toStdString(), "100,50") << faux;
    }
    Reponses->Messages.clear();
    saisir("");
    EXPECT_EQ(j.TotalJustif(), C(0));
    saisir("2x5.25");
    EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
    EXPECT_EQ(j.TotalJustif(), C(25.25));
    EXPECT_EQ(j.LabelTotal->text().toStdString(), "25,25");
    QTest::keyClick(&j, Qt::Key_Escape);
  });
  j.AfficherFeuille("CPV_REDUC_CFE_N", "Justificatif");
  EXPECT_EQ(LignesRev("SELECT CPV_REDUC_CFE_N FROM CET_PLAF_VA"), std::vector<std::string>{"Taxe\t25,25"});
}

KEL_INSTANCIER_MAGASINS(FenetresCET);

// The CVAE frame on a real dossier (exercise 2024 under "BIC", "RN", "S", with its booklet bases, where the two
// groupings of the chart are worth 0): entering it places the columns, computes, checks column 1 against the
// booklet (answered No); an amount left is posted and recomputed; an emptied month edit stores 0; the automatic
// generation books the entry, which the deletion removes.
// The page-count dialog: a refused count ended by Enter is said once (the edit's own check stands back for the
// default button's), the dialog stays open; the same count left by Tab is said on leaving the edit.
TEST_P(FenetresCET, Dialogue1447CompteRefuseDitUneFois) {
  ASSERT_TRUE(Ouvert());
  TFormCET_Edition1447 d('M');
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  for (QLineEdit* e : {d.EditNbrBiens, d.EditNbrPage1519D}) {
    SCOPED_TRACE(e->objectName().toStdString());
    d.EditNbrBiens->setText("1");
    d.EditNbrPage1519D->setText("1");
    e->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->hasFocus(); }));
    e->selectAll();
    Reponses->Messages.clear();
    QTest::keyClicks(e, "0");
    QTest::keyClick(e, Qt::Key_Return);
    const std::string attendu = e == d.EditNbrBiens ? "Le nombre de biens minimum doit être de : 1 !"
                                                    : "Le nombre de pages minimum doit être de : 1 !";
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{attendu});
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(e->hasFocus());
    Reponses->Messages.clear();
    e->selectAll();
    QTest::keyClicks(e, "0");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{attendu});
  }
  d.EditNbrBiens->setText("2");
  d.EditNbrPage1519D->setText("1");
  d.EditNbrBiens->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.EditNbrBiens->hasFocus(); }));
  Reponses->Messages.clear();
  QTest::keyClick(d.EditNbrBiens, Qt::Key_Return);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(d.result(), mrOk);
}

class FrameCVAE : public FenetresCET {
protected:
  void SetUp() override {
    FenetresCET::SetUp();
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); },
                            GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite);
    DataModuleBDDPlaq().OuvrirCommun(false);
    TDataModuleBDDPlaq& b = DataModuleBDDPlaq();
    for (const char* code : {"C59E_SA", "CVAE_CA_BIC", "BIC_2058A_XG"})
      KELBdd::ExecuterSQL(b.DatabaseC_PLAQVR(), std::string("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                                            "REG_NON_CONVERT) VALUES ('") + code + "', '0', '" + code + "', 'Libellé', FALSE)");
    KELBdd::RafraichirTables({b.TableRegroupementVR(), b.TableRegroupementPERS()});
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.PR_CODE = "BIC";
    d.DOS_REG_FISC = "RN";
    d.DOS_IMP = 'S';
    Exercice(D(1, 1, 2024), D(31, 12, 2024));
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.FieldByName("PAR_DEB_EX1").SetAsDateTime(D(1, 1, 2023));
    p.FieldByName("PAR_FIN_EX1").SetAsDateTime(D(31, 12, 2023));
    p.Post();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE JOURNAL SET JNL_NATURE = '5' WHERE JNL_CODE = 'OD'");
    for (const char* c : {"63540000", "44860000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('") + c + "', 'Compte', FALSE)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
    Cab("UPDATE CET_PARAM SET CET_PARAM_CHARGE_A_PAYER = '4486', CET_PARAM_CHARGE_CONST_AVANCE = '486'");
    Rev("INSERT INTO CET_CVAE (CVAE_VA_N1, CVAE_CA_N1, CVAE_CA_REF_PRO_N1, CVAE_PRORATA_N1, CVAE_ACOMPTE_VER_N1, CVAE_CA_REF_PRO_N2, "
        "CVAE_PRORATA_N2, CVAE_CA_REF_PRO_N3) VALUES (1000000, 20000000, 12, 12, 1000, 12, 12, 12)");
  }
  void TearDown() override {
    LibererDataModuleBDDPlaq();
    FenetresCET::TearDown();
  }
  static void Saisir(QLineEdit* E, const char* Texte) {
    E->setFocus();
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Backspace);
    if (*Texte != 0) QTest::keyClicks(E, Texte);
    emit E->editingFinished();
  }
};

TEST_P(FrameCVAE, ColonnesCalculSaisiesEtEcriture) {
  ASSERT_TRUE(Ouvert());
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.FrameEnter();
  EXPECT_EQ(f.LabelAnnee[0]->text().toStdString(), "2024");
  EXPECT_EQ(f.LabelAnnee[2]->text().toStdString(), "2022");
  EXPECT_EQ(f.LabelPeriode[0]->text().toStdString(), "du 01/01/2024 au 31/12/2024");
  EXPECT_EQ(f.LabelPeriode[2]->text().toStdString(), "Pas d'exercice");
  EXPECT_TRUE(f.EditNbrMois[1]->isHidden());  // revised in the civil year of the end of N
  EXPECT_TRUE(f.EditCAGR[0]->isHidden());
  EXPECT_TRUE(f.XPBitBtnRecupVA->isHidden());
  EXPECT_TRUE(f.LabelArretActivite->isHidden());
  EXPECT_TRUE(f.LabelEnCoursDepot[0]->isHidden());  // 2024, 2023, 2022: none is being filed
  EXPECT_NE(f.ImageInfoTeledeclaration->toolTip().toStdString().find("La déclaration 1329-DEF se dépose"), std::string::npos);
  ASSERT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[0],
            "Le montant saisi de la valeur ajoutée sur N est différent du montant de la liasse, voulez-vous le mettre à jour ?");
  EXPECT_NE(f.EditVA[0]->styleSheet(), QString());
  // 2024 at 20,000,000: 0.27 % of 1,000,000.
  EXPECT_EQ(f.Resultat("TauxImposition", 0)->text().toStdString(), "0,27");
  EXPECT_EQ(f.Resultat("CotisTotal", 0)->text().toStdString(), "2 700");
  EXPECT_EQ(f.Resultat("ChargePayer", 0)->text().toStdString(), "1 700");
  EXPECT_EQ(LignesRev("SELECT CVAE_COTIS_TOT_N1 FROM CET_CVAE"), std::vector<std::string>{"2700"});

  // Typed and left by Enter: posted and recomputed.
  f.EditCFE[0]->setFocus();
  QTest::keyClicks(f.EditCFE[0], "700");
  QTest::keyClick(f.EditCFE[0], Qt::Key_Return);
  EXPECT_EQ(LignesRev("SELECT CVAE_EXO_N3 FROM CET_CVAE"), std::vector<std::string>{"0"});  // empty amounts filled
  EXPECT_EQ(LignesRev("SELECT CVAE_CFE_N1 FROM CET_CVAE"), std::vector<std::string>{"700"});
  EXPECT_EQ(f.Resultat("CotisTotal", 0)->text().toStdString(), "2 000");
  Saisir(f.EditCARef[0], "");
  EXPECT_EQ(f.EditCARef[0]->text().toStdString(), "0");
  EXPECT_EQ(LignesRev("SELECT CVAE_CA_REF_PRO_N1 FROM CET_CVAE"), std::vector<std::string>{"0"});
  EXPECT_EQ(f.Resultat("CARef", 0)->text().toStdString(), "0,00");
  Saisir(f.EditCARef[0], "12");

  EXPECT_FALSE(f.XPBitBtnVisuEcr->isEnabled());
  f.FGenAuto = true;
  ASSERT_TRUE(f.VerificationPourGenerationAutomatique()) << f.FMessageVerification;
  f.Generer();
  ASSERT_TRUE(f.FORIGenRetour);
  EXPECT_TRUE(f.FORIGenRetour->Generee);
  EXPECT_EQ(LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                          "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = 'ORI_CVAE' ORDER BY L.LE_CODE"),
            (std::vector<std::string>{"63540000|1000|0", "44860000|0|1000"}));
  EXPECT_TRUE(f.XPBitBtnSuppEcr->isEnabled());
  Reponses->Reponse = mrYes;
  QTest::mouseClick(f.XPBitBtnSuppEcr, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Confirmez-vous la suppression de l'écriture comptable de la CVAE ?");
  EXPECT_TRUE(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'ORI_CVAE'").empty());
  EXPECT_FALSE(f.XPBitBtnSuppEcr->isEnabled());

  // An exercise of 2026: its column of 2025 is the one being filed.
  Reponses->Reponse = mrNo;
  Exercice(D(1, 1, 2026), D(31, 12, 2026));
  f.FrameEnter();
  EXPECT_TRUE(f.LabelEnCoursDepot[0]->isHidden());
  EXPECT_FALSE(f.LabelEnCoursDepot[1]->isHidden());

  try {
    CalculerRegroupementLiasse("CVAE_INCONNU", true);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Regroupement \"CVAE_INCONNU\" non trouvé !");
  }
}

// Leaving a CVAE amount without typing keeps what the row holds, also decimals the field shows rounded to the cent.
TEST_P(FrameCVAE, MontantQuitteSansSaisieGardeSesDecimales) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_CVAE SET CVAE_CFE_N1 = 10.4567, CVAE_VA_N2 = 100.4567");
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  for (TEditMonnaie* e : {f.EditCFE[0], f.EditVA[1]}) {
    e->setFocus();
    emit e->editingFinished();
  }
  EXPECT_EQ(LignesRev("SELECT CVAE_CFE_N1, CVAE_VA_N2 FROM CET_CVAE"), std::vector<std::string>{"10,4567|100,4567"});
  // The same for the minimum contribution of the value-added cap.
  Rev("DELETE FROM CET_PLAF_VA");
  Rev("INSERT INTO CET_PLAF_VA (CPV_PRORATA_N, CPV_COTIS_MINI_N) VALUES (12, 250.4567)");
  TFormCET w;
  w.show();
  QApplication::processEvents();
  w.TabControlCFE->setCurrentIndex(3);
  TEditMonnaie* m = w.FrameCET_PlafondVA->DBEditMonnaieCPV_COTIS_MINI;
  m->setFocus();
  emit m->editingFinished();
  EXPECT_EQ(LignesRev("SELECT CPV_COTIS_MINI_N FROM CET_PLAF_VA"), std::vector<std::string>{"250,4567"});
}

// The minimum contribution of the value-added cap typed and left by Enter: stored, and the focus goes on.
TEST_P(FrameCVAE, PlafondVAEntreeSurLaCotisationMinimum) {
  ASSERT_TRUE(Ouvert());
  TFormCET w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.TabControlCFE->setCurrentIndex(3);
  TEditMonnaie* m = w.FrameCET_PlafondVA->DBEditMonnaieCPV_COTIS_MINI;
  m->setFocus();
  m->selectAll();
  QTest::keyClicks(m, "300");
  QTest::keyClick(m, Qt::Key_Return);
  EXPECT_EQ(LignesRev("SELECT CPV_COTIS_MINI_N FROM CET_PLAF_VA"), std::vector<std::string>{"300"});
  EXPECT_FALSE(m->hasFocus());
}

// An exercise N from 2024 shows no management fees, neither the row's caption nor its amounts; the up-down
// buttons of the month counts step from what the edit holds and store the counts as leaving the edit does.
TEST_P(FrameCVAE, FraisDeGestionMasquesEtBoutonsDesMois) {
  ASSERT_TRUE(Ouvert());
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  EXPECT_TRUE(f.LibelleResultat("FraisGestion")->isHidden());
  EXPECT_TRUE(f.Resultat("FraisGestion", 0)->isHidden());
  EXPECT_FALSE(f.LibelleResultat("TaxeAdd")->isHidden());
  EXPECT_TRUE(f.UpDownNbMois[1]->isHidden());  // with the month count of N-1

  f.UpDownCARef[0]->stepDown();
  EXPECT_EQ(f.EditCARef[0]->text().toStdString(), "11");
  EXPECT_EQ(LignesRev("SELECT CVAE_CA_REF_PRO_N1 FROM CET_CVAE"), std::vector<std::string>{"11"});
  EXPECT_EQ(f.Resultat("CARef", 0)->text().toStdString(), "21 818 182,00");  // 20,000,000 x 12 / 11 to the euro
  Saisir(f.EditNbrMois[0], "6");
  f.UpDownNbMois[0]->stepUp();
  EXPECT_EQ(f.EditNbrMois[0]->text().toStdString(), "7");
  EXPECT_EQ(LignesRev("SELECT CVAE_PRORATA_N1, CVAE_CA_REF_PRO_N1 FROM CET_CVAE"), std::vector<std::string>{"7|11"});
  // An emptied edit takes 0 when an up-down button of another one is used.
  f.EditCARef[2]->setText("");
  f.UpDownCARef[1]->stepUp();
  EXPECT_EQ(f.EditCARef[2]->text().toStdString(), "0");
  EXPECT_EQ(LignesRev("SELECT CVAE_CA_REF_PRO_N2, CVAE_CA_REF_PRO_N3 FROM CET_CVAE"), std::vector<std::string>{"13|0"});
}

// A member company sees the group row; "CA Groupe" and its hint mark only once its record names its parent dossier.
TEST_P(FrameCVAE, GroupeDUneFilialeSansEtAvecMere) {
  ASSERT_TRUE(Ouvert());
  Groupe('F');
  const auto mere = [](const char* Code) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_GRP_MERE = '%s' WHERE CAB_CODE = '%s' AND DOS_CODE = '%s'", Code,
                                              CodeCabinetEnCours().c_str(), CodeDossierEnCours().c_str()));
  };
  mere("");
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  EXPECT_FALSE(f.LabelGroupe->isHidden() || f.EditCAGR[0]->isHidden());
  EXPECT_TRUE(f.XPBitBtnRecupCAGroupe->isHidden());
  EXPECT_TRUE(f.ImageInfoGroupe->isHidden());
  mere("MERE");
  f.FrameEnter();
  EXPECT_FALSE(f.XPBitBtnRecupCAGroupe->isHidden());
  EXPECT_FALSE(f.ImageInfoGroupe->isHidden());
  mere("");
  Groupe(' ');
}

// An exercise of eighteen months revised before its last civil year: column 1 cannot be used (its inputs, its
// results and "CA Groupe" disabled), "Récup. VA" and "Récup. CA" put the booklet's figures into column 2.
TEST_P(FrameCVAE, ColonneUnInutiliseeEtRecuperations) {
  ASSERT_TRUE(Ouvert());
  Groupe('M');
  Exercice(D(1, 1, 2024), D(30, 6, 2025));
  Rev("UPDATE CET_CVAE SET CVAE_VA_N2 = 5, CVAE_CA_N2 = 6");
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  EXPECT_TRUE(Reponses->Messages.empty());  // no booklet check of an unused column
  EXPECT_EQ(f.LabelPeriode[0]->text().toStdString(), "du 01/01/2025 au 01/01/2025");
  EXPECT_EQ(f.LabelPeriode[1]->text().toStdString(), "du 01/01/2024 au 31/12/2024");
  EXPECT_FALSE(f.XPBitBtnRecupVA->isHidden());
  EXPECT_FALSE(f.EditVA[0]->isEnabled());
  EXPECT_FALSE(f.Resultat("CotisTotal", 0)->isEnabled());
  EXPECT_FALSE(f.XPBitBtnRecupCAGroupe->isEnabled());
  EXPECT_TRUE(f.Resultat("CotisTotal", 1)->isEnabled());
  QTest::mouseClick(f.XPBitBtnRecupVA, Qt::LeftButton);
  EXPECT_EQ(LignesRev("SELECT CVAE_VA_N2, CVAE_CA_N2 FROM CET_CVAE"), std::vector<std::string>{"0|6"});
  QTest::mouseClick(f.XPBitBtnRecupCA, Qt::LeftButton);
  EXPECT_EQ(LignesRev("SELECT CVAE_VA_N2, CVAE_CA_N2 FROM CET_CVAE"), std::vector<std::string>{"0|0"});
  EXPECT_EQ(f.EditCA[1]->Montant(), Currency());
  // Back on a usual exercise, column 1 is enabled again.
  Exercice(D(1, 1, 2024), D(31, 12, 2024));
  f.FrameEnter();
  EXPECT_TRUE(f.Resultat("CotisTotal", 0)->isEnabled());
  EXPECT_TRUE(f.XPBitBtnRecupCAGroupe->isEnabled());
}

// "Acomptes..." of the frame opens the instalments window on the columns' figures: its due dates and reference
// exercises, the buttons by selection, the generation into CFE_1329 with its three pages and filling window, an
// item without exercise disabling everything, the instalment entry and the EDI payment's hand-off.
TEST_P(FrameCVAE, FenetreDesAcomptes) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> codes = {"TEXTE;TEL", "TEXTE;MEL"};
  for (const char* c : {"_DATE_ACOMPTE", "_TA_EXO", "_JUIN", "_SEPT", "_DATE", "_CA_PDE", "_CA", "_CA_GR", "_TAUX", "_VA", "_COCHE",
                        "_COCHE_LIMIT_VA", "_LIMIT_VA", "_COTIS", "_TAXE_ADD", "_GEST_TXADD", "_EXO", "_RED", "_REAJUST", "_REAJUSTTA",
                        "_ACPTE_JUIN", "_ACP", "_ACPTE_DU", "_ACPTE_VERSER", "_FRAIS", "_TOTAL", "_P"})
    codes.push_back(std::string("N;#") + c);
  for (int annee : {2024, 2025}) {
    Page(annee, "1329AC1", codes);
    Page(annee, "1329AC2", {});
    Page(annee, "1329AC3", {});
  }
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.FrameEnter();
  TFormCET_Acompte* w = nullptr;
  f.MontrerAcomptes = [&](TFormCET_Acompte& F) {
    w = &F;
    F.show();
    QApplication::processEvents();
  };
  QTest::mouseClick(f.XPBitBtnAcompte, Qt::LeftButton);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->MillesimeLiasse, 2025);
  std::vector<std::string> libelles;
  for (QRadioButton* b : w->BoutonsAcomptes) libelles.push_back(b->text().toStdString());
  EXPECT_EQ(libelles, (std::vector<std::string>{"Acompte au 15/06/2024", "Acompte au 15/09/2024", "Acompte au 15/06/2025",
                                                "Acompte au 15/09/2025"}));
  // The list 26 a due date high (plus 1), the window 209 more.
  EXPECT_EQ(w->RadioGroupAcompte->height(), 105);
  EXPECT_EQ(w->height(), 314);
  EXPECT_EQ(w->BoutonsExercices[0]->text().toStdString().rfind("Pas d'exercice (VA : ", 0), 0u);
  EXPECT_EQ(w->NonConcernes, std::set<int>{0});
  EXPECT_FALSE(w->XPBitBtnGeneration->isEnabled());
  // A due date: the reference exercise N by default, only "Génération".
  QTest::mouseClick(w->BoutonsAcomptes[2], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(w->BoutonsExercices[2]->isChecked());
  EXPECT_TRUE(w->XPBitBtnGeneration->isEnabled());
  EXPECT_FALSE(w->XPBitBtnApercu->isEnabled());
  EXPECT_FALSE(w->CBoutonListeEcriture->isEnabled());
  std::vector<std::string> pages;
  bool saisie = false;
  w->MontrerApercu = [&](TPrevisualisation& P) {
    pages = P.ListeEtats();
    saisie = P.Moniteur().FenetreFDP != nullptr;
  };
  QTest::mouseClick(w->XPBitBtnGeneration, Qt::LeftButton);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[0].find("/2025/1329AC1.VRE;DB_D_REVISION;CFE_1329"), std::string::npos) << pages[0];
  EXPECT_TRUE(saisie);
  EXPECT_EQ(w->BoutonsAcomptes[2]->text().toStdString(), "Acompte au 15/06/2025 - Acompte déjà généré");
  EXPECT_TRUE(w->BoutonsAcomptes[2]->isChecked());
  EXPECT_TRUE(w->XPBitBtnApercu->isEnabled());
  EXPECT_TRUE(w->XPBitBtnGenerationEDI->isEnabled());
  EXPECT_TRUE(w->CBoutonListeEcriture->isEnabled());
  EXPECT_FALSE(w->XPBitBtnVisuEcr->isEnabled());
  const TMagasinFormulaireCET& m = w->Donnees.Magasin;
  const Currency cotis = m.LireValeur("15/06/2025_COTIS");
  EXPECT_GT(cotis, Currency());
  EXPECT_EQ(m.LireValeur("15/06/2025_ACP"), Currency::DepuisBrut(cotis.Brut() / 2).Arrondir(0));  // 20,000,000: half
  // "Aperçu": the pages without filling window.
  QTest::mouseClick(w->XPBitBtnApercu, Qt::LeftButton);
  EXPECT_FALSE(saisie);
  // An item without exercise: every button off, even for a generated due date.
  QTest::mouseClick(w->BoutonsExercices[0], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(w->XPBitBtnGeneration->isEnabled());
  EXPECT_FALSE(w->XPBitBtnApercu->isEnabled());
  QTest::mouseClick(w->BoutonsExercices[2], Qt::LeftButton, {}, QPoint(5, 5));

  // The instalment entry on the treasury journal's counterpart.
  Rev("UPDATE CET_PARAM SET CET_JNL = 'BQ'");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE JOURNAL SET JNL_CF0 = '51200000' WHERE JNL_CODE = 'BQ'");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('51200000', 'Banque', FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  bool creation = false;
  w->MontrerEcriture = [&](TGenererEcritureAssistant& G, bool Creer) {
    creation = Creer;
    ASSERT_TRUE(G.GenererSansPrevisualisation(false));
  };
  {
    TAttentesNotees attentes;
    w->MenuItemCreation->trigger();
    // The run's own window first, the engine's generation inside it.
    ASSERT_FALSE(attentes.Noms.empty());
    EXPECT_EQ(attentes.Noms[0], "AttenteEcriture|Patientez|Traitement en cours...");
  }
  EXPECT_TRUE(creation);
  EXPECT_EQ(LignesRequete("SELECT L.CPT_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE "
                          "E.ECR_REF = '15/06/2025CET_ACET' ORDER BY L.LE_CODE"),
            (std::vector<std::string>{"44700000", "51200000"}));  // the firm's root 447 to the account length
  EXPECT_TRUE(w->XPBitBtnVisuEcr->isEnabled());
  EXPECT_TRUE(w->XPBitBtnSuppEcr->isEnabled());
  Reponses->Reponse = mrYes;
  QTest::mouseClick(w->XPBitBtnSuppEcr, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Confirmez-vous la suppression de l'écriture d'acompte ?");
  EXPECT_FALSE(w->XPBitBtnVisuEcr->isEnabled());

  // The EDI payment: "AC", the due date and the page's amount; 750 or less asked first.
  std::string type, date;
  Currency montant;
  w->MontrerEDIPAYE = [&](TFormEDIPAYE& E) {
    type = E.TypGen;
    date = E.DateGen;
    montant = E.APayer;
  };
  w->Donnees.Magasin.EcrireValeur("15/06/2025_P", Currency::DepuisEntier(700));
  Reponses->Reponse = mrNo;
  QTest::mouseClick(w->XPBitBtnGenerationEDI, Qt::LeftButton);
  EXPECT_EQ(type, "");
  w->Donnees.Magasin.EcrireValeur("15/06/2025_P", Currency::DepuisEntier(4321));
  QTest::mouseClick(w->XPBitBtnGenerationEDI, Qt::LeftButton);
  EXPECT_EQ(type, "AC");
  EXPECT_EQ(date, "15/06/2025");
  EXPECT_EQ(montant, Currency::DepuisEntier(4321));
}

// The CFE frame: the main establishment on entering, one year's charge at four decimals, the totals, Ctrl+Delete
// deleting nothing, the automatic entry and its deletion, the page counts of the 1447 and the pages it previews.
// An entry run of the CFE that fails (its settings table gone) leaves the establishments grid usable.
TEST_P(FrameCVAE, FrameCFEEcritureEnEchecRendLaGrille) {
  ASSERT_TRUE(Ouvert());
  TFrameCETCFE f;
  f.show();
  f.FrameEnter();
  ASSERT_EQ(f.DBGridCFE->rowCount(), 1);
  Rev("DROP TABLE CET_PARAM");
  Reponses->Messages.clear();
  f.MenuItemCreation->trigger();
  EXPECT_FALSE(Reponses->Messages.empty());  // the failure is told
  EXPECT_TRUE(f.DBGridCFE->isEnabled());
}

TEST_P(FrameCVAE, FrameCFE) {
  ASSERT_TRUE(Ouvert());
  TFrameCETCFE f;
  f.show();
  f.FrameEnter();
  ASSERT_EQ(f.DBGridCFE->rowCount(), 1);
  EXPECT_EQ(f.DBGridCFE->item(0, 0)->text().toStdString(), CodeDossierEnCours());
  EXPECT_FALSE(f.XPBitBtnVisuEcr->isEnabled());
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N, CET_CFE_ACOMPTE_N) "
      "VALUES ('A1', 'Dépôt', 'LYON', 1000, 7, 0)");
  f.FrameEnter();
  ASSERT_EQ(f.DBGridCFE->rowCount(), 2);
  EXPECT_EQ(f.DBGridCFE->item(1, 2)->text().toStdString(), "LYON");
  EXPECT_EQ(f.APayer(1), Currency::DepuisDouble(583.3333));
  EXPECT_EQ(f.DBGridCFE->item(0, 3)->text().toStdString(), "");  // nothing to pay: left empty
  f.DBGridCFE->setFocus();
  f.DBGridCFE->selectRow(1);
  QTest::keyClick(f.DBGridCFE, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.DBGridCFE->rowCount(), 2);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CET_ETABLISSEMENT"), std::vector<std::string>{"2"});
  // The automatic run books 583.33 and enables the entry buttons.
  Cab("UPDATE CET_PARAM SET CET_PARAM_IMPOT_TP = '6354'");
  ASSERT_TRUE(f.VerificationPourGenerationAutomatique()) << f.FMessageVerification;
  f.FGenAuto = true;
  f.AttenteEcritureSurTraitement();
  ASSERT_TRUE(f.FORIGenRetour) << f.FMessageVerification;
  EXPECT_TRUE(f.FORIGenRetour->Generee);
  f.GererBoutonCFE();
  EXPECT_TRUE(f.XPBitBtnSuppEcr->isEnabled());
  EXPECT_EQ(LignesRequete("SELECT L.LE_DEB_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE "
                          "E.ECR_REF = 'ORI_CFE' AND L.LE_DEB_PIV <> 0"),
            std::vector<std::string>{"583,33"});
  Reponses->Reponse = mrYes;
  QTest::mouseClick(f.XPBitBtnSuppEcr, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Confirmez-vous la suppression de l'écriture comptable de la CFE ?");
  EXPECT_FALSE(f.XPBitBtnSuppEcr->isEnabled());

  // 1447-M: 1000 properties refused, 999 taken; 6 pages 1519-D refused, 5 taken; the pages previewed.
  std::vector<std::string> messages;
  f.DemanderPages = [&](TFormCET_Edition1447& D) {
    D.EditNbrBiens->setText("1000");
    D.BitBtnOkClick();
    D.EditNbrBiens->setText("2");
    D.EditNbrPage1519D->setText("6");
    D.BitBtnOkClick();
    D.EditNbrPage1519D->setText("1");
    D.BitBtnOkClick();
    return D.result();
  };
  for (const char* page : {"1447M1", "1447M2", "1447M3", "1447M5", "1447M6", "1447M4_1"}) PageEtats(page, {"TEXTE;#_NOMETS"});
  std::vector<std::string> noms;
  f.MontrerApercu = [&](TPrevisualisation& P) { noms = P.NomEtats(); };
  Reponses->Messages.clear();
  f.DBGridCFE->selectRow(1);
  f.MenuItem1447M->trigger();
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Le nombre de biens maximum demandé est de 999 !",
                                                          "Le nombre de pages maximum demandé est de 5 !"}));
  EXPECT_EQ(noms, (std::vector<std::string>{"1447M1", "1447M2-001", "1447M2-002", "1447M3", "1447M5", "1447M6", "1447M4_001"}));
  EXPECT_EQ(f.CodeEtab, "A1");
  EXPECT_EQ(LignesRev("SELECT NB_PAGE_1447M2 FROM CET_PARAM"), std::vector<std::string>{"2"});
  // The establishment's name in its key; the second property page's own key made, empty.
  EXPECT_EQ(LignesRev("SELECT CFE_TEXTE FROM CFE_1447 WHERE CFE_CODE = 'KELA1_NOMETS'"), std::vector<std::string>{"Dépôt"});
  EXPECT_EQ(LignesRev("SELECT CFE_TEXTE FROM CFE_1447 WHERE CFE_CODE = 'KELA1002_NOMETS'"), std::vector<std::string>{""});
}

// The detail of an establishment opened from the frame: the captions of an exercise 01/07/2023 to 30/06/2024 revised
// at its end, 1,200.00 over 6 months giving 600.00 to pay, a paid 300.00 against lines ticked for 350.00 shown in
// "JAUNE_VR", then "..." and Yes storing 350.00 in the normal colour.
TEST_P(FrameCVAE, DetailCFE) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 7, 2023), D(30, 6, 2024));
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(30, 6, 2024));
  p.FieldByName("PAR_DEB_EX1").SetAsDateTime(D(1, 7, 2022));
  p.FieldByName("PAR_FIN_EX1").SetAsDateTime(D(30, 6, 2023));
  p.Post();
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N, CET_CFE_ACOMPTE_N) "
      "VALUES ('A1', 'Dépôt', 1200, 6, 0)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (9101, 'BQ', 2024, 3, '')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
                                     "VALUES (9101, 9101, '63540000', 15, 350, 0, 'CFE 2024')");
  TFrameCETCFE f;
  f.show();
  f.FrameEnter();
  TFormCFE_Detail* d = nullptr;
  std::vector<std::function<void(TFormCFE_Detail&)>> etapes;
  f.MontrerDetail = [&](TFormCFE_Detail& F) {
    d = &F;
    for (auto& e : etapes) e(F);
  };
  etapes.push_back([&](TFormCFE_Detail& F) {
    EXPECT_EQ(F.windowTitle().toStdString(), "Provision de la CFE au 30/06/2024");
    EXPECT_EQ(F.LabelTaxe[1]->text().toStdString(), "01/01/2024 au 30/06/2024");
    EXPECT_EQ(F.LabelTaxe[0]->text().toStdString(), "01/07/2023 au 31/12/2023");
    EXPECT_FALSE(F.AffichageProratiserN_1);
    EXPECT_EQ(F.LabelPart[1]->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(600), ktcMonnetaire));
    EXPECT_EQ(F.LabelAPayer[1]->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(600), ktcMonnetaire));
    // The months edit: a letter dropped, an empty edit left as "0" (stored, no share), the up-down stores too.
    EXPECT_EQ(F.EditNbMois[1]->text().toStdString(), "6");
    EXPECT_TRUE(F.EditNbMois[0]->isHidden() && F.UpDownNbMois[0]->isHidden() && F.LabelProratise[0]->isHidden());
    // N-1 whole: its period and share rows are hidden with its months.
    EXPECT_TRUE(F.LabelTaxe[0]->isHidden() && F.LibellePeriode[0]->isHidden() && F.LabelPart[0]->isHidden() &&
                F.LibellePart[0]->isHidden());
    EXPECT_FALSE(F.LabelTaxe[1]->isHidden() || F.LibellePart[1]->isHidden());
    const auto moisStockes = [] { return LignesRev("SELECT CET_CFE_PRORATISE_N FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = 'A1'"); };
    Saisir(F.EditNbMois[1], "");
    EXPECT_EQ(F.EditNbMois[1]->text().toStdString(), "0");
    EXPECT_EQ(moisStockes(), std::vector<std::string>{"0"});
    EXPECT_EQ(F.LabelPart[1]->text().toStdString(), KELFormater::Nombre(Currency(), ktcMonnetaire));
    F.UpDownNbMois[1]->stepUp();
    EXPECT_EQ(F.EditNbMois[1]->text().toStdString(), "1");
    EXPECT_EQ(moisStockes(), std::vector<std::string>{"1"});
    EXPECT_EQ(F.LabelPart[1]->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(100), ktcMonnetaire));
    Saisir(F.EditNbMois[1], "6x");
    EXPECT_EQ(F.EditNbMois[1]->text().toStdString(), "6");
    EXPECT_EQ(moisStockes(), std::vector<std::string>{"6"});
    // Paid 300 while nothing is ticked yet: yellow.
    F.EditPaye[1]->SetMontant(Currency::DepuisEntier(300));
    F.QuitterPaye(1);
    EXPECT_TRUE(F.PayeSurligne(1));
    // "...": the line ticked in N for 350, Yes stores it.
    F.MontrerAnalyse = [](TFormORI_AnaCptCharge& A) {
      A.show();
      QApplication::processEvents();
      ASSERT_GT(A.DBGridTMP_ORI->rowCount(), 0);
      A.Cocher(0, 7);
      EnregistrerCochesAnaCptCharge("ORI_CET");
    };
    Reponses->Reponse = mrYes;
    Reponses->Messages.clear();
    F.BitBtnDejPayClick();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le montant coché en N est différent du montant saisi, voulez-vous le mettre à jour ?"});
    EXPECT_EQ(F.EditPaye[1]->Montant(), Currency::DepuisEntier(350));
    EXPECT_FALSE(F.PayeSurligne(1));
    // "Détail établissement...": the detailed print of this establishment alone.
    bool selection = false;
    F.MontrerSelection = [&](TFormCetSelectEtabEdition& S, const std::string& Code) {
      selection = true;
      S.Preparer(true, Code);
      EXPECT_EQ(S.EditDebut->text().toStdString(), "A1");
      EXPECT_EQ(S.EditFin->text().toStdString(), "A1");
      EXPECT_TRUE(S.CheckBoxDetaillee->isChecked());
      EXPECT_FALSE(S.CheckBoxParPage->isHidden());
    };
    EXPECT_EQ(F.BitBtnEdition->text().toStdString(), "&Edition");
    F.MenuItemDetailEtablissement->trigger();
    EXPECT_TRUE(selection);
    // "1447M": the page counts asked, then this establishment's pages previewed; "1447C" asks nothing.
    for (const char* page : {"1447M1", "1447M2", "1447M3", "1447M5", "1447M6", "1447M4_1", "1447C1", "1447C2", "1447C3", "1447C4", "1447C5", "1447C6"})
      PageEtats(page, {"TEXTE;#_NOMETS"});
    int demandes = 0;
    F.DemanderPages = [&demandes](TFormCET_Edition1447& D) {
      ++demandes;
      D.EditNbrBiens->setText("2");
      D.BitBtnOkClick();
      return D.result();
    };
    std::vector<std::vector<std::string>> apercus;
    F.MontrerApercu = [&apercus](TPrevisualisation& P) { apercus.push_back(P.NomEtats()); };
    F.MenuItem1447M->trigger();
    F.MenuItem1447C->trigger();
    EXPECT_EQ(demandes, 1);
    ASSERT_EQ(apercus.size(), 2u);
    EXPECT_EQ(apercus[0].front(), "1447M1");
    EXPECT_EQ(apercus[0][1], "1447M2-001");
    EXPECT_EQ(apercus[1], (std::vector<std::string>{"1447C1", "1447C2", "1447C3-001", "1447C4", "1447C5", "1447C6"}));
    EXPECT_EQ(LignesRev("SELECT CFE_TEXTE FROM CFE_1447 WHERE CFE_CODE = 'KELA1_NOMETS'"), std::vector<std::string>{"Dépôt"});
  });
  f.DBGridCFE->selectRow(0);  // a table with rows but no "#DOS" gets none
  ASSERT_EQ(f.CodeCourant(), "A1");
  QTest::mouseClick(f.XPBitBtnDetail, Qt::LeftButton);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(LignesRev("SELECT CET_CFE_ACOMPTE_N FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = 'A1'"), std::vector<std::string>{"350"});
  EXPECT_EQ(f.APayer(0), Currency::DepuisEntier(250));  // the grid again: 600 less 350
}

// The establishment's "...": the analysis that of the CET's reference, the line ticked there kept on closing for the
// next opening, which then finds the paid amount already equal.
TEST_P(FrameCVAE, DetailCFECochesGardesALaFermeture) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N, CET_CFE_ACOMPTE_N) "
      "VALUES ('A1', 'Dépôt', 1200, 12, 0)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (9102, 'BQ', 2024, 3, '')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
                                     "VALUES (9102, 9102, '63540000', 15, 350, 0, 'CFE 2024')");
  TFrameCETCFE f;
  f.show();
  f.FrameEnter();
  const auto fermerAnalyse = [](bool Cocher) {
    test::QuandModal([Cocher](QWidget* w) {
      auto* a = qobject_cast<TFormORI_AnaCptCharge*>(w);
      ASSERT_NE(a, nullptr);
      QTableWidget* g = a->DBGridTMP_ORI;
      ASSERT_EQ(g->rowCount(), 1);
      if (Cocher) {
        g->setFocus();
        g->setCurrentCell(0, 7);
        QTest::keyClick(g, Qt::Key_Space);
      }
      EXPECT_EQ(g->item(0, 7)->text().toStdString(), "X");
      QTest::mouseClick(a->BtnFermer, Qt::LeftButton);
    });
  };
  std::vector<std::string> questions;
  f.MontrerDetail = [&](TFormCFE_Detail& F) {
    F.show();
    Reponses->Reponse = mrYes;
    Reponses->Messages.clear();
    fermerAnalyse(true);
    QTest::mouseClick(F.BitBtnDejPay[1], Qt::LeftButton);
    questions = Reponses->Messages;
    EXPECT_EQ(F.EditPaye[1]->Montant(), Currency::DepuisEntier(350));
    Reponses->Messages.clear();
    fermerAnalyse(false);
    QTest::mouseClick(F.BitBtnDejPay[1], Qt::LeftButton);
    EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
    EXPECT_EQ(F.EditPaye[1]->Montant(), Currency::DepuisEntier(350));
  };
  f.DBGridCFE->selectRow(0);
  ASSERT_EQ(f.CodeCourant(), "A1");
  QTest::mouseClick(f.XPBitBtnDetail, Qt::LeftButton);
  EXPECT_EQ(questions, std::vector<std::string>{"Le montant coché en N est différent du montant saisi, voulez-vous le mettre à jour ?"});
  EXPECT_EQ(LignesRev("SELECT ORC_LE_CODE, ORC_N, ORC_AUTRE_INFO FROM ORI_ANA_CPT_CHG WHERE ORC_CODE_ORI = 'ORI_CET'"),
            std::vector<std::string>{"9102|True|A1"});
  EXPECT_EQ(LignesRev("SELECT CET_CFE_ACOMPTE_N FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = 'A1'"), std::vector<std::string>{"350"});
}

// An establishment whose months were never typed: the detail shows none, as the grid does, and closing it
// without typing any leaves them empty; its empty amounts are stored as 0, and leaving a months edit stores both.
// A notice amount it shows rounded to the cent keeps its stored decimals.
TEST_P(FrameCVAE, DetailCFEMoisJamaisSaisis) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_CFE_ROLE_N) VALUES ('B2', 'Atelier', 1200.4567)");
  const auto ligne = [] {
    return LignesRev("SELECT CET_CFE_PRORATISE_N_1, CET_CFE_PRORATISE_N, CET_CFE_ROLE_N_1, CET_CFE_ACOMPTE_N, CET_CFE_ROLE_N FROM "
                     "CET_ETABLISSEMENT WHERE CET_CODE_ETAB = 'B2'");
  };
  {
    TFormCFE_Detail d;
    test::QuandModal([&](QWidget*) {
      EXPECT_EQ(d.EditNbMois[1]->text().toStdString(), "0");
      EXPECT_EQ(d.LabelPart[1]->text().toStdString(), KELFormater::Nombre(Currency(), ktcMonnetaire));
      QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
    });
    d.Positionner("B2");
    d.exec();
  }
  EXPECT_EQ(ligne(), std::vector<std::string>{"||0|0|1200,4567"});
  TFormCFE_Detail d;
  test::QuandModal([&](QWidget*) {
    Saisir(d.EditNbMois[1], "7");
    QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
  });
  d.Positionner("B2");
  d.exec();
  EXPECT_EQ(ligne(), std::vector<std::string>{"0|7|0|0|1200,4567"});
  // A letter typed in a months edit is dropped; Escape there still closes the window.
  TFormCFE_Detail e;
  bool fermee = false;
  test::QuandModal([&](QWidget*) {
    e.EditNbMois[1]->setFocus();
    QTest::keyClick(e.EditNbMois[1], Qt::Key_A);
    EXPECT_EQ(e.EditNbMois[1]->text().toStdString(), "7");
    QTest::keyClick(e.EditNbMois[1], Qt::Key_Escape);
    fermee = !e.isVisible();
    if (!fermee) QTest::mouseClick(e.BitBtnFermer, Qt::LeftButton);
  });
  e.Positionner("B2");
  e.exec();
  EXPECT_TRUE(fermee);
}

// The "Edition" list: without a filing column no 1329-DEF; with the 2025 column the 1329-DEF writes its keys and
// previews its three pages, and "Gén. EDI" hands the balance "CVAE_DUE" to the EDI payment window.
TEST_P(FrameCVAE, Declaration1329DEFEtEDI) {
  ASSERT_TRUE(Ouvert());
  for (const char* p : {"1329DEF1", "1329DEF2", "1329DEF3"})
    Page(2025, p, std::string(p) == "1329DEF1" ? std::vector<std::string>{"TEXTE;DATE_LIQUIDATION", "N;CA", "N;CVAE_DUE"}
                                               : std::vector<std::string>{});
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.FrameEnter();
  EXPECT_EQ(f.MillesimeLiasse, 2025);
  f.PopupMenuEditionPopup();
  EXPECT_FALSE(f.MenuItem1329DEF->isEnabled());  // columns 2024 .. 2022: none filed
  EXPECT_TRUE(f.MenuItemCerfa1330->isEnabled());
  EXPECT_FALSE(f.XPBitBtnGenerationEDI1329DEF->isEnabled());
  Exercice(D(1, 1, 2025), D(31, 12, 2025));
  f.FrameEnter();
  f.PopupMenuEditionPopup();
  EXPECT_TRUE(f.MenuItem1329DEF->isEnabled());
  std::vector<std::string> pages;
  f.MontrerApercu = [&](TPrevisualisation& P) { pages = P.ListeEtats(); };
  f.MenuItem1329DEF->trigger();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[2].find("/2025/1329DEF3.VRE;DB_D_REVISION;CFE_1329DEF"), std::string::npos) << pages[2];
  EXPECT_EQ(TMagasinFormulaireCET(Table1329DEF).LireValeur("CA"), f.Calcul().Colonnes[0].CARef);
  EXPECT_TRUE(f.XPBitBtnGenerationEDI1329DEF->isEnabled());
  TMagasinFormulaireCET(Table1329DEF).EcrireValeur("CVAE_DUE", Currency::DepuisEntier(5000));
  std::string type, date, fin;
  Currency montant;
  f.MontrerEDIPAYE = [&](TFormEDIPAYE& E) {
    type = E.TypGen;
    date = E.DateGen;
    fin = E.DateFin;
    montant = E.APayer;
  };
  QTest::mouseClick(f.XPBitBtnGenerationEDI1329DEF, Qt::LeftButton);
  EXPECT_EQ(type, "DEF");
  EXPECT_EQ(date, "03/05/2025");
  EXPECT_EQ(fin, "31/12/2025");
  EXPECT_EQ(montant, Currency::DepuisEntier(5000));
}

// "..." of the instalments paid: a ticked N total unlike the typed one asks; No keeps the typed amount and
// highlights it, Yes takes the ticked total.
TEST_P(FrameCVAE, AcomptesVersesCoches) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (9201, 'BQ', 2024, 5, '')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
                                     "VALUES (9201, 9201, '63540000', 15, 800, 0, 'Acompte CVAE')");
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  f.MontrerAnalyse = [](TFormORI_AnaCptCharge& A) {
    A.show();
    QApplication::processEvents();
    ASSERT_GT(A.DBGridTMP_ORI->rowCount(), 0);
    A.Cocher(0, 7);
    EnregistrerCochesAnaCptCharge("ORI_CET");
  };
  Reponses->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAcompteVerse[1], Qt::LeftButton);

  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Le montant coché en N est différent du montant saisi, voulez-vous le mettre à jour ?"});
  EXPECT_EQ(LignesRev("SELECT CVAE_ACOMPTE_VER_N1 FROM CET_CVAE"), std::vector<std::string>{"1000"});
  EXPECT_TRUE(f.AcompteSurligne(0));
  EXPECT_FALSE(f.AcompteSurligne(1));
  // Again, Yes: the line stays ticked, its total taken.
  f.MontrerAnalyse = [](TFormORI_AnaCptCharge&) {};
  Reponses->Reponse = mrYes;
  QTest::mouseClick(f.XPBitBtnAcompteVerse[0], Qt::LeftButton);
  EXPECT_EQ(LignesRev("SELECT CVAE_ACOMPTE_VER_N1 FROM CET_CVAE"), std::vector<std::string>{"800"});
  EXPECT_EQ(f.EditAcompte[0]->Montant(), Currency::DepuisEntier(800));
  EXPECT_FALSE(f.AcompteSurligne(0));
  // Typing another amount and leaving the field shows the difference with the ticked total; entering the frame
  // again over it shows it as well, and the ticked amount typed back clears it.
  Saisir(f.EditAcompte[0], "900");
  EXPECT_EQ(LignesRev("SELECT CVAE_ACOMPTE_VER_N1 FROM CET_CVAE"), std::vector<std::string>{"900"});
  EXPECT_TRUE(f.AcompteSurligne(0));
  EXPECT_FALSE(f.AcompteSurligne(1));
  TFrameCET_CVAE g;
  Reponses->Reponse = mrNo;
  g.FrameEnter();
  EXPECT_TRUE(g.AcompteSurligne(0));
  EXPECT_FALSE(g.AcompteSurligne(1));
  Saisir(g.EditAcompte[0], "800");
  EXPECT_FALSE(g.AcompteSurligne(0));
}

// "...": the analysis opened modally is that of the CET's reference: its totals count the line ticked with the
// keyboard, and closing it keeps the tick for the next opening, which then finds the paid amount already equal.
TEST_P(FrameCVAE, AcomptesVersesCochesGardesALaFermeture) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (9202, 'BQ', 2024, 6, '')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
                                     "VALUES (9202, 9202, '63540000', 15, 800, 0, 'Acompte CVAE')");
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  std::string totalAffiche;
  test::QuandModal([&](QWidget* w) {
    auto* a = qobject_cast<TFormORI_AnaCptCharge*>(w);
    ASSERT_NE(a, nullptr);
    QTableWidget* g = a->DBGridTMP_ORI;
    ASSERT_EQ(g->rowCount(), 1);
    g->setFocus();
    g->setCurrentCell(0, 7);
    QTest::keyClick(g, Qt::Key_Space);
    totalAffiche = a->LabelMonnaieTotN->text().toStdString();
    QTest::mouseClick(a->BtnFermer, Qt::LeftButton);
  });
  Reponses->Reponse = mrYes;
  Reponses->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAcompteVerse[0], Qt::LeftButton);
  EXPECT_EQ(totalAffiche, "800,00");
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Le montant coché en N est différent du montant saisi, voulez-vous le mettre à jour ?"});
  EXPECT_EQ(LignesRev("SELECT ORC_LE_CODE, ORC_N, ORC_AUTRE_INFO FROM ORI_ANA_CPT_CHG WHERE ORC_CODE_ORI = 'ORI_CET'"),
            std::vector<std::string>{"9202|True|#CET"});
  EXPECT_EQ(LignesRev("SELECT CVAE_ACOMPTE_VER_N1 FROM CET_CVAE"), std::vector<std::string>{"800"});
  // Opened again and closed: the line is still ticked, nothing is asked and the amount stays.
  test::QuandModal([](QWidget* w) {
    auto* a = qobject_cast<TFormORI_AnaCptCharge*>(w);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->DBGridTMP_ORI->rowCount(), 1);
    EXPECT_EQ(a->DBGridTMP_ORI->item(0, 7)->text().toStdString(), "X");
    QTest::mouseClick(a->BtnFermer, Qt::LeftButton);
  });
  Reponses->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAcompteVerse[1], Qt::LeftButton);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(LignesRev("SELECT CVAE_ACOMPTE_VER_N1 FROM CET_CVAE"), std::vector<std::string>{"800"});
  EXPECT_FALSE(f.AcompteSurligne(0));
}

// "Imprimé E": the layout of the chart and regime, its groupings computed into TMP_CVAE_ETAT; "SCM" under "RS"
// shows nothing. The 1330-CVAE: a count below the minimum builds the minimum, the establishments' NIC written
// through the entry generator as "CVAE°001_NIC1", the page's keys numbered.
TEST_P(FrameCVAE, ImprimeEEt1330) {
  ASSERT_TRUE(Ouvert());
  Page(2025, "2059E-1", {"N;C59E_SA", "N;CVAE_CA_BIC"});
  Page(2025, "A2035E-1", {"N;C59E_SA"});
  Page(2025, "1329DEF1", {});
  Page(2025, "1330CVAE#-1", {"TEXTE;CVAE#_NIC1", "N;C59E_SA"});
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  std::vector<std::string> pages;
  int apercus = 0;
  std::vector<bool> saisies;
  f.MontrerApercu = [&](TPrevisualisation& P) {
    pages = P.ListeEtats();
    ++apercus;
    saisies.push_back(P.Moniteur().ModeInteraction && P.Moniteur().FenetreFDP == &f.ModificationFDPE());
  };
  // The "..." of the value added and of the turnover show form E with its filling window where its layout allows
  // one ("A2035E-1" of "BNA", not "2059E-1"); the menu item never does.
  {
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    const std::string plan = d.PR_CODE;
    d.PR_CODE = "BNA";
    QTest::mouseClick(f.XPBitBtnImprimeEVA, Qt::LeftButton);
    QTest::mouseClick(f.XPBitBtnImprimeECA, Qt::LeftButton);
    f.MenuItemCerfaE->trigger();
    d.PR_CODE = plan;
    QTest::mouseClick(f.XPBitBtnImprimeECA, Qt::LeftButton);
    EXPECT_EQ(saisies, (std::vector<bool>{true, true, false, false}));
    EXPECT_NE(pages.at(0).find("/2025/2059E-1.vre;"), std::string::npos) << pages[0];
  }
  apercus = 0;
  f.MenuItemCerfaE->trigger();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("/2025/2059E-1.vre;DB_TEMP;TMP_CVAE_ETAT"), std::string::npos) << pages[0];
  EXPECT_EQ(LignesRequete("SELECT REG_CODE FROM TMP_CVAE_ETAT ORDER BY REG_CODE", "DB_TEMP"),
            (std::vector<std::string>{"C59E_SA", "CVAE_CA_BIC"}));
  // A field typed in the filling window goes to its grouping's extra-accounting value; a key not computed is refused.
  {
    TCRubrique r;
    r.SetCode("N;C59E_SA");
    r.SetEnDecimal(1500.25);
    r.SetModifie(true);
    TCModification& feuille = f.ModificationFDPE().Feuille();
    feuille.ListeRubriques().Ajoute(&r);
    f.EnregistrerChampsImprimeE(feuille);
    EXPECT_EQ(LignesRequete("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'C59E_SA'"), std::vector<std::string>{"0|1500,25"});
    r.SetCode("N;ABSENT");
    EXPECT_THROW(f.EnregistrerChampsImprimeE(feuille), EGestion);
    feuille.ListeRubriques().ToutEffacer();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'C59E_SA'");
  }
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCM";
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  f.MenuItemCerfaE->trigger();
  EXPECT_EQ(apercus, 1);

  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_NIC, CET_POSTAL, CET_BUREAU) VALUES ('A1', '00011', '69003', 'LYON')");
  // The booklet's repeated grouping of the NIC, tied to its extra-accounting value.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                                              "REG_NON_CONVERT) VALUES ('CVAE#_NIC1', '0', 'CVAE#_NIC1', 'NIC', FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  f.DemanderNombrePages = [](std::string& R) {
    EXPECT_EQ(R, "1");
    R = "0";
    return true;
  };
  Reponses->Messages.clear();
  f.MenuItemCerfa1330->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le nombre de page minimum doit être de : 1 !"});
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'CVAE°001_NIC1'"), std::vector<std::string>{"00011"});
  EXPECT_EQ(LignesRequete("SELECT REG_CODE, EXTRA_COMPTABLE FROM TMP_CVAE_1330 ORDER BY REG_CODE", "DB_TEMP"),
            (std::vector<std::string>{"C59E_SA|C59E_SA", "CVAE°001_NIC1|CVAE°001_NIC1"}));
}

// A real page 1329-AC: a field on each value of a due date and a computed cell "REPORT=" of the amount to pay.
void EcrirePage1329(const std::string& Fichier, const std::vector<std::string>& Suffixes) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  TListeBandes bandes;
  auto* b = new TCBande;
  b->SetTypeBande(tbDetail);
  b->Nom = "Page";
  b->SetBounds({20, 20, 768, 1000});
  bandes.Ajoute(b, true);
  std::vector<TCComposant*> composants;
  int y = 30;
  for (const std::string& s : Suffixes) {
    auto* r = new TCRubrique;
    r->SetCode("CFE_VALEUR;#" + s);
    r->SetBounds({40, y, 200, y + 10});
    y += 12;
    composants.push_back(r);
  }
  auto* calcul = new TCCalcul;
  calcul->SetCode("REPORT=CFE_VALEUR;#_P");
  calcul->SetRegle("1234");
  calcul->SetBounds({300, 40, 400, 50});
  composants.push_back(calcul);
  for (TCComposant* c : composants) b->ComposantsEnfants().Ajoute(c);
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  b->ComposantsEnfants().ToutEffacer();
  for (TCComposant* c : composants) delete c;
  bandes.DetruireComposants();
}

// A real page of a CVAE form: one data field, the period's two date fields and a computed cell on a booklet
// condition that no field of the page answers.
void EcrirePageFormulaireCVAE(const std::string& Fichier, const std::string& Rubrique) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  TListeBandes bandes;
  auto* b = new TCBande;
  b->SetTypeBande(tbDetail);
  b->Nom = "Page";
  b->SetBounds({20, 20, 768, 1000});
  bandes.Ajoute(b, true);
  auto* r = new TCRubrique;
  r->SetCode(Rubrique);
  r->SetBounds({40, 30, 200, 40});
  b->ComposantsEnfants().Ajoute(r);
  int y = 50;
  for (const char* code : {"DATE_DEB_N", "DATE_FIN_N"}) {
    auto* d = new TCDyna;
    d->SetCode(code);
    d->SetBounds({40, y, 200, y + 10});
    b->ComposantsEnfants().Ajoute(d);
    y += 12;
  }
  auto* k = new TCCalcul;
  k->SetCode("CONDITION");
  k->SetRegle("@RN");
  k->SetBounds({300, 40, 400, 50});
  b->ComposantsEnfants().Ajoute(k);
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
}

// Form E and the 1330-CVAE loaded by the preview's own loader, with a revision date inside the exercise: a cell on
// a booklet condition takes the condition's value (the dossier is under "RN"); both forms are dated by the period
// their figures were computed over, not by the whole exercise.
TEST_P(FrameCVAE, FormulairesConditionsEtPeriode) {
  ASSERT_TRUE(Ouvert());
  Page(2025, "vide", {});  // the reports directory of the case
  EcrirePageFormulaireCVAE(ParametrageCommun().RepEtat + "/2025/2059E-1.vre", "N;C59E_SA");
  EcrirePageFormulaireCVAE(ParametrageCommun().RepEtat + "/2025/1330CVAE#-1.vre", "N;C59E_SA");
  Page(2025, "1329DEF1", {});
  {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(D(30, 9, 2024));
    t.Post();
  }
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  std::map<std::string, std::string> valeurs;
  f.MontrerApercu = [&](TPrevisualisation& P) {
    valeurs.clear();
    ASSERT_TRUE(P.ChargerLesEtats());
    TListeComposants& composants = P.Moniteur().ListeImpressionVRE().Elements(0).IVRE->Composants();
    for (int c = 1; c <= composants.NbComposants(); ++c) {
      if (auto* k = dynamic_cast<TCCalcul*>(composants.LComposant(c))) {
        k->Calculer(true);
        valeurs[k->Code()] = k->EnChaine();
      } else if (auto* d = dynamic_cast<TCDyna*>(composants.LComposant(c))) {
        d->Evaluer();
        valeurs[d->Code()] = d->EnChaine();
      }
    }
  };
  f.MenuItemCerfaE->trigger();
  EXPECT_EQ(valeurs["CONDITION"], "1");
  EXPECT_EQ(valeurs["DATE_DEB_N"], "01/01/2024");
  EXPECT_EQ(valeurs["DATE_FIN_N"], "30/09/2024");
  f.DemanderNombrePages = [](std::string& R) {
    R = "1";
    return true;
  };
  f.MenuItemCerfa1330->trigger();
  EXPECT_EQ(valeurs["CONDITION"], "1");
  EXPECT_EQ(valeurs["DATE_DEB_N"], "01/01/2024");
  EXPECT_EQ(valeurs["DATE_FIN_N"], "30/09/2024");
}

// With no column being filed, the 1330-CVAE is computed over column 1's period: an exercise N of fifteen months
// revised in the civil year of its end feeds column 1 from 1 January only. Its preview opens maximised.
TEST_P(FrameCVAE, Periode1330SansColonneEnCoursDeDepot) {
  ASSERT_TRUE(Ouvert());
  Page(2025, "vide", {});
  EcrirePageFormulaireCVAE(ParametrageCommun().RepEtat + "/2025/1330CVAE#-1.vre", "N;C59E_SA");
  Page(2025, "1329DEF1", {});
  Exercice(D(1, 1, 2023), D(31, 3, 2024));
  {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 3, 2024));
    t.FieldByName("PAR_DEB_EX1").SetAsDateTime(D(1, 1, 2022));
    t.FieldByName("PAR_FIN_EX1").SetAsDateTime(D(31, 12, 2022));
    t.Post();
  }
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.show();
  f.FrameEnter();
  ASSERT_EQ(f.LabelPeriode[0]->text().toStdString(), "du 01/01/2024 au 31/03/2024");
  ASSERT_EQ(f.ColonneDepot(), -1);
  std::map<std::string, std::string> valeurs;
  bool maximise = false;
  f.MontrerApercu = [&](TPrevisualisation& P) {
    maximise = P.WindowState().testFlag(Qt::WindowMaximized);
    ASSERT_TRUE(P.ChargerLesEtats());
    TListeComposants& composants = P.Moniteur().ListeImpressionVRE().Elements(0).IVRE->Composants();
    for (int c = 1; c <= composants.NbComposants(); ++c)
      if (auto* d = dynamic_cast<TCDyna*>(composants.LComposant(c))) {
        d->Evaluer();
        valeurs[d->Code()] = d->EnChaine();
      }
  };
  f.DemanderNombrePages = [](std::string& R) {
    R = "1";
    return true;
  };
  f.MenuItemCerfa1330->trigger();
  EXPECT_EQ(valeurs["DATE_DEB_N"], "01/01/2024");
  EXPECT_EQ(valeurs["DATE_FIN_N"], "31/03/2024");
  EXPECT_TRUE(maximise);
}

// The layout year of the forms is looked for again at each entering: a year folder installed while the frame
// lives is the one its forms then use.
TEST_P(FrameCVAE, MillesimeDesFormulairesAChaqueEntree) {
  ASSERT_TRUE(Ouvert());
  Page(2025, "vide", {});  // the reports directory of the case
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.FrameEnter();
  const int32_t suivante = KELDateHeure::Annee(Now()) + 1;
  ASSERT_NE(f.MillesimeLiasse, suivante);
  Page(suivante, "1329DEF1", {});
  f.FrameEnter();
  EXPECT_EQ(f.MillesimeLiasse, suivante);
}

// The real pages through the preview's own loader: the rows made from the layout's fields, every "#" of a field
// and of a rule made the due date, the "REPORT=" cell storing the amount to pay.
TEST_P(FrameCVAE, PagesReellesDesAcomptes) {
  ASSERT_TRUE(Ouvert());
  const std::vector<std::string> suffixes = {"_DATE_ACOMPTE", "_JUIN", "_SEPT", "_CA", "_TAUX", "_COTIS", "_TAXE_ADD", "_GEST_TXADD",
                                             "_EXO", "_RED", "_REAJUST", "_REAJUSTTA", "_ACPTE_JUIN", "_ACP", "_ACPTE_DU",
                                             "_ACPTE_VERSER", "_FRAIS", "_TOTAL"};
  Page(2025, "vide", {});  // the reports directory of the case
  for (const char* p : {"1329AC1", "1329AC2", "1329AC3"})
    EcrirePage1329(ParametrageCommun().RepEtat + "/2025/" + p + ".VRE", std::string(p) == "1329AC1" ? suffixes : std::vector<std::string>{});
  TFrameCET_CVAE f;
  Reponses->Reponse = mrNo;
  f.FrameEnter();
  TFormCET_Acompte* w = nullptr;
  f.MontrerAcomptes = [&](TFormCET_Acompte& F) {
    w = &F;
    F.show();
    QApplication::processEvents();
  };
  QTest::mouseClick(f.XPBitBtnAcompte, Qt::LeftButton);
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->BoutonsAcomptes[2], Qt::LeftButton, {}, QPoint(5, 5));
  std::vector<std::string> cles;
  w->MontrerApercu = [&](TPrevisualisation& P) {
    ASSERT_TRUE(P.ChargerLesEtats());
    TListeComposants& composants = P.Moniteur().ListeImpressionVRE().Elements(0).IVRE->Composants();
    for (int c = 1; c <= composants.NbComposants(); ++c) {
      if (auto* r = dynamic_cast<TCRubrique*>(composants.LComposant(c))) cles.push_back(r->CleDeFusion());
      if (auto* k = dynamic_cast<TCCalcul*>(composants.LComposant(c))) k->Calculer(true);
    }
  };
  QTest::mouseClick(w->XPBitBtnGeneration, Qt::LeftButton);
  ASSERT_EQ(cles.size(), suffixes.size());
  EXPECT_EQ(cles[0], "15/06/2025_DATE_ACOMPTE");
  EXPECT_EQ(LignesRev("SELECT CFE_TEXTE FROM CFE_1329 WHERE CFE_CODE = '15/06/2025_DATE_ACOMPTE'"), std::vector<std::string>{"15/06/2025"});
  EXPECT_EQ(w->Donnees.Magasin.LireValeur("15/06/2025_P"), Currency::DepuisEntier(1234));
  EXPECT_EQ(MontantAPayerAcompteCVAE(w->Donnees.Magasin, "15/06/2025"), Currency::DepuisEntier(1234));
}

// The host window shown twice: its title, the single-row tables seeded once; a tab change leaves one frame on the tab
// area (none on the tabs without frame); the settings window failing still gives the CVAE frame its entering back.
TEST_P(FrameCVAE, FenetreHoteCET) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CET_PARAM");
  for (int fois = 0; fois < 2; ++fois) {
    TFormCET f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle().toStdString(), "Contribution Economique Territoriale (CET) au 31/12/2024");
    EXPECT_EQ(f.FrameAttachee(), f.FrameCFE.get());
    f.close();
  }
  EXPECT_EQ(LignesRev("SELECT CPV_PRORATA_N FROM CET_PLAF_VA"), std::vector<std::string>{"12"});
  EXPECT_EQ(LignesRev("SELECT CDT_PRORATA_N FROM CET_DEGREV_TEMP"), std::vector<std::string>{"12"});
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CET_CVAE"), std::vector<std::string>{"1"});  // the fixture's row kept
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CET_PARAM WHERE CET_GESTION_TAXE_ADD = TRUE"), std::vector<std::string>{"1"});

  TFormCET f;
  f.show();
  QApplication::processEvents();
  ASSERT_EQ(f.TabControlCFE->count(), 4);
  EXPECT_EQ(f.TabControlCFE->tabText(3).toStdString(), "Plafonnement en fonction de la valeur ajoutée");
  f.TabControlCFE->setCurrentIndex(1);
  EXPECT_EQ(f.FrameAttachee(), f.FrameCVAE.get());
  EXPECT_EQ(f.FrameCVAE->LabelAnnee[0]->text().toStdString(), "2024");  // entered
  f.TabControlCFE->setCurrentIndex(2);
  EXPECT_EQ(f.FrameAttachee(), f.FrameDegrevAct.get());
  EXPECT_EQ(f.FrameDegrevAct->LabelAnneeImposition[1]->text().toStdString(), "2024");  // entered
  f.TabControlCFE->setCurrentIndex(3);
  EXPECT_EQ(f.FrameAttachee(), f.FrameCET_PlafondVA.get());
  EXPECT_EQ(f.FrameCET_PlafondVA->AnneeSelect, "2024");  // entered
  f.TabControlCFE->setCurrentIndex(0);
  EXPECT_EQ(f.FrameAttachee(), f.FrameCFE.get());
  EXPECT_EQ(f.ZoneFrames->findChildren<TFrame*>(Qt::FindDirectChildrenOnly).size(), 1);
  bool montre = false;
  f.MontrerParametres = [&](TFormCETParam&) {
    montre = true;
    EXPECT_FALSE(f.EntreeCVAEActive());
    throw EGestion("Erreur");
  };
  EXPECT_THROW(f.XPBitBtnParamClick(), EGestion);
  EXPECT_TRUE(montre);
  EXPECT_TRUE(f.EntreeCVAEActive());
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_EQ(f.result(), mrCancel);
}

// The host window made under its wait window; opened while the inventory-work control window is shown, its CVAE
// frame refuses "CA Groupe" with its message, and no longer once the control window is gone and the host closed.
TEST_P(FrameCVAE, FenetreHoteDepuisLeControleDesTravaux) {
  ASSERT_TRUE(Ouvert());
  Groupe('M');
  const std::string refus =
      "Impossible de récupérer le chiffe d'affaire du groupe depuis le contrôle des travaux d'inventaire.";
  {
    TAttentesNotees attentes;
    TFormCET creee;
    EXPECT_EQ(attentes.Noms, std::vector<std::string>{"AttenteCreation|Patientez|Chargement en cours..."});
  }
  for (const bool controle : {true, false}) {
    std::unique_ptr<TFormControleTravauxInventaire> c;
    if (controle) {
      c = std::make_unique<TFormControleTravauxInventaire>();
      c->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(c.get()));
    }
    TFormCET f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.TabControlCFE, Qt::LeftButton, {}, f.TabControlCFE->tabRect(1).center());
    ASSERT_EQ(f.FrameAttachee(), f.FrameCVAE.get());
    auto genres = std::make_shared<TDialogueGenres>();
    KelMessageDlg::DefinirDialogue(genres);
    QTest::mouseClick(f.FrameCVAE->XPBitBtnRecupCAGroupe, Qt::LeftButton);
    KelMessageDlg::DefinirDialogue(Reponses);
    const auto trouve = std::find_if(genres->Messages.begin(), genres->Messages.end(), [&](const auto& M) { return M.first == refus; });
    EXPECT_EQ(trouve != genres->Messages.end(), controle);
    if (trouve != genres->Messages.end()) EXPECT_EQ(trouve->second, mtWarning);  // a refusal, not an error
    f.close();
    EXPECT_FALSE(f.FrameCVAE->FEmpecherRecupCaGrp);
  }
  Groupe(' ');
}

// A rate changed in the settings is taken by the value-added cap frame at once: its rate and the cap computed on it.
TEST_P(FrameCVAE, ParametresRecalculentLePlafondVA) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_CVAE SET CVAE_CA_N1 = 7600000, CVAE_VA_N1 = 7000000, CVAE_COTIS_TOT_N1 = 100000");
  Cab("UPDATE CET_PARAM SET CET_TAUX_PLAF_DEPUIS_2024 = 1.5");
  TFormCET f;
  f.show();
  QApplication::processEvents();
  f.TabControlCFE->setCurrentIndex(3);
  ASSERT_EQ(f.FrameCET_PlafondVA->AnneeSelect, "2024");
  const std::string avant = f.FrameCET_PlafondVA->LabelMonnaieTotal->text().toStdString();
  f.MontrerParametres = [](TFormCETParam&) { Rev("UPDATE CET_PARAM SET CET_TAUX_PLAF_DEPUIS_2024 = 2"); };
  f.XPBitBtnParamClick();
  EXPECT_EQ(f.FrameCET_PlafondVA->LabelMonnaieTaux->text().toStdString(), "2,0000");
  EXPECT_EQ(avant, "91 200,00");
  EXPECT_EQ(f.FrameCET_PlafondVA->LabelMonnaieTotal->text().toStdString(), "121 600,00");  // 2 % of 6,080,000
}

// The generator on a dossier whose value-added cap table is empty, twice: the CVAE provision booked without question,
// the row of CET_PLAF_VA seeded once. The CFE frame with nothing to book contributes its failed flag and its message
// under its prefix; with an establishment's charge both entries are booked and the result is a success.
TEST_P(FrameCVAE, GenerateurCET) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CET_PLAF_VA");
  Reponses->Messages.clear();
  std::unique_ptr<TORIGenRetour> r = TOGECET(false).Generer();
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, (std::vector<std::string>{"Plafond VA - Le compte à imputer n'est pas renseigné !",
                                                      "Degrèvement - Le compte à imputer sur N n'est pas renseigné !",
                                                      "CFE - Il n'y a pas d'écriture à générer !"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_CVAE'"), std::vector<std::string>{"1"});

  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N, CET_CFE_ACOMPTE_N) "
      "VALUES ('A1', 'Dépôt', 'LYON', 1000, 7, 0)");
  Cab("UPDATE CET_PARAM SET CET_PARAM_IMPOT_TP = '6354', CET_PARAM_PROD_RECEV = '4471'");
  // The cap of 2024: no rate, so the relief is the CFE of 300 for the cap, booked on 44710000 without reversal.
  Rev("UPDATE CET_ETABLISSEMENT SET CET_PVA_ROLE_N = 300 WHERE CET_CODE_ETAB = 'A1'");
  r = TOGECET(false).Generer();
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_TRUE(r->Generee) << ::testing::PrintToString(*r->ListMsgGen);
  EXPECT_TRUE(r->ListMsgGen->empty()) << r->ListMsgGen->front();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(LignesRev("SELECT CPV_PRORATA_N FROM CET_PLAF_VA"), std::vector<std::string>{"12"});
  EXPECT_EQ(LignesRequete("SELECT ECR_REF, COUNT(*) FROM ECRITURE WHERE ECR_REF LIKE 'ORI_C%' GROUP BY ECR_REF ORDER BY ECR_REF"),
            (std::vector<std::string>{"ORI_CFE|1", "ORI_CVAE|1"}));
  EXPECT_EQ(LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, E.ECR_EXT FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                          "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = 'ORI_PLVA' ORDER BY L.LE_CODE"),
            (std::vector<std::string>{"44710000|300|0|False", "63540000|0|300|False"}));
}

// A frame whose entry cannot be made (the revision journal not of the reversible kind) stops alone: its error under
// its prefix, the result not a success, the CFE frame still run.
TEST_P(FrameCVAE, GenerateurCETEchecDUneFrame) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE JOURNAL SET JNL_NATURE = '3' WHERE JNL_CODE = 'OD'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  std::unique_ptr<TORIGenRetour> r = TOGECET(false).Generer();
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_FALSE(r->Generee);
  ASSERT_EQ(r->ListMsgGen->size(), 4u);
  EXPECT_EQ(r->ListMsgGen->front(), "Plafond VA - Le compte à imputer n'est pas renseigné !");
  EXPECT_EQ((*r->ListMsgGen)[2], "Degrèvement - Le compte à imputer sur N n'est pas renseigné !");
  EXPECT_EQ((*r->ListMsgGen)[1].rfind("CVAE - Erreur lors de l'initialisation de l'écriture !", 0), 0u) << (*r->ListMsgGen)[1];
  EXPECT_EQ(r->ListMsgGen->back().rfind("CFE - ", 0), 0u) << r->ListMsgGen->back();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_CVAE'"), std::vector<std::string>{"0"});
}

// The value-added cap tab of the host window on 2024: a turnover of 7,600,000 limits the value added of 7,000,000 to
// 6,080,000; at 1.5 % the cap is 91,200 against a CET of 105,000: the relief of 13,800 is limited to the CFE of 5,000.
// Six months of value added double it and leave no relief; the month edits drop letters; the CFE reduction typed in
// the justification window ("." typing ",") is stored on the one row left of three and lowers the CFE; six months of
// the exercise halve the part; the recap print read back; the 1327-CET loaded and previewed; the entries deleted
// from the frame.
TEST_P(FrameCVAE, FramePlafondVA) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_CVAE SET CVAE_CA_N1 = 7600000, CVAE_VA_N1 = 7000000, CVAE_COTIS_TOT_N1 = 100000");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_PVA_ROLE_N) VALUES ('A1', 'Dépôt', 5000)");
  Cab("UPDATE CET_PARAM SET CET_TAUX_PLAF_DEPUIS_2024 = 1.5, CET_PARAM_PROD_RECEV = '4471'");
  TFormCET w;
  w.show();
  QApplication::processEvents();
  w.TabControlCFE->setCurrentIndex(3);
  ASSERT_EQ(w.FrameAttachee(), w.FrameCET_PlafondVA.get());
  TFrameCETPlafondVA& f = *w.FrameCET_PlafondVA;
  const auto texte = [](QLabel* L) { return L->text().toStdString(); };
  ASSERT_EQ(f.TabControlPlafondVA->count(), 1);
  EXPECT_EQ(f.TabControlPlafondVA->tabText(0).toStdString(), "2024");
  EXPECT_EQ(texte(f.LabelMonnaieVA), "6 080 000,00");
  EXPECT_EQ(texte(f.LabelMonnaieTaux), "1,5000");
  EXPECT_EQ(texte(f.LabelMonnaieTotal), "91 200,00");
  EXPECT_EQ(texte(f.LabelMonnaieTotalCET), "105 000,00");
  EXPECT_EQ(texte(f.LabelMonnaieMtDegrevement), "5 000,00");
  EXPECT_NE(texte(f.LabelMontantGlobal).find("Limité à Total CFE : 5 000,00"), std::string::npos) << texte(f.LabelMontantGlobal);
  EXPECT_EQ(texte(f.LabelDegrevement), "Dégrèvement 2024");
  EXPECT_EQ(f.EditChoixCompteCredit->text().toStdString(), "63540000");
  EXPECT_EQ(f.EditChoixCompteDebit->text().toStdString(), "44710000");
  EXPECT_EQ(LignesRev("SELECT CPV_CPT_CRE_N, CPV_CPT_DEB_N FROM CET_PLAF_VA"), std::vector<std::string>{"63540000|44710000"});

  // Six months of value added: 12,160,000 on 12 months, a cap of 182,400, no relief; "a" is dropped.
  Saisir(f.EditVARet, "6a");
  EXPECT_EQ(f.EditVARet->text().toStdString(), "6");
  EXPECT_EQ(LignesRev("SELECT CPV_VA_PRO_N FROM CET_PLAF_VA"), std::vector<std::string>{"6"});
  EXPECT_EQ(texte(f.LabelMonnaieVARetenue), "12 160 000,00");
  EXPECT_EQ(f.Degrevement(), Currency());
  EXPECT_NE(texte(f.LabelMontantGlobal).find(" Il n'y a pas de dégrèvement."), std::string::npos);
  Saisir(f.EditVARet, "12");

  // The CFE reduction, with three rows in the table: one row left, holding the lines.
  Rev("INSERT INTO CET_PLAF_VA (CPV_PRORATA_N, CPV_VA_PRO_N) VALUES (12, 12), (12, 12)");
  f.MontrerJustificatif = [](TFormCET_Justificatif& J, const std::string& Colonne, const std::string& Titre) {
    test::QuandModal([&](QWidget*) {
      EXPECT_EQ(J.windowTitle().toStdString(), "Justificatif réduction CFE 2024");
      QTest::mouseClick(J.BitBtnAjouter, Qt::LeftButton);
      J.DBGridCETJustification->item(0, 0)->setText("Taxe");
      J.DBGridCETJustification->setCurrentCell(0, 1);
      J.DBGridCETJustification->editItem(J.DBGridCETJustification->item(0, 1));
      // The editor found in the grid, whichever window has the focus.
      auto* edit = J.DBGridCETJustification->viewport()->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      edit->selectAll();
      QTest::keyClicks(edit, "1x00.5");
      QTest::keyClick(edit, Qt::Key_Return);
      QApplication::processEvents();  // the editor's commit is queued
      EXPECT_EQ(J.TotalJustif(), C(100.5));
      EXPECT_EQ(J.LabelTotal->text().toStdString(), "100,50");
      QTest::keyClick(&J, Qt::Key_Escape);
    });
    J.AfficherFeuille(Colonne, Titre);
  };
  QTest::mouseClick(f.XPBitBtnReducCFE, Qt::LeftButton);
  EXPECT_EQ(LignesRev("SELECT CPV_REDUC_CFE_N FROM CET_PLAF_VA"), std::vector<std::string>{"Taxe\t100,5"});
  EXPECT_EQ(texte(f.LabelMonnaieReductCFE), "100,50");
  EXPECT_EQ(texte(f.LabelMonnaieTotalCFE), "4 899,50");
  EXPECT_EQ(f.Degrevement(), C(4899.5));
  Saisir(f.EditNbMois, "6");
  EXPECT_EQ(f.PartExercice(), C(2449.75));
  EXPECT_EQ(texte(f.LabelMonnaiePartExercice), "2 449,75");

  // The recap print: the year's block and the justification.
  std::string recap;
  f.MontrerRecap = [&](TFormCET_EditionPlafonVA& E) {
    EXPECT_TRUE(E.LancerEdition(diNeant));
    ASSERT_TRUE(E.Preparer());
    recap = TexteRapport(E.Rapport());
  };
  f.MenuItemRecapPlafondVA->trigger();
  for (const char* t : {"Edition du plafonnement en fonction de la valeur ajoutée",
                        "Plafonnement en fonction de la valeur ajoutée déterminée au titre de 2024", "Total CFE 4 899,50",
                        "Montant du dégrèvement 104 899,50 - 91 200,00 = 13 699,50. Limité à Total CFE 4 899,50",
                        "Dégrèvement 2024 4 899,50", "Proratisé sur 6 / 12 mois", "Part exercice 2 449,75",
                        "Justificatif réduction CFE 2024", "Taxe 100,50", "Compte à imputer débit 44710000"})
    EXPECT_NE(recap.find(t), std::string::npos) << t << "\n" << recap;

  // The unattended run of the frame, then the entries deleted from it.
  f.FGenAuto = true;
  ASSERT_TRUE(f.VerificationPourGenerationAutomatique()) << f.FMessageVerification;
  f.AttenteEcritureSurTraitement();
  ASSERT_TRUE(f.FORIGenRetour);
  f.MajBoutonsEcriturePlafondVA();
  EXPECT_EQ(LignesRequete("SELECT L.LE_DEB_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE "
                          "E.ECR_REF = 'ORI_PLVA' AND L.LE_DEB_PIV <> 0"),
            std::vector<std::string>{"2450"});
  ASSERT_TRUE(f.XPBitBtnSuppEcr->isEnabled());
  Reponses->Reponse = mrYes;
  QTest::mouseClick(f.XPBitBtnSuppEcr, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Confirmez-vous la suppression de l'écriture comptable du plafonnement VA ?");
  EXPECT_FALSE(f.XPBitBtnSuppEcr->isEnabled());
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_PLVA'"), std::vector<std::string>{"0"});

  // The 1327-CET of 2024 on the layouts of 2025 (eight pages): the cap figures loaded; asked again, the stored data
  // found: Yes previews them without reloading. Layouts older than the year after the one shown: the question, and
  // No does nothing.
  Page(2025, "1327CET1", {"VALEUR;#_MT_CVAE", "VALEUR;#_CADRE_D", "VALEUR;#_COTMINI"});
  for (const char* page : {"1327CET2", "1327CET3", "1327CET4", "1327CET5", "1327CET6", "1327CET7", "1327CET8"}) Page(2025, page, {});
  f.FrameEnter();
  EXPECT_EQ(f.MillesimeLiasse1327, 2025);
  std::vector<std::string> noms;
  f.MontrerApercu1327 = [&](TPrevisualisation& P) { noms = P.NomEtats(); };
  Reponses->Reponse = mrYes;
  Reponses->Messages.clear();
  f.MenuItemCerfa1327CET->trigger();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(noms, (std::vector<std::string>{"1327CET1", "1327CET2", "1327CET5", "1327CET7", "1327CET3", "1327CET4", "1327CET6", "1327CET8"}));
  EXPECT_EQ(LignesRev("SELECT CFE_VALEUR FROM CFE_1327 WHERE CFE_CODE = 'KEL2024_MT_CVAE'"), std::vector<std::string>{"100000"});
  EXPECT_EQ(LignesRev("SELECT CFE_VALEUR FROM CFE_1327 WHERE CFE_CODE = 'KEL2024_CADRE_D'"), std::vector<std::string>{"6080000"});
  Rev("UPDATE CFE_1327 SET CFE_VALEUR = 1 WHERE CFE_CODE = 'KEL2024_MT_CVAE'");
  noms.clear();
  f.MenuItemCerfa1327CET->trigger();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), QuestionDonnees1327("1327-CET"));
  EXPECT_EQ(noms.size(), 8u);
  EXPECT_EQ(LignesRev("SELECT CFE_VALEUR FROM CFE_1327 WHERE CFE_CODE = 'KEL2024_MT_CVAE'"), std::vector<std::string>{"1"});  // kept
  f.MillesimeLiasse1327 = 2024;
  Reponses->Reponse = mrNo;
  noms.clear();
  f.MenuItemCerfa1327CET->trigger();
  EXPECT_EQ(Reponses->Messages.back(), QuestionMillesime1327("1327-CET", "2024"));
  EXPECT_TRUE(noms.empty());
  Reponses->Reponse = mrYes;

  // The credit account empty: the interactive run stops on its warning.
  Rev("UPDATE CET_PLAF_VA SET CPV_CPT_CRE_N = NULL");
  Cab("UPDATE CET_PARAM SET CET_PARAM_IMPOT_TP = NULL");
  f.FGenAuto = false;
  f.FrameEnter();
  EXPECT_EQ(f.EditChoixCompteCredit->text().toStdString(), "");
  f.MenuItemCreation->trigger();
  EXPECT_EQ(Reponses->Messages.back(), "Le compte à imputer n'est pas renseigné !");

  // The CFE per establishment of 2024: the assessments of N, their total; typed, the cap follows.
  f.MontrerEtablissements = [&](TFormCET_PlafonVAEtab& G, int Masque, const std::string& Titre) {
    EXPECT_EQ(Masque, 3);
    G.Preparer(CFEva, Masque, Titre);
    EXPECT_TRUE(G.ColonneVisible(4));
    EXPECT_FALSE(G.ColonneVisible(3));
    EXPECT_EQ(G.LabelSommeRoles->text().toStdString(), "Avis 2024");
    EXPECT_EQ(G.LabelMontantSommeRoles->text().toStdString(), "5 000,00");
    G.Poster(G.DBGrid->rowCount() - 1, 4, "6000");
    EXPECT_EQ(G.LabelMontantSommeRoles->text().toStdString(), "6 000,00");
  };
  QTest::mouseClick(f.XPBitBtnSaisieCFE, Qt::LeftButton);
  EXPECT_EQ(f.LabelMonnaieCFE->text().toStdString(), "6 000,00");
}

// An exercise 01/07/2023-30/06/2024 revised at its end: two tabs, 2023 then 2024 selected; the first hides the months
// and its part is the relief; the print puts both years, then the justifications on a page of their own, also as an
// integrated print; an empty table prints nothing.
TEST_P(FrameCVAE, PlafondVADeuxAnneesEtImpression) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 7, 2023), D(30, 6, 2024));
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(30, 6, 2024));
  p.Post();
  Rev("DELETE FROM CET_PLAF_VA");
  Rev("INSERT INTO CET_PLAF_VA (CPV_PRORATA_N, CPV_PRORATA_N_1, CPV_VA_PRO_N, CPV_VA_PRO_N_1, CPV_REDUC_CFE_N_1, CPV_REDUC_CVAE_N) "
      "VALUES (6, 0, 12, 12, 'A\t10', 'B\t20')");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_PVA_ROLE_N, CET_PVA_ROLE_N_1) VALUES ('A1', 1000, 800)");
  TFrameCETPlafondVA f;
  f.FrameEnter();
  ASSERT_EQ(f.TabControlPlafondVA->count(), 2);
  EXPECT_EQ(f.TabControlPlafondVA->currentIndex(), 1);
  EXPECT_EQ(f.LabelDegrevement->text().toStdString(), "Provision 2024 du 01/01/2024 au 30/06/2024");
  f.TabControlPlafondVA->setCurrentIndex(0);
  EXPECT_EQ(f.AnneeSelect, "2023");
  EXPECT_TRUE(f.EditNbMois->isHidden());
  EXPECT_EQ(f.LabelDegrevement->text().toStdString(), "Dégrèvement 2023");
  EXPECT_EQ(f.PartExercice(), f.Degrevement());
  EXPECT_EQ(f.Degrevement(), C(790));  // 800 less the reduction of 10

  TFormCET_EditionPlafonVA e;
  ASSERT_TRUE(e.Preparer());
  EXPECT_EQ(e.NbreOnglet, TPV_LesDeux);
  const std::string pdf = (std::filesystem::temp_directory_path() / ("epva" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::vector<std::string> pages = test::PagesPDF(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("au titre de 2023"), std::string::npos);
  EXPECT_NE(pages[0].find("au titre de 2024"), std::string::npos);
  EXPECT_EQ(pages[0].find("Justificatif"), std::string::npos);
  EXPECT_NE(pages[1].find("Justificatif réduction CFE 2023"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Justificatif réduction CVAE 2024"), std::string::npos) << pages[1];
  // The closing rule under the last justification line only ("B", after "A" of the other list), read from the
  // PDF's pixels: the rows dark over half the page's width, in runs, and where the word "B" prints.
  {
    const auto& r = e.Rangees();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back().Libelle, "B");
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const auto& L) { return L.DernierJustif; }), 1);
    const auto traits = [&](int Page) {
      const std::string image = pdf + "-" + std::to_string(Page);
      std::vector<int> runs;
      if (std::system(("pdftoppm -r 144 -gray -f " + std::to_string(Page) + " -l " + std::to_string(Page) + " -singlefile '" + pdf +
                       "' '" + image + "'")
                          .c_str()) != 0)
        return runs;
      const QImage img(QString::fromStdString(image + ".pgm"));
      std::filesystem::remove(image + ".pgm");
      bool avant = false;
      for (int y = 0; y < img.height(); ++y) {
        int sombres = 0;
        for (int x = 0; x < img.width(); ++x) sombres += qGray(img.pixel(x, y)) < 230 ? 1 : 0;
        const bool trait = sombres > img.width() / 2;
        if (trait && !avant) runs.push_back(y);
        avant = trait;
      }
      return runs;
    };
    EXPECT_TRUE(traits(1).empty());
    const std::vector<int> runs = traits(2);
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
    const auto b = std::find_if(mots.begin(), mots.end(), [](const test::TMotPDF& M) { return M.Page == 2 && M.Texte == "B"; });
    ASSERT_NE(b, mots.end());
    // In points (the image at 144 dpi): just under the word.
    EXPECT_GT(runs[0] / 2.0, b->Y1 - 1);
    EXPECT_LT(runs[0] / 2.0, b->Y1 + 10);
  }
  std::filesystem::remove(pdf);
  // The same print in the combined prints, found by its class name.
  EnregistrerEditionsCET();
  std::unique_ptr<TIntegrationQR> i = CreerClasseIntegrationQR("TIQRCETPlafonVA");
  ASSERT_NE(i, nullptr);
  i->Preparer();
  i->Executer();
  EXPECT_EQ(i->NbPagesEdition(), 2);
  i->Liberer();

  Rev("DELETE FROM CET_PLAF_VA");
  Reponses->Messages.clear();
  EXPECT_FALSE(e.LancerEdition(diNeant));
  EXPECT_FALSE(e.LancerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer."});
}

// The relief tab of the host window on 2024: bases 100,000 then 80,000 on an assessment of 5,000 give 1,000; the
// month edit drops letters and 6 months give 500; a debit account chosen is stored; the print over 7 months shows
// 583.3333, also as an integrated print; the unattended run books 500 on it, which the frame deletes; an empty table
// prints nothing.
// The relief and value-added cap frames' account edits take no typed character and their months edits digits only;
// Escape in either still closes the host window.
TEST_P(FrameCVAE, DegrevementActiviteEchapFermeLHote) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CET_REDUC_ACT");
  for (int champ = 0; champ < 4; ++champ) {
    TFormCET w;
    w.show();
    QApplication::processEvents();
    w.TabControlCFE->setCurrentIndex(champ < 2 ? 2 : 3);
    TFrameCETDegrevAct& f = *w.FrameDegrevAct;
    TFrameCETPlafondVA& p = *w.FrameCET_PlafondVA;
    QLineEdit* const champs[] = {f.EditCompteCredit[1], f.EditNbMois[1], p.EditChoixCompteCredit, p.EditNbMois};
    QLineEdit* e = champs[champ];
    const std::string avant = e->text().toStdString();
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A);
    EXPECT_EQ(e->text().toStdString(), avant) << champ;
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible()) << champ;
  }
}

// The month count typed, then the up-down clicked: the count goes on from the one typed, stored and computed.
TEST_P(FrameCVAE, DegrevementActiviteMoisTapesPuisFleche) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CET_REDUC_ACT");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_DRA_N, CET_DRA_N1, CET_DRA_AVIS_N) VALUES ('A1', 'Dépôt', 100000, 80000, 5000)");
  TFormCET w;
  w.show();
  QApplication::processEvents();
  w.TabControlCFE->setCurrentIndex(2);
  TFrameCETDegrevAct& f = *w.FrameDegrevAct;
  Saisir(f.EditNbMois[1], "6");
  ASSERT_EQ(f.LabelPartExercice[1]->text().toStdString(), "500,00");
  f.UpDownNbMois[1]->stepUp();
  EXPECT_EQ(f.EditNbMois[1]->text().toStdString(), "7");
  EXPECT_EQ(LignesRev("SELECT CRA_PRORATA_N FROM CET_REDUC_ACT"), std::vector<std::string>{"7"});
  EXPECT_EQ(f.LabelPartExercice[1]->text().toStdString(), "583,33");
}

// The establishments grid's address column: the reserve of the mode plus the grid's width beyond 770, kept on a
// resize.
TEST_P(FrameCVAE, GrilleEtablissementsLargeurAdresse) {
  ASSERT_TRUE(Ouvert());
  TFormCET_PlafonVAEtab g;
  g.resize(1000, 700);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  const struct {
    TCFE Mode;
    int Masque, Reserve;
  } cas[] = {{CFEva, 3, 310}, {CFEdra, 5, 125}, {CFEdt, 0, 215}, {CFEdraAvis, 0, 125}, {CFEdraAvis, 11, 215}};
  for (const auto& c : cas) {
    g.Preparer(c.Mode, c.Masque, "2024");
    EXPECT_EQ(g.DBGrid->columnWidth(1), c.Reserve + g.DBGrid->width() - 770) << c.Mode << " " << c.Masque;
  }
  g.resize(1100, 700);
  QApplication::processEvents();
  EXPECT_EQ(g.DBGrid->columnWidth(1), 215 + g.DBGrid->width() - 770);
}

// Enter on the establishments grid, nothing being edited, leaves the focus on the grid: it presses no button (the
// print stays closed).
TEST_P(FrameCVAE, GrilleEtablissementsEntreeSansEdition) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB) VALUES ('A1', 'Dépôt')");
  TFormCET_PlafonVAEtab g;
  int editions = 0;
  g.MontrerEdition = [&](TFormCET_EditionDegrevCFE_PlafVA&) { ++editions; };
  test::QuandModal([&](QWidget*) {
    g.DBGrid->setCurrentCell(0, 6);
    ASSERT_TRUE(test::DonnerFocus(g.DBGrid));
    QTest::keyClick(g.DBGrid, Qt::Key_Return);
    EXPECT_EQ(editions, 0);
    EXPECT_TRUE(g.DBGrid->hasFocus());
    EXPECT_TRUE(g.isVisible());
    g.close();
  });
  g.AfficherFeuille(CFEdra, 5, std::string());
  EXPECT_EQ(editions, 0);
}

// "&Visu. écr." shows the relief's entries of both references together, in one entry window.
TEST_P(FrameCVAE, DegrevementActiviteEcrituresVuesEnsemble) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CET_REDUC_ACT");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_DRA_N, CET_DRA_N1, CET_DRA_AVIS_N) VALUES ('A1', 'Dépôt', 100000, 80000, 5000)");
  TFormCET w;
  w.show();
  QApplication::processEvents();
  w.TabControlCFE->setCurrentIndex(2);
  TFrameCETDegrevAct& f = *w.FrameDegrevAct;
  Saisir(f.EditNbMois[1], "6");
  f.ChoisirCompteDansListe = [](const std::vector<std::string>&, std::string& Compte) {
    Compte = "44710000";
    return true;
  };
  QTest::mouseClick(f.XPBitBtnCompteDebit[1], Qt::LeftButton);
  f.FGenAuto = true;
  ASSERT_TRUE(f.VerificationPourGenerationAutomatique()) << f.FMessageVerification;
  f.AttenteEcritureSurTraitement();
  ASSERT_TRUE(f.FORIGenRetour) << f.FMessageVerification;
  f.FGenAuto = false;
  // An entry of the older form of the assistant beside it.
  const std::vector<std::string> dact = LignesRequete("SELECT ECR_CODE, JNL_CODE FROM ECRITURE WHERE ECR_REF = 'ORI_DACT'");
  ASSERT_EQ(dact.size(), 1u);
  const std::string jnl = dact[0].substr(dact[0].find('|') + 1);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (" +
                                         std::to_string(std::stoi(dact[0]) + 100) + ", 'ORI_CFE_DRA', 2024, 12, '" + jnl + "')");
  f.ActualiserBoutons();
  std::vector<std::vector<int32_t>> vues;
  int seules = 0;
  DefinirVisualiserEcrituresORI([&](const std::vector<int32_t>& Codes) { vues.push_back(Codes); });
  DefinirVisualiserEcritureORI([&](int32_t) { ++seules; });
  QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
  DefinirVisualiserEcrituresORI(nullptr);
  DefinirVisualiserEcritureORI(nullptr);
  EXPECT_EQ(seules, 0);
  ASSERT_EQ(vues.size(), 1u);
  EXPECT_EQ(vues[0].size(), 2u);
}

// "Créer les écritures..." of the value-added cap refused on an empty account: its warning, then the focus on the
// chooser of that account, and nothing booked.
TEST_P(FrameCVAE, PlafondVARefusFocusSurLeChoixDuCompte) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_CVAE SET CVAE_CA_N1 = 7600000, CVAE_VA_N1 = 7000000, CVAE_COTIS_TOT_N1 = 100000");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_PVA_ROLE_N) VALUES ('A1', 'Dépôt', 5000)");
  Cab("UPDATE CET_PARAM SET CET_TAUX_PLAF_DEPUIS_2024 = 1.5, CET_PARAM_PROD_RECEV = NULL");
  TFormCET w;
  w.show();
  ASSERT_TRUE(test::AttendreFenetreActive(&w));
  w.TabControlCFE->setCurrentIndex(3);
  TFrameCETPlafondVA& f = *w.FrameCET_PlafondVA;
  ASSERT_EQ(f.EditChoixCompteDebit->text().toStdString(), "");
  ASSERT_FALSE(f.EditChoixCompteCredit->text().isEmpty());
  Reponses->Messages.clear();
  f.MenuItemCreation->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le compte à imputer sur N n'est pas renseigné !"});
  EXPECT_TRUE(test::AttendreFocus(f.XPBitBtnChoixCompteDebit));
  Rev("UPDATE CET_PLAF_VA SET CPV_CPT_CRE_N = NULL");
  Cab("UPDATE CET_PARAM SET CET_PARAM_IMPOT_TP = NULL");
  f.FrameEnter();
  ASSERT_EQ(f.EditChoixCompteCredit->text().toStdString(), "");
  Reponses->Messages.clear();
  f.MenuItemCreation->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le compte à imputer n'est pas renseigné !"});
  EXPECT_TRUE(test::AttendreFocus(f.XPBitBtnChoixCompteCredit));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_PLVA'"), std::vector<std::string>{"0"});
}

// "&Visu. écr." of the value-added cap shows its entries and those of the former reference together, in one viewer.
TEST_P(FrameCVAE, PlafondVAEcrituresVuesEnsemble) {
  ASSERT_TRUE(Ouvert());
  for (const auto& [code, ref] : {std::pair{9301, "ORI_PLVA"}, std::pair{9302, "ORI_CFE_PVA"}})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ECRITURE (ECR_CODE, ECR_REF, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (%d, '%s', "
                                              "2024, 12, 'OD')",
                                              code, ref));
  TFormCET w;
  w.show();
  QApplication::processEvents();
  w.TabControlCFE->setCurrentIndex(3);
  TFrameCETPlafondVA& f = *w.FrameCET_PlafondVA;
  ASSERT_TRUE(f.XPBitBtnVisuEcr->isEnabled());
  std::vector<std::vector<int32_t>> vues;
  int seules = 0;
  DefinirVisualiserEcrituresORI([&](const std::vector<int32_t>& Codes) { vues.push_back(Codes); });
  DefinirVisualiserEcritureORI([&](int32_t) { ++seules; });
  QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
  DefinirVisualiserEcrituresORI(nullptr);
  DefinirVisualiserEcritureORI(nullptr);
  EXPECT_EQ(seules, 0);
  ASSERT_EQ(vues.size(), 1u);
  std::vector<int32_t> codes = vues[0];
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<int32_t>{9301, 9302}));
}

// The establishments grid marks the current row by its text columns in the highlight colours, whatever column is
// current; the amounts keep the window's colour (no cell is painted selected); the row left gets its colours back.
TEST_P(FrameCVAE, GrilleEtablissementsLigneCourante) {
  ASSERT_TRUE(Ouvert());
  for (const char* e : {"('A1', 'Dépôt')", "('A2', 'Atelier')"})
    Rev(std::string("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB) VALUES ") + e);
  TFormCET_PlafonVAEtab g;
  g.Preparer(CFEdra, 5, std::string());
  g.show();
  const int n = g.DBGrid->rowCount();
  ASSERT_GE(n, 2);
  const QColor surligne = g.DBGrid->palette().color(QPalette::Highlight);
  g.DBGrid->setCurrentCell(n - 1, 6);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g.DBGrid->item(n - 1, c)->background().color(), surligne) << c;
  EXPECT_NE(g.DBGrid->item(n - 1, 6)->background().color(), surligne);
  EXPECT_TRUE(g.DBGrid->selectedItems().isEmpty());
  ASSERT_TRUE(test::DonnerFocus(g.DBGrid));
  QTest::keyClick(g.DBGrid, Qt::Key_Up);
  EXPECT_EQ(g.DBGrid->currentRow(), n - 2);
  EXPECT_EQ(g.DBGrid->item(n - 2, 0)->background().color(), surligne);
  EXPECT_EQ(g.DBGrid->item(n - 1, 0)->background().color(), QColor(255, 255, 210));
  EXPECT_NE(g.DBGrid->item(n - 1, 1)->background().color(), surligne);
}

TEST_P(FrameCVAE, FrameDegrevementActivite) {
  ASSERT_TRUE(Ouvert());
  Rev("DELETE FROM CET_REDUC_ACT");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_DRA_N, CET_DRA_N1, CET_DRA_AVIS_N) VALUES ('A1', 'Dépôt', 100000, 80000, 5000)");
  TFormCET w;
  w.show();
  QApplication::processEvents();
  w.TabControlCFE->setCurrentIndex(2);
  ASSERT_EQ(w.FrameAttachee(), w.FrameDegrevAct.get());
  TFrameCETDegrevAct& f = *w.FrameDegrevAct;
  EXPECT_TRUE(f.GroupBox[0]->isHidden());
  ASSERT_NE(f.findChild<QLabel*>("LabelVariations"), nullptr);
  EXPECT_EQ(f.findChild<QLabel*>("LabelVariations")->text().toStdString(), "Variations");
  EXPECT_EQ(f.GroupBox[1]->title().toStdString(), "Dégrèvement 2024");
  EXPECT_EQ(f.LabelMontant[1]->text().toStdString(), "1 000,00");
  EXPECT_EQ(f.LabelFormule[1]->text().toStdString(),
            "Montant du dégrèvement au titre de 2024 : 5 000,00 - (5 000,00 * 80 000,00 / 100 000,00) = 1 000,00");
  EXPECT_EQ(f.LabelPartExercice[1]->text().toStdString(), "0,00");  // no months yet
  EXPECT_EQ(f.EditCompteCredit[1]->text().toStdString(), "63540000");
  Saisir(f.EditNbMois[1], "6x");
  EXPECT_EQ(f.EditNbMois[1]->text().toStdString(), "6");
  EXPECT_EQ(LignesRev("SELECT CRA_PRORATA_N, CRA_PRORATA_N_1 FROM CET_REDUC_ACT"), std::vector<std::string>{"6|0"});
  EXPECT_EQ(f.LabelPartExercice[1]->text().toStdString(), "500,00");
  std::vector<std::string> racines;
  f.ChoisirCompteDansListe = [&](const std::vector<std::string>& R, std::string& Compte) {
    racines = R;
    Compte = "44710000";
    return true;
  };
  Cab("UPDATE CET_PARAM SET CET_PARAM_AUTRE_IMPOT_ASSIMIL = '447'");
  QTest::mouseClick(f.XPBitBtnCompteDebit[1], Qt::LeftButton);
  EXPECT_EQ(f.EditCompteDebit[1]->text().toStdString(), "44710000");
  EXPECT_EQ(LignesRev("SELECT CRA_CPT_DEB_N FROM CET_REDUC_ACT"), std::vector<std::string>{"44710000"});
  EXPECT_EQ(racines, std::vector<std::string>{"447"});  // the debit roots set: only the other taxes' one

  // The print over 7 months: the share to four decimals, the accounts set.
  Saisir(f.EditNbMois[1], "7");
  EXPECT_EQ(f.LabelPartExercice[1]->text().toStdString(), "583,33");
  std::string texte;
  f.MontrerEdition = [&](TFormCET_EditionDegrevAct& E) {
    EXPECT_TRUE(E.LancerEdition(diNeant));
    ASSERT_TRUE(E.Preparer());
    texte = TexteRapport(E.Rapport());
  };
  QTest::mouseClick(f.XPBitBtnEdition, Qt::LeftButton);
  for (const char* t : {"Edition du dégrèvement de CFE pour réduction d'activité", "Année d'imposition 2023 2024 2025",
                        "Variation entre 2024 et 2025 -20 000,00", "Montant du dégrèvement au titre de 2024 5 000,00 - (5 000,00 * 80 000,00 / 100 000,00) = 1 000,00",
                        "Dégrèvement 2024 Montant 1 000,00 Proratisé sur 7 / 12 mois Part exercice 583,3333",
                        "Cpt. à imputer débit 44710000 Cpt. à imputer crédit 63540000"})
    EXPECT_NE(texte.find(t), std::string::npos) << t << "\n" << texte;
  EXPECT_EQ(texte.find("Variation entre 2023"), std::string::npos);  // no N-1 in a one-year exercise
  EnregistrerEditionsCET();
  std::unique_ptr<TIntegrationQR> i = CreerClasseIntegrationQR("TIQRCETDegrevAct");
  ASSERT_NE(i, nullptr);
  i->Preparer();
  i->Executer();
  EXPECT_EQ(i->NbPagesEdition(), 1);
  i->Liberer();
  Saisir(f.EditNbMois[1], "6");

  f.FGenAuto = true;
  ASSERT_TRUE(f.VerificationPourGenerationAutomatique()) << f.FMessageVerification;
  f.AttenteEcritureSurTraitement();
  ASSERT_TRUE(f.FORIGenRetour) << f.FMessageVerification;
  f.ActualiserBoutons();
  EXPECT_EQ(LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                          "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = 'ORI_DACT' AND E.ECR_ANNEE = 2024 ORDER BY L.LE_CODE"),
            (std::vector<std::string>{"44710000|500|0", "63540000|0|500"}));
  ASSERT_TRUE(f.XPBitBtnSupprEcr->isEnabled());
  Reponses->Reponse = mrYes;
  QTest::mouseClick(f.XPBitBtnSupprEcr, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Confirmez-vous la suppression de l'écriture comptable du dégrèvement d'activité ?");
  EXPECT_FALSE(f.XPBitBtnSupprEcr->isEnabled());

  // The bases' grid from the frame: mask 5 for a calendar exercise, "Base 2024" and "Base 2025", the first total
  // hidden; "1234.5a" typed enters 1234,5; the other empty amounts of the row posted become 0; the relief follows.
  f.MontrerEtablissements = [&](TFormCET_PlafonVAEtab& G, int Mode, int Masque) {
    EXPECT_EQ(Mode, CFEdra);
    EXPECT_EQ(Masque, 5);
    G.Preparer(CFEdra, Masque, std::string());
    EXPECT_EQ(G.windowTitle().toStdString(), "Dégrèvement de CFE pour réduction d'activité - Base imposition");
    EXPECT_FALSE(G.ColonneVisible(5));
    EXPECT_TRUE(G.ColonneVisible(6));
    EXPECT_FALSE(G.ColonneVisible(8));
    EXPECT_EQ(G.DBGrid->horizontalHeaderItem(6)->text().toStdString(), "Base 2024");
    EXPECT_EQ(G.DBGrid->horizontalHeaderItem(7)->text().toStdString(), "Base 2025");
    EXPECT_TRUE(G.LabelTotal[0]->isHidden());
    EXPECT_EQ(G.LabelMontantTotal[1]->text().toStdString(), "100 000,00");
    G.show();
    const int ligne = G.DBGrid->rowCount() - 1;  // A1 after "#DOS"
    G.DBGrid->setCurrentCell(ligne, 6);
    G.DBGrid->editItem(G.DBGrid->item(ligne, 6));
    auto* edit = G.DBGrid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "1234.5a");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(G.LabelMontantTotal[1]->text().toStdString(), "1 234,50");
    QTest::keyClick(G.DBGrid, Qt::Key_Insert);
    EXPECT_EQ(G.DBGrid->rowCount(), ligne + 1);
    // Its print: the columns kept by the mask, "#DOS" under the dossier's code, the totals.
    std::vector<std::vector<std::string>> rangees;
    G.MontrerEdition = [&](TFormCET_EditionDegrevCFE_PlafVA& E) {
      EXPECT_TRUE(E.LancerEdition(diNeant, CFEdra, 5, std::string()));
      EXPECT_NE(TexteRapport(E.Rapport()).find("Dégrèvement de CFE pour réduction d'activité"), std::string::npos);
      DatePiedSelonReglage(E.Rapport(), TexteRapport);
      rangees = E.Rangees;
    };
    QTest::mouseClick(G.XPBitBtnEdition, Qt::LeftButton);
    ASSERT_EQ(rangees.size(), 4u);
    EXPECT_EQ(rangees[0], (std::vector<std::string>{"Etablissment", "Adresse", "Commune", "Base 2024", "Base 2025"}));
    EXPECT_EQ(rangees[1][0].rfind(CodeDossierEnCours(), 0), 0u) << rangees[1][0];
    EXPECT_EQ(rangees[2][0], "A1 - Dépôt");
    EXPECT_EQ(rangees[3], (std::vector<std::string>{"Totaux ", "", "", "1 234,50", "80 000,00"}));
  };
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB) VALUES ('#DOS', 'Siège')");
  QTest::mouseClick(f.XPBitBtnN[1], Qt::LeftButton);
  EXPECT_EQ(LignesRev("SELECT CET_DRA_N, CET_DRA_N1, CET_DT_CFE2010 FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = 'A1'"),
            std::vector<std::string>{"1234,5|80000|0"});
  EXPECT_EQ(f.LabelBase[1]->text().toStdString(), "1 234,50");
  EXPECT_EQ(f.LabelResultat[1]->text().toStdString(), "La variation (2024 - 2025) est positive, il n'y a pas de dégrèvement à calculer.");

  // An empty table: no print, its message.
  Rev("DELETE FROM CET_REDUC_ACT");
  TFormCET_EditionDegrevAct e;
  EXPECT_FALSE(e.LancerEdition(diNeant));
  EXPECT_FALSE(e.LancerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucune donnée à imprimer.");
}

// "Récapitulatif CFE" of the CFE frame: the selection window without range ("" to "ZZZZZZZZZZ"), the page option only
// for the detailed print; the range "A" to "A" over "A", "AB" and "B" prints "A" alone, without total; the detailed
// print of all, one a page: the main establishment under the dossier's code, then the total on a page of its own.
TEST_P(FrameCVAE, EditionsDesEtablissements) {
  ASSERT_TRUE(Ouvert());
  TFrameCETCFE f;
  f.FrameEnter();  // the main establishment "#DOS"
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N) VALUES "
      "('A', 'Alpha', 'LYON', 1200, 12), ('AB', 'Alpha B', 'LYON', 600, 6), ('B', 'Beta', 'NICE', 0, 12)");
  std::vector<TRangeeEtabCFE> recap;
  std::vector<std::string> pages;
  f.MontrerSelection = [&](TFormCetSelectEtabEdition& S) {
    S.Preparer(false, std::string());
    EXPECT_EQ(S.EditDebut->text().toStdString(), "");
    EXPECT_EQ(S.EditFin->text().toStdString(), "ZZZZZZZZZZ");
    EXPECT_TRUE(S.CheckBoxParPage->isHidden());
    S.MontrerRecap = [&](TFormCET_EditionEtab& E, const std::string& D, const std::string& F) {
      EXPECT_TRUE(E.LancerEdition(diNeant, D, F));
      DatePiedSelonReglage(E.Rapport(), TexteRapport);
      recap = E.Rangees();
    };
    // "..." of the start: the main establishment chosen shows the dossier's code.
    S.ChoisirEtablissement = [](std::string& Code) {
      Code = "#DOS";
      return true;
    };
    QTest::mouseClick(S.BitBtnChercheDeb, Qt::LeftButton);
    EXPECT_EQ(S.EditDebut->text().toStdString(), CodeDossierEnCours());
    S.EditDebut->setText("A");
    S.EditFin->setText("A");
    QTest::mouseClick(S.BitBtnApercu, Qt::LeftButton);
    S.CheckBoxDetaillee->setChecked(true);
    EXPECT_FALSE(S.CheckBoxParPage->isHidden());
    S.CheckBoxParPage->setChecked(true);
    S.EditDebut->clear();
    S.EditFin->setText("ZZZZZZZZZZ");
    S.MontrerDetail = [&](TFormCET_EditionDetailEtab& E, bool P, const std::string& D, const std::string& F) {
      EXPECT_TRUE(P);
      EXPECT_TRUE(E.LancerEdition(diNeant, P, D, F));
      const std::string pdf = (std::filesystem::temp_directory_path() / ("etab" + std::to_string(getpid()) + ".pdf")).string();
      ExporterQuickRepPDF(E.Rapport(), pdf);
      pages = test::PagesPDF(pdf);
      std::filesystem::remove(pdf);
    };
    QTest::mouseClick(S.BitBtnApercu, Qt::LeftButton);
  };
  f.MenuItemRecapCFE->trigger();
  ASSERT_EQ(recap.size(), 1u);  // "A" alone, the column titles standing in the page header
  EXPECT_EQ(recap[0].Cellules[0], "A");
  EXPECT_EQ(recap[0].Cellules[3], "1 200,00");
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[0].find("Etablissement n° " + CodeDossierEnCours()), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Etablissement n° A - Alpha"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Part exercice"), std::string::npos);
  EXPECT_NE(pages[1].find("1 200,0000"), std::string::npos) << pages[1];
  EXPECT_NE(pages[4].find("Total de tous les établissements"), std::string::npos) << pages[4];
  EnregistrerEditionsCET();
  for (const char* c : {"TIQRCETEtab", "TIQRCETDetailEtab"}) {
    std::unique_ptr<TIntegrationQR> i = CreerClasseIntegrationQR(c);
    ASSERT_NE(i, nullptr) << c;
    i->Preparer();
    i->Executer();
    EXPECT_GE(i->NbPagesEdition(), 1) << c;
    i->Liberer();
  }
}

// The summary of 70 establishments runs over two pages, each headed by the column titles; the detailed print of a
// calendar exercise revised at its end prints no N-1 period, where one revised in the next year prints it.
TEST_P(FrameCVAE, EditionsDesEtablissementsEntetesEtPeriodeN_1) {
  ASSERT_TRUE(Ouvert());
  Exercice(D(1, 1, 2024), D(31, 12, 2024));
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
  p.FieldByName("PAR_DEB_EX1").SetAsDateTime(D(1, 1, 2023));
  p.FieldByName("PAR_FIN_EX1").SetAsDateTime(D(31, 12, 2023));
  p.Post();
  for (int i = 0; i < 70; ++i)
    Rev(Format("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N) VALUES "
               "('E%02d', 'Etab %02d', 'LYON', 1200, 12)", i, i));
  const auto pdf = [](TQuickRep& R) {
    const std::string f = (std::filesystem::temp_directory_path() / ("etabs" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(R, f);
    std::vector<std::string> pages = test::PagesPDF(f);
    std::filesystem::remove(f);
    return pages;
  };
  TFormCET_EditionEtab recap;
  ASSERT_TRUE(recap.LancerEdition(diNeant, "", ""));
  const std::vector<std::string> pages = pdf(recap.Rapport());
  ASSERT_GE(pages.size(), 2u);
  for (const std::string& page : pages)
    for (const char* titre : {"Etablissement n°", "Dénomination", "Commune", "Charge à payer", "Charge const. d'avance"})
      EXPECT_NE(page.find(titre), std::string::npos) << titre << "\n" << page;

  for (const auto& [revision, n_1] : std::vector<std::pair<TDateTime, bool>>{{D(31, 12, 2024), false}, {D(31, 3, 2025), true}}) {
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(revision);
    p.Post();
    TFormCET_EditionDetailEtab detail;
    ASSERT_TRUE(detail.LancerEdition(diNeant, false, "E00", "E00"));
    const std::vector<std::string> d = pdf(detail.Rapport());
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].find("01/01/2023 au 31/12/2023") != std::string::npos, n_1) << d[0];
  }
}

// The selection window refuses a range whose start comes after its end, for the preview and for the print; a
// valid range printed from "&Imprimer..." prints the chosen print of that range, then the window closes.
TEST_P(FrameCVAE, SelectionDesEtablissementsBornesEtImpression) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N) VALUES "
      "('A', 'Alpha', 'LYON', 1200, 12), ('B', 'Beta', 'NICE', 0, 12)");
  const auto installee = TBoutonImprimer::ImprimanteInstallee;
  const auto dialogue = TBoutonImprimer::DialogueImpression;
  const auto imprimer = TBoutonImprimer::ImprimerRapport;
  std::vector<std::string> imprimes;
  TBoutonImprimer::ImprimanteInstallee = [] { return true; };
  TBoutonImprimer::DialogueImpression = [](QWidget*, QPrinter&) { return true; };
  TBoutonImprimer::ImprimerRapport = [&imprimes](TQuickRep& R, QPrinter&, int, int) { imprimes.push_back(TexteRapport(R)); };
  TFormCetSelectEtabEdition s;
  bool apercu = false, ouverte = false;
  test::QuandModal([&](QWidget*) {
    s.MontrerRecap = [&apercu](TFormCET_EditionEtab&, const std::string&, const std::string&) { apercu = true; };
    EXPECT_EQ(s.BitBtnApercu->text().toStdString(), "&Aperçu...");
    EXPECT_EQ(s.BoutonImprimer->text().toStdString().rfind("&Imprimer", 0), 0u);  // the styled button may drop its "..."
    s.EditDebut->setText("B");
    s.EditFin->setText("A");
    QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
    EXPECT_FALSE(apercu);
    EXPECT_EQ(Reponses->Messages.back(), "L'établissement de début est supérieur à l'établissement de fin !");
    Reponses->Messages.clear();
    s.BoutonImprimer->Click();
    EXPECT_TRUE(imprimes.empty());
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"L'établissement de début est supérieur à l'établissement de fin !"});
    ouverte = s.isVisible();
    s.EditDebut->setText("B");
    s.EditFin->setText("B");
    s.BoutonImprimer->Click();
    if (s.isVisible()) QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
  });
  s.AfficherFeuille(false, std::string());
  TBoutonImprimer::ImprimanteInstallee = installee;
  TBoutonImprimer::DialogueImpression = dialogue;
  TBoutonImprimer::ImprimerRapport = imprimer;
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(s.result(), mrOk);
  ASSERT_EQ(imprimes.size(), 1u);
  EXPECT_NE(imprimes[0].find("Beta"), std::string::npos) << imprimes[0];
  EXPECT_EQ(imprimes[0].find("Alpha"), std::string::npos) << imprimes[0];
}

// "&Récup paie" of the CFE frame, shown when the exercise has a payroll base: a date that is no date is refused and
// the window stays; "Ecraser" answered No updates: the main establishment kept, the payroll one added.
TEST_P(FrameCVAE, RecuperationDesEtablissementsDeLaPaie) {
  ASSERT_TRUE(Ouvert());
  // The payroll folder of the case, given back whatever happens.
  struct TRepPaie {
    std::string Avant = ParametrageCommun().RepPaie;
    ~TRepPaie() { ParametrageCommun().RepPaie = Avant; }
  } repPaie;
  ParametrageCommun().RepPaie = Chemin("paie");
  const std::string fichier = RepDossierPaie(CodeCabinetEnCours(), CodeDossierPaie()) + "/D_PAIE2024.MDB";
  std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
  std::filesystem::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), fichier, std::filesystem::copy_options::overwrite_existing);
  {
    TKELDataBase base;
    base.SetName("DB_TEST_PAIE");
    base.SetDatabaseName("DB_TEST_PAIE");
    base.SetNomFichierStruct("DB_D_PAIE.STRUCT");
    InitBDD(&base, fichier, false);
    KELBdd::ExecuterSQL(base, "CREATE TABLE ETABLISSEMENT (ETA_CODE TEXT(4), ETA_RS TEXT(50), ETA_NUM_VOIE TEXT(10), ETA_NAT_VOIE TEXT(10), "
                              "ETA_HAMEAU TEXT(50), ETA_CPLT TEXT(50), ETA_POSTAL TEXT(5), ETA_BUREAU TEXT(50), ETA_SIREN TEXT(9), "
                              "ETA_NIC TEXT(5), ETA_APE TEXT(5))");
    KELBdd::ExecuterSQL(base, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_RS, ETA_BUREAU) VALUES ('P1', 'Atelier', 'METZ')");
    base.Close();
  }
  TFrameCETCFE f;
  f.FrameEnter();
  EXPECT_FALSE(f.XPBitBtnRecupPaie->isHidden());
  EXPECT_TRUE(f.MenuItemRecupPaie->isVisible());
  EXPECT_TRUE(f.MenuItemDetailEtab->isVisible());
  Reponses->Reponse = mrNo;
  Reponses->Messages.clear();
  f.DemanderModeRecupPaie = [&](TFormCET_RecupPaie& M) {
    M.FormShow();
    EXPECT_EQ(M.MaskEditDate->text().toStdString(), "31/12/2024");
    EXPECT_TRUE(M.RadioMettreAJour->isChecked());
    M.MaskEditDate->setText("31/13/2024");
    M.BitBtnOkClick();
    EXPECT_EQ(Reponses->Messages.back(), "La date saisie est incorrecte !");
    EXPECT_NE(M.result(), mrOk);
    M.MaskEditDate->setText("30/06/2024");
    M.RadioEcraser->setChecked(true);
    M.BitBtnOkClick();
    EXPECT_EQ(Reponses->Messages.back(), "Vous allez effacer les établissements existants, êtes-vous sûr ?");
    EXPECT_FALSE(M.Ecraser);
    return M.result();
  };
  {
    TAttentesNotees attentes;
    QTest::mouseClick(f.XPBitBtnRecupPaie, Qt::LeftButton);
    EXPECT_EQ(attentes.Noms, std::vector<std::string>{"AttenteRecupPaie|Patientez|Traitement en cours..."});
  }
  ASSERT_EQ(f.DBGridCFE->rowCount(), 2);
  EXPECT_EQ(f.DBGridCFE->item(1, 1)->text().toStdString(), "Atelier");
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = '#DOS'"), std::vector<std::string>{"1"});
  // Again from the grid's menu entry "Récup Paie", on the rows already there: updated, nothing doubled.
  f.MenuItemRecupPaie->trigger();
  ASSERT_EQ(f.DBGridCFE->rowCount(), 2);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CET_ETABLISSEMENT"), std::vector<std::string>{"2"});
  // Without the payroll base of the exercise, neither the button nor the entry.
  std::filesystem::remove(fichier);
  f.GererBoutonCFE();
  EXPECT_TRUE(f.XPBitBtnRecupPaie->isHidden());
  EXPECT_FALSE(f.MenuItemRecupPaie->isVisible());
}

KEL_INSTANCIER_MAGASINS(FrameCVAE);


}  // namespace
}  // namespace kel

// The invoice-style frame keyed offscreen on a real dossier: the header zones typed with Enter build the third
// party line, Ctrl+A swaps it, the zones refuse what they must, and validation refuses or stores the entry.
#include <gtest/gtest.h>
#include "ui/U_GestionCouleurs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "data/memtable/MemTable.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/forms/qt/kelfact/F_SaisieKELFact.h"
#include "entries/windows/qt/DbGridSaisie.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_Roxa.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "entries/forms/FenetresSaisie.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/DataModuleBDDCommun.h"
#include "yearend/ori/AppelORI.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/admin/qt/F_AjoutTiersPan.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/EditListe.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include <QRadioButton>
#include <QLabel>
#include <QAction>
#include "ui/qt/EditMonnaie.h"

namespace kel {
namespace {

class SaisieKELFactQt : public TDossierGenerateur {
protected:
  SaisieKELFactQt() {
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445660\", "
        "\"445710\")");
    Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\"");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL(), Compta().TableTVA()});
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Gen = Generateur();
    DefinirErreursKELFact(*Gen, true);
    Cadre = std::make_unique<TFrameSaisieKELFact>(nullptr, *Gen);
    Cadre->CallBackAffichageSaisie = [this](int32_t n, bool) { Affichages.push_back(n); };
    Cadre->resize(900, 300);
    Cadre->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Cadre.get()) || true);
  }
  ~SaisieKELFactQt() override {
    Cadre.reset();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }

  // Each zone typed in tab order, each one left with Enter.
  void Taper(const std::vector<std::pair<QLineEdit*, const char*>>& Zones) {
    for (const auto& [zone, texte] : Zones) {
      zone->setFocus();
      QApplication::processEvents();
      zone->selectAll();
      QTest::keyClicks(zone, QString::fromUtf8(texte));
      QTest::keyClick(zone, Qt::Key_Return);
      QApplication::processEvents();
    }
  }
  // A base row on 607000 at code N applied from the VAT column, through the rules the grid uses.
  void LigneBase() {
    TLigneGrilleKELFact r;
    r.CPT_CODE = "607000";
    r.TVA_CODE = "N";
    r.LE_LIB = "Facture";
    TLigneGrilleKELFact cliche = r;
    cliche.TVA_CODE.clear();
    Cadre->Regles().ModifierEcriture(r, cliche, TColonneKELFact::ckCodeTVA, true);
  }
  void EnteteAchat(const char* TTC = "120") {
    Taper({{Cadre->EditListeJournal, "HA"}, {Cadre->EditCompteTTC, "F001"}, {Cadre->MaskEditDate, "15032024"},
           {Cadre->EditPiece, "P1"}, {Cadre->EditMonnaieTTC, TTC}});
    Cadre->EditLibelle->setFocus();
    QApplication::processEvents();
  }
  // A purchase of 100 at 20 % read from the document: the third party and piece read, dated 15/03/2024.
  static void LireAchat(TFactureJSon& f, const char* Compte, const char* Piece) {
    f.SetTypeDoc(1);
    f.SetNomCompte(Compte);
    f.Date().Text = "15/03/2024";
    f.Piece().Text = Piece;
    f.MontantTTC().Montant = Euros(120);
    f.LMontantHT(0).Montant = Euros(100);
    f.LMontantHT(0).Taux = Euros(20);
    f.LMontantTVA(0).Montant = Euros(20);
  }
  struct TVue {
    std::string Compte;
    Currency Debit, Credit;
    bool operator==(const TVue&) const = default;
  };
  friend void PrintTo(const TVue& v, std::ostream* o) {
    *o << v.Compte << " " << v.Debit.EnDouble() << "/" << v.Credit.EnDouble();
  }

  std::vector<TVue> Vues() const {
    std::vector<TVue> v;
    for (int32_t i = 0; i < Gen->GetNbLignes(); ++i)
      v.push_back({Gen->LLignes(i).CPT_CODE, Gen->LLignes(i).LE_DEB_ORG, Gen->LLignes(i).LE_CRE_ORG});
    return v;
  }
  std::unique_ptr<TGenererEcriture> Gen;
  std::unique_ptr<TFrameSaisieKELFact> Cadre;
  std::vector<std::string> Messages;
  std::vector<int32_t> Affichages;
};

TEST_F(SaisieKELFactQt, EnteteAuClavierPuisAvoir) {
  EnteteAchat();
  // A purchase without credit note: the supplier carries the total on the credit side, with its heading.
  ASSERT_EQ(Vues(), (std::vector<TVue>{{"F001", Currency(), Euros(120)}}));
  EXPECT_EQ(Gen->LLignes(0).LE_PIECE, "P1");
  EXPECT_EQ(Gen->LLignes(0).LE_JOUR, 15);
  EXPECT_EQ(Gen->LLignes(0).LE_LIB, "Fournisseur Un");
  EXPECT_EQ(Cadre->EditLibelle->text().toStdString(), "Fournisseur Un");
  EXPECT_EQ(Gen->GetEcriture().ECR_MOIS, 3);
  ASSERT_FALSE(Affichages.empty());
  EXPECT_EQ(Affichages.front(), 0);
  EXPECT_TRUE(Cadre->DbGridSaisie->isEnabled());
  for (QLabel* l : {Cadre->LabelControleJournal, Cadre->LabelControleDate, Cadre->LabelControleCompteTTC,
                    Cadre->LabelControleTTC, Cadre->LabelControlePiece})
    EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();

  // Ctrl+A swaps the line and ticks the box; the reloaded zones show it still ticked; again, back.
  QTest::keyClick(Cadre->EditLibelle, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"F001", Euros(120), Currency()}}));
  EXPECT_TRUE(Cadre->CheckBoxAvoir->isChecked());
  Cadre->MajAffichageEcriture();
  EXPECT_TRUE(Cadre->CheckBoxAvoir->isChecked());
  EXPECT_EQ(Cadre->EditMonnaieTTC->Montant(), Euros(120));
  QTest::keyClick(Cadre->EditLibelle, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"F001", Currency(), Euros(120)}}));
  EXPECT_FALSE(Cadre->CheckBoxAvoir->isChecked());

  // Ctrl+F2 works "Forcer montant" both ways.
  QTest::keyClick(Cadre->EditLibelle, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(Cadre->XPSpeedButtonForcerMT->isChecked());
  EXPECT_TRUE(Cadre->Regles().ForcerMontant);
  QTest::keyClick(Cadre->EditLibelle, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_FALSE(Cadre->Regles().ForcerMontant);

  // A new total goes on the third party's side; a label "*" recalls the account's heading, F7 the former one.
  Taper({{Cadre->EditMonnaieTTC, "150"}});
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"F001", Currency(), Euros(150)}}));
  Cadre->EditLibelle->setFocus();
  Cadre->EditLibelle->selectAll();
  QTest::keyClicks(Cadre->EditLibelle, "Facture @P");
  QTest::keyClick(Cadre->EditLibelle, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(Gen->LLignes(0).LE_LIB, "Facture P1");
  Cadre->EditLibelle->setFocus();
  QTest::keyClick(Cadre->EditLibelle, Qt::Key_F7);
  EXPECT_EQ(Gen->LLignes(0).LE_LIB, "Fournisseur Un");
}

// The grid keyed as the user does: an account, then the VAT code, each cell left with Enter; the base and its
// VAT line come from the balance and the rate. The frame's current account follows the zone entered.
// The entry form showing its invoice-style frame: leaving it with an entry begun there asks; No keeps the form and
// the entry, Yes takes what the frame stored of it out of the dossier.
TEST_F(SaisieKELFactQt, FormeQuitteeAvecLEcritureDuCadre) {
  InstallerCadreSaisieKELFact();
  auto reponses = std::make_shared<test::TOperateurReponses>(mrNo);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  const std::string question =
      "Une écriture est en cours de saisie, en quittant celle-ci sera annulée, êtes-vous sûr de vouloir quitter ?";
  {
    TFormSaisieEcr f;
    f.PreparerOuverture(-1, -1);
    f.show();
    ASSERT_TRUE(f.AfficherSaisieKELFact());
    auto* cadre = dynamic_cast<TFrameSaisieKELFact*>(&f.CadreSaisieKELFact()->Widget());
    ASSERT_NE(cadre, nullptr);
    Taper({{cadre->EditListeJournal, "HA"}, {cadre->EditCompteTTC, "F001"}, {cadre->MaskEditDate, "15032024"},
           {cadre->EditPiece, "P1"}, {cadre->EditMonnaieTTC, "120"}});
    ASSERT_GT(f.Saisie().GenererEcriture().GetNbLignes(), 0);
    ASSERT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE"), 1);
    reponses->Reponses = {mrNo};
    f.close();
    EXPECT_EQ(reponses->Messages, std::vector<std::string>{question});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE"), 1);
    reponses->Messages.clear();
    reponses->Reponses = {mrYes};
    f.close();
    EXPECT_EQ(reponses->Messages, std::vector<std::string>{question});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE"), 0);
    EXPECT_EQ(CompterLignes("SELECT LE_CODE FROM LIGNE_ECRITURE"), 0);
  }
  DefinirCadreSaisieKELFact(nullptr);
  DefinirAjoutTiersDocumentSaisie(nullptr);
  KelMessageDlg::DefinirDialogue(nullptr);
  KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
}

// The entry form with its frame, the messages answered Yes. An invoice validated in the frame stays stored whatever
// follows: a list correction, or leaving the form, which asks nothing then. The invoice begun next gives way to a
// correction (nothing of it stays stored); the entry corrected is shown by the frame when it has the invoice shape,
// else the standard panel comes back.
TEST_F(SaisieKELFactQt, CadreEtCorrectionDepuisLaListe) {
  InstallerCadreSaisieKELFact();
  const int32_t ordinaire = Achat(*Gen, 2024, 3, 16, "P9");  // line 0 on 607000: not of the invoice shape
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  const auto stockees = [](int32_t Code) {
    return CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", Code)) +
           CompterLignes(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", Code));
  };
  {
    TFormSaisieEcr f;
    f.PreparerOuverture(-1, -1);
    f.show();
    ASSERT_TRUE(f.AfficherSaisieKELFact());
    auto* cadre = dynamic_cast<TFrameSaisieKELFact*>(&f.CadreSaisieKELFact()->Widget());
    ASSERT_NE(cadre, nullptr);
    const auto entete = [&](const char* Piece) {
      Taper({{cadre->EditListeJournal, "HA"}, {cadre->EditCompteTTC, "F001"}, {cadre->MaskEditDate, "15032024"},
             {cadre->EditPiece, Piece}, {cadre->EditMonnaieTTC, "120"}});
    };
    entete("P1");
    TLigneGrilleKELFact r;
    r.CPT_CODE = "607000";
    r.TVA_CODE = "N";
    TLigneGrilleKELFact cliche = r;
    cliche.TVA_CODE.clear();
    cadre->Regles().ModifierEcriture(r, cliche, TColonneKELFact::ckCodeTVA, true);
    ASSERT_TRUE(cadre->ValiderEcriture());
    TGenererEcriture& g = f.Saisie().GenererEcriture();
    const int32_t validee = g.DerNumEcrValidee();
    ASSERT_EQ(stockees(validee), 4);
    ASSERT_GT(g.GetNbLignes(), 0);  // the generator still holds the validated lines
    // The list of the frame's journal and period.
    f.Saisie().SetJournal("HA");
    ASSERT_TRUE(f.Saisie().AppliquerPeriodeCadre("03", "2024"));
    const auto corriger = [&](int32_t Code) {
      f.Saisie().ChargerListeDefaut();
      f.Saisie().PositionnerSurEcriture(Code);
      f.Saisie().LstEcrCodeSelect = {Code};
      return f.Saisie().CorrigerEcritureListe();
    };

    // Just validated, then an entry corrected: the validated one stays; the ordinary one brings the standard panel.
    ASSERT_TRUE(corriger(ordinaire));
    EXPECT_EQ(stockees(validee), 4);
    EXPECT_EQ(f.Saisie().NumEcr(), ordinaire);
    EXPECT_FALSE(f.ModeKELFact());
    f.Saisie().SetNumEcr(-2);
    ASSERT_TRUE(f.AfficherSaisieKELFact());

    // An invoice begun in the frame, then the validated one corrected: the begun one leaves the dossier, the
    // validated one is shown by the frame.
    entete("P2");
    const int32_t commencee = g.GetEcriture().ECR_CODE;
    ASSERT_NE(commencee, validee);
    ASSERT_EQ(stockees(commencee), 2);
    ASSERT_TRUE(corriger(validee));
    EXPECT_EQ(stockees(commencee), 0);
    EXPECT_EQ(stockees(validee), 4);
    EXPECT_EQ(f.Saisie().NumEcr(), validee);
    EXPECT_TRUE(f.ModeKELFact());
    EXPECT_EQ(cadre->EditPiece->text().toStdString(), "P1");
    EXPECT_EQ(reponses->Messages, std::vector<std::string>{});
  }
  DefinirCadreSaisieKELFact(nullptr);
  DefinirAjoutTiersDocumentSaisie(nullptr);
  KelMessageDlg::DefinirDialogue(nullptr);
  KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
}

// Leaving the form right after an invoice validated in its frame asks nothing and keeps the invoice stored.
TEST_F(SaisieKELFactQt, FormeQuitteeApresValidationDansLeCadre) {
  InstallerCadreSaisieKELFact();
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  {
    TFormSaisieEcr f;
    f.PreparerOuverture(-1, -1);
    f.show();
    ASSERT_TRUE(f.AfficherSaisieKELFact());
    auto* cadre = dynamic_cast<TFrameSaisieKELFact*>(&f.CadreSaisieKELFact()->Widget());
    ASSERT_NE(cadre, nullptr);
    Taper({{cadre->EditListeJournal, "HA"}, {cadre->EditCompteTTC, "F001"}, {cadre->MaskEditDate, "15032024"},
           {cadre->EditPiece, "P1"}, {cadre->EditMonnaieTTC, "120"}});
    TLigneGrilleKELFact r;
    r.CPT_CODE = "607000";
    r.TVA_CODE = "N";
    TLigneGrilleKELFact cliche = r;
    cliche.TVA_CODE.clear();
    cadre->Regles().ModifierEcriture(r, cliche, TColonneKELFact::ckCodeTVA, true);
    ASSERT_TRUE(cadre->ValiderEcriture());
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(reponses->Messages, std::vector<std::string>{});
    EXPECT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE"), 1);
    EXPECT_EQ(CompterLignes("SELECT LE_CODE FROM LIGNE_ECRITURE"), 3);
  }
  DefinirCadreSaisieKELFact(nullptr);
  DefinirAjoutTiersDocumentSaisie(nullptr);
  KelMessageDlg::DefinirDialogue(nullptr);
  KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
}

// A new total on a balanced invoice of one base line asks to spread it again, in the Part's words; the help of
// "Forcer montant" tells its key.
TEST_F(SaisieKELFactQt, NouveauTTCProposeLaVentilation) {
  EnteteAchat();
  LigneBase();
  Cadre->MajAffichageEcriture();
  ASSERT_EQ(Gen->GetSolde(), Currency());
  Messages.clear();
  Taper({{Cadre->EditMonnaieTTC, "240"}});
  EXPECT_EQ(Messages, std::vector<std::string>{"Voulez vous recalculer automatiquement la ventilation des montants hors "
                                               "taxe ? "});
  ASSERT_NE(Cadre->ContexteForcer, nullptr);
  EXPECT_EQ(Cadre->ContexteForcer->toolTip().toStdString().find("(Raccourcis clavier : CTRL + F2)") != std::string::npos,
            true);
}

TEST_F(SaisieKELFactQt, GrilleAuClavier) {
  EnteteAchat();
  ASSERT_EQ(Gen->GetNbLignes(), 1);
  EXPECT_EQ(Cadre->CompteEnCours(), "F001");
  const auto taperCellule = [this](const char* Champ, const char* Texte) {
    Cadre->DbGridSaisie->setFocus();
    ASSERT_TRUE(Cadre->DbGridSaisie->SelectionnerChamp(Champ, true)) << Champ;
    const QString t = QString::fromUtf8(Texte);
    QTest::keyClick(Cadre->DbGridSaisie, t.at(0).toLatin1());
    QWidget* edit = QApplication::focusWidget();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, t.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
  };
  taperCellule("CPT_CODE", "607000");
  taperCellule("TVA_CODE", "N");
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"F001", Currency(), Euros(120)}, {"607000", Euros(100), Currency()},
                                       {"445660", Euros(20), Currency()}}));
  EXPECT_EQ(Cadre->TableGrille().RecordCount(), 2);
  // The current account: the grid row's once the grid is entered, the third party's again from a header zone.
  Cadre->DbGridSaisie->setFocus();
  Cadre->TableGrille().First();
  QApplication::processEvents();
  EXPECT_EQ(Cadre->CompteEnCours(), "607000");
  Cadre->EditLibelle->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Cadre->CompteEnCours(), "F001");
}

// The grid is given the frame's description lines; a line testing a flag the frame's rows do not carry paints
// nothing (the web entries' violet among them).
TEST_F(SaisieKELFactQt, DescriptionsDeLaGrille) {
  EXPECT_EQ(Cadre->DbGridSaisie->Descriptions().Count(), 22);
  EnteteAchat();
  LigneBase();
  Cadre->MajAffichageEcriture();
  ASSERT_EQ(Cadre->TableGrille().RecordCount(), 2);
  TDbGridSaisie* g = Cadre->DbGridSaisie;
  Cadre->EditLibelle->setFocus();
  QApplication::processEvents();
  Cadre->resize(2400, 300);
  QApplication::processEvents();
  const auto fond = [g](int Ligne, const char* Champ) {
    const QImage image = g->viewport()->grab().toImage();
    const QRect r = g->visualRect(g->model()->index(Ligne, g->ChercherColonneParChamp(Champ)));
    return QColor(image.pixel(r.right() - 3, r.top() + 2)).name().toStdString();
  };
  const std::string blanc = QColor(Qt::white).name().toStdString();
  const std::string gris =
      CouleurQt(TGestionCouleur::AdapterCouleurTheme(TGestionCouleur::StringToColorVR("GRISE_CLAIR_VR"))).name().toStdString();
  EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Libellé compte");
  EXPECT_EQ(Cadre->TableGrille().FieldByName("CPT_LIB").AsString(), "Achats");
  for (const char* champ : {"CPT_CODE", "LE_LIB"}) EXPECT_EQ(fond(0, champ), blanc) << champ;
  // The account's label is read only; the VAT amount is typed on the row followed by its VAT line only.
  EXPECT_EQ(fond(0, "CPT_LIB"), gris);
  EXPECT_EQ(fond(0, "MT_TVA"), blanc);
  Cadre->TableGrille().Next();
  EXPECT_EQ(fond(1, "MT_TVA"), gris);
  EXPECT_EQ(fond(1, "CPT_CODE"), blanc);
}

TEST_F(SaisieKELFactQt, AvoirDeVenteCocheAvantLaLigne) {
  Cadre->CheckBoxAvoir->click();
  Taper({{Cadre->EditListeJournal, "VT"}, {Cadre->EditCompteTTC, "C001"}, {Cadre->MaskEditDate, "10022024"},
         {Cadre->EditPiece, "A1"}, {Cadre->EditMonnaieTTC, "60"}});
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"C001", Currency(), Euros(60)}}));
}

TEST_F(SaisieKELFactQt, ZonesRefusees) {
  struct TCas {
    const char* Nom;
    QLineEdit* TFrameSaisieKELFact::*Zone;
    const char* Texte;
    QLabel* TFrameSaisieKELFact::*Controle;
  };
  // Each zone alone after a valid header: a journal that is not purchase or sales, a date out of N and N+1,
  // an account that is not a third party, a total of 0.
  for (const TCas& c : {TCas{"journal", &TFrameSaisieKELFact::EditListeJournal, "OD",
                             &TFrameSaisieKELFact::LabelControleJournal},
                        TCas{"date", &TFrameSaisieKELFact::MaskEditDate, "15031990",
                             &TFrameSaisieKELFact::LabelControleDate},
                        TCas{"compte", &TFrameSaisieKELFact::EditCompteTTC, "607000",
                             &TFrameSaisieKELFact::LabelControleCompteTTC}}) {
    Cadre->InitialiserAffichage();
    Taper({{Cadre->EditListeJournal, "HA"}});
    Taper({{Cadre.get()->*c.Zone, c.Texte}});
    EXPECT_TRUE((Cadre.get()->*c.Controle)->isVisible()) << c.Nom;
    EXPECT_LE(Gen->GetNbLignes(), 0) << c.Nom;
  }
  Cadre->InitialiserAffichage();
  Taper({{Cadre->EditListeJournal, "HA"}, {Cadre->EditCompteTTC, "F001"}, {Cadre->MaskEditDate, "15032024"},
         {Cadre->EditMonnaieTTC, "0"}});
  EXPECT_TRUE(Cadre->LabelControleTTC->isVisible());
  EXPECT_LE(Gen->GetNbLignes(), 0);
  // The double quote cannot be typed in the piece.
  Taper({{Cadre->EditPiece, "A\"B"}});
  EXPECT_EQ(Cadre->EditPiece->text().toStdString(), "AB");
}

TEST_F(SaisieKELFactQt, ValidationRefuseePuisEnregistree) {
  EXPECT_FALSE(Cadre->ValiderEcriture());
  EnteteAchat();
  Messages.clear();
  EXPECT_FALSE(Cadre->ValiderEcriture());
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible de valider une écriture non équilibrée !"});
  EXPECT_EQ(Gen->GetNbLignes(), 1);

  // A base row keyed through the rules the grid uses, then a validation that stores and clears.
  LigneBase();
  Cadre->MajAffichageEcriture();
  EXPECT_EQ(Cadre->TableGrille().RecordCount(), 2);  // the row and the blank one after it
  EXPECT_EQ(Cadre->TableGrille().FieldByName("MT_TVA").AsCurrency(), Euros(20));
  Messages.clear();
  Affichages.clear();
  EXPECT_TRUE(Cadre->ValiderEcriture());
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(CompterLignes("SELECT L.LE_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE "
                          "WHERE E.JNL_CODE = 'HA'"),
            3);
  EXPECT_TRUE(Cadre->EditCompteTTC->text().isEmpty());
  EXPECT_EQ(Affichages, std::vector<int32_t>{-1});
}

// A recognised invoice (a web reading given as read): the frame keys its header and lines; the next document
// cancels the entry the first one left unvalidated; a document that could not be read leaves the zones to type.
TEST_F(SaisieKELFactQt, DocumentReconnu) {
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"607000\" WHERE CPT_CODE = \"F001\"");
  Sql("UPDATE COMPTE SET TVA_CODE = \"N\", CPT_INTERDIT_SAISIE = FALSE WHERE CPT_CODE = \"607000\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  TFactureJSon f("https://localhost:1/");
  const auto lire = [&f] { LireAchat(f, "F001", "F-77"); };
  lire();
  Cadre->Document = &f;
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 3 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  ASSERT_TRUE(Cadre->DemarrerDocument(true));
  const std::vector<TVue> attendu = {{"F001", Currency(), Euros(120)}, {"607000", Euros(100), Currency()},
                                     {"445660", Euros(20), Currency()}};
  EXPECT_EQ(Vues(), attendu);
  EXPECT_EQ(Cadre->EditListeJournal->text().toStdString(), "HA");
  EXPECT_EQ(Cadre->EditCompteTTC->text().toStdString(), "F001");
  EXPECT_EQ(Cadre->MaskEditDate->text().toStdString(), "15/03/2024");
  EXPECT_EQ(Cadre->EditMonnaieTTC->Montant(), Euros(120));
  const TLigneEcriture tva = Gen->LLignes(2);
  EXPECT_EQ(tva.LE_FACTURE.empty() ? tva.LE_PIECE : tva.LE_FACTURE, "F-77");
  EXPECT_EQ(Cadre->TableGrille().FieldByName("MT_TVA").AsCurrency(), Euros(20));

  // The next document: the first entry, never validated, leaves the dossier with its lines.
  lire();
  ASSERT_TRUE(Cadre->DemarrerDocument(true));
  EXPECT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = 'HA'"), 1);
  EXPECT_EQ(CompterLignes("SELECT LE_CODE FROM LIGNE_ECRITURE"), 3);
  EXPECT_EQ(Vues(), attendu);

  // "Calculer montant TTC" puts back the total of the lines after a wrong one was typed.
  Taper({{Cadre->EditMonnaieTTC, "150"}});
  ASSERT_EQ(Gen->LLignes(0).LE_CRE_ORG, Euros(150));
  QAction* calculer = Cadre->EditMonnaieTTC->findChild<QAction*>("MenuItemCalculerTTC");
  ASSERT_NE(calculer, nullptr);
  EXPECT_TRUE(Cadre->EditMonnaieTTC->actions().contains(calculer));
  calculer->trigger();
  EXPECT_EQ(Cadre->EditMonnaieTTC->Montant(), Euros(120));
  EXPECT_EQ(Vues(), attendu);

  // Validated: the document goes back to its first page, the next purchase document is proposed on HA.
  f.SetNumPageEnCours(3);
  ASSERT_TRUE(Cadre->ValiderEcriture());
  EXPECT_EQ(f.NumPageEnCours(), 1);
  EXPECT_EQ(Cadre->Regles().JournalDocument(1), "HA");
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", Gen->GetEcriture().ECR_CODE)),
            3);
  const int32_t validee = Gen->GetEcriture().ECR_CODE;
  // A document that could not be read: the validated entry stays, the zones are left empty to type.
  EXPECT_FALSE(Cadre->DemarrerDocument(false));
  EXPECT_EQ(CompterLignes(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", validee)), 1);
  EXPECT_TRUE(Cadre->EditCompteTTC->text().isEmpty());
  EXPECT_LE(Cadre->Regles().NbLignes(), 0);
}

// Two documents read in turn from the platform: the second keeps nothing the first one's reading gave and its own
// does not (third party, piece, second rate).
TEST_F(SaisieKELFactQt, DocumentSuivantRelu) {
  test::TPlateformeWebTest plateforme;
  std::string lecture = R"({"Piece":{"text":"F-77"},"date":{"text":"15/03/2024"},"tiers":{"compte":"F001"},"Montant":)"
                        R"({"HT":[{"HT":{"value":10000},"TVA":{"value":2000},"taux":2000},)"
                        R"({"HT":{"value":1000},"TVA":{"value":55},"taux":550}],"TTC":{"value":13155}}})";
  plateforme.Repondre = [&lecture](const test::TRequetePlateforme&, httplib::Response& r) {
    r.set_content(lecture, "application/json");
  };
  TFactureJSon f(plateforme.Adresse());
  f.ENumDoc(4);
  Cadre->Document = &f;
  EXPECT_TRUE(Cadre->AnalyserDocument());
  EXPECT_EQ(f.NomCompte().Text, "F001");
  EXPECT_EQ(f.Piece().Text, "F-77");
  EXPECT_EQ(f.LMontantHT(1).Montant, Euros(10));
  lecture = R"({"date":{"text":"16/03/2024"},"Montant":{"HT":[{"HT":{"value":5000},"TVA":{"value":1000},"taux":2000}],)"
            R"("TTC":{"value":6000}}})";
  EXPECT_TRUE(Cadre->AnalyserDocument());
  EXPECT_EQ(f.Date().Text, "16/03/2024");
  EXPECT_EQ(f.NomCompte().Text, "");
  EXPECT_EQ(f.Piece().Text, "");
  EXPECT_EQ(f.LMontantHT(0).Montant, Euros(50));
  EXPECT_EQ(f.LMontantHT(1).Montant, Currency());
  EXPECT_EQ(f.LMontantTVA(1).Montant, Currency());
  Cadre->Document = nullptr;
}

// The document completed ("LAD", a journal change): the zones still empty take the reading, a zone typed keeps its
// value, the total the document's; the entry started before is made again from the zones (one entry left); a
// reading that fails keeps the last proposal. A change to a sales journal clears a supplier typed before the reading
// fills it again.
TEST_F(SaisieKELFactQt, DocumentComplete) {
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"607000\" WHERE CPT_CODE = \"F001\"");
  Sql("UPDATE COMPTE SET TVA_CODE = \"N\", CPT_INTERDIT_SAISIE = FALSE WHERE CPT_CODE = \"607000\"");
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 3 WHERE JNL_CODE IN (\"HA\", \"VT\")");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  TFactureJSon f("https://localhost:1/");
  LireAchat(f, "F001", "F-77");
  Cadre->Document = &f;
  Taper({{Cadre->EditListeJournal, "HA"}, {Cadre->EditPiece, "MA-PIECE"}});
  ASSERT_TRUE(Cadre->CompleterDocument(true));
  EXPECT_EQ(Cadre->EditCompteTTC->text().toStdString(), "F001");
  EXPECT_EQ(Cadre->MaskEditDate->text().toStdString(), "15/03/2024");
  EXPECT_EQ(Cadre->EditPiece->text().toStdString(), "MA-PIECE");
  EXPECT_EQ(Cadre->EditMonnaieTTC->Montant(), Euros(120));
  const std::vector<TVue> attendu = {{"F001", Currency(), Euros(120)}, {"607000", Euros(100), Currency()},
                                     {"445660", Euros(20), Currency()}};
  EXPECT_EQ(Vues(), attendu);
  EXPECT_EQ(Gen->LLignes(1).LE_PIECE, "MA-PIECE");
  // Again, the reading failed: the same proposal, the entry made again and still one.
  EXPECT_FALSE(Cadre->CompleterDocument(false));
  EXPECT_EQ(Vues(), attendu);
  EXPECT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE"), 1);
  EXPECT_EQ(CompterLignes("SELECT LE_CODE FROM LIGNE_ECRITURE"), 3);

  // To the sales journal: the supplier cleared, then given again by the proposal (the reading failed here).
  Taper({{Cadre->EditListeJournal, "VT"}});
  EXPECT_EQ(Gen->GetEcriture().JNL_CODE, "VT");
  EXPECT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE"), 1);
  EXPECT_EQ(Cadre->EditCompteTTC->text().toStdString(), "F001");
}

// F11 in the piece zone: the journal's last piece plus one, into the zone and every line; Enter through the
// header keeps the tab order journal, account, date, piece, invoice, total.
TEST_F(SaisieKELFactQt, PieceSuivanteEtOrdreDesZones) {
  Sql("UPDATE JOURNAL SET JNL_DER_PIECE = \"P41\" WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  Cadre->InitialiserAffichage();
  // The journal zone lists the purchase and sales journals only.
  EXPECT_EQ(static_cast<TEditListe*>(Cadre->EditListeJournal)->ListeCode(), (std::vector<std::string>{"HA", "VT"}));
  EnteteAchat();
  Cadre->EditPiece->setFocus();
  QTest::keyClick(Cadre->EditPiece, Qt::Key_F11);
  EXPECT_EQ(Cadre->EditPiece->text().toStdString(), "P42");
  EXPECT_EQ(Cadre->EditPiece->cursorPosition(), 3);
  EXPECT_EQ(Gen->LLignes(0).LE_PIECE, "P42");

  Cadre->EditListeJournal->setFocus();
  QApplication::processEvents();
  std::vector<std::string> ordre;
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ordre.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  std::vector<std::string> attendu = {"EditCompteTTC", "MaskEditDate", "EditPiece", "EditFacture", "EditMonnaieTTC"};
  if (!Cadre->EditFacture->isEnabled()) {  // a journal without invoice numbers: the zone is passed over
    attendu.erase(attendu.begin() + 3);
    attendu.push_back("CheckBoxAvoir");
  }
  EXPECT_EQ(ordre, attendu);
}

// The windows the program installed, each call recorded.
class TFenetresEnregistrees : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre) const override { return true; }
  void AfficherJournal(const std::string& Jnl) override { Appels.push_back("journal " + Jnl); }
  bool SaisirEcheances(IGenererEcriture& G, int32_t NumLgn, bool, TDateTime) override {
    Appels.push_back("échéances " + G.LLignes(NumLgn).CPT_CODE);
    return true;
  }
  bool SaisirQuantites(IGenererEcriture& G, int32_t NumLgn) override {
    Appels.push_back("quantités " + G.LLignes(NumLgn).CPT_CODE + " " + std::to_string(G.GetEcriture().ECR_CODE));
    return true;
  }
  std::vector<std::string> Appels;
};

// Validation opens the line windows the entry calls for before it validates (here the quantities of the base
// line in a journal managing them); the journal master button opens the journal typed.
TEST_F(SaisieKELFactQt, FenetresALaValidation) {
  auto fenetres = std::make_shared<TFenetresEnregistrees>();
  DefinirFenetresSaisie(fenetres);
  struct TRetirer {
    ~TRetirer() { DefinirFenetresSaisie(nullptr); }
  } retirer;
  Sql("UPDATE JOURNAL SET JNL_QTE = \"O\", JNL_ECH = \"D\" WHERE JNL_CODE = \"HA\"");
  TKELTable& parametre = *Compta().TablePARAMETRE();
  const auto echeances = [&parametre](bool Actif) {
    parametre.Edit();
    parametre.FieldByName("PAR_ECH").SetAsString(Actif ? "O" : "N");
    parametre.Post();
  };
  echeances(true);
  Sql("UPDATE COMPTE SET CPT_QTE = \"O\" WHERE CPT_CODE = \"607000\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  EnteteAchat();
  Cadre->BitBtnJournaux->click();
  EXPECT_EQ(fenetres->Appels, std::vector<std::string>{"journal HA"});
  fenetres->Appels.clear();
  LigneBase();
  // The form's "Echéancier": the supplier's due dates, asked again even once set.
  Cadre->ModifierEcheancier();
  EXPECT_EQ(fenetres->Appels, std::vector<std::string>{"échéances F001"});
  fenetres->Appels.clear();
  const int32_t code = Gen->GetEcriture().ECR_CODE;
  ASSERT_TRUE(Cadre->ValiderEcriture());
  EXPECT_EQ(fenetres->Appels,
            (std::vector<std::string>{"échéances F001", "quantités 607000 " + std::to_string(code)}));
  echeances(false);
}

// The fixed-asset assistant of this test: one asset created on the entry's fixed-asset line.
class TAppelORIImmoCree : public TAppelORI {
public:
  void ImmobilisationsCreees(IGenererEcriture&, std::vector<std::string>& Crees) override {
    ++Appels;
    Crees.push_back("I001");
  }
  int Appels = 0;
};

// Filing at validation: in company access the viewer files the document under the journal's node with the name of
// the journal's mask, its id goes into the entry's link and into the asset created meanwhile; without the flag, or
// outside company access (no navigator attached), nothing is filed and the entry has no link; a refused filing (no
// id) still validates the entry, without link.
TEST_F(SaisieKELFactQt, DocumentClasseALaValidation) {
  auto appel = std::make_shared<TAppelORIImmoCree>();
  DefinirAppelORI(appel);
  ASSERT_TRUE(DataModuleBDDImmo().OuvrirDossier(false));
  struct TRetirer {
    ~TRetirer() {
      DefinirAppelORI(nullptr);
      DataModuleBDDCommun().SetModeAccesClient(false);
      KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMOBILISATIONS");
      DataModuleBDDImmo().FermerDossier();
    }
  } retirer;
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_DAA_ID) VALUES (\"I001\", 0)", "DB_D_IMMO");
  Sql("UPDATE JOURNAL SET JNL_MASQ_PIECE = \"[JNL]_[PIECE]_[TIERS]_[CPT_LIB]\", ARBOGED_ID = 12 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  std::vector<std::string> classements;
  int32_t reponse = 41;
  Cadre->ArchiverVisu = [&](int32_t Noeud, TDateTime Date, const std::string& Nom) {
    classements.push_back(Format("%d %s %s", Noeud, FormatDateTime("dd/mm/yyyy", Date).c_str(), Nom.c_str()));
    return reponse;
  };
  const auto valider = [&](bool Web, bool Archiver) {
    classements.clear();
    DataModuleBDDCommun().SetModeAccesClient(false);
    EnteteAchat();
    LigneBase();
    const int32_t code = Gen->GetEcriture().ECR_CODE;
    DataModuleBDDCommun().SetModeAccesClient(Web);
    EXPECT_TRUE(Cadre->ValiderEcriture(Archiver));
    DataModuleBDDCommun().SetModeAccesClient(false);
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", code, "ECR_GED");
  };
  EXPECT_EQ(valider(true, true), "GED;41");
  EXPECT_EQ(classements, std::vector<std::string>{"12 15/03/2024 HA_P1_F001_Fournisseur Un"});
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", "I001", "IM_DAA_ID"), "41");
  EXPECT_EQ(valider(true, false), "");
  EXPECT_TRUE(classements.empty());
  EXPECT_EQ(valider(false, true), "");
  EXPECT_TRUE(classements.empty());
  reponse = -1;
  EXPECT_EQ(valider(true, true), "");
  EXPECT_EQ(classements.size(), 1u);
  // The asset keeps the document it had: a filing without id links nothing.
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", "I001", "IM_DAA_ID"), "41");
  EXPECT_EQ(appel->Appels, 4);
}

// A recognised supplier the chart lacks: "Ajouter Tiers" opens on the name read; the account recorded there becomes
// the frame's third party and the document's lines follow it. A window closed without account, or no right "CTIM"
// (no window at all), leaves the account zone empty and no line.
TEST_F(SaisieKELFactQt, TiersCreeDepuisLeDocument) {
  Sql("UPDATE COMPTE SET TVA_CODE = \"N\", CPT_INTERDIT_SAISIE = FALSE WHERE CPT_CODE = \"607000\"");
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 3 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  const auto droit = [](bool Donne) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CTIM'");
    if (Donne) KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CTIM')");
    ChargerSecuritesEnMemoire();
  };
  struct TRetirer {
    std::function<void(bool)> Droit;
    ~TRetirer() { Droit(true); }
  } retirer{droit};
  TFactureJSon f("https://localhost:1/");
  const auto lire = [&f] {
    f.Initialisation();
    LireAchat(f, "FNOUV", "F-78");
    f.SetFamille(1);
  };
  Cadre->Document = &f;
  Cadre->Regles().DernierJournalAC = "HA";
  const auto ajout = [](bool Enregistrer) {
    auto vu = std::make_shared<std::string>();
    test::QuandModal([vu, Enregistrer](QWidget* w) {
      auto* a = qobject_cast<TFormAjoutTiersPan*>(w);
      ASSERT_NE(a, nullptr);
      *vu = a->EditCompte->text().toStdString() + (a->RadioDossier->isChecked() ? " dossier" : "");
      if (!Enregistrer) {
        a->BtnFermer->click();
        return;
      }
      a->EditIntitule->setText("Nouveau fournisseur");
      a->EditCompteHT->setText("607000");
      a->BtnOK->click();
    });
    return vu;
  };

  droit(true);
  lire();
  auto vu = ajout(false);
  ASSERT_TRUE(Cadre->DemarrerDocument(true));
  EXPECT_EQ(*vu, "FNOUV dossier");
  EXPECT_TRUE(Cadre->EditCompteTTC->text().isEmpty());
  EXPECT_LE(Cadre->Regles().NbLignes(), 0);

  lire();
  vu = ajout(true);
  ASSERT_TRUE(Cadre->DemarrerDocument(true));
  EXPECT_EQ(*vu, "FNOUV dossier");
  EXPECT_EQ(CompterLignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = 'FNOUV' AND CPT_COMPTE_REF = '607000'"), 1);
  EXPECT_EQ(Cadre->EditCompteTTC->text().toStdString(), "FNOUV");
  EXPECT_EQ(Messages, std::vector<std::string>{});
  EXPECT_EQ(Cadre->MaskEditDate->text().toStdString(), "15/03/2024");
  EXPECT_EQ(Cadre->EditListeJournal->text().toStdString(), "HA");
  EXPECT_EQ(Cadre->EditMonnaieTTC->Montant(), Euros(120));
  EXPECT_FALSE(Cadre->LabelControleCompteTTC->isVisible());
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"FNOUV", Currency(), Euros(120)}, {"607000", Euros(100), Currency()},
                                       {"445660", Euros(20), Currency()}}));

  droit(false);
  lire();
  f.SetNomCompte("FAUTRE");
  test::TVeilleModale veille;
  ASSERT_TRUE(Cadre->DemarrerDocument(true));
  EXPECT_TRUE(Cadre->EditCompteTTC->text().isEmpty());
  EXPECT_FALSE(veille.Vue());
}

// "Annuler l'écriture en cours" in the frame: every line but the third party's goes.
TEST_F(SaisieKELFactQt, LignesSupprimeesSaufLeTiers) {
  EnteteAchat();
  LigneBase();
  ASSERT_EQ(Gen->GetNbLignes(), 3);
  Affichages.clear();
  Cadre->SupprimerLigneSaufTiers();
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"F001", Currency(), Euros(120)}}));
  EXPECT_EQ(CompterLignes("SELECT LE_CODE FROM LIGNE_ECRITURE"), 1);
  EXPECT_EQ(Affichages, std::vector<int32_t>{0});
}

// The grid's row commands by their keys: Ctrl+Del deletes the row's lines, Ctrl+Ins balances the entry on the row
// after a new total; a VAT account typed as a base is refused.
TEST_F(SaisieKELFactQt, CommandesDeLaGrille) {
  EnteteAchat();
  LigneBase();
  Cadre->MajAffichageEcriture();
  Cadre->DbGridSaisie->setFocus();
  ASSERT_TRUE(Cadre->DbGridSaisie->SelectionnerChamp("LE_LIB", true));
  QTest::keyClick(Cadre->DbGridSaisie, Qt::Key_Delete, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"F001", Currency(), Euros(120)}}));

  LigneBase();
  TLigneEcriture l0 = Gen->LLignes(0);
  l0.LE_CRE_ORG = Euros(240);
  ASSERT_EQ(Gen->ModifierEnregLigne(0, l0), eeOk);
  Cadre->MajAffichageEcriture();
  Cadre->DbGridSaisie->setFocus();
  ASSERT_TRUE(Cadre->DbGridSaisie->SelectionnerChamp("LE_LIB", true));
  QTest::keyClick(Cadre->DbGridSaisie, Qt::Key_Insert, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(Vues(), (std::vector<TVue>{{"F001", Currency(), Euros(240)}, {"607000", Euros(200), Currency()},
                                       {"445660", Euros(40), Currency()}}));
  EXPECT_EQ(Gen->GetSolde(), Currency());

  // The blank row after the last: a 445 account refused, nothing added.
  Cadre->TableGrille().Last();
  Messages.clear();
  Cadre->DbGridSaisie->setFocus();
  ASSERT_TRUE(Cadre->DbGridSaisie->SelectionnerChamp("CPT_CODE", true));
  QTest::keyClick(Cadre->DbGridSaisie, '4');
  QTest::keyClicks(QApplication::focusWidget(), "45660");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Messages, std::vector<std::string>{"Le compte que vous avez saisi n'est pas autorisé !"});
  EXPECT_EQ(Gen->GetNbLignes(), 3);
}

// "+" opens the supplier's alternative base accounts; a mode changed there is stored on the account.
TEST_F(SaisieKELFactQt, ComptesHTAlternatifsDuTiers) {
  InstallerExecuteurModalQt();
  Sql("UPDATE COMPTE SET CPT_HT_AUTO = TRUE, CPT_COMPTE_REF = \"607000\" WHERE CPT_CODE = \"F001\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  Cadre->EditCompteTTC->setText("F001");
  bool vu = false;
  test::QuandModal([&vu](QWidget* w) {
    auto* f = qobject_cast<TFormAutreCompteHT*>(w);
    ASSERT_NE(f, nullptr);
    vu = true;
    EXPECT_EQ(f->LabelCompte->text().toStdString(), "F001");
    f->RadioManuel->setChecked(true);
    f->BitBtnFermer->click();
  });
  Cadre->XPBitBtnMultiHT->click();
  EXPECT_TRUE(vu);
  TKELTable& comptes = *Compta().TableCOMPTE();
  ASSERT_TRUE(comptes.Locate("CPT_CODE", {Variant(std::string("F001"))}, {}));
  EXPECT_FALSE(comptes.FieldByName("CPT_HT_AUTO").AsBoolean());
}

// The grid's column widths: the current ones stored for a user who had none, those changed written when the frame
// is left and taken back by the next one; a width that cannot be read leaves its column as it is.
TEST_F(SaisieKELFactQt, LargeursDesColonnesGardees) {
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FrameSaisieKELFact";
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
  const auto lire = [&cle](const char* Champ) { return KELRegistre::Lire(HKEY_CURRENT_USER, cle, Champ); };
  const auto colonne = [](TFrameSaisieKELFact& f, const std::string& Champ) {
    const std::vector<TColumn> c = f.DbGridSaisie->Modele()->ColonnesAffichees();
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i].FieldName == Champ) return static_cast<int>(i);
    ADD_FAILURE() << Champ;
    return 0;
  };
  {
    TFrameSaisieKELFact f(nullptr, *Gen);
    EXPECT_EQ(lire("LE_LIB"), std::to_string(f.DbGridSaisie->columnWidth(colonne(f, "LE_LIB"))));
    f.show();
    f.DbGridSaisie->setColumnWidth(colonne(f, "LE_LIB"), 321);
    f.DbGridSaisie->setColumnWidth(colonne(f, "CPT_CODE"), 77);
    f.hide();
  }
  EXPECT_EQ(lire("LE_LIB"), "321");
  EXPECT_EQ(lire("CPT_CODE"), "77");
  {
    TFrameSaisieKELFact f(nullptr, *Gen);
    EXPECT_EQ(f.DbGridSaisie->columnWidth(colonne(f, "LE_LIB")), 321);
    EXPECT_EQ(f.DbGridSaisie->columnWidth(colonne(f, "CPT_CODE")), 77);
  }
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "CPT_CODE", "large");
  TFrameSaisieKELFact f(nullptr, *Gen);
  EXPECT_GT(f.DbGridSaisie->columnWidth(colonne(f, "CPT_CODE")), 0);
  EXPECT_EQ(f.DbGridSaisie->columnWidth(colonne(f, "LE_LIB")), 321);
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
}

}  // namespace
}  // namespace kel

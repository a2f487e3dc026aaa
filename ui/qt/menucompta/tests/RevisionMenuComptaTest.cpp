// The main window's revision calls on a real dossier (Jet files), with doubles registered under the class
// names of the revision window, its dashboard window, the dashboard data and the financial-figures frame:
// what each receives, the windows absent, a locked dossier, the home dashboard's conditions one by one, and
// the revision window asking for the dossier to be reopened when it is closed.
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "ui/qt/menucompta/F_MenuCompta.h"
#include "ui/qt/menucompta/tests/EditionNommee.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

struct Journal {
  int Onglets = 0;
  std::vector<std::string> Commandes;
  int Balances = 0;  // revision windows made
  int TableauxBord = 0;
  int Recuperations = 0;
  int Charges = 0, Rafraichis = 0, PtSuspens = 0;
  ITableauDeBordRevision* DonneesDuFrame = nullptr;
  bool DepuisMenuCompta = false;
};
Journal gJournal;

class BalanceDouble : public TFicheBDD, public IFormBalance {
public:
  BalanceDouble() {
    setObjectName("FormBalance");
    ++gJournal.Balances;
  }
  void AfficherOngletBalance() override { ++gJournal.Onglets; }
  void LancerModule(const std::string& Commande) override { gJournal.Commandes.push_back(Commande); }
  bool RouvrirDossier() const override { return Rouvrir; }
  bool Rouvrir = false;
};

class DonneesDouble : public ITableauDeBordRevision {
public:
  void LancerRecuperationFrameFinanciere() override { ++gJournal.Recuperations; }
};

class FrameDouble : public QWidget, public IFrameFinanciersSynthetiques {
public:
  void SetTableauBord(ITableauDeBordRevision* T) override { gJournal.DonneesDuFrame = T; }
  void SetDepuisMenuCompta(bool V) override { gJournal.DepuisMenuCompta = V; }
  void Charger() override { ++gJournal.Charges; }
  void Rafraichir() override { ++gJournal.Rafraichis; }
  void RafraichirPtSuspens() override { ++gJournal.PtSuspens; }
};

const char* const kCleFrame = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormRevision\\FrameTableauBord";

class RevisionMenuCompta : public TDossierOuvertTest {
protected:
  RevisionMenuCompta() {
    gJournal = {};
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    EnregistrerClasseFenetre("TFormBalance", [] { return new BalanceDouble; });
    EnregistrerClasseFenetre("TFormTableauDeBordRevision", [] {
      ++gJournal.TableauxBord;
      return new QWidget;
    });
    EnregistrerClasseFenetre("TFrameFinanciersSynthetiques", [] { return new FrameDouble; });
    EnregistrerTableauDeBordRevision([] { return std::make_unique<DonneesDouble>(); });
    Accorder({"CREV", "CPCC"});
    Menu.show();
  }
  ~RevisionMenuCompta() override {
    CreerFiches().DetruireFiches();
    for (const char* c : {"TFormBalance", "TFormTableauDeBordRevision", "TFrameFinanciersSynthetiques"})
      EnregistrerClasseFenetre(c, nullptr);
    EnregistrerTableauDeBordRevision(nullptr);
    TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, kCleFrame);
    KELParametre::ToutSupprimer();
    DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 0;
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
    Accorder({});
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Accorder(std::initializer_list<const char*> Codes) {
    for (const char* d : {"CREV", "CPCC"}) Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + d + "'", "DB_C_COMMUN");
    for (const char* c : Codes) Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + c + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // The frames in the home panel (the double has no meta-object of its own: found by its C++ type).
  std::vector<FrameDouble*> Frames() const {
    std::vector<FrameDouble*> r;
    for (QWidget* w : Menu.PanelAccueil->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (auto* f = dynamic_cast<FrameDouble*>(w)) r.push_back(f);
    return r;
  }
  static BalanceDouble* Balance() { return dynamic_cast<BalanceDouble*>(FenetreExistante("TFormBalance")); }
  // Every condition of the home dashboard met.
  static void TableauAccueilPossible() {
    Parametre("PAR_AFF_TAB_BORD", Variant("O"));
    Sql("DELETE FROM COMPTE WHERE CPT_CODE = '60600000'");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('60600000', 'Achats', 'O')");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  TFormMenuCompta Menu;
};

TEST_F(RevisionMenuCompta, OuvrirRevisionAncreLaFenetreEtLanceLaCommande) {
  Sql("DELETE FROM TACHE");
  Sql("INSERT INTO TACHE (TA_SUJET, TA_TERMINE) VALUES ('Lettrer les fournisseurs', FALSE)");
  Sql("INSERT INTO TACHE (TA_SUJET, TA_TERMINE) VALUES ('Pointer la banque', TRUE)");
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 6, 30)});
  Menu.CommandeEnAttente = true;
  Menu.Commande = "ORI12";

  // The left menu's revision item.
  QAbstractButton* bouton = Menu.BoutonMenu(IndexActionMenu(Menu.ActionRevision));
  QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(6, bouton->height() / 2));
  ASSERT_NE(Balance(), nullptr);
  EXPECT_TRUE(Menu.RevisionOuverte);
  EXPECT_EQ(Menu.FicheAncree(), Balance());
  EXPECT_EQ(Menu.ItemIndex(), IndexActionMenu(Menu.ActionRevision));
  EXPECT_EQ(gJournal.Onglets, 1);
  EXPECT_EQ(gJournal.Commandes, std::vector<std::string>{"ORI12"});
  EXPECT_FALSE(Menu.CommandeEnAttente);
  EXPECT_EQ(Menu.Commande, "");
  ASSERT_EQ(Menu.ListeTaches->count(), 2);
  EXPECT_EQ(Menu.ListeTaches->item(0)->text().toStdString(), "Lettrer les fournisseurs");
  EXPECT_EQ(Menu.ListeTaches->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Menu.ListeTaches->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(Menu.LabelDateRevision->text().toStdString(), "Révision au 30/06/2024");
  QWidget* tableau = FenetreExistante("TFormTableauDeBordRevision");
  ASSERT_NE(tableau, nullptr);
  EXPECT_TRUE(tableau->isVisible());

  // Again: the same windows, no command left to run, the dashboard window brought forward, not made again.
  OuvrirRevision();
  EXPECT_EQ(gJournal.Balances, 1);
  EXPECT_EQ(gJournal.TableauxBord, 1);
  EXPECT_EQ(gJournal.Commandes.size(), 1u);
  tableau->hide();
  OuvrirRevision();
  EXPECT_TRUE(tableau->isVisible());
  EXPECT_TRUE(Reponses->Messages.empty());
}

// The revision dashboard window opens only without the revision window's own frame, with the right "CREV" and
// outside the company's own access (a firm's collaborator working in that mode keeps it).
TEST_F(RevisionMenuCompta, FenetreTableauDeBordSelonReglageEtDroit) {
  struct Cas { const char* Afficher; bool Crev; bool AccesEntreprise; bool Ouverte; };
  for (const Cas& c : {Cas{nullptr, true, false, true}, Cas{"dword:00000000", true, false, true},
                       Cas{"dword:00000001", true, false, false}, Cas{nullptr, false, false, false},
                       Cas{nullptr, true, true, false}}) {
    TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, kCleFrame);
    if (c.Afficher) {
      TValeurRegistre v;
      v.Nom = "Afficher";
      v.Type = TValeurRegistre::Entier;
      v.Valeur = std::string(c.Afficher) == "dword:00000001" ? 1 : 0;
      TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, kCleFrame, {v});
    }
    Accorder(c.Crev ? std::initializer_list<const char*>{"CREV"} : std::initializer_list<const char*>{});
    CreerFiches().DetruireFiches();
    DataModuleBDDCommun().SetModeAccesClient(c.AccesEntreprise);
    OuvrirRevision();
    DataModuleBDDCommun().SetModeAccesClient(false);
    QWidget* tableau = FenetreExistante("TFormTableauDeBordRevision");
    EXPECT_EQ(tableau && tableau->isVisible(), c.Ouverte) << (c.Afficher ? c.Afficher : "-") << c.Crev << c.AccesEntreprise;
    EXPECT_NE(Balance(), nullptr);
  }
}

TEST_F(RevisionMenuCompta, RevisionAbsenteOuDossierBloque) {
  // The dossier partially locked: the flag only, the lock's own message.
  DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 1;
  OuvrirRevision();
  EXPECT_TRUE(Menu.RevisionOuverte);
  EXPECT_EQ(FenetreExistante("TFormBalance"), nullptr);
  EXPECT_EQ(Menu.FicheAncree(), nullptr);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], "Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !");

  // No library made the revision window: said plainly, nothing docked, the pending command kept.
  DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 0;
  EnregistrerClasseFenetre("TFormBalance", nullptr);
  Menu.CommandeEnAttente = true;
  Menu.Commande = "GUIDE";
  OuvrirRevision();
  EXPECT_EQ(Menu.FicheAncree(), nullptr);
  EXPECT_TRUE(Menu.PanelHote->isHidden());
  EXPECT_TRUE(Menu.CommandeEnAttente);
  ASSERT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[1], "La révision des comptes n'est pas disponible dans ce programme.");
  EXPECT_EQ(FenetreExistante("TFormTableauDeBordRevision"), nullptr);
}

// Closing the revision window that asked for a reopen (the parent of an integrated group, a group's member after
// its business tax) makes its windows and editions again and reopens the revision; any other close just releases
// it.
TEST_F(RevisionMenuCompta, RouvrirApresFermetureDeLaRevision) {
  struct Cas { char Groupe; bool Rouvrir; bool Reouverte; };
  for (const Cas& c : {Cas{'M', true, true}, Cas{'M', false, false}, Cas{'F', true, true}}) {
    ListeIntegrationQR().Vider();
    CreerFiches().DetruireFiches();
    gJournal.Balances = 0;
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = c.Groupe;
    DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
    OuvrirRevision();
    ASSERT_NE(Balance(), nullptr);
    Balance()->Rouvrir = c.Rouvrir;
    ASSERT_TRUE(FermerFicheAncree());
    EXPECT_EQ(gJournal.Balances, c.Reouverte ? 2 : 1) << c.Groupe << c.Rouvrir;
    EXPECT_EQ(Menu.FicheAncree() != nullptr, c.Reouverte) << c.Groupe << c.Rouvrir;
    if (c.Reouverte) {
      EXPECT_EQ(Menu.FicheAncree(), Balance());
      EXPECT_EQ(Menu.ItemIndex(), IndexActionMenu(Menu.ActionRevision));
    } else {
      EXPECT_EQ(Menu.ItemIndex(), IndexActionMenu(Menu.ActionTableauBord));
    }
  }
  // The docked revision window closing itself: released once closed, reopened when it asked for it.
  for (const bool rouvrir : {true, false}) {
    CreerFiches().DetruireFiches();
    gJournal.Balances = 0;
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'F';
    OuvrirRevision();
    ASSERT_NE(Balance(), nullptr);
    Balance()->Rouvrir = rouvrir;
    Balance()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(gJournal.Balances, rouvrir ? 2 : 1) << rouvrir;
    EXPECT_EQ(Menu.FicheAncree() != nullptr, rouvrir) << rouvrir;
    EXPECT_EQ(Menu.PanelHote->isHidden(), !rouvrir) << rouvrir;
    if (rouvrir) EXPECT_TRUE(Balance()->isVisible());
  }
  // Another form docked from the home item: closing it never reopens the revision.
  CreerFiches().DetruireFiches();
  gJournal.Balances = 0;
  EnregistrerClasseFenetre("TFormBalance", [] {
    auto* b = new BalanceDouble;
    b->Rouvrir = true;
    return b;
  });
  FenetreParClasse("TFormBalance");
  TFicheBDD autre;
  ASSERT_TRUE(AfficherFicheAncree(&autre, Menu.ActionTableauBord));
  ASSERT_TRUE(FermerFicheAncree());
  EXPECT_EQ(gJournal.Balances, 1);
  EXPECT_EQ(Menu.FicheAncree(), nullptr);
}

TEST_F(RevisionMenuCompta, TableauAccueilAfficheLesChiffres) {
  TableauAccueilPossible();
  AfficherTableauAccueil();
  EXPECT_TRUE(Menu.TableauAccueilAffiche);
  EXPECT_FALSE(Menu.PanelAccueil->isHidden());
  EXPECT_TRUE(Menu.ImageFond->isHidden());
  EXPECT_EQ(gJournal.Recuperations, 1);
  EXPECT_EQ(gJournal.Charges, 1);
  EXPECT_EQ(gJournal.DonneesDuFrame, TableauDeBordRevision());
  EXPECT_TRUE(gJournal.DepuisMenuCompta);
  auto frames = Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->pos(), QPoint(0, 0));

  // Shown again: the same frame, its points in suspense only, or whole when the data module asks for it.
  AfficherTableauAccueil();
  EXPECT_EQ(gJournal.PtSuspens, 1);
  EXPECT_EQ(gJournal.Rafraichis, 0);
  DataModuleBDDCompta().RafraichirTableauAccueil = true;
  AfficherTableauAccueil();
  DataModuleBDDCompta().RafraichirTableauAccueil = false;
  EXPECT_EQ(gJournal.Rafraichis, 1);
  EXPECT_EQ(gJournal.Charges, 1);
  EXPECT_EQ(Frames().size(), 1u);

  // Without the frame's library the home panel still shows, without figures.
  Parametre("PAR_AFF_TAB_BORD", Variant("N"));
  AfficherTableauAccueil();
  EXPECT_TRUE(Frames().empty());
  TableauAccueilPossible();
  EnregistrerClasseFenetre("TFrameFinanciersSynthetiques", nullptr);
  AfficherTableauAccueil();
  EXPECT_TRUE(Menu.TableauAccueilAffiche);
  EXPECT_FALSE(Menu.PanelAccueil->isHidden());
  EXPECT_TRUE(Frames().empty());
}

// Each condition missing in turn gives the background and frees the frame.
TEST_F(RevisionMenuCompta, TableauAccueilMasqueSansUneCondition) {
  struct Cas { const char* Nom; std::function<void()> Retirer; };
  const std::vector<Cas> cas = {
      {"/SAISIEPANIERE", [] { KELParametre::Ajouter("/SAISIEPANIERE"); }},
      {"/KELFACT", [] { KELParametre::Ajouter("/KELFACT"); }},
      {"PAR_AFF_TAB_BORD", [] { Parametre("PAR_AFF_TAB_BORD", Variant("N")); }},
      {"CPT_ACT", [] { Sql("UPDATE COMPTE SET CPT_ACT = 'N'"); }},
      {"CPCC", [] { Accorder({"CREV"}); }},
  };
  for (const Cas& c : cas) {
    TableauAccueilPossible();
    Accorder({"CREV", "CPCC"});
    KELParametre::ToutSupprimer();
    AfficherTableauAccueil();
    ASSERT_TRUE(Menu.TableauAccueilAffiche) << c.Nom;
    c.Retirer();
    AfficherTableauAccueil();
    EXPECT_FALSE(Menu.TableauAccueilAffiche) << c.Nom;
    EXPECT_TRUE(Menu.PanelAccueil->isHidden()) << c.Nom;
    EXPECT_FALSE(Menu.ImageFond->isHidden()) << c.Nom;
    EXPECT_TRUE(Frames().empty()) << c.Nom;
  }
}

// "Déclaration de la TVA" (Ctrl+D) shows the VAT return assistant of the form registry modally, the same one
// each time; without a library that made it, a message and nothing shown.
TEST_F(RevisionMenuCompta, DeclarationDeLaTVA) {
  struct TExecuteurNote : IExecuteurModal {
    std::vector<std::string> Formes;
    int Executer(IFormeModale& Forme) override {
      Formes.push_back(Forme.NomForme());
      return mrCancel;
    }
  };
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  int creees = 0;
  EnregistrerClasseFenetre("TFormAssistantTVA", [&creees] {
    ++creees;
    auto* f = new QDialog;
    f->setObjectName("FormAssistantTVA");
    return f;
  });
  EXPECT_EQ(Menu.ActionDeclarationTVA->shortcut(), QKeySequence("Ctrl+D"));
  Menu.ActionDeclarationTVA->trigger();
  Menu.ActionDeclarationTVA->trigger();
  EXPECT_EQ(executeur->Formes, (std::vector<std::string>{"FormAssistantTVA", "FormAssistantTVA"}));
  EXPECT_EQ(creees, 1);
  EXPECT_TRUE(Reponses->Messages.empty());

  CreerFiches().DetruireFiches();
  EnregistrerClasseFenetre("TFormAssistantTVA", nullptr);
  executeur->Formes.clear();
  Menu.ActionDeclarationTVA->trigger();
  EXPECT_TRUE(executeur->Formes.empty());
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Les déclarations de TVA ne sont pas disponibles dans ce programme."});
  KELModal::DefinirExecuteur(nullptr);
}

}  // namespace
}  // namespace kel

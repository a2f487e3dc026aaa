// The main window's services on a real dossier (Jet files): docking a form (the one already docked, another
// one whose predecessor refuses to close, a refused acceptance), the shortcuts given back by the dossier's
// entry mode, undocking and docking again, the menu index of an action, the observations and their box
// written to the commons, the revision-date labels and the reset of the form registry.
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/KELInfosFenetre.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/menucompta/F_MenuCompta.h"
#include "ui/qt/menucompta/tests/EditionNommee.h"

namespace kel {
namespace {

class FicheTest : public TFicheBDD {
public:
  explicit FicheTest(const char* Nom = "FormA") {
    setObjectName(Nom);
    OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) { CanClose = Fermable; };
  }
  bool Fermable = true;
  int Activations = 0;

protected:
  bool event(QEvent* Event) override {
    if (Event->type() == QEvent::WindowActivate) ++Activations;
    return TFicheBDD::event(Event);
  }
};

class MenuCompta : public TDossierOuvertTest {
protected:
  MenuCompta() { Menu.show(); }
  ~MenuCompta() override { CreerFiches().DetruireFiches(); }
  static std::string Raccourci(QAction* a) { return a->shortcut().toString().toStdString(); }
  TFormMenuCompta Menu;
};

TEST_F(MenuCompta, AncrerUneFicheEtLaRelacher) {
  FicheTest a("FormA"), saisie("FormSaisieEcr");
  ASSERT_EQ(FormMenuCompta(), &Menu);
  // The main form of the program, on whose screen the windows without a place of their own open.
  EXPECT_EQ(TKelMultiEcrans::FormePrincipale(), &Menu);
  ASSERT_TRUE(AfficherFicheAncree(&a, Menu.ActionRevision));
  EXPECT_EQ(Menu.FicheAncree(), &a);
  EXPECT_EQ(a.Activations, 1);  // its activation ran at the docking
  EXPECT_EQ(a.parentWidget(), Menu.PanelHote);
  EXPECT_TRUE(FicheEstAncree(&a));
  EXPECT_TRUE(Menu.PanelAccueil->isHidden());
  EXPECT_FALSE(Menu.PanelHote->isHidden());
  EXPECT_FALSE(a.isHidden());
  EXPECT_EQ(Menu.ItemIndex(), IndexActionMenu(Menu.ActionRevision));
  for (QAction* x : {Menu.ActionQuitter, Menu.ActionDeclarationTVA, Menu.ActionSaisieGrille, Menu.ActionSaisieStandard, Menu.ActionOuvrir})
    EXPECT_EQ(Raccourci(x), "");
  EXPECT_EQ(Raccourci(Menu.ActionMultiTraitements), "Ctrl+M");
  // The docked form again: nothing happens.
  EXPECT_TRUE(AfficherFicheAncree(&a, Menu.ActionTableauBord));
  EXPECT_EQ(Menu.ItemIndex(), IndexActionMenu(Menu.ActionRevision));

  // Its close query refuses: the entry form is not docked and nothing else moves.
  a.Fermable = false;
  EXPECT_FALSE(AfficherFicheAncree(&saisie, Menu.ActionTableauBord));
  EXPECT_EQ(Menu.FicheAncree(), &a);
  EXPECT_TRUE(FicheEstAncree(&a));
  EXPECT_FALSE(a.isHidden());
  EXPECT_EQ(saisie.parentWidget(), nullptr);
  EXPECT_EQ(Menu.ItemIndex(), IndexActionMenu(Menu.ActionRevision));
  EXPECT_FALSE(FermerFicheAncree());
  EXPECT_EQ(Menu.FicheAncree(), &a);

  // It accepts: it leaves the main window as a window of its own, and the entry form keeps Ctrl+M.
  a.Fermable = true;
  ASSERT_TRUE(AfficherFicheAncree(&saisie, Menu.ActionTableauBord));
  EXPECT_EQ(Menu.FicheAncree(), &saisie);
  EXPECT_EQ(a.parentWidget(), nullptr);
  EXPECT_TRUE(a.isHidden());
  EXPECT_FALSE(FicheEstAncree(&a));
  EXPECT_TRUE(a.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(Raccourci(Menu.ActionMultiTraitements), "");

  LibererFicheAncree();
  EXPECT_EQ(Menu.FicheAncree(), nullptr);
  EXPECT_TRUE(Menu.PanelHote->isHidden());
  EXPECT_EQ(Menu.ItemIndex(), IndexActionMenu(Menu.ActionTableauBord));
  EXPECT_EQ(Raccourci(Menu.ActionQuitter), "Ctrl+X");
  EXPECT_EQ(Raccourci(Menu.ActionDeclarationTVA), "Ctrl+D");
  EXPECT_EQ(Raccourci(Menu.ActionOuvrir), "F3");
}

// A form whose closing steps save its note to the user's settings, as the program's windows keep theirs; the
// steps may refuse (the note cannot be left as it is) or fail.
class FicheNotes : public TFicheBDD {
public:
  FicheNotes() { setObjectName("FormNotes"); }
  enum { Enregistre, Refuse, Echoue } Fermeture = Enregistre;
  std::string Note = "note tapée";

protected:
  void closeEvent(QCloseEvent* Event) override {
    if (Fermeture == Echoue) throw Exception("Enregistrement de la note impossible.");
    if (Fermeture == Refuse) {
      Event->ignore();
      return;
    }
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormNotes", "Note", Note);
    TFicheBDD::closeEvent(Event);
  }
};

// A docked form released by the main window (another item, the dossier's windows made again) goes through its
// closing steps; steps that refuse or fail keep it docked, the failure told.
TEST_F(MenuCompta, FicheAncreeFermeeParSesEtapesDeFermeture) {
  const auto note = [] { return KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormNotes", "Note"); };
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  FicheNotes notes;
  FicheTest autre("FormB");
  ASSERT_TRUE(AfficherFicheAncree(&notes, Menu.ActionRevision));
  for (const auto fermeture : {FicheNotes::Refuse, FicheNotes::Echoue}) {
    notes.Fermeture = fermeture;
    EXPECT_FALSE(AfficherFicheAncree(&autre, Menu.ActionTableauBord)) << fermeture;
    EXPECT_FALSE(FermerFicheAncree()) << fermeture;
    EXPECT_EQ(Menu.FicheAncree(), &notes) << fermeture;
    EXPECT_TRUE(notes.isVisible()) << fermeture;
    EXPECT_EQ(note(), "") << fermeture;
  }
  EXPECT_EQ(messages, std::vector<std::string>(2, "Enregistrement de la note impossible."));
  notes.Fermeture = FicheNotes::Enregistre;
  ASSERT_TRUE(AfficherFicheAncree(&autre, Menu.ActionTableauBord));
  EXPECT_EQ(note(), "note tapée");
  EXPECT_FALSE(notes.isVisible());
  EXPECT_FALSE(FicheEstAncree(&notes));
  // Docked again, then released with the dossier's windows.
  ASSERT_TRUE(AfficherFicheAncree(&notes, Menu.ActionRevision));
  notes.Note = "seconde note";
  ReinitialiserFiches(true, false);
  EXPECT_EQ(note(), "seconde note");
  EXPECT_EQ(Menu.FicheAncree(), nullptr);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST_F(MenuCompta, AcceptationRefuseeRelacheLaFiche) {
  FicheTest a("FormA");
  int appels = 0;
  EXPECT_FALSE(AfficherFicheAncree(&a, Menu.ActionRevision, [&] {
    ++appels;
    return false;
  }));
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(Menu.FicheAncree(), nullptr);
  EXPECT_FALSE(FicheEstAncree(&a));
  EXPECT_TRUE(Menu.PanelHote->isHidden());
  EXPECT_TRUE(a.isHidden());
}

// Ctrl+S goes to the entry of the dossier's mode (its PARAMETRE row) once the docked form is released.
TEST_F(MenuCompta, RaccourciSaisieSelonLeModeDuDossier) {
  for (const auto& [mode, grille] : std::vector<std::pair<std::string, bool>>{{"G", true}, {"S", false}}) {
    Sql("DELETE FROM PARAMETRE");
    Sql("INSERT INTO PARAMETRE (PAR_SAISIE) VALUES ('" + mode + "')");
    FicheTest a("FormA");
    ASSERT_TRUE(AfficherFicheAncree(&a, Menu.ActionRevision));
    ASSERT_TRUE(FermerFicheAncree());
    EXPECT_EQ(Raccourci(Menu.ActionSaisieGrille), grille ? "Ctrl+S" : "") << mode;
    EXPECT_EQ(Raccourci(Menu.ActionSaisieStandard), grille ? "" : "Ctrl+S") << mode;
  }
}

TEST_F(MenuCompta, DetacherPuisAncrer) {
  FicheTest a("FormA");
  DetacherFicheAncree();  // none docked: nothing
  ASSERT_TRUE(AfficherFicheAncree(&a, Menu.ActionRevision));
  DetacherFicheAncree();
  EXPECT_EQ(Menu.FicheAncree(), &a);
  EXPECT_EQ(a.parentWidget(), nullptr);
  EXPECT_FALSE(FicheEstAncree(&a));
  AncrerFiche();
  EXPECT_EQ(a.parentWidget(), Menu.PanelHote);
  EXPECT_TRUE(FicheEstAncree(&a));
  EXPECT_FALSE(a.isHidden());
  EXPECT_EQ(IndexActionMenu(Menu.ActionOuvrir), -1);
  EXPECT_EQ(IndexActionMenu(nullptr), -1);
  LibererFicheAncree();
}

TEST_F(MenuCompta, ObservationsDuDossier) {
  const std::string cle = "WHERE CAB_CODE = '" + CodeCabinetEnCours() + "' AND DOS_CODE = '" + CodeDossierEnCours() + "'";
  Sql("UPDATE DOSSIER SET DOS_OBS = 'Bilan à revoir', DOS_AFF_OBS = TRUE " + cle, "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
  ChargerObservations();
  EXPECT_EQ(Menu.RichEditObservations->toPlainText().toStdString(), "Bilan à revoir");
  EXPECT_TRUE(Menu.CheckBoxAffichageObservations->isChecked());
  EXPECT_FALSE(Menu.ObservationsModifiees);

  QTest::mouseClick(Menu.CheckBoxAffichageObservations, Qt::LeftButton, {},
                    QPoint(6, Menu.CheckBoxAffichageObservations->height() / 2));
  EXPECT_FALSE(Menu.CheckBoxAffichageObservations->isChecked());
  EXPECT_TRUE(Menu.ObservationsModifiees);
  EXPECT_FALSE(Menu.ObservationsAffichees);
  EXPECT_EQ(Lignes("SELECT DOS_AFF_OBS FROM DOSSIER " + cle, "DB_C_COMMUN"), std::vector<std::string>{"False"});

  // The dossier's row gone from the commons.
  Sql("UPDATE DOSSIER SET DOS_CODE = 'ZZ' " + cle, "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
  try {
    ChargerObservations();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Dossier \"" + CodeCabinetEnCours() + CodeDossierEnCours() + "\" non trouvé !");
  }
  Sql("UPDATE DOSSIER SET DOS_CODE = '" + CodeDossierEnCours() + "' WHERE DOS_CODE = 'ZZ'", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
}

TEST_F(MenuCompta, DateDeRevision) {
  Parametre("PAR_REV_DATE", Variant());
  AfficherDateRevision();
  EXPECT_EQ(Menu.LabelDateRevision->text().toStdString(), "Pas de date de révision");
  EXPECT_EQ(Menu.LabelDateRevisionBis->text().toStdString(), "Pas de date de révision");
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 6, 30)});
  AfficherDateRevision();
  EXPECT_EQ(Menu.LabelDateRevision->text().toStdString(), "Révision au 30/06/2024");
  EXPECT_EQ(Menu.LabelDateRevisionBis->text().toStdString(), "(Révision au 30/06/2024)");
}

// The registry's forms are freed (the docked one released first when asked); the editions go only when asked.
// The title made for the open firm and dossier is the main window's caption, and the configured background
// picture is shown in it; an unreadable picture changes nothing.
TEST_F(MenuCompta, TitreEtImageDeFondDeLaFenetrePrincipale) {
  MettreAJourTitreApplication();
  ASSERT_FALSE(TitreFenetrePrincipale().empty());
  EXPECT_EQ(Menu.windowTitle().toStdString(), TitreFenetrePrincipale());
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string fichier = Chemin("fond.png");
  ASSERT_TRUE(image.save(QString::fromStdString(fichier)));
  ParametrageCommun().ImageFond = fichier;
  AfficherImageFond();
  EXPECT_EQ(Menu.ImageFond->pixmap().size(), QSize(4, 3));
  ParametrageCommun().ImageFond = Chemin("absent.png");
  AfficherImageFond();
  EXPECT_EQ(Menu.ImageFond->pixmap().size(), QSize(4, 3));
  ParametrageCommun().ImageFond.clear();
}

TEST_F(MenuCompta, ReinitialiserLesFiches) {
  ListeIntegrationQR().Vider();
  new test::EditionNommee("TIQRTest", "Compta\\Test", true);
  FicheTest* docke = nullptr;
  CreerFiches().CreerFiche(docke);
  ASSERT_TRUE(AfficherFicheAncree(docke, Menu.ActionRevision));
  ReinitialiserFiches(true, false);
  EXPECT_EQ(docke, nullptr);
  EXPECT_EQ(Menu.FicheAncree(), nullptr);
  EXPECT_TRUE(Menu.PanelHote->isHidden());
  EXPECT_EQ(ListeIntegrationQR().Count(), 1);
  ReinitialiserFiches(false, true);
  EXPECT_EQ(ListeIntegrationQR().Count(), 0);
}

}  // namespace
}  // namespace kel

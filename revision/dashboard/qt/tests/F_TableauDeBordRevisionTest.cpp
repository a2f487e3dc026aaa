// The revision dashboard window and its four views offscreen on a real SQLite dossier. The views' ticks are
// called by hand on a gatherer filled by hand (Deposer), so nothing waits on a clock; the window itself runs
// its real gatherings. Covered: the title's currency, a saved size wider than the screen, the start-up setting,
// the switch's captions and setting, the frame step around the print; the global progress blocks; the
// financial blocks without a previous exercise, in thousands of euros, the splits and the "Exercice N" toggle;
// the rows, footers, folds and detail of the progress by cycle, an assistant's entries and generation error;
// the balance by cycle.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "reports/qt/CanevasQPainter.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/CanevasEnregistreur.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "revision/dashboard/RecapPtSuspens.h"
#include "revision/dashboard/qt/F_ChoixVisuMultipleEcr.h"
#include "revision/dashboard/qt/F_EditionNoteCycle.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "revision/dashboard/qt/F_TableauDeBordRevision.h"
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/framework/qt/ControleTravauxInventaire.h"

namespace kel {
namespace {

const std::string kFenetres = "Software\\VELTA-ROMIS\\Global\\Fenetres\\";

std::string T(const QLabel* L) { return L->text().toStdString(); }

class TableauDeBordQt : public TDossierOuvertTest {
protected:
  TableauDeBordQt() : TDossierOuvertTest(true) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    EffacerReglages();
  }
  ~TableauDeBordQt() override {
    // The registry's forms (the recap, the entry viewer) go with the case: none outlives the application.
    LibererCreerFiches();
    EffacerReglages();
    DataModuleBDDCommun().EnregDossier().DOS_MON_EX0 = 'E';
    DataModuleBDDCommun().SetModeAccesClient(false);
    RetirerGenerateursORI();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void EffacerReglages() {
    for (const char* c : {"FormRevision", "FormTableauDeBordRevision"}) TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, kFenetres + c);
  }
  static void Parametre(const char* Champ, const Variant& Valeur) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName(Champ).SetValue(Valeur);
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  // Review notes for the recap: 401000 (cycle D) one in suspense, category REV; 512000 (cycle B) two others,
  // categories AUT and REV.
  static void NotesDeRevue() {
    for (const char* t : {"BALANCE", "NOTES_COMPTE", "NOTES_CAL_COMPTE"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES (\"401000\", \"D\")");
    Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES (\"512000\", \"B\")");
    const auto note = [](int Code, const char* Compte, const char* Cat, bool Suspens) {
      Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_SUS, NC_PER, NC_REG, NC_EXE, NC_CAT, NC_TYP) VALUES (%d, "
                 "\"%s\", \"Note %d\", %s, FALSE, FALSE, 0, \"%s\", 0)",
                 Code, Compte, Code, Suspens ? "TRUE" : "FALSE", Cat));
    };
    note(1, "401000", "REV", true);
    note(2, "512000", "AUT", false);
    note(3, "512000", "REV", false);
  }
  // Arms the next modal window: the recap's mode, filters and listed accounts are kept, then it closes.
  struct TRecapVu {
    bool Modale = false, Suspens = false;
    std::string Categorie, Cycle, Compte;
    std::vector<std::string> Comptes;
  };
  static void RegarderRecap(std::vector<TRecapVu>& Vus) {
    test::QuandModal([&Vus](QWidget* w) {
      auto* r = qobject_cast<TFormRecapPtSuspens*>(w);
      ASSERT_NE(r, nullptr) << w->metaObject()->className();
      TRecapVu v{r->isModal(), r->OuverturePtSuspens, r->EditCategorie->text().toStdString(), r->EditCycle->text().toStdString(),
                 r->EditCompte->text().toStdString(), {}};
      for (const TLigneRecap& l : r->Lignes())
        if (!l.Total) v.Comptes.push_back(l.CompteCache);
      Vus.push_back(v);
      r->close();
    });
  }
  // A click released on the widget, and what it queued.
  static void Relacher(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// ---- The window --------------------------------------------------------------------------------------------------

TEST_F(TableauDeBordQt, TitreSelonLaMonnaieDuDossier) {
  Sql("DELETE FROM PARITES", "DB_C_COMMUN");
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES ('F', 'Franc suisse')", "DB_C_COMMUN");
  struct Cas { char Monnaie; const char* Fin; };
  for (const Cas& c : {Cas{'E', " (dossier exprimé en euros)"}, Cas{'F', " (dossier exprimé en Franc suisse)"},
                       Cas{'D', " (dossier exprimé en )"}}) {
    DataModuleBDDCommun().EnregDossier().DOS_MON_EX0 = c.Monnaie;
    TFormTableauDeBordRevision f;
    f.ChargementAffichage();
    const std::string titre = T(f.KELMenuTableauDeBord);
    EXPECT_EQ(titre.substr(titre.size() - std::string(c.Fin).size()), c.Fin) << c.Monnaie;
    EXPECT_EQ(titre.rfind("Tableau de bord de la révision du " + DateToStr(DateRevision()) + "\n", 0), 0u);
    EXPECT_EQ(T(f.KELMenuModuleTitre), "Avancement global");
    EXPECT_EQ(f.FrameEnCours(), f.FrameAvancements());
    EXPECT_TRUE(f.PanelSwitchBalance->isHidden());
  }
  Sql("DELETE FROM PARITES", "DB_C_COMMUN");
}

TEST_F(TableauDeBordQt, TailleHorsEcranEtReglageDeDemarrage) {
  TValeurRegistre l, h;
  l.Nom = "Width";
  h.Nom = "Height";
  l.Type = h.Type = TValeurRegistre::Entier;
  l.Valeur = 3000;
  h.Valeur = 600;
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, kFenetres + "FormTableauDeBordRevision", {l, h});
  TFormTableauDeBordRevision f;
  f.ChargementAffichage();
  EXPECT_EQ(f.width(), 1280);
  EXPECT_EQ(f.height(), 720);

  EXPECT_FALSE(f.CheckBoxAffichageDemarrage->isChecked());
  f.CheckBoxAffichageDemarrage->click();
  EXPECT_TRUE(LireReglage(kCleRevisionTableauBord, "Afficher", false));
  // The next loading reads it back.
  TFormTableauDeBordRevision g;
  g.ChargementAffichage();
  EXPECT_TRUE(g.CheckBoxAffichageDemarrage->isChecked());
  g.CheckBoxAffichageDemarrage->click();
  EXPECT_FALSE(LireReglage(kCleRevisionTableauBord, "Afficher", true));
}

TEST_F(TableauDeBordQt, InterrupteurEntreBalanceEtIndicateurs) {
  EcrireReglage(kCleRevisionDetailBalance, "AfficherNM1", true);
  TFormTableauDeBordRevision f;
  f.ChargementAffichage();
  f.Selecteur[3]->click();
  EXPECT_EQ(T(f.KELMenuModuleTitre), "Balance par cycle");
  EXPECT_EQ(T(f.LabelSwitchN) + "|" + T(f.LabelSwitchNNM1), "N|N et N-1");
  EXPECT_TRUE(f.ToggleSwitchDetail->isChecked());
  EXPECT_TRUE(f.FrameDetailBalanceCycle()->AfficherNM1);
  EXPECT_EQ(f.FrameAvancements(), nullptr);  // freed by the frame step

  // The financial view relabels the switch and keeps its position.
  f.Selecteur[1]->click();
  EXPECT_EQ(T(f.LabelSwitchN) + "|" + T(f.LabelSwitchNNM1), "€|k€");
  EXPECT_TRUE(f.ToggleSwitchDetail->isChecked());
  ASSERT_NE(f.PFrameIndicateur(), nullptr);
  EXPECT_TRUE(f.PFrameIndicateur()->AfficherKiloEuro);
  EXPECT_EQ(f.FrameDetailBalanceCycle(), nullptr);
  // Each pass of the financial view's first tick hands its figures to page 2.
  TIndicateurFinancier marge;
  marge.MontantN = 4321;
  f.TableauBord()->Deposer(ttbrMarges, marge);
  f.TableauBord()->Deposer(TChiffreAffaire{});
  f.PFrameIndicateur()->TimerEvoCATimer();
  EXPECT_EQ(T(f.PFrameIndicateur()->Label("LabelMarges1")), "4,32 k€");
  EXPECT_EQ(f.EditionPage2()->Label("QRLabelMarges1")->Caption, "4,32 k€");

  f.ToggleSwitchDetail->click();
  EXPECT_FALSE(f.PFrameIndicateur()->AfficherKiloEuro);
  EXPECT_TRUE(LireReglage(kCleRevisionDetailBalance, "AfficherNM1", false));  // the financial switch writes nothing

  // Back on the balance, the setting is read again, and reading it writes nothing.
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, kFenetres + kCleRevisionDetailBalance);
  f.Selecteur[3]->click();
  EXPECT_FALSE(f.ToggleSwitchDetail->isChecked());
  std::vector<TValeurRegistre> valeurs;
  EXPECT_FALSE(TStockRegistre::LireCle(HKEY_CURRENT_USER, kFenetres + kCleRevisionDetailBalance, valeurs));
  f.ToggleSwitchDetail->click();
  EXPECT_TRUE(LireReglage(kCleRevisionDetailBalance, "AfficherNM1", false));
  EXPECT_TRUE(f.FrameDetailBalanceCycle()->AfficherNM1);

  // The print's frames are made and freed again: the balance view stays current.
  f.PreparerEdition();
  EXPECT_EQ(f.FrameEnCours(), f.FrameDetailBalanceCycle());
  EXPECT_EQ(f.FrameAvancements(), nullptr);
  EXPECT_EQ(f.PFrameIndicateur(), nullptr);
  EXPECT_EQ(f.ScrollBoxFrame->widget(), f.FrameDetailBalanceCycle());
}

// ---- Global progress ---------------------------------------------------------------------------------------------

TEST_F(TableauDeBordQt, AvancementGlobalSurUnRecueilRempliALaMain) {
  TTableauDeBordRevisionQt donnees;
  TFrameAvancements f;
  // The help markers of the cycles legend and of the acquisitions.
  EXPECT_EQ(f.ContexteCycles->toolTip().toStdString(), "Comptes révisés et/ou supervisés");
  EXPECT_EQ(f.ContexteAcquisitions->toolTip().toStdString(), "Ecritures transférées depuis un relevé bancaire\r\nou importées");
  f.SetTableauBord(&donnees);
  f.Charger();
  EXPECT_TRUE(f.ChargementEnCours());
  // No coherence rule on this dossier.
  EXPECT_FALSE(f.LabelAucunCoherence->isHidden());
  EXPECT_TRUE(f.ActivityIndicatorCoherence->isHidden());
  // A section not yet delivered keeps its spinner; Rafraichir meanwhile gathers nothing.
  f.TimerPtsSuspensTimer();
  EXPECT_FALSE(f.ActivityIndicatorPtsSuspens->isHidden());
  f.TimerChargementEnCoursTimer();
  f.Rafraichir();
  EXPECT_EQ(donnees.NombreThreads(), 0);

  TPointEnSuspens p;
  p.NombrePointEnSuspens = 1;
  donnees.Deposer(p);
  TInformation i;
  std::vector<TCategorieNote> categories;
  for (int k = 1; k <= 12; ++k) categories.push_back({"Catégorie " + std::to_string(k), k, "C" + std::to_string(k)});
  i.ListeNoteCompte = std::make_shared<const std::vector<TCategorieNote>>(categories);
  i.NombreJrnMouvemente = 3;
  i.NombreTotalJrn = 8;
  donnees.Deposer(i);
  TEcritureValidee e;
  e.NombreEcritureValide = 3;
  e.NombreEcritureNonValide = 1;
  e.ListeMoisEcritureValidee = std::make_shared<const std::vector<TInfoEcritureValidee>>(
      std::vector<TInfoEcritureValidee>{{'J', 1, 2024, true, false}, {'F', 2, 2024, true, true}});
  donnees.Deposer(e);
  TQuestions q;
  q.NombreQuestion = 4;
  q.NombreOui = 4;
  donnees.Deposer(q);
  donnees.Deposer(TAcquisition{});
  TCycleCompte c;
  c.DictCycles = std::make_shared<const std::map<char, TInfoCycleCompte>>(
      std::map<char, TInfoCycleCompte>{{'*', {1, 0, 2, "Tous"}}, {'A', {1, 0, 2, "Immobilisations"}}, {'B', {0, 0, 0, "Stocks"}}});
  c.NombreCompte = 2;
  c.NombreCompteRevise = 1;
  donnees.Deposer(c);
  for (auto tick : {&TFrameAvancements::TimerPtsSuspensTimer, &TFrameAvancements::TimerInfoTimer, &TFrameAvancements::TimerEcrituresTimer,
                    &TFrameAvancements::TimerGuideRevTimer, &TFrameAvancements::TimerAcquisitionTimer, &TFrameAvancements::TimerCycleCompteTimer})
    (f.*tick)();

  EXPECT_EQ(T(f.LabelPtsSuspens), "1");
  EXPECT_EQ(CouleurLabel(f.LabelPtsSuspens), CouleurRouge);
  EXPECT_EQ(T(f.LabelTextePtsSuspens), "point en suspens en attente d'intégration");
  // Nine categories, then the three others summed.
  const auto lignes = f.PanelCatNoteCpt->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(lignes.size(), 10);
  EXPECT_EQ(lignes[9]->findChild<QLabel*>("LabelCategorie")->text().toStdString(), "Autres catégories");
  EXPECT_EQ(lignes[9]->findChild<QLabel*>("LabelNombre")->text().toStdString(), "33");
  EXPECT_EQ(lignes[9]->findChild<QLabel*>("LabelNombre")->toolTip().toStdString(), "");
  EXPECT_EQ(T(f.LabelJournaux), "Journaux mouvementés 3/8");
  // No suspense balance and no suspense account.
  EXPECT_EQ(T(f.LabelMontantCptAtt), "0€");
  EXPECT_EQ(T(f.LabelLignesCptAtt), "(aucun compte d'attente mouvementé)");
  // A fully validated month in blue, the other in the panel colour.
  auto fond = [](QLabel* l) { return l->palette().color(QPalette::Window); };
  EXPECT_EQ(fond(f.StaticTextMois[0]), QColor(0, 166, 236));
  EXPECT_NE(fond(f.StaticTextMois[1]), QColor(0, 166, 236));
  EXPECT_TRUE(f.StaticTextMois[2]->isHidden());
  EXPECT_EQ(f.StaticTextMois[1]->toolTip().toStdString(), "Février 2024");
  EXPECT_EQ(T(f.LabelEcrTotal), "75% validées");
  EXPECT_EQ(T(f.LabelTotQuestion), "100% visées sur un total de 4 questions.");
  EXPECT_FALSE(f.LabelAucuneAcquisition->isHidden());
  // The cycles, "*" first, a cycle without account.
  ASSERT_EQ(f.FramesCycleCompte.size(), 3u);
  EXPECT_EQ(f.FramesCycleCompte[0]->findChild<QLabel*>("LabelCycle")->text().toStdString(), "Tous");
  EXPECT_EQ(f.FramesCycleCompte[2]->findChild<QLabel*>("LabelCycle")->text().toStdString(), "B - Stocks");
  EXPECT_FALSE(f.FramesCycleCompte[2]->findChild<QLabel*>("LabelAucunCompte")->isHidden());
  EXPECT_EQ(T(f.LabelCycVal), "50% des comptes visés");

  // Every block filled: a refresh gathers the six sections again.
  f.TimerChargementEnCoursTimer();
  EXPECT_FALSE(f.ChargementEnCours());
  f.Rafraichir();
  EXPECT_GE(donnees.NombreThreads(), 5);
  donnees.AttendreThreads();
}

// The dashboard's clicks on a real dossier: a category count of the global progress opens the notes recap on that
// category (modal, no caller) and sends the notes block back to waiting; its points in suspense open it on the
// points in suspense with every filter emptied, "0" opens nothing; so does the financial frame's line, never in
// the company's own access; "Note(s) de cycle" opens the cycle notes chooser.
TEST_F(TableauDeBordQt, AvancementGlobalOuvreLeRecapEtLesNotesDeCycle) {
  InstallerExecuteurModalQt();
  NotesDeRevue();

  TTableauDeBordRevisionQt donnees;
  TFrameAvancements f;
  f.SetTableauBord(&donnees);
  f.Charger();
  TInformation i;
  i.ListeNoteCompte = std::make_shared<const std::vector<TCategorieNote>>(std::vector<TCategorieNote>{{"Révision", 2, "REV"}, {"Autre", 1, "AUT"}});
  donnees.Deposer(i);
  TPointEnSuspens p;
  p.NombrePointEnSuspens = 1;
  donnees.Deposer(p);
  f.TimerInfoTimer();
  f.TimerPtsSuspensTimer();
  ASSERT_TRUE(f.ActivityIndicatorInfo->isHidden());
  f.show();

  std::vector<TRecapVu> vus;
  const auto regarder = [&vus] { RegarderRecap(vus); };
  const auto relacher = &Relacher;

  // The first category's count: its notes only, on every exercise's account.
  const auto lignes = f.PanelCatNoteCpt->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(lignes.size(), 2);
  regarder();
  relacher(lignes[0]->findChild<QLabel*>("LabelNombre"));
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_TRUE(vus[0].Modale);
  EXPECT_FALSE(vus[0].Suspens);
  EXPECT_EQ(vus[0].Categorie, "REV;");
  EXPECT_EQ(vus[0].Comptes, (std::vector<std::string>{"401000", "512000"}));
  EXPECT_FALSE(f.ActivityIndicatorInfo->isHidden());
  EXPECT_TRUE(FormRecapPtSuspens().Categorie.empty());
  donnees.AttendreThreads();

  // The points in suspense, a filter left in the recap's fields beforehand: all emptied.
  FormRecapPtSuspens().EditCompte->setText("512000");
  regarder();
  relacher(f.LabelPtsSuspens);
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_TRUE(vus[1].Suspens);
  EXPECT_EQ(vus[1].Categorie, "");
  EXPECT_EQ(vus[1].Compte, "");
  EXPECT_EQ(vus[1].Comptes, std::vector<std::string>{"401000"});
  EXPECT_FALSE(f.ActivityIndicatorPtsSuspens->isHidden());
  donnees.AttendreThreads();
  // The icon beside the count opens the same recap.
  f.TimerPtsSuspensTimer();
  regarder();
  QTest::mouseClick(f.VirtualImageIconePtsSuspens, Qt::LeftButton);
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_TRUE(vus[2].Suspens);
  donnees.AttendreThreads();
  // No point in suspense: nothing opens.
  donnees.Deposer(TPointEnSuspens{});
  f.TimerPtsSuspensTimer();
  ASSERT_EQ(T(f.LabelPtsSuspens), "0");
  relacher(f.LabelPtsSuspens);
  QTest::mouseClick(f.VirtualImageIconePtsSuspens, Qt::LeftButton);
  EXPECT_EQ(vus.size(), 3u);
  vus.pop_back();

  // The account notes' category list folds under its count and unfolds again; the calculation notes' keeps its own.
  QTest::mouseClick(f.VirtualImageNteCpt, Qt::LeftButton);
  EXPECT_TRUE(f.PanelCatNoteCpt->isHidden());
  EXPECT_FALSE(f.PanelCatNoteCal->isHidden());
  EXPECT_EQ(IconeDe(f.VirtualImageNteCpt), "Commun\\Bas");
  QTest::mouseClick(f.VirtualImageNteCpt, Qt::LeftButton);
  EXPECT_FALSE(f.PanelCatNoteCpt->isHidden());
  EXPECT_EQ(IconeDe(f.VirtualImageNteCpt), "Haut");
  QTest::mouseClick(f.VirtualImageNteCalc, Qt::LeftButton);
  EXPECT_TRUE(f.PanelCatNoteCal->isHidden());

  // The financial frame's points-in-suspense line: the recap on the points in suspense, then the line waits for
  // the section gathered again; the company's own access opens nothing.
  TFrameFinanciersSynthetiques fi;
  fi.SetTableauBord(&donnees);
  fi.Charger();
  donnees.AttendreThreads();
  for (bool entreprise : {false, true}) {
    donnees.Deposer(p);
    DataModuleBDDCommun().SetModeAccesClient(entreprise);
    fi.ActivityIndicatorInfo->show();
    fi.TimerEvoCATimer();
    DataModuleBDDCommun().SetModeAccesClient(false);
    ASSERT_TRUE(fi.ActivityIndicatorInfo->isHidden());
    if (!entreprise) regarder();
    relacher(fi.LabelPointSuspens);
    EXPECT_EQ(vus.size(), 3u) << entreprise;
    EXPECT_EQ(fi.ActivityIndicatorInfo->isHidden(), entreprise);
    donnees.AttendreThreads();
  }
  EXPECT_TRUE(vus[2].Suspens);
  EXPECT_EQ(vus[2].Comptes, std::vector<std::string>{"401000"});
  KELModal::DefinirExecuteur(nullptr);
  InstallerExecuteurModalQt();

  // "Note(s) de cycle": the chooser, modal.
  std::string choix;
  test::QuandModal([&choix](QWidget* w) {
    choix = w->metaObject()->className();
    w->close();
  });
  relacher(f.LabelNoteCycle);
  EXPECT_EQ(choix, "kel::TFormChoixNoteCycle");
  KELModal::DefinirExecuteur(nullptr);
}

// The window's own gatherings, read by the view's ticks once its workers ended: every block they feed is
// filled from the dossier.
TEST_F(TableauDeBordQt, AvancementGlobalSurLesRecueilsDuDossier) {
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  TFormTableauDeBordRevision f;
  f.ChargementAffichage();
  TFrameAvancements* a = f.FrameAvancements();
  ASSERT_NE(a, nullptr);
  f.TableauBord()->AttendreThreads();
  for (auto tick : {&TFrameAvancements::TimerPtsSuspensTimer, &TFrameAvancements::TimerInfoTimer, &TFrameAvancements::TimerEcrituresTimer,
                    &TFrameAvancements::TimerAcquisitionTimer, &TFrameAvancements::TimerCycleCompteTimer})
    (a->*tick)();
  for (QLabel* i : {a->ActivityIndicatorPtsSuspens, a->ActivityIndicatorInfo, a->ActivityIndicatorEcritures,
                    a->ActivityIndicatorAcquisitions, a->ActivityIndicatorCyclesComptes, a->ActivityIndicatorCoherence})
    EXPECT_TRUE(i->isHidden()) << i->objectName().toStdString();
  EXPECT_FALSE(a->LabelAucuneEcriture->isHidden());
  EXPECT_EQ(T(a->LabelPtsSuspens), "0");
  EXPECT_FALSE(a->FramesCycleCompte.empty());  // at least the all-cycles row
}

TEST_F(TableauDeBordQt, PlisDuGuideEtDesSectionsGardes) {
  {
    TFrameAvancements f;
    f.Charger();
    f.VirtualImageClick(f.VirtualImageEcriture);
    EXPECT_EQ(f.PanelEcritures->height(), 30);
    f.LabelChangeGuideRevClick();
    EXPECT_EQ(T(f.LabelChangeGuideRev), "+ Détaillé");
  }
  EXPECT_EQ(LireReglage(kCleFrameTableauBord, "Hauteur_Ecriture", 0), 30);
  EXPECT_TRUE(LireReglage(kCleFrameTableauBord, "GuideRevSimple", false));
  TFrameAvancements g;
  g.Charger();
  EXPECT_EQ(g.PanelEcritures->height(), 30);
  EXPECT_EQ(g.VirtualImageEcriture->property("Icone").toString().toStdString(), "Commun\\Bas");
  EXPECT_EQ(g.PanelGuideRev->height(), 253);
  g.VirtualImageClick(g.VirtualImageEcriture);
  EXPECT_EQ(g.PanelEcritures->height(), 321);
}

// No question: the guide says so only while its section is unfolded.
TEST_F(TableauDeBordQt, GuideSansQuestionSelonLePli) {
  TTableauDeBordRevisionQt donnees;
  for (bool plie : {false, true}) {
    TFrameAvancements f;
    f.SetTableauBord(&donnees);
    f.Charger();
    if (plie) f.VirtualImageClick(f.VirtualImageGuideRev);
    donnees.Deposer(TQuestions{});
    f.TimerGuideRevTimer();
    EXPECT_EQ(f.LabelAucuneQuestion->isHidden(), plie) << plie;
    EXPECT_TRUE(f.ChartGuideRev->isHidden());
    EXPECT_TRUE(f.ActivityIndicatorQuestion->isHidden());
  }
}

// ---- Financial indicators ----------------------------------------------------------------------------------------

// The customers and suppliers' N-1 block comes folded under its "Exercice N-1" toggle, which a click unfolds
// and folds again.
TEST_F(TableauDeBordQt, ClientsFournisseursNMoins1SousSonInterrupteur) {
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  ASSERT_NE(DebutExerciceNMoins(1), 0);
  TTableauDeBordRevisionQt donnees;
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(&donnees);
  f.Charger();
  TClient c;
  c.MontantCreanceNM1 = 800;
  donnees.Deposer(c);
  donnees.Deposer(TFournisseur{});
  f.TimerTresorerieTimer();
  ASSERT_FALSE(f.PanelClientsFournisseurs->isHidden());
  ASSERT_FALSE(f.VirtualImageClientFournisseurs->isHidden());
  EXPECT_TRUE(f.PanelClientsNM1->isHidden());
  EXPECT_EQ(IconeDe(f.VirtualImageClientFournisseurs), "6");
  f.show();
  QTest::mouseClick(f.VirtualImageClientFournisseurs, Qt::LeftButton);
  EXPECT_FALSE(f.PanelClientsNM1->isHidden());
  EXPECT_EQ(IconeDe(f.VirtualImageClientFournisseurs), "7");
  EXPECT_EQ(T(f.Label("LabelCreanceNM1")), "Créances client et comptes rattachés : 800,00 €");
  QTest::mouseClick(f.VirtualImageClientFournisseurs, Qt::LeftButton);
  EXPECT_TRUE(f.PanelClientsNM1->isHidden());
  EXPECT_EQ(IconeDe(f.VirtualImageClientFournisseurs), "6");
}

// A product split's side panel closes to its icon, its pie hidden behind the caption "Répartition des produits",
// and stays closed when the pies are drawn again; opened again, the pie comes back.
TEST_F(TableauDeBordQt, PanneauRepartitionDesProduits) {
  TTableauDeBordRevisionQt donnees;
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(&donnees);
  f.Charger();
  TEvolutionChargeProduit e;
  e.DictRepartitionProduitN = std::make_shared<const std::vector<std::pair<std::string, Currency>>>(
      std::vector<std::pair<std::string, Currency>>{{"Ventes", Currency::DepuisEntier(900)}, {"Autres", Currency::DepuisEntier(100)}});
  donnees.Deposer(e);
  f.TimerExNTimer();
  TWidgetGraphique* pie = f.Chart("ChartProduitsN");
  ASSERT_FALSE(pie->isHidden());
  f.show();
  QTest::mouseClick(f.VirtualImageDeplieProduitN, Qt::LeftButton);
  EXPECT_TRUE(pie->isHidden());
  EXPECT_FALSE(f.LabelRepartitionProduitsN->isHidden());
  EXPECT_EQ(T(f.LabelRepartitionProduitsN), "Répartition des produits");
  EXPECT_EQ(IconeDe(f.VirtualImageDeplieProduitN), "10");
  donnees.Deposer(e);
  f.TimerExNTimer();
  EXPECT_TRUE(pie->isHidden());
  QTest::mouseClick(f.VirtualImageDeplieProduitN, Qt::LeftButton);
  EXPECT_FALSE(pie->isHidden());
  EXPECT_TRUE(f.LabelRepartitionProduitsN->isHidden());
  EXPECT_EQ(IconeDe(f.VirtualImageDeplieProduitN), "9");
}

TEST_F(TableauDeBordQt, IndicateursSansExerciceAnterieurEtEnMilliers) {
  Parametre("PAR_DEB_EX1", Variant(VarNull{}));
  TTableauDeBordRevisionQt donnees;
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(&donnees);
  f.AfficherKiloEuro = true;
  f.Charger();
  EXPECT_EQ(T(f.LabelUniteCA), "k€");
  TIndicateurFinancier marge;
  marge.MontantN = 12340;
  marge.MontantNM1 = 10000;
  marge.Tendance = true;
  marge.DifferenceMontant = 2340;
  for (TTypeTableauBordRevision t : {ttbrMarges, ttbrResultat, ttbrValeurAjouter, ttbrEBE}) donnees.Deposer(t, marge);
  TChiffreAffaire ca;
  ca.ChiffreAffaireN = 50000;
  ca.ChiffreAffaireNM1 = 40000;
  ca.DictEvolutionCA = std::make_shared<const std::map<TDateTime, TEvolutionCA>>(
      std::map<TDateTime, TEvolutionCA>{{EncodeDate(2024, 2, 1), {1000, 2600}}, {EncodeDate(2024, 1, 1), {500, 1400}}});
  donnees.Deposer(ca);
  TCapitauxPropre cp;
  cp.MontantCapitalN = 10000;
  donnees.Deposer(cp);
  TInfoCompteAttente att;
  att.SoldeCptAttMvt = Currency::DepuisEntier(1500);
  att.NbLigneSoldeCptAttMvt = 1;
  donnees.Deposer(att);
  TPointEnSuspens p;
  p.NombrePointEnSuspens = 2;
  donnees.Deposer(p);
  // Company client access: points never clickable.
  DataModuleBDDCommun().SetModeAccesClient(true);
  f.TimerEvoCATimer();
  DataModuleBDDCommun().SetModeAccesClient(false);

  EXPECT_EQ(T(f.Label("LabelMarges1")), "12,34 k€");
  EXPECT_EQ(T(f.Label("LabelMarges2")), "-");
  EXPECT_TRUE(f.Label("LabelMargeNM1CA")->isHidden());
  EXPECT_TRUE(f.Label("LabelMargeProgress")->isHidden());
  EXPECT_TRUE(f.ImageTendanceMarge->isHidden());
  EXPECT_EQ(T(f.Label("LabelResultat")), "Bénéfices :");
  EXPECT_EQ(T(f.Label("LabelCA2")), "-");
  EXPECT_TRUE(f.Label("LabelCADiffPercent")->isHidden());
  EXPECT_FALSE(f.PanelStatistiques->isHidden());
  EXPECT_EQ(T(f.Label("LabelCapital1")), "10,00 k€");
  EXPECT_EQ(T(f.Label("LabelCapital2")), "-");
  EXPECT_EQ(T(f.Label("LabelCPRANN")), "-");
  EXPECT_EQ(T(f.LabelCompteAttente), "Solde : 1,50 k€ (1 ligne)");
  EXPECT_EQ(T(f.LabelPointSuspens), "Vous avez 2 notes définies comme point en suspens");
  EXPECT_FALSE(f.LabelPointSuspens->property("Cliquable").toBool());
  // The mouse over the two lines: the suspense accounts underlined, the points not while they open nothing.
  for (QLabel* l : {f.LabelCompteAttente, f.LabelPointSuspens}) {
    QEvent entree(QEvent::Enter), sortie(QEvent::Leave);
    QCoreApplication::sendEvent(l, &entree);
    EXPECT_EQ(l->font().underline(), l == f.LabelCompteAttente) << l->objectName().toStdString();
    QCoreApplication::sendEvent(l, &sortie);
    EXPECT_FALSE(l->font().underline());
  }
  // The turnover curve in thousands, months in date order.
  const TGraphique& g = f.Chart("ChartEvolutionCA")->Graphique();
  ASSERT_EQ(g.Series.size(), 2u);
  EXPECT_EQ(g.Series[1].Points[0].Libelle, "Janvier");
  EXPECT_EQ(g.Series[1].Points[1].Valeur, 3);
  EXPECT_EQ(g.Series[0].Points[0].Valeur, 1);  // 0.5 thousand rounded
  EXPECT_EQ(g.AxeMax, 3);

  // Customers and suppliers: no N-1 toggle without a previous exercise.
  donnees.Deposer(TClient{});
  donnees.Deposer(TFournisseur{});
  donnees.Deposer(TTresorerie{});
  f.TimerTresorerieTimer();
  EXPECT_TRUE(f.VirtualImageClientFournisseurs->isHidden());
  EXPECT_FALSE(f.PanelClientsFournisseurs->isHidden());
  EXPECT_EQ(T(f.LabelTotalGeneralReel), "0,00 k€");
}

// The bank and cash rows with their totals; a bank row opens the general-ledger print chooser on its account.
TEST_F(TableauDeBordQt, TresorerieEtGrandLivreDUnCompte) {
  InstallerExecuteurModalQt();
  TTableauDeBordRevisionQt donnees;
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(&donnees);
  f.Charger();
  TTresorerie t;
  t.ListeTresorerieBancaire = std::make_shared<const std::vector<TDetailTresorerie>>(std::vector<TDetailTresorerie>{
      {"512000", "Banque Populaire du Grand Ouest", Currency::DepuisEntier(1000), EncodeDate(2024, 5, 31), Currency::DepuisEntier(900)},
      {"512100", "Crédit", Currency::DepuisEntier(-200), 0, Currency()}});
  t.ListeTresorerieCaisse = std::make_shared<const std::vector<TDetailTresorerie>>(
      std::vector<TDetailTresorerie>{{"530000", "Caisse", Currency::DepuisEntier(50), 0, Currency::DepuisEntier(50)}});
  donnees.Deposer(t);
  f.TimerTresorerieTimer();
  const auto banques = f.PanelBanques->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(banques.size(), 2);
  EXPECT_EQ(banques[0]->findChild<QLabel*>("LabelCompte")->text().toStdString(), "512000 - Banque Populaire du ");
  EXPECT_EQ(banques[0]->findChild<QLabel*>("LabelRapprochement")->text().toStdString(), "31/05/2024");
  EXPECT_EQ(banques[1]->findChild<QLabel*>("LabelRapprochement")->text().toStdString(), "");
  EXPECT_EQ(T(f.LabelTotalBanqueReel), "800,00 €");
  EXPECT_EQ(T(f.LabelTotalCaissePointe), "50,00 €");
  EXPECT_EQ(T(f.LabelTotalGeneralReel), "850,00 €");
  EXPECT_EQ(T(f.LabelTotalGeneralPointe), "950,00 €");
  f.show();
  std::string compte;
  test::QuandModal([&compte](QWidget* w) {
    auto* s = dynamic_cast<TFormSelectionGrandLivre*>(w);
    ASSERT_NE(s, nullptr) << w->metaObject()->className();
    // The chooser moves the account into its general-accounts bounds on showing.
    compte = s->EditRacineCptDebGeneraux->text().toStdString();
    w->close();
  });
  QLabel* ligne = banques[0]->findChild<QLabel*>("LabelCompte");
  QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(2, 2), ligne->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(ligne, &relache);
  EXPECT_EQ(compte, "512000");
  KELModal::DefinirExecuteur(nullptr);
}

// A section folded by its icon keeps its height for the next loading; from its header it folds without saving.
// The information side panel closes to 20 pixels, its texts hidden.
TEST_F(TableauDeBordQt, SectionsFinancieresPlieesEtPanneauDInformation) {
  {
    TFrameFinanciersSynthetiques f;
    f.Charger();
    QWidget* capitaux = f.Sections[1];
    auto* image = capitaux->findChild<QToolButton*>("VirtualImageSectionCapitaux");
    f.VirtualImageIndicateurClick(image);
    EXPECT_EQ(capitaux->height(), 48);
    EXPECT_EQ(IconeDe(image), "6");
    QWidget* tresorerie = f.Sections[4];
    f.VirtualImageIndicateurClick(tresorerie->findChild<QToolButton*>("VirtualImageSectionTresorerie"), false);
    EXPECT_EQ(tresorerie->height(), 48);
    f.VirtualImageInfoGeneralClick();
    EXPECT_EQ(f.PanelInfos->width(), 20);
    EXPECT_TRUE(f.LabelVentes->isHidden());
    EXPECT_EQ(IconeDe(f.VirtualImageInfoGeneral), "10");
    f.VirtualImageInfoGeneralClick();
    EXPECT_EQ(f.PanelInfos->width(), 353);
  }
  EXPECT_EQ(LireReglage(kCleFrameIndicateur, "Hauteur_Capitaux_Propres", 0), 48);
  EXPECT_EQ(LireReglage(kCleFrameIndicateur, "Hauteur_Tresorerie", -1), -1);
  TFrameFinanciersSynthetiques g;
  g.Charger();
  EXPECT_EQ(g.Sections[1]->height(), 48);
  EXPECT_EQ(IconeDe(g.Sections[1]->findChild<QToolButton*>("VirtualImageSectionCapitaux")), "6");
  EXPECT_EQ(g.Sections[4]->height(), 318);
  g.VirtualImageIndicateurClick(g.Sections[1]->findChild<QToolButton*>("VirtualImageSectionCapitaux"));
  EXPECT_EQ(g.Sections[1]->height(), 356);
}

// The accounting home page always shows euros, without the charges and products' N-1 toggle.
TEST_F(TableauDeBordQt, AccueilToujoursEnEuros) {
  TTableauDeBordRevisionQt donnees;
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(static_cast<ITableauDeBordRevision*>(&donnees));
  f.AfficherKiloEuro = true;
  f.SetDepuisMenuCompta(true);
  f.Charger();
  EXPECT_FALSE(f.AfficherKiloEuro);
  EXPECT_EQ(T(f.LabelUniteCA), "€");
  EXPECT_TRUE(f.VirtualImageExN1->isHidden());
  TChiffreAffaire ca;
  ca.ChiffreAffaireN = 12340;
  donnees.Deposer(ca);
  f.TimerEvoCATimer();
  EXPECT_EQ(T(f.Label("LabelCA1")), "12 340,00 €");
  donnees.Deposer(TEvolutionChargeProduit{});
  f.TimerExNTimer();
  EXPECT_TRUE(f.VirtualImageExN1->isHidden());
}

// The home panel's information line on a real gathering: the points in suspense come with the financial figures,
// and the texts wait for the sales worker whose figures they say; here it cannot end (the booklet has no result
// grouping), so they keep waiting rather than saying "égales" over figures never computed.
TEST_F(TableauDeBordQt, LigneDInformationAttendLesVentes) {
  TTableauDeBordRevisionQt donnees;
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(static_cast<ITableauDeBordRevision*>(&donnees));
  f.SetDepuisMenuCompta(true);
  donnees.LancerRecuperationFrameFinanciere();
  f.Charger();
  donnees.AttendreThreads();
  ASSERT_TRUE(donnees.ChiffreAffaire().TraitementEnCours);
  f.TimerEvoCATimer();
  EXPECT_FALSE(f.ActivityIndicatorInfo->isHidden());
  TVenteCharge v;
  v.DifferenceVenteCharge = Currency::DepuisEntier(-10);
  donnees.Deposer(v);
  donnees.Deposer(TChiffreAffaire{});
  f.TimerEvoCATimer();
  EXPECT_TRUE(f.ActivityIndicatorInfo->isHidden());
  EXPECT_EQ(T(f.LabelVentes), "Mes ventes sont inférieures aux charges");
  EXPECT_EQ(T(f.LabelPointSuspens), "Vous n'avez pas de note définie comme point en suspens");
}

TEST_F(TableauDeBordQt, ChargesEtProduitsApresLaFinDeLExercice) {
  // The revision date after the end of the exercise, the comparison with the earlier exercise off.
  Parametre("PAR_REV_DATE", Variant(VarDate{FinExercice() + 40}));
  TTableauDeBordRevisionQt donnees;
  ASSERT_FALSE(donnees.CompExAnterieur());
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(&donnees);
  f.Charger();
  TEvolutionChargeProduit e;
  using TRep = std::vector<std::pair<std::string, Currency>>;
  e.DictRepartitionProduitNM1 = std::make_shared<const TRep>(TRep{{"Ventes N-1", Currency::DepuisEntier(700)}});
  e.DictRepartitionProduitN = std::make_shared<const TRep>(TRep{{"Nul", Currency()}, {"Négatif", Currency::DepuisEntier(-5)}});
  donnees.Deposer(e);
  f.TimerExNTimer();
  EXPECT_EQ(T(f.LabelExN1), "Exercice N");
  // Upper pie from N-1, lower from N (whose groupings are all zero or negative: the caption, no pie).
  const TGraphique& haut = f.Chart("ChartProduitsN")->Graphique();
  ASSERT_EQ(haut.Series.size(), 1u);
  ASSERT_EQ(haut.Series[0].Points.size(), 1u);
  EXPECT_EQ(haut.Series[0].Points[0].Libelle, "Ventes N-1");
  EXPECT_EQ(haut.Series[0].Points[0].Couleur, RGB(0, 160, 220));
  EXPECT_TRUE(f.Chart("ChartProduitsN1")->isHidden());
  EXPECT_FALSE(f.LabelAucunProduitsN1->isHidden());
  EXPECT_EQ(T(f.LabelAucunProduitsN1), "Aucune répartition des produits trouvée");
  EXPECT_FALSE(f.LabelAucunChargeN->isHidden());
  // The upper pie has one slice: the pointer over it starts nothing.
  TWidgetGraphique* pie = f.Chart("ChartProduitsN");
  pie->resize(200, 200);
  f.SurvolPie(pie, 100, 60);
  EXPECT_FALSE(f.TimersPies[pie]->isActive());
}

// The pointer over a slice of a two-slice pie pulls it out step by step; leaving the pie puts it back.
TEST_F(TableauDeBordQt, SurvolDUnSecteur) {
  TTableauDeBordRevisionQt donnees;
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(&donnees);
  f.Charger();
  TEvolutionChargeProduit e;
  using TRep = std::vector<std::pair<std::string, Currency>>;
  e.DictRepartitionChargeN = std::make_shared<const TRep>(TRep{{"Achats", Currency::DepuisEntier(100)}, {"Personnel", Currency::DepuisEntier(300)}});
  donnees.Deposer(e);
  f.TimerExNTimer();
  TWidgetGraphique* pie = f.Chart("ChartChargeN");
  pie->resize(240, 240);
  const TRectVRE disque = [&] {
    QImage i(1, 1, QImage::Format_RGB32);
    QPainter p(&i);
    TCanevasQPainter c(&p);
    return pie->Graphique().DisqueAnneau(c, {0, 0, 240, 240});
  }();
  ASSERT_GT(disque.Right, disque.Left);
  const int32_t cx = (disque.Left + disque.Right) / 2, cy = (disque.Top + disque.Bottom) / 2, r = (disque.Right - disque.Left) / 2;
  // The first slice (the larger, three quarters) runs counter-clockwise from 12 o'clock: up and to the left is in it.
  const int32_t x = cx - r * 6 / 10, y = cy - r * 6 / 10;
  EXPECT_EQ(pie->SecteurSous(x, y), 0);
  f.SurvolPie(pie, x, y);
  EXPECT_TRUE(f.TimersPies[pie]->isActive());
  for (int i = 0; i < 30; ++i) f.PasPie(pie);
  EXPECT_EQ(pie->Graphique().Series[0].Points[0].Decalage, 20);
  EXPECT_FALSE(f.TimersPies[pie]->isActive());
  f.QuitterPie(pie);
  EXPECT_EQ(pie->Graphique().Series[0].Points[0].Decalage, 0);
  EXPECT_EQ(f.Survol.SelectedSlice, -1);
}

// The charges pie goes by decreasing amount, each grouping keeping its colour, and its legend gives each share.
TEST_F(TableauDeBordQt, SecteursParMontantDecroissant) {
  TTableauDeBordRevisionQt donnees;
  TFrameFinanciersSynthetiques f;
  f.SetTableauBord(&donnees);
  f.Charger();
  TEvolutionChargeProduit e;
  using TRep = std::vector<std::pair<std::string, Currency>>;
  e.DictRepartitionChargeN = std::make_shared<const TRep>(TRep{{"A", Currency::DepuisEntier(100)}, {"B", Currency::DepuisEntier(300)},
                                                               {"C", Currency()}, {"D", Currency::DepuisEntier(200)}});
  donnees.Deposer(e);
  f.TimerExNTimer();
  const TGraphique& g = f.Chart("ChartChargeN")->Graphique();
  ASSERT_EQ(g.Series.size(), 1u);
  std::vector<std::pair<std::string, TColor>> secteurs;
  for (const TPointGraphique& p : g.Series[0].Points) secteurs.emplace_back(p.Libelle, p.Couleur);
  EXPECT_EQ(secteurs, (std::vector<std::pair<std::string, TColor>>{{"B", RGB(237, 125, 49)}, {"D", RGB(91, 155, 213)}, {"A", RGB(0, 160, 220)}}));
  for (const TPointGraphique& p : g.Series[0].Points) EXPECT_EQ(p.Marque, "");
  test::CanevasEnregistreur c;
  g.Dessiner(c, {0, 0, 600, 300});
  std::vector<std::string> legende;
  for (const std::string& a : c.Filtrer("texte "))
    if (a.find("'Répartition") == std::string::npos) legende.push_back(a.substr(a.find('\'')));
  EXPECT_EQ(legende, (std::vector<std::string>{"'B 50%'", "'D 33,33%'", "'A 16,67%'"}));

}

// ---- Progress by cycle and cycle detail -----------------------------------------------------------------------------

TDetailAvancement Cycle(const char* Code, const char* Libelle) {
  TDetailAvancement d;
  d.Cycle = Code;
  d.Libelle = Libelle;
  d.NombreCompte = 40;
  d.NombreCompteRevise = 10;
  d.NombreCompteSupervise = 3;
  return d;
}

// The progress by cycle's notes: a row's note count opens the recap on its cycle, the all-cycles row's points on
// every cycle, each time the view gathered again; a category of the open detail narrows the recap to it.
TEST_F(TableauDeBordQt, AvancementParCycleOuvreLeRecap) {
  InstallerExecuteurModalQt();
  NotesDeRevue();
  TTableauDeBordRevisionQt donnees;
  TDetailAvancement b = Cycle("B", "Tiers");
  b.ListeCategorieNoteCompte = {{"Révision", 1, "REV"}, {"Autre", 1, "AUT"}};
  b.NombreNoteDeCompte = 2;
  TAvancement av;
  av.ListeDetailAvancement = std::make_shared<const std::vector<TDetailAvancement>>(std::vector<TDetailAvancement>{b, Cycle("*", "Tous")});
  TFrameDetailAvancement f;
  f.SetTableauBord(&donnees);
  const auto remplir = [&] {
    donnees.AttendreThreads();
    f.TimerCycleTimer();
    f.ActivityIndicatorChargement->show();
    donnees.Deposer(av);
    f.TimerCycleTimer();
    ASSERT_EQ(f.Lignes.size(), 2u);
    ASSERT_TRUE(f.ActivityIndicatorChargement->isHidden());
  };
  remplir();
  std::vector<TRecapVu> vus;
  RegarderRecap(vus);
  Relacher(f.Lignes[0]->findChild<QLabel*>("LabelNoteCompte"));
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_FALSE(vus[0].Suspens);
  EXPECT_EQ(vus[0].Cycle, "B");
  EXPECT_EQ(vus[0].Comptes, (std::vector<std::string>{"512000", "512000"}));
  EXPECT_FALSE(f.ActivityIndicatorChargement->isHidden());
  remplir();
  RegarderRecap(vus);
  Relacher(f.Lignes[1]->findChild<QLabel*>("LabelPtSuspens"));
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_TRUE(vus[1].Suspens);
  EXPECT_EQ(vus[1].Cycle, "");
  EXPECT_EQ(vus[1].Comptes, std::vector<std::string>{"401000"});

  remplir();
  f.OuvrirDetail(0);
  const auto categories = f.FrameDetailCycle->PanelCatNoteCpt->findChildren<QLabel*>();
  ASSERT_FALSE(categories.empty());
  QLabel* revision = nullptr;
  for (QLabel* l : categories)
    if (l->property("Info").toString() == "REV;B") revision = l;
  ASSERT_NE(revision, nullptr);
  RegarderRecap(vus);
  Relacher(revision);
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_EQ(vus[2].Cycle, "B");
  EXPECT_EQ(vus[2].Categorie, "REV;");
  EXPECT_EQ(vus[2].Comptes, std::vector<std::string>{"512000"});
  donnees.AttendreThreads();
  KELModal::DefinirExecuteur(nullptr);
}

TEST_F(TableauDeBordQt, AvancementParCycleLignesDetailEtPlis) {
  TTableauDeBordRevisionQt donnees;
  TDetailAvancement a = Cycle("A", "Immobilisations");
  std::vector<TCategorieNote> categories;
  for (int k = 1; k <= 12; ++k) categories.push_back({"Cat " + std::to_string(k), 1, "C" + std::to_string(k)});
  a.ListeCategorieNoteCompte = categories;
  a.NombreNoteDeCompte = 12;
  TGenerationORI ori;
  ori.CodeORI = 3;
  ori.Libelle = "Charges constatées d'avance";
  ori.Generee = true;
  ori.ReferenceEcriture = "ORI_SANS_ECRITURE";
  a.ListeGenerationORI = {ori};
  TAvancement av;
  av.ListeDetailAvancement = std::make_shared<const std::vector<TDetailAvancement>>(std::vector<TDetailAvancement>{a, Cycle("*", "Tous")});
  {
    TFrameDetailAvancement f;
    f.SetTableauBord(&donnees);
    f.Rafraichir();
    donnees.AttendreThreads();
    // The gathering started by Rafraichir is read first, then the one filled here.
    f.TimerCycleTimer();
    f.ActivityIndicatorChargement->show();
    donnees.Deposer(av);
    f.TimerCycleTimer();
    ASSERT_EQ(f.Lignes.size(), 2u);
    EXPECT_EQ(f.PanelCycle->height(), 60);
    EXPECT_EQ(f.Lignes[1]->parentWidget(), f.PanelCycleTous);
    EXPECT_EQ(f.Lignes[1]->findChild<QLabel*>("LabelCycle")->text().toStdString(), "* - Tous");
    EXPECT_EQ(f.Lignes[0]->findChild<QLabel*>("LabelAucunCptRev")->text().toStdString(), "3");
    EXPECT_EQ(T(f.LabelCompteVises), "25% des comptes visés");
    EXPECT_EQ(T(f.LabelTotalQuestionVises), "sur un total de 0 questions");

    // The caption and the counts read as links: underlined while the mouse is over them.
    for (const char* nom : {"LabelCycle", "LabelPtSuspens", "LabelNoteCompte"}) {
      QLabel* l = f.Lignes[0]->findChild<QLabel*>(nom);
      QEvent entree(QEvent::Enter), sortie(QEvent::Leave);
      QCoreApplication::sendEvent(l, &entree);
      EXPECT_TRUE(l->font().underline()) << nom;
      QCoreApplication::sendEvent(l, &sortie);
      EXPECT_FALSE(l->font().underline()) << nom;
    }
    // Opening a cycle by a click on its caption, then a click on its open/close icon closes it.
    f.show();
    Relacher(f.Lignes[0]->findChild<QLabel*>("LabelCycle"));
    EXPECT_TRUE(f.DetailOuvert);
    EXPECT_EQ(f.AncCpt, 0);
    EXPECT_GT(f.Lignes[0]->height(), 60);
    const auto labels = f.FrameDetailCycle->PanelCatNoteCpt->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 11);
    EXPECT_EQ(labels[10]->text().toStdString(), "2 Autres catégories");
    EXPECT_EQ(T(f.FrameDetailCycle->LabelNbNoteCompte), "12 notes de comptes");
    // An assistant whose reference has no entry.
    f.FrameDetailCycle->VoirEcritures(0);
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_EQ(Reponses->Messages[0], "Il n'y a aucune écriture associée à cet assistant");
    // Two entries of that reference in the exercise: their chooser opens as a free window and lists both.
    {
      int an = 0, mois = 0, jour = 0;
      DecodeDate(FinExercice(), an, mois, jour);
      for (int e : {901, 902}) {
        Sql(Format("INSERT INTO ECRITURE (ECR_CODE, ECR_REF, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (%d, 'ORI_SANS_ECRITURE', %d, %d, 'OD')", e, an, mois));
        Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV) VALUES (%d, %d, 1, '60000000', 10)", e, e));
      }
      f.FrameDetailCycle->VoirEcritures(0);
      TFormChoixVisuMultipleEcr& choix = FormChoixVisuMultipleEcr();
      EXPECT_TRUE(choix.isVisible());
      EXPECT_EQ(choix.EcrRef(), "ORI_SANS_ECRITURE");
      EXPECT_EQ(choix.Ecritures().size(), 2u);
      choix.close();
      Sql("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE IN (901, 902)");
      Sql("DELETE FROM ECRITURE WHERE ECR_CODE IN (901, 902)");
    }
    // A generation that fails reaches the user as a business error.
    EnregistrerGenerateurORI(static_cast<TCodeORI>(3), [](bool) -> std::vector<TResultatGenerationORI> {
      throw std::runtime_error("journal absent");
    });
    EXPECT_FALSE(f.FrameDetailCycle->GenererORI(0));
    ASSERT_EQ(Reponses->Messages.size(), 2u);
    EXPECT_EQ(Reponses->Messages[1], "une erreur est survenue durant le traitement : \njournal absent");
    QTest::mouseClick(f.Lignes[0]->findChild<QToolButton*>("VirtualImageDeplie"), Qt::LeftButton);
    EXPECT_FALSE(f.DetailOuvert);
    EXPECT_EQ(f.AncCpt, -1);
    EXPECT_EQ(f.Lignes[0]->height(), 60);

    // Both column groups folded.
    f.Plier(f.VirtualImageDepliRev);
    f.Plier(f.VirtualImageDepliBilGest);
    EXPECT_TRUE(f.Lignes[0]->findChild<QLabel*>("LabelBilanN")->isHidden());
  }
  TFrameDetailAvancement g;
  g.SetTableauBord(&donnees);
  donnees.Deposer(av);
  g.TimerCycleTimer();
  EXPECT_EQ(g.VirtualImageDepliRev->property("Icone").toString().toStdString(), "Commun\\Suivant");
  EXPECT_EQ(g.VirtualImageDepliBilGest->property("Icone").toString().toStdString(), "Commun\\Suivant");
  EXPECT_EQ(g.PanelEntBilanGestion->width(), g.VirtualImageDepliBilGest->width() + 25);
  EXPECT_TRUE(g.Lignes[0]->findChild<QLabel*>("LabelBilanN")->isHidden());
}

// ---- Balance by cycle -------------------------------------------------------------------------------------------

TEST_F(TableauDeBordQt, BalanceParCycle) {
  TTableauDeBordRevisionQt donnees;
  TFrameDetailBalanceCycle f;
  f.SetTableauBord(&donnees);
  // The window's refresh: the gathering it starts read first, then the one filled here.
  f.Rafraichir();
  donnees.AttendreThreads();
  TDetailBalanceCycle a, b;
  a.Cycle = "A";
  a.Libelle = "Immobilisations";
  a.MontantBilanDebiteurN = 0.002451;
  a.MontantBilanDebiteurNM1 = 12;
  b = a;
  b.Cycle = "B";
  TDetailBalanceCycle zero;
  zero.Cycle = "C";
  zero.Libelle = "Vide";
  TBalanceCycle bc;
  bc.ListeDetailBalanceCycle = std::make_shared<const std::vector<TDetailBalanceCycle>>(std::vector<TDetailBalanceCycle>{a, b, zero});
  donnees.Deposer(bc);
  f.TimerChargementTimer();
  ASSERT_EQ(f.Lignes.size(), 3u);
  EXPECT_EQ(f.Lignes[0]->findChild<QLabel*>("LabelCycle")->text().toStdString(), "A - Immobilisations");
  // The caption is a link: the cycle as its hint, underlined while the mouse is over it only.
  QLabel* lien = f.Lignes[1]->findChild<QLabel*>("LabelCycle");
  EXPECT_EQ(lien->toolTip().toStdString(), "B");
  EXPECT_EQ(lien->cursor().shape(), Qt::PointingHandCursor);
  QEvent entree(QEvent::Enter), sortie(QEvent::Leave);
  QCoreApplication::sendEvent(lien, &entree);
  EXPECT_TRUE(lien->font().underline());
  QCoreApplication::sendEvent(lien, &sortie);
  EXPECT_FALSE(lien->font().underline());
  for (QLabel* l : f.Lignes[2]->findChildren<QLabel*>())
    if (l->objectName() != "LabelCycle") EXPECT_EQ(T(l), "-") << l->objectName().toStdString();
  EXPECT_EQ(T(f.TotauxN[0]), "0,01");
  // N only: no year legend, no N-1 figure.
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(f.LegendesN[i]->isHidden());
    EXPECT_TRUE(f.TotauxNM1[i]->isHidden());
  }
  EXPECT_TRUE(f.Lignes[0]->findChild<QLabel*>("LabelSoldeDebNM1")->isHidden());
  f.GestionAffichage(true);
  EXPECT_FALSE(f.LegendesN[0]->isHidden());
  EXPECT_FALSE(f.Lignes[0]->findChild<QLabel*>("LabelSoldeDebNM1")->isHidden());
  EXPECT_EQ(T(f.TotauxNM1[0]), "24,00");
}

// ---- The print --------------------------------------------------------------------------------------------------

std::string TextePDF(TQuickRep& Q) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("tableau_bord_" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Q, pdf);
  std::string texte;
  if (FILE* f = popen(("pdftotext -layout " + pdf + " - 2>/dev/null").c_str(), "r")) {
    char tampon[4096];
    size_t n = 0;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) texte.append(tampon, n);
    pclose(f);
  }
  std::filesystem::remove(pdf);
  return texte;
}

TEST_F(TableauDeBordQt, PagesImprimees) {
  // Page 1 printed before the progress view filled it: "0" in every value, no picture.
  TFormEditionTableauBordRevision p1;
  p1.DebutSelection = "01/01/2024";
  p1.FinSelection = "30/06/2024";
  p1.DossierEnCours = "DOSSIER TEST";
  const std::string t1 = TextePDF(p1.QuickRepTableauBord);
  EXPECT_NE(t1.find("Tableau de bord"), std::string::npos);
  EXPECT_NE(t1.find("Du 01/01/2024 jusqu'au 30/06/2024"), std::string::npos);
  EXPECT_NE(t1.find("Page 1"), std::string::npos);
  for (const char* v : {"QRLabelGuideRev1", "QRLabelCtrlCoherence2", "QRLabelJrnxMvt", "QRLabelAcqui2"})
    EXPECT_EQ(p1.Label(v)->Caption, "0") << v;
  EXPECT_TRUE(p1.Image("QRImageChartEcriture")->Picture.empty());
  // Both coherence values, each under its own label.
  TDonneesEditionAvancement d;
  d.CtrlCoherence1 = "17";
  d.CtrlCoherence2 = "23";
  d.BitMapEcriture = QImage(20, 20, QImage::Format_RGB32);
  d.BitMapEcriture.fill(Qt::blue);
  p1.Remplir(d);
  const std::string t1b = TextePDF(p1.QuickRepTableauBord);
  EXPECT_EQ(p1.Label("QRLabelCtrlCoherence1")->Caption, "17");
  EXPECT_EQ(p1.Label("QRLabelCtrlCoherence2")->Caption, "23");
  EXPECT_NE(t1b.find("17"), std::string::npos);
  EXPECT_NE(t1b.find("23"), std::string::npos);
  EXPECT_FALSE(p1.Image("QRImageChartEcriture")->Picture.empty());

  TFormEditionTableauBordRevision_P3 p3;
  const std::string t3 = TextePDF(p3.QuickRepTableauBord);
  EXPECT_NE(t3.find("Page 3"), std::string::npos);
  EXPECT_NE(t3.find("Charges et produits"), std::string::npos);
  EXPECT_EQ(TFormEditionTableauBordRevision_P2::NomsValeurs().size(), 45u);
}

// The window's print previews its three pages as one document.
TEST_F(TableauDeBordQt, ApercuDesTroisPages) {
  InstallerExecuteurModalQt();
  TFormTableauDeBordRevision f;
  f.ChargementAffichage();
  std::vector<TQuickRep*> etats;
  int pages = -1;
  test::QuandModal([&](QWidget* w) {
    if (auto* p = dynamic_cast<TFormPrevisuGen*>(w)) {
      etats = p->ListeQuickReports();
      pages = p->NombrePages();
    }
    w->close();
  });
  f.VirtualImageEditionClick();
  // Pages 1, 2 and 3 in that order, one page each.
  EXPECT_EQ(etats, (std::vector<TQuickRep*>{&f.EditionPage1()->QuickRepTableauBord, &f.EditionPage2()->QuickRepTableauBord,
                                            &f.EditionPage3()->QuickRepTableauBord}));
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
  EXPECT_EQ(f.FrameEnCours(), f.FrameAvancements());
  EXPECT_EQ(f.PFrameIndicateur(), nullptr);
  f.TableauBord()->AttendreThreads();
  KELModal::DefinirExecuteur(nullptr);
}

// The booklet's preview shows the dashboard; the booklet's run, once over, closes it; none shown, nothing happens.
TEST_F(TableauDeBordQt, OuvertEtFermeParLaPlaquette) {
  InstallerTableauDeBordRevision();
  CreerFiches().DetruireFiches();
  const TServicesLancementsPlaquette& s = LancementsPlaquette();
  ASSERT_TRUE(s.FermerTableauDeBordRevision);
  s.FermerTableauDeBordRevision();
  EXPECT_EQ(FenetreExistante("TFormTableauDeBordRevision"), nullptr);
  s.TableauDeBordRevision();
  auto* f = qobject_cast<TFormTableauDeBordRevision*>(FenetreExistante("TFormTableauDeBordRevision"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  s.FermerTableauDeBordRevision();
  EXPECT_FALSE(f->isVisible());
  if (f->TableauBord() != nullptr) f->TableauBord()->AttendreThreads();
  CreerFiches().DetruireFiches();
  for (const char* c : {"TFormTableauDeBordRevision", "TFrameFinanciersSynthetiques"}) EnregistrerClasseFenetre(c, nullptr);
  LibererTableauDeBordRevision();
  EnregistrerTableauDeBordRevision(nullptr);
  DefinirLancementsPlaquette({});
}

TEST_F(TableauDeBordQt, PageDeuxDepuisUnLotSansFenetre) {
  InstallerTableauDeBordRevision();
  CreerFiches().DetruireFiches();
  ASSERT_EQ(FenetreExistante("TFormTableauDeBordRevision"), nullptr);
  std::unique_ptr<TIntegrationQR> page = CreerClasseIntegrationQR("TIQRTableauBordRevision2");
  ASSERT_NE(page, nullptr);
  page->Preparer();
  auto* f = qobject_cast<TFormTableauDeBordRevision*>(FenetreExistante("TFormTableauDeBordRevision"));
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->isVisible());
  page->Executer();
  EXPECT_NE(f->PFrameIndicateur(), nullptr);
  EXPECT_EQ(page->NbPagesEdition(), 1);
  EXPECT_EQ(f->EditionPage2()->Label("QRLabelCA2")->Caption, T(f->PFrameIndicateur()->Label("LabelCA2")));
  page->Liberer();
  f->TableauBord()->AttendreThreads();
  CreerFiches().DetruireFiches();
  for (const char* c : {"TFormTableauDeBordRevision", "TFrameFinanciersSynthetiques"}) EnregistrerClasseFenetre(c, nullptr);
  LibererTableauDeBordRevision();
  EnregistrerTableauDeBordRevision(nullptr);
  DefinirLancementsPlaquette({});
}

}  // namespace
}  // namespace kel

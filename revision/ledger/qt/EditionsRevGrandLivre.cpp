// The revision ledger frame's prints of the current account, its manage menu and the asset created from a line
// (see FrameOutilsRevGrandLivre.h).
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

#include "accounting/Analytique.h"
#include "accounting/PlanComptable.h"
#include "accounting/PlanComptableListe.h"
#include "accounting/analytic/qt/F_GrandLivreAna.h"
#include "accounting/qt/F_Compte.h"
#include "accounting/ledgers/qt/F_SelectEditionEcheancier.h"
#include "accounting/ledgers/qt/F_SelectGLQuantite.h"
#include "accounting/ledgers/qt/F_SelectGrandLivreMultiDevise.h"
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "accounting/ledgers/reminders/qt/F_ChoixRelance.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "entries/windows/qt/F_NoteTiers.h"
#include "revision/ledger/EditionsGrandLivre.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/OutilsFrameRevGrandLivre.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace editions_revision {

using revision_gl::Prevenir;
using revision_gl::TEnCours;

// A window of the class on screen.
template <typename T> bool FenetreOuverte() {
  // Goes by the real class through dynamic_cast, so windows opened from anywhere in the
  // application count, provided they are visible.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<T*>(w) != nullptr && w->isVisible()) return true;
  return false;
}

}  // namespace editions_revision

namespace er = editions_revision;

void TFrameOutilsRevGrandLivre::CreerEditions() {
  CBoutonListeEdition = new QPushButton("&Editions", PanelEditions);
  CBoutonListeEdition->setObjectName("CBoutonListeEdition");
  CBoutonListeEdition->setToolTip("Edition (Alt+E)");
  CBoutonListeEdition->setAutoDefault(false);
  PanelEditions->layout()->addWidget(CBoutonListeEdition);
  PopupMenuEdition = new QMenu(this);
  PopupMenuEdition->setObjectName("PopupMenuEdition");
  // Item is a reference to the frame's member, filled here for later state changes. Action is
  // copied into the connection, and Cible, the frame, ends the connection when it is destroyed, so
  // the captured "this" cannot outlive it.
  const auto item = [](QMenu* Menu, QAction*& Item, const char* Nom, const char* Texte, auto Action, QObject* Cible) {
    Item = Menu->addAction(QString::fromUtf8(Texte));
    Item->setObjectName(Nom);
    // An error of the action is told to the user; it never runs through the menu's signal.
    QObject::connect(Item, &QAction::triggered, Cible, [Action] { ExecuterActionFenetre(Action); });
  };
  item(PopupMenuEdition, MenuItemGLGeneral, "MenuItemGLGeneral", "&Grand livre comptabilité générale...", [this] { MenuItemGLGeneralClick(); }, this);
  item(PopupMenuEdition, MenuItemGLAnalytique, "MenuItemGLAnalytique", "Grand livre anal&ytique...", [this] { MenuItemGLAnalytiqueClick(); }, this);
  item(PopupMenuEdition, MenuItemGLQuantite, "MenuItemGLQuantite", "G&rand livre des quantités...", [this] { MenuItemGLQuantiteClick(); }, this);
  item(PopupMenuEdition, MenuItemGLMultiDevises, "MenuItemGLMultiDevises", "Grand livre &multidevises...", [this] { MenuItemGLMultiDevisesClick(); }, this);
  item(PopupMenuEdition, MenuItemEcheancier, "MenuItemEcheancier", "Echéancier...", [this] { MenuItemEcheancierClick(); }, this);
  item(PopupMenuEdition, MenuItemRelance, "MenuItemRelance", "Relance...", [this] { MenuItemRelanceClick(); }, this);
  // The menu is not attached to the button, because a click may open the general ledger directly
  // instead of the list.
  connect(CBoutonListeEdition, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { CBoutonListeEditionClick(); }); });

  CBoutonListeGerer = new QPushButton(QString::fromUtf8("Gérer"), PanelGerer);
  CBoutonListeGerer->setObjectName("CBoutonListeGerer");
  CBoutonListeGerer->setAutoDefault(false);
  PanelGerer->layout()->addWidget(CBoutonListeGerer);
  PopupMenuGerer = new QMenu(this);
  PopupMenuGerer->setObjectName("PopupMenuGerer");
  item(PopupMenuGerer, MenuItemPC, "MenuItemPC", "Plan Comptable...", [this] { MenuItemPCClick(); }, this);
  item(PopupMenuGerer, MenuItemIntitule, "MenuItemIntitule", "Intitulé...", [this] { MenuItemIntituleClick(); }, this);
  item(PopupMenuGerer, MenuItemTiers, "MenuItemTiers", "Tiers...", [this] { MenuItemTiersClick(); }, this);
  item(PopupMenuGerer, MenuItemDocGEDCompte, "MenuItemDocGEDCompte", "Documents GED du compte...",
       [this] { ExecuterActionFenetre([this] { AfficherDocumentsCompte(); }); }, this);
  // The states are worked out each time the menu is about to show, so they follow the current
  // account without being updated on every account change.
  connect(PopupMenuGerer, &QMenu::aboutToShow, this, [this] { PopupMenuGererPopup(); });
  connect(CBoutonListeGerer, &QPushButton::clicked, this, [this] {
    // The point (0, height) is the button's lower left corner, so the menu drops down just below
    // it.
    PopupMenuGerer->popup(CBoutonListeGerer->mapToGlobal(QPoint(0, CBoutonListeGerer->height())));
  });
  // The tools-menu items share the handlers of the "Gérer" menu, which is why those handlers
  // repeat the checks on the button and its panel.
  connect(MenuItemGrilleIntitule, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemIntituleClick(); }); });
  connect(MenuItemPlanComptable, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemPCClick(); }); });
  connect(MenuItemCreerImmo, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemCreerImmoClick(); }); });
}

// Changes only the enabled state, within the visibility decided elsewhere: a hidden item is
// disabled as well.
void TFrameOutilsRevGrandLivre::PreparerMenuOutilsEditions() {
  // The chart and the label follow the "Gérer" button, the chart the right to it too.
  const bool gerer = CBoutonListeGerer->isEnabled();
  MenuItemGrilleIntitule->setEnabled(MenuItemGrilleIntitule->isVisible() && gerer && !FCptCode.empty());
  MenuItemPlanComptable->setEnabled(MenuItemPlanComptable->isVisible() && gerer && DroitPlanComptable());
  MenuItemCreerImmo->setEnabled(MenuItemCreerImmo->isVisible());
}

// Common path of the print windows: refuse a second one, validate the notes if asked, build the
// window, let Ouvrir fill and run it, then read the notes again. The result is false only for the
// refusal; true does not mean that something was printed.
template <class W, class F>
bool TFrameOutilsRevGrandLivre::OuvrirEdition(bool& EnCours, const char* Message, bool AvecNotes, F Ouvrir) {
  // Two tests are needed: the flag covers a print started through this frame's handlers, the
  // search covers a window of the same class opened elsewhere.
  if (EnCours || er::FenetreOuverte<W>()) {
    er::Prevenir(Message);
    return false;
  }
  if (AvecNotes && CocherAvance()) ValiderNotes(true);
  {
    // The inner block destroys the window before the notes are read again. Ouvrir raises the flag
    // itself, after the test above, or the window would refuse itself.
    W w(this);
    Ouvrir(w);
  }
  if (AvecNotes && CocherAvance()) RafraichirNotes();
  return true;
}

void TFrameOutilsRevGrandLivre::MAJMenuEditions() {
  // The menu items do not exist until CreerEditions has run, so an earlier call has nothing to do.
  if (MenuItemGLGeneral == nullptr) return;
  // With no account the type is taken as "G", which hides both third-party prints. Type "F" shows
  // the due dates without the reminders, type "C" shows both.
  const char type = FCptCode.empty() ? 'G' : TypeCompte(FCptCode);
  MenuItemEcheancier->setVisible(type == 'C' || type == 'F');
  MenuItemRelance->setVisible(type == 'C');
  MenuItemGLMultiDevises->setVisible(MultiDevise() && AutoriserFonction("CEGL"));
  MenuItemGLQuantite->setVisible(QuantitesCompte());
  // isVisibleTo ignores whether the frame itself is on screen, so the answer is right even while
  // the frame is hidden. The item is greyed and not hidden, unlike the others here.
  MenuItemGLAnalytique->setEnabled(PanelAnalytique->isVisibleTo(this) && !FCptCode.empty() && CompteSoumisAnalytique(FCptCode));
}

// The analytic print must be visible and enabled to count as a choice, since MAJMenuEditions only
// disables it; the others are hidden when they do not apply, so visibility is enough.
void TFrameOutilsRevGrandLivre::CBoutonListeEditionClick() {
  const bool autres = (MenuItemGLAnalytique->isVisible() && MenuItemGLAnalytique->isEnabled()) || MenuItemGLQuantite->isVisible() ||
                      MenuItemEcheancier->isVisible() || MenuItemRelance->isVisible() || MenuItemGLMultiDevises->isVisible();
  // Nothing but the general ledger to offer: it opens at once.
  if (!autres && MenuItemGLGeneral->isEnabled()) {
    MenuItemGLGeneralClick();
    return;
  }
  PopupMenuEdition->popup(CBoutonListeEdition->mapToGlobal(QPoint(0, CBoutonListeEdition->height())));
}

// The window takes over the account, the year and the lettering filter of the frame. The flag is
// raised just before the modal run and falls when the lambda ends, before OuvrirEdition destroys
// the window.
void TFrameOutilsRevGrandLivre::MenuItemGLGeneralClick() {
  OuvrirEdition<TFormSelectionGrandLivre>(
      TraitementEditionGLEnCours, "Une fenêtre d'édition de grand-livre est déjà ouverte, impossible d'en ouvrir une autre !",
      true, [this](TFormSelectionGrandLivre& s) {
        s.CptCode = FCptCode;
        s.ExerciceEnCours = IndiceExerciceCombo(IndiceExerciceEdition(Donnees));
        s.SetAffichageLettrage(AffichageLettrageEdition(Donnees.IndexLettrage));
        er::TEnCours enCours(TraitementEditionGLEnCours);
        ExecuterModal(s);
      });
}

void TFrameOutilsRevGrandLivre::MenuItemGLAnalytiqueClick() {
  OuvrirEdition<TFormGrandLivreAna>(
      TraitementEditionGLAnaEnCours,
      "Une fenêtre d'édition de grand-livre analytique est déjà ouverte, impossible d'en ouvrir une autre !", true,
      [this](TFormGrandLivreAna& f) {
        // The period is worked out from the frame's data before the window appears, and
        // AfficherFeuille receives it with the account.
        const TPeriodeEdition p = PeriodeGrandLivreAnalytique(Donnees);
        er::TEnCours enCours(TraitementEditionGLAnaEnCours);
        f.AfficherFeuille(p.Debut, p.Fin, FCptCode);
      });
}

void TFrameOutilsRevGrandLivre::MenuItemGLQuantiteClick() {
  OuvrirEdition<TFormSelectGLQuantite>(
      TraitementEditionGLQteEnCours,
      "Une fenêtre d'édition de grand-livre des quantités est déjà ouverte, impossible d'en ouvrir une autre !", false,
      [this](TFormSelectGLQuantite& f) {
        er::TEnCours enCours(TraitementEditionGLQteEnCours);
        f.AfficherFeuille(FCptCode, 0);
      });
}

void TFrameOutilsRevGrandLivre::MenuItemGLMultiDevisesClick() {
  OuvrirEdition<TFormSelectGrandLivreMultiDevise>(
      TraitementEditionGLMDEnCours,
      "Une fenêtre d'édition de grand-livre multidevise est déjà ouverte, impossible d'en ouvrir une autre !", true,
      [this](TFormSelectGrandLivreMultiDevise& s) {
        s.CptCode = FCptCode;
        s.ExerciceEnCours = IndiceExerciceCombo(IndiceExerciceEdition(Donnees));
        s.SetAffichageLett(AffichageLettrageEdition(Donnees.IndexLettrage));
        er::TEnCours enCours(TraitementEditionGLMDEnCours);
        ExecuterModal(s);
      });
}

void TFrameOutilsRevGrandLivre::MenuItemEcheancierClick() {
  OuvrirEdition<TFormSelectEditionEcheancier>(
      TraitementEditionEchEnCours,
      "Une fenêtre d'édition de l'échéancier est déjà ouverte, impossible d'en ouvrir une autre !", false,
      [this](TFormSelectEditionEcheancier& s) {
        s.CompteAffiche = FCptCode;
        er::TEnCours enCours(TraitementEditionEchEnCours);
        ExecuterModal(s);
      });
}

void TFrameOutilsRevGrandLivre::MenuItemRelanceClick() {
  const bool ouverte = OuvrirEdition<TFormChoixRelance>(
      TraitementEditionRelanceEnCours,
      "Une fenêtre d'édition des relances est déjà ouverte, impossible d'en ouvrir une autre !", false,
      [this](TFormChoixRelance& c) {
        c.CompteAffiche = FCptCode;
        er::TEnCours enCours(TraitementEditionRelanceEnCours);
        ExecuterModal(c);
      });
  // A refused opening has changed nothing, so the refresh below is left out.
  if (!ouverte) return;
  // The reminders write to the third party's follow-up.
  if (FrameNoteTiers->Connecte()) FrameNoteTiers->Rafraichir();
  MAJImagesNotes();
}

void TFrameOutilsRevGrandLivre::PopupMenuGererPopup() {
  // The account must be one that manages third parties; with no account the test is not made and
  // the item is disabled.
  const bool tiers = !FCptCode.empty() && CompteGereTiers(FCptCode, true);
  MenuItemTiers->setEnabled(tiers);
  // A new card, or the card the account has.
  MenuItemTiers->setIcon(style()->standardIcon(tiers && PremierTiersCompte(FCptCode, true) < 1 ? QStyle::SP_FileDialogNewFolder
                                                                                              : QStyle::SP_FileDialogDetailedView));
  MenuItemIntitule->setEnabled(!FCptCode.empty());
  MenuItemPC->setEnabled(DroitPlanComptable());
}

// Either right is enough to open the chart of accounts.
bool TFrameOutilsRevGrandLivre::DroitPlanComptable() { return AutoriserFonction("CPCC") || AutoriserFonction("CPLC"); }

// Opens the chart on the current account, then brings the frame to the account chosen there.
// Without a balance query it works only in multi-window mode.
void TFrameOutilsRevGrandLivre::MenuItemPCClick() {
  if ((FRequeteBalance == nullptr && !FModeMultiFenetrage) || !CBoutonListeGerer->isEnabled() || !PanelGerer->isVisibleTo(this))
    return;
  if (!DroitPlanComptable()) return;
  // Kept aside because the refresh further down may change the current account; the comparison
  // must be with the account shown when the chart was opened.
  const std::string ancien = FCptCode;
  std::string choisi;
  if (CocherAvance()) ValiderNotes(true);
  {
    TFormCompte plan(this);
    plan.CptCode = FCptCode;
    plan.AfficherBtnGrandLivre = false;
    plan.AfficherFeuille();
    // Read while the window still exists; the block then destroys it before the frame is
    // refreshed.
    choisi = plan.CodeComptePC();
  }
  if (CocherAvance()) RafraichirNotes();
  Rafraichir();
  // The balance moves only for a real change: leaving the chart without a choice, or on the same
  // account, keeps the line. The data-change handler is called by hand, and only if the account
  // was found in the balance.
  if (FRequeteBalance != nullptr && FRequeteBalance->Active() && !choisi.empty() && choisi != ancien) {
    if (FRequeteBalance->Locate("CPT_CODE", {Variant(choisi)}, TLocateOptions())) SimulerDataSourceBALANCEDataChange();
  }
  MAJStaticTextNotes();
  ActiverBoutonLettrage();
  // The callback is optional, so it is tested before the call.
  if (SurAppelNote) SurAppelNote(*this);
  RafraichirAutresFenetresSiMultiFenetrage();
}

// The general ledger print without its modal window: the same account, year and lettering as
// MenuItemGLGeneralClick, then parameters, preview and closing called in that order in place of
// the user. Does nothing if the menu item is hidden or disabled.
void TFrameOutilsRevGrandLivre::EditionGLSansEcran() {
  if (!MenuItemGLGeneral->isVisible() || !MenuItemGLGeneral->isEnabled()) return;
  if (CocherAvance()) ValiderNotes(true);
  {
    TFormSelectionGrandLivre s(this);
    s.CptCode = FCptCode;
    s.ExerciceEnCours = IndiceExerciceCombo(IndiceExerciceEdition(Donnees));
    s.SetAffichageLettrage(AffichageLettrageEdition(Donnees.IndexLettrage));
    // Raised before the three steps and held until the end of the block, so a print asked for
    // meanwhile is refused by OuvrirEdition.
    er::TEnCours enCours(TraitementEditionGLEnCours);
    s.ChargementParametre(true);
    s.ApercuGL(false);
    s.FermetureFenetreGL(true);
  }
  if (CocherAvance()) RafraichirNotes();
}

void TFrameOutilsRevGrandLivre::MenuItemIntituleClick() {
  if (!CBoutonListeGerer->isEnabled() || !PanelGerer->isVisibleTo(this) || FCptCode.empty()) return;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // FindKey also places the shared table on the account, and the editor below works on that table.
  // Stopping here when the account is missing keeps it from opening on another account's row.
  if (!comptes.FindKey({Variant(FCptCode)})) throw EGestion(Format("Compte \"%s\" non trouvé !", FCptCode));
  TModifCompte modif;
  modif.FTableCompte = &comptes;
  modif.FModifNum = false;
  modif.Executer(TModifCompte::ongletCompte);
  if (FRequeteBalance != nullptr && FRequeteBalance->Active()) {
    // Copied first because refreshing the query can move its current line and with it FCptCode;
    // the copy brings the balance back to the edited account.
    const std::string compte = FCptCode;
    FRequeteBalance->Refresh();
    FRequeteBalance->Locate("CPT_CODE", {Variant(compte)}, TLocateOptions());
  }
  // Called even without a balance query, so the new label reaches the frame in that mode too.
  SimulerDataSourceBALANCEDataChange();
}

void TFrameOutilsRevGrandLivre::MenuItemTiersClick() {
  if (TraitementTiersEnCours) {
    er::Prevenir("Une fenêtre de saisie tiers est déjà ouverte, impossible d'en ouvrir une autre !");
    return;
  }
  if (FCptCode.empty()) return;
  // Held to the end of the method, so a second request made while the card is open meets the
  // warning above.
  er::TEnCours enCours(TraitementTiersEnCours);
  OuvrirTiersCompte(FCptCode, Donnees.LigneBalance().CPT_LIB, -1, true, true);
}

void TFrameOutilsRevGrandLivre::MenuItemCreerImmoClick() {
  // An asset can be proposed from the N grid only; with the earlier grid active, or no current
  // line, the command does nothing.
  const TLigneGLN* ligne = GrilleNActive() ? LigneNCourante() : nullptr;
  if (ligne == nullptr) return;
  SaisirImmobilisationPreremplie(this, ProposerImmobilisation(*ligne));
}

}  // namespace kel

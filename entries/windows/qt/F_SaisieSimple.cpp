// The simple-entry window (see the header).
#include "entries/windows/qt/F_SaisieSimple.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/qt/F_Journal.h"
#include "entries/windows/ModeleSaisieSimpleJET.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "entries/windows/qt/FrameSaisieSimple.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/qt/F_Compte.h"
#include "vat/qt/F_ParamComptesHT.h"
#include "vat/qt/F_ParamTVA.h"

namespace kel {

// Hosts the simple-entry frame in a modal window, either freely or piloted by a caller that
// already knows part of a purchase or sales entry. Each opening first installs the model factory
// and sets FEstPilotee, because showing the window runs PreparerFrame, which reads that flag. A
// piloted opening fills and locks the known fields, hooks the frame's callbacks to close the
// window, and undoes all of it afterwards. Closing and the settings menu both go through the same
// question about an entry in progress.
TFormSaisieSimple::TFormSaisieSimple(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieSimple");
  setWindowTitle(QString::fromUtf8("Saisie simplifiée"));
  resize(782, 529);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  PanelSaisie = new QWidget(this);
  PanelSaisie->setObjectName("PanelSaisie");
  auto* ls = new QVBoxLayout(PanelSaisie);
  ls->setContentsMargins(0, 0, 0, 0);
  l->addWidget(PanelSaisie, 1);
  PanelParam = new QWidget(this);
  PanelParam->setObjectName("PanelParam");
  PanelParam->setFixedHeight(34);
  auto* lp = new QHBoxLayout(PanelParam);
  CBoutonListeParametrage = new QPushButton(QString::fromUtf8("Paramétrage..."), PanelParam);
  CBoutonListeParametrage->setObjectName("CBoutonListeParametrage");
  XPBitBtnFermer = new QPushButton("&Fermer", PanelParam);
  XPBitBtnFermer->setObjectName("XPBitBtnFermer");
  lp->addWidget(CBoutonListeParametrage);
  lp->addStretch();
  lp->addWidget(XPBitBtnFermer);
  l->addWidget(PanelParam);
  PopupMenuParametrage = new QMenu(this);
  PopupMenuParametrage->setObjectName("PopupMenuParametrage");
  MenuItemJournaux = PopupMenuParametrage->addAction("&Journaux...");
  MenuItemPlanComptable = PopupMenuParametrage->addAction("&Plan comptable...");
  MenuItemCptHT = PopupMenuParametrage->addAction("&Comptes HT...");
  MenuItemParamTVA = PopupMenuParametrage->addAction("&TVA...");
  CBoutonListeParametrage->setMenu(PopupMenuParametrage);
  FrameSaisieSimple = new TFrameSaisieSimpleContent(PanelSaisie);
  ls->addWidget(FrameSaisieSimple);
  // Installed on the widgets the frame holds at this moment, so the frame must be fully built
  // before this loop.
  for (QWidget* w : FrameSaisieSimple->findChildren<QWidget*>()) w->installEventFilter(this);

  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { XPBitBtnFermerClick(); });
  connect(MenuItemJournaux, &QAction::triggered, this, [this] {
    ChargerParametrage([this] {
      CreerFiches().CreerFiche(FFormJournal);
      FFormJournal->ShowModal();
    });
  });
  connect(MenuItemPlanComptable, &QAction::triggered, this, [this] {
    ChargerParametrage([this] {
      CreerFiches().CreerFiche(FFormCompte);
      FFormCompte->AfficherFeuille();
    });
  });
  connect(MenuItemCptHT, &QAction::triggered, this, [this] {
    ChargerParametrage([this] {
      CreerFiches().CreerFiche(FFormParamComptesHT);
      FFormParamComptesHT->ShowModal();
    });
  });
  connect(MenuItemParamTVA, &QAction::triggered, this, [this] {
    ChargerParametrage([this] {
      CreerFiches().CreerFiche(FFormParamTVA);
      FFormParamTVA->ShowModal();
    });
  });
}

TFormSaisieSimple::~TFormSaisieSimple() {
  // The frame goes before the model it reads.
  delete FrameSaisieSimple;
  // eventFilter tests this pointer before using the frame, so it must not keep the address of the
  // deleted one.
  FrameSaisieSimple = nullptr;
  TModeleSaisieSimple::DefinirModeleEnCours(nullptr);
}

bool TFormSaisieSimple::RechercheCompteAuto() {
  TKELTable* journal = DataModuleBDDCompta().TableJOURNAL();
  // Without an open journal table holding a row there is no setting to read, and the search stays
  // off.
  if (!journal || !journal->Active() || journal->IsEmpty()) return false;
  const TField* f = journal->FindField("JNL_RECH_CPT");
  const std::string valeur = f ? Trim(f->AsString()) : std::string();
  if (valeur.empty()) return false;
  // Only the first character after trimming counts, and its case matters.
  if (valeur[0] == 'D') return BooleenParametreDossier("PAR_RECH_CPT");
  return valeur[0] == 'O';
}

// Rights depend on both the collaborator and the dossier, so they are read again at each showing.
// The HT accounts entry has no right of its own here.
void TFormSaisieSimple::AppliquerDroitsMenus() {
  const std::string col = CodeCollaborateur();
  const std::string dos = CodeDossierEnCours();
  MenuItemJournaux->setVisible(AutoriserFonctionDossier(col, "CJNX", dos));
  MenuItemPlanComptable->setVisible(AutoriserFonctionDossier(col, "CPLC", dos));
  MenuItemParamTVA->setVisible(AutoriserFonctionDossier(col, "CTVA", dos));
  MenuItemCptHT->setVisible(true);
}

// In a piloted opening the frame was already initialised and filled by AfficherFeuille, so only
// the focus is placed; a free opening initialises the frame here.
void TFormSaisieSimple::PreparerFrame() {
  FrameSaisieSimple->FRechCompteAuto = RechercheCompteAuto();
  if (FEstPilotee) {
    TFrameSaisieSimpleContent& f = *FrameSaisieSimple;
    if (f.ModeSaisie() == msAVJournal) f.EditListeAVJournal->setFocus();
    else if (f.ModeSaisie() == msAVTiers) {
      // The focus goes to the first header field still open to typing. With date and piece
      // supplied, and so disabled, it lands on the account; with all three supplied it falls back
      // to the label.
      QWidget* cible = f.EditAVLibelleEcr;
      for (QWidget* w : std::initializer_list<QWidget*>{f.EditDateAV, f.EditAVPiece, f.EditListeAVCompteTiers})
        if (w->isEnabled()) {
          cible = w;
          break;
        }
      cible->setFocus();
    } else {
      f.EditAVLibelleEcr->setFocus();
    }
  } else {
    FrameSaisieSimple->Init(false);
  }
  FrameSaisieSimple->AfficherErreur("");
}

void TFormSaisieSimple::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  PreparerFrame();
  AppliquerDroitsMenus();
}

int TFormSaisieSimple::AfficherFeuille() {
  TModeleSaisieSimple::DefinirModeleEnCours([] { return std::make_unique<TModeleSaisieSimpleJET>(); });
  // Cleared before the window is shown, since showEvent leads to PreparerFrame, which branches on
  // it.
  FEstPilotee = false;
  return ExecuterModal(*this);
}

// Runs the frame through its own steps as a user would: reset, journal kind, journal validation,
// then the known header fields. The window is shown only after that, and its return value does not
// tell whether an entry was stored.
bool TFormSaisieSimple::AfficherFeuille(const TEcritureAchatVente& Ecriture, int32_t JnlNature) {
  TModeleSaisieSimple::DefinirModeleEnCours([] { return std::make_unique<TModeleSaisieSimpleJET>(); });
  FEstPilotee = true;
  TFrameSaisieSimpleContent& f = *FrameSaisieSimple;
  f.Init(true);
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{f.EditListeAVJournal, f.EditDateAV, f.EditAVPiece,
                                                         f.EditListeAVCompteTiers, f.EditAVLibelleEcr})
    e->clear();
  f.SetModeSaisie(msAVJournal);
  // Kept before the panel is hidden, so the exact height comes back afterwards. A window 529 high
  // with the 34-high panel shrinks to 495, then returns to 529.
  const int hauteur = height();
  PanelParam->hide();
  resize(width(), hauteur - PanelParam->height());
  f.PageControlTypeSaisie->setTabVisible(1, false);
  // Runs after a normal end and after an exception alike, so the same window can be opened freely
  // later with its fields, tab and panel back and no piloting callback left.
  const auto restaurer = [&] {
    f.SurModifModeSaisie = nullptr;
    f.SurValidation = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{f.EditDateAV, f.EditListeAVCompteTiers, f.EditAVPiece})
      w->setEnabled(true);
    FEstPilotee = false;
    f.PageControlTypeSaisie->setTabVisible(1, true);
    PanelParam->show();
    resize(width(), hauteur);
  };
  try {
    if (JnlNature != -1) {
      // Qt does not let the checked button of an auto-exclusive set be unchecked, so the
      // exclusivity is lifted while both are cleared. A nature of 1 then checks purchases, 2
      // checks sales, and another value leaves both unchecked.
      f.RadioButtonAVJnlAchat->setAutoExclusive(false);
      f.RadioButtonAVJnlAchat->setChecked(false);
      f.RadioButtonAVJnlVente->setChecked(false);
      f.RadioButtonAVJnlAchat->setAutoExclusive(true);
      if (JnlNature == 1) f.RadioButtonAVJnlAchat->setChecked(true);
      else if (JnlNature == 2) f.RadioButtonAVJnlVente->setChecked(true);
      f.ChangerModeSaisieAV(msAVJournal);
    }
    if (!EstVide(Ecriture.CodeJournal)) {
      f.EditListeAVJournal->SetTexte(Ecriture.CodeJournal);
      f.XpBitBtnAVValiderJnlClick();
      // The header is filled only if validating the journal moved the frame on to the third party
      // step; otherwise the user starts at the journal.
      if (f.ModeSaisie() == msAVTiers) {
        if (Ecriture.DateEcriture != 0) {
          // A value supplied by the caller is shown and locked; an empty one leaves its field
          // open. The label below is filled but stays editable.
          f.EditDateAV->SetDate(Ecriture.DateEcriture);
          f.EditDateAV->setEnabled(false);
        }
        if (!EstVide(Ecriture.CodePiece)) {
          f.EditAVPiece->setText(QString::fromStdString(Ecriture.CodePiece));
          f.EditAVPiece->setEnabled(false);
        }
        if (!EstVide(Ecriture.CptCodeTiers)) {
          f.EditListeAVCompteTiers->SetTexte(LibelleCompte(Ecriture.CptCodeTiers));
          f.EditListeAVCompteTiers->setEnabled(false);
        }
        f.EditAVLibelleEcr->setText(QString::fromStdString(Ecriture.LibelleEcriture));
      }
    }
    // Hooked only now, because the step changes made above, such as the return to msAVJournal,
    // would close the window. Journal to third party and third party to grid are let through; grid
    // back to third party, or a return to the journal, ends the piloted entry.
    f.SurModifModeSaisie = [this](TModeSaisie Ancien, TModeSaisie Nouveau) {
      if ((Nouveau == msAVTiers || Nouveau == msAVGrille) && !(Ancien == msAVGrille && Nouveau == msAVTiers))
        return true;
      FermerAvecResultat(mrOk);
      return false;
    };
    f.SurValidation = [this] {
      if (FEstPilotee) FermerAvecResultat(mrOk);
    };
    ExecuterModal(*this);
  } catch (...) {
    restaurer();
    throw;
  }
  restaurer();
  return true;
}

std::string TFormSaisieSimple::DernierJnlAV() const { return FrameSaisieSimple->EditListeAVJournal->Texte(); }

// True means the caller may go on. With no model or no entry in progress nothing can be lost, so
// no question is asked.
bool TFormSaisieSimple::SaisieEnCoursAbandonnee() {
  if (!TModeleSaisieSimple::ModeleDefini() || !TModeleSaisieSimple::ModeleEnCours().Ecriture()) return true;
  return KelMessageDlg::Afficher("Annuler la saisie en cours ?", mtConfirmation, mbYesNo) == mrYes;
}

void TFormSaisieSimple::XPBitBtnFermerClick() {
  // Closed at once: the button is no handler of the frame's that the closing could cut short. The entry in
  // progress is asked about here, once: the closing steps that follow do not ask again.
  if (!SaisieEnCoursAbandonnee()) return;
  FAbandonAccepte = true;
  done(mrCancel);
  // Reset so that a later use of the close box asks its question again.
  FAbandonAccepte = false;
}

void TFormSaisieSimple::closeEvent(QCloseEvent* Event) {
  if (!FAbandonAccepte && !SaisieEnCoursAbandonnee()) {
    Event->ignore();
    return;
  }
  TFicheBDD::closeEvent(Event);
}

// The question comes first because the page is restarted afterwards. The model reloads its data
// before the frame restarts, so the page is rebuilt on the changed settings.
void TFormSaisieSimple::ChargerParametrage(const std::function<void()>& Afficher) {
  if (!SaisieEnCoursAbandonnee()) return;
  Afficher();
  TModeleSaisieSimple::ModeleEnCours().RecupererDonnees();
  FrameSaisieSimple->RelancerPage();
}

bool TFormSaisieSimple::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape &&
      FrameSaisieSimple != nullptr &&
      (FrameSaisieSimple->ModeSaisie() == msAVJournal || FrameSaisieSimple->ModeSaisie() == msTresoJournal)) {
    // The window sees the key before its controls: the journal edit's list, dropped down as soon as the edit
    // takes the focus in a dossier that has journals, goes with the window rather than keeping it open.
    XPBitBtnFermer->click();
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Covers Escape when it reaches the window itself rather than one of the filtered frame widgets.
void TFormSaisieSimple::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape &&
      (FrameSaisieSimple->ModeSaisie() == msAVJournal || FrameSaisieSimple->ModeSaisie() == msTresoJournal)) {
    XPBitBtnFermer->click();
    Event->accept();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

}  // namespace kel
